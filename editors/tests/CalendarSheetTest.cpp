// The calendar sheet: its one close button after the first activation, the one-shot timer of
// the resource mode that lists the day's entries, F1, the openers of the shell's dialog table
// and the detailed-calendar page the sheet makes; and the sheet's picture.
#include <gtest/gtest.h>

#include <memory>

#include <commctrl.h>

#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CBaseCalPPage.h"
#include "CDetailCalPPage.h"
#include "CZPropertySeet.h"
#include "CalendarSheetTestRes.h"
#include "CalendarTestSupport.h"
#include "QVBoardHooks.h"
#include "QVCalendarBaseRes.h"
#include "QVGridStart.h"
#include "QVHooks.h"
#include "QVShell.h"
#include "QVShellHooks.h"
#include "QvTestImage.h"
#include "WinModalScript.h"
#include "WinPump.h"

namespace {

// A detailed-calendar page that records what the sheet asks of it.
struct DetailCalls {
  std::vector<std::string> calls;
  DWORD nInitialAt = 0, nOpenedAt = 0;
};
DetailCalls g_detail;

class CRecordingDetailPage : public CQCPropertyPage, public IQVDetailCalPage {
public:
  CRecordingDetailPage() : CQCPropertyPage(IDD_QVT_DETAIL_PAGE, 0) {}
  CPropertyPage* GetPage() override { return this; }
  void SetMaster(CQVelkm*, CQMapKeyM*) override { g_detail.calls.push_back("master"); }
  void SetInitialResource(LPCSTR pszResource, __time64_t tDay) override {
    g_detail.calls.push_back(std::string("initial ") + pszResource + " " + std::to_string(tDay));
    g_detail.nInitialAt = GetTickCount();
  }
  void OpenInitialDay() override {
    g_detail.calls.push_back("open day");
    g_detail.nOpenedAt = GetTickCount();
  }
};
IQVDetailCalPage* MakeRecordingPage() { return new CRecordingDetailPage; }

std::vector<std::string> g_help;
void RecordHelp(LPCSTR pszTopic) { g_help.push_back(pszTopic); }

void PumpFor(DWORD nMs) {
  const DWORD nEnd = GetTickCount() + nMs;
  MSG msg;
  while (static_cast<int>(nEnd - GetTickCount()) > 0) {
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
}

struct ButtonState {
  bool visible;
  std::string text;
  int left;
};
ButtonState Button(HWND hSheet, int nId) {
  HWND h = GetDlgItem(hSheet, nId);
  ButtonState b = {false, "", -1};
  if (h == NULL) return b;
  b.visible = (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
  char sz[64] = {};
  GetWindowTextA(h, sz, sizeof(sz));
  b.text = sz;
  RECT rc;
  GetWindowRect(h, &rc);
  POINT pt = {rc.left, rc.top};
  ScreenToClient(hSheet, &pt);
  b.left = pt.x;
  return b;
}

class CalendarSheet : public caltest::CalendarTest {
protected:
  static void SetUpTestSuite() {
    QVStartGridComponent();
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    if (AfxGetResourceHandle() == NULL) AfxSetResourceHandle(GetModuleHandleA(NULL));
  }
  void SetUp() override {
    caltest::CalendarTest::SetUp();
    g_detail = DetailCalls();
    g_help.clear();
    QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE, &MakeRecordingPage);
    mastertest::MasterRecords r;
    r.resources = {mastertest::Resource("R1")};
    r.baseCalendars = {caltest::BaseCal("R1", "D1", "月", "金", 1)};
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
  }
  void TearDown() override {
    QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE, NULL);
    QVRegisterDialog(QVDLG_CALENDAR_SHEET, NULL);
    QVRegisterDialog(QVDLG_BOARD_CALENDAR_SHEET, NULL);
    QVRegisterDialog(QVDLG_WORK_PATTERN, NULL);
    caltest::CalendarTest::TearDown();
  }
};

// After the first activation one button, "閉じる", 10 pixels from the left, ids 2, 9 and
// 12321 hidden; a second activation changes nothing. From the main frame no timer runs and
// F1 opens "Jump_Calendar".
TEST_F(CalendarSheet, OneCloseButtonNoTimerAndHelp) {
  CQCalendarSheetRun run(&master_, &keys_);
  run.Sheet().SetTitle("カレンダー設定");
  run.Sheet().m_nInitialDayDelay = 20;
  run.Sheet().m_pfnHelp = &RecordHelp;
  ButtonState ok = {}, okAgain = {};
  std::vector<bool> hidden;
  int nActivated = -1;
  RunModalScript("カレンダー設定", [&] { return run.Sheet().DoModal(); }, [&](HWND h) {
    ok = Button(h, IDOK);
    for (int nId : {IDCANCEL, IDHELP, 12321}) hidden.push_back(!Button(h, nId).visible);
    nActivated = run.Sheet().m_bActivated;
    // Relabel by hand, then activate again: the sheet leaves it alone.
    SetWindowTextA(GetDlgItem(h, IDOK), "x");
    SendMessageA(h, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageA(h, WM_ACTIVATE, WA_ACTIVE, 0);
    okAgain = Button(h, IDOK);
    PumpFor(150);
    HELPINFO hi = {sizeof(hi)};
    SendMessageA(h, WM_HELP, 0, (LPARAM)&hi);
    ClickDialogButton(h, IDOK);
  });
  EXPECT_TRUE(ok.visible);
  EXPECT_EQ("閉じる", ok.text);
  EXPECT_EQ(10, ok.left);
  EXPECT_EQ((std::vector<bool>{true, true, true}), hidden);
  EXPECT_EQ(1, nActivated);
  EXPECT_EQ("x", okAgain.text);
  EXPECT_EQ(10, okAgain.left);
  EXPECT_EQ((std::vector<std::string>{"master"}), g_detail.calls) << "no timer, no day opened";
  EXPECT_EQ((std::vector<std::string>{"Jump_Calendar"}), g_help);
  EXPECT_EQ(3, run.Sheet().GetPageCount());
}

// From the board: the page gets the resource and the day, and about half a second after the
// sheet shows, once, the day's entries are opened.
TEST_F(CalendarSheet, FromTheBoardTheDayOpensByItself) {
  QVRegisterCalendarSheet();
  // The test's page in place of the detailed calendar the registration brings.
  QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE, &MakeRecordingPage);
  const __time64_t tDay = AfxLocalTime64(2009, 5, 1);
  QVBoardCalendarArgs args = {"R1", tDay, NULL};
  DWORD nShownAt = 0;
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  RunModalScript("カレンダー設定", [&] { return QVOpenDialog(QVDLG_BOARD_CALENDAR_SHEET, &args, "x") ? IDOK : IDABORT; },
                 [&](HWND h) {
                   nShownAt = GetTickCount();
                   PumpFor(900);
                   ClickDialogButton(h, IDOK);
                 });
  EXPECT_EQ(CZPropertySeet::INITIAL_DAY_DELAY, 500);
  ASSERT_EQ((std::vector<std::string>{"master", "initial R1 " + std::to_string(tDay), "open day"}), g_detail.calls);
  // Not at once: measured from the page's set-up before the sheet was made (the script sees
  // the sheet only when its own timer comes round, which a loaded machine delays); and not
  // long after the script saw it.
  EXPECT_GE(static_cast<long>(g_detail.nOpenedAt - g_detail.nInitialAt), 300) << "not at once";
  EXPECT_LE(static_cast<long>(g_detail.nOpenedAt - nShownAt), 900);
}

// The main frame's opener takes the title it is given; the program's registration puts the
// detailed calendar in the sheet's third page (in place of a test's page).
TEST_F(CalendarSheet, OpenersAndTheDetailedCalendarPage) {
  ASSERT_TRUE(QVHasCalendarPage(CZPropertySeet::DETAIL_PAGE));
  QVRegisterCalendarSheet();
  QVCalendarSheetArgs args = {"カレンダー設定 (main)"};
  bool bShown = false;
  RunModalScript("カレンダー設定 (main)", [&] { return QVOpenDialog(QVDLG_CALENDAR_SHEET, &args, "x") ? IDOK : IDABORT; },
                 [&](HWND h) {
                   bShown = true;
                   ClickDialogButton(h, IDOK);
                 });
  EXPECT_TRUE(bShown);
  CQCalendarSheetRun run(&master_, &keys_);
  ASSERT_NE(nullptr, run.DetailPage());
  EXPECT_NE(nullptr, dynamic_cast<CDetailCalPPage*>(run.DetailPage()->GetPage()));
  EXPECT_EQ(run.DetailPage()->GetPage(), run.Sheet().GetPage(CZPropertySeet::DETAIL_PAGE));
}

// Without an entry for the detailed-calendar page: the board's opener, which opens on that
// page's day, shows no sheet, says "not available" and answers FALSE; the main frame's sheet
// opens with the shift patterns and base calendars only; another page number has no entry.
TEST_F(CalendarSheet, WithoutTheDetailPageEntryTheBoardSaysNotAvailable) {
  QVRegisterCalendarSheet();
  QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE, NULL);
  EXPECT_FALSE(QVHasCalendarPage(CZPropertySeet::DETAIL_PAGE));
  QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE + 1, &MakeRecordingPage);
  EXPECT_FALSE(QVHasCalendarPage(CZPropertySeet::DETAIL_PAGE + 1));
  QVNotAvailableText(TRUE);
  {
    CPromptScript prompts(IDOK);
    QVBoardCalendarArgs args = {"R1", AfxLocalTime64(2009, 5, 1), NULL};
    EXPECT_FALSE(QVOpenDialog(QVDLG_BOARD_CALENDAR_SHEET, &args, "x"));
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_NE(-1, prompts.GetText(0).Find(" : not available")) << (LPCSTR)prompts.GetText(0);
  }
  EXPECT_TRUE(g_detail.calls.empty());
  QVCalendarSheetArgs args = {"カレンダー設定 (main)"};
  int nPages = 0;
  RunModalScript("カレンダー設定 (main)", [&] { return QVOpenDialog(QVDLG_CALENDAR_SHEET, &args, "x") ? IDOK : IDABORT; },
                 [&](HWND h) {
                   nPages = TabCtrl_GetItemCount(PropSheet_GetTabControl(h));
                   ClickDialogButton(h, IDOK);
                 });
  EXPECT_EQ(2, nPages);
  CQCalendarSheetRun run(&master_, &keys_);
  EXPECT_EQ(nullptr, run.DetailPage());
  run.SetInitialResource("R1", AfxLocalTime64(2009, 5, 1));
  EXPECT_EQ(0, run.Sheet().m_bResourceMode) << "no page to open the day on";
  EXPECT_EQ(2, run.Sheet().GetPageCount());
}

// The sheet on its base-calendar page, as the planner sees it.
TEST_F(CalendarSheet, Picture) {
  CQCalendarSheetRun run(&master_, &keys_);
  run.Sheet().SetTitle("カレンダー設定");
  run.Sheet().SetActivePage(1);
  bool bMatches = false;
  std::string why;
  // The pointer is away before the sheet shows: a bar it passed over would stay lit.
  MoveCursorSettled(1200, 1000);
  RunModalScript("カレンダー設定", [&] { return run.Sheet().DoModal(); }, [&](HWND h) {
    SetWindowPos(h, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    MoveCursorSettled(1200, 1000);
    PumpFor(100);
    RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    QvImage img;
    if (QvDrawWindow(h, img, true)) {
      const ::testing::AssertionResult r =
          QvMatchesGolden(img, QvWindowsPath(std::string(QV_EDITORS_GOLDEN) + "/calendar_sheet.bmp"), 8, 200);
      bMatches = r;
      why = r.message();
    }
    ClickDialogButton(h, IDOK);
  });
  EXPECT_TRUE(bMatches) << why;
}

}  // namespace
