// The time-scale settings dialogs, shown modeless and driven through their controls: unit
// and interval refusals with their messages, the format list on OK, the reduced form of the
// stock view, the range of the intervals, and the short form's refusals.
#include "AfxPrompt.h"
#include "CQDlgTmScSet.h"
#include "QVPlanBoardRes.h"
#include "QvTestImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {
template <class D>
struct OpenDialog {
  explicit OpenDialog(D& d, UINT nId) : dlg(d) { created = d.Create(nId, NULL) != FALSE; }
  ~OpenDialog() {
    if (dlg.m_hWnd != NULL) dlg.DestroyWindow();
  }
  void Select(UINT nCombo, int nIndex) { static_cast<CComboBox*>(dlg.GetDlgItem(nCombo))->SetCurSel(nIndex); }
  D& dlg;
  bool created;
};

// Unit entries: upper 0 month, 1 day, 2 week, 3 hour, 4 minute; lower 0 day, 1 week, 2 hour,
// 3 minute (codes are entry + 2).
struct UnitCase {
  int upSel, upInt, lowSel, lowInt;
  int message;  // 0 = accepted
};
}  // namespace

TEST(TimeScaleDialogTest, UnitsAndIntervals) {
  const UnitCase cases[] = {
      {1, 1, 1, 1, 4013},  // day over week
      {2, 1, 0, 1, 0},     // week over day
      {3, 2, 2, 3, 4014},  // hour 2 over hour 3
      {3, 2, 2, 2, 0},     // hour 2 over hour 2
  };
  for (const UnitCase& c : cases) {
    CPromptScript prompts(IDOK);
    CQDlgTmScSet d;
    OpenDialog<CQDlgTmScSet> o(d, IDD_QPB_TMSCSET);
    ASSERT_TRUE(o.created);
    o.Select(IDC_QPB_UP_UNIT, c.upSel);
    o.Select(IDC_QPB_LOW_UNIT, c.lowSel);
    d.SetDlgItemInt(IDC_QPB_UP_INT, c.upInt);
    d.SetDlgItemInt(IDC_QPB_LOW_INT, c.lowInt);
    d.OnOK();
    if (c.message == 0) {
      EXPECT_EQ(prompts.GetCount(), 0);
      EXPECT_EQ(d.m_nUpUnit, c.upSel + 2);
      EXPECT_EQ(d.m_nLowUnit, c.lowSel + 2);
    } else {
      ASSERT_EQ(prompts.GetCount(), 1);
      CString strWant;
      strWant.LoadString(c.message);
      EXPECT_EQ(prompts.GetText(0), strWant);
      EXPECT_EQ(prompts.GetRecord(0).nType & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
  }
  // Intervals 0 and 100 are refused by the range check.
  for (int n : {0, 100}) {
    CPromptScript prompts(IDOK);
    CQDlgTmScSet d;
    OpenDialog<CQDlgTmScSet> o(d, IDD_QPB_TMSCSET);
    d.SetDlgItemInt(IDC_QPB_UP_INT, n);
    int nUnitBefore = d.m_nUpUnit;
    d.OnOK();
    EXPECT_EQ(prompts.GetCount(), 1) << n;
    EXPECT_EQ(d.m_nUpUnit, nUnitBefore);
  }
}

TEST(TimeScaleDialogTest, FormatListsAndTheReducedForm) {
  {
    CPromptScript prompts(IDOK);
    CQDlgTmScSet d;
    d.m_strUpFormat = "%Y/%m/%d(%a)";
    d.m_strUpFormatList = "%Y/%m/%d(%a);%y/%m/%d";
    int bHide = 1;
    d.m_pHideNonWork = &bHide;
    OpenDialog<CQDlgTmScSet> o(d, IDD_QPB_TMSCSET);
    EXPECT_TRUE(d.GetDlgItem(IDC_QPB_HIDE_NONWORK)->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_QPB_UP_UNIT))->GetCount(), 5);
    d.SetDlgItemText(IDC_QPB_UP_FORMAT, "%m/%d");
    d.OnOK();
    EXPECT_EQ(d.m_strUpFormat, "%m/%d");
    EXPECT_EQ(d.m_strUpFormatList, "%Y/%m/%d(%a);%y/%m/%d;%m/%d;");
  }
  {
    CQDlgTmScSet d;
    d.m_strTitle.LoadString(IDS_QPB_TITLE_STOCK);
    int bHide = 1;
    d.m_pHideNonWork = &bHide;
    OpenDialog<CQDlgTmScSet> o(d, IDD_QPB_TMSCSET);
    EXPECT_FALSE(d.GetDlgItem(IDC_QPB_HIDE_NONWORK)->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(bHide, 0);
    EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_QPB_UP_UNIT))->GetCount(), 4);   // no minutes
    EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_QPB_LOW_UNIT))->GetCount(), 3);
  }
}

TEST(TimeScaleDialogTest, ShortFormRefusals) {
  struct Case {
    int upSel, upInt, lowSel, lowInt, message;
  } cases[] = {{1, 1, 0, 1, 4107}, {2, 1, 2, 2, 4108}, {0, 1, 2, 1, 0}};
  for (const Case& c : cases) {
    CPromptScript prompts(IDOK);
    CQDlgTmScSet2 d;
    OpenDialog<CQDlgTmScSet2> o(d, IDD_QPB_TMSCSET2);
    ASSERT_TRUE(o.created);
    o.Select(IDC_QPB_UP_UNIT, c.upSel);
    o.Select(IDC_QPB_LOW_UNIT, c.lowSel);
    d.SetDlgItemInt(IDC_QPB_UP_INT, c.upInt);
    d.SetDlgItemInt(IDC_QPB_LOW_INT, c.lowInt);
    d.OnOK();
    if (c.message == 0) {
      EXPECT_EQ(prompts.GetCount(), 0);
    } else {
      ASSERT_EQ(prompts.GetCount(), 1);
      CString strWant;
      strWant.LoadString(c.message);
      EXPECT_EQ(prompts.GetText(0), strWant);
    }
  }
  // An interval outside 1..99, on either row, is refused by the range check and nothing is taken.
  const struct {
    UINT nEdit;
    int n;
  } intervals[] = {{IDC_QPB_UP_INT, 0}, {IDC_QPB_LOW_INT, -3}, {IDC_QPB_LOW_INT, 100}};
  for (const auto& c : intervals) {
    CPromptScript prompts(IDOK);
    CQDlgTmScSet2 d;
    OpenDialog<CQDlgTmScSet2> o(d, IDD_QPB_TMSCSET2);
    ASSERT_TRUE(o.created);
    o.Select(IDC_QPB_UP_UNIT, 0);
    o.Select(IDC_QPB_LOW_UNIT, 2);
    d.SetDlgItemInt(c.nEdit, (UINT)c.n, TRUE);
    d.OnOK();
    EXPECT_EQ(prompts.GetCount(), 1) << c.n;
    EXPECT_EQ(d.m_nUpUnit, 2) << c.n;  // the members keep what the caller gave
    EXPECT_EQ(d.m_nLowUnit, 3) << c.n;
  }
}

// The two dialogs as they look with their settings filled in.
TEST(TimeScaleDialogTest, TheDialogsLookAsSeen) {
  int nHide = 1;
  CQDlgTmScSet d;
  d.m_nUpUnit = 3;  // day over hour
  d.m_nLowUnit = 4;
  d.m_nLowInt = 2;
  d.m_strUpFormat = "%m/%d(%a)";
  d.m_strUpFormatList = "%Y/%m/%d(%a);%m/%d(%a);";
  d.m_strLowFormat = "%H";
  d.m_strLowFormatList = "%H;%H:%M;";
  d.m_strTitle = "資源ガントチャート";
  d.m_pHideNonWork = &nHide;
  OpenDialog<CQDlgTmScSet> o(d, IDD_QPB_TMSCSET);
  ASSERT_TRUE(o.created);
  d.ShowWindow(SW_SHOWNA);
  QvImage image;
  ASSERT_TRUE(QvDrawWindow(d.m_hWnd, image));
  EXPECT_TRUE(QvMatchesGolden(image, QvWindowsPath(std::string(QV_PLANBOARD_GOLDEN) + "/dialog_125.bmp"), 8, 40));
  CQDlgTmScSet2 d2;
  d2.m_strTitle = "在庫推移";
  OpenDialog<CQDlgTmScSet2> o2(d2, IDD_QPB_TMSCSET2);
  ASSERT_TRUE(o2.created);
  d2.ShowWindow(SW_SHOWNA);
  ASSERT_TRUE(QvDrawWindow(d2.m_hWnd, image));
  EXPECT_TRUE(QvMatchesGolden(image, QvWindowsPath(std::string(QV_PLANBOARD_GOLDEN) + "/dialog_126.bmp"), 8, 40));
}
