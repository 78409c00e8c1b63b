// CQDlgRefactor.h - dialog 207 "コードの変更": asks the new code of an item, lot or resource.
//
// Design note
//   The edit starts with the old code and takes at most code size - 1 characters (32 for an
//   item, 16 for a lot or resource). OK accepts the text only when it fits, is not empty and
//   is not a key of the kind's index (items, orders by lot code, resources); the old code
//   itself counts as existing. Each refusal is a box with the program's name as caption and
//   the dialog stays open.
//   Invariant: after IDOK the new code is non-empty, fits the kind's code field and was not
//   in the kind's index when OK was pressed.
#pragma once

#include "CQCDialog.h"

class CQMapKeyM;

class CQDlgRefactor : public CQCDialog {
public:
  enum Kind { KIND_ITEM = 0, KIND_LOT = 1, KIND_RESOURCE = 2 };
  CQDlgRefactor(int nKind, LPCSTR pszOldCode, CWnd* pParent = NULL);

  // The label of the kind ("品目コード", "ロットコード", "資源コード").
  static CString LabelOf(int nKind);
  // Bytes of the kind's code field with the terminating zero (33, or 17).
  static int CodeSizeOf(int nKind);
  // The refusal text of a candidate code, "" when it is accepted.
  CString Refusal(const CString& strText) const;

  CString m_strNewCode;
  CString m_strLabel;
  int m_nKind;
  CString m_strOldCode;
  CQMapKeyM* m_pKeys = NULL;
  int m_nCodeSize;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
