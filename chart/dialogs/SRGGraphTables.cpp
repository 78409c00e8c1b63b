// SRGGraphTables - reading the chart wizard's text tables and layouts.
#include "SRGGraphTables.h"

#include <cstdio>
#include <cstring>

namespace {

// Next line of the table after leading white space: [pBegin, pEnd) without the line end.
// Answers FALSE at the end of the text.
BOOL SRGGraphTablesNextLine(const char*& p, const char*& pBegin, const char*& pEnd) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') p++;
  // Blank lines go with the leading white space, so only the end of the text gives FALSE.
  if (*p == 0) return FALSE;
  pBegin = p;
  while (*p != 0 && *p != '\n') p++;
  // The scan stays on the line feed, which the next call skips. In the trimming below, the
  // unsigned cast keeps characters above 0x7F from comparing as negative and being cut.
  pEnd = p;
  while (pEnd > pBegin && (unsigned char)pEnd[-1] <= ' ') pEnd--;
  return TRUE;
}

// Parses one table line (without its line end) into entry; FALSE when it cannot be read.
BOOL SRGGraphTablesParseLine(const CString& line, BOOL bGraphTypes, SRGTableEntry& entry) {
  unsigned int nCode = 0;
  int nUsed = 0;
  if (bGraphTypes) {
    char szFamily[SRGGraphTables::kMaxFamilyName + 1];
    // The blank before %n skips the gap, so nUsed is where the text begins: "10000 BarTypes Bars"
    // gives code 0x10000, family "BarTypes", nUsed 15 and text "Bars". It stays 0 when scanning
    // stops early.
    if (sscanf(line, "%x %63s %n", &nCode, szFamily, &nUsed) < 2 || nUsed == 0) return FALSE;
    // A family word longer than the field stops inside the word: refuse the line.
    const char c = ((LPCSTR)line)[nUsed - 1];
    // In a word of 70 letters the scan stops after 63, so the last character used is a letter, not
    // the blank that follows a complete word.
    if (strlen(szFamily) == SRGGraphTables::kMaxFamilyName && c != ' ' && c != '\t') return FALSE;
    entry.strFamily = szFamily;
  } else {
    if (sscanf(line, "%x %n", &nCode, &nUsed) < 1) return FALSE;
    entry.strFamily.Empty();
  }
  entry.nCode = (int)nCode;
  entry.strText = (LPCSTR)line + nUsed;
  return TRUE;
}

}  // namespace

void SRGGraphTables::ParseTable(const char* pszText, BOOL bGraphTypes, SRGTable& table) {
  // Cleared before the null check, so null text gives an empty table, not the old entries.
  table.clear();
  if (pszText == NULL) return;
  const char* p = pszText;
  const char* pBegin;
  const char* pEnd;
  while (SRGGraphTablesNextLine(p, pBegin, pEnd)) {
    if (*pBegin == '/') continue;
    SRGTableEntry entry;
    // An unreadable line is dropped alone; the others keep their order.
    if (SRGGraphTablesParseLine(CString(pBegin, (int)(pEnd - pBegin)), bGraphTypes, entry)) {
      table.push_back(entry);
    }
  }
}

BOOL SRGGraphTables::LoadResourceText(LPCSTR lpszName, CString& strText) {
  strText.Empty();
  HMODULE hModule = AfxGetResourceHandle();
  HRSRC hRes = ::FindResourceA(hModule, lpszName, SRG_TABLE_RESOURCE_TYPE);
  if (hRes == NULL) return FALSE;
  const DWORD nSize = ::SizeofResource(hModule, hRes);
  HGLOBAL hData = ::LoadResource(hModule, hRes);
  const char* pData = hData != NULL ? (const char*)::LockResource(hData) : NULL;
  if (pData == NULL) return FALSE;
  // A NUL inside the resource ends its text, as it would end the line scan.
  DWORD nLength = 0;
  while (nLength < nSize && pData[nLength] != 0) nLength++;
  // The length is passed because resource data need not end in a NUL.
  strText = CString(pData, (int)nLength);
  return TRUE;
}

BOOL SRGGraphTables::LoadTable(LPCSTR lpszName, BOOL bGraphTypes, SRGTable& table) {
  CString strText;
  if (!LoadResourceText(lpszName, strText)) {
    table.clear();
    return FALSE;
  }
  ParseTable(strText, bGraphTypes, table);
  return TRUE;
}

void SRGGraphTables::ParseLayouts(const char* pszText, std::vector<SRGLayout>& layouts) {
  layouts.clear();
  if (pszText == NULL) return;
  const char* p = pszText;
  const char* pBegin;
  const char* pEnd;
  while (SRGGraphTablesNextLine(p, pBegin, pEnd)) {
    if (*pBegin == '/') continue;
    const CString line(pBegin, (int)(pEnd - pBegin));
    // q points into the buffer of line, which must stay unchanged while the entries are read.
    const char* q = line;
    SRGLayout layout;
    for (;;) {
      char szName[32];
      SRGLayoutEntry e;
      int nUsed = 0;
      // A full entry is a name and eight numbers, nine fields, as %n is not counted. In "Title 1 0
      // 0 0 10 5 90 15 Legend" the second round reads one field and stops, and the layout keeps
      // its one entry.
      if (sscanf(q, " %31s %d %d %d %d %d %d %d %d %n", szName, &e.nUnit, &e.nBorder, &e.nShadow,
                 &e.nInterior, &e.nLeft, &e.nTop, &e.nRight, &e.nBottom, &nUsed) < 9 || nUsed == 0) {
        break;
      }
      e.strName = szName;
      layout.push_back(e);
      q += nUsed;
    }
    if (!layout.empty()) layouts.push_back(layout);
  }
}

void SRGGraphTables::LoadLayouts(LPCSTR lpszName, std::vector<SRGLayout>& layouts) {
  CString strText;
  if (!LoadResourceText(lpszName, strText)) {
    CFile file;
    // The exception is on the heap because throwing hands it to the catcher; when the file opens
    // it is deleted here.
    CFileException* pError = new CFileException;
    if (!file.Open(lpszName, CFile::modeRead | CFile::shareDenyWrite, pError)) throw pError;
    pError->Delete();
    const ULONGLONG nLength = file.GetLength();
    // Files over 16,777,216 bytes are refused before the length is narrowed to int. The caller's
    // layouts are untouched by any throw here, as only ParseLayouts clears them.
    if (nLength > (1u << 24)) AfxThrowFileException(CFileException::genericException, -1, lpszName);
    char* pBuffer = strText.GetBufferSetLength((int)nLength);
    const UINT nRead = file.Read(pBuffer, (UINT)nLength);
    strText.ReleaseBuffer((int)nRead);
    if (nRead != nLength) AfxThrowFileException(CFileException::endOfFile, -1, lpszName);
    // Text ends at a NUL, as in a resource table.
    strText = CString((LPCSTR)strText);
  }
  ParseLayouts(strText, layouts);
}

int SRGGraphTables::FillComboBox(HWND hCombo, const SRGTable& table) {
  int nAdded = 0;
  for (const SRGTableEntry& entry : table) {
    // The code is attached at the index the box returns, since a sorted box may not add at the
    // end.
    const LRESULT nIndex = ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)entry.strText);
    if (nIndex < 0) continue;  // CB_ERR or CB_ERRSPACE: skipped
    ::SendMessageA(hCombo, CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)entry.nCode);
    nAdded++;
  }
  return nAdded;
}

CString SRGGraphTables::FamilyTableOf(const SRGTable& graphTypes, int nTypeCode) {
  for (const SRGTableEntry& entry : graphTypes) {
    // The first entry with the code wins if it occurs twice.
    if (entry.nCode == nTypeCode) return entry.strFamily;
  }
  return CString();
}

int SRGGraphTables::ShadowBitsFromCode(int nCode) {
  // 2 becomes 0x20, while 0x20 stays as it is. Other codes keep only bits 4 to 7, so 4 gives 0 and
  // 0x123 gives 0x20.
  if (nCode >= 1 && nCode <= 3) return nCode << 4;
  return nCode & 0xF0;
}
