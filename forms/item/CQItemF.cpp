// CQItemF.cpp - the item form's column table and its binding to the item table.
#include "CQItemF.h"

#include <stddef.h>
#include <string.h>

#include "CVELKDoc.h"
#include "QVFormsRes.h"
#include "QVRecords.h"

namespace {

#define QV_ITEM_COL(field, type, width, key, req, hidden, defKind, defNum, defText) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(_item, field)), width, defKind, defNum, defText}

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
static_assert(sizeof(g_itemColumns) / sizeof(g_itemColumns[0]) == CQItemF::COLUMNS + 1, "41 columns and the end");

_item g_itemBuffer;

}  // namespace

IMPLEMENT_DYNCREATE(CQItemF, CQGridForm)

BEGIN_MESSAGE_MAP(CQItemF, CQGridForm)
END_MESSAGE_MAP()

_formcolumn* CQItemF::ColumnTable() { return g_itemColumns; }

CQItemF::CQItemF() {
  LoadColumnTitles(g_itemColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_itemColumns, static_cast<int>(sizeof(_item)), &g_itemBuffer, "LQITEMF", TABLE_INDEX, "ITEM", VIEW_KIND);
}

CQItemF::~CQItemF() = default;

CQShmTableBase* CQItemF::Table() {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(GetDocument());
  return pDoc != NULL ? &pDoc->m_master.m_item : NULL;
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
  return p->Add(g_itemBuffer) == n + 1;
}

BOOL CQItemF::ClearTable() {
  CQShmTableBase* p = Table();
  if (p == NULL) return FALSE;
  p->RemoveAll();
  return TRUE;
}

const QVMasterFormKind* QVMasterFormKinds() {
  static const QVMasterFormKind kinds[] = {
      {CQItemF::VIEW_KIND, RUNTIME_CLASS(CQItemF)},
      {0, NULL},
  };
  return kinds;
}
