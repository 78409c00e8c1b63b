// CVELKApp.h - the main program's application object: the logon state (data source, user,
// owner, naming scheme, data folder, languages), the daily log, the progress program, and
// the start-up that takes the process from nothing to a maximised main window with the map
// files open.
//
// Invariants:
//   V1. online goes 0 -> 1 once, after a successful database logon, and never back.
//   V2. The start state in the service table is written only after a successful logon, and
//       every end of the program after that write puts it back to 0 (runStateWritten).
//   V3. The single-instance mutex, once created, is held until the process ends.
//   V4. Texts built from the command line and the folders are bounded: the command line
//       by QV_CMDLINE_MAX, the progress program's path and command line by
//       QV_PROGRESS_CMD_MAX (a longer one is not started and the reason is logged).
//   V5. A database read or save that finds the busy flag held (QVBusyScope) does nothing but
//       tell why; it holds the flag itself through a scope, so every way out releases it (LoadFromDatabase, CVELKDoc::SaveToDatabase).
//   V6. During an external request no box or dialog is shown: the outcome goes to
//       requestResult and requestMessage instead (ReportDbFailure).
// States: constructed -> options parsed -> logged on (online 1) -> document open ->
//   main window up; every failing step ends the start-up (InitInstance FALSE).
#pragma once

#include <afxdb.h>
#include <afxmt.h>
#include <time.h>

#include "CQCBase.h"
#include "CQPlanLog.h"
#include "CQRegistry.h"
#include "QVAppOptions.h"
#include "QVProgram.h"
#include "QVServiceTables.h"

class CQVelkm;
class CQVelkd;
class CQMapKeyM;
class CQMapKeyD;
class CVELKDoc;
class CQDBAccess;
class CCallVelkEx3;
class CMainFrame;

enum { QV_PROGRESS_CMD_MAX = 512 };

// The logon outcomes of the database logon, in the order of the failure table.
enum QVLogonResult {
  QV_LOGON_OK = 1,
  QV_LOGON_END = 0,  // ended (the reason was shown or is silent by design)
};

enum { QV_EXIT_START_REFUSED = 1 };  // the exit code of a refused start

class CVELKApp : public CQCWinApp {
public:
  CVELKApp();
  ~CVELKApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  CString LoadMessage(UINT nID);
  void SetTracePoint(LPCSTR pszName);

  // ---- manual, About box (CVELKAppHelp.cpp, CVELKAppAbout.cpp) ----
  // Opens the manual at the topic's page (NULL: at its start) with the first viewer whose
  // App Paths key opens and whose document is installed; nothing while the viewer of the
  // last call still runs; a box when no viewer could be started.
  void ShowHelpTopic(LPCSTR pszTopic);
  // The manual page of a topic ("0" for any other topic).
  static CString HelpTopicPage(LPCSTR pszTopic);
  // The viewer's parameters: the quoted document path, with the page in front for the
  // readers (0, 1) and the topic's macro behind for the word processor (2).
  CString HelpParameters(int nViewer, LPCSTR pszDocument, LPCSTR pszTopic) const;
  // The About box's two texts: the product line and one line per component library.
  CString AboutTitleText() const;
  static CString AboutLibraryText();
  afx_msg void OnAppAbout();

  // ---- window layout (CVELKAppLayout.cpp), profile section "7.1\VIEWSVISIBLE" ----
  // Which child windows are visible and their placements, and the active one's kind.
  void SaveLayout(CMainFrame* pFrame);
  // Reopens the recorded kinds (not the parameter panes) in table order with their
  // placements and puts the active one on top; FALSE when a kind cannot open (the kinds
  // before it stay open).
  BOOL RestoreLayout(CMainFrame* pFrame);

  // ---- start-up steps (each one a piece of InitInstance; public for the tests) ----
  void ApplyCommandLine(LPCSTR pszCmdLine);  // step 2 without the installation folder
  void ReadInstallFolder();
  // The machine key whose "Path" names the installation folder (App Paths of the program).
  // Tests point it at a key of their own: App Paths is shared by every program of the
  // machine, and the engine libraries of other programs read it while they run.
  static const char* s_pszAppPathsKey;
  // Steps 3 and 4: the logon values from the options or the dialog. FALSE ends.
  BOOL TakeLogonValues();
  // Step 5: database logon, mutex, start-state check, run state. FALSE ends.
  BOOL LogonToDatabase();
  // Step 6: data folder and the map-file reset.
  BOOL PrepareDataFolder();  // FALSE when another program holds the folder's lock
  // Step 7 (dialog logon): the start-up picture for its time; the start-up waits meanwhile.
  // FALSE when the window could not be made (the start-up goes on).
  BOOL ShowSplash(UINT nMilliseconds = 3000);
  // Step 10: the one document. FALSE when no document could be made.
  BOOL OpenDocument();
  // Step 11 when the document did not open: resets the service tables, closes documents.
  void AbandonDocument();
  // Step 12: 1 started, 0 not (logged).
  int StartProgress();
  // Puts the start state back to 0 when this process wrote it (V2).
  void ResetRunState();
  // Steps 1 to 22 of the start; FALSE refuses the start (startMessage says why).
  BOOL StartUp();
  void LogRefusedStart();
  // Start-state check of step 5: TRUE to go on.
  BOOL CheckStartState();
  CQLogonValues GetLogonValues() const;

  // ---- database read (CVELKAppLoad.cpp) ----
  // Interactive 1 from the open command and the external requests 6 and 7 (the question
  // 155 only when no request runs), 0 at start-up. The outcome is in the data, the
  // messages and requestResult; the busy flag is released on every way out.
  void LoadFromDatabase(CDatabase& connection, int bInteractive);
  // The running external request's code (-1 for one without a code), 0 when none runs.
  int ExternalRequestCode() const;
  // The status block's run flag ('1'/'0') and command id; nothing without a master set.
  void SetRunStatus(int nRunning, int nCommandId);
  // A failure of a read or save: result 1 and the short text during a request, else a
  // warning box with the long text and the error text.
  void ReportDbFailure(UINT nRequestText, UINT nBoxText, UINT nCaption, const CString& strError);

  // ---- fix-ups after a read (QVLoadFixups.cpp) and before a save ----
  void MigrateAssignCodes();
  void AddMissingParams();
  void FixShiftTimes();
  void ConvertWeekdayCodes();
  // Base-calendar weekdays between the database's codes "SU".."SA" and the interface's
  // names (strings 2400..2406); nothing under the English interface.
  void ApplyWeekdayNames(BOOL bToNames);
  void NormaliseParams();
  void RecordSystemInfo();
  CString GetDataFolder() const;

  // ---- data link (QVDataLink.cpp) ----
  // The request byte of the control block when it names a request (1 to 8), else 0.
  int GetRequestCode();
  void SetRequestCode(int nValue);
  // One poll of the requests, on the data-link thread.
  void PollRequests(CDatabase& connection);

  // ---- members ----
  CString installFolder;
  CString dataSource;
  CString userName;
  CString password;
  CString owner;
  int dataLanguage;
  CString languageFolder;
  CString subFolder;
  int uiLanguage;
  HMODULE languageLibrary;
  int online;
  int commandLineLogon;
  int checkStartState;
  int restoreLayout;
  int listEditToggle;
  int listEditMode;
  int mapFileReset;
  int progressOption;
  int logonExtraField;
  int firstLoadDone;
  int requestPollSeconds;
  int batchClose, batchCloseSave;
  int requestResult;
  CString requestMessage;
  int closing;
  int documentOpen;
  int extCommand, extContext;  // options EX and EX2, handed to the main frame
  CMultiDocTemplate* docTemplate;
  CQVelkd* planSet;
  CQVelkm* masterSet;
  // Held by the user-interface thread while it closes and reopens the data sets' mappings (a
  // restore of a temporary, a reopen) and by the data-link thread while it reads or writes
  // the request byte of the master header: a poll never reaches into a header being
  // unmapped. Nothing else is done while it is held (no message is sent, no database read).
  CCriticalSection mappingLock;
  CQMapKeyD* planKeys;
  CQMapKeyM* masterKeys;
  __int64* openTime;
  CString* pageTexts[6];
  double* pagePercentage;
  int* pageColour;
  double* pageMargins[4];
  CQRegistry registryKey;
  CQPlanLog log;
  CQPlanLog* debugLog;
  HANDLE progressProcess;
  HANDLE manualViewer;
  CWinThread* dataLinkThread;
  CString dataLanguageCode;  // option L as given
  CString uiLanguageCode;    // option CU as given
  int uiLanguageGiven;
  CString progressCommandLine;  // the last one built (for the log and the tests)

  CDatabase mainDb;          // the main connection
  CDatabase requestDb;       // the connection of external requests
  HANDLE instanceMutex;      // V3
  int runStateWritten;       // V2
  // A start that ends before the main window: its reason goes to the day log and the
  // program ends with QV_EXIT_START_REFUSED, so that a starter from outside can tell.
  int startRefused = 0;
  CString startMessage;      // what the refusal showed (or would have shown)
  HANDLE folderLock = NULL;  // the data folder's lock (QVLockDataFolder), held to the end
  int noProcessParameters;   // 1 when the process-parameter definitions are missing
  int askBeforeUpdate;       // the automatic update asks first (until "以降、確認しない。")
  int updateAccepted;        // the last answer to that question
  // The calendar date: the current time when the program starts; the detailed-calendar page
  // opens on its month and writes day 1 of its last month back here when it closes.
  __time64_t calendarDate = _time64(NULL);

  // The save command (57603): the commit hint to the views, then the document's save. The
  // document routes the command here, so that it saves whatever window is active.
  afx_msg void OnFileSaveDb();

protected:
  afx_msg void OnFileOpenDb();
  afx_msg void OnAppExit();
  afx_msg void OnUpdateOnline(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

private:
  void ChooseUiLanguage();
  void ConfigureStore();
  BOOL CreateMainWindow();
  void WarnConnect(LPCSTR pszPrefix, const CString& strError);
  void WriteLogLine(LPCSTR pszText);
  BOOL AskLoadChoice(int& bFullRead);
  void FinishLoad(CDatabase& db, CQDBAccess& access, int bInteractive, CCallVelkEx3& ext);
};

// The application object; the view folders ask QVProgram.h instead.
CVELKApp* QVGetApp();
// The engine status block's progress text (at most 127 characters) and its two counters;
// nothing while no master set is open.
void SetProgressText(LPCSTR pszText, int nValue1, int nValue2);
// The FileVersion text of a module's version resource, "" when it has none: under the first
// translation, or under the neutral Unicode block.
CString QVModuleFileVersion(HMODULE hModule, bool bFirstTranslation);
