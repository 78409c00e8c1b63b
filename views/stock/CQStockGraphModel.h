// CQStockGraphModel.h - the stock graph without a window: per item of the plan a row with its
// curves over time (the stock level after each ITEMPLAN row and the cumulative production,
// consumption, receipts and shipments, production and consumption runs drawn from their
// rates), the highest and lowest stock, the text columns written by the label formatter with
// their filters, and the value scale of a row. CQStockV draws it; tests and benchmarks use
// the model alone over their own records.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   G1. No two rows have the same item code; every row has an item record (its own blank one,
//       of ITEMTYPE "R", when the item has no master record).
//   G2. No two points of a row's stock curve have the same time.
//   G3. For a row with stock points, lowest <= every stock value <= highest.
#pragma once

#include <afx.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "QVBucketBuild.h"
#include "QVGanttTime.h"
#include "QVStockSource.h"

// One point of a curve.
class CQGraphData {
public:
  CQGraphData(QVGanttTime t = 0, double v = 0) : tm(t), dValue(v) {}
  virtual ~CQGraphData() {}
  QVGanttTime tm;
  double dValue;
};

enum QVStockCurve { QVSC_STOCK = 0, QVSC_CONSUMPTION, QVSC_RECEIPTS, QVSC_SHIPMENTS, QVSC_PRODUCTION, QVSC_COUNT };

class CQStockGraphObj {
public:
  virtual ~CQStockGraphObj() {}
  CString strItem;
  int nProdStep = 1, nConsStep = 1;  // 1 = drawn as steps
  double dLast = 0, dHigh = -9999999999999.0, dLow = 99999999999999.0;
  std::vector<CQGraphData> curve[QVSC_COUNT];
  double dTotal[QVSC_COUNT] = {0, 0, 0, 0, 0};  // running totals (not for the stock)
  const _job* pJob = NULL;
  const _order* pOrder = NULL;
  const _assignresource* pAsr = NULL;
  const _item* pItem = NULL;           // the master record, or ownItem
  std::unique_ptr<_item> ownItem;      // a blank record of ITEMTYPE "R" for an item without one
  CString strText[5], strTitle[5];
  BOOL bShown = TRUE;
  // Production and consumption run state while curves are built.
  double dRate[2] = {0, 0};
  QVGanttTime tmLast[2] = {0, 0};
};

// What the text columns read.
struct QVStockGraphColumns : QVBucketTextColumns {  // GT_STK...
  QVStockGraphColumns() : QVBucketTextColumns(1, 2, 0, 0, 0) {}
  CString strTitles[28];  // titles 7101 .. 7128
};

// The value scale of a drawn row.
struct QVStockScale {
  double dTop = 0;   // the largest magnitude, rounded up
  int nDivisions = 1;
  double dStep = 0;
  double dScale = 0;  // nDivisions x dStep
};

// The framed box of one value label of a row: [top, bottom) in pixels, the label's text one
// pixel inside. nK 0 is "0.0" on the axis; k = 1..n the k-th value line above (nSide -1) or
// below (nSide 1) the axis.
struct QVStockLabelBox {
  int nK = 0, nSide = 0;
  int top = 0, bottom = 0;
  bool bShown = true;
};

class CQStockGraphModel {
public:
  void BuildCurves(const QVStockSource& src, const QVStockGraphColumns& cols);
  void Clear() { m_rows.clear(); }
  const std::vector<std::unique_ptr<CQStockGraphObj>>& Rows() const { return m_rows; }

  // The format of a column kind (kind 0: none; 1-28 the item tokens; others the free format).
  static CString KindFormat(int nKind, const CString& strFree);

  // 10 for a value of one digit (or 0); else the value when it is a multiple of the power of
  // ten of its leading digit, else the next multiple.
  static double RoundUpScale(double dValue);
  // The divisions of a row of the height: h = height - 10, the most with (h / 2) / n at
  // least 20 pixels (25 when h is 110 or more), at least 1.
  static int Divisions(int nRowHeight);
  // The scale of a row: the largest of the shown magnitudes (and 0), rounded up, divided.
  static QVStockScale ScaleOf(const CQStockGraphObj& row, const int bShow[QVSC_COUNT], BOOL bSafety, int nRowHeight);
  // The value labels of a row (lines spaced nGap pixels from the axis at yMid, text nTextHeight
  // high): "0.0" centred on the axis, then each line's label on the side of its line towards
  // the axis, its box starting 3 pixels above a line above the axis and ending 3 pixels below a
  // line below it. A box that would overlap the box next to it nearer the axis moves away from
  // the axis until one pixel lies between them; a box that would then leave the row
  // [nRowTop, nRowBottom) is not shown. Shown boxes never overlap.
  static std::vector<QVStockLabelBox> LabelBoxes(int yMid, int nGap, int nDivisions, int nTextHeight, int nRowTop,
                                                 int nRowBottom);
  // The polyline of a curve over [tStart, tEnd]: from the start at the value before it, the
  // points in the span (and the first one after it), to the end at the last value taken;
  // with bStep each point after the first is preceded by one at its time and the previous
  // value.
  static std::vector<CQGraphData> Polyline(const std::vector<CQGraphData>& curve, QVGanttTime tStart, QVGanttTime tEnd,
                                           BOOL bStep);

  bool CheckInvariants() const;

private:
  std::vector<std::unique_ptr<CQStockGraphObj>> m_rows;
};
