// VelkMrpLots.cpp - the lots of a run: orders split into lots of their item's unit quantity
// (or their marked lots kept), the order selection that decides which lots take part in
// assignment, and the lot set written to the LOT table.
#include "VelkMrp.h"
#include "VelkText.h"
#include "VelkRes.h"
#include <limits.h>
#include <math.h>

namespace {
#define VELK_FIELD(rec, f) VelkFieldText((rec).f, (int)sizeof((rec).f))

// More lots than this for one order is a quantity or unit no factory means; such an order
// is logged and left without lots rather than filling memory.
const double kMaxLotsPerOrder = 100000;

_lot NewLotRow(const _order& o, int nLotNo, double dQty) {
  _lot lot;
  memset(&lot, 0, sizeof lot);
  VelkCopyText(lot.LOTCODE, sizeof lot.LOTCODE, VELK_FIELD(o, LOTCODE).c_str());
  lot.LOTNUMBER = nLotNo;
  lot.QTY = dQty;
  lot.SST = o.SST;
  lot.EST = o.EST;
  lot.LOTTYPE[0] = o.LOTTYPE[0];
  VelkCopyText(lot.ENABLEDLOT, sizeof lot.ENABLEDLOT, "Y");
  VelkCopyText(lot.BATCHOWNER, sizeof lot.BATCHOWNER, "0");
  VelkCopyText(lot.RESERVE1, sizeof lot.RESERVE1, VELK_FIELD(o, RESERVE1).c_str());
  return lot;
}
}  // namespace

int CVelkMrp::CreateLots() {
  m_setRunLot.clear();
  auto lot = m_setLot.begin();
  for (const COrderPtr& ptr : m_setOrder) {
    const _order& o = *ptr.m_pOrder;
    std::string code = VELK_FIELD(o, LOTCODE);
    auto item = m_mapItem.find(VELK_FIELD(o, ITEMCODE));
    if (item == m_mapItem.end()) {
      LogMessage(IDS_VELK_LOT_ITEM_MISSING, code.c_str(), VELK_FIELD(o, ITEMCODE).c_str());
      continue;
    }
    // Lots of codes no order of the run names are dropped.
    while (lot != m_setLot.end() && strcmp(lot->LOTCODE, code.c_str()) < 0) ++lot;
    if (lot == m_setLot.end() || strcmp(lot->LOTCODE, code.c_str()) > 0) {
      SplitOrderIntoLots(&o, item->second->UNITITEMCOUNT);
      continue;
    }
    bool bKeep = HasLotMark(code.c_str(), "JOB") || HasLotMark(code.c_str(), "RESULT");
    if (!bKeep) SplitOrderIntoLots(&o, item->second->UNITITEMCOUNT);
    for (; lot != m_setLot.end() && strcmp(lot->LOTCODE, code.c_str()) == 0; ++lot) {
      if (!bKeep) continue;
      // A lot with results or quantity-fixed jobs keeps its number and quantity.
      _lot kept = *lot;
      kept.SST = o.SST;
      kept.EST = o.EST;
      kept.LOTTYPE[0] = o.LOTTYPE[0];
      kept.LOTTYPE[1] = '\0';
      if (kept.BATCHOWNER[0] == '\0') VelkCopyText(kept.BATCHOWNER, sizeof kept.BATCHOWNER, "0");
      m_setRunLot.emplace(kept);
    }
  }
  SelectLots();
  return 0;
}

int CVelkMrp::SplitOrderIntoLots(const _order* pOrder, double dUnit) {
  const _order& o = *pOrder;
  double q = o.QTY;
  if (dUnit <= 0) {
    m_setRunLot.emplace(NewLotRow(o, 0, q));
    return 0;
  }
  double dn = trunc(q / dUnit);
  if (dn > kMaxLotsPerOrder) {
    WriteLog("SYSTEM ERROR(2123)[%s][%f][%f]", VELK_FIELD(o, LOTCODE).c_str(), q, dUnit);
    return 0;
  }
  // A quantity that is no number makes one lot; a negative one makes none.
  int n = dn != dn ? 0 : dn < 0 ? (int)fmax(dn, -1.0) : (int)dn;
  double r = QtyRemainder(q, dUnit);
  if (n == 0 || (n == 1 && r <= 0)) {
    m_setRunLot.emplace(NewLotRow(o, 0, q));
    return 0;
  }
  for (int i = 1; i <= n + (r > 0 ? 1 : 0); i++) {
    _lot lot = NewLotRow(o, i, i <= n ? dUnit : r);
    if (lot.SST < 0) lot.SST = 0;
    if (lot.EST < 0) lot.EST = 0;
    m_setRunLot.emplace(lot);
  }
  return 0;
}

void CVelkMrp::SelectLots() {
  bool bOrderChanged = false;
  for (const COrderPtr& ptr : m_setOrder) {
    _order& o = *ptr.m_pOrder;
    bool bSelected = true;
    if (m_bObjSelLst && (o.EST < m_tmObjSelStart || (m_tmObjSelEnd > 0 && o.EST > m_tmObjSelEnd))) bSelected = false;
    if (m_bObjSelPri) {
      if (m_strObjSelPriSel == "1") {
        if (m_nObjSelPriLotE >= m_nObjSelPriLotS &&
            (o.LOTPRIORITY < m_nObjSelPriLotS || (m_nObjSelPriLotE > 0 && o.LOTPRIORITY > m_nObjSelPriLotE)))
          bSelected = false;
      } else if (m_strObjSelPriSel == "2") {
        if (m_strObjSelPriMth == "1" && strcmp(o.LOTTYPE, "F") != 0) bSelected = false;
        if (m_strObjSelPriMth == "2" && strcmp(o.LOTTYPE, "B") != 0) bSelected = false;
      } else if (m_strObjSelPriSel == "3") {
        if (m_strObjSelPriKnd == "1" && !(o.LOTPRIORITY >= 400)) bSelected = false;
        if (m_strObjSelPriKnd == "2" && !(o.LOTPRIORITY >= 100 && o.LOTPRIORITY < 400)) bSelected = false;
        if (m_strObjSelPriKnd == "3" && !(o.LOTPRIORITY < 100)) bSelected = false;
      }
    }
    if (m_bObjSelCst) {
      bool bListed = false;
      CString customer(o.CUSTOMERCODE, VelkFieldLength(o.CUSTOMERCODE, sizeof o.CUSTOMERCODE));
      for (int i = 0; i < m_nObjSelCstCount && !bListed; i++) bListed = m_strObjSelCstCode[i] == customer;
      if (!bListed) bSelected = false;
    }
    std::string code = VELK_FIELD(o, LOTCODE);
    // An order with results cannot be left out of assignment.
    bool bForced = false;
    if (strcmp(o.ENABLEDLOT, "N") == 0 && HasLotMark(code.c_str(), "RESULT")) {
      VelkCopyText(o.ENABLEDLOT, sizeof o.ENABLEDLOT, "Y");
      bOrderChanged = true;
      LogMessage(IDS_VELK_RESULT_LOT_KEPT, code.c_str());
      bForced = true;
    }
    const char* enabled = (bForced || (bSelected && strcmp(o.ENABLEDLOT, "Y") == 0)) ? "Y" : "N";
    _lot probe;
    memset(&probe, 0, sizeof probe);
    VelkCopyText(probe.LOTCODE, sizeof probe.LOTCODE, code.c_str());
    probe.LOTNUMBER = INT_MIN;
    for (auto it = m_setRunLot.lower_bound(CLotData(probe));
         it != m_setRunLot.end() && strcmp(it->m_pLot->LOTCODE, code.c_str()) == 0; ++it)
      VelkCopyText(it->m_pLot->ENABLEDLOT, sizeof it->m_pLot->ENABLEDLOT, enabled);
  }
  // The ORDER rows changed in memory; the host saves them with the plan.
  if (bOrderChanged && Slot<_order>() != NULL) Slot<_order>()->nModified = 1;
}

int CVelkMrp::SaveLots() {
  int n = (int)m_setRunLot.size();
  if (GrowForRows<_lot>(n) != 0) return -1;
  m_mapNewLot.clear();
  if (n > 0) m_mapNewLot.reserve((size_t)(n * 1.2));
  _lot* pRows = Rows<_lot>();
  int i = 0;
  for (const CLotData& lot : m_setRunLot) {
    pRows[i] = *lot.m_pLot;
    m_mapNewLot[LotKey(VELK_FIELD(pRows[i], LOTCODE).c_str(), pRows[i].LOTNUMBER)] = &pRows[i];
    i++;
  }
  _velkslot* s = Slot<_lot>();
  s->nCount = n;
  s->nModified = 1;
  return 0;
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef VELK_FIELD
