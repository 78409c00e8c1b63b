// CQItemF.cpp - the item form's column table and its binding to the item table.
#include "CQItemF.h"

#include <limits.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <set>
#include <string>

#include "CQGridCtl.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormLists.h"
#include "QVFormsRes.h"
#include "QVRecords.h"

namespace {

// Binds a grid form to the master's item table: one static table describes the columns, and rule
// and jump tables refer to them by position or title. Records pass one at a time through
// g_itemBuffer, which GetTableRecord fills and AppendRecord adds to the table. DataCheck examines
// the edited rows held in m_model against each other and against the items still stored in the
// master, so it has to run before ClearTable empties that table. The code lists offered in the
// cells come from the name group and spec tables and are rebuilt when those sources report an
// edit.
#define QV_ITEM_COL(field, type, width, key, req, hidden, defKind, defNum, defText) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(_item, field)), width, defKind, defNum, defText}

// The order of the lines is the column number, counted from 1: ITEMCODE is 1, SPECGROUPCODE 13,
// RESERVE1 35. The rules below, LoadCellStyle and DataCheck use these numbers, so a column
// inserted in the middle means renumbering all of them. Titles start empty, and the constructor
// passes the table to LoadColumnTitles.
_formcolumn g_itemColumns[] = {
    QV_ITEM_COL(ITEMCODE, QVCOL_TEXT, 32, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(ITEMGROUPCODE, QVCOL_TEXT, 32, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(ITEMNAME, QVCOL_TEXT, 64, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(ITEMTYPE, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(ITEMPRIORITY, QVCOL_INT32, 4, 0, 0, 0, QVDEF_NUMBER, 100, ""),
    QV_ITEM_COL(STOCKFLAG, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "Y"),
    QV_ITEM_COL(COST, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(UNITITEMCOUNT, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(ROUNDQTY, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(DEFECTIVEPRODUCTRATE, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(STOCKINCTYPE, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "A"),
    QV_ITEM_COL(STOCKDECTYPE, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "A"),
    QV_ITEM_COL(SPECGROUPCODE, QVCOL_TEXT, 16, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE1, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE2, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE3, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE4, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE5, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE6, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE7, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SPECCODE8, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC1, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC2, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC3, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC4, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC5, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC6, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC7, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(NUMSPEC8, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(COLOR, QVCOL_COLOR, 4, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(BATCH, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(BATCHSPAN, QVCOL_INT32, 4, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(SAFTYSTOCK, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(BATCHQTY, QVCOL_DOUBLE, 2, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(RESERVE1, QVCOL_TEXT, 16, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(RESERVE3, QVCOL_TEXT, 8, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(RESERVE4, QVCOL_TEXT, 4, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(RESERVE5, QVCOL_TEXT, 4, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(COMMENTS, QVCOL_TEXT, 32, 0, 0, 0, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(EXTEND, QVCOL_TEXT, 32, 0, 0, 1, QVDEF_NONE, 0, ""),
    QV_ITEM_COL(RESERVE2, QVCOL_TEXT, 16, 0, 0, 1, QVDEF_NONE, 0, ""),
    {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""},
};
// The extra entry is the "@" line that ends the table; adding a column without raising COLUMNS
// stops the build here.
static_assert(sizeof(g_itemColumns) / sizeof(g_itemColumns[0]) == CQItemF::COLUMNS + 1, "41 columns and the end");

// One buffer for the whole program, shared by every instance of the form: its content is only good
// until the next record is read into it.
_item g_itemBuffer;

// A range rule has no control and no choice list; its limits are texts, as the rule structure
// takes them.
#define QV_ITEM_RANGE(c, lo, hi, msg) {c, 0, NULL, lo, hi, msg}
const char kItemOut[] = "値が範囲外です。";
const char kItemOutNoStop[] = "値が範囲外です";
const char kItemMoney[] = "99999999.99";

// The first number is the column position in g_itemColumns, for example 4 for ITEMTYPE and 31 for
// BATCH. Columns 13 to 21 carry no choices here because theirs depend on the master data and are
// set in LoadCellStyle. The zero line ends the list.
const QVCellRule g_itemRules[] = {
    {4, GX_IDS_CTRL_TABBED_COMBOBOX, "M=原材料\nI=中間品\nP=製品", NULL, NULL, NULL},
    QV_ITEM_RANGE(5, "-99999", "99999", kItemOut),
    {6, GX_IDS_CTRL_TABBED_COMBOBOX, "N=制約無\nY=制約有", NULL, NULL, NULL},
    QV_ITEM_RANGE(7, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(8, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(9, "0", kItemMoney, kItemOutNoStop),
    QV_ITEM_RANGE(10, "0", kItemMoney, kItemOut),
    {11, GX_IDS_CTRL_TABBED_COMBOBOX, "L=線形\nA=一括", NULL, NULL, NULL},
    {12, GX_IDS_CTRL_TABBED_COMBOBOX, "L=線形\nA=一括", NULL, NULL, NULL},
    {13, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {14, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {15, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {16, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {17, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {18, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {19, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {20, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    {21, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL},
    QV_ITEM_RANGE(22, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(23, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(24, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(25, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(26, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(27, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(28, "0", kItemMoney, kItemOut),
    QV_ITEM_RANGE(29, "0", kItemMoney, kItemOut),
    {31, GX_IDS_CTRL_TABBED_COMBOBOX, "=無し\n0=分割\n1=ﾊﾞｯﾁ分割\n2=連続工程分割\n3=連続工程ﾊﾞｯﾁ分割", NULL, NULL, NULL},
    QV_ITEM_RANGE(32, "0", "366", kItemOutNoStop),
    QV_ITEM_RANGE(33, "0", kItemMoney, kItemOutNoStop),
    QV_ITEM_RANGE(34, "0", kItemMoney, kItemOutNoStop),
    QV_ITEM_RANGE(36, "0", "99999999", kItemOutNoStop),
    {0, 0, NULL, NULL, NULL, NULL},
};

// This table has no end line; GetJumpCommand passes its length, so a new entry is counted by
// itself.
const QVJumpRule g_itemJumps[] = {
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
    {8118, "品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ", 32945, 0, NULL},
    {8123, "名称ｸﾞﾙｰﾌﾟｺｰﾄﾞ", 33026, 0, NULL},
    {8104, "仕様ｺｰﾄﾞ", 32992, 0, NULL},
};

// The rack upper limit is an integer written as text: the text must read back unchanged
// after conversion to a number, truncation toward zero and "%d".
BOOL QVItemRackLimitOk(const CString& s) {
  const double d = atof(s);
  // The bounds are computed as doubles, one beyond each end of int, so the cast below cannot
  // overflow. The negated form also refuses NaN, which fails both comparisons.
  if (!(d > INT_MIN - 1.0 && d < INT_MAX + 1.0)) return FALSE;
  char sz[16];
  snprintf(sz, sizeof(sz), "%d", static_cast<int>(d));
  // "12.5" becomes 12 and reads back as "12", so it is refused, and so is "007", which reads back
  // as "7"; "120" passes.
  return s == sz;
}

}  // namespace

IMPLEMENT_DYNCREATE(CQItemF, CQGridForm)

BEGIN_MESSAGE_MAP(CQItemF, CQGridForm)
END_MESSAGE_MAP()

_formcolumn* CQItemF::ColumnTable() { return g_itemColumns; }

CQItemF::CQItemF() {
  LoadColumnTitles(g_itemColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_itemColumns, static_cast<int>(sizeof(_item)), &g_itemBuffer, "LQITEMF", TABLE_INDEX, "ITEM", VIEW_KIND);
  SetCellRules(g_itemRules);
}

CQItemF::~CQItemF() = default;

// The other table methods go through here, so a form without a master behaves as an empty table:
// counts of 0, no records, and FALSE from append and clear.
CQShmTableBase* CQItemF::Table() {
  CQVelkm* p = GetMaster();
  return p != NULL ? &p->m_item : NULL;
}

int CQItemF::GetTableCount() {
  CQShmTableBase* p = Table();
  return p != NULL ? p->GetCount() : 0;
}

int CQItemF::GetTableCapacity() {
  CQShmTableBase* p = Table();
  return p != NULL ? p->GetCapacity() : 0;
}

BOOL CQItemF::GetTableRecord(int nIndex) {
  CQShmTableBase* p = Table();
  // nIndex counts from 0, unlike the grid rows, which start at 1; the last valid index is the
  // count less one.
  if (p == NULL || nIndex < 0 || nIndex >= p->GetCount()) return FALSE;
  memcpy(&g_itemBuffer, static_cast<const BYTE*>(GetRecordArray()) + static_cast<size_t>(nIndex) * sizeof(_item),
         sizeof(_item));
  return TRUE;
}

const void* CQItemF::GetRecordArray() {
  CQShmTableBase* p = Table();
  return p != NULL ? p->m_pRecords : NULL;
}

BOOL CQItemF::AppendRecord() {
  CQShmTable<_item>* p = static_cast<CQShmTable<_item>*>(Table());
  if (p == NULL) return FALSE;
  const int n = p->GetCount();
  // Success means that Add returned the count after adding: with 5 records in the table it must
  // return 6, and any other value is reported as a failure.
  return p->Add(g_itemBuffer) == n + 1;
}

BOOL CQItemF::ClearTable() {
  CQShmTableBase* p = Table();
  if (p == NULL) return FALSE;
  p->RemoveAll();
  return TRUE;
}

void CQItemF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  static const UINT kSources[] = {32786, 32787};
  // An edit from one of these two sources can only change the choices, so the lists are refreshed
  // and the base class does not see the hint; other hints go on to it.
  if (IsEditedHintFrom(lHint, pHint, kSources, 2)) {
    RefreshCodeLists();
    return;
  }
  CQGridForm::OnUpdate(pSender, lHint, pHint);
}

void CQItemF::BuildCodeLists() {
  CGXGridParam* pParam = m_pGrid != NULL ? m_pGrid->GetParam() : NULL;
  const BOOL bUndo = pParam != NULL && pParam->IsUndoEnabled();
  // Undo is off while the lists are built, and the earlier setting is put back at the end, so a
  // grid that had undo switched off keeps it off.
  if (pParam != NULL) pParam->SetUndoEnabled(FALSE);
  CQVelkm* p = GetMaster();
  // Neither list has a limit.
  m_strNameGroupList = QVTableCodeList(m_nameGroupSet, p != NULL ? &p->m_namegroup : NULL, &_namegroup::NAMEGROUPCODE);
  // Without a master the helper is given NULL in place of a table, as for the name groups above.
  m_strSpecList = QVTableCodeList(m_specSet, p != NULL ? &p->m_spec : NULL, &_spec::SPECCODE);
  if (pParam != NULL) pParam->SetUndoEnabled(bUndo);
}

BOOL CQItemF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  // The base class has to fill the style first, since the list is then set on top of it. Column 13
  // is SPECGROUPCODE, and 14 to 21 are SPECCODE1 to SPECCODE8, which share one list.
  if (nCol == 13) style.SetChoiceList(m_strNameGroupList);
  else if (nCol >= 14 && nCol <= 21) style.SetChoiceList(m_strSpecList);
  return b;
}

void CQItemF::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_itemJumps, static_cast<int>(sizeof(g_itemJumps) / sizeof(g_itemJumps[0])));
}

// An item that leaves the table (its row removed or its code typed over) while structure
// rows or orders still name it would leave them pointing at nothing: the next data creation
// would drop their lots and the plan would come out empty. Such an apply is refused, naming
// what uses the item; the related-masters removal deletes an item together with its users.
BOOL CQItemF::CheckRemovedItems(CString& strMessage) {
  CQShmTableBase* pTable = Table();
  CQVelkm* p = GetMaster();
  // The comparison below only makes sense for the master's own item table; in other cases nothing
  // is checked and the apply may go on.
  if (pTable == NULL || p == NULL || pTable != &p->m_item) return TRUE;
  // The codes that will remain after the apply, taken from the edited rows; the master still holds
  // the items as they were before. Retyping A as B leaves A out of this set, so a rename is
  // treated like a removal.
  std::set<std::string> kept;
  for (DWORD r = 1; r <= static_cast<DWORD>(m_model.RowCount()); ++r)
    kept.insert(static_cast<LPCSTR>(m_model.CellText(r, 1).Trim()));
  for (int i = 0; i < p->m_item.GetCount(); ++i) {
    const std::string code = QVFieldString(p->m_item.GetAt(i)->ITEMCODE);
    if (code.empty() || kept.count(code) != 0) continue;
    // Structure rows and orders are searched only for codes that are about to vanish, as each
    // search runs through both tables in full. The first one in use ends the check.
    const CString strUses = ItemUses(code.c_str());
    if (strUses.IsEmpty()) continue;
    strMessage.Format(LoadText(IDS_QV_ITEMF_IN_USE, "品目【%s】は次のデータで使われているため削除できません。\n%s"),
                      code.c_str(), (LPCSTR)strUses);
    return FALSE;
  }
  return TRUE;
}

// The product-structure rows and orders that name the item, one line each, at most kShown
// lines and then how many more: empty when nothing names it.
CString CQItemF::ItemUses(LPCSTR pszItem) {
  enum { kShown = 8 };
  CString strLines, strLine;
  int nUses = 0;
  CQVelkm* p = GetMaster();
  if (p == NULL) return strLines;
  const auto same = [pszItem](const char* pch, size_t n) { return QVFieldString(pch, n) == pszItem; };
  // Every use is counted but only the first eight become lines: 11 uses give eight lines and a
  // closing line that says 3 more.
  const auto add = [&](const CString& s) {
    if (++nUses <= kShown) strLines += s + "\n";
  };
  for (int i = 0; i < p->m_composition.GetCount(); ++i) {
    const _composition& c = *p->m_composition.GetAt(i);
    // A structure row counts once even when it names the item in more than one of the three
    // fields.
    if (!same(c.FINALITEMCODE, sizeof(c.FINALITEMCODE)) && !same(c.INITEMCODE, sizeof(c.INITEMCODE)) &&
        !same(c.OUTITEMCODE, sizeof(c.OUTITEMCODE)))
      continue;
    // The strings made by QVFieldString are temporaries that live until the end of this statement,
    // so their c_str() pointers are valid only inside the call.
    strLine.Format(LoadText(IDS_QV_ITEMF_USE_STRUCTURE, "製品構成: 完成品目【%s】工程順 %d（子品目【%s】→ 品目【%s】）"),
                   QVFieldString(c.FINALITEMCODE).c_str(), c.PROCESSORDER,
                   QVFieldString(c.INITEMCODE).c_str(),
                   QVFieldString(c.OUTITEMCODE).c_str());
    add(strLine);
  }
  // Orders come after the structure rows, so when those already fill the eight lines, orders show
  // up only in the remaining count.
  for (int i = 0; i < p->m_order.GetCount(); ++i) {
    const _order& o = *p->m_order.GetAt(i);
    if (!same(o.ITEMCODE, sizeof(o.ITEMCODE))) continue;
    strLine.Format(LoadText(IDS_QV_ITEMF_USE_ORDER, "受注: ロット【%s】"), QVFieldString(o.LOTCODE).c_str());
    add(strLine);
  }
  if (nUses > kShown) {
    strLine.Format(LoadText(IDS_QV_ITEMF_USE_MORE, "ほか %d 件"), nUses - kShown);
    strLines += strLine + "\n";
  }
  return strLines;
}

// Runs its checks in a fixed order and stops at the first failure, with the cell and the message
// set for the caller: rack limits, rack designations, removed items, then the base class.
BOOL CQItemF::DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage) {
  enum { COL_CODE = 1, COL_RACK = 35, COL_RACK_LIMIT = 36 };
  const int n = m_model.RowCount();
  std::map<std::string, DWORD> racks;  // designation -> first row that carries it
  for (DWORD r = 1; r <= static_cast<DWORD>(n); ++r) {
    const CString strRack = m_model.CellText(r, COL_RACK);
    // emplace keeps the first entry, so a designation found in rows 3 and 7 is reported at row 3.
    if (!strRack.IsEmpty()) racks.emplace(static_cast<LPCSTR>(strRack), r);
    const CString strLimit = m_model.CellText(r, COL_RACK_LIMIT);
    // An empty limit is allowed.
    if (!strLimit.IsEmpty() && !QVItemRackLimitOk(strLimit)) {
      nRow = r;
      nCol = COL_RACK_LIMIT;
      strMessage = LoadText(IDS_QV_ITEMF_RACK_LIMIT, "「ラック上限量」フィールドには整数を登録してください");
      return FALSE;
    }
  }
  // This needs a second pass, because a designation in row 2 may equal an item code that only
  // appears in row 9.
  if (!racks.empty())
    for (DWORD r = 1; r <= static_cast<DWORD>(n); ++r) {
      const auto it = racks.find(static_cast<LPCSTR>(m_model.CellText(r, COL_CODE)));
      if (it == racks.end()) continue;
      // The error points at the row holding the designation, not at the row whose item code it
      // matches.
      nRow = it->second;
      nCol = COL_RACK;
      strMessage = LoadText(IDS_QV_ITEMF_RACK_ITEM, "「ラック指定」フィールドには「品目コード」と異なる文字列を入力してください");
      return FALSE;
    }
  if (!CheckRemovedItems(strMessage)) {
    // A removed item has no row left to point at, so no cell is named.
    nRow = nCol = 0;
    return FALSE;
  }
  return CQGridForm::DataCheck(nRow, nCol, strMessage);
}
