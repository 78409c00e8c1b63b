// AfxHandleMap.cpp - per-thread handle maps and the window layer's thread state.
#include "afxwin.h"
#include "AfxWinImpl.h"

#include <unordered_map>
#include <vector>

// Finds the wrapper object for a Win32 handle and keeps the window layer's state for each thread.
// A request goes through thread-local data to one CHandleMap, which answers from the permanent
// table, then from the temporary one, and otherwise has its callback build a new wrapper. A
// temporary wrapper whose handle is removed or gains a permanent owner is moved to the retired
// list, and both groups are freed by DeleteTemp. AfxDeleteTempMaps runs that sweep over the four
// maps and then calls the registered cleaners, unless a lock count holds it off. The cleaner list
// is shared by all threads, so it is touched under the global lock.
struct CHandleMap::Impl {
  std::unordered_map<HANDLE, CObject*> permanent;
  std::unordered_map<HANDLE, CObject*> temporary;
  // Temporary wrappers whose handle left the map; callers may still hold them until idle.
  std::vector<CObject*> retired;
};

CHandleMap::CHandleMap(PFN_NEWTEMP pfnNew, PFN_DELETETEMP pfnDelete)
    : m_pImpl(new Impl), m_pfnNew(pfnNew), m_pfnDelete(pfnDelete) {}

CHandleMap::~CHandleMap() {
  // The delete callbacks may look handles up again, so they run while m_pImpl still exists.
  // Permanent objects are not deleted, because the map only points at them.
  DeleteTemp();
  delete m_pImpl;
}

CObject* CHandleMap::FromHandle(HANDLE h) {
  if (h == NULL) return NULL;
  if (CObject* p = LookupPermanent(h)) return p;
  if (CObject* p = LookupTemporary(h)) return p;
  CObject* pTemp = m_pfnNew(h);
  m_pImpl->temporary[h] = pTemp;
  return pTemp;
}

CObject* CHandleMap::LookupPermanent(HANDLE h) const {
  auto it = m_pImpl->permanent.find(h);
  return it == m_pImpl->permanent.end() ? NULL : it->second;
}

CObject* CHandleMap::LookupTemporary(HANDLE h) const {
  auto it = m_pImpl->temporary.find(h);
  return it == m_pImpl->temporary.end() ? NULL : it->second;
}

void CHandleMap::SetPermanent(HANDLE h, CObject* pPermOb) {
  // A temporary wrapper handed out earlier stays valid until idle, but the handle now
  // belongs to the permanent object (invariant 1).
  auto it = m_pImpl->temporary.find(h);
  if (it != m_pImpl->temporary.end()) {
    m_pImpl->retired.push_back(it->second);
    m_pImpl->temporary.erase(it);
  }
  m_pImpl->permanent[h] = pPermOb;
}

// A temporary wrapper is retired here, not freed at once, so pointers to it last until the next
// DeleteTemp. The entry itself must go, because Windows may reuse the handle value for another
// object.
void CHandleMap::RemoveHandle(HANDLE h) {
  m_pImpl->permanent.erase(h);
  auto it = m_pImpl->temporary.find(h);
  if (it != m_pImpl->temporary.end()) {
    m_pImpl->retired.push_back(it->second);
    m_pImpl->temporary.erase(it);
  }
}

void CHandleMap::DeleteTemp() {
  // Deleting a wrapper may look handles up again; move the table out first.
  std::unordered_map<HANDLE, CObject*> temp;
  // A wrapper that a callback requests during the loops lands in the fresh table and stays until
  // the next call.
  temp.swap(m_pImpl->temporary);
  std::vector<CObject*> retired;
  retired.swap(m_pImpl->retired);
  for (auto& entry : temp) m_pfnDelete(entry.second);
  for (CObject* p : retired) m_pfnDelete(p);
}

// ---- thread state ------------------------------------------------------------------------
namespace {
CObject* NewTempWnd(HANDLE h) {
  CWnd* p = new CWnd;
  // The member is set directly instead of through Attach, which would enter the wrapper as
  // permanent.
  p->m_hWnd = (HWND)h;
  return p;
}
void DeleteTempWnd(CObject* p) {
  static_cast<CWnd*>(p)->m_hWnd = NULL;
  delete p;
}
CObject* NewTempDC(HANDLE h) {
  CDC* p = new CDC;
  p->m_hDC = p->m_hAttribDC = (HDC)h;
  return p;
}
void DeleteTempDC(CObject* p) {
  static_cast<CDC*>(p)->m_hDC = static_cast<CDC*>(p)->m_hAttribDC = NULL;
  delete p;
}
// A temporary GDI wrapper has the class of its object, so the typed FromHandle
// functions (CPen::FromHandle, ...) return an object of the right class.
CObject* NewTempGdiObject(HANDLE h) {
  CGdiObject* p;
  // The class is chosen once, when the wrapper is made; later lookups return the same object. An
  // invalid handle gives type 0 and falls to the plain CGdiObject.
  switch (::GetObjectType((HGDIOBJ)h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: p = new CPen; break;
    case OBJ_BRUSH: p = new CBrush; break;
    case OBJ_FONT: p = new CFont; break;
    case OBJ_BITMAP: p = new CBitmap; break;
    case OBJ_REGION: p = new CRgn; break;
    case OBJ_PAL: p = new CPalette; break;
    default: p = new CGdiObject; break;
  }
  p->m_hObject = (HGDIOBJ)h;
  return p;
}
void DeleteTempGdiObject(CObject* p) {
  static_cast<CGdiObject*>(p)->m_hObject = NULL;
  delete p;
}
CObject* NewTempMenu(HANDLE h) {
  CMenu* p = new CMenu;
  p->m_hMenu = (HMENU)h;
  return p;
}
void DeleteTempMenu(CObject* p) {
  // With a NULL handle the CMenu destructor finds nothing to destroy, so the real menu survives
  // its wrapper.
  static_cast<CMenu*>(p)->m_hMenu = NULL;
  delete p;
}

class CWinThreadData : public CNoTrackObject {
public:
  CWinThreadData()
      : mapHWND(NewTempWnd, DeleteTempWnd),
        mapHDC(NewTempDC, DeleteTempDC),
        mapHGDIOBJ(NewTempGdiObject, DeleteTempGdiObject),
        mapHMENU(NewTempMenu, DeleteTempMenu) {
    // Zero means no hook and no temporary-map lock. The struct must stay plain data, since this
    // overwrites all its bytes.
    ZeroMemory(&state, sizeof(state));
  }
  ~CWinThreadData() override {
    if (state.m_hHookOldCbtFilter != NULL) ::UnhookWindowsHookEx(state.m_hHookOldCbtFilter);
  }
  AFX_WIN_THREAD_STATE state;
  CHandleMap mapHWND;
  CHandleMap mapHDC;
  CHandleMap mapHGDIOBJ;
  CHandleMap mapHMENU;
};

// Made on first use: window objects may be created during static construction, before
// this file's globals would be.
CThreadLocal<CWinThreadData>& ThreadData() {
  // The object is never deleted, so wrappers destroyed late in program exit can still reach their
  // maps.
  static CThreadLocal<CWinThreadData>* s_pData = new CThreadLocal<CWinThreadData>;
  return *s_pData;
}

std::vector<AFX_PFN_DELETETEMPMAP>& TempMapCleaners() {
  static std::vector<AFX_PFN_DELETETEMPMAP> s_cleaners;
  return s_cleaners;
}
}  // namespace

AFX_WIN_THREAD_STATE* AFXAPI AfxGetWinThreadState() { return &ThreadData().GetData()->state; }

AFX_WIN_THREAD_STATE* AFXAPI _AfxGetWinThreadStateNA() {
  CWinThreadData* pData = ThreadData().GetDataNA();
  return pData != NULL ? &pData->state : NULL;
}

CHandleMap* AFXAPI afxMapHWND() { return &ThreadData().GetData()->mapHWND; }
CHandleMap* AFXAPI afxMapHDC() { return &ThreadData().GetData()->mapHDC; }
CHandleMap* AFXAPI afxMapHGDIOBJ() { return &ThreadData().GetData()->mapHGDIOBJ; }
CHandleMap* AFXAPI afxMapHMENU() { return &ThreadData().GetData()->mapHMENU; }

void AFXAPI AfxRegisterTempMapCleaner(AFX_PFN_DELETETEMPMAP pfn) {
  AfxLockGlobals();
  TempMapCleaners().push_back(pfn);
  AfxUnlockGlobals();
}

void AFXAPI AfxDeleteTempMaps() {
  CWinThreadData* pData = ThreadData().GetDataNA();
  // This return also skips the registered cleaners, so one lock holds back their wrappers too.
  if (pData == NULL || pData->state.m_nTempMapLock != 0) return;
  pData->mapHWND.DeleteTemp();
  pData->mapHDC.DeleteTemp();
  pData->mapHGDIOBJ.DeleteTemp();
  pData->mapHMENU.DeleteTemp();
  AfxLockGlobals();
  // The cleaners run from a copy, outside the lock, so one of them may register another; the new
  // one first runs in the next sweep.
  std::vector<AFX_PFN_DELETETEMPMAP> cleaners = TempMapCleaners();
  AfxUnlockGlobals();
  for (AFX_PFN_DELETETEMPMAP pfn : cleaners) pfn();
}

void AFXAPI AfxLockTempMaps() { ++AfxGetWinThreadState()->m_nTempMapLock; }

BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps) {
  AFX_WIN_THREAD_STATE* pState = AfxGetWinThreadState();
  // Locks nest: with a count of 2 the first unlock returns FALSE and the second frees the wrappers
  // and returns TRUE. The count must reach 0 before AfxDeleteTempMaps is called, or that function
  // would return early. An unmatched unlock leaves the count at 0.
  if (pState->m_nTempMapLock > 0 && --pState->m_nTempMapLock == 0) {
    if (bDeleteTemps) AfxDeleteTempMaps();
    return TRUE;
  }
  return FALSE;
}
