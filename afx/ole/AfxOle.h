// AfxOle.h - OLE drag and drop over the system's ole32: COleDropTarget (a window's drop
// target), COleDataSource (the data a drag or the clipboard offers), COleDataObject (a
// reader of such data) and COleDropSource (the feedback of a drag in progress).
//
// Design note
//   Each class carries one small COM object of its own (IDropTarget, IDataObject,
//   IDropSource) whose reference count only guards the system's use of it: the C++ object
//   owns the COM object's life, and the COM object forwards to its owner while the owner
//   lives. A drop target answers in client coordinates of the window it is registered for.
//   Invariants:
//   1. A COleDropTarget is registered for at most one window; Revoke (or destruction)
//      unregisters it, after which the system calls nothing on it.
//   2. COleDataSource owns every global block cached in it and frees it on Empty or
//      destruction; GetData hands out a copy the receiver owns.
//   3. COleDataObject::GetGlobalData answers a block the caller owns (a copy when the
//      source keeps its own), or NULL when the data is not offered as global memory.
//   4. A drop target's effect never exceeds the effects the source allows.
//   States: drop target unregistered -> registered (Register) -> unregistered (Revoke);
//   during a drag over it: entered (OnDragEnter) -> over (OnDragOver)* -> left or dropped.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>
#include <ole2.h>

typedef DWORD DROPEFFECT;

// OleInitialize for the calling thread, once; FALSE when OLE cannot start.
BOOL AFXAPI AfxOleInit();

class COleDataObject {
public:
  COleDataObject();
  ~COleDataObject();
  void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
  LPDATAOBJECT Detach();
  void Release();
  LPDATAOBJECT GetIDataObject() const { return m_lpDataObject; }
  BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);

private:
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;
  LPDATAOBJECT m_lpDataObject;
  BOOL m_bAutoRelease;
};

class COleDropSource : public CCmdTarget {
public:
  COleDropSource();
  ~COleDropSource() override;
  // Esc cancels; the release of the button that started the drag drops.
  virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
  virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
  LPDROPSOURCE GetInterface();
  DWORD m_dwButtonDrop;  // MK_ button whose release drops (MK_LBUTTON by default)

private:
  class XDropSource;
  XDropSource* m_pX;
};

class COleDataSource : public CCmdTarget {
public:
  COleDataSource();
  ~COleDataSource() override;
  // The source owns hGlobal from now on; a second block of the same format replaces the first.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
  void Empty();
  // Runs the system's drag loop with this data; answers the effect the drop chose
  // (DROPEFFECT_NONE when cancelled or refused).
  DROPEFFECT DoDragDrop(DROPEFFECT dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, LPCRECT lpRectStartDrag = NULL,
                        COleDropSource* pDropSource = NULL);
  LPDATAOBJECT GetInterface();
  // The cached block of a format, still owned by the source; NULL when absent.
  HGLOBAL FindGlobalData(CLIPFORMAT cfFormat) const;
  int GetFormatCount() const { return (int)m_entries.GetSize(); }
  CLIPFORMAT GetFormat(int i) const { return m_entries[i].cf; }

private:
  struct Entry {
    CLIPFORMAT cf;
    HGLOBAL hGlobal;
  };
  class XDataObject;
  XDataObject* m_pX;
  CArray<Entry, const Entry&> m_entries;
};

class COleDropTarget : public CCmdTarget {
public:
  COleDropTarget();
  ~COleDropTarget() override;
  BOOL Register(CWnd* pWnd);
  void Revoke();
  CWnd* GetWindow() const { return m_pWnd; }
  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  // The interface the system calls; tests call it as the system would.
  LPDROPTARGET GetInterface();

private:
  class XDropTarget;
  XDropTarget* m_pX;
  CWnd* m_pWnd;
  BOOL m_bRegistered;
};
