// CQResourceForms.cpp - the resource, selectable attribute-code, subcontract and capability
// forms: column tables, cell rules, choice lists, update hints and jump entries.
#include "CQResourceForms.h"

#include <stddef.h>
#include <string.h>

#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormCellExtras.h"
#include "QVRecords.h"

namespace {


// The text most range rules of this file show. Limits and messages are handed over as strings, so
// a limit is written the way a user would type it.
const char kResOut[] = "値が範囲外です。";
// Same wording without the closing full stop. The capability rules for columns 3 and 14 use it, so
// merging it with kResOut would change what those two cells show.
const char kResOutNoStop[] = "値が範囲外です";
// Shared upper limit of the resource quantities, the numeric attribute bounds and two capability
// columns; changing it moves the limit in three forms at once.
const char kResMoney[] = "99999999.99";

// ---- resources

_formcolumn g_resourceColumns[] = {
    QV_FORM_COL(_resource, RESCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_resource, RESGROUPCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_resource, RESNAME, QVCOL_TEXT, 32, 0),
    QV_FORM_COL(_resource, CONSTRAINRESQTY, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "Y"),
    QV_FORM_COL(_resource, RESTYPE, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "M"),
    QV_FORM_COL(_resource, RESPRIORITY, QVCOL_INT32, 4, 0, 0, 0, QVDEF_NUMBER, 100, ""),
    QV_FORM_PLAIN(_resource, QTYMIN, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_resource, QTYMAX, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_resource, RESSPECGROUPCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_resource, COLOR, QVCOL_COLOR, 4, 0),
    QV_FORM_PLAIN(_resource, TIMEBUCKET, QVCOL_TEXT, 128, 0),
    QV_FORM_PLAIN(_resource, RESSTARTTIME, QVCOL_TEXT, 128, 0),
    QV_FORM_PLAIN(_resource, SORTINDEX, QVCOL_INT32, 4, 0),
    QV_FORM_PLAIN(_resource, POTSPECSEL, QVCOL_TEXT, 8, 0),
    QV_FORM_PLAIN(_resource, LDGROUPCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_resource, RESERVE3, QVCOL_TEXT, 8, 0),
    QV_FORM_PLAIN(_resource, RESERVE4, QVCOL_TEXT, 4, 0),
    QV_FORM_PLAIN(_resource, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_resource, EXTEND, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_resource, RESERVE5, QVCOL_TEXT, 4, 0),
    QV_FORM_PLAIN(_resource, RESSTARTDATETIME, QVCOL_DATETIME, 19, 1),
    QV_FORM_PLAIN(_resource, RESENDDATETIME, QVCOL_DATETIME, 19, 1),
    QV_FORM_PLAIN(_resource, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_resource, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
// The table holds 24 columns plus the end row, hence COLUMNS + 1. The check catches a column added
// without changing COLUMNS, but not two columns swapped.
static_assert(QV_FORM_COUNT(g_resourceColumns) == CQResourceF::COLUMNS + 1, "24 columns");

// Rules name columns by their place in the table, counted from 1: 4 is CONSTRAINRESQTY, 13 is
// SORTINDEX. Inserting a column shifts every later number here, in g_resourceExtras and in the
// AddChoiceColumns call, and the count check does not notice that. The choice texts hold one
// "code=label" per line; the table defaults "Y" and "M" are codes from the lists of columns 4 and
// 5.
const QVCellRule g_resourceRules[] = {
    QV_FORM_FIXED(4, "Y=制約有\nN=制約無"),
    QV_FORM_FIXED(5, "M=単独主資源\nF=複数主資源\nP=分割主資源\nR=段積主資源\nE=外注資源\nS=副資源"),
    {6, GX_IDS_CTRL_SPINEDIT, NULL, "-99999", "99999", kResOut},
    QV_FORM_RANGE(7, "0", kResMoney, kResOut),
    QV_FORM_RANGE(8, "0", kResMoney, kResOut),
    QV_FORM_LIST(9),
    QV_FORM_RANGE(13, "0", "99999", NULL),
    QV_FORM_FIXED(17, "0=無効"),
    QV_FORM_RULES_END,
};

// The first two rows share the id 32930 and are told apart by the last field, "GROUP" for the
// resource group. This table has no end row, so its length has to be passed along with it.
const QVJumpRule g_resourceJumps[] = {
    {8102, "資源ｺｰﾄﾞ", 32930, 0, NULL},
    {8117, "資源ｸﾞﾙｰﾌﾟｺｰﾄﾞ", 32930, 0, "GROUP"},
    {8109, "資源選択仕様ｺｰﾄﾞ", 32919, 0, NULL},
};

// One record at file scope, shared by all instances of the form. Its content is whatever was put
// there last, so nothing may rely on it staying unchanged between two uses.
_resource g_resourceBuffer;

// ---- selectable attribute codes

#define QV_SS_SPEC(field) QV_FORM_PLAIN(_selectspec, field, QVCOL_TEXT, 8, 0)
// Shorthand for the sixteen numeric bounds; with QV_SS_SPEC it covers every column but the key, so
// a change here alters all bounds alike.
#define QV_SS_NUM(field) QV_FORM_PLAIN(_selectspec, field, QVCOL_DOUBLE, 2, 0)

// The order fixes the column numbers: the key is 1, the attribute codes are 2 to 9, and NUMSPECn
// takes 8 + 2n for MIN and 9 + 2n for MAX. NUMSPEC3, for example, sits in columns 14 and 15.
_formcolumn g_selectSpecColumns[] = {
    QV_FORM_COL(_selectspec, RESSPECGROUPCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_SS_SPEC(SPECCODE1), QV_SS_SPEC(SPECCODE2), QV_SS_SPEC(SPECCODE3), QV_SS_SPEC(SPECCODE4),
    QV_SS_SPEC(SPECCODE5), QV_SS_SPEC(SPECCODE6), QV_SS_SPEC(SPECCODE7), QV_SS_SPEC(SPECCODE8),
    QV_SS_NUM(NUMSPEC1MIN), QV_SS_NUM(NUMSPEC1MAX), QV_SS_NUM(NUMSPEC2MIN), QV_SS_NUM(NUMSPEC2MAX),
    QV_SS_NUM(NUMSPEC3MIN), QV_SS_NUM(NUMSPEC3MAX), QV_SS_NUM(NUMSPEC4MIN), QV_SS_NUM(NUMSPEC4MAX),
    QV_SS_NUM(NUMSPEC5MIN), QV_SS_NUM(NUMSPEC5MAX), QV_SS_NUM(NUMSPEC6MIN), QV_SS_NUM(NUMSPEC6MAX),
    QV_SS_NUM(NUMSPEC7MIN), QV_SS_NUM(NUMSPEC7MAX), QV_SS_NUM(NUMSPEC8MIN), QV_SS_NUM(NUMSPEC8MAX),
    QV_FORM_COLUMNS_END,
};
// 1 key + 8 codes + 16 bounds = 25 columns, and the end row makes 26.
static_assert(QV_FORM_COUNT(g_selectSpecColumns) == CQSelectSpecF::COLUMNS + 1, "25 columns");

// All sixteen bounds get the same limits, 0 to 99999999.99, so a negative bound is outside the
// range.
#define QV_SS_RANGE(c) QV_FORM_RANGE(c, "0", kResMoney, kResOut)
// Columns 2 to 9 choose from a list, the very range that the constructor passes to
// AddChoiceColumns; the two have to change together.
const QVCellRule g_selectSpecRules[] = {
    QV_FORM_LIST(2), QV_FORM_LIST(3), QV_FORM_LIST(4), QV_FORM_LIST(5),
    QV_FORM_LIST(6), QV_FORM_LIST(7), QV_FORM_LIST(8), QV_FORM_LIST(9),
    QV_SS_RANGE(10), QV_SS_RANGE(11), QV_SS_RANGE(12), QV_SS_RANGE(13), QV_SS_RANGE(14), QV_SS_RANGE(15),
    QV_SS_RANGE(16), QV_SS_RANGE(17), QV_SS_RANGE(18), QV_SS_RANGE(19), QV_SS_RANGE(20), QV_SS_RANGE(21),
    QV_SS_RANGE(22), QV_SS_RANGE(23), QV_SS_RANGE(24), QV_SS_RANGE(25),
    QV_FORM_RULES_END,
};

// The title of the first row also occurs in g_resourceJumps, but with the id 32919 there and 32984
// here, so the rows cannot be copied between the tables.
const QVJumpRule g_selectSpecJumps[] = {
    {8109, "資源選択仕様ｺｰﾄﾞ", 32984, 0, NULL},
    {8104, "仕様ｺｰﾄﾞ", 32992, 0, NULL},
};

_selectspec g_selectSpecBuffer;

// ---- subcontractors

_formcolumn g_subcontractColumns[] = {
    QV_FORM_COL(_gaicyu, RESCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_gaicyu, NAME, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_gaicyu, ZIPCODE, QVCOL_TEXT, 10, 0),
    QV_FORM_PLAIN(_gaicyu, PREFECTURE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_gaicyu, CITY, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_gaicyu, ADDRESS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_gaicyu, PHONENUMBER, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_gaicyu, FAXNUMBER, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_gaicyu, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_gaicyu, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_gaicyu, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_gaicyu, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
// 12 columns and the end row, 13 entries in all.
static_assert(QV_FORM_COUNT(g_subcontractColumns) == CQSubcontractF::COLUMNS + 1, "12 columns");

// Only the resource code has a rule; the address and contact columns are plain text limited by the
// table alone.
const QVCellRule g_subcontractRules[] = {QV_FORM_LIST(1), QV_FORM_RULES_END};
const QVJumpRule g_subcontractJumps[] = {{8102, "資源ｺｰﾄﾞ", 32930, 0, NULL}};

_gaicyu g_subcontractBuffer;

// ---- capabilities

_formcolumn g_abilityColumns[] = {
    QV_FORM_COL(_ability, ITEMCODE, QVCOL_TEXT, 32, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_ability, RESCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_ability, RESCOMBI, QVCOL_INT32, 4, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_ability, RESPRIORITY, QVCOL_INT32, 4, 0, 0, 0, QVDEF_NUMBER, 100, ""),
    QV_FORM_PLAIN(_ability, MINIMUMCAPACITY, QVCOL_TEXT, 8, 0),
    QV_FORM_PLAIN(_ability, CAPACITY, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_ability, UNIT, QVCOL_TEXT, 8, 0),
    QV_FORM_COL(_ability, REQUESTQTY, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NUMBER, 1, ""),
    QV_FORM_PLAIN(_ability, BFCHANGETIME, QVCOL_INT32, 4, 0),
    QV_FORM_PLAIN(_ability, AFCHANGETIME, QVCOL_INT32, 4, 0),
    QV_FORM_COL(_ability, PRODUCTIONFACTOR, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NUMBER, 100, ""),
    QV_FORM_PLAIN(_ability, SUBRESKIND, QVCOL_TEXT, 1, 0),
    QV_FORM_PLAIN(_ability, OVERLAPMODE, QVCOL_TEXT, 1, 0),
    QV_FORM_PLAIN(_ability, OVERLAPTIME, QVCOL_INT32, 4, 0),
    QV_FORM_PLAIN(_ability, OVERLAPTIME2, QVCOL_TEXT, 8, 0),
    QV_FORM_PLAIN(_ability, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_ability, RESERVE4, QVCOL_TEXT, 4, 0),
    QV_FORM_PLAIN(_ability, RESOCCUPYKIND, QVCOL_TEXT, 1, 1),
    QV_FORM_PLAIN(_ability, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_ability, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_ability, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_ability, RESERVE3, QVCOL_TEXT, 8, 1),
    QV_FORM_PLAIN(_ability, RESERVE5, QVCOL_TEXT, 4, 1),
    QV_FORM_COLUMNS_END,
};
// 23 columns and the end row. The first three columns all carry a key flag, so item, resource and
// RESCOMBI identify a row together: the same item and resource may appear again with another
// RESCOMBI.
static_assert(QV_FORM_COUNT(g_abilityColumns) == CQAbilityF::COLUMNS + 1, "23 columns");

// The last choice of column 12, "=製造", has nothing before the equals sign: it is the label of an
// empty cell, so an empty SUBRESKIND is a valid value. The defaults from the table lie within
// their limits: 100 for columns 4 and 11, 1 for column 8.
const QVCellRule g_abilityRules[] = {
    QV_FORM_LIST(1),
    QV_FORM_LIST(2),
    QV_FORM_RANGE(3, "0", "99999", kResOutNoStop),
    QV_FORM_RANGE(4, "-99999", "99999", kResOut),
    QV_FORM_RANGE(6, "0", kResMoney, kResOut),
    QV_FORM_RANGE(8, "0", "9999999999999.99", kResOut),
    QV_FORM_RANGE(9, "-999999999", "999999999", kResOut),
    QV_FORM_RANGE(10, "-999999999", "999999999", kResOut),
    QV_FORM_RANGE(11, "0", "99999", "0～99999の範囲で入力して下さい。"),
    QV_FORM_FIXED(12, "S=段取資源\nF=段取+製造\n=製造"),
    QV_FORM_FIXED(13, "E=一致\nL=以内\nM=以上\nG=一致（カレンダー考慮）\nN=以内（カレンダー考慮）\nO=以上（カレンダー考慮）"),
    QV_FORM_RANGE(14, "0", kResMoney, kResOutNoStop),
    QV_FORM_FIXED(17, "S=Start\nM=Mid\nE=End\n+=No"),
    QV_FORM_FIXED(18, "P=必要資源量のみ\nR=必要資源量×数量"),
    QV_FORM_RULES_END,
};

const QVJumpRule g_abilityJumps[] = {
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
    {8102, "資源ｺｰﾄﾞ", 32930, 0, NULL},
};

_ability g_abilityBuffer;

// The working start and end (columns 21, 22) of a resource are date-time cells.
const QVCellExtra g_resourceExtras[] = {{21, "yyyy/MM/dd HH:mm:ss", "1970/01/01 00:00:00", NULL},
                                        {22, "yyyy/MM/dd HH:mm:ss", "1970/01/01 00:00:00", NULL},
                                        {0, NULL, NULL, NULL}};

}  // namespace

// ---- CQResourceF ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQResourceF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQResourceF, CQFamilyForm)
END_MESSAGE_MAP()

CQResourceF::CQResourceF() {
  LoadColumnTitles(g_resourceColumns, TITLE_BASE, m_astrTitles);
  // Columns, record size and buffer must all describe _resource. The same record type and buffer
  // are named again in QV_FORM_TABLE_IMPL below, so a change of either has to be made in both
  // places.
  BindTable(g_resourceColumns, static_cast<int>(sizeof(_resource)), &g_resourceBuffer, "LQRESOURCEF", TABLE_INDEX,
            "RESOURCE", VIEW_KIND);
  // Rules and extras are passed without a length and rely on their closing rows; the jump rules
  // are passed with a count instead.
  SetCellRules(g_resourceRules);
  SetCellExtras(g_resourceExtras);
  SetJumpRules(g_resourceJumps, QV_FORM_COUNT(g_resourceJumps));
  SetListSources({32789});
  // First and last column are the same, as only column 9 uses this list. Its text comes from
  // BuildCodeLists, which assigns the same member.
  AddChoiceColumns(9, 9, m_strSelectSpecList);
}

// Returns the file's own table as a non-const pointer, which is why the table itself is not
// declared const.
_formcolumn* CQResourceF::ColumnTable() { return g_resourceColumns; }
QV_FORM_TABLE_IMPL(CQResourceF, _resource, m_resource, g_resourceBuffer)

void CQResourceF::BuildCodeLists() {
  // The master may be absent; NULL is then passed in place of the table, so that p is not
  // dereferenced. The member pointer selects the field whose values become the choices.
  CQVelkm* p = GetMaster();
  m_strSelectSpecList =
      LimitedCodeList(m_selectSpecSet, p != NULL ? &p->m_selectspec : NULL, &_selectspec::RESSPECGROUPCODE);
}

// ---- CQSelectSpecF -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQSelectSpecF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQSelectSpecF, CQFamilyForm)
END_MESSAGE_MAP()

CQSelectSpecF::CQSelectSpecF() {
  LoadColumnTitles(g_selectSpecColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_selectSpecColumns, static_cast<int>(sizeof(_selectspec)), &g_selectSpecBuffer, "LQSELECTSPECF",
            TABLE_INDEX, "SELECTSPEC", VIEW_KIND);
  SetCellRules(g_selectSpecRules);
  SetJumpRules(g_selectSpecJumps, QV_FORM_COUNT(g_selectSpecJumps));
  SetListSources({32787});
  // One list serves all eight attribute-code columns, 2 to 9.
  AddChoiceColumns(2, 9, m_strSpecList);
}

_formcolumn* CQSelectSpecF::ColumnTable() { return g_selectSpecColumns; }
QV_FORM_TABLE_IMPL(CQSelectSpecF, _selectspec, m_selectspec, g_selectSpecBuffer)

void CQSelectSpecF::BuildCodeLists() {
  CQVelkm* p = GetMaster();
  // No limit on the attribute-code list.
  m_strSpecList = QVTableCodeList(m_specSet, p != NULL ? &p->m_spec : NULL, &_spec::SPECCODE);
}

// ---- CQSubcontractF ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQSubcontractF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQSubcontractF, CQFamilyForm)
END_MESSAGE_MAP()

CQSubcontractF::CQSubcontractF() {
  LoadColumnTitles(g_subcontractColumns, TITLE_BASE, m_astrTitles);
  // The form is called subcontract, but its record type, table name and data-set member are all
  // gaicyu; a search for one name misses the other.
  BindTable(g_subcontractColumns, static_cast<int>(sizeof(_gaicyu)), &g_subcontractBuffer, "LQSUBCONTRACTF",
            TABLE_INDEX, "GAICYU", VIEW_KIND);
  SetCellRules(g_subcontractRules);
  SetJumpRules(g_subcontractJumps, QV_FORM_COUNT(g_subcontractJumps));
  SetListSources({32788});
  AddChoiceColumns(1, 1, m_strResourceList);
}

_formcolumn* CQSubcontractF::ColumnTable() { return g_subcontractColumns; }
QV_FORM_TABLE_IMPL(CQSubcontractF, _gaicyu, m_gaicyu, g_subcontractBuffer)

void CQSubcontractF::BuildCodeLists() { m_strResourceList = ResourceCodeList("", FALSE); }

// ---- CQAbilityF ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQAbilityF, CQFamilyForm)
BEGIN_MESSAGE_MAP(CQAbilityF, CQFamilyForm)
END_MESSAGE_MAP()

CQAbilityF::CQAbilityF() {
  LoadColumnTitles(g_abilityColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_abilityColumns, static_cast<int>(sizeof(_ability)), &g_abilityBuffer, "LQABILITYF", TABLE_INDEX,
            "ABILITY", VIEW_KIND);
  SetCellRules(g_abilityRules);
  SetJumpRules(g_abilityJumps, QV_FORM_COUNT(g_abilityJumps));
  // Two ids because two lists are offered. CQSubcontractF, which also offers resource codes,
  // passes 32788 as well; 32785 appears only here, beside the item list.
  SetListSources({32785, 32788});
  AddChoiceColumns(1, 1, m_strItemList);
  // The numbers follow the key order, item in 1 and resource in 2; swapping the two members would
  // offer resource codes in the item column.
  AddChoiceColumns(2, 2, m_strResourceList);
}

_formcolumn* CQAbilityF::ColumnTable() { return g_abilityColumns; }
QV_FORM_TABLE_IMPL(CQAbilityF, _ability, m_ability, g_abilityBuffer)

void CQAbilityF::BuildCodeLists() {
  // Both lists are rebuilt together. The resource list is requested with TRUE here and with FALSE
  // in CQSubcontractF, so the two calls are not interchangeable.
  m_strItemList = ItemCodeList("I", TRUE);
  m_strResourceList = ResourceCodeList("", TRUE);
}
