// CBaseCal2.h - the individual shift-pattern dialog (template 170): the working pattern of
// one resource on one day as slices (start time of day, resource quantity, comment; each
// lasting to the next slice's start, the last to 24:00), shown in a list and as a step chart
// over the 24 hours, edited with the slider, the spins and the edits, and written back
// through the resource board.
//
// Design note
//   The list is the working copy of the day; the board's data changes only on Update
//   (directly or from the close question). The board is reached through IQVDayWorkPattern
//   (the resource Gantt hands its own to the opener; tests give theirs).
//   Invariants:
//   D1. Every list row is one slice "HH:MM", "%.2f", comment; the rows are in start order
//       after every load.
//   D2. The modified flag is 1 exactly while the list holds changes the board has not been
//       given; a failed Update keeps the list and the flag and shows why.
//   D3. Closing, or picking another day or resource, with the flag set asks string 2003
//       first: Yes updates (and stays when that fails), No drops the changes, Cancel keeps
//       the dialog as it is.
//   D4. The comment takes at most 32 characters (the detailed calendar's comment field).
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "CQCDialog.h"
#include "CQCalendarEdit.h"
#include "IQVDayWorkPattern.h"

class CBaseCal2;

// The owner-drawn chart button and slice list draw through their dialog.
class CQDayChartButton : public CButton {
public:
  CBaseCal2* m_pOwner = NULL;
  void DrawItem(LPDRAWITEMSTRUCT p) override;
};
class CQDaySliceList : public CListCtrl {
public:
  CBaseCal2* m_pOwner = NULL;
  void DrawItem(LPDRAWITEMSTRUCT p) override;
};

class CBaseCal2 : public CQCDialog {
public:
  explicit CBaseCal2(CWnd* pParent = NULL);
  ~CBaseCal2() override;

  // Runs the dialog on the board's day of a resource; the list of codes has each code
  // followed by "\n".
  INT_PTR DoModalForResource(IQVDayWorkPattern* pBoard, __time64_t tDay, LPCSTR pszResource, LPCSTR pszResources);

  // The chart's quantity scale for the largest quantity: the labels from 0 to the top value.
  static std::vector<int> ScaleLabels(double dLargest, int* pnTop = NULL);
  // The slices the list holds (D1), as the board takes them.
  std::vector<QVWorkPatternEntry> CollectSlices() const;
  // The list's rows as texts "HH:MM|qty|comment" (for checks).
  std::vector<CString> RowTexts() const;
  int GetModified() const { return m_bModified; }
  __time64_t GetDay() const { return m_tDay; }
  const CString& GetResource() const { return m_strResource; }
  int GetSliderPos() const;

  CButton m_btnAdd, m_btnChange, m_btnDelete;
  CEdit m_editComment, m_editQty;
  CSpinButtonCtrl m_spinMinute, m_spinHour;
  CEdit m_editMinute, m_editHour;
  CDateTimeCtrl m_date;
  CQDayChartButton m_chart;
  CComboBox m_combo;
  CQDaySliceList m_list;

  void DrawList(LPDRAWITEMSTRUCT p);
  void DrawChart(LPDRAWITEMSTRUCT p);
  CSliderCtrl m_slider;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnUpdate();
  afx_msg void OnChange();
  afx_msg void OnDelete();
  afx_msg void OnAdd();
  afx_msg void OnClose2();
  afx_msg void OnSpinDelta(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnTimeEditChange();
  afx_msg void OnDateChange(NMHDR* pNotify, LRESULT* pResult);
  afx_msg void OnResourcePicked();
  afx_msg void OnListItemChanged(NMHDR* pNotify, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  void LoadSlices(std::vector<QVWorkPatternEntry> slices);
  void LoadFromBoard();
  void SelectRowByStart(int nSeconds);
  int SelectedRow() const;
  // Update: 0 done, -1 refused (the error shown).
  int Update();
  // D3: TRUE when the change may go on.
  BOOL AskBeforeDropping();
  void RepaintChart();
  void SetSpins(int nHour, int nMinute);

  __time64_t m_tDay = 0;
  CString m_strResource;
  CString m_strResources;
  IQVDayWorkPattern* m_pBoard = NULL;
  std::vector<QVWorkPatternEntry> m_held;
  int m_bModified = 0;
  BOOL m_bSyncing = FALSE;
};
