// SRGWizSheet.cpp - the chart wizard: the sheet with its preview, the three steps, and its
// operations on its chart.
#include "SRGWizSheet.h"

#include <afxwin.h>

#include <stdlib.h>

#include <algorithm>

#include "SRGDisplayBase.h"
#include "SRGTextPanel.h"
#include "SRGraphDisplay.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"
#include "SRGWizView.h"
#include "SRGraph.h"
#include "SRGraphAnnotation.h"
#include "SRGraphComponent.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"

// Runs the chart wizard's property sheet on a working chart of its own, m_pChart, which the
// preview draws and the pages change. OnInitDialog copies the caller's chart into it and then
// picks the mode: a chart with components opens the four edit pages, an empty one starts the
// layout, standard type and finish steps. The edit pages report back by window messages, whose
// handlers apply the active page and repaint the preview. m_entries, the three component combos
// and the order list run parallel to the chart's component list, so adding, deleting, renaming and
// moving must keep their indexes equal. The caller's chart changes only when CopyBack is called.
IMPLEMENT_DYNAMIC(SRGWizSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(SRGWizSheet, CPropertySheet)
  ON_WM_SYSCOMMAND()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_MESSAGE(SRG_WM_WIZ_SELECT, OnSelectMessage)
  ON_MESSAGE(SRG_WM_WIZ_APPLY, OnApplyMessage)
  ON_MESSAGE(SRG_WM_WIZ_TYPE_CHANGED, OnTypeChangedMessage)
  ON_MESSAGE(SRG_WM_WIZ_FAMILY_CHANGED, OnFamilyChangedMessage)
  ON_MESSAGE(SRG_WM_WIZ_RENAME, OnRenameMessage)
END_MESSAGE_MAP()

namespace {

const UINT_PTR kWizSheetTitleTimer = 101;
// The title timer's next text, shared by every sheet of the process.
int g_nWizSheetTitlePos = 0;

// Pixels added to the sheet's width to make room for the preview on the right of the pages.
const int kWizSheetWidening = 400;

// A chart whose data are held in dynamic buffers, wholly or in one group, cannot travel whole
// through the copy: its buffers stay with it.
bool WizSheetHasDynamicData(SRGraph* pChart) {
  // A dynamic chart settles the answer at once; otherwise a single dynamic group is enough, even
  // when the other groups are held normally.
  if (pChart->IsDynamic()) return true;
  for (POSITION pos = pChart->GetFirstGroupPosition(); pos != NULL;) {
    SRGraphDataList* pGroup = pChart->GetNextGroup(pos);
    if (pGroup != NULL && pGroup->IsDynamic()) return true;
  }
  return false;
}

}  // namespace

// Character 64 stands just before 'A', so the first call of NextSuffix gives "A". This constructor
// adds no pages and sets no chart to change.
SRGWizSheet::SRGWizSheet() : m_pChart(new SRGraph), m_strSuffix(CString((char)64)) {}

// Keeps pChartToChange as a plain pointer that the destructor does not delete, so the caller's
// chart has to outlive the sheet. The order of the AddPage calls matters: main, fill and font get
// the indexes 0, 1 and 2, which ApplyPage takes from the active page index.
SRGWizSheet::SRGWizSheet(SRGraph* pChartToChange, LPCSTR lpszCaption, CWnd* pParent, UINT iFirstPage, int cxPreview,
                         int cyPreview, BOOL bWhole)
    : CPropertySheet(lpszCaption, pParent, iFirstPage),
      m_sizePreview{cxPreview, cyPreview},
      m_pChartToChange(pChartToChange),
      m_pChart(new SRGraph),
      m_bWhole(bWhole),
      m_strSuffix(CString((char)64)) {
  AddPage(&m_mainPage);
  AddPage(&m_fillPage);
  AddPage(&m_fontPage);
  AddPage(&m_advancedPage);
}

// The sheet owns its working chart. The chart to change belongs to the caller and is left alone.
SRGWizSheet::~SRGWizSheet() { delete m_pChart; }

// ---- opening --------------------------------------------------------------------------------

BOOL SRGWizSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  // A chart from CreateChart takes the place of the one made in the constructor; with NULL the
  // first one stays. This has to come before CreatePreview, which hands the m_pChart pointer to
  // the view and would otherwise leave it with a deleted chart.
  if (SRGraph* pChart = CreateChart()) {
    delete m_pChart;
    m_pChart = pChart;
  }
  CreatePreview();
  CenterWindow();
  // The tooltip window must exist before LoadPages, because AddToolTips returns without adding
  // anything when it has no handle.
  m_tips.Create(this);
  m_tips.Activate(TRUE);
  if (m_pChartToChange != NULL) {
    // With dynamic data only the components are copied. Clearing m_bWhole here also makes CopyBack
    // leave the caller's data untouched later.
    if (WizSheetHasDynamicData(m_pChartToChange)) m_bWhole = FALSE;
    CopyChart(m_pChartToChange, m_pChart, m_bWhole);
  }
  // Without a whole copy the working chart has received no data from the caller, so made-up values
  // give the preview something to draw.
  if (!m_bWhole) SetSampleData();
  if (!LoadPages()) {
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  // LoadPages has cleared m_bWizardMode if it found at least one component; from here on the code
  // serves the wizard steps only.
  if (!m_bWizardMode) {  // edit mode: components may be picked and moved in the preview
    SetPreviewEditing(TRUE);
    return TRUE;
  }
  SetPreviewEditing(FALSE);
  m_nStandardType = 1;
  CreateWizardButtons();
  LoadLayouts();
  AddPage(&m_layoutPage);
  // The layout page is added and activated before the edit pages are removed, so the sheet has an
  // active page throughout. The edit pages remain members and are added again by ShowAllPages.
  SetActivePage(&m_layoutPage);
  for (CPropertyPage* p : {(CPropertyPage*)&m_mainPage, (CPropertyPage*)&m_fillPage, (CPropertyPage*)&m_fontPage,
                           (CPropertyPage*)&m_advancedPage})
    RemovePage(p);
  m_layoutPage.ShowLayouts();
  if (CWnd* p = (CWnd*)GetTabControl()) p->ShowWindow(SW_HIDE);
  // The stock buttons are hidden but not destroyed: their rectangles still tell PlaceOver where
  // the wizard's own buttons go, and ShowAllPages shows them again.
  for (int nID : {IDOK, ID_APPLY_NOW}) {
    if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_HIDE);
  }
  PlaceOver(m_btnNext, ID_APPLY_NOW);
  m_btnNext.ShowWindow(SW_SHOW);
  for (int k = 0; k < 4; k++) {
    CString s;
    // The four tip strings and the four colour buttons have consecutive IDs in the same order, so
    // one offset k serves both.
    s.LoadString(IDS_SRG_WIZ_TIP_BACKGROUND + k);
    if (CWnd* p = m_layoutPage.GetDlgItem(IDC_SRG_WIZ_COLOUR_BACKGROUND + k)) m_tips.AddWindowTool(p, s);
  }
  const struct {
    UINT nString, nControl;
  } more[] = {{IDS_SRG_WIZ_TIP_NEXT_SIX, IDC_SRG_WIZ_NEXT_SIX}, {IDS_SRG_WIZ_TIP_PREV_SIX, IDC_SRG_WIZ_PREV_SIX}};
  for (const auto& m : more) {
    CString s;
    s.LoadString(m.nString);
    if (CWnd* p = m_layoutPage.GetDlgItem(m.nControl)) m_tips.AddWindowTool(p, s);
  }
  SetCaptionFrom(IDS_SRG_WIZ_CAPTION_LAYOUT);
  return TRUE;
}

// Widens the sheet and builds the etched frame and the scrolling view in the new strip. The client
// rectangle is read before the widening, so its right edge is where the strip begins. With an old
// client area of 500 by 400 the frame runs from 497 to 893 and from 3 to 373; less 3 on each side,
// the preview measures 390 by 364.
void SRGWizSheet::CreatePreview() {
  RECT rcWnd, rcClient;
  GetWindowRect(&rcWnd);
  GetClientRect(&rcClient);
  SetWindowPos(NULL, 0, 0, rcWnd.right - rcWnd.left + kWizSheetWidening, rcWnd.bottom - rcWnd.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const int w = rcClient.right;
  const RECT rcFrame = {w - 3, 3, w + kWizSheetWidening - 7, rcClient.bottom - 27};
  m_frame.Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, rcFrame, this, IDC_SRG_WIZ_FRAME);
  m_rcPreview = rcFrame;
  ::InflateRect(&m_rcPreview, -3, -3);
  const SIZE area = {m_rcPreview.right - m_rcPreview.left, m_rcPreview.bottom - m_rcPreview.top};
  // A caller that passes 0 for both sizes gets a preview as large as the visible area, with
  // nothing to scroll.
  if (m_sizePreview.cx == 0 && m_sizePreview.cy == 0) m_sizePreview = area;
  m_pPreview = new SRGWizView;
  m_pPreview->SetAutoDelete(TRUE);
  m_pPreview->SetGraph(m_pChart);
  if (!m_pPreview->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, m_rcPreview, this,
                          IDC_SRG_WIZ_PREVIEW, NULL)) {
    // The callers test m_pPreview for NULL, so without a view the sheet goes on working, just
    // without a picture.
    delete m_pPreview;
    m_pPreview = NULL;
    return;
  }
  m_pPreview->SetScrollSizes(MM_TEXT, CSize(m_sizePreview));
  ::SetRect(&m_pChart->m_rcFixed, 0, 0, area.cx, area.cy);
  m_pChart->m_nUseFixedRect = 1;
}

// Creates Next and Back without WS_VISIBLE and with a provisional rectangle of 75 by 23. They get
// their real place from PlaceOver and are shown when a step needs them.
void SRGWizSheet::CreateWizardButtons() {
  CFont* pFont = GetFont();
  const struct {
    CButton* pButton;
    UINT nString, nID;
    const char* pszArrow;
  } buttons[] = {{&m_btnNext, IDS_SRG_WIZ_NEXT, IDC_SRG_WIZ_NEXT, " > "}, {&m_btnBack, IDS_SRG_WIZ_BACK, IDC_SRG_WIZ_BACK, " < "}};
  for (const auto& b : buttons) {
    CString s;
    s.LoadString(b.nString);
    b.pButton->Create(s + b.pszArrow, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, CRect(0, 0, 75, 23), this, b.nID);
    b.pButton->SetFont(pFont);
  }
}

// Moves a button onto the rectangle of a stock button. GetWindowRect gives screen coordinates,
// while MoveWindow expects those of the parent's client area for a child window, hence the
// conversion.
void SRGWizSheet::PlaceOver(CWnd& button, int nStockID) {
  CWnd* pStock = GetDlgItem(nStockID);
  if (pStock == NULL || button.m_hWnd == NULL) return;
  RECT rc;
  pStock->GetWindowRect(&rc);
  ScreenToClient(&rc);
  button.MoveWindow(&rc);
}

// Fills four groups of ten points with whole values from 0 to 149 and labels each point with its
// indexes, for example " (3, 1) " for point 3 of group 1. SetValue comes first, so that GetData
// has a point to annotate.
void SRGWizSheet::SetSampleData() {
  for (int g = 0; g < 4; g++)
    for (int i = 0; i < 10; i++) {
      m_pChart->SetValue(i, g, (double)(rand() % 150), 0);
      CString s;
      s.Format(" (%d, %d) ", i, g);
      m_pChart->GetData(i, g)->AddAnnotation(1, s);
    }
}

// Switches the sheet to edit mode and fills the edit pages from the chart. An empty chart returns
// early and leaves m_bWizardMode as it was, which is how OnInitDialog learns that the steps are
// wanted. ShowAllPages calls it again after a wizard run, so the lists are emptied before they are
// filled.
int SRGWizSheet::LoadPages() {
  CObList* pList = m_pChart->GetComponentList();
  if (pList->IsEmpty()) return 1;
  m_bWizardMode = FALSE;
  // A property page gets its window when it is first activated. Without this round the controls on
  // pages not yet visited would have no handles, and the tips, tables and combos below would be
  // skipped for them.
  for (int i = 0; i < GetPageCount(); i++) SetActivePage(i);  // every page's controls exist
  AddToolTips();
  FillEditTables();
  for (int i = 0; i < 3; i++)
    if (SRGComboBox* p = ComponentCombo(i)) p->ResetContent();
  m_advancedPage.m_order.ResetContent();
  m_entries.clear();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* c = static_cast<SRGraphComponent*>(pList->GetNext(pos));
    CString strStored;
    // strStored is empty here, so the name is built from the type's string and a suffix. It is
    // entered in m_entries before the next component is named, which lets the check for taken
    // names see it.
    const CString name = GetComponentName(c, strStored);
    AddEntries(c, name, -1);
  }
  // The blank last entry carries 0 instead of a component and stands for the place after the last
  // one. AddEntries inserts before it when called with -2, and DeleteSelectedComponent ignores it.
  m_advancedPage.m_order.AddItem(" ", 0);
  m_nCurrent = 0;
  SelectCurrent();
  SetActivePage(&m_mainPage);
  // Changes the title every 3 seconds. Setting the same timer ID again for this window replaces
  // the running timer, so a second LoadPages does not add another.
  m_nTitleTimer = SetTimer(kWizSheetTitleTimer, 3000, NULL);
  return 1;
}

void SRGWizSheet::AddToolTips() {
  if (m_tips.m_hWnd == NULL) return;
  // Page (0 main, 1 fill, 2 font, 3 advanced), control, string.
  static const struct {
    int nPage;
    UINT nControl, nString;
  } kTips[] = {
      {0, 21776, 53623}, {1, 21776, 53623}, {2, 21776, 53623}, {0, 21722, 53624}, {0, 21727, 53625},
      {0, 21728, 53626}, {0, 21723, 53627}, {0, 21726, 53628}, {0, 21724, 53629}, {0, 21725, 53630},
      {0, 21796, 53631}, {0, 21793, 53632}, {0, 21794, 53633}, {0, 21795, 53634}, {0, 21720, 53635},
      {0, 21721, 53636}, {0, 21750, 53637}, {0, 21797, 53638}, {0, 21732, 53639}, {0, 21734, 53640},
      {0, 21799, 53641}, {0, 21800, 53642}, {0, 21841, 53668}, {0, 21842, 53669}, {0, 21843, 53670},
      {0, 21769, 53643}, {0, 21770, 53644}, {0, 21771, 53645}, {0, 21772, 53646}, {0, 21773, 53647},
      {0, 21774, 53648}, {0, 21790, 53649}, {0, 21792, 53650}, {0, 21801, 53651}, {0, 21813, 53652},
      {0, 21803, 53653}, {0, 21738, 53654}, {3, 21787, 53655}, {3, 21788, 53656}, {3, 21814, 53657},
      {3, 21798, 53658}, {3, 21786, 53659}, {3, 21819, 53660}, {3, 21822, 53661}, {3, 21821, 53662},
      {3, 21817, 53663}, {3, 21815, 53664}, {3, 21816, 53665}, {3, 21818, 53666}, {3, 21791, 53667}};
  CPropertyPage* pages[4] = {&m_mainPage, &m_fillPage, &m_fontPage, &m_advancedPage};
  for (const auto& t : kTips) {
    CWnd* pControl = pages[t.nPage]->m_hWnd != NULL ? pages[t.nPage]->GetDlgItem(t.nControl) : NULL;
    CString s;
    // A page without a window, a missing control or a missing string just leaves out that one tip.
    if (pControl != NULL && s.LoadString(t.nString)) m_tips.AddWindowTool(pControl, s);
  }
}

// Fills the combos of the main page from the named tables and the advanced page's list of
// component kinds. Each kind carries its CRuntimeClass as item data, from which AddSelectedKind
// creates the object.
void SRGWizSheet::FillEditTables() {
  FillComboFromTable(&m_mainPage.m_unit, "MEASUREMENT");
  FillComboFromTable(&m_mainPage.m_border, "BORDERSTYLE");
  FillComboFromTable(&m_mainPage.m_shadow, "SHADOWSTYLE");
  FillGraphTypeCombo(&m_mainPage.m_graphType);
  OnGraphTypeComboFilled(&m_mainPage.m_graphType);
  FillComboFromTable(&m_mainPage.m_legendKind, "LEGENDSTYLE");
  FillComboFromTable(&m_mainPage.m_keyStyle, "KEYSTYLE");
  SRGComboBox& kinds = m_advancedPage.m_kinds;
  if (kinds.m_hWnd == NULL) return;
  kinds.ResetContent();
  const struct {
    UINT nKind;
    CRuntimeClass* pClass;
  } entries[] = {{SRG_TYPE_BACKGROUND, RUNTIME_CLASS(SRGraphBackground)},
                 {SRG_TYPE_DISPLAY, RUNTIME_CLASS(SRGraphDisplay)},
                 {SRG_TYPE_TITLE, RUNTIME_CLASS(SRGraphTitle)},
                 {SRG_TYPE_LEGEND, RUNTIME_CLASS(SRGraphLegend)},
                 {SRG_TYPE_TEXTPANEL, RUNTIME_CLASS(SRGTextPanel)}};
  for (const auto& e : entries) {
    CString s;
    // The type codes serve as string IDs too, so the same number names the kind here and in
    // GetComponentName.
    s.LoadString(e.nKind);
    kinds.AddItem(s, (DWORD_PTR)e.pClass);
  }
  kinds.SetCurSel(0);
  OnKindListFilled(&kinds);
}

void SRGWizSheet::FillComboFromTable(SRGComboBox* pCombo, LPCSTR lpszTable) {
  if (pCombo == NULL || pCombo->m_hWnd == NULL) return;
  pCombo->ResetContent();
  SRGTable table;
  SRGGraphTables::LoadTable(lpszTable, FALSE, table);
  SRGGraphTables::FillComboBox(pCombo->m_hWnd, table);
}

// The graph types carry their record (code, family table) as item data.
void SRGWizSheet::FillGraphTypeCombo(SRGComboBox* pTypes) {
  // The combo items point into m_graphTypes, so this table must not be reloaded or resized while
  // the combo still holds them. Here the reload is followed by emptying and refilling the combo.
  SRGGraphTables::LoadTable("GRAPH_TYPES", TRUE, m_graphTypes);
  if (pTypes == NULL || pTypes->m_hWnd == NULL) return;
  pTypes->ResetContent();
  for (SRGTableEntry& e : m_graphTypes) pTypes->AddItem(e.strText, (DWORD_PTR)&e);
}

// Loads the families that belong to a graph type. The type sits in the upper 16 bits of the code:
// type 28 is stored as 28 << 16, or 1835008. A NULL record gives the code -1 and so type 65535,
// which fails the range check before pType is used. OnGraphTypeChanged is called in either case.
void SRGWizSheet::FillFamilyCombo(SRGComboBox* pFamilies, const SRGTableEntry* pType) {
  const int nCode = pType != NULL ? pType->nCode : -1;
  const unsigned nType = (unsigned)nCode >> 16;
  if (pFamilies != NULL && pFamilies->m_hWnd != NULL && nType < (unsigned)SRGGraphTables::kGraphTypeCount) {
    pFamilies->ResetContent();
    SRGTable table;
    SRGGraphTables::LoadTable(pType->strFamily, FALSE, table);
    SRGGraphTables::FillComboBox(pFamilies->m_hWnd, table);
  }
  OnGraphTypeChanged(pFamilies, nCode);
}

void SRGWizSheet::FillGraphTypeList(CListBox* pList) {
  if (pList == NULL || pList->m_hWnd == NULL) return;
  pList->ResetContent();
  SRGTable types;
  SRGGraphTables::LoadTable("GRAPH_TYPES", TRUE, types);
  for (const SRGTableEntry& e : types) {
    const int nType = (int)((unsigned)e.nCode >> 16);
    if (nType == 0 || nType == 25) continue;
    const int n = pList->AddString(e.strText);
    // The table is a local variable, so the item carries the code itself and not a pointer to the
    // record. The data are set at the index AddString returned, because a sorted list box may
    // insert anywhere.
    if (n >= 0) pList->SetItemData(n, (DWORD_PTR)(unsigned)e.nCode);
  }
}

void SRGWizSheet::LoadLayouts() {
  try {
    SRGGraphTables::LoadLayouts("LAYOUT", m_layouts);
  } catch (CException* e) {  // no table and no readable file: no layouts to offer
    e->Delete();
    // Drops whatever was read before the exception, so that no half-loaded set is offered.
    // OnLayoutsLoaded is still called, then with an empty list.
    m_layouts.clear();
  }
  OnLayoutsLoaded(m_layouts);
}

// Gives NULL for an index outside 0 to 2 and for a page whose combo has no window yet, so callers
// can loop over all three pages and test the result.
SRGComboBox* SRGWizSheet::ComponentCombo(int nPage) {
  CWizComponentPage* pages[3] = {&m_mainPage, &m_fillPage, &m_fontPage};
  if (nPage < 0 || nPage > 2 || pages[nPage]->m_components.m_hWnd == NULL) return NULL;
  return &pages[nPage]->m_components;
}

// Enters a component under its name in the three combos and the order list (before the end
// entry when nAt is -2, at the end otherwise).
void SRGWizSheet::AddEntries(SRGraphComponent* c, LPCSTR lpszName, int nAt) {
  for (int i = 0; i < 3; i++)
    if (SRGComboBox* p = ComponentCombo(i)) p->AddItem(lpszName, (DWORD_PTR)c);
  SRGDragListBox& order = m_advancedPage.m_order;
  if (order.m_hWnd != NULL) {
    if (nAt == -2 && order.GetCount() > 0) {
      const int n = order.InsertString(order.GetCount() - 1, lpszName);
      if (n >= 0) order.SetItemDataPtr(n, c);
    } else {
      order.AddItem(lpszName, (DWORD_PTR)c);
    }
  }
  // The name goes to the end of m_entries, whatever nAt is, to match a component added at the end
  // of the chart's list.
  m_entries.push_back(lpszName);
}

// An index outside the list, including the -1 that stands for no current component, gives NULL
// instead of reaching FindIndex.
SRGraphComponent* SRGWizSheet::ComponentAt(int nIndex) {
  CObList* pList = m_pChart->GetComponentList();
  POSITION pos = nIndex >= 0 && nIndex < pList->GetCount() ? pList->FindIndex(nIndex) : NULL;
  return pos != NULL ? static_cast<SRGraphComponent*>(pList->GetAt(pos)) : NULL;
}

// Brings the three component pages to the component at m_nCurrent. Without such a component the
// combo selection is still set, and -1 clears it, but nothing is loaded.
void SRGWizSheet::SelectCurrent() {
  CWizComponentPage* pages[3] = {&m_mainPage, &m_fillPage, &m_fontPage};
  SRGraphComponent* c = ComponentAt(m_nCurrent);
  for (int i = 0; i < 3; i++) {
    CWizComponentPage* p = pages[i];
    if (p->m_hWnd == NULL) continue;
    p->m_components.SetCurSel(m_nCurrent);
    if (c == NULL) continue;
    // The font page decides while loading (its text panel switches reload it); the others are
    // enabled first, so that what loading disables stays disabled.
    if (i == 0) p->EnablePage(IsMainPageEnabled(c));
    if (i == 1) p->EnablePage(IsFillPageEnabled(c));
    p->Load(c);
  }
}

SRGraph* SRGWizSheet::CreateChart() { return new SRGraph; }

void SRGWizSheet::ShowRangeControls(BOOL bShow) { m_mainPage.ShowRange(bShow); }

BOOL SRGWizSheet::IsFontPageEnabled(SRGraphComponent* c) {
  return c != NULL && c->GetTypeCode() != SRG_TYPE_BACKGROUND;
}

// Applies a page to the component selected in that page's own combo, not to m_nCurrent. The
// advanced page has index 3 and falls out at the range check, so applying there changes no
// component.
void SRGWizSheet::ApplyPage(int nPage) {
  CWizComponentPage* pages[3] = {&m_mainPage, &m_fillPage, &m_fontPage};
  if (nPage < 0 || nPage > 2 || pages[nPage]->m_components.m_hWnd == NULL) return;
  SRGComboBox& combo = pages[nPage]->m_components;
  const int nSel = combo.GetCurSel();
  if (combo.GetCount() <= 0 || nSel < 0) return;
  pages[nPage]->Apply(reinterpret_cast<SRGraphComponent*>(combo.GetItemDataPtr(nSel)));
}

CString SRGWizSheet::FamilyTableOf(int nType) {
  // Loads the types only when there are none yet. A reload at this point could invalidate the
  // record pointers held by the graph type combo.
  if (m_graphTypes.empty()) SRGGraphTables::LoadTable("GRAPH_TYPES", TRUE, m_graphTypes);
  return SRGGraphTables::FamilyTableOf(SRGTable(m_graphTypes), nType << 16);
}

void SRGWizSheet::AddSelectedKind() {
  SRGComboBox& kinds = m_advancedPage.m_kinds;
  const int nSel = kinds.m_hWnd != NULL ? kinds.GetCurSel() : -1;
  if (nSel < 0) return;
  CString strKind, strAsk;
  kinds.GetLBText(nSel, strKind);
  strAsk.LoadString(IDS_SRG_WIZ_ASK_ADD);
  if (AfxMessageBox(strAsk + "\n" + strKind, MB_YESNO) != IDYES) return;
  CRuntimeClass* pClass = reinterpret_cast<CRuntimeClass*>(kinds.GetItemDataPtr(nSel));
  CObject* p = pClass != NULL ? pClass->CreateObject() : NULL;
  // An object of another class is deleted and not added. A component that passes is handed to the
  // chart through AddComponent.
  SRGraphComponent* c = p != NULL && p->IsKindOf(RUNTIME_CLASS(SRGraphComponent)) ? static_cast<SRGraphComponent*>(p) : NULL;
  if (c == NULL) {
    delete p;
    return;
  }
  AddComponent(strKind, c);
  RepaintPreview();
}

// Places a new component in pixel units, starting from 10, 10 and with half the preview's size:
// 195 and 182 for a preview of 390 by 364. The suffix keeps the names of two components of one
// kind apart, such as "_A" and "_B".
void SRGWizSheet::AddComponent(LPCSTR lpszKind, SRGraphComponent* c) {
  c->SetMeasurement(SRGraphRect::UNIT_PIXEL);
  c->GetRectObject()->SetPosition(10, 10, m_sizePreview.cx / 2, m_sizePreview.cy / 2);
  m_pChart->AddComponent(c);
  const CString name = CString(lpszKind) + "_" + NextSuffix();
  AddEntries(c, name, -2);
  // The first component of an empty chart has to enable the pages again, since deleting the last
  // one disables them and sets m_nCurrent to -1.
  if (m_pChart->GetComponentList()->GetCount() == 1) {
    m_nCurrent = 0;
    for (CWizComponentPage* page : {(CWizComponentPage*)&m_mainPage, (CWizComponentPage*)&m_fillPage, (CWizComponentPage*)&m_fontPage})
      page->EnablePage(TRUE);
    SelectCurrent();
  }
}

void SRGWizSheet::DeleteSelectedComponent() {
  SRGDragListBox& order = m_advancedPage.m_order;
  const int nSel = order.m_hWnd != NULL ? order.GetCurSel() : -1;
  // The end entry, or no choice, stands for no component: nothing to delete.
  SRGraphComponent* c = nSel >= 0 ? reinterpret_cast<SRGraphComponent*>(order.GetItemDataPtr(nSel)) : NULL;
  // Item data of 0 marks the end entry, and -1 is the list box's error value; neither may be used
  // as a pointer.
  if (c == NULL || c == reinterpret_cast<SRGraphComponent*>(-1)) return;
  CString strAsk, strName;
  order.GetText(nSel, strName);
  const int nType = c->GetTypeCode();
  if (nType == SRG_TYPE_LABEL || nType == SRG_TYPE_LABELBLOCK || c->IsCompound()) {
    strAsk.LoadString(IDS_SRG_WIZ_ASK_DELETE_GROUP);
  } else {
    strAsk.LoadString(IDS_SRG_WIZ_ASK_DELETE);
    strAsk += "\n" + strName;
  }
  if (AfxMessageBox(strAsk, MB_YESNO) != IDYES) return;
  // The combos and the order list hold the raw component pointer, so their items go first, then
  // the name and the list node, and the component itself is deleted last.
  for (int i = 0; i < 3; i++)
    if (SRGComboBox* p = ComponentCombo(i)) p->DeleteByData((DWORD_PTR)c);
  order.DeleteByData((DWORD_PTR)c);
  CObList* pList = m_pChart->GetComponentList();
  if (POSITION pos = pList->Find(c)) {
    // The component's position in the chart's list is also its index in m_entries, so it is
    // counted before the node is removed.
    int k = 0;
    for (POSITION p = pList->GetHeadPosition(); p != NULL && p != pos; pList->GetNext(p)) k++;
    if (k < (int)m_entries.size()) m_entries.erase(m_entries.begin() + k);
    pList->RemoveAt(pos);
  }
  delete c;
  if (pList->IsEmpty()) {
    m_nCurrent = -1;
    for (CWizComponentPage* page : {(CWizComponentPage*)&m_mainPage, (CWizComponentPage*)&m_fillPage, (CWizComponentPage*)&m_fontPage}) {
      if (page->m_hWnd == NULL) continue;
      page->m_components.ResetContent();
      page->EnablePage(FALSE);
    }
  } else {
    m_nCurrent = 0;
    SelectCurrent();
  }
  RepaintPreview();
}

// Switches between the requested preview size, which may need scrolling, and the visible area. The
// scroll range and the chart's fixed rectangle get the same size, so the whole chart can be
// reached.
void SRGWizSheet::SetPreviewSizeMode(BOOL bOn) {
  if (m_pPreview == NULL) return;
  const SIZE area = {m_rcPreview.right - m_rcPreview.left, m_rcPreview.bottom - m_rcPreview.top};
  const SIZE size = bOn ? m_sizePreview : area;
  m_pPreview->SetScrollSizes(MM_TEXT, CSize(size));
  ::SetRect(&m_pChart->m_rcFixed, 0, 0, size.cx, size.cy);
  m_pChart->m_nUseFixedRect = 1;
  RepaintPreview();
}

void SRGWizSheet::SetPreviewEditing(BOOL bOn) {
  m_bPreviewEditing = bOn;
  if (m_pPreview != NULL) m_pPreview->m_settings.nLayoutEditing = bOn;
}

// ---- messages of the edit pages -----------------------------------------------------------

LRESULT SRGWizSheet::OnSelectMessage(WPARAM, LPARAM) {
  SelectCurrent();
  return 0;
}

LRESULT SRGWizSheet::OnApplyMessage(WPARAM, LPARAM) {
  ApplyPage(GetActiveIndex());
  RepaintPreview();
  return 0;
}

// A new type brings another family table, so the family combo is refilled and the entry with the
// data 1 << 24 selected before the main page is applied. Applying first would take up a family
// chosen for the former type.
LRESULT SRGWizSheet::OnTypeChangedMessage(WPARAM, LPARAM) {
  SRGComboBox& types = m_mainPage.m_graphType;
  const int nSel = types.m_hWnd != NULL ? types.GetCurSel() : -1;
  if (ComponentAt(m_nCurrent) == NULL || nSel < 0) return 0;
  const SRGTableEntry* e = reinterpret_cast<const SRGTableEntry*>(types.GetItemDataPtr(nSel));
  const int nType = e != NULL ? (int)((unsigned)e->nCode >> 16) : -1;
  FillFamilyCombo(&m_mainPage.m_family, e);
  if (nType >= 0 && nType <= 50) m_mainPage.m_family.SelectByData((DWORD_PTR)(1u << 24));
  ApplyPage(0);
  RepaintPreview();
  return 0;
}

LRESULT SRGWizSheet::OnFamilyChangedMessage(WPARAM, LPARAM) {
  ApplyPage(0);
  RepaintPreview();
  return 0;
}

LRESULT SRGWizSheet::OnRenameMessage(WPARAM, LPARAM lParam) {
  LPCSTR lpszText = reinterpret_cast<LPCSTR>(lParam);
  SRGComboBox* pMain = ComponentCombo(0);
  if (lpszText == NULL || pMain == NULL || m_nCurrent < 0 || m_nCurrent >= (int)m_entries.size()) return 0;
  // The main combo is renamed first and decides: if it refuses, the entries, the other combos and
  // the order list keep the old name, so that all of them still agree.
  if (!pMain->RenameItem(m_nCurrent, lpszText)) return 0;
  m_entries[m_nCurrent] = lpszText;
  for (int i = 1; i < 3; i++)
    if (SRGComboBox* p = ComponentCombo(i)) p->RenameItem(m_nCurrent, lpszText);
  if (m_advancedPage.m_order.m_hWnd != NULL) m_advancedPage.m_order.RenameItem(m_nCurrent, lpszText);
  SelectCurrent();
  return 0;
}

void SRGWizSheet::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kWizSheetTitleTimer) {
    CPropertySheet::OnTimer(nIDEvent);
    return;
  }
  CString s;
  s.LoadString(IDS_SRG_WIZ_TITLE_TEXT1 + g_nWizSheetTitlePos);
  // Steps through five consecutive strings and wraps from 4 to 0. As the position is shared, a
  // sheet opened later goes on where the last one stopped.
  g_nWizSheetTitlePos = (g_nWizSheetTitlePos + 1) % 5;
  SetWindowText("Chart Wizard: " + s);
}

void SRGWizSheet::OnDestroy() {
  if (m_nTitleTimer != 0) KillTimer(kWizSheetTitleTimer);
  m_nTitleTimer = 0;
  CPropertySheet::OnDestroy();
}

// Turns the wizard into the full editor. The edit pages are added and activated before the step
// page is removed, after which they hold the indexes 0 to 3 again, as ApplyPage needs. LoadPages
// then fills them from the chart that the steps have built.
void SRGWizSheet::ShowAllPages() {
  AddPage(&m_mainPage);
  AddPage(&m_fillPage);
  AddPage(&m_fontPage);
  AddPage(&m_advancedPage);
  SetActivePage(&m_mainPage);
  // The steps replace one another in the sheet, so each is looked up before it is removed.
  for (CPropertyPage* p : {(CPropertyPage*)&m_layoutPage, (CPropertyPage*)&m_standardPage, (CPropertyPage*)&m_finishPage})
    if (GetPageIndex(p) >= 0) RemovePage(p);
  SetCaptionFrom(IDS_SRG_WIZ_CAPTION_EDIT);
  m_btnNext.ShowWindow(SW_HIDE);
  m_btnBack.ShowWindow(SW_HIDE);
  if (CWnd* p = (CWnd*)GetTabControl()) p->ShowWindow(SW_SHOW);
  if (CWnd* p = GetDlgItem(IDOK)) {
    CString s;
    s.LoadString(IDS_SRG_WIZ_OK);
    p->SetWindowText(s);
    p->ShowWindow(SW_SHOW);
  }
  if (CWnd* p = GetDlgItem(ID_APPLY_NOW)) p->ShowWindow(SW_SHOW);
  m_nCurrent = -1;
  LoadPages();
  RepaintPreview();
  SetPreviewEditing(TRUE);
}

// The layout is marked as out of date before the view is asked to paint, so that the next drawing
// takes up the changed components.
void SRGWizSheet::RepaintPreview() {
  m_pChart->InvalidateLayout();
  if (m_pPreview != NULL && m_pPreview->m_hWnd != NULL) m_pPreview->Invalidate();
}

void SRGWizSheet::SetCaptionFrom(UINT nID) {
  CString s;
  if (s.LoadString(nID)) SetWindowText(s);
}

// ---- steps ----------------------------------------------------------------------------------

BOOL SRGWizSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    if (nID == IDC_SRG_WIZ_NEXT) return OnNext(), TRUE;
    if (nID == IDC_SRG_WIZ_BACK) return OnBack(), TRUE;
  }
  // OK before the last step ends the wizard as cancelled (S5).
  if (nID == IDOK && m_bWizardMode && GetActivePage() != &m_finishPage) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

// Adds and activates the new step before removing the old one, so the sheet is not left without a
// page. After it the new page has its window, which is why FillList is called afterwards.
void SRGWizSheet::SwitchStep(CPropertyPage* pFrom, CPropertyPage* pTo) {
  AddPage(pTo);
  SetActivePage(pTo);
  RemovePage(pFrom);
}

// Goes from layout to standard type to finish, and from there closes with IDOK. Back appears on
// leaving the first step, in the place of the hidden OK button, and Next is relabelled on the last
// step.
void SRGWizSheet::OnNext() {
  CPropertyPage* pActive = GetActivePage();
  if (pActive == &m_layoutPage) {
    PlaceOver(m_btnBack, IDOK);
    m_btnBack.ShowWindow(SW_SHOW);
    SwitchStep(&m_layoutPage, &m_standardPage);
    m_standardPage.FillList();
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_STANDARD);
  } else if (pActive == &m_standardPage) {
    SwitchStep(&m_standardPage, &m_finishPage);
    CString s;
    s.LoadString(IDS_SRG_WIZ_FINISH);
    m_btnNext.SetWindowText(s);
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_FINISH);
  } else if (pActive == &m_finishPage) {
    EndDialog(IDOK);
  }
}

void SRGWizSheet::OnBack() {
  CPropertyPage* pActive = GetActivePage();
  if (pActive == &m_standardPage) {
    SwitchStep(&m_standardPage, &m_layoutPage);
    m_btnBack.ShowWindow(SW_HIDE);
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_LAYOUT);
  } else if (pActive == &m_finishPage) {
    SwitchStep(&m_finishPage, &m_standardPage);
    m_standardPage.FillList();
    CString s;
    s.LoadString(IDS_SRG_WIZ_NEXT);
    // Undoes the relabelling that OnNext made for the finish step.
    m_btnNext.SetWindowText(s + " >");
    if (CWnd* p = GetDlgItem(IDOK)) p->ShowWindow(SW_HIDE);
    PlaceOver(m_btnBack, IDOK);
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_STANDARD);
  }
}

void SRGWizSheet::OnSysCommand(UINT nID, LPARAM lParam) {
  // Closing asks whether to go on: Yes keeps the wizard open.
  if ((nID & 0xFFF0) == SC_CLOSE && AfxMessageBox(IDS_SRG_WIZ_ASK_CLOSE, MB_YESNO) == IDYES) return;
  CPropertySheet::OnSysCommand(nID, lParam);
}

// Records the type first and then sets it, with family 1, on the chart's first data display. Types
// 43 to 45 tag the data for arrows; each other type clears such tags, so none remain from an
// earlier choice.
void SRGWizSheet::SetStandardType(int nType) {
  m_nStandardType = nType;
  // A chart without a data display keeps the choice for the next layout and changes nothing.
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(m_pChart->FindComponent(0, SRG_TYPE_DISPLAY));
  if (d == NULL) return;
  d->SetGraphKind(nType, 1);
  d->GetStyle()->m_nChanged = 1;
  TagArrowBlocks(nType >= 43 && nType <= 45);
  RepaintPreview();
}

void SRGWizSheet::CopyBack(BOOL bWhole) {
  // The data go back only if they also came in whole. Otherwise the working chart holds made-up
  // sample values, which would overwrite the caller's data.
  if (m_pChartToChange != NULL) CopyChart(m_pChart, m_pChartToChange, bWhole && m_bWhole);
}

// ---- operations -----------------------------------------------------------------------------

CString SRGWizSheet::NextSuffix() {
  if (!m_strSuffix.IsEmpty() && m_strSuffix[0] == 'Z') {
    m_strSuffix = "A" + m_strSuffix;
  } else {
    CString s = m_strSuffix;
    s.SetAt(0, (char)(s[0] + 1));
    m_strSuffix = s;
  }
  return m_strSuffix;
}

// Uses the stored name if it is neither blank nor already in m_entries. Otherwise it builds one
// from the stored name, or from the type's string if there is none, plus a suffix: a second
// "Sales" could become "Sales_B". The new name is also written back to strStored.
CString SRGWizSheet::GetComponentName(SRGraphComponent* pComponent, CString& strStored) {
  CString name = strStored;
  name.TrimRight();
  bool bTaken = false;
  for (const CString& e : m_entries) bTaken = bTaken || e == name;
  if (name.IsEmpty() || bTaken) {
    CString base = strStored;
    if (base.IsEmpty()) base.LoadString(pComponent->GetTypeCode());
    name = base + "_" + NextSuffix();
    strStored = name;
  }
  return name;
}

void SRGWizSheet::AddComponentEntry(SRGraphComponent* pComponent, LPCSTR lpszName) {
  m_pChart->AddComponent(pComponent);
  m_entries.push_back(lpszName);
  if (m_nCurrent < 0) m_nCurrent = 0;
}

// Tags or clears the styles of the data in the first sub-list of each group. Tagging works on full
// blocks of four groups: with 10 groups, 0 to 3 and 4 to 7 are tagged, while 8 and 9 are left as
// they are. Clearing covers all groups.
void SRGWizSheet::TagArrowBlocks(BOOL bTag) {
  const int nGroups = m_pChart->GetGroupCount();
  if (!bTag) {
    for (int g = 0; g < nGroups; g++) {
      SRGraphDataList* list = m_pChart->GetGroup(g, 0);
      for (int i = 0; list != NULL && i < list->GetCount(); i++) list->GetAt(i, 0)->GetStyle()->m_strTag.Empty();
    }
    return;
  }
  for (int first = 0; first + 4 <= nGroups; first += 4) {
    SRGraphDataList* head = m_pChart->GetGroup(first, 0);
    // The first group of a block sets the number of items. Longer groups keep their further items
    // untagged, and shorter or missing ones are skipped.
    const int nItems = head != NULL ? head->GetCount() : 0;
    for (int i = 0; i < nItems; i++)
      for (int g = first; g < first + 4; g++) {
        SRGraphDataList* list = m_pChart->GetGroup(g, 0);
        if (list == NULL || i >= list->GetCount()) continue;
        list->GetAt(i, 0)->GetStyle()->m_strTag = "TAILA|ARROWA";
      }
  }
}

// Returns the type that was really set, which may differ from the one asked for, or -1 for a type
// outside 0 to 50. Types 28 and 46 share one question and type 29 has its own; answering No sets
// type 36 instead. Changing between 28 and 46, or keeping 29, asks nothing.
int SRGWizSheet::ApplyGraphType(SRGraphComponent* c, int nType) {
  if (nType < 0 || nType > 50) {
    OnUnknownGraphType(c, nType);
    return -1;
  }
  SRGraphStyle* s = c->GetStyle();
  const int nOld = SRGGraphType(*s);
  if ((nType == 28 || nType == 46) && nOld != 28 && nOld != 46) {
    if (AfxMessageBox(IDS_SRG_WIZ_ASK_TYPE28, MB_YESNO) != IDYES) nType = 36;
  } else if (nType == 29 && nOld != 29) {
    if (AfxMessageBox(IDS_SRG_WIZ_ASK_TYPE29, MB_YESNO) != IDYES) nType = 36;
  }
  SRGSetGraphKind(*s, nType, SRGGraphFamily(*s));
  s->m_nChanged = 1;
  if (nType >= 43 && nType <= 45) TagArrowBlocks();
  return nType;
}

// Changes the family and keeps the graph type, the counterpart of ApplyGraphType. Families outside
// 0 to 27 are reported to OnUnknownFamily and leave the style unchanged.
BOOL SRGWizSheet::ApplyGraphFamily(SRGraphComponent* c, int nFamily) {
  if (nFamily < 0 || nFamily > 27) {
    OnUnknownFamily(c, nFamily);
    return FALSE;
  }
  SRGraphStyle* s = c->GetStyle();
  SRGSetGraphKind(*s, SRGGraphType(*s), nFamily);
  s->m_nChanged = 1;
  return TRUE;
}

// Moves a component in front of the one at nTo, counted before the move; nTo equal to the number
// of components means the end. With A, B, C, D, moving 0 to 2 gives B, A, C, D. The order list box
// is not changed here.
void SRGWizSheet::MoveComponent(int nFrom, int nTo) {
  CObList* pList = m_pChart->GetComponentList();
  const int n = (int)pList->GetCount();
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo > n || nFrom == nTo) return;
  POSITION posFrom = pList->FindIndex(nFrom);
  CObject* moved = pList->GetAt(posFrom);
  // Both positions are looked up before the removal, which shifts the indexes. A POSITION in a
  // CObList stays valid when another node is removed.
  POSITION posTo = nTo < n ? pList->FindIndex(nTo) : NULL;
  pList->RemoveAt(posFrom);
  if (posTo != NULL) pList->InsertBefore(posTo, moved);
  else pList->AddTail(moved);
  // The entries and the three combos move the same way; the end entry stands after the last.
  SRGraphComponent* pCurrent = ComponentAt(m_nCurrent);
  if (nFrom < (int)m_entries.size()) {
    CString name = m_entries[nFrom];
    m_entries.erase(m_entries.begin() + nFrom);
    // Once the name is erased, the later ones have moved up by one, so a move towards the end
    // inserts at nTo - 1. In the example above, A goes in at index 1.
    m_entries.insert(m_entries.begin() + std::min<int>((int)m_entries.size(), nTo > nFrom ? nTo - 1 : nTo), name);
  }
  for (int i = 0; i < 3; i++) {
    SRGComboBox* pCombo = ComponentCombo(i);
    if (pCombo == NULL) continue;
    pCombo->MoveItem(nFrom, nTo);
    if (pCurrent != NULL) pCombo->SelectByData((DWORD_PTR)pCurrent);
  }
  if (pCurrent != NULL) {
    POSITION p = pList->Find(pCurrent);
    int k = 0;
    for (POSITION q = pList->GetHeadPosition(); q != NULL && q != p; pList->GetNext(q)) k++;
    m_nCurrent = k;
  }
  RepaintPreview();
}

// Copies through an archive in memory, either the whole chart or the components alone. Storing and
// loading must use the same bWhole, since the two forms are read by different methods. The target
// is emptied first, of everything or of its components, to match what will be loaded.
void SRGWizSheet::CopyChart(SRGraph* pSource, SRGraph* pTarget, BOOL bWhole) {
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store, 4096);
    if (bWhole) pSource->Serialize(ar);
    else pSource->SerializeComponents(ar);
    // Closing the archive writes its buffer out to the memory file, which must happen before the
    // file is rewound and read.
    ar.Close();
  }
  file.SeekToBegin();
  if (bWhole) pTarget->Clear();
  else pTarget->RemoveAllComponents();
  CArchive ar(&file, CArchive::load, 4096);
  if (bWhole) pTarget->Serialize(ar);
  else pTarget->SerializeComponents(ar);
  ar.Close();
  CObList* pList = pTarget->GetComponentList();
  // The loaded components are tied to the target chart, so that they refer to it and not to the
  // chart they were copied from.
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(pList->GetNext(pos))->SetGraph(pTarget);
}
