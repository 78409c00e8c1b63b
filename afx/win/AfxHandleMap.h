// AfxHandleMap.h - per-thread maps from Win32 handles to the layer's wrapper objects.
//
// Design note
//   Every thread keeps one map per handle kind (windows, device contexts, GDI objects,
//   menus, and any kind another area registers). A map holds two tables:
//   - permanent: wrappers that the program owns (a CWnd it created or subclassed, a CPen
//     it created); the map only points at them;
//   - temporary: wrappers the map made itself for a handle it was asked about
//     (FromHandle); the map owns them and frees them when the thread becomes idle
//     (AfxDeleteTempMaps) unless temporary maps are locked.
//   Invariants:
//   1. A handle is in at most one of the two tables.
//   2. A temporary wrapper never owns its handle: freeing it detaches first, so the
//      window or object stays alive.
//   3. Temporary wrappers survive until the next idle of their thread (or thread end);
//      while AfxLockTempMaps is in force (a modal tracking loop that keeps such pointers)
//      they survive idle too.
//   4. Maps are per thread: a wrapper found on one thread is not seen by another.
#pragma once

#include <afx.h>

class CHandleMap {
public:
  // Makes a wrapper attached to h without owning it (invariant 2).
  typedef CObject* (*PFN_NEWTEMP)(HANDLE h);
  // Detaches the handle from a temporary wrapper and frees the wrapper.
  typedef void (*PFN_DELETETEMP)(CObject* pObject);

  CHandleMap(PFN_NEWTEMP pfnNew, PFN_DELETETEMP pfnDelete);
  ~CHandleMap();
  CHandleMap(const CHandleMap&) = delete;
  CHandleMap& operator=(const CHandleMap&) = delete;

  // The permanent wrapper, else a temporary one (made on first request); NULL for NULL.
  CObject* FromHandle(HANDLE h);
  CObject* LookupPermanent(HANDLE h) const;
  CObject* LookupTemporary(HANDLE h) const;
  void SetPermanent(HANDLE h, CObject* pPermOb);
  // Forgets the handle in both tables; a temporary wrapper of it is freed.
  void RemoveHandle(HANDLE h);
  void DeleteTemp();

private:
  struct Impl;
  Impl* m_pImpl;
  PFN_NEWTEMP m_pfnNew;
  PFN_DELETETEMP m_pfnDelete;
};

// Frees the temporary wrappers of the calling thread (unless locked, invariant 3).
void AFXAPI AfxDeleteTempMaps();
void AFXAPI AfxLockTempMaps();
BOOL AFXAPI AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);

// Another area with its own handle kind (image lists, ...) registers a function that
// frees its temporary wrappers of the calling thread; AfxDeleteTempMaps calls it.
typedef void (AFXAPI* AFX_PFN_DELETETEMPMAP)();
void AFXAPI AfxRegisterTempMapCleaner(AFX_PFN_DELETETEMPMAP pfn);

// The calling thread's maps of the window layer's handle kinds.
CHandleMap* AFXAPI afxMapHWND();
CHandleMap* AFXAPI afxMapHDC();
CHandleMap* AFXAPI afxMapHGDIOBJ();
CHandleMap* AFXAPI afxMapHMENU();
