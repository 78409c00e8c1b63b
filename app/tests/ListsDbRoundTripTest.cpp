// The assigned-resources list in the started program, editable, opened from its menu command
// sorted by its stored layout (resource descending, then job) and sorted again (as the sort
// dialog hands it over): a record inserted and records removed at rows chosen are the
// records shown there, and after Apply and the save to the database (57603) the table holds
// exactly the records left. The table's rows are put back and saved afterwards, so the data
// source is left as it was. Once on SQLite, once on PostgreSQL.
#include <gtest/gtest.h>

#include <stddef.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "AppDbFixture.h"
#include "CMainFrame.h"
#include "CQBrowseCtl.h"
#include "CQListViews.h"
#include "QVFormLayoutStore.h"
#include "QVFormsRes.h"
#include "QVListColumns.h"
#include "StoreDbSources.h"

namespace {

class ListsDbRoundTrip : public ShellAppOnDb {
protected:
  void TearDown() override {
    ShellAppOnDb::TearDown();
    QVRegisterListViews([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
  }
  // The grid column (from 1) of the list's field at that offset of the record.
  static DWORD ColumnAt(size_t nOffset) {
    const _formcolumn* p = QVListColumns(QVLIST_ASSIGN);
    for (int c = 0; p[c].title[0] != '@'; ++c)
      if (p[c].offset == static_cast<int>(nOffset)) return static_cast<DWORD>(c + 1);
    return 0;
  }
  static std::vector<std::string> Shown(CQBrowserForm* v, DWORD nCol) {
    std::vector<std::string> texts;
    for (DWORD r = 1; r <= v->Grid().GetRowCount(); ++r)
      texts.push_back(std::string(v->Grid().GetValueRowCol(r, nCol)));
    return texts;
  }
  // The save to the database from the File menu; no box but its question.
  void Save() {
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_EQ(1, prompts.GetCount()) << (prompts.GetCount() > 1 ? (LPCSTR)prompts.GetText(1) : "");
  }
  // Rows of the database table with that job and resource.
  int Rows(const char* pszJob, const char* pszRes) {
    CString sql;
    sql.Format("SELECT COUNT(*) FROM %s WHERE %s = '%s' AND %s = '%s'", (LPCSTR)TableName("ASSIGNRESOURCE"),
               (LPCSTR)ColumnName("ASSIGNRESOURCE", "JOBCODE"), pszJob, (LPCSTR)ColumnName("ASSIGNRESOURCE", "RESCODE"),
               pszRes);
    return atoi(Scalar(sql));
  }

  void RoundTrip(const std::string& dsn, const std::string& logon) {
    ASSERT_NE(nullptr, StartLine("/D" + dsn + logon));
    QVRegisterListViews(&CMainFrame::SetViewClass);
    CQShmTable<_assignresource>& t = app_->planSet->m_assignresource;
    std::vector<_assignresource> original;
    for (int i = 0; i < t.GetCount(); ++i) original.push_back(*t.GetAt(i));
    // Six assignments of the test's own jobs in place of the table's rows.
    const char* const jobs[] = {"ZLJ1", "ZLJ2", "ZLJ3", "ZLJ4", "ZLJ5", "ZLJ6"};
    const char* const resources[] = {"ZR3", "ZR1", "ZR2", "ZR1", "ZR3", "ZR2"};
    t.RemoveAll();
    for (int i = 0; i < 6; ++i) {
      _assignresource a = {};
      strcpy(a.JOBCODE, jobs[i]);
      strcpy(a.RESCODE, resources[i]);
      strcpy(a.RESTYPE, "M");
      snprintf(a.RESERVE1, sizeof a.RESERVE1, "+%s", jobs[i]);  // the row's key in the database
      t.Add(a);
    }
    const DWORD nJob = ColumnAt(offsetof(_assignresource, JOBCODE));
    const DWORD nRes = ColumnAt(offsetof(_assignresource, RESCODE));
    ASSERT_NE(0u, nJob);
    ASSERT_NE(0u, nRes);
    // The stored layout: resource descending, then job; a third key and a filter column the
    // list does not have (stored when it had more columns) are passed over.
    const CString strSection = QVLayoutSection(QVKIND_RESCRACK);
    app_->WriteProfileInt(strSection, "SortItem 0", static_cast<int>(nRes));
    app_->WriteProfileInt(strSection, "SortOrder 0", 1);
    app_->WriteProfileInt(strSection, "SortItem 1", static_cast<int>(nJob));
    app_->WriteProfileInt(strSection, "SortOrder 1", 0);
    app_->WriteProfileInt(strSection, "SortItem 2", 999);
    app_->WriteProfileInt(strSection, "FilterItem", 999);
    app_->WriteProfileString(strSection, "Filter", "%");
    app_->listEditMode = 1;
    Frame()->SendMessage(WM_COMMAND, QVKIND_RESCRACK, 0);
    _viewkind* pKind = CMainFrame::GetViewInf(QVKIND_RESCRACK);
    ASSERT_TRUE(pKind != NULL && pKind->frame != NULL);
    CQBrowserForm* v = dynamic_cast<CQBrowserForm*>(pKind->frame->GetActiveView());
    ASSERT_NE(nullptr, v);
    ASSERT_TRUE(v->Model().IsEditable());
    ASSERT_EQ(std::vector<std::string>({"ZLJ1", "ZLJ5", "ZLJ3", "ZLJ6", "ZLJ2", "ZLJ4"}), Shown(v, nJob))
        << "opened sorted by the stored layout";
    // Sorted again as the sort dialog hands it over: resource ascending, job descending.
    const int keys[3] = {static_cast<int>(nRes), static_cast<int>(nJob), 0}, orders[3] = {0, 1, 0};
    v->TakeSort(keys, orders);
    std::vector<std::string> want = {"ZLJ4", "ZLJ2", "ZLJ6", "ZLJ3", "ZLJ5", "ZLJ1"};
    ASSERT_EQ(want, Shown(v, nJob)) << "sorted again";

    CFrameWnd* pFrame = v->GetParentFrame();
    v->Grid().SetCurrentCell(2, nJob);
    pFrame->SendMessage(WM_COMMAND, QVCMD_INSERT_RECORD, 0);
    want.insert(want.begin() + 1, "");
    ASSERT_EQ(want, Shown(v, nJob)) << "the new record at the row chosen";
    v->Grid().SetCurrentCell(4, nJob);
    v->Grid().SelectRange(CGXRange().SetRows(4, 5), TRUE);
    pFrame->SendMessage(WM_COMMAND, QVCMD_REMOVE_RECORDS, 0);
    want.erase(want.begin() + 3, want.begin() + 5);
    v->Grid().SetSelection(NULL);
    v->Grid().SetCurrentCell(2, nJob);
    pFrame->SendMessage(WM_COMMAND, QVCMD_REMOVE_RECORDS, 0);
    want.erase(want.begin() + 1);
    ASSERT_EQ(want, Shown(v, nJob));
    {
      CPromptScript prompts(IDOK);
      v->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QV_FORM_APPLY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(v->ApplyButton().m_hWnd));
      EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
    }
    ASSERT_EQ(4, t.GetCount());
    Save();
    CString sql;
    sql.Format("SELECT COUNT(*) FROM %s", (LPCSTR)TableName("ASSIGNRESOURCE"));
    EXPECT_STREQ("4", Scalar(sql));
    EXPECT_EQ(1, Rows("ZLJ1", "ZR3"));
    EXPECT_EQ(1, Rows("ZLJ2", "ZR1"));
    EXPECT_EQ(1, Rows("ZLJ4", "ZR1"));
    EXPECT_EQ(1, Rows("ZLJ5", "ZR3"));
    EXPECT_EQ(0, Rows("ZLJ3", "ZR2"));
    EXPECT_EQ(0, Rows("ZLJ6", "ZR2"));

    // The table as it was, in memory and in the database.
    {
      CPromptScript prompts(IDNO);  // the layout is not kept
      pFrame->DestroyWindow();
    }
    t.RemoveAll();
    for (const _assignresource& a : original) t.Add(a);
    Save();
    EXPECT_EQ(std::to_string(original.size()), std::string(Scalar(sql)));
  }
};

TEST_F(ListsDbRoundTrip, ASortedListWritesTheRowsShownThroughSQLite) {
  REQUIRE_STORE_DB(lite, "SQLite");
  RoundTrip(lite.strDsn, "/Uplanner");
}

TEST_F(ListsDbRoundTrip, ASortedListWritesTheRowsShownThroughPostgreSQL) {
  REQUIRE_STORE_DB(pg, "SamplePostgreSQL");
  RoundTrip(pg.strDsn, "/UPLANNER/Pqvsamplepw");
}

}  // namespace
