// AfxOleData.cpp - COleDataSource (an IDataObject over cached global blocks) and
// COleDataObject (reading an IDataObject).
#include "AfxOle.h"
#include "AfxOleUnknown.h"

#include <shlobj.h>

namespace {

// Makes a second movable block with the same bytes, owned by the caller. The length comes from
// GlobalSize, which may be more than was first asked for, so the copy can carry spare bytes at its
// end. NULL means that allocation or locking failed, and then nothing is left allocated.
HGLOBAL CopyGlobal(HGLOBAL hSrc) {
  const SIZE_T cb = ::GlobalSize(hSrc);
  HGLOBAL hDst = ::GlobalAlloc(GMEM_MOVEABLE, cb);
  if (hDst == NULL) return NULL;
  const void* pSrc = ::GlobalLock(hSrc);
  void* pDst = ::GlobalLock(hDst);
  // Each lock is undone only if it was taken, so hSrc goes back to its owner with the lock count
  // it came with.
  if (pSrc == NULL || pDst == NULL) {
    if (pSrc != NULL) ::GlobalUnlock(hSrc);
    if (pDst != NULL) ::GlobalUnlock(hDst);
    ::GlobalFree(hDst);
    return NULL;
  }
  memcpy(pDst, pSrc, cb);
  ::GlobalUnlock(hSrc);
  ::GlobalUnlock(hDst);
  return hDst;
}

// Describes the plain request used throughout: full content, whole data (lindex -1), no target
// device, handed over as global memory.
void InitFormat(FORMATETC& fe, CLIPFORMAT cf) {
  fe.cfFormat = cf;
  fe.ptd = NULL;
  fe.dwAspect = DVASPECT_CONTENT;
  fe.lindex = -1;
  fe.tymed = TYMED_HGLOBAL;
}

}  // namespace

// The state is kept per thread because OleInitialize works per thread. A failure is remembered as
// well, so later calls on that thread answer FALSE without trying again. S_FALSE, which reports
// that COM was already initialised, passes SUCCEEDED and counts as running.
BOOL AFXAPI AfxOleInit() {
  static thread_local int s_nState = 0;  // 0 not tried, 1 running, -1 failed
  if (s_nState == 0) {
    const HRESULT hr = ::OleInitialize(NULL);
    s_nState = SUCCEEDED(hr) ? 1 : -1;
  }
  return s_nState == 1;
}

// ---- COleDataSource -------------------------------------------------------------------
class COleDataSource::XDataObject : public CAfxOleUnknown<IDataObject> {
public:
  explicit XDataObject(COleDataSource* pOwner) : CAfxOleUnknown(IID_IDataObject), m_pOwner(pOwner) {}
  COleDataSource* m_pOwner;  // null once the owner is gone

  // Hands out a copy, so the cached block stays valid whatever the receiver does with its own.
  // pUnkForRelease is set to NULL to tell the receiver that it must free the block;
  // COleDataObject::GetGlobalData relies on this to skip a second copy.
  STDMETHODIMP GetData(FORMATETC* pfe, STGMEDIUM* pmed) override {
    if (pfe == NULL || pmed == NULL) return E_INVALIDARG;
    HGLOBAL h = Find(pfe);
    if (h == NULL) return DV_E_FORMATETC;
    HGLOBAL hCopy = CopyGlobal(h);
    if (hCopy == NULL) return E_OUTOFMEMORY;
    pmed->tymed = TYMED_HGLOBAL;
    pmed->hGlobal = hCopy;
    pmed->pUnkForRelease = NULL;
    return S_OK;
  }
  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryGetData(FORMATETC* pfe) override { return Find(pfe) != NULL ? S_OK : DV_E_FORMATETC; }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override {
    // DATA_S_SAMEFORMATETC says the requested format has no different canonical form; the output's
    // target device still has to be NULL.
    if (pOut != NULL) pOut->ptd = NULL;
    return DATA_S_SAMEFORMATETC;
  }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override {
    if (ppEnum == NULL) return E_POINTER;
    *ppEnum = NULL;
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    CArray<FORMATETC, const FORMATETC&> formats;
    // With the owner gone the loop does not run and the enumerator is created over zero formats.
    for (int i = 0; m_pOwner != NULL && i < m_pOwner->GetFormatCount(); ++i) {
      FORMATETC fe;
      InitFormat(fe, m_pOwner->GetFormat(i));
      formats.Add(fe);
    }
    return ::SHCreateStdEnumFmtEtc((UINT)formats.GetSize(), formats.GetSize() ? formats.GetData() : NULL, ppEnum);
  }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
  virtual ~XDataObject() {}
  HGLOBAL Find(const FORMATETC* pfe) const {
    // tymed is a bit mask, so a request for TYMED_HGLOBAL | TYMED_ISTREAM is met here too, while
    // one for a stream alone is refused.
    if (pfe == NULL || m_pOwner == NULL || !(pfe->tymed & TYMED_HGLOBAL) || pfe->dwAspect != DVASPECT_CONTENT)
      return NULL;
    return m_pOwner->FindGlobalData(pfe->cfFormat);
  }
};

COleDataSource::COleDataSource() : m_pX(new XDataObject(this)) {}

COleDataSource::~COleDataSource() {
  // Someone outside may still hold a reference, so Release need not delete the COM object.
  // Clearing the owner first makes such a leftover answer DV_E_FORMATETC instead of reaching into
  // a destroyed source.
  m_pX->m_pOwner = NULL;
  m_pX->Release();
  Empty();
}

LPDATAOBJECT COleDataSource::GetInterface() { return m_pX; }

// Keeps at most one entry per format, which lets FindGlobalData stop at the first match. A NULL
// block is ignored and leaves an earlier entry in place.
void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC) {
  if (hGlobal == NULL) return;
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
    if (m_entries[i].cf == cfFormat) {
      // Caching the same handle again must not free it, or the entry would keep a dead block.
      if (m_entries[i].hGlobal != hGlobal) ::GlobalFree(m_entries[i].hGlobal);
      m_entries[i].hGlobal = hGlobal;
      return;
    }
  }
  Entry e = {cfFormat, hGlobal};
  m_entries.Add(e);
}

HGLOBAL COleDataSource::FindGlobalData(CLIPFORMAT cfFormat) const {
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i)
    if (m_entries[i].cf == cfFormat) return m_entries[i].hGlobal;
  return NULL;
}

void COleDataSource::Empty() {
  for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) ::GlobalFree(m_entries[i].hGlobal);
  m_entries.RemoveAll();
}

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT dwEffects, LPCRECT, COleDropSource* pDropSource) {
  COleDropSource defaultSource;
  COleDropSource* pSource = pDropSource != NULL ? pDropSource : &defaultSource;
  // ole32 writes the effect through this variable; it starts at NONE so that a drag without a drop
  // has a defined value.
  DWORD dwEffect = DROPEFFECT_NONE;
  const HRESULT hr = ::DoDragDrop(GetInterface(), pSource->GetInterface(), dwEffects, &dwEffect);
  // A cancelled drag also returns a success code, so the test is for DRAGDROP_S_DROP itself. The
  // mask drops effects that were not offered: MOVE (2) against an allowed COPY (1) gives 0, which
  // is NONE.
  return hr == DRAGDROP_S_DROP ? (dwEffect & dwEffects) : DROPEFFECT_NONE;
}

// ---- COleDataObject -------------------------------------------------------------------
COleDataObject::COleDataObject() : m_lpDataObject(NULL), m_bAutoRelease(TRUE) {}

COleDataObject::~COleDataObject() { Release(); }

// Takes over the caller's reference when bAutoRelease is TRUE, without an AddRef here. A caller
// that wants to keep its own reference must add one first.
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease) {
  Release();
  m_lpDataObject = lpDataObject;
  m_bAutoRelease = bAutoRelease;
}

// The reference goes to the caller unreleased; clearing the pointer keeps the destructor from
// releasing it.
LPDATAOBJECT COleDataObject::Detach() {
  LPDATAOBJECT p = m_lpDataObject;
  m_lpDataObject = NULL;
  return p;
}

void COleDataObject::Release() {
  if (m_lpDataObject != NULL && m_bAutoRelease) m_lpDataObject->Release();
  m_lpDataObject = NULL;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  if (m_lpDataObject == NULL) return FALSE;
  FORMATETC fe;
  if (lpFormatEtc != NULL) fe = *lpFormatEtc;
  else InitFormat(fe, cfFormat);
  // A caller's FORMATETC supplies the other fields, but cfFormat has the last word on the format.
  fe.cfFormat = cfFormat;
  return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  if (m_lpDataObject == NULL) return NULL;
  FORMATETC fe;
  if (lpFormatEtc != NULL) fe = *lpFormatEtc;
  else InitFormat(fe, cfFormat);
  fe.cfFormat = cfFormat;
  // Forced even over a caller's FORMATETC, because the result can only be returned as a global
  // block.
  fe.tymed = TYMED_HGLOBAL;
  STGMEDIUM med;
  // A zeroed medium fails the tymed check below if a source reports success without filling it in.
  memset(&med, 0, sizeof(med));
  if (FAILED(m_lpDataObject->GetData(&fe, &med))) return NULL;
  if (med.tymed != TYMED_HGLOBAL || med.hGlobal == NULL) {
    ::ReleaseStgMedium(&med);
    return NULL;
  }
  if (med.pUnkForRelease == NULL) return med.hGlobal;  // ours now
  // The block still belongs to the source, so it must be copied before ReleaseStgMedium gives it
  // up. If the copy fails the caller gets NULL.
  HGLOBAL hCopy = CopyGlobal(med.hGlobal);
  ::ReleaseStgMedium(&med);
  return hCopy;
}
