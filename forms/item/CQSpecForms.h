// CQSpecForms.h - the name group form (NAMEGROUP, _namegroup: 18 columns, view kind 32786,
// layout "LQNAMEGROUPF", key index 1) and the attribute-code form (SPEC, _spec: 6 columns,
// view kind 32787, layout "LQSPECF", key index 2). Both edit plain text and colour cells and
// add only their jump entries to the form base; their Apply tells the item form (and the
// selectable attribute-code form) to rebuild its lists through hint 1001.
#pragma once

#include "CQGridForm.h"
#include "QVFormLists.h"

class CQNameGroupF : public CQGridForm {
  DECLARE_DYNCREATE(CQNameGroupF)
public:
  enum { VIEW_KIND = 32786, COLUMNS = 18, TITLE_BASE = 4243, TABLE_INDEX = 1 };
  CQNameGroupF();
  QV_FORM_TABLE_DECL()
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  DECLARE_MESSAGE_MAP()
};

class CQSpecF : public CQGridForm {
  DECLARE_DYNCREATE(CQSpecF)
public:
  enum { VIEW_KIND = 32787, COLUMNS = 6, TITLE_BASE = 4261, TABLE_INDEX = 2 };
  CQSpecF();
  QV_FORM_TABLE_DECL()
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  DECLARE_MESSAGE_MAP()
};
