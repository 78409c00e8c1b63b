// CSaveSelTableDlg.h - the choice of tables to save (dialog 190 "保存 テーブル選択"): the 31
// tables in save order, the modified ones preselected. The choice goes to the registry value
// "SaveTables" of the ODBC key, which the next save uses once: bit i for entry i, -1 when OK
// found nothing selected (the dialog then ends as cancelled), 0 for Cancel.
#pragma once

#include <afxwin.h>

class CQVelkm;
class CQVelkd;

class CSaveSelTableDlg : public CDialog {
public:
  CSaveSelTableDlg(CQVelkm* pMaster, CQVelkd* pPlan, CWnd* pParent = NULL);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The modified flag of entry i (0 .. 30) of the two sets; 0 without sets.
  static int IsEntryModified(CQVelkm* pMaster, CQVelkd* pPlan, int nEntry);
  static void WriteSaveTables(int nValue);

protected:
  afx_msg void OnSelectAll();
  afx_msg void OnSelectNone();
  DECLARE_MESSAGE_MAP()

private:
  void SelectAll(BOOL bSelect);
  CQVelkm* m_pMaster;
  CQVelkd* m_pPlan;
};
