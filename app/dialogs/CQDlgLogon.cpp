// CQDlgLogon.cpp - the logon dialog.
#include "CQDlgLogon.h"

#include <afxdb.h>

#include "AfxOdbcText.h"
#include "AppDialogsRes.h"

namespace {

// Asks for data source, user and password, and whether to work online or offline. OnInitDialog
// merges two lists of ODBC data sources, the registry's first and then the driver manager's, into
// the combo box and collects their descriptions in m_descriptions. A change of selection goes
// through OnSelChangeSource, which sets m_strDataSource and has ShowDescription look up the text
// for it. Both closing buttons end in EndLogon, which checks the input before it records the mode
// and closes with IDOK.
const char kSourcesKey[] = "SOFTWARE\\ODBC\\odbc.ini\\ODBC Data Sources";
const char kIniKey[] = "SOFTWARE\\ODBC\\odbc.ini";

void ErrorBox(HWND hOwner, LPCSTR pszText) { AfxPromptMessageBox(hOwner, pszText, "Error", MB_OK | MB_ICONERROR); }

// Gives the system's message followed by the error number. The buffer starts zeroed, so a number
// without a message still yields a valid text with the number alone.
CString SystemText(LONG nError) {
  char szText[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, (DWORD)nError, 0, szText,
                 sizeof(szText), NULL);
  CString str;
  str.Format("%s %d", szText, (int)nError);
  return str;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQDlgLogon, CQCDialog)
ON_CBN_SELCHANGE(IDC_LOGON_DSN, OnSelChangeSource)
ON_BN_CLICKED(IDC_LOGON_ONLINE, OnOnline)
ON_BN_CLICKED(IDC_LOGON_OFFLINE, OnOffline)
END_MESSAGE_MAP()

CQDlgLogon::CQDlgLogon(CWnd* pParent) : CQCDialog(IDD_QV_LOGON, pParent), m_bOnline(0), m_bShowDescription(0) {}

void CQDlgLogon::DoDataExchange(CDataExchange* pDX) {
  CQCDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_LOGON_PASSWORD, m_strPassword);
  DDX_Text(pDX, IDC_LOGON_USER, m_strUserName);
  // Must directly follow the DDX_Text of the user name, since the check applies to the control
  // exchanged last.
  DDV_MaxChars(pDX, m_strUserName, 32);
  DDX_CBString(pDX, IDC_LOGON_DSN, m_strDataSource);
}

// Walks the values of the sources key, whose value names are the data source names, and reads each
// one's Description from the subkey of that name. strError must come in empty, as the result is
// TRUE only if it is still empty at the end. An error during the walk keeps the names read so far
// but returns FALSE.
BOOL CQDlgLogon::ListRegistrySources(CStringArray& names, CString& strError) {
  HKEY hKey = NULL;
  LONG n = RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSourcesKey, 0, KEY_READ, &hKey);
  if (n != ERROR_SUCCESS) {
    strError = n == ERROR_FILE_NOT_FOUND ? CString("Not Found. ") + kSourcesKey : SystemText(n);
    return FALSE;
  }
  for (DWORD i = 0;; ++i) {
    char szName[256] = {};
    DWORD cchName = sizeof(szName), dwType = 0;
    n = RegEnumValueA(hKey, i, szName, &cchName, NULL, &dwType, NULL, NULL);
    if (n == ERROR_NO_MORE_ITEMS) break;
    if (n != ERROR_SUCCESS) {
      strError = SystemText(n);
      break;
    }
    CString strSub;
    strSub.Format("%s\\%s", kIniKey, szName);
    HKEY hSource = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, strSub, 0, KEY_READ, &hSource) == ERROR_SUCCESS) {
      char szDesc[512] = {};
      // One byte is held back so that the zeroed buffer still ends the text when the stored value
      // has no terminator of its own.
      DWORD cb = sizeof(szDesc) - 1, dwDescType = 0;
      if (RegQueryValueExA(hSource, "Description", NULL, &dwDescType, (LPBYTE)szDesc, &cb) == ERROR_SUCCESS &&
          dwDescType == REG_SZ)
        m_descriptions.SetAt(szName, szDesc);
      RegCloseKey(hSource);
    }
    if (dwType == REG_SZ) names.Add(szName);
  }
  RegCloseKey(hKey);
  if (names.GetSize() == 0 && strError.IsEmpty()) strError = "DSN does not exist.";
  return strError.IsEmpty();
}

void CQDlgLogon::ListDriverSources(CStringArray& names, CStringArray& descriptions) {
  SQLHENV hEnv = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv))) return;
  // The driver manager requires the ODBC version on the environment before any other call that
  // uses it.
  SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
  SQLWCHAR szName[SQL_MAX_DSN_LENGTH + 1];
  SQLWCHAR szDesc[256];
  SQLSMALLINT cchName = 0, cchDesc = 0;
  SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
  // Ends at the first result that is no success, which includes the normal end of the list. Names
  // and descriptions are added in pairs, so both arrays share one index.
  while (SQL_SUCCEEDED(SQLDataSourcesW(hEnv, nDirection, szName, SQL_MAX_DSN_LENGTH + 1, &cchName, szDesc, 256,
                                       &cchDesc))) {
    names.Add(AfxOdbcAnsi(szName).c_str());
    descriptions.Add(AfxOdbcAnsi(szDesc).c_str());
    nDirection = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
}

BOOL CQDlgLogon::OnInitDialog() {
  CQCDialog::OnInitDialog();
  CStringArray names, driverNames, driverDescs;
  CString strError;
  ListRegistrySources(names, strError);
  ListDriverSources(driverNames, driverDescs);
  // The driver manager's list is where this system's data sources live; the registry's
  // errors are shown only when it has none either.
  if (!strError.IsEmpty() && driverNames.GetSize() == 0) ErrorBox(m_hWnd, strError);
  HWND hCombo = ::GetDlgItem(m_hWnd, IDC_LOGON_DSN);
  // Adds a name only if the list lacks it, so a source found in both places appears once. The
  // comparison ignores case.
  auto add = [&](const CString& strName) {
    if (::SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)strName) == CB_ERR)
      ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)strName);
  };
  for (int i = 0; i < names.GetSize(); ++i) add(names[i]);
  for (int i = 0; i < driverNames.GetSize(); ++i) {
    CString strDesc;
    // A description already read from the registry wins; the driver manager's text only fills the
    // gaps.
    if (!m_descriptions.Lookup(driverNames[i], strDesc)) m_descriptions.SetAt(driverNames[i], driverDescs[i]);
    add(driverNames[i]);
  }
  // Looked up after all names are in the list, so the index is final. An empty or unknown preset
  // gives CB_ERR (-1), which leaves the combo box without a selection.
  int nSel = m_strDataSource.IsEmpty()
                 ? CB_ERR
                 : (int)::SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)m_strDataSource);
  ::SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)nSel, 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LOGON_ONLINE), FALSE);
  if (m_bShowDescription) ::ShowWindow(::GetDlgItem(m_hWnd, IDC_LOGON_DESCRIPTION), SW_SHOW);
  return TRUE;
}

void CQDlgLogon::ShowDescription() {
  // Lookup leaves its output untouched when the key is absent, so the previous source's text has
  // to be cleared first.
  m_strDescription.Empty();
  m_descriptions.Lookup(m_strDataSource, m_strDescription);
  ::SetDlgItemTextA(m_hWnd, IDC_LOGON_DESCRIPTION, m_strDescription);
}

void CQDlgLogon::OnSelChangeSource() {
  HWND hCombo = ::GetDlgItem(m_hWnd, IDC_LOGON_DSN);
  const int nSel = (int)::SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LOGON_ONLINE), nSel != CB_ERR);
  m_strDataSource.Empty();
  if (nSel != CB_ERR) {
    char szName[256] = {};
    // The text length excludes the terminator, so up to 255 characters fit; a longer name is not
    // fetched and the data source stays empty.
    if (::SendMessageA(hCombo, CB_GETLBTEXTLEN, (WPARAM)nSel, 0) < (LRESULT)sizeof(szName))
      ::SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)nSel, (LPARAM)szName);
    m_strDataSource = szName;
  }
  ShowDescription();
}

// Keeps the dialog open when the data exchange fails or the user name is blank; otherwise stores
// the mode and closes.
void CQDlgLogon::EndLogon(int bOnline) {
  if (!UpdateData(TRUE)) return;
  // Trimmed before the test, so a name of spaces alone counts as empty.
  m_strUserName.Trim();
  if (m_strUserName.IsEmpty()) {
    CString strText, strCaption;
    strText.LoadString(IDS_QV_ENTER_USER);
    strCaption.LoadString(IDS_QV_LOGON_CAPTION);
    AfxPromptMessageBox(m_hWnd, strText, strCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_bOnline = bOnline;
  EndDialog(IDOK);
}

void CQDlgLogon::OnOnline() { EndLogon(1); }
void CQDlgLogon::OnOffline() { EndLogon(0); }
