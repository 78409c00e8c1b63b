// WinTestApp.h - the test program's application object, which also takes part in command
// routing (the last target of a frame).
#pragma once

#include <afxwin.h>

class CTestWinApp : public CWinApp {
public:
  CTestWinApp() : CWinApp("AfxWinTests") {}
  int m_nAppCommands = 0;
  afx_msg void OnAppCommand() { m_nAppCommands++; }
  DECLARE_MESSAGE_MAP()
};

extern CTestWinApp theTestApp;
