// CQResGanttObj.h - the in-memory picture of the resource Gantt chart: one row per resource
// (CQResGanttObj), one bar per job placed on the row's resource (CQResourceLst), one segment
// per start/end pair of the resource's time line (QVResSegment) and one working period per
// working interval of its calendar (CQResourceOpeLst). The data build (CQResGanttModel,
// CQResGanttModelBuild.cpp) makes them from the RESOURCEPLAN time lines; they are thrown away and
// rebuilt after every edit and never written back.
//
// Invariants:
//   R1. A row owns its bar block, its segment pool and its working periods; a working period
//       owns its pattern text; bars and segments own nothing. Every segment pointer of a bar
//       points into its own row's pool, and the pool never grows after the build sized it.
//   R2. Every bar has at least one segment; its height is the largest segment height and its
//       level the smallest segment level.
//   R3. The record pointers of rows and bars (resource, job, order, result, lot, assignment,
//       process, the time-line cursors) are valid from one build to the next only; the model
//       refreshes every one of them when it keeps a row over a rebuild, and builds fully when
//       a table the pointers lead into moved.
//   R4. The re-stacking filter runs once per row per rebuild (the filter-applied flag); with
//       no filter, or a filter whose matching bars fit under the capacity, display levels
//       equal the RESPOS levels exactly.
//   R5. Codes compare byte for byte (ab and AB are different resources and jobs).
//
// Levels and heights are doubles in units of the resource amount (a capacity of 3 stacks jobs
// on levels 0 to 3); times are 64-bit seconds of local time.
#pragma once

#include <afxtempl.h>

#include <vector>

#include "QVGanttTime.h"
#include "QVRecords.h"

class CQResourceLst;

// One start/end pair of a job on a resource: the 64-byte segment record.
struct QVResSegment {
  double dHeight;          // -RESQTY of its start entry (the amount it uses)
  double dLevel;           // RESPOS of its start entry
  __time64_t tmEnd;        // time of the end entry
  __time64_t tmStart;      // time of the start entry
  int nLeft, nTop, nRight, nBottom;  // pixel rectangle of the last paint
  char chKind;             // 'B' 'A' 'M' main resource; 'F' 'f' 'S' 's' 'R' 'r' sub-resource
  char chReserved[7];
  double dDispLevel;       // display level: the level unless the filter re-stacked it
};
static_assert(sizeof(QVResSegment) == 64, "segment record of 64 bytes");

// The segment kind of a start entry's TYPE and RESERVE1.
char QVResSegmentKind(const char* pszType, const char* pszReserve1);
// Kinds that make up the production part of a bar (without set-ups).
bool QVResIsProductionKind(char chKind);

// A colour whose three bytes each become add + byte / divisor; the fourth byte is cleared.
COLORREF FadeColor(COLORREF cr, int nAdd, int nDivisor);

// The resource plan table as the rows read it (records in table order).
struct QVResPlanSpan {
  const _resourceplan* pRows = NULL;
  int nCount = 0;
};

// How a row's band maps times and levels to pixels for one paint (the drawing fills it).
struct QVResGanttBand {
  int nTop = 0;               // band top (row y + 5)
  int nHeight = 0;            // band height (row height - 10)
  double dScale = 0;          // the row's vertical scale in resource units
  BOOL bHideAbove = FALSE;    // hide-above-amount
  int nLeftCol = 0;           // first visible time column
  int nBaseX = 0;             // client x of its left edge
  int nColCount = 0;
  const QVGanttTimeCol* pCols = NULL;
  long long nStep = 3600;
  QVGanttTime tmVisStart = 0; // visible period
  QVGanttTime tmVisEnd = 0;
  int X(QVGanttTime t) const;
};

// One working period of a resource.
class CQResourceOpeLst {
public:
  CQResourceOpeLst() {}
  ~CQResourceOpeLst();
  CQResourceOpeLst(const CQResourceOpeLst&) = delete;
  CQResourceOpeLst& operator=(const CQResourceOpeLst&) = delete;

  // Copies capacity, times and the pattern text (allocated when this period has none).
  void Copy(const CQResourceOpeLst& other);
  void SetPattern(LPCSTR pszText);
  // Pixel rectangle in a band: right at least left + 1 (Layout of a working period).
  CRect Layout(const QVResGanttBand& band) const;

  CString* m_pPattern = NULL;   // label (JOBCODE of the 'W' start entry or calendar comment)
  double m_dCapacity = 0;       // TOTALQTY of its start entry
  __time64_t m_tmEnd = 0;
  __time64_t m_tmStart = 0;
};

// One job bar on a resource row.
class CQResourceLst : public CObject {
  DECLARE_DYNAMIC(CQResourceLst)
public:
  CQResourceLst();
  ~CQResourceLst() override;
  CQResourceLst(const CQResourceLst&) = delete;
  CQResourceLst& operator=(const CQResourceLst&) = delete;

  void AddSegment(QVResSegment* pSeg);   // two in the bar, then grows the pointer list by 4
  QVResSegment* GetSegment(int i) const { return m_ppSegs[i]; }
  int GetSegmentCount() const { return m_nSegs; }

  // Display levels: reset to the stored levels, clear (-1), recompute from the segments.
  void ResetDisplayLevels();
  void ClearDisplayLevels();
  void RecomputeDisplayRange();
  // 1 and the first segment (in segment order) whose pixel rectangle holds the point; else 0.
  int HitTest(CPoint point, QVResSegment** ppSeg) const;
  // Bar rectangle and the x of its production start and end in a band (clipped to the
  // visible period as the drawing clips it; the production x are not clipped).
  void Layout(const QVResGanttBand& band);
  // Segment rectangle in a band.
  static void LayoutSegment(QVResSegment& seg, const QVResGanttBand& band);

  // Fields in the order of the bar record.
  QVResSegment** m_ppSegs = NULL;
  int m_nSegs = 0;
  int m_nSegsAlloc = 0;
  _job* m_pJob = NULL;
  _order* m_pOrder = NULL;
  _result* m_pResult = NULL;
  _lot* m_pLot = NULL;
  CString m_strText;                 // bar text (current bar format)
  CString m_strTip;                  // tooltip text, made when first needed
  COLORREF m_crColor = 0;
  CQResourceLst* m_pChild = NULL;    // bar of CHILDJOBCODE (the preceding process)
  CQResourceLst* m_pParent = NULL;   // bar of PARENTJOBCODE (the following process)
  double m_dHeight = -1e300;         // largest segment height
  double m_dLevel = 1e300;           // smallest segment level
  __time64_t m_tmEnd = 0;
  __time64_t m_tmStart = 0;
  __time64_t m_tmProdEnd = 0;        // end of the last production segment
  __time64_t m_tmProdStart = 0;      // start of the first production segment
  int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
  int m_nProdStartX = 0, m_nProdEndX = 0;
  int m_nSelect = 0;                 // selection state 0 .. 5
  int m_bHidden = 0;                 // filtered out by the data build
  BYTE m_bMatch = 0;                 // matched the lot/item filter
  double m_dDispLow = 0;             // lowest display level
  double m_dDispHigh = 0;            // highest display level + height
  _resource* m_pResource = NULL;     // the row's
  _assignresource* m_pAssign = NULL; // JOBCODE "$" RESCODE
  // Added for the drawing: set when one of its segments was drawn in the last paint.
  int m_bDrawn = 0;
  // Added for the links: 1 parent, 2 child job named by the job but without a bar to link.
  BYTE m_bLinkWanted = 0;
  // The bar's job code as its row's job index holds it (the index's own key text, valid as
  // long as the row): what a kept row's pointers are looked up again by. NULL for a bar the
  // index does not know.
  LPCSTR m_pszJobKey = NULL;

private:
  // The first segment pointers live in the bar (m_ppSegs points here until they overflow).
  enum { kInlineSegs = 2 };
  QVResSegment* m_inlineSegs[kInlineSegs] = {NULL, NULL};
};

// One resource row.
class CQResGanttObj : public CObject {
  DECLARE_DYNAMIC(CQResGanttObj)
public:
  CQResGanttObj();
  ~CQResGanttObj() override;
  CQResGanttObj(const CQResGanttObj&) = delete;
  CQResGanttObj& operator=(const CQResGanttObj&) = delete;

  // Back to an empty row for a rebuild (bars, segments, periods, job index, filter flag).
  void Reset();
  // Sizes the bar block and the segment pool for n time-line rows after the first
  // (n / 2 + 1 each) and the job index ((n + 10) / 5 x 6 buckets). FALSE when an allocation
  // failed (the row is then empty: pointers null, counts 0).
  BOOL Allocate(int nRowsAfterFirst);
  // The next free bar / segment of the blocks; NULL when the block is full.
  CQResourceLst* NewBar();
  QVResSegment* NewSegment();

  CQResourceLst* FindBar(LPCSTR pszJobCode) const;
  QVResSegment* FindSegment(const CQResourceLst* pBar, const _resourceplan* pEntry) const;

  // The row's resource code (a copy, so that a stale resource pointer is never needed to
  // find the row again).
  LPCSTR GetCode() const { return m_szResCode; }
  void SetResource(_resource* pResource);

  // Time-line cursors over the plan table: the first entry of this resource and the last
  // one (its index; -1 when the resource has none). Cached until ResetCursors.
  const _resourceplan* GetFirstEntry(const QVResPlanSpan& plan, int* pIndex);
  const _resourceplan* GetLastEntry(const QVResPlanSpan& plan, int* pIndex);
  void ResetCursors();

  // The lot/item filter with re-stacking (runs once per rebuild; sets m_bFiltered).
  // pszLot / pszItem: wildcard patterns ('%' any text, empty = no filter); pLotSel: keys
  // LOTCODE "@" LOTNUMBER, may be empty or NULL.
  void ApplyFilter(const QVResPlanSpan& plan, LPCSTR pszLot, LPCSTR pszItem, const CMapStringToPtr* pLotSel,
                   BOOL bHideAbove);

  // Fields in the order of the row record.
  CQResourceLst* m_pBars = NULL;     // new[] block
  int m_nBars = 0;
  int m_nBarsAlloc = 0;
  QVResSegment* m_pSegs = NULL;      // new[] block
  int m_nSegs = 0;
  int m_nSegsAlloc = 0;
  CMapStringToPtr m_mapJob;          // JOBCODE -> bar
  const _resourceplan* m_pFirstEntry = NULL;
  int m_nFirstEntry = -1;
  const _resourceplan* m_pLastEntry = NULL;
  int m_nLastEntry = -1;
  BYTE m_bFiltered = 0;              // filter-applied (row layout done) flag
  CTypedPtrArray<CPtrArray, CQResourceOpeLst*> m_opes;
  _resource* m_pResource = NULL;
  _job* m_pFirstJob = NULL;
  _result* m_pFirstResult = NULL;
  _process* m_pFirstProcess = NULL;
  _order* m_pFirstOrder = NULL;
  double m_dStackHeight = 0;         // peak height after the display start
  double m_dCapacity = 0;            // largest working-period capacity
  CString m_strColText[5];           // type letter + text of the five text columns
  // Added: the resource code, and a mark the drawing may use to compute the geometry of a
  // row only once per layout (0 = not computed since the row was built or re-stacked).
  char m_szResCode[17] = {};
  DWORD m_nGeomStamp = 0;
  // Added for the links: the row was a main-resource row when its bars were last linked; a bar
  // of it names a job without a bar to link; the other rows its bars' links point into (every
  // one of them, and possibly rows they pointed into before), so that a partial build looks
  // at the bars of a kept row only when it needs to.
  BYTE m_bLinkRow = 0;
  BYTE m_bLinkWants = 0;
  std::vector<const CQResGanttObj*> m_linkTargets;

private:
  void FreeAll();
  void Restack(const QVResPlanSpan& plan);
  bool PlaceEntry(CPtrArray& open, const _resourceplan* pEntry, QVResSegment* pSeg);
};
