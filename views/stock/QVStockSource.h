// QVStockSource.h - what the stock views read of the data sets: the ITEMPLAN rows the engine
// writes, the LOT table, the key indexes of items, orders and jobs, and the tables the label
// formatter follows. The program fills it from the document; tests and benchmarks from their
// own records.
#pragma once

#include "QVPlanRecords.h"

#include <afx.h>
#include <afxtempl.h>

#include "CQItemData.h"
#include "QVRecords.h"

class CQMapKeyM;
class CVELKDoc;

struct QVStockSource {
  const _itemplan* pRows = NULL;  // ITEMPLAN in table order
  int nRows = 0;
  const _lot* pLots = NULL;       // LOT in table order
  int nLots = 0;
  CMapStringToPtr* pItems = NULL;   // ITEMCODE -> _item
  CMapStringToPtr* pOrders = NULL;  // LOTCODE -> _order
  CMapStringToPtr* pJobs = NULL;    // JOBCODE -> _job
  const _assignresource* pAsr = NULL;  // ASSIGNRESOURCE in table order
  int nAsr = 0;
  CQMapKeyM* pMasterKeys = NULL;  // for the field converter; may be null
  QVItemDataTables tables;        // for the label formatter
};

// The document's data sets as a stock source; FALSE without a document.
BOOL QVStockSourceOf(CVELKDoc* pDoc, QVStockSource& src);

