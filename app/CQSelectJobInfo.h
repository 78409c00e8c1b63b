// CQSelectJobInfo.h - the keyed entries of the selected jobs the resource Gantt chart keeps:
// an array of entries (each an array of items of two texts), and a map from a key text to
// the entry's index. The container owns the entries and their items.
#pragma once

#include <afxtempl.h>

struct CQSelectJobItem {
  CString strFirst;
  CString strSecond;
};

typedef CArray<CQSelectJobItem*, CQSelectJobItem*> CQSelectJobEntry;

class CQSelectJobInfo {
public:
  CQSelectJobInfo();
  ~CQSelectJobInfo();
  CQSelectJobInfo(const CQSelectJobInfo&) = delete;
  CQSelectJobInfo& operator=(const CQSelectJobInfo&) = delete;

  // Appends the entry (now owned) and maps a non-empty key to it (a key added again keeps the
  // later index); returns the index.
  INT_PTR Add(CQSelectJobEntry* pEntry, LPCSTR pszKey);
  // The entry of a mapped key, NULL when none.
  CQSelectJobEntry* Find(LPCSTR pszKey) const;
  void RemoveAll();
  INT_PTR GetCount() const { return m_entries.GetSize(); }

private:
  CMapStringToPtr m_map;
  CArray<CQSelectJobEntry*, CQSelectJobEntry*> m_entries;
};
