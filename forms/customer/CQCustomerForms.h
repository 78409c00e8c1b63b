// CQCustomerForms.h - customers, delivery destinations and stock movements in three forms of
// the family:
//   CQCustomerF    CUSTOMER, _customer, 15 columns, view kind 32794, "LQCUSTOMERF", index 9
//   CQSupplyF      SUPPLY, _supply, 12 columns, 32795, "LQSUPPLYF", index 10
//   CQStoreHouseF  STOREHOUSE, _storehouse, 9 columns, 32798, "LQSTOREHOUSEF", index 18
// The stock movement form marks its item and type columns as identifying (key kind 3) without
// building a row key from them: the table has no unique key, so its rows never collide, while
// both columns stay required.
//
// Invariants:
//   C1. A stock movement row's key text is empty, whatever its cells hold.
//   C2. The stock movement form's item list holds every item code (materials included) and no
//       item group; it is empty while the item table is at the code-list limit or above.
#pragma once

#include "CQGridForm.h"
#include "QVFormLists.h"

class CQCustomerF : public CQGridForm {
  DECLARE_DYNCREATE(CQCustomerF)
public:
  enum { VIEW_KIND = 32794, COLUMNS = 15, TITLE_BASE = 4391, TABLE_INDEX = 9 };
  CQCustomerF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  QVCodeSet m_deliverSet;
  CString m_strDeliverList;  // column 4
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};

class CQSupplyF : public CQGridForm {
  DECLARE_DYNCREATE(CQSupplyF)
public:
  enum { VIEW_KIND = 32795, COLUMNS = 12, TITLE_BASE = 4406, TABLE_INDEX = 10 };
  CQSupplyF();
  QV_FORM_TABLE_DECL()
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  DECLARE_MESSAGE_MAP()
};

class CQStoreHouseF : public CQGridForm {
  DECLARE_DYNCREATE(CQStoreHouseF)
public:
  enum { VIEW_KIND = 32798, COLUMNS = 9, TITLE_BASE = 4472, TABLE_INDEX = 18 };
  CQStoreHouseF();
  QV_FORM_TABLE_DECL()
  void OnInitialUpdate() override;
  void BuildCodeLists() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  CString m_strItemList;  // column 1
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};
