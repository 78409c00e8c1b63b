// AfxOleUnknown.h - the IUnknown part of the layer's own COM objects: one interface besides
// IUnknown, a reference count starting at 1, deleted by its last Release.
#pragma once

#include <ole2.h>

template <class TInterface>
class CAfxOleUnknown : public TInterface {
public:
  explicit CAfxOleUnknown(REFIID iid) : m_iid(iid), m_nRef(1) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == NULL) return E_POINTER;
    if (riid == IID_IUnknown || riid == m_iid) {
      *ppv = static_cast<TInterface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)::InterlockedIncrement(&m_nRef); }
  STDMETHODIMP_(ULONG) Release() override {
    const LONG n = ::InterlockedDecrement(&m_nRef);
    if (n == 0) delete this;
    return (ULONG)n;
  }

protected:
  virtual ~CAfxOleUnknown() {}

private:
  const IID m_iid;
  LONG m_nRef;
};
