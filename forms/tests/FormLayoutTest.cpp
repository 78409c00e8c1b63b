// The column layout of the item form in the application profile: the question at the close
// after a width drag, the values Yes writes, a hidden column coming back hidden, No asking
// again, an unchanged layout asking nothing, "$" never becoming a filter, and a first opening
// showing every column. An application object of the test's own holds the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQHint.h"
#include "ItemFormTestSupport.h"
#include "QVFormLayoutStore.h"

namespace {

const char kSection[] = "7.1\\VIEWSVISIBLE\\MAST_HINMOKU1";
const char kAppKey[] = "Software\\QvFormsTests";

class FormLayout : public ItemFormWindow {
protected:
  void SetUp() override {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kAppKey);
    app.SetRegistryKey("QvFormsTests");
    ItemFormWindow::SetUp();
  }
  void TearDown() override {
    ItemFormWindow::TearDown();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kAppKey);
  }
  void Reopen() {
    frame->DestroyWindow();
    frame = NULL;
    ItemFormWindow::SetUp();
  }
  // The close question of the frame; the prompts it raised.
  int Close(CPromptScript& prompts) {
    CQHint h;
    h.kind = HINT_QUERY_CLOSE;
    h.target = form;
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
    return prompts.GetCount();
  }
  int Stored(LPCSTR pszValue) { return static_cast<int>(app.GetProfileInt(kSection, pszValue, -1)); }

  CWinApp app{"QvFormsLayoutTest"};
};

TEST_F(FormLayout, WidthDragAsksAtCloseAndYesStoresTheLayout) {
  // A first opening shows every column, also those the column table hides.
  EXPECT_FALSE(grid->IsColHidden(40));
  EXPECT_FALSE(grid->IsColHidden(41));
  grid->SetColWidth(3, 3, 150);
  grid->OnTrackColWidthEnd(3, 150);
  grid->HideCols(5, 5, TRUE);
  form->SetSortKey(0, 2, 1);
  {
    CPromptScript prompts(IDNO);
    ASSERT_EQ(1, Close(prompts));
    EXPECT_STREQ("'品目'テーブルのレイアウトの変更を保存しますか？", prompts.GetText(0));
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), prompts.GetRecord(0).nType);
    EXPECT_EQ(-1, Stored("ColW03")) << "No stores nothing";
  }
  CPromptScript prompts(IDYES);
  ASSERT_EQ(1, Close(prompts)) << "No keeps the mark: the question comes again";
  EXPECT_EQ(150, Stored("ColW03"));
  EXPECT_EQ(grid->GetColWidth(0), Stored("ColW00"));
  EXPECT_EQ(0, Stored("ColW05"));
  EXPECT_EQ(grid->GetColWidth(41), Stored("ColW41"));
  EXPECT_EQ(grid->GetRowHeight(0), Stored("RowH0"));
  EXPECT_EQ(2, Stored("SortItem 0"));
  EXPECT_EQ(1, Stored("SortOrder 0"));
  EXPECT_EQ(0, Stored("SortItem 2"));
  EXPECT_STREQ("$", app.GetProfileString(kSection, "Filter", "?"));
  EXPECT_EQ(0, Stored("FilterItem"));
  EXPECT_FALSE(Model().IsLayoutChanged());
  CPromptScript again(IDYES);
  EXPECT_EQ(0, Close(again)) << "an unchanged layout asks nothing";

  // The next opening takes the layout back.
  Reopen();
  EXPECT_EQ(150, grid->GetColWidth(3));
  EXPECT_TRUE(grid->IsColHidden(5)) << "width 0 comes back hidden";
  EXPECT_FALSE(grid->IsColHidden(4));
  int nCols[3] = {}, nOrders[3] = {};
  form->GetSortKeys(nCols, nOrders);
  EXPECT_EQ(2, nCols[0]);
  EXPECT_EQ(1, nOrders[0]);
  EXPECT_TRUE(form->FilterText().IsEmpty()) << "\"$\" is no filter text";
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(FormLayout, StoredFilterAndItsColumnComeBack) {
  app.WriteProfileString(kSection, "Filter", "A%");
  app.WriteProfileInt(kSection, "FilterItem", 3);
  app.WriteProfileInt(kSection, "RowH0", 44);
  Reopen();
  EXPECT_STREQ("A%", form->FilterText());
  EXPECT_EQ(3, Model().FilterColumn());
  EXPECT_EQ(44, grid->GetRowHeight(0));
  app.WriteProfileString(kSection, "Filter", "$");
  Reopen();
  EXPECT_TRUE(form->FilterText().IsEmpty());
}

// Widths and a header height of 2^31 - 1 in the profile (a file anyone can edit): a column
// comes back no wider than the screen, the row header and the header row no larger than a
// quarter of it, so the form still shows its cells; the other stored widths stay.
TEST_F(FormLayout, HugeStoredSizesAreClampedToTheScreen) {
  for (const char* value : {"ColW00", "ColW02", "RowH0"}) app.WriteProfileInt(kSection, value, 2147483647);
  app.WriteProfileInt(kSection, "ColW03", 150);
  Reopen();
  const int cx = GetSystemMetrics(SM_CXVIRTUALSCREEN), cy = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  ASSERT_GT(cx, 0);
  EXPECT_EQ(cx / 4, grid->GetColWidth(0));
  EXPECT_EQ(cy / 4, grid->GetRowHeight(0));
  EXPECT_GT(grid->GetColWidth(2), 0) << "a column beside the row header still shows";
  EXPECT_LE(grid->GetColWidth(2), cx);
  EXPECT_EQ(150, grid->GetColWidth(3));
  EXPECT_TRUE(form->CheckInvariants());
}

// Stored sort keys (packed: a key of column 0 is skipped) and the filter apply when the form
// opens.
TEST_F(FormLayout, StoredKeysAndFilterApplyOnOpening) {
  app.WriteProfileInt(kSection, "SortItem 0", 0);
  app.WriteProfileInt(kSection, "SortItem 1", 5);
  app.WriteProfileInt(kSection, "SortOrder 1", 1);
  app.WriteProfileInt(kSection, "SortItem 2", 0);
  app.WriteProfileString(kSection, "Filter", "%2");
  app.WriteProfileInt(kSection, "FilterItem", 1);
  Reopen();
  int nCols[3] = {}, nOrders[3] = {};
  form->GetSortKeys(nCols, nOrders);
  EXPECT_EQ(5, nCols[0]);
  EXPECT_EQ(1, nOrders[0]);
  EXPECT_EQ(0, nCols[1]);
  std::vector<std::string> shown;
  for (DWORD r = 1; r <= grid->GetRowCount(); ++r)
    if (!grid->IsRowHidden(r)) shown.push_back(std::string(grid->GetValueRowCol(r, 1)));
  EXPECT_EQ((std::vector<std::string>{"M002", "P002", "I002"}), shown);
  EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
  EXPECT_FALSE(Model().IsModified());
  EXPECT_TRUE(form->CheckInvariants());
}

}  // namespace
