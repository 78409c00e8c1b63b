// A base calendar entered on the base-calendar page of the sample factory, saved to the
// database and read back: the database holds the weekday codes "SU".."SA", and after the
// reload the page shows the entry's bar on its days again.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

#include "AppDbFixture.h"
#include "CBaseCalPPage.h"
#include "CQDBAccess.h"
#include "CQCEditorBases.h"
#include "CQVelkm.h"
#include "QVCalendarPositions.h"
#include "QVFieldText.h"
#include "QVTableCatalog.h"
#include "StoreDbSources.h"

namespace {

const char kShift[] = "QVBCT";

class ShellBaseCalendarDb : public ShellAppOnDb {
protected:
  CString Table() const { return TableName("BASECALENDAR"); }
  CString Column(const char* pszField) const { return ColumnName("BASECALENDAR", pszField); }
  CString Where() const { return " WHERE " + Column("SHIFTCODE") + " = " + CQDBAccess::QuoteLiteral(kShift); }
  // The page on the application's master set, in a sheet of its own.
  struct Page {
    CQCPropertySheet sheet;
    CBaseCalPPage page;
    ~Page() {
      if (sheet.m_hWnd != NULL) sheet.DestroyWindow();
    }
  };
  void OpenPage(Page& p) {
    p.page.m_pMaster = app_->masterSet;
    p.page.m_pKeys = app_->masterKeys;
    p.sheet.AddPage(&p.page);
    ASSERT_TRUE(p.sheet.Create(NULL, (DWORD)-1, 0));
    p.sheet.ShowWindow(SW_SHOW);
    ASSERT_NE(nullptr, p.page.m_grid.m_hWnd);
  }
  // The bar of the test's entry (-1 when none).
  static int BarOfShift(CQBaseGridWnd& g) {
    for (int i = 0; i < g.GetBarCount(); ++i)
      if (QVFieldEquals(g.GetBarRecord(i)->SHIFTCODE, kShift)) return i;
    return -1;
  }
};

TEST_F(ShellBaseCalendarDb, SavedWithWeekdayCodesAndShownAgainAfterAReload) {
  std::string dsn;
  ASSERT_NE(nullptr, StartSample(dsn));
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  CQVelkm& m = *app_->masterSet;
  ASSERT_LT(0, m.m_resource.GetCount());
  const CString strRes = QVFieldString<CString>(m.m_resource.GetAt(0)->RESCODE, sizeof(m.m_resource.GetAt(0)->RESCODE));
  Exec("DELETE FROM " + Table() + Where());
  {
    // Monday to Wednesday for the first resource, as the page's dialog builds it.
    Page p;
    ASSERT_NO_FATAL_FAILURE(OpenPage(p));
    CQBaseCalModel& model = p.page.m_grid.m_model;
    std::vector<BOOL> chosen(model.m_resources.size(), FALSE);
    chosen[0] = TRUE;
    model.ApplyPaneSelection(TRUE, chosen, FALSE);
    _basecalendar rec = {};
    QVFieldPut(rec.RESCODE, strRes);
    QVFieldPut(rec.SHIFTCODE, CString(kShift));
    QVFieldPut(rec.STARTDAYOFWEEK, CString("月"));
    QVFieldPut(rec.ENDDAYOFWEEK, CString("水"));
    rec.QTY = 2;
    CString strError;
    ASSERT_EQ(CQBaseCalModel::ADD_DONE, model.AddEntries(rec, strError)) << (LPCSTR)strError;
  }
  {
    CPromptScript prompts(IDOK);
    QVGetAppDoc()->SaveToDatabase(app_->mainDb);
  }
  EXPECT_EQ(CString("MO"), Scalar("SELECT " + Column("STARTDAYOFWEEK") + " FROM " + Table() + Where()));
  EXPECT_EQ(CString("WE"), Scalar("SELECT " + Column("ENDDAYOFWEEK") + " FROM " + Table() + Where()));
  // Read back whole: the page shows the bar over Monday to Wednesday of week 1.
  Frame()->externalRun = 1;
  Frame()->externalRequest = 7;
  app_->LoadFromDatabase(app_->mainDb, 1);
  Frame()->externalRun = 0;
  Frame()->externalRequest = 0;
  {
    Page p;
    ASSERT_NO_FATAL_FAILURE(OpenPage(p));
    CQBaseGridWnd& g = p.page.m_grid;
    const int i = BarOfShift(g);
    ASSERT_LE(0, i) << "the entry is read back";
    EXPECT_EQ("月", std::string(g.GetBarRecord(i)->STARTDAYOFWEEK));
    CQDateTimeTrack* pBar = g.GetBar(i);
    ASSERT_TRUE(pBar->UpdatePosition()) << "a bar, not an empty row";
    EXPECT_EQ(g.CalcRectFromRowCol(pBar->m_nRow, 2).left, pBar->m_rect.left);
    EXPECT_EQ(g.CalcRectFromRowCol(pBar->m_nRow, 5).left, pBar->m_rect.right);
  }
  Exec("DELETE FROM " + Table() + Where());
}

}  // namespace
