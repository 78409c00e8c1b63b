// QVListColumns.cpp - the column tables of the plan lists.
#include "QVListColumns.h"

#include <stddef.h>

#include "QVListRows.h"

namespace {

// One column: record type, field, column type, width, key kind, required, hidden.
#define QVL_COL(rec, field, type, width, key, req, hid) \
  { "", key, hid, type, req, static_cast<int>(offsetof(rec, field)), width, 0, 0, "" }
// A column of a part of a computed row: the part's offset inside the row is added.
#define QVL_PART(row, part, rec, field, type, width, key, req, hid) \
  { "", key, hid, type, req, static_cast<int>(offsetof(row, part) + offsetof(rec, field)), width, 0, 0, "" }
// Closes every table. QVListColumns hands out a bare pointer with no length, so the "@" entry is
// what marks the end: it must stay last, and a column placed after it would lie outside the table.
// It takes no title number: g_lot has 14 entries but 13 columns.
#define QVL_END \
  { "@", 0, 0, 0, 0, 0, 0, 0, 0, "" }

// LOTCODE and LOTNUMBER carry the same key kind because neither names a lot alone; CheckPair in
// QVListRows.cpp builds its lot lookup from the same two fields. Offsets come from the field
// names, so the columns need not follow the order of the fields in _lot. The hidden columns stand
// last but still count towards the title numbers.
_formcolumn g_lot[] = {QVL_COL(_lot, LOTCODE, QVCOL_TEXT, 16, 2, 1, 0),
                       QVL_COL(_lot, LOTNUMBER, QVCOL_INT32, 8, 2, 1, 0),
                       QVL_COL(_lot, RESERVE1, QVCOL_TEXT, 16, 0, 0, 0),
                       QVL_COL(_lot, QTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                       QVL_COL(_lot, LOTSTARTDATETIME, QVCOL_DATETIME, 18, 0, 0, 0),
                       QVL_COL(_lot, LOTENDDATETIME, QVCOL_DATETIME, 18, 0, 0, 0),
                       QVL_COL(_lot, ENABLEDLOT, QVCOL_TEXT, 1, 0, 0, 0),
                       QVL_COL(_lot, SST, QVCOL_DATETIME, 18, 0, 0, 0),
                       QVL_COL(_lot, EST, QVCOL_DATETIME, 18, 0, 0, 0),
                       QVL_COL(_lot, LOTTYPE, QVCOL_TEXT, 1, 0, 0, 0),
                       QVL_COL(_lot, BATCHOWNER, QVCOL_TEXT, 1, 0, 0, 0),
                       QVL_COL(_lot, EXTEND, QVCOL_TEXT, 32, 0, 0, 1),
                       QVL_COL(_lot, RESERVE2, QVCOL_TEXT, 16, 0, 0, 1),
                       QVL_END};

// Also serves the unassigned jobs: CQUnassignedRows keeps pointers to whole _job records, so the
// same offsets hold there. The width 46 of PARENTJOBCODE and CHILDJOBCODE is one less than their
// 47-byte fields, which leaves room for the closing zero. FIXEDFLAG is the one column in these
// tables that is required without being part of a key.
_formcolumn g_job[] = {QVL_COL(_job, JOBCODE, QVCOL_TEXT, 46, 1, 1, 0),
                       QVL_COL(_job, LOTCODE, QVCOL_TEXT, 16, 0, 0, 0),
                       QVL_COL(_job, LOTNUMBER, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, PROCESSCODE, QVCOL_TEXT, 16, 0, 0, 0),
                       QVL_COL(_job, PROCESSLEVEL, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, PROCESSORDER, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, JOBNUMBER, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, ITEMCODE, QVCOL_TEXT, 32, 0, 0, 0),
                       QVL_COL(_job, PARENTJOBCODE, QVCOL_TEXT, 46, 0, 0, 0),
                       QVL_COL(_job, CHILDJOBCODE, QVCOL_TEXT, 46, 0, 0, 0),
                       QVL_COL(_job, QTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                       QVL_COL(_job, JOBSTART, QVCOL_DATETIME, 19, 0, 0, 0),
                       QVL_COL(_job, JOBEND, QVCOL_DATETIME, 19, 0, 0, 0),
                       QVL_COL(_job, PRODUCTTIME, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, INTSTART, QVCOL_DATETIME, 19, 0, 0, 0),
                       QVL_COL(_job, INTEND, QVCOL_DATETIME, 19, 0, 0, 0),
                       QVL_COL(_job, INTTIME, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, INTBSTART, QVCOL_DATETIME, 19, 0, 0, 0),
                       QVL_COL(_job, INTBEND, QVCOL_DATETIME, 19, 0, 0, 0),
                       QVL_COL(_job, INTBTIME, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, ASSIGNFLAG, QVCOL_TEXT, 1, 0, 0, 0),
                       QVL_COL(_job, FIXEDFLAG, QVCOL_TEXT, 1, 0, 1, 0),
                       QVL_COL(_job, OVERLAPMETHOD, QVCOL_TEXT, 2, 0, 0, 0),
                       QVL_COL(_job, OVERLAPTIME, QVCOL_INT32, 8, 0, 0, 0),
                       QVL_COL(_job, INTCODE, QVCOL_TEXT, 8, 0, 0, 0),
                       QVL_COL(_job, INTBCODE, QVCOL_TEXT, 8, 0, 0, 0),
                       QVL_COL(_job, LOTGANTTOFFSET, QVCOL_DOUBLE, 8, 0, 0, 0),
                       QVL_COL(_job, LOTGANTTHEIGHT, QVCOL_DOUBLE, 8, 0, 0, 0),
                       QVL_COL(_job, EXTEND, QVCOL_TEXT, 32, 0, 0, 0),
                       QVL_COL(_job, RESERVE1, QVCOL_TEXT, 16, 0, 0, 1),
                       QVL_END};

// A job can have several assignments, so JOBCODE alone does not tell the rows apart and RESCODE
// shares its key kind. RESTYPE matters beyond display: the process totals skip assignments of type
// "s" when they look for a job's main resource.
_formcolumn g_assign[] = {QVL_COL(_assignresource, JOBCODE, QVCOL_TEXT, 46, 2, 1, 0),
                          QVL_COL(_assignresource, RESCODE, QVCOL_TEXT, 16, 2, 1, 0),
                          QVL_COL(_assignresource, RESTYPE, QVCOL_TEXT, 1, 0, 0, 0),
                          QVL_COL(_assignresource, RESQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                          QVL_COL(_assignresource, SUBRESKIND, QVCOL_TEXT, 1, 0, 0, 0),
                          QVL_COL(_assignresource, CONSTRAINRESQTY, QVCOL_TEXT, 1, 0, 0, 0),
                          QVL_COL(_assignresource, RESERVE1, QVCOL_TEXT, 16, 0, 0, 1),
                          QVL_END};

// The first five columns form the key together, date included, so the same item and job may appear
// at several times. The quantities after them are plain values.
_formcolumn g_itemplan[] = {QVL_COL(_itemplan, TYPE, QVCOL_TEXT, 1, 3, 1, 0),
                            QVL_COL(_itemplan, STATUS, QVCOL_TEXT, 1, 3, 1, 0),
                            QVL_COL(_itemplan, ITEMCODE, QVCOL_TEXT, 32, 3, 1, 0),
                            QVL_COL(_itemplan, JOBCODE, QVCOL_TEXT, 46, 3, 1, 0),
                            QVL_COL(_itemplan, ITEMDATETIME, QVCOL_DATETIME, 19, 3, 1, 0),
                            QVL_COL(_itemplan, RESQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                            QVL_COL(_itemplan, TOTALQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                            QVL_COL(_itemplan, RESERVE1, QVCOL_TEXT, 16, 0, 0, 1),
                            QVL_END};

// Five key columns again, here two of them numbers: the key mixes text and integer fields, so each
// entry's column type must match its field in _stocksubinf.
_formcolumn g_stocksub[] = {QVL_COL(_stocksubinf, ITEMCODE, QVCOL_TEXT, 32, 3, 1, 0),
                            QVL_COL(_stocksubinf, LOTCODE, QVCOL_TEXT, 16, 3, 1, 0),
                            QVL_COL(_stocksubinf, LOTNUMBER, QVCOL_INT32, 8, 3, 1, 0),
                            QVL_COL(_stocksubinf, PROCESSORDER, QVCOL_INT32, 8, 3, 1, 0),
                            QVL_COL(_stocksubinf, SUBKIND, QVCOL_TEXT, 2, 3, 1, 0),
                            QVL_COL(_stocksubinf, SUBQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                            QVL_COL(_stocksubinf, AFTERQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                            QVL_COL(_stocksubinf, RESERVE1, QVCOL_TEXT, 8, 0, 0, 1),
                            QVL_COL(_stocksubinf, RESERVE2, QVCOL_TEXT, 8, 0, 0, 1),
                            QVL_END};

// Laid out like g_itemplan, with RESCODE and RESDATETIME in place of the item fields and RESPOS
// added. That extra column makes 9 instead of 8, which the next title base has to allow for.
_formcolumn g_resplan[] = {QVL_COL(_resourceplan, TYPE, QVCOL_TEXT, 1, 3, 1, 0),
                           QVL_COL(_resourceplan, STATUS, QVCOL_TEXT, 1, 3, 1, 0),
                           QVL_COL(_resourceplan, RESCODE, QVCOL_TEXT, 16, 3, 1, 0),
                           QVL_COL(_resourceplan, JOBCODE, QVCOL_TEXT, 46, 3, 1, 0),
                           QVL_COL(_resourceplan, RESDATETIME, QVCOL_DATETIME, 19, 3, 1, 0),
                           QVL_COL(_resourceplan, RESQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                           QVL_COL(_resourceplan, TOTALQTY, QVCOL_DOUBLE, 8, 0, 0, 0),
                           QVL_COL(_resourceplan, RESPOS, QVCOL_DOUBLE, 8, 0, 0, 0),
                           QVL_COL(_resourceplan, RESERVE1, QVCOL_TEXT, 16, 0, 0, 1),
                           QVL_END};

// The field's offset is taken from rec and the part's from QVLateLotRow, and nothing ties the two
// together. Since _lot and _order share names such as QTY, LOTTYPE and ENABLEDLOT, a rec that is
// not the type of the part still compiles and reads the wrong bytes.
#define QVL_LL(part, rec, field, type, width, key, req, hid) \
  QVL_PART(QVLateLotRow, part, rec, field, type, width, key, req, hid)
// Shows a lot beside its order, so QTY and ENABLEDLOT each appear twice, once from either part.
// CQLateLotRows::Build zeroes the row first, so a lot without an order has all-zero order columns.
// dLateness lies directly in the row, not in a part, and its entry is therefore written out. It is
// in hours: an end 7200 seconds after EST gives 2.0.
_formcolumn g_latelot[] = {
    QVL_LL(lot, _lot, LOTCODE, QVCOL_TEXT, 16, 2, 1, 0),
    QVL_LL(lot, _lot, LOTNUMBER, QVCOL_INT32, 8, 2, 1, 0),
    QVL_LL(lot, _lot, RESERVE1, QVCOL_TEXT, 16, 0, 0, 0),
    QVL_LL(lot, _lot, QTY, QVCOL_DOUBLE, 8, 0, 0, 0),
    QVL_LL(lot, _lot, LOTSTARTDATETIME, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_LL(lot, _lot, LOTENDDATETIME, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_LL(lot, _lot, ENABLEDLOT, QVCOL_TEXT, 1, 0, 0, 0),
    QVL_LL(order, _order, ITEMCODE, QVCOL_TEXT, 32, 0, 0, 0),
    QVL_LL(order, _order, QTY, QVCOL_DOUBLE, 8, 0, 0, 0),
    QVL_LL(order, _order, ORDERDATETIME, QVCOL_DATETIME, 19, 0, 0, 0),
    QVL_LL(lot, _lot, SST, QVCOL_DATETIME, 19, 0, 0, 0),
    QVL_LL(lot, _lot, EST, QVCOL_DATETIME, 19, 0, 0, 0),
    QVL_LL(order, _order, LOTTYPE, QVCOL_TEXT, 1, 0, 0, 0),
    QVL_LL(order, _order, LOTPRIORITY, QVCOL_INT32, 4, 0, 0, 0),
    QVL_LL(order, _order, CUSTOMERCODE, QVCOL_TEXT, 16, 0, 0, 0),
    QVL_LL(order, _order, ENABLEDLOT, QVCOL_TEXT, 1, 0, 0, 0),
    QVL_LL(order, _order, COMMENTS, QVCOL_TEXT, 32, 0, 0, 0),
    {"", 0, 0, QVCOL_DOUBLE, 0, static_cast<int>(offsetof(QVLateLotRow, dLateness)), 8, 0, 0, ""},
    QVL_LL(order, _order, RESERVE2, QVCOL_TEXT, 16, 0, 0, 1),
    QVL_END};

// Both job parts are _job records, so only the part name separates their columns: the same field
// under earlier and later differs by the distance between the two parts.
#define QVL_RP(part, rec, field, type, width, key, req, hid) \
  QVL_PART(QVReversedPairRow, part, rec, field, type, width, key, req, hid)
// Rows are distinct by their pair of job codes, not by lot, so several rows may show the same
// LOTCODE and LOTNUMBER. The differences are earlier minus later, in hours: if the earlier job
// starts at 10:00 and the later one at 08:00, dStartDiff is 2.0. One of the two may be zero or
// negative, as a pair is listed when either its starts or its ends are reversed.
_formcolumn g_reversed[] = {
    QVL_RP(lot, _lot, LOTCODE, QVCOL_TEXT, 16, 2, 1, 0),
    QVL_RP(lot, _lot, LOTNUMBER, QVCOL_INT32, 8, 2, 1, 0),
    QVL_RP(lot, _lot, SST, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_RP(lot, _lot, EST, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_RP(earlier, _job, JOBCODE, QVCOL_TEXT, 46, 0, 0, 0),
    QVL_RP(earlier, _job, ITEMCODE, QVCOL_TEXT, 32, 0, 0, 0),
    QVL_RP(earlier, _job, PROCESSCODE, QVCOL_TEXT, 16, 0, 0, 0),
    QVL_RP(earlier, _job, JOBSTART, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_RP(earlier, _job, JOBEND, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_RP(earlier, _job, FIXEDFLAG, QVCOL_TEXT, 1, 0, 0, 0),
    QVL_RP(later, _job, JOBCODE, QVCOL_TEXT, 46, 0, 0, 0),
    QVL_RP(later, _job, ITEMCODE, QVCOL_TEXT, 32, 0, 0, 0),
    QVL_RP(later, _job, PROCESSCODE, QVCOL_TEXT, 16, 0, 0, 0),
    QVL_RP(later, _job, JOBSTART, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_RP(later, _job, JOBEND, QVCOL_DATETIME, 18, 0, 0, 0),
    QVL_RP(later, _job, FIXEDFLAG, QVCOL_TEXT, 1, 0, 0, 0),
    {"", 0, 0, QVCOL_DOUBLE, 0, static_cast<int>(offsetof(QVReversedPairRow, dStartDiff)), 8, 0, 0, ""},
    {"", 0, 0, QVCOL_DOUBLE, 0, static_cast<int>(offsetof(QVReversedPairRow, dEndDiff)), 8, 0, 0, ""},
    QVL_END};

// The row is flat, so QVL_COL suffices. TIMESUM, STAYSUM and their averages hold minutes, hours or
// days depending on the period's nDateUnit: 7200 seconds become 120, 2 or 1/12. The table itself
// does not say which. The RESERVE fields stay zero from the row's creation.
_formcolumn g_process[] = {QVL_COL(QVProcessAmountRow, PROCESSCODE, QVCOL_TEXT, 16, 1, 1, 0),
                           QVL_COL(QVProcessAmountRow, PROCESSNAME, QVCOL_TEXT, 32, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, RESCOUNT, QVCOL_INT32, 3, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, JOBCOUNT, QVCOL_INT32, 3, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, QTYSUM, QVCOL_DOUBLE, 7, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, TIMESUM, QVCOL_DOUBLE, 7, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, STAYSUM, QVCOL_DOUBLE, 7, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, QTYAVG, QVCOL_DOUBLE, 7, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, TIMEAVG, QVCOL_DOUBLE, 7, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, STAYAVG, QVCOL_DOUBLE, 7, 0, 0, 0),
                           QVL_COL(QVProcessAmountRow, RESERVE1, QVCOL_TEXT, 16, 0, 0, 1),
                           QVL_COL(QVProcessAmountRow, RESERVE2, QVCOL_TEXT, 16, 0, 0, 1),
                           QVL_COL(QVProcessAmountRow, RESERVE3, QVCOL_TEXT, 16, 0, 0, 1),
                           QVL_END};

#undef QVL_COL
#undef QVL_PART
#undef QVL_END
#undef QVL_LL
#undef QVL_RP

// Ties a column table to its titles and to the record its offsets were taken from; the three must
// change together.
struct QVListTable {
  // Not const, because loading the titles writes into the entries.
  _formcolumn* pColumns;
  // The number in the string table from which this table's titles are loaded.
  UINT nTitleBase;
  // In bytes, the whole record or computed row, including fields that no column shows.
  int nRecordSize;
};

// Indexed by QVListKind, so the rows must keep the order of the enum. A kind added there without a
// row here would get a null table and size 0. The bases are spaced by column counts, hidden
// columns included: 2800 + 13 = 2813 for the jobs, 2813 + 30 = 2843 for the assignments. A new
// column in most tables therefore leaves no room before the next base. The last two bases are not
// in row order: 2876 + 19 = 2895 belongs to the process totals.
const QVListTable kQVListTables[QVLIST_KINDS] = {
    {g_lot, 2800, sizeof(_lot)},
    {g_job, 2813, sizeof(_job)},
    {g_assign, 2843, sizeof(_assignresource)},
    {g_itemplan, 2850, sizeof(_itemplan)},
    {g_stocksub, 2858, sizeof(_stocksubinf)},
    {g_resplan, 2867, sizeof(_resourceplan)},
    {g_latelot, 2876, sizeof(QVLateLotRow)},
    {g_reversed, 2910, sizeof(QVReversedPairRow)},
    {g_process, 2895, sizeof(QVProcessAmountRow)},
};

}  // namespace

// Returns the shared table itself, not a copy: the caller must not free it, and a change made
// through the pointer is seen by every other user of that kind.
_formcolumn* QVListColumns(QVListKind kind) {
  // The index is not checked: kind must be below QVLIST_KINDS, which is only the count.
  const QVListTable& t = kQVListTables[kind];
  QVFormLoadTitles(t.pColumns, QVFormColumnCount(t.pColumns), t.nTitleBase);
  return t.pColumns;
}

// Needs no titles, so it may be called before or after QVListColumns; the same limit on kind
// applies.
int QVListRecordSize(QVListKind kind) { return kQVListTables[kind].nRecordSize; }
