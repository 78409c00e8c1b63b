// SECMenuBarButtons.h - the buttons a menu bar shows for a maximised MDI child: its icon
// (dropping down the child's system menu) at the left end and its minimise, restore and
// close buttons at the right end.
//
// Design note
//   Invariants:
//   1. The caption button is three buttons wide (3 x width + 2) and one high; minimise and
//      restore are disabled when the child has no such box, close never is.
//   2. A command goes to the active MDI child only for a release over the pressed button.
#pragma once

#include "SECStdBtn.h"

class SECBtnCaption : public SECStdBtn {
public:
  SECBtnCaption();
  ~SECBtnCaption() override;
  void AdjustSize() override;
  BOOL BtnPressDown(int x, int y) override;
  void BtnPressMouseMove(int x, int y) override;
  void BtnPressCancel() override;
  UINT BtnPressUp(int x, int y) override;
  BOOL CanDrag() const override { return FALSE; }
  void DrawButton(CDC* pDC, SECBtnDrawData* pData) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const override;
  // 0 minimise, 1 restore, 2 close, -1 none (or a disabled one).
  int HitPart(int x, int y) const;
  // HTMINBUTTON, HTMAXBUTTON, HTCLOSE or 0.
  int HitCode(int x, int y) const;
  BOOL IsPartEnabled(int nPart) const;
  int GetPressed() const { return m_nPressed; }

protected:
  CRect PartRect(int nPart) const;
  CWnd* ActiveChild() const;
  int m_cxBtn, m_cyBtn;
  int m_nPressed;
  BOOL m_bPressedShown;
  HTHEME m_hThemeWindow;
};

class SECCapMenuBtn : public SECTBMenuBtn {
public:
  SECCapMenuBtn();
  void AdjustSize() override {
    m_cx = 16;
    m_cy = 16;
  }
  void DrawButton(CDC* pDC, SECBtnDrawData* pData) override;
  BOOL CanDrag() const override { return FALSE; }
  HICON m_hIcon;
};
