// SECCaptionFilter.h - caption filters: push buttons added to a window's caption beside the
// buttons Windows draws, laid out to the left of them, drawn with the system's frame
// controls, tracked while pressed and turned into a command on release; a hidden timer
// window measures press-and-hold. A variant lays the row out on the menu line of an MDI
// frame whose child is maximised.
//
// Design note
//   Rectangles are in window coordinates (from the window's top-left corner); mouse
//   positions arrive in screen coordinates (non-client messages) or client coordinates
//   (WM_MOUSEMOVE and WM_LBUTTONUP while the button holds the capture).
//   Standard buttons are ids 0 close, 1 minimise, 2 maximise, 3 restore, 4 help; their id
//   is also their DrawFrameControl caption state.
//   Invariants:
//   1. Disabled buttons keep their place in the row, so added buttons always sit left of
//      the buttons Windows draws: 2 pixels after close, after minimise, and after restore
//      while the window is minimised.
//   2. A tool window shows only close and added buttons, at the small caption size.
//   3. Only a left press on an enabled button starts tracking; a release outside posts
//      nothing; a hold delay that is not positive never makes a timer window.
//   States of a button: idle -> tracking pushed (mouse inside) <-> tracking released
//   (outside) -> idle (release or hold timer), the capture held while tracking.
#pragma once

#include "SECMsgFilter.h"

class SECCaptionControlMsgFilter;

class SECCaptionMsgFilter : public SECNcMsgFilter {
  DECLARE_DYNCREATE(SECCaptionMsgFilter)
public:
  explicit SECCaptionMsgFilter(CWnd* pWnd = NULL, int nID = -1) : SECNcMsgFilter(pWnd, nID) {}
  virtual CRect GetCaptionRect() const;
  virtual CSize GetButtonSizeFor(int nWidthMetric, int nHeightMetric) const;
  virtual CSize GetButtonSize() const;
  virtual CPoint GetFirstButtonOrigin(const CRect& rectCaption, CSize sizeButton) const;
};

// Measures press-and-hold for one button: timer 1 fires once after the delay.
class SECCaptionControlMsgFilterTimer : public CWnd {
public:
  SECCaptionControlMsgFilterTimer(SECCaptionControlMsgFilter* pButton, int nDelay, int x, int y)
      : m_pButton(pButton), m_nDelay(nDelay), m_x(x), m_y(y), m_bTimerRunning(FALSE), m_bFired(FALSE) {}
  BOOL CreateTimer(CWnd* pParent);
  SECCaptionControlMsgFilter* m_pButton;
  int m_nDelay;
  int m_x, m_y;
  BOOL m_bTimerRunning;
  BOOL m_bFired;
  // How many timer windows exist (tests look at it).
  static int s_nLiving;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class SECCaptionControlMsgFilter : public SECCaptionMsgFilter {
  DECLARE_DYNCREATE(SECCaptionControlMsgFilter)
public:
  SECCaptionControlMsgFilter(CWnd* pWnd = NULL, int nID = -1, UINT nState = 0, UINT nType = DFC_CAPTION);
  ~SECCaptionControlMsgFilter() override;

  void SetID(int nID) override;
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  virtual void Draw();
  virtual BOOL HitTest(CPoint ptScreen) const;
  virtual void OnButtonDown(int x, int y);
  virtual void OnButtonUp(int x, int y);
  virtual void FireHold(int x, int y);
  virtual void OnTrackMove(int x, int y);
  virtual void SendCommand(int nAction, int x, int y);
  virtual BOOL GetCommand(int nAction, int x, int y, HWND& hWnd, UINT& message, WPARAM& wParam, LPARAM& lParam);
  virtual void BeginTrack(BOOL bSetPushed, BOOL bRedraw);
  virtual void EndTrack(BOOL bClearPushed, BOOL bRedraw);
  virtual void StopHoldTimer();
  virtual void StartHoldTimer(int x, int y);
  virtual BOOL IsVisible(BOOL* pbDisabled) const;

  static BOOL IsValidButtonID(int nID) { return nID >= 0 && nID <= 4095; }
  BOOL IsPushed() const { return (m_nState & DFCS_PUSHED) != 0; }

  CRect m_rect;
  UINT m_nType;
  UINT m_nState;
  BOOL m_bTracking;
  int m_nHoldDelay;
  SECCaptionControlMsgFilterTimer* m_pHoldTimer;

protected:
  void CopyFrom(const SECMsgFilter& src) override;
  // The handling of a button press or the tracking messages; -1 when the message is none
  // of them.
  int HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, UINT nHitCaption);
};

class SECCaptionControlListMsgFilter : public SECCaptionMsgFilter {
  DECLARE_DYNCREATE(SECCaptionControlListMsgFilter)
public:
  explicit SECCaptionControlListMsgFilter(CWnd* pWnd = NULL, int nID = -1);
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  virtual void LayoutButtons();
  // Switches the five standard buttons on or off (they keep their places either way).
  void EnableStandardButtons(BOOL bEnable) { ApplyDescriptorsAll(m_table, bEnable); }

  DescriptorTable m_table;

protected:
  void CopyFrom(const SECMsgFilter& src) override;
};

// The row on the menu line of an MDI frame whose active child is maximised.
class SECCapConLstMDIMaxChildMsgFilter : public SECCaptionControlListMsgFilter {
  DECLARE_DYNCREATE(SECCapConLstMDIMaxChildMsgFilter)
public:
  explicit SECCapConLstMDIMaxChildMsgFilter(CWnd* pWnd = NULL, int nID = -1)
      : SECCaptionControlListMsgFilter(pWnd, nID) {}
  CSize GetButtonSize() const override;
  CPoint GetFirstButtonOrigin(const CRect& rectCaption, CSize sizeButton) const override;
};
