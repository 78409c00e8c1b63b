// VelkPlanSnapshot.cpp - copies of the host tables taken before an edit and put back after a
// failed one (VelkPlanSnapshot.h).
#include "VelkPlanSnapshot.h"
#include <string.h>

namespace {
// Where each table lives: its header, its slot and its record size, from the store's table
// definitions.
struct CTablePlace {
  bool bPlan;
  int nSlot;
  size_t nRecordSize;
};

#define VELK_SET_VELKM false
#define VELK_SET_VELKD true
#define QV_TABLE(rec, KEY, size, set, setType, slotIndex, ...) {VELK_SET_##set, slotIndex, sizeof(rec)},
#define QV_COL(...)
#define QV_END(...)
#define QV_SERVICE(...)
const CTablePlace kTables[] = {
#include "QVTableDefs.inc"
};
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
#undef VELK_SET_VELKM
#undef VELK_SET_VELKD
}  // namespace

CPlanSnapshot::CPlanSnapshot(CVelkPlan& plan) : m_plan(plan) {
  _velkmheader* m = plan.m_pMasterHeader;
  _velkdheader* d = plan.m_pPlanHeader;
  for (const CTablePlace& t : kTables) {
    _velkslot* s = t.bPlan ? (d != NULL ? &d->slot[t.nSlot] : NULL) : (m != NULL ? &m->slot[t.nSlot] : NULL);
    if (s == NULL) continue;
    CTable copy;
    copy.pSlot = s;
    copy.nRecordSize = t.nRecordSize;
    copy.nCount = s->nCount;
    copy.nModified = s->nModified;
    if (s->pRecords != NULL && s->nCount > 0)
      copy.bytes.assign(static_cast<const char*>(s->pRecords), (size_t)s->nCount * t.nRecordSize);
    m_tables.push_back(std::move(copy));
  }
}

bool CPlanSnapshot::Restore() {
  bool bAll = true;
  for (const CTable& t : m_tables) {
    _velkslot* s = t.pSlot;
    if (!t.bytes.empty()) {
      if (s->pRecords == NULL || s->nCapacity < t.nCount) {
        bAll = false;  // S3
        continue;
      }
      if (memcmp(s->pRecords, t.bytes.data(), t.bytes.size()) != 0) memcpy(s->pRecords, t.bytes.data(), t.bytes.size());
    }
    s->nCount = t.nCount;
    s->nModified = t.nModified;
  }
  m_plan.ClearResourcePlans();
  m_plan.ClearItemPlans();
  m_plan.FreeMasterIndexes();
  m_plan.FreePlanIndexes();
  m_plan.BuildMasterIndexes();
  m_plan.BuildPlanIndexes();
  return bAll;
}
