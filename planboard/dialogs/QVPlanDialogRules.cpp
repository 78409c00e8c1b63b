// QVPlanDialogRules.cpp - decisions of the plan edit dialogs (see QVPlanDialogRules.h).
#include "QVPlanDialogRules.h"
#include "AfxDateText.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "QVJobConfirm.h"
#include "QVPlanBoardRes.h"
#include "QVTextChecks.h"

namespace {
// Reads nCount digits at p; -1 when one is not a digit.
int PlanRulesDigits(LPCSTR p, int nCount) {
  int n = 0;
  for (int i = 0; i < nCount; ++i) {
    // A terminating NUL is not a digit either, so a text that ends early stops the loop here
    // before anything behind its end is read.
    if (p[i] < '0' || p[i] > '9') return -1;
    n = n * 10 + (p[i] - '0');
  }
  return n;
}

// The six fields of a text, read at the given offsets; FALSE when a field is not digits.
BOOL PlanRulesFields(LPCSTR p, const int* pOffsets, int* pFields) {
  // The widths belong to year, month, day, hour, minute and second. Both offset tables below keep
  // that order, so one reader serves the separated and the 14-digit form.
  static const int kWidths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    pFields[i] = PlanRulesDigits(p + pOffsets[i], kWidths[i]);
    if (pFields[i] < 0) return FALSE;
  }
  return TRUE;
}

// Checks length and separators only; the digits are left to PlanRulesFields. The length test has
// to stand before the index tests, because it makes the fixed positions up to 16 valid.
BOOL PlanRulesIsDialogText(LPCSTR p) {
  return p != NULL && strlen(p) == 19 && p[4] == '/' && p[7] == '/' && p[10] == ' ' && p[13] == ':' && p[16] == ':';
}

BOOL PlanRulesIs14(LPCSTR p) {
  if (p == NULL || strlen(p) != 14) return FALSE;
  for (int i = 0; i < 14; ++i)
    if (p[i] < '0' || p[i] > '9') return FALSE;
  return TRUE;
}

// In "2024/03/05 07:08:09" the month starts at 5 and the hour at 11, one place behind the
// separator in front of each.
const int kPlanRulesDialogOffsets[6] = {0, 5, 8, 11, 14, 17};
const int kPlanRules14Offsets[6] = {0, 4, 6, 8, 10, 12};

// The caller's value is written only on success, so after FALSE it still holds what it held
// before.
BOOL PlanRulesMakeDate(const int* f, COleDateTime& value) {
  COleDateTime v(f[0], f[1], f[2], f[3], f[4], f[5]);
  if (v.GetStatus() != COleDateTime::valid) return FALSE;
  // The automation date carries an impossible day into the next month; the dialogs refuse it.
  if (v.GetYear() != f[0] || v.GetMonth() != f[1] || v.GetDay() != f[2]) return FALSE;
  value = v;
  return TRUE;
}

// NULL and "" both count as no entry; a text of blanks counts as an entry.
bool PlanRulesEmpty(LPCSTR p) { return p == NULL || *p == '\0'; }
}  // namespace

int PlanEditConfirmValue(char chLetter, BOOL bHasTarget) {
  int nValue = ConfirmEditValue(chLetter);
  // With a target 9 becomes 15 while 7 stays 7; without one the value passes through unchanged.
  if (bHasTarget && nValue > 7) nValue = 15;
  return nValue;
}

// Only the form is checked here, not the calendar: "2024/02/31 00:00:00" still gives
// "20240231000000". ParseDateTimeText is the one that also refuses impossible dates.
CString DateTimeTextTo14(LPCSTR pszText) {
  int f[6];
  if (!PlanRulesIsDialogText(pszText) || !PlanRulesFields(pszText, kPlanRulesDialogOffsets, f)) return CString();
  CString str;
  str.Format("%04d%02d%02d%02d%02d%02d", f[0], f[1], f[2], f[3], f[4], f[5]);
  return str;
}

CString Text14ToDateTimeText(LPCSTR psz14) {
  int f[6];
  if (!PlanRulesIs14(psz14) || !PlanRulesFields(psz14, kPlanRules14Offsets, f)) return CString();
  CString str;
  str.Format("%04d/%02d/%02d %02d:%02d:%02d", f[0], f[1], f[2], f[3], f[4], f[5]);
  return str;
}

BOOL ParseDateTimeText(LPCSTR pszText, COleDateTime& value) {
  int f[6];
  if (!PlanRulesIsDialogText(pszText) || !PlanRulesFields(pszText, kPlanRulesDialogOffsets, f)) return FALSE;
  return PlanRulesMakeDate(f, value);
}

BOOL Parse14(LPCSTR psz14, COleDateTime& value) {
  int f[6];
  if (!PlanRulesIs14(psz14) || !PlanRulesFields(psz14, kPlanRules14Offsets, f)) return FALSE;
  return PlanRulesMakeDate(f, value);
}

CString TimeTo14(__time64_t t) {
  struct tm tmLocal;
  // Zero is an ordinary time here and gives the local text of the epoch. Callers for whom 0 means
  // "no time" must test for it first, as PresetTimeText does.
  if (t < 0 || _localtime64_s(&tmLocal, &t) != 0) return CString();
  CString str;
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  str.Format("%04d%02d%02d%02d%02d%02d", tmLocal.tm_year + 1900, tmLocal.tm_mon + 1, tmLocal.tm_mday, tmLocal.tm_hour,
             tmLocal.tm_min, tmLocal.tm_sec);
  return str;
}

__time64_t Time14ToTime(LPCSTR psz14) {
  COleDateTime v;
  // Parse14 also refuses impossible dates, so 0 stands for a malformed text and for a day that
  // does not exist; a negative conversion result is folded into the same 0 below.
  if (!Parse14(psz14, v)) return 0;
  __time64_t t = AfxLocalTime64(v.GetYear(), v.GetMonth(), v.GetDay(), v.GetHour(), v.GetMinute(), v.GetSecond());
  return t < 0 ? 0 : t;
}

// The first failing test decides the single message and focus, so the order runs resource, start,
// end, then their relation. The comparison comes last because it needs both texts filled in.
QVDialogRefusal CheckPlanEditOk(BOOL bComboEnabled, LPCSTR pszCombo, LPCSTR pszStart, LPCSTR pszEnd, int nMode,
                                BOOL bEndEnabled) {
  QVDialogRefusal r;
  if (bComboEnabled && PlanRulesEmpty(pszCombo)) {
    r.nMessage = IDS_QPB_PE_NO_RESOURCE;
    r.nFocus = IDC_QPB_PE_RESOURCE;
  } else if (PlanRulesEmpty(pszStart)) {
    r.nMessage = IDS_QPB_PE_NO_START;
    r.nFocus = IDC_QPB_PE_START;
  } else if (PlanRulesEmpty(pszEnd)) {
    r.nMessage = IDS_QPB_PE_NO_END;
    r.nFocus = IDC_QPB_PE_END;
  } else if ((nMode == 0 || nMode == 3) && bEndEnabled && strcmp(pszStart, pszEnd) >= 0) {
    r.nMessage = IDS_QPB_PE_END_ORDER;
    r.nFocus = IDC_QPB_PE_END;
  }
  return r;
}

// NULL is checked as "", so it gets the same answer as an empty field.
BOOL IsPlanQtyText(LPCSTR pszText) { return IsNumberText(pszText != NULL ? pszText : "", FALSE, TRUE) != 0; }

void SplitResourceEntry(LPCSTR pszText, CString& strCode, int& nCombination) {
  static const char kSep[] = " | ";
  CString strText = pszText != NULL ? pszText : "";
  int nFirst = strText.Find(kSep);
  nCombination = 0;
  if (nFirst < 0) {
    strCode = strText;
    return;
  }
  strCode = strText.Left(nFirst);
  // Skips the three characters of the separator. "R1 | 3 | Lathe" leaves "3 | Lathe", whose text
  // before the next separator gives 3; for "R1 | 3" no second separator is found and the number
  // stays 0.
  CString strRest = strText.Mid(nFirst + 3);
  int nSecond = strRest.Find(kSep);
  if (nSecond >= 0) nCombination = atoi(strRest.Left(nSecond));
}

double RoundSplitPart(double dPart) {
  char sz[64];
  // Up to this limit "%.3f" needs at most 21 characters plus the NUL, well within the buffer.
  // Larger and non-finite values are returned unrounded.
  if (!isfinite(dPart) || fabs(dPart) > 1e15) return dPart;
  snprintf(sz, sizeof sz, "%.3f", dPart);
  return atof(sz);
}

double SplitRemainder(double dPlan, const double* pParts) {
  double dSum = 0;
  // Starts at index 1 because part 1 is the result, not an input. A plan of 100 with 30 and 20
  // entered gives 50; entries above the plan give a negative remainder, which CheckSplitParts
  // refuses.
  for (int i = 1; i < QV_SPLIT_PARTS; ++i) dSum += pParts[i];
  return dPlan - dSum;
}

QVDialogRefusal CheckSplitParts(double dPlan, const double* pParts, int* pnFocusPart) {
  QVDialogRefusal r;
  double dSum = 0;
  for (int i = 0; i < QV_SPLIT_PARTS; ++i) dSum += pParts[i];
  int nFocus = -1;
  // Part 1 is the remainder, so the sum differs from the plan only by the rounding of the
  // additions: compare at the precision the parts are entered in.
  if (!(fabs(dSum - dPlan) < 0.0005)) {
    r.nMessage = IDS_QPB_SP_MISMATCH;
    nFocus = 0;
  } else {
    // Reached only when the sum fits. The loop stops at the first negative part, so 120, -20
    // reports index 1.
    for (int i = 0; i < QV_SPLIT_PARTS && nFocus < 0; ++i)
      if (pParts[i] < 0) nFocus = i;
    if (nFocus >= 0) r.nMessage = IDS_QPB_SP_NEGATIVE;
  }
  // The part index goes out through this pointer, with -1 for accepted; the refusal's own nFocus
  // stays 0 because no control id is known here.
  if (pnFocusPart != NULL) *pnFocusPart = nFocus;
  return r;
}

// Positions are not kept: 40, 0, 60 becomes {40, 60}. Negative parts would pass, so
// CheckSplitParts has to run first.
std::vector<double> SplitPartsForEngine(const double* pParts) {
  std::vector<double> parts;
  for (int i = 0; i < QV_SPLIT_PARTS; ++i)
    if (pParts[i] != 0) parts.push_back(pParts[i]);
  return parts;
}

QVDialogRefusal CheckResultTimes(LPCSTR pszUpdate, LPCSTR pszStart, LPCSTR pszEnd) {
  QVDialogRefusal r;
  if (PlanRulesEmpty(pszUpdate)) {
    r.nMessage = IDS_QPB_RE_NO_UPDATE;
    r.nFocus = IDC_QPB_RE_UPDATE;
  } else if (PlanRulesEmpty(pszStart)) {
    r.nMessage = IDS_QPB_RE_NO_START;
    r.nFocus = IDC_QPB_RE_START;
  } else if (PlanRulesEmpty(pszEnd)) {
    r.nMessage = IDS_QPB_RE_NO_END;
    r.nFocus = IDC_QPB_RE_END;
  } else if (strcmp(pszStart, pszEnd) > 0) {
    r.nMessage = IDS_QPB_RE_END_ORDER;
    r.nFocus = IDC_QPB_RE_START;
  }
  return r;
}

double RoundResultQty(double dQty) {
  char sz[64];
  // The same guard as in RoundSplitPart: the limit keeps the printed text within the buffer, and
  // other values come back as they are.
  if (!isfinite(dQty) || fabs(dQty) > 1e15) return dQty;
  snprintf(sz, sizeof sz, "%.2f", dQty);
  return atof(sz);
}

// Any code other than 'C' and 'E' gets the text of 'N'.
UINT ResultStatusTextId(char chCode) {
  if (chCode == 'C') return IDS_QPB_RE_STATUS_C;
  if (chCode == 'E') return IDS_QPB_RE_STATUS_E;
  return IDS_QPB_RE_STATUS_N;
}

char ResultStatusFromText(LPCSTR pszText) {
  const char codes[3] = {'N', 'C', 'E'};
  // Compares with the loaded resource strings, so the text must be exactly what
  // ResultStatusTextId's string shows. NULL and unknown texts match nothing and end as 'N'.
  for (char c : codes) {
    CString str;
    str.LoadString(ResultStatusTextId(c));
    if (pszText != NULL && str == pszText) return c;
  }
  return 'N';
}
