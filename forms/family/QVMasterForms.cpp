// QVMasterForms.cpp - the table of the master-data forms by view kind.
#include "QVMasterForms.h"

#include "CQCustomerForms.h"
#include "CQCalendarForms.h"
#include "CQCompositionArpF.h"
#include "CQItemF.h"
#include "CQOrderForms.h"
#include "CQResourceForms.h"
#include "CQRoutingForms.h"
#include "CQSpecForms.h"

// Ties the view kind of each master-data form to the runtime class that creates it, and passes the
// pairs on to a setter. QVMasterFormKinds holds the single table, and QVRegisterMasterForms walks
// it from the first entry up to the zero kind, calling the setter once per entry. A new form needs
// a line above that end entry, with a kind no other line uses.
const QVMasterFormKind* QVMasterFormKinds() {
  // Being static, the table outlives the call, so the returned pointer stays valid for callers to
  // keep.
  static const QVMasterFormKind kinds[] = {
      {CQItemF::VIEW_KIND, RUNTIME_CLASS(CQItemF)},
      // The name group .. set-up name forms.
      {CQNameGroupF::VIEW_KIND, RUNTIME_CLASS(CQNameGroupF)},
      {CQSpecF::VIEW_KIND, RUNTIME_CLASS(CQSpecF)},
      {CQResourceF::VIEW_KIND, RUNTIME_CLASS(CQResourceF)},
      {CQSelectSpecF::VIEW_KIND, RUNTIME_CLASS(CQSelectSpecF)},
      {CQArrangementF::VIEW_KIND, RUNTIME_CLASS(CQArrangementF)},
      {CQSubcontractF::VIEW_KIND, RUNTIME_CLASS(CQSubcontractF)},
      {CQAbilityF::VIEW_KIND, RUNTIME_CLASS(CQAbilityF)},
      {CQProcessF::VIEW_KIND, RUNTIME_CLASS(CQProcessF)},
      {CQNextResource::VIEW_KIND, RUNTIME_CLASS(CQNextResource)},
      {CQBatchQty::VIEW_KIND, RUNTIME_CLASS(CQBatchQty)},
      {CQArrangeName::VIEW_KIND, RUNTIME_CLASS(CQArrangeName)},
      // The customer .. stock movement and lot start constraint forms.
      {CQCustomerF::VIEW_KIND, RUNTIME_CLASS(CQCustomerF)},
      {CQSupplyF::VIEW_KIND, RUNTIME_CLASS(CQSupplyF)},
      {CQOrderF::VIEW_KIND, RUNTIME_CLASS(CQOrderF)},
      {CQResultF::VIEW_KIND, RUNTIME_CLASS(CQResultF)},
      {CQStoreHouseF::VIEW_KIND, RUNTIME_CLASS(CQStoreHouseF)},
      {CQLotStartConstrainF::VIEW_KIND, RUNTIME_CLASS(CQLotStartConstrainF)},
      // The product structure table, shift and calendar forms.
      {CQCompositionArpF::VIEW_KIND, RUNTIME_CLASS(CQCompositionArpF)},
      {CQShiftF::VIEW_KIND, RUNTIME_CLASS(CQShiftF)},
      {CQBaseCalendarF::VIEW_KIND, RUNTIME_CLASS(CQBaseCalendarF)},
      {CQOptionCalendarF::VIEW_KIND, RUNTIME_CLASS(CQOptionCalendarF)},
      {0, NULL},
  };
  return kinds;
}

void QVRegisterMasterForms(QVViewClassSetter pfnSet) {
  // The end test looks at nKind alone, so an entry of kind zero placed higher up would hide every
  // form after it.
  for (const QVMasterFormKind* p = QVMasterFormKinds(); p->nKind != 0; ++p) pfnSet(p->nKind, p->pClass);
}
