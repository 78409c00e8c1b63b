// The item form in a real window over a small item table of its own: the form opened in a
// frame of fixed size on a plain document, its table a vector of records, its write access
// chosen by the test.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CQGridCtl.h"
#include "CQItemF.h"
#include "GXGridParam.h"
#include "QVGridStart.h"
#include "QVRecords.h"

template <size_t N>
void IfSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// The mini item master: materials, intermediates, products and an item without a type, in two
// item groups.
inline std::vector<_item> MiniItems() {
  struct {
    const char* code;
    const char* group;
    const char* name;
    const char* type;
    int priority;
    unsigned color;
  } const rows[] = {
      {"M001", "G1", "鋼材", "M", 100, 0x00FF00}, {"M002", "G1", "樹脂", "M", 90, 0xFFFFFF},
      {"I001", "G2", "部品A", "I", 50, 0x808080}, {"I002", "G2", "部品B", "I", -1, 0x7F7F7F},
      {"P001", "G2", "製品X", "P", 10, 0x0000FF}, {"P002", "G2", "製品Y", "P", 20, 0xFF0000},
      {"X001", "G1", "未分類", "", 0, 0},
  };
  std::vector<_item> items;
  for (const auto& r : rows) {
    _item it = {};
    IfSet(it.ITEMCODE, r.code);
    IfSet(it.ITEMGROUPCODE, r.group);
    IfSet(it.ITEMNAME, r.name);
    IfSet(it.ITEMTYPE, r.type);
    it.ITEMPRIORITY = r.priority;
    it.COLOR = static_cast<int>(r.color);
    it.COST = 1.0 / 3.0;
    IfSet(it.STOCKFLAG, "Y");
    items.push_back(it);
  }
  return items;
}

class CTestItemF : public CQItemF {
  DECLARE_DYNCREATE(CTestItemF)
public:
  static std::vector<_item>* s_pItems;
  static BOOL s_bWritable;
  int GetTableCount() override { return static_cast<int>(s_pItems->size()); }
  int GetTableCapacity() override { return static_cast<int>(s_pItems->size()); }
  const void* GetRecordArray() override { return s_pItems->data(); }
  BOOL IsWritable() override { return s_bWritable; }
  // Apply writes the vector: emptied, then the working records appended.
  BOOL ClearTable() override {
    s_pItems->clear();
    return TRUE;
  }
  BOOL AppendRecord() override {
    s_pItems->push_back(*static_cast<const _item*>(m_pRecordBuffer));
    return TRUE;
  }
  BOOL GrowTable(int nWanted, CString& strError) override {
    s_pItems->reserve(static_cast<size_t>(nWanted));
    return TRUE;
  }
};

class ItemFormWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    items = MiniItems();
    CTestItemF::s_pItems = &items;
    CTestItemF::s_bWritable = writable;
    doc.m_bAutoDelete = FALSE;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "品目", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 420)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestItemF);
    form = static_cast<CTestItemF*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->SetActiveView(form);
    frame->RecalcLayout();
    form->OnInitialUpdate();
    frame->SetWindowText("品目");
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    grid = form->GetGrid();
    ASSERT_TRUE(form->CheckInvariants());
  }
  void TearDown() override {
    if (frame != NULL) frame->DestroyWindow();
  }
  CQFormModel& Model() { return form->Model(); }
  const _item* Working(int nRow) { return reinterpret_cast<const _item*>(Model().RecordOfRow(static_cast<DWORD>(nRow))); }

  BOOL writable = TRUE;
  std::vector<_item> items;
  CDocument doc;
  CFrameWnd* frame = NULL;
  CTestItemF* form = NULL;
  CQGridCtl* grid = NULL;
};
