// CQCalendarForms.h - the working-time tables as plain grid forms (the calendar sheet edits
// the same tables as pictures):
//   CQShiftF           SHIFTS, _shifts, 8 columns, view kind 32892, "LQSHIFTSF", index 11
//   CQBaseCalendarF    BASECALENDAR, _basecalendar, 9 columns, 32895, "LQBASECALENDARF", 12
//   CQOptionCalendarF  OPTIONCALENDAR, _optioncalendar, 9 columns, 32896, "LQOPTIONCALENDARF", 13
//
// The shift form's start and end times are text fields that the cells read as times of day
// and store as "HH:MM"; the cells take the date-time cell's full value (never cut to the
// field's five characters, which would turn 8:05 into 08:03). The base calendar's weekday columns hold the interface's weekday
// names ("日" .. "土"); the program turns them into the database's codes when it saves and
// back when it reads, so the form never sees a code. New base calendar rows start with no
// weekday (the planner picks both), and with 1 as the resource quantity.
//
// Invariants:
//   K1. The resource column (1) of both calendar forms offers the resource codes, then "\n"
//       and the resource group codes when there are any; empty while RESOURCE holds as
//       many records as the code-list limit or more.
//   K2. The shift columns (base 2, detailed 4) offer every shift code, then "\n" and every
//       shift group code when there are any: without groups the list ends with the last
//       shift code. They have no limit.
//   K3. Both calendar forms rebuild their lists on the hint 1001 of the resource form and of
//       the shift form (so applying shifts reaches an open calendar form).
//   K4. The detailed calendar's own check fails at column 2 of the first row whose start
//       date-time is later than its end (equal times pass, a text that is no date-time
//       passes) and otherwise gives the form base's result.
#pragma once

#include "CQGridForm.h"
#include "QVFormLists.h"

class CQShiftF : public CQGridForm {
  DECLARE_DYNCREATE(CQShiftF)
public:
  enum { VIEW_KIND = 32892, COLUMNS = 8, TITLE_BASE = 4499, TABLE_INDEX = 11 };
  CQShiftF();
  QV_FORM_TABLE_DECL()
  void OnInitialUpdate() override;
  // The time cells carry no text length: their value goes through the date-time cell as a
  // day fraction, longer than the five characters the field keeps ("HH:MM").
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  static _formcolumn* ColumnTable();

protected:
  DECLARE_MESSAGE_MAP()
};

// The lists the two calendar forms share: resources and shifts.
struct QVCalendarLists {
  QVCodeSet shiftSet, shiftGroupSet;
  CString strResources;  // K1
  CString strShifts;     // K2
  void Build(CQGridForm* pForm);
};

class CQBaseCalendarF : public CQGridForm {
  DECLARE_DYNCREATE(CQBaseCalendarF)
public:
  enum { VIEW_KIND = 32895, COLUMNS = 9, TITLE_BASE = 4507, TABLE_INDEX = 12 };
  CQBaseCalendarF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override { m_lists.Build(this); }
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  static _formcolumn* ColumnTable();
  // The fixed choices of the weekday columns: the interface's names "日" .. "土".
  static LPCSTR WeekdayChoices();

protected:
  QVCalendarLists m_lists;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};

class CQOptionCalendarF : public CQGridForm {
  DECLARE_DYNCREATE(CQOptionCalendarF)
public:
  enum { VIEW_KIND = 32896, COLUMNS = 9, TITLE_BASE = 4516, TABLE_INDEX = 13 };
  enum { IDS_START_AFTER_END = 4525 };
  CQOptionCalendarF();
  QV_FORM_TABLE_DECL()
  void BuildCodeLists() override { m_lists.Build(this); }
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;
  void OnInitialUpdate() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  // K4.
  BOOL DataCheck(DWORD& nRow, DWORD& nCol, CString& strMessage) override;
  static _formcolumn* ColumnTable();

protected:
  QVCalendarLists m_lists;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  DECLARE_MESSAGE_MAP()
};
