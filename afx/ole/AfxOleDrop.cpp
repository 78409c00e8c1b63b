// AfxOleDrop.cpp - COleDropTarget (IDropTarget for a registered window) and COleDropSource
// (IDropSource of a drag this thread runs).
#include "AfxOle.h"
#include "AfxOleUnknown.h"

// ---- COleDropSource -------------------------------------------------------------------
class COleDropSource::XDropSource : public CAfxOleUnknown<IDropSource> {
public:
  explicit XDropSource(COleDropSource* pOwner) : CAfxOleUnknown(IID_IDropSource), m_pOwner(pOwner) {}
  // Null once the owner is destroyed; a drag that still asks is then told to cancel.
  COleDropSource* m_pOwner;

  STDMETHODIMP QueryContinueDrag(BOOL bEsc, DWORD dwKeyState) override {
    return m_pOwner != NULL ? m_pOwner->QueryContinueDrag(bEsc, dwKeyState) : DRAGDROP_S_CANCEL;
  }
  STDMETHODIMP GiveFeedback(DWORD dwEffect) override {
    return m_pOwner != NULL ? m_pOwner->GiveFeedback(dwEffect) : DRAGDROP_S_USEDEFAULTCURSORS;
  }

private:
  virtual ~XDropSource() {}
};

COleDropSource::COleDropSource() : m_dwButtonDrop(MK_LBUTTON), m_pX(new XDropSource(this)) {}

COleDropSource::~COleDropSource() {
  // Cleared before Release because ole32 or another holder may keep the COM object alive longer
  // than this one.
  m_pX->m_pOwner = NULL;
  m_pX->Release();
}

LPDROPSOURCE COleDropSource::GetInterface() { return m_pX; }

// Escape is tested first, so it wins even when the button is released at the same moment. After
// that only the m_dwButtonDrop bit counts: with the default MK_LBUTTON, a drag made with the right
// button alone would drop on the first call, so such a drag needs MK_RBUTTON set beforehand.
SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  if (bEscapePressed) return DRAGDROP_S_CANCEL;
  if (!(dwKeyState & m_dwButtonDrop)) return DRAGDROP_S_DROP;
  return S_OK;
}

// Leaves the choice of cursor for each effect to ole32.
SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

// ---- COleDropTarget -------------------------------------------------------------------
class COleDropTarget::XDropTarget : public CAfxOleUnknown<IDropTarget> {
public:
  explicit XDropTarget(COleDropTarget* pOwner) : CAfxOleUnknown(IID_IDropTarget), m_pOwner(pOwner) {}
  COleDropTarget* m_pOwner;
  COleDataObject m_data;  // the data of the drag in progress

  STDMETHODIMP DragEnter(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override {
    if (pdwEffect == NULL) return E_INVALIDARG;
    // pdwEffect is both input and output: the allowed effects are saved before it is set to NONE,
    // so every later early return or exception reports a refusal.
    const DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    // Lets go of data left from an earlier drag that ended without a leave or drop.
    m_data.Release();
    if (pData == NULL) return E_INVALIDARG;
    // This reference is the one that m_data gives back in its Release; the caller's own reference
    // is untouched.
    pData->AddRef();
    m_data.Attach(pData, TRUE);
    CWnd* pWnd = Window();
    if (pWnd == NULL) return S_OK;
    try {
      *pdwEffect = m_pOwner->OnDragEnter(pWnd, &m_data, dwKeyState, ToClient(pWnd, pt)) & dwAllowed;
    } catch (CException* e) {
      // A framework exception must not cross the COM boundary. The assignment did not happen, so
      // the effect stays NONE.
      e->Delete();
    }
    return S_OK;
  }
  STDMETHODIMP DragOver(DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override {
    if (pdwEffect == NULL) return E_INVALIDARG;
    const DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    CWnd* pWnd = Window();
    if (pWnd == NULL || m_data.GetIDataObject() == NULL) return S_OK;
    try {
      *pdwEffect = m_pOwner->OnDragOver(pWnd, &m_data, dwKeyState, ToClient(pWnd, pt)) & dwAllowed;
    } catch (CException* e) {
      e->Delete();
    }
    return S_OK;
  }
  STDMETHODIMP DragLeave() override {
    CWnd* pWnd = Window();
    try {
      if (pWnd != NULL) m_pOwner->OnDragLeave(pWnd);
    } catch (CException* e) {
      e->Delete();
    }
    // Done outside the try block so that the data is released even when the handler throws.
    m_data.Release();
    return S_OK;
  }
  STDMETHODIMP Drop(IDataObject* pData, DWORD dwKeyState, POINTL pt, DWORD* pdwEffect) override {
    if (pdwEffect == NULL) return E_INVALIDARG;
    const DWORD dwAllowed = *pdwEffect;
    *pdwEffect = DROPEFFECT_NONE;
    // Usually this is the object DragEnter already holds, and that reference is kept. A different
    // one replaces it, and a null pData falls back on the data from DragEnter.
    if (pData != NULL && pData != m_data.GetIDataObject()) {
      pData->AddRef();
      m_data.Attach(pData, TRUE);
    }
    CWnd* pWnd = Window();
    if (pWnd != NULL && m_data.GetIDataObject() != NULL) {
      try {
        const CPoint point = ToClient(pWnd, pt);
        // The target is asked again with the key state and point of the drop itself. If it answers
        // MOVE (2) while only COPY (1) is allowed, the result is 0 and OnDrop is not called.
        const DROPEFFECT effect = m_pOwner->OnDragOver(pWnd, &m_data, dwKeyState, point) & dwAllowed;
        // The effect is reported only after OnDrop returns TRUE. Otherwise the target gets
        // OnDragLeave, so it can remove any drag feedback.
        if (effect != DROPEFFECT_NONE && m_pOwner->OnDrop(pWnd, &m_data, effect, point)) *pdwEffect = effect;
        else m_pOwner->OnDragLeave(pWnd);
      } catch (CException* e) {
        e->Delete();
      }
    }
    m_data.Release();
    return S_OK;
  }

private:
  virtual ~XDropTarget() {}
  // NULL both after Revoke and after the owner's destruction, so the callers need just this one
  // test.
  CWnd* Window() const { return m_pOwner != NULL ? m_pOwner->m_pWnd : NULL; }
  // OLE passes screen coordinates. With the client area's origin at (100, 100), the screen point
  // (130, 140) becomes (30, 40).
  static CPoint ToClient(CWnd* pWnd, POINTL pt) {
    CPoint point(pt.x, pt.y);
    pWnd->ScreenToClient(&point);
    return point;
  }
};

COleDropTarget::COleDropTarget() : m_pX(new XDropTarget(this)), m_pWnd(NULL), m_bRegistered(FALSE) {}

COleDropTarget::~COleDropTarget() {
  // Unregisters first, while the owner is still set. The data is then released explicitly because
  // the COM object may outlive this one through an outside reference.
  Revoke();
  m_pX->m_pOwner = NULL;
  m_pX->m_data.Release();
  m_pX->Release();
}

LPDROPTARGET COleDropTarget::GetInterface() { return m_pX; }

BOOL COleDropTarget::Register(CWnd* pWnd) {
  if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || m_bRegistered) return FALSE;
  // RegisterDragDrop needs OLE initialised on the calling thread.
  if (!AfxOleInit()) return FALSE;
  // Also fails when another target is registered for the window. The members are set only after
  // success, so a failed call can be repeated.
  if (FAILED(::RegisterDragDrop(pWnd->GetSafeHwnd(), m_pX))) return FALSE;
  m_pWnd = pWnd;
  m_bRegistered = TRUE;
  return TRUE;
}

void COleDropTarget::Revoke() {
  // The window may already be destroyed, in which case there is no handle to revoke. The CWnd
  // object itself is not owned here and must still exist. Calling this again does nothing.
  if (m_bRegistered && m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL) ::RevokeDragDrop(m_pWnd->GetSafeHwnd());
  m_bRegistered = FALSE;
  m_pWnd = NULL;
}

// A derived class that overrides only OnDragOver gets the same answer on entry.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

void COleDropTarget::OnDragLeave(CWnd*) {}
