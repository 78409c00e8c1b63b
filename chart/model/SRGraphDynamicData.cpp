// SRGraphDynamicData.cpp - the buffer of a continuously fed series.
#include "SRGraphDynamicData.h"

#include <climits>
#include <cmath>
#include <new>

#include "ChartArchive.h"
#include "SRGraphException.h"
#include "SRGraphRes.h"

// Keeps a growing series of numbers in one array of 8-byte entries, with an optional parallel
// array of ranges. A value passes through EnsureRoom, which finds, wraps to or makes a free entry,
// then Store writes it by type and Advance moves the write position and the count. Reads go
// through a separate position that GetValue and GetRange share. Allocate has to come before the
// first write, and both arrays are always replaced together so that they keep the same length.
IMPLEMENT_SERIAL(SRGraphDynamicData, SRGraphData, VERSIONABLE_SCHEMA | 1)

namespace {
// Stored form of one entry: its 8 bytes, then its range when tracking.
const ULONGLONG kEntryBytes = 8;
// The load check multiplies these sizes: 1,000 entries need 8,000 bytes still in the archive, or
// 28,000 with ranges.
const ULONGLONG kRangeBytes = 20;
// The most entries a buffer grows to (invariant 3).
const ULONGLONG kMostGrownEntries = 1ull << 22;

template <class T>
T* NewZeroed(UINT n) {
  // The trailing parentheses zero the entries, and a request for 0 still gives one element, so
  // NULL means only that memory failed.
  T* p = new (std::nothrow) T[n ? n : 1]();
  return p;
}
}  // namespace

SRGraphDynamicData::~SRGraphDynamicData() { FreeStorage(); }

void SRGraphDynamicData::FreeStorage() {
  // Frees the arrays only; the capacity, count and positions are left for the caller to set.
  delete[] m_pBuffer;
  delete[] m_pRanges;
  m_pBuffer = NULL;
  m_pRanges = NULL;
  m_nReserved = 0;
}

// ---- storage --------------------------------------------------------------------------

BOOL SRGraphDynamicData::Allocate(UINT n) {
  if (m_nAllocated) return Resize(n, FALSE);
  Entry* pBuffer = NewZeroed<Entry>(n);
  if (pBuffer == NULL) {
    AfxMessageBox(IDS_SRG_BUFFER_FAILED, MB_ICONERROR);
    return FALSE;
  }
  CScale* pRanges = NULL;
  if (m_nTracking) {
    pRanges = NewZeroed<CScale>(n);
    if (pRanges == NULL) {
      delete[] pBuffer;
      AfxMessageBox(IDS_SRG_RANGES_FAILED, MB_ICONERROR);
      return FALSE;
    }
  }
  // The old storage goes only after both new arrays exist, so a failure above changes nothing.
  FreeStorage();
  m_pBuffer = pBuffer;
  m_pRanges = pRanges;
  m_nReserved = n;
  m_nCapacity = n;
  m_nAllocated = 1;
  return TRUE;
}

BOOL SRGraphDynamicData::Resize(UINT n, BOOL bAmortised) {
  if (n > m_nReserved) {
    UINT nReserve = n;
    // Doubling the reserve saves copies: with 100 reserved and 110 asked for, 200 are reserved,
    // and the next nine steps of 10 only raise the capacity. A request for 250 is more than double
    // and gets exactly 250. Near UINT_MAX the doubling is capped so that it cannot overflow.
    if (bAmortised && m_nReserved > n / 2) nReserve = m_nReserved > UINT_MAX / 2 ? UINT_MAX : m_nReserved * 2;
    Entry* pBuffer = NewZeroed<Entry>(nReserve);
    CScale* pRanges = NULL;
    if (pBuffer != NULL && m_pRanges != NULL) {
      pRanges = NewZeroed<CScale>(nReserve);
      if (pRanges == NULL) {
        delete[] pBuffer;
        pBuffer = NULL;
      }
    }
    if (pBuffer == NULL) {
      AfxMessageBox(IDS_SRG_RESIZE_FAILED, MB_ICONWARNING);
      return FALSE;
    }
    memcpy(pBuffer, m_pBuffer, (size_t)m_nCapacity * sizeof(Entry));
    // Ranges are assigned one by one through their class, while the plain entries above can be
    // copied as bytes.
    for (UINT i = 0; pRanges != NULL && i < m_nCapacity; i++) pRanges[i] = m_pRanges[i];
    delete[] m_pBuffer;
    delete[] m_pRanges;
    m_pBuffer = pBuffer;
    m_pRanges = pRanges;
    m_nReserved = nReserve;
  } else if (n < m_nCapacity) {
    // Entries past the new end are cleared, so that growing again shows zeros there.
    memset(m_pBuffer + n, 0, (size_t)(m_nCapacity - n) * sizeof(Entry));
    for (UINT i = n; m_pRanges != NULL && i < m_nCapacity; i++) m_pRanges[i].Empty();
  }
  // Growth within the reserve comes straight here. The entries it uncovers are already zero,
  // because new storage starts zeroed and shrinking clears what it drops.
  m_nCapacity = n;
  // Invariant 1: nothing may point past the entries that remain.
  if (m_nCount > n) m_nCount = n;
  if (m_nRead > n) m_nRead = n;
  if (m_nWrite > n) m_nWrite = n;
  return TRUE;
}

void SRGraphDynamicData::SetTracking(int nTracking) {
  if (m_nAllocated) {
    if (!nTracking) {
      delete[] m_pRanges;
      m_pRanges = NULL;
    } else if (m_pRanges == NULL) {
      // Sized by the reserve and not by the capacity, because Resize can later raise the capacity
      // without touching the arrays. Before Allocate only the flag is kept, and Allocate then
      // makes the ranges.
      m_pRanges = NewZeroed<CScale>(m_nReserved);
      if (m_pRanges == NULL) nTracking = 0;  // no ranges, so no tracking
    }
  }
  m_nTracking = nTracking;
}

int SRGraphDynamicData::EnsureRoom() {
  if (!m_nAllocated) return 0;
  if (m_nWrite < m_nCapacity) return 1;
  // Wrapping comes before growth, so a buffer with both set never grows once it has a capacity.
  // With capacity 100, write position 100 becomes 0 and 105 becomes 5.
  if (m_nWrap && m_nCapacity > 0) {
    m_nWrite %= m_nCapacity;
    return 1;
  }
  if (m_nGrowth > 0) {
    // Whole growth steps up to the write position, so that a write past the end has room.
    ULONGLONG nSteps = ((ULONGLONG)m_nWrite - m_nCapacity) / (ULONGLONG)m_nGrowth + 1;
    // With capacity 100 and growth 10, write position 100 takes one step to 110, and position 125
    // takes three steps to 130. The sum is in 64 bits, so the limit test below sees the true size.
    ULONGLONG nNew = m_nCapacity + nSteps * (ULONGLONG)m_nGrowth;
    // A growth step (a stored one among them) never makes one write take more than a chart
    // can show: beyond the most entries the buffer is full.
    if (nNew > UINT_MAX / sizeof(Entry) || nNew > kMostGrownEntries) {
      AfxMessageBox(IDS_SRG_RESIZE_FAILED, MB_ICONWARNING);
      return 0;
    }
    return Resize((UINT)nNew, TRUE);
  }
  AfxMessageBox(IDS_SRG_BUFFER_FULL, MB_ICONERROR);
  return 0;
}

int SRGraphDynamicData::SetWritePosition(UINT n) {
  // Set first because EnsureRoom works from m_nWrite and may wrap it. A position beyond the count
  // leaves a gap: with 3 entries held, a write at 10 makes the count 11, and entries 3 to 9 read
  // as 0.
  m_nWrite = n;
  if (EnsureRoom()) return 1;
  // No room: a later write must not land on the entries already held.
  m_nWrite = m_nCapacity;
  return 0;
}

void SRGraphDynamicData::SetReadPosition(UINT n) {
  if (n > m_nCapacity) RaiseChartException(3);
  m_nRead = n;
}

// ---- entries --------------------------------------------------------------------------

void SRGraphDynamicData::Store(UINT nEntry, double x) {
  Entry& e = m_pBuffer[nEntry];
  switch (m_nType) {
    case TYPE_NONE:
    case TYPE_DOUBLE: e.d = x; break;
    // Clearing raw first zeroes the bytes that the smaller member does not cover, since the
    // archive stores all 8.
    case TYPE_INT: e.raw = 0; e.n = ChartTruncToInt(x); break;
    case TYPE_BYTE: e.raw = 0; e.b = (BYTE)ChartTruncToInt(x); break;
    default: break;
  }
}

double SRGraphDynamicData::Read(UINT nEntry) const {
  const Entry& e = m_pBuffer[nEntry];
  switch (m_nType) {
    case TYPE_DOUBLE: return e.d;
    case TYPE_INT: return e.n;
    case TYPE_BYTE: return e.b;
    default: return 0.0;
  }
}

void SRGraphDynamicData::Advance() {
  m_nWrite++;
  // The count is a high-water mark, so writing again from entry 0 after a wrap does not lower it.
  if (m_nWrite > m_nCount) m_nCount = m_nWrite;
}

void SRGraphDynamicData::SetValue(double x) {
  if (!m_nAllocated) RaiseChartException(6);
  if (!EnsureRoom()) return;
  // A refused value leaves the entry and its range untouched.
  if (m_nType == TYPE_INT && !(x >= -2147483648.0 && x <= 2147483647.0)) RaiseChartException(5);
  if (m_nType == TYPE_BYTE && !(x >= 0.0 && x < 256.0)) RaiseChartException(5);
  if (m_nType < TYPE_NONE || m_nType > TYPE_BYTE) RaiseChartException(5);
  if (m_nType == TYPE_NONE) m_nType = TYPE_DOUBLE;
  if (m_pRanges != NULL) m_pRanges[m_nWrite].Update(x);
  Store(m_nWrite, x);
  Advance();
}

void SRGraphDynamicData::PushInt(int n) {
  if (m_nType != TYPE_NONE && m_nType != TYPE_INT) RaiseChartException(15);
  if (!m_nAllocated) RaiseChartException(6);
  if (!EnsureRoom()) return;
  // The type is fixed only once there is room, so a first write that fails leaves the buffer open
  // to any type.
  m_nType = TYPE_INT;
  if (m_pRanges != NULL) m_pRanges[m_nWrite].Update(n);
  Store(m_nWrite, n);
  Advance();
}

void SRGraphDynamicData::PushByte(BYTE b) {
  if (m_nType != TYPE_NONE && m_nType != TYPE_BYTE) RaiseChartException(15);
  if (!m_nAllocated) RaiseChartException(6);
  if (!EnsureRoom()) return;
  m_nType = TYPE_BYTE;
  if (m_pRanges != NULL) m_pRanges[m_nWrite].Update(b);
  Store(m_nWrite, b);
  Advance();
}

double SRGraphDynamicData::GetValue(int nLogFlag) {
  if (m_nType == TYPE_NONE || !m_nAllocated || m_nCapacity == 0) return 0.0;
  // Reading restarts at entry 0 only at the capacity, not at the count; a caller that wants just
  // the written entries checks IsNull before each read.
  if (m_nRead >= m_nCapacity) m_nRead = 0;
  double v = Read(m_nRead++);
  return nLogFlag ? log10(fabs(v)) : v;
}

void SRGraphDynamicData::GetRange(CScale& out) {
  // This is the same position that GetValue moves, so reading both the value and the range of one
  // entry needs SetReadPosition in between.
  if (m_nRead >= m_nCapacity) m_nRead = 0;
  if (m_pRanges != NULL && m_nAllocated && m_nCapacity > 0)
    out = m_pRanges[m_nRead++];
  else
    out = CScale();
}

void SRGraphDynamicData::ShiftIn(double x, int nAtFront) {
  if (!m_nAllocated || m_nCount == 0) return;
  // The count and both positions stay as they are. With 1, 2, 3 held, shifting in 9 gives 9, 1, 2
  // at the front and 2, 3, 9 at the end.
  UINT nLast = m_nCount - 1;
  UINT nTarget = nAtFront ? 0 : nLast;
  if (nAtFront)
    memmove(m_pBuffer + 1, m_pBuffer, (size_t)nLast * sizeof(Entry));
  else
    memmove(m_pBuffer, m_pBuffer + 1, (size_t)nLast * sizeof(Entry));
  if (m_pRanges != NULL) {
    if (nAtFront)
      for (UINT i = nLast; i > 0; i--) m_pRanges[i] = m_pRanges[i - 1];
    else
      for (UINT i = 0; i < nLast; i++) m_pRanges[i] = m_pRanges[i + 1];
    // The freed place still holds the range of the entry that moved away, so it is emptied before
    // taking x.
    m_pRanges[nTarget].Empty();
    m_pRanges[nTarget].Update(x);
  }
  if (m_nType >= TYPE_NONE) Store(nTarget, x);
}

// ---- archive --------------------------------------------------------------------------

void SRGraphDynamicData::Serialize(CArchive& ar) {
  SRGraphData::Serialize(ar);
  if (ar.IsStoring()) {
    // Taken from the array and not from m_nTracking, so that the flag agrees with what is written
    // after each entry.
    int nRanges = m_pRanges != NULL ? 1 : 0;
    ar << m_nWrap << nRanges << m_nAllocated << m_nCount << m_nType << m_nGrowth;
    if (!m_nAllocated) return;
    for (UINT i = 0; i < m_nCount; i++) {
      ar.Write(&m_pBuffer[i], (UINT)sizeof(Entry));
      if (nRanges) m_pRanges[i].Serialize(ar);
    }
    return;
  }
  int nWrap, nTracking, nAllocated, nType, nGrowth;
  UINT nCount;
  ar >> nWrap >> nTracking >> nAllocated >> nCount >> nType >> nGrowth;
  // Checked before the old buffer is released, so a bad type does not cost the entries held.
  if (nType < TYPE_NONE || nType > TYPE_BYTE) ChartThrowBadValue(ar);
  FreeStorage();
  m_nAllocated = 0;
  m_nCapacity = m_nCount = m_nRead = m_nWrite = 0;
  m_nWrap = nWrap;
  m_nTracking = nTracking != 0;
  m_nType = nType;
  m_nGrowth = nGrowth;
  if (!nAllocated) return;
  // The stored count sizes the buffer: refuse it before allocating when its entries cannot
  // follow in what the archive still holds.
  ChartCheckBytesLeft(ar, (ULONGLONG)nCount * (kEntryBytes + (m_nTracking ? kRangeBytes : 0)));
  m_pBuffer = NewZeroed<Entry>(nCount);
  if (m_pBuffer == NULL) AfxThrowMemoryException();
  if (m_nTracking) {
    m_pRanges = NewZeroed<CScale>(nCount);
    if (m_pRanges == NULL) AfxThrowMemoryException();
  }
  // The capacity is not stored, so a loaded buffer is exactly full. Both positions are 0, and the
  // next write replaces entry 0 unless SetWritePosition moves it.
  m_nReserved = m_nCapacity = nCount;
  m_nAllocated = 1;
  for (UINT i = 0; i < nCount; i++) {
    if (ar.Read(&m_pBuffer[i], (UINT)sizeof(Entry)) != sizeof(Entry))
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    if (m_nTracking) m_pRanges[i].Serialize(ar);
  }
  // Set last, so an archive that ends early leaves the count at 0.
  m_nCount = nCount;
}
