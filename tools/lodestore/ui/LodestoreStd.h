// LodestoreStd.h - the record-count dialog: edits the catalogue's seven base figures and has
// the standard initial counts computed again (see QCDialog.h for the dialogs' design note).
#pragma once

#include <afxwin.h>

#include "../LodestoreRes.h"
#include "../core/DBInfo.h"

class CLodestoreStd : public CDialog {
public:
  enum { IDD = IDD_LODESTORE_STD };

  // The catalogue is not owned.
  CLodestoreStd(CWnd* pParent, CDBInfo* pInfo) : CDialog(IDD, pParent), m_pInfo(pInfo) {}

  afx_msg void OnRestoreDefaults();

  int m_nBase[LS_BASE_FIGURES] = {};

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  CDBInfo* m_pInfo;

  DECLARE_MESSAGE_MAP()
};
