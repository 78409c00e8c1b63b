// The close of the program on the sample factory with an applied, unsaved edit: "いいえ" to
// "未保存のデータがあります。保存しますか？" throws the edit away. The next start reads the
// database again (the edit is not shown and not counted as unsaved), and a save after it
// writes the database's own rows back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQDBAccess.h"
#include "CQItemF.h"
#include "CQResGanttV.h"
#include "FormsOnSampleFixture.h"

namespace exitdiscardtest {

const char kItem[] = "MT-STEEL";
const char kEdited[] = "EDITED-NAME";

class ExitDiscardOnSample : public FormsOnSample {
protected:
  CString DbItemName() {
    return Scalar("SELECT " + ColumnName("ITEM", "ITEMNAME") + " FROM " + TableName("ITEM") + " WHERE " +
                  ColumnName("ITEM", "ITEMCODE") + " = " + CQDBAccess::QuoteLiteral(kItem));
  }
  std::string MemoryItemName() {
    const CQShmTable<_item>& t = app_->masterSet->m_item;
    for (int i = 0; i < t.GetCount(); ++i)
      if (ResGanttSampleField(t.GetAt(i)->ITEMCODE, sizeof(t.GetAt(i)->ITEMCODE)) == kItem)
        return ResGanttSampleField(t.GetAt(i)->ITEMNAME, sizeof(t.GetAt(i)->ITEMNAME));
    return "<none>";
  }
  // The close box, every question answered Yes: the texts asked, in order.
  std::vector<CString> CloseByTheCloseBox() {
    std::vector<CString> asked;
    const HWND hMain = Frame()->m_hWnd;
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_CLOSE);
    for (int i = 0; i < prompts.GetCount(); ++i) asked.push_back(prompts.GetText(i));
    EXPECT_FALSE(IsWindow(hMain)) << "the program ended";
    app_->m_pMainWnd = NULL;
    TearDownApp();
    return asked;
  }
};

const CString kExitQuestion("Quorvaneを終了します。\nよろしいですか？");

TEST_F(ExitDiscardOnSample, NoToTheSaveQuestionDiscardsTheEditForTheNextStart) {
  ASSERT_TRUE(StartWithForms());
  const std::string dsn = static_cast<LPCSTR>(app_->dataSource);
  const std::string original = MemoryItemName();
  ASSERT_NE("<none>", original);
  CQGridForm* form = OpenFromMenu(CQItemF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  DWORD nRow = 0;
  for (int r = 1; r <= form->Model().RowCount(); ++r)
    if (form->Model().CellText(static_cast<DWORD>(r), 1) == kItem) nRow = static_cast<DWORD>(r);
  ASSERT_NE(0u, nRow);
  Type(form->GetGrid(), nRow, 3, kEdited);
  ClickApply(form);
  ASSERT_EQ(kEdited, MemoryItemName());
  // The close box: end the program, do not save.
  const HWND hMain = Frame()->m_hWnd;
  {
    CPromptScript prompts(IDNO);
    prompts.Answer(IDYES);
    prompts.Answer(IDNO);
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_EQ(2, prompts.GetCount());
    EXPECT_EQ(CString("未保存のデータがあります。\n保存しますか？"), prompts.GetText(1));
  }
  ASSERT_FALSE(IsWindow(hMain));
  app_->m_pMainWnd = NULL;
  TearDownApp();

  // The next start, on the same map files: the database's rows, nothing unsaved.
  ASSERT_NE(nullptr, StartLine("/D" + dsn + "/Uplanner"));
  EXPECT_EQ(original, MemoryItemName()) << "the discarded edit is not read back from the working copy";
  EXPECT_NE(1, *app_->masterSet->m_item.m_pModified) << "the item table holds nothing unsaved";
  EXPECT_EQ(CString(original.c_str()), DbItemName());
  Save();
  EXPECT_EQ(CString(original.c_str()), DbItemName()) << "a save after the start keeps the database's name";
}


// A start that only reads, and one that only opens the resource Gantt chart, end with the exit
// question alone. The parameter defaults the first read adds from the installation's file are
// the program's own change: the close saves them without asking.
TEST_F(ExitDiscardOnSample, AStartWithoutEditsEndsWithoutTheSaveQuestion) {
  ASSERT_TRUE(StartWithForms());
  const std::string dsn = static_cast<LPCSTR>(app_->dataSource);
  // The database's parameter rows, counted on the program's logon (also while it is not running).
  const CString strConnect = Connect(), strCountRows = "SELECT COUNT(*) FROM " + TableName("SCHEDULEPARAM");
  auto DbParamCount = [&] { return DbText(strConnect, strCountRows); };
  const CString strDbRowsBefore = DbParamCount();
  CString strInMemory;
  strInMemory.Format("%d", app_->masterSet->m_scheduleparam.GetCount());
  ASSERT_NE(strDbRowsBefore, strInMemory) << "the first read added the parameter defaults";
  EXPECT_EQ(0, CMainFrame::CheckMemUpdate());
  EXPECT_EQ(std::vector<CString>{kExitQuestion}, CloseByTheCloseBox()) << "the first start, nothing edited";
  EXPECT_LT(atoi(strDbRowsBefore), atoi(DbParamCount())) << "the close saved the added defaults";

  // The next start: the resource Gantt chart opened from its menu command, then the close.
  ASSERT_NE(nullptr, StartLine("/D" + dsn + "/Uplanner"));
  EXPECT_EQ(0, CMainFrame::CheckMemUpdate());
  CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV));
  _viewkind* pKind = Frame()->GetViewInf(static_cast<UINT>(CQResGanttV::VIEW_KIND));
  ASSERT_TRUE(pKind != NULL);
  ASSERT_TRUE(pKind->frame == NULL) << "not open before";
  Frame()->ShowWindow(SW_SHOWNORMAL);
  Frame()->SendMessage(WM_COMMAND, CQResGanttV::VIEW_KIND, 0);
  ASSERT_TRUE(pKind != NULL && pKind->frame != NULL) << "the chart opened";
  EXPECT_EQ(std::vector<CString>{kExitQuestion}, CloseByTheCloseBox()) << "only the chart was opened";

  // A start after those closes reads what they saved and adds nothing.
  ASSERT_NE(nullptr, StartLine("/D" + dsn + "/Uplanner"));
  EXPECT_NE(QV_MODIFIED_USER, *app_->masterSet->m_scheduleparam.m_pModified);
  EXPECT_EQ(0, CMainFrame::CheckMemUpdate());
}

}  // namespace exitdiscardtest
