// The product structure table and the calendar forms in the started program on the sample
// factory: a base calendar row entered in its form from "月" to "金" is saved with the
// database's weekday codes and shown with the names after a reload; the forms and the
// calendar sheet and structure editor that edit the same tables exclude each other.
#include <gtest/gtest.h>

#include <string>

#include "AppDbFixture.h"
#include "CMainFrame.h"
#include "CQCompositionF.h"
#include "CQDBAccess.h"
#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "CQVelkm.h"
#include "QVAppRes.h"
#include "QVFieldText.h"
#include "QVMasterForms.h"
#include "QVTableCatalog.h"
#include "StoreDbSources.h"

namespace calendarformsshelltest {

const char kShift[] = "QVBCF";

class ShellCalendarForms : public ShellAppOnDb {
protected:
  void TearDown() override {
    ShellAppOnDb::TearDown();
    QVRegisterMasterForms([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
  }
  CVELKApp* StartWithForms() {
    std::string dsn;
    CVELKApp* p = StartSample(dsn);
    if (p != nullptr) QVRegisterMasterForms(&CMainFrame::SetViewClass);
    return p;
  }
  CQGridForm* FormOf(UINT nKind) {
    _viewkind* pKind = CMainFrame::GetViewInf(nKind);
    if (pKind == nullptr || pKind->frame == nullptr) return nullptr;
    return dynamic_cast<CQGridForm*>(pKind->frame->GetActiveView());
  }
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID, 0); }
  void CloseForm(CQGridForm* pForm) {
    CPromptScript prompts(IDNO);  // a changed layout is not kept
    pForm->GetParentFrame()->DestroyWindow();
  }

  CString Table() const { return TableName("BASECALENDAR"); }
  CString Column(const char* pszField) const { return ColumnName("BASECALENDAR", pszField); }
  CString Where() const { return " WHERE " + Column("SHIFTCODE") + " = " + CQDBAccess::QuoteLiteral(kShift); }
  // The form's row of the test's shift (0 when none).
  static DWORD RowOfShift(CQGridForm* pForm) {
    for (int r = 1; r <= pForm->Model().RowCount(); ++r)
      if (pForm->Model().CellText(static_cast<DWORD>(r), 2) == kShift) return static_cast<DWORD>(r);
    return 0;
  }
};

TEST_F(ShellCalendarForms, ABaseCalendarRowIsSavedWithWeekdayCodesAndShownWithNamesAgain) {
  ASSERT_NE(nullptr, StartWithForms());
  CQVelkm& m = *app_->masterSet;
  ASSERT_LT(0, m.m_resource.GetCount());
  const CString strRes = QVFieldString<CString>(m.m_resource.GetAt(0)->RESCODE, sizeof(m.m_resource.GetAt(0)->RESCODE));
  Exec("DELETE FROM " + Table() + Where());
  Command(32895);
  CQGridForm* pForm = FormOf(32895);
  ASSERT_NE(nullptr, pForm);
  ASSERT_FALSE(pForm->GetGrid()->IsReadOnly());
  pForm->RunCommand(QVCMD_APPEND_RECORD);
  const DWORD n = static_cast<DWORD>(pForm->Model().RowCount());
  EXPECT_EQ(CString(), pForm->Model().CellText(n, 3)) << "a new row has no weekday";
  EXPECT_EQ(CString("1"), pForm->Model().CellText(n, 5));
  const char* texts[] = {strRes, kShift, "月", "金"};
  for (DWORD c = 1; c <= 4; ++c) pForm->Model().StoreCell(n, c, texts[c - 1]);
  {
    CPromptScript prompts(IDOK);
    ASSERT_TRUE(pForm->Apply()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  }
  {
    CPromptScript prompts(IDYES);
    Command(ID_FILE_SAVE);
  }
  EXPECT_EQ(CString("MO"), Scalar("SELECT " + Column("STARTDAYOFWEEK") + " FROM " + Table() + Where()));
  EXPECT_EQ(CString("FR"), Scalar("SELECT " + Column("ENDDAYOFWEEK") + " FROM " + Table() + Where()));
  // The open form and the memory copy kept the names through the save.
  EXPECT_EQ(CString("月"), pForm->Model().CellText(RowOfShift(pForm), 3));
  CloseForm(pForm);
  // A restart reads the table back: the form shows the names.
  TearDownApp();
  std::string dsn;
  ASSERT_NE(nullptr, StartSample(dsn));
  QVRegisterMasterForms(&CMainFrame::SetViewClass);
  Command(32895);
  pForm = FormOf(32895);
  ASSERT_NE(nullptr, pForm);
  const DWORD r = RowOfShift(pForm);
  ASSERT_NE(0u, r) << "the row is read back";
  EXPECT_EQ(CString(strRes), pForm->Model().CellText(r, 1));
  EXPECT_EQ(CString("月"), pForm->Model().CellText(r, 3));
  EXPECT_EQ(CString("金"), pForm->Model().CellText(r, 4));
  CloseForm(pForm);
  Exec("DELETE FROM " + Table() + Where());
}

// The calendar sheet refuses to open beside a form of its tables and brings the form up; the
// structure editor does the same beside the structure table form.
TEST_F(ShellCalendarForms, TheSheetAndTheStructureEditorGiveWayToTheOpenForms) {
  ASSERT_NE(nullptr, StartWithForms());
  const struct {
    UINT nForm;
    UINT nCommand;
    const char* warning;
  } cases[] = {
      {32892, ID_QV_CALENDAR_SHEET, "カレンダーと勤務形態マスタを同時に開くことはできません"},
      {32895, ID_QV_CALENDAR_SHEET, "カレンダーと基本カレンダマスタを同時に開くことはできません"},
      {32896, ID_QV_CALENDAR_SHEET, "カレンダーと詳細カレンダマスタを同時に開くことはできません"},
      {32891, 32799, "製品構成表エディタと製品構成表を両方同時に開くことはできません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nForm);
    Command(c.nForm);
    CQGridForm* pForm = FormOf(c.nForm);
    ASSERT_NE(nullptr, pForm) << "the form itself opens";
    // Another child window comes to the front first.
    Command(32785);
    ASSERT_NE(nullptr, FormOf(32785));
    {
      CPromptScript prompts(IDOK);
      Command(c.nCommand);
      ASSERT_EQ(1, prompts.GetCount());
      EXPECT_EQ(CString(c.warning), prompts.GetText(0));
    }
    EXPECT_EQ(pForm->GetParentFrame(), Frame()->MDIGetActive()) << "the form is brought up";
    EXPECT_EQ(2, Frame()->GetVisibleViewCount()) << "nothing else opened";
    CloseForm(FormOf(32785));
    CloseForm(pForm);
  }
}

// The structure table form gives way to the open structure editor the same way.
TEST_F(ShellCalendarForms, TheStructureFormGivesWayToTheOpenEditor) {
  ASSERT_NE(nullptr, StartWithForms());
  QVRegisterCompositionEditor(&CMainFrame::SetViewClass);
  Command(32799);
  _viewkind* pEditor = CMainFrame::GetViewInf(static_cast<UINT>(32799));
  ASSERT_NE(nullptr, pEditor->frame) << "the editor opens";
  Command(32785);
  ASSERT_NE(nullptr, FormOf(32785));
  {
    CPromptScript prompts(IDOK);
    Command(32891);
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(CString("製品構成表と製品構成表エディタを両方同時に開くことはできません"), prompts.GetText(0));
  }
  EXPECT_EQ(nullptr, FormOf(32891));
  EXPECT_EQ(pEditor->frame, Frame()->MDIGetActive()) << "the editor is brought up";
  CloseForm(FormOf(32785));
  CPromptScript prompts(IDNO);
  pEditor->frame->DestroyWindow();
  CMainFrame::SetViewClass(32799, NULL);
}

}  // namespace calendarformsshelltest
