// SRGWizSheet.cpp - the chart wizard: the sheet with its preview, the three steps, and its
// operations on its chart.
#include "SRGWizSheet.h"

#include <afxwin.h>

#include <stdlib.h>

#include "SRGDisplayBase.h"
#include "SRGWizView.h"
#include "SRGraph.h"
#include "SRGraphAnnotation.h"
#include "SRGraphComponent.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"

// Lets the user build or restyle a chart on a private copy; the caller's chart is written to only
// by CopyBack. OnInitDialog widens the sheet for a live preview, copies the caller's chart in or
// fills in sample values, and puts Next and Back in the place of stock buttons. OnCommand routes
// those two to OnNext and OnBack, which swap the single page the sheet holds at a time.
// SetStandardType and the operations at the end change the private chart. The chart's component
// list and m_entries run in parallel, so whatever adds or moves a component has to change both.
IMPLEMENT_DYNAMIC(SRGWizSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(SRGWizSheet, CPropertySheet)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

namespace {

// Says that a part of the wizard built elsewhere is not available, to the log and the user.
void SRGWizSheetNotAvailable(LPCSTR lpszWhat) {
  CString s;
  s.Format("SRGWizSheet: %s is not available\n", lpszWhat);
  OutputDebugStringA(s);
  s.Format("%s is not available.", lpszWhat);
  AfxMessageBox(s, MB_ICONINFORMATION);
}

const int kWizSheetWidening = 400;

}  // namespace

// The suffix starts at character 64, '@', which stands just before 'A', so the first call of
// NextSuffix answers "A".
SRGWizSheet::SRGWizSheet() : m_pChart(new SRGraph), m_strSuffix(CString((char)64)) {}

// pChartToChange may be NULL and stays the caller's; the sheet owns only the new chart it makes
// here. A preview size of 0 by 0 means as large as the preview area, which CreatePreview fills in.
SRGWizSheet::SRGWizSheet(SRGraph* pChartToChange, LPCSTR lpszCaption, CWnd* pParent, UINT iFirstPage, int cxPreview,
                         int cyPreview, BOOL bWhole)
    : CPropertySheet(lpszCaption, pParent, iFirstPage),
      m_sizePreview{cxPreview, cyPreview},
      m_pChartToChange(pChartToChange),
      m_pChart(new SRGraph),
      m_bWhole(bWhole),
      m_strSuffix(CString((char)64)) {
  // The steps run on one page at a time; the first is the layout step.
  AddPage(&m_layoutPage);
}

SRGWizSheet::~SRGWizSheet() { delete m_pChart; }

// ---- opening --------------------------------------------------------------------------------

BOOL SRGWizSheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  // The preview comes before the copy because it hands the view its chart pointer; CopyChart then
  // refills that same object and the pointer stays good.
  CreatePreview();
  CenterWindow();
  m_tips.Create(this);
  m_tips.Activate(TRUE);
  if (m_pChartToChange != NULL) {
    // A dynamic chart gives only its components, never its values; clearing m_bWhole also brings
    // in the sample data below and keeps CopyBack from copying the whole chart.
    if (m_pChartToChange->IsDynamic()) m_bWhole = FALSE;
    CopyChart(m_pChartToChange, m_pChart, m_bWhole);
  }
  if (!m_bWhole) SetSampleData();
  if (!LoadPages()) {
    // The close is posted, so it is handled after this handler has returned. It does not pass
    // through OnSysCommand, so the user is not asked whether to go on.
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  m_bPreviewEditing = FALSE;
  m_nStandardType = 1;
  CreateWizardButtons();
  try {
    SRGGraphTables::LoadLayouts("LAYOUT", m_layouts);
  } catch (CException* e) {  // no table and no readable file: no layouts to offer
    e->Delete();
    m_layouts.clear();
  }
  m_layoutPage.ShowLayouts();
  // The tabs are hidden since steps change only through Next and Back. OK and Apply are hidden but
  // not destroyed: PlaceOver still reads their rectangles.
  if (CWnd* p = (CWnd*)GetTabControl()) p->ShowWindow(SW_HIDE);
  for (int nID : {IDOK, ID_APPLY_NOW}) {
    if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_HIDE);
  }
  PlaceOver(m_btnNext, ID_APPLY_NOW);
  m_btnNext.ShowWindow(SW_SHOW);
  // Both the string ids and the control ids of the four colour controls must be consecutive, in
  // the same order, for the + k to pair them.
  for (int k = 0; k < 4; k++) {
    CString s;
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

// The client rectangle is read before the window grows, so w is the old width and the frame lands
// in the added strip. With a client width of 500 the frame runs from 497 to 893 in a client area
// now 900 wide, and the preview, 3 pixels further in on each side, from 500 to 890.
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
  if (m_sizePreview.cx == 0 && m_sizePreview.cy == 0) m_sizePreview = area;
  m_pPreview = new SRGWizView;
  // The sheet's destructor frees only the chart, so the view has to delete itself with its window.
  m_pPreview->SetAutoDelete(TRUE);
  m_pPreview->SetGraph(m_pChart);
  if (!m_pPreview->Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, m_rcPreview, this,
                          IDC_SRG_WIZ_PREVIEW, NULL)) {
    delete m_pPreview;
    m_pPreview = NULL;
    return;
  }
  m_pPreview->SetScrollSizes(MM_TEXT, CSize(m_sizePreview));
  ::SetRect(&m_pChart->m_rcFixed, 0, 0, area.cx, area.cy);
  m_pChart->m_nUseFixedRect = 1;
}

// Both buttons are made without WS_VISIBLE at a provisional place; PlaceOver moves them and
// ShowWindow shows them when their step comes. They must exist before PlaceOver is called, which
// does nothing for a button without a window.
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

void SRGWizSheet::PlaceOver(CWnd& button, int nStockID) {
  CWnd* pStock = GetDlgItem(nStockID);
  if (pStock == NULL || button.m_hWnd == NULL) return;
  RECT rc;
  pStock->GetWindowRect(&rc);
  // MoveWindow takes a child's position in the parent's client coordinates, while GetWindowRect
  // answers screen coordinates.
  ScreenToClient(&rc);
  button.MoveWindow(&rc);
}

// Fills four groups of ten items with values from 0 to 149. Four groups make exactly one whole
// block for TagArrowBlocks, so types 43 to 45 can be shown. Each value is set before its item is
// asked for, so that the annotation goes to a real item.
void SRGWizSheet::SetSampleData() {
  for (int g = 0; g < 4; g++)
    for (int i = 0; i < 10; i++) {
      m_pChart->SetValue(i, g, (double)(rand() % 150), 0);
      CString s;
      s.Format(" (%d, %d) ", i, g);
      m_pChart->GetData(i, g)->AddAnnotation(1, s);
    }
}

// Answers 1 to let OnInitDialog go on and 0 to make it close the sheet; only a chart without
// components gets 1.
int SRGWizSheet::LoadPages() {
  if (m_pChart->GetComponentList()->IsEmpty()) return 1;
  m_bWizardMode = FALSE;
  SRGWizSheetNotAvailable("Editing the components of a chart in the wizard");
  return 0;
}

void SRGWizSheet::ShowAllPages() { SRGWizSheetNotAvailable("Editing the components of a chart in the wizard"); }

// The layout is dropped first so that the repaint computes it again from the changed chart. The
// view is missing when its window could not be created.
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
    // Next and Back are the sheet's own buttons, so their clicks end here and never reach the base
    // class.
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

// The new page is added and made active before the old one goes, so the sheet is never without a
// page and never removes the active one. The pages are members and outlive their removal; only
// their windows go.
void SRGWizSheet::SwitchStep(CPropertyPage* pFrom, CPropertyPage* pTo) {
  AddPage(pTo);
  SetActivePage(pTo);
  RemovePage(pFrom);
}

void SRGWizSheet::OnNext() {
  CPropertyPage* pActive = GetActivePage();
  if (pActive == &m_layoutPage) {
    PlaceOver(m_btnBack, IDOK);
    m_btnBack.ShowWindow(SW_SHOW);
    SwitchStep(&m_layoutPage, &m_standardPage);
    // The list can be filled only after the switch, as a property page gets its window when it is
    // first made active.
    m_standardPage.FillList();
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_STANDARD);
  } else if (pActive == &m_standardPage) {
    SwitchStep(&m_standardPage, &m_finishPage);
    CString s;
    s.LoadString(IDS_SRG_WIZ_FINISH);
    m_btnNext.SetWindowText(s);
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_FINISH);
  } else if (pActive == &m_finishPage) {
    // Ends the dialog with IDOK and nothing more; copying the result into the caller's chart is
    // the separate call CopyBack.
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
    // Removing the page destroyed its window and the list in it, so the list is filled again.
    m_standardPage.FillList();
    CString s;
    s.LoadString(IDS_SRG_WIZ_NEXT);
    m_btnNext.SetWindowText(s + " >");
    if (CWnd* p = GetDlgItem(IDOK)) p->ShowWindow(SW_HIDE);
    PlaceOver(m_btnBack, IDOK);
    SetCaptionFrom(IDS_SRG_WIZ_CAPTION_STANDARD);
  }
}

// Windows uses the low four bits of the command itself, so they are masked off before the
// comparison with SC_CLOSE.
void SRGWizSheet::OnSysCommand(UINT nID, LPARAM lParam) {
  // Closing asks whether to go on: Yes keeps the wizard open.
  if ((nID & 0xFFF0) == SC_CLOSE && AfxMessageBox(IDS_SRG_WIZ_ASK_CLOSE, MB_YESNO) == IDYES) return;
  CPropertySheet::OnSysCommand(nID, lParam);
}

void SRGWizSheet::SetStandardType(int nType) {
  m_nStandardType = nType;
  // A chart without a data display keeps the choice for the next layout and changes nothing.
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(m_pChart->FindComponent(0, SRG_TYPE_DISPLAY));
  if (d == NULL) return;
  d->SetGraphKind(nType, 1);
  d->GetStyle()->m_nChanged = 1;
  // Any type outside 43 to 45 clears the tags: going from 44 to 3 leaves no item tagged.
  TagArrowBlocks(nType >= 43 && nType <= 45);
  RepaintPreview();
}

// The whole chart goes back only if it was also taken whole. Otherwise the private chart holds
// sample values, and copying just the components keeps them out of the caller's data.
void SRGWizSheet::CopyBack(BOOL bWhole) {
  if (m_pChartToChange != NULL) CopyChart(m_pChart, m_pChartToChange, bWhole && m_bWhole);
}

// ---- operations -----------------------------------------------------------------------------

CString SRGWizSheet::NextSuffix() {
  // Counts in the first character only and puts a new "A" in front once that is 'Z': "Y", "Z",
  // "AZ", "BZ", and after "ZZ" comes "AZZ".
  if (!m_strSuffix.IsEmpty() && m_strSuffix[0] == 'Z') {
    m_strSuffix = "A" + m_strSuffix;
  } else {
    CString s = m_strSuffix;
    s.SetAt(0, (char)(s[0] + 1));
    m_strSuffix = s;
  }
  return m_strSuffix;
}

// A free name is answered without its trailing blanks and the stored one is left alone. The suffix
// counter is shared by all names: a second "Title" becomes "Title_A", and a second "Legend" after
// it "Legend_B". An empty name starts from the string whose id is the component's type code.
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

void SRGWizSheet::TagArrowBlocks(BOOL bTag) {
  const int nGroups = m_pChart->GetGroupCount();
  if (!bTag) {
    for (int g = 0; g < nGroups; g++) {
      SRGraphDataList* list = m_pChart->GetGroup(g, 0);
      for (int i = 0; list != NULL && i < list->GetCount(); i++) list->GetAt(i, 0)->GetStyle()->m_strTag.Empty();
    }
    return;
  }
  // Only whole blocks of four are tagged: with 10 groups the blocks start at 0 and 4, and groups 8
  // and 9 are left alone. The first group of a block sets the item count, and shorter groups are
  // skipped where they end.
  for (int first = 0; first + 4 <= nGroups; first += 4) {
    SRGraphDataList* head = m_pChart->GetGroup(first, 0);
    const int nItems = head != NULL ? head->GetCount() : 0;
    for (int i = 0; i < nItems; i++)
      for (int g = first; g < first + 4; g++) {
        SRGraphDataList* list = m_pChart->GetGroup(g, 0);
        if (list == NULL || i >= list->GetCount()) continue;
        list->GetAt(i, 0)->GetStyle()->m_strTag = "TAILA|ARROWA";
      }
  }
}

int SRGWizSheet::ApplyGraphType(SRGraphComponent* c, int nType) {
  if (nType < 0 || nType > 50) {
    OnUnknownGraphType(c, nType);
    return -1;
  }
  SRGraphStyle* s = c->GetStyle();
  const int nOld = SRGGraphType(*s);
  // The question comes only on entering the pair 28 and 46 from outside; switching between the two
  // does not ask. On No, 36 is set and also answered, so the caller must use the returned type and
  // not the one it passed.
  if ((nType == 28 || nType == 46) && nOld != 28 && nOld != 46) {
    if (AfxMessageBox(IDS_SRG_WIZ_ASK_TYPE28, MB_YESNO) != IDYES) nType = 36;
  } else if (nType == 29 && nOld != 29) {
    if (AfxMessageBox(IDS_SRG_WIZ_ASK_TYPE29, MB_YESNO) != IDYES) nType = 36;
  }
  // Type and family are set together, so the current family is read back to keep it;
  // ApplyGraphFamily does the same with the type.
  SRGSetGraphKind(*s, nType, SRGGraphFamily(*s));
  s->m_nChanged = 1;
  if (nType >= 43 && nType <= 45) TagArrowBlocks();
  return nType;
}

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

// nTo counts positions before the removal. Moving 0 to 2 in A, B, C, D gives B, A, C, D; nTo equal
// to the count appends. m_entries must hold a name for each component, as it is indexed without a
// check of its own.
void SRGWizSheet::MoveComponent(int nFrom, int nTo) {
  CObList* pList = m_pChart->GetComponentList();
  const int n = (int)pList->GetCount();
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo > n || nFrom == nTo) return;
  POSITION posFrom = pList->FindIndex(nFrom);
  CObject* moved = pList->GetAt(posFrom);
  // The target position is looked up before the removal, which would shift the indexes after
  // nFrom; removing another node leaves this POSITION valid.
  POSITION posTo = nTo < n ? pList->FindIndex(nTo) : NULL;
  pList->RemoveAt(posFrom);
  if (posTo != NULL) pList->InsertBefore(posTo, moved);
  else pList->AddTail(moved);
  // The entries move the same way; the end entry stands after the last.
  CString name = m_entries[nFrom];
  m_entries.erase(m_entries.begin() + nFrom);
  m_entries.insert(m_entries.begin() + (nTo > nFrom ? nTo - 1 : nTo), name);
  m_pChart->InvalidateLayout();
}

// The target is emptied only after the source has been stored, so an exception while storing
// leaves it untouched; one while loading leaves it emptied or partly filled and goes on to the
// caller.
void SRGWizSheet::CopyChart(SRGraph* pSource, SRGraph* pTarget, BOOL bWhole) {
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store, 4096);
    if (bWhole) pSource->Serialize(ar);
    else pSource->SerializeComponents(ar);
    // Closing flushes the archive's buffer into the memory file, which must happen before it is
    // read from the start.
    ar.Close();
  }
  file.SeekToBegin();
  if (bWhole) pTarget->Clear();
  else pTarget->RemoveAllComponents();
  CArchive ar(&file, CArchive::load, 4096);
  if (bWhole) pTarget->Serialize(ar);
  else pTarget->SerializeComponents(ar);
  ar.Close();
  // The loaded components are new objects and are pointed at the chart that now holds them.
  CObList* pList = pTarget->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(pList->GetNext(pos))->SetGraph(pTarget);
}
