// SRGGraphTables - the chart wizard's text tables: graph types with their family tables,
// measurement units, border and shadow styles, legend kinds, key styles (resources of type
// "GRAPHTYPE"), and the layouts ("LAYOUT": a resource, else a file of that name).
//
// Grammar: each line is read after leading white space (blank lines and CR LF skipped); a line
// beginning with "/" is a comment. A graph-type line is "<hex code> <family table> <text>", every
// other table's line "<hex code> <text>"; the text is the rest of the line without trailing
// white space. A layout line is a sequence of entries "<name> <unit> <border> <shadow>
// <interior> <left> <top> <right> <bottom>".
//
// Invariants:
//   1. A table that is missing, or whose lines cannot be read, yields no entries for those
//      lines; reading never fails on a resource table.
//   2. A family table name holds at most kMaxFamilyName characters; a longer word refuses the line.
//   3. Codes are in place: a graph type t is t << 16, a family f is f << 24, a shadow style s is
//      s << 4, a key style k is k << 12 - what the combo shows is what a component receives.
#pragma once
#include <afxwin.h>

#include <vector>

// Resource type of the tables.
#define SRG_TABLE_RESOURCE_TYPE "GRAPHTYPE"

struct SRGTableEntry {
  int nCode;
  CString strFamily;  // graph types only: the name of the graph family table
  CString strText;
};

struct SRGLayoutEntry {
  CString strName;  // "Background", "Title", "Display" or "Legend"
  int nUnit;
  int nBorder;
  int nShadow;
  int nInterior;
  int nLeft;
  int nTop;
  int nRight;
  int nBottom;
};

typedef std::vector<SRGTableEntry> SRGTable;
typedef std::vector<SRGLayoutEntry> SRGLayout;

class SRGGraphTables {
 public:
  enum { kMaxFamilyName = 63, kGraphTypeCount = 51, kGraphFamilyCount = 28 };

  // Parses table text (NUL-terminated); bGraphTypes selects the three-field form.
  static void ParseTable(const char* pszText, BOOL bGraphTypes, SRGTable& table);
  // Reads the named table from the current resource module. A missing table yields an empty
  // table and FALSE.
  static BOOL LoadTable(LPCSTR lpszName, BOOL bGraphTypes, SRGTable& table);
  // Parses layout text; each non-comment line is one layout (lines without an entry are skipped).
  static void ParseLayouts(const char* pszText, std::vector<SRGLayout>& layouts);
  // Reads the layouts from the resource of that name, else from the file of that name; a file
  // that cannot be read whole throws the framework's file exception.
  static void LoadLayouts(LPCSTR lpszName, std::vector<SRGLayout>& layouts);

  // Fills a combo box: each entry's text with its code as item data; entries the box refuses
  // are skipped. Answers the number of entries added.
  static int FillComboBox(HWND hCombo, const SRGTable& table);
  // The family table named by graph type code (type << 16) in the table, or empty.
  static CString FamilyTableOf(const SRGTable& graphTypes, int nTypeCode);

  // Shadow style between frame-word bits 4-7 and the shadow table's codes: both directions use
  // the bits in place. Codes 1 to 3 (the shadow sizes counted) are taken as 0x10 to 0x30.
  static int ShadowBitsFromCode(int nCode);
  static int ShadowCodeFromFrameWord(int nFrameWord) { return nFrameWord & 0xF0; }

  // The text of a named "GRAPHTYPE" resource; FALSE when there is none.
  static BOOL LoadResourceText(LPCSTR lpszName, CString& strText);
};
