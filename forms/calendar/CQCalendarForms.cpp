// CQCalendarForms.cpp - the shift, base calendar and detailed calendar forms: column tables,
// cell rules, choice lists, update hints, jump entries and the detailed calendar's check.
#include "CQCalendarForms.h"

#include <stddef.h>
#include <string.h>

#include <afxdisp.h>

#include "CQGridCtl.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormCellExtras.h"
#include "QVRecords.h"

namespace {

// The view kinds whose applied data the calendar forms list (K3): resources, shifts.
const UINT kCalendarSources[] = {32788, 32892};

// One table serves both the base and the detailed calendar, although the shift code stands in
// column 2 of the first and column 4 of the second: the rules carry titles, not column numbers.
const QVJumpRule g_calendarJumps[] = {
    {8102, "資源ｺｰﾄﾞ", 32930, 0, NULL},
    {8110, "勤務ｺｰﾄﾞ", 32931, 0, NULL},
};

// ---- shifts

_formcolumn g_shiftColumns[] = {
    QV_FORM_COL(_shifts, SHIFTCODE, QVCOL_TEXT, 16, QVKEY_START, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_shifts, SHIFTGROUPCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_COL(_shifts, SHIFTSTARTTIME, QVCOL_TEXT, 5, QVKEY_NONE, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_shifts, SHIFTENDTIME, QVCOL_TEXT, 5, QVKEY_NONE, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_shifts, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_shifts, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_shifts, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_shifts, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
// The extra 1 is the closing QV_FORM_COLUMNS_END entry, so a column added to the table without a
// change of COLUMNS stops the build.
static_assert(QV_FORM_COUNT(g_shiftColumns) == CQShiftF::COLUMNS + 1, "8 columns");
// Columns count from 1, as in the grid: 3 is the start time and 4 the end time. QVApplyCellExtras
// gets no count, so the entry with column 0 has to stay last.
const QVCellExtra g_shiftTimes[] = {{3, "HH:mm", NULL, NULL}, {4, "HH:mm", NULL, NULL}, {0, NULL, NULL, NULL}};
const QVJumpRule g_shiftJumps[] = {{8110, "勤務ｺｰﾄﾞ", 32931, 0, NULL}};
// One buffer at file level, bound by the constructor and so shared by every instance of the form.
// Its contents belong to no single form and should not be relied on between calls.
_shifts g_shiftBuffer;

// ---- base calendar

_formcolumn g_baseCalendarColumns[] = {
    QV_FORM_COL(_basecalendar, RESCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_basecalendar, SHIFTCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    // No weekday for a new row: the planner chooses both ends of the range.
    QV_FORM_COL(_basecalendar, STARTDAYOFWEEK, QVCOL_TEXT, 2, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_basecalendar, ENDDAYOFWEEK, QVCOL_TEXT, 2, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_basecalendar, QTY, QVCOL_DOUBLE, 4, QVKEY_NONE, 1, 0, QVDEF_NUMBER, 1, ""),
    QV_FORM_PLAIN(_basecalendar, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_basecalendar, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_basecalendar, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_basecalendar, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_baseCalendarColumns) == CQBaseCalendarF::COLUMNS + 1, "9 columns");
// Columns 3 and 4 get the weekday names when the first form is constructed.
QVCellRule g_baseCalendarRules[] = {
    QV_FORM_LIST(1),
    QV_FORM_LIST(2),
    QV_FORM_FIXED(3, NULL),
    QV_FORM_FIXED(4, NULL),
    QV_FORM_RULES_END,
};
_basecalendar g_baseCalendarBuffer;

// ---- detailed calendar

_formcolumn g_optionCalendarColumns[] = {
    QV_FORM_COL(_optioncalendar, RESCODE, QVCOL_TEXT, 16, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_optioncalendar, STARTDATETIME, QVCOL_DATETIME, 19, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_COL(_optioncalendar, ENDDATETIME, QVCOL_DATETIME, 19, QVKEY_APPEND, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_optioncalendar, SHIFTCODE, QVCOL_TEXT, 16, 0),
    QV_FORM_COL(_optioncalendar, QTY, QVCOL_DOUBLE, 7, QVKEY_NONE, 1, 0, QVDEF_NONE, 0, ""),
    QV_FORM_PLAIN(_optioncalendar, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_FORM_PLAIN(_optioncalendar, EXTEND, QVCOL_TEXT, 32, 1),
    QV_FORM_PLAIN(_optioncalendar, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_FORM_PLAIN(_optioncalendar, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_FORM_COLUMNS_END,
};
static_assert(QV_FORM_COUNT(g_optionCalendarColumns) == CQOptionCalendarF::COLUMNS + 1, "9 columns");
// These two rules carry no texts of their own; LoadCellStyle supplies the resource list for column
// 1 and the shift list for column 4.
const QVCellRule g_optionCalendarRules[] = {QV_FORM_LIST(1), QV_FORM_LIST(4), QV_FORM_RULES_END};
const QVCellExtra g_optionCalendarTimes[] = {
    {2, "yyyy/MM/dd HH:mm:ss", "1970/01/01 00:00:00", NULL},
    {3, "yyyy/MM/dd HH:mm:ss", "1970/01/01 00:00:00", NULL},
    {0, NULL, NULL, NULL},
};
_optioncalendar g_optionCalendarBuffer;

// Sets the choice list of a calendar form's resource or shift column.
void QVCalendarSetList(const QVCalendarLists& lists, DWORD nCol, DWORD nResourceCol, DWORD nShiftCol, CGXStyle& style) {
  // Cells of other columns keep the style the base gave them.
  if (nCol == nResourceCol) style.SetChoiceList(lists.strResources);
  else if (nCol == nShiftCol) style.SetChoiceList(lists.strShifts);
}

}  // namespace

// Both lists are emptied first, so a form without a master ends up with empty lists rather than
// those of an earlier build.
void QVCalendarLists::Build(CQGridForm* pForm) {
  strResources.Empty();
  strShifts.Empty();
  CQVelkm* p = pForm->GetMaster();
  if (p == NULL) return;
  // Beyond the combo limit the resource list stays empty, groups included, while the shift list
  // below is still built.
  if (pForm->BelowComboLimit(p->m_resource.GetCount())) {
    // The two sets are filled before CodeSet reads them. Codes come first in the joined list and
    // group codes after them.
    pForm->BuildResourceCodeSet("");
    pForm->BuildResourceGroupSet("");
    strResources = QVJoinCodes(pForm->CodeSet(CQGridForm::SET_RESOURCE));
    QVAppendCodes(strResources, QVJoinCodes(pForm->CodeSet(CQGridForm::SET_RESOURCEGROUP)));
  }
  // The shift list has no limit.
  strShifts = QVTableCodeList(shiftSet, &p->m_shifts, &_shifts::SHIFTCODE);
  // Shift groups have no table of their own here: they are gathered from the SHIFTGROUPCODE field
  // of the same shift records.
  QVAppendCodes(strShifts, QVTableCodeList(shiftGroupSet, &p->m_shifts, &_shifts::SHIFTGROUPCODE));
}

// ---- CQShiftF ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQShiftF, CQGridForm)
BEGIN_MESSAGE_MAP(CQShiftF, CQGridForm)
END_MESSAGE_MAP()

CQShiftF::CQShiftF() {
  LoadColumnTitles(g_shiftColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_shiftColumns, static_cast<int>(sizeof(_shifts)), &g_shiftBuffer, "LQSHIFTSF", TABLE_INDEX, "SHIFTS",
            VIEW_KIND);
  // The work-pattern columns: read as times of day, stored as "HH:MM".
  m_model.SetShiftTimeTitles(LoadText(4832, "開始時刻"), LoadText(4833, "終了時刻"));
}

_formcolumn* CQShiftF::ColumnTable() { return g_shiftColumns; }
QV_FORM_TABLE_IMPL(CQShiftF, _shifts, m_shifts, g_shiftBuffer)

void CQShiftF::OnInitialUpdate() {
  CQGridForm::OnInitialUpdate();
  QVApplyCellExtras(this, g_shiftTimes);
}

// The base fills the style first, then the length limit is taken out for the two time columns.
// Done the other way round, the base could put the limit back.
BOOL CQShiftF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 3 || nCol == 4) style.SetInclude(gxMaxLength, FALSE);
  return b;
}

void CQShiftF::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, g_shiftJumps, QV_FORM_COUNT(g_shiftJumps)); }

// ---- CQBaseCalendarF -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQBaseCalendarF, CQGridForm)
BEGIN_MESSAGE_MAP(CQBaseCalendarF, CQGridForm)
END_MESSAGE_MAP()

LPCSTR CQBaseCalendarF::WeekdayChoices() {
  // Loaded once: the cell rules keep pointing at the same text.
  static CString s_strChoices;
  // Filled on the first call only. The returned pointer leads into this string's own buffer, so
  // changing the text later could move the buffer and leave the rules pointing at freed memory.
  if (s_strChoices.IsEmpty()) {
    static const char* const kNames[7] = {"日", "月", "火", "水", "木", "金", "土"};
    // Text numbers run from 2400 for Sunday to 2406 for Saturday. The line break goes before every
    // name but the first, giving seven names with six breaks and no empty choice at either end.
    for (UINT d = 0; d < 7; ++d) {
      if (d > 0) s_strChoices += '\n';
      s_strChoices += LoadText(2400 + d, kNames[d]);
    }
  }
  return s_strChoices;
}

CQBaseCalendarF::CQBaseCalendarF() {
  LoadColumnTitles(g_baseCalendarColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_baseCalendarColumns, static_cast<int>(sizeof(_basecalendar)), &g_baseCalendarBuffer, "LQBASECALENDARF",
            TABLE_INDEX, "BASECALENDAR", VIEW_KIND);
  // Indexes 2 and 3 are the rules of columns 3 and 4. They are filled before SetCellRules takes
  // the table; a further form writes the same pointer again, which changes nothing for forms
  // already open.
  g_baseCalendarRules[2].pszChoices = g_baseCalendarRules[3].pszChoices = WeekdayChoices();
  SetCellRules(g_baseCalendarRules);
}

_formcolumn* CQBaseCalendarF::ColumnTable() { return g_baseCalendarColumns; }
QV_FORM_TABLE_IMPL(CQBaseCalendarF, _basecalendar, m_basecalendar, g_baseCalendarBuffer)

void CQBaseCalendarF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Applied resource or shift data change only what can be chosen, so the code lists are refreshed
  // and the base does not see the hint. All other hints go to the base.
  if (IsEditedHintFrom(lHint, pHint, kCalendarSources, 2)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

// The list is set each time a style is loaded, so the cell takes whatever m_lists holds at that
// moment.
BOOL CQBaseCalendarF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  QVCalendarSetList(m_lists, nCol, 1, 2, style);
  return b;
}

void CQBaseCalendarF::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_calendarJumps, QV_FORM_COUNT(g_calendarJumps));
}

// ---- CQOptionCalendarF ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQOptionCalendarF, CQGridForm)
BEGIN_MESSAGE_MAP(CQOptionCalendarF, CQGridForm)
END_MESSAGE_MAP()

CQOptionCalendarF::CQOptionCalendarF() {
  LoadColumnTitles(g_optionCalendarColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_optionCalendarColumns, static_cast<int>(sizeof(_optioncalendar)), &g_optionCalendarBuffer,
            "LQOPTIONCALENDARF", TABLE_INDEX, "OPTIONCALENDAR", VIEW_KIND);
  SetCellRules(g_optionCalendarRules);
}

_formcolumn* CQOptionCalendarF::ColumnTable() { return g_optionCalendarColumns; }
QV_FORM_TABLE_IMPL(CQOptionCalendarF, _optioncalendar, m_optioncalendar, g_optionCalendarBuffer)

void CQOptionCalendarF::OnInitialUpdate() {
  CQGridForm::OnInitialUpdate();
  QVApplyCellExtras(this, g_optionCalendarTimes);
}

void CQOptionCalendarF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  if (IsEditedHintFrom(lHint, pHint, kCalendarSources, 2)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

BOOL CQOptionCalendarF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  // The shift code is column 4 here, since columns 2 and 3 hold the start and end of the period.
  QVCalendarSetList(m_lists, nCol, 1, 4, style);
  return b;
}

void CQOptionCalendarF::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_calendarJumps, QV_FORM_COUNT(g_calendarJumps));
}

// Stops at the first row whose period runs backwards and hands back its position and message. The
// base check runs only when no such row is found, or when there are no rows.
BOOL CQOptionCalendarF::DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage) {
  enum { COL_START = 2, COL_END = 3 };
  const DWORD n = static_cast<DWORD>(m_model.RowCount());
  for (DWORD r = 1; r <= n; ++r) {
    COleDateTime start, end;
    // A text that is no date-time is left to the other checks.
    if (!start.ParseDateTime(m_model.CellText(r, COL_START), 0, LANG_USER_DEFAULT)) continue;
    if (!end.ParseDateTime(m_model.CellText(r, COL_END), 0, LANG_USER_DEFAULT)) continue;
    // Only two valid values can be compared meaningfully; a row with any other status is passed
    // over like an unreadable text.
    if (start.GetStatus() != COleDateTime::valid || end.GetStatus() != COleDateTime::valid) continue;
    // Equal times pass: 09:00:00 to 09:00:00 is accepted, while 09:00:00 to 08:59:59 on the same
    // day is refused.
    if (start > end) {
      // The start cell is reported even if the end is the mistyped one, as the check cannot tell
      // which is wrong.
      nRow = r;
      nCol = COL_START;
      strMessage = LoadText(IDS_START_AFTER_END, "開始時刻が終了時刻よりも遅くなっています！");
      return FALSE;
    }
  }
  return CQGridForm::DataCheck(nRow, nCol, strMessage);
}
