// CQBrowserForm.h - the browser form on which the list views of plan data stand: the form
// base of the editable grid form (template 117, buttons, hints) over a record-browser grid
// (CQBrowseCtl) that reads the working copy in place. A list view sets its columns, record
// size, layout name, list kind, table index, view id and editable flag, and supplies its
// table's records; it runs read-only or, editable, with changed values applied back.
//
// Invariants:
//   BF1. The grid shows the model's rows; a read-only form (not editable, or no write access)
//        shows no buttons, its grid fills the form and accepts no edits.
//   BF2. A reload shows every row again (a filter's hidden rows included) before the data
//        are loaded.
#pragma once

#include "CFormView0.h"
#include "CQFormModel.h"

class CQBrowseCtl;

class CQBrowserForm : public CFormView0 {
  DECLARE_DYNAMIC(CQBrowserForm)
public:
  ~CQBrowserForm() override;

  CQFormModel& Model() { return m_model; }
  CQBrowseCtl* GetGrid() const { return m_pGrid; }
  BOOL CheckInvariants();

  virtual int GetTableCapacity() { return -1; }
  virtual BOOL CanStoreCell(int nRecord, int nColumn, LPCSTR pszValue) { return TRUE; }
  virtual int GetTableCount() { return -1; }
  virtual void OnDataLoaded() {}
  virtual const void* GetRecordArray() { return NULL; }
  virtual BOOL IsWritable();
  virtual BOOL Apply();

  // Loads the working copy into the grid; a and b both set put the current cell on (1, 1).
  int LoadData(int a, int b);
  void LayoutControls(int cx, int cy);
  BOOL IsCommandEnabledNow(UINT nId);
  void OnInitialUpdate() override;

  CButton m_btnClose, m_btnApply;
  int m_nListKind = -1;
  int m_nTableIndex = -1;
  int m_nMasterSet = 1;

protected:
  CQBrowserForm();
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void BindList(const _formcolumn* pColumns, int nRecordSize, LPCSTR pszLayout, int nListKind, int nTableIndex,
                int nMasterSet, int nViewId, BOOL bEditable);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnApply();
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

  CQFormModel m_model;
  CQBrowseCtl* m_pGrid;
};
