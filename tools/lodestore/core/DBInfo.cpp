// DBInfo.cpp - the catalogue's objects, the installation folder and the definition path.
#include "DBInfo.h"

#include "../LodestoreRes.h"
#include "LodestoreRegistry.h"

// Builds the catalogue and answers look-ups in it. Both constructors settle the dialect and the
// installation folder before they run Build, because the definition path is made from the two.
// Build empties the catalogue, restores the default parameters, reads the definition file and then
// computes the standard counts; m_nLoaded becomes 1 only when both steps succeed. Tables are
// reached by position in m_tables or by key through m_map, and both refer to the same objects.
const CString& LsNameOfMode(const CString (&names)[LS_NAMING_MODES], int nMode) {
  // File order: English, Japanese, second English.
  return nMode == 0 ? names[1] : nMode == 1 ? names[0] : names[2];
}

CDBInfoTable::~CDBInfoTable() {
  // The table owns the columns passed to AddField; a copied table would free them a second time,
  // hence the deleted copy operations.
  for (INT_PTR i = 0; i < m_fields.GetSize(); ++i) delete m_fields[i];
}

CDBInfo::CDBInfo(LPCSTR lpszDialect) : m_strDialect(lpszDialect) {
  m_strRootFolder = ReadRootFolder();
  Build();
}

CDBInfo::CDBInfo(LPCSTR lpszDialect, LPCSTR lpszRootFolder)
    : m_strDialect(lpszDialect), m_strRootFolder(lpszRootFolder) {
  Build();
}

CDBInfo::~CDBInfo() { Clear(); }

void CDBInfo::Build() {
  Clear();
  ResetParameters();
  m_nLoaded = 0;
  if (LoadDefinitionFile() == 1 && ComputeStandardCounts()) m_nLoaded = 1;
}

void CDBInfo::Clear() {
  // Only m_tables owns the tables, and m_map holds plain pointers to them, so both are emptied
  // together. When two tables share a key the map reaches just the later one, but this loop still
  // frees both.
  for (INT_PTR i = 0; i < m_tables.GetSize(); ++i) delete m_tables[i];
  m_tables.RemoveAll();
  m_map.RemoveAll();
}

CDBInfoTable* CDBInfo::FindTable(LPCSTR lpszKey) const {
  void* p = NULL;
  return m_map.Lookup(lpszKey, p) ? static_cast<CDBInfoTable*>(p) : NULL;
}

CDBInfoTable* CDBInfo::FindTable(UINT nIDKey) const {
  CString strKey;
  if (!strKey.LoadString(nIDKey) || strKey.IsEmpty()) return NULL;
  return FindTable(strKey);
}

BOOL CDBInfo::IsKnownDialect(LPCSTR lpszDialect) {
  static const char* const kDialects[] = {"STD", "PRO", "DB2", "SYB"};
  for (const char* d : kDialects)
    if (strcmp(d, lpszDialect) == 0) return TRUE;
  return FALSE;
}

CString CDBInfo::DialectFromCommandLine(LPCSTR lpszCmdLine) {
  CString strDialect = lpszCmdLine ? lpszCmdLine : "";
  strDialect.MakeUpper();
  return strDialect.IsEmpty() ? CString("STD") : strDialect;
}

// The installation folder, as the installer registered the main program; the current
// folder when it is not registered. Users of the folder append names directly to it, so a
// value registered without its closing backslash gets one.
CString CDBInfo::ReadRootFolder() {
  CLodestoreRegistry reg;
  CString strPath;
  if (reg.Open(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Quorvane7.exe", 0) &&
      reg.ReadString("Path", strPath, 0, "") == 0 && !strPath.IsEmpty()) {
    if (strPath.ReverseFind('\\') != strPath.GetLength() - 1) strPath += "\\";
    return strPath;
  }
  return ".\\";
}

CString CDBInfo::GetDefinitionPath() const {
  static const char* const kFiles[][2] = {{"STD", "\\TableInfo7_Std.qvd"},
                                          {"PRO", "\\TableInfo7_Pro.qvd"},
                                          {"DB2", "\\TableInfo7_Db2.qvd"},
                                          {"SYB", "\\TableInfo7_Syb.qvd"}};
  LPCSTR lpszFile = NULL;
  for (const auto& f : kFiles)
    if (m_strDialect == f[0]) lpszFile = f[1];
  if (lpszFile == NULL) return CString();
  CString strRoot = m_strRootFolder;
  // The folder is cut at its last backslash because the pieces below bring their own: ".\" becomes
  // ".", then "\", the language folder and "\TableInfo7_Std.qvd" follow.
  int nSlash = strRoot.ReverseFind('\\');
  if (nSlash >= 0) strRoot = strRoot.Left(nSlash);
  CString strFolder;
  strFolder.LoadString(IDS_LANGUAGE_FOLDER);
  return strRoot + "\\" + strFolder + lpszFile;
}

void CDBInfo::ShowMessage(UINT nID, LPCSTR lpszInsert) {
  CString strFormat = LoadMessageText(nID);
  CString strText;
  strText.Format(strFormat, lpszInsert);
  AfxMessageBox(strText, MB_OK);
}

void CDBInfo::ShowBadLine(int nLine) {
  CString strFormat = LoadMessageText(IDS_DEF_BAD_LINE);
  CString strText;
  // This text takes a number, unlike the string insert of ShowMessage.
  strText.Format(strFormat, nLine);
  AfxMessageBox(strText, MB_OK);
}
