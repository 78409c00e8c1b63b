// CQPlanEditDlg.h - the plan edit dialog (119): one job with its new times, quantity and
// resource, which the planner checks and changes before the engine edits the plan, with the
// job's three confirm kinds as three-state boxes.
//
// Design note
//   The caller fills the texts and the caller settings, runs DoModalForJob and, after OK,
//   reads the start and end (and the set-up times) as 14-digit texts, the quantity, the
//   resource text, the extension text and, in place of the job's confirm letter, the keep/set
//   byte of the boxes: a checked box sets its kind, an indeterminate one keeps it, a clear
//   one clears it.
//   Modes: 0 change; 1 move (the start follows the drag, the end is locked); 2 both times
//   locked; 3 end-time change (start and resource locked); 4 sub-resource move (times and
//   quantity locked).
//   Invariants:
//   1. The combo lists at most 1024 resources.
//   2. A job confirmed outside the views (value below 8), or a read-only plan, opens with
//      nothing editable and OK disabled.
#pragma once

#include <vector>

#include "CQCDialog.h"
#include "SECDateTimeCtrl.h"

class CQPlanEditDlg : public CQCDialog {
public:
  enum { MaxCandidates = 1024, CodeSize = 17, NameSize = 33 };
  enum { ModeChange = 0, ModeMove = 1, ModeLocked = 2, ModeEndTime = 3, ModeSubMove = 4 };

  explicit CQPlanEditDlg(CWnd* pParent = NULL);

  // Resource candidates: nSlots slots of 17-byte codes (the list ends at the first empty
  // code), one count and one 33-byte name per code; whether the row is a main-resource row.
  void SetResourceCandidates(const char* pCodes, const int* pCounts, const char* pNames, int nSlots,
                             BOOL bMainRow = TRUE);
  void SetSubJobMode(BOOL bSubJob) { m_bSubJob = bSubJob; }
  void SetResourceChangeable(BOOL bChangeable) { m_bChangeable = bChangeable; }
  // Runs the dialog for a job. On OK *pchConfirm receives the keep/set byte and *pEntryText
  // the selected resource entry. pszTarget is the target resource of a move (NULL or "" for
  // other edits).
  INT_PTR DoModalForJob(int nMode, char* pchConfirm, double dQty, LPCSTR pszTarget, CString* pEntryText,
                        BOOL bReadOnly);

  // Texts "yyyy/MM/dd HH:mm:ss" in, 14-digit texts after OK.
  CString m_strStart, m_strEnd, m_strFrontStart, m_strFrontEnd, m_strBackStart, m_strBackEnd;
  CString m_strJobCode, m_strLotCode, m_strItemCode, m_strProcessCode;
  double m_dQty = 0;
  CString m_strResource;  // the combo text: in, the resource to select; out, the chosen entry
  CString m_strProductTime;
  int m_nAllocation = -1;  // 0 forward, 1 backward, -1 none
  CString m_strPlannable;  // empty: the plannable quantity is not shown
  CString m_strExtend;
  BOOL m_bMoveCaption = FALSE;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int GetMode() const { return m_nMode; }

protected:
  struct Candidate {
    CString strCode, strName;
    int nCount;
  };
  BOOL IsMoveForm() const { return m_nMode == ModeMove || m_bMoveCaption; }
  BOOL IsChecked(UINT nId) const { return IsDlgButtonChecked(nId) == BST_CHECKED; }
  void EnableItem(UINT nId, BOOL bEnable);
  void SetQtyReadOnly(BOOL bReadOnly);
  void InitDateTimes();
  void FillResources();
  void ApplyModeLocks();
  void InitConfirmBoxes();
  void ApplyLetterLocks();
  void LockEverything();
  void FocusFirstEnabled();
  afx_msg void OnTimeBox();
  afx_msg void OnResourceBox();
  afx_msg void OnQuantityBox();
  afx_msg void OnForward();
  afx_msg void OnBackward();
  DECLARE_MESSAGE_MAP()

  SECDateTimeCtrl m_times[6];  // start, end, front set-up start/end, back set-up start/end
  std::vector<Candidate> m_candidates;
  BOOL m_bMainRow = TRUE, m_bSubJob = FALSE, m_bChangeable = FALSE;
  int m_nMode = ModeChange;
  int m_nConfirm = 8;
  char m_chLetter = 'U';
  BYTE m_byConfirm = 0;
  CString m_strTarget;
  CString* m_pEntryText = NULL;
  BOOL m_bReadOnly = FALSE;
};
