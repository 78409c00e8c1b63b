// Benchmark: the choice lists of the master-data forms.
//   1. The item form's list rebuild on a hint 1001 of the attribute-code form, with table
//      SPEC of 1,000, 10,000 and 100,000 records: time per SPEC record (the rebuild is one
//      pass over the table and one join, so it should stay flat).
//   2. A screen of capability cells whose resource column offers a list of 10 and of 999
//      codes: paint time per cell (every cell gets the form's one list string, so the longer
//      list should cost nothing extra).
#include <stdio.h>
#include <string.h>

#include <string>

#include "BenchWin.h"
#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQItemF.h"
#include "CQResourceForms.h"
#include "QVFormApply.h"
#include "QVGridStart.h"
#include "QVStore.h"
#include "QVStoreOpen.h"
#include "CQMapKeyM.h"

namespace {

struct BenchSizes {
  int nSpec = 1, nItem = 1, nResource = 1, nAbility = 1;
};

BenchSizes& Sizes() {
  static BenchSizes s;
  return s;
}

int BenchListsReadRows(CQTableSizeRows& rows, CString& strError);

class CBenchListsDoc : public CDocument, public QVFormStoreSource {
public:
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM keys;
  QVFormStore FormStore() override {
    QVFormStore s;
    s.pMaster = &master;
    s.pMasterKeys = &keys;
    return s;
  }
};

int BenchListsReadRows(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  const struct {
    const char* name;
    int n;
  } sizes[] = {{"QV_SPEC", Sizes().nSpec},
               {"QV_ITEM", Sizes().nItem},
               {"QV_RESOURCE", Sizes().nResource},
               {"QV_ABILITY", Sizes().nAbility}};
  for (const auto& s : sizes) {
    _tablesize r = {};
    strcpy(r.TABLENAME, s.name);
    r.RECORDCOUNT = s.n;
    rows.Add(r);
  }
  return 1;
}

bool OpenSet(CBenchListsDoc& doc, const char* pszName, int nSize) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%s%s_%lu_%d", dir, pszName, GetCurrentProcessId(), nSize);
  CreateDirectoryA(folder, NULL);
  CQStoreSettings& s = QVStoreSettings();
  s.nNamingMode = 1;
  s.pMaster = &doc.master;
  s.pPlan = &doc.plan;
  s.pfnReadTableSize = &BenchListsReadRows;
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

CFrameWnd* OpenForm(CBenchListsDoc& doc, CRuntimeClass* pClass, CView*& pView) {
  CFrameWnd* frame = new CFrameWnd;
  frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pClass;
  pView = static_cast<CView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(pView);
  frame->RecalcLayout();
  pView->OnInitialUpdate();
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->UpdateWindow();
  benchwin::Pump();
  return frame;
}

void RebuildOnHint(int nSpec) {
  Sizes() = BenchSizes();
  Sizes().nSpec = nSpec;
  Sizes().nItem = 10;
  CBenchListsDoc doc;
  doc.m_bAutoDelete = FALSE;
  if (!OpenSet(doc, "qv_bench_lists_spec", nSpec)) return;
  for (int i = 0; i < nSpec; ++i) {
    _spec r = {};
    snprintf(r.SPECCODE, sizeof(r.SPECCODE), "S%07d", i);
    doc.master.m_spec.Add(r);
  }
  for (int i = 0; i < 10; ++i) {
    _item r = {};
    snprintf(r.ITEMCODE, sizeof(r.ITEMCODE), "ITEM%02d", i);
    doc.master.m_item.Add(r);
  }
  CView* pView = NULL;
  CFrameWnd* frame = OpenForm(doc, RUNTIME_CLASS(CQItemF), pView);
  const int nRepeat = nSpec >= 100000 ? 3 : nSpec >= 10000 ? 10 : 100;
  CQHint hint;
  hint.kind = HINT_DATA_EDITED;
  hint.viewId = 32787;
  const double t0 = benchwin::Now();
  for (int k = 0; k < nRepeat; ++k) doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  const double dSeconds = benchwin::Now() - t0;
  const int nLines = static_cast<CQItemF*>(pView)->m_strSpecList.IsEmpty()
                         ? 0
                         : static_cast<CQItemF*>(pView)->m_strSpecList.Replace("\n", "\n") + 1;
  printf("item form list rebuild on 1001, SPEC %7d: %8.3f ms per rebuild, %7.1f ns per SPEC row (%d codes)\n", nSpec,
         dSeconds * 1e3 / nRepeat, dSeconds * 1e9 / nRepeat / nSpec, nLines);
  frame->DestroyWindow();
  doc.master.CloseAll();
  doc.plan.CloseAll();
}

void PaintCapabilityScreen(int nResources) {
  Sizes() = BenchSizes();
  Sizes().nResource = nResources;
  Sizes().nAbility = 200;
  CBenchListsDoc doc;
  doc.m_bAutoDelete = FALSE;
  if (!OpenSet(doc, "qv_bench_lists_paint", nResources)) return;
  for (int i = 0; i < nResources; ++i) {
    _resource r = {};
    snprintf(r.RESCODE, sizeof(r.RESCODE), "RES%05d", i);
    doc.master.m_resource.Add(r);
  }
  for (int i = 0; i < 200; ++i) {
    _ability r = {};
    snprintf(r.ITEMCODE, sizeof(r.ITEMCODE), "ITEM%04d", i);
    snprintf(r.RESCODE, sizeof(r.RESCODE), "RES%05d", i % nResources);
    r.RESCOMBI = 1;
    doc.master.m_ability.Add(r);
  }
  CView* pView = NULL;
  CFrameWnd* frame = OpenForm(doc, RUNTIME_CLASS(CQAbilityF), pView);
  CQGridCtl* grid = static_cast<CQAbilityF*>(pView)->GetGrid();
  const DWORD nRows = grid->GetLastVisibleRow() - grid->GetTopRow() + 1;
  const DWORD nCols = grid->GetLastVisibleCol() - grid->GetLeftCol() + 1;
  const int nRepeat = 30;
  const double t0 = benchwin::Now();
  for (int k = 0; k < nRepeat; ++k) {
    grid->Invalidate(FALSE);
    grid->UpdateWindow();
  }
  const double dSeconds = benchwin::Now() - t0;
  printf("capability screen, resource list of %4d codes: %6.2f ms per screen of %lu cells, %6.2f us per cell\n",
         nResources, dSeconds * 1e3 / nRepeat, static_cast<unsigned long>(nRows * nCols),
         dSeconds * 1e6 / nRepeat / static_cast<double>(nRows * nCols));
  frame->DestroyWindow();
  doc.master.CloseAll();
  doc.plan.CloseAll();
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {1000, 10000, 100000}) RebuildOnHint(n);
  for (int n : {10, 999}) PaintCapabilityScreen(n);
  return 0;
}
