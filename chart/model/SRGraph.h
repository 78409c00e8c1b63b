// SRGraph.h - the chart object: data (through its data manager), the ordered components, the
// chart style and the drawing resources the components share (pens, fonts, shapes, palette,
// off-screen bitmap, clip stack); draws into a DC, prints in bands, places a fixed-size chart
// on a page, reads delimited text and stores itself in an archive. SRDynamicGraph is the same
// chart over a data manager for streaming samples.
//
// Invariants:
//   1. A chart without components never touches the DC it is asked to draw on.
//   2. One process-wide flag keeps any chart from drawing while another draws; it is cleared
//      however Draw ends, so a component that throws never blocks later draws.
//   3. Band printing draws through one bitmap of at most 128 lines; its picture equals one
//      printed in a single pass.
//   4. Pens and fonts are made once per key and owned by the chart until it is destroyed.
//   5. Components, feedback areas, shapes and an owned data manager are deleted by the chart.
//   6. Temporary components (tags SRG_TAG_TEMPORARY and SRG_TAG_BLOCK) are removed before
//      every draw unless bits 28-29 of the style's object word are 1.
// States: idle -> drawing (Draw or PrepareLayout: drawing DC and window set) -> idle (end of
// Draw, EndDraw). pictureValid: set by the user, cleared when the off-screen bitmap is remade.
#pragma once

#include <string>

#include <afxwin.h>
#include <afxcoll.h>

#include "SRGraphComponent.h"
#include "SRGDataManager.h"
#include "SRGCompiledPolygon.h"
#include "SRGraphPosition.h"

// Reserved tags and the prefix of stock shapes, spelt the same by every part of the library.
#define SRG_TAG_TEMPORARY "_PX_TEMPORARY_TAG_OBJECT_"
#define SRG_TAG_BLOCK "_PX_TAG_BLOCK_"
#define SRG_STOCK_SHAPE_PREFIX "_PX_STOCK_SHAPE_"

// Component factories of the kinds that other parts of the library build (titles, legends,
// displays ...). A type code without a registered factory makes CreateComponent log that the
// kind is not available and answer NULL.
typedef SRGraphComponent* (*SRGRAPH_COMPONENT_FACTORY)(int nTypeCode, int nDisplayType, int nDisplayFrameType);
void AFXAPI SRGraphRegisterComponent(int nTypeCode, SRGRAPH_COMPONENT_FACTORY pfnFactory);
// Registers the kinds this library builds itself (every chart does it on construction).
void AFXAPI SRGraphRegisterLibraryKinds();

// Device capabilities as the chart sees them. Everything the chart, its components and their
// rectangles ask of a DC's resolution goes through here (by the DC's attribute handle), so
// that a print preview can answer for the printer whose page a screen DC shows.
typedef int (*SRGRAPH_CAPS_PROC)(HDC hAttribDC, int nIndex);
SRGRAPH_CAPS_PROC AFXAPI SRGraphSetCapsProc(SRGRAPH_CAPS_PROC pfnCaps);
int AFXAPI SRGraphDeviceCaps(CDC* pDC, int nIndex);
// Whether the chart treats a DC as a printer's.
inline BOOL SRGraphIsPrinting(CDC* pDC) { return pDC != NULL && pDC->IsPrinting(); }

// A template read that ended on a malformed line (code 13: no first word, a word that is not a
// statement, a misplaced "annotation", a line longer than 254 characters). The reader reports
// no message for such a line; callers that face the user report it.
struct SRGTemplateFault {
  BOOL bMalformed = FALSE;
  CString strLine;  // the line as read, without its line end
};

class SRGraph : public CObject {
  DECLARE_SERIAL(SRGraph)
public:
  SRGraph();
  ~SRGraph() override;
  void Serialize(CArchive& ar) override;

  virtual int QueryFeedback() { return m_nFeedbackEnabled; }
  virtual void ShowError(LPCSTR lpszText);
  virtual void PrepareLayout(CDC* pDC, CWnd* pWnd);
  virtual void EndDraw() { m_pDrawDC = NULL; m_pDrawWnd = NULL; m_nDrawing = 0; }
  virtual HFONT GetFont(LPCSTR lpszFace, int nHeight, int nFlags, int nAngle, CDC* pDC, const LOGFONTA* pLogFont);
  virtual void AddComponent(SRGraphComponent* pComponent);
  virtual SRGraphComponent* CreateComponent(int nType, int nOption, int nRectMode, int nNibble0, int nNibble1,
                                            int nNibble2, int nDisplayType, int nDisplayFrameType);
  virtual CPen* GetPen(int nStyle, int nWidth, COLORREF cr);
  virtual SRGCompiledPolygon* LoadPolygon(LPCSTR lpszName, LPCSTR lpszResourceType);
  // The text form of a shape: a vertex count, then that many "x y" pairs; code 19 when a
  // count or a pair cannot be read.
  static void ParseShapeText(LPCSTR lpszText, SRGCompiledPolygon& polygon);
  virtual void SetDefaultDataStyle(const SRGraphStyle* pStyle);
  virtual SRGraphStyle* GetDefaultDataStyle();
  virtual void SetColorCount(int n) { m_nColorCount = n; }
  virtual int GetColorCount() { return m_nColorCount; }
  virtual void RemoveTaggedComponents(LPCSTR lpszTag);
  virtual SRGraphComponent* FindTaggedComponent(LPCSTR lpszTag);
  virtual int GetShape(LPCSTR lpszName, LPCSTR lpszResourceType, SRGCompiledPolygon*& pOut, double dScale);
  virtual void CreateDefaultPalette(CPalette* pPalette);
  virtual void SerializeComponents(CArchive& ar);
  virtual void AddPointFeedback(int x, int y, int nGroup, int nIndex) { AddCircleFeedback(x, y, nGroup, nIndex, 5); }
  virtual void AddCircleFeedback(int x, int y, int nGroup, int nIndex, int nRadius);
  virtual void ClearData();
  virtual void ResetDataCursor();
  virtual void ClipToPolygon(const POINT* pPoints, int nCount, int nMode);
  virtual void ClipToRect(int nLeft, int nTop, int nRight, int nBottom, int nMode);
  virtual void PopClip();
  virtual void PushClip();
  virtual void DrawInBands(CDC* pDC, CWnd* pWnd);
  virtual POSITION GetDrawPosition() { return m_posDraw; }
  virtual SRGraphDataList* NewGroup();
  virtual SRGraphData* GetData(int nIndex, int nGroup);
  virtual SRGraphData* GetOrAddData(int nIndex, int nGroup);
  virtual void GetDrawSize(SIZE& size);
  virtual void SetDataManager(SRGDataManager* pManager, int nOwns);
  virtual void ScrollValue(int nGroup, double dValue, int nAtFront);
  virtual void AddRectFeedback(const RECT& rc, int nGroup, int nIndex);
  virtual void InvalidateLayout();
  virtual void ApplyDataStyle(int nFirstGroup, int nLastGroup, int nFirstIndex, int nLastIndex,
                              const SRGraphStyle* pStyle, int nGroupsToo);
  virtual SRGraphComponent* SetFirstIndex(int nOrdinal, int nType, int nValue);
  virtual SRGraphComponent* SetLastIndex(int nOrdinal, int nType, int nValue);
  virtual SRGraphComponent* SetFirstGroup(int nOrdinal, int nType, int nValue);
  virtual SRGraphComponent* SetLastGroup(int nOrdinal, int nType, int nValue);
  virtual double GetRangeAverage(int nFirstIndex, int nLastIndex, int nGroup);
  virtual double GetGroupAverage(int nGroup);
  virtual double GetIndexSum(int nIndex, int nFirstGroup, int nLastGroup);
  virtual int QueryHook() { return 0; }
  virtual void RemoveAllComponents();
  virtual void SetHeaderText(LPCSTR lpszText, int nLanguage);
  virtual void SetEditMode(CWnd* pWnd, int nMode, int nExtra);
  virtual void SetDataFromText(LPCSTR lpszText);
  virtual void Clear();
  virtual double GetGroupSum(int nGroup);
  virtual double GetRangeSum(int nFirstGroup, int nFirstIndex, int nLastGroup, int nLastIndex);
  virtual int GetGroupSize(int nGroup, int nCreate);
  virtual void LoadTemplate(LPCSTR lpszName);
  virtual int OnTemplateLineError(LPCSTR lpszLine) { return 0; }
  // The reader of LoadTemplate: appends the components of a template text of that length;
  // FALSE when a line could not be read (what earlier lines appended stays). A malformed line
  // (code 13) is only handed to OnTemplateLineError; pFault, when given, receives it so that a
  // caller facing the user can report it.
  BOOL ReadTemplateText(const char* pText, size_t nLength, SRGTemplateFault* pFault = NULL);
  // Replaces the chart's components by those of a template (a resource of that name, else a
  // file). The template is read beside the current components, which are dropped only when
  // it was read whole; a missing or malformed template leaves the chart as it was.
  BOOL ReplaceFromTemplate(LPCSTR lpszName, SRGTemplateFault* pFault = NULL);
  // Writes the components as a template file (replacing an existing file); a file that
  // cannot be created raises the file exception.
  void SaveTemplate(LPCSTR lpszPath);
  virtual CString GetGroupLabel(int nGroup, int nLanguage);
  virtual CString GetDataLabel(int nGroup, int nIndex, int nLanguage);
  virtual CString GetHeaderText(int nLanguage);
  virtual int GetGroupCount();
  virtual int GetIndexCount();
  virtual void GetDataScale(CScale& scale, int nFlag);
  virtual SRGraphDataList* GetGroup(int nGroup, int nCreate);
  virtual void Draw(CDC* pDC, CWnd* pWnd);
  virtual SRGraphFeedback* HitTest(int x, int y);
  virtual void AddPolygonFeedback(const POINT* pPoints, int nCount, int nGroup, int nIndex);
  virtual double GetTotalSum();
  virtual int GetBuffered() { return m_nBuffered; }
  virtual int GetFeedback() { return m_nFeedbackEnabled; }
  virtual void SetFeedback(int n) { m_nFeedbackEnabled = n; }
  virtual void SetBuffered(int n) { m_nBuffered = n; }
  virtual SRGraphAnnotationList* GetHeaderList();
  virtual CObList* GetFeedbackList() { return &m_feedbacks; }
  virtual CObList* GetComponentList() { return &m_components; }
  virtual SRGraphStyle* GetStyle() { return &m_style; }
  virtual double GetValue(int nIndex, int nGroup);
  virtual SRGraphComponent* FindComponent(int nOrdinal, int nType);
  virtual SRGraphComponent* GetNextComponent(POSITION& pos, int nType);
  virtual POSITION GetFirstComponentPosition(int nType);
  virtual CObList* GetGroupList();
  virtual POSITION GetFirstGroupPosition();
  virtual SRGraphDataList* GetNextGroup(POSITION& pos);
  virtual void SetComponentDefault(int n) { m_nComponentDefault = n; InvalidateLayout(); }
  virtual int GetComponentDefault() { return m_nComponentDefault; }
  virtual void SetBandPrinting(int n) { m_nBandPrinting = n; }
  virtual int GetBandPrinting() { return m_nBandPrinting; }
  virtual void SetPaletteDevice(int n) { m_nPaletteDevice = n; }
  virtual int GetPaletteDevice() { return m_nPaletteDevice; }
  virtual void SetPictureValid(int n) { m_nPictureValid = n; }
  virtual int GetPictureValid() { return m_nPictureValid; }
  virtual CPalette* GetPalette() { return &m_palette; }
  virtual int PlaceOnPage(RECT& rc, int nLeft, int nTop, int nRight, int nBottom);

  void SetValue(int nIndex, int nGroup, double dValue, int nApplyDefaultStyle);
  void SetDataLabel(int nIndex, int nGroup, LPCSTR lpszText);
  void SetGroupLabel(int nGroup, LPCSTR lpszText, int nReplaceAll);
  SRGraphComponent* GetDrawingComponent();

  // What components reach while drawing.
  CDC* GetDrawDC() const { return m_pDrawDC; }
  CWnd* GetDrawWnd() const { return m_pDrawWnd; }
  int IsDrawing() const { return m_nDrawing; }
  RECT GetChartRect() const { return m_rcChart; }
  int GetAnnotationKey() const { return 1; }
  SRGDataManager* GetDataManager() const { return m_pDataManager; }
  virtual int IsDynamic() { return 0; }
  // Region kind feedback of what a component drew.
  void RecordRegionFeedback(const POINT* pPoints, int nCount, int nGroup, int nIndex) {
    AddPolygonFeedback(pPoints, nCount, nGroup, nIndex);
  }
  // The redraw mode components read when they invalidate themselves.
  int GetRedrawMode() const { return m_nRedrawMode; }
  void SetRedrawMode(int n) { m_nRedrawMode = n; }

  // The fixed drawing rectangle and its placement (public: the views set them for printing).
  RECT m_rcFixed = {0, 0, 0, 0};
  int m_nPlacement = 0;
  int m_nUseFixedRect = 0;
  CString m_strChartText;

protected:
  // Reads a template resource or file into the component list; FALSE on any failure (already
  // reported to the user).
  BOOL ReadTemplate(LPCSTR lpszName, SRGTemplateFault* pFault = NULL);
  // One statement of a template; pState is the reader's state across lines.
  void ReadTemplateLine(const std::string& line, void* pState);

  void DrawComponents(CDC* pDC, CWnd* pWnd);
  void ChooseTarget(CDC* pDC, CWnd* pWnd, RECT& rc, CDC*& pTarget, CDC& dcMem);
  void MakeOffscreen(CDC* pDC, const RECT& rc, CDC& dcMem);
  void DeleteFeedbacks();
  void DeleteShapes();
  void DeleteCaches();
  CDC* CapsDC() const { return m_pDrawDC; }

  int m_nLayoutDirty = 1;
  int m_nComponentDefault = 1;
  int m_nEditExtra = 0;
  int m_nEditMode = 0;
  int m_nEditPending = 0;
  int m_nBuffered = 1;
  SRGraphStyle m_style;
  CObList m_components{10};
  SRGDataManager* m_pDataManager;
  int m_nOwnsDataManager = 1;
  int m_nFeedbackEnabled = 1;
  CObList m_feedbacks;
  RECT m_rcChart = {0, 0, 0, 0};
  int m_nDataEmpty = 1;
  int m_nPictureValid = 0;
  CMapStringToPtr m_pens{17};
  CMapStringToPtr m_fonts{17};
  CObList m_shapes;
  int m_nColorCount = 16;
  int m_nPaletteDevice = 0;
  CPalette m_palette;
  CPtrList m_clipStack;
  RECT m_rcPage = {0, 0, 0, 0};
  int m_nBandPrinting = 0;
  POSITION m_posDraw = NULL;
  int m_nDrawing = 0;
  CWnd* m_pDrawWnd = NULL;
  CDC* m_pDrawDC = NULL;
  RECT m_rcLast = {0, 0, 0, 0};
  CBitmap m_offscreen;
  int m_nRedrawMode = 1;
  CDC* m_pBandDC = NULL;  // the memory DC of the band being printed
  // Object stacks of the chart's views (zoom history and the like); what is left on them is
  // destroyed with the chart.
  CObStack m_stackA;
  CObStack m_stackB;
};

class SRDynamicGraph : public SRGraph {
  DECLARE_SERIAL(SRDynamicGraph)
public:
  SRDynamicGraph();
  int IsDynamic() override { return 1; }
  virtual void SetDataText(int nIndex, int nGroup, LPCSTR lpszText);
  virtual void AppendByteSample(int nIndex, int nGroup, BYTE b);
  virtual void AppendIntSample(int nIndex, int nGroup, int n);
  virtual void AppendSample(int nIndex, int nGroup, double d);

private:
  SRGDynamicDataManager* Dynamic();
};
