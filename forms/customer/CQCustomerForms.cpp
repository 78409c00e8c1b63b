// CQCustomerForms.cpp - the customer, delivery destination and stock movement forms: column
// tables, cell rules, choice lists, update hints and jump entries.
#include "CQCustomerForms.h"

#include <stddef.h>
#include <string.h>

#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormCellExtras.h"
#include "QVRecords.h"

namespace {

// Shared by the range rules of the customer priority (column 3) and the stock quantity (column 5),
// so a change of wording shows in both forms.
const char kCusOut[] = "値が範囲外です。";

// ---- customers

_formcolumn g_customerColumns[] = {
    QV_FORM_COL(_customer, CUSTOMERCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_customer, CUSTOMERNAME, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_customer, CUSTOMERPRIORTY, QVCOL_INT32, 4, 0),
    QV_FORM_PLAIN(_customer, DELIVERCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_customer, ZIPCODE, QVCOL_TEXT, 10, 0),
    QV_FORM_PLAIN(_customer, PREFECTURE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_customer, CITY, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_customer, ADDRESS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_customer, PHONENUMBER, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_customer, FAXNUMBER, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_customer, COLOR, QVCOL_COLOR, 4, 0),
    QV_FORM_PLAIN(_customer, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_customer, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_customer, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_customer, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
// The count includes the closing QV_FORM_COLUMNS_END row, hence 15 + 1 = 16 entries. Adding a
// column without raising COLUMNS stops the build here.
static_assert(QV_FORM_COUNT(g_customerColumns) == CQCustomerF::COLUMNS + 1, "15 columns");

// Column numbers in the rules count from 1 in the order of g_customerColumns: 3 is
// CUSTOMERPRIORTY, 4 is DELIVERCODE. Inserting a column before them means renumbering here and in
// LoadCellStyle, which tests for column 4 itself.
const QVCellRule g_customerRules[] = {
    QV_FORM_RANGE(3, "-99999", "99999", kCusOut),
    QV_FORM_LIST(4),
    QV_FORM_RULES_END,
};

// This table has no closing row, unlike the rule table: GetJumpCommand passes its length along
// with it.
const QVJumpRule g_customerJumps[] = {
    {8132, "顧客ｺｰﾄﾞ", 33032, 0, NULL},
    {8133, "納付先ｺｰﾄﾞ", 33018, 0, NULL},
};

// One record for the whole program, not one per form object: the constructor binds every
// CQCustomerF to this same buffer, so its contents must not be taken as belonging to a particular
// open form.
_customer g_customerBuffer;

// ---- delivery destinations

_formcolumn g_supplyColumns[] = {
    QV_FORM_COL(_supply, DELIVERCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_supply, DELIVERNAME, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_supply, ZIPCODE, QVCOL_TEXT, 10, 0),
    QV_FORM_PLAIN(_supply, PREFECTURE, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_supply, CITY, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_supply, ADDRESS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_supply, PHONENUMBER, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_supply, FAXNUMBER, QVCOL_TEXT, 16, 0),
    QV_FORM_PLAIN(_supply, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_supply, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_supply, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_supply, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_supplyColumns) == CQSupplyF::COLUMNS + 1, "12 columns");

const QVJumpRule g_supplyJumps[] = {{8133, "納付先ｺｰﾄﾞ", 33017, 0, NULL}};

_supply g_supplyBuffer;

// ---- stock movements

_formcolumn g_storeHouseColumns[] = {
    QV_FORM_COL(_storehouse, ITEMCODE, QVCOL_TEXT, 32, QVKEY_MARKED, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_storehouse, TYPE, QVCOL_TEXT, 1, QVKEY_MARKED, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_storehouse, SCHEDULEDATETIME, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_storehouse, RESULTDATETIME, QVCOL_DATETIME, 19, 0),
    QV_FORM_PLAIN(_storehouse, QTY, QVCOL_DOUBLE, 2, 0),
    QV_FORM_PLAIN(_storehouse, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_storehouse, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_storehouse, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_storehouse, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_storeHouseColumns) == CQStoreHouseF::COLUMNS + 1, "9 columns");

// The quantity has 0 as its lowest value, so the direction of a movement is carried by the type
// letter and not by a sign: taking out 5 is type O with quantity 5. TYPE is one character wide,
// which leaves room for the letter before the "=" but not for its label.
const QVCellRule g_storeHouseRules[] = {
    QV_FORM_LIST(1),
    QV_FORM_FIXED(2, "I=入庫\nO=出庫\nC=絶対値(棚卸し）"),
    QV_FORM_RANGE(5, "0", "99999999.99", kCusOut),
    QV_FORM_RULES_END,
};

// The row with column 0 ends the list, because QVApplyCellExtras gets no length. Columns 3 and 4
// are the two date-times, and column 5 is the quantity, whose hint explains that its meaning
// depends on the type.
const QVCellExtra g_storeHouseExtras[] = {
    {3, "yyyy/MM/dd HH:mm:ss", "1990/01/01 00:00:00", NULL},
    {4, "yyyy/MM/dd HH:mm:ss", "1990/01/01 00:00:00", NULL},
    {5, NULL, NULL, "入出庫は増減量、棚卸しは絶対値"},
    {0, NULL, NULL, NULL},
};

const QVJumpRule g_storeHouseJumps[] = {{8101, "品目ｺｰﾄﾞ", 32929, 0, NULL}};

_storehouse g_storeHouseBuffer;

}  // namespace

// ---- CQCustomerF ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQCustomerF, CQGridForm)
BEGIN_MESSAGE_MAP(CQCustomerF, CQGridForm)
END_MESSAGE_MAP()

CQCustomerF::CQCustomerF() {
  // The title ids start at 4391 and those of the supply form at 4406, exactly 15 apart for 15
  // columns. A sixteenth column would run into the other form's first title.
  LoadColumnTitles(g_customerColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_customerColumns, static_cast<int>(sizeof(_customer)), &g_customerBuffer, "LQCUSTOMERF", TABLE_INDEX,
            "CUSTOMER", VIEW_KIND);
  SetCellRules(g_customerRules);
}

_formcolumn* CQCustomerF::ColumnTable() { return g_customerColumns; }
// The buffer named here must be the one given to BindTable, and m_customer must be the master
// table that holds _customer records.
QV_FORM_TABLE_IMPL(CQCustomerF, _customer, m_customer, g_customerBuffer)

void CQCustomerF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // 32795 is CQSupplyF::VIEW_KIND: edits in the delivery destination form change the codes offered
  // in column 4, so they rebuild the list. A hint that matches is handled here and does not reach
  // the base class; other hints do.
  static const UINT kSources[] = {32795};
  if (IsEditedHintFrom(lHint, pHint, kSources, 1)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

void CQCustomerF::BuildCodeLists() {
  // No limit on the destination list.
  CQVelkm* p = GetMaster();
  // Without a master set, a NULL table is passed on instead of reading through the NULL pointer.
  // The code set is a member and is handed over together with the table, so the list text and the
  // set belong to the same build.
  m_strDeliverList = QVTableCodeList(m_deliverSet, p != NULL ? &p->m_supply : NULL, &_supply::DELIVERCODE);
}

// The base class builds the style first and the destination list is put on top, so the list
// survives whatever the base sets. Since the current m_strDeliverList is read on each call, a
// rebuilt list reaches a cell the next time its style is loaded.
BOOL CQCustomerF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 4) style.SetChoiceList(m_strDeliverList);
  return b;
}

void CQCustomerF::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_customerJumps, QV_FORM_COUNT(g_customerJumps));
}

// ---- CQSupplyF -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQSupplyF, CQGridForm)
BEGIN_MESSAGE_MAP(CQSupplyF, CQGridForm)
END_MESSAGE_MAP()

CQSupplyF::CQSupplyF() {
  LoadColumnTitles(g_supplyColumns, TITLE_BASE, m_astrTitles);
  // No SetCellRules call follows, unlike in the other two constructors: this form has no range or
  // list columns.
  BindTable(g_supplyColumns, static_cast<int>(sizeof(_supply)), &g_supplyBuffer, "LQSUPPLYF", TABLE_INDEX, "SUPPLY",
            VIEW_KIND);
}

_formcolumn* CQSupplyF::ColumnTable() { return g_supplyColumns; }
QV_FORM_TABLE_IMPL(CQSupplyF, _supply, m_supply, g_supplyBuffer)
void CQSupplyF::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, g_supplyJumps, QV_FORM_COUNT(g_supplyJumps)); }

// ---- CQStoreHouseF -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQStoreHouseF, CQGridForm)
BEGIN_MESSAGE_MAP(CQStoreHouseF, CQGridForm)
END_MESSAGE_MAP()

CQStoreHouseF::CQStoreHouseF() {
  LoadColumnTitles(g_storeHouseColumns, TITLE_BASE, m_astrTitles);
  // Item and type are marked QVKEY_MARKED in the column table, where the other two forms use
  // QVKEY_START for their code column. Changing that kind would alter how rows are identified.
  BindTable(g_storeHouseColumns, static_cast<int>(sizeof(_storehouse)), &g_storeHouseBuffer, "LQSTOREHOUSEF",
            TABLE_INDEX, "STOREHOUSE", VIEW_KIND);
  SetCellRules(g_storeHouseRules);
}

_formcolumn* CQStoreHouseF::ColumnTable() { return g_storeHouseColumns; }
QV_FORM_TABLE_IMPL(CQStoreHouseF, _storehouse, m_storehouse, g_storeHouseBuffer)

void CQStoreHouseF::OnInitialUpdate() {
  CQGridForm::OnInitialUpdate();
  // The extras go onto the grid after the base class has done its initial update, so that they add
  // to a grid already set up.
  QVApplyCellExtras(this, g_storeHouseExtras);
}

void CQStoreHouseF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  static const UINT kSources[] = {32785};
  if (IsEditedHintFrom(lHint, pHint, kSources, 1)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

// The list is emptied first, so both early exits, no master set and too many items, leave no old
// codes on offer. Below the limit, BuildItemCodeSet fills the form base's SET_ITEM set and the
// next line joins it into the text, so these two calls must stay in this order.
void CQStoreHouseF::BuildCodeLists() {
  m_strItemList.Empty();
  CQVelkm* p = GetMaster();
  if (p == NULL || !BelowComboLimit(p->m_item.GetCount())) return;
  BuildItemCodeSet("");
  m_strItemList = QVJoinCodes(m_codeSets[SET_ITEM]);
}

// Column 1 matches QV_FORM_LIST(1) in the rules; the type column needs nothing here because its
// choices are fixed in the rule table.
BOOL CQStoreHouseF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 1) style.SetChoiceList(m_strItemList);
  return b;
}

void CQStoreHouseF::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_storeHouseJumps, QV_FORM_COUNT(g_storeHouseJumps));
}
