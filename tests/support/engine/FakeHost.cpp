// FakeHost.cpp - the in-memory host of the engine tests.
#include "FakeHost.h"
#include "VelkLog.h"
#include <stdlib.h>
#include <new>

// Keeps the engine's two headers in memory and serves its requests for more rows, next to helpers
// for temporary folders, files and the install folder override. The constructor gives every table
// a small zeroed array and makes the object the current host; the growth callbacks reach it
// through s_pCurrent, so they serve the host made last. Add and the callbacks share Grow, which
// means rows added by a test also count as logged requests and can be refused.
CFakeHost* CFakeHost::s_pCurrent = NULL;

CFakeHost::CFakeHost() : m_bRefuseGrowth(false), m_nRefuseRequest(-1), m_bThrowOnRefuse(false) {
  memset(&m_master, 0, sizeof m_master);
  memset(&m_plan, 0, sizeof m_plan);
  m_master.pSession = &m_master.session;
  m_master.pControl = &m_master.control;
  m_master.pStatus = &m_master.status;
  for (int n = 0; n < QV_RECORD_TABLES; n++) {
    const QVTableDef& t = QVGetRecordTable(n);
    _velkslot& s = t.dataSet == QV_SET_VELKD ? m_plan.slot[t.slot] : m_master.slot[t.slot];
    // Room for four rows, so the fifth Add to a table already goes through Grow.
    s.nCapacity = 4;
    s.pRecords = calloc(4, (size_t)t.recordSize);
  }
  m_master.pfnGrow = GrowMasterProc;
  m_plan.pfnGrow = GrowPlanProc;
  s_pCurrent = this;
  SetSession("DSN", "OWNER", "JPN", "");
}

CFakeHost::~CFakeHost() {
  for (int i = 0; i < QV_VELKM_TABLES; i++) free(m_master.slot[i].pRecords);
  for (int i = 0; i < QV_VELKD_TABLES; i++) free(m_plan.slot[i].pRecords);
  // A host made later has taken over the pointer, and must keep it when this one goes first.
  if (s_pCurrent == this) s_pCurrent = NULL;
}

void CFakeHost::SetSession(const char* pszDsn, const char* pszOwner, const char* pszLang, const char* pszSub,
                           const char* pszLangId) {
  _velksession& s = m_master.session;
  memset(&s, 0, sizeof s);
  FH_SET(s.szUser, "USER");
  FH_SET(s.szDataSource, pszDsn);
  FH_SET(s.szOwner, pszOwner);
  FH_SET(s.szDataLang, pszLang);
  FH_SET(s.szSubFolder, pszSub);
  FH_SET(s.szLangId, pszLangId);
}

void CFakeHost::SetParam(const char* pszName, const char* pszData) {
  // This pointer is good only until the Add below, which may move the array.
  _scheduleparam* p = Rows<_scheduleparam>();
  for (int i = 0; i < Count<_scheduleparam>(); i++)
    if (strcmp(p[i].NAME, pszName) == 0) {
      memset(p[i].DATA, 0, sizeof p[i].DATA);
      FH_SET(p[i].DATA, pszData);
      return;
    }
  _scheduleparam row = {};
  FH_SET(row.USERNAME, "USER");
  FH_SET(row.NAME, pszName);
  FH_SET(row.DATA, pszData);
  Add(row);
}

int CFakeHost::Grow(const char* pszKey, int nRows) {
  if (m_onGrow) m_onGrow(pszKey);
  m_growLog.push_back(std::string(pszKey) + ":" + std::to_string(nRows));
  // The request was logged just above, so its index is the size less one: m_nRefuseRequest 0
  // refuses the first request, and -1 matches none.
  if ((int)m_growLog.size() - 1 == m_nRefuseRequest) {
    if (m_bThrowOnRefuse) throw std::bad_alloc();
    return -1;
  }
  // Tested before the capacity, so a refusing host turns down even a request that already fits.
  if (m_bRefuseGrowth || m_strRefuseTable == pszKey) return -1;
  const QVTableDef* t = QVFindTable(pszKey);
  if (t == NULL || nRows < 0) return -1;
  _velkslot& s = t->dataSet == QV_SET_VELKD ? m_plan.slot[t->slot] : m_master.slot[t->slot];
  if (nRows <= s.nCapacity) return 0;
  // Integer division: 5 rows give 5 + 0 + 1 = 6, and 20 give 20 + 2 + 1 = 23.
  int nNew = nRows + nRows / 10 + 1;
  void* p = calloc((size_t)nNew, (size_t)t->recordSize);
  if (p == NULL) return -1;
  // Only the nCount rows in use move over; the rest of the new array stays zero from calloc.
  // Pointers into the old array are dead after the free, so callers must fetch pRecords again.
  memcpy(p, s.pRecords, (size_t)s.nCount * t->recordSize);
  free(s.pRecords);
  s.pRecords = p;
  s.nCapacity = nNew;
  return 0;
}

int CFakeHost::GrowMasterProc(const char* pszKey, int nRows) { return s_pCurrent ? s_pCurrent->Grow(pszKey, nRows) : -1; }
int CFakeHost::GrowPlanProc(const char* pszKey, int nRows) { return s_pCurrent ? s_pCurrent->Grow(pszKey, nRows) : -1; }

// ---- test folders and the App Paths value ----------------------------------------------
CTempFolder::CTempFolder() {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  static int s_n = 0;
  char name[MAX_PATH];
  snprintf(name, sizeof name, "%svelk_%lu_%d_%lu\\", base, GetCurrentProcessId(), ++s_n, GetTickCount());
  m_path = name;
  CreateDirectoryA(m_path.c_str(), NULL);
}

CTempFolder::~CTempFolder() { RemoveTree(m_path); }

void RemoveTree(const std::string& folder) {
  std::string dir = folder;
  if (!dir.empty() && dir.back() != '\\') dir += '\\';
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      // Following these two entries would recurse into the same folder or climb out of it.
      if (name == "." || name == "..") continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(dir + name);
      else
        DeleteFileA((dir + name).c_str());
    } while (FindNextFileA(h, &fd));
    // The search handle is closed first because an open one can keep the folder from being
    // removed, and RemoveDirectoryA takes only an empty folder.
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

std::string ReadWholeFile(const std::string& path) {
  std::string out;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  // A file that cannot be opened reads the same as an empty one; FileExists tells them apart when
  // the file is absent.
  if (h == INVALID_HANDLE_VALUE) return out;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, NULL) && n > 0) out.append(buf, n);
  CloseHandle(h);
  return out;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

CAppPathsScope::CAppPathsScope(const std::string& folder) { VelkSetInstallFolderOverride(folder.c_str()); }

CAppPathsScope::~CAppPathsScope() { VelkSetInstallFolderOverride(""); }
