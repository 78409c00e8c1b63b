// QVStockViewHost.h - what the stock views (the stock graph and the stock flow) ask of the
// program on top of what every bucket view asks: the stock source over the plan's ITEMPLAN
// rows. The program's host reads the view's document; a test gives its own host.
//
// Invariants:
//   S1. A stock view's host slot always holds a host, and the view's bucket host is that same
//       host (QVBucketHostSlot).
#pragma once

#include "CQBucketGanttView.h"
#include "QVStockSource.h"

class IQVStockViewHost : public virtual IQVBucketViewHost {
public:
  // The stock source a build reads; FALSE without the data sets.
  virtual BOOL GetStockSource(QVStockSource& src) = 0;
};

// The program's stock host over the view's document.
class CQStockDocHost : public CQBucketDocHost, public IQVStockViewHost {
public:
  explicit CQStockDocHost(CView* pView) : CQBucketDocHost(pView) {}
  BOOL GetStockSource(QVStockSource& src) override;
};

// The host a stock view holds (S1).
typedef QVBucketHostSlot<IQVStockViewHost, CQStockDocHost> QVStockHostSlot;
