// ChartArchive.cpp - archive helpers of the chart classes.
#include "ChartArchive.h"

#include <climits>
#include <cmath>

namespace {
// Every stored object takes at least its WORD tag.
const ULONGLONG kMinObjectBytes = 2;
}  // namespace

void ChartCheckBytesLeft(CArchive& ar, ULONGLONG nBytes) {
  if (nBytes > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
}

// Rejects a count the remaining bytes cannot hold, before anyone loops on it. Dividing avoids the
// overflow a product could have: 100 bytes left at 2 each allow 50.
ULONGLONG ChartReadCheckedCount(CArchive& ar, ULONGLONG nMinBytesEach) {
  ULONGLONG nCount = ar.ReadCount();
  ULONGLONG nLeft = ar.GetBytesLeft();
  if (nMinBytesEach != 0 && nCount > nLeft / nMinBytesEach)
    AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  return nCount;
}

void ChartThrowBadValue(CArchive& ar) {
  AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
}

// Loading appends to whatever the list already holds.
void ChartSerializeOwnedList(CObList& list, CArchive& ar, const CRuntimeClass* pClass) {
  if (ar.IsStoring()) {
    ar.WriteCount((DWORD_PTR)list.GetCount());
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) ar.WriteObject(list.GetNext(pos));
    return;
  }
  for (ULONGLONG n = ChartReadCheckedCount(ar, kMinObjectBytes); n > 0; n--) {
    CObject* pOb = ar.ReadOwnedObject(pClass);
    try {
      list.AddTail(pOb);
    } catch (...) {
      // Until AddTail succeeds the object belongs to no list, so it is deleted here before the
      // exception travels on.
      delete pOb;
      throw;
    }
  }
}

void ChartDeleteAll(CObList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// Truncates towards zero, so -2.7 gives -2. NaN gives 0 and values beyond int stop at its limits,
// because a plain cast is undefined there.
int ChartTruncToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= (double)INT_MAX) return INT_MAX;
  if (d <= (double)INT_MIN) return INT_MIN;
  return (int)d;
}
