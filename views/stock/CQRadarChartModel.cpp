// CQRadarChartModel.cpp - the radar's items, their settings and values, and the spokes.
#include "CQRadarChartModel.h"

#include <stdlib.h>

#include <string>

#include "AfxDefs.h"
#include "CQDelivEvalV.h"
#include "CQSiguma.h"
#include "QVFieldText.h"
#include "QVStockRes.h"
#include "QVStockViewText.h"

namespace {

// Gathers plan figures, scales each into a percentage of its configured range and delivers them as
// labelled spokes. The constructor fills the items from a constant table, LoadSettings overlays
// the stored ranges and font, ComputeValues writes the values, and Spokes reads the result.
// Rebuild runs the two loading steps in that order. The position of an item is its identity: the
// table, the resource ids and the assignments in ComputeValues all rely on the same index.
struct RadarItemDef {
  int nDecimals;
  LPCSTR pszEnable, pszMin, pszMax;
  double dMin, dMax;
  LPCSTR pszName, pszUnit;
};
// Reordering the rows would put values under the wrong names, since ComputeValues writes to fixed
// indices. The ranges here hold until the store supplies others.
const RadarItemDef kRadarItems[QVRADAR_ITEMS] = {
    {0, "GR_RADLSTCNTENB", "GR_RADLSTCNTMIN", "GR_RADLSTCNTMAX", 0, 100, "納期遅れ回数", "回"},
    {1, "GR_RADLSTYOYUABEENB", "GR_RADLSTYOYUABEMIN", "GR_RADLSTYOYUABEMAX", -100, 100, "納期余裕Ave", "分"},
    {1, "GR_RADLSTYOYUSGMENB", "GR_RADLSTYOYUSGMMIN", "GR_RADLSTYOYUSGMMAX", 0, 100, "納期余裕σ", "分"},
    {1, "GR_RADLTABEENB", "GR_RADLTABEMIN", "GR_RADLTABEMAX", 0, 100, "ﾘｰﾄﾞﾀｲﾑAve", "分"},
    {1, "GR_RADLTDIFSGMENB", "GR_RADLTDIFSGMMIN", "GR_RADLTDIFSGMMAX", 0, 100, "ﾘｰﾄﾞﾀｲﾑ論理値差σ", "分"},
    {0, "GR_RADDANCNTENB", "GR_RADDANCNTMIN", "GR_RADDANCNTMAX", 0, 100, "段取り回数", "回"},
    {1, "GR_RADDANTMENB", "GR_RADDANTMMIN", "GR_RADDANTMMAX", 0, 100, "段取り時間平均", "分"},
    {0, "GR_RADDANCNTDBLENB", "GR_RADDANCNTDBLMIN", "GR_RADDANCNTDBLMAX", 0, 100, "段取り重なり回数", "回"},
    {1, "GR_RADTAITMAVEENB", "GR_RADTAITMAVEMIN", "GR_RADTAITMAVEMAX", 0, 100, "滞留時間平均", "分"},
    {1, "GR_RADTAITMSGMENB", "GR_RADTAITMSGMMIN", "GR_RADTAITMSGMMAX", 0, 100, "滞留時間σ", "分"},
    {0, "GR_RADGAICNTENB", "GR_RADGAICNTMIN", "GR_RADGAICNTMAX", 0, 100, "外注依頼回数", "回"},
};

}  // namespace

CQRadarChartModel::CQRadarChartModel() {
  for (int i = 0; i < QVRADAR_ITEMS; ++i) {
    const RadarItemDef& d = kRadarItems[i];
    QVRadarItem& it = m_items[i];
    // Name and unit ids come in pairs: item 3 takes its name from offset 6 and its unit from
    // offset 7.
    it.strName = QVViewString(IDS_QVS_RADAR_ITEM0 + 2 * i, d.pszName);
    it.strUnit = QVViewString(IDS_QVS_RADAR_ITEM0 + 2 * i + 1, d.pszUnit);
    it.nDecimals = d.nDecimals;
    it.pszEnableKey = d.pszEnable;
    it.pszMinKey = d.pszMin;
    it.pszMaxKey = d.pszMax;
    it.dMin = d.dMin;
    it.dMax = d.dMax;
  }
}

// A missing item setting keeps what the item has now, which may come from an earlier load and not
// from the table. The font settings go back to their defaults instead.
void CQRadarChartModel::LoadSettings(IQVRadarHost& host) {
  for (QVRadarItem& it : m_items) {
    CString s;
    // Only the first character counts: "1" enables, while an empty text or " 1" disables.
    if (host.ReadParamText(it.pszEnableKey, s)) it.bEnabled = !s.IsEmpty() && s[0] == '1';
    // atof gives 0 for text that is not a number, so a setting that exists but is empty sets the
    // limit to 0.
    if (host.ReadParamText(it.pszMinKey, s)) it.dMin = atof(s);
    if (host.ReadParamText(it.pszMaxKey, s)) it.dMax = atof(s);
  }
  CString s;
  m_strFace = "Ariel";
  if (host.ReadParamText("GR_RADFONTNM", s)) {
    s.TrimLeft();
    s.TrimRight();
    m_strFace = s;
  }
  m_nFontSize = host.ReadParamText("GR_RADFONTSIZE", s) ? atoi(s) : 9;
  m_nFontStyle = host.ReadParamText("GR_RADFONTSTYLE", s) ? atoi(s) : 0;
}

void CQRadarChartModel::ComputeValues(IQVRadarHost& host) {
  IQVEvalEngine& engine = host.Engine();
  CQSiguma late, lead, leadDiff, stay;
  int nLate = 0;
  const _lot* pLots = NULL;
  const _assignresource* pAsr = NULL;
  int nLots = 0, nAsr = 0;
  // Without tables both counts are zero, so neither loop touches the null pointers.
  if (!host.GetTables(pLots, nLots, pAsr, nAsr)) nLots = nAsr = 0;
  for (int i = 0; i < nLots; ++i) {
    const _lot& l = pLots[i];
    if (l.ENABLEDLOT[0] != 'Y' && l.ENABLEDLOT[0] != 'y') continue;
    const std::string strLot = QVFieldString(l.LOTCODE);
    long long a = 0, b = 0;
    // Zero means the engine answered. A lot that fails here is left out of this figure only; the
    // calls below still try it.
    if (engine.LotLateTime(strLot.c_str(), l.LOTNUMBER, &a) == 0) {
      if (a > 0) ++nLate;
      // Early lots enter the average and sigma too: 90 adds 1.5 and -120 adds -2.0, but only the
      // first raises nLate. The division turns seconds into the minutes of the item's unit.
      late.Add(a / 60.0);
    }
    if (engine.LeadTime(strLot.c_str(), l.LOTNUMBER, &a, &b) == 0) {
      lead.Add(b / 60.0);
      // With a = 3600 and b = 5400, lead receives 90 and leadDiff 30.
      leadDiff.Add((b - a) / 60.0);
    }
    if (engine.StayTime(strLot.c_str(), l.LOTNUMBER, &a) == 0) stay.Add(a / 60.0);
  }
  m_items[0].dValue = nLate;
  m_items[1].dValue = late.GetAverage();
  m_items[2].dValue = late.GetSigma();
  m_items[3].dValue = lead.GetAverage();
  m_items[4].dValue = leadDiff.GetSigma();
  m_items[8].dValue = stay.GetAverage();
  m_items[9].dValue = stay.GetSigma();
  int nCount = 0, nAverage = 0, nOverlaps = 0;
  // A return of 1 leaves the three set-up items at their previous values.
  if (engine.Dandori(&nCount, &nAverage, &nOverlaps) != 1) {
    m_items[5].dValue = nCount;
    m_items[6].dValue = nAverage;
    m_items[7].dValue = nOverlaps;
  }
  int nSub = 0;
  // Counts assignment rows, and only a capital 'E' matches, unlike the lot flag, which accepts
  // either case.
  for (int i = 0; i < nAsr; ++i)
    if (pAsr[i].RESTYPE[0] == 'E') ++nSub;
  m_items[10].dValue = nSub;
}

void CQRadarChartModel::Rebuild(IQVRadarHost& host) {
  LoadSettings(host);
  // If the index is not renewed, the old values stay and are shown against the newly loaded
  // ranges.
  if (host.Engine().NewIndex() == 0) ComputeValues(host);
}

CString CQRadarChartModel::ItemLabel(const QVRadarItem& item) {
  CString strNumber, strFormat, strText;
  // Builds the number format first: one decimal gives "%.1f". The limit of 0 to 9 keeps the
  // precision to a single digit.
  strNumber.Format("%%.%df", item.nDecimals < 0 ? 0 : item.nDecimals > 9 ? 9 : item.nDecimals);
  // With "%.1f" this yields "%s\n(%.1f%s)\n[%.1f-%.1f]", which fixes the argument order of the
  // next call.
  strFormat.Format("%%s\n(%s%%s)\n[%s-%s]", static_cast<LPCSTR>(strNumber), static_cast<LPCSTR>(strNumber),
                   static_cast<LPCSTR>(strNumber));
  strText.Format(strFormat, static_cast<LPCSTR>(item.strName), item.dValue, static_cast<LPCSTR>(item.strUnit),
                 item.dMin, item.dMax);
  return strText;
}

std::vector<QVRadarSpoke> CQRadarChartModel::Spokes() const {
  std::vector<QVRadarSpoke> spokes;
  for (const QVRadarItem& it : m_items) {
    // An item without a range has no place on its spoke.
    if (!it.bEnabled || it.dMax == it.dMin) continue;
    QVRadarSpoke s;
    // For a range of -100 to 100, a value of 50 gives 75. Nothing is clipped, so 150 gives 125.
    s.dValue = (it.dValue - it.dMin) / (it.dMax - it.dMin) * 100.0;
    s.strLabel = ItemLabel(it);
    spokes.push_back(s);
  }
  // A radar needs three spokes.
  while (spokes.size() < 3) {
    QVRadarSpoke s;
    s.strLabel = " ";
    spokes.push_back(s);
  }
  return spokes;
}

// The results are joined with &=, so a failed check does not stop the later ones.
bool CQRadarChartModel::CheckInvariants() const {
  bool bOk = true;
  // M1
  for (int i = 0; i < QVRADAR_ITEMS; ++i) {
    const QVRadarItem& it = m_items[i];
    const RadarItemDef& d = kRadarItems[i];
    bOk &= QV_CHECK(!it.strName.IsEmpty() && !it.strUnit.IsEmpty());
    // Compares pointers, not text, which holds because the constructor copies the table's own
    // pointers.
    bOk &= QV_CHECK(it.pszEnableKey == d.pszEnable && it.pszMinKey == d.pszMin && it.pszMaxKey == d.pszMax);
  }
  // M2
  const std::vector<QVRadarSpoke> spokes = Spokes();
  size_t nShown = 0;
  // Must use the same condition as Spokes(), or the expected count drifts from the real one.
  for (const QVRadarItem& it : m_items)
    if (it.bEnabled && it.dMax != it.dMin) ++nShown;
  bOk &= QV_CHECK(spokes.size() == (nShown > 3 ? nShown : 3));
  for (size_t k = nShown; k < spokes.size(); ++k) bOk &= QV_CHECK(spokes[k].dValue == 0 && spokes[k].strLabel == " ");
  return bOk;
}
