// The base-calendar entry dialog on a master set: the record and positions it hands back,
// the quantity rules, the refusals with their texts, the range the bar was opened with, the
// caption of an entry shown among every resource's, and the weekday codes it stores.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <functional>
#include <string>
#include <vector>

#include "CQDlgBaseSet.h"
#include "CalendarTestSupport.h"
#include "QVCalendarRes.h"
#include "WinModalScript.h"

namespace {

using caltest::BaseCal;
using caltest::BoxRecord;
using caltest::BoxTexts;
using caltest::Shift;
using caltest::Text;

struct Entry {
  int shiftItem;        // combo item to pick, -1: none
  int startDay, endDay;  // day of August 1999 for the pickers, 0: leave
  const char* qty;
};

class CalendarBaseDialog : public caltest::CalendarTest {
protected:
  void SetUp() override {
    caltest::CalendarTest::SetUp();
    mastertest::MasterRecords r;
    r.shifts = {Shift("D1", "G1", "08:00", "17:00"), Shift("N1", "G1", "22:00", "06:00"),
                Shift("E1", "G2", "14:00", "22:00")};
    r.baseCalendars = {BaseCal("R1", "D1", "月", "金", 1), BaseCal("R1", "OLD", "土", "土", 2)};
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
  }

  // The caption the dialog shows for a caption part and resource code.
  static std::string Caption(const char* part, const char* suffix = "") {
    return std::string("基本カレンダー設定 : [") + part + "]" + suffix;
  }

  INT_PTR Run(CQDlgBaseSet& dlg, const std::string& caption, const Entry& in,
              const std::function<void(HWND)>& after = std::function<void(HWND)>()) {
    dlg.m_pMaster = &master_;
    dlg.m_pKeys = &keys_;
    return RunModalScript(caption.c_str(), [&] { return dlg.DoModal(); }, [&](HWND h) {
      if (in.shiftItem >= 0) SendDlgItemMessageA(h, IDC_QV_BASE_SHIFT, CB_SETCURSEL, in.shiftItem, 0);
      if (in.startDay > 0) dlg.m_dtStart.SetDateTime(COleDateTime(1999, 8, in.startDay, 0, 0, 0));
      if (in.endDay > 0) dlg.m_dtEnd.SetDateTime(COleDateTime(1999, 8, in.endDay, 0, 0, 0));
      if (in.qty != nullptr) SetDlgItemTextA(h, IDC_QV_BASE_QTY, in.qty);
      ClickDialogButton(h, IDOK);
      if (after) after(h);
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
  }

  void NewEntry(CQDlgBaseSet& dlg, const char* start = "19990101000100", const char* end = "19990101000200") {
    dlg.m_bNew = TRUE;
    dlg.m_strCaption = "R1";
    dlg.m_strResCode = "R1";
    dlg.m_strStartPos = start;
    dlg.m_strEndPos = end;
  }
};

// Saturday to Friday: the weekday names the pickers show, new positions 6 and 13 (the end
// is exclusive), the shift of the chosen item, the quantity and the resource.
TEST_F(CalendarBaseDialog, SaturdayToFridayGivesPositionsSixAndThirteen) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgBaseSet dlg;
  NewEntry(dlg);
  ASSERT_EQ(IDOK, Run(dlg, Caption("R1"), {2, 7, 13, "1.5"}));
  EXPECT_TRUE(BoxTexts(prompts).empty());
  EXPECT_EQ("R1", QVFieldString(dlg.m_result.RESCODE));
  EXPECT_EQ("E1", QVFieldString(dlg.m_result.SHIFTCODE));
  EXPECT_EQ("土", QVFieldString(dlg.m_result.STARTDAYOFWEEK));
  EXPECT_EQ("金", QVFieldString(dlg.m_result.ENDDAYOFWEEK));
  EXPECT_DOUBLE_EQ(1.5, dlg.m_result.QTY);
  EXPECT_STREQ("19990101000600", dlg.m_strStartPos);
  EXPECT_STREQ("19990101001300", dlg.m_strEndPos);
  EXPECT_EQ(2, master_.m_basecalendar.GetCount()) << "the dialog writes nothing itself";
}

// The shift list: every shift code, then the group codes not yet listed.
TEST_F(CalendarBaseDialog, TheShiftListHoldsCodesThenGroups) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgBaseSet dlg;
  NewEntry(dlg);
  std::vector<std::string> items;
  int nSel = 0;
  Run(dlg, Caption("R1"), {-1, 0, 0, nullptr}, [&](HWND h) {
    const HWND hCombo = GetDlgItem(h, IDC_QV_BASE_SHIFT);
    for (int i = 0; i < SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
      char sz[64] = {};
      SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
      items.emplace_back(sz);
    }
    nSel = static_cast<int>(SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
  });
  EXPECT_EQ((std::vector<std::string>{"D1", "N1", "E1", "G1", "G2"}), items);
  EXPECT_EQ(CB_ERR, nSel) << "a new entry has no shift chosen";
  // Without a shift: 3209, focus on the list.
  EXPECT_EQ(std::vector<std::string>{"必須入力です"}, BoxTexts(prompts));
  EXPECT_STREQ("基本カレンダー設定", BoxRecord(prompts, 0).strCaption);
}

// The quantity: an optional sign, digits and one point, blanks around it ignored; the value
// from the smallest positive double to the largest.
TEST_F(CalendarBaseDialog, QuantityRules) {
  const std::string range = "資源量は 2.2250738585072e-308 ～ 1.79769313486232e+308 の範囲で指定してください。";
  const struct {
    const char* qty;
    const char* message;  // null: accepted
    double value;
  } cases[] = {
      {"1.5", nullptr, 1.5},     {" 2 ", nullptr, 2},        {"+3", nullptr, 3},
      {"0", range.c_str(), 0},   {"-2", range.c_str(), 0},   {"", range.c_str(), 0},
      {"1,5", "無効な数値です。", 0}, {"1e2", "無効な数値です。", 0}, {"1.2.3", "無効な数値です。", 0},
      {"+-1", "無効な数値です。", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.qty + "'");
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgBaseSet dlg;
    NewEntry(dlg);
    bool bFocusOnQty = false;
    const INT_PTR n = Run(dlg, Caption("R1"), {0, 2, 3, c.qty}, [&](HWND h) {
      bFocusOnQty = IsWindowVisible(h) && GetFocus() == GetDlgItem(h, IDC_QV_BASE_QTY);
    });
    if (c.message == nullptr) {
      EXPECT_EQ(IDOK, n);
      EXPECT_DOUBLE_EQ(c.value, dlg.m_result.QTY);
      continue;
    }
    EXPECT_EQ(IDCANCEL, n);
    EXPECT_TRUE(bFocusOnQty);
    EXPECT_EQ(std::vector<std::string>{c.message}, BoxTexts(prompts));
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), BoxRecord(prompts, 0).nType & MB_ICONMASK);
  }
}

// An existing key is refused for a new entry but not for the record that holds it; the bar's
// range is refused when it starts in the second week or spans more than seven days.
TEST_F(CalendarBaseDialog, DuplicateKeysAndRangesAreRefused) {
  _basecalendar* pMonFri = master_.m_basecalendar.GetAt(0);
  const struct {
    const char* name;
    _basecalendar* record;
    const char *start, *end;
    int shiftItem;        // -1: the record's shift
    const char* message;  // null: accepted
  } cases[] = {
      {"existing key, new", nullptr, "19990101000100", "19990101000600", 0, "キー重複するレコードが既に存在しています"},
      {"existing key, its record", pMonFri, "19990101000100", "19990101000600", -1, nullptr},
      {"opened in week 2", nullptr, "19990101000700", "19990101000800", 1, "開始終了時刻に誤りがあります"},
      {"longer than 7 days", nullptr, "19990101000000", "19990101000900", 1, "開始終了時刻に誤りがあります"},
      {"reversed", nullptr, "19990101000500", "19990101000300", 1, "開始終了時刻に誤りがあります"},
      {"seven days", nullptr, "19990101000600", "19990101001300", 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgBaseSet dlg;
    NewEntry(dlg, c.start, c.end);
    dlg.m_bNew = c.record == nullptr;
    dlg.m_pRecord = c.record;
    // Monday (2 August) to Friday (6 August): with shift D1 the key of the first record.
    const INT_PTR n = Run(dlg, Caption("R1"), {c.shiftItem, 2, 6, "1"});
    if (c.message == nullptr) {
      EXPECT_EQ(IDOK, n);
      EXPECT_TRUE(BoxTexts(prompts).empty());
      continue;
    }
    EXPECT_EQ(IDCANCEL, n);
    EXPECT_EQ(std::vector<std::string>{c.message}, BoxTexts(prompts));
    EXPECT_STREQ(c.start, dlg.m_strStartPos) << "a refusal keeps the positions";
  }
}

// Changing a record while the grid shows every entry: the caption names the record's
// resource, the resource stays the record's, and a shift code no longer in SHIFTS is offered
// at the top of the list and kept.
TEST_F(CalendarBaseDialog, ChangingARecordOfAShiftThatIsGone) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgBaseSet dlg;
  dlg.m_bNew = FALSE;
  dlg.m_pRecord = master_.m_basecalendar.GetAt(1);
  dlg.m_strCaption = "全資源";
  dlg.m_strResCode = "*";
  dlg.m_strStartPos = "19990101000600";
  dlg.m_strEndPos = "19990101000700";
  std::string first, qty, start, end;
  const INT_PTR n = Run(dlg, Caption("全資源", " (R1)"), {-1, 0, 0, nullptr}, [&](HWND) {});
  ASSERT_EQ(IDOK, n) << (BoxTexts(prompts).empty() ? "" : BoxTexts(prompts)[0]);
  EXPECT_EQ("R1", QVFieldString(dlg.m_result.RESCODE));
  EXPECT_EQ("OLD", QVFieldString(dlg.m_result.SHIFTCODE));
  EXPECT_EQ("土", QVFieldString(dlg.m_result.STARTDAYOFWEEK));
  EXPECT_EQ("土", QVFieldString(dlg.m_result.ENDDAYOFWEEK));
  EXPECT_DOUBLE_EQ(2, dlg.m_result.QTY);
  EXPECT_STREQ("19990101000600", dlg.m_strStartPos);
  EXPECT_STREQ("19990101000700", dlg.m_strEndPos);
}

TEST_F(CalendarBaseDialog, AReadOnlySetDisablesOK) {
  SetWritable(FALSE);
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgBaseSet dlg;
  NewEntry(dlg);
  bool bEnabled = true;
  std::string start, end;
  dlg.m_pMaster = &master_;
  RunModalScript(Caption("R1").c_str(), [&] { return dlg.DoModal(); }, [&](HWND h) {
    bEnabled = IsWindowEnabled(GetDlgItem(h, IDOK)) != FALSE;
    start = DialogItemText(h, IDC_QV_BASE_START);
    end = DialogItemText(h, IDC_QV_BASE_END);
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_FALSE(bEnabled);
  // Positions 1 and 2: the entry covers Monday only.
  EXPECT_EQ("月", start);
  EXPECT_EQ("月", end);
}

// The stored weekday code: the last two bytes of the Japanese name; in the English mode the
// first two letters upper-cased.
TEST(CalendarBaseWeekdayCodes, JapaneseNamesAndEnglishLetters) {
  const struct {
    const char* picker;
    BOOL english;
    const char* code;
  } cases[] = {{"日", FALSE, "日"}, {"土", FALSE, "土"}, {"Sun", TRUE, "SU"}, {"sat", TRUE, "SA"}, {"Thu", TRUE, "TH"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(c.code, QVBaseWeekdayCode(c.picker, c.english)) << c.picker;
  }
}

}  // namespace
