// CDlgDupOrder.h - dialog 211 "関連マスタ複製 品目選択": the source item from which an order
// without a known item gets its masters duplicated. OK with a chosen item (IDOK), Cancel
// skips the order (IDCANCEL), "計画中止" (button 3) stops the planning run; the check box
// "以降、表示しない" counts on OK and Cancel and ends the walk. The dialog changes no data.
//
// Design note
//   Invariants:
//   O1. IDOK only with a selected entry; m_strSource is then that entry's item code.
//   O2. Button 3 ends the dialog with 3 without taking the controls' values.
#pragma once

#include <afxwin.h>

#include "QVRecords.h"

class CQVelkm;

class CDlgDupOrder : public CDialog {
public:
  enum { ID_STOP = 3 };
  CDlgDupOrder(CQVelkm* pMaster, CWnd* pParent = NULL);
  ~CDlgDupOrder() override;

  int m_bNoMoreAsk = 0;
  CListBox m_list;
  CString m_strComment, m_strItem, m_strLot;
  CString m_strSource;  // result
  CQVelkm* m_pMaster;
  const _order* m_pOrder = NULL;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnStop();
  DECLARE_MESSAGE_MAP()
};
