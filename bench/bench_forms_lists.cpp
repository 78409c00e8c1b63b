// Benchmark: the choice lists of the master-data forms.
//   1. The item form's list rebuild on a hint 1001 of the attribute-code form, with table
//      SPEC of 1,000, 10,000 and 100,000 records: time per SPEC record (the rebuild is one
//      pass over the table and one join, so it should stay flat).
//   2. A screen of capability cells whose resource column offers a list of 10 and of 999
//      codes: paint time per cell (every cell gets the form's one list string, so the longer
//      list should cost nothing extra).
#include <stdio.h>
#include <string.h>

#include "BenchForms.h"
#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQItemF.h"
#include "CQResourceForms.h"
#include "QVGridStart.h"

namespace {

void RebuildOnHint(int nSpec) {
  benchforms::TableSizes() = {{"QV_SPEC", nSpec}, {"QV_ITEM", 10}, {"QV_RESOURCE", 1}, {"QV_ABILITY", 1}};
  benchforms::CBenchStoreDoc doc;
  if (!doc.Open("qv_bench_lists_spec", nSpec)) return;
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
  CFrameWnd* frame = NULL;
  CQItemF* form = benchforms::OpenView<CQItemF>(doc, frame, RUNTIME_CLASS(CQItemF));
  const int nRepeat = nSpec >= 100000 ? 3 : nSpec >= 10000 ? 10 : 100;
  CQHint hint;
  hint.kind = HINT_DATA_EDITED;
  hint.viewId = 32787;
  const double t0 = benchwin::Now();
  for (int k = 0; k < nRepeat; ++k) doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  const double dSeconds = benchwin::Now() - t0;
  const int nLines = benchforms::ListLines(form->SpecList());
  printf("item form list rebuild on 1001, SPEC %7d: %8.3f ms per rebuild, %7.1f ns per SPEC row (%d codes)\n", nSpec,
         dSeconds * 1e3 / nRepeat, dSeconds * 1e9 / nRepeat / nSpec, nLines);
  frame->DestroyWindow();
}

void PaintCapabilityScreen(int nResources) {
  benchforms::TableSizes() = {{"QV_SPEC", 1}, {"QV_ITEM", 1}, {"QV_RESOURCE", nResources}, {"QV_ABILITY", 200}};
  benchforms::CBenchStoreDoc doc;
  if (!doc.Open("qv_bench_lists_paint", nResources)) return;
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
  CFrameWnd* frame = NULL;
  CQGridCtl* grid = benchforms::OpenView<CQAbilityF>(doc, frame, RUNTIME_CLASS(CQAbilityF))->GetGrid();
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
}

}  // namespace

int main() {
  QVStartGridComponent();
  for (int n : {1000, 10000, 100000}) RebuildOnHint(n);
  for (int n : {10, 999}) PaintCapabilityScreen(n);
  return 0;
}
