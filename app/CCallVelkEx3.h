// CCallVelkEx3.h - the calls into the customer's optional extension library "VelkEx3".
// Each routine that sends events constructs one object for its own duration: the
// constructor loads the library and looks up its hooks, the destructor unloads it.
//
// Invariants:
//   E1. An absent library or hook answers 0 and does nothing; nothing is reported.
//   E2. The newer hooks (QV_VelkEx4 family) answer the caller; the older ones (QV_VelkEx3
//       family) are called only where the newer one is absent, and their answer is dropped,
//       so an older library never vetoes anything.
//   E3. Ids outside 10-14, 21-25, 31-35, 41 (two arguments), 51-57 (three) and 61 (five)
//       reach no hook and answer 0.
#pragma once

#include <windows.h>

// Hooks take the event id first and 32-bit integer or pointer arguments; pointers are
// pointer-sized here.
typedef int(WINAPI* QVVELKEX2PROC)(int nId, INT_PTR a1, INT_PTR a2);
typedef int(WINAPI* QVVELKEX3PROC)(int nId, INT_PTR a1, INT_PTR a2, INT_PTR a3);
typedef int(WINAPI* QVVELKEX5PROC)(int nId, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5);

class CCallVelkEx3 {
public:
  CCallVelkEx3();
  ~CCallVelkEx3();
  CCallVelkEx3(const CCallVelkEx3&) = delete;
  CCallVelkEx3& operator=(const CCallVelkEx3&) = delete;

  int VelkEx3Func(int nId, INT_PTR a1 = 0, INT_PTR a2 = 0, INT_PTR a3 = 0, INT_PTR a4 = 0, INT_PTR a5 = 0);
  BOOL IsLoaded() const { return m_hLibrary != NULL; }

private:
  HMODULE m_hLibrary;
  QVVELKEX2PROC m_pfnEx4;
  QVVELKEX3PROC m_pfnEx4_2;
  QVVELKEX5PROC m_pfnEx4_3;
  QVVELKEX2PROC m_pfnEx3;
  QVVELKEX3PROC m_pfnEx3_2;
  QVVELKEX5PROC m_pfnEx3_3;
};
