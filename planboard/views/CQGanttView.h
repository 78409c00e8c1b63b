// CQGanttView.h - base of every view that shows data against time in a grid (resource, lot
// and item Gantt, load graph, stock views): the two-row time scale, the shown period, the
// table of time columns mapping times to pixels and back, the hiding of columns without
// working time and the storing of column widths. The time arithmetic itself lives in
// QVGanttTime.h; the scale texts in QVGanttScaleText.h.
//
// Grid layout (invariants every derived view keeps):
//   column 0 row header (45 px); columns 1-5 the text columns; column 6 hidden, holding the
//   row object's index as decimal text; time column k (from 0) is grid column k + 7;
//   row 0 upper scale, row 1 lower scale, rows 2 and up data rows; frozen: 1 row plus 1
//   header row and 6 columns (0 to 6 never scroll).
// Scale labels on screen: every label of the two scale rows shows whole or not at all, never
//   cut (a day whose hours are hidden as non-working, as in a plan without working time, is
//   too narrow for its date). An upper cell scrolled partly under the frozen columns shows its
//   label from the first visible time column. Printing keeps the cells as they are (the
//   printed pages have their own cutting).
// Build order (a derived view runs, on every rebuild): bind its parameters (and
//   LoadTimeScaleParams), CalcAlignedDisplayRange or CalcDisplayRange, build its row objects,
//   BuildTimeScale(rows + 2), LayoutTimeColumns, fill the text columns and column 6,
//   CheckColumnLimit. Between rebuilds the time-column table is read-only.
#pragma once

#include <vector>

#include "CQGridView.h"
#include "QVGanttParamGroups.h"
#include "QVGanttTime.h"

class CVELKDoc;
struct _order;
struct _job;

// What the time-scale dialog exchanges with the view.
struct QVGanttScaleDialogValues {
  int nUpUnit, nUpInt, nUpAlign, nLowUnit, nLowInt, nLowAlign;
  CString strUpFormat, strUpFormatList, strLowFormat, strLowFormatList;
  CString strTitle;
  int* pHideNonWork;  // the dialog writes the flag itself
};

// The settings of a time-scaled view: the two scale rows (unit, interval, alignment, label
// format and its list), the sizes of scale rows, data rows and time columns, the scale font
// and cell colour, the five text columns, the hiding of non-working columns and the shown
// period. Plain values: the loading code and the settings dialog keep them in range.
struct QVGanttScaleSettings {
  int nUpUnit = QVGANTT_UP_DAY, nUpInt = 1, nUpAlign = 1;
  CString strUpFormat, strUpFormatList;
  int nLowUnit = QVGANTT_LOW_HOUR, nLowInt = 1, nLowAlign = 1;
  CString strLowFormat, strLowFormatList;
  int nUpHeight = 16, nLowHeight = 16;
  int nRowHeight = 110;
  int nTimeColWidth = 60;
  CString strScaleFace;
  COLORREF crScaleCell = RGB(255, 255, 255);
  int nScaleStyle = 0, nScaleSize = 9;
  QVGanttTextColumn textCols[5];
  int bHideNonWork = 1;
  QVGanttPeriod period;                    // selections and absolute times (texts in the view)
};

enum { QVGANTT_FIRST_TIME_COL = 7, QVGANTT_FROZEN_COLS = 6, QVGANTT_FIRST_DATA_ROW = 2 };


class CQGanttView : public CQGridView {
  DECLARE_DYNCREATE(CQGanttView)
public:
  CQGanttView();
  ~CQGanttView() override;

  // --- settings -------------------------------------------------------------------------
  // The scale, size and period settings; derived views use the members directly, callers
  // outside read them through the const accessor and change them through the other.
  const QVGanttScaleSettings& GanttScale() const { return m_scale; }
  QVGanttScaleSettings& GanttScale() { return m_scale; }

  // --- the shown period and its time columns (made by a rebuild, read-only between) -------
  QVGanttTime DisplayStart() const { return m_tmDispStart; }
  QVGanttTime DisplayEnd() const { return m_tmDispEnd; }
  int TimeColumnCount() const { return m_nColCount; }
  // Time column k (from 0); its start, end and width.
  const QVGanttTimeCol& TimeColumn(int k) const { return m_cols[static_cast<size_t>(k)]; }
  const std::vector<QVGanttGroup>& UpperCells() const { return m_groups; }
  // The seconds of one lower-scale step.
  long long TimeStep() const { return m_nStep; }
  // The parameter prefix the view reads its settings under, e.g. "GT_RSC".
  const CString& Prefix() const { return m_strPrefix; }
  // The program's date separator of the time buckets (KP_TIMEBKTDATESEP) and job-code
  // separator (KP_JOBSEPSTR).
  const CString& DateSeparator() const { return m_strDateSep; }
  const CString& JobSeparator() const { return m_strJobSep; }

  // --- services -------------------------------------------------------------------------
  // Where the scale's look is kept, for its binding table (QVGanttParamGroups.h).
  QVScaleLookTargets ScaleLookTargets() {
    return {&m_scale.nUpHeight, &m_scale.nLowHeight, &m_scale.nRowHeight, &m_scale.strScaleFace,
            &m_scale.nScaleStyle, &m_scale.nScaleSize, &m_scale.crScaleCell};
  }
  BOOL LoadTimeScaleParams(BOOL bReset);
  void CalcAlignedDisplayRange();
  void CalcDisplayRange();
  BOOL SetDisplayRange(int nStartMode, LPCSTR pszStartMonths, LPCSTR pszStartWeeks, LPCSTR pszStartDays,
                       QVGanttTime tmStart, int nEndMode, LPCSTR pszEndMonths, LPCSTR pszEndWeeks,
                       LPCSTR pszEndDays, QVGanttTime tmEnd);
  void BuildTimeScale(DWORD nRows, const CString* pTitles, const LPCSTR* pFallback, const int* pSwitches);
  void MarkWorkingColumns();
  void LayoutTimeColumns();
  BOOL SaveColumnWidth(DWORD nCol, int nWidth, int nLowInt);
  BOOL AdjustTimeScaleInterval(DWORD nCol, int nWidth);
  void SaveLeftCol();
  void SaveTopRow();
  BOOL GetRowAndTimeAtPoint(CString* pRowIndex, QVGanttTime* pTime, CPoint point);
  void DrawTimeLines(CDC* pDC, int nBaseX, int nTop, int nBottom, COLORREF cr, LPCSTR pszList,
                     QVGanttTime tmStart, QVGanttTime tmEnd);
  BOOL EditTimeScale(LPCSTR pszTitle);

  // Made-to-order edits on the records of the selected bars (planboard/mto/CQMtoEdit.h).
  BOOL SwapProcess(const _order* pOrder, const _job* pJobA, const _job* pJobB, char* pChanged);
  BOOL InsertProcess(const _order* pOrder, const _job* pJob, char* pChanged, CString& strNewJob);
  BOOL DeleteProcess(const _order* pOrder, const _job* pJob, char* pChanged);
  BOOL DeleteOrderWithMasters(const _order* pOrder, const _job* pJob, char* pChanged, BOOL bWithMasters);
  BOOL DuplicateOrderWithMasters(const _order* pOrder, const _job* pJob, CString& strNewOrder);
  static BOOL ShiftJobCodeOrder(CString& strCode, int nPivot, LPCSTR pszSeparator, int nStep);

  // The working periods of every resource in stored order (the document's RESOURCEPLAN
  // table in the program; a test view gives its own).
  virtual void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan);
  // Runs the time-scale settings dialog on the values; IDOK or IDCANCEL.
  virtual INT_PTR RunScaleDialog(QVGanttScaleDialogValues& values);
  // Writes one setting (WriteKpValue in the program; a test view records it).
  virtual void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix);
  // The prefix the time-scale settings are read and written under.
  CString ScalePrefix() const;

  // --- overrides ------------------------------------------------------------------------
  void OnInitialUpdate() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnTrackColWidthEnd(DWORD nCol, int nWidth) override { return AdjustTimeScaleInterval(nCol, nWidth); }
  BOOL OnStartTrackRowHeight(DWORD nRow) override;
  BOOL DrawCurrentCellControl(CDC* pDC, DWORD nRow, DWORD nCol, const CRect& rect, const CGXStyle& style) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
  // Remembers the left column and top row, then opens the standard print preview.
  virtual void PrintPreviewKeepTopLeft();
  virtual void KeepTopLeftCell(CDC* pDC, CPrintInfo* pInfo, BOOL bNoRemember);

protected:
  QVGanttScaleSettings m_scale;
  // --- the view's identity, the program's period texts, and what a rebuild makes ----------
  CString m_strPrefix;                     // parameter prefix of the view, e.g. "GT_RSC"
  QVGanttTime m_tmDispStart = 0, m_tmDispEnd = 0;  // shown period, end inclusive
  std::vector<QVGanttTimeCol> m_cols;      // count + 10 entries once built
  int m_nColCount = 0;
  std::vector<QVGanttGroup> m_groups;      // upper-row cells
  long long m_nStep = 3600;
  int m_bSharedScale = 0, m_bLoadSharedScale = 0;
  CString m_strDspOfs[4], m_strStartOfs[4], m_strEndOfs[4];  // months, weeks, days, hours
  const QVGanttTime* m_pAppBase = NULL;    // the application's base time
  CString m_strDateSep, m_strPatternSep, m_strJobSep = ":";
  // Set by the first build in the process; later builds clamp the remembered position.
  static BOOL s_bBuiltOnce;
  DWORD m_nKeepTopRow = 0;                 // remembered top row (m_nKeepLeftCol: the left column)
  // The display period's binding table fills the period texts.
  friend int QVBindPeriodParams(BOOL bDefaults, CVELKDoc* pDoc, CQGanttView& view);

  CVELKDoc* GetVelkDoc();
  // The scale's numbers under the prefix (units, intervals and alignments within their codes
  // and the editor's range, the time columns' width, the hiding of non-working columns), each
  // read by QVReadScaleSetting; nonzero when one changed.
  int ReadScaleNumbers(BOOL bReset, CVELKDoc* pDoc, LPCSTR pszPrefix);
  void ScrollBackToKept();
  void RefreshAppBase();
  void SetScaleStyles();
  void LabelLowerRow();
  void LabelUpperRow();
  void StyleTextColumns(const CString* pTitles, const LPCSTR* pFallback, const int* pSwitches);
  void ScaleCellColours(QVGanttTime tFrom, QVGanttTime tTo, bool bWeekend, bool bCurrent, CGXStyle& style);
  CGXFont ScaleFont(LPCSTR pszFace, int nSize, int nStyle) const;
  QVGanttPeriod MakePeriod() const;
  afx_msg void OnNoUndo();
  afx_msg void OnUpdateNoUndo(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};
