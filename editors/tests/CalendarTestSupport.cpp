// Helpers of the calendar editors' tests (see CalendarTestSupport.h).
#include "CalendarTestSupport.h"

#include "CQDBAccess.h"
#include "QVFieldText.h"

namespace caltest {

// Builds calendar records, picks the message boxes out of a prompt script, and reads or sets one
// registry value for the calendar editors' tests. Records start zeroed and then get their texts,
// so a member not filled here stays zero. BoxTexts and BoxRecord pass over the same entries, so
// index n means the same box in both. The fixture opens a master set first and then sets the write
// flag in its header.
_shifts Shift(const char* code, const char* group, const char* start, const char* end, const char* comment) {
  _shifts r = {};
  storetest::SetText(r.SHIFTCODE, code);
  storetest::SetText(r.SHIFTGROUPCODE, group);
  storetest::SetText(r.SHIFTSTARTTIME, start);
  storetest::SetText(r.SHIFTENDTIME, end);
  storetest::SetText(r.COMMENTS, comment);
  return r;
}

_basecalendar BaseCal(const char* res, const char* shift, const char* from, const char* to, double qty) {
  _basecalendar r = {};
  storetest::SetText(r.RESCODE, res);
  storetest::SetText(r.SHIFTCODE, shift);
  storetest::SetText(r.STARTDAYOFWEEK, from);
  storetest::SetText(r.ENDDAYOFWEEK, to);
  r.QTY = qty;
  return r;
}

std::vector<std::string> BoxTexts(const CPromptScript& prompts) {
  std::vector<std::string> v;
  for (int i = 0; i < prompts.GetCount(); ++i) {
    const CPromptScript::Record r = prompts.GetRecord(i);
    if (r.nKind == AFX_PROMPT_MESSAGEBOX) v.emplace_back(static_cast<LPCSTR>(r.strText));
  }
  return v;
}

CPromptScript::Record BoxRecord(const CPromptScript& prompts, int n) {
  for (int i = 0; i < prompts.GetCount(); ++i) {
    const CPromptScript::Record r = prompts.GetRecord(i);
    // The kind is tested first, so n drops only on boxes: with dialog, box, box and n = 1, the
    // second box is returned.
    if (r.nKind == AFX_PROMPT_MESSAGEBOX && n-- == 0) return r;
  }
  // With too few boxes the caller gets an empty record of the same kind, not a failure.
  return CPromptScript::Record{AFX_PROMPT_MESSAGEBOX, CString(), CString(), 0, 0, 0};
}

std::string Text(UINT nId) {
  CString s;
  s.LoadString(nId);
  return static_cast<LPCSTR>(s);
}

namespace {
const char kOdbcKey[] = "Software\\BRENMOOR\\Quorvane\\7.1\\ODBC";
}

int TrimLeftSetting::Stored() {
  HKEY h = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kOdbcKey, 0, KEY_READ, &h) != ERROR_SUCCESS) return -1;
  DWORD dw = 0, cb = sizeof(dw), type = 0;
  const LONG r = RegQueryValueExA(h, "TrimLeft", NULL, &type, reinterpret_cast<BYTE*>(&dw), &cb);
  RegCloseKey(h);
  // A value of another type counts as none.
  return r == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int>(dw) : -1;
}

TrimLeftSetting::TrimLeftSetting(int nValue) {
  if (nValue < 0) return;  // the private key starts without it
  HKEY h = NULL;
  // The member m_userKey is constructed before this body runs, so the key is created under its
  // HKEY_CURRENT_USER.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kOdbcKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL) != ERROR_SUCCESS) {
    ADD_FAILURE() << "no ODBC key to set TrimLeft in";
    return;
  }
  const DWORD dw = static_cast<DWORD>(nValue);
  RegSetValueExA(h, "TrimLeft", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof(dw));
  RegCloseKey(h);
}

void CalendarTest::OpenWritable(const mastertest::MasterRecords& records, BOOL bWritable) {
  // A fatal failure in OpenMaster returns here, before the header is touched.
  ASSERT_NO_FATAL_FAILURE(OpenMaster(records));
  SetWritable(bWritable);
}

void CalendarTest::SetWritable(BOOL bWritable) { master_.GetHeader()->session.nWriteAccess = bWritable ? 1 : 0; }

}  // namespace caltest
