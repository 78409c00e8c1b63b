// CVELKAppLayout.cpp - which child windows were open and where: written by the main frame's
// close, read back at the end of the start-up (profile section "7.1\VIEWSVISIBLE").
#include "CVELKApp.h"

#include "CQHint.h"

#include "CMainFrame.h"

namespace {

// Stores the open child windows as integers in the profile and rebuilds them from there.
// SaveLayout writes a shown flag under each kind's viewKey and, for shown windows, ten placement
// values under that key plus a field suffix. RestoreLayout walks the same kinds, opens the flagged
// ones through the main frame, applies their values and finally raises the window recorded as
// active.
const char kCVELKAppLayoutSection[] = "7.1\\VIEWSVISIBLE";
const char kCVELKAppLayoutTop[] = "TOPLEVELID";
// The placement record's fields, in record order, by the suffix of their profile keys.
const char* const kCVELKAppLayoutFields[] = {"FLG", "SCD", "MIX", "MIY", "MAX", "MAY", "LEF", "TOP", "RIG", "BOT"};

// The parameter panes are recorded but never reopened.
bool CVELKAppLayoutIsPane(UINT nCmdId) { return nCmdId == 32784 || nCmdId == 32770; }

// The order must match kCVELKAppLayoutFields and CVELKAppLayoutFromValues: v[0] is flags, v[1]
// showCmd, v[2] to v[5] the two points, v[6] to v[9] the normal rectangle.
void CVELKAppLayoutToValues(const WINDOWPLACEMENT& wp, int v[10]) {
  const int values[10] = {static_cast<int>(wp.flags),  static_cast<int>(wp.showCmd), wp.ptMinPosition.x,
                          wp.ptMinPosition.y,          wp.ptMaxPosition.x,          wp.ptMaxPosition.y,
                          wp.rcNormalPosition.left,    wp.rcNormalPosition.top,     wp.rcNormalPosition.right,
                          wp.rcNormalPosition.bottom};
  for (int i = 0; i < 10; ++i) v[i] = values[i];
}

void CVELKAppLayoutFromValues(const int v[10], WINDOWPLACEMENT& wp) {
  wp = WINDOWPLACEMENT{};
  wp.length = sizeof(wp);
  wp.flags = static_cast<UINT>(v[0]);
  wp.showCmd = static_cast<UINT>(v[1]);
  wp.ptMinPosition = {v[2], v[3]};
  wp.ptMaxPosition = {v[4], v[5]};
  wp.rcNormalPosition = {v[6], v[7], v[8], v[9]};
}

}  // namespace

void CVELKApp::SaveLayout(CMainFrame* pFrame) {
  if (!pFrame || !pFrame->GetSafeHwnd()) return;
  CWnd* pActive = pFrame->MDIGetActive();
  // Stays -1 when no shown child is the active one.
  int nTop = -1;
  for (int i = 0; i < CMainFrame::GetViewKindCount(); ++i) {
    const _viewkind* pKind = CMainFrame::GetViewInf(i);
    CFrameWnd* pChild = pKind->frame;
    const bool bShown = pChild && pChild->GetSafeHwnd() && pChild->IsWindowVisible();
    if (bShown && pChild == pActive) nTop = static_cast<int>(pKind->cmdId);
    WriteProfileInt(kCVELKAppLayoutSection, pKind->viewKey, bShown ? 1 : 0);
    // A hidden kind keeps its older placement values in the profile; its 0 flag makes the restore
    // pass over them.
    if (!bShown) continue;
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    pChild->GetWindowPlacement(&wp);
    int v[10];
    CVELKAppLayoutToValues(wp, v);
    for (int f = 0; f < 10; ++f)
      WriteProfileInt(kCVELKAppLayoutSection, CString(pKind->viewKey) + kCVELKAppLayoutFields[f], v[f]);
  }
  WriteProfileInt(kCVELKAppLayoutSection, kCVELKAppLayoutTop, nTop);
}

BOOL CVELKApp::RestoreLayout(CMainFrame* pFrame) {
  if (!pFrame || !pFrame->GetSafeHwnd()) return FALSE;
  // Holds back drawing while the windows open and move; each return from here on has to unlock
  // first.
  pFrame->LockWindowUpdate();
  const int nTop = static_cast<int>(GetProfileInt(kCVELKAppLayoutSection, kCVELKAppLayoutTop, -1));
  CFrameWnd* pTopFrame = NULL;
  WINDOWPLACEMENT wpTop = {};
  for (int i = 0; i < CMainFrame::GetViewKindCount(); ++i) {
    const _viewkind* pKind = CMainFrame::GetViewInf(i);
    if (CVELKAppLayoutIsPane(pKind->cmdId)) continue;
    if (!GetProfileInt(kCVELKAppLayoutSection, pKind->viewKey, 0)) continue;
    CFrameWnd* pChild = pFrame->OpenNewView(pKind->cmdId, FALSE);
    // One view that fails to open ends the restore: those already opened stay, and none is raised.
    if (!pChild) {
      pFrame->UnlockWindowUpdate();
      return FALSE;
    }
    int v[10];
    for (int f = 0; f < 10; ++f) {
      // A missing FLG reads as -1, and the window then stays where OpenNewView put it.
      const int nDefault = f == 0 ? -1 : f == 1 ? SW_SHOW : 0;
      v[f] = static_cast<int>(
          GetProfileInt(kCVELKAppLayoutSection, CString(pKind->viewKey) + kCVELKAppLayoutFields[f], nDefault));
    }
    if (v[0] == -1) continue;
    WINDOWPLACEMENT wp;
    CVELKAppLayoutFromValues(v, wp);
    pChild->SetWindowPlacement(&wp);
    if (CView* pView = pChild->GetActiveView()) pView->SendMessage(UM_RESTORELEFTCOL);
    if (static_cast<int>(pKind->cmdId) == nTop) {
      pTopFrame = pChild;
      wpTop = wp;
    }
  }
  // Done after the loop, since windows opened later could otherwise cover this one.
  if (pTopFrame) {
    pTopFrame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    pTopFrame->SetWindowPlacement(&wpTop);
  }
  pFrame->UnlockWindowUpdate();
  return TRUE;
}
