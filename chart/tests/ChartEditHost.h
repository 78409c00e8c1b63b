// ChartEditHost.h - driving the chart editor and its modal dialogs in tests: a thread timer that
// answers the next modal window inside its loop, and the editor made modeless over a chart.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SRGraph.h"
#include "SRGraphEditDialog.h"

// Answers the next modal window of this thread: a dialog (class #32770) other than the
// excluded one, or a pop-up menu (class #32768). The answer runs in a thread timer, which
// the modal loop dispatches.
struct ModalAnswer {
  static ModalAnswer*& Current() {
    static ModalAnswer* p = NULL;
    return p;
  }
  ModalAnswer(HWND hExclude, const char* pszClass, std::function<void(HWND)> answer)
      : m_hExclude(hExclude), m_strClass(pszClass), m_answer(std::move(answer)) {
    Current() = this;
    m_nTimer = ::SetTimer(NULL, 0, 20, &ModalAnswer::OnTimer);
  }
  ~ModalAnswer() {
    ::KillTimer(NULL, m_nTimer);
    Current() = NULL;
  }
  static BOOL CALLBACK Find(HWND h, LPARAM lp) {
    ModalAnswer* self = reinterpret_cast<ModalAnswer*>(lp);
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    if (h == self->m_hExclude || !::IsWindowVisible(h) || self->m_strClass != cls) return TRUE;
    self->m_hFound = h;
    return FALSE;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    ModalAnswer* self = Current();
    if (self == NULL || self->m_bDone) return;
    self->m_hFound = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), &ModalAnswer::Find, reinterpret_cast<LPARAM>(self));
    if (self->m_hFound == NULL) return;
    self->m_bDone = true;
    self->m_answer(self->m_hFound);
  }
  HWND m_hExclude;
  std::string m_strClass;
  std::function<void(HWND)> m_answer;
  UINT_PTR m_nTimer = 0;
  HWND m_hFound = NULL;
  bool m_bDone = false;
};

// The editor, made modeless over a chart, with helpers to click items and send commands.
struct EditHost {
  explicit EditHost(SRGraph* g) {
    dlg.m_pGraph = g;
    EXPECT_TRUE(dlg.Create(IDD_SRG_EDIT_DIALOG));
    dlg.ShowWindow(SW_SHOWNOACTIVATE);
  }
  ~EditHost() { dlg.DestroyWindow(); }
  CTreeCtrl& Tree() { return dlg.m_tree; }
  // A button press on the item, as the user makes it (the button-up is queued first, since
  // the control's own handling waits for it).
  void Click(HTREEITEM h, bool bRight = false) {
    Tree().EnsureVisible(h);
    RECT rc;
    ASSERT_TRUE(Tree().GetItemRect(h, &rc, TRUE));
    LPARAM at = MAKELPARAM(rc.left + 2, (rc.top + rc.bottom) / 2);
    // The real pointer goes to the item too: the tree control follows it while it tells a
    // click from a drag, and the context menu request it sends carries its position (left on
    // the caption, the dialog would open its system menu instead).
    POINT pt = {rc.left + 2, (rc.top + rc.bottom) / 2};
    Tree().ClientToScreen(&pt);
    ::SetCursorPos(pt.x, pt.y);
    Tree().SendMessage(WM_MOUSEMOVE, 0, at);
    Tree().PostMessage(bRight ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    Tree().SendMessage(bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, bRight ? MK_RBUTTON : MK_LBUTTON, at);
    Pump();
  }
  void DoubleClick(HTREEITEM h) {
    Click(h);
    NMHDR nm = {Tree().GetSafeHwnd(), IDC_SRG_EDIT_TREE, (UINT)NM_DBLCLK};
    dlg.SendMessage(WM_NOTIFY, IDC_SRG_EDIT_TREE, (LPARAM)&nm);
  }
  void Command(UINT nID) { dlg.SendMessage(WM_COMMAND, nID, 0); }
  void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  }
  // The tree in pre-order, one entry per item: depth, image (kind) and text.
  std::vector<std::string> Outline() {
    std::vector<std::string> out;
    std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM h, int depth) {
      for (; h != NULL; h = Tree().GetNextSiblingItem(h)) {
        int img = 0, sel = 0;
        Tree().GetItemImage(h, img, sel);
        out.push_back(std::string(depth, '.') + std::to_string(img) + ":" + (LPCSTR)Tree().GetItemText(h));
        walk(Tree().GetChildItem(h), depth + 1);
      }
    };
    walk(Tree().GetRootItem(), 0);
    return out;
  }
  // The n-th component item under the header.
  HTREEITEM ComponentItem(int n) {
    HTREEITEM h = Tree().GetChildItem(dlg.m_hHeader);
    while (h != NULL && n-- > 0) h = Tree().GetNextSiblingItem(h);
    return h;
  }
  SRGraphEditDialog dlg;
};

// Answers the modal windows of this thread in steps: each step waits for the property sheet
// (a dialog with a tab control) or for any other dialog, and acts on it once.
struct SheetSteps {
  struct Step {
    bool bSheet;
    std::function<void(HWND)> act;
  };
  static SheetSteps*& Current() {
    static SheetSteps* p = NULL;
    return p;
  }
  SheetSteps(HWND hExclude, std::vector<Step> steps) : m_hExclude(hExclude), m_steps(std::move(steps)) {
    Current() = this;
    m_nTimer = ::SetTimer(NULL, 0, 20, &SheetSteps::OnTimer);
  }
  ~SheetSteps() {
    ::KillTimer(NULL, m_nTimer);
    Current() = NULL;
  }
  static BOOL CALLBACK Find(HWND h, LPARAM lp) {
    SheetSteps* self = reinterpret_cast<SheetSteps*>(lp);
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    if (h == self->m_hExclude || !::IsWindowVisible(h) || std::string(cls) != "#32770") return TRUE;
    const bool bSheet = ::FindWindowExA(h, NULL, "SysTabControl32", NULL) != NULL;
    if (bSheet != self->m_steps[self->m_nDone].bSheet) return TRUE;
    self->m_hFound = h;
    return FALSE;
  }
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    SheetSteps* self = Current();
    if (self == NULL || self->m_nDone >= self->m_steps.size()) return;
    self->m_hFound = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), &SheetSteps::Find, reinterpret_cast<LPARAM>(self));
    if (self->m_hFound == NULL) return;
    self->m_steps[self->m_nDone++].act(self->m_hFound);
  }
  size_t Done() const { return m_nDone; }
  HWND m_hExclude;
  std::vector<Step> m_steps;
  UINT_PTR m_nTimer = 0;
  HWND m_hFound = NULL;
  size_t m_nDone = 0;
};
