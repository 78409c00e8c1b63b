// SECListEdit.h - the in-place label editor of the list: a child edit (id 1) that ends
// editing through the list on Return (one-line labels) or Escape.
//
// Design note
//   Invariants:
//   1. The editor reaches the list only through SECListClient.
//   2. Return ends with saving only for one-line labels; with wrapping labels it is a line
//      break. Escape always ends without saving.
#pragma once

#include "SECListCtrl.h"

class SECListEdit : public CEdit {
  DECLARE_DYNAMIC(SECListEdit)
public:
  explicit SECListEdit(SECListClient* pClient) : m_pClient(pClient) {}

  afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
  SECListClient* m_pClient;
  DECLARE_MESSAGE_MAP()
};
