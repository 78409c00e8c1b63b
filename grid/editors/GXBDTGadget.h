// GXBDTGadget.h - the windowless parts of the grid's date-time editor: literal text, numeric
// fields, name lists, the up/down spin and the drop-down button.
//
// Design note
//   A gadget measures and draws itself and collects input; it never changes the editor's
//   value itself. Every user action is an event to CGXBDateTimeCtrl::OnGadgetEvent, which
//   answers whether it was carried out and then reloads the gadget's value.
//   Invariants:
//   1. A numeric gadget is idle (typed count 0) or typing (count 1 .. digit count); typing
//      ends by a commit (last digit, focus loss, another key, cancel mode) or by a
//      non-digit character, and always announces its end with event 10 (value 0).
//   2. A refused number and an unmatched type-ahead character beep (MessageBeep(-1)) and the
//      old value shows again.
//   3. Repeat and type-ahead timers are thread timers; one map from timer id to gadget is
//      shared by every gadget of the module and touched only by the editor's thread. A gadget
//      has at most one timer and kills it when it is deleted.
//   4. The spin repeat steps 1 while the repeat count is at most 20, 2 up to 50, then 5.
#pragma once

#include <afxwin.h>

class CGXBDateTimeCtrl;

// Gadget styles.
enum { GXBDT_EDITABLE = 0x1, GXBDT_MOUSE = 0x2, GXBDT_FIXED = 0x4 };

class CGXBDTGadget : public CObject {
  DECLARE_DYNAMIC(CGXBDTGadget)
public:
  CGXBDTGadget();
  ~CGXBDTGadget() override;

  virtual void CalcSize(CDC* pDC) = 0;
  virtual void Draw(CDC* pDC) = 0;
  virtual BOOL SetFocus(BOOL bFocus);
  virtual void OnKeyDown(UINT) {}
  virtual void OnChar(UINT) {}
  virtual void OnLButtonDown(UINT, CPoint) {}
  virtual void OnLButtonUp(UINT, CPoint) {}
  virtual void OnMouseMove(UINT, CPoint) {}
  virtual void OnCancelMode() {}
  virtual void OnTimer() {}
  virtual void OnSysColorChange() {}

  void StartTimer(UINT nMilliseconds);
  void StopTimer();
  BOOL HasTimer() const;
  void SetRect(const RECT& rc) { m_rect = rc; }
  // Raises an event with this gadget's field id.
  BOOL Event(int nEvent, int nValue);
  void Invalidate(BOOL bUpdate = FALSE);

  CRect m_rect;
  BOOL m_bFocus;
  int m_nStyle;
  int m_nFieldId;
  int m_nValue;
  CGXBDateTimeCtrl* m_pOwner;
};

class CGXBDTStaticGadget : public CGXBDTGadget {
  DECLARE_DYNAMIC(CGXBDTStaticGadget)
public:
  CGXBDTStaticGadget() { m_nStyle = 0; }
  void Initialise(CGXBDateTimeCtrl* pOwner, LPCSTR pszText, int nFieldId = -1);
  void CalcSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;

  CString m_strText;
};

class CGXBDTNumericGadget : public CGXBDTGadget {
  DECLARE_DYNAMIC(CGXBDTNumericGadget)
public:
  void Initialise(CGXBDateTimeCtrl* pOwner, int nMin, int nMax, int nValue, BOOL bLeadingZeros, int nFieldId);
  void CalcSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  BOOL SetFocus(BOOL bFocus) override;
  void OnKeyDown(UINT nKey) override;
  void OnChar(UINT nChar) override;
  void OnCancelMode() override;
  // Offers the typed number; FALSE when refused (the old value shows again).
  BOOL Commit();
  BOOL IsTyping() const { return m_nTypedCount > 0; }
  // The text shown: the typed number while typing, else the value.
  CString ShownText() const;

  int m_nMin = 0;
  int m_nMax = 0;
  int m_nDigits = 1;
  int m_nTyped = 0;
  int m_nTypedCount = 0;
  BOOL m_bLeadingZeros = FALSE;
};

class CGXBDTListGadget : public CGXBDTGadget {
  DECLARE_DYNAMIC(CGXBDTListGadget)
public:
  void Initialise(CGXBDateTimeCtrl* pOwner, const CStringArray& items, int nIndex, int nFieldId);
  void CalcSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  BOOL SetFocus(BOOL bFocus) override;
  void OnKeyDown(UINT nKey) override;
  void OnChar(UINT nChar) override;
  void OnTimer() override;
  // The first item from nStart on (cyclic) that begins with the prefix, ignoring case, and
  // that the editor accepts; it is applied. -1 when none.
  int FindItem(LPCSTR pszPrefix, int nStart);
  void StopTypeAhead();

  CStringArray m_items;
  char m_chBuffer[3] = {0, 0, 0};
  CString m_strPrefix;
  BOOL m_bTimer = FALSE;
};

class CGXBDTSpinGadget : public CGXBDTGadget {
  DECLARE_DYNAMIC(CGXBDTSpinGadget)
public:
  enum { UpPressed = 0x1, DownPressed = 0x2, UpCaptured = 0x4, DownCaptured = 0x8, Repeating = 0x10, InDelay = 0x20 };
  CGXBDTSpinGadget() { m_nStyle = GXBDT_MOUSE; }
  void CalcSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint pt) override;
  void OnLButtonUp(UINT nFlags, CPoint pt) override;
  void OnMouseMove(UINT nFlags, CPoint pt) override;
  void OnCancelMode() override;
  void OnTimer() override;
  virtual int GetInitialDelay();
  virtual int GetRepeatDelay();
  // -1 outside, 0 the upper half, 1 the lower half.
  int HitTestButton(CPoint pt) const;
  // The step of the current repeat: 1, 2 or 5.
  int RepeatStep() const { return m_nRepeat <= 20 ? 1 : (m_nRepeat <= 50 ? 2 : 5); }

  DWORD m_dwState = 0;
  int m_nRepeat = 0;
};

class CGXBDTButtonGadget : public CGXBDTGadget {
  DECLARE_DYNAMIC(CGXBDTButtonGadget)
public:
  enum { Captured = 0x1, Pressed = 0x2 };
  CGXBDTButtonGadget() { m_nStyle = GXBDT_MOUSE; }
  BOOL Initialise(CGXBDateTimeCtrl* pOwner, UINT nBitmapId, int nFieldId);
  void CalcSize(CDC* pDC) override;
  void Draw(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, CPoint pt) override;
  void OnLButtonUp(UINT nFlags, CPoint pt) override;
  void OnMouseMove(UINT nFlags, CPoint pt) override;
  void OnCancelMode() override;
  void OnSysColorChange() override;

  DWORD m_dwState = 0;
  CBitmap m_bitmap;
  UINT m_nBitmapId = 0;
};

// Draws one half of a spin: two 3-D frames and a black arrow.
void AFXAPI GXBDrawSpinArrow(CDC* pDC, const CRect& rect, BOOL bDown, BOOL bPressed);
// Draws the drop-down button frame (3-D, sunken when pressed) and fills its inside; returns
// the inside.
CRect AFXAPI GXBDrawPushFrame(CDC* pDC, CRect rect, BOOL bPressed);
// Copies a bitmap centred into a rectangle (one pixel right and down when pressed).
void AFXAPI GXBDrawCentredBitmap(CDC* pDC, CBitmap& bmp, const CRect& rect, BOOL bPressed);
