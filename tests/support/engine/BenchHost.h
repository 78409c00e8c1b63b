// BenchHost.h - what the engine benchmarks share: a monotonic clock and the host's two
// headers in memory, with a record array for every table that grows on request (the
// engine's growth routine), so a benchmark runs the engine without the main program.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "VelkPlan.h"

inline double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

inline void SetText(char* field, size_t size, const char* text) {
  size_t n = strlen(text);
  if (n >= size) n = size - 1;
  memcpy(field, text, n);
  field[n] = '\0';
}
#define BENCH_SET(field, text) SetText((field), sizeof(field), (text))

// The two headers in memory with a record array for every table, grown on request.
class CBenchHost {
public:
  CBenchHost() {
    memset(&m_master, 0, sizeof m_master);
    memset(&m_plan, 0, sizeof m_plan);
    m_master.pSession = &m_master.session;
    m_master.pControl = &m_master.control;
    m_master.pStatus = &m_master.status;
    BENCH_SET(m_master.session.szUser, "USER");
    for (int n = 0; n < QV_RECORD_TABLES; n++) {
      const QVTableDef& t = QVGetRecordTable(n);
      _velkslot& s = SlotOf(t);
      s.nCapacity = 16;
      s.pRecords = calloc(16, (size_t)t.recordSize);
    }
    m_master.pfnGrow = Grow;
    m_plan.pfnGrow = Grow;
    s_pCurrent = this;
  }
  ~CBenchHost() {
    for (int n = 0; n < QV_RECORD_TABLES; n++) free(SlotOf(QVGetRecordTable(n)).pRecords);
    s_pCurrent = nullptr;
  }
  template <class T> void Add(const T& row) {
    const QVTableDef* t = QVFindTable(VelkRecordTraits<T>::Key());
    _velkslot& s = SlotOf(*t);
    if (s.nCount >= s.nCapacity) GrowSlot(*t, s.nCount * 2);
    memcpy(static_cast<T*>(s.pRecords) + s.nCount++, &row, sizeof row);
  }
  void SetParam(const char* name, const char* data) {
    _scheduleparam p = {};
    BENCH_SET(p.USERNAME, "USER");
    BENCH_SET(p.NAME, name);
    BENCH_SET(p.DATA, data);
    Add(p);
  }
  int Count(const char* key) { return SlotOf(*QVFindTable(key)).nCount; }
  _velkmheader m_master;
  _velkdheader m_plan;

private:
  static CBenchHost* s_pCurrent;  // the growth routine carries no context
  _velkslot& SlotOf(const QVTableDef& t) {
    return t.dataSet == QV_SET_VELKD ? m_plan.slot[t.slot] : m_master.slot[t.slot];
  }
  void GrowSlot(const QVTableDef& t, int rows) {
    _velkslot& s = SlotOf(t);
    if (rows <= s.nCapacity) return;
    void* p = calloc((size_t)rows, (size_t)t.recordSize);
    memcpy(p, s.pRecords, (size_t)s.nCount * t.recordSize);
    free(s.pRecords);
    s.pRecords = p;
    s.nCapacity = rows;
  }
  static int Grow(const char* key, int rows) {
    const QVTableDef* t = s_pCurrent ? QVFindTable(key) : nullptr;
    if (t == nullptr) return -1;
    s_pCurrent->GrowSlot(*t, rows + rows / 10 + 1);
    return 0;
  }
};
inline CBenchHost* CBenchHost::s_pCurrent = nullptr;

// Lot code of lot l of n, spread so that the LOT table is not in code order, and its ORDER
// row: the given row under that lot code.
inline void BenchAddLotOrder(CBenchHost& h, int l, int n, _order o, char (&lot)[16]) {
  snprintf(lot, sizeof lot, "L%05d", (l * 7919) % n);
  BENCH_SET(o.LOTCODE, lot);
  h.Add(o);
}

// Job j of a lot whose nJobs jobs form one chain from the final job (process order 1) to the
// first (process order nJobs): codes, lot, process order and item I<j>.
inline void BenchChainJob(_job& job, const char* lot, int j, int nJobs) {
  snprintf(job.JOBCODE, sizeof job.JOBCODE, "%s:001:P:%d:0000", lot, j + 1);
  BENCH_SET(job.LOTCODE, lot);
  job.LOTNUMBER = 1;
  job.PROCESSORDER = j + 1;
  snprintf(job.ITEMCODE, sizeof job.ITEMCODE, "I%d", j);
  if (j > 0) snprintf(job.PARENTJOBCODE, sizeof job.PARENTJOBCODE, "%s:001:P:%d:0000", lot, j);
  if (j + 1 < nJobs) snprintf(job.CHILDJOBCODE, sizeof job.CHILDJOBCODE, "%s:001:P:%d:0000", lot, j + 2);
}
