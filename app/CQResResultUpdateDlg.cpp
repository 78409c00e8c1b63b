// CQResResultUpdateDlg.cpp - the wait window.
#include "CQResResultUpdateDlg.h"

#include "QVAppRes.h"

// Shows a modeless window with one message while the program works. CQWaitWindow creates the
// dialog, shows it and sets both texts; OnInitDialog has by then hidden the other two controls and
// placed the message. Close takes the window down early.
IMPLEMENT_DYNCREATE(CQResResultUpdateDlg, CDialog)

CQResResultUpdateDlg::CQResResultUpdateDlg() : CDialog(IDD_QV_WAIT, NULL) {}

CQResResultUpdateDlg::~CQResResultUpdateDlg() {
  m_message.DestroyWindow();
  m_contents.DestroyWindow();
  m_progress.DestroyWindow();
  DestroyWindow();
}

BOOL CQResResultUpdateDlg::Create() { return CDialog::Create(IDD_QV_WAIT, NULL); }

void CQResResultUpdateDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WAIT_PROGRESS, m_progress);
  DDX_Control(pDX, IDC_WAIT_CONTENTS, m_contents);
  DDX_Control(pDX, IDC_WAIT_MESSAGE, m_message);
}

BOOL CQResResultUpdateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_contents.ModifyStyle(WS_VISIBLE, 0);
  m_progress.ModifyStyle(WS_VISIBLE, 0);
  m_message.ModifyStyle(0, WS_VISIBLE);
  CRect rc;
  GetClientRect(&rc);
  // Centres the 20-pixel line: a client area 100 high puts its top at 40.
  m_message.MoveWindow(rc.left + 10, rc.top + rc.Height() / 2 - 10, rc.Width() - 20, 20, TRUE);
  return TRUE;
}

CQWaitWindow::CQWaitWindow(LPCSTR pszCaption, LPCSTR pszMessage) {
  if (!m_dlg.Create()) return;
  m_dlg.ShowWindow(SW_SHOW);
  m_dlg.SetWindowText(pszCaption);
  m_dlg.m_message.SetWindowText(pszMessage);
}

void CQWaitWindow::Close() {
  // The check makes a second Close, or one after a failed Create, do nothing.
  if (m_dlg.GetSafeHwnd()) m_dlg.DestroyWindow();
}
