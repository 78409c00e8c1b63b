// CQCompositionArpF.cpp - the product structure table form: column table, cell rules, choice
// lists, update hints and jump entries.
#include "CQCompositionArpF.h"

#include <stddef.h>
#include <string.h>

#include "CQGridCtl.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVRecords.h"

namespace {

// The macro takes its arguments in another order than the struct's fields: key and hidden come
// before type there. The title starts empty, and offsetof ties the column to its record field.
#define QV_CA_COL(field, type, width, key, req, hidden, defKind, defNum, defText) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(_composition, field)), width, defKind, defNum, defText}
#define QV_CA_PLAIN(field, type, width, hidden) QV_CA_COL(field, type, width, 0, 0, hidden, QVDEF_NONE, 0, "")
#define QV_CA_LIST(c) {c, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL}
#define QV_CA_COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

// The position in this table is the grid column, counted from 1: FINALITEMCODE is 1, OVERLAPMETHOD
// 8, RESERVE1 12 and RESERVE5 18. The cell rules below and LoadCellStyle use these numbers
// literally, so inserting or moving a column means changing them too. The "@" entry closes the
// table.
_formcolumn g_compositionColumns[] = {
    QV_CA_COL(FINALITEMCODE, QVCOL_TEXT, 32, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_CA_COL(PROCESSORDER, QVCOL_INT32, 4, QVKEY_APPEND, 1, 0, QVDEF_NUMBER, 1, ""),
    QV_CA_COL(PROCESSCODE, QVCOL_TEXT, 16, QVKEY_NONE, 1, 0, QVDEF_NONE, 0, ""),
    QV_CA_COL(INITEMCODE, QVCOL_TEXT, 32, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_CA_COL(OUTITEMCODE, QVCOL_TEXT, 32, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_CA_COL(EDITIONCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_TEXT, 0, "*"),
    QV_CA_COL(REQUIREDVALUE, QVCOL_DOUBLE, 2, QVKEY_NONE, 1, 0, QVDEF_NUMBER, 1, ""),
    QV_CA_COL(OVERLAPMETHOD, QVCOL_TEXT, 2, QVKEY_NONE, 1, 0, QVDEF_TEXT, 0, "ES"),
    QV_CA_COL(OVERLAPMODE, QVCOL_TEXT, 1, QVKEY_NONE, 0, 0, QVDEF_TEXT, 0, "M"),
    QV_CA_PLAIN(OVERLAPTIME, QVCOL_INT32, 4, 0),
    QV_CA_PLAIN(OVERLAPTIME2, QVCOL_TEXT, 8, 0),
    QV_CA_PLAIN(RESERVE1, QVCOL_TEXT, 16, 0),  // the set-up overlap
    QV_CA_PLAIN(COMMENTS, QVCOL_TEXT, 32, 0),
    QV_CA_PLAIN(EXTEND, QVCOL_TEXT, 32, 1),
    QV_CA_PLAIN(RESERVE2, QVCOL_TEXT, 16, 1),
    QV_CA_PLAIN(RESERVE3, QVCOL_TEXT, 8, 1),
    QV_CA_PLAIN(RESERVE4, QVCOL_TEXT, 4, 1),
    QV_CA_PLAIN(RESERVE5, QVCOL_TEXT, 4, 1),
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};
// The extra one is the closing "@" entry: 18 columns make 19 entries.
static_assert(QV_CA_COUNT(g_compositionColumns) == CQCompositionArpF::COLUMNS + 1, "18 columns");

// The first value is the grid column and the entry with column 0 closes the list. Columns 1, 3, 4
// and 5 get an empty combo box here, as their choices depend on the loaded tables and are set in
// LoadCellStyle.
const QVCellRule g_compositionRules[] = {
    QV_CA_LIST(1),
    QV_CA_LIST(3),
    QV_CA_LIST(4),
    QV_CA_LIST(5),
    {8, GX_IDS_CTRL_TABBED_COMBOBOX, "SS=Start to Start\nES=End to Start\nSE=Start to End\nEE=End to End", NULL, NULL,
     NULL},
    {9, GX_IDS_CTRL_TABBED_COMBOBOX,
     "E=一致\nL=以内\nM=以上\nG=一致（カレンダー考慮）\nN=以内（カレンダー考慮）\nO=以上（カレンダー考慮）", NULL, NULL, NULL},
    {11, 0, NULL, "0", "999999999", "値が範囲外です。"},
    {12, GX_IDS_CTRL_TABBED_COMBOBOX, "0=無効\n1=有効", NULL, NULL, NULL},
    {0, 0, NULL, NULL, NULL, NULL},
};

// Entries are found by column title and not by number, so a changed title needs the same change
// here. The three item titles share command 32929 and differ in the id beside it.
const QVJumpRule g_compositionJumps[] = {
    {8111, "完成品目ｺｰﾄﾞ", 32929, 8111, "完成品目ｺｰﾄﾞ"},
    {8112, "子品目ｺｰﾄﾞ", 32929, 8112, "子品目ｺｰﾄﾞ"},
    {8113, "品目ｺｰﾄﾞ", 32929, 8113, "品目ｺｰﾄﾞ"},
    {8119, "工程ｺｰﾄﾞ", 32988, 0, NULL},
};

// One record buffer serves all instances of this form, since the constructor binds each of them to
// this same object.
_composition g_compositionBuffer;

}  // namespace

IMPLEMENT_DYNCREATE(CQCompositionArpF, CQGridForm)
BEGIN_MESSAGE_MAP(CQCompositionArpF, CQGridForm)
END_MESSAGE_MAP()

CQCompositionArpF::CQCompositionArpF() {
  LoadColumnTitles(g_compositionColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_compositionColumns, static_cast<int>(sizeof(_composition)), &g_compositionBuffer, "LQCOMPOSITIONARPF",
            TABLE_INDEX, "COMPOSITION", VIEW_KIND);
  SetCellRules(g_compositionRules);
}

_formcolumn* CQCompositionArpF::ColumnTable() { return g_compositionColumns; }
QV_FORM_TABLE_IMPL(CQCompositionArpF, _composition, m_composition, g_compositionBuffer)

void CQCompositionArpF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  static const UINT kSources[] = {32785, 32793};  // items, processes
  // An edit of the items or processes rebuilds the choice lists and does not reach the base class;
  // other hints are passed on to it.
  if (IsEditedHintFrom(lHint, pHint, kSources, 2)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

// The lists are emptied first, so that without a master, or with a table at the limit, a cell gets
// an empty list and not codes from an earlier build.
void CQCompositionArpF::BuildCodeLists() {
  m_strProductList.Empty();
  m_strInputList.Empty();
  m_strProcessList.Empty();
  CQVelkm* p = GetMaster();
  if (p == NULL) return;
  if (BelowComboLimit(p->m_item.GetCount())) {
    // Both item lists are built in the same set, SET_ITEM. The product list must be joined into
    // its string before the second call refills the set with the codes of the input list.
    BuildItemCodeSet("I");
    m_strProductList = QVJoinCodes(m_codeSets[SET_ITEM]);
    BuildItemCodeSet("");
    m_strInputList = QVJoinCodes(m_codeSets[SET_ITEM]);
  }
  // The process table is measured by its own count, so a large item table does not cost column 3
  // its list.
  if (BelowComboLimit(p->m_process.GetCount()))
    m_strProcessList = QVTableCodeList(m_processSet, &p->m_process, &_process::PROCESSCODE);
}

BOOL CQCompositionArpF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  // The base class fills the style first, so that the choice list set below stands. Its answer is
  // returned unchanged, also for the columns that get a list.
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 1 || nCol == 5) style.SetChoiceList(m_strProductList);
  else if (nCol == 3) style.SetChoiceList(m_strProcessList);
  else if (nCol == 4) style.SetChoiceList(m_strInputList);
  return b;
}

void CQCompositionArpF::GetJumpCommand(DWORD, DWORD nCol) {
  // The row plays no part: the title of the clicked column alone picks the rule.
  SetJumpByTitle(nCol, g_compositionJumps, QV_CA_COUNT(g_compositionJumps));
}
