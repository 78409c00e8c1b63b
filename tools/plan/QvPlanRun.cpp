// QvPlanRun.cpp - one run of the driver: the steps in order, each timed and reported, with
// the exit code of the first step that failed (P1, P2).
#include "QvPlanRun.h"

#include <stdio.h>
#include <string.h>

double QvPlanSeconds() {
  static LARGE_INTEGER s_freq;
  // The frequency is fixed while the system runs, so it is asked for once; zero means not yet
  // asked. Only differences between two results mean anything.
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

void QvPlanPrint(FILE* f, const std::string& text) {
  // Converts by way of UTF-16, asking for the size before each conversion. The length -1 includes
  // the terminator in the count, so both buffers have room for it.
  int cch = MultiByteToWideChar(932, 0, text.c_str(), -1, nullptr, 0);
  if (cch <= 0) return;
  std::wstring wide(static_cast<size_t>(cch), L'\0');
  MultiByteToWideChar(932, 0, text.c_str(), -1, &wide[0], cch);
  int cb = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(cb > 0 ? cb : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &out[0], cb, nullptr, nullptr);
  fprintf(f, "%s\n", out.c_str());
}

int QvPlanAnswerPrompt(const AFX_PROMPT& prompt, void*) {
  QvPlanPrint(stderr, std::string("message: ") + (prompt.lpszText ? prompt.lpszText : ""));
  // The mask strips the icon and default-button bits, so MB_YESNO | MB_ICONQUESTION still compares
  // equal to MB_YESNO.
  UINT nButtons = prompt.nType & MB_TYPEMASK;
  return nButtons == MB_YESNO || nButtons == MB_YESNOCANCEL ? IDYES : IDOK;
}

// Lines are collected for the caller, not printed here. Text beyond 1023 bytes is cut.
void QvPlanReport::Line(const char* pszFormat, ...) {
  char sz[1024];
  va_list args;
  va_start(args, pszFormat);
  vsnprintf(sz, sizeof sz, pszFormat, args);
  va_end(args);
  lines.push_back(sz);
}

// "level" shares the value of "lot" because the two differ only in the MakeLevel call that
// QvPlanRun adds. QvParseArgs also uses the null answer to reject unknown names.
const char* QvPassKind(const std::string& pass) {
  if (pass == "lot" || pass == "level") return "1";
  if (pass == "process") return "2";
  if (pass == "dbr") return "3";
  return nullptr;
}

bool QvSetUserParam(_velkmheader* m, const CString& strUser, const char* pszName, const char* pszValue) {
  const QVTableDef* t = QVFindTable("SCHEDULEPARAM");
  _velkslot& s = m->slot[t->slot];
  _scheduleparam* rows = static_cast<_scheduleparam*>(s.pRecords);
  const size_t nValue = strlen(pszValue);
  // Checked before any row is touched, so a value that is too long changes nothing. The strict
  // limit keeps one byte for the terminator.
  if (nValue >= sizeof rows[0].DATA) return false;
  bool bSet = false;
  for (int i = 0; i < s.nCount; ++i) {
    if (strcmp(rows[i].NAME, pszName) != 0 || strUser.Compare(rows[i].USERNAME) != 0) continue;
    // Clears the whole field first, so that nothing of a longer old value remains behind the new
    // one. The loop then goes on, as the name may have several rows for this user.
    memset(rows[i].DATA, 0, sizeof rows[i].DATA);
    memcpy(rows[i].DATA, pszValue, nValue);
    bSet = true;
  }
  return bSet;
}

// The answer points into argv or to a literal, so the caller has nothing to free.
const char* QvParseArgs(int argc, char** argv, QvPlanOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool bValue = i + 1 < argc;
    // An option that lacks its value, or whose value is refused, matches no branch and falls
    // through to the last one: "-pass abc" returns "-pass". A second bare argument is returned the
    // same way, since the data source is already set.
    if (strcmp(a, "-user") == 0 && bValue) o.logon.strUser = argv[++i];
    else if (strcmp(a, "-password") == 0 && bValue) o.logon.strPassword = argv[++i];
    else if (strcmp(a, "-owner") == 0 && bValue) o.logon.strOwner = argv[++i];
    else if (strcmp(a, "-data") == 0 && bValue) o.strDataFolder = argv[++i];
    // An empty folder would plan and save instead of importing: refused as a usage error.
    else if (strcmp(a, "-import") == 0 && bValue && argv[i + 1][0] != '\0') o.strImportFolder = argv[++i];
    else if (strcmp(a, "-pass") == 0 && bValue && QvPassKind(argv[i + 1]) != nullptr) o.strPass = argv[++i];
    else if (strcmp(a, "-nomrp") == 0) o.bMrp = false;
    else if (strcmp(a, "-noassign") == 0) o.bAssign = false;
    else if (strcmp(a, "-nosave") == 0) o.bSave = false;
    else if (a[0] != '-' && o.logon.strDataSource.IsEmpty()) o.logon.strDataSource = a;
    else return a;
  }
  // The sample's parameter rows belong to "planner"; every parameter row of a data source
  // belongs to some user, so a run without one would find none.
  if (o.logon.strUser.IsEmpty()) o.logon.strUser = "planner";
  return o.logon.strDataSource.IsEmpty() ? "" : nullptr;
}

// Most failures return at once, before the save. Only a failed assignment or levelling is kept in
// nExit while the run goes on to save and summarise.
int QvPlanRun(const QvPlanOptions& o, CQvPlanStore& store, QvPlanReport& r) {
  const double tStart = QvPlanSeconds();
  CString strError;
  double t = QvPlanSeconds();
  if (!store.Open(o.logon, o.strDataFolder, strError)) {
    r.Line("store: cannot open [%s]: %s", (LPCSTR)o.logon.strDataSource, (LPCSTR)strError);
    return QVPLAN_STORE_FAILED;
  }
  // Branches off before the load, as imported rows replace whole tables; the planning switches
  // have no effect on an import.
  if (!o.strImportFolder.IsEmpty()) return QvPlanImport(o, store, r);
  if (!store.Load(strError)) {
    r.Line("load: failed: %s", (LPCSTR)strError);
    return QVPLAN_STORE_FAILED;
  }
  // The clock was started before Open, so this time covers the logon as well as the load.
  r.Line("load: %d tables from [%s] (naming mode %d) in %.3f s", store.Access().GetTableCount(),
         (LPCSTR)o.logon.strDataSource, store.NamingMode(), QvPlanSeconds() - t);

  int nExit = QVPLAN_OK;
  if (o.bMrp || o.bAssign) {
    // Lives only in this block, so the library is released before the save begins.
    CQvEngine engine;
    if (!engine.Bind(strError)) {
      r.Line("engine: %s", (LPCSTR)strError);
      return QVPLAN_ENGINE_MISSING;
    }
    _velkmheader* m = store.Master();
    _velkdheader* d = store.Plan();
    m->control.nFlags |= QV_FLAG_DATACHANGED;  // freshly loaded tables: the engine builds its indexes anew
    engine.SetupResume(m, d);
    if (o.bMrp) {
      t = QvPlanSeconds();
      const int n = engine.JobDataCreate(m, d);
      r.Line("data creation: answer %d in %.3f s", n, QvPlanSeconds() - t);
      // Returning here skips the save, so the data source keeps the rows it had.
      if (n != 0) {
        r.Line("data creation: failed, nothing planned or saved");
        return QVPLAN_MRP_FAILED;
      }
    }
    if (o.bAssign) {
      // Set after the data creation, so only the assignment and levelling run with it. An empty
      // pass leaves the loaded parameter rows as they are.
      if (!o.strPass.empty() && !QvSetUserParam(m, o.logon.strUser, "KP_PRISCDLKND", QvPassKind(o.strPass))) {
        r.Line("assignment: user [%s] has no KP_PRISCDLKND row to set the pass [%s] in", (LPCSTR)o.logon.strUser,
               o.strPass.c_str());
        return QVPLAN_USAGE;
      }
      t = QvPlanSeconds();
      int n = engine.Assign(m, d);
      r.Line("assignment: answer %d in %.3f s", n, QvPlanSeconds() - t);
      // Levelling works on a finished assignment, so it runs only after an answer of 0. Its own
      // answer replaces n, and a failure there also makes the run "not planned".
      if (n == 0 && o.strPass == "level") {
        t = QvPlanSeconds();
        n = engine.MakeLevel(m, d);
        r.Line("levelling: answer %d in %.3f s", n, QvPlanSeconds() - t);
      }
      if (n != 0) {
        r.Line("assignment: not planned (the engine's assignment answered %d)", n);
        // No return here: the tables made by the data creation are still saved, and the exit code
        // reports the missing plan.
        nExit = QVPLAN_NOT_PLANNED;
      }
    }
  }
  if (o.bSave) {
    t = QvPlanSeconds();
    // TRUE saves the plan set's tables even when they are not marked as modified, and has the save
    // refuse if another user wrote since the load.
    if (!store.Save(TRUE, strError)) {
      r.Line("save: failed: %s", (LPCSTR)strError);
      return QVPLAN_STORE_FAILED;
    }
    r.Line("save: %s in %.3f s", nExit == QVPLAN_OK ? "written" : "written (the data creation's tables; no plan)",
           QvPlanSeconds() - t);
  }
  // Read from the tables in memory, so the figures also appear with -nosave.
  const QvPlanSummary s = QvPlanSummarise(store.Master(), store.Plan());
  for (const std::string& line : QvPlanFormat(s)) r.lines.push_back(line);
  r.Line("run time   %.3f s", QvPlanSeconds() - tStart);
  if (o.bAssign) r.Line("result     %s", nExit == QVPLAN_OK ? "planned" : "NOT PLANNED");
  return nExit;
}

int QvPlanImport(const QvPlanOptions& o, CQvPlanStore& store, QvPlanReport& r) {
  CString strError;
  const int n = QvImportTables(store, o.strImportFolder, o.logon.strUser, strError);
  if (n < 0) {
    r.Line("import: refused: %s", (LPCSTR)strError);
    return QVPLAN_STORE_FAILED;
  }
  // FALSE saves just the tables marked as modified, which the import does for each one it fills,
  // and leaves out the check for other users' changes.
  if (!store.Save(FALSE, strError)) {
    r.Line("import: save failed: %s", (LPCSTR)strError);
    return QVPLAN_STORE_FAILED;
  }
  r.Line("import: %d tables from [%s] written to [%s]", n, (LPCSTR)o.strImportFolder, (LPCSTR)o.logon.strDataSource);
  return QVPLAN_OK;
}
