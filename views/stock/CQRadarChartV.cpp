// CQRadarChartV.cpp - the evaluation radar's settings, values, chart, printing and updates.
#include "CQRadarChartV.h"

#include <math.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "CQHint.h"
#include "CQSiguma.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVFieldText.h"
#include "QVParamAccess.h"
#include "QVStockRes.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabel.h"
#include "Velk7.h"

IMPLEMENT_DYNCREATE(CQSRGraphView, SRGraphView)
IMPLEMENT_DYNCREATE(CQRadarChartV, CQSRGraphView)

BEGIN_MESSAGE_MAP(CQRadarChartV, CQSRGraphView)
  ON_COMMAND(ID_QVS_HELP, OnHelpTopic)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

struct RadarItemDef {
  int nDecimals;
  LPCSTR pszEnable, pszMin, pszMax;
  double dMin, dMax;
  LPCSTR pszName, pszUnit;
};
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

CString RadarString(UINT nId, LPCSTR pszDefault) {
  CString s;
  if (!s.LoadString(nId)) s = pszDefault;
  return s;
}

void RadarReplace(CString& s, LPCSTR pszWord, LPCSTR pszBy) { s.Replace(pszWord, pszBy); }

}  // namespace

CQRadarChartV::CQRadarChartV() {
  m_nViewId = VIEW_KIND;
  for (int i = 0; i < QVRADAR_ITEMS; ++i) {
    const RadarItemDef& d = kRadarItems[i];
    QVRadarItem& it = m_items[i];
    it.strName = RadarString(IDS_QVS_RADAR_ITEM0 + 2 * i, d.pszName);
    it.strUnit = RadarString(IDS_QVS_RADAR_ITEM0 + 2 * i + 1, d.pszUnit);
    m_strItems[2 * i] = it.strName;
    m_strItems[2 * i + 1] = it.strUnit;
    it.nDecimals = d.nDecimals;
    it.pszEnableKey = d.pszEnable;
    it.pszMinKey = d.pszMin;
    it.pszMaxKey = d.pszMax;
    it.dMin = d.dMin;
    it.dMax = d.dMax;
  }
}

CQRadarChartV::~CQRadarChartV() {}

CVELKDoc* CQRadarChartV::GetVelkDoc() { return dynamic_cast<CVELKDoc*>(GetDocument()); }

// ---- the program's side -----------------------------------------------------------------

BOOL CQRadarChartV::ReadParamText(LPCSTR pszName, CString& strText) { return QVParamText(GetVelkDoc(), pszName, strText); }

int CQRadarChartV::EngineNewIndex() {
  CVELKDoc* pDoc = GetVelkDoc();
  return pDoc != NULL ? VelkNewIndex(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader()) : -1;
}

int CQRadarChartV::EngineLotLate(LPCSTR pszLot, int nLot, long long* pLate) {
  CVELKDoc* pDoc = GetVelkDoc();
  return pDoc != NULL ? VelkGetLotLateTime(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pszLot, nLot, pLate) : -1;
}

int CQRadarChartV::EngineLeadTime(LPCSTR pszLot, int nLot, long long* pStandard, long long* pActual) {
  CVELKDoc* pDoc = GetVelkDoc();
  return pDoc != NULL ? VelkGetLeadTime(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pszLot, nLot, pStandard,
                                        pActual)
                      : -1;
}

int CQRadarChartV::EngineStayTime(LPCSTR pszLot, int nLot, long long* pStay) {
  CVELKDoc* pDoc = GetVelkDoc();
  return pDoc != NULL ? VelkGetStayTime(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pszLot, nLot, pStay) : -1;
}

int CQRadarChartV::EngineDandori(int* pCount, int* pAverage, int* pOverlaps) {
  CVELKDoc* pDoc = GetVelkDoc();
  return pDoc != NULL ? VelkGetDandori(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader(), pCount, pAverage, pOverlaps)
                      : 1;
}

BOOL CQRadarChartV::GetTables(const _lot*& pLots, int& nLots, const _assignresource*& pAsr, int& nAsr) {
  CVELKDoc* pDoc = GetVelkDoc();
  if (pDoc == NULL) return FALSE;
  nLots = pDoc->m_master.m_lot.GetCount();
  pLots = nLots > 0 ? pDoc->m_master.m_lot.GetAt(0) : NULL;
  nAsr = pDoc->m_plan.m_assignresource.GetCount();
  pAsr = nAsr > 0 ? pDoc->m_plan.m_assignresource.GetAt(0) : NULL;
  return TRUE;
}

void CQRadarChartV::GetPageSettings(double& dZoom, CString texts[6], double margins[4]) {
  QVPageSettings(dZoom, texts, margins);
}

void CQRadarChartV::GetPageWords(CString& strSource, CString& strUser, CString& strView) {
  QVLogonWords(strSource, strUser);
  CFrameWnd* pTop = m_hWnd != NULL ? GetTopLevelFrame() : NULL;
  CFrameWnd* pActive = pTop != NULL ? pTop->GetActiveFrame() : NULL;
  CView* pView = pActive != NULL ? pActive->GetActiveView() : NULL;
  if (pView != NULL) pView->GetWindowText(strView);
}

// ---- settings and values ----------------------------------------------------------------

void CQRadarChartV::LoadItemSettings() {
  for (QVRadarItem& it : m_items) {
    CString s;
    if (ReadParamText(it.pszEnableKey, s)) it.bEnabled = !s.IsEmpty() && s[0] == '1';
    if (ReadParamText(it.pszMinKey, s)) it.dMin = atof(s);
    if (ReadParamText(it.pszMaxKey, s)) it.dMax = atof(s);
  }
  CString s;
  m_strFace = "Ariel";
  if (ReadParamText("GR_RADFONTNM", s)) {
    s.TrimLeft();
    s.TrimRight();
    m_strFace = s;
  }
  m_nFontSize = ReadParamText("GR_RADFONTSIZE", s) ? atoi(s) : 9;
  m_nFontStyle = ReadParamText("GR_RADFONTSTYLE", s) ? atoi(s) : 0;
}

void CQRadarChartV::ComputeValues() {
  CQSiguma late, lead, leadDiff, stay;
  int nLate = 0;
  const _lot* pLots = NULL;
  const _assignresource* pAsr = NULL;
  int nLots = 0, nAsr = 0;
  GetTables(pLots, nLots, pAsr, nAsr);
  for (int i = 0; i < nLots; ++i) {
    const _lot& l = pLots[i];
    if (l.ENABLEDLOT[0] != 'Y' && l.ENABLEDLOT[0] != 'y') continue;
    const std::string strLot = QVFieldString(l.LOTCODE);
    long long a = 0, b = 0;
    if (EngineLotLate(strLot.c_str(), l.LOTNUMBER, &a) == 0) {
      if (a > 0) ++nLate;
      late.Add(a / 60.0);
    }
    if (EngineLeadTime(strLot.c_str(), l.LOTNUMBER, &a, &b) == 0) {
      lead.Add(b / 60.0);
      leadDiff.Add((b - a) / 60.0);
    }
    if (EngineStayTime(strLot.c_str(), l.LOTNUMBER, &a) == 0) stay.Add(a / 60.0);
  }
  m_items[0].dValue = nLate;
  m_items[1].dValue = late.GetAverage();
  m_items[2].dValue = late.GetSigma();
  m_items[3].dValue = lead.GetAverage();
  m_items[4].dValue = leadDiff.GetSigma();
  m_items[8].dValue = stay.GetAverage();
  m_items[9].dValue = stay.GetSigma();
  int nCount = 0, nAverage = 0, nOverlaps = 0;
  if (EngineDandori(&nCount, &nAverage, &nOverlaps) != 1) {
    m_items[5].dValue = nCount;
    m_items[6].dValue = nAverage;
    m_items[7].dValue = nOverlaps;
  }
  int nSub = 0;
  for (int i = 0; i < nAsr; ++i)
    if (pAsr[i].RESTYPE[0] == 'E') ++nSub;
  m_items[10].dValue = nSub;
}

void CQRadarChartV::Rebuild() {
  CWaitCursor wait;
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(RadarString(IDS_QVS_RADAR_READING, "データ読込中..."));
  LoadItemSettings();
  if (EngineNewIndex() == 0) ComputeValues();
  BuildChart(0, 0, 100, 100);
  if (pFrame != NULL) pFrame->SetMessageText("");
}

CString CQRadarChartV::ItemLabel(const QVRadarItem& item) {
  CString strNumber, strFormat, strText;
  strNumber.Format("%%.%df", item.nDecimals < 0 ? 0 : item.nDecimals > 9 ? 9 : item.nDecimals);
  strFormat.Format("%%s\n(%s%%s)\n[%s-%s]", static_cast<LPCSTR>(strNumber), static_cast<LPCSTR>(strNumber),
                   static_cast<LPCSTR>(strNumber));
  strText.Format(strFormat, static_cast<LPCSTR>(item.strName), item.dValue, static_cast<LPCSTR>(item.strUnit), item.dMin,
                 item.dMax);
  return strText;
}

void CQRadarChartV::BuildChart(double x1, double y1, double x2, double y2) {
  m_graph.Clear();
  SRGraphDisplay* pDisplay = new SRGraphDisplay;
  pDisplay->SetMeasurement(3);
  pDisplay->SetLogicalRect(x1, y1, x2, y2);
  pDisplay->SetGraphKind(0x17, 0x0E);
  pDisplay->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
  pDisplay->SetMinimum(-10);
  pDisplay->SetMaximum(100);
  LOGFONTA lf = {};
  lf.lfHeight = -m_nFontSize;
  lf.lfWeight = m_nFontStyle == 2 || m_nFontStyle == 4 ? 700 : 400;
  lf.lfItalic = m_nFontStyle == 3 || m_nFontStyle == 4;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, m_strFace, LF_FACESIZE);
  pDisplay->SetLogFont(&lf);
  m_graph.AddComponent(pDisplay);
  int k = 0;
  for (const QVRadarItem& it : m_items) {
    // An item without a range has no place on its spoke (R2).
    if (!it.bEnabled || it.dMax == it.dMin) continue;
    m_graph.SetValue(k, 1, (it.dValue - it.dMin) / (it.dMax - it.dMin) * 100.0, 0);
    m_graph.SetDataLabel(k, 0, ItemLabel(it));
    ++k;
  }
  // A radar needs three spokes.
  for (; k < 3; ++k) {
    m_graph.SetValue(k, 1, 0.0, 0);
    m_graph.SetDataLabel(k, 0, " ");
  }
}

// ---- printing -----------------------------------------------------------------------------

int CQRadarChartV::PrintMargin(double dZoom) {
  if (dZoom == 0) dZoom = 1;
  return static_cast<int>((100 - dZoom * 100) / 2);
}

CString CQRadarChartV::ExpandPageText(LPCSTR pszText, const struct tm& now, LPCSTR pszSource, LPCSTR pszUser,
                                      LPCSTR pszView) {
  CString s = pszText != NULL ? pszText : "";
  const struct {
    LPCSTR word;
    int value;
  } times[] = {{"%Y", now.tm_year + 1900}, {"%m", now.tm_mon + 1}, {"%d", now.tm_mday},
               {"%H", now.tm_hour},        {"%M", now.tm_min},     {"%S", now.tm_sec}};
  for (const auto& t : times) {
    CString v;
    v.Format("%d", t.value);
    RadarReplace(s, t.word, v);
  }
  RadarReplace(s, "%P", "1");
  RadarReplace(s, "%N", "1");
  RadarReplace(s, "%B", pszSource != NULL ? pszSource : "");
  RadarReplace(s, "%U", pszUser != NULL ? pszUser : "");
  if (pszView != NULL) RadarReplace(s, "%V", pszView);
  return s;
}

void CQRadarChartV::AddPageLabels(CDC* pDC, const CRect& rcPrint) {
  CString strSource, strUser, strView;
  GetPageWords(strSource, strUser, strView);
  const __time64_t t = _time64(NULL);
  struct tm now = {};
  _localtime64_s(&now, &t);
  const CString strFace = RadarString(IDS_QVS_PAGE_FONT, "ＭＳ ゴシック");
  CFont font;
  const int nHeight = pDC != NULL ? -MulDiv(11, pDC->GetDeviceCaps(LOGPIXELSY), 72) : -15;
  font.CreateFont(nHeight, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
  CFont* pOld = pDC != NULL ? pDC->SelectObject(&font) : NULL;
  for (int i = 0; i < 6; ++i) {
    const CString s = ExpandPageText(m_strPage[i], now, strSource, strUser, strView);
    if (s.IsEmpty()) continue;
    const CSize sz = pDC != NULL ? pDC->GetTextExtent(s) : CSize(0, 0);
    const int nPlace = i % 3;  // left, centre, right
    const int x = nPlace == 0 ? rcPrint.left : nPlace == 1 ? rcPrint.CenterPoint().x - sz.cx / 2 : rcPrint.right - sz.cx;
    const int y = i < 3 ? rcPrint.top : rcPrint.bottom - sz.cy;
    SRGraphLabel* pLabel = new SRGraphLabel;
    pLabel->SetMeasurement(0);
    pLabel->SetLogicalRect(x, y, x + sz.cx, y + sz.cy);
    pLabel->SetFaceName(strFace);
    pLabel->SetFontSize(11);
    pLabel->SetText(s);
    m_graph.AddComponent(pLabel);
  }
  if (pOld != NULL) pDC->SelectObject(pOld);
}

void CQRadarChartV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  GetPageSettings(m_dZoom, m_strPage, m_dMargins);
  if (pInfo != NULL) pInfo->SetMaxPage(1);
  CQSRGraphView::OnBeginPrinting(pDC, pInfo);
}

void CQRadarChartV::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  const int m = PrintMargin(m_dZoom);
  BuildChart(m, m, 100 - m, 100 - m);
  AddPageLabels(pDC, pInfo != NULL ? CRect(pInfo->m_rectDraw) : CRect(0, 0, 0, 0));
  CQSRGraphView::OnPrint(pDC, pInfo);
}

void CQRadarChartV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CQSRGraphView::OnEndPrinting(pDC, pInfo);
  BuildChart(0, 0, 100, 100);
  if (m_hWnd != NULL) Invalidate();
}

// ---- updates ------------------------------------------------------------------------------

void CQRadarChartV::OnInitialUpdate() {
  CQSRGraphView::OnInitialUpdate();
  if (m_hWnd == NULL) return;
  CRect rc;
  GetClientRect(rc);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

void CQRadarChartV::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
  if (QVIsGridHint(pHint)) return;  // another view's grid: nothing of the chart changed
  QVTraceLine("CQRadarChartV::OnUpdate 1");
  CQHint* pQHint = QVHintOf(lHint, pHint);
  if (pQHint == NULL) {
    Rebuild();
    if (m_hWnd != NULL) Invalidate(TRUE);
  } else {
    switch (pQHint->kind) {
      case HINT_DATA_EDITED:
      case HINT_RELOAD:
      case HINT_PARAMS_CHANGED:
        Rebuild();
        if (m_hWnd != NULL) Invalidate(TRUE);
        break;
      case HINT_QUERY_CLOSE:
        if (pQHint->target == this) pQHint->answer = 1;
        break;
      default: break;
    }
  }
  QVTraceLine("CQRadarChartV::OnUpdate End");
}

void CQRadarChartV::OnHelpTopic() { QVShowHelpTopic("Jump_RadarChart"); }
