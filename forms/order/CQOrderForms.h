// CQOrderForms.h - the transaction side of the master set in three forms of the family:
//   CQOrderF              ORDER, _order, 33 columns, view kind 32796, "LQORDERF", index 14
//   CQResultF             RESULT, _result, 11 columns, 32797, "LQRESULTF", index 16
//   CQLotStartConstrainF  LOTSTARTCONSTRAIN, _lotstartconstrain, 9 columns, 33079,
//                         "LQLOTSTARTCONSTRAIN", index 25
// The order form's titles are 4418-4449 and then 4460 for its last column (4450-4459 are
// not titles); the column table's title texts are loaded once per run, the form's title
// array is filled from them at every construction.
//
// Invariants:
//   O1. The order form's item list (column 2) holds the codes of the items not of type "M"
//       and no item group; its header cell carries no list.
//   O2. The result form's job list is rebuilt only by a 1001 hint of the plan data list
//       (32803) or the resource form (32788), by a settings change or a new opening: a
//       reload of the form (a planning run) keeps it as it was.
//   O3. A list with a limit is empty while its source table holds as many records as the
//       code-list limit or more.
#pragma once

#include "CQFamilyForm.h"

class CQOrderF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQOrderF)
public:
  enum { VIEW_KIND = 32796, COLUMNS = 33, TITLE_BASE = 4418, LAST_TITLE = 4460, TABLE_INDEX = 14 };
  CQOrderF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();
  // The choice lists of the item column (2) and the item 仕様 code columns (14 .. 21).
  const CString& ItemList() const { return m_strItemList; }
  const CString& SpecList() const { return m_strSpecList; }

protected:
  QVCodeSet m_customerSet, m_nameGroupSet, m_specSet;
  CString m_strItemList;       // column 2, data rows only
  CString m_strCustomerList;   // column 10
  CString m_strNameGroupList;  // column 13
  CString m_strSpecList;       // columns 14 .. 21
  DECLARE_MESSAGE_MAP()
};

class CQResultF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQResultF)
public:
  enum { VIEW_KIND = 32797, COLUMNS = 11, TITLE_BASE = 4461, TABLE_INDEX = 16 };
  CQResultF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  CString m_strJobList;       // column 1
  CString m_strResourceList;  // column 2
  DECLARE_MESSAGE_MAP()
};

class CQLotStartConstrainF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQLotStartConstrainF)
public:
  enum { VIEW_KIND = 33079, COLUMNS = 9, TITLE_BASE = 4526, TABLE_INDEX = 25 };
  CQLotStartConstrainF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  QVCodeSet m_lotSet;
  CString m_strLotList;   // columns 1 and 4
  CString m_strItemList;  // column 3
  DECLARE_MESSAGE_MAP()
};
