// ODBCSET.h - the ODBC settings dialog: the six tuning values the main program's database
// layer reads from HKEY_CURRENT_USER\SOFTWARE\BRENMOOR\Quorvane\7.1\ODBC (see QCDialog.h).
#pragma once

#include "../LodestoreRes.h"
#include "../core/LodestoreRegistry.h"
#include "QCDialog.h"

#define LS_ODBC_KEY "SOFTWARE\\BRENMOOR\\Quorvane\\7.1\\ODBC"

class CODBCSET : public CQCDialog {
public:
  enum { IDD = IDD_ODBCSET };

  explicit CODBCSET(CWnd* pParent) : CQCDialog(IDD, pParent) {}

  int m_nReadMode = 0;   // selected index of the read-mode list
  int m_nReadSize = 0;
  int m_nWriteMode = 0;
  int m_nWriteSize = 0;
  int m_nTruncate = 0;
  int m_nTrimLeft = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void FillModeList(int nID, LPCSTR lpszFirst, LPCSTR lpszSecond);

  CLodestoreRegistry m_reg;
  BOOL m_bValuesRead = FALSE;  // the controls show the registry's values
  CQCMessstr m_text;           // message texts by id
};
