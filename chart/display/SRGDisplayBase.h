// SRGDisplayBase.h - the data area of a chart: its rectangle, the value ranges of its two axes
// (rounded, logarithmic, dated or fixed), and the dispatch of the axes, grid and data routines
// by graph type and graph family. The routines themselves are empty here; SRGraphDisplay
// (SRGraphDisplay.h) draws.
//
// Invariants:
//   1. Ranges follow the current data: PrepareData runs once per drawing.
//   2. A scale with no positive span is never rounded; logarithmic rounding replaces
//      non-positive limits by 0.0001 and ten times the minimum.
//   3. Every loop over ticks ends: a non-positive range or step gives no tick texts.
//   4. Fixed scales filled from the data for one drawing are emptied again after it.
//   5. The resolved window (first and last group and index, -1 for the data's end) reaches at
//      most 4,096 slots before or past the data, and keeps to the data on both axes when it
//      would span more than 1,048,576 slots (groups times indexes); its counts never overflow.
// Style words read (component style): style word bits 16-23 graph type, 24-31 graph family;
// flags word bits 1 (no axes and grid), 2 (limits clip the data), 4, 5 (text-form options),
// 7 (fixed interior), 8 (grid after data), 13 (no zero in automatic ranges), 25 (placeholder
// image), 26 (fixed ranges), 27 (logarithmic); state word bits 30 (text-form option) and 31
// (logarithmic second axis of types 0x20-0x22).
#pragma once

#include <afxwin.h>

#include "SRGraphRes.h"
#include "SRGraphTitle.h"

class SRGraphLabelBlock;

// Flags-word bits of a data display.
enum {
  SRG_DISPLAY_NO_AXES = 1 << 1, SRG_DISPLAY_CLIP_LIMITS = 1 << 2, SRG_DISPLAY_FIXED_INTERIOR = 1 << 7,
  SRG_DISPLAY_GRID_LAST = 1 << 8, SRG_DISPLAY_NO_ZERO = 1 << 13, SRG_DISPLAY_NO_CIRCLES = 1 << 15,
  SRG_DISPLAY_NO_SPOKES = 1 << 16, SRG_DISPLAY_NO_CATEGORY_LABELS = 1 << 23, SRG_DISPLAY_NO_VALUE_LABELS = 1 << 24,
  SRG_DISPLAY_PLACEHOLDER = 1 << 25, SRG_DISPLAY_FIXED_RANGE = 1 << 26, SRG_DISPLAY_LOG = 1 << 27,
  SRG_DISPLAY_FLOOR_SHADING = 1 << 28,
  SRG_DISPLAY_BACKGROUND = 1 << 29, SRG_DISPLAY_FIXED_SIZES = 1 << 30
};



inline int SRGGraphType(const SRGraphStyle& s) { return (s.m_nStyleWord >> 16) & 0xFF; }
inline int SRGGraphFamily(const SRGraphStyle& s) { return (s.m_nStyleWord >> 24) & 0xFF; }
// Replaces graph type and family, keeping bits 0-15.
inline void SRGSetGraphKind(SRGraphStyle& s, int nType, int nFamily) {
  s.m_nStyleWord = (s.m_nStyleWord & 0xFFFF) | ((nType & 0xFF) << 16) | ((nFamily & 0xFF) << 24);
}

class SRGDisplayBase : public SRGraphTitle {
  DECLARE_SERIAL(SRGDisplayBase)
public:
  SRGDisplayBase();
  ~SRGDisplayBase() override;
  void Serialize(CArchive& ar) override;
  int ReadText(LPCSTR lpszText) override;
  void WriteKeyword(CStdioFile* pFile) override;
  void WriteOwnText(CStdioFile* pFile) override;
  void DrawForeground() override;
  int FitFontSize() override { return (m_rcData.bottom - m_rcData.top) / -25; }

  virtual void SetFilledA(int n) { m_nFilledA = n; }
  virtual int GetFilledA() { return m_nFilledA; }
  virtual void SetFilledB(int n) { m_nFilledB = n; }
  virtual int GetFilledB() { return m_nFilledB; }
  virtual void PrepareData();
  virtual void SetScaleObjectB(SRGraphLabelBlock* p);
  virtual SRGraphLabelBlock* GetScaleObjectB() { return m_pScaleB; }
  virtual void SetScaleObjectA(SRGraphLabelBlock* p);
  virtual SRGraphLabelBlock* GetScaleObjectA() { return m_pScaleA; }
  virtual void SetDataLabelBlock(SRGraphLabelBlock* p);
  virtual SRGraphLabelBlock* GetDataLabelBlock() { return m_pLabelBlock; }
  virtual double GetRangeA() { return m_dRangeA; }
  virtual double GetRangeB() { return m_dRangeB; }
  virtual void ResetLabels();
  virtual CScale& SetFixedScaleB(double dMax, double dMin, int nEmpty);
  virtual CScale& SetFixedScaleA(double dMax, double dMin, int nEmpty);
  virtual CScale GetFixedScaleB() { return m_fixedB; }
  virtual CScale GetFixedScaleA() { return m_fixedA; }
  virtual void ClearFixedScaleB() { m_fixedB.Empty(); }
  virtual void ClearFixedScaleA() { m_fixedA.Empty(); }
  // Dragged vectors follow the screen: drag differences are taken in pixels, not axis units.
  virtual void SetScaledVectors(int n) { m_nScaledVectors = n; }
  virtual int GetScaledVectors() { return m_nScaledVectors; }
  virtual RECT GetDataRect() { return m_rcData; }
  virtual double GetMinimum() { return m_dMinimum; }
  virtual double GetMaximum() { return m_dMaximum; }
  virtual void SetMinimum(double d) { m_dMinimum = d; }
  virtual void SetMaximum(double d) { m_dMaximum = d; }
  virtual double GetMinimum2() { return m_dMinimum2; }
  virtual double GetMaximum2() { return m_dMaximum2; }
  virtual void SetMinimum2(double d) { m_dMinimum2 = d; }
  virtual void SetMaximum2(double d) { m_dMaximum2 = d; }
  virtual void SetDataRect(int nLeft, int nTop, int nRight, int nBottom, int nFixed);
  virtual void SetDrawnScaleA(const CScale& s) { m_drawnA = s; }
  virtual CScale GetDrawnScaleA() { return m_drawnA; }
  virtual void SetDrawnScaleB(const CScale& s) { m_drawnB = s; }
  virtual CScale GetDrawnScaleB() { return m_drawnB; }
  virtual void DrawData();
  virtual void DrawGrid();
  virtual void DrawAxes();
  virtual void DrawImage();
  virtual CPtrList* GetList2() { return &m_list2; }
  virtual CPtrList* GetList1() { return &m_list1; }
  virtual CPtrList* GetList3() { return &m_list3; }
  virtual void FreeList(CPtrList* pList);
  virtual double GetMarginA();
  virtual double GetMarginB();
  virtual void GetTickLabels(double dStep, CStringList& out);
  virtual double GetTickStep();
  virtual void ComputeRanges();
  virtual void NiceLinearRange(CScale& scale, double dMargin);
  virtual void NiceLogRange(CScale& scale, int nDecades);
  virtual void NiceDateRange(CScale& scale, double dMargin);
  virtual void ResetSteps() { m_nIndexStep = m_nGroupStep = 1; }
  virtual void ResetStepsAndScan() { ResetSteps(); RangeOfValues(); }

  // The drawing operations; empty here, drawn by SRGraphDisplay.
  virtual void DrawNoGrid() {}
  virtual void DrawNoAxes() {}
  virtual void DrawNoData() {}
  virtual void ComputeDataRange() {}
  virtual void RangeOfValues() {}
  virtual void LayoutAxisLabels() {}
  virtual void DrawFrame2D() {}
  virtual void DrawFrame3D() {}
  virtual void LayoutHorizontalAxisLabels() {}
  virtual void DrawFrameHorizontal() {}
  virtual int GetFloorRect(int) { return 0; }
  virtual void LayoutFloorLabels() {}
  virtual void DrawFloorFrame() {}
  virtual void LayoutPieLabels() {}
  virtual void DrawPieAlias() {}
  virtual void DrawPie() {}
  virtual void DrawBars() {}
  virtual void DrawHorizontalBars() {}
  virtual void DrawLayeredBars() {}
  virtual void DrawHorizontalLayeredBars() {}
  virtual void RangeOf3DBarValues() {}
  virtual void DrawFloorColumns() {}
  virtual void RangeOfPolarValues() {}
  virtual void LayoutPolarLabels() {}
  virtual void DrawPolarWeb() {}
  virtual void DrawPolar() {}
  virtual void RangeOfStackedAreas() {}
  virtual void DrawStackedAreas() {}
  virtual void LayoutHorizontalGroupStackLabels() {}
  virtual void LayoutGroupStackLabels() {}
  virtual void DrawHorizontalGroupStacks() {}
  virtual void DrawGroupStacks() {}
  virtual void RangeOfGroupStacks() {}
  virtual void RangeOfIndexStacks() {}
  virtual void DrawHorizontalStackedBars() {}
  virtual void DrawStackedBars() {}
  virtual void LayoutFloatingBarLabels() {}
  virtual void DrawFloatingBars() {}
  virtual void DrawRadar() {}
  virtual void LayoutRadarLabels() {}
  virtual void DrawRadarWeb() {}
  virtual void RangeOfBubbles() {}
  virtual void DrawBubbles() {}
  virtual void RangeOfVectors() {}
  virtual void DrawVectors() {}
  virtual void RangeOfXYPairs() {}
  virtual void DrawXY() {}
  virtual void LayoutXYLabels() {}
  virtual void DrawXYFrame() {}
  virtual void DrawLines() {}
  virtual void DrawSteps() {}
  virtual void DrawStockBars() {}
  virtual void DrawAreas() {}
  virtual void DrawMixedBarsAndLines() {}
  virtual void DrawValueRanges() {}
  virtual void DrawFloorRibbons() {}

  // What the drawing routines read.
  int GetGraphType() { return SRGGraphType(m_style); }
  int GetGraphFamily() { return SRGGraphFamily(m_style); }
  void SetGraphKind(int nType, int nFamily);
  CScale& ValueRange() { return m_firstRange; }
  CScale& XRange() { return m_secondRange; }
  int GetResolvedFirstIndex() const { return m_nResFirstIndex; }
  int GetResolvedIndexCount() const { return m_nResIndexCount; }
  int GetResolvedFirstGroup() const { return m_nResFirstGroup; }
  int GetResolvedGroupCount() const { return m_nResGroupCount; }
  // The drawn value range of the first axis (fixed scale for two-axis types, else the data).
  void GetValueAxis(double& dMin, double& dMax);
  // Settings kept for the drawing routines: double 0 is the polar value-axis step, text 0
  // the pie slice value format, text 1 the value-axis format ("%g" when empty).
  double GetExtra(int n) const { return m_dExtra[n & 1]; }
  void SetExtra(int n, double d) { m_dExtra[n & 1] = d; }
  const CString& GetExtraText(int n) const { return m_strExtra[n & 1]; }
  void SetExtraText(int n, LPCSTR lpszText) { m_strExtra[n & 1] = lpszText; }

  static BOOL IsTwoAxisType(int nType);

protected:
  // The data watchers standing just before the display in the chart's list draw their limit
  // lines over its data area.
  void DrawWatchers();
  void ResolveWindow();
  bool IsDateAxisA();
  bool IsDateAxisB();
  void ClipAndCall(void (SRGDisplayBase::*pfnRoutine)());

  CScale m_fixedA;
  CScale m_fixedB;
  double m_dMinimum = 0.0, m_dMaximum = 0.0;
  double m_dMinimum2 = 0.0, m_dMaximum2 = 0.0;
  double m_dRangeA = 0.0, m_dRangeB = 0.0;
  int m_nScaledVectors = 0;
  SRGraphLabelBlock* m_pScaleA = NULL;
  SRGraphLabelBlock* m_pScaleB = NULL;
  SRGraphLabelBlock* m_pLabelBlock = NULL;
  CPtrList m_list1, m_list2, m_list3;
  RECT m_rcData = {0, 0, 0, 0};
  int m_nPrepared = 0;
  int m_nFilledA = 0, m_nFilledB = 0;
  CScale m_drawnA, m_drawnB;
  double m_dExtra[3] = {0.0, 0.0, 0.0};
  CString m_strExtra[3];
  int m_nResFirstIndex = 0, m_nResLastIndex = -1, m_nResIndexCount = 0;
  int m_nResFirstGroup = 0, m_nResLastGroup = -1, m_nResGroupCount = 0;
};
