// CQItemF.h - the item form: the item master (ITEM, _item) in an editable grid form of 41
// columns, view kind 32785 ("MAST_HINMOKU"), layout "LQITEMF", key index 0. The form base does
// all the editing; the item form binds the table of the document's master set, offers the
// name group codes (column 13) and the attribute codes (14-21) as choice lists, rebuilt
// when the name group or attribute-code form applies (hint 1001 from 32786, 32787), and checks
// the rack columns before the form base's checks.
//
// Invariants:
//   I1. The two lists are rebuilt only by BuildCodeLists; every cell of a list column gets
//       the same list string (shared, never copied per cell).
//   I2. DataCheck reports a rack failure before any failure of the form base's checks.
//   I3. An apply never removes an item that product-structure rows or orders still name
//       (checked after the rack columns, before the form base's checks).
#pragma once

#include "CQGridForm.h"

class CQShmTableBase;
struct _item;

class CQItemF : public CQGridForm {
  DECLARE_DYNCREATE(CQItemF)
public:
  enum { VIEW_KIND = 32785, COLUMNS = 41, TITLE_BASE = 4200, TABLE_INDEX = 0 };

  CQItemF();
  ~CQItemF() override;

  int GetTableCount() override;
  int GetTableCapacity() override;
  BOOL GetTableRecord(int nIndex) override;
  const void* GetRecordArray() override;
  BOOL AppendRecord() override;
  BOOL ClearTable() override;
  void BuildCodeLists() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  // The rack columns (35, 36), the removed items still in use, then the form base's checks.
  BOOL DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage) override;
  // FALSE with the message when an item of the table is missing from the grid while
  // structure rows or orders name it.
  BOOL CheckRemovedItems(CString& strMessage);
  // The structure rows and orders that name the item, a line each; empty when none.
  CString ItemUses(LPCSTR pszItem);

  // The form's column table (shared by its instances).
  static _formcolumn* ColumnTable();
  // The choice list of the item 仕様 code columns.
  const CString& SpecList() const { return m_strSpecList; }

protected:
  QVCodeSet m_nameGroupSet, m_specSet;
  CString m_strNameGroupList, m_strSpecList;
  // The bound table: the document's item table; a test gives its own form.
  virtual CQShmTableBase* Table();
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};
