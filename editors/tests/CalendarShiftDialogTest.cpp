// The shift-pattern dialog on a master set: refusals with their texts, caption and focus,
// where the times of a pattern land on the two days, the TrimLeft setting, a read-only set
// and a failed growth of the table.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <functional>
#include <string>
#include <vector>

#include "CQDlgPtnSet.h"
#include "CalendarTestSupport.h"
#include "QVCalendarRes.h"
#include "WinModalScript.h"

namespace {

using caltest::BoxRecord;
using caltest::BoxTexts;
using caltest::Shift;
using caltest::Text;

const char kCaption[] = "勤務形態設定";

struct Input {
  const char* code;
  int startHour, startMinute, endHour, endMinute;
};

class CalendarShiftDialog : public caltest::CalendarTest {
protected:
  void SetUp() override {
    caltest::CalendarTest::SetUp();
    mastertest::MasterRecords r;
    r.shifts = {Shift("D1", "G1", "08:00", "17:00", "day"), Shift("N1", "G2", "22:00", "06:00", "night")};
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
  }

  // Opens the dialog for a new pattern (index < 0) or record index, enters the input, presses
  // OK, runs the extra steps and closes it with Cancel when it is still open.
  INT_PTR Run(CQDlgPtnSet& dlg, int nIndex, const char* pszStart, const char* pszEnd, const Input& in,
              const std::function<void(HWND)>& after = std::function<void(HWND)>()) {
    dlg.m_pMaster = &master_;
    dlg.m_bNew = nIndex < 0;
    dlg.m_nIndex = nIndex;
    dlg.m_nCount = master_.m_shifts.GetCount();
    dlg.m_strStartPos = pszStart;
    dlg.m_strEndPos = pszEnd;
    return RunModalScript(kCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
      if (in.code != nullptr) SetDlgItemTextA(h, IDC_QV_PTN_CODE, in.code);
      if (in.startHour >= 0) dlg.m_dtStart.SetDateTime(COleDateTime(1899, 12, 30, in.startHour, in.startMinute, 0));
      if (in.endHour >= 0) dlg.m_dtEnd.SetDateTime(COleDateTime(1899, 12, 30, in.endHour, in.endMinute, 0));
      ClickDialogButton(h, IDOK);
      if (after) after(h);
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
  }
};

// Each refusal names its fault under the dialog's caption with the exclamation icon, keeps
// the dialog open with the focus on the code and writes nothing; codes compare exactly.
TEST_F(CalendarShiftDialog, RefusesAnEmptyOrUsedCode) {
  const struct {
    const char* code;
    UINT nMessage;  // 0: accepted
  } cases[] = {{"", IDS_QV_PTN_REQUIRED},  {"   ", IDS_QV_PTN_REQUIRED}, {"D1", IDS_QV_PTN_DUPLICATE},
               {"N1", IDS_QV_PTN_DUPLICATE}, {"d1", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("code '") + c.code + "'");
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    const int nBefore = master_.m_shifts.GetCount();
    CQDlgPtnSet dlg;
    bool bOpen = false, bFocusOnCode = false;
    const INT_PTR n = Run(dlg, -1, "19990101100000", "19990101120000", {c.code, 10, 0, 12, 0}, [&](HWND h) {
      bOpen = IsWindowVisible(h) != FALSE;
      bFocusOnCode = bOpen && GetFocus() == GetDlgItem(h, IDC_QV_PTN_CODE);
    });
    if (c.nMessage == 0) {
      EXPECT_EQ(IDOK, n);
      EXPECT_EQ(nBefore + 1, master_.m_shifts.GetCount());
      EXPECT_EQ(c.code, QVFieldString(master_.m_shifts.GetAt(nBefore)->SHIFTCODE));
      continue;
    }
    EXPECT_EQ(IDCANCEL, n);
    EXPECT_TRUE(bOpen);
    EXPECT_TRUE(bFocusOnCode);
    ASSERT_EQ(std::vector<std::string>{Text(c.nMessage)}, BoxTexts(prompts));
    EXPECT_STREQ("勤務パターン", BoxRecord(prompts, 0).strCaption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), BoxRecord(prompts, 0).nType & MB_ICONMASK);
    EXPECT_EQ(nBefore, master_.m_shifts.GetCount());
  }
  EXPECT_EQ("必須入力です", Text(IDS_QV_PTN_REQUIRED));
  EXPECT_EQ("勤務コードが重複しています", Text(IDS_QV_PTN_DUPLICATE));
}

// Where the entered times land: an end not after the start lies on day 2, equal times are
// 24 hours, an overnight pattern changed to a day shift returns to day 1, a start on day 2 is
// refused. The stored times are always "HH:MM" of 00 to 23.
TEST_F(CalendarShiftDialog, PlacesTheTimesOnTheTwoDays) {
  const struct {
    const char* name;
    int index;  // -1: a new pattern
    const char *startPos, *endPos;
    Input in;
    const char *stored1, *stored2, *newStart, *newEnd;  // null stored1: refused with 3703
  } cases[] = {
      {"overnight", -1, "19990101220000", "19990101230000", {"X1", 22, 0, 6, 0}, "22:00", "06:00", "19990101220000",
       "19990102060000"},
      {"24 hours", -1, "19990101080000", "19990101090000", {"X2", 8, 0, 8, 0}, "08:00", "08:00", "19990101080000",
       "19990102080000"},
      {"24 hours, ending on day 2", 1, "19990101220000", "19990102060000", {"N1", 8, 0, 8, 0}, "08:00", "08:00",
       "19990101080000", "19990102080000"},
      {"overnight to day shift", 1, "19990101220000", "19990102060000", {"N1", 8, 0, 17, 0}, "08:00", "17:00",
       "19990101080000", "19990101170000"},
      {"starting on day 2", 0, "19990102030000", "19990102050000", {"D1", 3, 0, 5, 0}, nullptr, nullptr, nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    const std::vector<_shifts> before(master_.m_shifts.GetAt(0), master_.m_shifts.GetAt(0) + master_.m_shifts.GetCount());
    CQDlgPtnSet dlg;
    bool bFocusOnStart = false;
    const INT_PTR n = Run(dlg, c.index, c.startPos, c.endPos, c.in, [&](HWND h) {
      bFocusOnStart = IsWindowVisible(h) && GetFocus() == GetDlgItem(h, IDC_QV_PTN_START);
    });
    if (c.stored1 == nullptr) {
      EXPECT_EQ(IDCANCEL, n);
      EXPECT_TRUE(bFocusOnStart);
      EXPECT_EQ(std::vector<std::string>{"開始終了時刻に誤りがあります"}, BoxTexts(prompts));
      EXPECT_EQ(0, memcmp(before.data(), master_.m_shifts.GetAt(0), before.size() * sizeof(_shifts)));
      continue;
    }
    ASSERT_EQ(IDOK, n);
    EXPECT_TRUE(BoxTexts(prompts).empty());
    const int i = c.index < 0 ? master_.m_shifts.GetCount() - 1 : c.index;
    EXPECT_EQ(c.in.code, QVFieldString(master_.m_shifts.GetAt(i)->SHIFTCODE));
    EXPECT_EQ(c.stored1, QVFieldString(master_.m_shifts.GetAt(i)->SHIFTSTARTTIME));
    EXPECT_EQ(c.stored2, QVFieldString(master_.m_shifts.GetAt(i)->SHIFTENDTIME));
    EXPECT_STREQ(c.newStart, dlg.m_strStartPos);
    EXPECT_STREQ(c.newEnd, dlg.m_strEndPos);
  }
}

// The pure placement once more for the bounds: one minute is the least, a start after the
// end on day 1 moves the end to day 2, malformed times are refused.
TEST(CalendarShiftTimes, BoundsOfAPattern) {
  const struct {
    const char *s, *e, *x, *y;
    UINT result;
    const char *newX, *newY;
  } cases[] = {
      {"08:00", "08:01", "19990101080000", "19990101090000", 0, "19990101080000", "19990101080100"},
      {"23:59", "00:00", "19990101080000", "19990101090000", 0, "19990101235900", "19990102000000"},
      {"00:00", "23:59", "19990101000000", "19990102235900", 0, "19990101000000", "19990101235900"},
      {"08:00", "", "19990101080000", "19990101090000", IDS_QV_PTN_TIMES, nullptr, nullptr},
      {"8:00", "09:00", "19990101080000", "19990101090000", IDS_QV_PTN_TIMES, nullptr, nullptr},
      {"08:00", "09:00", "19981231080000", "19981231090000", IDS_QV_PTN_TIMES, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.s) + "-" + c.e);
    CString x = c.x, y = c.y;
    EXPECT_EQ(c.result, QVPlacePatternTimes(c.s, c.e, x, y));
    if (c.result == 0) {
      EXPECT_STREQ(c.newX, x);
      EXPECT_STREQ(c.newY, y);
    } else {
      EXPECT_STREQ(c.x, x) << "a refusal keeps the texts";
    }
  }
}

// TrimLeft 0 keeps leading blanks of the code and group, 1 removes them; trailing blanks
// always go; a missing value is created as 1.
TEST_F(CalendarShiftDialog, TrimLeftDecidesAboutLeadingBlanks) {
  const struct {
    int setting;  // -1: no value
    const char* stored;
  } cases[] = {{0, "  C1"}, {1, "C1"}, {-1, "C1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    caltest::TrimLeftSetting setting(c.setting);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgPtnSet dlg;
    ASSERT_EQ(IDOK, Run(dlg, 0, "19990101080000", "19990101170000", {"  C1  ", 8, 0, 17, 0}));
    EXPECT_EQ(c.stored, QVFieldString(master_.m_shifts.GetAt(0)->SHIFTCODE));
    if (c.setting < 0) {
      EXPECT_EQ(1, caltest::TrimLeftSetting::Stored()) << "the missing value is created";
    }
  }
}

TEST_F(CalendarShiftDialog, AReadOnlySetDisablesOK) {
  SetWritable(FALSE);
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgPtnSet dlg;
  dlg.m_pMaster = &master_;
  dlg.m_nIndex = 1;
  dlg.m_strStartPos = "19990101220000";
  dlg.m_strEndPos = "19990102060000";
  bool bEnabled = true;
  std::string code, group, start, end;
  RunModalScript(kCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
    bEnabled = IsWindowEnabled(GetDlgItem(h, IDOK)) != FALSE;
    code = DialogItemText(h, IDC_QV_PTN_CODE);
    group = DialogItemText(h, IDC_QV_PTN_GROUP);
    start = DialogItemText(h, IDC_QV_PTN_START);
    end = DialogItemText(h, IDC_QV_PTN_END);
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_FALSE(bEnabled);
  // The record's values are shown all the same.
  EXPECT_EQ("N1", code);
  EXPECT_EQ("G2", group);
  EXPECT_EQ("22:00", start);
  EXPECT_EQ("06:00", end);
}

// A full table whose growth fails: the store's error text is shown under the dialog's
// caption, the dialog stays open and the table keeps its records.
TEST_F(CalendarShiftDialog, AFailedGrowthShowsTheStoreErrorAndWritesNothing) {
  FillToCapacity(master_.m_shifts, Shift("F", "", "01:00", "02:00"));
  const int nBefore = master_.m_shifts.GetCount();
  const int nCapacity = master_.m_shifts.GetCapacity();
  FailNextGrowth();
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgPtnSet dlg;
  bool bOpen = false;
  const INT_PTR n = Run(dlg, -1, "19990101100000", "19990101120000", {"NEW", 10, 0, 12, 0},
                        [&](HWND h) { bOpen = IsWindowVisible(h) != FALSE; });
  EXPECT_EQ(IDCANCEL, n);
  EXPECT_TRUE(bOpen);
  const std::vector<std::string> boxes = BoxTexts(prompts);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find("Creation of temporary file[")) << boxes[0];
  EXPECT_STREQ("勤務パターン", BoxRecord(prompts, 0).strCaption);
  EXPECT_EQ(nBefore, master_.m_shifts.GetCount());
  EXPECT_EQ(nCapacity, master_.m_shifts.GetCapacity());
}

// With room to grow the same addition is appended after the existing records.
TEST_F(CalendarShiftDialog, ANewPatternGrowsAFullTable) {
  FillToCapacity(master_.m_shifts, Shift("F", "", "01:00", "02:00"));
  const int nBefore = master_.m_shifts.GetCount();
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgPtnSet dlg;
  ASSERT_EQ(IDOK, Run(dlg, -1, "19990101100000", "19990101120000", {"NEW", 10, 0, 12, 0}));
  ASSERT_EQ(nBefore + 1, master_.m_shifts.GetCount());
  EXPECT_EQ("NEW", QVFieldString(master_.m_shifts.GetAt(nBefore)->SHIFTCODE));
  EXPECT_EQ(1, *master_.m_shifts.m_pModified);
}

}  // namespace
