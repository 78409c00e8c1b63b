// The product-structure editor form over generated structures of about 10,000 and 50,000 rows
// in a master set of its own: opening the editor (load, tree, combos, grid), saving the whole
// table back (growth, rewrite, index rebuilds, hint), and pasting and deleting a branch of 100
// rows, each as time per row of the table. Loading, saving and the rebuilds walk the rows a
// fixed number of times, so the figures per row should stay close from one size to the next;
// the paste and the delete run the insert rules and the deletability checks once per branch
// row, each a walk over the rows. The figures are printed, never checked.
#include <afxwin.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "BenchWin.h"
#include "CQCompositionF.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVGridStart.h"

namespace {

using benchwin::Now;
using benchwin::Pump;

class CBenchApp : public CWinApp {
public:
  CBenchApp() : CWinApp("bench_composition_form") {}
};
CBenchApp theApp;

enum { kLevels = 5, kPool = 300, kBranch = 99 };

CQVelkm* g_master = NULL;
CQMapKeyM* g_keys = NULL;

class CBenchForm : public CQCompositionF {
  DECLARE_DYNCREATE(CBenchForm)
public:
  void Run(UINT nKind) { TreeVariant(nKind, m_tree.GetSelectedItem(), m_tree.GetSelectionRow(), FALSE); }

protected:
  CQVelkm* MasterSet() override { return g_master; }
  CQMapKeyM* MasterKeys() override { return g_keys; }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchForm, CQCompositionF)

_composition BenchRow(const char* f, const char* i, const char* c) {
  _composition r;
  memset(&r, 0, sizeof(r));
  QVCompSet(r.FINALITEMCODE, sizeof r.FINALITEMCODE, f);
  QVCompSet(r.OUTITEMCODE, sizeof r.OUTITEMCODE, i);
  QVCompSet(r.INITEMCODE, sizeof r.INITEMCODE, c);
  QVCompSet(r.OVERLAPMETHOD, sizeof r.OVERLAPMETHOD, "ES");
  r.PROCESSORDER = 1;
  r.REQUIREDVALUE = 1.0;
  return r;
}

_item BenchItem(const char* code, const char* type) {
  _item it;
  memset(&it, 0, sizeof(it));
  QVCompSet(it.ITEMCODE, sizeof it.ITEMCODE, code);
  QVCompSet(it.ITEMTYPE, sizeof it.ITEMTYPE, type);
  QVCompSet(it.ITEMNAME, sizeof it.ITEMNAME, code);
  return it;
}

void Code(char* buf, size_t cb, int k, int level, int j) {
  if (level == kLevels) snprintf(buf, cb, "M%02d-%03d", level, (k + j) % kPool);
  else snprintf(buf, cb, "I%02d-%03d", level, (k * 7 + j) % kPool);
}

// Final items of five levels sharing intermediate items, and one final item "BIG" whose
// intermediate item "BIGI" holds kBranch materials: the branch of 100 rows.
void Generate(int nFinals, std::vector<_composition>& rows, std::vector<_item>& items) {
  char f[32], parent[32], child[32];
  for (int k = 0; k < nFinals; ++k) {
    snprintf(f, sizeof f, "F%05d", k);
    items.push_back(BenchItem(f, "P"));
    for (int level = 1; level <= kLevels; ++level)
      for (int j = 0; j < (1 << level); ++j) {
        if (level == 1) snprintf(parent, sizeof parent, "%s", f);
        else Code(parent, sizeof parent, k, level - 1, j / 2);
        Code(child, sizeof child, k, level, j);
        rows.push_back(BenchRow(f, parent, child));
      }
  }
  for (int level = 1; level <= kLevels; ++level)
    for (int p = 0; p < kPool; ++p) {
      Code(child, sizeof child, p, level, 0);
      items.push_back(BenchItem(child, level == kLevels ? "M" : "I"));
    }
  items.push_back(BenchItem("BIG", "P"));
  items.push_back(BenchItem("BIGI", "I"));
  rows.push_back(BenchRow("BIG", "BIG", "BIGI"));
  for (int m = 0; m < kBranch; ++m) {
    snprintf(child, sizeof child, "BM%03d", m);
    items.push_back(BenchItem(child, "M"));
    rows.push_back(BenchRow("BIG", "BIGI", child));
  }
}

template <class T>
bool Fill(CQVelkm& master, CQShmTable<T>& table, const std::vector<T>& recs) {
  CString err;
  if (table.GetCapacity() < (int)recs.size() + 1 && master.GrowTable(table.m_szKey, (int)recs.size() + 1, err) != 0) {
    printf("growth failed: %s\n", (LPCSTR)err);
    return false;
  }
  for (const T& r : recs) table.Add(r);
  return true;
}

void RunSize(int nFinals) {
  std::vector<_composition> rows;
  std::vector<_item> items;
  Generate(nFinals, rows, items);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char folder[MAX_PATH + 64];
  snprintf(folder, sizeof folder, "%sqvbench_%lu_comp%d", temp, GetCurrentProcessId(), nFinals);
  CreateDirectoryA(folder, NULL);
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM keys;
  CString err;
  const DWORD pid = GetCurrentProcessId();
  if (master.OpenHeader(TRUE, folder, pid, err) != 0 || plan.Open(TRUE, folder, pid, err) != 0 ||
      master.OpenTables(TRUE, folder, pid, err) != 0) {
    printf("open failed: %s\n", (LPCSTR)err);
    return;
  }
  if (!Fill(master, master.m_item, items) || !Fill(master, master.m_composition, rows)) return;
  keys.Attach(&master, -1);
  g_master = &master;
  g_keys = &keys;
  const int nRows = (int)rows.size();

  CDocument doc;
  doc.m_bAutoDelete = FALSE;
  CFrameWnd* frame = new CFrameWnd;
  frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = RUNTIME_CLASS(CBenchForm);
  CBenchForm* form = static_cast<CBenchForm*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(form);
  frame->RecalcLayout();

  double t = Now();
  form->OnInitialUpdate();
  Pump();
  const double tOpen = Now() - t;

  CPromptScript prompts(IDYES);
  // The branch: copy BIGI, paste it under the first final item, then delete it there.
  HTREEITEM hBig = NULL, hFirst = NULL;
  form->Tree().m_topNodes.Lookup("BIG", hBig);
  form->Tree().m_topNodes.Lookup("F00000", hFirst);
  HTREEITEM hBranch = hBig != NULL ? form->Tree().GetChildItem(hBig) : NULL;
  double tPaste = 0, tDelete = 0;
  if (hBranch != NULL && hFirst != NULL) {
    form->Tree().SelectItem(hBranch);
    form->Run(57634);
    form->Tree().SelectItem(hFirst);
    t = Now();
    form->Run(57637);
    tPaste = Now() - t;
    HTREEITEM hPasted = NULL;
    for (HTREEITEM h = form->Tree().GetChildItem(hFirst); h != NULL; h = form->Tree().GetNextSiblingItem(h))
      if (form->Tree().GetItemText(h).Left(4) == "BIGI") hPasted = h;
    if (hPasted != NULL) {
      form->Tree().SelectItem(hPasted);
      t = Now();
      form->Run(32771);
      tDelete = Now() - t;
    }
  }
  t = Now();
  const BOOL bSaved = form->SaveComposition();
  const double tSave = Now() - t;

  // A second save finds the table large enough: no growth.
  t = Now();
  form->SaveComposition();
  const double tSave2 = Now() - t;
  // The index rebuilds alone, as the save runs them.
  t = Now();
  keys.Rebuild(QVM_COMPOSITION);
  const double tKey = Now() - t;
  t = Now();
  keys.BuildCompositionByItem();
  keys.BuildCompositionByChild();
  const double tStructure = Now() - t;
  printf("%6d rows: save without growth %8.3f us/row; of the save, key index %8.3f us/row, structure indexes %8.3f us/row\n",
         nRows, tSave2 * 1e6 / nRows, tKey * 1e6 / nRows, tStructure * 1e6 / nRows);
  printf("%6d rows: open %8.3f us/row  save %8.3f us/row%s  paste 100 %8.3f us/row  delete 100 %8.3f us/row\n", nRows,
         tOpen * 1e6 / nRows, tSave * 1e6 / nRows, bSaved ? "" : " (failed)", tPaste * 1e6 / nRows,
         tDelete * 1e6 / nRows);
  fflush(stdout);
  frame->DestroyWindow();
  g_master = NULL;
  g_keys = NULL;
  master.CloseAll();
  plan.DeleteFiles(folder);
  master.DeleteFiles(folder);
  RemoveDirectoryA(folder);
}

}  // namespace

int main() {
  QVStartGridComponent();
  RunSize(160);  // about 10,000 rows
  RunSize(800);  // about 50,000 rows
  return 0;
}
