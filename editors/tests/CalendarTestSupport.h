// Helpers of the calendar editors' tests: records, the master set with its write-access
// flag, the boxes a test saw, and the TrimLeft setting of the registry kept for one test.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "QVFieldText.h"
#include "QvMasterFixture.h"
#include "QvPrivateUserKey.h"

namespace caltest {

_shifts Shift(const char* code, const char* group, const char* start, const char* end, const char* comment = "");
_basecalendar BaseCal(const char* res, const char* shift, const char* from, const char* to, double qty);

// The texts of the message boxes a prompt script answered (dialogs left out).
std::vector<std::string> BoxTexts(const CPromptScript& prompts);
// The record of the n-th message box (dialogs left out).
CPromptScript::Record BoxRecord(const CPromptScript& prompts, int n);

// A string-table text as the program shows it.
std::string Text(UINT nId);

// The registry value TrimLeft set (or left out with -1) in a HKEY_CURRENT_USER of this
// process's own while the object lives: the ODBC key is shared with the programs of other
// tests that run at the same time.
class TrimLeftSetting {
public:
  explicit TrimLeftSetting(int nValue);
  // The value now stored; -1 when there is none.
  static int Stored();

private:
  CQvPrivateUserKey m_userKey;
};

class CalendarTest : public mastertest::MasterSetTest {
protected:
  void OpenWritable(const mastertest::MasterRecords& records, BOOL bWritable = TRUE);
  void SetWritable(BOOL bWritable);
};

}  // namespace caltest
