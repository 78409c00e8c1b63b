// AfxCtrlList.h - image lists and the item controls that use them: CImageList (with the
// drag-image operations), CListCtrl (list view) and CTreeCtrl (tree view). Part of afxcmn.h.
//
// Design note
//   CImageList owns its HIMAGELIST when made by Create/Attach and destroys it with itself;
//   FromHandle gives a per-thread wrapper of a list owned elsewhere (a control's list),
//   which never destroys it and is reused for the same handle. The drag operations are the
//   system's image-list drag (one drag image per process, shown over a locked window).
//   CListCtrl and CTreeCtrl send the control messages; owner-drawn list views get their
//   WM_DRAWITEM through the parent's reflection (DrawItem).
//   Invariants
//   1. A CImageList destroys only a list it owns; Detach gives it away.
//   2. FromHandle(h) answers the same wrapper for the same h on one thread; NULL for NULL.
//   3. Text getters answer an empty CString for an item that does not exist.
#pragma once

#include "AfxCtrlCommon.h"

// Forwards method calls to the ImageList_ functions or to control messages. The image list class
// passes its stored handle on, while the two control classes pack their arguments into WPARAM and
// LPARAM, hand them to Send and cast the result back. The inline forwarding bodies check nothing,
// so a failure shows up as the API's or the control's own value, such as -1, FALSE or NULL. Image
// lists meet the controls in GetImageList, SetImageList and CreateDragImage, which trade in
// CImageList pointers. A drag runs BeginDrag, DragEnter, DragMove, DragLeave and EndDrag in that
// order.
class CImageList : public CObject
{
    // Dynamic creation builds the object with no arguments, so the default constructor has to
    // stay.
    DECLARE_DYNCREATE(CImageList)
public:
    CImageList();
    virtual ~CImageList();

    // Assigning this directly leaves m_bOwned as it was, so use Attach, Detach or Create to change
    // the handle.
    HIMAGELIST m_hImageList;
    // Called through a null CImageList pointer, this answers NULL instead of reading the member,
    // so an optional list can be passed on as a handle.
    operator HIMAGELIST() const { return _AfxIsNull(this) ? NULL : m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return _AfxIsNull(this) ? NULL : m_hImageList; }

    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);
    static CImageList* PASCAL FromHandlePermanent(HIMAGELIST hImageList);
    static void PASCAL DeleteTempMap();

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy);
    BOOL Create(CImageList* pImageList);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    // Raising the count adds slots whose pictures are undefined until Replace fills them.
    BOOL SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }

    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    // Answers the previous colour. CLR_NONE makes masked images draw transparently instead of over
    // a solid background.
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    // The bitmap handles written to pImageInfo still belong to the image list; the caller must not
    // delete them.
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const { return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo); }
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }

    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // Index -1 tells ImageList_ReplaceIcon to append; the answer is the new index, or -1 on
    // failure. The picture is copied, so the caller still has to destroy hIcon.
    int Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
    // Later images move down by one: after Remove(2) the old image 3 is image 2, so indexes stored
    // in control items may need adjusting. An index of -1 removes all images.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
    // Makes a new icon that the caller must release with DestroyIcon.
    HICON ExtractIcon(int nImage) { return ImageList_ExtractIcon(NULL, m_hImageList, nImage); }
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // Draws from the list named in pimldp->himl, not from m_hImageList, so the caller must fill in
    // himl and cbSize first.
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) { return ImageList_DrawIndirect(pimldp); }
    // Overlay numbers start at 1, not 0; the number is what INDEXTOOVERLAYMASK later takes when
    // drawing.
    BOOL SetOverlayImage(int nImage, int nOverlay) { return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }
    // Source and destination are the same list because ImageList_Copy works within one list only.
    // ILCF_MOVE overwrites iDst with iSrc, while ILCF_SWAP exchanges the two.
    BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE) { return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags); }

    // drag images
    BOOL BeginDrag(int nImage, CPoint ptHotSpot) { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    static void PASCAL EndDrag() { ImageList_EndDrag(); }
    // The point is relative to the top left corner of the window given to DragEnter, borders and
    // caption included, not to its client area.
    static BOOL PASCAL DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }
    BOOL SetDragCursorImage(int nDrag, CPoint ptHotSpot) { return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y); }
    // Hide the drag image before repainting anything beneath it and show it again afterwards, or
    // the moving image leaves traces behind.
    static BOOL PASCAL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
    static CImageList* PASCAL GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot);
    // Pair this with DragLeave on the same window, since that window's updates stay locked in
    // between.
    static BOOL PASCAL DragEnter(CWnd* pWndLock, CPoint point);
    static BOOL PASCAL DragLeave(CWnd* pWndLock);

private:
    // The handle alone cannot tell an owned list from a borrowed one, because a FromHandle wrapper
    // holds a valid handle too; this flag decides who destroys it.
    BOOL m_bOwned;
};

// Items and columns are addressed by zero-based index. Inserting, deleting or sorting changes
// which item an index names, so keep a lasting key in the item data rather than an index.
class CListCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() {}
    virtual ~CListCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COLORREF GetBkColor() const { return (COLORREF)Send(LVM_GETBKCOLOR); }
    BOOL SetBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
    COLORREF GetTextColor() const { return (COLORREF)Send(LVM_GETTEXTCOLOR); }
    BOOL SetTextColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
    COLORREF GetTextBkColor() const { return (COLORREF)Send(LVM_GETTEXTBKCOLOR); }
    BOOL SetTextBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    int GetItemCount() const { return (int)Send(LVM_GETITEMCOUNT); }
    // The caller sets mask, iItem and iSubItem first, and for text also pszText and cchTextMax.
    // Read the text through pItem->pszText afterwards, as the control may point it at another
    // buffer.
    BOOL GetItem(LVITEM* pItem) const { return (BOOL)Send(LVM_GETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEM* pItem) { return (BOOL)Send(LVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask, LPARAM lParam);
    UINT GetCallbackMask() const { return (UINT)Send(LVM_GETCALLBACKMASK); }
    // For states in the mask the control keeps no value of its own and asks the parent for it when
    // needed.
    BOOL SetCallbackMask(UINT nMask) { return (BOOL)Send(LVM_SETCALLBACKMASK, nMask); }
    // The search starts after nItem and leaves nItem out, so -1 begins at the first item. The
    // answer is -1 when nothing matches.
    int GetNextItem(int nItem, int nFlags) const { return (int)Send(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0)); }
    // A position is the item index plus one, which keeps item 0 apart from the NULL that ends a
    // loop: item 0 gives 1, item 4 gives 5, and no selection gives 1 + -1 = 0.
    POSITION GetFirstSelectedItemPosition() const { return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED)); }
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    // The 32-bit message takes a pointer to the point, so coordinates are not cut to 16 bits as
    // they would be when packed into one LPARAM.
    BOOL SetItemPosition(int nItem, POINT pt) { return (BOOL)Send(LVM_SETITEMPOSITION32, (WPARAM)nItem, (LPARAM)&pt); }
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const { return (BOOL)Send(LVM_GETITEMPOSITION, (WPARAM)nItem, (LPARAM)lpPoint); }
    int GetStringWidth(LPCTSTR lpsz) const { return (int)Send(LVM_GETSTRINGWIDTH, 0, (LPARAM)lpsz); }
    CEdit* GetEditControl() const;
    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const { return (BOOL)Send(LVM_GETCOLUMN, (WPARAM)nCol, (LPARAM)pColumn); }
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn) { return (BOOL)Send(LVM_SETCOLUMN, (WPARAM)nCol, (LPARAM)pColumn); }
    int GetColumnWidth(int nCol) const { return (int)Send(LVM_GETCOLUMNWIDTH, (WPARAM)nCol); }
    // The width travels in the low 16 bits. LVSCW_AUTOSIZE, which is -1, goes out as 0xFFFF and is
    // read back as a signed value; widths above 32767 do not fit.
    BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)Send(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0)); }
    BOOL GetViewRect(LPRECT lpRect) const { return (BOOL)Send(LVM_GETVIEWRECT, 0, (LPARAM)lpRect); }
    int GetTopIndex() const { return (int)Send(LVM_GETTOPINDEX); }
    // Counts only the items that fit completely, so a partly shown last row is left out.
    int GetCountPerPage() const { return (int)Send(LVM_GETCOUNTPERPAGE); }
    BOOL GetOrigin(LPPOINT lpPoint) const { return (BOOL)Send(LVM_GETORIGIN, 0, (LPARAM)lpPoint); }
    // Only state and stateMask of pItem are used; the item comes from nItem, and -1 applies the
    // change to all items.
    BOOL SetItemState(int nItem, LVITEM* pItem) { return (BOOL)Send(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)pItem); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const { return (UINT)Send(LVM_GETITEMSTATE, (WPARAM)nItem, (LPARAM)nMask); }
    CString GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    // With LVS_OWNERDATA this sets the number of virtual items; in an ordinary list it only
    // reserves memory and adds no items.
    void SetItemCount(int nItems) { Send(LVM_SETITEMCOUNT, (WPARAM)nItems); }
    // The flags have meaning only for an LVS_OWNERDATA list.
    void SetItemCountEx(int iCount, DWORD dwFlags = LVSICF_NOINVALIDATEALL) { Send(LVM_SETITEMCOUNT, (WPARAM)iCount, (LPARAM)dwFlags); }
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    UINT GetSelectedCount() const { return (UINT)Send(LVM_GETSELECTEDCOUNT); }
    CHeaderCtrl* GetHeaderCtrl() const;
    HWND GetHeaderHandle() const { return (HWND)Send(LVM_GETHEADER); }
    DWORD GetExtendedStyle() const { return (DWORD)Send(LVM_GETEXTENDEDLISTVIEWSTYLE); }
    // The zero WPARAM means no mask, so the whole extended style is replaced. With 0x20 set,
    // passing 0x1 leaves just 0x1; to add a bit, combine it with GetExtendedStyle first.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle); }
    int GetHotItem() const { return (int)Send(LVM_GETHOTITEM); }
    int SetHotItem(int iIndex) { return (int)Send(LVM_SETHOTITEM, (WPARAM)iIndex); }
    int GetSelectionMark() const { return (int)Send(LVM_GETSELECTIONMARK); }
    // The mark is the item where a Shift selection starts; setting it selects nothing.
    int SetSelectionMark(int iIndex) { return (int)Send(LVM_SETSELECTIONMARK, 0, (LPARAM)iIndex); }
    BOOL GetCheck(int nItem) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
    BOOL SetColumnOrderArray(int iCount, LPINT piArray) { return (BOOL)Send(LVM_SETCOLUMNORDERARRAY, (WPARAM)iCount, (LPARAM)piArray); }

    // Use the returned index for later calls: a list with a sorting style may place the item
    // elsewhere than pItem->iItem.
    int InsertItem(const LVITEM* pItem) { return (int)Send(LVM_INSERTITEM, 0, (LPARAM)pItem); }
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem) { return (BOOL)Send(LVM_DELETEITEM, (WPARAM)nItem); }
    BOOL DeleteAllItems() { return (BOOL)Send(LVM_DELETEALLITEMS); }
    // The search begins after nStart, so the default of -1 covers the list from its first item.
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const { return (int)Send(LVM_FINDITEM, (WPARAM)nStart, (LPARAM)pFindInfo); }
    int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)Send(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    int HitTest(CPoint pt, UINT* pFlags = NULL) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo) { return (int)Send(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)Send(LVM_ENSUREVISIBLE, (WPARAM)nItem, MAKELPARAM(bPartialOK, 0)); }
    BOOL Scroll(CSize size) { return (BOOL)Send(LVM_SCROLL, (WPARAM)size.cx, (LPARAM)size.cy); }
    // Only marks the items for repainting; call UpdateWindow to have them painted at once.
    BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)Send(LVM_REDRAWITEMS, (WPARAM)nFirst, (LPARAM)nLast); }
    BOOL Arrange(UINT nCode) { return (BOOL)Send(LVM_ARRANGE, (WPARAM)nCode); }
    CEdit* EditLabel(int nItem);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn) { return (int)Send(LVM_INSERTCOLUMN, (WPARAM)nCol, (LPARAM)pColumn); }
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return (BOOL)Send(LVM_DELETECOLUMN, (WPARAM)nCol); }
    CImageList* CreateDragImage(int nItem, LPPOINT lpPoint);
    BOOL Update(int nItem) { return (BOOL)Send(LVM_UPDATE, (WPARAM)nItem); }
    // The caller's value goes in WPARAM and the function in LPARAM, the reverse of the parameter
    // order. The callback receives the items' lParam values, not their indexes, so each item needs
    // data that it can be compared by.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)Send(LVM_SORTITEMS, (WPARAM)dwData, (LPARAM)pfnCompare); }

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
protected:
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};

// Items are addressed by handle, which stays good while others come and go, but must not be used
// once its own item or an ancestor is deleted.
class CTreeCtrl : public CCommonCtrlBase
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() {}
    virtual ~CTreeCtrl();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    UINT GetCount() const { return (UINT)Send(TVM_GETCOUNT); }
    UINT GetIndent() const { return (UINT)Send(TVM_GETINDENT); }
    void SetIndent(UINT nIndent) { Send(TVM_SETINDENT, (WPARAM)nIndent); }
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // The relation goes in WPARAM and the item in LPARAM. The helpers below differ only in the
    // code they pass, and NULL means there is no such item.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const { return (HTREEITEM)Send(TVM_GETNEXTITEM, (WPARAM)nCode, (LPARAM)hItem); }
    // To walk one level, start here and follow GetNextSiblingItem until it answers NULL.
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(NULL, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(NULL, TVGN_CARET); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(NULL, TVGN_DROPHILITE); }
    // Answers the first top-level item; further ones are reached as its siblings.
    HTREEITEM GetRootItem() const { return GetNextItem(NULL, TVGN_ROOT); }
    BOOL GetItem(TVITEM* pItem) const { return (BOOL)Send(TVM_GETITEM, 0, (LPARAM)pItem); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItem(TVITEM* pItem) { return (BOOL)Send(TVM_SETITEM, 0, (LPARAM)pItem); }
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam);
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CEdit* GetEditControl() const;
    UINT GetVisibleCount() const { return (UINT)Send(TVM_GETVISIBLECOUNT); }
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);
    COLORREF SetBkColor(COLORREF clr) { return (COLORREF)Send(TVM_SETBKCOLOR, 0, (LPARAM)clr); }
    COLORREF SetTextColor(COLORREF clr) { return (COLORREF)Send(TVM_SETTEXTCOLOR, 0, (LPARAM)clr); }
    // Sign extension lets -1 reach the control, which then goes back to its default height. An odd
    // height is rounded down, 17 to 16, unless the control has TVS_NONEVENHEIGHT.
    SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)Send(TVM_SETITEMHEIGHT, (WPARAM)cyHeight); }
    SHORT GetItemHeight() const { return (SHORT)Send(TVM_GETITEMHEIGHT); }

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return (HTREEITEM)Send(TVM_INSERTITEM, 0, (LPARAM)lpInsertStruct); }
    HTREEITEM InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // The defaults append a top-level item after the existing ones.
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    // Takes the whole subtree with it, so handles kept for descendants become invalid too.
    BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)Send(TVM_DELETEITEM, 0, (LPARAM)hItem); }
    BOOL DeleteAllItems() { return (BOOL)Send(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)Send(TVM_EXPAND, (WPARAM)nCode, (LPARAM)hItem); }
    BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)Send(TVM_SELECTITEM, (WPARAM)nCode, (LPARAM)hItem); }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    // Highlights the item as a drop target without moving the selection; pass NULL to clear the
    // highlight when a drag ends.
    BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
    BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
    CEdit* EditLabel(HTREEITEM hItem);
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL) const;
    // The caller fills in pt; the control writes flags and hItem back into the structure.
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const { return (HTREEITEM)Send(TVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
    CImageList* CreateDragImage(HTREEITEM hItem);
    // Sorts the direct children by text and leaves deeper levels as they are.
    BOOL SortChildren(HTREEITEM hItem) { return (BOOL)Send(TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
    BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)Send(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
    // pSort names the parent, the callback and its extra value; the callback compares the items'
    // lParam values.
    BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)Send(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
};
