// Benchmark: Apply of the item form with one changed cell on 10,000 and 100,000 items in a
// real master set with another view open (the data check, the write-back, the key index and
// the hint apart, per row; write-back and index also repeated); removing 200 scattered
// selected rows (per table row); and the CSV export of a list (per row). Each should grow
// linearly with the rows.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchForms.h"
#include "CQGridCtl.h"
#include "CQItemF.h"
#include "CQMapKeyD.h"
#include "CQMapKeyM.h"
#include "CQStoreSettings.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QVStoreOpen.h"

namespace {

CQVelkm* g_pMaster = NULL;
CQMapKeyM* g_pKeys = NULL;

class CBenchStoreItemF : public CQItemF {
  DECLARE_DYNCREATE(CBenchStoreItemF)
public:
  BOOL IsWritable() override { return TRUE; }
  QVFormStore GetStore() override {
    QVFormStore store;
    store.pMaster = g_pMaster;
    store.pMasterKeys = g_pKeys;
    return store;
  }

protected:
  CQShmTableBase* Table() override { return &g_pMaster->m_item; }
};
IMPLEMENT_DYNCREATE(CBenchStoreItemF, CQItemF)

class CBenchOtherView : public CView {
  DECLARE_DYNCREATE(CBenchOtherView)
public:
  int nHints = 0;
  void OnDraw(CDC*) override {}

protected:
  void OnUpdate(CView*, LPARAM, CObject*) override { ++nHints; }
};
IMPLEMENT_DYNCREATE(CBenchOtherView, CView)

class CBenchItemList : public CQBrowserForm {
  DECLARE_DYNCREATE(CBenchItemList)
public:
  CBenchItemList() { SetupRecord(benchforms::ListColumns(), sizeof(_item), "LQBENCHLIST", 32803); }
  int GetTableCount() override { return g_pMaster->m_item.GetCount(); }
  int GetTableCapacity() override { return g_pMaster->m_item.GetCapacity(); }
  const void* GetRecordArray() override { return g_pMaster->m_item.GetData(); }
};
IMPLEMENT_DYNCREATE(CBenchItemList, CQBrowserForm)

std::string g_folder;

void FillItems(int n) {
  CString err;
  g_pMaster->GrowTable("ITEM", n, err);
  CQShmTable<_item>& t = g_pMaster->m_item;
  t.RemoveAll();
  for (int i = 0; i < n; ++i) {
    _item it = {};
    snprintf(it.ITEMCODE, sizeof(it.ITEMCODE), "ITEM%06d", i);
    snprintf(it.ITEMNAME, sizeof(it.ITEMNAME), "品目 \"%d\"", i);
    it.ITEMTYPE[0] = "MIP"[i % 3];
    it.ITEMPRIORITY = i % 1000;
    it.COST = i / 3.0;
    t.Add(it);
  }
  g_pKeys->Rebuild(QVM_ITEM);
}

void RunApply(int n) {
  FillItems(n);
  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd *frame = NULL, *other = NULL;
  CBenchStoreItemF* form = benchforms::OpenView<CBenchStoreItemF>(doc, frame, RUNTIME_CLASS(CBenchStoreItemF), TRUE);
  CBenchOtherView* view = benchforms::OpenView<CBenchOtherView>(doc, other, RUNTIME_CLASS(CBenchOtherView), FALSE);
  CQGridCtl* grid = form->GetGrid();
  grid->SetValueRange(CGXRange(n / 2, 3, n / 2, 3), "changed");
  DWORD nRow = 0, nCol = 0;
  CString strMessage;
  double t0 = benchwin::Now();
  const BOOL bChecked = form->DataCheck(nRow, nCol, strMessage);
  const double tCheck = benchwin::Now() - t0;
  // The write-back and the key index as an Apply makes them; then four more of each, each
  // index step after its write-back, for their median (the 10,000-row index step takes a
  // millisecond, which one preemption on a shared machine doubles). The first index step is
  // the one that counts: it meets the heap as the form's opening and the write-back left it.
  BOOL bWritten = bChecked;
  double tWrite = 0, tIndex = 0;
  std::vector<double> writes, indexes;
  for (int k = 0; k < 5; ++k) {
    t0 = benchwin::Now();
    bWritten = bWritten && form->WriteBack();
    writes.push_back(benchwin::Now() - t0);
    t0 = benchwin::Now();
    QVFormRebuildIndex(form->GetStore(), 1, QVM_ITEM);
    indexes.push_back(benchwin::Now() - t0);
    if (k == 0) tWrite = writes[0], tIndex = indexes[0];
  }
  std::sort(writes.begin(), writes.end());
  std::sort(indexes.begin(), indexes.end());
  t0 = benchwin::Now();
  QVFormSendEdited(form, CQItemF::VIEW_KIND);
  const double tHint = benchwin::Now() - t0;
  const double tAll = tCheck + tWrite + tIndex + tHint;
  printf("apply      %7d rows: check %.3f, write-back %.3f, index %.3f, hint %.3f us per row; %.1f ms in all%s\n", n,
         tCheck * 1e6 / n, tWrite * 1e6 / n, tIndex * 1e6 / n, tHint * 1e6 / n, tAll * 1e3,
         bWritten && view->nHints > 0 ? "" : "  (FAILED)");
  printf("  repeated %7d rows: write-back %.3f, index %.3f us per row (medians of five)\n", n, writes[2] * 1e6 / n,
         indexes[2] * 1e6 / n);

  // 200 scattered one-row selections removed in one command.
  grid->SetSelection(NULL);
  grid->SetCurrentCell(1, 1);
  const DWORD nStep = static_cast<DWORD>(n / 200);
  for (DWORD k = 0; k < 200; ++k) grid->SelectRange(CGXRange().SetRows(1 + k * nStep), TRUE, FALSE);
  t0 = benchwin::Now();
  form->RunCommand(QVCMD_REMOVE_RECORDS);
  const double tRemove = benchwin::Now() - t0;
  printf("remove 200 %7d rows: %.3f us per table row; %.1f ms in all%s\n", n, tRemove * 1e6 / n, tRemove * 1e3,
         form->Model().RowCount() == n - 200 ? "" : "  (FAILED)");
  other->DestroyWindow();
  frame->DestroyWindow();

  // The CSV export of a list of the same table.
  CBenchItemList* list = benchforms::OpenView<CBenchItemList>(doc, frame, RUNTIME_CLASS(CBenchItemList), TRUE);
  const std::string path = g_folder + "\\bench.csv";
  CString strError;
  t0 = benchwin::Now();
  const BOOL bCsv = list->WriteCsv(path.c_str(), strError);
  const double tCsv = benchwin::Now() - t0;
  printf("csv        %7d rows: %.3f us per row; %.1f ms in all%s\n", n, tCsv * 1e6 / n, tCsv * 1e3,
         bCsv ? "" : "  (FAILED)");
  DeleteFileA(path.c_str());
  frame->DestroyWindow();
  fflush(stdout);
}

}  // namespace

int main() {
  QVStartGridComponent();
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  g_folder = std::string(temp) + "qvbench_forms_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(g_folder.c_str(), NULL);
  QVStoreSettings().nNamingMode = 1;
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM masterKeys;
  CQMapKeyD planKeys;
  CString err;
  if (QVOpenDataSets(master, plan, masterKeys, planKeys, TRUE, g_folder.c_str(), GetCurrentProcessId(), nullptr, err) != 0) {
    fprintf(stderr, "cannot open the data sets: %s\n", (LPCSTR)err);
    return 1;
  }
  g_pMaster = &master;
  g_pKeys = &masterKeys;
  for (int n : {10000, 100000}) RunApply(n);
  master.CloseAll();
  plan.CloseAll();
  return 0;
}
