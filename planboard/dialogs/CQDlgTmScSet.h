// CQDlgTmScSet.h - the time-scale settings dialogs. CQDlgTmScSet (125) serves the Gantt and
// graph views: units, intervals, display formats with editable format lists, alignments and
// the hide-non-working-time option. CQDlgTmScSet2 (126) is the short form of the evaluation
// views: units, intervals and alignments. Both take intervals of 1 to 99 only. The caller fills the public members, runs the dialog
// and reads them back after OK; a refusal keeps the dialog open with the user's entries.
#pragma once

#include "CQCDialog.h"

class CQDlgTmScSet : public CQCDialog {
public:
  explicit CQDlgTmScSet(CWnd* pParent = NULL);

  int m_nUpUnit = 3, m_nUpInt = 1, m_nUpAlign = 1;      // codes: unit 2 month .. 6 minute
  CString m_strUpFormat, m_strUpFormatList;
  int m_nLowUnit = 4, m_nLowInt = 1, m_nLowAlign = 1;   // codes: unit 2 day .. 5 minute
  CString m_strLowFormat, m_strLowFormatList;
  CString m_strTitle;
  int* m_pHideNonWork = NULL;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // TRUE for the production-totals and stock titles (no minutes, no hide option).
  BOOL IsReducedTitle() const;

protected:
  void FillFormats(UINT nCombo, const CString& strFormat, const CString& strList);
  void DeleteFormat(UINT nCombo, CString& strList);
  afx_msg void OnDeleteUpFormat();
  afx_msg void OnDeleteLowFormat();
  DECLARE_MESSAGE_MAP()
};

class CQDlgTmScSet2 : public CQCDialog {
public:
  explicit CQDlgTmScSet2(CWnd* pParent = NULL);

  int m_nUpUnit = 2, m_nUpInt = 1, m_nUpAlign = 1;      // codes: 1 week, 2 day, 3 hour
  int m_nLowUnit = 3, m_nLowInt = 1, m_nLowAlign = 1;
  CString m_strTitle;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
