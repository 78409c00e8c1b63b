// SRGWizPages.cpp - the wizard's layout, standard chart and finish steps.
#include "SRGWizPages.h"

#include "SRGDisplayBase.h"
#include "SRGWizSheet.h"
#include "SRGraph.h"
#include "SRGraphAnnotation.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"

// Draws a string resource in blue at the place of a control that serves only as a position marker.
// The control's screen rectangle is converted to page client coordinates, because the DC belongs
// to the page. If the control or the string can't be found, nothing is drawn.
void SRGWizPaintText(CWnd* pPage, CDC* pDC, UINT nControl, UINT nString, UINT nFormat) {
  CWnd* pControl = pPage->GetDlgItem(nControl);
  CString s;
  if (pControl == NULL || !s.LoadString(nString)) return;
  RECT rc;
  pControl->GetWindowRect(&rc);
  pPage->ScreenToClient(&rc);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 255));
  // The page's own font matches the text to the other controls. The old font, colour and mode go
  // back afterwards, so the caller gets its DC unchanged.
  CFont* pOldFont = pDC->SelectObject(pPage->GetFont());
  pDC->DrawText(s, &rc, nFormat);
  pDC->SelectObject(pOldFont);
  pDC->SetTextColor(crOld);
  pDC->SetBkMode(nOldMode);
}

// ---- layout page ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CLayoutPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CLayoutPage, CPropertyPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CLayoutPage::CLayoutPage() : CPropertyPage(IDD_SRG_WIZ_LAYOUT), m_pPreviewChart(new SRGraph) {
  // A temporary object supplies the default colours, so the page starts with the same four that
  // SRGStatic uses.
  const SRGStatic defaults;
  for (int k = 0; k < 4; k++) m_colours[k] = defaults.m_colours[k];
}

CLayoutPage::~CLayoutPage() { delete m_pPreviewChart; }

SRGWizSheet* CLayoutPage::Sheet() { return static_cast<SRGWizSheet*>(GetSheet()); }

// Relies on consecutive ids for the previews and for the colour buttons, since each is found by
// adding an index to the first. All previews share the one chart the page owns. The final
// ShowLayouts also rebuilds the sheet's chart.
BOOL CLayoutPage::OnInitDialog() {
  for (int k = 0; k < kPreviews; k++) {
    m_previews[k].SubclassDlgItem(IDC_SRG_WIZ_PREVIEW1 + k, this);
    m_previews[k].SetChart(m_pPreviewChart);
  }
  for (int k = 0; k < 4; k++) {
    m_colourButtons[k].SubclassDlgItem(IDC_SRG_WIZ_COLOUR_BACKGROUND + k, this);
    m_colourButtons[k].SetColour(m_colours[k]);
  }
  CPropertyPage::OnInitDialog();
  ShowLayouts();
  return TRUE;
}

// Maps the previews onto consecutive layouts from m_nFirstLayout. With 8 layouts and a first index
// of 6, the first two previews show layouts 6 and 7 and the others are hidden.
void CLayoutPage::ShowLayouts() {
  SRGWizSheet* pSheet = Sheet();
  if (pSheet == NULL || m_hWnd == NULL) return;
  std::vector<SRGLayout>& layouts = pSheet->GetLayouts();
  const int nFirst = pSheet->m_nFirstLayout;
  for (int k = 0; k < kPreviews; k++) {
    const int n = nFirst + k;
    const bool bShown = n < (int)layouts.size();
    m_previews[k].SetLayout(bShown ? &layouts[n] : NULL);
    for (int c = 0; c < 4; c++) m_previews[k].m_colours[c] = m_colours[c];
    m_previews[k].ShowWindow(bShown ? SW_SHOW : SW_HIDE);
    m_previews[k].Invalidate();
  }
  // Every refresh, whether from paging or a colour change, rebuilds the chart from the first
  // visible layout, whichever preview was clicked before.
  if (nFirst < (int)layouts.size()) ApplyLayout(nFirst);
  EnablePaging();
}

void CLayoutPage::EnablePaging() {
  SRGWizSheet* pSheet = Sheet();
  const int nFirst = pSheet->m_nFirstLayout;
  GetDlgItem(IDC_SRG_WIZ_PREV_SIX)->EnableWindow(nFirst != 0);
  // Needs at least one layout beyond the visible ones: with six previews, a first index of 6 and
  // 12 layouts, 12 > 12 fails and the button is disabled.
  GetDlgItem(IDC_SRG_WIZ_NEXT_SIX)->EnableWindow((int)pSheet->GetLayouts().size() > nFirst + kPreviews);
}

void CLayoutPage::NextSix() {
  SRGWizSheet* pSheet = Sheet();
  if ((int)pSheet->GetLayouts().size() <= pSheet->m_nFirstLayout + kPreviews) return;
  pSheet->m_nFirstLayout += kPreviews;
  ShowLayouts();
  // ShowLayouts may just have disabled the button that was pressed. Focus moves to the other one,
  // as a disabled control can't take keyboard input.
  if (!GetDlgItem(IDC_SRG_WIZ_NEXT_SIX)->IsWindowEnabled()) GotoDlgCtrl(GetDlgItem(IDC_SRG_WIZ_PREV_SIX));
}

void CLayoutPage::PreviousSix() {
  SRGWizSheet* pSheet = Sheet();
  if (pSheet->m_nFirstLayout == 0) return;
  // Stops at 0, so the index can't go negative when fewer than kPreviews layouts come before it.
  pSheet->m_nFirstLayout = pSheet->m_nFirstLayout >= kPreviews ? pSheet->m_nFirstLayout - kPreviews : 0;
  ShowLayouts();
  if (pSheet->m_nFirstLayout == 0) GotoDlgCtrl(GetDlgItem(IDC_SRG_WIZ_NEXT_SIX));
}

// Replaces all components of the sheet's chart with those of one layout; an index out of range
// leaves the chart as it was.
void CLayoutPage::ApplyLayout(int nLayout) {
  SRGWizSheet* pSheet = Sheet();
  std::vector<SRGLayout>& layouts = pSheet->GetLayouts();
  if (nLayout < 0 || nLayout >= (int)layouts.size()) return;
  SRGraph* g = pSheet->GetChart();
  g->RemoveAllComponents();
  for (SRGLayoutEntry& e : layouts[nLayout]) {
    // The entry is a reference, so this changes the sheet's stored layout too, and it must come
    // before MakeComponent receives the entry.
    if (e.nInterior > 0) e.nInterior = 1;
    SRGraphComponent* c = SRGStatic::MakeComponent(e, m_colours);
    if (c == NULL) continue;
    switch (SRGStatic::KindOfName(e.strName)) {
      case SRGStatic::kTitle: {
        static_cast<SRGraphTitle*>(c)->SetFontFlags(SRG_FONT_FIT);
        CString s;
        s.LoadString(SRG_TYPE_TITLE);
        g->GetHeaderList()->SetText(1, s);
        break;
      }
      case SRGStatic::kDisplay:
        // Takes the standard type the sheet holds at this moment.
        static_cast<SRGDisplayBase*>(c)->SetGraphKind(pSheet->GetStandardType(), 1);
        c->GetStyle()->m_nChanged = 1;
        break;
      case SRGStatic::kLegend: {
        SRGraphLegend* l = static_cast<SRGraphLegend*>(c);
        l->SetKeySize(8.0);
        // Replaces only the low byte and keeps the higher bits: 0x1205 becomes 0x1203.
        l->GetStyle()->m_nStateWord = (l->GetStyle()->m_nStateWord & ~0xFF) | 3;
        l->GetStyle()->m_dMarkerHeight = 3.0;
        break;
      }
      default: break;
    }
    g->AddComponent(c);
  }
  pSheet->RepaintPreview();
}

// Before the window exists the colour is only stored, and OnInitDialog later hands it to the
// button.
void CLayoutPage::SetColour(int nKind, COLORREF cr) {
  if (nKind < 0 || nKind > 3) return;
  m_colours[nKind] = cr;
  if (m_hWnd == NULL) return;
  m_colourButtons[nKind].SetColour(cr);
  Invalidate();
  ShowLayouts();
}

BOOL CLayoutPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // STN_CLICKED and BN_CLICKED are both 0, so the id range is what tells a preview from a button.
  // With a first index of 6, the third preview applies layout 8.
  if (nID >= IDC_SRG_WIZ_PREVIEW1 && nID < IDC_SRG_WIZ_PREVIEW1 + kPreviews && nCode == STN_CLICKED) {
    ApplyLayout(Sheet()->m_nFirstLayout + (int)(nID - IDC_SRG_WIZ_PREVIEW1));
    return TRUE;
  }
  if (nCode == BN_CLICKED) {
    if (nID == IDC_SRG_WIZ_NEXT_SIX) return NextSix(), TRUE;
    if (nID == IDC_SRG_WIZ_PREV_SIX) return PreviousSix(), TRUE;
    if (nID >= IDC_SRG_WIZ_COLOUR_BACKGROUND && nID <= IDC_SRG_WIZ_COLOUR_LEGEND) {
      const int nKind = (int)(nID - IDC_SRG_WIZ_COLOUR_BACKGROUND);
      CColorDialog dlg(0, 0, this);
      if (dlg.DoModal() == IDOK) SetColour(nKind, dlg.GetColor());
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CLayoutPage::OnPaint() {
  CPaintDC dc(this);
  SRGWizPaintText(this, &dc, IDC_SRG_WIZ_TEXT_LAYOUT, IDS_SRG_WIZ_TEXT_LAYOUT, DT_CENTER | DT_SINGLELINE);
}

// ---- standard chart page --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CStandardChartPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CStandardChartPage, CPropertyPage)
  ON_LBN_SELCHANGE(IDC_SRG_WIZ_GRAPH_TYPES, OnTypeChosen)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CStandardChartPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  FillList();
  return TRUE;
}

void CStandardChartPage::FillList() {
  SRGWizSheet* pSheet = dynamic_cast<SRGWizSheet*>(GetSheet());
  CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_SRG_WIZ_GRAPH_TYPES));
  if (pSheet == NULL || pList == NULL) return;
  pSheet->FillGraphTypeList(pList);
  pSheet->OnGraphTypesListed(pList);
}

// Without a selection LB_GETCURSEL returns -1 and the standard type stays as it is.
void CStandardChartPage::OnTypeChosen() {
  const int n = (int)SendDlgItemMessage(IDC_SRG_WIZ_GRAPH_TYPES, LB_GETCURSEL, 0, 0);
  if (n < 0) return;
  const int nCode = (int)SendDlgItemMessage(IDC_SRG_WIZ_GRAPH_TYPES, LB_GETITEMDATA, (WPARAM)n, 0);
  // The type sits in bits 16 to 23 of the item data: 0x002A0003 gives 0x2A, or 42.
  static_cast<SRGWizSheet*>(GetSheet())->SetStandardType((int)((unsigned)nCode >> 16) & 0xFF);
}

void CStandardChartPage::OnPaint() {
  CPaintDC dc(this);
  SRGWizPaintText(this, &dc, IDC_SRG_WIZ_TEXT_STANDARD, IDS_SRG_WIZ_TEXT_STANDARD, DT_CENTER | DT_SINGLELINE);
}

// ---- finish page ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CFinishPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFinishPage, CPropertyPage)
  ON_BN_CLICKED(IDC_SRG_WIZ_SHOW_ALL, OnShowAll)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CFinishPage::OnShowAll() { static_cast<SRGWizSheet*>(GetSheet())->ShowAllPages(); }

void CFinishPage::OnPaint() {
  // Constructing CPaintDC validates the update region; without it Windows would keep sending
  // WM_PAINT.
  CPaintDC dc(this);
  SRGWizPaintText(this, &dc, IDC_SRG_WIZ_TEXT_FINISH, IDS_SRG_WIZ_TEXT_FINISH, DT_CENTER | DT_WORDBREAK);
}
