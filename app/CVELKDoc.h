// CVELKDoc.h - the program's one document: the master and plan sets of memory-mapped
// tables with their key indexes, the page-setup values of printing, and the lists of lots
// and resource codes that edits changed.
//
// Invariants:
//   D1. At most one document is current (QVGetAppDoc); a second one is refused.
//   D2. documentOpen (of the application) is 1 only when every open stage succeeded; a
//       failed stage closes what was opened and leaves the map files as they are, and its
//       reason is the start's refusal text (a box for a planner at the logon dialog).
//   D6. A table the open had to cut to its file (V5 of CQVelkSet.h) is named to the planner
//       in a box and the day log; the start-up load reads it again and no save writes its
//       remains. ReopenSets takes no such files.
//   D3. changedLots and engineResultCodes hold no two byte-wise equal entries.
//   D4. The page setup is read from the registry at open (missing values get their
//       defaults, the numeric ones written back) and all eleven values written at close.
//   D5. Closing asks nothing about the document itself: an unattended close (the stop
//       requests) never waits for an answer.
//   CheckInvariants checks D1 and D3 with QV_CHECK.
#pragma once

#include <afxtempl.h>

#include "CQCBase.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"

#define QV_PAGESETUP_KEY "Software\\BRENMOOR\\Quorvane\\7.1\\PageSetup"

// The map-file type this program writes and the ones it refuses.
#define QV_MAPTYPE "NML53"

class CVELKApp;
class CDatabase;

class CVELKDoc : public CQCDocument {
  DECLARE_DYNCREATE(CVELKDoc)
public:
  CVELKDoc();
  ~CVELKDoc() override;

  BOOL OnNewDocument() override;
  BOOL CanCloseFrame(CFrameWnd* pFrame) override;
  void OnCloseDocument() override;
  // The document is never a file: the grid views mark it modified whenever they set their
  // cells, and the plan's unsaved tables are asked about by the main window's close (their
  // modified words), so the framework's "save the file?" question is never put (D5).
  BOOL SaveModified() override;

  // The save command, the save on close and the external request 8 (CVELKDocSave.cpp).
  // An extension answering non-zero to event 14 keeps the database as it is (a request
  // then hears result 1); a failed save leaves the database as it was and is reported.
  void SaveToDatabase(CDatabase& connection);
  // The close of a planner who saves nothing: the settings the program stored for the user
  // (a view's time scale, scroll position, column widths) are written alone, when they are
  // the parameter table's only change, so that the next start shows the views as they were
  // left. Nothing is asked: a table another program saved since the load, an extension's
  // veto or a failure leaves the database as it is (the day log says why).
  void SaveProgramSettings();

protected:
  // The save command (57603) is the database save whatever window is active: the command
  // reaches the active view's document before the application, and the framework's own file
  // save of a document would ask for a file name instead.
  afx_msg void OnFileSaveDb();
  afx_msg void OnUpdateFileSaveDb(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

public:

  void AddChangedLotKey(LPCSTR pszKey);
  void AddChangedLotRecord(const _lot& rec);
  void AddChangedLot(LPCSTR pszCode, int nNumber);
  // A buffer of nSlots codes of 17 bytes, read up to its first empty code and never past
  // nSlots. A buffer with every slot used may have left codes out: the list is then emptied,
  // which its readers take as every resource changed. Every call moves engineResultStamp on:
  // the views read the codes of a stamp they have not read yet, and none of them empties the
  // list (every open Gantt reads the same codes).
  void AddEngineResultCodes(const char* pCodes, int nSlots);

  // Closes both data sets and opens them again on the data folder's files as they are now
  // (no file is created or resized beyond what the store's open does), with the key maps
  // rebuilt and the growth routines installed again. FALSE with the text when an open
  // failed; both sets are then closed (CVELKDocReopen.cpp).
  BOOL ReopenSets(CString& strError);
  // The tables of both sets that the last open had to cut to their files (D6), ", " between;
  // empty when none.
  CString DamagedTables() const;

  // D1 (this is the current document, or there is none) and D3, each through QV_CHECK;
  // TRUE when they hold.
  BOOL CheckInvariants() const;

  CQVelkd m_plan;
  CQVelkm m_master;
  CQMapKeyD m_planKeys;
  CQMapKeyM m_masterKeys;
  __int64 m_openTime;
  CString m_strPage[6];  // Header_L, Header_C, Header_R, Footer_L, Footer_C, Footer_R
  double m_dPercentage;
  int m_nColourPrint;
  double m_dMargin[4];   // top, left, right, bottom
  CStringList changedLots;
  CStringList engineResultCodes;
  unsigned engineResultStamp = 0;

private:
  BOOL AskSaveChoice(CVELKApp* pApp, BOOL& bChosen);
  BOOL MayOverwrite(CVELKApp* pApp, BOOL& bConsented);
  BOOL OpenData();
  void ReadPageSetup();
  // Writes the page setup back at the close: only one this document read (a document whose
  // opening stopped before it never overwrites the planner's stored setup).
  void WritePageSetup();
  BOOL m_bPageSetupRead = FALSE;
  void AddUnique(CStringList& list, const CString& str);
};

// The current document, NULL when none.
CVELKDoc* QVGetAppDoc();
// The growth routines the document installs in the two headers.
int GrowMasterTable(const char* pszName, int nRows);
int GrowPlanTable(const char* pszName, int nRows);
// The language id text of a user-interface language: "1041", "2052", "1028" or "1033".
LPCSTR QVLanguageIdText(int nUiLanguage);
