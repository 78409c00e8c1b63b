// QVListColumns.h - the column tables of the plan lists (one `_formcolumn` per grid column,
// ended by the "@" entry), their title bases and the row sizes they describe.
#pragma once

#include "QVFormColumn.h"

enum QVListKind {
  QVLIST_LOT,       // LOT
  QVLIST_JOB,       // JOB (also the unassigned jobs)
  QVLIST_ASSIGN,    // ASSIGNRESOURCE
  QVLIST_ITEMPLAN,  // ITEMPLAN
  QVLIST_STOCKSUB,  // STOCKSUBINF
  QVLIST_RESPLAN,   // RESOURCEPLAN
  QVLIST_LATELOT,   // late lots
  QVLIST_REVERSED,  // reversed job pairs
  QVLIST_PROCESS,   // process totals
  QVLIST_KINDS
};

// The column table of a list kind with its titles loaded from the string table (the first
// call per kind loads them; later calls load them again, as each view's construction does).
_formcolumn* QVListColumns(QVListKind kind);
// The record size the table's offsets refer to.
int QVListRecordSize(QVListKind kind);
