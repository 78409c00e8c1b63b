// VelkTables.h - where the engine finds each host table: the record type names its data set
// (master or plan header) and its slot there, so engine code writes Rows<_job>() and never a
// slot number. The traits are expanded from the store's table definitions, the one place
// where layouts and slots are written.
#pragma once

#include "QVStore.h"

template <class T>
struct VelkRecordTraits;

#define VELK_SET_VELKM false
#define VELK_SET_VELKD true
#define QV_TABLE(rec, KEY, size, set, setType, slotIndex, ...) \
  template <>                                                  \
  struct VelkRecordTraits<rec> {                               \
    static constexpr bool bPlan = VELK_SET_##set;              \
    static constexpr int nSlot = slotIndex;                    \
    static constexpr const char* Key() { return #KEY; }        \
  };
#define QV_COL(...)
#define QV_END(...)
#define QV_SERVICE(...)
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
#undef VELK_SET_VELKM
#undef VELK_SET_VELKD
