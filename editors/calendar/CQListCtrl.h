// CQListCtrl.h - the owner-drawn report list of the detailed-calendar entry list: one row per
// OPTIONCALENDAR record (number button, resource, shift, start, end, quantity, comment), with
// its own selection of row indexes kept beside the control's.
//
// Design note
//   Invariants:
//   L1. The entries are distinct record addresses, not owned; the rows are exactly the
//       entries in order, numbered from 1.
//   L2. The selection holds each row index at most once, in the order chosen.
//   L3. A text too wide for its column is cut at a character boundary (never inside a
//       double-byte character) and ends in "...".
#pragma once

#include <afxcmn.h>

#include <unordered_set>
#include <vector>

#include "QVRecords.h"

// The text as drawn in a column nWidth pixels wide with a margin: the text itself when it
// fits, else its longest head (whole characters) that fits together with "...", then "...".
CString QVTruncateText(CDC* pDC, const CString& strText, int nWidth, int nMargin);

class CQCListCtrl : public CListCtrl {
public:
  CString m_strWork[6];
};

class CQListCtrl : public CQCListCtrl {
public:
  CQListCtrl();
  ~CQListCtrl() override;

  std::vector<_optioncalendar*> m_entries;
  std::unordered_set<const _optioncalendar*> m_listed;  // the entries, for the duplicate test
  std::vector<int> m_selection;
  int m_nItems = 0;

  // Appends a record unless it is listed already (L1).
  void AddEntry(_optioncalendar* pRecord);
  _optioncalendar* GetEntry(int nIndex) const;
  void ClearEntries();
  // One row per entry, the selection emptied.
  void Populate();
  // Adds a row to the selection (L2).
  void SelectItem(int nIndex);
  BOOL IsItemSelected(int nIndex) const;

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void DrawCell(CDC* pDC, const CRect& rc, const CString& strText, int nFormat, BOOL bHighlight);
};
