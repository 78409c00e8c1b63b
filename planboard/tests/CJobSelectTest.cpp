// The plan select and confirm dialog: splitting the codes text, the period of the check
// boxes, and the real dialog driven through its controls handing the ticked codes and the
// period to its owner view, several actions in a row.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include <afxext.h>

#include "CJobSelect.h"
#include "QVDialogRes.h"

namespace {

// Copies the CStringArray that SplitCodes fills into std::string values, so that EXPECT_EQ can
// compare whole lists, order included.
std::vector<std::string> JsSplit(const char* text) {
  CStringArray codes;
  CJobSelect::SplitCodes(text, codes);
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < codes.GetSize(); ++i) out.push_back(static_cast<LPCSTR>(codes[i]));
  return out;
}

// Seconds, milliseconds and the day of the week stay 0 from the initializer.
SYSTEMTIME JsSys(int y, int mo, int d, int h, int mi) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  return st;
}

// Local wall-clock time as the expected value: tm_year counts from 1900 and tm_mon from 0, and
// tm_isdst = -1 lets the runtime decide on daylight saving for that date.
__time64_t JsLocal(int y, int mo, int d, int h, int mi) {
  struct tm t = {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_isdst = -1;
  return _mktime64(&t);
}

// A view that records what the dialog applies.
class RecordingOwnerView : public CView, public CQJobSelectOwner {
public:
  struct Applied {
    int action;
    std::vector<std::string> codes;
    __time64_t start, end;
  };
  std::vector<Applied> applied;
  void OnDraw(CDC*) override {}
  // CView's own PostNcDestroy deletes the object, which would be fatal for one that was not made
  // with new.
  void PostNcDestroy() override {}  // lives on the test's stack
  // Copies the codes, since the array belongs to the caller, and appends one record per call so
  // that the order of several actions can be checked.
  void ApplyJobSelect(int nAction, const CStringArray& codes, __time64_t tStart, __time64_t tEnd) override {
    Applied a{nAction, {}, tStart, tEnd};
    for (INT_PTR i = 0; i < codes.GetSize(); ++i) a.codes.push_back(static_cast<LPCSTR>(codes[i]));
    applied.push_back(a);
  }
};

}  // namespace

TEST(JobSelectTest, CodesTextAndPeriod) {
  const std::vector<std::string> two = {"A", "B"};
  EXPECT_EQ(two, JsSplit("A\nB\n"));
  EXPECT_EQ(two, JsSplit("A\nB"));
  // Leading and doubled line ends give no empty codes.
  EXPECT_EQ(two, JsSplit("\nA\n\nB\n"));
  EXPECT_TRUE(JsSplit("").empty());

  // The date comes from day and the time of day from half and five; their own date, 12 December,
  // must not show up in a result.
  const SYSTEMTIME day = JsSys(2026, 5, 4, 0, 0), half = JsSys(2026, 12, 12, 8, 30), five = JsSys(2026, 12, 12, 17, 5);
  // An unchecked side is open: start 0, or the largest 64-bit value as end. With both checked the
  // period is 4 May 08:30 to 4 May 17:05.
  struct Case {
    BOOL from, to;
    __time64_t start, end;
  } cases[] = {
      {FALSE, FALSE, 0, 0x7FFFFFFFFFFFFFFFLL},
      {TRUE, FALSE, JsLocal(2026, 5, 4, 8, 30), 0x7FFFFFFFFFFFFFFFLL},
      {FALSE, TRUE, 0, JsLocal(2026, 5, 4, 17, 5)},
      {TRUE, TRUE, JsLocal(2026, 5, 4, 8, 30), JsLocal(2026, 5, 4, 17, 5)},
  };
  for (const Case& c : cases) {
    const QVJobSelectPeriod p = CJobSelect::MakePeriod(c.from, day, half, c.to, day, five);
    EXPECT_EQ(c.start, p.tStart) << c.from << c.to;
    EXPECT_EQ(c.end, p.tEnd) << c.from << c.to;
  }
}

TEST(JobSelectTest, ActionsGoToTheOwnerWithTheTickedResources) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), NULL, 0));
  RecordingOwnerView view;
  ASSERT_TRUE(view.Create(NULL, "view", WS_CHILD, CRect(0, 0, 100, 100), &frame, 1));
  CJobSelect dlg;
  // Owner and codes are set before Create, because the list is expected to hold its three rows as
  // soon as Create returns.
  dlg.m_pOwnerView = &view;
  dlg.m_strCodes = "R1\nR2\nR3";
  ASSERT_TRUE(dlg.Create(IDD_QJS_JOBSELECT, &frame));
  CCheckListBox* list = static_cast<CCheckListBox*>(dlg.GetDlgItem(IDC_QJS_LIST));
  ASSERT_TRUE(list != NULL);
  ASSERT_EQ(3, list->GetCount());
  // SendMessage returns only after the dialog has handled the click, so the recorded actions can
  // be checked on the next line.
  auto click = [&](UINT id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)dlg.GetDlgItem(id)->m_hWnd); };

  click(IDC_QJS_SELECT);  // nothing ticked: nothing applied
  EXPECT_TRUE(view.applied.empty());

  // Tick R1 and R3 by mouse on their check boxes.
  for (int i : {0, 2}) {
    // GetItemRect gives client coordinates, as the mouse messages need; the point lies 4 pixels in
    // from the left and half way down the row.
    CRect r;
    list->GetItemRect(i, &r);
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 4, r.top + r.Height() / 2));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.left + 4, r.top + r.Height() / 2));
  }
  ASSERT_EQ(1, list->GetCheck(0));
  ASSERT_EQ(0, list->GetCheck(1));

  // Only the start limited: today 08:30 without end.
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  const __time64_t today0830 = JsLocal(st.wYear, st.wMonth, st.wDay, 8, 30);
  // Only the time of day is changed, so the picker's date part stays today; the seconds are
  // cleared to match today0830 exactly.
  SYSTEMTIME t = st;
  t.wHour = 8;
  t.wMinute = 30;
  t.wSecond = 0;
  dlg.SendDlgItemMessage(IDC_QJS_FROM_TIME, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&t);
  dlg.CheckDlgButton(IDC_QJS_FROM_CHECK, BST_CHECKED);
  click(IDC_QJS_SELECT);
  // No tick is changed between these two actions, so the second must deliver R1 and R3 again:
  // applying an action keeps the ticks.
  click(IDC_QJS_CONFIRM_QTY);
  click(IDC_QJS_UNCHECK_ALL);
  click(IDC_QJS_UNCONFIRM);  // nothing ticked any more
  click(IDC_QJS_CHECK_ALL);
  dlg.CheckDlgButton(IDC_QJS_FROM_CHECK, BST_UNCHECKED);
  click(IDC_QJS_CONFIRM);

  const std::vector<std::string> ticked = {"R1", "R3"}, all = {"R1", "R2", "R3"};
  // Five action buttons were clicked in all, but the two clicks with nothing ticked leave no
  // record.
  ASSERT_EQ(3u, view.applied.size());
  EXPECT_EQ(1, view.applied[0].action);
  EXPECT_EQ(ticked, view.applied[0].codes);
  EXPECT_EQ(today0830, view.applied[0].start);
  EXPECT_EQ(0x7FFFFFFFFFFFFFFFLL, view.applied[0].end);
  EXPECT_EQ('Q', view.applied[1].action);
  EXPECT_EQ(ticked, view.applied[1].codes);
  EXPECT_EQ('F', view.applied[2].action);
  EXPECT_EQ(all, view.applied[2].codes);
  // With the start box unchecked again the 08:30 left in the picker must be ignored.
  EXPECT_EQ(0, view.applied[2].start);
  // The dialog and the view go before the frame, so that neither is destroyed as a side effect of
  // destroying the frame.
  dlg.DestroyWindow();
  view.DestroyWindow();
  frame.DestroyWindow();
}
