// Removing masters that others still use, on the sample factory as a planner does it: the
// item form refuses to remove an item that product-structure rows and orders name (the box
// names them, the item stays in the table and in the database after a save), and a planning
// run that places no job says so in a box instead of leaving an empty chart behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CQDBAccess.h"
#include "CQItemF.h"
#include "CQOrderForms.h"
#include "FormsOnSampleFixture.h"

namespace masterinusetest {

class MasterInUseOnSample : public FormsOnSample {
protected:
  // How many rows of the database table have the value in the field.
  CString DbCount(const char* pszTable, const char* pszField, const char* pszValue) {
    return Scalar("SELECT COUNT(*) FROM " + TableName(pszTable) + " WHERE " + ColumnName(pszTable, pszField) + " = " +
                  CQDBAccess::QuoteLiteral(pszValue));
  }
  static DWORD RowOf(CQGridForm* form, const char* pszCode) {
    for (int r = 1; r <= form->Model().RowCount(); ++r)
      if (form->Model().CellText(static_cast<DWORD>(r), 1) == pszCode) return static_cast<DWORD>(r);
    return 0;
  }
  // The row removed through the form's レコード削除 command, as the menu sends it.
  static void RemoveRow(CQGridForm* form, DWORD nRow) {
    form->GetGrid()->SetCurrentCell(nRow, 1);
    form->SendMessage(WM_COMMAND, QVCMD_REMOVE_RECORDS, 0);
  }
  // Apply clicked; the boxes it showed.
  static std::vector<std::string> ClickApplyAnswering(CQGridForm* form) {
    CPromptScript prompts(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QV_FORM_APPLY, BN_CLICKED),
                      reinterpret_cast<LPARAM>(form->ApplyButton().m_hWnd));
    std::vector<std::string> texts;
    for (int i = 0; i < prompts.GetCount(); ++i) texts.push_back(static_cast<LPCSTR>(prompts.GetText(i)));
    return texts;
  }
};

TEST_F(MasterInUseOnSample, AnItemThatStructuresAndOrdersUseIsNotRemoved) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQItemF::VIEW_KIND);
  ASSERT_NE(nullptr, form) << "品目マスタ opened from its menu command";
  const int nRows = form->Model().RowCount();
  const DWORD nSteel = RowOf(form, "MT-STEEL");
  ASSERT_NE(0u, nSteel) << "the sample's steel bar";
  RemoveRow(form, nSteel);
  ASSERT_EQ(nRows - 1, form->Model().RowCount());
  const std::vector<std::string> boxes = ClickApplyAnswering(form);
  ASSERT_EQ(1u, boxes.size()) << "the refusal says why";
  const std::string& text = boxes[0];
  EXPECT_NE(std::string::npos, text.find("MT-STEEL")) << text;
  EXPECT_NE(std::string::npos, text.find("削除できません")) << text;
  // The four parts made of the bar are named with their structure rows.
  for (const char* pszPart : {"PT-SHAFT", "PT-GEAR", "PT-ROTOR", "PT-FLANGE"})
    EXPECT_NE(std::string::npos, text.find(pszPart)) << pszPart << " in " << text;
  EXPECT_TRUE(form->Model().IsModified()) << "nothing applied: the removal waits for the planner";
  int nInTable = 0;
  const CQShmTable<_item>& items = app_->masterSet->m_item;
  for (int i = 0; i < items.GetCount(); ++i)
    if (ResGanttSampleField(items.GetAt(i)->ITEMCODE, sizeof(items.GetAt(i)->ITEMCODE)) == "MT-STEEL") ++nInTable;
  EXPECT_EQ(1, nInTable) << "the item table keeps the item";

  // The edit is dropped with the form; an item no structure row or order names goes without
  // a word.
  {
    CPromptScript drop(IDNO);
    form->GetParentFrame()->SendMessage(WM_CLOSE);
  }
  form = OpenFromMenu(CQItemF::VIEW_KIND);
  ASSERT_NE(nullptr, form);
  ASSERT_NE(0u, RowOf(form, "MT-STEEL"));
  form->RunCommand(QVCMD_APPEND_RECORD);
  Type(form->GetGrid(), static_cast<DWORD>(form->Model().RowCount()), 1, "ZZ-UNUSED");
  ClickApply(form);
  RemoveRow(form, RowOf(form, "ZZ-UNUSED"));
  EXPECT_TRUE(ClickApplyAnswering(form).empty()) << "an unused item is removed without a word";
  EXPECT_FALSE(form->Model().IsModified());
  Save();
  EXPECT_EQ(CString("1"), DbCount("ITEM", "ITEMCODE", "MT-STEEL")) << "the database keeps the item after the save";
  EXPECT_EQ(CString("0"), DbCount("ITEM", "ITEMCODE", "ZZ-UNUSED"));
  EXPECT_EQ(CString("4"), DbCount("COMPOSITION", "INITEMCODE", "MT-STEEL")) << "and the structure rows that use it";
}

TEST_F(MasterInUseOnSample, APlanWithNoJobPlacedSaysSoInABox) {
  ASSERT_TRUE(StartWithForms());
  CQGridForm* form = OpenFromMenu(CQOrderF::VIEW_KIND);
  ASSERT_NE(nullptr, form) << "受注データ opened from its menu command";
  ASSERT_LT(0, form->Model().RowCount());
  // Every order removed: nothing is left to plan.
  form->SendMessage(WM_COMMAND, QVCMD_SELECT_ALL, 0);
  form->SendMessage(WM_COMMAND, QVCMD_REMOVE_RECORDS, 0);
  ASSERT_EQ(0, form->Model().RowCount());
  ClickApply(form);
  CPromptScript prompts(IDYES);
  Frame()->SendMessage(WM_COMMAND, ID_QV_SCHEME_MRP, 0);
  Frame()->SendMessage(WM_COMMAND, ID_QV_SCHEME_PRIORITY, 0);
  EXPECT_EQ(0, app_->planSet->m_assignresource.GetCount());
  bool bTold = false;
  for (int i = 0; i < prompts.GetCount(); ++i)
    if (prompts.GetText(i).Find("割り付けられたジョブがありません") >= 0) bTold = true;
  EXPECT_TRUE(bTold) << "the planner is told that no job was placed";
}

}  // namespace masterinusetest
