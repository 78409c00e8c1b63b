// BenchForms.h - what the forms' benchmarks share: the item form and a thirty-column job list
// over an array of items held by the benchmark, a view opened in a frame of its own, and a
// document that serves a real master set (opened in a temporary folder with the table sizes
// the benchmark names) to the forms.
#pragma once

#include <stdio.h>
#include <string.h>

#include <vector>

#include "BenchWin.h"
#include "CQBrowseCtl.h"
#include "CQBrowserForm.h"
#include "CQItemF.h"
#include "CQMapKeyM.h"
#include "QVFormApply.h"
#include "QVStore.h"
#include "QVStoreOpen.h"

namespace benchforms {

// The items the array-backed forms show.
inline std::vector<_item>*& Items() {
  static std::vector<_item>* s_pItems = NULL;
  return s_pItems;
}

// The job list's shape: the item record read as thirty columns titled "列1".."列30".
inline _formcolumn* ListColumns() {
  static _formcolumn s_columns[31];
  if (s_columns[0].title[0] == '\0') {
    const _formcolumn* item = CQItemF::ColumnTable();
    for (int i = 0; i < 30; ++i) {
      s_columns[i] = item[i];
      snprintf(s_columns[i].title, sizeof(s_columns[i].title), "列%d", i + 1);
    }
    s_columns[30] = item[CQItemF::COLUMNS];
  }
  return s_columns;
}

// The item form over Items(), writable.
class CBenchItemF : public CQItemF {
  DECLARE_DYNCREATE(CBenchItemF)
public:
  int GetTableCount() override { return static_cast<int>(Items()->size()); }
  int GetTableCapacity() override { return static_cast<int>(Items()->size()); }
  const void* GetRecordArray() override { return Items()->data(); }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchItemF, CQItemF)

// A read-only job list over Items().
class CBenchJobList : public CQBrowserForm {
  DECLARE_DYNCREATE(CBenchJobList)
public:
  CBenchJobList() { BindList(ListColumns(), sizeof(_item), "LQPLANDATAV", QVLIST_JOBS, 0, 0, 32803, FALSE); }
  int GetTableCount() override { return static_cast<int>(Items()->size()); }
  int GetTableCapacity() override { return static_cast<int>(Items()->size()); }
  const void* GetRecordArray() override { return Items()->data(); }
  BOOL IsWritable() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CBenchJobList, CQBrowserForm)

// A view of the class over the document in a frame of its own (shown or not), its initial
// update done and the messages pumped.
template <class V>
V* OpenView(CDocument& doc, CFrameWnd*& frame, CRuntimeClass* pClass, BOOL bShow = TRUE) {
  frame = new CFrameWnd;
  frame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | (bShow ? WS_VISIBLE : 0), CRect(0, 0, 1000, 700));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pClass;
  V* view = static_cast<V*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  frame->RecalcLayout();
  view->OnInitialUpdate();
  if (bShow) {
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
  }
  benchwin::Pump();
  return view;
}

// The record counts the store opening reads for the tables named (others get none).
struct TableSize {
  const char* pszName;  // "QV_SPEC", ...
  int n;
};
inline std::vector<TableSize>& TableSizes() {
  static std::vector<TableSize> s_sizes;
  return s_sizes;
}
inline int ReadTableSizes(CQTableSizeRows& rows, CString& strError) {
  rows.RemoveAll();
  strError.Empty();
  for (const TableSize& s : TableSizes()) {
    _tablesize r = {};
    strcpy(r.TABLENAME, s.pszName);
    r.RECORDCOUNT = s.n;
    rows.Add(r);
  }
  return 1;
}

// A document whose forms write into its own master set, plan set and master key index.
class CBenchStoreDoc : public CDocument, public QVFormStoreSource {
public:
  CBenchStoreDoc() { m_bAutoDelete = FALSE; }
  ~CBenchStoreDoc() override {
    master.CloseAll();
    plan.CloseAll();
  }
  // Opens both sets in a new temporary folder named after the tag, the process and the size,
  // with the table sizes of TableSizes(); FALSE (said on the output) when they cannot open.
  bool Open(const char* pszTag, int nSize) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    char folder[MAX_PATH + 64];
    snprintf(folder, sizeof folder, "%s%s_%lu_%d", dir, pszTag, GetCurrentProcessId(), nSize);
    CreateDirectoryA(folder, NULL);
    CQStoreSettings& s = QVStoreSettings();
    s.nNamingMode = 1;
    s.pMaster = &master;
    s.pPlan = &plan;
    s.pfnReadTableSize = &ReadTableSizes;
    CString err;
    const DWORD pid = GetCurrentProcessId();
    if (master.OpenHeader(TRUE, folder, pid, err) != 0 || plan.Open(TRUE, folder, pid, err) != 0 ||
        master.OpenTables(TRUE, folder, pid, err) != 0) {
      printf("cannot open the master set: %s\n", (LPCSTR)err);
      return false;
    }
    keys.Attach(&master, -1);
    return true;
  }
  QVFormStore FormStore() override {
    QVFormStore s;
    s.pMaster = &master;
    s.pPlan = &plan;
    s.pMasterKeys = &keys;
    return s;
  }
  CQVelkm master;
  CQVelkd plan;
  CQMapKeyM keys;
};

// The number of lines of a code list.
inline int ListLines(CString str) { return str.IsEmpty() ? 0 : str.Replace("\n", "\n") + 1; }

}  // namespace benchforms
