// CQDlgMultiDetail.h - the detailed-calendar entry list (template 165): every record shown on
// the month grid's selected days, with Add, Edit and Delete; each change is written to
// OPTIONCALENDAR at once and the list refilled.
//
// Design note
//   The month grid hands its model (CQDetailCalModel) in before DoModal; the list reads the
//   selected days and the pane choice from it and writes through it.
//   Invariants:
//   X1. After every change the key index of OPTIONCALENDAR (type 13) is rebuilt, the days'
//       entries attached again (after an addition: carried over to the table's new place and
//       the added records attached) and the list refilled, so no row points at a moved
//       record.
//   X4. Add is enabled only for a choice that names codes: every entry of a pane, or one or
//       more selected entries other than the undefined-resource entry.
//   X2. An addition whose table growth fails shows the store's error text in the entry
//       dialog, which stays open; nothing is written.
//   X3. While the master set is read-only nothing is written: the entry dialog's OK and the
//       list's Delete are disabled.
#pragma once

#include <afxwin.h>

#include "CQCDialog.h"
#include "CQListCtrl.h"

class CQDetailCalModel;

class CQDlgMultiDetail : public CQCDialog {
public:
  explicit CQDlgMultiDetail(CQDetailCalModel* pModel, CWnd* pParent = NULL);
  ~CQDlgMultiDetail() override;

  CQDetailCalModel* m_pModel;
  __time64_t m_tFirstDay = 0, m_tLastDay = 0;
  CQListCtrl m_list;

  void FillList();
  void OnAdd();
  void OnEdit();
  void OnDelete();

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  void AfterChange();
  void EnableButtons();
};
