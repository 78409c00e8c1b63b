// SRGraphDynamicData.h - one data item holding a whole buffer of values (a continuously fed
// series) with read and write cursors.
//
// Invariants:
//   1. count <= capacity, read position <= capacity and write position <= capacity after
//      every operation, a resize to fewer entries included.
//   2. The value type is fixed by the first value written (1 double, 2 int, 3 byte) and the
//      entries keep it: an int buffer holds -2147483648..2147483647, a byte buffer 0..255 read
//      back unsigned; a value outside raises code 5, an int or byte of another type code 15.
//   3. A write lands at the write position only when there is room there: a wrapping buffer
//      restarts at entry 0, a growing one grows (its storage amortised, so feeding n values
//      costs O(n)) up to 4,194,304 entries; otherwise nothing is written and the position
//      stays.
// States: unallocated (writes raise code 6, reads answer 0) -> Allocate -> allocated.
#pragma once

#include "SRGraphData.h"

class SRGraphDynamicData : public SRGraphData {
  DECLARE_SERIAL(SRGraphDynamicData)
public:
  SRGraphDynamicData() = default;
  ~SRGraphDynamicData() override;

  void Serialize(CArchive& ar) override;

  // The entry range at the read position (advancing it) with tracking, else an empty range.
  void GetRange(CScale& out) override;
  int IsDynamic() override { return 1; }
  // The entry at the read position, which then advances; 0 before the first value.
  double GetValue(int nLogFlag) override;
  void SetValue(double x) override;
  // End test: the read position has reached the count.
  int IsNull() override { return m_nRead >= m_nCount; }

  // Moves the entries one place and stores x at the freed end; nothing on an empty buffer.
  virtual void ShiftIn(double x, int nAtFront);
  virtual void SetWrap(int nWrap) { m_nWrap = nWrap; }
  // Answers 0 when no room can be made there; the position then stays at the capacity.
  virtual int SetWritePosition(UINT n);
  virtual void ResetWritePosition() { m_nWrite = 0; }
  virtual int EnsureRoom();
  virtual UINT GetWritePosition() { return m_nWrite; }
  // Code 3 for a position past the capacity.
  virtual void SetReadPosition(UINT n);
  virtual void ResetReadPosition() { m_nRead = 0; }
  virtual UINT GetReadPosition() { return m_nRead; }
  virtual int IsTracking() { return m_nTracking; }
  virtual void SetTracking(int nTracking);
  virtual UINT GetCapacity() { return m_nCapacity; }
  virtual int GetGrowth() { return m_nGrowth; }
  virtual void SetGrowth(int nGrowth) { m_nGrowth = nGrowth; }
  // Creates the buffer, or resizes it keeping the first entries; answers FALSE (after the
  // message box) when memory fails, the buffer then unchanged.
  virtual BOOL Allocate(UINT n);
  virtual void PushInt(int n);
  virtual void PushByte(BYTE b);
  virtual UINT GetCount() { return m_nCount; }

  int GetValueType() const { return m_nType; }
  int IsAllocated() const { return m_nAllocated; }

  enum { TYPE_NONE = 0, TYPE_DOUBLE = 1, TYPE_INT = 2, TYPE_BYTE = 3 };

private:
  union Entry {
    double d;
    int n;
    BYTE b;
    ULONGLONG raw;
  };

  BOOL Resize(UINT n, BOOL bAmortised);
  void Store(UINT nEntry, double x);  // by value type, no checks
  double Read(UINT nEntry) const;
  void Advance();
  void FreeStorage();

  CScale* m_pRanges = NULL;  // one per reserved entry while tracking
  int m_nTracking = 0;
  int m_nType = TYPE_NONE;
  int m_nGrowth = 0;
  int m_nWrap = 0;
  int m_nAllocated = 0;
  UINT m_nCapacity = 0;
  UINT m_nRead = 0;
  UINT m_nWrite = 0;
  UINT m_nCount = 0;
  CString m_strName;
  Entry* m_pBuffer = NULL;
  // Entries held by the storage: at least the capacity; growth reserves ahead so that a
  // buffer fed value by value is not copied once per growth step.
  UINT m_nReserved = 0;
};
