// CQParamCheck.cpp - the walk over the groups and the rules of the checks on Apply.
#include "CQParamCheck.h"

#include <ctype.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <afxdisp.h>

#include "CQParamNode.h"
#include "QVParamsRes.h"

namespace {


// Group names in the order the walk compares them.
const UINT kRuleIds[] = {
    IDS_QVP_GRP_ORIGIN,      IDS_QVP_GRP_PLANSTART, IDS_QVP_GRP_PLANEND,   IDS_QVP_GRP_CONFIRMEND,
    IDS_QVP_GRP_TIMEBUCKET,  IDS_QVP_GRP_STOCK,     IDS_QVP_GRP_PEGGING,   IDS_QVP_GRP_TARGET,
    IDS_QVP_GRP_LOTSTART,    IDS_QVP_GRP_LOTEND,    IDS_QVP_GRP_LOTPRIORITY, IDS_QVP_GRP_TIMESCALE,
    IDS_QVP_GRP_SUMPERIOD,
};

// Chart names of the time-scale messages, by the text a key contains; the last one contained
// wins, none gives the first. Which charts keep their unit codes as stored (week 1, day 2,
// hour 3).
const struct {
  const char* pszPrefix;
  UINT nNameId;
  bool bStoredUnits;
} kCharts[] = {
    {"GT_RSC", 5920, false},  {"GT_LOT", 5921, false}, {"GT_LD", 5922, false},
    {"GT_STK", 5923, false},  {"GR_LST", 5924, true},  {"GR_LT", 5925, true},
    {"GR_TAI", 5926, true},   {"GR_GAI", 5927, false}, {"GT_ITEM", 8500, false},
    {"GR_STOCKF", 8600, false},
};

// Keys are compared exactly, case included, and the first match wins when a key occurs twice.
// Callers handle NULL themselves where a missing row must not read like an empty value.
const CQParameter* FindParam(CQParamNode* pGroup, LPCSTR pszKey) {
  for (POSITION pos = pGroup->GetFirstParameterPosition(); pos != NULL;) {
    const CQParameter* p = pGroup->GetNextParameter(pos);
    if (p->GetKey() == pszKey) return p;
  }
  return NULL;
}

// The value of the group's (first) parameter with the key; empty without one.
CString ValueOf(CQParamNode* pGroup, LPCSTR pszKey) {
  const CQParameter* p = FindParam(pGroup, pszKey);
  return p != NULL ? p->GetValue() : CString();
}

// A missing parameter reads as empty, so it equals neither "1" nor "0". A test for "1" therefore
// takes a missing switch as off, while a test for "0" takes it as on.
bool Is(CQParamNode* pGroup, LPCSTR pszKey, LPCSTR pszValue) { return ValueOf(pGroup, pszKey) == pszValue; }

// How a message names a parameter: its group's label and its own label as the planner sees
// them in the Parameter View (the key when the group lacks the row).
CString NameOf(CQParamNode* pGroup, LPCSTR pszKey) {
  const CQParameter* p = FindParam(pGroup, pszKey);
  CString s;
  s.Format("%s：「%s」", (LPCSTR)pGroup->Label(), p != NULL ? (LPCSTR)p->GetLabel() : pszKey);
  return s;
}

// Leading digits with an optional sign, as a whole number (none gives 0); a number beyond
// the range of int is held at its end.
long long ReadWhole(LPCSTR psz) {
  if (psz == NULL) return 0;
  while (*psz == ' ' || *psz == '\t') psz++;
  bool bNeg = false;
  if (*psz == '+' || *psz == '-') bNeg = (*psz++ == '-');
  long long n = 0;
  while (*psz >= '0' && *psz <= '9') {
    // Digits stop being added once n has passed INT_MAX, so n stays far inside long long however
    // long the text is. "3000000000" ends as 2147483647 and "-3000000000" as -2147483647, which is
    // why ReadInt can narrow the result without loss.
    if (n <= INT_MAX) n = n * 10 + (*psz - '0');
    psz++;
  }
  if (n > INT_MAX) n = INT_MAX;
  return bNeg ? -n : n;
}

int ReadInt(const CString& s) { return (int)ReadWhole(s); }

// Reads exactly nCount digits. The terminating zero is not a digit, so a short text ends the loop
// with false; nOut then holds only a partial number.
bool ReadDigits(LPCSTR p, int nCount, int& nOut) {
  nOut = 0;
  for (int i = 0; i < nCount; i++) {
    if (p[i] < '0' || p[i] > '9') return false;
    nOut = nOut * 10 + (p[i] - '0');
  }
  return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The fields of "YYYY/MM/DD hh:mm:ss" read at their fixed places; false when a place holds
// no digit, the text ends early or a field is out of its range.
bool ReadDateTimeFields(LPCSTR psz, struct tm& out) {
  // 19 is the length of the full form, so the seconds at places 17 and 18 exist before they are
  // read. Text after them is ignored.
  if (psz == NULL || strlen(psz) < 19) return false;
  int y, mo, d, h, mi, s;
  if (!ReadDigits(psz, 4, y) || !ReadDigits(psz + 5, 2, mo) || !ReadDigits(psz + 8, 2, d) ||
      !ReadDigits(psz + 11, 2, h) || !ReadDigits(psz + 14, 2, mi) || !ReadDigits(psz + 17, 2, s))
    return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mo < 1 || mo > 12 || d < 1) return false;
  // Days are checked here because _mktime64 would not refuse them: it turns 2023/02/29 into
  // 2023/03/01. With the leap day added, 2024/02/29 passes (28 + 1).
  if (d > kDays[mo - 1] + (mo == 2 && IsLeapYear(y) ? 1 : 0)) return false;
  if (h > 23 || mi > 59 || s > 59) return false;
  memset(&out, 0, sizeof(out));
  out.tm_year = y - 1900;
  out.tm_mon = mo - 1;
  out.tm_mday = d;
  out.tm_hour = h;
  out.tm_min = mi;
  out.tm_sec = s;
  // -1 lets the runtime decide whether daylight saving time applies on that date; a fixed 0 would
  // shift summer times by an hour.
  out.tm_isdst = -1;
  return true;
}

// Takes the calendar year and a month from 1 to 12, and gives -1 when the runtime cannot represent
// the time. Callers have to test for that before calculating with the result.
__time64_t MakeLocal(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  struct tm v;
  memset(&v, 0, sizeof(v));
  v.tm_year = nYear - 1900;
  v.tm_mon = nMonth - 1;
  v.tm_mday = nDay;
  v.tm_hour = nHour;
  v.tm_min = nMin;
  v.tm_sec = nSec;
  v.tm_isdst = -1;
  return _mktime64(&v);
}

// The -1 of a failed conversion is refused here too, so it is not turned into a date.
bool Local(__time64_t t, struct tm& out) { return t != -1 && _localtime64_s(&out, &t) == 0; }

// Goes through the local calendar fields because t counts seconds in UTC; cutting t to a multiple
// of 86400 would give midnight UTC instead of local midnight.
__time64_t StartOfDay(__time64_t t) {
  struct tm v;
  if (!Local(t, v)) return -1;
  return MakeLocal(v.tm_year + 1900, v.tm_mon + 1, v.tm_mday, 0, 0, 0);
}

}  // namespace

// The three flags start off, and the methods below only raise them, so what one walk has found
// stays in the object for its later groups.
CQParamCheck::CQParamCheck() : m_nLotPeriodSwitch(0), m_nLotPrioritySwitch(0), m_bPlanStartUnset(FALSE) {}

CQParamCheck::~CQParamCheck() {}

// Shows the message and gives 0, so a rule can end with "return Fail(...)". CheckGroups stops at
// the first 0, which limits a walk to one message.
int CQParamCheck::Fail(const CString& strText) {
  AfxMessageBox(strText, MB_OK);
  return 0;
}

int CQParamCheck::FailId(UINT nID) { return Fail(CString(LoadMessageText(nID))); }

int CQParamCheck::FailNoDateTime(const CString& strWhat) {
  CString s;
  s.Format(LoadMessageText(IDS_QVP_NOT_DATETIME), (LPCSTR)strWhat);
  return Fail(s);
}

// Groups are recognised by their label, compared with the string table's text for each id, so both
// must be in the same language. 0 means an ordinary group, into which CheckGroups descends.
UINT CQParamCheck::RuleOf(const CString& strLabel) {
  for (UINT nID : kRuleIds)
    if (LoadMessageText(nID) == strLabel) return nID;
  return 0;
}

// Walks the children in tree order and carries results forward in members: the origin feeds the
// plan start and the lot period start, the plan start feeds the plan end, and both feed the
// confirmation end. The target switches must be read before the lot groups, which are skipped
// while their switch is 0. Groups with a rule of their own are not descended into.
int CQParamCheck::CheckGroups(CQParamNode* pParent) {
  if (pParent == NULL) return 1;
  int nStockCalc = -1;  // no stock-constraint group yet at this level
  for (POSITION pos = pParent->GetFirstChildPosition(); pos != NULL;) {
    CQParamNode* pChild = pParent->GetNextChild(pos);
    int nResult = 1;
    switch (RuleOf(pChild->Label())) {
      case IDS_QVP_GRP_ORIGIN: nResult = CalcOrigin(pChild); break;
      case IDS_QVP_GRP_PLANSTART: nResult = CalcPlanStart(pChild); break;
      case IDS_QVP_GRP_PLANEND: nResult = CheckPlanEnd(pChild); break;
      case IDS_QVP_GRP_CONFIRMEND: nResult = CheckConfirmEnd(pChild); break;
      case IDS_QVP_GRP_TIMEBUCKET: nResult = CheckTimeBucket(pChild); break;
      case IDS_QVP_GRP_STOCK:
        nStockCalc = IsStockCalc(pChild);
        nResult = CheckStockConstraint(pChild, nStockCalc);
        break;
      // Pegging needs the stock calculation switch of a stock group met earlier under the same
      // parent; while nStockCalc is still -1 there is nothing to compare, and the group passes.
      case IDS_QVP_GRP_PEGGING: nResult = nStockCalc < 0 ? 1 : CheckPegging(pChild, nStockCalc); break;
      case IDS_QVP_GRP_TARGET: nResult = ReadTargetSwitches(pChild); break;
      case IDS_QVP_GRP_LOTSTART: nResult = m_nLotPeriodSwitch ? CalcLotPeriodStart(pChild) : 1; break;
      case IDS_QVP_GRP_LOTEND: nResult = m_nLotPeriodSwitch ? CheckLotPeriodEnd(pChild) : 1; break;
      case IDS_QVP_GRP_LOTPRIORITY: nResult = m_nLotPrioritySwitch ? CheckLotPriority(pChild) : 1; break;
      case IDS_QVP_GRP_TIMESCALE: nResult = CheckTimeScale(pChild); break;
      case IDS_QVP_GRP_SUMPERIOD: nResult = CheckSumPeriod(pChild); break;
      default: nResult = CheckGroups(pChild); break;
    }
    if (nResult != 1) return 0;
  }
  return 1;
}

// Only records the chosen origin and how a message names it. Whether it is a date-time shows when
// CalcPlanStart or CalcLotPeriodStart calculates from it.
int CQParamCheck::CalcOrigin(CQParamNode* pGroup) {
  const LPCSTR pszKey = Is(pGroup, "KP_KITENSEL", "1") ? "KP_KITENREADDTM" : "KP_KITENABSDTM";
  m_strOrigin = ValueOf(pGroup, pszKey);
  m_strOriginName = NameOf(pGroup, pszKey);
  return 1;
}

// An absolute start is kept as entered and parsed only in CheckPlanEnd, so its name is stored
// along with it for the message there.
int CQParamCheck::CalcPlanStart(CQParamNode* pGroup) {
  if (!Is(pGroup, "KP_STARTSEL", "1")) {
    m_strPlanStart = ValueOf(pGroup, "KP_STARTABSDTM");
    m_strPlanStartName = NameOf(pGroup, "KP_STARTABSDTM");
    return 1;
  }
  // A relative start is as good as the origin it is worked out from.
  m_strPlanStartName = m_strOriginName;
  // An origin left empty (a data-read time not filled in before the first read) leaves the
  // relative plan start unset rather than wrong: the rules after it have nothing to compare.
  CString strOrigin = m_strOrigin;
  strOrigin.Trim();
  if (strOrigin.IsEmpty()) {
    m_strPlanStart.Empty();
    // An empty start alone could also be an absolute one left blank, which CheckPlanEnd reports.
    // This flag marks the permitted case for CheckPlanEnd and CheckConfirmEnd.
    m_bPlanStartUnset = TRUE;
    return 1;
  }
  m_strPlanStart = CalcRelativeDate(m_strOrigin, ValueOf(pGroup, "KP_STARTOFSTMM"), ValueOf(pGroup, "KP_STARTOFSTWW"),
                                    ValueOf(pGroup, "KP_STARTOFSTDD"), ValueOf(pGroup, "KP_STARTOFSTHH"));
  return m_strPlanStart.IsEmpty() ? FailNoDateTime(m_strOriginName) : 1;
}

int CQParamCheck::CheckPlanEnd(CQParamNode* pGroup) {
  COleDateTime start, end;
  if (m_bPlanStartUnset) {
    // Without a start an end relative to it is unset too; an absolute end must still be a
    // date-time when it is given.
    if (Is(pGroup, "KP_ENDSEL", "1")) return 1;
    const CString strEnd = ValueOf(pGroup, "KP_ENDABSDTM");
    if (!strEnd.IsEmpty() && !end.ParseDateTime(strEnd)) return FailNoDateTime(NameOf(pGroup, "KP_ENDABSDTM"));
    m_strPlanEnd = strEnd;
    return 1;
  }
  if (!start.ParseDateTime(m_strPlanStart)) return FailNoDateTime(m_strPlanStartName);
  CString strEnd;
  if (Is(pGroup, "KP_ENDSEL", "1")) {
    strEnd = CalcRelativeDate(m_strPlanStart, ValueOf(pGroup, "KP_ENDOFSTMM"), ValueOf(pGroup, "KP_ENDOFSTWW"),
                              ValueOf(pGroup, "KP_ENDOFSTDD"), ValueOf(pGroup, "KP_ENDOFSTHH"));
    if (strEnd.IsEmpty()) return FailNoDateTime(NameOf(pGroup, "KP_ENDSEL"));
  } else {
    strEnd = ValueOf(pGroup, "KP_ENDABSDTM");
  }
  // Text order equals time order because the fields run from year to second with fixed widths:
  // "2024/04/01 00:00:00" sorts after "2024/03/31 23:00:00". The end must be strictly later. An
  // empty end sorts first and so gets the order message, not the date-time one.
  if (!(strcmp(strEnd, m_strPlanStart) > 0)) return FailId(IDS_QVP_PLANEND_ORDER);
  if (!end.ParseDateTime(strEnd)) return FailNoDateTime(NameOf(pGroup, "KP_ENDABSDTM"));
  // The span must stay below 2147483647 seconds, about 24855 days or 68 years.
  if ((end - start).GetTotalSeconds() >= 2147483647.0) {
    CString s;
    s.Format(LoadMessageText(IDS_QVP_SPAN_TOO_LONG), (LPCSTR)NameOf(pGroup, Is(pGroup, "KP_ENDSEL", "1") ? "KP_ENDSEL" : "KP_ENDABSDTM"));
    return Fail(s);
  }
  // Stored only after the order, format and length tests, so CheckConfirmEnd can use it as the
  // upper limit.
  m_strPlanEnd = strEnd;
  return 1;
}

// Works from the plan start and plan end left by the two rules before it. A missing KP_CNFRMENB
// counts as enabled.
int CQParamCheck::CheckConfirmEnd(CQParamNode* pGroup) {
  if (Is(pGroup, "KP_CNFRMENB", "0")) return 1;
  // No plan period to hold the confirmation end.
  if (m_bPlanStartUnset) return 1;
  CString strEnd;
  if (Is(pGroup, "KP_CNFRMSEL", "1")) {
    strEnd = CalcRelativeDate(m_strPlanStart, ValueOf(pGroup, "KP_CNFRMOFSTMM"), ValueOf(pGroup, "KP_CNFRMOFSTWW"),
                              ValueOf(pGroup, "KP_CNFRMOFSTDD"), ValueOf(pGroup, "KP_CNFRMOFSTHH"));
    if (strEnd.IsEmpty()) return FailNoDateTime(NameOf(pGroup, "KP_CNFRMSEL"));
  } else {
    strEnd = ValueOf(pGroup, "KP_CNFRMABSDTM");
  }
  // Both limits are included: a confirmation end equal to the plan start or to the plan end
  // passes.
  if (strcmp(m_strPlanStart, strEnd) <= 0 && strcmp(strEnd, m_strPlanEnd) <= 0) return 1;
  return FailId(IDS_QVP_CONFIRM_OUTSIDE);
}

int CQParamCheck::CheckTimeBucket(CQParamNode* pGroup) {
  if (Is(pGroup, "KP_TIMEBKTENB", "0")) return 1;
  CString strSep = ValueOf(pGroup, "KP_TIMEBKTPATSEP");
  // A separator made only of blanks counts as none.
  strSep.Trim();
  return strSep.IsEmpty() ? FailId(IDS_QVP_TIMEBUCKET_NOSEP) : 1;
}

int CQParamCheck::IsStockCalc(CQParamNode* pGroup) { return Is(pGroup, "KP_STOCKCALENB", "1") ? 1 : 0; }

int CQParamCheck::CheckStockConstraint(CQParamNode* pGroup, int bStockCalc) {
  const CQParameter* p = FindParam(pGroup, "KP_STOCKCNDENB");
  // A missing row counts as switched on, so the stock calculation is required unless the value is
  // exactly "0".
  const bool bOn = p == NULL || p->GetValue() != "0";
  return bOn && !bStockCalc ? FailId(IDS_QVP_STOCK_NOCALC) : 1;
}

int CQParamCheck::CheckPegging(CQParamNode* pGroup, int bStockCalc) {
  const CQParameter* p = FindParam(pGroup, "KP_PEGGING");
  const bool bOn = p == NULL || p->GetValue() != "0";
  return bOn && !bStockCalc ? FailId(IDS_QVP_PEGGING_NOCALC) : 1;
}

int CQParamCheck::ReadTargetSwitches(CQParamNode* pGroup) {
  if (Is(pGroup, "KP_OBJSELLSTENB", "1")) m_nLotPeriodSwitch = 1;
  if (Is(pGroup, "KP_OBJSELPRIENB", "1")) m_nLotPrioritySwitch = 1;
  return 1;
}

int CQParamCheck::CalcLotPeriodStart(CQParamNode* pGroup) {
  m_strLotPeriodStart = ValueOf(pGroup, "KP_OBJSELLSTABSDTM_S");
  if (!Is(pGroup, "KP_OBJSELLSTSEL_S", "1")) return 1;
  m_strLotPeriodStart =
      CalcRelativeDate(m_strOrigin, ValueOf(pGroup, "KP_OBJSELLSTOFSTMM_S"), ValueOf(pGroup, "KP_OBJSELLSTOFSTWW_S"),
                       ValueOf(pGroup, "KP_OBJSELLSTOFSTDD_S"), ValueOf(pGroup, "KP_OBJSELLSTOFSTHH_S"));
  // The origin's name is empty when no origin group came before this one; the message then names
  // this group's own selector.
  return m_strLotPeriodStart.IsEmpty() ? FailNoDateTime(m_strOriginName.IsEmpty() ? NameOf(pGroup, "KP_OBJSELLSTSEL_S")
                                                                               : m_strOriginName)
                                        : 1;
}

int CQParamCheck::CheckLotPeriodEnd(CQParamNode* pGroup) {
  CString strEnd;
  if (Is(pGroup, "KP_OBJSELLSTSEL_E", "1")) {
    bool bAnyOffset = false;
    for (POSITION pos = pGroup->GetFirstParameterPosition(); pos != NULL;) {
      const CQParameter* p = pGroup->GetNextParameter(pos);
      // The 14 characters cover the common beginning of the month, week, day and hour offset keys,
      // so one loop tests all four.
      if (strncmp(p->GetKey(), "KP_OBJSELLSTOF", 14) == 0 && ReadInt(p->GetValue()) != 0) bAnyOffset = true;
    }
    // With all offsets zero CalcRelativeDate would return the start unchanged, and the order test
    // below would accept it because it allows equality. Negative offsets get past this point and
    // are left to that test.
    if (!bAnyOffset) return FailId(IDS_QVP_LOTEND_NOOFFSET);
    strEnd = CalcRelativeDate(m_strLotPeriodStart, ValueOf(pGroup, "KP_OBJSELLSTOFSTMM_E"),
                              ValueOf(pGroup, "KP_OBJSELLSTOFSTWW_E"), ValueOf(pGroup, "KP_OBJSELLSTOFSTDD_E"),
                              ValueOf(pGroup, "KP_OBJSELLSTOFSTHH_E"));
    if (strEnd.IsEmpty()) return FailNoDateTime(NameOf(pGroup, "KP_OBJSELLSTSEL_E"));
  } else {
    strEnd = ValueOf(pGroup, "KP_OBJSELLSTABSDTM_E");
  }
  return strcmp(strEnd, m_strLotPeriodStart) < 0 ? FailId(IDS_QVP_LOTEND_ORDER) : 1;
}

int CQParamCheck::CheckLotPriority(CQParamNode* pGroup) {
  const int nStart = ReadInt(ValueOf(pGroup, "KP_OBJSELPRILOTS"));
  const int nEnd = ReadInt(ValueOf(pGroup, "KP_OBJSELPRILOTE"));
  // The end must be strictly greater. Missing or non-numeric values read as 0, so two empty fields
  // fail.
  return nEnd > nStart ? 1 : FailId(IDS_QVP_LOTPRIORITY_ORDER);
}

// Collects the units and intervals of both scale rows by what the keys contain, and tells the
// chart from the last key. In the common numbering a larger unit has a smaller number, so the
// upper row may not have the higher one; with equal units its interval may not be the smaller.
int CQParamCheck::CheckTimeScale(CQParamNode* pGroup) {
  int nUp = 0, nDown = 0, nUpInt = 0, nDownInt = 0;
  CString strLastKey;
  for (POSITION pos = pGroup->GetFirstParameterPosition(); pos != NULL;) {
    const CQParameter* p = pGroup->GetNextParameter(pos);
    const CString& key = p->GetKey();
    if (key.Find("UPUNITSEL") >= 0) nUp = ReadInt(p->GetValue());
    if (key.Find("DOWNUNITSEL") >= 0) nDown = ReadInt(p->GetValue());
    if (key.Find("UPINT") >= 0) nUpInt = ReadInt(p->GetValue());
    if (key.Find("DOWNINT") >= 0) nDownInt = ReadInt(p->GetValue());
    strLastKey = key;
  }
  int nChart = 0;
  for (int i = 0; i < int(sizeof(kCharts) / sizeof(kCharts[0])); i++)
    if (strLastKey.Find(kCharts[i].pszPrefix) >= 0) nChart = i;
  if (!kCharts[nChart].bStoredUnits) {
    // Upper list: year 1, month 2, day 3, week 4, hour 5, minute 6; lower list: month 1,
    // day 2, week 3, hour 4, minute 5. Both onto year 1, month 2, week 3, day 4, hour 5,
    // minute 6.
    nDown += 1;
    // 7 - n swaps 3 and 4. Upper day 3 becomes 4; lower week 3 becomes 4 by the step above and
    // then 3. 4 > 3, so days above weeks are refused.
    if (nUp == 3 || nUp == 4) nUp = 7 - nUp;
    if (nDown == 3 || nDown == 4) nDown = 7 - nDown;
  }
  UINT nText = 0;
  if (nUp > nDown)
    nText = IDS_QVP_TIMESCALE_UNIT;
  else if (nUp == nDown && nUpInt < nDownInt)
    nText = IDS_QVP_TIMESCALE_INTERVAL;
  if (nText == 0) return 1;
  CString strMessage = LoadMessageText(kCharts[nChart].nNameId);
  strMessage += LoadMessageText(nText);
  return Fail(strMessage);
}

int CQParamCheck::CheckSumPeriod(CQParamNode* pGroup) {
  const CQParameter* pEnd = FindParam(pGroup, "GR_PAENDSEL");
  // A missing end selector is treated like "1"; the rule fails only when the start selector is "0"
  // as well.
  if (pEnd != NULL && pEnd->GetValue() != "1") return 1;
  return Is(pGroup, "GR_PASTARTSEL", "0") ? FailId(IDS_QVP_SUMPERIOD_NOSTART) : 1;
}

BOOL CQParamCheck::IsDateTimeText(LPCSTR pszText) {
  struct tm v;
  if (!ReadDateTimeFields(pszText, v)) return FALSE;
  // Valid fields can still lie outside what the runtime can represent, such as a year before 1970.
  return _mktime64(&v) != -1;
}

// Applies months, weeks, days and hours in that order, each to the result of the one before. A
// zero offset skips its step, including the cut to the start of the month, week or day, so all
// zeros return the base unchanged. Any failure gives an empty string.
CString CQParamCheck::CalcRelativeDate(LPCSTR pszBase, LPCSTR pszMonths, LPCSTR pszWeeks, LPCSTR pszDays,
                                       LPCSTR pszHours) {
  struct tm v;
  if (!ReadDateTimeFields(pszBase, v)) return CString();
  __time64_t t = _mktime64(&v);
  if (t == -1) return CString();
  const long long nMonths = ReadWhole(pszMonths);
  const long long nWeeks = ReadWhole(pszWeeks);
  const long long nDays = ReadWhole(pszDays);
  const long long nHours = ReadWhole(pszHours);
  struct tm cur;
  if (nMonths != 0) {
    if (!Local(t, cur)) return CString();
    // Months are counted from year 0, so year changes need no special case. 2024/03/15 with -3
    // months gives 2024 * 12 + 2 - 3 = 24287, which is year 2023 and remainder 11: 2023/12/01
    // 00:00:00.
    const long long nIndex = (long long)(cur.tm_year + 1900) * 12 + cur.tm_mon + nMonths;
    const long long nYear = nIndex >= 0 ? nIndex / 12 : -((-nIndex + 11) / 12);
    // Checked before the year is narrowed to int, as an offset may be as large as INT_MAX.
    if (nYear < 1970 || nYear > 3000) return CString();
    t = MakeLocal((int)nYear, (int)(nIndex - nYear * 12) + 1, 1, 0, 0, 0);
  }
  if (nWeeks != 0) {
    if (!Local(t, cur)) return CString();
    t = StartOfDay(t);
    if (t == -1) return CString();
    // Steps back to the Sunday that begins the week, then moves by whole weeks. Friday 2024/03/15
    // (tm_wday 5) with 1 week goes to 03/10 and on to 2024/03/17.
    t = t - (long long)cur.tm_wday * 86400 + nWeeks * 604800;
  }
  if (nDays != 0) {
    t = StartOfDay(t);
    if (t == -1) return CString();
    t += nDays * 86400;
  }
  // Hours do not cut anything off, so minutes and seconds of the base survive when only hours are
  // given.
  if (nHours != 0) t += nHours * 3600;
  if (!Local(t, cur)) return CString();
  char buf[32];
  if (strftime(buf, sizeof(buf), "%Y/%m/%d %H:%M:%S", &cur) == 0) return CString();
  return CString(buf);
}

bool CQParamCheck::CheckInvariants() const {
  bool ok = QV_CHECK((m_nLotPeriodSwitch == 0 || m_nLotPeriodSwitch == 1) && "C1");
  // The check stands before "&& ok" so that it runs even after an earlier one has failed.
  ok = QV_CHECK((m_nLotPrioritySwitch == 0 || m_nLotPrioritySwitch == 1) && "C1") && ok;
  // An empty plan end means none has been accepted yet. When the plan start is unset its text is
  // empty, and any filled end still compares greater.
  if (!m_strPlanEnd.IsEmpty()) {
    COleDateTime end;
    ok = QV_CHECK(end.ParseDateTime(m_strPlanEnd) && strcmp(m_strPlanEnd, m_strPlanStart) > 0 && "C2") && ok;
  }
  return ok;
}
