// The product structure table form and the shift, base calendar and detailed calendar forms
// in real windows over a master set of their own: what each form opens with, the input rules
// of its cells, the choice lists and the hints that rebuild them, the row keys, the detailed
// calendar's own check and the jump entries.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FormWindowFixture.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVShellHooks.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace calendarformstest {

using namespace formwindowtest;
using mastertest::MasterRecords;
using storetest::SetText;

// The group defaults to empty, which gives a resource that adds no group entry to the choice
// lists. The list tests mix resources with and without a group to tell the two cases apart.
_resource Res(const char* code, const char* group = "") {
  _resource r = mastertest::Resource(code);
  SetText(r.RESGROUPCODE, group);
  return r;
}

// The record starts zeroed and gets a plain day shift, 08:00 to 17:00, so a test about codes and
// groups need not set times. A test that needs other times overwrites the two fields afterwards,
// as the picture test does for its night shift.
_shifts Shift(const char* code, const char* group = "") {
  _shifts s = {};
  SetText(s.SHIFTCODE, code);
  SetText(s.SHIFTGROUPCODE, group);
  SetText(s.SHIFTSTARTTIME, "08:00");
  SetText(s.SHIFTENDTIME, "17:00");
  return s;
}

_process Proc(const char* code) {
  _process p = {};
  SetText(p.PROCESSCODE, code);
  return p;
}

// Every field except the process and the edition is fixed, so two records built here differ in
// nothing but the two arguments. The row key test relies on this: what it sees collide or pass can
// only come from those two codes.
_composition Comp(const char* process, const char* edition) {
  _composition c = {};
  SetText(c.FINALITEMCODE, "P1");
  c.PROCESSORDER = 1;
  SetText(c.PROCESSCODE, process);
  SetText(c.INITEMCODE, "M1");
  SetText(c.OUTITEMCODE, "P1");
  SetText(c.EDITIONCODE, edition);
  c.REQUIREDVALUE = 1;
  SetText(c.OVERLAPMETHOD, "ES");
  return c;
}

class CalendarForms : public FormWindowTest {
protected:
  // Reads the attribute from the style the grid looks up for the cell. A missing attribute comes
  // back as "(none)", so a test can tell "not set" from "set to an empty text". The result is a
  // copy and does not depend on the style reference.
  static CString Attr(CQGridForm* form, DWORD r, DWORD c, WORD nAttr) {
    const CGXStyle& style = form->GetGrid()->LookupStyleRowCol(r, c);
    return style.HasUserAttribute(nAttr) ? CString(style.GetUserAttribute(nAttr).GetValue()) : CString("(none)");
  }
};

// ---- opening ------------------------------------------------------------------------------

TEST_F(CalendarForms, EachFormShowsItsColumnsTitlesHiddenColumnsAndNewRowDefaults) {
  // A fatal assertion inside a helper only leaves the helper. The wrapper ends the test as well,
  // so no form is opened over a master set that failed to open.
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  // The braced number list names the hidden columns, and the pairs after it give a column and the
  // text a new row starts with. The structure form, for instance, has 18 columns with 14 to 18
  // hidden, which leaves 13 in view, and its column 8 starts as "ES".
  const OpeningCase cases[] = {
      {"structure", &OpenAs<CQCompositionArpF>, 18, 4481, {14, 15, 16, 17, 18},
       {{2, "1"}, {6, "*"}, {7, "1"}, {8, "ES"}, {9, "M"}}},
      {"shift", &OpenAs<CQShiftF>, 8, 4499, {6, 7, 8}, {}},
      // A new base calendar row has no weekday: the planner picks the range.
      {"base calendar", &OpenAs<CQBaseCalendarF>, 9, 4507, {7, 8, 9}, {{5, "1"}}},
      {"detailed calendar", &OpenAs<CQOptionCalendarF>, 9, 4516, {7, 8, 9}, {}},
  };
  for (const OpeningCase& c : cases) CheckOpening(c);
}

// ---- input rules ----------------------------------------------------------------------------

TEST_F(CalendarForms, CellControlsAndDateTimePicturesFollowTheForm) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQGridForm* structure = Open<CQCompositionArpF>();
  CQGridForm* shift = Open<CQShiftF>();
  CQGridForm* base = Open<CQBaseCalendarF>();
  CQGridForm* option = Open<CQOptionCalendarF>();
  // The master set is empty, so the forms open without a data row. Appending one gives each form
  // the row 1 that the checks below look at.
  for (CQGridForm* f : {structure, shift, base, option}) f->RunCommand(QVCMD_APPEND_RECORD);
  const WORD kList = GX_IDS_CTRL_COMBOBOX, kFixed = GX_IDS_CTRL_TABBED_COMBOBOX, kEdit = GX_IDS_CTRL_EDIT,
             kTime = GX_IDS_CTRL_DATETIMENOCAL;
  const struct {
    CQGridForm* form;
    DWORD nCol;
    WORD nControl;
    const char* picture;   // date-time cells: the custom picture
    const char* earliest;  // "(none)" when the cell takes any date
  } cases[] = {
      {structure, 1, kList, NULL, NULL},  {structure, 2, kEdit, NULL, NULL},  {structure, 3, kList, NULL, NULL},
      {structure, 4, kList, NULL, NULL},  {structure, 5, kList, NULL, NULL},  {structure, 8, kFixed, NULL, NULL},
      {structure, 9, kFixed, NULL, NULL}, {structure, 11, kEdit, NULL, NULL}, {structure, 12, kFixed, NULL, NULL},
      {shift, 1, kEdit, NULL, NULL},      {shift, 2, kEdit, NULL, NULL},
      {shift, 3, kTime, "HH:mm", "(none)"}, {shift, 4, kTime, "HH:mm", "(none)"},
      {base, 1, kList, NULL, NULL},       {base, 2, kList, NULL, NULL},       {base, 3, kFixed, NULL, NULL},
      {base, 4, kFixed, NULL, NULL},      {base, 5, kEdit, NULL, NULL},
      {option, 1, kList, NULL, NULL},
      {option, 2, kTime, "yyyy/MM/dd HH:mm:ss", "1970/01/01 00:00:00"},
      {option, 3, kTime, "yyyy/MM/dd HH:mm:ss", "1970/01/01 00:00:00"},
      {option, 4, kList, NULL, NULL},     {option, 5, kEdit, NULL, NULL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form->m_nViewId) + " column " + std::to_string(c.nCol));
    const CGXStyle& style = c.form->GetGrid()->LookupStyleRowCol(1, c.nCol);
    // A style that names no control counts as a plain edit cell. An edit column therefore passes
    // whether the form sets the edit control itself or leaves the style without one.
    EXPECT_EQ(c.nControl, style.GetIncludeControl() ? style.GetControl() : kEdit);
    // Only the date-time rows carry a picture; the others are done after the control check. For
    // the shift columns the expected "(none)" is the text Attr gives for a missing attribute, so
    // those rows prove that no earliest date is set at all.
    if (c.picture == NULL) continue;
    EXPECT_EQ(CString("3"), Attr(c.form, 1, c.nCol, GX_IDS_UA_DATEFORMATTYPE));
    EXPECT_EQ(CString(c.picture), Attr(c.form, 1, c.nCol, GX_IDS_UA_CUSTOMFORMAT));
    EXPECT_EQ(CString(c.earliest), Attr(c.form, 1, c.nCol, GX_IDS_UA_DATEMIN));
  }
}

// The relative wait time is a text of 8 characters (the record's field holds 8 and its end):
// the range's upper end 999999999 has nine digits, so the cell takes eight of them and the
// largest number it can hold is 99999999.
TEST_F(CalendarForms, TheRelativeWaitTimeIsNotNegative) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQGridForm* form = Open<CQCompositionArpF>();
  form->RunCommand(QVCMD_APPEND_RECORD);
  // The cases below depend on this width. If the column took nine characters, 999999999 would be
  // kept whole and the third case would expect the wrong text.
  ASSERT_EQ(8, form->Model().Column(11)->width);
  const struct {
    const char* text;
    bool ok;
    const char* held;
  } cases[] = {{"0", true, "0"}, {"99999999", true, "99999999"}, {"999999999", true, "99999999"}, {"-1", false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CQGridCtl* grid = form->GetGrid();
    // The script must exist before the keys are sent, because it answers and records the messages
    // raised while the text is typed and the cell is left.
    CPromptScript prompts(IDOK);
    QvTypeIntoCell(grid, 1, 11, c.text);
    if (c.ok) {
      EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
      EXPECT_EQ(CString(c.held), form->Model().CellText(1, 11));
      // The record's own field is compared besides the cell text, which shows that the value
      // reached the buffer the form will apply and not just the display.
      EXPECT_STREQ(c.held, reinterpret_cast<const _composition*>(form->Model().RecordOfRow(1))->OVERLAPTIME2);
    } else {
      ASSERT_EQ(1, prompts.GetCount());
      EXPECT_EQ(CString("値が範囲外です。"), prompts.GetText(0));
      // The refused "-1" is still in the editor. It is replaced by an empty text and marked as
      // modified so that the transfer has a change to carry out; otherwise the bad value would
      // still be pending when the invariants are checked.
      grid->GetCurrentCellControl()->SetValue("");
      grid->GetCurrentCellControl()->SetModify(TRUE);
      CPromptScript quiet(IDOK);
      grid->TransferCurrentCell(TRUE);
    }
    EXPECT_TRUE(form->CheckInvariants());
  }
}

// Fixed choices: the cell stores the value and shows its text.
TEST_F(CalendarForms, FixedChoicesShowTheTextAndStoreTheValue) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQGridForm* structure = Open<CQCompositionArpF>();
  CQGridForm* base = Open<CQBaseCalendarF>();
  for (CQGridForm* f : {structure, base}) f->RunCommand(QVCMD_APPEND_RECORD);
  const struct {
    CQGridForm* form;
    DWORD nCol;
    const char* value;
    const char* text;
  } cases[] = {
      {structure, 8, "SS", "Start to Start"}, {structure, 8, "EE", "End to End"},
      {structure, 9, "L", "以内"},            {structure, 9, "O", "以上（カレンダー考慮）"},
      {structure, 12, "0", "無効"},           {structure, 12, "1", "有効"},
      // The weekday columns hold the interface's names.
      {base, 3, "月", "月"},                  {base, 4, "金", "金"},
      {base, 3, "日", "日"},                  {base, 4, "土", "土"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " in column " + std::to_string(c.nCol));
    CQGridCtl* grid = c.form->GetGrid();
    CGXControl* pControl = grid->GetControl(1, c.nCol);
    ASSERT_TRUE(pControl != NULL);
    // The control is given the text a user would pick, not the value. For column 8 "Start to
    // Start" goes in, the model must then hold "SS", and reading the control back must give "Start
    // to Start" again, so the mapping is checked in both directions.
    ASSERT_TRUE(pControl->SetControlText(1, c.nCol, c.text));
    EXPECT_EQ(CString(c.value), c.form->Model().CellText(1, c.nCol)) << "stored";
    CString strShown;
    pControl->GetControlText(strShown, 1, c.nCol, NULL, grid->LookupStyleRowCol(1, c.nCol));
    EXPECT_EQ(CString(c.text), strShown) << "shown";
  }
  EXPECT_EQ(7u, Lines(ListOf(base, 1, 3)).size()) << "日 .. 土";
}

// The date-time cells store what they show: a time of day as "HH:MM" in the shift form, a
// date and time in the detailed calendar.
TEST_F(CalendarForms, DateTimeCellsStoreTheirTimes) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQGridForm* shift = Open<CQShiftF>();
  CQGridForm* option = Open<CQOptionCalendarF>();
  for (CQGridForm* f : {shift, option}) f->RunCommand(QVCMD_APPEND_RECORD);
  // The order of the rows matters. The detailed calendar's column 3 first takes 08:00:00 and then
  // the 1969 text, so the empty result shows that a date that is too early clears the cell instead
  // of leaving the previous value.
  const struct {
    CQGridForm* form;
    DWORD nCol;
    const char* typed;
    const char* shown;
  } cases[] = {
      {shift, 3, "8:05", "08:05"},
      {shift, 4, "17:30", "17:30"},
      {option, 2, "2009/04/01 09:00:00", "2009/04/01 09:00:00"},
      {option, 3, "2009/04/01 08:00:00", "2009/04/01 08:00:00"},
      // Before the earliest date the cell keeps nothing.
      {option, 3, "1969/12/31 23:00:00", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CQGridCtl* grid = c.form->GetGrid();
    CGXControl* pControl = grid->GetControl(1, c.nCol);
    ASSERT_TRUE(pControl != NULL);
    // The result of the call is not asserted; the text in the model decides. It also shows the
    // normalising: "8:05" is stored as "08:05".
    pControl->SetControlText(1, c.nCol, c.typed);
    EXPECT_EQ(CString(c.shown), c.form->Model().CellText(1, c.nCol));
  }
  const _shifts* pShift = reinterpret_cast<const _shifts*>(shift->Model().RecordOfRow(1));
  EXPECT_STREQ("08:05", pShift->SHIFTSTARTTIME);
  // Typed into the time cell's fields: hours, then minutes. The first key starts the
  // editor, which takes that key from its own queue.
  {
    QvTypeIntoCell(shift->GetGrid(), 1, 4, "18:05", true, QvKeyPace::Pumped);
  }
  // The table left "17:30" in this cell, so "18:05" can only have come from the keys.
  EXPECT_EQ(CString("18:05"), shift->Model().CellText(1, 4));
  // The shift form's own model reads the typed short time too.
  shift->Model().StoreCell(1, 3, "7:5");
  // This text goes straight to the model without passing a control, so the padding of both parts,
  // "7:5" to "07:05", must be done by the model.
  EXPECT_EQ(CString("07:05"), shift->Model().CellText(1, 3));
}

// ---- the detailed calendar's check ------------------------------------------------------

TEST_F(CalendarForms, DetailedCalendarStartsMayNotLieAfterTheirEnds) {
  MasterRecords r;
  // Two rows are needed: the first stays valid while the second carries the cases, so a check that
  // reported the wrong row would be noticed.
  for (int i = 0; i < 2; ++i) {
    _optioncalendar o = {};
    SetText(o.RESCODE, i == 0 ? "R1" : "R2");
    o.QTY = 1;
    r.optionCalendars.push_back(o);
  }
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQOptionCalendarF* form = Open<CQOptionCalendarF>();
  const char* kLate = "開始時刻が終了時刻よりも遅くなっています！";
  // Equal times pass, so a start may coincide with its end. The fourth row is late by one second
  // across midnight: by time of day alone 00:00:00 lies before 23:59:59 and would pass, so its
  // failure shows that date and time are compared together. The column in the passing rows is a
  // filler that is not compared.
  const struct {
    const char* start2;
    const char* end2;
    bool ok;
    DWORD nCol;
    const char* message;
  } cases[] = {
      {"2009/04/01 08:00:00", "2009/04/01 08:00:00", true, 0, ""},
      {"2009/04/01 08:00:00", "2009/04/01 08:00:01", true, 0, ""},
      {"2009/04/01 09:00:00", "2009/04/01 08:00:00", false, 2, kLate},
      {"2009/04/02 00:00:00", "2009/04/01 23:59:59", false, 2, kLate},
      // An empty end passes this check and fails the required cells.
      {"2009/04/01 09:00:00", "", false, 3, "必須項目です！"},
  };
  // Row 1 gets a valid range in March and keeps it, so each failure below has to be reported for
  // row 2.
  form->Model().StoreCell(1, 2, "2009/03/01 08:00:00");
  form->Model().StoreCell(1, 3, "2009/03/02 08:00:00");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start2) + " - " + c.end2);
    form->Model().StoreCell(2, 2, c.start2);
    form->Model().StoreCell(2, 3, c.end2);
    DWORD row = 0, col = 0;
    CString msg;
    EXPECT_EQ(c.ok, form->DataCheck(row, col, msg) != FALSE) << (LPCSTR)msg;
    // Row, column and message say something only when the check fails, so the passing cases stop
    // here.
    if (c.ok) continue;
    EXPECT_EQ(2u, row);
    EXPECT_EQ(c.nCol, col);
    EXPECT_EQ(CString(c.message), msg);
  }
  // Apply shows the message at the start cell and writes nothing.
  form->Model().StoreCell(2, 2, "2009/04/01 09:00:00");
  form->Model().StoreCell(2, 3, "2009/04/01 08:00:00");
  {
    CPromptScript prompts(IDOK);
    EXPECT_FALSE(form->Apply());
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(CString(kLate), prompts.GetText(0));
  }
  DWORD nRow = 0, nCol = 0;
  // Besides showing the message, Apply has to move the current cell to the start cell of the
  // faulty row, so that the planner can correct it at once.
  EXPECT_TRUE(form->GetGrid()->GetCurrentCell(nRow, nCol));
  EXPECT_EQ(2u, nRow);
  EXPECT_EQ(2u, nCol);
  // GetAt counts from 0, so this is the record behind row 2. Its start was zero when the set was
  // opened, and it must still be zero: the texts stored above live in the form until an Apply
  // succeeds.
  EXPECT_EQ(0, master_.m_optioncalendar.GetAt(1)->STARTDATETIME);
  EXPECT_TRUE(form->CheckInvariants());
}

// ---- choice lists -------------------------------------------------------------------------

TEST_F(CalendarForms, StructureInputItemsOfferMaterialsAndTheOtherItemColumnsDoNot) {
  MasterRecords r;
  // One item of each type, and one with no type at all, which has to be offered everywhere. The
  // groups are there to show that none of them turns up in an item list.
  r.items = {Itm("M1", "M", "GM"), Itm("I1", "I", "GI"), Itm("P1", "P", "GP"), Itm("X1", "")};
  r.processes = {Proc("PR1"), Proc("PR2")};
  // A single blank record gives the form a row 1 whose cells can be asked for their lists.
  r.compositions.push_back(_composition{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQCompositionArpF* form = Open<CQCompositionArpF>();
  typedef std::set<std::string> S;
  EXPECT_EQ((S{"I1", "P1", "X1"}), AsSet(Lines(ListOf(form, 1, 1)))) << "finished item: no materials, no groups";
  EXPECT_EQ((S{"I1", "P1", "X1"}), AsSet(Lines(ListOf(form, 1, 5)))) << "output item";
  EXPECT_EQ((S{"M1", "I1", "P1", "X1"}), AsSet(Lines(ListOf(form, 1, 4)))) << "input item";
  // The set comparison hides duplicates, so the number of lines is checked separately: four items
  // must give exactly four entries.
  EXPECT_EQ(4u, Lines(ListOf(form, 1, 4)).size());
  EXPECT_EQ((S{"PR1", "PR2"}), AsSet(Lines(ListOf(form, 1, 3))));
  // Applied items and processes reach the form; other hints do not rebuild it.
  SetText(master_.m_item.GetAt(0)->ITEMTYPE, "P");
  SetText(master_.m_process.GetAt(1)->PROCESSCODE, "PR9");
  Hint(HINT_DATA_EDITED, 32788);
  EXPECT_EQ((S{"I1", "P1", "X1"}), AsSet(Lines(ListOf(form, 1, 1))));
  Hint(HINT_DATA_EDITED, 32785);
  EXPECT_EQ((S{"M1", "I1", "P1", "X1"}), AsSet(Lines(ListOf(form, 1, 1))));
  EXPECT_EQ((S{"PR1", "PR9"}), AsSet(Lines(ListOf(form, 1, 3)))) << "every list is rebuilt";
  // The process is changed once more so that the last hint has something new to show. Without it
  // the list would already read "PR9" and the check could not tell whether this hint rebuilds
  // anything.
  SetText(master_.m_process.GetAt(1)->PROCESSCODE, "PR8");
  Hint(HINT_DATA_EDITED, 32793);
  EXPECT_EQ((S{"PR1", "PR8"}), AsSet(Lines(ListOf(form, 1, 3))));
}

// A list that reaches the limit is offered empty, not cut short. With a limit of 3, the 3
// processes give no entries, while the 2 items stay below it and are both offered as input items.
TEST_F(CalendarForms, StructureListsAreEmptyAtTheLimit) {
  MasterRecords r;
  r.items = {Itm("M1", "M"), Itm("P1", "P")};
  r.processes = {Proc("PR1"), Proc("PR2"), Proc("PR3")};
  r.scheduleParams.push_back(mastertest::ScheduleParam("COMBOLISTUPPERLMT", "3"));
  r.compositions.push_back(_composition{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQCompositionArpF* form = Open<CQCompositionArpF>();
  EXPECT_EQ(CString("P1"), ListOf(form, 1, 1));
  EXPECT_EQ(2u, Lines(ListOf(form, 1, 4)).size());
  EXPECT_EQ(CString(), ListOf(form, 1, 3)) << "3 processes at a limit of 3";
}

// The codes come first in record order, then each group once. S1 and S3 share G1, which appears a
// single time, and R2 and S2 have no group and add no blank entry, so the shifts read S1, S2, S3,
// G1.
TEST_F(CalendarForms, CalendarListsNameResourcesAndShiftsThenTheirGroups) {
  MasterRecords r;
  r.resources = {Res("R1", "RG"), Res("R2")};
  r.shifts = {Shift("S1", "G1"), Shift("S2"), Shift("S3", "G1")};
  r.baseCalendars.push_back(_basecalendar{});
  r.optionCalendars.push_back(_optioncalendar{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQBaseCalendarF* base = Open<CQBaseCalendarF>();
  CQOptionCalendarF* option = Open<CQOptionCalendarF>();
  // The vector type is written out because the two pointers have different classes; a bare braced
  // list could not deduce one element type for them.
  for (CQGridForm* f : std::vector<CQGridForm*>{base, option}) {
    SCOPED_TRACE(f->m_nViewId);
    EXPECT_EQ(CString("R1\nR2\nRG"), ListOf(f, 1, 1));
    // The shift code sits in column 2 of the base calendar but in column 4 of the detailed
    // calendar.
    EXPECT_EQ(CString("S1\nS2\nS3\nG1"), ListOf(f, 1, f == base ? 2 : 4));
  }
  // Without shift groups the list ends with the last shift code.
  for (int i = 0; i < master_.m_shifts.GetCount(); ++i) SetText(master_.m_shifts.GetAt(i)->SHIFTGROUPCODE, "");
  Hint(HINT_DATA_EDITED, 32892);
  // The whole text is compared, so a blank line left at the end by the missing groups would fail
  // here.
  EXPECT_EQ(CString("S1\nS2\nS3"), ListOf(base, 1, 2));
  EXPECT_EQ(CString("S1\nS2\nS3"), ListOf(option, 1, 4));
  // The resource form's hint rebuilds the resource lists; the item form's does not.
  SetText(master_.m_resource.GetAt(0)->RESGROUPCODE, "");
  Hint(HINT_DATA_EDITED, 32785);
  EXPECT_EQ(CString("R1\nR2\nRG"), ListOf(base, 1, 1));
  Hint(HINT_DATA_EDITED, 32788);
  EXPECT_EQ(CString("R1\nR2"), ListOf(base, 1, 1));
  EXPECT_EQ(CString("R1\nR2"), ListOf(option, 1, 1));
}

// The test sends no hint of its own: the shift form's Apply has to write the master records and
// tell the two open calendar forms by itself. Only the lists may change there, not cells with
// edits that are not yet applied.
TEST_F(CalendarForms, ApplyingShiftsRefreshesBothCalendarForms) {
  MasterRecords r;
  r.shifts = {Shift("S1")};
  r.baseCalendars.push_back(_basecalendar{});
  r.optionCalendars.push_back(_optioncalendar{});
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQBaseCalendarF* base = Open<CQBaseCalendarF>();
  CQOptionCalendarF* option = Open<CQOptionCalendarF>();
  CQShiftF* shift = Open<CQShiftF>();
  EXPECT_EQ(CString("S1"), ListOf(base, 1, 2));
  // A pending edit of the base calendar survives the shift form's Apply.
  base->Model().StoreCell(1, 6, "pending");
  // The set already has S1 in row 1, so the appended record is row 2 and later the second master
  // record.
  shift->RunCommand(QVCMD_APPEND_RECORD);
  shift->Model().StoreCell(2, 1, "S2");
  shift->Model().StoreCell(2, 2, "NIGHT");
  shift->Model().StoreCell(2, 3, "22:00");
  // Entered without the leading zero on purpose; the master record must end up with "06:00".
  shift->Model().StoreCell(2, 4, "6:00");
  {
    CPromptScript prompts(IDOK);
    ASSERT_TRUE(shift->Apply()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  }
  ASSERT_EQ(2, master_.m_shifts.GetCount());
  EXPECT_STREQ("06:00", master_.m_shifts.GetAt(1)->SHIFTENDTIME);
  // The new code follows the existing one, and its group "NIGHT" comes after all codes.
  EXPECT_EQ(CString("S1\nS2\nNIGHT"), ListOf(base, 1, 2));
  EXPECT_EQ(CString("S1\nS2\nNIGHT"), ListOf(option, 1, 4));
  EXPECT_EQ(CString("pending"), base->Model().CellText(1, 6));
  EXPECT_TRUE(base->CheckInvariants());
  EXPECT_TRUE(option->CheckInvariants());
}

// ---- row keys ---------------------------------------------------------------------------------

TEST_F(CalendarForms, StructureRowsDifferingOnlyInTheProcessCollide) {
  MasterRecords r;
  // The two records agree in finished item, order, input, output and edition. Since they collide
  // although their processes differ, the process is no part of the row key.
  r.compositions = {Comp("PR1", "*"), Comp("PR2", "*")};
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQCompositionArpF* form = Open<CQCompositionArpF>();
  DWORD row = 0, col = 0;
  CString msg;
  EXPECT_FALSE(form->DataCheck(row, col, msg));
  // Find returning 0 means that the message begins with this text; anything the form adds after it
  // is accepted.
  EXPECT_EQ(0, msg.Find("キーが重複しています！")) << (LPCSTR)msg;
  form->Model().StoreCell(2, 6, "B");  // another structure code
  EXPECT_TRUE(form->DataCheck(row, col, msg)) << (LPCSTR)msg;
  // The edition "B" still keeps the rows apart, so the failure that follows comes from the empty
  // cell and not from the key.
  form->Model().StoreCell(2, 3, "");  // the process is required
  EXPECT_FALSE(form->DataCheck(row, col, msg));
  EXPECT_EQ(CString("必須項目です！"), msg);
  EXPECT_EQ(3u, col);
}

TEST_F(CalendarForms, BaseCalendarRowsCollideOnlyWithTheSameWeekdays) {
  MasterRecords r;
  // The rows are alike except for the end weekday, 月 to 金 against 月 to 土. That one difference has
  // to be enough to keep them apart.
  for (const char* end : {"金", "土"}) {
    _basecalendar b = {};
    SetText(b.RESCODE, "R1");
    SetText(b.SHIFTCODE, "S1");
    SetText(b.STARTDAYOFWEEK, "月");
    SetText(b.ENDDAYOFWEEK, end);
    b.QTY = 1;
    r.baseCalendars.push_back(b);
  }
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQBaseCalendarF* form = Open<CQBaseCalendarF>();
  DWORD row = 0, col = 0;
  CString msg;
  EXPECT_TRUE(form->DataCheck(row, col, msg)) << (LPCSTR)msg;
  // Now both rows run from 月 to 金 for the same resource and shift, which makes them duplicates.
  form->Model().StoreCell(2, 4, "金");
  EXPECT_FALSE(form->DataCheck(row, col, msg));
  EXPECT_EQ(0, msg.Find("キーが重複しています！")) << (LPCSTR)msg;
  form->Model().StoreCell(2, 5, "2");  // the quantity is no key
  EXPECT_FALSE(form->DataCheck(row, col, msg));
}

// ---- jump entries -------------------------------------------------------------------------------

TEST_F(CalendarForms, JumpKindsFollowTheColumnTitle) {
  ASSERT_NO_FATAL_FAILURE(OpenSet(MasterRecords()));
  CQGridForm* structure = Open<CQCompositionArpF>();
  CQGridForm* shift = Open<CQShiftF>();
  CQGridForm* base = Open<CQBaseCalendarF>();
  CQGridForm* option = Open<CQOptionCalendarF>();
  // The three item columns of the structure form share one jump kind, so the text is what tells
  // them apart. The columns expected to give 0 offer no jump.
  const struct {
    CQGridForm* form;
    DWORD nCol;
    int nKind;
    const char* text;
  } cases[] = {
      {structure, 1, 32929, "完成品目ｺｰﾄﾞ"}, {structure, 4, 32929, "子品目ｺｰﾄﾞ"}, {structure, 5, 32929, "品目ｺｰﾄﾞ"},
      {structure, 3, 32988, ""},             {structure, 2, 0, ""},              {structure, 12, 0, ""},
      {shift, 1, 32931, ""},                 {shift, 2, 0, ""},
      {base, 1, 32930, ""},                  {base, 2, 32931, ""},               {base, 3, 0, ""},
      {option, 1, 32930, ""},                {option, 4, 32931, ""},             {option, 2, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form->m_nViewId) + " column " + std::to_string(c.nCol));
    // A false entry is planted before every call. Columns without a jump must therefore reset both
    // the kind and the text; a call that left them untouched would show "stale" instead of passing
    // by chance.
    c.form->GetGrid()->SetJumpCommand(-1, "stale");
    c.form->GetJumpCommand(1, c.nCol);
    EXPECT_EQ(c.nKind, c.form->GetGrid()->m_nJumpCommand);
    EXPECT_EQ(CString(c.text), c.form->GetGrid()->m_strJumpText);
  }
}

// ---- pictures -------------------------------------------------------------------------------------

// The date-time cells draw their pictures: the detailed calendar's dates and times, the shift
// form's times of day, and the base calendar's weekday names beside them.
TEST_F(CalendarForms, PicturesOfTheCalendarForms) {
  MasterRecords r;
  r.shifts = {Shift("DAY", "G1"), Shift("NIGHT")};
  // The second shift runs past midnight, so its end time is smaller than its start time.
  SetText(r.shifts[1].SHIFTSTARTTIME, "22:00");
  SetText(r.shifts[1].SHIFTENDTIME, "06:00");
  const char* days[][2] = {{"月", "金"}, {"土", "日"}};
  for (int i = 0; i < 2; ++i) {
    _basecalendar b = {};
    SetText(b.RESCODE, "R1");
    SetText(b.SHIFTCODE, i == 0 ? "DAY" : "NIGHT");
    SetText(b.STARTDAYOFWEEK, days[i][0]);
    SetText(b.ENDDAYOFWEEK, days[i][1]);
    b.QTY = i + 1;
    r.baseCalendars.push_back(b);
    _optioncalendar o = {};
    SetText(o.RESCODE, "R1");
    SetText(o.SHIFTCODE, "DAY");
    o.QTY = 1.5;
    r.optionCalendars.push_back(o);
  }
  ASSERT_NO_FATAL_FAILURE(OpenSet(r));
  CQOptionCalendarF* option = Open<CQOptionCalendarF>();
  // The dates are entered as text through the form's model and are never applied; the picture
  // shows the form's own pending values. The second range crosses the end of the year.
  option->Model().StoreCell(1, 2, "2009/04/01 08:00:00");
  option->Model().StoreCell(1, 3, "2009/04/01 17:30:00");
  option->Model().StoreCell(2, 2, "2009/12/31 22:00:00");
  option->Model().StoreCell(2, 3, "2010/01/01 06:00:00");
  option->GetGrid()->Redraw();
  // The detailed calendar is open already; the other two forms are opened while this list is
  // built, in the order written.
  const struct {
    CQGridForm* form;
    const char* golden;
  } cases[] = {
      {option, "/calendar-option-form.bmp"},
      {Open<CQShiftF>(), "/calendar-shift-form.bmp"},
      {Open<CQBaseCalendarF>(), "/calendar-base-form.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    CFrameWnd* frame = c.form->GetParentFrame();
    // The frame gets a fixed size, because the captured image is compared with a stored picture
    // and must not depend on the window's default size.
    frame->SetWindowPos(&CWnd::wndTop, 0, 0, 900, 300, 0);
    // Moves the current cell to the header corner, so no data cell is drawn as the current one.
    c.form->GetGrid()->SetCurrentCell(0, 0);
    // The condition is true from the start. The call is there to let waiting messages, such as
    // those from the resizing, be handled before the window is drawn.
    ASSERT_TRUE(PumpUntil([&] { return true; }, 200));
    QvImage img;
    ASSERT_TRUE(QvDrawWindow(c.form->m_hWnd, img, true));
    EXPECT_TRUE(QvMatchesGolden(img, std::string(QV_FORMS_GOLDEN) + c.golden, 8, 200));
  }
}

}  // namespace calendarformstest
