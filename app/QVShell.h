// QVShell.h - the one way views, forms, panes and dialogs reach the program's shell: planning
// runs, opening and activating views, jumps and the show-in operations, the "not available"
// answer, the document, and the busy flag of the database work.
//
// Design note
//   The header lives in app/, the lowest folder that both the shell and the view folders see
//   (planboard and every later view folder link the shell's core library); the main frame's
//   own header stays the shell's business. CMainFrame implements QVShell; a view asks for it
//   with QVShellOf(view), which looks at the view's frames (the main window is the top one)
//   and then at its document (CQCDocument::GetShell). Nothing casts the main window.
//
//   A view that can be the target of a jump implements IQVJumpTarget: the shell opens or
//   activates the target kind and hands the view the key with the jump's column (forms) or
//   its mode (the Gantt charts). A target kind without a view says "not available" when the
//   jump opens it. A jump chosen from the main menu takes its key from
//   the active view when it is an IQVJumpSource (the forms' current cell).
//
//   The parts that higher folders bring are found by id in tables of one shape: the view
//   class of a view kind (QVRegisterViewClass), the dialogs and panes that the board and the
//   shell open on their behalf (QVRegisterDialog, QVRegisterPane) and the form commands
//   (QVRegisterFormCommand, forms/base/QVFormHooks.h); the calendar sheet's page table
//   (QVRegisterCalendarPage, editors/calendar/CZPropertySeet.h) has the same shape. Each is
//   filled by id at the program's start (QVRegisterProgramParts, app/main/QVProgramParts.h),
//   NULL removes an entry and QVHas... tells whether an id has one; an id without an entry
//   says "<text> : not available" to the user and the day log.
//
//   Invariants:
//   S1. An in-program planning run (origin menu or view) sends HINT_APPLY_EDITS to every view
//       before the engine runs and never reads or writes the request table nor the request
//       byte of the control block; only a run for an outside request answers there.
//   S2. The busy flag is held exactly while at least one QVBusyScope lives; scopes nest and
//       count, and the flag is clear again when the last one ends (on every way out).
//   S3. An id without a registered dialog or pane never answers success: it says
//       "not available" and answers FALSE.
//   S4. JumpToView answers QVJUMP_FOUND only when the target view's Locate found the key.
#pragma once

#include <afxwin.h>

class CVELKDoc;

// The planning runs by request code (the codes of the outside requests).
enum QVPlanCode {
  QVPLAN_DATA_CREATION = 1,
  QVPLAN_INFINITE = 2,
  QVPLAN_LEVELLING = 3,
  QVPLAN_PRIORITY = 4,
  QVPLAN_OPTIMISER = 5,
  QVPLAN_STOCK_DEMAND = 9,
};

// Where a planning run comes from.
enum QVPlanOrigin {
  QVPLAN_MENU = 0,     // the planning menu: the confirmation is asked
  QVPLAN_VIEW = 1,     // a view's command after its own question: no second confirmation
  QVPLAN_OUTSIDE = 2,  // an outside program's request: no box, answered in the request table
};

// The key a jump hands its target: the key text, the column title the forms search, and the
// mode the Gantt charts locate by (0 lot, 1 job, 2 resource; -1 for a column they do not
// search).
struct QVJumpKey {
  enum { MODE_NONE = -1, MODE_LOT = 0, MODE_JOB = 1, MODE_RESOURCE = 2 };
  UINT nJump = 0;
  CString strKey;
  CString strColumn;
  int nMode = MODE_NONE;
};

// What a jump came to.
enum QVJumpResult {
  QVJUMP_NONE = 0,           // the jump has no target kind
  QVJUMP_FOUND = 1,          // the target view found the key
  QVJUMP_NOT_FOUND = 2,      // the target view is open but does not hold the key
  QVJUMP_NOT_AVAILABLE = 3,  // the target kind has no view in the program
};

class IQVJumpTarget {
public:
  // Selects and shows what the key names; FALSE when the view does not hold it.
  virtual BOOL Locate(const QVJumpKey& key) = 0;

protected:
  ~IQVJumpTarget() = default;
};

// A view that gives the key of a jump chosen from the menu: the text of its current cell
// when exactly one cell is selected (the forms), "" otherwise.
class IQVJumpSource {
public:
  virtual CString GetJumpKey() = 0;

protected:
  ~IQVJumpSource() = default;
};

// A view whose unsaved edits its frame's title marks with "*" (the two grid forms).
class IQVPendingEdits {
public:
  virtual BOOL HasPendingEdits() const = 0;

protected:
  ~IQVPendingEdits() = default;
};

// A view that can be narrowed to the items of given jobs (the stock flow view): the shell's
// show-in operation for jobs hands the codes over after it opened or activated the view.
class IQVJobNarrowing {
public:
  // Shows only the rows of the items the jobs make or use; FALSE when nothing was done.
  virtual BOOL NarrowByJobs(const CStringArray& jobs) = 0;

protected:
  ~IQVJobNarrowing() = default;
};

// What a show-in operation hands over: the left column of the calling view, or job codes.
struct QVShowInWhat {
  DWORD nLeftCol = 0;
  const CStringArray* pJobs = NULL;
};

class QVShell {
public:
  // A planning run of a request code (1 data creation, 2 infinite, 3 levelling, 4 priority,
  // 5 optimiser, 9 stock demand; an outside request also 6-8). FALSE when nothing ran.
  virtual BOOL RunPlanning(int nCode, QVPlanOrigin origin) = 0;
  // Opens the kind's view or activates its open frame; NULL when the kind has no view (it
  // then said "not available").
  virtual CFrameWnd* OpenView(UINT nKind) = 0;
  virtual QVJumpResult JumpToView(UINT nJump, LPCSTR pszKey) = 0;
  // Opens the kind when needed and asks its views to select the job.
  virtual void FindJob(UINT nKind, LPCSTR pszJob) = 0;
  // Scrolls a time view to a resource's row and a time's column.
  virtual void ShowInTimeView(UINT nKind, LPCSTR pszResCode, __time64_t t) = 0;
  // The show-in operations: a column in the stock graph (32810), the resource Gantt (32800)
  // or the load graph (32809); jobs in the stock flow view (33156). FALSE when not shown.
  virtual BOOL ShowIn(UINT nKind, const QVShowInWhat& what) = 0;
  // "<text> : not available" to the user and the day log; answers FALSE.
  virtual BOOL NotAvailable(LPCSTR pszText) = 0;
  virtual CVELKDoc* Document() = 0;
  // The extension entry of the Gantt charts' context menus is offered.
  virtual BOOL IsExtensionContextOn() = 0;

protected:
  ~QVShell() = default;
};

// The shell of a window: the first of its frames (up to the top one) that is a shell, else
// its view's document's shell; NULL when none.
QVShell* QVShellOf(CWnd* pWnd);
QVShell* QVShellOf(CDocument* pDoc);
// The main window registers itself as the program's shell (NULL when it goes); documents
// without a shell of their own answer it.
void QVSetProgramShell(QVShell* pShell);
QVShell* QVGetProgramShell();

// Installs the program's handler of failed invariant checks (QV_CHECK): the line goes to the
// day log and, unless an outside request runs, to the error box.
void QVInstallCheckReport();

// Holds the busy flag of the database work for its lifetime (S2).
class QVBusyScope {
public:
  QVBusyScope();
  ~QVBusyScope();
  QVBusyScope(const QVBusyScope&) = delete;
  QVBusyScope& operator=(const QVBusyScope&) = delete;
  static BOOL IsBusy();
};

// ---- parts of higher folders: view classes, dialogs and panes -------------------------------

// The view class of a view kind (a row of the main window's view-kind table; the panes' rows
// take none). A folder's registrar of view classes takes the setter, so that a test can hand
// its own; the program hands QVRegisterViewClass.
typedef void (*QVViewClassSetter)(UINT nKind, CRuntimeClass* pClass);
void QVRegisterViewClass(UINT nKind, CRuntimeClass* pClass);
BOOL QVHasViewClass(UINT nKind);

// The dialogs the board and the shell open for other folders; each id names the argument
// structure its opener receives (the ids and structures are beside their hooks, QVHooks.h and
// QVBoardHooks.h).
typedef BOOL (*QVDialogOpener)(void* pArgs);
// NULL removes the entry.
void QVRegisterDialog(UINT nId, QVDialogOpener pfnOpen);
// The opener's answer; without an entry "<text> : not available" and FALSE (S3).
BOOL QVOpenDialog(UINT nId, void* pArgs, LPCSTR pszText);
BOOL QVHasDialog(UINT nId);

// A docking pane of a higher folder (the parameter panes).
class IQVPane {
public:
  virtual ~IQVPane() = default;
  // Shows a hidden pane (on what belongs to the view kind of the active child window, -1
  // for none) or hides a shown one (a shown pane may refuse, keeping its input).
  virtual BOOL Toggle(int nViewKind) = 0;
  virtual BOOL Reload() = 0;
  // The pane's grid holds input that is not saved.
  virtual BOOL IsModified() = 0;
  // The pane is shown (its View-menu item carries the check mark).
  virtual BOOL IsShown() { return FALSE; }
};
typedef IQVPane* (*QVPaneFactory)(CFrameWnd* pOwner);
// The factory of a pane class whose constructor takes the owner and whose Create() makes its
// window: NULL (nothing kept) when the window could not be made.
template <class TPane>
IQVPane* QVMakePane(CFrameWnd* pOwner) {
  TPane* p = new TPane(pOwner);
  if (!p->Create()) {
    delete p;
    return NULL;
  }
  return p;
}
void QVRegisterPane(UINT nId, QVPaneFactory pfnMake);
BOOL QVHasPane(UINT nId);
// The pane of an id, made on first use for the owner; NULL without an entry.
IQVPane* QVPaneOf(UINT nId, CFrameWnd* pOwner);
// Drops the panes made so far (the owner is going).
void QVReleasePanes();
