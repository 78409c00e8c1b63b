// GXEngine.h - the formula engine's sheets, cells, ranges, names and formula records.
//
// Design note
//   Each formula sheet keeps its cells in an engine sheet addressed by a small handle. Cells
//   live in pages of 32 inside three lists (constants, formulas, placeholders) and are found
//   through a position table of 32,749 chains. Per-row and per-column use counters keep the
//   bounding range of used cells. Formulas exist only in parsed form (node arrays); the
//   printer writes their text back. Engine rows run 1 .. 8,388,607, columns 0 .. 4095.
//   Invariants:
//   1. A cell is in at most one position chain; bit "entered" says whether it is.
//   2. Every page of a list holds at least one cell unless the list is locked.
//   3. The bounds are valid exactly when some cell is entered.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

class CGXStyle;
class CGXFormulaSheet;

constexpr int GX_ENGINE_MAXROW = 8388607;
constexpr int GX_ENGINE_MAXCOL = 4095;
constexpr int GX_ENGINE_HASH = 32749;
constexpr int GX_ENGINE_PAGE_CELLS = 32;
constexpr int GX_FORMULA_MAXNODES = 200;
constexpr size_t GX_FORMULA_MAXTEXT = 511;
constexpr int GX_EVAL_MAXDEPTH = 64;

// Cell kinds (flag bits 0-3) and value kinds (bits 4-7).
enum { gxCellPlaceholder = 0, gxCellNumber = 1, gxCellText = 2, gxCellFormula = 3, gxCellConstFormula = 4 };
enum { gxValNone = 0, gxValNA = 1, gxValError = 2, gxValNumber = 3, gxValHeapText = 4, gxValShortText = 5 };
enum {
  gxCellEntered = 1u << 8,
  gxCellDirty = 1u << 15,
  gxCellVisited = 1u << 16,
  gxCellInProgress = 1u << 17,
  gxCellChanged = 1u << 18,
  gxCellCycle = 1u << 19,
  gxCellViolated = 1u << 20
};
// List bits.
enum { gxListConst = 1, gxListFormula = 2, gxListPlaceholder = 4, gxListAll = 7 };

// The engine's packed range: three 32-bit words.
struct GXEngineRange {
  DWORD w0 = 0, w1 = 0, w2 = 0;
  int FirstRow() const { return (int)(w0 & 0xFFFFFF); }
  int LastRow() const { return (int)(w1 & 0xFFFFFF); }
  int FirstCol() const { return (int)(w2 & 0x1FFF); }
  int LastCol() const { return (int)((w2 >> 15) & 0x1FFF); }
  bool FirstRowAbs() const { return (w2 >> 13) & 1; }
  bool FirstColAbs() const { return (w2 >> 14) & 1; }
  bool LastRowAbs() const { return (w2 >> 28) & 1; }
  bool LastColAbs() const { return (w2 >> 29) & 1; }
  bool Single() const { return (w2 >> 30) & 1; }
  void SetFirstRow(int r) { w0 = (w0 & 0xFF000000u) | ((DWORD)r & 0xFFFFFF); }
  void SetLastRow(int r) { w1 = (w1 & 0xFF000000u) | ((DWORD)r & 0xFFFFFF); }
  void SetFirstCol(int c) { w2 = (w2 & ~0x1FFFu) | ((DWORD)c & 0x1FFF); }
  void SetLastCol(int c) { w2 = (w2 & ~(0x1FFFu << 15)) | (((DWORD)c & 0x1FFF) << 15); }
  void SetBit(int bit, bool on) { w2 = on ? (w2 | (1u << bit)) : (w2 & ~(1u << bit)); }
  void SetFirstRowAbs(bool b) { SetBit(13, b); }
  void SetFirstColAbs(bool b) { SetBit(14, b); }
  void SetLastRowAbs(bool b) { SetBit(28, b); }
  void SetLastColAbs(bool b) { SetBit(29, b); }
  void SetSingle(bool b) { SetBit(30, b); }
};

GXEngineRange GXMakeRange(int r1, int c1, int r2, int c2, bool single = false);
void GXNormalizeRange(GXEngineRange& r);
BOOL GXRangeIsValid(const GXEngineRange& r);
BOOL GXSameRange(const GXEngineRange& a, const GXEngineRange& b);
BOOL GXRangesIntersect(const GXEngineRange& a, const GXEngineRange& b);
BOOL GXCellInRange(const GXEngineRange& r, int row, int col);

struct GXNameRecord {
  GXNameRecord* next = nullptr;
  std::string name;
  GXEngineRange range;
};

// Formula nodes.
enum {
  gxNodeOperator = 0, gxNodeNumber = 1, gxNodeString = 2, gxNodeCell = 3, gxNodeRange = 4,
  gxNodeName = 5, gxNodeNamedCell = 6, gxNodeNamedRange = 7, gxNodeFunction = 8,
  gxNodeArgument = 9, gxNodeRelative = 10, gxNodeBranches = 11
};
enum { gxNodeParen = 1 << 8, gxNodeHex = 1 << 9, gxNodeUnevaluated = 1 << 10, gxNodeNoDependency = 1 << 12 };
enum { gxOpError = 26 };

struct GXFunctionDesc;

struct GXFormulaNode {
  int flags = 0;
  short left = -1, right = -1;
  int op = 0;                     // operator code
  double number = 0;
  std::string text;               // string node text, unresolved name
  GXEngineRange range;
  GXNameRecord* name = nullptr;   // named cell or range
  const GXFunctionDesc* func = nullptr;
  short prevArg = -1;             // argument: previous argument (or the function node)
  short rowExpr = -1, colExpr = -1;  // relative cell offsets
  int Kind() const { return flags & 0xFF; }
};

struct GXFormulaRecord {
  short mainRoot = -1, constraintRoot = -1, depRoot = -1;
  std::vector<GXFormulaNode> nodes;
  bool hasComment = false;
  std::string comment;
};

struct GXEngineCellPage;
struct GXEngineCellList;

struct GXEngineCell {
  GXEngineCell* next = nullptr;
  int row = 0, col = 0;
  double number = 0;          // value kind 3
  std::string text;           // value kinds 4 and 5
  int errorCode = 0;          // value kind 2
  std::string errorExtra;
  GXFormulaRecord* formula = nullptr;
  int tick = 0;
  DWORD flags = 0;
  CGXStyle* style = nullptr;
  GXEngineCellPage* page = nullptr;
  int CellKind() const { return (int)(flags & 0xF); }
  int ValueKind() const { return (int)((flags >> 4) & 0xF); }
  void SetCellKind(int k) { flags = (flags & ~0xFu) | (DWORD)k; }
  void SetValueKind(int k) { flags = (flags & ~0xF0u) | ((DWORD)k << 4); }
  int Slot() const { return (int)((flags >> 9) & 0x3F); }
};

struct GXEngineCellPage {
  DWORD used = 0;
  bool marked = false;
  GXEngineCellPage* next = nullptr;
  GXEngineCellPage* prev = nullptr;
  GXEngineCellList* list = nullptr;
  GXEngineCell cells[GX_ENGINE_PAGE_CELLS];
};

struct GXEngineCellList {
  GXEngineCellPage* first = nullptr;
  GXEngineCellPage* last = nullptr;
  int count = 0;
  bool locked = false;
  bool compactPending = false;
};

struct GXChangedRange {
  GXChangedRange* next = nullptr;
  GXEngineRange range;
};

struct GXEngineSheet {
  // Position table: chains of entered cells; it starts with GX_ENGINE_HASH chains and grows
  // fourfold whenever the entered cells outnumber its chains, so chains stay short.
  std::vector<GXEngineCell*> table = std::vector<GXEngineCell*>(GX_ENGINE_HASH, nullptr);
  size_t entered = 0;
  GXEngineCellList lists[3];  // constants, formulas, placeholders
  GXNameRecord* names = nullptr;
  GXNameRecord* deletedName = nullptr;
  int recalcMode = 0, recalcMethod = 0, constraintCheck = 0, iterationLimit = 0, blanksAreZeros = 0;
  int tick = 0;
  std::vector<int> rowUse, colUse;  // capacity held separately to keep the growth rule
  int rowCap = 0, colCap = 0;
  GXEngineRange bounds;
  bool boundsValid = false;
  GXChangedRange* changed = nullptr;
  bool messageArmed = true;
  bool undoRecording = false;
  GXEngineCell* saved = nullptr;  // chain of saved cells (undo)
  bool cycleFound = false;
  char message[256] = {};
  CGXFormulaSheet* owner = nullptr;
  int evalDepth = 0;
};

// Outcome of the last parse or evaluation.
struct GXEngineOutcome {
  BOOL failed = FALSE;
  int code = 0;
  int pos = 0;
};
GXEngineOutcome& GXGetOutcome();

// Worksheet functions: an interface nobody installs; every call fails to parse.
struct GXFunctionDesc {
  std::string name;
};
class GXFunctionTable {
public:
  virtual ~GXFunctionTable() {}
  virtual const GXFunctionDesc* Lookup(const std::string& upperName) const = 0;
};
GXFunctionTable*& GXFunctionTableSlot();

// Sheets and settings.
int GXCreateEngineSheet();
void GXDestroyEngineSheet(int h);
void GXResetEngineSheet(int h);
GXEngineSheet* GXGetEngineSheet(int h);
BOOL GXSetRecalcMode(int h, int v);
BOOL GXSetRecalcMethod(int h, int v);
BOOL GXSetConstraintCheck(int h, int v);
BOOL GXSetBlanksAreZeros(int h, int v);
BOOL GXSetIterationLimit(int h, int v);

// Cells.
GXEngineCell* GXFindCell(int h, int row, int col);
GXEngineCell* GXAllocCell(GXEngineCellList* list);
void GXEnterCell(int h, GXEngineCell* c);
void GXRemoveCellFromTable(int h, GXEngineCell* c);
void GXReleaseCell(GXEngineCell* c);
void GXDeleteCell(int h, GXEngineCell* c);
void GXSetCellNumber(GXEngineCell* c, double d);
void GXSetCellText(GXEngineCell* c, const std::string& s);
GXEngineCell* GXCopyCell(GXEngineCellList* list, const GXEngineCell* c);
GXEngineCell* GXCloneCell(const GXEngineCell* c);
CGXStyle* GXDetachCellStyle(GXEngineCell* c);
GXEngineCellList* GXListForKind(GXEngineSheet* s, int cellKind);
// Puts a cell at its position, replacing (and saving or releasing) the cell there; keeps
// the old cell's style when the new one has none and keepStyle is set.
void GXReplaceCell(int h, GXEngineCell* c, bool keepStyle);
void GXSaveOrRelease(int h, GXEngineCell* c);
// Puts a copy of the cell on the engine's chain of saved cells (undo).
void GXSaveCellCopy(int h, const GXEngineCell* c);
// Puts saved cells back (each replaces the cell at its position) and frees the chain.
void GXRestoreSavedChain(int h, GXEngineCell* chain);
void GXFreeSavedChain(GXEngineCell* chain);

BOOL GXStoreNumber(int h, int row, int col, double d);
BOOL GXStoreText(int h, int row, int col, const char* text);
BOOL GXStoreFormula(int h, int row, int col, const char* text);
GXEngineCell* GXAddPlaceholder(int h, int row, int col);

// Walks and regions.
GXEngineCell* GXFirstCell(GXEngineCellList* list, GXEngineCellPage*& page, int& slot);
GXEngineCell* GXNextCell(GXEngineCellPage*& page, int& slot);
// Collects the entered cells of the selected lists inside the range.
void GXCollectRegion(int h, const GXEngineRange& r, int listBits, std::vector<GXEngineCell*>& out);
void GXCollectList(GXEngineCellList* list, std::vector<GXEngineCell*>& out, bool enteredOnly);
BOOL GXGetUsedRange(int h, GXEngineRange& r);
BOOL GXClipToUsedRange(int h, GXEngineRange& r);
int GXLockCellLists(int h, int bits);
void GXUnlockCellLists(int h, int bits);

// Changed ranges.
void GXAddChangedRange(int h, const GXEngineRange& r);
void GXClearChangedRanges(int h);

// Names.
BOOL GXDefineName(int h, const char* name, const GXEngineRange& r);
GXNameRecord* GXLookupName(int h, const char* name, GXEngineRange* out = nullptr);
void GXRestoreName(int h, GXNameRecord* rec);
BOOL GXDeleteName(int h, const char* name);

// Range text.
const char* GXColumnLetters(int col);
int GXColumnIndex(const char* text);
BOOL GXReadRange(const char* text, GXEngineRange& out);
const char* GXRangeText(const GXEngineRange& r);

// Parser and formula records.
BOOL GXParseFormula(int h, const char* text, GXFormulaRecord& out);
GXFormulaRecord* GXCopyFormula(const GXFormulaRecord* f);
void GXFreeFormula(GXFormulaRecord* f);
std::string GXDecodeEscapes(const char* s, size_t n);
std::string GXEncodeEscapes(const std::string& s, bool quoteInside);

// Evaluator.
struct GXValue {
  int kind = 0;  // 0 number, 1 text, 2 range, 3 cell, 4 unevaluated, 5 not available, 6 error
  double number = 0;
  std::string text;
  GXEngineRange range;
  int code = 0;
};
BOOL GXEvaluateFormulaCell(int h, GXEngineCell* c);
BOOL GXEvaluateConstraint(int h, GXEngineCell* c);
GXValue GXEvaluateRoot(int h, int row, int col, const GXFormulaRecord& f, int root);
const char* GXMessageText(int code);

// Recalculation.
BOOL GXRecalc(int h);
BOOL GXRecalcAll(int h);
int GXRecalcPass(int h);
void GXRecalcCell(int h, GXEngineCell* c);
BOOL GXFormulaIsAffected(int h, GXEngineCell* c);
int GXCountViolations(int h, GXEngineCellList* list);
// Formula references (cell and range nodes, named ones resolved) in node order.
bool GXNodeIsReference(const GXFormulaNode& n, GXEngineRange& r);

// Range operations.
BOOL GXInsertRows(int h, int row, int count);
BOOL GXInsertCols(int h, int col, int count);
BOOL GXRemoveRows(int h, int row, int count);
BOOL GXRemoveCols(int h, int col, int count);
BOOL GXMoveRowsCols(int h, BOOL rows, int from, int to, int dest);
BOOL GXMoveBlock(int h, const GXEngineRange& src, int destRow, int destCol);
BOOL GXCopyBlock(int h, const GXEngineRange& src, int destRow, int destCol, BOOL noRecalc);
BOOL GXClearRange(int h, const GXEngineRange& r);
// Rows (or columns) first .. last take a new order: order[new] = old, both counted from first;
// cells and single-row references in the span whose other coordinate lies in cross1 .. cross2
// follow. FALSE when the order is no permutation.
BOOL GXPermuteRowsCols(int h, BOOL rows, int first, int last, const std::vector<int>& order, int cross1, int cross2);
void GXNotifyDependencyCell(int h, const GXEngineCell* c);

// Printer.
std::string GXPrintFormula(int h, const GXFormulaRecord& f);
