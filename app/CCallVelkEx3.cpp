// CCallVelkEx3.cpp - extension library calls.
#include "CCallVelkEx3.h"

namespace {

// Holds the library for the object's lifetime and passes an event to one hook, chosen by the id's
// range and then by which hook was found. A failed load or lookup leaves null pointers, which the
// dispatch tests before calling.
template <class T>
T Lookup(HMODULE h, LPCSTR pszName) {
  return h ? reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(h, pszName))) : nullptr;
}

bool InRange(int n, int lo, int hi) { return n >= lo && n <= hi; }

}  // namespace

// m_hLibrary must stay declared before the hook pointers: members are initialised in declaration
// order, and each lookup reads it.
CCallVelkEx3::CCallVelkEx3()
    : m_hLibrary(LoadLibraryA("VelkEx3")),
      m_pfnEx4(Lookup<QVVELKEX2PROC>(m_hLibrary, "QV_VelkEx4")),
      m_pfnEx4_2(Lookup<QVVELKEX3PROC>(m_hLibrary, "QV_VelkEx4_2")),
      m_pfnEx4_3(Lookup<QVVELKEX5PROC>(m_hLibrary, "QV_VelkEx4_3")),
      m_pfnEx3(Lookup<QVVELKEX2PROC>(m_hLibrary, "QV_VelkEx3")),
      m_pfnEx3_2(Lookup<QVVELKEX3PROC>(m_hLibrary, "QV_VelkEx3_2")),
      m_pfnEx3_3(Lookup<QVVELKEX5PROC>(m_hLibrary, "QV_VelkEx3_3")) {}

CCallVelkEx3::~CCallVelkEx3() {
  if (m_hLibrary) FreeLibrary(m_hLibrary);
}

int CCallVelkEx3::VelkEx3Func(int nId, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5) {
  if (InRange(nId, 10, 14) || InRange(nId, 21, 25) || InRange(nId, 31, 35) || nId == 41) {
    if (m_pfnEx4) return m_pfnEx4(nId, a1, a2);
    // With only QV_VelkEx3 found, id 22 calls it here and still answers 0, whatever the hook
    // returned.
    if (m_pfnEx3) m_pfnEx3(nId, a1, a2);
    return 0;
  }
  if (InRange(nId, 51, 57)) {
    if (m_pfnEx4_2) return m_pfnEx4_2(nId, a1, a2, a3);
    if (m_pfnEx3_2) m_pfnEx3_2(nId, a1, a2, a3);
    return 0;
  }
  if (nId == 61) {
    if (m_pfnEx4_3) return m_pfnEx4_3(nId, a1, a2, a3, a4, a5);
    if (m_pfnEx3_3) m_pfnEx3_3(nId, a1, a2, a3, a4, a5);
  }
  return 0;
}
