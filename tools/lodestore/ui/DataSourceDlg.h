// DataSourceDlg.h - choosing the data source to connect to. The driver manager here has no
// data-source dialog of its own, so the utility lists the driver manager's data sources
// (SQLDataSources) with a user name and a password, and hands the connection its text
// through the connection's prompt (see QCDialog.h for the dialogs' design note).
#pragma once

#include <afxwin.h>

#include "../LodestoreRes.h"

class CLsDataSourceDlg : public CDialog {
public:
  enum { IDD = IDD_SELECT_DATASOURCE };

  explicit CLsDataSourceDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}

  // "DSN=<data source>;UID=<user>;PWD=<password>", values in braces where they hold a
  // separator; user and password only when given.
  CString GetConnectString() const;

  CString m_strDataSource;  // preselected on opening when listed
  CString m_strUser;
  CString m_strPassword;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnListDoubleClick() { OnOK(); }

  DECLARE_MESSAGE_MAP()
};

// The names of the driver manager's data sources, in its order.
void LsListDataSources(CStringArray& names);

// The connection prompt of the utility (CDatabase::SetConnectPrompt): TRUE with the text
// of the chosen data source, FALSE when the user cancelled.
BOOL AFXAPI LsSelectDataSourcePrompt(HWND hWndParent, CString& strConnect);
// The text the prompt last answered with, emptied by the call. The caption is made from it:
// a driver may leave keys it does not use out of its completed text (the SQLite driver
// leaves out the user).
CString LsTakeChosenConnect();
