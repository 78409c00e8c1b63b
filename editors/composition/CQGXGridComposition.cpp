// CQGXGridComposition.cpp - the component grid: set-up, filling, cell checks and write-back,
// the process-name refresh and the double click that descends in the tree.
#include "CQGXGridComposition.h"

#include <float.h>
#include <stdlib.h>
#include <string.h>

#include "GXControl.h"
#include "GXDocSerialize.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXStyle.h"
#include "QVCompositionRes.h"

namespace {

// Control ids that the styles below hand to CGXStyle::SetControl, one per kind of cell.
const WORD kEdit = 52512;
const WORD kStatic = 52513;
const WORD kTabbedCombo = 52541;
const COLORREF kGrey = RGB(192, 192, 192);
const COLORREF kWhite = RGB(255, 255, 255);
// RGB() leaves the high byte 0, so 0xFFFFFFFF cannot collide with a real interior colour.
const COLORREF kLeave = (COLORREF)-1;
// One choice per line, as code, tab, text. The part before the tab is the value that a cell and
// its record hold.
const char kOverlapChoices[] = "SS\tStart to Start\nES\tEnd to Start\nSE\tStart to End\nEE\tEnd to End";
const char kSetupChoices[] = "0\tDisabled\n1\tEnabled\n";
// Column headers (the stored layout brings its own; these serve when the program holds none).
const char* const kHeaders[] = {"",           "種別",     "品目コード（品目名）", "工程コード", "工程名",
                                "必要量",     "品目構成コード", "重なり方法", "待ち時間モード", "待ち時間",
                                "相対待ち時間", "段取重なり", ""};
// One buffer for all grids of the program. StyleRow reads it when it styles a row, so the text has
// to be set before a node is shown.
char g_waitModeChoices[CQGXGridComposition::CHOICE_BUFFER] = {0};

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

}  // namespace

// One column's style for the rows of the final item shown. A negative control, kLeave
// interior, -1 length or alignment leave that part of the style alone.
struct CQGXGridComposition::ColumnStyle {
  int nControl;
  COLORREF crInterior;
  int nReadOnly;  // -1 read-only, 0 editable
  int nChoices;   // 0 none, 1 process list, 2 overlap, 3 waiting-time modes, 4 set-up
  int nMaxLength;
  int nAlign;
};

namespace {
// Indexed by column number, so the order of the entries must follow the COL_ constants. Entry 0
// stands for the row header and is skipped, as StyleRow starts at column 1.
const struct {
  int nControl;
  COLORREF crInterior;
  int nReadOnly, nChoices, nMaxLength, nAlign;
} kColumnStyles[CQGXGridComposition::COLUMNS + 1] = {
    {-1, kLeave, 0, 0, -1, -1},
    {kStatic, kLeave, -1, 0, -1, -1},      // 1 type: interior per row
    {kStatic, kGrey, -1, 0, -1, -1},       // 2 item
    {kTabbedCombo, kLeave, 0, 1, -1, -1},  // 3 process
    {kStatic, kGrey, -1, 0, -1, -1},       // 4 process name
    {kEdit, kWhite, 0, 0, 16, DT_RIGHT},   // 5 quantity
    {kStatic, kGrey, 0, 0, 16, DT_LEFT},   // 6 composition code
    {kTabbedCombo, kWhite, 0, 2, -1, -1},  // 7 overlap method
    {kTabbedCombo, kWhite, 0, 3, -1, -1},  // 8 waiting-time mode
    {kEdit, kWhite, 0, 0, 6, DT_RIGHT},    // 9 waiting time
    {kEdit, kWhite, 0, 0, 6, DT_LEFT},     // 10 relative waiting time
    {kTabbedCombo, kWhite, 0, 4, -1, -1},  // 11 set-up overlap
    {kStatic, kLeave, 0, 0, -1, DT_RIGHT}, // 12 working index
};
}  // namespace

// Lifts undo recording, the protection of read-only cells and the grid's read-only state for
// a fill, and puts all three back with a full redraw (G3).
class CQGXGridComposition::FillScope {
public:
  // Saves the three states before changing them. A scope opened while undo is already off
  // therefore leaves it off at the end.
  explicit FillScope(CQGXGridComposition& g) : m_g(g) {
    CGXGridParam* p = g.GetParam();
    m_bUndo = p->IsUndoEnabled();
    m_bLock = p->m_bLockReadOnly;
    m_bReadOnly = g.IsReadOnly();
    p->SetUndoEnabled(FALSE);
    p->m_bLockReadOnly = FALSE;
    if (m_bReadOnly) g.SetReadOnly(FALSE);
  }
  // Runs on every way out of the filling method, early returns included. The redraw comes last,
  // when the cells and the restored states are final.
  ~FillScope() {
    CGXGridParam* p = m_g.GetParam();
    p->SetUndoEnabled(m_bUndo);
    p->m_bLockReadOnly = m_bLock;
    if (m_bReadOnly) m_g.SetReadOnly(TRUE);
    m_g.Redraw();
  }

private:
  CQGXGridComposition& m_g;
  BOOL m_bUndo, m_bLock, m_bReadOnly;
};

BEGIN_MESSAGE_MAP(CQGXGridComposition, CQCGXGridWnd)
  ON_WM_CREATE()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CQGXGridComposition::CQGXGridComposition() : m_model(NULL), m_tree(NULL), m_node(NULL) {}
CQGXGridComposition::~CQGXGridComposition() {}

// NULL gives an empty list. The buffer is cleared first so that nothing of a longer earlier text
// stays behind a shorter one.
void CQGXGridComposition::SetWaitModeChoices(LPCSTR pszText) {
  memset(g_waitModeChoices, 0, sizeof(g_waitModeChoices));
  // A language's text of CHOICE_BUFFER bytes or more is cut, at a character boundary.
  QVCompSet(g_waitModeChoices, sizeof(g_waitModeChoices), pszText ? pszText : "");
}

LPCSTR CQGXGridComposition::WaitModeChoices() { return g_waitModeChoices; }

int CQGXGridComposition::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CQCGXGridWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return 0;
}

// Without DLGC_WANTALLKEYS the dialog would take Tab, Enter, Esc and the arrow keys for itself and
// the grid would not see them.
UINT CQGXGridComposition::OnGetDlgCode() { return CQCGXGridWnd::OnGetDlgCode() | DLGC_WANTALLKEYS; }

// WriteBackRows sets m_bQuiet while it repeats the checks; a suppressed sound is not counted in
// m_beeps either.
void CQGXGridComposition::Beep() {
  if (m_bQuiet) return;
  ++m_beeps;
  ::MessageBeep(0);
}

// LoadText gives an empty string when the resource is absent, and the built-in face name then
// takes its place.
CString CQGXGridComposition::FaceName() {
  CString s = LoadText(IDS_QCMP_FONT_FACE);
  return s.IsEmpty() ? CString("ＭＳ Ｐゴシック") : s;
}

// Returns FALSE, with nothing else done, when the control cannot be subclassed. The parameter
// object must be in place before Initialize and before any GetParam call, and undo and the final
// read-only state are set last, after the layout work.
BOOL CQGXGridComposition::SetUp(CWnd* pForm, UINT nID, BOOL bWritable) {
  if (!SubclassDlgItem(nID, pForm)) return FALSE;
  CGXGridParam* pParam = LoadGridLayout("FRM011_GRID_LAYOUT");
  const BOOL bStored = pParam != NULL;
  if (pParam == NULL) pParam = new CGXGridParam;
  // TRUE hands the parameter object over to the grid, which deletes it; it must not be deleted
  // here.
  SetParam(pParam, TRUE);
  Initialize();
  // Writable during the set-up, whatever the stored layout says, because a read-only grid would
  // refuse the changes below. bWritable is applied at the very end.
  SetReadOnly(FALSE);
  GetParam()->SetUndoEnabled(FALSE);
  // A stored layout with too few columns is treated like none at all: column count, headers and
  // widths are all set again, so that each COL_ constant names an existing column.
  if (!bStored || GetColCount() < COLUMNS) {
    SetColCount(COLUMNS);
    // Widths in pixels that show every header.
    static const int kWidths[COLUMNS + 1] = {30, 50, 140, 70, 80, 60, 90, 70, 90, 60, 80, 70, 1};
    for (DWORD c = 0; c <= COLUMNS; ++c) {
      if (c > 0) SetValueRange(CGXRange().SetCells(0, c), kHeaders[c]);
      SetColWidth(c, c, kWidths[c]);
    }
  }
  // The standard font has to be set before GetFontHeight measures it for the row height. A font
  // height of 13, for example, gives rows of 2 * 13 + 8 = 34 pixels.
  CGXFont font;
  font.SetFaceName(FaceName()).SetSize(10).SetWeight(400);
  ChangeStandardStyle(CGXStyle().SetFont(font).SetVerticalAlignment(DT_VCENTER));
  // Two lines of the standard font per row.
  const int nHeight = 2 * GetFontHeight() + 8;
  SetDefaultRowHeight(nHeight);
  SetRowHeight(0, 1, nHeight);
  CGXFont header;
  header.SetWeight(400);
  ChangeColHeaderStyle(CGXStyle().SetFont(header));
  SetStyleRange(CGXRange(0, 0, 0, COLUMNS), CGXStyle().SetReadOnly(TRUE));
  // Also narrows the column in a stored layout. It holds the working index that RowIndexOf reads
  // back, a value for the code and not for the user, so it must exist but need not be legible.
  SetColWidth(COL_INDEX, COL_INDEX, 1);
  SetRowCount(0);
  // Switched on only now, so that the user cannot undo the set-up itself.
  GetParam()->SetUndoEnabled(TRUE);
  if (!bWritable) SetReadOnly(TRUE);
  return TRUE;
}

CString CQGXGridComposition::CellText(DWORD nRow, DWORD nCol) { return GetValueRowCol(nRow, nCol); }

// A cell being edited gets the text in its editor, still marked as changed: the grid then
// stores it as the edit's value when the edit ends, and records the old value for undo (a text
// written into the cell before would leave the editor unchanged, nothing stored and nothing to
// undo). Any other cell is written at once.
void CQGXGridComposition::SetCellText(DWORD nRow, DWORD nCol, LPCSTR pszText) {
  DWORD r = 0, c = 0;
  // The control matters only if it stands on this very cell; for any other cell the pointer stays
  // NULL and the value goes straight into the grid.
  CGXControl* pControl = GetCurrentCell(r, c) && r == nRow && c == nCol ? GetCurrentCellControl() : NULL;
  if (pControl != NULL && pControl->IsActive()) {
    pControl->SetValue(pszText);
    pControl->SetModify(TRUE);
    return;
  }
  // The write is a correction by the program and not a step of the user, so it is kept out of the
  // undo list, and it must also reach read-only cells. Both settings go back to what they were,
  // not to a fixed value.
  CGXGridParam* p = GetParam();
  const BOOL bUndo = p->IsUndoEnabled(), bLock = p->m_bLockReadOnly;
  p->SetUndoEnabled(FALSE);
  p->m_bLockReadOnly = FALSE;
  SetValueRange(CGXRange().SetCells(nRow, nCol), pszText);
  // The control stands on the cell without being active. It gets the same text, as it would
  // otherwise go on holding the old one.
  if (pControl != NULL) pControl->SetValue(pszText);
  p->SetUndoEnabled(bUndo);
  p->m_bLockReadOnly = bLock;
}

// With m_node NULL, CheckRows has nothing to compare and returns true.
void CQGXGridComposition::ShowNothing() {
  FillScope scope(*this);
  SetRowCount(0);
  m_node = NULL;
  m_title.Empty();
}

// Lists the children of the tree root, one row each. The index cells stay empty, so RowIndexOf
// gives -1 for these rows and nothing done in them reaches the model.
void CQGXGridComposition::ShowFinalItems() {
  FillScope scope(*this);
  SetRowCount(0);
  m_node = NULL;
  m_final.Empty();
  m_child.Empty();
  m_out.Empty();
  m_code.Empty();
  std::vector<CString> texts;
  if (m_tree != NULL && m_tree->m_root != NULL)
    for (HTREEITEM h = m_tree->GetChildItem(m_tree->m_root); h != NULL; h = m_tree->GetNextSiblingItem(h)) {
      // Breaks the text before the bracket: "A100(Bolt)" becomes "A100\n(Bolt)". ItemCodeOf then
      // finds "A100", and the double click removes the break again to compare with the tree's
      // text.
      CString s = m_tree->GetItemText(h);
      const int n = s.Find('(');
      s.Insert(n < 0 ? 0 : n, '\n');
      texts.push_back(s);
    }
  SetRowCount(static_cast<DWORD>(texts.size()));
  const CString strFace = FaceName();
  const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
  // Grid rows count from 1 because row 0 is the header, hence texts[r - 1].
  for (DWORD r = 1; r <= texts.size(); ++r) {
    CGXFont font;
    font.SetFaceName(strFace);
    SetStyleRange(CGXRange().SetCells(r, COL_TYPE), CGXStyle()
                                             .SetValue(LoadText(IDS_QCMP_TYPE_FINAL))
                                             .SetControl(kStatic)
                                             .SetInterior(RGB(0, 255, 0))
                                             .SetReadOnly(TRUE));
    SetStyleRange(CGXRange(r, COL_TYPE, r, COL_ITEM), CGXStyle().SetFont(font));
    SetStyleRange(CGXRange().SetCells(r, COL_ITEM), CGXStyle().SetValue(texts[r - 1]).SetControl(kStatic).SetInterior(kGrey).SetReadOnly(TRUE));
    // Blanks the rest of the row: empty values, with the text colour equal to the interior. The
    // empty COL_INDEX is what marks the row as no working row.
    SetStyleRange(CGXRange(r, COL_PROCESS, r, COL_INDEX),
                  CGXStyle().SetValue("").SetControl(kStatic).SetInterior(crFace).SetTextColor(crFace).SetReadOnly(TRUE));
  }
  m_title = LoadText(IDS_QCMP_TREE_ROOT);
}

// bOwn tells whether the row belongs to the final item shown. Such a row gets the table's style in
// each column; any other row takes only the type column from the table and is made flat and
// read-only from COL_ITEM on.
void CQGXGridComposition::StyleRow(DWORD nRow, BOOL bOwn, COLORREF crType) {
  CGXFont font;
  font.SetFaceName(FaceName());
  SetStyleRange(CGXRange(nRow, COL_TYPE, nRow, COL_ITEM), CGXStyle().SetFont(font));
  const DWORD nLast = bOwn ? COLUMNS : COL_TYPE;
  for (DWORD c = 1; c <= nLast; ++c) {
    const auto& e = kColumnStyles[c];
    // Starts empty for each column, so what is not set below stays as the cell already has it.
    CGXStyle style;
    if (e.nControl >= 0) style.SetControl(static_cast<WORD>(e.nControl));
    const COLORREF cr = c == COL_TYPE ? crType : e.crInterior;
    if (cr != kLeave) style.SetInterior(cr);
    // Set in both directions, so that a cell which was read-only before can become editable again.
    style.SetReadOnly(e.nReadOnly == -1);
    switch (e.nChoices) {
      case 1: style.SetChoiceList(m_model != NULL ? (LPCSTR)m_model->m_processList : ""); break;
      case 2: style.SetChoiceList(kOverlapChoices); break;
      case 3: style.SetChoiceList(g_waitModeChoices); break;
      case 4: style.SetChoiceList(kSetupChoices); break;
      default: break;
    }
    if (e.nMaxLength >= 0) style.SetMaxLength(static_cast<WORD>(e.nMaxLength));
    if (e.nAlign >= 0) style.SetHorizontalAlignment(static_cast<DWORD>(e.nAlign));
    SetStyleRange(CGXRange().SetCells(nRow, c), style);
  }
  if (!bOwn)
    SetStyleRange(CGXRange(nRow, COL_ITEM, nRow, COLUMNS),
                  CGXStyle().SetControl(kStatic).SetReadOnly(TRUE).SetInterior(::GetSysColor(COLOR_BTNFACE)));
}

// Needs an index that is valid in the model, which ShowNode checks first, and runs inside its
// FillScope, since it also writes read-only cells and must not fill the undo list.
void CQGXGridComposition::FillRow(DWORD nRow, int nIndex, BOOL bOwn) {
  const _composition& rec = m_model->Row(nIndex);
  const CString strChild = QVCOMP_TEXT(rec, INITEMCODE);
  const CString strProcess = QVCOMP_TEXT(rec, PROCESSCODE);
  CString s;
  SetValueRange(CGXRange().SetCells(nRow, COL_TYPE), m_model->GetItemTypeText(strChild));
  // Code and name are parted by a line break. ItemCodeOf relies on it to cut out the code, and the
  // double click drops it to get code and name joined.
  SetValueRange(CGXRange().SetCells(nRow, COL_ITEM), strChild + "\n" + m_model->GetItemName(strChild, TRUE));
  SetValueRange(CGXRange().SetCells(nRow, COL_PROCESS), strProcess);
  SetValueRange(CGXRange().SetCells(nRow, COL_PROCESS_NAME), m_model->GetProcessName(strProcess, FALSE));
  // 15 significant digits bring a typed decimal back unchanged: 0.1 shows as 0.1 and not as
  // 0.10000000000000001. ApplyRule formats with the same precision, so a refill shows the text
  // that the check left.
  s.Format("%.*g", 15, rec.REQUIREDVALUE);
  SetValueRange(CGXRange().SetCells(nRow, COL_QUANTITY), s);
  SetValueRange(CGXRange().SetCells(nRow, COL_CODE), QVCOMP_TEXT(rec, EDITIONCODE));
  SetValueRange(CGXRange().SetCells(nRow, COL_OVERLAP), QVCOMP_TEXT(rec, OVERLAPMETHOD));
  SetValueRange(CGXRange().SetCells(nRow, COL_WAIT_MODE), QVCOMP_TEXT(rec, OVERLAPMODE));
  s.Format("%ld", static_cast<long>(rec.OVERLAPTIME));
  SetValueRange(CGXRange().SetCells(nRow, COL_WAIT), s);
  SetValueRange(CGXRange().SetCells(nRow, COL_REL_WAIT), QVCOMP_TEXT(rec, OVERLAPTIME2));
  SetValueRange(CGXRange().SetCells(nRow, COL_SETUP), QVCOMP_TEXT(rec, RESERVE1));
  s.Empty();
  // Rows of another final item get no index. RowIndexOf then returns -1 for them, and this keeps
  // their cells from being written into the model.
  if (bOwn) s.Format("%d", nIndex);
  SetValueRange(CGXRange().SetCells(nRow, COL_INDEX), s);
}

// Shows one row per child of the node, in tree order. A missing tree, model or node leaves the
// grid exactly as it was.
void CQGXGridComposition::ShowNode(HTREEITEM hNode) {
  if (m_tree == NULL || m_model == NULL || hNode == NULL) return;
  FillScope scope(*this);
  SetRowCount(0);
  m_node = hNode;
  const int nRow = m_tree->GetNodeRow(hNode);
  // A node without a working row has no record to read from. Its code is looked up in m_topCodes
  // instead and serves as both m_final and m_out; without an entry both are empty.
  if (nRow >= 0 && nRow < m_model->GetRowCount()) {
    const _composition& rec = m_model->Row(nRow);
    m_final = QVCOMP_TEXT(rec, FINALITEMCODE);
    m_child = QVCOMP_TEXT(rec, INITEMCODE);
    m_out = QVCOMP_TEXT(rec, OUTITEMCODE);
    m_code = QVCOMP_TEXT(rec, EDITIONCODE);
  } else {
    CString strCode;
    m_tree->m_topCodes.Lookup(hNode, strCode);
    m_final = strCode;
    m_child.Empty();
    m_out = strCode;
    m_code.Empty();
  }
  // Collected first because the number of rows must be set before any row is styled or filled.
  std::vector<std::pair<HTREEITEM, int>> children;
  for (HTREEITEM h = m_tree->GetChildItem(hNode); h != NULL; h = m_tree->GetNextSiblingItem(h))
    children.push_back({h, m_tree->GetNodeRow(h)});
  SetRowCount(static_cast<DWORD>(children.size()));
  const CString strTop = m_tree->GetFinalItemOfNode(hNode);
  DWORD r = 0;
  for (const auto& c : children) {
    // Counted before the skip, so a child without a valid working row leaves a blank row and the
    // following ones keep their place. CheckRows relies on row r being the r-th child.
    ++r;
    if (c.second < 0 || c.second >= m_model->GetRowCount()) continue;
    const _composition& rec = m_model->Row(c.second);
    // The children may include records of another final item; comparing with the final item of the
    // node tells them apart.
    const BOOL bOwn = QVCOMP_IS(rec, FINALITEMCODE, strTop);
    StyleRow(r, bOwn, m_model->GetItemTypeColor(QVCOMP_TEXT(rec, INITEMCODE)));
    FillRow(r, c.second, bOwn);
  }
  m_title = strTop;
}

// ---- state queries --------------------------------------------------------------------------

int CQGXGridComposition::RowIndexOf(DWORD nRow) {
  // Gives -1 for the header, a row past the end, an empty index cell and an index the model no
  // longer covers: a cell holding 7 with 5 rows in the model gives -1. Callers can thus use any
  // other result directly with the model.
  if (nRow == 0 || nRow > GetRowCount()) return -1;
  const CString s = CellText(nRow, COL_INDEX);
  if (s.IsEmpty()) return -1;
  const int n = atoi(s);
  return m_model != NULL && n >= 0 && n < m_model->GetRowCount() ? n : -1;
}

// "A100\nBolt" gives "A100"; a text without a line break is returned whole.
CString CQGXGridComposition::ItemCodeOf(DWORD nRow) {
  CString s = CellText(nRow, COL_ITEM);
  const int n = s.Find('\n');
  return n < 0 ? s : s.Left(n);
}

// Judged by the first row alone. An empty grid counts as TRUE, while the list of final items gives
// FALSE because its index cells are empty.
BOOL CQGXGridComposition::HasWorkingRows() { return GetRowCount() == 0 || !CellText(1, COL_INDEX).IsEmpty(); }

BOOL CQGXGridComposition::IsWholeRowSelection() {
  CGXRangeList list;
  // TRUE lets the current cell stand in when nothing is selected. That is a single cell and not a
  // row range, so it still yields FALSE. Of several ranges the first one decides.
  if (!CopyRangeList(list, TRUE) || list.IsEmpty()) return FALSE;
  return list.GetHead()->IsRows();
}

// Takes the current cell through the same two steps as typing: the first refreshes the process
// name, the second checks the text and writes it into the model. A refusal is not reported to the
// caller.
void CQGXGridComposition::RevalidateCurrentCell() {
  DWORD r = 0, c = 0;
  if (!GetCurrentCell(r, c)) return;
  OnModifyCell(r, c);
  OnValidateCell(r, c);
}

// Compares each row's index with the tree node at the same position. A missing row ends the check
// at once, whereas a wrong index is noted and the loop goes on.
bool CQGXGridComposition::CheckRows() {
  bool bOk = true;
  if (m_tree == NULL || m_model == NULL || m_node == NULL) return true;
  const CString strTop = m_tree->GetFinalItemOfNode(m_node);
  DWORD r = 0;
  for (HTREEITEM h = m_tree->GetChildItem(m_node); h != NULL; h = m_tree->GetNextSiblingItem(h)) {
    ++r;
    if (r > GetRowCount()) return QV_CHECK(false);
    const int n = m_tree->GetNodeRow(h);
    const BOOL bOwn = n >= 0 && QVCOMP_IS(m_model->Row(n), FINALITEMCODE, strTop);
    bOk &= QV_CHECK(RowIndexOf(r) == (bOwn ? n : -1));  // G1
  }
  return bOk;
}

// ---- cell checks ----------------------------------------------------------------------------

// Applies the column's rule to the row copy. FALSE refuses the cell; bRewrite asks for the
// cell to show strText afterwards.
BOOL CQGXGridComposition::ApplyRule(DWORD nCol, CString& strText, _composition& rec, BOOL& bChanged, BOOL& bRewrite) {
  // Works on the caller's copy, so nothing reaches the model here. bChanged says that rec was
  // altered, which can also be so on a refusal. Columns without a case are accepted unchanged.
  switch (nCol) {
    case COL_PROCESS:
      QVCOMP_SET(rec, PROCESSCODE, strText);
      bChanged = TRUE;
      return TRUE;
    case COL_QUANTITY: {
      // strtod reads the leading number: "2.50kg" becomes 2.5 and the cell shows "2.5". "abc"
      // gives 0, which is shown and then refused.
      const double d = strtod(strText, NULL);
      strText.Format("%.*g", 15, d);
      bRewrite = TRUE;
      // Refuses zero, negative and infinite values. The negated form also catches NaN, for which
      // both comparisons are false.
      if (!(d >= DBL_MIN && d <= DBL_MAX)) return FALSE;
      rec.REQUIREDVALUE = d;
      bChanged = TRUE;
      return TRUE;
    }
    case COL_CODE:
      QVCOMP_SET(rec, EDITIONCODE, strText);
      bChanged = TRUE;
      return TRUE;
    case COL_OVERLAP:
      QVCOMP_SET(rec, OVERLAPMETHOD, strText);
      bChanged = TRUE;
      return TRUE;
    case COL_WAIT_MODE:
      // Clearing the cell is allowed but leaves the mode in the record as it was.
      if (strText.IsEmpty()) return TRUE;
      QVCOMP_SET(rec, OVERLAPMODE, strText.Left(1));
      bChanged = TRUE;
      return TRUE;
    case COL_WAIT: {
      // "12x" is read as 12. A number too large for long comes back as LONG_MAX and so fails the
      // range test below. The upper limit matches the six characters the cell accepts.
      const long n = strtol(strText, NULL, 10);
      strText.Format("%d", static_cast<int>(n));
      bRewrite = TRUE;
      if (n < 0 || n > 999999) return FALSE;
      rec.OVERLAPTIME = static_cast<int>(n);
      bChanged = TRUE;
      return TRUE;
    }
    case COL_REL_WAIT: {
      BOOL bOk = TRUE;
      // The valid form is one of H, P, D or S and then digits and points, such as "H1.5". A single
      // character is emptied but accepted, "X12" is emptied and refused, and "H1a" is emptied but
      // accepted because only the first letter decides on refusal.
      if (strText.GetLength() == 1) {
        strText.Empty();
        Beep();
      } else if (!strText.IsEmpty() && strchr("HPDS", strText[0]) == NULL) {
        Beep();
        strText.Empty();
        bOk = FALSE;
      } else if (!strText.IsEmpty() && strText.Mid(1).SpanIncluding("0123456789.").GetLength() != strText.GetLength() - 1) {
        strText.Empty();
        Beep();
      }
      // Set even when the text is refused. With bChanged this lets the callers store the emptied
      // value although the result is FALSE.
      QVCOMP_SET(rec, OVERLAPTIME2, strText);
      bChanged = TRUE;
      bRewrite = TRUE;
      return bOk;
    }
    case COL_SETUP:
      // As with the waiting-time mode, an empty cell passes and the record keeps its value.
      if (strText.IsEmpty()) return TRUE;
      QVCOMP_SET(rec, RESERVE1, strText);
      bChanged = TRUE;
      return TRUE;
    default: return TRUE;
  }
}

// Columns whose cell may be left empty.
static bool QVCompMayBeEmpty(DWORD nCol) {
  // The quantity, the overlap method and the waiting time are not listed: empty, they are refused
  // on typing and pasting and skipped when undo writes back.
  return nCol == CQGXGridComposition::COL_PROCESS || nCol == CQGXGridComposition::COL_CODE ||
         nCol == CQGXGridComposition::COL_WAIT_MODE || nCol == CQGXGridComposition::COL_REL_WAIT ||
         nCol == CQGXGridComposition::COL_SETUP;
}

// Checks the text on a copy of the working row and stores the copy only afterwards. The text comes
// from the control where there is one, since the cell itself holds the old value until the edit
// ends.
BOOL CQGXGridComposition::OnValidateCell(DWORD nRow, DWORD nCol) {
  CString strText;
  CGXControl* pControl = GetControl(nRow, nCol);
  if (pControl != NULL)
    pControl->GetCurrentText(strText);
  else
    strText = CellText(nRow, nCol);
  if (!QVCompMayBeEmpty(nCol) && strText.IsEmpty()) {
    Beep();
    return FALSE;
  }
  const int nIndex = RowIndexOf(nRow);
  // Rows without a working index have no record to update, so their text passes with no further
  // check.
  if (nIndex < 0 || m_model == NULL) return TRUE;
  _composition rec;
  m_model->GetComposition(nIndex, rec);
  BOOL bChanged = FALSE, bRewrite = FALSE;
  const BOOL bOk = ApplyRule(nCol, strText, rec, bChanged, bRewrite);
  // Done before the result is looked at, so a refused number also shows how it was read.
  if (bRewrite) SetCellText(nRow, nCol, strText);
  if (!bOk) {
    // A bad first letter of the relative waiting time empties the stored value too.
    if (nCol == COL_REL_WAIT && bChanged) m_model->ReplaceRow(nIndex, rec);
    return FALSE;
  }
  if (bChanged) m_model->ReplaceRow(nIndex, rec);
  return CQCGXGridWnd::OnValidateCell(nRow, nCol);
}

// Refreshes the process name at each change of the process cell, before the text is checked. The
// model is not written here.
BOOL CQGXGridComposition::OnModifyCell(DWORD nRow, DWORD nCol) {
  if (nCol == COL_PROCESS && m_model != NULL) {
    CString strText;
    CGXControl* pControl = GetControl(nRow, nCol);
    if (pControl != NULL) pControl->GetCurrentText(strText);
    ShowProcessName(nRow, strText);
  }
  return CQCGXGridWnd::OnModifyCell(nRow, nCol);
}

void CQGXGridComposition::ShowProcessName(DWORD nRow, CString strProcess) {
  // A tabbed choice shows "code\tname": the stored value is the code.
  const int nTab = strProcess.Find('\t');
  // "P10\tCutting" becomes "P10". The parameter is passed by value, so the caller's text stays
  // whole.
  if (nTab >= 0) strProcess = strProcess.Left(nTab);
  CGXGridParam* p = GetParam();
  const BOOL bUndo = p->IsUndoEnabled(), bLock = p->m_bLockReadOnly;
  // The name is derived from the code and must not become an undo step of its own; its cell is
  // read-only, so the lock is lifted for the write.
  p->SetUndoEnabled(FALSE);
  p->m_bLockReadOnly = FALSE;
  SetValueRange(CGXRange().SetCells(nRow, COL_PROCESS_NAME),
                strProcess.IsEmpty() ? CString() : m_model->GetProcessName(strProcess, FALSE));
  p->SetUndoEnabled(bUndo);
  p->m_bLockReadOnly = bLock;
}

// Undo and redo put back cell values without their checks: the working rows shown then take
// what their cells hold again.
BOOL CQGXGridComposition::Undo() {
  // The grid has to restore the cells first, as WriteBackRows reads them. When there was nothing
  // to undo the model is left alone.
  const BOOL b = CQCGXGridWnd::Undo();
  if (b) WriteBackRows();
  return b;
}

BOOL CQGXGridComposition::Redo() {
  const BOOL b = CQCGXGridWnd::Redo();
  if (b) WriteBackRows();
  return b;
}

// Rebuilds each working row from its cells with the same rules as typing, and replaces the record
// once per row and not once per column.
void CQGXGridComposition::WriteBackRows() {
  if (m_model == NULL) return;
  static const DWORD kColumns[] = {COL_PROCESS, COL_QUANTITY, COL_CODE,    COL_OVERLAP,
                                   COL_WAIT_MODE, COL_WAIT,   COL_REL_WAIT, COL_SETUP};
  m_bQuiet = true;  // values that were accepted once: no refusal sounds
  for (DWORD r = 1; r <= GetRowCount(); ++r) {
    const int nIndex = RowIndexOf(r);
    if (nIndex < 0) continue;
    _composition rec;
    m_model->GetComposition(nIndex, rec);
    for (const DWORD c : kColumns) {
      CString strText = CellText(r, c);
      // An empty cell in a column that needs a value is passed over, and the record keeps what it
      // had.
      if (!QVCompMayBeEmpty(c) && strText.IsEmpty()) continue;
      // The rule gets a further copy because it may alter the record even when it refuses the
      // text, as for the relative waiting time. Only an accepted change moves on into rec.
      _composition next = rec;
      BOOL bChanged = FALSE, bRewrite = FALSE;
      if (ApplyRule(c, strText, next, bChanged, bRewrite) && bChanged) rec = next;
    }
    // Rows whose cells still agree with the model are not replaced.
    if (memcmp(&m_model->Row(nIndex), &rec, sizeof(rec)) != 0) m_model->ReplaceRow(nIndex, rec);
    // The name is written with undo off, so undo does not bring it back; it is worked out again
    // from the restored code.
    ShowProcessName(r, CellText(r, COL_PROCESS));
  }
  m_bQuiet = false;
}

// A pasted text goes through the checks of a typed one: a refused text leaves the cell and the
// working row as they were and beeps (a bad first letter of the relative waiting time empties
// both, as typing it does); an accepted text is stored as the check shows it and written into
// the working row. Rows without a working index take what the grid's own paste lets through
// (their cells are read-only).
BOOL CQGXGridComposition::PasteTextRowCol(DWORD nRow, DWORD nCol, const CString& sText, UINT flags,
                                          const CGXStyle* pOldStyle) {
  const int nIndex = RowIndexOf(nRow);
  if (nIndex < 0 || m_model == NULL || LookupStyleRowCol(nRow, nCol).GetReadOnly())
    return CQCGXGridWnd::PasteTextRowCol(nRow, nCol, sText, flags, pOldStyle);
  CString strText = sText;
  // A refusal returns TRUE just like an accepted text. FALSE can come only from the grid's own
  // paste.
  if (!QVCompMayBeEmpty(nCol) && strText.IsEmpty()) {
    Beep();
    return TRUE;
  }
  _composition rec;
  m_model->GetComposition(nIndex, rec);
  BOOL bChanged = FALSE, bRewrite = FALSE;
  if (!ApplyRule(nCol, strText, rec, bChanged, bRewrite)) {
    // A relative waiting time refused for its first letter goes on with the emptied text.
    // ApplyRule has already beeped for it, so there is no second sound.
    if (nCol != COL_REL_WAIT || !bChanged) {
      Beep();
      return TRUE;
    }
  }
  // The cell comes before the model: if the grid does not take the text, the working row stays as
  // it was. A text normalised by the rule is pasted in that form, any other as it came.
  if (!CQCGXGridWnd::PasteTextRowCol(nRow, nCol, bRewrite ? strText : sText, flags, pOldStyle)) return FALSE;
  if (bChanged) m_model->ReplaceRow(nIndex, rec);
  if (nCol == COL_PROCESS) ShowProcessName(nRow, strText);
  return TRUE;
}

// Finds the child of the selected tree node that the row shows and selects it. Every path returns
// TRUE, and the base class is not called.
BOOL CQGXGridComposition::OnLButtonDblClkRowCol(DWORD nRow, DWORD nCol, UINT nFlags, CPoint pt) {
  (void)nCol;
  (void)nFlags;
  (void)pt;
  if (m_tree == NULL || m_model == NULL || nRow == 0 || nRow > GetRowCount()) return TRUE;
  CString strItem = CellText(nRow, COL_ITEM);
  // Joins the two lines again: "A100\nBolt" becomes "A100Bolt", the form built below from code and
  // name. For a final item this restores the text of the tree node.
  strItem.Remove('\n');
  const CString strCode = CellText(nRow, COL_CODE);
  const HTREEITEM hParent = m_tree->GetSelectedItem();
  if (hParent == NULL) return TRUE;
  for (HTREEITEM h = m_tree->GetChildItem(hParent); h != NULL; h = m_tree->GetNextSiblingItem(h)) {
    const int n = m_tree->GetNodeRow(h);
    CString strText;
    if (n >= 0) {
      const CString strChild = QVCOMP_TEXT(m_model->Row(n), INITEMCODE);
      strText = strChild + m_model->GetItemName(strChild, TRUE);
    } else {
      strText = m_tree->GetItemText(h);
    }
    // Stays empty when the node has no entry, and then matches a row whose composition code is
    // empty.
    CString strNodeCode;
    m_tree->m_nodeCodes.Lookup(h, strNodeCode);
    // The text alone is not enough, since the same item can stand under one parent with different
    // composition codes. The first node that matches in both is taken.
    if (strText == strItem && strNodeCode == strCode) {
      m_tree->SelectItem(h);
      m_tree->EnsureVisible(h);
      break;
    }
  }
  return TRUE;
}
