// AfxCtrlList.cpp - CImageList, CListCtrl and CTreeCtrl.
#include <afxwin.h>
#include "afxcmn.h"

#include <unordered_map>
#include <memory>

// ---- CImageList ------------------------------------------------------------------------

namespace {

// Per thread: the wrappers the program owns (permanent) and those made for lists owned
// elsewhere (temporary, one per handle, kept until DeleteTempMap or the thread ends).
struct ImageListMaps {
    // Plain pointers that own nothing, so an entry has to go before its wrapper dies; ~CImageList
    // sees to that through DeleteImageList and Detach.
    std::unordered_map<HIMAGELIST, CImageList*> permanent;
    std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> temporary;
    // Clears the handles before the unique_ptrs delete the wrappers, so ~CImageList finds nothing
    // to release. Detach doesn't go back to Maps() here, because a borrowed wrapper has m_bOwned
    // FALSE; that matters while the map itself is being destroyed.
    ~ImageListMaps()
    {
        for (auto& kv : temporary) kv.second->Detach();
    }
};

// Being thread_local, a list attached on one thread is unknown to FromHandlePermanent on another.
// Detach or destroy a wrapper on the thread that attached it, since otherwise its pointer stays
// behind in that thread's map.
ImageListMaps& Maps()
{
    static thread_local ImageListMaps s_maps;
    return s_maps;
}

}  // namespace

// Creation through the run-time class needs the default constructor, which leaves the wrapper
// empty until Attach or a Create succeeds.
IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::CImageList() : m_hImageList(NULL), m_bOwned(FALSE)
{
}

// Destroys the list just when this wrapper owns it; a borrowed handle is merely let go.
CImageList::~CImageList()
{
    DeleteImageList();
}

// Looks for the program's own wrapper first, so a list set through a CImageList comes back as that
// same object. Otherwise one temporary wrapper per handle is made and reused. The caller must not
// delete that one or keep it, as DeleteTempMap, an Attach of the same handle or the end of the
// thread destroys it.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (hImageList == NULL) return NULL;
    ImageListMaps& maps = Maps();
    auto p = maps.permanent.find(hImageList);
    if (p != maps.permanent.end()) return p->second;
    auto t = maps.temporary.find(hImageList);
    if (t != maps.temporary.end()) return t->second.get();
    auto* pTemp = new CImageList;
    pTemp->m_hImageList = hImageList;   // borrowed: never destroyed by the wrapper
    maps.temporary.emplace(hImageList, std::unique_ptr<CImageList>(pTemp));
    return pTemp;
}

// Unlike FromHandle this creates nothing. NULL needs no test, since Attach refuses it and it can't
// be a key.
CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    ImageListMaps& maps = Maps();
    auto p = maps.permanent.find(hImageList);
    return p != maps.permanent.end() ? p->second : NULL;
}

// Ends the life of the pointers that FromHandle made on this thread; the image lists behind them
// are untouched.
void PASCAL CImageList::DeleteTempMap()
{
    ImageListMaps& maps = Maps();
    for (auto& kv : maps.temporary) kv.second->m_hImageList = NULL;
    maps.temporary.clear();
}

// Takes ownership. A NULL handle is refused, so the Create overloads can pass a failed result
// straight in and return FALSE. A wrapper that already holds a list is refused too, so call
// DeleteImageList or Detach before creating another one.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == NULL || m_hImageList != NULL) return FALSE;
    ImageListMaps& maps = Maps();
    // A handle must not stay in both maps, so the temporary wrapper is dropped; pointers to it
    // from an earlier FromHandle are invalid after this.
    auto t = maps.temporary.find(hImageList);
    if (t != maps.temporary.end()) {
        t->second->m_hImageList = NULL;
        maps.temporary.erase(t);
    }
    m_hImageList = hImageList;
    m_bOwned = TRUE;
    maps.permanent[hImageList] = this;
    return TRUE;
}

// Gives the handle back without destroying it; if the wrapper owned the list, the caller must now
// destroy it.
HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h != NULL && m_bOwned) {
        ImageListMaps& maps = Maps();
        auto p = maps.permanent.find(h);
        // The entry is removed only if it still points here, because a later Attach of the same
        // handle to another wrapper replaces it.
        if (p != maps.permanent.end() && p->second == this) maps.permanent.erase(p);
    }
    m_hImageList = NULL;
    m_bOwned = FALSE;
    return h;
}

// Answers FALSE for an empty wrapper and TRUE for a borrowed list, which is released but not
// destroyed.
BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL) return FALSE;
    // Read before Detach, which resets it. Detach in turn runs before the destruction, so the map
    // has no entry for a dead handle that the system might hand out again.
    BOOL bOwned = m_bOwned;
    HIMAGELIST h = Detach();
    return bOwned ? ImageList_Destroy(h) : TRUE;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // Turns the number into a resource name and goes on to the overload below, which does the
    // loading.
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // The number of images follows from the bitmap's width: 64 pixels with cx 16 make 4 images.
    // Pixels of the colour crMask become transparent.
    return Attach(ImageList_LoadImageA(AfxGetResourceHandle(), lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                       LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy)
{
    // Makes a new list whose image is the second laid over the first, shifted by dx and dy; both
    // sources stay as they are.
    return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList, nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    // A real copy with its own handle, so either list can be destroyed without affecting the
    // other.
    return pImageList != NULL && Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The list copies the bits, so the caller still owns both bitmaps. Returns the index of the
    // first new image, or -1 on failure.
    return ImageList_Add(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), (HBITMAP)pbmMask->GetSafeHandle());
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    // The mask is built from the bitmap itself: pixels of colour crMask become the transparent
    // ones.
    return ImageList_AddMasked(m_hImageList, (HBITMAP)pbmImage->GetSafeHandle(), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ImageList_Replace(m_hImageList, nImage, (HBITMAP)pbmImage->GetSafeHandle(),
                             (HBITMAP)pbmMask->GetSafeHandle());
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

CImageList* PASCAL CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    // The drag list belongs to the system, so it comes back as a borrowed wrapper that must not be
    // deleted, or as NULL if there is no drag image.
    return FromHandle(ImageList_GetDragImage(lpPoint, lpPointHotSpot));
}

BOOL PASCAL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    // The point counts from the corner of the whole window and not of its client area. Updates of
    // the window stay locked until DragLeave, which has to be called for the same window.
    return ImageList_DragEnter(pWndLock->GetSafeHwnd(), point.x, point.y);
}

BOOL PASCAL CImageList::DragLeave(CWnd* pWndLock)
{
    return ImageList_DragLeave(pWndLock->GetSafeHwnd());
}

// ---- CListCtrl -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListCtrl, CCommonCtrlBase)

CListCtrl::~CListCtrl()
{
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(WC_LISTVIEWA, ICC_LISTVIEW_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(WC_LISTVIEWA, ICC_LISTVIEW_CLASSES, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

// FromHandle returns the program's own wrapper if the list was attached on this thread, and
// otherwise a temporary one that must not be kept.
CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)Send(LVM_GETIMAGELIST, (WPARAM)nImageList));
}

// Returns the former list, or NULL. Unless the control has LVS_SHAREIMAGELISTS it destroys its
// lists when it is destroyed itself, so a CImageList given to it must then be detached; with that
// style the program keeps ownership.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(LVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

// nMask decides which of the arguments count; the control ignores the rest, which is why callers
// can pass 0 or NULL for them. The const_cast is needed because the same structure also serves for
// reading text.
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return SetItem(&item);
}

// A position is the item index plus 1, so that item 0 differs from NULL, the end. With items 2 and
// 5 selected, position 3 returns 2 and moves on to 6; that returns 5, the search answers -1 and
// the position becomes NULL. The next index is fixed before returning, so deleting an item inside
// the loop shifts what the position refers to.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int nOld = (int)(INT_PTR)pos - 1;
    int nNext = GetNextItem(nOld, LVNI_SELECTED);
    pos = (POSITION)(INT_PTR)(nNext + 1);
    return nOld;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (lpRect == NULL) return FALSE;
    // The left field is input as well as output: the control reads from it which part of the item
    // is wanted, such as LVIR_BOUNDS or LVIR_LABEL.
    lpRect->left = (LONG)nCode;
    return (BOOL)Send(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // The control reads its request from the rectangle: the sub-item from top and the area from
    // left. Both are overwritten by the result.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)Send(LVM_GETSUBITEMRECT, (WPARAM)iItem, (LPARAM)(LPRECT)ref);
}

// The edit control exists only while a label is being edited, so use the pointer at once and don't
// store it.
CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(LVM_GETEDITCONTROL)));
}

// This message reads just state and stateMask, so mask stays 0. An nItem of -1 applies the change
// to all items. Bits outside nMask keep their values.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

// nLen counts the terminating zero, so at most nLen - 1 characters arrive. The item index goes in
// wParam, which is why iItem isn't set.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return (int)Send(LVM_GETITEMTEXT, (WPARAM)nItem, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control answers the copied length; grow until the text fits.
    CString str;
    if (m_hWnd == NULL || nItem < 0 || nItem >= GetItemCount()) return str;
    // A full buffer may mean cut text, so the length grows fourfold from 256. Text of 300
    // characters first gives 255, which equals nLen - 1, and is read again with 1024. Text of
    // exactly 255 also takes the second pass. The last try is 1048576, beyond which text is cut.
    for (int nLen = 256; nLen <= (1 << 20); nLen *= 4) {
        int nGot = GetItemText(nItem, nSubItem, str.GetBuffer(nLen), nLen);
        // The length is given explicitly, so an answer of 0 yields an empty string whatever the
        // buffer holds, and the cap leaves room for the terminator.
        str.ReleaseBuffer(nGot < nLen ? nGot : nLen - 1);
        if (nGot < nLen - 1) break;
    }
    return str;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return (BOOL)Send(LVM_SETITEMTEXT, (WPARAM)nItem, (LPARAM)&item);
}

// The value belongs to the whole row, hence sub-item 0; the mask LVIF_PARAM leaves text, image and
// state alone.
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, NULL, 0, 0, 0, (LPARAM)dwData);
}

// 0 may be the stored value or a failed read; the two can't be told apart here.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

// The header exists in report view; it belongs to the list, so the caller must not delete the
// returned wrapper.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(GetHeaderHandle()));
}

// Bits 12 to 15 of the state hold the check box image: 1 unchecked, 2 checked. 0x2000 shifts to 2
// and, less 1, gives TRUE; 0x1000 gives 0 and so FALSE. An item without a check box has 0 there,
// which also ends as FALSE.
BOOL CListCtrl::GetCheck(int nItem) const
{
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

// Image 2 becomes 0x2000 and image 1 becomes 0x1000; the mask confines the change to those bits,
// so selection and focus stay.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const
{
    // A negative count stands for all columns and is taken from the header. piArray must then have
    // room for that many integers, which the caller has to ensure.
    if (iCount < 0) {
        HWND hHeader = GetHeaderHandle();
        iCount = hHeader != NULL ? (int)::SendMessage(hHeader, HDM_GETITEMCOUNT, 0, 0) : 0;
    }
    return (BOOL)Send(LVM_GETCOLUMNORDERARRAY, (WPARAM)iCount, (LPARAM)piArray);
}

// Use the returned index and not nItem for later calls, since a sorted list puts the item where
// its text belongs; -1 means failure.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

// pt is in client coordinates. The result is the item index, or -1 if there is none, and the LVHT_
// flags tell which part was hit.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO hti = {};
    hti.pt = pt;
    int n = HitTest(&hti);
    if (pFlags != NULL) *pFlags = hti.flags;
    return n;
}

// The list must have the focus before the call, and the style LVS_EDITLABELS, or no editing
// starts.
CEdit* CListCtrl::EditLabel(int nItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(LVM_EDITLABEL, (WPARAM)nItem)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // A value of -1 means not given: the mask bit stays off and the control applies its own
    // default instead of reading -1 as a width. The sub-item below works the same way.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    HIMAGELIST h = (HIMAGELIST)Send(LVM_CREATEDRAGIMAGE, (WPARAM)nItem, (LPARAM)lpPoint);
    if (h == NULL) return NULL;
    // Attach succeeds because the handle isn't NULL and the wrapper is new, so deleting the
    // wrapper also destroys the drag image. lpPoint has received the image's starting position.
    auto* pList = new CImageList;   // the caller owns and deletes it
    pList->Attach(h);
    return pList;
}

// Draws nothing; a class for a list with LVS_OWNERDRAWFIXED overrides it, and OnChildNotify calls
// it for items to be painted.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

// Windows sends WM_DRAWITEM to the parent, and the framework hands it back to the control here.
// Returning TRUE marks it as handled, so the parent doesn't process it as well; other messages
// take the default path in CWnd.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    if (pResult != NULL) *pResult = TRUE;
    return TRUE;
}

// ---- CTreeCtrl -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTreeCtrl, CCommonCtrlBase)

CTreeCtrl::~CTreeCtrl()
{
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(WC_TREEVIEWA, ICC_TREEVIEW_CLASSES, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommon(WC_TREEVIEWA, ICC_TREEVIEW_CLASSES, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

// The rectangle carries the request in: the item handle is written over its first bytes, from
// which the control reads it before storing the result there. With bTextOnly the result covers
// just the label, otherwise the whole line. An item that isn't visible, such as one under a
// collapsed parent, gives FALSE.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (lpRect == NULL) return FALSE;
    *(HTREEITEM*)lpRect = hItem;
    return (BOOL)Send(TVM_GETITEMRECT, (WPARAM)bTextOnly, (LPARAM)lpRect);
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle((HIMAGELIST)Send(TVM_GETIMAGELIST, (WPARAM)nImageList));
}

// Returns the former list, or NULL. Unlike a list view, the tree doesn't destroy its image lists,
// so the program keeps ownership and must keep the list alive while the tree uses it.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        (HIMAGELIST)Send(TVM_SETIMAGELIST, (WPARAM)nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString str;
    if (hItem == NULL || m_hWnd == NULL) return str;
    // Grows as in the list's GetItemText, but the tree reports just success and not a length, so
    // the text has to be measured after the call.
    for (int nLen = 256; nLen <= (1 << 20); nLen *= 4) {
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = str.GetBuffer(nLen);
        item.cchTextMax = nLen;
        // ReleaseBuffer searches for the terminator, so the buffer must hold one even if the
        // control writes nothing.
        item.pszText[0] = '\0';
        BOOL bOK = GetItem(&item);
        str.ReleaseBuffer();
        if (!bOK) {
            str.Empty();
            break;
        }
        // A length of nLen - 1 may be cut text and leads to another pass; anything shorter is
        // complete.
        if (str.GetLength() < nLen - 1) break;
    }
    return str;
}

// Both outputs are left unchanged when the item can't be read, so check the result before using
// them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    if (!GetItem(&item)) return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEMA item = {};
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = nStateMask;
    // The mask is applied again to the answer, so callers see no bits they didn't ask for.
    return GetItem(&item) ? (item.state & nStateMask) : 0;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

// nMask selects the arguments that take effect. The four setters below rely on this: each names
// its own TVIF_ flags and fills the other places with 0 or NULL, which leaves those properties
// unchanged.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, NULL, nImage, nSelectedImage, 0, 0, 0);
}

// Only the bits set in nStateMask change; for instance TVIS_BOLD in both arguments makes the item
// bold and leaves its expansion alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, NULL, 0, 0, nState, nStateMask, 0);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, NULL, 0, 0, 0, 0, (LPARAM)dwData);
}

// Reads the item's child flag, which a program can set before adding any children so that the
// expand button shows. TRUE therefore doesn't prove that a child item is present.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    return GetItem(&item) && item.cChildren != 0;
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(TVM_GETEDITCONTROL)));
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    // The same check box images as in the list. Without one the unsigned sum is 0 - 1 =
    // 0xFFFFFFFF, which isn't 1, so the answer is FALSE.
    return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// hParent may be TVI_ROOT for a top-level item. hInsertAfter is a sibling or a placing value such
// as TVI_FIRST, TVI_LAST or TVI_SORT. The result is the new item's handle, or NULL on failure.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

// The second image is shown while the item is selected; pass the same index twice to keep one
// picture.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

// As with the list, the tree needs the focus first, and the style TVS_EDITLABELS.
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle((HWND)Send(TVM_EDITLABEL, 0, (LPARAM)hItem)));
}

// An item is also returned for points beside its label, such as the button or the space to its
// right, so test the flags with TVHT_ONITEM where a click on the item itself is meant.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO hti = {};
    hti.pt = pt;
    HTREEITEM h = HitTest(&hti);
    if (pFlags != NULL) *pFlags = hti.flags;
    return h;
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    // The tree builds the drag picture from its image list and answers NULL if it has none.
    HIMAGELIST h = (HIMAGELIST)Send(TVM_CREATEDRAGIMAGE, 0, (LPARAM)hItem);
    if (h == NULL) return NULL;
    auto* pList = new CImageList;   // the caller owns and deletes it
    pList->Attach(h);
    return pList;
}
