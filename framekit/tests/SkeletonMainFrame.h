// SkeletonMainFrame.h - a main frame that does what the program's main frame does with the
// library: the gradient draw style, four dock bars, a message bar along the bottom, two
// parameter panes sharing row 1 of the left dock bar, auto-hide for all three, the layout
// "QvBar7" loaded at the end of its creation and saved when it closes, and an MDI child.
#pragma once

#include "SECDialogBar.h"
#include "SECMDIChildWnd.h"
#include "SECMDIFrameWnd.h"

#define ID_SKELETON_MESSAGEBAR 0xE820
#define ID_SKELETON_PANE1 0xE821
#define ID_SKELETON_PANE2 0xE822

// The extended styles of the message bar and of the panes.
#define SKELETON_MESSAGEBAR_STYLE 0x10F11
#define SKELETON_PANE_STYLE 0x10F61

class CSkeletonMainFrame : public SECMDIFrameWnd {
  DECLARE_DYNCREATE(CSkeletonMainFrame)
public:
  CSkeletonMainFrame();
  // The frame's MDI child (the program opens its documents in them).
  SECMDIChildWnd* OpenChild();
  SECControlBar* m_pMessageBar = NULL;
  SECDialogBar* m_pPanes[2] = {NULL, NULL};

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()
};
