// VelkJobGroups.h - jobs grouped under a text key (a job code's prefix, a parent code's prefix,
// an item code), kept as one array of groups in key order over one array of jobs.
//
// Design note.
//   G1. The groups are held in one array, ascending by key as std::string orders keys (bytes
//       unsigned, a key before any longer key it begins); no two groups share a key. A look-up
//       is a binary search of that array.
//   G2. The plan-index build appends the groups in key order (AppendLast), each with its jobs
//       as a stretch of the map's shared job array, in the order the build writes them (table
//       order): a plan of a hundred thousand groups takes two arrays, not a block per group
//       (the optimiser's workers build them at once, and the heap serves one at a time).
//   G3. A group an edit changes (CJobList::Edit, operator[] for a missing key) gets a list of
//       its own, a copy of its stretch; the stretch stays unused until the map is cleared.
//   G4. Every stretch lies within the shared array, which never moves while groups point into
//       it: the build reserves it first (Reserve), and a copy of the map points into its own.
//   G5. An iterator stays valid until a group is added or the groups are cleared.
//   G6. Hints, by job row, name the position of the group a row's related key names (set by
//       the build, kNoHint where none). A hinted look-up takes that position only when its
//       group holds the very key looked for, so a stale hint (a group added since, rows
//       moved or rewritten) costs the binary search and never gives another answer (G1:
//       one group per key).
//   CheckInvariants() checks G1 and G4.
#pragma once

#include <stddef.h>
#include <string.h>

#include <stdint.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AfxDefs.h"
#include "VelkText.h"

struct _job;

// The jobs of one group: a stretch of its map's job array, or a list of its own (G3).
class CJobList {
public:
  CJobList() = default;
  CJobList(_job** pStretch, size_t n) : m_pStretch(pStretch), m_nStretch(n) {}

  _job* const* begin() const { return m_pStretch != NULL ? m_pStretch : m_own.data(); }
  _job* const* end() const { return begin() + size(); }
  size_t size() const { return m_pStretch != NULL ? m_nStretch : m_own.size(); }
  bool empty() const { return size() == 0; }
  _job* operator[](size_t i) const { return begin()[i]; }
  bool operator==(const std::vector<_job*>& v) const { return size() == v.size() && std::equal(begin(), end(), v.begin()); }
  bool operator!=(const std::vector<_job*>& v) const { return !(*this == v); }

  // The list to change in place; a stretch is copied into a list of its own first.
  std::vector<_job*>& Edit() {
    if (m_pStretch != NULL) {
      m_own.assign(m_pStretch, m_pStretch + m_nStretch);
      m_pStretch = NULL;
      m_nStretch = 0;
    }
    return m_own;
  }

private:
  friend class CJobGroupMap;
  _job** m_pStretch = NULL;  // in the map's job array; NULL: m_own holds the jobs
  size_t m_nStretch = 0;
  std::vector<_job*> m_own;
};

class CJobGroupMap {
public:
  typedef std::pair<std::string, CJobList> value_type;
  typedef std::vector<value_type>::iterator iterator;
  typedef std::vector<value_type>::const_iterator const_iterator;

  CJobGroupMap() = default;
  CJobGroupMap(const CJobGroupMap& other) : m_groups(other.m_groups), m_jobs(other.m_jobs), m_hints(other.m_hints) {
    Rebase(other);
  }
  CJobGroupMap& operator=(const CJobGroupMap& other) {
    if (this != &other) {
      m_groups = other.m_groups;
      m_jobs = other.m_jobs;
      m_hints = other.m_hints;
      Rebase(other);
    }
    return *this;
  }
  // A moved array keeps its buffer: the stretches stay where they are.
  CJobGroupMap(CJobGroupMap&&) = default;
  CJobGroupMap& operator=(CJobGroupMap&&) = default;

  iterator begin() { return m_groups.begin(); }
  iterator end() { return m_groups.end(); }
  const_iterator begin() const { return m_groups.begin(); }
  const_iterator end() const { return m_groups.end(); }
  size_t size() const { return m_groups.size(); }
  bool empty() const { return m_groups.empty(); }
  void clear() {
    std::vector<value_type>().swap(m_groups);
    std::vector<_job*>().swap(m_jobs);
    std::vector<uint32_t>().swap(m_hints);
  }

  iterator find(const char* pszKey) { return Find(pszKey, strlen(pszKey)); }
  const_iterator find(const char* pszKey) const { return const_cast<CJobGroupMap*>(this)->find(pszKey); }
  iterator find(const std::string& key) { return Find(key.data(), key.size()); }
  const_iterator find(const std::string& key) const { return const_cast<CJobGroupMap*>(this)->find(key); }
  iterator find(std::string_view key) { return Find(key.data(), key.size()); }
  const_iterator find(std::string_view key) const { return const_cast<CJobGroupMap*>(this)->find(key); }

  // The group of the key a job row names, tried first at the row's hint (G6).
  const_iterator FindHinted(size_t nRow, std::string_view key) const {
    if (nRow < m_hints.size()) {
      const uint32_t g = m_hints[nRow];
      if (g < m_groups.size() && Compare(m_groups[g].first, key.data(), key.size()) == 0) return begin() + g;
    }
    return find(key);
  }
  static const uint32_t kNoHint = 0xFFFFFFFFu;
  void SetHints(std::vector<uint32_t>&& hints) { m_hints = std::move(hints); }

  // The group of a key, made empty in its place when the map has none (G3).
  CJobList& operator[](const std::string& key) {
    iterator it = LowerBound(key.data(), key.size());
    if (it == m_groups.end() || it->first != key) it = m_groups.insert(it, value_type(key, CJobList()));
    return it->second;
  }

  // Room for nGroups more groups of nJobs jobs in all, before the build appends them (G4).
  void Reserve(size_t nGroups, size_t nJobs) {
    m_groups.reserve(m_groups.size() + nGroups);
    if (m_jobs.size() + nJobs <= m_jobs.capacity()) return;
    std::vector<_job*> old;
    old.swap(m_jobs);
    m_jobs.reserve(old.size() + nJobs);
    m_jobs.insert(m_jobs.end(), old.begin(), old.end());
    Rebase(old.data());
  }
  // The build's way in (G2): a group whose key follows every key held, with a stretch of nJobs
  // jobs within the reserved room; answers the stretch, for the caller to fill.
  _job** AppendLast(const char* pKey, size_t nKey, size_t nJobs) {
    QV_CHECK(m_groups.empty() || Compare(m_groups.back().first, pKey, nKey) < 0);
    QV_CHECK(m_jobs.size() + nJobs <= m_jobs.capacity());
    const size_t nAt = m_jobs.size();
    m_jobs.resize(nAt + nJobs);
    _job** pStretch = m_jobs.data() + nAt;
    m_groups.emplace_back(std::string(pKey, nKey), CJobList(pStretch, nJobs));
    return pStretch;
  }

  // Equal to any ordered map of the same keys and job lists (the tests compare with one).
  template <class Map>
  bool operator==(const Map& other) const {
    if (other.size() != m_groups.size()) return false;
    const_iterator it = m_groups.begin();
    for (const auto& kv : other) {
      if (it->first != kv.first || it->second != kv.second) return false;
      ++it;
    }
    return true;
  }

  void CheckInvariants() const {
    for (size_t i = 0; i < m_groups.size(); i++) {
      const std::string& k = m_groups[i].first;
      if (i > 0) QV_CHECK(Compare(m_groups[i - 1].first, k.data(), k.size()) < 0);
      const CJobList& l = m_groups[i].second;
      if (l.m_pStretch != NULL)
        QV_CHECK(l.m_pStretch >= m_jobs.data() && l.m_pStretch + l.m_nStretch <= m_jobs.data() + m_jobs.size());
    }
  }

private:
  static int Compare(const std::string& a, const char* b, size_t nB) { return VelkBytesCompare(a.data(), a.size(), b, nB); }
  iterator LowerBound(const char* pKey, size_t nKey) {
    return std::lower_bound(m_groups.begin(), m_groups.end(), 0,
                            [pKey, nKey](const value_type& g, int) { return Compare(g.first, pKey, nKey) < 0; });
  }
  iterator Find(const char* pKey, size_t nKey) {
    iterator it = LowerBound(pKey, nKey);
    return it != m_groups.end() && Compare(it->first, pKey, nKey) == 0 ? it : m_groups.end();
  }
  // The stretches point into this map's job array instead of one that held the same jobs.
  void Rebase(_job* const* pOld) {
    for (value_type& g : m_groups)
      if (g.second.m_pStretch != NULL) g.second.m_pStretch = m_jobs.data() + (g.second.m_pStretch - pOld);
  }
  void Rebase(const CJobGroupMap& from) { Rebase(from.m_jobs.data()); }

  std::vector<value_type> m_groups;
  std::vector<_job*> m_jobs;  // the groups' stretches (G2, G4)
  std::vector<uint32_t> m_hints;  // by job row: a group position or kNoHint (G6)
};
