// CChildFrame.h - the MDI child frame each view kind lives in. It knows its kind (the
// kind's command id), titles itself from the kind's string, and frees its kind's row of
// the main window's table when it goes, so the kind can be opened again.
#pragma once

#include "SECMDIChildWnd.h"

class CChildFrame : public SECMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
public:
  CChildFrame();
  ~CChildFrame() override;

  // The title from the string of the kind (up to its first line feed), "不明なビュー" when
  // the kind has none; "*" follows while the active view holds unsaved edits
  // (IQVPendingEdits).
  void UpdateTitle();
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // Shown for the first time inside the main window's client area: a form sized to its
  // template at a cascaded place would otherwise reach below it, its buttons out of reach.
  void ActivateFrame(int nCmdShow = -1) override;

  int viewKindId;

protected:
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  DECLARE_MESSAGE_MAP()
};

// The rectangle a frame takes inside a client rectangle: moved back towards the top-left
// corner as far as it must, cut only where it is larger than the client area.
CRect QVFitFrameRect(const CRect& rcFrame, const CRect& rcClient);
