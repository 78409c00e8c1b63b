// CQCompositionArpF.h - the product structure as a flat table: one row per process step of a
// finished item with its input and output item (COMPOSITION, _composition, 18 columns, view
// kind 32891, layout "LQCOMPOSITIONARPF", key index 7). The tree editor of the same table is
// a view of its own; the main window never has both open.
//
// The row key appends finished item, process order, input item, output item and structure
// code, so two rows that differ only in their process code collide.
//
// Invariants:
//   CA1. The finished and output item columns (1, 5) offer the items that are not materials,
//        the input item column (4) every item; none offers group codes. All three are empty
//        while the item table holds as many records as the code-list limit or more.
//   CA2. The process column (3) offers every process code, empty at the limit of PROCESS.
//   CA3. Every list a cell gets is one of the strings BuildCodeLists made (shared).
#pragma once

#include "CQGridForm.h"
#include "QVFormLists.h"

class CQCompositionArpF : public CQGridForm {
  DECLARE_DYNCREATE(CQCompositionArpF)
public:
  enum { VIEW_KIND = 32891, COLUMNS = 18, TITLE_BASE = 4481, TABLE_INDEX = 7 };
  CQCompositionArpF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  QVCodeSet m_processSet;
  CString m_strProductList;  // columns 1 and 5: items that are not materials
  CString m_strInputList;    // column 4: every item
  CString m_strProcessList;  // column 3
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};
