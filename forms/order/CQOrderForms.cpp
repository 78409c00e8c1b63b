// CQOrderForms.cpp - the order, result and lot start constraint forms: column tables, cell
// rules, choice lists, update hints and jump entries.
#include "CQOrderForms.h"

#include <stddef.h>
#include <string.h>

#include "CQGridCtl.h"
#include "CQVelkd.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormCellExtras.h"
#include "QVRecords.h"

namespace {


// The two texts differ only in the closing full stop. QV_ORD_NUMRANGE gives the one without it to
// the numeric attribute columns 22 to 29; the other ranges use this one.
const char kOrdOut[] = "値が範囲外です。";
const char kOrdOutNoStop[] = "値が範囲外です";
// Range rules take their bounds as text, so the limit is kept as a string shared by the quantity
// and numeric columns.
const char kOrdMoney[] = "99999999.99";
const char kOrdDateFormat[] = "yyyy/MM/dd HH:mm:ss";
// Goes with the date format to the date columns, 5 to 7 in both the order and the result form.
const char kOrdEarliest[] = "1970/01/01 00:00:00";

// ---- orders

// The entry before the end marker holds the placeholder "@" until the first construction
// gives it the title of string 4460.
#define QV_ORD_SPEC(field) QV_FORM_PLAIN(_order, field, QVCOL_TEXT, 8, 0)
#define QV_ORD_NUM(field) QV_FORM_PLAIN(_order, field, QVCOL_DOUBLE, 2, 0)
// Rules, extras and choice lists address a column by its position here, counted from 1: QTY is the
// fourth entry, hence QV_FORM_RANGE(4, ...). Inserting a column shifts every later number in
// g_orderRules, g_orderExtras and the constructor's AddChoiceColumns calls. The first title must
// start empty, because the constructor takes that as the sign that no titles are loaded yet.
_formcolumn g_orderColumns[] = {
    QV_FORM_COL(_order, LOTCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_order, ITEMCODE, QVCOL_TEXT, 32, 0),
    QV_FORM_COL(_order, RESERVE1, QVCOL_TEXT, 16, 0, 0, 0, QVDEF_TEXT, 0, "*"),
    QV_FORM_PLAIN(_order, QTY, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_order, ORDERDATETIME, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_order, SST, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_order, EST, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_order, LOTTYPE, QVCOL_TEXT, 1, 0),
    QV_FORM_COL(_order, LOTPRIORITY, QVCOL_INT32, 4, 0, 0, 0, QVDEF_NUMBER, 400, ""),
    QV_FORM_PLAIN(_order, CUSTOMERCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_COL(_order, ENABLEDLOT, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "Y"),
    QV_FORM_PLAIN(_order, NOBATCH, QVCOL_TEXT, 1, 0),
    QV_FORM_PLAIN(_order, SPECGROUPCODE, QVCOL_TEXT, 16, 0),
    QV_ORD_SPEC(SPECCODE1), QV_ORD_SPEC(SPECCODE2), QV_ORD_SPEC(SPECCODE3), QV_ORD_SPEC(SPECCODE4),
    QV_ORD_SPEC(SPECCODE5), QV_ORD_SPEC(SPECCODE6), QV_ORD_SPEC(SPECCODE7), QV_ORD_SPEC(SPECCODE8),
    QV_ORD_NUM(NUMSPEC1), QV_ORD_NUM(NUMSPEC2), QV_ORD_NUM(NUMSPEC3), QV_ORD_NUM(NUMSPEC4),
    QV_ORD_NUM(NUMSPEC5), QV_ORD_NUM(NUMSPEC6), QV_ORD_NUM(NUMSPEC7), QV_ORD_NUM(NUMSPEC8),
    QV_FORM_PLAIN(_order, COLOR, QVCOL_COLOR, 4, 0),
    QV_FORM_PLAIN(_order, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_order, EXTEND, QVCOL_TEXT, 32, 0),
    {"@", 0, 1, QVCOL_TEXT, 0, static_cast<int>(offsetof(_order, RESERVE2)), 16, QVDEF_NONE, 0, ""},
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_orderColumns) == CQOrderF::COLUMNS + 1, "33 columns");

#define QV_ORD_NUMRANGE(c) QV_FORM_RANGE(c, "0", kOrdMoney, kOrdOutNoStop)
// LIST columns get their choices at run time and must match the AddChoiceColumns calls in the
// constructor: 2, 10, 13 and 14 to 21. FIXED columns carry theirs here, one "code=text" per line;
// the second choice of column 12 is a single blank, which means no mark.
const QVCellRule g_orderRules[] = {
    QV_FORM_LIST(2),
    QV_FORM_RANGE(4, "0", kOrdMoney, kOrdOut),
    QV_FORM_FIXED(8, "F=フォーワード\nB=バックワード"),
    QV_FORM_RANGE(9, "-999999", "999999", kOrdOut),
    QV_FORM_LIST(10),
    QV_FORM_FIXED(11, "Y=割付対象\nN=割付対象外"),
    QV_FORM_FIXED(12, "Y=まとめ製造しない\n "),
    QV_FORM_LIST(13), QV_FORM_LIST(14), QV_FORM_LIST(15), QV_FORM_LIST(16), QV_FORM_LIST(17),
    QV_FORM_LIST(18), QV_FORM_LIST(19), QV_FORM_LIST(20), QV_FORM_LIST(21),
    QV_ORD_NUMRANGE(22), QV_ORD_NUMRANGE(23), QV_ORD_NUMRANGE(24), QV_ORD_NUMRANGE(25),
    QV_ORD_NUMRANGE(26), QV_ORD_NUMRANGE(27), QV_ORD_NUMRANGE(28), QV_ORD_NUMRANGE(29),
    QV_FORM_RULES_END,
};

// The text for column 9 explains the priority scale: 99 is still the most urgent class, 100 the
// next one, and 400 is standard. The column's default of 400 therefore makes a new order a
// standard one. The entry with column 0 ends the table.
const QVCellExtra g_orderExtras[] = {
    {4, NULL, NULL, "受注数量入力"},
    {5, kOrdDateFormat, kOrdEarliest, NULL},
    {6, kOrdDateFormat, kOrdEarliest, NULL},
    {7, kOrdDateFormat, kOrdEarliest, NULL},
    {9, NULL, NULL, "超特急品：0～100未満  特急品：100～400未満  標準品：400以上"},
    {0, NULL, NULL, NULL},
};

// This table has no end entry; SetJumpRules gets its length from QV_FORM_COUNT, so entries can be
// added without touching the constructor.
const QVJumpRule g_orderJumps[] = {
    {8120, "ﾛｯﾄｺｰﾄﾞ", 32940, 0, NULL},
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
    {8104, "仕様ｺｰﾄﾞ", 32992, 0, NULL},
    {8132, "顧客ｺｰﾄﾞ", 33032, 0, NULL},
    {8123, "名称ｸﾞﾙｰﾌﾟｺｰﾄﾞ", 33026, 0, NULL},
};

_order g_orderBuffer;

// ---- results

_formcolumn g_resultColumns[] = {
    QV_FORM_COL(_result, JOBCODE, QVCOL_TEXT, 46, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_result, RESOURCECODE, QVCOL_TEXT, 16, 0),
    QV_FORM_COL(_result, STATUS, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "N"),
    QV_FORM_PLAIN(_result, RESULTQTY, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_result, RESULTUPDATE, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_result, RESULTSTART, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_result, RESULTEND, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_result, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_result, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_result, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_result, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_resultColumns) == CQResultF::COLUMNS + 1, "11 columns");

// The default status "N" of the column table is the first of the three fixed choices; changing one
// code means changing the other.
const QVCellRule g_resultRules[] = {
    QV_FORM_LIST(1),
    QV_FORM_LIST(2),
    QV_FORM_FIXED(3, "N=未\nC=処理中\nE=終了"),
    QV_FORM_RANGE(4, "0", kOrdMoney, kOrdOut),
    QV_FORM_RULES_END,
};

const QVCellExtra g_resultExtras[] = {
    {5, kOrdDateFormat, kOrdEarliest, NULL},
    {6, kOrdDateFormat, kOrdEarliest, NULL},
    {7, kOrdDateFormat, kOrdEarliest, NULL},
    {0, NULL, NULL, NULL},
};

// Columns are named by title here, not by number, so reordering the columns does not affect the
// jumps, but changing a title does.
const QVJumpRule g_resultJumps[] = {
    {8121, "ｼﾞｮﾌﾞｺｰﾄﾞ", 32939, 0, NULL},
    {8102, "資源ｺｰﾄﾞ", 32930, 0, NULL},
};

_result g_resultBuffer;

// ---- lot start constraints

_formcolumn g_lotStartColumns[] = {
    QV_FORM_COL(_lotstartconstrain, LOTCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_lotstartconstrain, LOTNUMBER, QVCOL_INT32, 4, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_lotstartconstrain, ITEMCODE, QVCOL_TEXT, 32, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_lotstartconstrain, PREVLOTCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_lotstartconstrain, PREVLOTNUMBER, QVCOL_INT32, 4, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_lotstartconstrain, RESERVE1, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_lotstartconstrain, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_lotstartconstrain, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_lotstartconstrain, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
// Unlike the other two tables, which mark only the first column as key, this one marks columns 1
// to 5 as key and required, since a lot code alone does not identify a constraint.
static_assert(QV_FORM_COUNT(g_lotStartColumns) == CQLotStartConstrainF::COLUMNS + 1, "9 columns");

const QVCellRule g_lotStartRules[] = {
    QV_FORM_LIST(1),
    QV_FORM_RANGE(2, "0", kOrdMoney, kOrdOut),
    QV_FORM_LIST(3),
    QV_FORM_LIST(4),
    QV_FORM_RULES_END,
};

// The lot and previous lot columns lead to the same command, as both hold lot codes; they also
// share one choice list.
const QVJumpRule g_lotStartJumps[] = {
    {8120, "ﾛｯﾄｺｰﾄﾞ", 32940, 0, NULL},
    {8122, "前ﾛｯﾄｺｰﾄﾞ", 32940, 0, NULL},
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
};

_lotstartconstrain g_lotStartBuffer;

}  // namespace

// ---- CQOrderF ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQOrderF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQOrderF, CQFamilyForm)
END_MESSAGE_MAP()

CQOrderF::CQOrderF() {
  // The column table's titles are loaded once per run; the last column takes string 4460.
  if (g_orderColumns[0].title[0] == '\0') {
    // The table is static, so this runs only for the first form built. NULL leaves m_astrTitles
    // alone; the loop below fills it for every form. The ids run from 4418 for column 1 to 4449
    // for column 32, and column 33 is set by hand from 4460.
    LoadColumnTitles(g_orderColumns, TITLE_BASE, NULL);
    const CString s = LoadText(LAST_TITLE);
    _formcolumn& last = g_orderColumns[COLUMNS - 1];
    // One byte is held back for the terminator written at title[n]. A plain byte cut could split a
    // two-byte CP932 character at the end.
    const int n = QVFitCp932(s, static_cast<int>(sizeof(last.title)) - 1);
    memcpy(last.title, static_cast<LPCSTR>(s), static_cast<size_t>(n));
    last.title[n] = '\0';
    // A title starting with "@" would mark the end of the table, and column 33 would be lost to
    // code that walks up to the marker, so a blank takes its place.
    if (last.title[0] == '@') last.title[0] = ' ';
  }
  // Runs at every construction, because each form has its own title array while the table is
  // shared.
  for (int i = 0; i < COLUMNS; ++i) m_astrTitles[i] = g_orderColumns[i].title;
  BindTable(g_orderColumns, static_cast<int>(sizeof(_order)), &g_orderBuffer, "LQORDERF", TABLE_INDEX, "ORDER",
            VIEW_KIND);
  SetCellRules(g_orderRules);
  SetCellExtras(g_orderExtras);
  SetJumpRules(g_orderJumps, QV_FORM_COUNT(g_orderJumps));
  // These are view kinds: an apply in the item form (32785), name group form (32786) or
  // attribute-code form (32787) makes the lists here stale, so it must trigger a rebuild. A list
  // with a new source needs that source's kind added.
  SetListSources({32785, 32786, 32787, 32794});
  // TRUE limits the list to data rows, which keeps it off the header cell.
  AddChoiceColumns(2, 2, m_strItemList, TRUE);
  AddChoiceColumns(10, 10, m_strCustomerList);
  AddChoiceColumns(13, 13, m_strNameGroupList);
  // First and last column of a range: the eight attribute columns share one list string.
  AddChoiceColumns(14, 21, m_strSpecList);
}

_formcolumn* CQOrderF::ColumnTable() { return g_orderColumns; }
QV_FORM_TABLE_IMPL(CQOrderF, _order, m_order, g_orderBuffer)

void CQOrderF::BuildCodeLists() {
  // There may be no master set; each table below is then passed as NULL instead of being reached
  // through p.
  CQVelkm* p = GetMaster();
  // Materials are never ordered; no item group either.
  m_strItemList = ItemCodeList("I", FALSE);
  // The customer, name group and attribute lists have no limit.
  m_strCustomerList = QVTableCodeList(m_customerSet, p != NULL ? &p->m_customer : NULL, &_customer::CUSTOMERCODE);
  m_strNameGroupList = QVTableCodeList(m_nameGroupSet, p != NULL ? &p->m_namegroup : NULL, &_namegroup::NAMEGROUPCODE);
  m_strSpecList = QVTableCodeList(m_specSet, p != NULL ? &p->m_spec : NULL, &_spec::SPECCODE);
}

// ---- CQResultF -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQResultF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQResultF, CQFamilyForm)
END_MESSAGE_MAP()

CQResultF::CQResultF() {
  // No once-only guard is needed as in CQOrderF: the title ids are consecutive, so the form's
  // array is filled in the same call.
  LoadColumnTitles(g_resultColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_resultColumns, static_cast<int>(sizeof(_result)), &g_resultBuffer, "LQRESULTF", TABLE_INDEX, "RESULT",
            VIEW_KIND);
  SetCellRules(g_resultRules);
  SetCellExtras(g_resultExtras);
  SetJumpRules(g_resultJumps, QV_FORM_COUNT(g_resultJumps));
  // The plan data list's edits change jobs; a planning run only reloads the form (O2).
  SetListSources({32788, 32803});
  // The list member is bound here, before BuildCodeLists has filled it; the columns must match the
  // LIST rules 1 and 2.
  AddChoiceColumns(1, 1, m_strJobList);
  AddChoiceColumns(2, 2, m_strResourceList);
}

_formcolumn* CQResultF::ColumnTable() { return g_resultColumns; }
QV_FORM_TABLE_IMPL(CQResultF, _result, m_result, g_resultBuffer)

void CQResultF::BuildCodeLists() {
  // Jobs belong to the plan, not to the master set, so this list depends on the plan store, which
  // may be absent.
  CQVelkd* pPlan = GetStore().pPlan;
  // LimitedCodeList gives an empty list once the table reaches the code-list limit, so an empty
  // choice list does not prove that there are no jobs.
  m_strJobList = LimitedCodeList(m_codeSets[SET_JOB], pPlan != NULL ? &pPlan->m_job : NULL, &_job::JOBCODE);
  m_strResourceList = ResourceCodeList("", FALSE);
}

// ---- CQLotStartConstrainF ------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQLotStartConstrainF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQLotStartConstrainF, CQFamilyForm)
END_MESSAGE_MAP()

CQLotStartConstrainF::CQLotStartConstrainF() {
  LoadColumnTitles(g_lotStartColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_lotStartColumns, static_cast<int>(sizeof(_lotstartconstrain)), &g_lotStartBuffer, "LQLOTSTARTCONSTRAIN",
            TABLE_INDEX, "LOTSTARTCONSTRAIN", VIEW_KIND);
  SetCellRules(g_lotStartRules);
  SetJumpRules(g_lotStartJumps, QV_FORM_COUNT(g_lotStartJumps));
  // 32796 is the order form. The lot list is built from the orders, so an apply there can add or
  // drop lot codes offered here.
  SetListSources({32785, 32796});
  AddChoiceColumns(1, 1, m_strLotList);
  AddChoiceColumns(3, 3, m_strItemList);
  AddChoiceColumns(4, 4, m_strLotList);
}

_formcolumn* CQLotStartConstrainF::ColumnTable() { return g_lotStartColumns; }
QV_FORM_TABLE_IMPL(CQLotStartConstrainF, _lotstartconstrain, m_lotstartconstrain, g_lotStartBuffer)

void CQLotStartConstrainF::BuildCodeLists() {
  CQVelkm* p = GetMaster();
  // The codes come from the orders' LOTCODE, not from the lot table, so a lot is offered as soon
  // as its order exists.
  m_strLotList = LimitedCodeList(m_lotSet, p != NULL ? &p->m_order : NULL, &_order::LOTCODE);
  m_strItemList = ItemCodeList("I", FALSE);
}
