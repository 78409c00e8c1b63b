// DataSourceDlg.cpp - the data-source selection.
#include "DataSourceDlg.h"

#include <afxdb.h>

namespace {

// A connection-text value, in braces when it holds a character that would end it early.
CString ConnectValue(const CString& strValue) {
  CString strTrimmed = strValue;
  strTrimmed.Trim();
  // Blanks at either end also call for braces: Trim shortens " ab" from 3 characters to 2, and the
  // lengths differ.
  if (strValue.FindOneOf(";{}=") < 0 && strTrimmed.GetLength() == strValue.GetLength()) return strValue;
  CString strQuoted = strValue;
  // A closing brace inside the value is doubled so that it does not end the quoting: "a}b" becomes
  // "{a}}b}".
  strQuoted.Replace("}", "}}");
  return "{" + strQuoted + "}";
}

CString g_strChosen;  // the prompt's last answer (the user-interface thread only)

}  // namespace

CString LsTakeChosenConnect() {
  CString s = g_strChosen;
  g_strChosen.Empty();
  return s;
}

void LsListDataSources(CStringArray& names) {
  names.RemoveAll();
  SQLHENV henv = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv))) return;
  // The ODBC version has to be set before the environment is used; without it the driver manager
  // refuses to list data sources.
  SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  std::string strName, strDescription;
  SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
  // The end of the list and an error both end the loop; the names read so far are kept.
  while (SQL_SUCCEEDED(AfxOdbcDataSources(henv, nDirection, strName, strDescription))) {
    names.Add(strName.c_str());
    nDirection = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, henv);
}

BEGIN_MESSAGE_MAP(CLsDataSourceDlg, CDialog)
  ON_LBN_DBLCLK(IDC_DS_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

void CLsDataSourceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_LBString(pDX, IDC_DS_LIST, m_strDataSource);
  DDX_Text(pDX, IDC_DS_USER, m_strUser);
  DDX_Text(pDX, IDC_DS_PASSWORD, m_strPassword);
}

BOOL CLsDataSourceDlg::OnInitDialog() {
  CStringArray names;
  LsListDataSources(names);
  HWND hList = ::GetDlgItem(m_hWnd, IDC_DS_LIST);
  // The list is filled before CDialog::OnInitDialog, whose data exchange selects m_strDataSource
  // in it. With an empty list there would be nothing to preselect.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) ::SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)(LPCSTR)names[i]);
  BOOL bFocusSet = CDialog::OnInitDialog();
  // Without a preselected name the first row is taken. In an empty list this selects nothing, and
  // OnOK then only beeps.
  if (::SendMessageA(hList, LB_GETCURSEL, 0, 0) == LB_ERR) ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
  return bFocusSet;
}

void CLsDataSourceDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_strDataSource.IsEmpty()) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}

CString CLsDataSourceDlg::GetConnectString() const {
  CString strText = "DSN=" + ConnectValue(m_strDataSource);
  if (!m_strUser.IsEmpty()) strText += ";UID=" + ConnectValue(m_strUser);
  if (!m_strPassword.IsEmpty()) strText += ";PWD=" + ConnectValue(m_strPassword);
  return strText;
}

BOOL AFXAPI LsSelectDataSourcePrompt(HWND hWndParent, CString& strConnect) {
  CLsDataSourceDlg dlg(CWnd::FromHandle(hWndParent));
  if (dlg.DoModal() != IDOK) return FALSE;
  // A cancelled dialog returns above, leaving both strConnect and g_strChosen as they were.
  strConnect = g_strChosen = dlg.GetConnectString();
  return TRUE;
}
