// The master-data forms of the name group .. set-up name kinds in the started shell: each
// form opened through the main window's view-kind table, rows appended with every column set,
// one changed and one removed, applied and saved to the database (57603); after a restart
// that reads every table (/Sr2) each form shows the same texts; the frame's title carries "*"
// while the form holds edits not yet applied. The rows are removed again
// and saved, so the data source is left as it was. Once on SQLite, once on PostgreSQL.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AppDbFixture.h"
#include "CMainFrame.h"
#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "QVMasterForms.h"
#include "StoreDbSources.h"

namespace {

typedef std::vector<std::vector<std::string>> FormTexts;  // rows of column texts

class MasterFormsRoundTrip : public ShellAppOnDb {
protected:
  void TearDown() override {
    ShellAppOnDb::TearDown();
    QVRegisterMasterForms([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
  }

  CQGridForm* OpenForm(UINT nKind) {
    CFrameWnd* pFrame = Frame()->OpenNewView(nKind, FALSE);
    EXPECT_NE(nullptr, pFrame) << nKind;
    if (pFrame == nullptr) return nullptr;
    CQGridForm* pForm = dynamic_cast<CQGridForm*>(pFrame->GetActiveView());
    EXPECT_NE(nullptr, pForm) << nKind;
    return pForm;
  }
  void CloseForm(CQGridForm* pForm) {
    CPromptScript prompts(IDNO);  // a changed layout is not kept
    pForm->GetParentFrame()->DestroyWindow();
  }
  static CString TitleOf(CQGridForm* pForm) {
    CString s;
    pForm->GetParentFrame()->GetWindowText(s);
    return s;
  }
  static FormTexts Texts(CQGridForm* pForm) {
    FormTexts t;
    for (int r = 1; r <= pForm->Model().RowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c <= pForm->Model().ColumnCount(); ++c)
        row.push_back(static_cast<LPCSTR>(pForm->Model().CellText(static_cast<DWORD>(r), static_cast<DWORD>(c))));
      t.push_back(row);
    }
    return t;
  }
  // A text for every column of the type of the column: unique per row for the keys.
  static CString Value(const _formcolumn& col, UINT nKind, int nRow, int nCol, int nRound) {
    CString s;
    if (nKind == 32785 && nCol == 36) {  // the item form's rack limit is an integer
      s.Format("%d", nRow + nRound);
      return s;
    }
    // The shift form's times of day and the base calendar's weekday names.
    if (nKind == 32892 && (nCol == 3 || nCol == 4)) {
      s.Format("%02d:%02d", 6 + nRow, 10 * nCol + nRound);
      return s;
    }
    if (nKind == 32895 && (nCol == 3 || nCol == 4)) {
      static const char* const kDays[7] = {"日", "月", "火", "水", "木", "金", "土"};
      return kDays[(nRow + nCol + nRound) % 7];
    }
    switch (col.type) {
      case QVCOL_INT32: s.Format("%d", nRow * 10 + nCol + nRound); break;
      case QVCOL_DOUBLE: s.Format("%d.5", nRow + nCol + nRound); break;
      case QVCOL_COLOR: s.Format("%d", 0x010203 * (nRow + 1)); break;
      case QVCOL_DATETIME: s.Format("2009/04/%02d 08:30:00", nRow + nRound); break;
      default: {
        s.Format("Z%u%d%d%d", nKind % 100, nRow, nCol, nRound);
        if (s.GetLength() > col.width) s = s.Right(col.width);
        break;
      }
    }
    return s;
  }

  void RoundTrip(const std::string& dsn, const std::string& logon) {
    ASSERT_NE(nullptr, StartLine("/D" + dsn + logon));
    QVRegisterMasterForms(&CMainFrame::SetViewClass);
    std::vector<UINT> kinds;
    for (const QVMasterFormKind* p = QVMasterFormKinds(); p->nKind != 0; ++p) kinds.push_back(p->nKind);
    std::map<UINT, int> before;
    std::map<UINT, FormTexts> shown;
    for (UINT nKind : kinds) {
      SCOPED_TRACE(nKind);
      CQGridForm* pForm = OpenForm(nKind);
      ASSERT_NE(nullptr, pForm);
      ASSERT_FALSE(pForm->GetGrid()->IsReadOnly()) << "the test source accepts writes";
      const int n0 = pForm->Model().RowCount();
      before[nKind] = n0;
      const CString strTitle = TitleOf(pForm);
      EXPECT_EQ(-1, strTitle.Find('*')) << (LPCSTR)strTitle;
      // Three rows with every column set; the second changed, the third removed.
      for (int k = 1; k <= 3; ++k) {
        pForm->RunCommand(QVCMD_APPEND_RECORD);
        for (int c = 1; c <= pForm->Model().ColumnCount(); ++c)
          pForm->Model().StoreCell(static_cast<DWORD>(n0 + k), static_cast<DWORD>(c),
                                   Value(*pForm->Model().Column(c), nKind, k, c, 0));
      }
      for (int c = 1; c <= pForm->Model().ColumnCount(); ++c)
        pForm->Model().StoreCell(static_cast<DWORD>(n0 + 2), static_cast<DWORD>(c),
                                 Value(*pForm->Model().Column(c), nKind, 2, c, 1));
      pForm->GetGrid()->SetCurrentCell(static_cast<DWORD>(n0 + 3), 1);
      pForm->RunCommand(QVCMD_REMOVE_RECORDS);
      ASSERT_EQ(n0 + 2, pForm->Model().RowCount());
      EXPECT_STREQ(strTitle + "*", TitleOf(pForm)) << "unsaved edits mark the frame's title";
      {
        CPromptScript prompts(IDOK);
        ASSERT_TRUE(pForm->Apply()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
      }
      EXPECT_STREQ(strTitle, TitleOf(pForm)) << "applied edits leave the title unmarked";
      shown[nKind] = Texts(pForm);
      CloseForm(pForm);
    }
    {
      CPromptScript prompts(IDYES);
      Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    }
    TearDownApp();
    ASSERT_NE(nullptr, StartLine("/D" + dsn + logon + "/Sr2"));
    QVRegisterMasterForms(&CMainFrame::SetViewClass);
    for (UINT nKind : kinds) {
      SCOPED_TRACE(nKind);
      CQGridForm* pForm = OpenForm(nKind);
      ASSERT_NE(nullptr, pForm);
      EXPECT_EQ(shown[nKind], Texts(pForm));
      // The test's rows go again.
      pForm->GetGrid()->SetCurrentCell(static_cast<DWORD>(before[nKind] + 1), 1);
      pForm->RunCommand(QVCMD_REMOVE_RECORDS);
      pForm->GetGrid()->SetCurrentCell(static_cast<DWORD>(before[nKind] + 1), 1);
      pForm->RunCommand(QVCMD_REMOVE_RECORDS);
      EXPECT_EQ(before[nKind], pForm->Model().RowCount());
      CPromptScript prompts(IDOK);
      EXPECT_TRUE(pForm->Apply());
      CloseForm(pForm);
    }
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
  }
};

TEST_F(MasterFormsRoundTrip, EveryFormKeepsItsRowsThroughSQLite) {
  REQUIRE_STORE_DB(lite, "SQLite");
  RoundTrip(lite.strDsn, "/Uplanner");
}

TEST_F(MasterFormsRoundTrip, EveryFormKeepsItsRowsThroughPostgreSQL) {
  // The sample the administrator put on the server: its planner logs on from the command
  // line (the fixture's owner roles are lower-case, which the command line cannot give).
  REQUIRE_STORE_DB(pg, "SamplePostgreSQL");
  RoundTrip(pg.strDsn, "/UPLANNER/Pqvsamplepw");
}

}  // namespace
