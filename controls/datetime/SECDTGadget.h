// SECDTGadget.h - the windowless elements of the date-time control: literal texts, numeric
// fields, name lists, the spin buttons and the drop-down button.
//
// Design note
//   A gadget shows one element of the control and collects input for it; it never changes the
//   control's value itself. Every change is a request to SECDateTimeCtrl::OnGadgetAction
//   (Notify), which answers whether it was carried out; the control then refreshes the
//   gadget with the number it really stored.
//   Invariants:
//   1. A numeric gadget is idle (typed count 0) or typing (count 1 .. width); typing ends by
//      a commit (full width, focus change, another key, OnCancelMode), by a non-digit
//      character or by removing the last typed digit, and always announces its end with
//      action 10 (FALSE).
//   2. A refused number or list entry beeps (MessageBeep(-1)) and the old value shows again.
//   3. Repeat and type-ahead timers are thread timers; one map from timer id to gadget is
//      shared by every gadget of the process and touched only by the control's thread. A
//      gadget has at most one timer and removes it when it is deleted.
//   4. The spin repeat steps 1 while the repeat count is at most 20, 2 up to 50, then 5.
#pragma once

#include <afxwin.h>

class SECDateTimeCtrl;

class SECDTGadget : public CObject {
  DECLARE_DYNAMIC(SECDTGadget)
public:
  // Style flags.
  enum { WndFocusable = 0x0001, WndClickable = 0x0002, WndFixed = 0x0004, WndNoValue = 0x0008 };

  SECDTGadget();
  ~SECDTGadget() override;

  virtual void GetText(CString& strText) const;
  virtual void CalcSize(CDC& dc) = 0;
  virtual void Draw(CDC& dc) = 0;
  virtual BOOL SetFocused(BOOL bFocused);
  virtual BOOL OnKeyDown(UINT nChar);
  virtual void OnChar(UINT nChar);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual void OnCancelMode();
  virtual void OnTimer();
  virtual void OnSysColorChange();

  BOOL Initialise(SECDateTimeCtrl* pCtrl, int nId);
  int GetId() const { return m_nId; }
  CRect& GetRect() { return m_rect; }
  const CRect& GetRect() const { return m_rect; }
  int GetStyle() const { return m_nStyle; }
  void SetStyleFlags(int nStyle) { m_nStyle = nStyle; }
  BOOL IsFocused() const { return m_bFocus; }
  int GetValue() const { return m_nValue; }
  // The control's refresh: a value, or -1 for "no value" (placeholders).
  virtual void SetValue(int nValue);
  BOOL Notify(int nAction, int nId, int nValue);
  void Invalidate(BOOL bUpdateNow = FALSE);
  void CaptureMouse(BOOL bCapture);
  void StartTimer(UINT nMilliseconds);
  void StopTimer();

  // The shared timer map: the id of this gadget's timer (0 when none), and the timer
  // procedure every gadget timer runs through.
  static UINT_PTR GetTimerId(const SECDTGadget* pGadget);
  static void CALLBACK TimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIdEvent, DWORD dwTime);

protected:
  // Draws a text in the control's font, single line, centred (fields) or left-aligned.
  void DrawGadgetText(CDC& dc, LPCSTR lpszText, BOOL bCentre);
  CSize MeasureText(CDC& dc, LPCSTR lpszText) const;
  // The classic raised or pressed button face of the spin and drop-down buttons.
  static void DrawClassicButton(CDC& dc, const CRect& rc, BOOL bPressed);

  CRect m_rect;
  BOOL m_bFocus;
  int m_nStyle;
  int m_nId;
  int m_nValue;
  SECDateTimeCtrl* m_pCtrl;
};

class SECDTStaticGadget : public SECDTGadget {
  DECLARE_DYNCREATE(SECDTStaticGadget)
public:
  SECDTStaticGadget();
  BOOL Initialise(SECDateTimeCtrl* pCtrl, LPCSTR lpszCaption, int nId = -1);
  CString GetCaption() const { return m_strCaption; }
  void GetText(CString& strText) const override;
  void CalcSize(CDC& dc) override;
  void Draw(CDC& dc) override;

protected:
  CString m_strCaption;
};

class SECDTNumericGadget : public SECDTGadget {
  DECLARE_DYNCREATE(SECDTNumericGadget)
public:
  SECDTNumericGadget();
  BOOL Initialise(SECDateTimeCtrl* pCtrl, int nMin, int nMax, int nValue, BOOL bLeadZero, int nId);
  void GetText(CString& strText) const override;
  void CalcSize(CDC& dc) override;
  void Draw(CDC& dc) override;
  BOOL SetFocused(BOOL bFocused) override;
  BOOL OnKeyDown(UINT nChar) override;
  void OnChar(UINT nChar) override;
  void OnCancelMode() override;
  BOOL IsTyping() const { return m_nTypedCount > 0; }
  int GetWidth() const { return m_nWidth; }

protected:
  BOOL Commit();
  void EndTyping(BOOL bBeep);

  int m_nMin;
  int m_nMax;
  int m_nWidth;
  int m_nTypedValue;
  int m_nTypedCount;
  int m_bLeadZero;
};

class SECDTListGadget : public SECDTGadget {
  DECLARE_DYNCREATE(SECDTListGadget)
public:
  enum { TypeAheadMs = 2000 };
  SECDTListGadget();
  BOOL Initialise(SECDateTimeCtrl* pCtrl, const CStringArray& items, int nValue, int nId);
  void GetText(CString& strText) const override;
  void CalcSize(CDC& dc) override;
  void Draw(CDC& dc) override;
  BOOL SetFocused(BOOL bFocused) override;
  BOOL OnKeyDown(UINT nChar) override;
  void OnChar(UINT nChar) override;
  void OnTimer() override;
  const CString& GetPrefix() const { return m_strPrefix; }

protected:
  int FindMatch(int nStart);
  void StopTypeAhead();
  void RestartTypeAhead();

  CStringArray m_items;
  char m_szPending[3];
  CString m_strPrefix;
  BOOL m_bTimer;
};

class SECDTSpinGadget : public SECDTGadget {
  DECLARE_DYNCREATE(SECDTSpinGadget)
public:
  // State flags.
  enum {
    UpPressed = 0x01, DownPressed = 0x02, UpTracking = 0x04, DownTracking = 0x08,
    TimerRunning = 0x10, FirstDelay = 0x20, OverUp = 0x40, OverDown = 0x80
  };
  enum { FirstDelayMs = 500, RepeatMs = 100 };
  SECDTSpinGadget();
  ~SECDTSpinGadget() override;
  BOOL Initialise(SECDateTimeCtrl* pCtrl, int nId = 0x8000);
  void CalcSize(CDC& dc) override;
  void Draw(CDC& dc) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnCancelMode() override;
  void OnTimer() override;
  // -1 outside, 0 the upper button, 1 the lower one.
  int HitTestButton(CPoint point) const;
  int GetState() const { return m_nState; }
  int GetRepeatCount() const { return m_nRepeat; }

protected:
  CRect ButtonRect(int nButton) const;
  void StopRepeat();
  void EndTracking();

  int m_nState;
  int m_nRepeat;
  HANDLE m_hTheme;
};

class SECDTButtonGadget : public SECDTGadget {
  DECLARE_DYNCREATE(SECDTButtonGadget)
public:
  enum { Tracking = 0x01, Pressed = 0x02, Over = 0x04 };
  SECDTButtonGadget();
  ~SECDTButtonGadget() override;
  BOOL Initialise(SECDateTimeCtrl* pCtrl, UINT nBitmapId, int nId = 0x4000);
  void CalcSize(CDC& dc) override;
  void Draw(CDC& dc) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnCancelMode() override;
  void OnSysColorChange() override;
  int GetState() const { return m_nState; }

protected:
  BOOL LoadBitmap();

  CBitmap m_bitmap;
  UINT m_nBitmapId;
  int m_nState;
  HANDLE m_hTheme;
};
