// AfxProfileStore.h - where the application's profile functions keep their values when
// something other than the registry or the INI file is to hold them: a store installed
// with AfxSetProfileStore takes every CWinApp profile call of the process, and the
// in-memory store reads and writes registry export text (.reg), so that tests and
// checking tools can start from a saved profile and look at what was written.
//
// Design note
//   CWinApp::GetProfileInt ... WriteProfileBinary -> installed store, if any
//                                                 -> registry or INI file otherwise
//   Invariants:
//   1. The in-memory store keeps registry meaning: a value has one type (integer, text or
//      bytes); reading it as another type gives the default, as the registry does.
//      Section and entry names compare without regard to case.
//   2. Writing an entry keeps the order of first writing; a section removed with a NULL
//      entry takes its nested sections ("A" takes "A\B") with it.
//   3. LoadRegText reads keys under the given root only; any line it cannot read fails
//      the whole text with its line number, leaving the store unchanged.
#pragma once

#include <afx.h>

#include <map>
#include <string>
#include <vector>

class CProfileStore {
public:
  virtual ~CProfileStore() = default;
  // FALSE when the entry is missing or has another type.
  virtual BOOL GetInt(LPCSTR lpszSection, LPCSTR lpszEntry, int& nValue) = 0;
  virtual BOOL WriteInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) = 0;
  virtual BOOL GetString(LPCSTR lpszSection, LPCSTR lpszEntry, CString& strValue) = 0;
  // lpszEntry NULL removes the section, lpszValue NULL removes the entry.
  virtual BOOL WriteString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) = 0;
  virtual BOOL GetBinary(LPCSTR lpszSection, LPCSTR lpszEntry, std::vector<BYTE>& data) = 0;
  virtual BOOL WriteBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData, UINT nBytes) = 0;
};

// Installs the store every CWinApp profile call goes to (NULL: the registry or INI file
// again); returns the previous one. The caller keeps ownership.
CProfileStore* AFXAPI AfxSetProfileStore(CProfileStore* pStore);
CProfileStore* AFXAPI AfxGetProfileStore();

class CMemProfileStore : public CProfileStore {
public:
  enum ValueType { typeInt, typeString, typeBinary };
  struct Value {
    std::string strName;
    ValueType nType;
    int nInt;
    std::string strText;
    std::vector<BYTE> bytes;
  };

  BOOL GetInt(LPCSTR lpszSection, LPCSTR lpszEntry, int& nValue) override;
  BOOL WriteInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) override;
  BOOL GetString(LPCSTR lpszSection, LPCSTR lpszEntry, CString& strValue) override;
  BOOL WriteString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) override;
  BOOL GetBinary(LPCSTR lpszSection, LPCSTR lpszEntry, std::vector<BYTE>& data) override;
  BOOL WriteBinary(LPCSTR lpszSection, LPCSTR lpszEntry, const BYTE* pData, UINT nBytes) override;

  // The entry as stored, or NULL.
  const Value* Find(LPCSTR lpszSection, LPCSTR lpszEntry) const;
  BOOL HasSection(LPCSTR lpszSection) const;
  int GetEntryCount(LPCSTR lpszSection) const;
  void Clear() { m_sections.clear(); }

  // Registry export text ("REGEDIT4" or the version-5 header; dword:, hex: and quoted
  // text values). Keys named lpszRoot "\" section become sections (invariant 3).
  BOOL LoadRegText(const char* pText, size_t nLength, LPCSTR lpszRoot, CString* pError = NULL);
  // The whole store as registry export text under lpszRoot, sections in name order.
  CString SaveRegText(LPCSTR lpszRoot) const;

private:
  struct LessNoCase {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  typedef std::vector<Value> Section;
  std::map<std::string, Section, LessNoCase> m_sections;

  Value* FindValue(LPCSTR lpszSection, LPCSTR lpszEntry);
  Value& Put(LPCSTR lpszSection, LPCSTR lpszEntry, ValueType nType);
};
