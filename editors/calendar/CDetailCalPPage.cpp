// CDetailCalPPage.cpp - the detailed-calendar page, its month picker and its shortcut bar
// (see CDetailCalPPage.h).
#include "CDetailCalPPage.h"

#include <string.h>
#include <time.h>

#include <vector>

#include "AfxDateText.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVProgram.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// An id without a string resource gives an empty text.
CString PageText(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

// nMonth counts from 1, as COleDateTime::GetMonth gives it.
__time64_t DayOneOf(int nYear, int nMonth) { return AfxLocalTime64(nYear, nMonth, 1); }

// Keeps the local day and drops the time of day. struct tm counts years from 1900 and months from
// 0, so tm_year 124 with tm_mon 1 becomes February 2024. A time that cannot be converted gives 1
// January 1971, the earliest month OnMonthChanged lets through.
COleDateTime OleDay(__time64_t t) {
  struct tm tmLocal = {};
  if (_localtime64_s(&tmLocal, &t) != 0) return COleDateTime(1971, 1, 1, 0, 0, 0);
  return COleDateTime(tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday, 0, 0, 0);
}

}  // namespace

// ---- the month picker ------------------------------------------------------------------------

BOOL CQDetailDTCtrl::OnValidateChange(const COleDateTime&) { return TRUE; }

// The base class goes first, so the page finds the new value in the picker. A null m_pOwner mutes
// the picker; OnInitDialog and OnMonthChanged use that when they set the date themselves.
void CQDetailDTCtrl::OnChanged() {
  SECDateTimeCtrl::OnChanged();
  if (m_pOwner != NULL) m_pOwner->OnMonthChanged();
}

// ---- the shortcut bar --------------------------------------------------------------------------

BOOL CQDetailScBar::IsBarEnabled(int nIndex) {
  // The owner is null while OnInitDialog adds and opens the panes, so only later calls change the
  // selection.
  if (m_pOwner != NULL) {
    // An empty notification: the pane about to open takes over with its own selection.
    NMTREEVIEWA nm;
    memset(&nm, 0, sizeof(nm));
    // Index 0 is the resource pane because OnInitDialog adds it first.
    if (nIndex == 0) {
      m_pOwner->OnResourceSelChanged(&nm.hdr);
    } else {
      m_pOwner->OnGroupSelChanged(&nm.hdr);
    }
  }
  return SECShortcutBar::IsBarEnabled(nIndex);
}

// Answers for the two trees by control id and passes everything else, including all notifications
// while no owner is set, to the base bar. The page's handlers return their result, which goes back
// to the tree through pResult.
BOOL CQDetailScBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
  if (m_pOwner == NULL || pHdr == NULL) return SECShortcutBar::OnNotify(wParam, lParam, pResult);
  const UINT_PTR nId = pHdr->idFrom;
  const UINT nCode = pHdr->code;
  if (nId == IDC_QV_DCAL_RESTREE || nId == IDC_QV_DCAL_GROUPTREE) {
    const BOOL bRes = nId == IDC_QV_DCAL_RESTREE;
    if (nCode == TVN_GETDISPINFOA) {
      *pResult = bRes ? m_pOwner->OnResourceGetDispInfo(pHdr) : m_pOwner->OnGroupGetDispInfo(pHdr);
      return TRUE;
    }
    if (nCode == TVN_SELCHANGEDA) {
      *pResult = bRes ? m_pOwner->OnResourceSelChanged(pHdr) : m_pOwner->OnGroupSelChanged(pHdr);
      return TRUE;
    }
    // Only the group tree's double click ends here; the resource tree's goes on to the base bar.
    if (nCode == NM_DBLCLK && !bRes) {
      *pResult = 0;
      return TRUE;
    }
  }
  return SECShortcutBar::OnNotify(wParam, lParam, pResult);
}

// ---- the page ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDetailCalPPage, CPropertyPage)

CDetailCalPPage::CDetailCalPPage() : CQCPropertyPage(IDD_QV_DETAILCAL) {}

CDetailCalPPage::~CDetailCalPPage() {
  // The month shown is where the next opening starts.
  if (m_bInitialised) {
    // A page that was never initialised, or a picker without a valid date, leaves the calendar
    // date as it was.
    const COleDateTime& v = m_month.GetDateTime();
    if (v.GetStatus() == COleDateTime::valid) SetCalendarDate(DayOneOf(v.GetYear(), v.GetMonth()));
  }
  // The members are destroyed after this body, so the back pointers are cleared first; otherwise a
  // late call from one of the controls could reach a page that is already going.
  m_bar.m_pOwner = NULL;
  m_month.m_pOwner = NULL;
  m_grid.m_pOwner = NULL;
}

// The date is kept outside the page, so the month stored by the destructor is there when
// OnInitDialog of the next page reads it.
__time64_t CDetailCalPPage::GetCalendarDate() { return QVCalendarDate(); }

void CDetailCalPPage::SetCalendarDate(__time64_t t) { QVSetCalendarDate(t); }

// To be called before the page is shown, since OnInitDialog reads both values. The time of day is
// cut off. A day that cannot be converted becomes 0, which OnInitDialog takes as no day and uses
// the calendar date; a null code means no initial resource.
void CDetailCalPPage::SetInitialResource(LPCSTR pszCode, __time64_t tDay) {
  m_strInitialResource = pszCode != NULL ? pszCode : "";
  struct tm tmLocal = {};
  m_tInitialDay = _localtime64_s(&tmLocal, &tDay) == 0
                      ? AfxLocalTime64(tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday)
                      : 0;
}

void CDetailCalPPage::DoDataExchange(CDataExchange* pDX) {
  CQCPropertyPage::DoDataExchange(pDX);
  // The template's edit is replaced by the picker; its text is exchanged while it exists.
  if (GetDlgItem(IDC_QV_DCAL_MONTH) != NULL && m_month.m_hWnd == NULL) DDX_Text(pDX, IDC_QV_DCAL_MONTH, m_strMonthText);
}

// Picker, bar and grid are built with their owner pointers null, and each pointer is set once its
// part is ready. Setting one earlier would let a control call into a page whose model or grid is
// not filled yet.
BOOL CDetailCalPPage::OnInitDialog() {
  CQCPropertyPage::OnInitDialog();
  // 1. The month picker in place of the edit.
  m_month.m_pOwner = NULL;  // no change reaches the page before the grid is ready
  m_month.SetFormat("yyyy/M");
  m_month.ReplaceDlgItem(IDC_QV_DCAL_MONTH, this, 0, WS_CHILD | WS_TABSTOP | WS_VISIBLE, WS_EX_CLIENTEDGE);
  // OnMonthChanged reads these limits back and stays one year inside them, so the years 1971 to
  // 3000 can be shown.
  m_month.SetMinMax(COleDateTime(1970, 1, 1, 0, 0, 0), COleDateTime(3001, 1, 1, 0, 0, 0), 3);

  // 2. The shortcut bar on the place of static 1079.
  m_bar.m_pOwner = NULL;
  CRect rcBar(0, 0, 0, 0);
  // The rectangle is read here and the static destroyed only after the bar has been moved there.
  // Without the static the bar gets an empty rectangle.
  if (CWnd* pPlace = GetDlgItem(IDC_QV_DCAL_BARPLACE)) {
    pPlace->GetWindowRect(&rcBar);
    ScreenToClient(&rcBar);
  }
  m_bar.Create(this, 0x50000011, IDC_QV_DCAL_BAR);
  m_bar.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_bar.ModifyBarStyle(0, 36, TRUE);
  m_bar.MoveWindow(rcBar);
  if (CWnd* pPlace = GetDlgItem(IDC_QV_DCAL_BARPLACE)) pPlace->DestroyWindow();

  // 3. The trees in place of 1080 and 1081, multiple selection on, children of the bar.
  m_resTree.ReplaceDlgItem(IDC_QV_DCAL_RESTREE, this);
  m_groupTree.ReplaceDlgItem(IDC_QV_DCAL_GROUPTREE, this);
  const DWORD dwEx = m_resTree.GetTreeStyleEx() | SEC_TVS_EX_MULTISELECT;
  for (SECTreeCtrl* pTree : {&m_resTree, &m_groupTree}) {
    pTree->SetTreeStyleEx(dwEx, FALSE);
    pTree->SetParent(&m_bar);
  }

  // 4, 5. The panes.
  FillPanes();
  // FillPanes has to come after the trees have windows, because it skips a tree without one. The
  // order of the two AddBar calls gives the pane indexes IsBarEnabled relies on.
  m_bar.AddBar(&m_resTree, PageText(IDS_QV_DCAL_RESOURCES));
  m_bar.AddBar(&m_groupTree, PageText(IDS_QV_DCAL_GROUPS));

  // 6. The font of the bar and the trees.
  LOGFONTA lf;
  memset(&lf, 0, sizeof(lf));
  {
    CClientDC dc(this);
    // 9 points in pixels, negative for the character height: at 144 dpi MulDiv(9, 144, 72) is 18,
    // giving -18.
    lf.lfHeight = -MulDiv(9, dc.GetDeviceCaps(LOGPIXELSY), 72);
  }
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters, so the zero left by memset always ends the name.
  strncpy(lf.lfFaceName, PageText(IDS_QV_DCAL_FONT), LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
  m_bar.SetBarFont(&m_font);
  for (SECTreeCtrl* pTree : {&m_resTree, &m_groupTree}) {
    pTree->SetFont(&m_font);
    pTree->SetListFont(&m_font);
    pTree->SetHeaderFont(&m_font);
  }
  // The owner is still null here, so opening the first pane applies no selection.
  m_bar.SetActiveIndex(0);
  m_bar.SetBarFrameColor(RGB(128, 128, 128));
  m_bar.SetAnimationDelay(0);
  for (SECTreeCtrl* pTree : {&m_resTree, &m_groupTree}) pTree->EnableMultiSelect(TRUE);
  m_bar.m_pOwner = this;

  // 7. The grid.
  m_grid.m_model.m_pMaster = m_pMaster;
  m_grid.m_model.m_pKeys = m_pKeys;
  m_grid.SubclassDlgItem(IDC_QV_DCAL_GRID, this);
  CGXGridParam* pParam = LoadGridLayout("CALLAYOUT3");
  const BOOL bStored = pParam != NULL;
  if (pParam == NULL) pParam = new CGXGridParam;
  m_grid.SetParam(pParam, TRUE);
  m_grid.Initialize();
  // A stored layout brings its own row and column counts; only a fresh parameter object needs them
  // set.
  if (!bStored) {
    m_grid.SetRowCount(CQDetailCalModel::ROWS);
    m_grid.SetColCount(CQDetailCalModel::COLS);
  }
  m_grid.m_pOwner = this;

  // 8. The month of the calendar date (the opener of a resource and day puts that day there;
  // the day's own month is taken should it not have).
  const __time64_t tStart = CQDetailCalModel::MonthStartOf(m_tInitialDay != 0 ? m_tInitialDay : GetCalendarDate());
  // The picker has no owner yet, so this does not reach OnMonthChanged. That is why the model's
  // month and the grid are set by hand in the next lines.
  m_month.SetDateTime(OleDay(tStart));
  m_grid.m_model.m_tMonthStart = tStart;
  m_grid.RefreshMonth(TRUE);
  m_month.m_pOwner = this;
  // From here on OnMonthChanged acts on changes and the destructor stores the month.
  m_bInitialised = TRUE;

  // 9. The initial resource.
  if (!m_strInitialResource.IsEmpty()) SelectInitialResource();
  return TRUE;
}

// Fills the model's entries and then mirrors them in the trees, one item for each entry in the
// same order, as OnPaneSelChanged reports selections by position. A tree without a window is
// passed over.
void CDetailCalPPage::FillPanes() {
  CQDetailCalModel& model = m_grid.m_model;
  model.m_pMaster = m_pMaster;
  model.m_pKeys = m_pKeys;
  model.FillEntries(m_strInitialResource);
  // Made only once, so filling the panes again reuses the list and its indexes. An icon that fails
  // to load gives index -1.
  if (m_images.GetSafeHandle() == NULL && m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 5)) {
    HICON hOpen = static_cast<HICON>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_QV_FOLDER_OPEN), IMAGE_ICON, 16, 16, 0));
    HICON hClosed = static_cast<HICON>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_QV_FOLDER_CLOSED), IMAGE_ICON, 16, 16, 0));
    m_nOpenImage = hOpen != NULL ? m_images.Add(hOpen) : -1;
    m_nClosedImage = hClosed != NULL ? m_images.Add(hClosed) : -1;
  }
  // The resource names from RESOURCE, found through the resource key index.
  auto insert = [](SECTreeCtrl& tree, const CString& strText, HTREEITEM hParent) {
    TVINSERTSTRUCTA ins;
    memset(&ins, 0, sizeof(ins));
    ins.hParent = hParent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // pszText is not const, so a copy lends its buffer; the tree takes its own copy of the text
    // during InsertItem, after which the buffer can be released.
    CString s = strText;
    ins.item.pszText = s.GetBuffer();
    // With the callback value the tree asks for the image each time it needs it, and
    // AnswerFolderImage can answer by the item's present state.
    ins.item.iImage = I_IMAGECALLBACK;
    ins.item.iSelectedImage = I_IMAGECALLBACK;
    HTREEITEM h = tree.InsertItem(&ins);
    s.ReleaseBuffer();
    return h;
  };
  for (SECTreeCtrl* pTree : {&m_resTree, &m_groupTree}) {
    if (pTree->m_hWnd == NULL) continue;
    pTree->DeleteAllItems();
    pTree->SetImageList(&m_images, TVSIL_NORMAL);
  }
  if (m_resTree.m_hWnd != NULL) {
    HTREEITEM hRoot = insert(m_resTree, PageText(IDS_QV_DCAL_RES_ROOT), TVI_ROOT);
    for (const auto& e : model.m_resources) {
      CString strText = e->m_strCode;
      void* p = NULL;
      // Without a row in the key index the item shows the code alone. SelectInitialResource relies
      // on exactly these two forms, "code" and "code(name)", so a change here has to be made there
      // too.
      if (m_pKeys != NULL && m_pKeys->Lookup(QVM_RESOURCE, e->m_strCode, p) && p != NULL) {
        const _resource* r = static_cast<const _resource*>(p);
        strText += "(" + QVFieldString<CString>(r->RESNAME) + ")";
      }
      insert(m_resTree, strText, hRoot);
    }
    m_resTree.Expand(hRoot, TVE_EXPAND);
  }
  if (m_groupTree.m_hWnd != NULL) {
    HTREEITEM hRoot = insert(m_groupTree, PageText(IDS_QV_DCAL_GROUP_ROOT), TVI_ROOT);
    for (const auto& e : model.m_groups) insert(m_groupTree, e->m_strCode, hRoot);
    m_groupTree.Expand(hRoot, TVE_EXPAND);
  }
}

// Writes only the fields the mask asks for, and the same folder for both, so an item looks alike
// whether selected or not.
LRESULT CDetailCalPPage::AnswerFolderImage(SECTreeCtrl& tree, NMHDR* pHdr) {
  NMTVDISPINFOA* p = reinterpret_cast<NMTVDISPINFOA*>(pHdr);
  if (p->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    const int n = tree.IsItemExpanded(p->item.hItem) ? m_nOpenImage : m_nClosedImage;
    if (p->item.mask & TVIF_IMAGE) p->item.iImage = n;
    if (p->item.mask & TVIF_SELECTEDIMAGE) p->item.iSelectedImage = n;
  }
  return 0;
}

LRESULT CDetailCalPPage::OnResourceGetDispInfo(NMHDR* pHdr) { return AnswerFolderImage(m_resTree, pHdr); }
LRESULT CDetailCalPPage::OnGroupGetDispInfo(NMHDR* pHdr) { return AnswerFolderImage(m_groupTree, pHdr); }

LRESULT CDetailCalPPage::OnResourceSelChanged(NMHDR* pHdr) {
  return OnPaneSelChanged(m_resTree, reinterpret_cast<const NMTREEVIEWA*>(pHdr));
}

LRESULT CDetailCalPPage::OnGroupSelChanged(NMHDR* pHdr) {
  return OnPaneSelChanged(m_groupTree, reinterpret_cast<const NMTREEVIEWA*>(pHdr));
}

// Takes everything from the tree and nothing from the notification, so the zeroed one sent by
// IsBarEnabled works as well as a real one. Flag k belongs to child k of the root; whether the
// root itself is selected goes to the model as a separate value.
LRESULT CDetailCalPPage::OnPaneSelChanged(SECTreeCtrl& tree, const NMTREEVIEWA*) {
  CQDetailCalModel& model = m_grid.m_model;
  if (model.m_resources.empty() || tree.m_hWnd == NULL) return 0;
  HTREEITEM hRoot = tree.GetRootItem();
  std::vector<BOOL> selected;
  for (HTREEITEM h = hRoot != NULL ? tree.GetChildItem(hRoot) : NULL; h != NULL; h = tree.GetNextSiblingItem(h))
    selected.push_back(tree.IsSelected(h));
  const BOOL bRootSelected = hRoot != NULL && tree.GetSelectedItem() == hRoot;
  model.ApplyPaneSelection(&tree == &m_resTree, selected, bRootSelected);
  // This is the grid's own flag, not the page's: before the grid is initialised only the model
  // takes the selection.
  if (m_grid.m_bInitialised) m_grid.RefreshMonth(FALSE);
  return 0;
}

void CDetailCalPPage::SelectInitialResource() {
  CQDetailCalModel& model = m_grid.m_model;
  model.SelectResource(m_strInitialResource);
  if (m_resTree.m_hWnd != NULL) {
    // Multiple selection is off for the moment so that SelectItem leaves just this one item
    // selected.
    m_resTree.EnableMultiSelect(FALSE);
    HTREEITEM hRoot = m_resTree.GetRootItem();
    // The item of exactly that code: its text is the code, or the code followed by "(name)".
    for (HTREEITEM h = hRoot != NULL ? m_resTree.GetChildItem(hRoot) : NULL; h != NULL;
         h = m_resTree.GetNextSiblingItem(h)) {
      const CString strText = m_resTree.GetItemText(h);
      // The "(" keeps longer codes out: for code R1 the texts "R1" and "R1(Lathe)" match, while
      // "R10(Lathe)" does not.
      if (strText == m_strInitialResource || strText.Find(m_strInitialResource + "(") == 0) {
        m_resTree.SelectItem(h);
        break;
      }
    }
    m_resTree.EnableMultiSelect(TRUE);
  }
  // Said again because SelectItem can raise a selection change that runs OnPaneSelChanged and
  // replaces the model's selection. This way the initial resource has the last word, even when no
  // item matched.
  model.SelectResource(m_strInitialResource);
  model.m_bResourcePane = 1;
  if (m_grid.m_bInitialised) m_grid.RefreshMonth(FALSE);
}

void CDetailCalPPage::AddUndefinedEntry() {
  if (m_resTree.m_hWnd == NULL) return;
  HTREEITEM hRoot = m_resTree.GetRootItem();
  if (hRoot == NULL) return;
  // Put last so that the items before it keep their positions, which stand for the model's
  // entries.
  HTREEITEM hItem = m_resTree.InsertTextItem(PageText(IDS_QV_DCAL_UNDEFINED_RES), hRoot, TVI_LAST);
  if (hItem == NULL) return;
  // The item asks for its folder image as the others do.
  TVITEMA item;
  memset(&item, 0, sizeof(item));
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = hItem;
  item.iImage = I_IMAGECALLBACK;
  item.iSelectedImage = I_IMAGECALLBACK;
  m_resTree.SetTreeItem(&item);
}

void CDetailCalPPage::RemoveUndefinedEntry() {
  if (m_resTree.m_hWnd == NULL) return;
  const CString strText = PageText(IDS_QV_DCAL_UNDEFINED_RES);
  HTREEITEM hRoot = m_resTree.GetRootItem();
  for (HTREEITEM h = hRoot != NULL ? m_resTree.GetChildItem(hRoot) : NULL; h != NULL; h = m_resTree.GetNextSiblingItem(h))
    if (m_resTree.GetItemText(h) == strText) {
      m_resTree.DeleteItem(h);
      // h is no longer valid after the deletion, so the walk ends with the first match. Without a
      // match nothing changes.
      return;
    }
}

// Brings the picked date to the first of its month and into the allowed years, then shows that
// month. A page not yet initialised, or an empty or invalid date, leaves the grid on the month it
// has.
void CDetailCalPPage::OnMonthChanged() {
  if (!m_bInitialised || m_month.m_hWnd == NULL) return;
  // A copy, so the month used further down stays the picked one even after SetDateTime has changed
  // the picker.
  const COleDateTime v = m_month.GetDateTime();
  if (v.GetStatus() != COleDateTime::valid) return;
  COleDateTime tMin, tMax;
  m_month.GetMinMax(tMin, tMax);
  int nYear = v.GetYear();
  // With the limits 1970 and 3001 from OnInitDialog, 3001/5 becomes 3000/5 and 1970/8 becomes
  // 1971/8. The month itself is kept.
  if (tMax.GetStatus() == COleDateTime::valid && nYear > tMax.GetYear() - 1) nYear = tMax.GetYear() - 1;
  if (tMin.GetStatus() == COleDateTime::valid && nYear < tMin.GetYear() + 1) nYear = tMin.GetYear() + 1;
  const COleDateTime day(nYear, v.GetMonth(), 1, 0, 0, 0);
  CDetailCalPPage* pOwner = m_month.m_pOwner;
  m_month.m_pOwner = NULL;  // the correction below is no new change
  // Written back only when something differs: 15 March 2024 becomes 1 March 2024, while a date
  // already on the first is left alone.
  if (day != v) m_month.SetDateTime(day);
  m_month.m_pOwner = pOwner;
  m_grid.m_model.m_tMonthStart = DayOneOf(nYear, v.GetMonth());
  m_grid.RefreshMonth(FALSE);
}

// Needs the grid set up by OnInitDialog and a day given through SetInitialResource. The day is
// selected first, so that the entries attached and the list opened afterwards belong to it.
void CDetailCalPPage::OpenInitialDay() {
  m_grid.m_model.SelectDay(m_tInitialDay);
  m_grid.AttachEntries();
  m_grid.OpenEntryList();
}
