// CQBrowserFormCsv.cpp - the list CSV export of the browser forms: the Save As dialog, then
// one line per shown grid row (titles first), fields separated by ",", CR LF at the end.
#include "CQBrowserForm.h"

#include <afxdlgs.h>

#include <algorithm>
#include <string>

#include "CQBrowseCtl.h"
#include "CQCBase.h"
#include "CQStoreSettings.h"

namespace {

enum { kCsvCannotSave = 7449, kCsvWriteBlock = 1 << 16 };

// A quoted cell: a double quote inside is doubled, so the cell reads back as it was.
void QVCsvAppendQuoted(std::string& line, const CString& str) {
  line += '"';
  for (int i = 0; i < str.GetLength(); ++i) {
    const char ch = str[i];
    if (ch == '"') line += '"';
    line += ch;
  }
  line += '"';
}

// Writes all of the bytes; FALSE with the system's error code when a write fails or falls
// short.
BOOL QVCsvWriteAll(HANDLE h, const std::string& s, DWORD& dwError) {
  size_t nDone = 0;
  while (nDone < s.size()) {
    const DWORD nPart = static_cast<DWORD>(std::min<size_t>(s.size() - nDone, kCsvWriteBlock));
    DWORD nWritten = 0;
    if (!::WriteFile(h, s.data() + nDone, nPart, &nWritten, NULL) || nWritten != nPart) {
      dwError = ::GetLastError();
      if (dwError == ERROR_SUCCESS) dwError = ERROR_HANDLE_DISK_FULL;
      return FALSE;
    }
    nDone += nPart;
  }
  return TRUE;
}

}  // namespace

CString QVCsvDataFolder(const CQStoreSettings& s) {
  CString strFolder = s.strRoot;
  for (const CString* p : {&s.strDataSource, &s.strSubFolder, &s.strOwner, &s.strDataLang}) {
    if (p->IsEmpty()) continue;
    if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\") strFolder += "\\";
    strFolder += *p;
  }
  return strFolder;
}

CString QVCsvErrorText(LPCSTR pszFile, int nCause) {
  CString str;
  str.Format(QVLoadText(kCsvCannotSave), pszFile ? pszFile : "", nCause);
  return str;
}

BOOL CQBrowserForm::WriteCsv(LPCSTR pszPath, CString& strError) {
  strError.Empty();
  HANDLE h = ::CreateFileA(pszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) {
    strError = QVCsvErrorText(pszPath, CFileException::OsErrorToException(static_cast<LONG>(::GetLastError())));
    return FALSE;
  }
  const DWORD nRows = (m_pGrid != NULL && m_pGrid->m_hWnd != NULL) ? m_pGrid->GetRowCount() : 0;
  std::string buffer, line;
  DWORD dwError = ERROR_SUCCESS;
  BOOL bOk = TRUE;
  for (DWORD r = 0; r <= nRows && bOk; ++r) {
    if (r > 0 && m_pGrid->IsRowHidden(r)) continue;  // filtered out
    line = static_cast<LPCSTR>(m_pGrid->GetValueRowCol(r, 0));
    for (int c = 1; c <= m_model.ColumnCount(); ++c) {  // hidden columns are written too
      const CString& str = m_pGrid->GetValueRowCol(r, static_cast<DWORD>(c));
      line += ',';
      const int nType = m_model.Column(c)->type;
      if (r == 0 || nType == QVCOL_DATETIME || nType == QVCOL_TEXT) QVCsvAppendQuoted(line, str);
      else line += static_cast<LPCSTR>(str);
    }
    std::string::size_type n = 0;
    while ((n = line.find('\n', n)) != std::string::npos) line.erase(n, 1);
    buffer += line;
    buffer += "\r\n";
    if (buffer.size() >= kCsvWriteBlock) {
      bOk = QVCsvWriteAll(h, buffer, dwError);
      buffer.clear();
    }
  }
  if (bOk) bOk = QVCsvWriteAll(h, buffer, dwError);
  if (bOk && !::FlushFileBuffers(h)) {
    dwError = ::GetLastError();
    bOk = FALSE;
  }
  if (!::CloseHandle(h) && bOk) {
    dwError = ::GetLastError();
    bOk = FALSE;
  }
  // A write that fails after the file was made is a failure, never a saved file (BF4).
  if (!bOk) strError = QVCsvErrorText(pszPath, CFileException::OsErrorToException(static_cast<LONG>(dwError)));
  return bOk;
}

BOOL CQBrowserForm::ExportCsv(CString& strFileName, CString& strFolder) {
  if (strFolder.IsEmpty()) strFolder = QVCsvDataFolder(QVStoreSettings());
  CFileDialog dlg(FALSE, "csv", strFileName,
                  OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN | OFN_EXPLORER,
                  "CSV (*.csv)|*.CSV|All Files (*.*)|*.*||", this);
  dlg.m_ofn.lpstrInitialDir = strFolder;
  if (dlg.DoModal() != IDOK) return FALSE;
  // The chosen file: its folder from the path the dialog gave, else the folder it opened in.
  CString strPath = dlg.GetPathName();
  if (strPath.IsEmpty()) strPath = strFileName;
  if (strPath.FindOneOf("\\/:") < 0) {
    strPath = strFolder;
    if (!strPath.IsEmpty() && strPath.Right(1) != "\\") strPath += "\\";
    strPath += dlg.GetFileName().IsEmpty() ? strFileName : dlg.GetFileName();
  }
  const int nSlash = strPath.ReverseFind('\\');
  strFileName = nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
  if (nSlash >= 0) strFolder = strPath.Left(nSlash);
  CString strError;
  if (!WriteCsv(strPath, strError)) {
    AfxPromptMessageBox(AfxGetPromptOwner(), strError, AfxGetAppName(), MB_OK);
    return FALSE;
  }
  return TRUE;
}
