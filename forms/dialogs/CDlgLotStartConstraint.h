// CDlgLotStartConstraint.h - dialog 179 "ロット開始制約": one lot start constraint in two
// pages. Page one names the previous lot, the lot and the item; "Next" looks the
// constraint up and opens page two with its settings (or the ones shown before, for a new
// constraint). OK hands back codes, serials, item and the packed settings text; Delete
// hands back the same keys with the delete flag. The dialog changes no table.
//
// Design note
//   The opener sets the master indexes (lots and constraints) and the job table after
//   construction.
//   Invariants:
//   C1. Exactly one page is enabled: page one while the button reads "Next", page two and OK
//       while it reads "Back"; Delete only on page two of an existing constraint.
//   C2. The settings text on OK fits the 16 characters of RESERVE1: waiting times below
//       -9999 or above 99999 and relative times over 7 characters are refused by the data
//       exchange and the dialog stays open.
#pragma once

#include <afxwin.h>

#include "CQShmTable.h"
#include "QVRecords.h"

class CQMapKeyM;

class CDlgLotStartConstraint : public CDialog {
public:
  CDlgLotStartConstraint(const _lot* pPrevLot, const _lot* pLot, CWnd* pParent = NULL);
  ~CDlgLotStartConstraint() override;

  CString m_strPrevLot;
  int m_nPrevSerial = 0;
  CString m_strLot;
  int m_nSerial = 0;
  int m_nWait = 0;
  CComboBox m_comboMode;
  CComboBox m_comboMethod;
  CComboBox m_comboItem;
  CString m_strRelative;
  CString m_strPrevDir, m_strDir;
  CString m_strState;
  int m_nOverlap = 0;
  const _lot* m_pPrevLotRec;
  const _lot* m_pLotRec;
  CString m_strItem;      // result
  CString m_strSettings;  // result: the RESERVE1 text
  const CQMapKeyM* m_pKeys = NULL;  // lots (QVM_LOT) and constraints (QVM_LOTSTARTCONSTRAIN)
  const CQShmTable<_job>* m_pJobs = NULL;
  BYTE m_bDelete = 0;

  void CheckInvariants() const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNext();
  afx_msg void OnSwap();
  afx_msg void OnRefresh();
  afx_msg void OnDelete();
  DECLARE_MESSAGE_MAP()

  void FillItemList();
  void EnablePages(BOOL bSecond, BOOL bDelete);
  BOOL LookupLot(const CString& strCode, int nSerial, const _lot*& pLot) const;
};
