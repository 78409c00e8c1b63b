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
#include "QvMiniSets.h"

template <size_t N>
void IfSet(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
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
    items = mastertest::MiniItems();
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
