// QVResGanttPaint.h - the rules the resource Gantt's paint follows that need no window: the
// confirmation marks of a job's FIXEDFLAG, the pale forms of bar colours, the result status
// mark, the geometry of a link line between two bars, the dash pattern of constraint lines,
// the row height a resource's height factor gives, and the selection summary text.
//
// Invariants:
//   P1. Every function here is pure: same arguments, same answer; none draws.
//   P2. A link line's points do not depend on which of its two bars it is drawn from: drawn
//       from the later bar towards its preceding bar, or from the earlier bar towards its
//       following bar, both give the same segment.
//   P3. A dashed line is dashes of 15 steps and gaps of 9 (a cycle of 24 positions of the
//       line's pixel walk); a dash still open near the end point is closed at the end point.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// --- confirmation marks -----------------------------------------------------------------
enum QVResMarkKind {
  QVRM_EXTERNAL = 0,  // "外"
  QVRM_CONFIRMED,     // "確"
  QVRM_QUANTITY,      // "数"
  QVRM_RESOURCE,      // "資"
  QVRM_TIME,          // "時"
  QVRM_COUNT
};
// The marks of a FIXEDFLAG letter in drawing order (the first sits in the bottom right
// corner, each further one to its left). Returns the number of marks (0 to 4).
int QVResConfirmMarks(char chFixedFlag, int anMarks[4]);

// --- colours ----------------------------------------------------------------------------
// How a bar colour is shown while other bars are selected: unchanged when the bar is framed
// or nothing is selected; near white for a bar of the one selected job's item; else pale.
enum QVResPaleRule { QVRP_NONE = 0, QVRP_PALE = 1, QVRP_NEAR_WHITE = 2 };
QVResPaleRule QVResPaleRuleOf(bool bFramed, int nSelected, bool bSameItemAsSelected);
COLORREF QVResApplyPale(COLORREF cr, QVResPaleRule rule);

// Result status of a job from its result record's STATUS letter (0 when there is none):
// 'C' in progress (green), 'E' ended (blue), anything else not started (red). The index
// 0, 1, 2 picks the mark text "未", "中", "終".
struct QVResResultStatus {
  int nText;
  COLORREF cr;
};
QVResResultStatus QVResResultStatusOf(char chStatus);

// --- link and constraint lines ----------------------------------------------------------
// What a line needs of a bar: its stored rectangle's top and bottom and the x positions of
// its production start and end.
struct QVResBarEnds {
  int top, bottom, xStart, xEnd;
};
struct QVResLinkSegment {
  POINT ptLater;    // on the later bar (the one that uses the other's output)
  POINT ptEarlier;  // on the earlier bar
  bool bBackward;   // the later side lies left of the earlier side: drawn red and 3 pixels
};
// The link kind is the composition's OVERLAPMETHOD (two characters): the earlier bar is left
// at its production end for "ES" and "EE", else at its start; the later bar at its end for
// "EE", else at its start.
QVResLinkSegment QVResLinkBetween(const QVResBarEnds& later, const QVResBarEnds& earlier, const char* pszKind);

// The pixel segments a dashed line from (x1, y1) to (x2, y2) is drawn as.
struct QVResDash {
  POINT from, to;
};
void QVResDashes(int x1, int y1, int x2, int y2, std::vector<QVResDash>& dashes);

// --- working periods --------------------------------------------------------------------
// The y positions of the capacity lines across a working period's rectangle: bottom - height
// x k / capacity for k = 1, 2, ... below the capacity (3 gives two lines, 2.5 two). A capacity
// beyond the height in pixels covers every pixel row once instead of drawing a line per unit,
// so a hostile capacity costs at most the rectangle's height.
void QVResCapacityLines(int nTop, int nBottom, double dCapacity, std::vector<int>& ys);

// --- rows -------------------------------------------------------------------------------
// Pixel height of a row whose resource carries the height factor text `pchFactor` (a
// RESERVE5 field of nField bytes, not necessarily terminated) over the default row height:
// factor x default truncated, at least 1. 0 when the text is no positive number (the row
// keeps the default height).
int QVResFactorRowHeight(const char* pchFactor, size_t nField, int nDefaultHeight);

// --- selection summary ------------------------------------------------------------------
struct QVResSummaryJob {
  bool bSubResource;   // the bar sits on a row of a sub-resource ('S')
  bool bHasJob;        // the bar's job record was found
  double dQty;         // QTY
  long long nTime;     // PRODUCTTIME in seconds
  long long tSpanFrom; // INTSTART when INTTIME > 0, else JOBSTART
  long long tSpanTo;   // INTBEND when INTBTIME > 0, else JOBEND
};
// The status-bar text for the selected bars (empty when fewer than two jobs and fewer than
// two sub-resource jobs are selected), with the interval appended for exactly two jobs.
std::string QVResSelectionSummary(const std::vector<QVResSummaryJob>& jobs);
