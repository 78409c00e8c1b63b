// VelkPlanTableCopy.h - the host's plan tables as a pass found them, put back when the pass
// does not complete, so that a failed pass leaves every table it may have rewritten as before.
//
// Design note
//   What it offers
//     CPlanTableCopy takes the rows and counts of the tables it is given (Take<T>) and puts
//     them back on request (Restore). A pass takes the copy before its first write.
//   Invariants
//     T1. Restore writes each table back with the row count and the bytes taken, into the
//         table's current view (the host may have moved or grown it meanwhile).
//     T2. A table that can no longer hold its old rows (its view shrank) is left alone and
//         reported; every other table is still restored.
#pragma once

#include <string.h>
#include <string>
#include <vector>
#include "VelkPlan.h"

class CPlanTableCopy {
public:
  template <class T>
  void Take(const CVelkPlan& plan) {
    _velkslot* s = plan.Slot<T>();
    Table t;
    t.pszName = VelkRecordTraits<T>::Key();
    t.nSize = sizeof(T);
    t.nCount = s != NULL ? s->nCount : 0;
    if (s != NULL && s->pRecords != NULL && t.nCount > 0)
      t.bytes.assign(static_cast<const char*>(s->pRecords), (size_t)t.nCount * sizeof(T));
    t.get = [](const CVelkPlan& p) { return p.Slot<T>(); };
    m_tables.push_back(t);
  }
  // Every table back as taken; false when one of them could not be.
  bool Restore(CVelkPlan& plan) const {
    bool bAll = true;
    for (const Table& t : m_tables) {
      _velkslot* s = t.get(plan);
      if (s == NULL || (t.nCount > 0 && (s->pRecords == NULL || s->nCapacity < t.nCount))) {
        plan.WriteLog("%s could not be restored.[%d]", t.pszName, t.nCount);
        bAll = false;
        continue;
      }
      if (!t.bytes.empty()) memcpy(s->pRecords, t.bytes.data(), t.bytes.size());
      s->nCount = t.nCount;
      s->nModified = 1;
    }
    return bAll;
  }

private:
  struct Table {
    const char* pszName;
    size_t nSize;
    int nCount;
    std::string bytes;
    _velkslot* (*get)(const CVelkPlan&);
  };
  std::vector<Table> m_tables;
};
