// CQRadarChartV.cpp - the evaluation radar's settings, values, chart, printing and updates.
#include "CQRadarChartV.h"

#include <time.h>

#include <vector>

#include "CQHint.h"
#include "CQDelivEvalV.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVParamAccess.h"
#include "QVStockRes.h"
#include "QVStockViewText.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabel.h"

// Shows the model's spokes as a radar chart on screen and on paper. An update that concerns the
// data makes Rebuild refresh the model through the host and then draw its spokes with BuildChart.
// Printing reuses the same graph object: OnBeginPrinting reads the page settings, OnPrint rebuilds
// the chart smaller and adds the page texts, and OnEndPrinting restores the full-size chart. The
// document host at the top answers the model's questions from the view's document. Much of the
// code tests m_hWnd, so the chart can also be built without a window.
IMPLEMENT_DYNCREATE(CQSRGraphView, SRGraphView)
IMPLEMENT_DYNCREATE(CQRadarChartV, CQSRGraphView)

BEGIN_MESSAGE_MAP(CQRadarChartV, CQSRGraphView)
  ON_COMMAND(ID_QVS_HELP, OnHelpTopic)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// Replaces every occurrence and distinguishes case, which keeps "%m" (month) apart from "%M"
// (minute).
void RadarReplace(CString& s, LPCSTR pszWord, LPCSTR pszBy) { s.Replace(pszWord, pszBy); }

}  // namespace

// The host receives this while the view is still being built, which is fine because it only stores
// the pointer. m_programHost is declared before m_pHost and so exists when its address is taken.
CQRadarChartV::CQRadarChartV() : m_programHost(this), m_pHost(&m_programHost) {
  m_nViewId = VIEW_KIND;
  for (int i = 0; i < QVRADAR_ITEMS; ++i) {
    // Names go to even slots and units to odd ones, so the eleven items fill slots 0 to 21 of the
    // 50.
    m_strItems[2 * i] = m_model.Item(i).strName;
    m_strItems[2 * i + 1] = m_model.Item(i).strUnit;
  }
}

CQRadarChartV::~CQRadarChartV() {}

// ---- the program's host -------------------------------------------------------------------

CVELKDoc* CQRadarDocHost::Document() const {
  // Gives NULL without a view, without a document, or when the document is of another class.
  return m_pView != NULL ? dynamic_cast<CVELKDoc*>(m_pView->GetDocument()) : NULL;
}

BOOL CQRadarDocHost::ReadParamText(LPCSTR pszName, CString& strText) {
  return QVParamText(Document(), pszName, strText);
}

IQVEvalEngine& CQRadarDocHost::Engine() { return *QVEvalDocEngine(Document()); }

BOOL CQRadarDocHost::GetTables(const _lot*& pLots, int& nLots, const _assignresource*& pAsr, int& nAsr) {
  CVELKDoc* pDoc = Document();
  if (pDoc == NULL) return FALSE;
  nLots = pDoc->m_master.m_lot.GetCount();
  // The model indexes onward from this first record, so the table must keep its records in one
  // contiguous block. The pointer is borrowed from the document; an empty table gives NULL with a
  // count of 0.
  pLots = nLots > 0 ? pDoc->m_master.m_lot.GetAt(0) : NULL;
  nAsr = pDoc->m_plan.m_assignresource.GetCount();
  pAsr = nAsr > 0 ? pDoc->m_plan.m_assignresource.GetAt(0) : NULL;
  return TRUE;
}

void CQRadarDocHost::GetPageSettings(double& dZoom, CString texts[6], double margins[4]) {
  QVPageSettings(dZoom, texts, margins);
}

void CQRadarDocHost::GetPageWords(CWnd* pView, CString& strSource, CString& strUser, CString& strView) {
  QVLogonWords(strSource, strUser);
  // Each step may come up empty, for example for a view without a window; strView then keeps what
  // the caller passed in.
  CFrameWnd* pTop = pView != NULL && pView->m_hWnd != NULL ? pView->GetTopLevelFrame() : NULL;
  CFrameWnd* pActive = pTop != NULL ? pTop->GetActiveFrame() : NULL;
  CView* pActiveView = pActive != NULL ? pActive->GetActiveView() : NULL;
  if (pActiveView != NULL) pActiveView->GetWindowText(strView);
}

// ---- the chart ----------------------------------------------------------------------------

void CQRadarChartV::Rebuild() {
  CWaitCursor wait;
  CFrameWnd* pFrame = m_hWnd != NULL ? GetParentFrame() : NULL;
  if (pFrame != NULL) pFrame->SetMessageText(QVViewString(IDS_QVS_RADAR_READING, "データ読込中..."));
  // The model must be refreshed first, since BuildChart only reads its spokes and asks the engine
  // nothing.
  m_model.Rebuild(*m_pHost);
  BuildChart(0, 0, 100, 100);
  if (pFrame != NULL) pFrame->SetMessageText("");
}

void CQRadarChartV::BuildChart(double x1, double y1, double x2, double y2) {
  // Removes the previous display and any page labels; without it every rebuild would add another
  // display on top.
  m_graph.Clear();
  SRGraphDisplay* pDisplay = new SRGraphDisplay;
  pDisplay->SetMeasurement(3);
  pDisplay->SetLogicalRect(x1, y1, x2, y2);
  pDisplay->SetGraphKind(0x17, 0x0E);
  // The fixed range keeps the scale the same whatever the values are. From -10 to 100, a spoke at
  // 0 lies 10/110 of the way up from the minimum.
  pDisplay->GetStyle()->m_nFlagsWord |= SRG_DISPLAY_FIXED_RANGE;
  pDisplay->SetMinimum(-10);
  pDisplay->SetMaximum(100);
  LOGFONTA lf = {};
  const int nStyle = m_model.FontStyle();
  // A negative height asks GDI for the character height without the internal leading.
  lf.lfHeight = -m_model.FontSize();
  // Style 2 is bold, 3 italic and 4 both; any other number gives the regular face.
  lf.lfWeight = nStyle == 2 || nStyle == 4 ? 700 : 400;
  lf.lfItalic = nStyle == 3 || nStyle == 4;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Cuts a longer face name to 31 characters and always ends it with a zero.
  lstrcpynA(lf.lfFaceName, m_model.FontFace(), LF_FACESIZE);
  pDisplay->SetLogFont(&lf);
  m_graph.AddComponent(pDisplay);
  const std::vector<QVRadarSpoke> spokes = m_model.Spokes();
  for (size_t k = 0; k < spokes.size(); ++k) {
    m_graph.SetValue(static_cast<int>(k), 1, spokes[k].dValue, 0);
    m_graph.SetDataLabel(static_cast<int>(k), 0, spokes[k].strLabel);
  }
}

// ---- printing -----------------------------------------------------------------------------

int CQRadarChartV::PrintMargin(double dZoom) {
  // A zoom of 0.5 gives a margin of 25 and 0.75 gives 12 (12.5 truncated). A zoom above 1 gives a
  // negative margin: 1.5 gives -25, a rectangle larger than the page.
  if (dZoom == 0) dZoom = 1;
  return static_cast<int>((100 - dZoom * 100) / 2);
}

// The words are replaced one after another in the same string, so text put in by an earlier step
// is searched again by the later ones.
CString CQRadarChartV::ExpandPageText(LPCSTR pszText, const struct tm& now, LPCSTR pszSource, LPCSTR pszUser,
                                      LPCSTR pszView) {
  CString s = pszText != NULL ? pszText : "";
  const struct {
    LPCSTR word;
    // struct tm counts years from 1900 and months from 0, hence the two corrections; March prints
    // as "3".
    int value;
  } times[] = {{"%Y", now.tm_year + 1900}, {"%m", now.tm_mon + 1}, {"%d", now.tm_mday},
               {"%H", now.tm_hour},        {"%M", now.tm_min},     {"%S", now.tm_sec}};
  for (const auto& t : times) {
    CString v;
    v.Format("%d", t.value);
    RadarReplace(s, t.word, v);
  }
  // Page number and page count are fixed, matching the single page set in OnBeginPrinting.
  RadarReplace(s, "%P", "1");
  RadarReplace(s, "%N", "1");
  RadarReplace(s, "%B", pszSource != NULL ? pszSource : "");
  RadarReplace(s, "%U", pszUser != NULL ? pszUser : "");
  // A NULL title leaves "%V" standing in the text, whereas a NULL source or user removes its word.
  if (pszView != NULL) RadarReplace(s, "%V", pszView);
  return s;
}

void CQRadarChartV::AddPageLabels(CDC* pDC, const CRect& rcPrint) {
  CString strSource, strUser, strView;
  m_pHost->GetPageWords(this, strSource, strUser, strView);
  const __time64_t t = _time64(NULL);
  struct tm now = {};
  _localtime64_s(&now, &t);
  const CString strFace = QVViewString(IDS_QVS_PAGE_FONT, "ＭＳ ゴシック");
  CFont font;
  // Converts 11 points to device units: at 600 dots per inch this is -92. Without a device
  // context, -15 is the same size at 96 dots per inch.
  const int nHeight = pDC != NULL ? -MulDiv(11, pDC->GetDeviceCaps(LOGPIXELSY), 72) : -15;
  font.CreateFont(nHeight, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
  // The font is selected only so that GetTextExtent measures the texts in the face and size the
  // labels use.
  CFont* pOld = pDC != NULL ? pDC->SelectObject(&font) : NULL;
  for (int i = 0; i < 6; ++i) {
    const CString s = ExpandPageText(m_strPage[i], now, strSource, strUser, strView);
    if (s.IsEmpty()) continue;
    const CSize sz = pDC != NULL ? pDC->GetTextExtent(s) : CSize(0, 0);
    // Index 4 gives place 1 and is not below 3, so it is the footer's centre text. Centre and
    // right texts are shifted left by half or all of their width.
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
  // The old font has to go back before the local CFont is destroyed, as a GDI object should not be
  // deleted while selected.
  if (pOld != NULL) pDC->SelectObject(pOld);
}

void CQRadarChartV::ReadPageSettings() { m_pHost->GetPageSettings(m_dZoom, m_strPage, m_dMargins); }

// The settings are read once per print job; OnPrint relies on the zoom and texts stored here.
void CQRadarChartV::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  ReadPageSettings();
  if (pInfo != NULL) pInfo->SetMaxPage(1);
  CQSRGraphView::OnBeginPrinting(pDC, pInfo);
}

void CQRadarChartV::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  const int m = PrintMargin(m_dZoom);
  // Has to come before AddPageLabels, because BuildChart clears the graph and would take the
  // labels with it. The base class then draws both.
  BuildChart(m, m, 100 - m, 100 - m);
  AddPageLabels(pDC, pInfo != NULL ? CRect(pInfo->m_rectDraw) : CRect(0, 0, 0, 0));
  CQSRGraphView::OnPrint(pDC, pInfo);
}

void CQRadarChartV::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CQSRGraphView::OnEndPrinting(pDC, pInfo);
  // Restores the screen's chart from the values the model already holds, without asking the engine
  // again.
  BuildChart(0, 0, 100, 100);
  if (m_hWnd != NULL) Invalidate();
}

// ---- updates ------------------------------------------------------------------------------

void CQRadarChartV::OnInitialUpdate() {
  CQSRGraphView::OnInitialUpdate();
  if (m_hWnd == NULL) return;
  CRect rc;
  GetClientRect(rc);
  // Sends the current client size once more, so that the size handling runs after the initial
  // update.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
}

void CQRadarChartV::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
  if (QVIsGridHint(pHint)) return;  // another view's grid: nothing of the chart changed
  QVTraceLine("CQRadarChartV::OnUpdate 1");
  CQHint* pQHint = QVHintOf(lHint, pHint);
  // An update without a hint of the program's own kind is treated as a change of everything.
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
        // The hint reaches other views too, so only the view it names may answer.
        if (pQHint->target == this) pQHint->answer = 1;
        break;
      default: break;
    }
  }
  QVTraceLine("CQRadarChartV::OnUpdate End");
}

void CQRadarChartV::OnHelpTopic() { QVShowHelpTopic("Jump_RadarChart"); }
