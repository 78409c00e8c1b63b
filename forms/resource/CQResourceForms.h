// CQResourceForms.h - the resource side of the master data in four forms of the family:
//   CQResourceF     RESOURCE, _resource, 24 columns, view kind 32788, "LQRESOURCEF", index 3
//   CQSelectSpecF   SELECTSPEC, _selectspec, 25 columns, 32789, "LQSELECTSPECF", index 4
//   CQSubcontractF  GAICYU, _gaicyu, 12 columns, 32791, "LQSUBCONTRACTF", index 5
//   CQAbilityF      ABILITY, _ability, 23 columns, 32792, "LQABILITYF", index 6
// Each offers its code columns' choice lists (built by BuildCodeLists, handed to the cells as
// one shared string) and rebuilds them on the hint 1001 of the forms whose tables they list.
//
// Invariants:
//   R1. A list with a limit is empty while its source table holds as many records as the
//       code-list limit or more.
//   R2. A list of codes and group codes is the codes, then "\n" and the group codes only
//       when there are any (no trailing line feed).
#pragma once

#include "CQFamilyForm.h"

class CQResourceF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQResourceF)
public:
  enum { VIEW_KIND = 32788, COLUMNS = 24, TITLE_BASE = 4267, TABLE_INDEX = 3 };
  CQResourceF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  QVCodeSet m_selectSpecSet;
  CString m_strSelectSpecList;  // column 9
  DECLARE_MESSAGE_MAP()
};

class CQSelectSpecF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQSelectSpecF)
public:
  enum { VIEW_KIND = 32789, COLUMNS = 25, TITLE_BASE = 4291, TABLE_INDEX = 4 };
  CQSelectSpecF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  QVCodeSet m_specSet;
  CString m_strSpecList;  // columns 2 .. 9
  DECLARE_MESSAGE_MAP()
};

class CQSubcontractF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQSubcontractF)
public:
  enum { VIEW_KIND = 32791, COLUMNS = 12, TITLE_BASE = 4348, TABLE_INDEX = 5 };
  CQSubcontractF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  CString m_strResourceList;  // column 1
  DECLARE_MESSAGE_MAP()
};

class CQAbilityF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQAbilityF)
public:
  enum { VIEW_KIND = 32792, COLUMNS = 23, TITLE_BASE = 4360, TABLE_INDEX = 6 };
  CQAbilityF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  CString m_strItemList;      // column 1
  CString m_strResourceList;  // column 2
  DECLARE_MESSAGE_MAP()
};
