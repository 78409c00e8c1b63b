// SECShortcutListCtrl.h - the icon list of a shortcut bar's list pane: items stacked in one
// column with a 12-pixel gap above each, raised under the pointer and sunken while pressed,
// clicks reported to the owner, two arrow buttons instead of scroll bars, and items moved
// by drag and drop inside the process.
//
// Design note
//   The control is the list control with its own icon-view layout (IconCellLayout), hit
//   test, cell drawing and pointer handling. Hot and pressed looks are the extended item
//   state bits 0x400 and 0x800, always read and written under 0xC00. A drag carries the
//   process identifier (a GUID made once per process) followed by the SDK's LVITEM of the
//   dragged item in the private clipboard format "SEC_CF_LISTCTRL"; the item's text pointer
//   in that block is used only inside the dragging process.
//   Invariants:
//   1. The list style has 0x2040 and the extended style 0x04000000 once the window exists.
//   2. Clicks never select or focus items.
//   3. A drop target accepts only data whose identifier equals this process's identifier.
//   4. A dropped item's image index lies within the target's image list (else it is 0).
//   5. The control timer (61680) runs from a pointer move, a scroll or a held arrow until
//      its next tick; a held arrow restarts it, so it repeats every 250 ms.
//   States: press point none -> pending (button down) -> none (button up or drag end).
#pragma once

#include <afxole.h>

#include <cstddef>

#include "SECListCtrl.h"

#define SEC_SCL_HOT 0x400
#define SEC_SCL_PRESSED 0x800
#define SEC_SCL_HOTMASK 0xC00
#define SEC_SCL_TIMER 61680
#define SEC_SCL_GAP 12
#define SEC_SCL_NM_DROPPED 1100
#define SEC_SCL_NM_ITEMCLICK 1101
#define SEC_SCL_HIT_UP (-10)
#define SEC_SCL_HIT_DOWN (-11)
#define SEC_IDR_SCL_MENU 20620
#define SEC_ID_SCL_LARGEICON 43054
#define SEC_ID_SCL_SMALLICON 43055

// The drag block: the dragging process's identifier, then the item description.
#pragma pack(push, 1)
struct SECShortcutDragData {
  GUID idProcess;
  LVITEMA item;
};
#pragma pack(pop)
static_assert(offsetof(SECShortcutDragData, item) == 16, "the identifier heads the drag block");
static_assert(sizeof(SECShortcutDragData) == 16 + sizeof(LVITEMA), "the drag block is the identifier and an LVITEM");

class SECShortcutListCtrl : public SECListCtrl {
  DECLARE_DYNCREATE(SECShortcutListCtrl)
public:
  class ScrollButton {
  public:
    explicit ScrollButton(int nDirection) : m_rect(0, 0, 0, 0), m_dwState(0), m_nDirection(nDirection) {}
    virtual ~ScrollButton() {}
    virtual void Draw(CDC* pDC);
    CRect m_rect;
    DWORD m_dwState;   // 0x01 pressed
    int m_nDirection;  // 1 up, 0 down
  };

  class ListDropTarget : public COleDropTarget {
  public:
    ListDropTarget() : m_pList(NULL), m_rcMarker(0, 0, 0, 0) { memset(&m_idDrag, 0, sizeof(m_idDrag)); }
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    virtual int GetDropAfterIndex(CPoint point);
    virtual int GetDropBeforeIndex(CPoint point);
    SECShortcutListCtrl* m_pList;
    CRect m_rcMarker;
    GUID m_idDrag;

  protected:
    void EraseMarker();
    int GapWalk(CPoint point, BOOL bAfter);
  };

  // Positions of the insertion marker.
  enum { MarkerBetween = 0, MarkerTop = -1, MarkerBottom = -2 };

  SECShortcutListCtrl();
  ~SECShortcutListCtrl() override;

  void SetThemedColors(BOOL bThemed);
  BOOL SetTextColor(COLORREF rgb) override;
  BOOL DeleteItemRecord(SECListItem* pItem) override;
  BOOL DeleteItems(int nFirst, int nCount) override;
  BOOL DeleteAllItems() override;
  int HitTest(int x, int y, UINT* pFlags = NULL, int* pCol = NULL) override;
  void RepositionScrollBars() override;
  int GetItemSpacing() const override { return SEC_SCL_GAP; }
  void DrawItems(SECListPaintContext* pc) override;
  void DrawCellImage(SECListPaintContext* pc) override;
  void DrawCellText(SECListPaintContext* pc) override;
  int MeasureCell(SECListPaintContext* pc) override;
  int IconCellLayout(int nItem, CRect* pCell) override;

  virtual void RedrawItemRow(int nItem, int nIgnored, BOOL bErase, BOOL bToBottom);
  virtual void DrawDropMarker(CDC* pDC, const CRect& rect, int nPosition);
  virtual void DrawScrollButtons(CDC* pDC);
  virtual BOOL PrepareDragData(COleDataSource* pSource, LVITEMA* pItem);
  virtual void OnPrepareContextMenu(CMenu* pPopup) {}
  virtual ListDropTarget* NewDropTarget() { return new ListDropTarget; }
  virtual ScrollButton* NewUpButton() { return new ScrollButton(1); }
  virtual ScrollButton* NewDownButton() { return new ScrollButton(0); }
  virtual void ScrollDown();
  virtual void ScrollUp();
  virtual POINT* GetLeftMarker(const CRect& rect, int nPosition);
  virtual POINT* GetRightMarker(const CRect& rect, int nPosition);
  virtual DWORD GetHotState(int nItem);
  virtual void SetHotState(int nItem, DWORD dwBits);
  virtual void NotifyItem(UINT nCode, const LVITEMA* pItem);

  void StartScrollTimer();
  void StopScrollTimer();
  int GetHotItem() const { return m_nHotItem; }
  ScrollButton* GetUpButton() const { return m_pUpButton; }
  ScrollButton* GetDownButton() const { return m_pDownButton; }
  ListDropTarget* GetDropTarget() const { return m_pDropTarget; }
  BOOL IsScrollTimerRunning() const { return m_nControlTimer != 0; }
  // Whether the arrow buttons are shown (the rules DrawScrollButtons draws by).
  BOOL IsUpButtonShown();
  BOOL IsDownButtonShown();
  // The drag block's format and this process's identifier (made on first use).
  static CLIPFORMAT GetClipFormat();
  static const GUID& GetProcessId();

  BOOL m_bThemedColors;

protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnSysColorChange();
  afx_msg void OnLargeIcon();
  afx_msg void OnSmallIcon();
  DECLARE_MESSAGE_MAP()

  void ClearAllHot();
  void BeginDrag(int nItem);

  int m_nHotItem;
  UINT_PTR m_nControlTimer;
  ListDropTarget* m_pDropTarget;
  ScrollButton* m_pUpButton;
  ScrollButton* m_pDownButton;
  CPoint m_ptPress;

  friend class ListDropTarget;
};
