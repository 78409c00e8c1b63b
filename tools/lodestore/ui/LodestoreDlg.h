// LodestoreDlg.h - the database utility's main dialog (see QCDialog.h for the design note).
#pragma once

#include <afxdb.h>
#include <afxcmn.h>

#include "../LodestoreRes.h"
#include "../core/DBInfo.h"
#include "QCDialog.h"

class CLodestoreDlg : public CQCDialog {
public:
  enum { IDD = IDD_LODESTORE_DIALOG };

  // The catalogue of the dialect, from the installation folder in the registry, or from
  // lpszRootFolder when given (developer tools and tests).
  explicit CLodestoreDlg(LPCSTR lpszDialect, CWnd* pParent = NULL);
  CLodestoreDlg(LPCSTR lpszDialect, LPCSTR lpszRootFolder, CWnd* pParent);
  ~CLodestoreDlg() override;

  // "<base title> [DSN=..] [UID=..]" from a connection text; the UID piece only when the
  // text has one, the password never.
  static CString FormatConnectedCaption(const CString& strBaseTitle, const CString& strConnect);

  CDBInfo& GetInfo() { return *m_pInfo; }
  CDatabase& GetDatabase() { return m_db; }
  int GetShownCount() const { return m_nShown; }
  const CString& GetBaseTitle() const { return m_strBaseTitle; }
  CListCtrl& GetList() { return m_list; }
  int IsAllWithin() const { return m_nAllWithin; }

  afx_msg void OnConnect();
  afx_msg void OnCreateTables();
  afx_msg void OnApply();
  afx_msg void OnCancelEdit();
  afx_msg void OnStandardSettings();
  afx_msg void OnWriteTableSizes();
  afx_msg void OnInitExternalStart();
  afx_msg void OnOdbcOptions();
  void SetNamingMode(int nMode);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnDestroy();
  afx_msg void OnAbout();
  afx_msg void OnNamesJapanese() { SetNamingMode(0); }
  afx_msg void OnNamesEnglish() { SetNamingMode(1); }
  afx_msg void OnNamesEnglish2() { SetNamingMode(2); }
  afx_msg void OnHelpButton();
  afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);

  void RefreshTableState();
  void FillList(int nRow);
  void ShowSelectedRow();
  void InitExternalStartTables();
  void EnableControl(int nID, BOOL bEnable);
  BOOL IsFixedCount(const CDBInfoTable& table) const;  // initial count not editable
  BOOL IsWithoutMark(const CDBInfoTable& table) const; // "-" in the excess column

  CListCtrl m_list;
  CEdit m_editInitial;
  CString m_strTableName;
  int m_nRecordCount = 0;
  int m_nInitialCount = 0;
  CDatabase m_db;
  CDBInfo* m_pInfo;
  int m_nShown = 0;
  CString m_strBaseTitle;
  CQCMessstr m_text;  // message texts by id
  int m_nCurrentRow = 0;
  int m_nAllWithin = 1;
  BOOL m_bFilling = FALSE;
  HICON m_hIcon = NULL;

  DECLARE_MESSAGE_MAP()
};
