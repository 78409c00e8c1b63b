// CQSpecForms.cpp - the name group and attribute-code forms' column tables and bindings.
#include "CQSpecForms.h"

#include <stddef.h>
#include <string.h>

#include "QVRecords.h"

namespace {

// The arguments are in reading order, the struct entry in its own: key, hidden, type, required,
// offset, width. The title starts empty, and the constructor passes the table to LoadColumnTitles.
#define QV_NG_COL(field, type, width, key, req, hidden) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(_namegroup, field)), width, QVDEF_NONE, 0, ""}
#define QV_NG_NAME(field) QV_NG_COL(field, QVCOL_TEXT, 32, 0, 0, 0)

// An entry's position is its column number: the code is column 1, the names 2 to 17, the colour
// 18. The "@" entry ends the table and is not a column.
_formcolumn g_nameGroupColumns[] = {
    QV_NG_COL(NAMEGROUPCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0),
    QV_NG_NAME(NAME1), QV_NG_NAME(NAME2), QV_NG_NAME(NAME3), QV_NG_NAME(NAME4),
    QV_NG_NAME(NAME5), QV_NG_NAME(NAME6), QV_NG_NAME(NAME7), QV_NG_NAME(NAME8),
    QV_NG_NAME(NAME9), QV_NG_NAME(NAME10), QV_NG_NAME(NAME11), QV_NG_NAME(NAME12),
    QV_NG_NAME(NAME13), QV_NG_NAME(NAME14), QV_NG_NAME(NAME15), QV_NG_NAME(NAME16),
    QV_NG_COL(NAMEGROUPCOLOR, QVCOL_COLOR, 4, 0, 0, 0),
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};
// The count includes the end entry, so 18 columns need 19 entries. A new field also needs COLUMNS
// raised, and the title ids 4243 to 4260 are used up: CQSpecF starts at 4261.
static_assert(sizeof(g_nameGroupColumns) / sizeof(g_nameGroupColumns[0]) == CQNameGroupF::COLUMNS + 1, "18 columns");

#define QV_SPEC_COL(field, type, width, key, req, hidden) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(_spec, field)), width, QVDEF_NONE, 0, ""}

_formcolumn g_specColumns[] = {
    QV_SPEC_COL(SPECCODE, QVCOL_TEXT, 8, QVKEY_START, 1, 0),
    QV_SPEC_COL(SPEC, QVCOL_TEXT, 32, 0, 0, 0),
    QV_SPEC_COL(SPECCOLOR, QVCOL_COLOR, 4, 0, 0, 0),
    QV_SPEC_COL(EXTEND, QVCOL_TEXT, 32, 0, 0, 1),
    QV_SPEC_COL(RESERVE1, QVCOL_TEXT, 16, 0, 0, 1),
    QV_SPEC_COL(RESERVE2, QVCOL_TEXT, 16, 0, 0, 1),
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};
// EXTEND, RESERVE1 and RESERVE2 are hidden but still count among the 6 columns.
static_assert(sizeof(g_specColumns) / sizeof(g_specColumns[0]) == CQSpecF::COLUMNS + 1, "6 columns");

// One record per form class, shared by all instances, so its content must not be relied on between
// calls.
_namegroup g_nameGroupBuffer;
_spec g_specBuffer;

// GetJumpCommand passes the count 1 by hand; a second entry here needs that count raised too.
const QVJumpRule g_nameGroupJumps[] = {{8123, "名称ｸﾞﾙｰﾌﾟｺｰﾄﾞ", 33026, 0, NULL}};
const QVJumpRule g_specJumps[] = {{8104, "仕様ｺｰﾄﾞ", 32992, 0, NULL}};

}  // namespace

IMPLEMENT_DYNCREATE(CQNameGroupF, CQGridForm)
BEGIN_MESSAGE_MAP(CQNameGroupF, CQGridForm)
END_MESSAGE_MAP()

CQNameGroupF::CQNameGroupF() {
  LoadColumnTitles(g_nameGroupColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_nameGroupColumns, static_cast<int>(sizeof(_namegroup)), &g_nameGroupBuffer, "LQNAMEGROUPF", TABLE_INDEX,
            "NAMEGROUP", VIEW_KIND);
}

_formcolumn* CQNameGroupF::ColumnTable() { return g_nameGroupColumns; }
// The record type and buffer repeat those given to BindTable in the constructor; change them
// together.
QV_FORM_TABLE_IMPL(CQNameGroupF, _namegroup, m_namegroup, g_nameGroupBuffer)
void CQNameGroupF::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, g_nameGroupJumps, 1); }

IMPLEMENT_DYNCREATE(CQSpecF, CQGridForm)
BEGIN_MESSAGE_MAP(CQSpecF, CQGridForm)
END_MESSAGE_MAP()

CQSpecF::CQSpecF() {
  LoadColumnTitles(g_specColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_specColumns, static_cast<int>(sizeof(_spec)), &g_specBuffer, "LQSPECF", TABLE_INDEX, "SPEC", VIEW_KIND);
}

_formcolumn* CQSpecF::ColumnTable() { return g_specColumns; }
QV_FORM_TABLE_IMPL(CQSpecF, _spec, m_spec, g_specBuffer)
void CQSpecF::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, g_specJumps, 1); }
