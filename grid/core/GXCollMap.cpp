/*
 * Keeps sizes by DWORD key in a sorted list of chunks, each a base plus entries with offsets
 * relative to it, so that inserting or removing rows mostly shifts chunk bases instead of every
 * key. Lookups find the chunk, then the entry, both by binary search. Iteration takes another
 * path: GetStartPosition lays the entries out bucket by bucket in m_order, GetNextAssoc walks
 * that, and storing writes it. The owning pointer arrays copy deeply, delete what leaves them and
 * move blocks without touching the objects. The stored-array helpers check sizes and indexes
 * before memory is taken for them.
 */
#include "GXCollMap.h"

#include <algorithm>

#include "GXAppData.h"
#include "GXStyle.h"

// ---- CGXCollMapDWordToLong ------------------------------------------------------------

IMPLEMENT_SERIAL(CGXCollMapDWordToLong, CObject, 0)
IMPLEMENT_SERIAL(CGXMapDWordToLong, CGXCollMapDWordToLong, 0)

CGXCollMapDWordToLong::CGXCollMapDWordToLong(INT_PTR /*nBlockSize*/)
    : m_nHashTableSize(17), m_nCount(0), m_nLastChunk(0), m_bOrderValid(false) {}

CGXCollMapDWordToLong::~CGXCollMapDWordToLong() {}

// The bucket count has no part in lookups; it only decides the iteration order built by
// GetStartPosition. Zero is refused because that order divides by it, and a map with entries
// silently keeps its old count.
void CGXCollMapDWordToLong::InitHashTable(UINT nHashSize) {
  if (nHashSize == 0) AfxThrowInvalidArgException();
  if (m_nCount != 0) return;
  m_nHashTableSize = nHashSize;
  Changed();
}

// Answers the last chunk whose first key is not above key, or chunk 0 when key precedes them all,
// so the caller must still check that the key is there. With an empty map the result is no valid
// index, which is why callers test m_chunks first.
size_t CGXCollMapDWordToLong::FindChunk(DWORD key) const {
  const size_t n = m_chunks.size();
  // Lookups of neighbouring rows (drawing, summing heights) stay in one chunk.
  const size_t h = m_nLastChunk;
  // m_nLastChunk is a mere hint: it may be out of date after chunks were split or erased, so both
  // its index and its key range are checked before it is used.
  if (h < n && m_chunks[h].First() <= key && (h + 1 == n || key < m_chunks[h + 1].First())) return h;
  size_t lo = 0, hi = n;  // the first chunk starting after the key is in [lo, hi]
  // With chunks starting at 0, 300 and 700 and key 500, mid 1 moves lo to 2, mid 2 moves hi to 2,
  // and the answer is chunk 1.
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (m_chunks[mid].First() <= key)
      lo = mid + 1;
    else
      hi = mid;
  }
  m_nLastChunk = lo > 0 ? lo - 1 : 0;
  return m_nLastChunk;
}

// Index of the first entry at or above key, or the entry count when there is none. It is also the
// place to insert a new key without breaking the ascending order.
size_t CGXCollMapDWordToLong::LowerBound(const CChunk& c, DWORD key) {
  // Without this test the unsigned subtraction below would wrap to a huge offset and answer the
  // end instead of the start.
  if (key < c.base) return 0;
  const DWORD rel = key - c.base;
  auto it = std::lower_bound(c.e.begin(), c.e.end(), rel, [](const CEntry& a, DWORD r) { return a.rel < r; });
  return (size_t)(it - c.e.begin());
}

// Makes the first entry's offset 0 again without changing any key: base 100 with offsets 5 and 8
// becomes base 105 with offsets 0 and 3. The chunk must not be empty.
void CGXCollMapDWordToLong::Rebase(CChunk& c) {
  const DWORD d = c.e.front().rel;
  if (d == 0) return;
  c.base += d;
  for (CEntry& x : c.e) x.rel -= d;
}

// A miss leaves rValue as it was, so a caller can preset its default there.
BOOL CGXCollMapDWordToLong::Lookup(DWORD key, LONG& rValue) const {
  if (m_chunks.empty()) return FALSE;
  const CChunk& c = m_chunks[FindChunk(key)];
  const size_t i = LowerBound(c, key);
  if (i == c.e.size() || c.base + c.e[i].rel != key) return FALSE;
  rValue = c.e[i].value;
  return TRUE;
}

// Moves the upper half of an overfull chunk into a new chunk right behind it. With an odd count
// the new chunk gets the extra entry: 5 entries become 2 and 3.
void CGXCollMapDWordToLong::SplitIfFull(size_t nChunk) {
  CChunk& c = m_chunks[nChunk];
  if (c.e.size() <= (size_t)kChunkMax) return;
  CChunk tail;
  tail.base = c.base;
  tail.e.assign(c.e.begin() + c.e.size() / 2, c.e.end());
  c.e.resize(c.e.size() / 2);
  // The tail was cut with the old base, so its first offset is not 0 until it is rebased.
  Rebase(tail);
  // The insertion may reallocate m_chunks, so c must not be used after this line, nor any chunk
  // pointer the caller still holds.
  m_chunks.insert(m_chunks.begin() + nChunk + 1, std::move(tail));
}

// Finds the entry or adds one with value 0. The reference points into a chunk's vector, so it
// holds only until the next insertion or removal in the map.
LONG& CGXCollMapDWordToLong::operator[](DWORD key) {
  if (m_chunks.empty()) {
    m_chunks.push_back(CChunk{key, {CEntry{0, 0}}});
    m_nCount = 1;
    Changed();
    return m_chunks[0].e[0].value;
  }
  size_t nChunk = FindChunk(key);
  CChunk* c = &m_chunks[nChunk];
  size_t i = LowerBound(*c, key);
  if (i < c->e.size() && c->base + c->e[i].rel == key) return c->e[i].value;
  Changed();
  m_nCount++;
  // Taken only when FindChunk fell back to chunk 0. Base 100 with offsets 0 and 4 and key 90
  // becomes base 90 with offsets 10 and 14, and the new entry goes in front with offset 0; i is
  // already 0 for such a key.
  if (key < c->base) {
    // Before every key: the first chunk takes it as its new base.
    const DWORD d = c->base - key;
    for (CEntry& x : c->e) x.rel += d;
    c->base = key;
  }
  c->e.insert(c->e.begin() + i, CEntry{key - c->base, 0});
  // The split may have put the new entry into the tail and moved the chunks in memory, so chunk,
  // pointer and index are all looked up again.
  if (c->e.size() > (size_t)kChunkMax) {
    SplitIfFull(nChunk);
    nChunk = FindChunk(key);
    c = &m_chunks[nChunk];
    i = LowerBound(*c, key);
  }
  return c->e[i].value;
}

BOOL CGXCollMapDWordToLong::RemoveKey(DWORD key) {
  if (m_chunks.empty()) return FALSE;
  const size_t nChunk = FindChunk(key);
  CChunk& c = m_chunks[nChunk];
  const size_t i = LowerBound(c, key);
  if (i == c.e.size() || c.base + c.e[i].rel != key) return FALSE;
  c.e.erase(c.e.begin() + i);
  // No empty chunk may stay, since Rebase and the chunk searches count on a first entry. Losing
  // the first entry alone calls for a new base instead.
  if (c.e.empty())
    m_chunks.erase(m_chunks.begin() + nChunk);
  else if (i == 0)
    Rebase(c);
  m_nCount--;
  Changed();
  return TRUE;
}

void CGXCollMapDWordToLong::RemoveAll() {
  m_chunks.clear();
  m_nCount = 0;
  m_nLastChunk = 0;
  Changed();
}

// Builds the iteration order if none is in force and answers a position that is the index plus
// one, because index 0 would look like NULL, the end mark.
POSITION CGXCollMapDWordToLong::GetStartPosition() const {
  if (m_nCount == 0) return NULL;
  if (!m_bOrderValid) {
    m_order.clear();
    m_order.reserve((size_t)m_nCount);
    for (const CChunk& c : m_chunks)
      for (const CEntry& x : c.e) m_order.push_back(std::make_pair(c.base + x.rel, x.value));
    const UINT h = m_nHashTableSize;
    // The keys come in ascending order, so a stable sort by bucket keeps them ascending
    // within each bucket (invariant 1).
    std::stable_sort(m_order.begin(), m_order.end(), [h](const std::pair<DWORD, LONG>& a, const std::pair<DWORD, LONG>& b) {
      // Sixteen neighbouring keys share a bucket. With the default 17 buckets, key 272 gives 17
      // mod 17 = 0 and so comes before key 16, which is in bucket 1.
      return (a.first >> 4) % h < (b.first >> 4) % h;
    });
    m_bOrderValid = true;
  }
  return reinterpret_cast<POSITION>((INT_PTR)1);
}

// Hands out one entry and moves pos on, to NULL after the last. A position is refused when m_order
// is not in force, so start again with GetStartPosition after changing the map.
void CGXCollMapDWordToLong::GetNextAssoc(POSITION& pos, DWORD& key, LONG& rValue) const {
  const INT_PTR i = reinterpret_cast<INT_PTR>(pos) - 1;
  if (pos == NULL || !m_bOrderValid || i < 0 || (size_t)i >= m_order.size()) AfxThrowInvalidArgException();
  key = m_order[(size_t)i].first;
  rValue = m_order[(size_t)i].second;
  pos = (size_t)i + 1 < m_order.size() ? reinterpret_cast<POSITION>(i + 2) : NULL;
}

// Replaces the whole content, bucket count included. The iteration order is not taken over but
// built anew when needed.
void CGXCollMapDWordToLong::CopyFrom(const CGXCollMapDWordToLong& other) {
  if (this == &other) return;
  m_chunks = other.m_chunks;
  m_nHashTableSize = other.m_nHashTableSize;
  m_nCount = other.m_nCount;
  m_nLastChunk = 0;
  Changed();
}

// Fills the map from pairs that must already be in ascending key order; equal keys are recognised
// only when they are adjacent.
void CGXCollMapDWordToLong::Rebuild(std::vector<std::pair<DWORD, LONG>>& sorted) {
  m_chunks.clear();
  m_nCount = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // A renumbering that wrapped past 0xFFFFFFFF may meet a key twice: the first stays.
    if (i > 0 && sorted[i].first == sorted[i - 1].first) continue;
    // Chunks are filled to half of kChunkMax only, which leaves room for later insertions before a
    // split is needed. The first key of each becomes its base.
    if (m_chunks.empty() || m_chunks.back().e.size() >= (size_t)kChunkMax / 2)
      m_chunks.push_back(CChunk{sorted[i].first, {}});
    CChunk& c = m_chunks.back();
    c.e.push_back(CEntry{sorted[i].first - c.base, sorted[i].second});
    m_nCount++;
  }
  m_nLastChunk = 0;
  Changed();
}

// The slow general way to renumber: all entries are copied out, passed through fn, sorted and
// rebuilt. The copy is complete before Rebuild clears the chunks.
template <class F>
void CGXCollMapDWordToLong::Renumber(F fn) {
  std::vector<std::pair<DWORD, LONG>> v;
  v.reserve((size_t)m_nCount);
  for (const CChunk& c : m_chunks)
    for (const CEntry& x : c.e) {
      DWORD key = c.base + x.rel;
      if (fn(key)) v.push_back(std::make_pair(key, x.value));
    }
  // The sort is stable so that, of two entries that end on the same key, the one with the lower
  // old key comes first and is the one Rebuild keeps.
  std::stable_sort(v.begin(), v.end(),
                   [](const std::pair<DWORD, LONG>& a, const std::pair<DWORD, LONG>& b) { return a.first < b.first; });
  Rebuild(v);
}

// Makes room for nCount new numbers at nFirst by raising every key from there on: with nFirst 5
// and nCount 2, keys 3 and 8 become 3 and 10. The new numbers get no entries.
void CGXCollMapDWordToLong::InsertKeys(DWORD nFirst, DWORD nCount) {
  if (nCount == 0 || m_chunks.empty() || m_chunks.back().Last() < nFirst) return;
  // Shifting bases keeps the order only while no key wraps. If the highest key would pass
  // 0xFFFFFFFF, the wrapped keys belong at the front, so the map is sorted anew.
  if ((ULONGLONG)m_chunks.back().Last() + nCount > 0xFFFFFFFFull) {
    Renumber([=](DWORD& key) {
      if (key >= nFirst) key += nCount;
      return TRUE;
    });
    return;
  }
  size_t i = FindChunk(nFirst);
  if (m_chunks[i].First() < nFirst) {
    // The chunk that holds nFirst: only its keys from nFirst on move (its first stays).
    CChunk& c = m_chunks[i];
    for (size_t k = LowerBound(c, nFirst); k < c.e.size(); ++k) c.e[k].rel += nCount;
    ++i;
  }
  // Whole chunks move by their base alone, their entries untouched. This includes chunk i itself
  // when it starts at or after nFirst.
  for (; i < m_chunks.size(); ++i) m_chunks[i].base += nCount;
  Changed();
}

// Drops the keys nFirst to nLast and closes the gap: removing 4 to 6 from keys 3, 5 and 9 leaves 3
// and 6. For the full DWORD range n wraps to 0, but then no key is left to shift.
void CGXCollMapDWordToLong::RemoveKeys(DWORD nFirst, DWORD nLast) {
  if (nLast < nFirst || m_chunks.empty() || m_chunks.back().Last() < nFirst) return;
  const DWORD n = nLast - nFirst + 1;
  size_t i = FindChunk(nFirst);
  // The chunk found may end before nFirst, with the removed range falling into the gap behind it;
  // it then stays as it is.
  if (m_chunks[i].Last() < nFirst) ++i;
  // Chunks that hold removed keys lose them and shift the rest; the chunks after only shift.
  while (i < m_chunks.size() && m_chunks[i].First() <= nLast) {
    CChunk& c = m_chunks[i];
    std::vector<CEntry> kept;
    kept.reserve(c.e.size());
    DWORD newBase = 0;
    for (const CEntry& x : c.e) {
      DWORD key = c.base + x.rel;
      if (key >= nFirst && key <= nLast) continue;
      if (key > nLast) key -= n;
      // The first kept key, already in its new number, becomes the base, so the chunk again starts
      // with offset 0.
      if (kept.empty()) newBase = key;
      kept.push_back(CEntry{key - newBase, x.value});
    }
    m_nCount -= (INT_PTR)(c.e.size() - kept.size());
    if (kept.empty()) {
      m_chunks.erase(m_chunks.begin() + i);
      // i stays, because after the erase it already names the next chunk.
      continue;
    }
    c.base = newBase;
    c.e.swap(kept);
    ++i;
  }
  for (; i < m_chunks.size(); ++i) m_chunks[i].base -= n;
  m_nLastChunk = 0;
  Changed();
}

// Moves a block so that its first key ends at nDest, while the keys it passes close up. Moving
// 2..3 to 5 turns 2, 3 into 5, 6 and 4..6 into 2..4; moving 5..6 to 2 turns 2..4 into 4..6.
void CGXCollMapDWordToLong::MoveKeys(DWORD nFirst, DWORD nLast, DWORD nDest) {
  if (nLast < nFirst || nDest == nFirst) return;
  const DWORD n = nLast - nFirst + 1;
  Renumber([=](DWORD& key) {
    if (key >= nFirst && key <= nLast) {
      key = key - nFirst + nDest;
    } else if (nDest < nFirst) {
      if (key >= nDest && key < nFirst) key += n;
    } else if (key > nLast && key <= nDest + n - 1) {
      key -= n;
    }
    return TRUE;
  });
}

void CGXCollMapDWordToLong::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Invariant 3: a wrapped 16-bit count would silently drop sizes and misread the rest.
    if (m_nCount > 0xFFFF) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    ar << (WORD)m_nCount;
    for (POSITION pos = GetStartPosition(); pos != NULL;) {
      DWORD key;
      LONG value;
      GetNextAssoc(pos, key, value);
      ar << key << value;
    }
    return;
  }
  WORD n = 0;
  ar >> n;
  for (WORD i = 0; i < n; ++i) {
    DWORD key = 0;
    LONG value = 0;
    ar >> key >> value;
    SetAt(key, value);
  }
}

// ---- array records --------------------------------------------------------------------

DWORD AFXAPI GXReadArrayHeader(CArchive& ar) {
  // The size is checked against the ceiling here, before the caller allocates slots for it.
  WORD w = 0;
  ar >> w;
  if (w != 1) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  DWORD nSize = 0;
  ar >> nSize;
  if (nSize > GX_MAX_STORED_ARRAY_SIZE) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return nSize;
}

DWORD AFXAPI GXReadArrayIndex(CArchive& ar, DWORD /*nSize*/) {
  DWORD nIndex = 0;
  ar >> nIndex;
  // Tests the general ceiling only and lets the end mark 0xFFFFFFFF through; comparing the index
  // with the record's own size is left to the caller.
  if (nIndex != 0xFFFFFFFF && nIndex >= GX_MAX_STORED_ARRAY_SIZE)
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return nIndex;
}

void AFXAPI GXGrowStoredArray(CArchive& ar, CPtrArray& a, INT_PTR nSize) {
  if (nSize <= a.GetSize()) return;
  // Only the added slots are charged: growing from 4 to 10 charges six pointers.
  ar.ChargeLoadMemory((ULONGLONG)(nSize - a.GetSize()) * sizeof(void*));
  a.SetSize(nSize);
}

// ---- CGXStylePtrArray -----------------------------------------------------------------

CGXStylePtrArray& CGXStylePtrArray::operator=(const CGXStylePtrArray& other) {
  // Assigning to itself would otherwise delete the source before it is copied.
  if (this == &other) return *this;
  DeleteAll();
  // The slots exist as NULL before the first Clone, so the array can be deleted properly even if a
  // later copy throws.
  SetSize(other.GetSize());
  for (INT_PTR i = 0; i < other.GetSize(); ++i) {
    const CGXStyle* p = other.GetStyleAt(i);
    SetAt(i, p ? p->Clone() : NULL);
  }
  return *this;
}

void CGXStylePtrArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CGXStyle*>(GetAt(i));
  SetSize(0);
}

void CGXStylePtrArray::DeleteAt(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst < 0 || nCount < 0) AfxThrowInvalidArgException();
  if (nFirst >= GetSize()) return;
  // Cuts the count to the entries present: of 10 entries, 5 from index 8 means 2. Comparing with
  // the difference keeps nFirst + nCount from overflowing.
  if (nCount > GetSize() - nFirst) nCount = GetSize() - nFirst;
  for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) delete static_cast<CGXStyle*>(GetAt(i));
  RemoveAt(nFirst, nCount);
}

// Moves nCount slots of a pointer array from nFirst to nDest (the block's first entry ends
// at nDest); slots that do not exist move as empty ones.
static void MovePtrEntries(CPtrArray& a, INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest) {
  if (nFirst < 0 || nCount < 0 || nDest < 0) AfxThrowInvalidArgException();
  if (nFirst == nDest || nCount == 0 || (nFirst >= a.GetSize() && nDest >= a.GetSize())) return;
  // Both ends of the move must exist as slots, or positions after the removal would not match.
  // Growing adds NULL slots.
  if (a.GetSize() < nFirst + nCount) a.SetSize(nFirst + nCount);
  if (a.GetSize() < nDest + nCount) a.SetSize(nDest + nCount);
  std::vector<void*> block(a.GetData() + nFirst, a.GetData() + nFirst + nCount);
  // Only pointers change places; nothing is deleted. Moving one entry of A B C D from 0 to 2 gives
  // B C D after the removal and B C A D after the insertion.
  a.RemoveAt(nFirst, nCount);
  a.InsertAt(nDest, (void*)NULL, nCount);
  for (INT_PTR i = 0; i < nCount; ++i) a.SetAt(nDest + i, block[(size_t)i]);
}

void CGXStylePtrArray::MoveEntries(INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest) {
  MovePtrEntries(*this, nFirst, nCount, nDest);
}

void CGXStylePtrArray::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = GXGetAppData()->m_pDocSerializeImp;
  // The record format belongs to the object registered in the application data; with none
  // registered, nothing is read or written.
  if (p != NULL) p->SerializeStyleArray(*this, ar);
}

// ---- CGXStylePtrArrayPtrArray ---------------------------------------------------------

CGXStylePtrArrayPtrArray& CGXStylePtrArrayPtrArray::operator=(const CGXStylePtrArrayPtrArray& other) {
  if (this == &other) return *this;
  DeleteAll();
  SetSize(other.GetSize());
  for (INT_PTR i = 0; i < other.GetSize(); ++i) {
    const CGXStylePtrArray* row = other.GetRowAt(i);
    if (row == NULL) continue;
    CGXStylePtrArray* copy = new CGXStylePtrArray;
    // The row joins the table before it is filled, so the table deletes it if copying a style
    // throws.
    SetAt(i, copy);
    *copy = *row;
  }
  return *this;
}

void CGXStylePtrArrayPtrArray::DeleteAll() {
  // Deleting a row also deletes its styles through the row's own destructor.
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CGXStylePtrArray*>(GetAt(i));
  SetSize(0);
}

void CGXStylePtrArrayPtrArray::DeleteAt(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst < 0 || nCount < 0) AfxThrowInvalidArgException();
  if (nFirst >= GetSize()) return;
  if (nCount > GetSize() - nFirst) nCount = GetSize() - nFirst;
  for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) delete static_cast<CGXStylePtrArray*>(GetAt(i));
  RemoveAt(nFirst, nCount);
}

void CGXStylePtrArrayPtrArray::MoveEntries(INT_PTR nFirst, INT_PTR nCount, INT_PTR nDest) {
  MovePtrEntries(*this, nFirst, nCount, nDest);
}

void CGXStylePtrArrayPtrArray::Serialize(CArchive& ar) {
  CGXAbstractGridDocSerializeImp* p = GXGetAppData()->m_pDocSerializeImp;
  if (p != NULL) p->SerializeStyleTable(*this, ar);
}

// ---- CGXDWordArrayPtrArray ------------------------------------------------------------

void CGXDWordArrayPtrArray::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete static_cast<CDWordArray*>(GetAt(i));
  SetSize(0);
}

void CGXDWordArrayPtrArray::InsertEntries(INT_PTR nFirst, INT_PTR nCount) {
  if (nFirst < GetSize() && nCount > 0) InsertAt(nFirst, (void*)NULL, nCount);
}

void CGXDWordArrayPtrArray::DeleteEntries(INT_PTR nFirst, INT_PTR nCount) {
  // A count of zero or less is ignored here, where DeleteAt of the style arrays throws for a
  // negative one.
  if (nFirst >= GetSize() || nCount <= 0) return;
  if (nCount > GetSize() - nFirst) nCount = GetSize() - nFirst;
  for (INT_PTR i = nFirst; i < nFirst + nCount; ++i) delete static_cast<CDWordArray*>(GetAt(i));
  RemoveAt(nFirst, nCount);
}

void CGXDWordArrayPtrArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Only filled slots are written, each behind its index. Three slots with the middle one empty
    // give 1, 3, 0, first array, 2, third array, end mark.
    ar << (WORD)1 << (DWORD)GetSize();
    for (INT_PTR i = 0; i < GetSize(); ++i) {
      CDWordArray* a = static_cast<CDWordArray*>(GetAt(i));
      if (a == NULL) continue;
      ar << (DWORD)i;
      a->Serialize(ar);
    }
    ar << (DWORD)0xFFFFFFFF;
    return;
  }
  DeleteAll();
  // A damaged record (another version, an index beyond the stated count, a repeated index)
  // throws and leaves the table empty, never half read.
  try {
    DWORD nSize = GXReadArrayHeader(ar);
    GXGrowStoredArray(ar, *this, nSize);
    for (DWORD i = GXReadArrayIndex(ar, nSize); i != 0xFFFFFFFF; i = GXReadArrayIndex(ar, nSize)) {
      if (i >= nSize || GetAt(i) != NULL) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
      CDWordArray* a = new CDWordArray;
      // The slot owns the array before its content is read, so DeleteAll in the handler also frees
      // a half-read one.
      SetAt(i, a);
      a->Serialize(ar);
    }
  } catch (CException*) {
    DeleteAll();
    throw;
  }
}

CObject* AFXAPI GXReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass) {
  // Read without an expected class: the archive would test a referenced object's class
  // through its pointer, and an object read earlier may have been deleted by its owner since.
  DWORD nBefore = ar.GetMapCount();
  CObject* p = ar.ReadObject(NULL);
  if (p == NULL) return NULL;
  // A new object enters the archive's map, so an unchanged count means p refers back to an earlier
  // one. It is neither used nor deleted here, since it may be gone already.
  if (ar.GetMapCount() == nBefore) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  if (pClass != NULL && !p->IsKindOf(pClass)) {
    // The object was just created and has no other owner yet.
    delete p;
    AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
  }
  return p;
}
