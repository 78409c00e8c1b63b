// CQDlgOpenSel.h - the question before an interactive database read (dialog 155 "更新確認"):
// "はい" (OK) reads, "いいえ" (Cancel) does not; the check box asks for every table.
#pragma once

#include <afxwin.h>

class CQDlgOpenSel : public CDialog {
public:
  explicit CQDlgOpenSel(CWnd* pParent = NULL);

  BOOL OnInitDialog() override;
  void OnOK() override;

  int readAll;  // check box 1166, cleared at every start
};
