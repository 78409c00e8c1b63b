// CQProcessParamDlg.h - the code dialog of the Process Parameter View (template 172): the
// code (at most 16 characters) and the name (at most 32) of a process-parameter code to add,
// change, delete or copy, with the copy box that turns an Add into a Copy.
//
// Design note
//   The view prepares the mode, the name table, its current code and the record; the dialog
//   ends with OK only after its checks passed, with the trimmed code and name written into
//   the record (the reserved fields at offsets 83 and 100 cleared, the 33 bytes from offset
//   50 kept). Codes and names are trimmed before they are checked, so that a code differing
//   from a held one only by blanks is refused as held.
//   Modes: 0 add, 1 edit, 2 delete, 3 copy (an Add whose copy box is ticked).
#pragma once

#include "CQCDialog.h"
#include "CQProcessParamName.h"
#include "QVRecords.h"

// What a check refused: the message and the control that takes the focus (0: passed).
struct QVProcessCodeRefusal {
  UINT nMessage = 0;
  int nFocus = 0;
};

class CQProcessParamDlg : public CQCDialog {
public:
  enum { CODE_CHARS = 16, NAME_CHARS = 32 };
  explicit CQProcessParamDlg(CWnd* pParent = NULL);

  // The checks of OK for the mode (2 checks nothing), on texts already trimmed; pNames may be
  // NULL (no code held); the original code and name are those of the record the dialog
  // opened with.
  static QVProcessCodeRefusal CheckInput(int nMode, LPCSTR pszCode, LPCSTR pszName, const CQProcessParamName* pNames,
                                         LPCSTR pszOriginalCode, LPCSTR pszOriginalName);

  int m_nMode = 0;
  BOOL m_bCopy = FALSE;
  CString m_strCode;
  CString m_strName;
  const CQProcessParamName* m_pNames = NULL;
  CString m_strCurrent;     // the view's current code
  _processparamname m_rec;  // in: the record to show; out (OK): the record to write

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
};
