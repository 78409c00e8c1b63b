// The individual shift-pattern dialog over a board on a master set: the day's slices from the
// board's periods, the chart's quantity scale, the slider and the spins, Add, Change, Update
// writing detailed-calendar records that tile the day, the question before dropping changes
// (close, date, resource), a failed update, the comment's limit, and the chart's picture.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CBaseCal2.h"
#include "CQMapKeyD.h"
#include "CalendarTestSupport.h"
#include "QVCalendarBaseRes.h"
#include "QvTestImage.h"
#include "WinModalScript.h"
#include "WinPump.h"

namespace {

using caltest::BoxRecord;
using caltest::BoxTexts;

const char kDayCaption[] = "個別勤務パターン設定（詳細カレンダー設定）";

// A board whose rows work the given periods; it writes the day through the calendar edit of
// the planning board, on the test's master set.
class TestBoard : public IQVDayWorkPattern {
public:
  TestBoard(CQVelkm& master, CQVelkd& plan, CQMapKeyM& keys, CQMapKeyD& planKeys)
      : m_master(master), m_plan(plan), m_keys(keys), m_planKeys(planKeys) {}
  int GetDayWorkPattern(__time64_t tDay, LPCSTR pszResource, std::vector<QVWorkPatternEntry>& slices) override {
    asked.push_back(std::string(pszResource) + "@" + std::to_string(tDay));
    slices = std::string(pszResource) == "R1" ? CQCalendarEdit::GetDayWorkPattern(tDay, periods) : std::vector<QVWorkPatternEntry>();
    return static_cast<int>(slices.size());
  }
  int SetDayWorkPattern(__time64_t tDay, LPCSTR pszResource, const QVWorkPatternEntry* pSlices, int nCount,
                        CString& strError) override {
    ++nSets;
    if (bRefuse) {
      strError = "refused";
      return -1;
    }
    CQCalendarEdit edit(m_master, m_plan, m_keys, m_planKeys);
    edit.SetDayWorkPattern(tDay, pszResource, pSlices, nCount, NULL);
    if (!edit.Applied()) {
      strError = edit.LastError();
      return -1;
    }
    return 0;
  }
  std::vector<CString> RowCodes() const override { return {"R1", "R2"}; }
  std::vector<QVWorkPeriod> periods;
  std::vector<std::string> asked;
  int nSets = 0;
  bool bRefuse = false;

private:
  CQVelkm& m_master;
  CQVelkd& m_plan;
  CQMapKeyM& m_keys;
  CQMapKeyD& m_planKeys;
};

class DayPatternDialog : public caltest::CalendarTest {
protected:
  static void SetUpTestSuite() {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    if (AfxGetResourceHandle() == NULL) AfxSetResourceHandle(GetModuleHandleA(NULL));
  }
  void SetUp() override {
    caltest::CalendarTest::SetUp();
    mastertest::MasterRecords r;
    r.resources = {mastertest::Resource("R1"), mastertest::Resource("R2")};
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
    ASSERT_EQ(1, planKeys_.Attach(&plan_, -1));
    board_.reset(new TestBoard(master_, plan_, keys_, planKeys_));
    day_ = AfxLocalTime64(2009, 5, 1);
    // R1 works 08:00-12:00 and 13:00-17:00 with quantity 1.
    for (int h : {8, 13}) {
      QVWorkPeriod w;
      w.dCapacity = 1;
      w.tStart = day_ + h * 3600;
      w.tEnd = day_ + (h + 4) * 3600;
      board_->periods.push_back(w);
    }
  }
  // Runs the dialog on R1's day; the script acts on it and closes it.
  void Run(const std::function<void(HWND, CBaseCal2&)>& script) {
    CBaseCal2 dlg(NULL);
    RunModalScript(kDayCaption, [&] { return dlg.DoModalForResource(board_.get(), day_, "R1", "R1\nR2\n"); },
                   [&](HWND h) { script(h, dlg); });
  }
  static void Click(HWND h, int nId) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId)); }
  static void SelectRow(CBaseCal2& dlg, int nRow) {
    dlg.m_list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  std::vector<_optioncalendar> Rows() const {
    std::vector<_optioncalendar> v;
    for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i) v.push_back(*master_.m_optioncalendar.GetAt(i));
    return v;
  }

  CQMapKeyD planKeys_;
  std::unique_ptr<TestBoard> board_;
  __time64_t day_ = 0;
};

// The chart's scale: the top value and the labels for the largest quantity.
TEST(DayPatternScale, LabelsForTheLargestQuantity) {
  const struct {
    double largest;
    int top;
    std::vector<int> labels;
  } cases[] = {{3.2, 5, {0, 1, 2, 3, 4, 5}},
               {150, 160, {0, 20, 40, 60, 80, 100, 120, 140, 160}},
               {0.5, 2, {0, 1, 2}},
               {0, 2, {0, 1, 2}},
               {47, 50, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.largest);
    int nTop = 0;
    EXPECT_EQ(c.labels, CBaseCal2::ScaleLabels(c.largest, &nTop));
    EXPECT_EQ(c.top, nTop);
  }
}

// The board's day as slices (a gap after a period is a zero slice); the combo holds the
// board's resources with R1 chosen; the slider at 1439 sets 23 and 59; a row chosen puts its
// start, quantity and comment into the controls.
TEST_F(DayPatternDialog, TheDayTheSliderAndTheSpins) {
  std::vector<CString> rows;
  std::string hour, minute, combo, qty;
  int nResources = 0;
  BOOL bChangeEnabled = FALSE;
  Run([&](HWND h, CBaseCal2& dlg) {
    rows = dlg.RowTexts();
    nResources = dlg.m_combo.GetCount();
    combo = DialogItemText(h, IDC_QV_DP_RESOURCE);
    dlg.m_slider.SetPos(1439);
    SendMessageA(h, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 1439), (LPARAM)dlg.m_slider.m_hWnd);
    hour = DialogItemText(h, IDC_QV_DP_HOUR);
    minute = DialogItemText(h, IDC_QV_DP_MINUTE);
    SelectRow(dlg, 2);
    qty = DialogItemText(h, IDC_QV_DP_QTY);
    bChangeEnabled = IsWindowEnabled(GetDlgItem(h, IDC_QV_DP_CHANGE));
    EXPECT_EQ(13 * 60, dlg.GetSliderPos());
    Click(h, IDC_QV_DP_CLOSE);
  });
  EXPECT_EQ((std::vector<CString>{"08:00|1.00|", "12:00|0.00|", "13:00|1.00|", "17:00|0.00|"}), rows);
  EXPECT_EQ(2, nResources);
  EXPECT_EQ("R1", combo);
  EXPECT_EQ("23", hour);
  EXPECT_EQ("59", minute);
  EXPECT_EQ("1.00", qty);
  EXPECT_TRUE(bChangeEnabled);
}

// A slice added at 10:30 with quantity 2, then Update: the day's detailed-calendar records
// tile the day from 00:00 to 24:00 with the slices' quantities, and nothing asks on close.
TEST_F(DayPatternDialog, UpdateWritesRecordsTilingTheDay) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog itself
  int nModifiedAfterAdd = -1, nModifiedAfterUpdate = -1;
  Run([&](HWND h, CBaseCal2& dlg) {
    dlg.m_slider.SetPos(10 * 60 + 30);
    SetDlgItemTextA(h, IDC_QV_DP_QTY, "2");
    SetDlgItemTextA(h, IDC_QV_DP_COMMENT, "早出");
    Click(h, IDC_QV_DP_ADD);
    nModifiedAfterAdd = dlg.GetModified();
    Click(h, IDC_QV_DP_UPDATE);
    nModifiedAfterUpdate = dlg.GetModified();
    Click(h, IDC_QV_DP_CLOSE);
  });
  EXPECT_EQ(1, nModifiedAfterAdd);
  EXPECT_EQ(0, nModifiedAfterUpdate);
  EXPECT_TRUE(BoxTexts(prompts).empty());
  const std::vector<_optioncalendar> rows = Rows();
  const struct {
    int from, to;  // hours
    double qty;
  } want[] = {{0, 8, 0}, {8, 10, 1}, {10, 12, 2}, {12, 13, 0}, {13, 17, 1}, {17, 24, 0}};
  ASSERT_EQ(6u, rows.size());
  __time64_t tNext = day_;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ("R1", QVFieldString(rows[i].RESCODE));
    EXPECT_EQ(tNext, rows[i].STARTDATETIME) << "no gap, no overlap";
    tNext = rows[i].ENDDATETIME;
    const int nFrom = want[i].from * 3600 + (i == 2 ? 1800 : 0), nTo = want[i].to * 3600 + (i == 1 ? 1800 : 0);
    EXPECT_EQ(day_ + nFrom, rows[i].STARTDATETIME);
    EXPECT_EQ(day_ + nTo, rows[i].ENDDATETIME);
    EXPECT_DOUBLE_EQ(want[i].qty, rows[i].QTY);
  }
  EXPECT_EQ(day_ + 86400, tNext);
  EXPECT_EQ("早出", QVFieldString(rows[2].COMMENTS));
}

// With changes not given to the board, closing asks 2003 under 2004: Cancel keeps the dialog
// and the changes, No closes without writing; picking another date or resource asks first,
// and Cancel there keeps the day and the list.
TEST_F(DayPatternDialog, TheQuestionBeforeChangesAreDropped) {
  CPromptScript prompts(IDCANCEL);
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog itself
  prompts.Answer(IDCANCEL);  // close: Cancel
  prompts.Answer(IDCANCEL);  // date: Cancel
  prompts.Answer(IDCANCEL);  // resource: Cancel
  prompts.Answer(IDNO);      // close: No
  bool bOpenAfterCancel = false;
  size_t nRowsKept = 0;
  __time64_t tDayKept = 0;
  std::string strResourceKept;
  Run([&](HWND h, CBaseCal2& dlg) {
    Click(h, IDC_QV_DP_ADD);
    Click(h, IDC_QV_DP_CLOSE);
    bOpenAfterCancel = IsWindowVisible(h) != FALSE;
    nRowsKept = dlg.RowTexts().size();
    // Another date in the picker.
    SYSTEMTIME st = {};
    st.wYear = 2009;
    st.wMonth = 5;
    st.wDay = 2;
    DateTime_SetSystemtime(dlg.m_date.m_hWnd, GDT_VALID, &st);
    NMDATETIMECHANGE nm = {};
    nm.nmhdr.hwndFrom = dlg.m_date.m_hWnd;
    nm.nmhdr.idFrom = IDC_QV_DP_DATE;
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    nm.st = st;
    SendMessageA(h, WM_NOTIFY, IDC_QV_DP_DATE, (LPARAM)&nm);
    tDayKept = dlg.GetDay();
    // Another resource in the combo.
    dlg.m_combo.SetCurSel(1);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_QV_DP_RESOURCE, CBN_SELENDOK), (LPARAM)dlg.m_combo.m_hWnd);
    strResourceKept = static_cast<LPCSTR>(dlg.GetResource());
    Click(h, IDC_QV_DP_CLOSE);
  });
  EXPECT_TRUE(bOpenAfterCancel);
  EXPECT_EQ(5u, nRowsKept);
  EXPECT_EQ(day_, tDayKept);
  EXPECT_EQ("R1", strResourceKept);
  const std::vector<std::string> boxes = BoxTexts(prompts);
  ASSERT_EQ(4u, boxes.size());
  for (const std::string& b : boxes) EXPECT_EQ("カレンダーは変更されています。更新しますか？", b);
  EXPECT_STREQ("確認", BoxRecord(prompts, 0).strCaption);
  EXPECT_EQ(MB_YESNOCANCEL, BoxRecord(prompts, 0).nType & 0x0F);
  EXPECT_EQ(0, board_->nSets);
  EXPECT_EQ(0, master_.m_optioncalendar.GetCount());
}

// An update the board refuses (a full table that cannot grow): its reason is shown, the list
// and the modified flag stay; Yes on the close question, refused again, keeps the dialog open.
// The comment takes at most 32 characters.
TEST_F(DayPatternDialog, AFailedUpdateKeepsTheListAndTheFlag) {
  _optioncalendar other = {};
  storetest::SetText(other.RESCODE, "R2");
  FillToCapacity(master_.m_optioncalendar, other);
  const int nBefore = master_.m_optioncalendar.GetCount();
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog itself
  prompts.Answer(IDOK);   // the refusal
  prompts.Answer(IDYES);  // close: Yes, which fails again
  prompts.Answer(IDOK);   // the refusal
  prompts.Answer(IDNO);   // close: No
  int nModified = -1;
  size_t nRows = 0;
  bool bOpenAfterYes = false;
  std::string comment;
  Run([&](HWND h, CBaseCal2& dlg) {
    // Typed: 36 characters, of which the edit takes 32.
    SetDlgItemTextA(h, IDC_QV_DP_COMMENT, "");
    for (int i = 0; i < 36; ++i) SendDlgItemMessageA(h, IDC_QV_DP_COMMENT, WM_CHAR, '0' + i % 10, 0);
    comment = DialogItemText(h, IDC_QV_DP_COMMENT);
    Click(h, IDC_QV_DP_ADD);
    FailNextGrowth();
    Click(h, IDC_QV_DP_UPDATE);
    nModified = dlg.GetModified();
    nRows = dlg.RowTexts().size();
    board_->bRefuse = true;
    Click(h, IDC_QV_DP_CLOSE);
    bOpenAfterYes = IsWindowVisible(h) != FALSE;
    Click(h, IDC_QV_DP_CLOSE);
  });
  EXPECT_EQ(1, nModified);
  EXPECT_EQ(5u, nRows);
  EXPECT_TRUE(bOpenAfterYes);
  const std::vector<std::string> boxes = BoxTexts(prompts);
  ASSERT_EQ(4u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find("Creation of temporary file[")) << boxes[0];
  EXPECT_EQ("refused", boxes[2]);
  EXPECT_EQ(MB_ICONEXCLAMATION, BoxRecord(prompts, 0).nType & MB_ICONMASK);
  EXPECT_EQ(nBefore, master_.m_optioncalendar.GetCount());
  EXPECT_EQ(32u, comment.size()) << "the edit takes 32 characters";
}

// The chart as the planner sees it: R1's day with a row chosen and the slider at 15:00.
TEST_F(DayPatternDialog, Picture) {
  bool bMatches = false;
  std::string why;
  Run([&](HWND h, CBaseCal2& dlg) {
    SelectRow(dlg, 0);
    dlg.m_slider.SetPos(15 * 60);
    SendMessageA(h, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 900), (LPARAM)dlg.m_slider.m_hWnd);
    // The chart's owner drawing into a bitmap, as the button asks the dialog for it.
    CRect rc;
    dlg.m_chart.GetClientRect(rc);
    HDC hScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hScreen);
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::SelectObject(hdc, (HFONT)SendMessageA(h, WM_GETFONT, 0, 0));
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_QV_DP_CHART;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = dlg.m_chart.m_hWnd;
    dis.hDC = hdc;
    dis.rcItem = rc;
    SendMessageA(h, WM_DRAWITEM, IDC_QV_DP_CHART, (LPARAM)&dis);
    QvImage img;
    const bool bCaptured = QvCaptureDC(hdc, 0, 0, rc.Width(), rc.Height(), img);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hScreen);
    if (bCaptured) {
      const ::testing::AssertionResult r =
          QvMatchesGolden(img, QvWindowsPath(std::string(QV_EDITORS_GOLDEN) + "/day_pattern.bmp"), 8, 40);
      bMatches = r;
      why = r.message();
    }
    Click(h, IDC_QV_DP_CLOSE);
  });
  EXPECT_TRUE(bMatches) << why;
}

}  // namespace
