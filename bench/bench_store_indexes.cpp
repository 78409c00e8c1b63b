// Key-index rebuilds and guarded adds of the plan data store, at two sizes 10x apart.
//   Rebuild: every master index (5,000 and 50,000 rows per master table), the job index
//   (JOB 20,000 and 200,000) and the job-and-resource index (ASSIGNRESOURCE 40,000 and
//   400,000); nanoseconds per indexed row. The first build fills empty indexes; the rebuild
//   after it empties the filled ones first, as every later rebuild does.
//   Item index over codes in sequence ("ITEM000000" ...), 10,000 and 100,000 items: the
//   rebuild a master form's apply makes, repeated over the filled index.
//   Guarded adds: items added one by one through CQVelkm::ItemAdd from capacity 1, and
//   through CQMapKeyM::AddItemRecord with the indexes attached (each growth rebuilds the
//   item index); nanoseconds per add and the number of growths.
// The figures are for reading: per-row costs that stay level between the sizes show linear
// work. Nothing is checked against a time.
#include <stdio.h>

#include <string>

#include "QVStore.h"

namespace {

double Now() {
  static LARGE_INTEGER s_freq;
  if (s_freq.QuadPart == 0) QueryPerformanceFrequency(&s_freq);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(s_freq.QuadPart);
}

// Table sizes handed to the sets as if read from the database.
CQTableSizeRows* g_pSizes = nullptr;

int ReadSizes(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  if (g_pSizes) rows.Append(*g_pSizes);
  return 1;
}

void AddSize(CQTableSizeRows& rows, const char* name, int count) {
  _tablesize r = {};
  lstrcpynA(r.TABLENAME, name, sizeof(r.TABLENAME));
  r.RECORDCOUNT = count;
  rows.Add(r);
}

std::string MakeFolder(const char* tag) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char name[MAX_PATH + 64];
  snprintf(name, sizeof(name), "%sqvbench_%lu_%s", temp, GetCurrentProcessId(), tag);
  CreateDirectoryA(name, nullptr);
  return name;
}

void RemoveFolder(const std::string& folder, CQVelkm& master, CQVelkd& plan) {
  plan.DeleteFiles(folder.c_str());
  master.DeleteFiles(folder.c_str());
  RemoveDirectoryA(folder.c_str());
}

// Writes a distinct text key into every field the table's index reads; the spread keeps the
// keys out of hash order.
void FillRecord(char* rec, int size, unsigned i) {
  memset(rec, 0, size);
  char key[24];
  int n = snprintf(key, sizeof(key), "K%08u", (i * 2654435761u) % 100000000u);
  // Key fields start at various offsets; filling each byte run that a key field may use with
  // the same short text gives unique keys for every type.
  for (int off = 0; off + n + 1 < size && off < 160; off += 17) memcpy(rec + off, key, n);
}

void FillTable(CQShmTableBase& t, int rows) {
  char* base = static_cast<char*>(t.m_pRecords);
  for (int i = 0; i < rows; ++i) FillRecord(base + static_cast<size_t>(i) * t.m_nRecordSize, t.m_nRecordSize, i);
  *t.m_pCount = rows;
}

bool OpenSets(const std::string& folder, CQVelkm& master, CQVelkd& plan) {
  CString err;
  DWORD pid = GetCurrentProcessId();
  if (master.OpenHeader(TRUE, folder.c_str(), pid, err) != 0 || plan.Open(TRUE, folder.c_str(), pid, err) != 0 ||
      master.OpenTables(TRUE, folder.c_str(), pid, err) != 0) {
    printf("open failed: %s\n", (LPCSTR)err);
    return false;
  }
  return true;
}

void BenchRebuild(double scale) {
  const int jobs = static_cast<int>(200000 * scale), asrs = static_cast<int>(400000 * scale);
  const int masters = static_cast<int>(50000 * scale);
  CQTableSizeRows sizes;
  AddSize(sizes, "QV_JOB", jobs);
  AddSize(sizes, "QV_ASSIGNRESOURCE", asrs);
  for (int t = 0; t < QV_MASTER_TABLE_COUNT; ++t) AddSize(sizes, QVGetRecordTable(t).GetName(1), masters);
  g_pSizes = &sizes;

  std::string folder = MakeFolder("rebuild");
  CQVelkm master;
  CQVelkd plan;
  QVStoreSettings().pMaster = &master;
  if (!OpenSets(folder, master, plan)) return;
  for (int t = 0; t < QV_MASTER_TABLE_COUNT; ++t) FillTable(*master.GetTable(t), masters);
  FillTable(plan.m_job, jobs);
  FillTable(plan.m_assignresource, asrs);

  CQMapKeyM mkeys;
  CQMapKeyD dkeys;
  mkeys.Attach(&master, 99);  // attached, nothing built yet
  dkeys.Attach(&plan, 99);

  for (const char* pass : {"build  ", "rebuild"}) {
    double t0 = Now();
    mkeys.Rebuild(-1);
    mkeys.RebuildOne(QVM_UPDATESTATUS);
    double t1 = Now();
    dkeys.RebuildOne(0);
    double t2 = Now();
    dkeys.RebuildOne(1);
    double t3 = Now();
    const double masterRows = 26.0 * masters;  // every master type but ABILITY and OPTIONCALENDAR
    printf("%s  masters %6d x 26 types: %7.1f ms  %6.1f ns/row\n", pass, masters, (t1 - t0) * 1e3,
           (t1 - t0) * 1e9 / masterRows);
    printf("%s  JOB            %7d:   %7.1f ms  %6.1f ns/row\n", pass, jobs, (t2 - t1) * 1e3, (t2 - t1) * 1e9 / jobs);
    printf("%s  ASSIGNRESOURCE %7d:   %7.1f ms  %6.1f ns/row\n", pass, asrs, (t3 - t2) * 1e3,
           (t3 - t2) * 1e9 / asrs);
  }

  plan.CloseAll();
  master.CloseAll();
  RemoveFolder(folder, master, plan);
  QVStoreSettings().pMaster = nullptr;
  g_pSizes = nullptr;
}

// The item index over sequential codes: built once, then rebuilt three times over the
// filled index; the last rebuild's time.
void BenchItemRebuild(int items) {
  CQTableSizeRows sizes;
  AddSize(sizes, "QV_ITEM", items);
  g_pSizes = &sizes;
  std::string folder = MakeFolder("items");
  CQVelkm master;
  CQVelkd plan;
  QVStoreSettings().pMaster = &master;
  if (!OpenSets(folder, master, plan)) return;
  CQShmTable<_item>& t = master.m_item;
  for (int i = 0; i < items; ++i) {
    _item* p = t.GetAt(i);
    memset(p, 0, sizeof(*p));
    snprintf(p->ITEMCODE, sizeof(p->ITEMCODE), "ITEM%06d", i);
  }
  *t.m_pCount = items;
  CQMapKeyM keys;
  keys.Attach(&master, QVM_ITEM);
  double seconds = 0;
  for (int r = 0; r < 3; ++r) {
    const double t0 = Now();
    keys.RebuildOne(QVM_ITEM);
    seconds = Now() - t0;
  }
  printf("rebuild  ITEM (sequential) %7d: %7.1f ms  %6.1f ns/row\n", items, seconds * 1e3, seconds * 1e9 / items);
  keys.Attach(nullptr, 99);
  plan.CloseAll();
  master.CloseAll();
  RemoveFolder(folder, master, plan);
  QVStoreSettings().pMaster = nullptr;
  g_pSizes = nullptr;
}

void BenchGuardedAdds(int items, bool indexed) {
  std::string folder = MakeFolder(indexed ? "addidx" : "add");
  CQVelkm master;
  CQVelkd plan;
  QVStoreSettings().pMaster = &master;
  if (!OpenSets(folder, master, plan)) return;
  CQMapKeyM keys;
  if (indexed) keys.Attach(&master, -1);

  _item rec = {};
  CString err;
  int growths = 0, capacity = master.m_item.GetCapacity();
  double t0 = Now();
  for (int i = 0; i < items; ++i) {
    snprintf(rec.ITEMCODE, sizeof(rec.ITEMCODE), "ITEM%08d", i);
    int r = indexed ? keys.AddItemRecord(rec, err) : master.ItemAdd(rec, err);
    if (r != 0) {
      printf("add %d failed: %s\n", i, (LPCSTR)err);
      break;
    }
    if (master.m_item.GetCapacity() != capacity) {
      ++growths;
      capacity = master.m_item.GetCapacity();
    }
  }
  double t1 = Now();
  printf("%-14s %7d items: %7.1f ms  %6.1f ns/add  %3d growths, capacity %d\n",
         indexed ? "AddItemRecord" : "ItemAdd", items, (t1 - t0) * 1e3, (t1 - t0) * 1e9 / items, growths, capacity);
  keys.Attach(nullptr, 99);
  plan.CloseAll();
  master.CloseAll();
  RemoveFolder(folder, master, plan);
  QVStoreSettings().pMaster = nullptr;
}

}  // namespace

int main() {
  QVStoreSettings().nNamingMode = 1;
  QVStoreSettings().pfnReadTableSize = &ReadSizes;
  for (double scale : {0.1, 1.0}) BenchRebuild(scale);
  for (int items : {10000, 100000}) BenchItemRebuild(items);
  for (int items : {50000, 100000}) BenchGuardedAdds(items, false);
  for (int items : {50000, 100000}) BenchGuardedAdds(items, true);
  return 0;
}
