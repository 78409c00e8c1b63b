// Benchmark: the order form over large customer, name group and attribute tables.
//   1. Opening the order form (window, working copy of 100 orders, layout, every list built)
//      with CUSTOMER, NAMEGROUP and SPEC of 1,000, 10,000 and 50,000 records each.
//   2. One rebuild of its lists on the customer form's hint 1001.
// Both are printed per record of the three tables: the lists are one pass over each table
// and one join, so the time per record should stay flat between the two sizes.
#include <stdio.h>
#include <string.h>

#include "BenchWin.h"
#include "CQHint.h"
#include "CQMapKeyM.h"
#include "CQOrderForms.h"
#include "QVFormApply.h"
#include "QVGridStart.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace {

int g_nRows = 1;
const int kOrders = 100;

class CBenchOrderDoc : public CDocument, public QVFormStoreSource {
public:
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM keys;
  QVFormStore FormStore() override {
    QVFormStore s;
    s.pMaster = &master;
    s.pPlan = &plan;
    s.pMasterKeys = &keys;
    return s;
  }
};

int BenchOrderReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  const struct {
    const char* name;
    int n;
  } sizes[] = {{"QV_CUSTOMER", g_nRows}, {"QV_NAMEGROUP", g_nRows}, {"QV_SPEC", g_nRows},
               {"QV_ORDER", kOrders},   {"QV_ITEM", 10}};
  for (const auto& s : sizes) {
    _tablesize r = {};
    strcpy(r.TABLENAME, s.name);
    r.RECORDCOUNT = s.n;
    rows.Add(r);
  }
  return 1;
}

bool OpenSet(CBenchOrderDoc& doc, int nRows) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sqv_bench_order_%lu_%d", dir, GetCurrentProcessId(), nRows);
  CreateDirectoryA(folder, NULL);
  CQStoreSettings& s = QVStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &doc.master;
  s.pPlan = &doc.plan;
  s.pfnReadTableSize = &BenchOrderReadRows;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (doc.master.OpenHeader(TRUE, folder, pid, err) != 0 || doc.plan.Open(TRUE, folder, pid, err) != 0 ||
      doc.master.OpenTables(TRUE, folder, pid, err) != 0) {
    printf("cannot open the master set: %s\n", (LPCSTR)err);
    return false;
  }
  doc.keys.Attach(&doc.master, -1);
  return true;
}

void Run(int nRows) {
  g_nRows = nRows;
  CBenchOrderDoc doc;
  doc.m_bAutoDelete = FALSE;
  if (!OpenSet(doc, nRows)) return;
  for (int i = 0; i < nRows; ++i) {
    _customer c = {};
    snprintf(c.CUSTOMERCODE, sizeof(c.CUSTOMERCODE), "C%07d", i);
    doc.master.m_customer.Add(c);
    _namegroup g = {};
    snprintf(g.NAMEGROUPCODE, sizeof(g.NAMEGROUPCODE), "G%07d", i);
    doc.master.m_namegroup.Add(g);
    _spec s = {};
    snprintf(s.SPECCODE, sizeof(s.SPECCODE), "S%07d", i);
    doc.master.m_spec.Add(s);
  }
  for (int i = 0; i < 10; ++i) {
    _item r = {};
    snprintf(r.ITEMCODE, sizeof(r.ITEMCODE), "ITEM%02d", i);
    strcpy(r.ITEMTYPE, "P");
    doc.master.m_item.Add(r);
  }
  for (int i = 0; i < kOrders; ++i) {
    _order o = {};
    snprintf(o.LOTCODE, sizeof(o.LOTCODE), "L%05d", i);
    snprintf(o.ITEMCODE, sizeof(o.ITEMCODE), "ITEM%02d", i % 10);
    o.QTY = 10;
    doc.master.m_order.Add(o);
  }
  const double nTableRows = 3.0 * nRows;
  // 1. Opening.
  const double t0 = benchwin::Now();
  CFrameWnd* frame = new CFrameWnd;
  frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = RUNTIME_CLASS(CQOrderF);
  CQOrderF* form = static_cast<CQOrderF*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(form);
  frame->RecalcLayout();
  form->OnInitialUpdate();
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  benchwin::Pump();
  const double dOpen = benchwin::Now() - t0;
  // 2. One rebuild on the customer form's hint (the best of twenty, each a single rebuild).
  CQHint hint;
  hint.kind = HINT_DATA_EDITED;
  hint.viewId = 32794;
  double dRebuild = 1e9;
  for (int k = 0; k < 20; ++k) {
    const double t1 = benchwin::Now();
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
    const double d = benchwin::Now() - t1;
    if (d < dRebuild) dRebuild = d;
  }
  const int nSpecs = form->m_strSpecList.IsEmpty() ? 0 : form->m_strSpecList.Replace("\n", "\n") + 1;
  printf("order form, CUSTOMER/NAMEGROUP/SPEC %6d each: open %8.2f ms (%6.1f ns per row), "
         "1001 rebuild %8.3f ms (%6.1f ns per row), %d spec codes\n",
         nRows, dOpen * 1e3, dOpen * 1e9 / nTableRows, dRebuild * 1e3, dRebuild * 1e9 / nTableRows, nSpecs);
  frame->DestroyWindow();
  doc.master.CloseAll();
  doc.plan.CloseAll();
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {1000, 10000, 50000}) Run(n);
  return 0;
}
