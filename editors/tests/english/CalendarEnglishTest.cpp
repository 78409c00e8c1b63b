// The base-calendar entry dialog in the English-language mode under an English user locale
// (this program runs with one): the pickers show the English weekday names, and the codes
// stored are their first two letters upper-cased ("SU" for "Sun"); the positions follow the
// picked days although the weekday names of the string table are not the pickers' texts.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <string>

#include "AfxPrompt.h"
#include "CQDlgBaseSet.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"
#include "QvMasterFixture.h"
#include "SECLocaleNames.h"
#include "WinModalScript.h"

namespace {

class CalendarEnglish : public mastertest::MasterSetTest {};

TEST_F(CalendarEnglish, TheEnglishModeStoresTwoCapitalLetters) {
  ASSERT_EQ(PRIMARYLANGID(LANGIDFROMLCID(SECGetLibraryLocale())), LANG_ENGLISH) << "run with an English locale";
  _shifts shift = {};
  storetest::SetText(shift.SHIFTCODE, "D1");
  storetest::SetText(shift.SHIFTSTARTTIME, "08:00");
  storetest::SetText(shift.SHIFTENDTIME, "17:00");
  mastertest::MasterRecords r;
  r.shifts = {shift};
  ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
  master_.GetHeader()->session.nWriteAccess = 1;
  const struct {
    int startDay, endDay;  // days of August 1999 (the 1st is a Sunday)
    const char *startText, *endText, *startCode, *endCode, *startPos, *endPos;
  } cases[] = {{1, 1, "Sun", "Sun", "SU", "SU", "19990101000000", "19990101000100"},
               {7, 13, "Sat", "Fri", "SA", "FR", "19990101000600", "19990101001300"},
               {5, 9, "Thu", "Mon", "TH", "MO", "19990101000400", "19990101000900"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startCode);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgBaseSet dlg;
    dlg.m_bEnglish = TRUE;
    dlg.m_pMaster = &master_;
    dlg.m_pKeys = &keys_;
    dlg.m_bNew = TRUE;
    dlg.m_strCaption = "R1";
    dlg.m_strResCode = "R1";
    dlg.m_strStartPos = "19990101000100";
    dlg.m_strEndPos = "19990101000200";
    CString strCaption;
    strCaption.LoadString(IDS_QV_BASE_CAPTION_PREFIX);
    strCaption += "R1]";
    std::string start, end;
    const INT_PTR n = RunModalScript(strCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
      SendDlgItemMessageA(h, IDC_QV_BASE_SHIFT, CB_SETCURSEL, 0, 0);
      dlg.m_dtStart.SetDateTime(COleDateTime(1999, 8, c.startDay, 0, 0, 0));
      dlg.m_dtEnd.SetDateTime(COleDateTime(1999, 8, c.endDay, 0, 0, 0));
      start = DialogItemText(h, IDC_QV_BASE_START);
      end = DialogItemText(h, IDC_QV_BASE_END);
      SetDlgItemTextA(h, IDC_QV_BASE_QTY, "1");
      ClickDialogButton(h, IDOK);
      if (IsWindowVisible(h)) ClickDialogButton(h, IDCANCEL);
    });
    ASSERT_EQ(IDOK, n) << start << " " << end;
    EXPECT_EQ(c.startText, start);
    EXPECT_EQ(c.endText, end);
    EXPECT_EQ(c.startCode, QVFieldString(dlg.m_result.STARTDAYOFWEEK));
    EXPECT_EQ(c.endCode, QVFieldString(dlg.m_result.ENDDAYOFWEEK));
    EXPECT_STREQ(c.startPos, dlg.m_strStartPos);
    EXPECT_STREQ(c.endPos, dlg.m_strEndPos);
  }
}

}  // namespace
