// FakeHost.h - a stand-in for the main program in the engine tests: the master and plan
// headers built in memory with a record array for every table, the session, control and
// status blocks, and the two growth routines (which really grow, or refuse in the refusing
// mode), so that the engine runs without the main program or map files.
#pragma once

#include <windows.h>
#include <string.h>
#include <functional>
#include <string>
#include <vector>
#include "QVStore.h"
#include "VelkTables.h"

class CFakeHost {
public:
  CFakeHost();
  ~CFakeHost();
  CFakeHost(const CFakeHost&) = delete;
  CFakeHost& operator=(const CFakeHost&) = delete;

  _velkmheader* Master() { return &m_master; }
  _velkdheader* Plan() { return &m_plan; }

  template <class T> _velkslot& Slot() {
    typedef VelkRecordTraits<T> R;
    return R::bPlan ? m_plan.slot[R::nSlot] : m_master.slot[R::nSlot];
  }
  template <class T> T* Rows() { return static_cast<T*>(Slot<T>().pRecords); }
  template <class T> int Count() { return Slot<T>().nCount; }
  // Appends a record, growing the table through the host's own growth routine.
  template <class T> T* Add(const T& rec) {
    _velkslot& s = Slot<T>();
    if (s.nCount >= s.nCapacity && (Grow(VelkRecordTraits<T>::Key(), s.nCount + 1) != 0 || s.nCount >= s.nCapacity))
      return NULL;
    T* p = Rows<T>() + s.nCount;
    memcpy(p, &rec, sizeof(T));
    s.nCount++;
    return p;
  }

  // One SCHEDULEPARAM row (user "USER").
  void SetParam(const char* pszName, const char* pszData);
  void SetSession(const char* pszDsn, const char* pszOwner, const char* pszLang, const char* pszSub,
                  const char* pszLangId = "1041");
  int Flags() const { return m_master.control.nFlags; }
  void SetFlags(int n) { m_master.control.nFlags = n; }

  // Growth as the main program does it: at least the rows asked for, 1.1 times that.
  int Grow(const char* pszKey, int nRows);
  bool m_bRefuseGrowth;
  std::string m_strRefuseTable;  // growth of this table only is refused
  std::vector<std::string> m_growLog;  // "KEY:rows" of every request
  std::function<void(const char*)> m_onGrow;  // told the table of every request first
  // The request with this index in m_growLog is refused (-1: none); with m_bThrowOnRefuse it
  // raises std::bad_alloc instead, as a host that runs out of memory in its growth would.
  int m_nRefuseRequest;
  bool m_bThrowOnRefuse;

private:
  _velkmheader m_master;
  _velkdheader m_plan;
  static CFakeHost* s_pCurrent;  // the growth callbacks carry no context
  static int GrowMasterProc(const char* pszKey, int nRows);
  static int GrowPlanProc(const char* pszKey, int nRows);
};

// Text helper for filling record fields in tests.
inline void FhSetText(char* pField, size_t nSize, const char* pszText) {
  size_t n = strlen(pszText);
  if (n >= nSize) n = nSize - 1;
  memcpy(pField, pszText, n);
  pField[n] = '\0';
}
#define FH_SET(field, text) FhSetText((field), sizeof(field), (text))

// A fresh folder under the temporary folder, removed with everything in it at the end.
class CTempFolder {
public:
  CTempFolder();
  ~CTempFolder();
  const std::string& Path() const { return m_path; }  // ends with a backslash
private:
  std::string m_path;
};
void RemoveTree(const std::string& folder);
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);

// Makes this process's engine use a folder in place of the App Paths "Path" value for the
// life of the object. The registry value itself is never changed: it is shared by every
// program of the prefix, and other tests read it at the same time.
class CAppPathsScope {
public:
  explicit CAppPathsScope(const std::string& folder);
  ~CAppPathsScope();
};
