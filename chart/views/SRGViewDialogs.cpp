#include "SRGViewDialogs.h"

#include "SRGWizSheet.h"
#include "SRGraph.h"
#include "SRGraphComponent.h"
#include "SRGraphEditDialog.h"
#include "SRGraphRes.h"

BOOL SRGRunEditDialog(SRGraph* g) {
  if (g == NULL) return FALSE;
  SRGraphEditDialog dlg(NULL);
  dlg.m_pGraph = g;
  dlg.DoModal();
  // The dialog changed the chart in place: every component computes its layout again.
  CObList* pList = g->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(pList->GetNext(pos))->SetRecalc(1);
  g->InvalidateLayout();
  return TRUE;
}

BOOL SRGRunWizard(SRGraph* g, CWnd* pView) {
  if (g == NULL) return FALSE;
  CString strCaption;
  strCaption.LoadString(IDS_SRG_WIZARD_CAPTION);
  // The wizard works on a copy; only the components come back, after OK.
  SRGWizSheet sheet(g, strCaption, pView, 0, 0, 0, FALSE);
  if (sheet.DoModal() != IDOK) return FALSE;
  sheet.CopyBack(FALSE);
  g->InvalidateLayout();
  return TRUE;
}
