// CDlgCompIns.h - dialog 208 "製品構成表　品目挿入": the existing item an inserted
// product-structure item is copied from, and the new item's code, proposed free. The dialog
// reads the item table and index only; the Gantt view creates the item after OK.
//
// Design note
//   Invariants:
//   I1. IDOK only with a selected source entry and a new code that no item uses; a used code
//       shows "%s already exists." and the dialog stays.
//   I2. The proposed code (on opening and on every selection change) is free.
#pragma once

#include <afxwin.h>

class CQVelkm;
class CQMapKeyM;

class CDlgCompIns : public CDialog {
public:
  CDlgCompIns(CQVelkm* pMaster, const CQMapKeyM* pKeys, LPCSTR pszItem, CWnd* pParent = NULL);
  ~CDlgCompIns() override;

  CListBox m_list;
  CQVelkm* m_pMaster;
  const CQMapKeyM* m_pKeys;
  CString m_strInitial;
  CString m_strSource;   // result
  CString m_strNewCode;  // result
  CString m_strName;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChangeList();
  DECLARE_MESSAGE_MAP()

  CString FreeCode(const CString& strFrom) const;
};
