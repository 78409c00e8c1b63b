// CQResPlanSplitDlg.h - the plan split dialog (124): a job's plan quantity divided into up to
// ten parts before the engine splits the job. Part 1 is always the remainder of the plan
// quantity after parts 2 to 10; OK rounds the parts to three decimals and refuses parts that
// do not add up (6700) or a negative part (6701).
#pragma once

#include <vector>

#include "CQCDialog.h"
#include "QVPlanDialogRules.h"

class CQResPlanSplitDlg : public CQCDialog {
public:
  explicit CQResPlanSplitDlg(CWnd* pParent = NULL);

  CString m_strJob, m_strLot, m_strItem, m_strProcess, m_strResource;
  double m_dPlan = 0;
  double m_dParts[QV_SPLIT_PARTS] = {};  // the caller presets part 1 with the plan quantity

  // The non-zero parts in order, as the engine receives them (fewer than two: no split).
  std::vector<double> GetEngineParts() const { return SplitPartsForEngine(m_dParts); }
  static UINT PartControl(int nPart);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

protected:
  void ShowRemainder();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
