// The detailed calendar's month over OPTIONCALENDAR, at two sizes: 50 and 500 resources over
// three years, one record per resource and day (about 55,000 and 548,000 records). Times
// opening the month (entries, layout, attaching every resource's records), switching the month
// and choosing three resources, and prints microseconds per record; then 100 additions in a
// row for one resource through the entry list's path (the addition, the key-index rebuild and
// the attachment of the added records to their days) on tables of 10,000 and 100,000
// records, in microseconds per addition (mean and median), once with room in the table and
// once with a full table that every addition grows. Level figures between the sizes show
// linear work (per record) or, for the additions, a rise no steeper than the table. The processor's caches
// are emptied before each timed phase, so that the small table is not timed warm and the
// large one cold. Nothing is checked against a time.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AfxDateText.h"
#include "CQDetailCalModel.h"
#include "CQMapKeyM.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int g_nResources = 0, g_nRecords = 0;
int g_nSpare = 1000;  // room in OPTIONCALENDAR beyond the records written

int ReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  _tablesize r = {};
  strcpy(r.TABLENAME, "QV_RESOURCE");
  r.RECORDCOUNT = g_nResources + 10;
  rows.Add(r);
  _tablesize o = {};
  strcpy(o.TABLENAME, "QV_OPTIONCALENDAR");
  o.RECORDCOUNT = g_nRecords + g_nSpare;
  rows.Add(o);
  return 1;
}

// Reads and writes a buffer larger than the processor's caches.
void EmptyCaches() {
  static std::vector<char> s_buffer(64 << 20);
  volatile char sum = 0;
  for (size_t i = 0; i < s_buffer.size(); i += 64) {
    s_buffer[i] = static_cast<char>(s_buffer[i] + 1);
    sum = static_cast<char>(sum + s_buffer[i]);
  }
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Opens a master set of nResources resources and nDays records per resource (one per day from
// 2009-01-01); the caller's function runs on it.
template <class F>
void WithMaster(int nResources, int nDays, F run) {
  g_nResources = nResources;
  g_nRecords = nResources * nDays;
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sbench_detail_%lu_%d_%d", dir, GetCurrentProcessId(), nResources, nDays);
  CreateDirectoryA(folder, NULL);
  CQVelkm master;
  CQVelkd plan;
  CQStoreSettings& s = QVStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &master;
  s.pPlan = &plan;
  s.pfnReadTableSize = &ReadRows;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (master.OpenHeader(TRUE, folder, pid, err) != 0 || plan.Open(TRUE, folder, pid, err) != 0 ||
      master.OpenTables(TRUE, folder, pid, err) != 0) {
    printf("cannot open the master set: %s\n", (LPCSTR)err);
    return;
  }
  master.GetHeader()->session.nWriteAccess = 1;
  const __time64_t tFirst = AfxLocalTime64(2009, 1, 1);
  for (int r = 0; r < nResources; ++r) {
    _resource res = {};
    snprintf(res.RESCODE, sizeof res.RESCODE, "R%04d", r);
    snprintf(res.RESGROUPCODE, sizeof res.RESGROUPCODE, "G%02d", r % 10);
    master.m_resource.Add(res);
  }
  for (int d = 0; d < nDays; ++d)
    for (int r = 0; r < nResources; ++r) {
      _optioncalendar o = {};
      snprintf(o.RESCODE, sizeof o.RESCODE, "R%04d", r);
      o.STARTDATETIME = tFirst + static_cast<__time64_t>(d) * 86400 + 8 * 3600;
      o.ENDDATETIME = o.STARTDATETIME + 9 * 3600;
      o.QTY = 1;
      master.m_optioncalendar.Add(o);
    }
  CQMapKeyM keys;
  keys.Attach(&master, -1);
  run(master, keys);
  plan.CloseAll();
  master.CloseAll();
  master.DeleteFiles(folder);
  plan.DeleteFiles(folder);
  RemoveDirectoryA(folder);
}

void RunMonth(int nResources) {
  WithMaster(nResources, 1096, [&](CQVelkm& master, CQMapKeyM& keys) {
    CQDetailCalModel model;
    model.m_pMaster = &master;
    model.m_pKeys = &keys;
    const int n = master.m_optioncalendar.GetCount();
    // Each phase three times, the fastest kept: on a shared machine one preemption would
    // otherwise decide the figure.
    double open = 1e300, month = 1e300, choose = 1e300;
    for (int rep = 0; rep < 3; ++rep) {
      EmptyCaches();
      auto t0 = std::chrono::steady_clock::now();
      model.FillEntries("");
      model.ApplyPaneSelection(TRUE, {}, TRUE);  // the root: every resource
      model.LayoutMonth(AfxLocalTime64(2010, 6, 1));
      model.UpdateUndefinedEntry(FALSE);
      model.AttachEntries();
      open = std::min(open, Since(t0));
      EmptyCaches();
      t0 = std::chrono::steady_clock::now();
      model.LayoutMonth(AfxLocalTime64(2010, 7, 1));
      model.UpdateUndefinedEntry(model.m_bUndefined);
      model.AttachEntries();
      month = std::min(month, Since(t0));
      std::vector<BOOL> three(model.m_resources.size(), FALSE);
      for (int i = 0; i < 3; ++i) three[i * (three.size() / 3)] = TRUE;
      EmptyCaches();
      t0 = std::chrono::steady_clock::now();
      model.ApplyPaneSelection(TRUE, three, FALSE);
      model.AttachEntries();
      choose = std::min(choose, Since(t0));
    }
    printf("resources %4d records %7d  open %.4f  month %.4f  three %.4f us/record\n", nResources, n, open / n,
           month / n, choose / n);
  });
}

// bTight: the table is full, so that every addition grows it (to exactly its count + 2, as
// the entry list grows it), which moves the records.
void RunAdds(int nRecords, bool bTight) {
  const int nResources = 50;
  g_nSpare = bTight ? 0 : 1000;
  WithMaster(nResources, nRecords / nResources, [&](CQVelkm& master, CQMapKeyM& keys) {
    CQDetailCalModel model;
    model.m_pMaster = &master;
    model.m_pKeys = &keys;
    model.FillEntries("");
    model.ApplyPaneSelection(TRUE, {TRUE}, FALSE);
    model.LayoutMonth(AfxLocalTime64(2009, 1, 1));
    model.AttachEntries();
    const int n = master.m_optioncalendar.GetCount();
    double add = 0, index = 0, attach = 0;
    std::vector<double> each;  // every addition's whole time, for the median
    CString err;
    EmptyCaches();
    for (int i = 0; i < 100; ++i) {
      _optioncalendar o = {};
      strcpy(o.RESCODE, "R0000");
      o.STARTDATETIME = AfxLocalTime64(2009, 1, 1) + static_cast<__time64_t>(i % 28) * 86400 + 3600 * (i / 28 + 1);
      o.ENDDATETIME = o.STARTDATETIME + 1800;
      // As the entry list adds: where the table stood, the addition, the key index, the
      // appended records attached to their days.
      const int nBefore = master.m_optioncalendar.GetCount();
      const void* pOld = master.m_optioncalendar.GetAt(0);
      auto t0 = std::chrono::steady_clock::now();
      model.AddForSelection(o, err);
      const double a = Since(t0);
      t0 = std::chrono::steady_clock::now();
      keys.Rebuild(QVM_OPTIONCALENDAR);
      const double k = Since(t0);
      t0 = std::chrono::steady_clock::now();
      model.AttachAdded(nBefore, pOld);
      const double d = Since(t0);
      add += a;
      index += k;
      attach += d;
      each.push_back(a + k + d);
    }
    std::sort(each.begin(), each.end());
    printf("records %7d %s 100 additions  %.1f us/addition, median %.1f (add %.1f, key index %.1f, days %.1f; added %d)\n", n,
           bTight ? "full table, " : "with room,  ",
           (add + index + attach) / 100, each[50], add / 100, index / 100, attach / 100,
           master.m_optioncalendar.GetCount() - n);
  });
}

}  // namespace

int main() {
  RunMonth(50);
  RunMonth(500);
  for (bool bTight : {false, true}) {
    RunAdds(10000, bTight);
    RunAdds(100000, bTight);
  }
  return 0;
}
