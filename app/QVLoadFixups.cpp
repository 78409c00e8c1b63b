// QVLoadFixups.cpp - the repairs and conversions of the loaded data that run after every
// successful database read, and the weekday conversion around a save.
#include "CVELKApp.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include <map>
#include <set>
#include <string>

#include "CQDBAccess.h"
#include "CQMapKeyM.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVInitParam.h"
#include "QVFieldText.h"

namespace {

// The database's weekday codes, Sunday first.
const char* const kQVFixupDayCodes[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Parameters whose DATA the defaults file gives as "A": derived from older ones at load.
const char* const kQVFixupDerived[6] = {"KP_PEGGING",          "KP_BATCHMODE",           "GT_RSCBARCNCTLNENB1",
                                        "GT_RSCBARCNCTLNENB2", "GT_RSCLOTSTARTCONSTLINE1", "GT_RSCLOTSTARTCONSTLINE2"};

// One "H:M" time: up to three characters before and after the ':'; a non-digit counts as 0
// and makes the time bad. TRUE when the time needed repair (then rText is rewritten).
BOOL QVFixupShiftTime(char (&field)[6], LPCSTR pszWhich, CQPlanLog& log) {
  const std::string old = QVFieldString(field);
  const size_t nColon = old.find(':');
  const std::string hours = old.substr(0, nColon == std::string::npos ? old.size() : nColon).substr(0, 3);
  const std::string minutes = nColon == std::string::npos ? std::string() : old.substr(nColon + 1, 3);
  bool bBad = false;
  auto parse = [&bBad](const std::string& s) {
    int n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') {
        bBad = true;
        c = '0';
      }
      n = n * 10 + (c - '0');
    }
    return n;
  };
  const int h = parse(hours), m = parse(minutes);
  if (!bBad && h <= 23 && m <= 59) return FALSE;
  CString strLine;
  strLine.Format("Shifts %s  Out of Renge. [%s]", pszWhich, old.c_str());
  log.Write(strLine);
  snprintf(field, sizeof(field), "%02d:%02d", h % 24, m % 60);
  return TRUE;
}

_scheduleparam* QVFixupParam(CQMapKeyM* pKeys, LPCSTR pszName) {
  void* p = nullptr;
  return pKeys && pKeys->Lookup(QVM_SCHEDULEPARAM, pszName, p) ? static_cast<_scheduleparam*>(p) : nullptr;
}

void QVFixupSetData(_scheduleparam* p, LPCSTR pszData) {
  memset(p->DATA, 0, sizeof(p->DATA));
  strncpy(p->DATA, pszData, sizeof(p->DATA) - 1);
}

}  // namespace

void CVELKApp::MigrateAssignCodes() {
  CQShmTable<_assignresource>& t = planSet->m_assignresource;
  if (t.GetCount() == 0) return;
  if (strchr("+SEM", t.GetAt(0)->RESERVE1[0]) && t.GetAt(0)->RESERVE1[0]) return;
  // The text moves right by one behind the '+'; it stays terminated inside its field, the
  // last character (a whole double-byte one) giving way.
  for (int i = 0; i < t.GetCount(); ++i) {
    char* p = t.GetAt(i)->RESERVE1;
    const std::string shifted = "+" + QVFieldString(p, sizeof(t.GetAt(i)->RESERVE1));
    QVCopyField(p, sizeof(t.GetAt(i)->RESERVE1), shifted.c_str());
  }
}

// The defaults and types this step puts into the parameter table are the program's own
// change, like the settings it stores for the user: saved with the next save (the close saves
// them without a question), never the planner's unsaved work. A change of the user's that the
// table already holds stays the user's.
void CVELKApp::AddMissingParams() {
  CQShmTable<_scheduleparam>& t = masterSet->m_scheduleparam;
  const int nModifiedBefore = t.m_pModified ? *t.m_pModified : QV_MODIFIED_NONE;
  bool bChanged = false;
  struct ProgramMark {
    CQShmTable<_scheduleparam>& table;
    const int nBefore;
    const bool& bChanged;
    ~ProgramMark() {
      if (!table.m_pModified) return;
      if (nBefore == QV_MODIFIED_USER || !bChanged)
        *table.m_pModified = nBefore;
      else
        *table.m_pModified = QV_MODIFIED_PROGRAM;
    }
  } mark{t, nModifiedBefore, bChanged};
  std::set<std::string> names;
  // Rows written without a data type (by a tool or an import that left the column out) are
  // given the defaults file's type: the Parameter View shows only typed rows, and a row it
  // does not show can never be set by the planner.
  std::multimap<std::string, int> untyped;
  for (int i = 0; i < t.GetCount(); ++i) {
    const std::string name = QVFieldString(t.GetAt(i)->NAME);
    names.insert(name);
    if (QVFieldLength(t.GetAt(i)->DATATYPE, sizeof(t.GetAt(i)->DATATYPE)) == 0) untyped.emplace(name, i);
  }
  CString strFolder;
  strFolder.LoadString(IDS_QV_LANGUAGE_FOLDER);
  CString strPath;
  strPath.Format("%s\\%s\\InitParam7.qvd", (LPCSTR)installFolder, (LPCSTR)strFolder);
  CQInitParamFile file;
  if (!file.Open(strPath)) {
    log.Write("File Open Error!" + strPath);
    return;
  }
  _scheduleparam rec;
  while (file.Next(userName, rec)) {
    const std::string name = QVFieldString(rec.NAME);
    const auto typeless = untyped.equal_range(name);
    for (auto it = typeless.first; it != typeless.second; ++it) {
      QVCopyField(t.GetAt(it->second)->DATATYPE, sizeof(t.GetAt(it->second)->DATATYPE),
                  QVFieldString(rec.DATATYPE).c_str());
      bChanged = true;
    }
    untyped.erase(typeless.first, typeless.second);
    if (name.empty() || !names.insert(name).second) continue;
    for (LPCSTR pszDerived : kQVFixupDerived)
      if (name == pszDerived) QVFixupSetData(&rec, "A");
    if (t.GetCount() >= t.GetCapacity()) {
      CString strError;
      if (masterSet->GrowTable("SCHEDULEPARAM", t.GetCount() + 1, strError) != 0) {
        log.Write(strError);
        return;
      }
    }
    t.Add(rec);
    bChanged = true;
  }
}

void CVELKApp::FixShiftTimes() {
  CQShmTable<_shifts>& t = masterSet->m_shifts;
  for (int i = 0; i < t.GetCount(); ++i) {
    QVFixupShiftTime(t.GetAt(i)->SHIFTSTARTTIME, "StartTime", log);
    QVFixupShiftTime(t.GetAt(i)->SHIFTENDTIME, "EndTime", log);
  }
}

void CVELKApp::ApplyWeekdayNames(BOOL bToNames) {
  if (uiLanguage == QV_UI_ENGLISH || !masterSet) return;
  char names[7][3] = {};
  for (int d = 0; d < 7; ++d) {
    CString str;
    str.LoadString(IDS_QV_WEEKDAY_FIRST + d);
    strncpy(names[d], str, 3);
  }
  CQShmTable<_basecalendar>& t = masterSet->m_basecalendar;
  for (int i = 0; i < t.GetCount(); ++i) {
    for (char* field : {t.GetAt(i)->STARTDAYOFWEEK, t.GetAt(i)->ENDDAYOFWEEK}) {
      for (int d = 0; d < 7; ++d) {
        const char* from = bToNames ? kQVFixupDayCodes[d] : names[d];
        if (strncmp(field, from, 3) != 0) continue;
        const char* to = bToNames ? names[d] : kQVFixupDayCodes[d];
        memset(field, 0, 3);
        memcpy(field, to, strnlen(to, 3));
        break;
      }
    }
  }
}

void CVELKApp::ConvertWeekdayCodes() {
  FixShiftTimes();
  ApplyWeekdayNames(TRUE);
}

void CVELKApp::NormaliseParams() {
  CQMapKeyM* k = masterKeys;
  if (_scheduleparam* p = QVFixupParam(k, "KP_KITENREADDTM")) {
    char sz[32] = {};
    struct tm tmOpen = {};
    const __time64_t t = openTime ? *openTime : 0;
    if (_localtime64_s(&tmOpen, &t) == 0) strftime(sz, sizeof(sz), "%Y/%m/%d %H:%M:%S", &tmOpen);
    QVFixupSetData(p, sz);
  }
  auto isA = [](const _scheduleparam* p) { return p && strcmp(p->DATA, "A") == 0; };
  if (_scheduleparam* p = QVFixupParam(k, "KP_PEGGING"); isA(p)) {
    const _scheduleparam* pOld = QVFixupParam(k, "KP_STOCKCNDENB");
    const char sz[2] = {pOld ? pOld->DATA[0] : '0', 0};
    QVFixupSetData(p, sz);
  }
  if (_scheduleparam* p = QVFixupParam(k, "KP_BATCHMODE"); isA(p)) {
    const _scheduleparam* pSel = QVFixupParam(k, "KP_BATCHKIKANSEL");
    QVFixupSetData(p, pSel && pSel->DATA[0] != '0' ? "0" : "1");
  }
  for (LPCSTR psz : {"KP_DEBUGLOTCOUNT", "KP_DEBUGJOBCOUNT", "KP_DEBUGPROCLOTCOUNT", "KP_DEBUGFPROCNO",
                     "KP_DEBUGBPROCNO", "KP_DEBUGDBRPHASENO"})
    if (_scheduleparam* p = QVFixupParam(k, psz)) QVFixupSetData(p, "0");
  for (LPCSTR psz : {"KP_DEBUGJOBCODE", "KP_DEBUGPROCJOBCODE"})
    if (_scheduleparam* p = QVFixupParam(k, psz)) QVFixupSetData(p, "");
  struct Split {
    LPCSTR pszNew, pszOld;
    char cWanted;
  } const splits[] = {{"GT_RSCBARCNCTLNENB1", "GT_RSCBARCNCTLNENB", '1'},
                      {"GT_RSCBARCNCTLNENB2", "GT_RSCBARCNCTLNENB", '2'},
                      {"GT_RSCLOTSTARTCONSTLINE1", "GT_RSCLOTSTARTCONSTLINE", '1'},
                      {"GT_RSCLOTSTARTCONSTLINE2", "GT_RSCLOTSTARTCONSTLINE", '2'}};
  for (const Split& s : splits) {
    _scheduleparam* p = QVFixupParam(k, s.pszNew);
    if (!isA(p)) continue;
    const _scheduleparam* pOld = QVFixupParam(k, s.pszOld);
    QVFixupSetData(p, pOld && pOld->DATA[0] == s.cWanted ? "1" : "0");
  }
}

