// CMainFrame.h - the main window: an MDI frame of the frame library holding the view-kind
// table (every kind of MDI child the program can open, known by its menu command), the
// planning command dispatcher, the timers of the settings poll, the automatic update and
// the request poll, and the shutdown with the data-link handshake.
//
// Invariants:
//   F1. At most one child frame of each view kind exists; a kind's row names its open frame
//       (set by OpenNewView, cleared by the child frame when it goes).
//   F2. A kind without a view class opens nothing and says "not available" to the user and
//       the log (NotAvailable); the program gives every kind that is no pane its view at
//       start, so only a test's table without views meets it.
//   F3. Each timer is one-shot: its handler kills it first and re-arms it explicitly.
//   F4. Only a request that came from outside writes the request table, and only while the
//       table still holds that request (QVAnswerPlanRequest), and only it clears the control
//       block's request byte; in-program runs (menu, views: RunPlanning) touch neither and
//       send HINT_APPLY_EDITS before the engine runs.
//   F5. No box or dialog shows while an external request or a batch close runs.
//   F6. The close waits for the data-link thread while dispatching sent messages, and no
//       request runs once the close has begun (closing): it stays in the table.
//   F7. The frame is the program's shell (QVShell.h): views reach it through QVShellOf, never
//       by casting the main window. A jump to a kind with a view lands on the view's
//       IQVJumpTarget::Locate (every target kind's view is one); a kind without a view says
//       "not available" (F2).
#pragma once

#include "QVShell.h"
#include "SECMDIFrameWnd.h"
#include "SECStatusBar.h"
#include "SECToolBarManager.h"

class CDatabase;

// One view kind: its command, its layout key, its menu text, the run-time class of its view
// (NULL until the program registers it at start) and its open frame.
struct _viewkind {
  UINT cmdId;
  LPCSTR viewKey;
  LPCSTR menuText;
  CRuntimeClass* viewClass;
  CFrameWnd* frame;
};

enum { QV_VIEWKIND_COUNT = 46 };

class CGXGridCore;
class CQTimeScaleView;

class CMainFrame : public SECMDIFrameWnd, public QVShell {
  DECLARE_DYNCREATE(CMainFrame)
public:
  CMainFrame();
  ~CMainFrame() override;

  // ---- view-kind table (CMainFrameViews.cpp) ----
  static int GetViewKindCount() { return QV_VIEWKIND_COUNT; }
  static _viewkind* GetViewInf(int nIndex);
  static _viewkind* GetViewInf(UINT nCmdId);
  // Gives a kind its view class (the program's registrations at start; stand-ins in tests).
  static void SetViewClass(UINT nCmdId, CRuntimeClass* pClass);
  UINT GetViewIDAct(CView* pView) const;
  int GetVisibleViewCount() const;
  CFrameWnd* OpenNewView(UINT nCmdId, BOOL bLockUpdate);
  void OnViewChildWnds(UINT nCmdId);
  LRESULT FindJob(UINT nCmdId, WPARAM wParam, LPARAM lParam);
  // ---- the shell of the views (QVShell.h) ----
  BOOL RunPlanning(int nCode, QVPlanOrigin origin) override;
  CFrameWnd* OpenView(UINT nKind) override;
  void FindJob(UINT nKind, LPCSTR pszJob) override;
  BOOL ShowIn(UINT nKind, const QVShowInWhat& what) override;
  BOOL NotAvailable(LPCSTR pszText) override;
  CVELKDoc* Document() override;
  BOOL IsExtensionContextOn() override { return m_bExtContext != 0; }
  void CloseAllViews();
  // The parameter pane number of a child title (1 resource Gantt .. 12 stock data), -1 else.
  static int SaveChildTitle(LPCSTR pszTitle);
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The ウィンドウ menu (the popup holding すべて閉じる) is the one the MDI client lists the
  // open windows in: it holds none of the framework's window commands it is otherwise found by.
  HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
  // The preview-mode switch: previewMode follows it, so that a close during the preview
  // ends the preview instead of the program.
  void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) override;
  // The jump's target kind and the column its view is searched in; FALSE for an unknown jump.
  static BOOL JumpTarget(UINT nJump, UINT& nKind, CString& strColumn);
  // The key a jump hands its target view: the translated key, the column, the Gantt mode.
  static QVJumpKey JumpKeyOf(UINT nJump, LPCSTR pszKey);
  // Opens or activates the target kind and lets its view locate the key; a view that does
  // not hold it says so; a kind without a view goes to the jump-search hook.
  QVJumpResult JumpToView(UINT nJump, LPCSTR pszKey) override;
  // Opens or activates the resource Gantt and scrolls it to the resource's row (the first
  // row when none shows it) and the time's column (CMainFrameShowIn.cpp).
  void ShowInResGantt(LPCSTR pszResCode, __time64_t t);
  void ShowInTimeView(UINT nKind, LPCSTR pszResCode, __time64_t t) override;
  static DWORD TimeToShownColumn(CGXGridCore& grid, CQTimeScaleView* pScale, __time64_t t);
  // 1 when the database accepted the write probe (planning is allowed).
  static BOOL IsDatabaseWritable();

  // ---- planning dispatcher (CMainFrameScheme.cpp) ----
  void SchemeProc(CDatabase& connection, UINT nCommand);
  // The debug count of a levelling command from the parameters (0 when none).
  static int DebugCount(UINT nCommand);
  LRESULT OnExeCommond(WPARAM wParam, LPARAM lParam);

  // ---- timers (CMainFrameTimers.cpp) ----
  int CheckMemoryAndRead(CDatabase& connection);
  int CheckUpdateTime(CDatabase& connection);
  void s_DBRead(CDatabase& connection);
  static int CheckMemUpdate();
  UINT_PTR ArmTimer(UINT nId, UINT nElapse);
  // A long grid operation (sort, paste) runs on this thread: it pumps messages, so timers and
  // sent requests arrive inside it, and nothing may change the data under it then.
  static BOOL LongOperationRunning();
  enum { LONG_OPERATION_RETRY_MS = 1000 };  // a timer put off by a long operation tries again

  // ---- members ----
  CString m_strDataSourceTitle;
  int m_bExtCommand;    // keeps the extension command 33082
  int m_bExtContext;    // the Gantt views offer the extension context command 32884
  int externalRun;      // 1 while an external request runs: no box or dialog is shown
  int externalRequest;  // the code of that request
  CString externalRequestText;  // its plan request text as read from the table ("" otherwise)
  int previewMode;
  int parameterPane;
  int timeScaleKind;
  BYTE noProcessParameters;
  CWnd* activatedChild;
  UINT_PTR autoReadTimer;     // 1163
  UINT_PTR autoUpdateTimer;   // 1164
  int autoUpdateInterval;     // the automatic update's interval in ms, 0 when off
  UINT_PTR requestPollTimer;  // 1184, the last interval it was armed with (ms), for the tests
  int requestsRun;            // requests carried out (UM_EXECUTEREQUEST), for the tests
  SECStatusBar m_wndStatusBar;
  class CQMessageB* messageBar = nullptr;  // the message bar, NULL without an application object
  SECToolBarManager* m_pToolBarManager;  // owns the toolbars' definitions and images

protected:
  afx_msg void OnUpdateFileNew(CCmdUI* pCmdUI);
  afx_msg void OnFileNew();
  afx_msg void OnScheme(UINT nID);
  afx_msg void OnUpdateScheme(CCmdUI* pCmdUI);
  afx_msg void OnSchemeMrp();
  afx_msg void OnSchemeStock();
  afx_msg void OnViewKindRange(UINT nID);
  afx_msg void OnUpdateViewKindRange(CCmdUI* pCmdUI);
  afx_msg void OnProcParamView();
  afx_msg void OnUpdateProcParamView(CCmdUI* pCmdUI);
  void OnViewKind(UINT nID);
  afx_msg void OnCloseAllViews();
  afx_msg void OnUpdateCloseAllViews(CCmdUI* pCmdUI);
  afx_msg void OnJump(UINT nID);
  afx_msg void OnCalendarSheet();
  afx_msg void OnPageSetup();
  afx_msg void OnUpdateTimeScale(CCmdUI* pCmdUI);
  afx_msg void OnTimeScale();
  afx_msg void OnExtensionCommand();
  afx_msg void OnUpdateExtensionCommand(CCmdUI* pCmdUI);
  afx_msg void OnRemoveMasters();
  afx_msg void OnUpdateRemoveMasters(CCmdUI* pCmdUI);
  afx_msg void OnOtherPart(UINT nID);
  afx_msg void OnHelpStart();
  afx_msg void OnMessageBar();
  afx_msg void OnUpdateMessageBar(CCmdUI* pCmdUI);
  afx_msg void OnTempSave();
  afx_msg void OnTempRestore();
  afx_msg void OnHelpSearch();
  afx_msg void OnCustomize();
  BOOL CreateToolBars();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnClose();
  afx_msg LRESULT OnRearmRequestPoll(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void OnSettingPoll();
  void OnAutoUpdate();
  void StopDataLink();
  BOOL ConfirmClose();
  void RunExternalRequest(int nCode);
  // The run itself; bConfirm asks the confirmation of an in-program run. TRUE when the
  // engine ran.
  BOOL SchemeRun(CDatabase& connection, UINT nCommand, BOOL bConfirm);
  void AnswerExternalRequest(CDatabase& connection, int nCode);
  // A box (or, for an outside request, the answer's text) when an assignment run placed no job.
  void ReportNothingPlaced(UINT nCommand, BOOL bExternal);
};
