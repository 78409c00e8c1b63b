// CDlgExportZv.h - dialog 213 "Zv連携用CSV出力": which columns of which tables go into the
// linked system's CSV files, which jobs (period, confirm state) and whether exported jobs are
// marked. OK runs the export (CQZvExport) and shows what it wrote, refused or failed.
//
// Design note
//   The opener sets the masks, the user and workflow values, the data (plan and master sets
//   with their indexes), the data folder and the importer prefix, then runs the dialog; it
//   reads m_result and m_bRan after it closes.
//   Invariants:
//   E1. The list checks show the masks when the dialog opens and the masks follow the checks
//       when OK is pressed.
//   E2. A summary or the first error is shown once per export (through the prompt seam); it
//       names the folder the files went to.
//   E3. The period radio checked is the period exported: 全て (1373) all, 指定 (1372) the
//       range, 本日以前 (1371) up to today, whatever their order in the template.
#pragma once

#include <afxcmn.h>
#include <afxdisp.h>
#include <afxwin.h>

#include "AfxListBoxEx.h"
#include "CQZvExport.h"

class CQVelkm;
class CQVelkd;
class CQMapKeyM;
class CQMapKeyD;

class CDlgExportZv : public CDialog {
public:
  explicit CDlgExportZv(CWnd* pParent = NULL);
  ~CDlgExportZv() override;

  int m_bConfirm = 0;
  int m_bUseExtend = 0;
  COleDateTime m_dtStart, m_dtEnd;
  CCheckListBox m_lists[ZV_LISTS];  // by QVZvList
  int m_nTarget = 0;
  int m_nPeriod = 0;  // QVZvOptions::nPeriod: 0 up to today, 1 all, 2 the range
  unsigned long long m_masks[ZV_LISTS] = {};
  CString m_strUser, m_strWorkflow;

  CQVelkd* m_pPlan = NULL;
  CQMapKeyD* m_pPlanKeys = NULL;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pMasterKeys = NULL;
  CString m_strFolder;
  CString m_strImportPrefix;
  __time64_t m_tNow = 0;  // "today" for tests (0: the clock)

  BOOL m_bRan = FALSE;
  QVZvResult m_result;
  CQZvExport m_export;

  static int ListControlId(int nList);
  // The local date-time as a 64-bit time (0 when it is not valid).
  static __time64_t TimeOf(const COleDateTime& dt);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnExport();
  DECLARE_MESSAGE_MAP()
};
