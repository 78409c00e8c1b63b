// The detailed-calendar entry dialog on a master set: the record it builds, the quantity
// rules with their texts, duplicate keys, a chosen shift fixing the times, the comment's
// length, and the planning board's date entry that opens it through the dialog table.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <functional>
#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CQDlgDetailSet.h"
#include "CalendarTestSupport.h"
#include "QVBoardHooks.h"
#include "QVCalendarDialogs.h"
#include "QVCalendarRes.h"
#include "QVShell.h"
#include "WinModalScript.h"

namespace detailentry {

using caltest::BoxRecord;
using caltest::BoxTexts;
using caltest::Shift;

_optioncalendar Detail(const char* res, const char* shift, __time64_t start, __time64_t end, double qty) {
  _optioncalendar r = {};
  storetest::SetText(r.RESCODE, res);
  storetest::SetText(r.SHIFTCODE, shift);
  r.STARTDATETIME = start;
  r.ENDDATETIME = end;
  r.QTY = qty;
  return r;
}

const __time64_t kMay1 = AfxLocalTime64(2009, 5, 1);
const __time64_t kMay2 = AfxLocalTime64(2009, 5, 2);

struct Input {
  int shiftItem = -1;          // combo item to choose (0 is the empty entry), -1: leave
  const char* qty = nullptr;   // quantity text, null: leave
  const char* comment = nullptr;
};

class DetailEntryDialog : public caltest::CalendarTest {
protected:
  void SetUp() override {
    caltest::CalendarTest::SetUp();
    mastertest::MasterRecords r;
    r.shifts = {Shift("D1", "G1", "08:00", "17:00"), Shift("N1", "G1", "22:00", "06:00")};
    r.optionCalendars = {Detail("R1", "", kMay1, kMay2, 1)};
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
  }

  void Prepare(CQDlgDetailSet& dlg, int nMode = CQDlgDetailSet::MODE_ADD) {
    dlg.m_pMaster = &master_;
    dlg.m_pKeys = &keys_;
    dlg.m_nMode = nMode;
    dlg.m_strLabel = "R2";
    dlg.m_strResCode = "R2";
    dlg.m_strFirstResCode = "R2";
    dlg.m_strStartText = "2009/05/01 00:00:00";
    dlg.m_strEndText = "2009/05/02 00:00:00";
  }

  INT_PTR Run(CQDlgDetailSet& dlg, const Input& in, const std::function<void(HWND)>& after = {}) {
    const std::string caption = "詳細カレンダー設定 : [" + std::string(dlg.m_strLabel) + "]";
    return RunModalScript(caption.c_str(), [&] { return dlg.DoModal(); }, [&](HWND h) {
      if (in.shiftItem >= 0) {
        const HWND hCombo = GetDlgItem(h, IDC_QV_DETAIL_SHIFT);
        SendMessageA(hCombo, CB_SETCURSEL, in.shiftItem, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_QV_DETAIL_SHIFT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
      }
      if (in.qty != nullptr) SetDlgItemTextA(h, IDC_QV_DETAIL_QTY, in.qty);
      if (in.comment != nullptr) SetDlgItemTextA(h, IDC_QV_DETAIL_COMMENT, in.comment);
      ClickDialogButton(h, IDOK);
      if (after) after(h);
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
  }
};

// The quantity: digits with at most one point, blanks around it ignored; no sign, exponent
// or inner blank; the value from 0 to the largest double, so a 400-digit number is out of
// range; the dialog stays open with the focus on the quantity.
TEST_F(DetailEntryDialog, QuantityRules) {
  const std::string range = "資源量は 0 ～ 1.79769313486232e+308 の範囲で指定してください。";
  const std::string huge(400, '9');
  const struct {
    std::string qty;
    const char* message;  // null: accepted
    double value;
  } cases[] = {
      {"90", nullptr, 90},           {" 2.5 ", nullptr, 2.5},        {"0", nullptr, 0},
      {"", nullptr, 0},              {"1e3", "無効な数値です。", 0},     {"-1", "無効な数値です。", 0},
      {"1.2.3", "無効な数値です。", 0}, {"1 2", "無効な数値です。", 0},     {"+1", "無効な数値です。", 0},
      {huge, range.c_str(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.qty + "'");
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgDetailSet dlg;
    Prepare(dlg);
    bool bFocusOnQty = false;
    Input in;
    in.qty = c.qty.c_str();
    const INT_PTR n = Run(dlg, in, [&](HWND h) {
      bFocusOnQty = IsWindowVisible(h) && GetFocus() == GetDlgItem(h, IDC_QV_DETAIL_QTY);
    });
    if (c.message == nullptr) {
      ASSERT_EQ(IDOK, n);
      EXPECT_TRUE(BoxTexts(prompts).empty());
      EXPECT_DOUBLE_EQ(c.value, dlg.m_result.QTY);
      EXPECT_EQ("R2", QVFieldString(dlg.m_result.RESCODE));
      EXPECT_EQ(kMay1, dlg.m_result.STARTDATETIME);
      EXPECT_EQ(kMay2, dlg.m_result.ENDDATETIME);
      continue;
    }
    EXPECT_EQ(IDCANCEL, n);
    EXPECT_TRUE(bFocusOnQty);
    EXPECT_EQ(std::vector<std::string>{c.message}, BoxTexts(prompts));
    EXPECT_STREQ("詳細カレンダー設定", BoxRecord(prompts, 0).strCaption);
    EXPECT_EQ(UINT(MB_ICONEXCLAMATION), BoxRecord(prompts, 0).nType & MB_ICONMASK);
  }
  EXPECT_EQ(1, master_.m_optioncalendar.GetCount()) << "the dialog writes nothing itself";
}

// A key already held by a record of the table is refused for an addition (3305, focus on the
// shift list), but not when that record is the one being changed; "*" stores the first
// resource code; a start not before the end without a shift is refused (3302).
TEST_F(DetailEntryDialog, DuplicatesAndTimes) {
  const struct {
    const char* name;
    int mode;
    bool changeExisting;
    const char *resCode, *first, *start, *end;
    const char* message;  // null: accepted
    const char* stored;
  } cases[] = {
      {"existing key, added", CQDlgDetailSet::MODE_ADD, false, "R1", "R1", "2009/05/01 00:00:00", "2009/05/02 00:00:00",
       "キー重複するレコードが既に存在しています", nullptr},
      {"all resources, first has it", CQDlgDetailSet::MODE_ADD, false, "*", "R1", "2009/05/01 00:00:00",
       "2009/05/02 00:00:00", "キー重複するレコードが既に存在しています", nullptr},
      {"existing key, its record", CQDlgDetailSet::MODE_CHANGE, true, "R1", "R1", "2009/05/01 00:00:00",
       "2009/05/02 00:00:00", nullptr, "R1"},
      {"all resources, new key", CQDlgDetailSet::MODE_ADD, false, "*", "R3", "2009/05/01 00:00:00",
       "2009/05/02 00:00:00", nullptr, "R3"},
      {"start equals end", CQDlgDetailSet::MODE_ADD, false, "R2", "R2", "2009/05/01 10:00:00", "2009/05/01 10:00:00",
       "開始終了時刻に誤りがあります", nullptr},
      {"reversed", CQDlgDetailSet::MODE_ADD, false, "R2", "R2", "2009/05/02 00:00:00", "2009/05/01 00:00:00",
       "開始終了時刻に誤りがあります", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgDetailSet dlg;
    Prepare(dlg, c.mode);
    dlg.m_strLabel = c.resCode;
    dlg.m_strResCode = c.resCode;
    dlg.m_strFirstResCode = c.first;
    dlg.m_strStartText = c.start;
    dlg.m_strEndText = c.end;
    if (c.changeExisting) dlg.m_pRecord = master_.m_optioncalendar.GetAt(0);
    const std::string caption = std::string("詳細カレンダー設定 : [") + c.resCode + "]" +
                                (std::string(c.resCode) == "*" ? " ()" : "");
    const INT_PTR n = RunModalScript(caption.c_str(), [&] { return dlg.DoModal(); }, [&](HWND h) {
      ClickDialogButton(h, IDOK);
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
    if (c.message == nullptr) {
      ASSERT_EQ(IDOK, n);
      EXPECT_TRUE(BoxTexts(prompts).empty());
      EXPECT_EQ(c.stored, QVFieldString(dlg.m_result.RESCODE));
      EXPECT_STREQ(c.start, dlg.m_strStartText);
      continue;
    }
    EXPECT_EQ(IDCANCEL, n);
    EXPECT_EQ(std::vector<std::string>{c.message}, BoxTexts(prompts));
    EXPECT_EQ(0, dlg.m_result.RESCODE[0]) << "a refusal hands back no record";
  }
}

// A chosen shift moves the start to the shift's start time on the start's date, sets the end
// one second later and fixes both times; choosing the empty entry frees them again.
TEST_F(DetailEntryDialog, AChosenShiftFixesTheTimes) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgDetailSet dlg;
  Prepare(dlg);
  std::vector<std::string> items;
  BOOL bStartEnabled = TRUE, bEndEnabled = TRUE, bFreed = FALSE;
  COleDateTime groupStart;
  const INT_PTR n = RunModalScript("詳細カレンダー設定 : [R2]", [&] { return dlg.DoModal(); }, [&](HWND h) {
    const HWND hCombo = GetDlgItem(h, IDC_QV_DETAIL_SHIFT);
    for (int i = 0; i < SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
      char sz[64] = {};
      SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
      items.emplace_back(sz);
    }
    auto choose = [&](int item) {
      SendMessageA(hCombo, CB_SETCURSEL, item, 0);
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_QV_DETAIL_SHIFT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    };
    // A shift group takes the start time of its first shift; the empty entry frees the times.
    choose(3);
    groupStart = dlg.m_dtStart.GetDateTime();
    choose(0);
    bFreed = dlg.m_dtStart.IsWindowEnabled() && dlg.m_dtEnd.IsWindowEnabled();
    choose(2);
    bStartEnabled = dlg.m_dtStart.IsWindowEnabled();
    bEndEnabled = dlg.m_dtEnd.IsWindowEnabled();
    ClickDialogButton(h, IDOK);
    if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{"", "D1", "N1", "G1"}), items);
  EXPECT_FALSE(bStartEnabled);
  EXPECT_FALSE(bEndEnabled);
  ASSERT_EQ(IDOK, n);
  EXPECT_EQ("N1", QVFieldString(dlg.m_result.SHIFTCODE));
  EXPECT_EQ(AfxLocalTime64(2009, 5, 1, 22, 0, 0), dlg.m_result.STARTDATETIME);
  EXPECT_EQ(dlg.m_result.STARTDATETIME + 1, dlg.m_result.ENDDATETIME);
  EXPECT_STREQ("2009/05/01 22:00:01", dlg.m_strEndText);
  EXPECT_EQ(COleDateTime(2009, 5, 1, 8, 0, 0), groupStart);
  EXPECT_TRUE(bFreed);

}

// The comment holds 32 characters whole, single- or double-byte; the edit takes no more
// typed characters.
TEST_F(DetailEntryDialog, ACommentOf32CharactersIsKeptWhole) {
  const std::string ascii(32, 'c');
  std::string kanji;
  for (int i = 0; i < 16; ++i) kanji += "資";
  for (const std::string& text : {ascii, kanji}) {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgDetailSet dlg;
    Prepare(dlg);
    LRESULT nLimit = 0;
    char szAfterTyping[128] = {};
    const INT_PTR n = RunModalScript("詳細カレンダー設定 : [R2]", [&] { return dlg.DoModal(); }, [&](HWND h) {
      const HWND hEdit = GetDlgItem(h, IDC_QV_DETAIL_COMMENT);
      nLimit = SendMessageA(hEdit, EM_GETLIMITTEXT, 0, 0);
      SetWindowTextA(hEdit, text.c_str());
      if (text == ascii) {
        SendMessageA(hEdit, EM_SETSEL, 200, 200);
        SendMessageA(hEdit, WM_CHAR, 'X', 1);
      }
      GetWindowTextA(hEdit, szAfterTyping, sizeof(szAfterTyping));
      ClickDialogButton(h, IDOK);
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ(32, nLimit);
    if (text == ascii) {
      EXPECT_EQ(text, szAfterTyping) << "a 33rd character is not taken";
    }
    EXPECT_EQ(IDOK, n);
    EXPECT_TRUE(BoxTexts(prompts).empty());
    EXPECT_EQ(text, QVFieldString(dlg.m_result.COMMENTS));
  }
}

// Changing a record: its shift is chosen and the times fixed, its comment and quantity shown
// ("%.2f"); OK is disabled while the master set is read-only.
TEST_F(DetailEntryDialog, ChangingARecordAndReadOnly) {
  _optioncalendar rec = Detail("R1", "D1", AfxLocalTime64(2009, 5, 3, 8, 0, 0), AfxLocalTime64(2009, 5, 3, 8, 0, 1), 2);
  storetest::SetText(rec.COMMENTS, "memo");
  for (BOOL bWritable : {TRUE, FALSE}) {
    SCOPED_TRACE(bWritable ? "writable" : "read-only");
    SetWritable(bWritable);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgDetailSet dlg;
    Prepare(dlg, CQDlgDetailSet::MODE_CHANGE);
    dlg.m_pRecord = &rec;
    char szQty[32] = {}, szComment[64] = {};
    int nSel = -1;
    BOOL bOK = FALSE, bStart = TRUE;
    RunModalScript("詳細カレンダー設定 : [R2]", [&] { return dlg.DoModal(); }, [&](HWND h) {
      GetDlgItemTextA(h, IDC_QV_DETAIL_QTY, szQty, sizeof(szQty));
      GetDlgItemTextA(h, IDC_QV_DETAIL_COMMENT, szComment, sizeof(szComment));
      nSel = static_cast<int>(SendDlgItemMessageA(h, IDC_QV_DETAIL_SHIFT, CB_GETCURSEL, 0, 0));
      bOK = IsWindowEnabled(GetDlgItem(h, IDOK));
      bStart = dlg.m_dtStart.IsWindowEnabled();
      ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_STREQ("2.00", szQty);
    EXPECT_STREQ("memo", szComment);
    EXPECT_EQ(1, nSel);
    EXPECT_FALSE(bStart);
    EXPECT_EQ(bWritable, bOK);
  }
}

// The board's "&Others..." date entry opens this dialog through the dialog table on the
// prepared record: its resource names the dialog, its times and quantity are shown, and a
// cancel leaves the record as it was.
TEST_F(DetailEntryDialog, TheBoardsDateEntryOpensTheDialog) {
  QVRegisterCalendarDialogs();
  EXPECT_TRUE(QVHasDialog(QVDLG_DETAIL_ENTRY));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  _optioncalendar row = Detail("R7", "", AfxLocalTime64(2009, 6, 1), AfxLocalTime64(2009, 6, 2), 1);
  const _optioncalendar before = row;
  char szQty[32] = {};
  COleDateTime start, end;
  BOOL bResult = TRUE;
  RunModalScript("詳細カレンダー設定 : [R7]", [&]() -> INT_PTR {
                   bResult = QVBoardHookDetailEntry(row);
                   return IDCANCEL;
                 },
                 [&](HWND h) {
                   GetDlgItemTextA(h, IDC_QV_DETAIL_QTY, szQty, sizeof(szQty));
                   ClickDialogButton(h, IDCANCEL);
                 });
  QVRegisterDialog(QVDLG_DETAIL_ENTRY, NULL);
  EXPECT_FALSE(bResult);
  EXPECT_STREQ("1.00", szQty);
  EXPECT_TRUE(BoxTexts(prompts).empty()) << "no \"not available\" box";
  EXPECT_EQ(0, memcmp(&before, &row, sizeof(row)));
}

}  // namespace detailentry
