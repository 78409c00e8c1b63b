// SRGraph.cpp - the chart object: lifetime, data, components, caches, shapes and archive.
// Drawing, band printing, placement and clipping are in SRGraphPaint.cpp; delimited text in
// SRGraphText.cpp.
#include "SRGraph.h"

#include <mbstring.h>

#include <cstdio>
#include <utility>
#include <map>

#include "ChartArchive.h"
#include "SRGraphException.h"
#include "SRGraphRes.h"

// Implements the chart object, which ties together a data manager, an owned list of components,
// hit-test areas and caches of pens, fonts and shapes. Data calls are passed to the manager, and
// without one they do nothing or return a neutral value. Components come from factories registered
// by type code, and the chart deletes them. Changes to labels, data styles or the manager mark the
// layout dirty and flag the components for recalculation. Pens, fonts and shapes are created on
// first request, kept for reuse and freed with the chart. The archive holds components, style,
// header texts and data groups in one fixed order.
IMPLEMENT_SERIAL(SRGraph, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRDynamicGraph, SRGraph, VERSIONABLE_SCHEMA | 0)

namespace {

// The map is a local static, built on the first call, so a component file may register from its
// own static initializers whatever order the files are initialized in.
std::map<int, SRGRAPH_COMPONENT_FACTORY>& Factories() {
  static std::map<int, SRGRAPH_COMPONENT_FACTORY> map;
  return map;
}

int DefaultCaps(HDC hAttribDC, int nIndex) { return ::GetDeviceCaps(hAttribDC, nIndex); }
// Device capability queries go through this pointer so that a caller can substitute its own
// answers; SRGraphSetCapsProc puts DefaultCaps back for NULL, so the pointer can be called without
// a test.
SRGRAPH_CAPS_PROC g_pfnCaps = DefaultCaps;

// The chart answers its rectangles' questions about the drawing area.
BOOL ChartArea(const SRGraph* pGraph, SRGraphDrawingArea& area) {
  area.rcDraw = pGraph->GetChartRect();
  area.bUseFixedRect = pGraph->m_nUseFixedRect;
  return TRUE;
}

struct AreaProcInstaller {
  AreaProcInstaller() { SRGraphSetAreaProc(ChartArea); }
} g_areaInstaller;

// Stock shape indexes by the name that follows the prefix; anything else is the box.
int StockIndex(LPCSTR lpszSuffix) {
  // The place in the array is the shape index, so "HEXAGON" gives 4 and an unknown or differently
  // cased name gives 7, one past the last. Reordering the names would change which shape a name
  // gives.
  static const char* const names[] = {"BOX", "CIRCLE", "TRIANGLE", "FLASH", "HEXAGON", "PENTAGON", "DIAMOND"};
  for (int i = 0; i < 7; i++)
    if (strcmp(lpszSuffix, names[i]) == 0) return i;
  return 7;
}

// The smallest archive of one group (see SRGDataManager's loader).
const ULONGLONG kMinGroupArchiveBytes = 2 + 2 + 7 * 4 + 4 * 8 + 4 + 1 + 1 + 2 * 4 + 3 * 8 + 4;

}  // namespace

void AFXAPI SRGraphRegisterComponent(int nTypeCode, SRGRAPH_COMPONENT_FACTORY pfnFactory) {
  Factories()[nTypeCode] = pfnFactory;
}

SRGRAPH_CAPS_PROC AFXAPI SRGraphSetCapsProc(SRGRAPH_CAPS_PROC pfnCaps) {
  SRGRAPH_CAPS_PROC pOld = g_pfnCaps;
  g_pfnCaps = pfnCaps != NULL ? pfnCaps : DefaultCaps;
  return pOld;
}

int AFXAPI SRGraphDeviceCapsOf(HDC hAttribDC, int nIndex) { return hAttribDC != NULL ? g_pfnCaps(hAttribDC, nIndex) : 0; }

int AFXAPI SRGraphDeviceCaps(CDC* pDC, int nIndex) { return pDC != NULL ? SRGraphDeviceCapsOf(pDC->m_hAttribDC, nIndex) : 0; }

// ---- lifetime ---------------------------------------------------------------------------

SRGraph::SRGraph() : m_pDataManager(new SRGDataManager) {
  SRGraphRegisterLibraryKinds();
  m_style.m_nObjectWord = (m_style.m_nObjectWord & ~0xF) | 3;
}

// The cast is unchecked, so a dynamic chart must keep an SRGDynamicDataManager; that holds for a
// manager passed to SetDataManager too.
SRGDynamicDataManager* SRDynamicGraph::Dynamic() {
  return static_cast<SRGDynamicDataManager*>(m_pDataManager);
}

// The base constructor has already made a plain manager, which is replaced so that new groups get
// sample buffers.
SRDynamicGraph::SRDynamicGraph() {
  delete m_pDataManager;
  m_pDataManager = new SRGDynamicDataManager;
  m_nOwnsDataManager = 1;
}

void SRDynamicGraph::SetDataText(int nIndex, int nGroup, LPCSTR lpszText) {
  if (m_pDataManager != NULL) m_pDataManager->SetItemAnnotation(nIndex, nGroup, lpszText);
}
void SRDynamicGraph::AppendByteSample(int nIndex, int nGroup, BYTE b) {
  if (m_pDataManager != NULL) Dynamic()->PushByte(nIndex, nGroup, b);
}
void SRDynamicGraph::AppendIntSample(int nIndex, int nGroup, int n) {
  if (m_pDataManager != NULL) Dynamic()->PushInt(nIndex, nGroup, n);
}
void SRDynamicGraph::AppendSample(int nIndex, int nGroup, double d) {
  if (m_pDataManager != NULL) Dynamic()->PushValue(nIndex, nGroup, d);
}

// A manager set with nOwns 0 is left to its owner, whereas components, shapes and feedback areas
// belong to the chart and are deleted here.
SRGraph::~SRGraph() {
  DeleteShapes();
  if (m_nOwnsDataManager) delete m_pDataManager;
  m_pDataManager = NULL;
  ChartDeleteAll(m_components);
  DeleteFeedbacks();
  m_offscreen.DeleteObject();
  m_palette.DeleteObject();
  DeleteCaches();
  while (!m_clipStack.IsEmpty()) delete static_cast<CRgn*>(m_clipStack.RemoveHead());
}

void SRGraph::DeleteShapes() { ChartDeleteAll(m_shapes); }

void SRGraph::DeleteFeedbacks() { ChartDeleteAll(m_feedbacks); }

// Both maps store bare pointers, so emptying them would leak the GDI objects: pens are CPen
// objects to delete, fonts are plain handles. A pen or font handed out earlier by GetPen or
// GetFont is invalid afterwards.
void SRGraph::DeleteCaches() {
  CString strKey;
  void* p;
  for (POSITION pos = m_pens.GetStartPosition(); pos != NULL;) {
    m_pens.GetNextAssoc(pos, strKey, p);
    CPen* pPen = static_cast<CPen*>(p);
    pPen->DeleteObject();
    delete pPen;
  }
  m_pens.RemoveAll();
  for (POSITION pos = m_fonts.GetStartPosition(); pos != NULL;) {
    m_fonts.GetNextAssoc(pos, strKey, p);
    ::DeleteObject((HFONT)p);
  }
  m_fonts.RemoveAll();
}

void SRGraph::ShowError(LPCSTR lpszText) {
  CString strPrefix;
  strPrefix.LoadString(IDS_SRG_SHOW_ERROR);  // a missing prefix leaves the text alone
  AfxMessageBox(strPrefix + lpszText, MB_ICONEXCLAMATION);
}

// ---- data -------------------------------------------------------------------------------

void SRGraph::SetValue(int nIndex, int nGroup, double dValue, int nApplyDefaultStyle) {
  if (m_pDataManager == NULL) return;
  m_pDataManager->SetValue(nIndex, nGroup, dValue, nApplyDefaultStyle);
  m_nDataEmpty = 0;
}

void SRGraph::SetDataLabel(int nIndex, int nGroup, LPCSTR lpszText) {
  if (m_pDataManager == NULL) return;
  m_pDataManager->SetItemAnnotation(nIndex, nGroup, lpszText);
  InvalidateLayout();
}

void SRGraph::SetGroupLabel(int nGroup, LPCSTR lpszText, int nReplaceAll) {
  if (m_pDataManager == NULL) return;
  m_pDataManager->SetGroupAnnotation(nGroup, lpszText, nReplaceAll);
  InvalidateLayout();
}

void SRGraph::SetDefaultDataStyle(const SRGraphStyle* pStyle) {
  if (m_pDataManager != NULL && pStyle != NULL) m_pDataManager->SetDefaultStyle(pStyle);
}
SRGraphStyle* SRGraph::GetDefaultDataStyle() {
  return m_pDataManager != NULL ? m_pDataManager->GetDefaultStyle() : NULL;
}
void SRGraph::ClearData() {
  if (m_pDataManager == NULL) return;
  m_pDataManager->RemoveAll();
}
void SRGraph::ResetDataCursor() {
  if (m_pDataManager != NULL) m_pDataManager->ResetCursor();
}
SRGraphDataList* SRGraph::NewGroup() { return m_pDataManager != NULL ? m_pDataManager->NewGroup() : NULL; }
// Looks without creating: a missing item comes back as the manager's shared dummy, not as NULL.
// NULL means that the chart has no manager at all.
SRGraphData* SRGraph::GetData(int nIndex, int nGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetItemOrDummy(nIndex, nGroup) : NULL;
}
SRGraphData* SRGraph::GetOrAddData(int nIndex, int nGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetItem(nIndex, nGroup) : NULL;
}

// Passing the manager already in use keeps it and changes only who owns it; without the pointer
// comparison it would be deleted and then kept. A previous manager that the chart does not own is
// just dropped.
void SRGraph::SetDataManager(SRGDataManager* pManager, int nOwns) {
  if (m_nOwnsDataManager && pManager != m_pDataManager) delete m_pDataManager;
  m_pDataManager = pManager;
  m_nOwnsDataManager = nOwns;
  InvalidateLayout();
}

void SRGraph::ScrollValue(int nGroup, double dValue, int nAtFront) {
  if (m_pDataManager != NULL) m_pDataManager->ShiftIn(nGroup, dValue, nAtFront);
}

void SRGraph::ApplyDataStyle(int nFirstGroup, int nLastGroup, int nFirstIndex, int nLastIndex,
                             const SRGraphStyle* pStyle, int nGroupsToo) {
  if (m_pDataManager == NULL) return;
  m_pDataManager->ApplyStyle(nFirstGroup, nLastGroup, nFirstIndex, nLastIndex, pStyle, nGroupsToo);
  InvalidateLayout();
}

double SRGraph::GetRangeAverage(int nFirstIndex, int nLastIndex, int nGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetRangeAverage(nFirstIndex, nLastIndex, nGroup) : 0.0;
}
double SRGraph::GetGroupAverage(int nGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetGroupAverage(nGroup) : 0.0;
}
double SRGraph::GetIndexSum(int nIndex, int nFirstGroup, int nLastGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetIndexTotal(nIndex, nFirstGroup, nLastGroup) : 0.0;
}
void SRGraph::SetHeaderText(LPCSTR lpszText, int nLanguage) {
  if (m_pDataManager != NULL) m_pDataManager->SetChartAnnotation(lpszText, nLanguage);
}
double SRGraph::GetGroupSum(int nGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetGroupTotal(nGroup) : 0.0;
}
double SRGraph::GetRangeSum(int nFirstGroup, int nFirstIndex, int nLastGroup, int nLastIndex) {
  return m_pDataManager != NULL ? m_pDataManager->GetBlockTotal(nFirstGroup, nFirstIndex, nLastGroup, nLastIndex) : 0.0;
}
int SRGraph::GetGroupSize(int nGroup, int nCreate) {
  return m_pDataManager != NULL ? m_pDataManager->GetCount(nGroup, nCreate) : 0;
}
CString SRGraph::GetGroupLabel(int nGroup, int nLanguage) {
  return m_pDataManager != NULL ? m_pDataManager->GetGroupAnnotation(nGroup, nLanguage) : CString();
}
CString SRGraph::GetDataLabel(int nGroup, int nIndex, int nLanguage) {
  return m_pDataManager != NULL ? m_pDataManager->GetItemAnnotation(nGroup, nIndex, nLanguage) : CString();
}
CString SRGraph::GetHeaderText(int nLanguage) {
  return m_pDataManager != NULL ? m_pDataManager->GetChartAnnotation(nLanguage) : CString();
}
int SRGraph::GetGroupCount() { return m_pDataManager != NULL ? m_pDataManager->GetGroupCount() : 0; }
int SRGraph::GetIndexCount() { return m_pDataManager != NULL ? m_pDataManager->GetMaxCount() : 0; }
void SRGraph::GetDataScale(CScale& scale, int nFlag) {
  if (m_pDataManager != NULL)
    m_pDataManager->GetValueRange(scale, nFlag);
  else
    scale = CScale();
}
SRGraphDataList* SRGraph::GetGroup(int nGroup, int nCreate) {
  return m_pDataManager != NULL ? m_pDataManager->GetGroup(nGroup, nCreate) : NULL;
}
double SRGraph::GetTotalSum() { return m_pDataManager != NULL ? m_pDataManager->GetTotal() : 0.0; }
SRGraphAnnotationList* SRGraph::GetHeaderList() {
  return m_pDataManager != NULL ? m_pDataManager->GetChartAnnotations() : NULL;
}
double SRGraph::GetValue(int nIndex, int nGroup) {
  return m_pDataManager != NULL ? m_pDataManager->GetValue(nIndex, nGroup) : 0.0;
}
CObList* SRGraph::GetGroupList() { return m_pDataManager != NULL ? m_pDataManager->GetGroups() : NULL; }
POSITION SRGraph::GetFirstGroupPosition() {
  return m_pDataManager != NULL ? m_pDataManager->GetFirstGroupPosition() : NULL;
}
SRGraphDataList* SRGraph::GetNextGroup(POSITION& pos) {
  return m_pDataManager != NULL && pos != NULL ? m_pDataManager->GetNextGroup(pos) : NULL;
}

void SRGraph::Clear() {
  ClearData();
  RemoveAllComponents();
  DeleteFeedbacks();
  ResetDataCursor();
  m_nDataEmpty = 1;
}

// ---- components -------------------------------------------------------------------------

void SRGraph::AddComponent(SRGraphComponent* pComponent) {
  if (pComponent == NULL) return;
  // The chart takes ownership: the component must be allocated with new and belong to no other
  // chart, as it is deleted when removed.
  pComponent->SetGraph(this);
  m_components.AddTail(static_cast<CObject*>(pComponent));
}

SRGraphComponent* SRGraph::CreateComponent(int nType, int nOption, int nRectMode, int nNibble0, int nNibble1,
                                           int nNibble2, int nDisplayType, int nDisplayFrameType) {
  auto it = Factories().find(nType);
  if (it == Factories().end()) {
    if (nType >= SRG_TYPE_BACKGROUND && nType <= SRG_TYPE_COMPOUND_DISPLAY)
      OutputDebugStringA("SRGraph: this component kind is not available\n");
    return NULL;
  }
  SRGraphComponent* p = it->second(nType, nDisplayType, nDisplayFrameType);
  if (p == NULL) return NULL;
  p->SetDataOption(nOption);
  p->SetMeasurement(nRectMode);
  SRGraphStyle* s = p->GetStyle();
  // Packs the three values into the low 12 bits and leaves the higher flags alone: 1, 2 and 3 give
  // 0x321. Each is masked to four bits, so 18 is stored as 2.
  s->m_nFlagsWord = (s->m_nFlagsWord & ~0xFFF) | (nNibble0 & 0xF) | ((nNibble1 & 0xF) << 4) | ((nNibble2 & 0xF) << 8);
  AddComponent(p);
  return p;
}

SRGraphComponent* SRGraph::FindTaggedComponent(LPCSTR lpszTag) {
  for (POSITION pos = m_components.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_components.GetNext(pos));
    if (_mbscmp((const unsigned char*)(LPCSTR)p->GetStyle()->m_strTag, (const unsigned char*)lpszTag) == 0) return p;
  }
  return NULL;
}

void SRGraph::RemoveTaggedComponents(LPCSTR lpszTag) {
  // One pass over the list: a chart may hold thousands of temporary labels.
  for (POSITION pos = m_components.GetHeadPosition(); pos != NULL;) {
    // The position is kept because GetNext moves pos on; pos then already names the following node
    // when RemoveAt frees this one.
    POSITION posThis = pos;
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_components.GetNext(pos));
    if (_mbscmp((const unsigned char*)(LPCSTR)p->GetStyle()->m_strTag, (const unsigned char*)lpszTag) == 0) {
      m_components.RemoveAt(posThis);
      delete p;
    }
  }
}

void SRGraph::RemoveAllComponents() { ChartDeleteAll(m_components); }

namespace {

// Depth-first search with one counter shared by the compound components' children.
SRGraphComponent* FindIn(CObList& list, int nOrdinal, int nType, int& nCounter) {
  for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(list.GetNext(pos));
    // A match is counted before its children are searched. For ordinal 1, a first match raises the
    // counter to 1 and the next one met, whether a child or a later sibling, is returned.
    if (p->GetTypeCode() == nType) {
      if (nCounter == nOrdinal) return p;
      nCounter++;
    }
    if (p->IsCompound()) {
      // nCounter is passed on so that the numbering continues through the children instead of
      // starting again in each compound.
      SRGraphComponent* pFound = p->FindChild(nOrdinal, nType, nCounter);
      if (pFound != NULL) return pFound;
    }
  }
  return NULL;
}

}  // namespace

SRGraphComponent* SRGraph::FindComponent(int nOrdinal, int nType) {
  // Type -1 means any type: the ordinal is then a plain position among the top-level components,
  // without going into compounds.
  if (nType == -1) {
    if (nOrdinal < 0 || nOrdinal >= m_components.GetCount()) return NULL;
    POSITION pos = m_components.FindIndex(nOrdinal);
    return pos != NULL ? static_cast<SRGraphComponent*>(m_components.GetAt(pos)) : NULL;
  }
  int nCounter = 0;
  return FindIn(m_components, nOrdinal, nType, nCounter);
}

// Returns the position of the match itself, not the one after it, so GetNextComponent called with
// the same type gives this component first. End such a loop when the component is NULL, not when
// pos is, since pos can be NULL after the last match has been returned.
POSITION SRGraph::GetFirstComponentPosition(int nType) {
  for (POSITION pos = m_components.GetHeadPosition(); pos != NULL;) {
    POSITION posThis = pos;
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_components.GetNext(pos));
    if (nType == -1 || p->GetTypeCode() == nType) return posThis;
  }
  return NULL;
}

SRGraphComponent* SRGraph::GetNextComponent(POSITION& pos, int nType) {
  while (pos != NULL) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(m_components.GetNext(pos));
    if (nType == -1 || p->GetTypeCode() == nType) return p;
  }
  return NULL;
}

SRGraphComponent* SRGraph::GetDrawingComponent() {
  return m_posDraw != NULL ? static_cast<SRGraphComponent*>(m_components.GetAt(m_posDraw)) : NULL;
}

namespace {
SRGraphComponent* SetRangePart(SRGraph* pGraph, int nOrdinal, int nType, int nValue, int nPart) {
  SRGraphComponent* p = pGraph->FindComponent(nOrdinal, nType);
  if (p == NULL) return NULL;
  // The four parts are first index, last index, first group and last group. The others are read
  // and written back unchanged: with 0, 9, 0, 2, setting part 3 to 5 gives 0, 9, 0, 5.
  int r[4];
  p->GetDataRange(r);
  r[nPart] = nValue;
  p->SetDataRange(r[0], r[1], r[2], r[3]);
  return p;
}
}  // namespace

SRGraphComponent* SRGraph::SetFirstIndex(int nOrdinal, int nType, int nValue) { return SetRangePart(this, nOrdinal, nType, nValue, 0); }
SRGraphComponent* SRGraph::SetLastIndex(int nOrdinal, int nType, int nValue) { return SetRangePart(this, nOrdinal, nType, nValue, 1); }
SRGraphComponent* SRGraph::SetFirstGroup(int nOrdinal, int nType, int nValue) { return SetRangePart(this, nOrdinal, nType, nValue, 2); }
SRGraphComponent* SRGraph::SetLastGroup(int nOrdinal, int nType, int nValue) { return SetRangePart(this, nOrdinal, nType, nValue, 3); }

// While the layout is already dirty the call returns at once, so a long run of label changes flags
// the components only once.
void SRGraph::InvalidateLayout() {
  if (m_nLayoutDirty) return;
  m_nLayoutDirty = 1;
  for (POSITION pos = m_components.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(m_components.GetNext(pos))->SetRecalc(1);
}

void SRGraph::SetEditMode(CWnd* pWnd, int nMode, int nExtra) {
  m_nEditMode = nMode;
  m_nEditExtra = nExtra;
  m_nEditPending = 1;
  // The chart only records the mode for its next drawing; no component of this library edits
  // on a window, so the window is not used.
}

// ---- feedback ---------------------------------------------------------------------------

void SRGraph::AddCircleFeedback(int x, int y, int nGroup, int nIndex, int nRadius) {
  if (!m_nFeedbackEnabled) return;
  m_feedbacks.AddTail(new SRGraphFeedback(x, y, nRadius, nGroup, nIndex, this));
}

void SRGraph::AddRectFeedback(const RECT& rc, int nGroup, int nIndex) {
  if (!m_nFeedbackEnabled) return;
  // The copy is put in order first, so a rectangle from 50 to 10 is recorded as 10 to 50 and
  // callers may pass either corner first.
  RECT r = rc;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  m_feedbacks.AddTail(new SRGraphFeedback(r.left, r.top, r.right, r.bottom, nGroup, nIndex, this));
}

void SRGraph::AddPolygonFeedback(const POINT* pPoints, int nCount, int nGroup, int nIndex) {
  if (!m_nFeedbackEnabled || pPoints == NULL || nCount <= 0) return;
  m_feedbacks.AddTail(new SRGraphFeedback(pPoints, nCount, nGroup, nIndex, this));
}

// Runs from the tail, so where areas overlap the one added last answers.
SRGraphFeedback* SRGraph::HitTest(int x, int y) {
  for (POSITION pos = m_feedbacks.GetTailPosition(); pos != NULL;) {
    SRGraphFeedback* p = static_cast<SRGraphFeedback*>(m_feedbacks.GetPrev(pos));
    if (p->HitTest(x, y)) return p;
  }
  return NULL;
}

// ---- pens, fonts, shapes, palette ------------------------------------------------------

CPen* SRGraph::GetPen(int nStyle, int nWidth, COLORREF cr) {
  // The key is ten letters: style, width, then the eight hex digits of the color from the lowest
  // up, each as a letter from A. Style 0, width 1 and RGB(255, 0, 0) give ABPPAAAAAA.
  char key[11];
  key[0] = (char)('A' + nStyle);
  key[1] = (char)('A' + nWidth);
  for (int i = 0; i < 8; i++) key[2 + i] = (char)('A' + ((cr >> (4 * i)) & 0xF));
  key[10] = 0;
  void* p;
  if (m_pens.Lookup(key, p)) return static_cast<CPen*>(p);
  CPen* pPen = new CPen;
  // CreatePen draws the dashed styles 1 to 4 as solid lines once the width exceeds 1, so wide
  // dashed pens are built from explicit dash lengths.
  if (nStyle >= 1 && nStyle <= 4 && nWidth > 1) {
    const DWORD w = (DWORD)nWidth;
    DWORD dashes[6];
    int nDashes = 0;
    switch (nStyle) {
      // Dashes and gaps alternate and grow with the width: style 1 at width 3 gives dashes of 6
      // and gaps of 12. A dash of 1 is a dot, which the square end caps lengthen by half the pen
      // width on both sides.
      case 1: dashes[0] = 2 * w; dashes[1] = 4 * w; nDashes = 2; break;
      case 2: dashes[0] = 1; dashes[1] = 3 * w; nDashes = 2; break;
      case 3: dashes[0] = 2 * w; dashes[1] = 4 * w; dashes[2] = 1; dashes[3] = 4 * w; nDashes = 4; break;
      default:
        dashes[0] = 2 * w; dashes[1] = 3 * w; dashes[2] = 1; dashes[3] = 3 * w; dashes[4] = 1; dashes[5] = 3 * w;
        nDashes = 6;
        break;
    }
    LOGBRUSH lb = {BS_SOLID, cr, 0};
    pPen->CreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_SQUARE, nWidth, &lb, nDashes, dashes);
  } else {
    pPen->CreatePen(nStyle, nWidth, cr);
  }
  m_pens.SetAt(key, pPen);
  return pPen;
}

HFONT SRGraph::GetFont(LPCSTR lpszFace, int nHeight, int nFlags, int nAngle, CDC* pDC, const LOGFONTA* pLogFont) {
  const int nDpi = pDC != NULL ? std::max(SRGraphDeviceCaps(pDC, LOGPIXELSY), 1) : 96;
  // Zero or positive heights are points and become negative pixel heights, which Windows reads as
  // character height: 12 points at 96 dpi give -16. A negative height is taken as pixels already.
  if (nHeight >= 0) nHeight = -MulDiv(nHeight, nDpi, 72);
  // Fonts stop at a thousand pixels (scaled for printers), as the fitting of texts does: a
  // stored size far beyond that only makes the platform render giant glyphs for minutes.
  const int nTallest = 1000 * std::max(nDpi / 96, 1);
  if (nHeight < -nTallest || nHeight > nTallest) nHeight = nHeight < 0 ? -nTallest : nTallest;
  CString strKey;
  // Nothing from pLogFont goes into the key, so callers that pass different ones must tell them
  // apart by face name, height, flags or angle.
  strKey.Format("%s,%x,%x,%d", lpszFace != NULL ? lpszFace : "", nHeight, nFlags, nAngle);
  void* p;
  if (m_fonts.Lookup(strKey, p)) return (HFONT)p;
  LOGFONTA lf;
  if (pLogFont != NULL) {
    lf = *pLogFont;
    lf.lfHeight = nHeight;
  } else {
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = nHeight;
    // nFlags holds bold, italic, underline and strikeout from bit 0 up, so 5 means bold and
    // underlined.
    lf.lfWeight = (nFlags & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (BYTE)((nFlags >> 1) & 1);
    lf.lfUnderline = (BYTE)((nFlags >> 2) & 1);
    lf.lfStrikeOut = (BYTE)((nFlags >> 3) & 1);
    // Windows counts these angles in tenths of a degree, so 45 becomes 450.
    lf.lfEscapement = lf.lfOrientation = nAngle * 10;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lstrcpynA(lf.lfFaceName, lpszFace != NULL ? lpszFace : "", 31);
  }
  HFONT hFont = ::CreateFontIndirectA(&lf);
  // A failed creation is not stored, so the next request tries again.
  if (hFont != NULL) m_fonts.SetAt(strKey, hFont);
  return hFont;
}

// Looks for the name among the shapes already made, then among the stock shapes, and last as a
// resource or file. pOut is set only on success, and the shape stays owned by the chart.
int SRGraph::GetShape(LPCSTR lpszName, LPCSTR lpszResourceType, SRGCompiledPolygon*& pOut, double dScale) {
  if (lpszName == NULL) lpszName = "";
  SRGCompiledPolygon* pShape = NULL;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != NULL && pShape == NULL;) {
    SRGCompiledPolygon* p = static_cast<SRGCompiledPolygon*>(m_shapes.GetNext(pos));
    if (p->GetName() == lpszName) pShape = p;
  }
  const size_t nPrefix = strlen(SRG_STOCK_SHAPE_PREFIX);
  if (pShape == NULL && strncmp(lpszName, SRG_STOCK_SHAPE_PREFIX, nPrefix) == 0) {
    pShape = new SRGCompiledPolygon(StockIndex(lpszName + nPrefix));
    pShape->SetName(lpszName);
    m_shapes.AddTail(pShape);
  }
  if (pShape == NULL) pShape = LoadPolygon(lpszName, lpszResourceType);
  if (pShape == NULL) return 0;
  // The cached object itself is changed, not a copy, so a later call for the same name also
  // affects the shape an earlier caller holds.
  pShape->SetRotation(dScale);
  pOut = pShape;
  return 1;
}

namespace {

// The whole file as text, or NULL when it cannot be read whole.
char* ReadWholeFile(LPCSTR lpszName) {
  HANDLE h = ::CreateFileA(lpszName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) return NULL;
  LARGE_INTEGER size;
  char* pText = NULL;
  // Files of 16 MB (1 << 24 bytes) or more are refused, which also keeps the size within a DWORD.
  // The extra byte holds the closing null that sscanf needs.
  if (::GetFileSizeEx(h, &size) && size.QuadPart < (1 << 24)) {
    pText = (char*)malloc((size_t)size.QuadPart + 1);
    DWORD nRead = 0;
    if (pText != NULL && (!::ReadFile(h, pText, (DWORD)size.QuadPart, &nRead, NULL) || nRead != size.QuadPart)) {
      free(pText);
      pText = NULL;
    }
    if (pText != NULL) pText[size.QuadPart] = 0;
  }
  ::CloseHandle(h);
  return pText;
}

}  // namespace

void SRGraph::ParseShapeText(LPCSTR pszText, SRGCompiledPolygon& polygon) {
  int nCount = 0, nUsed = 0;
  // The %n field stores how many characters were read and does not count in sscanf's result. For
  // "3 0 0 10 0 5 8" the count is 3 and nUsed is 2, so the points start at the third character.
  if (sscanf(pszText, "%d %n", &nCount, &nUsed) < 1 || nCount < 0) RaiseChartException(19);
  const char* p = pszText + nUsed;
  for (int i = 0; i < nCount; i++) {
    float x, y;
    nUsed = 0;
    // Each pass reads one pair and moves on by its length. Fewer pairs than the count promises
    // raise code 19, while text after the last pair is ignored.
    if (sscanf(p, "%g %g %n", &x, &y, &nUsed) < 2) RaiseChartException(19);
    polygon.AddPoint(x, y);
    p += nUsed;
  }
}

SRGCompiledPolygon* SRGraph::LoadPolygon(LPCSTR lpszName, LPCSTR lpszResourceType) {
  char* pText = NULL;
  HMODULE hModule = AfxGetResourceHandle();
  // The resource is tried only when both a type and a name are given; when it is not found,
  // lpszName is read as a file name.
  HRSRC hRes = (lpszResourceType != NULL && *lpszResourceType != 0 && *lpszName != 0)
                   ? ::FindResourceA(hModule, lpszName, lpszResourceType) : NULL;
  if (hRes != NULL) {
    DWORD nSize = ::SizeofResource(hModule, hRes);
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    const void* pData = hData != NULL ? ::LockResource(hData) : NULL;
    if (pData != NULL) {
      pText = (char*)malloc(nSize + 1);
      if (pText != NULL) {
        memcpy(pText, pData, nSize);
        pText[nSize] = 0;
      }
    }
  } else {
    pText = ReadWholeFile(lpszName);
  }
  if (pText == NULL) RaiseChartException(19);
  SRGCompiledPolygon* pShape = new SRGCompiledPolygon;
  try {
    ParseShapeText(pText, *pShape);
  } catch (...) {
    free(pText);
    delete pShape;
    throw;
  }
  free(pText);
  // The name is what GetShape searches by, and the shape joins the list only after a complete
  // parse.
  pShape->SetName(lpszName);
  m_shapes.AddTail(pShape);
  return pShape;
}

void SRGraph::CreateDefaultPalette(CPalette* pPalette) {
  if (pPalette == NULL || pPalette->GetSafeHandle() != NULL) return;
  struct {
    WORD wVersion;
    WORD wCount;
    PALETTEENTRY entries[256];
  } pal;
  pal.wVersion = 0x300;
  pal.wCount = 256;
  for (int i = 0; i < 256; i++) {
    // The index is split into 3 bits red, 3 bits green and 2 bits blue, each spread over 0 to 255:
    // 79 gives red 255, green 36 and blue 85.
    pal.entries[i].peRed = (BYTE)((i & 7) * 255 / 7);
    pal.entries[i].peGreen = (BYTE)(((i >> 3) & 7) * 255 / 7);
    pal.entries[i].peBlue = (BYTE)(((i >> 6) & 3) * 255 / 3);
    pal.entries[i].peFlags = 0;
  }
  pPalette->CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal));
}

// ---- archive ----------------------------------------------------------------------------

void SRGraph::SerializeComponents(CArchive& ar) {
  if (ar.IsStoring()) {
    ChartSerializeOwnedList(m_components, ar, RUNTIME_CLASS(SRGraphComponent));
    return;
  }
  // Loaded into a list of its own first: a refused archive leaves the chart as it was.
  CObList loaded;
  try {
    ChartSerializeOwnedList(loaded, ar, RUNTIME_CLASS(SRGraphComponent));
  } catch (...) {
    ChartDeleteAll(loaded);
    throw;
  }
  ChartDeleteAll(m_components);
  while (!loaded.IsEmpty()) {
    SRGraphComponent* p = static_cast<SRGraphComponent*>(loaded.RemoveHead());
    p->SetGraph(this);
    m_components.AddTail(static_cast<CObject*>(p));
  }
  m_nLayoutDirty = 1;
}

void SRGraph::Serialize(CArchive& ar) {
  // Loading and storing share this order, so a new field must go at the same place in both
  // branches. The groups are written here and not by the manager's own Serialize, and the default
  // data style is not stored.
  SerializeComponents(ar);
  m_style.Serialize(ar);
  if (m_pDataManager == NULL) {
    // A chart without a manager gets an owned plain one, also when storing, since the header texts
    // and groups are reached through it.
    m_pDataManager = new SRGDataManager;
    m_nOwnsDataManager = 1;
  }
  m_pDataManager->GetChartAnnotations()->Serialize(ar);
  CObList* pGroups = m_pDataManager->GetGroups();
  if (ar.IsStoring()) {
    ar << m_nBuffered << m_nDataEmpty << m_pDataManager->GetCurrentGroup() << (int)pGroups->GetCount();
    for (POSITION pos = pGroups->GetHeadPosition(); pos != NULL;) pGroups->GetNext(pos)->Serialize(ar);
    ar << m_nComponentDefault;
    return;
  }
  int nCurrent, nGroups;
  ar >> m_nBuffered >> m_nDataEmpty >> nCurrent >> nGroups;
  m_pDataManager->SetCurrentGroup(nCurrent);
  ChartDeleteAll(*pGroups);  // the header texts just loaded stay
  m_pDataManager->ResetCursor();
  if (nGroups < 0) ChartThrowBadValue(ar);
  // Each group needs at least 106 bytes, so a count of 10 with fewer than 1060 bytes left is
  // refused before the first group is built.
  if (nGroups > 0) ChartCheckBytesLeft(ar, (ULONGLONG)nGroups * kMinGroupArchiveBytes);
  for (int g = 0; g < nGroups; g++) {
    SRGraphDataList* pGroup = m_pDataManager->NewGroup();
    try {
      // NewGroup of a dynamic manager starts with a buffer, which is dropped so that the stored
      // items come first.
      pGroup->DeleteItems();
      pGroup->Serialize(ar);
      pGroups->AddTail(static_cast<CObject*>(pGroup));
    } catch (...) {
      delete pGroup;
      throw;
    }
  }
  m_pDataManager->ResetCursor();
  ar >> m_nComponentDefault;
  m_nLayoutDirty = 1;
}
