// CMainFrame.h - the main window: an MDI frame of the frame library with the data-source
// title and the extension flags the start-up hands over. Its bars, views and commands
// arrive with the main frame's own work; until then it is the bare frame.
#pragma once

#include "SECMDIFrameWnd.h"

class CMainFrame : public SECMDIFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
public:
  CMainFrame();

  CString m_strDataSourceTitle;
  int m_bExtCommand;   // keeps the extension command 33082
  int m_bExtContext;   // the Gantt views offer the extension context command 32884
  int externalRun;     // 1 while an external request runs: no box or dialog is shown
  int externalRequest; // the code of that request

protected:
  afx_msg void OnUpdateFileNew(CCmdUI* pCmdUI);
  afx_msg void OnFileNew();
  DECLARE_MESSAGE_MAP()
};
