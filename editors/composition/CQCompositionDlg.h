// CQCompositionDlg.h - the item dialog of the product-structure editor ("品目編集", template 150):
// adds a component below an item, inserts one into a chain of processes, creates a new final
// item, gives a final item another code, or edits a component row (item type, child, process,
// quantity, composition code, overlap method, waiting-time mode and time, relative waiting
// time, set-up overlap). The editor sets the inputs, runs the dialog modally and, after OK,
// takes the finished record from m_rec; the dialog changes nothing in the model.
//
// Design note
//   Modes (set by OnInitDialog from the inputs): final-item entry (a new final item, m_isNew
//   with m_finalItem empty, or another code for a final item, m_row below 0): only the child
//   combo is open and OK ends after the final-item test; component entry (a new component or
//   an edited row): every field is checked in a fixed order and the model's rules run.
//   Invariants:
//   D1. DoModal answers IDOK only after OnOK accepted every field; m_rec then holds the record.
//       Every refusal shows one warning, moves the focus to the field to correct and keeps the
//       dialog open with what was entered.
//   D2. No text is ever written past its record field: the relative waiting time takes at most
//       8 characters (longer input is refused with its warning), codes are cut at their fields.
//   D3. While the master set cannot be written, OK is disabled (component entry only).
//   The master set (write flag) and its key indexes (the waiting-time unit parameter) are
//   m_pMasterSet and m_pMasterKeys, set by the editor; without them the application's are used.
#pragma once

#include <afxwin.h>

#include "CQCDialog.h"
#include "CQCompositionData.h"

class CQVelkm;
class CQMapKeyM;

class CQCompositionDlg : public CQCDialog {
public:
  explicit CQCompositionDlg(CQCompositionData* pModel = NULL, CWnd* pParent = NULL);
  ~CQCompositionDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enter moves on to the next control, except on OK and Cancel.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;

  void FillChildCombo(LPCSTR pszType);
  void SetupForFinishedItem();

  // ---- inputs and result ----------------------------------------------------------------------
  _composition m_rec;
  int m_isNew;
  CQCompositionData* m_model;
  int m_row;
  CString m_finalItem;
  CString m_childItem;
  CString m_parentItem;
  int m_processOrder;
  CString m_editionCode;
  CString m_upperCode, m_lowerCode;
  int m_lowerCodeCount;
  int m_insert;
  CComboBox m_setupCombo;     // 1222
  CComboBox m_waitModeCombo;  // 1220
  CComboBox m_overlapCombo;   // 1134
  CComboBox m_processCombo;   // 1133
  CComboBox m_childCombo;     // 1132
  CButton m_okButton;
  CString m_quantityText, m_editionText, m_waitText, m_itemName, m_processName, m_relWaitText;
  int m_finalItemEntry;
  CQVelkm* m_pMasterSet;
  CQMapKeyM* m_pMasterKeys;

protected:
  afx_msg void OnSelChangeChild();
  afx_msg void OnSelChangeProcess();
  afx_msg void OnFinishedItem();
  afx_msg void OnIntermediateItem();
  afx_msg void OnMaterial();
  DECLARE_MESSAGE_MAP()

private:
  BOOL IsMasterWritable() const;
  void ApplyWaitTimeUnit();
  void Refuse(UINT nID, int nFocus, LPCSTR pszReason = NULL);
  void EnableItem(int nID, BOOL bEnable) { ::EnableWindow(::GetDlgItem(m_hWnd, nID), bEnable); }
  void ShowNames();
  static BOOL SelectPrefix(CComboBox& combo, const CString& strText);
  static CString ComboText(CComboBox& combo);
};
