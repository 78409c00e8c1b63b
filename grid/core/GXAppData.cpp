/*
 * Keeps the state that a whole module shares in one CGXAppData object, handed out by GXGetAppData:
 * feature slots, the registry of grids per shared object and the splitter-like parent classes. The
 * date, time and drop-down functions read that object on each call, so a newly installed feature
 * takes effect at once. Installed features are owned and deleted here, while registered grids and
 * shared objects are held by pointer only. System colours live apart, in a GX_SYS_DATA per thread.
 */
#include "GXAppData.h"

#include <afxext.h>
#include <afxwin.h>

#include <utility>

#include "GXControlFactory.h"
#include "GXCoveredCellPool.h"
#include "GXLongOperation.h"
#include "GXRes.h"

CGXAppData::CGXAppData()
    : m_bInitDone(FALSE), m_uiClipboardFormat(0), m_wSystemVersion(0), m_bNotNT(FALSE), m_bNewShell(FALSE),
      m_bOldShell(FALSE), m_bOldSystem(FALSE), m_bDropDownTransition(FALSE), m_nDefaultStoreType(1),
      m_pControlFactory(NULL), m_pSheetNaming(NULL), m_pGridHooks{NULL, NULL}, m_ParentClasses(10),
      m_mapGridUsers(10), m_pCoveredCellPoolImp(NULL), m_pSpanCellPoolImp(NULL), m_pDelayedRangePoolImp(NULL),
      m_pPrintDeviceImp(NULL), m_pStyleCompareSubsetImp(NULL), m_pStyleSerializeImp(NULL), m_pDocSerializeImp(NULL),
      m_pGridProfileImp(NULL), m_pParamCopyOperatorImp(NULL), m_pSortMoveDataImp(NULL), m_pDrawRotatedTextImp(NULL),
      m_pDateTimeImp(NULL), m_pDataCopyMoveCellsImp(NULL), m_pLongOperationImp(NULL), m_pVX5CompatibleImp(NULL),
      m_pNumberFormattingImp(NULL), m_nGridLinePlacement(0), m_wGridLineStyle(0) {
  lstrcpyA(m_cDecimalSeparator, ".");
  lstrcpyA(m_cThousandSeparator, ",");
}

// DeleteAll leaves the user registry alone, so its lists are freed here; the grids they point to
// are not touched.
CGXAppData::~CGXAppData() {
  DeleteAll();
  for (POSITION pos = m_mapGridUsers.GetStartPosition(); pos != NULL;) {
    void* key;
    void* pList;
    m_mapGridUsers.GetNextAssoc(pos, key, pList);
    delete static_cast<CPtrList*>(pList);
  }
  m_mapGridUsers.RemoveAll();
}

// Takes the pointer by reference so that the slot itself becomes NULL, which lets DeleteAll run
// again from the destructor without deleting twice.
template <class T>
static void DeleteSlot(T*& p) {
  delete p;
  p = NULL;
}

void CGXAppData::DeleteAll() {
  DeleteSlot(m_pControlFactory);
  DeleteSlot(m_pSheetNaming);
  DeleteSlot(m_pGridHooks[0]);
  DeleteSlot(m_pGridHooks[1]);
  DeleteSlot(m_pCoveredCellPoolImp);
  DeleteSlot(m_pSpanCellPoolImp);
  DeleteSlot(m_pDelayedRangePoolImp);
  DeleteSlot(m_pPrintDeviceImp);
  DeleteSlot(m_pStyleCompareSubsetImp);
  DeleteSlot(m_pStyleSerializeImp);
  DeleteSlot(m_pDocSerializeImp);
  DeleteSlot(m_pGridProfileImp);
  DeleteSlot(m_pParamCopyOperatorImp);
  DeleteSlot(m_pSortMoveDataImp);
  DeleteSlot(m_pDrawRotatedTextImp);
  DeleteSlot(m_pDateTimeImp);
  DeleteSlot(m_pDataCopyMoveCellsImp);
  DeleteSlot(m_pLongOperationImp);
  DeleteSlot(m_pVX5CompatibleImp);
  DeleteSlot(m_pNumberFormattingImp);
  m_ParentClasses.RemoveAll();
  m_bInitDone = FALSE;
}

// Appends without looking for duplicates: a grid registered twice for one object is listed twice,
// and RemoveGridUser takes out both entries.
void CGXAppData::AddGridUser(void* pObject, CGXGridCore* pGrid) {
  if (pObject == NULL) return;
  void* pv = NULL;
  CPtrList* pList;
  if (m_mapGridUsers.Lookup(pObject, pv)) {
    pList = static_cast<CPtrList*>(pv);
  } else {
    pList = new CPtrList(10);
    m_mapGridUsers.SetAt(pObject, pList);
  }
  pList->AddTail(pGrid);
}

CGXGridCore* CGXAppData::GetFirstGridUser(void* pObject) const {
  void* pv = NULL;
  if (pObject == NULL || !m_mapGridUsers.Lookup(pObject, pv)) return NULL;
  CPtrList* pList = static_cast<CPtrList*>(pv);
  return pList->IsEmpty() ? NULL : static_cast<CGXGridCore*>(pList->GetHead());
}

// Works in two passes, because removing keys during the walk would disturb the map's iteration.
// The first strips the grid from the lists and notes keys left without users, the second deletes
// those lists and keys.
void CGXAppData::RemoveGridUser(CGXGridCore* pGrid) {
  CPtrArray empty;
  for (POSITION pos = m_mapGridUsers.GetStartPosition(); pos != NULL;) {
    void* key;
    void* pv;
    m_mapGridUsers.GetNextAssoc(pos, key, pv);
    CPtrList* pList = static_cast<CPtrList*>(pv);
    for (POSITION p = pList->GetHeadPosition(); p != NULL;) {
      POSITION cur = p;
      // GetNext moves p on before the removal, so p stays valid once cur is freed.
      if (pList->GetNext(p) == pGrid) pList->RemoveAt(cur);
    }
    if (pList->IsEmpty()) empty.Add(key);
  }
  for (INT_PTR i = 0; i < empty.GetSize(); ++i) {
    void* pv = NULL;
    m_mapGridUsers.Lookup(empty[i], pv);
    delete static_cast<CPtrList*>(pv);
    m_mapGridUsers.RemoveKey(empty[i]);
  }
}

void CGXAppData::RegisterParentClass(CRuntimeClass* pClass) {
  if (pClass != NULL && m_ParentClasses.Find(pClass) == NULL) m_ParentClasses.AddTail(pClass);
}

// Tests only the immediate parent window, against the classes in the order they were registered; a
// class derived from a registered one matches too.
CWnd* CGXAppData::FindRegisteredParent(CWnd* pWnd) const {
  for (POSITION pos = m_ParentClasses.GetHeadPosition(); pos != NULL;) {
    CRuntimeClass* pClass = static_cast<CRuntimeClass*>(m_ParentClasses.GetNext(pos));
    if (CWnd* pParent = GXFindParentOfClass(pWnd, pClass, TRUE)) return pParent;
  }
  return NULL;
}

CGXAppData* AFXAPI GXGetAppData() {
  static CGXAppData appData;
  return &appData;
}

CWnd* AFXAPI GXFindParentOfClass(CWnd* pWnd, CRuntimeClass* pClass, BOOL bDirect) {
  if (pWnd == NULL || pWnd->m_hWnd == NULL) return NULL;
  CWnd* pParent = pWnd->GetParent();
  if (pParent == NULL || !pParent->IsKindOf(pClass)) return NULL;
  if (bDirect) return pParent;
  // Without the direct test the parent counts only while no ancestor is minimised.
  for (HWND h = ::GetParent(pWnd->m_hWnd); h != NULL; h = ::GetParent(h))
    if (::IsIconic(h)) return NULL;
  return pParent;
}

CWnd* AFXAPI GXGetActiveView() {
  CWnd* pMain = AfxGetMainWnd();
  CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pMain);
  if (pFrame == NULL) return NULL;
  if (CView* pView = pFrame->GetActiveView()) return pView;
  // An MDI main frame normally has no view of its own, so its active child frame is asked.
  CFrameWnd* pChild = pFrame->GetActiveFrame();
  return pChild != NULL ? pChild->GetActiveView() : NULL;
}

void AFXAPI GXSetDropDownTransition(BOOL b) { GXGetAppData()->m_bDropDownTransition = b; }
BOOL AFXAPI GXGetDropDownTransition() { return GXGetAppData()->m_bDropDownTransition; }

static CGXAbstractDateTimeImp* DateTimeFeature() {
  return dynamic_cast<CGXAbstractDateTimeImp*>(GXGetAppData()->m_pDateTimeImp);
}

void AFXAPI GXRefreshLocaleSettings() {
  if (CGXAbstractDateTimeImp* p = DateTimeFeature()) p->RefreshLocaleSettings();
}

static char LocaleTimeSeparator() {
  char buf[8] = {0};
  // The returned length counts the closing NUL, so above 1 means at least one character; only the
  // first is used.
  if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, buf, sizeof(buf)) > 1 && buf[0] != 0) return buf[0];
  return ':';
}

int AFXAPI GXGetShortDateOrder(int nKind, int& nFirst, int& nSecond) {
  CGXAbstractDateTimeImp* p = DateTimeFeature();
  if (p == NULL) return 3;
  // Both outs start from a value that is no field index, which shows afterwards whether the
  // feature wrote them.
  const int kUntouched = -0x7FFF;
  nFirst = nSecond = kUntouched;
  const int nOrder = p->GetShortDateOrder(nKind, nFirst, nSecond);
  if (nFirst != kUntouched && nSecond != kUntouched && nOrder >= 0 && nOrder <= 2) return nOrder;
  // The feature gave no order: the locale's.
  char buf[4] = {0};
  // LOCALE_IDATE arrives as a digit in text: "1" gives '1' - '0' = 1, and row 1 of kFields sets
  // nFirst to 0 (day) and nSecond to 1 (month). A failed call or a value outside 0 to 2 becomes 0,
  // month before day.
  int nLocale = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDATE, buf, sizeof(buf)) > 1 ? buf[0] - '0' : 0;
  if (nLocale < 0 || nLocale > 2) nLocale = 0;
  static const int kFields[3][2] = {{1, 0}, {0, 1}, {2, 1}};
  nFirst = kFields[nLocale][0];
  nSecond = kFields[nLocale][1];
  return nLocale;
}

// The locale is asked only when an installed feature answers NUL; without a feature the result is
// ':'.
char AFXAPI GXGetTimeSeparator(int nKind) {
  CGXAbstractDateTimeImp* p = DateTimeFeature();
  const char c = p != NULL ? p->GetTimeSeparator(nKind) : ':';
  return c != 0 ? c : LocaleTimeSeparator();
}

GX_SYS_DATA::GX_SYS_DATA() : m_nSysColors(0), m_cxBorder(2), m_cyBorder(2), m_bNewLook(TRUE), m_bFlatLook(FALSE) {
  // The layer targets Windows 4 and later only: 3-D borders are two pixels wide.
  m_hcurArrow = ::LoadCursorA(NULL, MAKEINTRESOURCEA(32512));
  UpdateSysColors();
}

void GX_SYS_DATA::UpdateSysColors() {
  for (int i = 0; i < nCachedColors; ++i) m_clrSysColors[i] = ::GetSysColor(i);
  m_nSysColors = nCachedColors;
  clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
  clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
  clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
  clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
  clr3DDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  clrWindow = ::GetSysColor(COLOR_WINDOW);
  clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
  clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  // Black, dark grey, light grey and white of the bitmaps become the button text, shadow,
  // face and highlight colours.
  for (auto& b : {std::make_pair(&m_bmpDropDown, GX_IDB_DROPDOWN), std::make_pair(&m_bmpDropDownDisabled, GX_IDB_DROPDOWN_DISABLED)}) {
    // The old bitmap must go before a new one is attached to the same object, or its handle would
    // leak at each colour change. After a failed load the object stays empty.
    b.first->DeleteObject();
    if (!b.first->LoadMappedBitmap(b.second)) TRACE("grid: bitmap %d is missing\n", b.second);
  }
}

COLORREF GX_SYS_DATA::GetSysColor(int nIndex) const {
  // Checked first, because a negative index would pass the next test and read before the array.
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex < m_nSysColors) return m_clrSysColors[nIndex];
  return ::GetSysColor(nIndex);
}

// Each thread gets its own object, built at its first GetData call, so UpdateSysColors refreshes
// the calling thread's cache only.
static CThreadLocal<GX_SYS_DATA> _gxSysData;

GX_SYS_DATA* AFXAPI GXGetSysData() { return _gxSysData.GetData(); }

static CString _gxLastMissingFeature;

void AFXAPI GXFeatureNotAvailable(LPCSTR pszFeature) {
  // Keeps a copy of the name; a pointer from GXGetLastMissingFeature should not be held past the
  // next call here.
  _gxLastMissingFeature = pszFeature;
  CString msg;
  msg.Format("grid: %s not available\n", pszFeature);
  ::OutputDebugStringA(msg);
}

LPCSTR AFXAPI GXGetLastMissingFeature() { return _gxLastMissingFeature; }
