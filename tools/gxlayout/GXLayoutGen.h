// GXLayoutGen.h - the layout generator: one declarative table per stored grid layout of the
// program, written as parameter records of the newest version into GXLAYOUT resources.
//
// Design note
//   A layout table gives what the forms rely on: the row and column counts, the header rows,
//   column widths in size units (thousandths of the standard character width), header texts,
//   control ids and choice lists of columns. Everything a form does not rely on takes a
//   neutral value:
//     - row heights and the widths of columns a table does not give: the defaults (1200,
//       10000; row 0 1400, column 0 6000);
//     - styles map: the three standard base styles, the registered controls of the tables and
//       the user attributes 51011-51013, 51022, 51023, 51035-51039 with empty default styles;
//     - properties: those of a new properties object (print settings, colours, page header and
//       footer), no print device;
//     - behaviour switches: those of a new parameter object; the sheet name is empty.
//   Invariants:
//   1. Every table writes a layout that LoadGridLayout reads back to its last byte.
//   2. The output does not depend on the machine: the same tables give the same bytes.
#pragma once

#include <vector>

#include <afx.h>

struct GXLayoutColumn {
  DWORD nCol;             // column number (0 = row headers)
  int nWidth;             // size units; -1 keeps the default
  const char* pszHeader;  // text of header row 0, or null
  WORD nControl;          // control id of the column style, 0 = none
  const char* pszChoices; // choice list ("\n" between entries), or null
};

struct GXLayoutDef {
  const char* pszName;    // resource name
  DWORD nRows, nCols;     // counts without the header row and column
  DWORD nHeaderRows;      // frozen rows that are headers (beyond row 0)
  std::vector<GXLayoutColumn> columns;
};

// Every stored layout of the program: the calendar and composition grids, the master-data
// forms (GXLayoutForms.cpp) and the plan-data lists (GXLayoutLists.cpp).
const std::vector<GXLayoutDef>& GXLayoutTables();
const std::vector<GXLayoutDef>& GXFormLayoutTables();
const std::vector<GXLayoutDef>& GXListLayoutTables();

class CGXGridParam;
// Builds the parameter object of one table (the caller owns it).
CGXGridParam* GXBuildLayout(const GXLayoutDef& def);
