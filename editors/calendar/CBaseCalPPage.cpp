// CBaseCalPPage.cpp - the base-calendar page and its shortcut bar (see CBaseCalPPage.h).
#include "CBaseCalPPage.h"

#include <string.h>

#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "QVCalendarBaseRes.h"
#include "QVFieldText.h"

namespace {

// Gives an empty string when the id has no string resource, since LoadString then leaves s
// untouched.
CString BasePageText(UINT nId) {
  CString s;
  s.LoadString(nId);
  return s;
}

}  // namespace

// ---- shortcut bar --------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQSECShortcutBar, SECShortcutBar)

CQSECShortcutBar::~CQSECShortcutBar() {}

// Being asked about a bar doubles as the click on its caption: besides passing on the base answer,
// this makes the page apply the selection of pane nIndex. The zeroed notification is enough
// because CBaseCalPPage::OnPaneSelChanged reads the selection from the tree itself. A null
// m_pOwner switches this off, which OnInitDialog uses while it builds the bar.
BOOL CQSECShortcutBar::IsBarEnabled(int nIndex) {
  const BOOL bEnabled = SECShortcutBar::IsBarEnabled(nIndex);
  if (m_pOwner != NULL && m_pOwner->m_hWnd != NULL) {
    NMTREEVIEWA nm;
    memset(&nm, 0, sizeof(nm));
    LRESULT lResult = 0;
    if (nIndex == 0) {
      m_pOwner->OnResourceSelChanged(&nm.hdr, &lResult);
    } else {
      m_pOwner->OnGroupSelChanged(&nm.hdr, &lResult);
    }
  }
  return bEnabled;
}

// The trees are children of this bar, so their notifications arrive here and not at the page; the
// ones the page needs are handed over by control id. Both the ANSI and the Unicode codes are
// tested, as a tree may send either. TRUE ends the handling, and everything else goes to the base
// bar.
BOOL CQSECShortcutBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
  if (m_pOwner != NULL && pHdr != NULL) {
    const UINT nId = static_cast<UINT>(pHdr->idFrom);
    const UINT nCode = pHdr->code;
    const BOOL bDispInfo = nCode == TVN_GETDISPINFOA || nCode == TVN_GETDISPINFOW;
    const BOOL bSelChanged = nCode == TVN_SELCHANGEDA || nCode == TVN_SELCHANGEDW;
    if (nId == IDC_QV_BCAL_RESTREE && bDispInfo) {
      m_pOwner->OnResourceGetDispInfo(pHdr, pResult);
      return TRUE;
    }
    if (nId == IDC_QV_BCAL_RESTREE && bSelChanged) {
      m_pOwner->OnResourceSelChanged(pHdr, pResult);
      return TRUE;
    }
    if (nId == IDC_QV_BCAL_GRPTREE && bDispInfo) {
      m_pOwner->OnGroupGetDispInfo(pHdr, pResult);
      return TRUE;
    }
    if (nId == IDC_QV_BCAL_GRPTREE && bSelChanged) {
      m_pOwner->OnGroupSelChanged(pHdr, pResult);
      return TRUE;
    }
    // Only the group tree's double click stops here; one in the resource tree still reaches the
    // base bar.
    if (nId == IDC_QV_BCAL_GRPTREE && nCode == NM_DBLCLK) {
      *pResult = 0;
      return TRUE;
    }
  }
  return SECShortcutBar::OnNotify(wParam, lParam, pResult);
}

// ---- page ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBaseCalPPage, CPropertyPage)

CBaseCalPPage::CBaseCalPPage()
    : CQCPropertyPage(IDD_QV_BASECAL, 0),
      m_pBar(new CQSECShortcutBar(this)),
      m_pResTree(new SECTreeCtrl),
      m_pGroupTree(new SECTreeCtrl) {
  m_grid.m_pPage = this;
}

CBaseCalPPage::~CBaseCalPPage() {
  m_font.DeleteObject();
  // Windows that still exist go before their C++ objects, and the trees before the bar that is
  // their parent. A page that was never shown has no windows, so m_hWnd is null and the objects
  // are only deleted.
  if (m_pResTree->m_hWnd != NULL) m_pResTree->DestroyWindow();
  if (m_pGroupTree->m_hWnd != NULL) m_pGroupTree->DestroyWindow();
  if (m_pBar->m_hWnd != NULL) m_pBar->DestroyWindow();
  delete m_pBar;
  delete m_pResTree;
  delete m_pGroupTree;
}

// m_pMaster and m_pKeys must be set before this runs, because the panes and the grid are filled
// here. The order matters: the bar has to exist before the trees that are its children, and the
// trees before FillPanes puts items into them.
BOOL CBaseCalPPage::OnInitDialog() {
  CQCPropertyPage::OnInitDialog();
  // The shortcut bar on the place of its marker.
  CRect rcPlace(4, 4, 100, 300);
  // Without the marker the default rectangle above stays in use. The marker is destroyed only
  // after its rectangle has been read.
  if (CWnd* pPlace = GetDlgItem(IDC_QV_BCAL_BARPLACE)) {
    pPlace->GetWindowRect(rcPlace);
    ScreenToClient(rcPlace);
    pPlace->DestroyWindow();
  }
  m_pBar->Create(this, WS_CHILD | WS_VISIBLE | 0x11, IDC_QV_BCAL_BAR);
  m_pBar->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_pBar->ModifyBarStyle(0, 36, TRUE);
  m_pBar->SetWindowPos(NULL, rcPlace.left, rcPlace.top, rcPlace.Width(), rcPlace.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
  // The trees in place of their markers, children of the bar.
  for (UINT nId : {IDC_QV_BCAL_RESTREE, IDC_QV_BCAL_GRPTREE})
    if (CWnd* p = GetDlgItem(nId)) p->DestroyWindow();
  const DWORD dwTree = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  // The new trees take over the ids of the destroyed markers, and CQSECShortcutBar::OnNotify tells
  // them apart by these ids.
  m_pResTree->Create(dwTree, 0, CRect(0, 0, 0, 0), m_pBar, IDC_QV_BCAL_RESTREE);
  m_pGroupTree->Create(dwTree, 0, CRect(0, 0, 0, 0), m_pBar, IDC_QV_BCAL_GRPTREE);
  FillPanes();
  m_pBar->m_pOwner = NULL;  // adding the panes is no click on a caption
  // The order of adding fixes the indexes that IsBarEnabled tests: 0 is the resource pane, 1 the
  // group pane.
  m_pBar->AddBar(m_pResTree, BasePageText(IDS_QV_BCAL_PANE_RES));
  m_pBar->AddBar(m_pGroupTree, BasePageText(IDS_QV_BCAL_PANE_GROUP));
  // The font of the captions and the trees.
  LOGFONTA lf;
  memset(&lf, 0, sizeof(lf));
  {
    CClientDC dc(this);
    // 9 points in pixels: at 96 dpi MulDiv(9, 96, 72) is 12, so the height is -12. The minus sign
    // asks for the character height and not the cell height.
    lf.lfHeight = -MulDiv(9, dc.GetDeviceCaps(LOGPIXELSY), 72);
  }
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  m_strWork[0] = BasePageText(IDS_QV_BCAL_FONT);
  // At most 31 characters are copied; the memset above has already put the closing zero behind
  // them.
  strncpy(lf.lfFaceName, m_strWork[0], LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
  m_pBar->SetBarFont(&m_font);
  m_pResTree->SetFont(&m_font);
  m_pGroupTree->SetFont(&m_font);
  // Done while m_pOwner is still null, so opening the first pane does not apply a selection to a
  // grid that is not set up yet.
  m_pBar->SetActiveIndex(0);
  m_pBar->SetBarFrameColor(RGB(128, 128, 128), -1);
  m_pBar->SetAnimationDelay(0);
  m_pResTree->EnableMultiSelect(TRUE);
  m_pGroupTree->EnableMultiSelect(TRUE);
  m_pBar->m_pOwner = this;
  // The grid.
  m_grid.m_model.m_pMaster = m_pMaster;
  m_grid.m_model.m_pKeys = m_pKeys;
  CGXGridParam* pParam = LoadGridLayout("CALLAYOUT2");
  const BOOL bStored = pParam != NULL;
  // bStored is taken before this line because pParam is never null afterwards.
  if (pParam == NULL) pParam = new CGXGridParam;
  m_grid.SetParam(pParam, TRUE);
  m_grid.SubclassDlgItem(IDC_QV_BCAL_GRID, this);
  m_grid.Initialize();
  if (!bStored) {
    // Without the stored layout: the two weeks of day columns with their header row.
    m_grid.SetColCount(14);
    m_grid.SetFrozenRows(1, 1);
  }
  m_grid.FillGrid(TRUE);
  return TRUE;
}

// Builds the model's entries first and then inserts one item for each entry in the same order.
// OnPaneSelChanged depends on this, as it hands selections to the model by position only.
void CBaseCalPPage::FillPanes() {
  CQBaseCalModel& m = m_grid.m_model;
  m.m_pMaster = m_pMaster;
  m.m_pKeys = m_pKeys;
  m.LoadTexts();
  m.FillEntries();
  m_pResTree->DeleteAllItems();
  m_pGroupTree->DeleteAllItems();
  // The image list is made once and kept when the panes are filled again. An icon that cannot be
  // loaded leaves its index at -1.
  if (m_images.GetSafeHandle() == NULL && m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 5)) {
    HINSTANCE hRes = AfxGetResourceHandle();
    HICON hOpen = static_cast<HICON>(::LoadImageA(hRes, MAKEINTRESOURCEA(IDI_QV_BCAL_FOLDER_OPEN), IMAGE_ICON, 16, 16, 0));
    HICON hClosed =
        static_cast<HICON>(::LoadImageA(hRes, MAKEINTRESOURCEA(IDI_QV_BCAL_FOLDER_CLOSED), IMAGE_ICON, 16, 16, 0));
    m_nOpenImage = hOpen != NULL ? m_images.Add(hOpen) : -1;
    m_nClosedImage = hClosed != NULL ? m_images.Add(hClosed) : -1;
    m_pResTree->SetImageList(&m_images, TVSIL_NORMAL);
    m_pGroupTree->SetImageList(&m_images, TVSIL_NORMAL);
  }
  auto insertRoot = [](SECTreeCtrl* pTree, const CString& strText) {
    TVINSERTSTRUCTA ins;
    memset(&ins, 0, sizeof(ins));
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(strText));
    // The callback value makes the tree ask for the image when it draws the item, so
    // AnswerDispInfo can follow the open or closed state without the item being changed.
    ins.item.iImage = I_IMAGECALLBACK;
    ins.item.iSelectedImage = I_IMAGECALLBACK;
    return pTree->InsertItem(&ins);
  };
  HTREEITEM hRes = insertRoot(m_pResTree, BasePageText(IDS_QV_BCAL_ROOT_RES));
  HTREEITEM hGroup = insertRoot(m_pGroupTree, BasePageText(IDS_QV_BCAL_ROOT_GROUP));
  for (const auto& e : m.m_resources) {
    CString strText = e->m_strCode;
    void* p = NULL;
    // The name is added only when the key index finds the resource's row: code R1 with the name
    // Lathe shows as "R1(Lathe)", without a row just as "R1".
    if (m_pKeys != NULL && m_pKeys->Lookup(QVM_RESOURCE, e->m_strCode, p) && p != NULL) {
      const _resource* r = static_cast<const _resource*>(p);
      strText += "(" + QVFieldString<CString>(r->RESNAME) + ")";
    }
    m_pResTree->InsertTextItem(strText, hRes);
  }
  for (const auto& e : m.m_groups) m_pGroupTree->InsertTextItem(e->m_strCode, hGroup);
  // Expanded only now, because a root without children cannot be expanded.
  m_pResTree->Expand(hRes, TVE_EXPAND);
  m_pGroupTree->Expand(hGroup, TVE_EXPAND);
}

// Picks the open or the closed folder from the item's expanded state and fills only the fields the
// mask asks for. The selected image is the same one, so selecting an item does not change its
// folder.
void CBaseCalPPage::AnswerDispInfo(SECTreeCtrl* pTree, NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  NMTVDISPINFOA* pInfo = reinterpret_cast<NMTVDISPINFOA*>(pNotify);
  const BOOL bOpen = (pTree->GetTreeItemState(pInfo->item.hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  const int nImage = bOpen ? m_nOpenImage : m_nClosedImage;
  if (pInfo->item.mask & TVIF_IMAGE) pInfo->item.iImage = nImage;
  if (pInfo->item.mask & TVIF_SELECTEDIMAGE) pInfo->item.iSelectedImage = nImage;
}

void CBaseCalPPage::OnResourceGetDispInfo(NMHDR* pNotify, LRESULT* pResult) {
  AnswerDispInfo(m_pResTree, pNotify, pResult);
}

void CBaseCalPPage::OnGroupGetDispInfo(NMHDR* pNotify, LRESULT* pResult) {
  AnswerDispInfo(m_pGroupTree, pNotify, pResult);
}

void CBaseCalPPage::OnResourceSelChanged(NMHDR* pNotify, LRESULT* pResult) {
  OnPaneSelChanged(m_pResTree, pNotify, pResult);
}

void CBaseCalPPage::OnGroupSelChanged(NMHDR* pNotify, LRESULT* pResult) {
  OnPaneSelChanged(m_pGroupTree, pNotify, pResult);
}

// Collects one flag for each child of the root, in tree order, and lets the model apply them: with
// the first and third of three items selected, flags 0 and 2 are set and flag 1 is not. A caret on
// the root is passed separately, since the root has no flag of its own.
void CBaseCalPPage::OnPaneSelChanged(SECTreeCtrl* pTree, NMHDR* /*pNotify*/, LRESULT* pResult) {
  *pResult = 0;
  const BOOL bResourcePane = pTree == m_pResTree;
  CQBaseCalModel& m = m_grid.m_model;
  // A pane without entries leaves the model's present selection and the grid as they are.
  if ((bResourcePane ? m.m_resources : m.m_groups).empty()) return;
  HTREEITEM hRoot = RootOf(pTree);
  std::vector<BOOL> selected;
  for (HTREEITEM h = hRoot != NULL ? pTree->GetChildItem(hRoot) : NULL; h != NULL; h = pTree->GetNextSiblingItem(h))
    selected.push_back(pTree->IsSelected(h));
  m.ApplyPaneSelection(bResourcePane, selected, hRoot != NULL && pTree->GetCaretItem() == hRoot);
  // Until the grid has been built only the model takes the selection; the first FillGrid then
  // shows it.
  if (m.m_bBuilt) m_grid.FillGrid(FALSE);
}

// Does not look for an item already there, so each call needs its RemoveUndefinedEntry before the
// next one.
void CBaseCalPPage::AddUndefinedEntry() {
  HTREEITEM hRoot = RootOf(m_pResTree);
  if (hRoot != NULL) m_pResTree->InsertTextItem(BasePageText(IDS_QV_BCAL_UNDEFINED_ITEM), hRoot);
}

void CBaseCalPPage::RemoveUndefinedEntry() {
  HTREEITEM hRoot = RootOf(m_pResTree);
  const CString strText = BasePageText(IDS_QV_BCAL_UNDEFINED_ITEM);
  // The item count, root included, bounds the walk, so it ends even if the sibling chain should
  // not.
  int n = m_pResTree->GetCount();
  for (HTREEITEM h = hRoot != NULL ? m_pResTree->GetChildItem(hRoot) : NULL; h != NULL && n-- > 0;
       h = m_pResTree->GetNextSiblingItem(h))
    if (m_pResTree->GetItemText(h) == strText) {
      m_pResTree->DeleteItem(h);
      // The walk must stop here, because h no longer names an item once it is deleted.
      return;
    }
}
