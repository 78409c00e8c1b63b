// Target "paramdef": the parameter definition-file reader with both binders (the planning
// records by NAME; the process records by code with the defaults file, which stores
// defaults into a small master set). Whatever the file holds, the tree stays within its
// nesting bound, every row sits in a group and in the map, and the defaults stored end
// inside their fields.
#include "QvFuzz.h"

#include <stdio.h>
#include <string.h>

#include <afx.h>

#include "CQMapKeyM.h"
#include "CQParamDefReader.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int AnswerOk(const AFX_PROMPT&, void*) { return IDOK; }

CString TempPath(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  CString s;
  s.Format("%sqvfuzz_paramdef_%lu_%s", dir, static_cast<unsigned long>(GetCurrentProcessId()), name);
  return s;
}

void WriteFile(const CString& path, const void* data, size_t size) {
  FILE* f = fopen(path, "wb");
  if (!f) return;
  fwrite(data, 1, size, f);
  fclose(f);
}

bool g_checkFailed = false;
void NoteCheck(LPCSTR, LPCSTR, int, void*) { g_checkFailed = true; }

// A master set with a few parameter records, opened once for the whole run.
struct Master {
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM keys;
  bool ok = false;
  Master() {
    const CString folder = TempPath("set");
    CreateDirectoryA(folder, nullptr);
    CQStoreSettings& s = QVStoreSettings();
    s.nNamingMode = 1;
    s.pMaster = &master;
    s.pPlan = &plan;
    CString err;
    const DWORD pid = GetCurrentProcessId();
    ok = master.OpenHeader(TRUE, folder, pid, err) == 0 && plan.Open(TRUE, folder, pid, err) == 0 &&
         master.OpenTables(TRUE, folder, pid, err) == 0;
    if (!ok) return;
    const char* const names[] = {"KP_A", "KP_B", "GT_FONTNM", "PP_A"};
    for (const char* n : names) {
      _scheduleparam r = {};
      strcpy(r.NAME, n);
      strcpy(r.DATA, "1");
      strcpy(r.DATATYPE, "I");
      master.m_scheduleparam.Add(r);
    }
    keys.Attach(&master, -1);
  }
};

Master& TheMaster() {
  static Master s_master;
  return s_master;
}

bool Ended(const char* p, size_t n) { return memchr(p, 0, n) != nullptr; }

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  AfxSetPromptHook(AnswerOk, nullptr);
  Master& m = TheMaster();
  if (!m.ok) {
    why = "the master set did not open";
    return QVFUZZ_FAILED;
  }
  const CString def = TempPath("def.qvd"), init = TempPath("init.qvd");
  WriteFile(def, data, size);
  // The same bytes serve as the defaults file, so that the process binder's lookups and
  // stores meet hostile lines too.
  WriteFile(init, data, size);
  g_checkFailed = false;
  AFX_CHECK_HANDLER prev = AfxSetCheckHandler(NoteCheck, nullptr);
  QvFuzzVerdict verdict = QVFUZZ_OK;
  for (int pass = 0; pass < 2 && verdict == QVFUZZ_OK; ++pass) {
    CQParamNode root;
    CQParamMap map;
    CQParamDefReader reader;
    CQScheduleParamBinder plan(m.keys);
    CQProcessParamBinder proc(m.keys, pass ? "FZ" : "", init);
    IQParamBinder& binder = pass ? static_cast<IQParamBinder&>(proc) : plan;
    QVParamDefResult r;
    reader.ReadFile(def, root, map, binder, IDS_QVP_PLAN_DEF_MISSING, &r);
    if (!root.CheckInvariants() || !map.CheckInvariants() || g_checkFailed) {
      why = "the tree or the map broke an invariant";
      verdict = QVFUZZ_FAILED;
    }
    int rows = 0;
    for (POSITION pos = root.GetFirstParameterPosition(); pos;) root.GetNextParameter(pos), ++rows;
    if (rows != 0) {
      why = "a row was attached to the root";
      verdict = QVFUZZ_FAILED;
    }
    root.DeleteChildren();
  }
  // Every stored default ends inside its fields; the table is emptied for the next input.
  CQShmTable<_processparam>& t = m.master.m_processparam;
  for (int i = 0; i < t.GetCount() && verdict == QVFUZZ_OK; ++i) {
    const _processparam& p = *t.GetAt(i);
    if (!Ended(p.PROCESSPARAMCODE, sizeof(p.PROCESSPARAMCODE)) || !Ended(p.DATANAME, sizeof(p.DATANAME)) ||
        !Ended(p.DATA, sizeof(p.DATA)) || !Ended(p.DATATYPE, sizeof(p.DATATYPE)) ||
        !Ended(p.COMMENTS, sizeof(p.COMMENTS)) || p.DATAMIN > p.DATAMAX) {
      why = "a stored default runs past a field or keeps its bounds out of order";
      verdict = QVFUZZ_FAILED;
    }
  }
  t.RemoveAll();
  m.keys.Rebuild(QVM_PROCESSPARAM);
  AfxSetCheckHandler(prev, nullptr);
  DeleteFileA(def);
  DeleteFileA(init);
  return verdict;
}

// The installed definition and defaults files.
void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  const char* const files[] = {"ParamSched7.qvd", "ParamGantt7.qvd", "ParamGraph7.qvd", "ParamProc7.qvd",
                               "InitParamProc7.qvd"};
  for (const char* name : files) {
    CString path;
    path.Format("%s/data/param/Jpn/%s", QV_SOURCE_ROOT, name);
    FILE* f = fopen(path, "rb");
    if (!f) continue;
    QvFuzzBytes bytes;
    unsigned char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    seeds.push_back(bytes);
  }
}

}  // namespace

QVFUZZ_TARGET(paramdef, "paramdef", "params/tests/fixtures", MakeSeeds, Run);
