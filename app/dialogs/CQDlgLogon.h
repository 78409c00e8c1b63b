// CQDlgLogon.h - the logon dialog (128 "データベース接続"): data source, user and password.
// The data sources are those of the registry's ODBC list followed by those the driver
// manager lists; the online button is enabled only while a data source is selected, and an
// empty or blank user name is refused (3500).
#pragma once

#include <afxcoll.h>

#include "CQCDialog.h"

class CQDlgLogon : public CQCDialog {
public:
  explicit CQDlgLogon(CWnd* pParent);

  BOOL OnInitDialog() override;

  CString m_strPassword;
  CString m_strUserName;     // at most 32 characters
  CString m_strDataSource;
  CString m_strDescription;  // of the selected data source, shown in 1266
  int m_bOnline;
  int m_bShowDescription;    // option K1 of the application
  CMapStringToString m_descriptions;

  // The registry's data sources (name, description) in enumeration order; FALSE with the
  // message shown when the list cannot be read.
  BOOL ListRegistrySources(CStringArray& names, CString& strError);
  // The driver manager's data sources, with the driver's description.
  static void ListDriverSources(CStringArray& names, CStringArray& descriptions);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSelChangeSource();
  afx_msg void OnOnline();
  afx_msg void OnOffline();
  DECLARE_MESSAGE_MAP()

private:
  void EndLogon(int bOnline);
  void ShowDescription();
};
