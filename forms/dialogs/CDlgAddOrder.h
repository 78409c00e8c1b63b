// CDlgAddOrder.h - dialog 214 "簡易受注追加": the values of one new order (item, one spec
// code in a chosen slot, earliest start, quantity, due date typed or derived from the item's
// capability, comment). It fills the order record its opener owns and adds nothing to any
// table.
//
// Design note
//   The opener sets the master set and index, the resource the order was asked on, the start
//   time, the order record (zero-filled) and optionally a preset spec text.
//   Invariants:
//   A1. On IDOK only ITEMCODE, one SPECCODEn, SST, QTY, EST and COMMENTS were written, each
//       cut to its field at a character boundary (item 32, spec 8, comment 32 bytes).
//   A2. The unit value is the item's capability whose resource code is the chosen spec code,
//       else the one on the opener's resource, else on the item's first main resource, else
//       1.0.
//   A3. With the automatic due date, OK without a valid start is refused and the dialog
//       stays (no due date is made from time 0).
#pragma once

#include <afxwin.h>

#include "QVRecords.h"
#include "SECDateTimeCtrl.h"

class CQVelkm;
class CQMapKeyM;

class CDlgAddOrder : public CDialog {
public:
  explicit CDlgAddOrder(CWnd* pParent = NULL);
  ~CDlgAddOrder() override;

  CComboBox m_comboItem, m_comboSpec, m_comboSlot;
  CString m_strStart, m_strDue;
  double m_dQty = 1.0;
  int m_bAutoDue = 0;
  CString m_strComment;
  SECDateTimeCtrl m_dtStart, m_dtDue;
  CQVelkm* m_pMaster = NULL;
  const CQMapKeyM* m_pKeys = NULL;
  CString m_strResource;  // the resource the order was asked on ("" none)
  __time64_t m_tStart = 0;
  _order* m_pOrder = NULL;
  CString m_strPresetSpec;
  double m_dUnit = 1.0;

  // A2 for an item code.
  static double UnitValueOf(const CQVelkm& master, const CQMapKeyM* pKeys, const CString& strItem,
                            const CString& strSpec, const CString& strResource);
  // The 仕様 combo's chosen code, or its typed text when none is chosen.
  CString ChosenSpec();
  // Copies the text into the field, cut to the field at a character boundary.
  static void CopyCut(char* pField, size_t nWidth, const CString& str);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();
  DECLARE_MESSAGE_MAP()
};
