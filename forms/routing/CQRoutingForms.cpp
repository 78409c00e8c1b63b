// CQRoutingForms.cpp - the process, set-up, next-resource, batch quantity and set-up name
// forms: column tables, cell rules, choice lists, update hints and jump entries.
#include "CQRoutingForms.h"

#include <stddef.h>
#include <string.h>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVRecords.h"

namespace {

// Key columns differ in record, field, width and key use alone; this macro fixes the rest, so they
// are text columns without a default value.
#define QV_RT_KEY(rec, field, width, key) QV_FORM_COL(rec, field, QVCOL_TEXT, width, key, 1, 0, QVDEF_NONE, 0, "")

// ---- processes

_formcolumn g_processColumns[] = {
    QV_RT_KEY(_process, PROCESSCODE, 16, QVKEY_START),
    QV_FORM_PLAIN(_process, PROCESSNAME, QVCOL_TEXT, 32, 0),
    QV_FORM_COL(_process, PROCESSNECK, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "N"),
    QV_FORM_PLAIN(_process, COLOR, QVCOL_COLOR, 4, 0),
    QV_FORM_PLAIN(_process, RESERVE1, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_process, RESERVE2, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_process, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_process, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_COLUMNS_END,
};
// The extra one is the QV_FORM_COLUMNS_END entry: 8 columns and the end mark make 9. A column
// added to the table without raising COLUMNS in the header stops the build here.
static_assert(QV_FORM_COUNT(g_processColumns) == CQProcessF::COLUMNS + 1, "8 columns");

// Column numbers count from 1 in the order of the table above: 3 is PROCESSNECK, whose choices Y
// and N are fixed (its default is "N"), and 6 is RESERVE2, which offers the process parameter
// codes. Inserting a column before them means renumbering these rules and the AddChoiceColumns
// call in the constructor.
const QVCellRule g_processRules[] = {
    {3, GX_IDS_CTRL_TABBED_COMBOBOX, "Y\nN", NULL, NULL, NULL},
    QV_FORM_LIST(6),
    QV_FORM_RULES_END,
};
// 32988 is the jump kind, the number by which QVAddFormJumps chooses the menu entries for this
// column.
const QVJumpRule g_processJumps[] = {{8119, "工程ｺｰﾄﾞ", 32988, 0, NULL}};
// One record for the whole class, not one per form: the constructor binds this same buffer for
// each CQProcessF, so its content belongs to whichever form used it last.
_process g_processBuffer;

// ---- set-up times

_formcolumn g_arrangementColumns[] = {
    QV_RT_KEY(_dandori, RESCODE, 16, QVKEY_APPEND),
    QV_RT_KEY(_dandori, KIND, 3, QVKEY_APPEND),
    QV_RT_KEY(_dandori, PREVCODE, 32, QVKEY_APPEND),
    QV_RT_KEY(_dandori, NEXTCODE, 32, QVKEY_APPEND),
    QV_FORM_PLAIN(_dandori, BTIME, QVCOL_INT32, 4, 0),
    QV_FORM_PLAIN(_dandori, FTIME, QVCOL_INT32, 4, 0),
    QV_FORM_PLAIN(_dandori, BDANDORICODE, QVCOL_TEXT, 8, 0),
    QV_FORM_PLAIN(_dandori, DANDORICODE, QVCOL_TEXT, 8, 0),
    QV_FORM_PLAIN(_dandori, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_dandori, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_dandori, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_dandori, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
// The first four columns (RESCODE, KIND, PREVCODE, NEXTCODE) are the key columns. LoadCellStyle
// and GetJumpCommand read KIND by its number 2, so the order of the table matters to them too.
static_assert(QV_FORM_COUNT(g_arrangementColumns) == CQArrangementF::COLUMNS + 1, "12 columns");

const char kRtOut[] = "値が範囲外です。";

// Columns 1, 3, 4, 7 and 8 are declared as lists here but get their strings in LoadCellStyle,
// because the choices for 3 and 4 depend on the row. The codes left of "=" in column 2 are the
// ones ProcessCodeList and GetJumpCommand test, so a new kind has to fit their rules: one starting
// with S counts as an attribute kind. The limits of columns 5 and 6 have nine digits and so fit
// the 32-bit columns.
const QVCellRule g_arrangementRules[] = {
    QV_FORM_LIST(1),
    {2, GX_IDS_CTRL_TABBED_COMBOBOX,
     "R=資源\nRS=副資源\nRL=ロット\nI=品目コード\nS1=仕様コード１\nS2=仕様コード２\nS3=仕様コード３\nS4=仕様コード４\n"
     "S5=仕様コード５\nS6=仕様コード６\nS7=仕様コード７\nS8=仕様コード８",
     NULL, NULL, NULL},
    QV_FORM_LIST(3),
    QV_FORM_LIST(4),
    {5, 0, NULL, "-999999999", "999999999", kRtOut},
    {6, 0, NULL, "-999999999", "999999999", kRtOut},
    QV_FORM_LIST(7),
    QV_FORM_LIST(8),
    QV_FORM_RULES_END,
};
_dandori g_arrangementBuffer;

// ---- set-up names

_formcolumn g_arrangeNameColumns[] = {
    QV_RT_KEY(_dandoriName, DANDORICODE, 8, QVKEY_START),
    QV_FORM_PLAIN(_dandoriName, DANDORINAME, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_dandoriName, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_dandoriName, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_dandoriName, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_dandoriName, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_arrangeNameColumns) == CQArrangeName::COLUMNS + 1, "6 columns");
const QVJumpRule g_arrangeNameJumps[] = {{8114, "段取ｺｰﾄﾞ", 33022, 0, NULL}};
_dandoriName g_arrangeNameBuffer;

// ---- next-resource constraints

_formcolumn g_nextResourceColumns[] = {
    QV_RT_KEY(_nextresconstrain, ITEMCODE, 32, QVKEY_APPEND),
    QV_RT_KEY(_nextresconstrain, RESCODE, 16, QVKEY_APPEND),
    QV_RT_KEY(_nextresconstrain, NEXTRESCODE, 16, QVKEY_APPEND),
    QV_FORM_PLAIN(_nextresconstrain, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_nextresconstrain, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_nextresconstrain, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_nextresconstrain, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_nextResourceColumns) == CQNextResource::COLUMNS + 1, "7 columns");
// Column 1 takes the items; columns 2 and 3 share the one resource list, as registered in the
// constructor.
const QVCellRule g_nextResourceRules[] = {QV_FORM_LIST(1), QV_FORM_LIST(2), QV_FORM_LIST(3), QV_FORM_RULES_END};
// RESCODE and NEXTRESCODE both jump with the resource kind 32930, so the kind cannot tell them
// apart. The second text can: it equals the text for which QVAddFormJumps leaves out an entry of
// its 次資源制約 group.
const QVJumpRule g_nextResourceJumps[] = {
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
    {8102, "資源ｺｰﾄﾞ", 32930, 8102, "資源ｺｰﾄﾞ"},
    {8103, "次資源ｺｰﾄﾞ", 32930, 8103, "次資源ｺｰﾄﾞ"},
};
_nextresconstrain g_nextResourceBuffer;

// ---- batch quantities

_formcolumn g_batchQtyColumns[] = {
    QV_RT_KEY(_batchqty, LOTCODE, 16, QVKEY_APPEND),
    QV_RT_KEY(_batchqty, ITEMCODE, 32, QVKEY_APPEND),
    QV_FORM_PLAIN(_batchqty, BATCHQTY, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_batchqty, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_batchqty, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_batchqty, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_batchqty, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_batchQtyColumns) == CQBatchQty::COLUMNS + 1, "7 columns");
// The batch quantity may be 0 but not negative; the upper bound allows eight digits before the
// point and two after it.
const QVCellRule g_batchQtyRules[] = {
    QV_FORM_LIST(1),
    QV_FORM_LIST(2),
    {3, 0, NULL, "0", "99999999.99", "値が範囲外です｡"},
    QV_FORM_RULES_END,
};
const QVJumpRule g_batchQtyJumps[] = {
    {8120, "ﾛｯﾄｺｰﾄﾞ", 32940, 0, NULL},
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
};
_batchqty g_batchQtyBuffer;

}  // namespace

// ---- CQProcessF ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQProcessF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQProcessF, CQFamilyForm)
END_MESSAGE_MAP()

CQProcessF::CQProcessF() {
  // The title bases of the forms are spaced by their column counts: the set-up form starts at 4316
  // and has 12 columns, which gives 4328, the base of CQNextResource. An added column therefore
  // has no free number before the next form's titles.
  LoadColumnTitles(g_processColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_processColumns, static_cast<int>(sizeof(_process)), &g_processBuffer, "LQPROCESSF", TABLE_INDEX,
            "PROCESS", VIEW_KIND);
  SetCellRules(g_processRules);
  SetJumpRules(g_processJumps, QV_FORM_COUNT(g_processJumps));
  // First and last column of the range are the same, so RESERVE2 alone offers this list.
  AddChoiceColumns(6, 6, m_strParamNameList);
}

// Hands out the shared table itself, not a copy; a change made through the pointer reaches the
// other forms of this class.
_formcolumn* CQProcessF::ColumnTable() { return g_processColumns; }
QV_FORM_TABLE_IMPL(CQProcessF, _process, m_process, g_processBuffer)

void CQProcessF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The process parameter codes have a hint of their own, which is dealt with here and not passed
  // on. Any other update, including one that carries no CQHint and gives NULL, goes to the base
  // class.
  const CQHint* pQ = QVHintOf(lHint, pHint);
  if (pQ != NULL && pQ->kind == HINT_PROCESS_PARAM_CODES) RefreshCodeLists();
  else CQFamilyForm::OnUpdate(pSender, lHint, pHint);
}

void CQProcessF::BuildCodeLists() {
  // The master may be NULL, so the address of its table is formed only after the test; the code
  // list call then gets NULL for the table.
  CQVelkm* p = GetMaster();
  // No limit on the process parameter names.
  m_strParamNameList = QVTableCodeList(m_paramNameSet, p != NULL ? &p->m_processparamname : NULL,
                                       &_processparamname::PROCESSPARAMCODE);
}

// ---- CQArrangementF ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQArrangementF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQArrangementF, CQFamilyForm)
END_MESSAGE_MAP()

CQArrangementF::CQArrangementF() : m_strStar("*") {
  // Unlike its neighbours this constructor registers no choice columns and no jump rules: both
  // depend on the row's set-up kind, so LoadCellStyle and GetJumpCommand work them out for the
  // cell at hand.
  LoadColumnTitles(g_arrangementColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_arrangementColumns, static_cast<int>(sizeof(_dandori)), &g_arrangementBuffer, "LQARRANGEMENTF",
            TABLE_INDEX, "DANDORI", VIEW_KIND);
  SetCellRules(g_arrangementRules);
  // The view kinds of the forms whose changes make the lists stale; 32788 is the resource form and
  // 32865 the set-up name form, which feeds columns 7 and 8.
  SetListSources({32785, 32787, 32788, 32865});
}

_formcolumn* CQArrangementF::ColumnTable() { return g_arrangementColumns; }
QV_FORM_TABLE_IMPL(CQArrangementF, _dandori, m_dandori, g_arrangementBuffer)

void CQArrangementF::BuildCodeLists() {
  // The plain lists come first, since the lists per kind further down are put together from them.
  // Column 1 uses this one with "*" in front; the main and sub-resource lists go without it
  // because the kind lists bring their own.
  m_strAllResources = ResourceCodeList("", TRUE, "*");
  m_strMainResources = ResourceCodeList("M", TRUE);
  m_strSubResources = ResourceCodeList("S", TRUE);
  CQVelkm* p = GetMaster();
  // The attribute codes and the items are offered only while the resources are below the limit.
  const BOOL bResources = p != NULL && BelowComboLimit(p->m_resource.GetCount());
  // p is dereferenced without a test of its own here: bResources is true only when p is not NULL.
  m_strSpecs = bResources ? QVTableCodeList(m_specSet, &p->m_spec, &_spec::SPECCODE) : CString();
  m_strItems = bResources ? ItemCodeList("I", TRUE) : CString();
  m_strSetupCodes = QVTableCodeList(m_setupCodeSet, p != NULL ? &p->m_dandoriName : NULL, &_dandoriName::DANDORICODE);
  // The lists of columns 3 and 4, one per kind of set-up; "R" is the resource kind and takes
  // the main resources, "RS" the sub-resource kind and takes the sub-resources.
  m_strKindI = m_strStar;
  // Each kind list is set back to "*" just before its codes are appended, so a rebuild replaces
  // the old codes instead of adding them a second time. When the appended list is empty the string
  // stays "*", which is how the limit on resources shows in columns 3 and 4.
  QVAppendCodes(m_strKindI, m_strItems);
  m_strKindR = m_strStar;
  QVAppendCodes(m_strKindR, m_strMainResources);
  m_strKindRS = m_strStar;
  QVAppendCodes(m_strKindRS, m_strSubResources);
  m_strKindS = m_strStar;
  QVAppendCodes(m_strKindS, m_strSpecs);
  m_strKindOther = m_strStar;
  QVAppendCodes(m_strKindOther, m_strItems);
  QVAppendCodes(m_strKindOther, m_strSubResources);
  QVAppendCodes(m_strKindOther, m_strSpecs);
}

// Returns a reference to a member, so the text changes with the next BuildCodeLists and must not
// be kept beyond the form. The exact kinds are tested before the S prefix: "RS" gives the
// sub-resources, "S3" the attribute codes, while an empty kind falls through to the combined list.
const CString& CQArrangementF::ProcessCodeList(const CString& strKind) const {
  if (strKind == "I") return m_strKindI;
  if (strKind == "R") return m_strKindR;
  if (strKind == "RS") return m_strKindRS;
  if (strKind == "RL") return m_strStar;
  // The test for an empty kind has to come before the first character is read.
  if (!strKind.IsEmpty() && strKind[0] == 'S') return m_strKindS;
  return m_strKindOther;
}

// The base class fills the style first and the list is then set on top of it; the other way round
// the base could overwrite the row's list. The kind is read from column 2 of the same row: with
// "RS" there, columns 3 and 4 offer "*" and the sub-resources.
BOOL CQArrangementF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQFamilyForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  // The heading row and a negative nType get no list and report TRUE, whatever the base class
  // returned.
  if (nType < 0 || nRow == 0) return TRUE;
  if (nCol == 1) style.SetChoiceList(m_strAllResources);
  else if (nCol == 3 || nCol == 4) style.SetChoiceList(ProcessCodeList(m_model.CellText(nRow, 2)));
  else if (nCol == 7 || nCol == 8) style.SetChoiceList(m_strSetupCodes);
  return b;
}

// Columns are recognised by title, not by number, so the texts loaded here must be the same as the
// titles the grid shows. One of the branches sets a command in every case, 0 included, so that no
// command from an earlier cell is left standing.
void CQArrangementF::GetJumpCommand(DWORD nRow, DWORD nCol) {
  const CString strBack = LoadText(8108, "後段取ｺｰﾄﾞ");
  const CString strFront = LoadText(8107, "前段取ｺｰﾄﾞ");
  if (m_pGrid->CompareColumnTitle(nCol, LoadText(8102, "資源ｺｰﾄﾞ")) == 0) {
    m_pGrid->SetJumpCommand(32930, "");
  } else if (m_pGrid->CompareColumnTitle(nCol, LoadText(8105, "前回処理ｺｰﾄﾞ")) == 0 ||
             m_pGrid->CompareColumnTitle(nCol, LoadText(8106, "今回処理ｺｰﾄﾞ")) == 0) {
    // The row's set-up kind decides by its first character.
    const CString strKind = nRow > 0 ? m_model.CellText(nRow, 2) : CString();
    // An empty kind, as in the heading row, becomes a zero character and ends in command 0.
    // Otherwise the first letter is enough: "R" and "RS" both lead to the resource kind 32930, "I"
    // to the item kind 32929 and "S1" to "S8" to the attribute kind 32992.
    const char c = strKind.IsEmpty() ? '\0' : strKind[0];
    m_pGrid->SetJumpCommand(c == 'R' ? 32930 : c == 'I' ? 32929 : c == 'S' ? 32992 : 0, "");
  } else if (m_pGrid->CompareColumnTitle(nCol, strBack) == 0) {
    // Both set-up code columns use the kind 33022; the title goes along to say which of them was
    // meant.
    m_pGrid->SetJumpCommand(33022, strBack);
  } else if (m_pGrid->CompareColumnTitle(nCol, strFront) == 0) {
    m_pGrid->SetJumpCommand(33022, strFront);
  } else {
    // QVAddFormJumps returns at once on kind 0, so the menu gets no jump entries for this column.
    m_pGrid->SetJumpCommand(0, "");
  }
}

// ---- CQNextResource ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQNextResource, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQNextResource, CQFamilyForm)
END_MESSAGE_MAP()

CQNextResource::CQNextResource() {
  LoadColumnTitles(g_nextResourceColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_nextResourceColumns, static_cast<int>(sizeof(_nextresconstrain)), &g_nextResourceBuffer,
            "LQNEXTRESOURCE", TABLE_INDEX, "NEXTRESCONSTRAIN", VIEW_KIND);
  SetCellRules(g_nextResourceRules);
  SetJumpRules(g_nextResourceJumps, QV_FORM_COUNT(g_nextResourceJumps));
  SetListSources({32785, 32787, 32788});
  AddChoiceColumns(1, 1, m_strItemList);
  // One string serves columns 2 to 3, the resource and the next resource.
  AddChoiceColumns(2, 3, m_strResourceList);
}

_formcolumn* CQNextResource::ColumnTable() { return g_nextResourceColumns; }
QV_FORM_TABLE_IMPL(CQNextResource, _nextresconstrain, m_nextresconstrain, g_nextResourceBuffer)

void CQNextResource::BuildCodeLists() {
  // "*" is offered in front of the items but not in the resource list.
  m_strItemList = ItemCodeList("", TRUE, "*");
  m_strResourceList = ResourceCodeList("", TRUE);
}

// ---- CQBatchQty ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQBatchQty, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQBatchQty, CQFamilyForm)
END_MESSAGE_MAP()

CQBatchQty::CQBatchQty() {
  LoadColumnTitles(g_batchQtyColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_batchQtyColumns, static_cast<int>(sizeof(_batchqty)), &g_batchQtyBuffer, "LQBATCHQTY", TABLE_INDEX,
            "BATCHQTY", VIEW_KIND);
  SetCellRules(g_batchQtyRules);
  SetJumpRules(g_batchQtyJumps, QV_FORM_COUNT(g_batchQtyJumps));
  SetListSources({32785, 32796});
  AddChoiceColumns(1, 1, m_strLotList);
  AddChoiceColumns(2, 2, m_strItemList);
}

_formcolumn* CQBatchQty::ColumnTable() { return g_batchQtyColumns; }
QV_FORM_TABLE_IMPL(CQBatchQty, _batchqty, m_batchqty, g_batchQtyBuffer)

void CQBatchQty::BuildCodeLists() {
  CQVelkm* p = GetMaster();
  // The lots come from the order table and are subject to the code-list limit: at or above it the
  // column offers nothing.
  m_strLotList = LimitedCodeList(m_lotSet, p != NULL ? &p->m_order : NULL, &_order::LOTCODE);
  m_strItemList = ItemCodeList("", FALSE);
}

// ---- CQArrangeName -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQArrangeName, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQArrangeName, CQFamilyForm)
END_MESSAGE_MAP()

CQArrangeName::CQArrangeName() {
  LoadColumnTitles(g_arrangeNameColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_arrangeNameColumns, static_cast<int>(sizeof(_dandoriName)), &g_arrangeNameBuffer, "LQARRANGENAME",
            TABLE_INDEX, "DANDORINAME", VIEW_KIND);
  // There are no cell rules and no lists here, hence no BuildCodeLists. The form is a source
  // instead: CQArrangementF names its view kind 32865 and rebuilds its set-up code list from this
  // table.
  SetJumpRules(g_arrangeNameJumps, QV_FORM_COUNT(g_arrangeNameJumps));
}

_formcolumn* CQArrangeName::ColumnTable() { return g_arrangeNameColumns; }
QV_FORM_TABLE_IMPL(CQArrangeName, _dandoriName, m_dandoriName, g_arrangeNameBuffer)
