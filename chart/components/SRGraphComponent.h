// SRGraphComponent.h - the base of everything a chart draws, and the hit areas that drawing
// leaves behind.
//
// Invariants:
//   1. A component draws only between BeginDrawing (or Draw) and EndDrawing, on the DC it was
//      handed; outside drawing, margins and spacing read as the stored values.
//   2. Draw paints in the order interior, shadow, border, foreground and clears the
//      recalculation flag.
//   3. The text form read back by ReadPlacement gives the placement WritePlacement wrote,
//      stretch bit included; an unreadable placement raises code 8, an unreadable interior or
//      an interior kind above 5 code 9, and the quoted image name never exceeds its field.
//   4. The archive form always stores version 3; older archives load with both steps 1.
//   5. Every GDI object a primitive selects is deselected before it returns; pens come from
//      the chart's pen cache and are never deleted by a component.
#pragma once

#include <afxwin.h>

#include "SRGraphStyle.h"
#include "SRGraphRect.h"

class SRGraph;
class SRGraphData;
class SRGCompiledPolygon;

// Component type codes (also the string ids of the kinds' display names).
enum {
  SRG_TYPE_COMPONENT = 53526, SRG_TYPE_BACKGROUND = 53527, SRG_TYPE_DISPLAY = 53528,
  SRG_TYPE_TITLE = 53529, SRG_TYPE_LEGEND = 53530, SRG_TYPE_LABEL = 53531,
  SRG_TYPE_LABELBLOCK = 53532, SRG_TYPE_TEXTPANEL = 53533, SRG_TYPE_WATCHER = 53534,
  SRG_TYPE_COMPOUND = 53535, SRG_TYPE_COMPOUND_DISPLAY = 53537
};

// Bit fields of the style words that the drawing code reads.
inline int SRGBorderStyle(const SRGraphStyle& s) { return s.m_nFrameWord & 0xF; }
inline int SRGShadowStyle(const SRGraphStyle& s) { return (s.m_nFrameWord >> 4) & 0xF; }
inline int SRGInteriorKind(const SRGraphStyle& s) { return (s.m_nFrameWord >> 8) & 0xF; }
inline int SRGLineKind(const SRGraphStyle& s) { return s.m_nStyleWord & 0xF; }
inline int SRGDataFillKind(const SRGraphStyle& s) { return (s.m_nStyleWord >> 4) & 0xF; }
inline int SRGDecoration(const SRGraphStyle& s) { return (s.m_nStyleWord >> 8) & 0xFF; }
inline int SRGOwnerKind(const SRGraphStyle& s) { return s.m_nObjectWord & 0xF; }
const int SRG_FRAME_STRETCH = (int)0x80000000;
const int SRG_FLAG_EXPLICIT_SIZE = 1 << 30;
const int SRG_FLAG_PATTERN_3D = 1 << 28;
const int SRG_STATE_IMAGE_READY = 1 << 24;

// One hit area: a region (kind 0), a rectangle (1) or a point with a tolerance (2).
// A drawing leaves one per point of a line, so there may be millions of them: they are
// carved from shared blocks of 4,096 (one allocation per block, not per area), and the blocks
// go back when the last area is deleted.
class SRGraphFeedback : public CObject {
  DECLARE_DYNAMIC(SRGraphFeedback)
public:
  void* operator new(size_t nSize);
  void operator delete(void* p, size_t nSize);
  enum { KIND_REGION = 0, KIND_RECT = 1, KIND_POINT = 2 };
  SRGraphFeedback(const POINT* pPoints, int nCount, int nGroup, int nIndex, SRGraph* pGraph);
  SRGraphFeedback(int nLeft, int nTop, int nRight, int nBottom, int nGroup, int nIndex, SRGraph* pGraph);
  SRGraphFeedback(int x, int y, int nRadius, int nGroup, int nIndex, SRGraph* pGraph);
  ~SRGraphFeedback() override;

  void Serialize(CArchive&) override {}
  virtual int GetGroup() const { return m_nGroup; }
  virtual CRgn* GetRegion() const { return m_pRegion; }
  virtual void GetPoint(POINT& out) const { out.x = m_x; out.y = m_y; }
  virtual int GetRadius() const { return m_nRadius; }
  virtual void GetRect(RECT& out) const { out = m_rect; }
  virtual int GetKind() const { return m_nKind; }
  int GetIndex() const { return m_nIndex; }
  BOOL HitTest(int x, int y) const;

private:
  int m_nIndex;
  int m_nGroup;
  SRGraph* m_pGraph;
  CRgn* m_pRegion = NULL;
  int m_nRadius = 5;
  int m_x = 0;
  int m_y = 0;
  RECT m_rect = {0, 0, 0, 0};
  int m_nKind;
};

class SRGraphComponent : public CObject {
  DECLARE_SERIAL(SRGraphComponent)
public:
  SRGraphComponent();
  ~SRGraphComponent() override;
  void Serialize(CArchive& ar) override;

  // Hooks of derived classes (nothing in the base).
  virtual void DrawCustomBorder() {}
  virtual void DrawCustomShadow() {}
  virtual void FillCustom(CRgn* pRegion, SRGraphStyle* pStyle, int nParameter, int nKind) {}
  virtual void DrawDecoratedLine(int x1, int y1, int x2, int y2, SRGraphStyle* pStyle, int nEndMode, SRGraphData* pData);
  virtual void SelectIndexBrush(int nIndex, int nColourCount);
  virtual void SelectIndexPen(int nIndex, int nWidth, int nIgnored = 0);
  virtual void Refresh() {}
  virtual double GetMarginY();
  virtual double GetMarginX();
  virtual double GetSpacing();
  virtual void SetIndexStep(int n) { m_nIndexStep = n; }
  virtual int GetIndexStep() { return m_nIndexStep; }
  virtual void SetGroupStep(int n) { m_nGroupStep = n; }
  virtual int GetGroupStep() { return m_nGroupStep; }
  virtual void SetGraph(SRGraph* pGraph);
  virtual void SetImageName(LPCSTR lpszName);
  virtual void SetFillValue(int n) { m_style.m_dFillValue = (double)n; }
  virtual void SetColours(COLORREF cr1, COLORREF cr2) { m_style.m_crColour1 = cr1; m_style.m_crColour2 = cr2; }
  virtual void SetRect(const SRGraphRect& rect) { m_rect = rect; }
  virtual void SetLogicalRect(double dLeft, double dTop, double dRight, double dBottom) {
    m_rect.SetPosition(dLeft, dTop, dRight, dBottom);
  }
  virtual void SetDeviceRect(const RECT& rc) { m_rect.SetRect(rc); }
  virtual SRGraphRect* GetRectObject() { return &m_rect; }
  virtual void GetRect(SRGraphRect& out) { out = m_rect; }
  virtual void GetLayoutRect(SRGraphRect& out, int = 0, int = 0) { out = m_rect; }
  virtual void GetBoundingRect(RECT& out) { out = m_rect.GetStoredRect(); }
  virtual void SetMeasurement(int nUnit);
  virtual void Draw(CDC* pDC, CWnd* pWnd);
  virtual void FillPolygon(POINT* pPoints, int nCount, SRGraphStyle* pStyle, int nKind);
  virtual void DrawPolyline(POINT* pPoints, int nCount, SRGraphStyle* pStyle, int nKind);
  virtual void FrameRegion(CRgn* pRegion, SRGraphStyle* pStyle, int nIgnored, int nKind);
  virtual void FillRegion(CRgn* pRegion, SRGraphStyle* pStyle, int nParameter, int nKind);
  virtual void Invalidate(CWnd* pWnd);
  virtual int ReadText(LPCSTR lpszText) { return 0; }
  virtual int ReadPlacement(LPCSTR lpszText);
  virtual void WriteTemplateLine(CStdioFile* pFile);
  virtual void WriteKeyword(CStdioFile* pFile) {}
  virtual void WriteTitleText(CStdioFile* pFile) {}
  virtual void WritePlacement(CStdioFile* pFile);
  virtual void WriteOwnText(CStdioFile* pFile) {}
  virtual void DrawLine(int x1, int y1, int x2, int y2, SRGraphStyle* pStyle, int nColourIndex, int nLineKind, int nIgnored = 0);
  virtual void DrawShape(int nLeft, int nTop, int nRight, int nBottom, int nGroup, int nIndex,
                         SRGraphStyle* pStyle, int nShapeKind, SRGraphData* pData);
  virtual void OffsetPoints(POINT* pPoints, int nCount, int dx, int dy);
  virtual void SetAnnotationKey(int nKey);
  virtual int GetAnnotationKey();
  virtual void GetPointsExtent(SIZE& out, const POINT* pPoints, int nCount);
  virtual void EndDrawing() { m_nDrawingFlag = 0; }
  virtual void BeginDrawing(CDC* pDC, CWnd* pWnd) { m_pDC = pDC; m_pWnd = pWnd; m_nDrawingFlag = 1; }
  virtual int IsDrawing() { return m_nDrawingFlag; }
  virtual void DrawWidget(int x, int y, SRGraphStyle* pStyle, SRGraphData* pData);
  virtual CBitmap* LoadFallbackImage();
  virtual int GetBorderWidth();
  virtual int GetCustomBorderWidth() { return 6; }
  virtual void GetInteriorRect(RECT& out, const RECT& rc);
  virtual CObject* CreateValueLabel();
  virtual int OnImageNotLoaded(CBitmap* pImage) { return 0; }
  virtual CPen* GetPen(int nPenStyle, int nWidth, COLORREF cr);
  virtual void DrawLineEnd(int x, int y, SRGraphStyle* pStyle, int nEnd, double dAngle);
  virtual double GetPrintScaleY(CDC* pDC);
  virtual double GetPrintScaleX(CDC* pDC);
  virtual void DrawValueLabel(int x, int y, SRGraphData* pData);
  virtual int GetChartAnnotationKey();
  virtual SRGCompiledPolygon* GetShape(LPCSTR lpszName, LPCSTR lpszSection);
  virtual int IsCompound() { return 0; }
  // Compound components continue a component search among their children with the same
  // counter (see SRGraph::FindComponent).
  virtual SRGraphComponent* FindChild(int nOrdinal, int nType, int& nCounter) { return NULL; }
  virtual int InDataRange(int nIndex, int nGroup);
  virtual void DrawMarker(int x, int y, SRGraphStyle* pStyle, SRGraphData* pData);
  virtual void DrawCustomMarker(int x, int y, SRGraphStyle* pStyle, SRGraphData* pData) {}
  virtual CPen* GetCustomPen(CPen** ppOut = NULL);
  virtual void GetDataRange(int out[4]);
  virtual void SetDataRange(int nFirstIndex, int nLastIndex, int nFirstGroup, int nLastGroup);
  virtual void SetDataRange2(int nFirstIndex, int nLastIndex, int nFirstGroup, int nLastGroup) {
    SetDataRange(nFirstIndex, nLastIndex, nFirstGroup, nLastGroup);
  }
  virtual void SpareHook() {}
  virtual void ResetMargins();
  virtual int GetArchiveVersion(CArchive& ar);
  virtual void GetVersionRecord(CScale& out);
  virtual void RotatePoint(POINT& out, double x, double y, double dAngle, int nInRadians);
  virtual void MakeSelectedBorderStyle(SRGraphStyle* pStyle);
  virtual void MakeSelectedWidgetStyle(SRGraphStyle* pStyle);
  virtual void MakeSelectedLineStyle(SRGraphStyle* pStyle);
  virtual void DrawFill();
  virtual void DrawBorder();
  virtual void DrawForeground() {}
  virtual void DrawShadow();
  virtual void ApplyLabelStyle(SRGraphStyle* pStyle, CObject* pLabel);

  static double LineDistance(double x1, double y1, double x2, double y2);
  static double LineAngle(double x1, double y1, double x2, double y2);
  static int CompareAscending(const void* a, const void* b);
  static int CompareDescending(const void* a, const void* b);
  static int CompareSecondInt(const void* a, const void* b);

  SRGraphStyle* GetStyle() { return &m_style; }
  SRGraph* GetGraph() const { return m_pGraph; }
  int GetTypeCode() const { return m_nTypeCode; }
  CDC* GetDC() const { return m_pDC; }
  void SetDrawingPass(int n) { m_nDrawingPass = n; }
  int GetDrawingPass() const { return m_nDrawingPass; }
  void SetRecalc(int n) { m_nRecalc = n; }
  int GetRecalc() const { return m_nRecalc; }
  void SetColourIndex(int n) { m_nColourIndex = n; }
  int GetColourIndex() const { return m_nColourIndex; }
  void SetDataOption(int n) { m_nDataOption = n; }
  int GetDataOption() const { return m_nDataOption; }
  CScale& GetFirstRange() { return m_firstRange; }
  // The stored margins and spacing, in the measurement unit.
  void SetMargins(double dX, double dY) { m_dMarginX = dX; m_dMarginY = dY; }
  // Owned by a compound component: placed in the chart's coordinates, not the fixed rectangle's.
  void SetCompoundOwned(int n) { m_bCompoundOwned = (BYTE)(n != 0); }

  // The 16 colours of the colour index.
  static COLORREF PaletteColour(int nIndex);

protected:
  // Fill of a rectangle (optionally within a region) by a fill kind on the data scale.
  void FillArea(CRgn* pRegion, SRGraphStyle* pStyle, int nParameter, int nKind, RECT rc);
  void FillGradient(const RECT& rc, COLORREF cr1, COLORREF cr2, BOOL bVertical);
  void FillAngled(const RECT& rc, COLORREF cr1, COLORREF cr2, double dFillValue);
  void FillSolid(const RECT& rc, COLORREF cr);
  void PlaceBitmap(CBitmap* pBitmap, const RECT& rc, BOOL bStretch);
  CBitmap* LoadFileImage(SRGraphStyle* pStyle);
  void FillShape(SRGCompiledPolygon* pShape, const RECT& rc, int nGroup, int nIndex, SRGraphStyle* pStyle);
  void DrawValueLabelAt(const RECT& rc, SRGraphStyle* pStyle, SRGraphData* pData);
  int DeviceCaps(int nIndex);
  CDC* MeasureDC();

  int m_nBrushIndex = -1;
  int m_nPenIndex = -1;
  int m_nPenWidth = -1;
  int m_nDrawingPass = 0;
  int m_nReserved = 0;
  int m_nRecalc = 1;
  CObList m_shapeCache;
  int m_nAnnotationKey = 1;
  int m_nDataOption = 0;
  int m_nLastIndex = -1;
  int m_nFirstIndex = -1;
  int m_nLastGroup = -1;
  int m_nFirstGroup = -1;
  int m_layout[6] = {0, 0, 0, 0, 0, 0};
  int m_nIndexStep = 1;
  int m_nGroupStep = 1;
  CScale m_firstRange;
  CScale m_secondRange;
  double m_dSpacing = 5.0;
  double m_dMarginY = 5.0;
  double m_dMarginX = 5.0;
  CPen m_pen;
  CBrush m_brush;
  SRGraphRect m_rect;
  int m_nColourIndex = 0;
  SRGraphStyle m_style;
  int m_nDrawingFlag = 0;
  CWnd* m_pWnd = NULL;
  CDC* m_pDC = NULL;
  SRGraph* m_pGraph = NULL;
  int m_nTypeCode = SRG_TYPE_COMPONENT;
  CBitmap* m_pFileImage = NULL;
  int m_nImageLoaded = 0;
  BYTE m_bCompoundOwned = 0;
  CString m_strResourceImage;
  CBitmap* m_pResourceImage = NULL;
  int m_nScreenDpiX = 0;
  int m_nScreenDpiY = 0;
  CPen* m_pCurrentPen = NULL;
  CObject* m_pValueLabel = NULL;
};
