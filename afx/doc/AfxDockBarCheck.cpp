// AfxDockBarCheck.cpp - the check of a dock bar's layout (invariants 1-3 of
// AfxControlBar.h): the shape of the bar array and the bars' floating style and membership.
#include "AfxControlBar.h"

BOOL CDockBar::CheckInvariants() const {
  bool bOk = true;
  const INT_PTR n = m_arrBars.GetSize();
  // 2. Entry 0 and the last entry end rows; two row ends meet only in an empty dock bar.
  bOk &= QV_CHECK(n >= 1);
  if (n < 1) return FALSE;
  bOk &= QV_CHECK(m_arrBars[0] == NULL);
  bOk &= QV_CHECK(m_arrBars[n - 1] == NULL);
  for (INT_PTR i = 1; i < n; ++i)
    if (m_arrBars[i] == NULL) bOk &= QV_CHECK(m_arrBars[i - 1] != NULL || n == 1);
  INT_PTR nRowStart = 1;
  for (INT_PTR i = 1; i < n; ++i) {
    void* p = m_arrBars[i];
    if (p == NULL) {
      nRowStart = i + 1;
      continue;
    }
    if (IsPlaceHolder(p)) continue;
    // No bar twice in one row.
    for (INT_PTR j = nRowStart; j < i; ++j) bOk &= QV_CHECK(m_arrBars[j] != p);
    const CControlBar* pBar = static_cast<const CControlBar*>(p);
    // 3. The bar knows this dock bar as its own.
    bOk &= QV_CHECK(pBar->m_pDockBar == this);
    // 1. Only style bits; floating exactly in a floating dock bar.
    bOk &= QV_CHECK((pBar->m_dwStyle & ~CBRS_ALL) == 0);
    bOk &= QV_CHECK(((pBar->m_dwStyle & CBRS_FLOATING) != 0) == (m_bFloating != FALSE));
  }
  return bOk ? TRUE : FALSE;
}
