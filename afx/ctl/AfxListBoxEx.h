// AfxListBoxEx.h - list boxes the system does not offer: CCheckListBox (a check box per
// item) and CDragListBox (items reordered by dragging). Included by AfxCtrlBasic.h.
//
// Design note
//   CCheckListBox is an owner-drawn list box (LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE,
//   with LBS_HASSTRINGS) that draws a check box left of each item. The check state, an
//   enabled flag and the caller's item data live in a small record that the list box's own
//   item data points to; LB_GETITEMDATA/LB_SETITEMDATA are answered from the record, so the
//   caller's item data works unchanged (also through plain messages).
//   A click on a box or the space bar toggles it (BS_AUTOCHECKBOX: 0,1; BS_AUTO3STATE:
//   0,1,2) and the parent receives WM_COMMAND with the notification CLBN_CHKCHANGE.
//   CDragListBox runs the drag in its own window procedure: button down asks BeginDrag,
//   moves ask Dragging (which draws the insertion guide, DrawInsert), button up calls
//   Dropped, and Esc, the right button or a lost capture call CancelDrag. Points passed to
//   these overridables are screen coordinates.
//   Invariants
//   1. GetCheck answers 0, 1 or 2; an item never checked answers 0.
//   2. A disabled item (Enable(i, FALSE)) is never toggled by the mouse or the keyboard,
//      though SetCheck still sets it.
//   3. CLBN_CHKCHANGE is sent only when a user action changed a check, never by SetCheck.
//   4. Every record is freed when its item is deleted, the content reset or the window
//      destroyed.
//   5. CDragListBox: the last index the insertion guide was drawn at (m_nLast) is -1 when
//      no guide is shown.
//   States of CDragListBox: idle -> dragging (BeginDrag answered TRUE, capture held) ->
//   idle (Dropped or CancelDrag).
#pragma once

// Notification code (WM_COMMAND, HIWORD(wParam)) sent by CCheckListBox to its parent.
#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif
#define ON_CLBN_CHKCHANGE(id, memberFxn) ON_CONTROL(CLBN_CHKCHANGE, id, memberFxn)

struct AFX_CHECKLIST_STATE;
struct AFX_CHECK_DATA;

class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox();
    virtual ~CCheckListBox();
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    BOOL SetCheckStyle(UINT nStyle);
    UINT GetCheckStyle() const { return m_nStyle; }
    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    void Enable(int nIndex, BOOL bEnabled = TRUE);
    BOOL IsEnabled(int nIndex) const;

    virtual CRect OnGetCheckPosition(CRect rectItem, CRect rectCheckBox);

    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    UINT m_nStyle;              // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE or BS_AUTO3STATE
    AFX_CHECKLIST_STATE* m_pState;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    int CheckFromPoint(CPoint point, BOOL& bInCheck);
    void SetSelectionCheck(int nCheck);
    void InvalidateCheck(int nIndex);
    void InvalidateItem(int nIndex);
    int CalcMinimumItemHeight();
    void PreDrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void PreMeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void PreDeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

private:
    AFX_CHECK_DATA* GetRecord(int nIndex) const;
    AFX_CHECK_DATA* EnsureRecord(int nIndex);
    void FreeRecordAfter(int nIndex, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void FreeAll();
    int NextCheck(int nCheck) const;
    void NotifyCheckChange();
    void ApplyItemHeight();
};

class CDragListBox : public CListBox
{
    DECLARE_DYNAMIC(CDragListBox)
public:
    CDragListBox();
    virtual ~CDragListBox();

    int ItemFromPt(CPoint pt, BOOL bAutoScroll = TRUE) const;

    virtual BOOL BeginDrag(CPoint pt);
    virtual void CancelDrag(CPoint pt);
    virtual UINT Dragging(CPoint pt);
    virtual void DrawInsert(int nItem);
    virtual void Dropped(int nSrcIndex, CPoint pt);

protected:
    int m_nLast;        // index the insertion guide is drawn at, -1 for none

    virtual void PreSubclassWindow();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void DrawSingle(int nIndex);

private:
    BOOL m_bDragging;
    int m_nDragSource;

    void StartDrag(CPoint ptClient);
    void EndDrag(BOOL bDrop, CPoint ptScreen);
    void DragTo(CPoint ptScreen);
};
