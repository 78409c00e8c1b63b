// QVResPaintCache.h - what the resource Gantt's paint keeps between paints so that its work
// follows what is visible: the grid row of every row object, the link table (made once per
// build) and the bars of every lot (made once per build when first needed), the bars flagged drawn by the last paint, and the
// set-up of the current paint (drawing rectangle, visible period, row positions).
//
// Invariants:
//   C1. The per-build parts are valid only while the row array, every row's bar block and the
//       cells generation are those they were made from; the paint checks this (linear in the
//       rows, not the bars) and remakes them otherwise, never reading a bar of an old build.
//   C2. The link table keeps the order in which the lines are drawn (grid rows from the top,
//       bars in row order, the preceding job's link before the following job's), so that
//       overlapping lines look as they would when every bar were visited.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "CQResGanttObj.h"

// One link of a bar to the bar of its preceding (bPreceding) or following job.
struct QVResLinkRef {
  CQResourceLst* pBar;
  CQResourceLst* pOther;
  int nRow, nOtherRow;        // grid rows
  __time64_t tmLow, tmHigh;   // time span the line can reach
  bool bPreceding;
};

// A bar of a lot on a main-resource row, in grid order.
struct QVResLotBar {
  CQResourceLst* pBar;
  int nRow;
  int nIndex;  // bar index in its row
};

struct QVResPaintCache {
  // ---- per build (C1) --------------------------------------------------------------------
  std::vector<const void*> aKeys;       // row pointer, bar block, bar count of every row
  DWORD nCellsGen = 0;                  // bumped by FillCells (sort changes the grid rows)
  DWORD nMadeGen = (DWORD)-1;
  bool bMade = false;
  std::vector<int> aRowOfObj;           // grid row of row object i (0: not in the grid)
  std::vector<int> aObjOfRow;           // row object of grid row r (index r; -1: none)
  std::vector<QVResLinkRef> aLinks;
  std::unordered_map<std::string, std::vector<QVResLotBar>> mapLotBars;  // by LOTCODE, made on first use
  bool bLotBarsMade = false;
  // Links by time: their indexes ordered by the start of their time span, and per block of
  // kLinkBlock of them the latest end, so a paint skips the blocks that end before it.
  enum { kLinkBlock = 64 };
  std::vector<int> aLinksByLow;
  std::vector<__time64_t> aBlockHigh;
  // ---- last paint -----------------------------------------------------------------------
  std::vector<CQResourceLst*> aDrawn;   // bars whose drawn flag the last paint set
  // ---- current paint --------------------------------------------------------------------
  bool bPainting = false;
  CRect rcDraw;
  CRect rcClip;
  QVResGanttBand base;                  // visible period, time columns; band fields unset
  QVGanttTime tmChartStart = 0, tmChartEnd = 0;
  DWORD nTopRow = 0, nLastRow = 0;      // visible grid rows
  std::vector<int> aRowTop;             // y of every grid row's top (index = grid row)
  std::vector<int> aRowHeight;
  std::vector<DWORD> aGeomDone;         // paint number of the row object's last geometry
  DWORD nPaint = 0;
  void* pTools = nullptr;               // pens and brushes of the running paint
};
