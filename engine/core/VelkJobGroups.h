// VelkJobGroups.h - jobs grouped under a text key (a job code's prefix, a parent code's prefix,
// an item code), kept as one array of groups in key order.
//
// Design note.
//   G1. The groups are held in one array, ascending by key as std::string orders keys (bytes
//       unsigned, a key before any longer key it begins); no two groups share a key. A look-up
//       is a binary search of that array. The plan-index build appends the groups in key
//       order (AppendLast), so a plan of a hundred thousand groups takes one array and one job
//       list per group instead of a tree node each.
//   G2. A group's jobs are a std::vector<_job*>; what the build puts in keeps table order.
//       operator[] makes a missing group empty in its place (an insertion into the array: the
//       edits that use it add groups rarely).
//   G3. An iterator stays valid until a group is added or the groups are cleared.
//   CheckInvariants() checks G1.
#pragma once

#include <stddef.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AfxDefs.h"

struct _job;

class CJobGroupMap {
public:
  typedef std::pair<std::string, std::vector<_job*> > value_type;
  typedef std::vector<value_type>::iterator iterator;
  typedef std::vector<value_type>::const_iterator const_iterator;

  iterator begin() { return m_groups.begin(); }
  iterator end() { return m_groups.end(); }
  const_iterator begin() const { return m_groups.begin(); }
  const_iterator end() const { return m_groups.end(); }
  size_t size() const { return m_groups.size(); }
  bool empty() const { return m_groups.empty(); }
  void clear() { std::vector<value_type>().swap(m_groups); }
  void reserve(size_t n) { m_groups.reserve(n); }

  iterator find(const char* pszKey) { return Find(pszKey, strlen(pszKey)); }
  const_iterator find(const char* pszKey) const { return const_cast<CJobGroupMap*>(this)->find(pszKey); }
  iterator find(const std::string& key) { return Find(key.data(), key.size()); }
  const_iterator find(const std::string& key) const { return const_cast<CJobGroupMap*>(this)->find(key); }

  std::vector<_job*>& operator[](const std::string& key) {
    iterator it = LowerBound(key.data(), key.size());
    if (it == m_groups.end() || it->first != key) it = m_groups.insert(it, value_type(key, std::vector<_job*>()));
    return it->second;
  }

  // The build's way in: a group whose key follows every key held (G1).
  std::vector<_job*>& AppendLast(const char* pKey, size_t nKey) {
    QV_CHECK(m_groups.empty() || Compare(m_groups.back().first, pKey, nKey) < 0);
    m_groups.emplace_back(std::string(pKey, nKey), std::vector<_job*>());
    return m_groups.back().second;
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
    for (size_t i = 1; i < m_groups.size(); i++) {
      const std::string& k = m_groups[i].first;
      QV_CHECK(Compare(m_groups[i - 1].first, k.data(), k.size()) < 0);
    }
  }

private:
  static int Compare(const std::string& a, const char* b, size_t nB) {
    const size_t n = a.size() < nB ? a.size() : nB;
    const int r = memcmp(a.data(), b, n);
    if (r != 0) return r;
    return a.size() == nB ? 0 : a.size() < nB ? -1 : 1;
  }
  iterator LowerBound(const char* pKey, size_t nKey) {
    return std::lower_bound(m_groups.begin(), m_groups.end(), 0,
                            [pKey, nKey](const value_type& g, int) { return Compare(g.first, pKey, nKey) < 0; });
  }
  iterator Find(const char* pKey, size_t nKey) {
    iterator it = LowerBound(pKey, nKey);
    return it != m_groups.end() && Compare(it->first, pKey, nKey) == 0 ? it : m_groups.end();
  }

  std::vector<value_type> m_groups;
};
