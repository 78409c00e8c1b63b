// QVPlanDialogRules.h - what the plan edit dialogs decide from the planner's entries, apart
// from their windows: the confirm value a job's letter opens with, the date-time texts the
// dialogs exchange with their callers, the refusals of OK, the quantity text rule, the split
// into parts and the rounding of an actual result.
//
// Design note
//   Every check returns a refusal: the message to show (0 when accepted) and the control
//   that receives the focus. The dialogs show the message and stay open; the callers of the
//   dialogs read only accepted entries.
//   Invariants:
//   1. A date-time text of a dialog is "yyyy/MM/dd HH:mm:ss"; the text handed back to the
//      caller is the 14 digits of year, month, day, hour, minute and second. Texts of any
//      other form are refused, never read past their end.
//   2. The parts of a split add up to the plan quantity: part 1 is always the remainder.
#pragma once

#include <afx.h>
#include <afxdisp.h>

#include <vector>

struct QVDialogRefusal {
  UINT nMessage = 0;  // string id of the message, 0 when accepted
  UINT nFocus = 0;    // control id to focus
  bool Accepted() const { return nMessage == 0; }
};

// The confirm value the plan edit dialog starts from: the letter read as a hex digit ('U'
// is 8; 0 and 8 both give 8); with a target resource any internal value becomes 15, so that
// a move opens with every box checked.
int PlanEditConfirmValue(char chLetter, BOOL bHasTarget);

// "yyyy/MM/dd HH:mm:ss" -> "yyyyMMddHHmmss"; "" for a text of another form.
CString DateTimeTextTo14(LPCSTR pszText);
// "yyyyMMddHHmmss" -> "yyyy/MM/dd HH:mm:ss"; "" for a text of another form.
CString Text14ToDateTimeText(LPCSTR psz14);
// Reads a dialog text or a 14-digit text; FALSE for an empty or malformed text or one that
// names no date.
BOOL ParseDateTimeText(LPCSTR pszText, COleDateTime& value);
BOOL Parse14(LPCSTR psz14, COleDateTime& value);
// A 64-bit local time as a 14-digit text and back (0 for a malformed text).
CString TimeTo14(__time64_t t);
__time64_t Time14ToTime(LPCSTR psz14);

// OK of the plan edit dialog (119). nMode: 0 change, 1 move, 2 times locked, 3 end-time
// change, 4 sub-resource move.
QVDialogRefusal CheckPlanEditOk(BOOL bComboEnabled, LPCSTR pszCombo, LPCSTR pszStart, LPCSTR pszEnd, int nMode,
                                BOOL bEndEnabled);

// A quantity text of the quantity dialog (183): digits with at most one decimal point,
// no sign; empty allowed.
BOOL IsPlanQtyText(LPCSTR pszText);

// A resource entry "code | combination | name": the code before the first " | ", the
// combination number between the first and the second (0 without a second separator).
void SplitResourceEntry(LPCSTR pszText, CString& strCode, int& nCombination);

// The split dialog (124): ten parts, part 1 (index 0) the remainder.
enum { QV_SPLIT_PARTS = 10 };
// A part rounded to three decimals the way the dialog shows it ("%.3f" read back).
double RoundSplitPart(double dPart);
// Part 1 as plan quantity - parts 2 to 10.
double SplitRemainder(double dPlan, const double* pParts);
// OK's refusals: 6700 when the parts do not add up to the plan, 6701 for a negative part.
// The focus is the index of the part (0 = part 1).
QVDialogRefusal CheckSplitParts(double dPlan, const double* pParts, int* pnFocusPart);
// The non-zero parts in order, which the engine receives; fewer than two mean no split.
std::vector<double> SplitPartsForEngine(const double* pParts);

// The result dialog (121): OK's refusals over the three date-time texts ("" when empty).
QVDialogRefusal CheckResultTimes(LPCSTR pszUpdate, LPCSTR pszStart, LPCSTR pszEnd);
// A result quantity rounded to two decimals ("%.2f" read back).
double RoundResultQty(double dQty);
// Status codes 'N', 'C', 'E' and the message ids of their texts.
UINT ResultStatusTextId(char chCode);
char ResultStatusFromText(LPCSTR pszText);
