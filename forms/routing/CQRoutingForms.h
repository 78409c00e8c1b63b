// CQRoutingForms.h - the routing side of the master data in five forms of the family:
//   CQProcessF      PROCESS, _process, 8 columns, view kind 32793, "LQPROCESSF", index 8
//   CQArrangementF  DANDORI, _dandori, 12 columns, 32790, "LQARRANGEMENTF", index 17
//   CQNextResource  NEXTRESCONSTRAIN, _nextresconstrain, 7 columns, 32863, "LQNEXTRESOURCE", 22
//   CQBatchQty      BATCHQTY, _batchqty, 7 columns, 32864, "LQBATCHQTY", index 23
//   CQArrangeName   DANDORINAME, _dandoriName, 6 columns, 32865, "LQARRANGENAME", index 24
// The set-up form is the one whose lists and jump entries follow the row: its previous and
// current process code columns (3, 4) offer "*" and then what the row's set-up kind (column
// 2) names: kind "R" the main resources, "RS" the sub-resources, "RL" nothing more, "I" the
// items, another kind starting with "S" the attribute codes, any other kind the items, the
// sub-resources and the attribute codes.
//
// Invariants:
//   S1. Every list a cell gets is one of the strings BuildCodeLists made (shared, never built
//       per row).
//   S2. At or above the code-list limit of RESOURCE the set-up form offers only "*" in
//       columns 3 and 4 and nothing in column 1; the set-up codes (7, 8) have no limit.
#pragma once

#include "CQFamilyForm.h"

class CQProcessF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQProcessF)
public:
  enum { VIEW_KIND = 32793, COLUMNS = 8, TITLE_BASE = 4383, TABLE_INDEX = 8 };
  CQProcessF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

protected:
  QVCodeSet m_paramNameSet;
  CString m_strParamNameList;  // column 6
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};

class CQArrangementF : public CQFamilyForm {
  DECLARE_DYNCREATE(CQArrangementF)
public:
  enum { VIEW_KIND = 32790, COLUMNS = 12, TITLE_BASE = 4316, TABLE_INDEX = 17 };
  CQArrangementF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();
  // The list of columns 3 and 4 for a set-up kind.
  const CString& ProcessCodeList(const CString& strKind) const;

protected:
  QVCodeSet m_specSet, m_setupCodeSet;
  CString m_strAllResources, m_strMainResources, m_strSubResources, m_strSpecs, m_strItems, m_strSetupCodes;
  // "*" and what each kind adds (S1).
  CString m_strStar, m_strKindI, m_strKindR, m_strKindRS, m_strKindS, m_strKindOther;
  DECLARE_MESSAGE_MAP()
};

class CQNextResource : public CQFamilyForm {
  DECLARE_DYNCREATE(CQNextResource)
public:
  enum { VIEW_KIND = 32863, COLUMNS = 7, TITLE_BASE = 4328, TABLE_INDEX = 22 };
  CQNextResource();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

  CString m_strItemList;      // column 1, "*" first
  CString m_strResourceList;  // columns 2 and 3

protected:
  DECLARE_MESSAGE_MAP()
};

class CQBatchQty : public CQFamilyForm {
  DECLARE_DYNCREATE(CQBatchQty)
public:
  enum { VIEW_KIND = 32864, COLUMNS = 7, TITLE_BASE = 4335, TABLE_INDEX = 23 };
  CQBatchQty();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  static _formcolumn* ColumnTable();

  QVCodeSet m_lotSet;
  CString m_strLotList;   // column 1
  CString m_strItemList;  // column 2

protected:
  DECLARE_MESSAGE_MAP()
};

class CQArrangeName : public CQFamilyForm {
  DECLARE_DYNCREATE(CQArrangeName)
public:
  enum { VIEW_KIND = 32865, COLUMNS = 6, TITLE_BASE = 4342, TABLE_INDEX = 24 };
  CQArrangeName();
  QV_FORM_TABLE_DECL()
  static _formcolumn* ColumnTable();

protected:
  DECLARE_MESSAGE_MAP()
};
