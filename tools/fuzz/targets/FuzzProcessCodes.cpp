// Target "processcodes": the code operations of the Process Parameter View over a small
// master set, with the input serving as both the definition file and the defaults file. Add,
// Copy, Edit and Delete run in turn; whatever the files hold, every record ends inside its
// fields with its bounds in order, no code holds two records of one NAME, and a deleted code
// leaves neither records nor name record.
#include "QvFuzz.h"

#include <stdio.h>
#include <string.h>

#include <afx.h>

#include <functional>
#include <set>
#include <string>

#include "CQMapKeyM.h"
#include "CQProcessParamCodes.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int AnswerOk(const AFX_PROMPT&, void*) { return IDOK; }

// The process id keeps the files of runs going on at the same time apart. GetTempPathA ends its
// path with a backslash, so the format adds none.
CString TempPath(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  CString s;
  s.Format("%sqvfuzz_processcodes_%lu_%s", dir, static_cast<unsigned long>(GetCurrentProcessId()), name);
  return s;
}

struct Master {
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM keys;
  bool ok = false;
  Master() {
    const CString folder = TempPath("set");
    CreateDirectoryA(folder, nullptr);
    // The shared settings keep pointers to this object's members, so the object must outlive every
    // use of the store; the static in TheMaster sees to that.
    CQStoreSettings& s = QVStoreSettings();
    s.nNamingMode = 1;
    s.pMaster = &master;
    s.pPlan = &plan;
    CString err;
    const DWORD pid = GetCurrentProcessId();
    // The && chain stops at the first step that fails, and ok then stays false, the keys are not
    // attached and Run reports the failure for each input.
    ok = master.OpenHeader(TRUE, folder, pid, err) == 0 && plan.Open(TRUE, folder, pid, err) == 0 &&
         master.OpenTables(TRUE, folder, pid, err) == 0;
    if (ok) keys.Attach(&master, -1);
  }
};

Master& TheMaster() {
  // Built on the first call and kept for the whole process, so records outlast an input and Run
  // has to empty the tables itself.
  static Master s_master;
  return s_master;
}

// Without a zero among the field's n bytes, a string function would read on into whatever follows
// the field.
bool Ended(const char* p, size_t n) { return memchr(p, 0, n) != nullptr; }

// The code is copied with strcpy and no length test, so callers must pass one that fits
// PROCESSPARAMCODE with its zero.
void AddName(CQVelkm& m, const char* code) {
  _processparamname r = {};
  strcpy(r.PROCESSPARAMCODE, code);
  strcpy(r.PROCESSPARAMNAME, "fuzz");
  CString err;
  // A full table is grown before the Add, by asking for room for one record more than it holds.
  if (m.m_processparamname.GetCount() >= m.m_processparamname.GetCapacity())
    m.GrowTable(m.m_processparamname.m_szKey, m.m_processparamname.GetCount() + 1, err);
  m.m_processparamname.Add(r);
}

// The record problems of the tables, empty when none.
std::string Problems(CQVelkm& m) {
  std::set<std::string> keys;
  const CQShmTable<_processparam>& t = m.m_processparam;
  for (int i = 0; i < t.GetCount(); ++i) {
    const _processparam& p = *t.GetAt(i);
    // This test must come before the key is built below, which reads the code and the name as
    // zero-terminated strings.
    if (!Ended(p.PROCESSPARAMCODE, sizeof(p.PROCESSPARAMCODE)) || !Ended(p.DATANAME, sizeof(p.DATANAME)) ||
        !Ended(p.DATA, sizeof(p.DATA)) || !Ended(p.DATATYPE, sizeof(p.DATATYPE)) ||
        !Ended(p.COMMENTS, sizeof(p.COMMENTS)) || p.DATAMIN > p.DATAMAX)
      return "a record runs past a field or keeps its bounds out of order";
    // insert gives false in second when the key is already there: two records of code A1 and name
    // X both make "A1$X".
    if (!keys.insert(std::string(p.PROCESSPARAMCODE) + "$" + p.DATANAME).second)
      return "a code holds two records of one NAME";
  }
  return std::string();
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  AfxSetPromptHook(AnswerOk, nullptr);
  Master& m = TheMaster();
  if (!m.ok) {
    why = "the master set did not open";
    return QVFUZZ_FAILED;
  }
  const CString def = TempPath("def.qvd"), init = TempPath("init.qvd");
  for (const CString& path : {def, init}) {
    FILE* f = fopen(path, "wb");
    // An input whose files cannot be written has tested nothing, so it is not counted as a
    // failure.
    if (f == nullptr) return QVFUZZ_OK;
    fwrite(data, 1, size, f);
    fclose(f);
  }
  // Clears what the previous input left. The names are added straight to the table, so both key
  // maps are rebuilt afterwards, before codes uses them.
  m.master.m_processparam.RemoveAll();
  m.master.m_processparamname.RemoveAll();
  AddName(m.master, "A1");
  AddName(m.master, "B2");
  m.keys.Rebuild(QVM_PROCESSPARAM);
  m.keys.Rebuild(QVM_PROCESSPARAMNAME);
  CQProcessParamCodes codes(m.master, m.keys, def, init);
  QvFuzzVerdict verdict = QVFUZZ_OK;
  // The order matters, as each step works on the records the earlier ones left: A1 is filled
  // before it is copied to D4, then becomes A9, which the last step deletes.
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"add", [&] {
         _processparamname r = {};
         strcpy(r.PROCESSPARAMCODE, "C3");
         codes.AddProcessParamCode(r, "A1", QVPP_MODE_ADD);
       }},
      {"add A1", [&] { codes.RekeyProcessParams("", "A1", QVPP_MODE_ADD); }},
      {"copy", [&] {
         _processparamname r = {};
         strcpy(r.PROCESSPARAMCODE, "D4");
         codes.AddProcessParamCode(r, "A1", QVPP_MODE_COPY);
       }},
      {"edit", [&] {
         _processparamname r = {};
         strcpy(r.PROCESSPARAMCODE, "A9");
         codes.EditProcessParamCode("A1", r);
       }},
      {"delete", [&] { codes.DeleteProcessParamCode("A9"); }},
  };
  for (const auto& s : steps) {
    s.run();
    // Checking after each step lets the reason name the first one that did harm, as in "copy: a
    // code holds two records of one NAME".
    const std::string problem = Problems(m.master);
    if (!problem.empty()) {
      why = std::string(s.step) + ": " + problem;
      verdict = QVFUZZ_FAILED;
      break;
    }
  }
  if (verdict == QVFUZZ_OK) {
    void* p = nullptr;
    // A1 must have gone with the edit and A9 with the delete; B2, C3 and D4 may keep their
    // records.
    for (int i = 0; i < m.master.m_processparam.GetCount(); ++i)
      if (strcmp(m.master.m_processparam.GetAt(i)->PROCESSPARAMCODE, "A9") == 0 ||
          strcmp(m.master.m_processparam.GetAt(i)->PROCESSPARAMCODE, "A1") == 0) {
        why = "a deleted code kept a record";
        verdict = QVFUZZ_FAILED;
      }
    // Asks the key map rather than the table, so an entry left behind in the map is caught as
    // well.
    if (m.keys.Lookup(QVM_PROCESSPARAMNAME, "A9", p) || m.keys.Lookup(QVM_PROCESSPARAMNAME, "A1", p)) {
      why = "a deleted code kept its name record";
      verdict = QVFUZZ_FAILED;
    }
  }
  DeleteFileA(def);
  DeleteFileA(init);
  return verdict;
}

// The installed definition and defaults files.
void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  for (const char* name : {"ParamProc7.qvd", "InitParamProc7.qvd"}) {
    CString path;
    path.Format("%s/data/param/Jpn/%s", QV_SOURCE_ROOT, name);
    FILE* f = fopen(path, "rb");
    // A file that cannot be opened is skipped, which leaves fewer seeds and no joined one.
    if (!f) continue;
    QvFuzzBytes bytes;
    unsigned char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    seeds.push_back(bytes);
  }
  // Both in one input: every row with its default.
  if (seeds.size() == 2) {
    // The size test above counts on seeds arriving empty. Run writes an input to both paths, so
    // only a joined seed gives the reader definitions and defaults together.
    QvFuzzBytes both = seeds[0];
    both.insert(both.end(), seeds[1].begin(), seeds[1].end());
    seeds.push_back(both);
  }
}

}  // namespace

QVFUZZ_TARGET(processcodes, "processcodes", "params/tests/fixtures", MakeSeeds, Run);
