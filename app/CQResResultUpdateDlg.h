// CQResResultUpdateDlg.h - the wait window (template 123): a modeless top-level dialog that
// tells the user what a long synchronous step is doing. Only the message line (1071) shows;
// it spans the client area less 10 pixels a side, vertically centred, placed in pixels so
// that it stays centred whatever the dialog-unit size. No buttons, no input.
//
// Callers keep the object on their stack: Create, ShowWindow, caption and message, the step,
// then DestroyWindow on every way out (QVWaitWindow does all of it).
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

class CQResResultUpdateDlg : public CDialog {
  DECLARE_DYNCREATE(CQResResultUpdateDlg)
public:
  CQResResultUpdateDlg();
  ~CQResResultUpdateDlg() override;

  BOOL Create();
  BOOL OnInitDialog() override;

  CProgressCtrl m_progress;  // 1224
  CStatic m_contents;        // 1223
  CStatic m_message;         // 1071

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The protocol of every caller in one object: shown at construction with its caption and
// message, destroyed by Close or at the end of the scope, whichever comes first.
class CQWaitWindow {
public:
  CQWaitWindow(LPCSTR pszCaption, LPCSTR pszMessage);
  ~CQWaitWindow() { Close(); }
  CQWaitWindow(const CQWaitWindow&) = delete;
  CQWaitWindow& operator=(const CQWaitWindow&) = delete;

  void Close();
  HWND GetSafeHwnd() const { return m_dlg.GetSafeHwnd(); }

private:
  CQResResultUpdateDlg m_dlg;
};
