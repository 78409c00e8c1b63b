// VelkCodeHash.h - the position of a code in a sorted code index through one hash probe, for
// look-ups made per job or per row of a large table (the time-line load, the item and order
// look-ups of a scheduling).
//
// Design note
//   A CCodeHash is built from an index in code order and is valid while that index is: its
//   owner builds it where it sorts the index and clears it where it frees the index. Find
//   answers what the index's binary search answers for every text, or kAsk: a code that more
//   than one entry holds is left to the search (which of them the search meets depends on the
//   search), and so is every code when the owner said the index cannot be hashed. FindFirst
//   answers a shared code too: the first of its entries in code order (a lower-bound search's
//   answer for a code the index holds; Build only, as BuildAnyOrder keeps no first entry).
//   The caller hands Build and Find the same accessor: entry position -> (code, length).
//   BuildAnyOrder takes the entries in any order (a table in its row order, read front to
//   back): it finds the codes several entries hold by comparing those of equal hashes, and
//   answers as Build over the same entries in code order would. StartEmpty and Add make a
//   hash of distinct codes filed one at a time (the caller looks a code up before it adds it),
//   which doubles its table as it fills.
//   Invariants
//     H1. Every slot in use names an index position; no two slots name equal codes.
//     H2. The table has at least twice as many slots as codes, a power of two, so every probe
//         sequence meets an empty slot.
#pragma once

#include <afx.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>
#include <utility>
#include <vector>

#include "VelkText.h"

class CVelkPlan;
struct _job;

class CCodeHash {
public:
  static const int kNone = -1;  // no entry has the code
  static const int kAsk = -2;   // ask the index's own search
  // codeAt(i) -> std::pair<const char*, size_t>: the code of entry i and its length.
  template <class CodeAt>
  void Build(int nCount, CodeAt codeAt);
  template <class CodeAt>
  void BuildAnyOrder(int nCount, CodeAt codeAt);
  template <class CodeAt>
  int Find(const char* pCode, size_t nLen, CodeAt codeAt) const {
    const CProbe p = Probe(pCode, nLen, codeAt);
    return p.bShared ? kAsk : p.nPos;
  }
  template <class CodeAt>
  int FindFirst(const char* pCode, size_t nLen, CodeAt codeAt) const {
    return m_bInOrder ? Probe(pCode, nLen, codeAt).nPos : kAsk;
  }
  // An empty hash sized for nCount codes, for Add.
  void StartEmpty(int nCount) { Reset(nCount); }
  // Files a code no entry holds yet (H1: the caller looked it up) under position nPos; the
  // table doubles before it would be more than half full (H2).
  void Add(const char* pCode, size_t nLen, int nPos);
  size_t SlotCount() const { return m_slots.size(); }
  // Every Find answers kAsk until the next Build.
  void Refuse() { m_bUsable = false; }
  void Clear() {
    m_slots.clear();
    m_nMask = 0;
    m_nCodes = 0;
    m_bUsable = false;
    m_bInOrder = false;
  }
  void CheckInvariants(int nCount) const {
    if (m_slots.empty()) return;
    QV_CHECK(m_slots.size() == m_nMask + 1 && (m_slots.size() & m_nMask) == 0);  // H2
    QV_CHECK(m_slots.size() >= 2 * (size_t)nCount && m_slots.size() >= 2 * m_nCodes);
    for (const CSlot& slot : m_slots) QV_CHECK(slot.nPos == -1 || (slot.nPos >= 0 ? slot.nPos : -slot.nPos - 2) < nCount);  // H1
  }

private:
  struct CSlot {
    uint32_t nHash;
    int32_t nPos;  // index position; -1 empty; -(position + 2) for a code several entries hold
  };
  // Eight bytes a step, each mixed in by a multiply; the last step's bytes are gathered one
  // by one (no read past the code), and a final mix spreads them over the low bits the
  // slots are taken from.
  static uint32_t HashOf(const char* p, size_t n) {
    const uint64_t kMul = 0xff51afd7ed558ccdull;
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    size_t i = 0;
    for (uint64_t w; i + 8 <= n; i += 8) {
      memcpy(&w, p + i, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 32;
    }
    if (i < n) {
      uint64_t w = 0;
      for (size_t k = 0; i + k < n; k++) w |= (uint64_t)(unsigned char)p[i + k] << (8 * k);
      h = (h ^ w) * kMul;
      h ^= h >> 32;
    }
    h = (h ^ (h >> 29)) * 0xc4ceb9fe1a85ec53ull;
    return (uint32_t)(h ^ (h >> 32));
  }
  // The position the slot of the code names (the first entry in code order for a shared code
  // of Build), kNone or kAsk, and whether the code is shared.
  struct CProbe {
    int nPos;
    bool bShared;
  };
  template <class CodeAt>
  CProbe Probe(const char* pCode, size_t nLen, CodeAt codeAt) const;
  void Reset(int nCount) {
    size_t nSlots = 16;
    while (nSlots < 2 * (size_t)nCount) nSlots *= 2;
    m_slots.assign(nSlots, CSlot{0, -1});
    m_nMask = nSlots - 1;
    m_nCodes = 0;
    m_bUsable = true;
    m_bInOrder = false;
  }
  // Files a slot at the first free place of its probe sequence.
  size_t Place(const CSlot& slot) {
    size_t s = slot.nHash & m_nMask;
    while (m_slots[s].nPos != -1) s = (s + 1) & m_nMask;
    m_slots[s] = slot;
    m_nCodes++;
    return s;
  }
  std::vector<CSlot> m_slots;
  size_t m_nMask = 0;
  size_t m_nCodes = 0;  // slots in use
  bool m_bUsable = false;
  bool m_bInOrder = false;  // built by Build: a shared code's slot names its first entry
};

template <class CodeAt>
void CCodeHash::Build(int nCount, CodeAt codeAt) {
  Reset(nCount);
  m_bInOrder = true;
  size_t nLastSlot = 0;
  std::pair<const char*, size_t> prev(NULL, 0);
  for (int i = 0; i < nCount; i++) {
    const std::pair<const char*, size_t> code = codeAt(i);
    // The index is in code order, so entries sharing a code follow each other.
    if (i > 0 && prev.second == code.second && VelkBytesEqual(prev.first, code.first, code.second)) {
      if (m_slots[nLastSlot].nPos >= 0) m_slots[nLastSlot].nPos = -(m_slots[nLastSlot].nPos + 2);
      continue;
    }
    prev = code;
    nLastSlot = Place(CSlot{HashOf(code.first, code.second), i});
  }
}

template <class CodeAt>
void CCodeHash::BuildAnyOrder(int nCount, CodeAt codeAt) {
  Reset(nCount);
  for (int i = 0; i < nCount; i++) {
    const std::pair<const char*, size_t> code = codeAt(i);
    const uint32_t h = HashOf(code.first, code.second);
    size_t s = h & m_nMask;
    bool bShared = false;
    for (; m_slots[s].nPos != -1; s = (s + 1) & m_nMask) {
      CSlot& slot = m_slots[s];
      if (slot.nHash != h) continue;
      const std::pair<const char*, size_t> other = codeAt(slot.nPos >= 0 ? slot.nPos : -slot.nPos - 2);
      if (other.second != code.second || !VelkBytesEqual(other.first, code.first, code.second)) continue;
      if (slot.nPos >= 0) slot.nPos = -(slot.nPos + 2);
      bShared = true;
      break;
    }
    if (!bShared) {
      m_slots[s] = CSlot{h, i};
      m_nCodes++;
    }
  }
}

inline void CCodeHash::Add(const char* pCode, size_t nLen, int nPos) {
  if (m_slots.empty()) Reset(1);
  if (2 * (m_nCodes + 1) > m_slots.size()) {
    std::vector<CSlot> old;
    old.swap(m_slots);
    m_slots.assign(old.size() * 2, CSlot{0, -1});
    m_nMask = m_slots.size() - 1;
    m_nCodes = 0;
    for (const CSlot& slot : old)
      if (slot.nPos != -1) Place(slot);  // the hash is kept with the slot
  }
  Place(CSlot{HashOf(pCode, nLen), nPos});
}

template <class CodeAt>
CCodeHash::CProbe CCodeHash::Probe(const char* pCode, size_t nLen, CodeAt codeAt) const {
  if (!m_bUsable) return CProbe{kAsk, false};
  const uint32_t h = HashOf(pCode, nLen);
  for (size_t s = h & m_nMask; m_slots[s].nPos != -1; s = (s + 1) & m_nMask) {
    if (m_slots[s].nHash != h) continue;
    const int32_t nPos = m_slots[s].nPos >= 0 ? m_slots[s].nPos : -m_slots[s].nPos - 2;
    const std::pair<const char*, size_t> code = codeAt(nPos);
    if (code.second != nLen || !VelkBytesEqual(code.first, pCode, nLen)) continue;
    return CProbe{nPos, m_slots[s].nPos < 0};
  }
  return CProbe{kNone, false};
}

// Job rows by code for a loop over many rows: answers what CVelkPlan::FindJob answers. FindJob
// compares whole zero-terminated texts, so a job code that fills its field without a zero
// leaves every look-up to it. The hash names job rows (not positions in the code index) and
// is built over the job table front to back: a large table is read in order, not at the
// code order's random places. It keeps its own copy of the codes, one after another: a
// look-up compares against that copy and never reads a job row, which in a large table is
// far from every other (J1).
//   J1. m_ends has m_nRows + 1 entries when m_nRows > 0; the code of row i is the bytes
//       [m_ends[i], m_ends[i + 1]) of m_codes, the row's JOBCODE up to its zero.
class CJobCodeHash {
public:
  explicit CJobCodeHash(const CVelkPlan& plan);
  // The job of the text of nLen bytes (no zero inside), NULL when none has it.
  _job* Find(const char* pCode, size_t nLen) const;
  void CheckInvariants() const;

private:
  std::pair<const char*, size_t> CodeAt(int i) const {
    return std::pair<const char*, size_t>(m_codes.data() + m_ends[i], m_ends[i + 1] - m_ends[i]);
  }
  const CVelkPlan& m_plan;
  _job* m_pRows;
  int m_nRows;
  std::vector<char> m_codes;
  std::vector<uint32_t> m_ends;
  CCodeHash m_hash;
};
