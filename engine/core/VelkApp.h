// VelkApp.h - the engine library's application object and the common frame of its exports.
//
// Design note
//   The library keeps one CVelkApp (a static object of Velk7.dll) holding the engine object
//   and the handle of a language library. Every export runs through VelkRunExport:
//     1. switch to the library's own module state (its resources) for the call;
//     2. attach the master header (copying the flags word) and 3. the plan header;
//     4. set the operation code (unless kept), the run mode and the log category;
//     5. run the body (an edit export's body all-or-nothing: VelkRunEdit); 6. for the exports
//        that acknowledge data changes, clear bit 0 of the host's flags word (nothing else of
//        it); 7. return the body's result.
//   Invariants:
//   F1. No exception crosses the library boundary: a body that raises answers -1.
//   F2. Null headers answer -1 without touching anything.
//   F3. The reserved exports only switch the module state and answer -5.
//   F4. A body may withhold step 6 (an assignment whose MRP step failed).
//   F5. The language library is looked for only while none is loaded; "1041" loads none (the
//       built-in Japanese resources stay), a failed load leaves the handle null and is tried
//       again by the next VelkSetupResume; a loaded library replaces the module's resource
//       source until the library is unloaded.
//   F6. An edit export (run mode VELK_MODE_EDIT) that answers a negative result or raises
//       leaves every host table, its count and its modified flag as before the call, and the
//       engine's time lines and item plans dropped (VelkPlanSnapshot.h).
#pragma once

#include <afxwin.h>
#include "VelkPlan.h"
#include "VelkPlanSnapshot.h"

enum { VELK_OP_KEEP = -2 };

class CVelkApp : public CWinApp {
public:
  CVelkApp();
  ~CVelkApp() override;

  // Step 3 of VelkSetupResume (invariant F5); the session block names the language.
  void LoadLanguageLibrary(const _velkmheader* pHeader);
  // The library name for a language identifier text, NULL for Japanese ("1041").
  static const char* LanguageLibraryName(const char* pszLangId);

  CVelkPlan m_plan;
  HMODULE m_hLangLib;
};

// Clears bit 0 of the host's flags word.
void VelkClearDataChanged(_velkmheader* pHeader);

// The common frame (steps 1 - 7). body(CVelkPlan&, bool& bClear) -> int.
template <class Body>
int VelkRunExport(CVelkApp& app, _velkmheader* m, _velkdheader* d, int nCategory, int nOperation, int nRunMode,
                  bool bClears, Body body) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (m == NULL || d == NULL) return -1;
  try {
    CVelkPlan& plan = app.m_plan;
    plan.AttachMasterHeader(m);
    plan.AttachPlanHeader(d);
    if (nOperation != VELK_OP_KEEP) plan.m_nOperation = nOperation;
    plan.m_nRunMode = nRunMode;
    plan.m_nLogCategory = nCategory;
    bool bClear = bClears;
    int nResult = nRunMode == VELK_MODE_EDIT ? VelkRunEdit(plan, [&]() { return body(plan, bClear); })
                                             : body(plan, bClear);
    if (bClear) VelkClearDataChanged(m);
    return nResult;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return -1;
}
