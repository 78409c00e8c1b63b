// CQItemF.h - the item form: the item master (ITEM, _item) in an editable grid form of 41
// columns, view kind 32785 ("MAST_HINMOKU"), layout "LQITEMF", key index 0. The form base does
// all the editing; the item form binds the table of the document's master set.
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

  // The form's column table (shared by its instances).
  static _formcolumn* ColumnTable();

protected:
  // The bound table: the document's item table; a test gives its own form.
  virtual CQShmTableBase* Table();
  DECLARE_MESSAGE_MAP()
};

// The view kinds of the master-data forms: each kind with the runtime class that creates it.
struct QVMasterFormKind {
  UINT nKind;
  CRuntimeClass* pClass;
};
// The forms the program contains, ended by a zero kind.
const QVMasterFormKind* QVMasterFormKinds();
