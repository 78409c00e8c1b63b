// Pictures of the list: report view with its header, grid lines and the selection with and
// without the focus; icon view with images. Compared with golden BMPs looked at by eye.
#include "ListTestFixture.h"

using namespace listtest;

namespace {

// Draws a filled list window into an image and compares it with a stored bitmap. The two report
// tests share the same contents and differ only in where the focus is, so a difference between
// their pictures comes from how the selection is drawn. Contents, layout and focus must be settled
// before Matches takes the picture.
class ListGoldenTest : public ListTest {
protected:
  CImageList m_images;

  void FillReportPicture() {
    R().ModifyListStyle(0, SEC_LVS_NOLABELWRAP);
    R().ModifyListStyleEx(0, SEC_LVS_EX_GRIDLINES_H | SEC_LVS_EX_GRIDLINES_V);
    R().AppendColumn("品目", LVCFMT_LEFT, 110);
    R().AppendColumn("数量", LVCFMT_RIGHT, 70);
    R().AppendColumn("備考", LVCFMT_CENTER, 100);
    const char* names[] = {"ボルト M8", "ナット M8", "ワッシャー", "スプリングピン 長尺タイプ", "座金"};
    for (int i = 0; i < 5; ++i) {
      R().InsertItem(i, names[i]);
      CString s;
      s.Format("%d", (i + 1) * 120);
      R().SetItemText(i, 1, s);
      R().SetItemText(i, 2, i % 2 ? "在庫" : "発注");
    }
    R().SetFocusItem(1, TRUE);
    // Must come before the selection of row 3, which it would clear; the picture needs rows 1 and
    // 3 selected with the focus on 1.
    R().DeselectAllExcept(1);
    R().Select(3, TRUE);
    R().RecalcLayout();
  }
  void MakeImages(int cx) { ASSERT_TRUE(MakeSquareImages(m_images, cx)); }
  ::testing::AssertionResult Matches(HWND hWnd, const char* name) {
    QvImage img;
    if (!QvDrawWindow(hWnd, img, true)) return ::testing::AssertionFailure() << "no picture";
    return QvMatchesGolden(img, DataPath(name), 8, 0);
  }
};

TEST_F(ListGoldenTest, ReportViewWithHeaderGridLinesAndFocusedSelection) {
  FillReportPicture();
  R().SetFocus();
  Pump();
  ASSERT_EQ(::GetFocus(), hReport);
  EXPECT_TRUE(Matches(hReport, "list_report_focused.bmp"));
}

TEST_F(ListGoldenTest, ReportViewSelectionWithoutTheFocus) {
  FillReportPicture();
  dlg.m_icon.SetFocus();
  Pump();
  // Without this check a focus that failed to move would show up only as a puzzling picture
  // mismatch.
  ASSERT_NE(::GetFocus(), hReport);
  EXPECT_TRUE(Matches(hReport, "list_report_unfocused.bmp"));
}

TEST_F(ListGoldenTest, IconViewWithImages) {
  MakeImages(32);
  // The image list is a fixture member, not a local, so it still exists while TearDown runs.
  dlg.m_icon.SetImageList(&m_images, 0);
  const char* names[] = {"組立", "塗装", "検査"};
  for (int i = 0; i < 3; ++i) dlg.m_icon.InsertItem(i, names[i], i);
  dlg.m_icon.RecalcLayout();
  EXPECT_TRUE(Matches(hIcon, "list_icon.bmp"));
}

}  // namespace
