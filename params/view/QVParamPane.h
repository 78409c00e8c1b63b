// QVParamPane.h - the one shape of the two parameter panes of the shell (the Parameter View
// and the Process Parameter View): a docking bar made with the main frame, docked at its left
// edge and registered for auto-hiding; shown and hidden by the pane toggle, reloaded after
// every read of the database, asked whether edits are pending.
//
// A pane is CQParamPane<Traits>; Traits names the bar class (Wnd), its dialog template
// (kDialog), its caption (Title()), its row on the left dock (kDockRow) and three steps:
//   BOOL Init(Wnd&, const CString& strFolder)  reads the definition files of the language
//                                              folder; FALSE leaves the pane unmade
//   int Close(Wnd&)                            asks before hiding; 1 lets the bar hide
//   void Show(Wnd&, int nViewKind)             prepares a hidden bar before it shows
// Invariants: a made pane owns its bar window until it is destroyed; Toggle hides a shown bar
// only when Close answers 1.
#pragma once

#include <afxwin.h>

#include "CQCBase.h"
#include "QVAppRes.h"
#include "QVHooks.h"
#include "QVProgram.h"
#include "QVShell.h"
#include "SECMDIFrameWnd.h"

// The language folder of the installation the parameter definitions are read from.
inline CString QVParamLanguageFolder() {
  CString strFolder = QVInstallFolder();
  if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\" && strFolder.Right(1) != "/") strFolder += "\\";
  return strFolder + QVLoadText(IDS_QV_LANGUAGE_FOLDER);
}

template <class Traits>
class CQParamPane : public IQVPane {
public:
  typedef typename Traits::Wnd Wnd;

  explicit CQParamPane(CFrameWnd* pOwner) : m_pOwner(pOwner) {}
  ~CQParamPane() override {
    if (m_wnd.GetSafeHwnd() != NULL) m_wnd.DestroyWindow();
  }

  // Creation step of the main frame: FALSE (and no pane) when the bar, its panes or its grid
  // cannot be made.
  BOOL Create() {
    if (m_pOwner == NULL) return FALSE;
    const UINT nId = SECControlBar::FindUnusedBarID(m_pOwner, AFX_IDW_CONTROLBAR_FIRST + 32);
    if (nId == 0 || !m_wnd.Create(m_pOwner, Traits::kDialog, kBarStyle, kBarExStyle, nId)) return FALSE;
    m_wnd.SetWindowText(Traits::Title());
    if (!Traits::Init(m_wnd, QVParamLanguageFolder())) return FALSE;
    m_wnd.EnableDocking(CBRS_ALIGN_ANY);
    if (SECMDIFrameWnd* pFrame = dynamic_cast<SECMDIFrameWnd*>(m_pOwner))
      pFrame->DockControlBarEx(&m_wnd, AFX_IDW_DOCKBAR_LEFT, Traits::kDockRow, 1, 0.5f, Wnd::TITLE_WIDTH);
    m_wnd.AttachAutoHideBars();
    return TRUE;
  }

  BOOL Toggle(int nViewKind) override {
    if (m_wnd.IsWindowVisible()) {
      if (Traits::Close(m_wnd) != 1) return FALSE;
      m_pOwner->ShowControlBar(&m_wnd, FALSE, FALSE);
      return TRUE;
    }
    Traits::Show(m_wnd, nViewKind);
    m_pOwner->ShowControlBar(&m_wnd, TRUE, FALSE);
    return TRUE;
  }
  BOOL IsShown() override { return m_wnd.GetSafeHwnd() != NULL && m_wnd.IsWindowVisible(); }
  BOOL Reload() override {
    m_wnd.ReloadParameters();
    return TRUE;
  }
  BOOL IsModified() override { return m_wnd.HasPendingEdits(); }

private:
  static constexpr DWORD kBarStyle = 0x40001424;
  static constexpr DWORD kBarExStyle = 0x10F61;

  Wnd m_wnd;
  CFrameWnd* m_pOwner;
};
