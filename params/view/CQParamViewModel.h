// CQParamViewModel.h - what the Parameter View holds and decides, apart from its windows: the
// three panes' group trees read from the definition files, the parameter map over them, the
// choice lists, the rows of the value grid with the editor of each row's kind, the checks of
// an edited cell, the turning of an edited cell into a parameter value, the pane and group of
// a view kind, the group shown, the layout of the controls and Apply's writing.
//
// Design note
//   The window (CParamWnd) creates the model once, loads it (Load) and shows its rows in its
//   value grid; every edit of a value cell comes back through ValidateText and StoreCell, every
//   undo or redo through UndoRedoCell, and Apply runs CheckAll, then WriteChanged.
//   States of the view and what moves between them:
//     hidden  --ShowViewParameters, shown by the main frame-->  shown
//     shown   --a stored cell (StoreCell changes a value)-->  edits pending
//     edits pending --Apply passing its checks (undo list emptied)-->  shown
//     edits pending --No on the close question (every edit undone), hidden-->  hidden
//     edits pending --Apply failing, Cancel on the close question-->  edits pending
//     shown   --Close, or the pane toggle-->  hidden
//     any     --Reload (trees rebuilt, map, rows and the grid's undo lists cleared)--> same, no edits
//   The grid's undo list says whether edits are pending; the model's change counts say which
//   parameters Apply writes.
//   Invariants (CheckInvariants checks them; each failure names its number):
//   V1. Every row of the grid is a parameter of one of the three trees, its group is the tree
//       group that lists it, and rows are numbered 1..RowCount without gaps.
//   V2. Each group's first and last row are 0 and 0 or bound its own rows exactly.
//   V3. Every map entry is a parameter of one of the trees (a reload never leaves an entry of
//       a key that vanished).
//   V4. At most one group of each pane is shown.
//   V5. The splitter ratio lies within 0.1 .. 0.9.
#pragma once

#include <afx.h>

#include <vector>

#include "CQCMessstr.h"
#include "CQParamAssist.h"
#include "CQParamDefReader.h"
#include "CQParamNode.h"
#include "QVParamsRes.h"

class CQMapKeyM;
class CQVelkm;

enum { QVPARAM_PANES = 3 };

// The editor of a value cell, by the row's kind.
enum QVParamEditor {
  QVPE_TEXT = 0,    // the default text editor (also "COMBO" without value list, "FONT" kinds)
  QVPE_COMBO_ZERO,  // drop-down list counting from 0 (lower bound 0)
  QVPE_COMBO_ONE,   // drop-down list counting from 1
  QVPE_SPIN,
  QVPE_DATETIME,
  QVPE_TIME,
  QVPE_TIMES,
  QVPE_COLOR,
};

struct QVParamRow {
  CQParameter* pParam = NULL;  // owned by its tree
  CQParamNode* pGroup = NULL;
  int nPane = 0;
  QVParamEditor editor = QVPE_TEXT;
  CString strChoices;  // COMBO: the choice texts joined by line breaks
  CString strShown;    // the cell's text at fill
};

// The rectangles of the view's controls for a client size.
struct QVParamLayout {
  CRect rcApply, rcClose, rcPanes, rcFrame;
  int nSplitter = 0;
  double dRatio = 0.5;
};

class CQParamViewModel : public CQCMessstr {
public:
  CQParamViewModel();
  virtual ~CQParamViewModel();

  // The definition file of a pane ("ParamSched7.qvd", "ParamGantt7.qvd", "ParamGraph7.qvd").
  static LPCSTR PaneFile(int nPane);
  // Frees the trees, empties the map and the rows, then reads the three files of the folder
  // (ending with a separator or not) and fills the rows. A missing file shows 7817 and leaves
  // its pane empty. The batch-period choice list is rebuilt from the new map.
  void Load(LPCSTR pszFolder, IQParamBinder& binder);
  // The Process Parameter View's form of the model: one tree (root 0) read from the one file
  // for the code, each parameter keyed by the code, '$' and its NAME; choice lists looked up
  // by the NAME part of a key (after its last '$'), the value checks' messages 8305 and 8307,
  // no rule for the job separator. FALSE when the file is missing (message 8304); the tree
  // and the rows are then empty.
  BOOL LoadProcess(LPCSTR pszPath, LPCSTR pszCode, IQParamBinder& binder, QVParamDefResult* pResult = NULL);
  // The key a parameter's choice list is kept under.
  CString ChoiceKey(const CQParameter& param) const;
  void Clear();

  CQParamNode* Root(int nPane) const { return m_roots[nPane]; }
  CQParamMap& Map() { return m_map; }

  int RowCount() const { return static_cast<int>(m_rows.size()); }
  // Row 1 .. RowCount.
  const QVParamRow& Row(int nRow) const { return m_rows[static_cast<size_t>(nRow - 1)]; }
  // The first row from 1 on whose key is the text; -1 when none.
  int RowOfKey(LPCSTR pszKey) const;
  int RowOfParam(const CQParameter* pParam) const;

  // ---- cells
  // Whether an edited text may be stored; FALSE with the warning text.
  BOOL ValidateText(const CQParameter& param, LPCSTR pszText, CString& strMessage);
  // Turns an edited cell (a position for COMBO rows) into the row's value: TRUE when the value
  // changed (counted once). FALSE when nothing changed; strCellBack is then the text the cell
  // must get back (a date that is not valid), else empty.
  BOOL StoreCell(int nRow, LPCSTR pszCell, CString& strCellBack);
  // An undo (bRedo FALSE) or redo put pszCell back into the row's cell.
  void UndoRedoCell(int nRow, LPCSTR pszCell, BOOL bRedo);
  // The position shown for a COMBO row's stored value, "" when none matches.
  CString ComboPositionText(const CQParameter& param) const;
  // The value of a position of a COMBO row; FALSE when the position is no entry of the list.
  BOOL ComboValue(const CQParameter& param, LPCSTR pszPosition, CString& strValue) const;
  // "%04d/%02d/%02d %02d:%02d:%02d" (or "%02d:%02d:%02d" with bTimeOnly) of a date-time text or
  // of a number of days since 30 December 1899; FALSE when neither gives a valid date.
  static BOOL NormaliseDateTime(LPCSTR pszText, BOOL bTimeOnly, CString& strOut);

  // ---- panes and groups
  // The pane and the group label of a view kind.
  void ViewKindTarget(int nKind, int& nPane, CString& strLabel);
  // The top-level group of the pane labelled with the text, else its first; NULL when empty.
  CQParamNode* FindTopGroup(int nPane, LPCSTR pszLabel) const;
  // Marks the group of the number as the pane's shown group; NULL (nothing changed) when the
  // pane has no group of that number.
  CQParamNode* ShowGroup(int nPane, int nGroupId);
  // Whether a row belongs to the shown group of its pane and of the given pane.
  BOOL IsRowShown(int nRow, int nPane) const;

  // ---- layout
  static QVParamLayout Layout(int cx, int cy, int nFontHeight, double dRatio);
  // The x of the splitter drag line, within 10 % .. 90 % of the width.
  static int ClampDragX(int x, int cx);
  double Ratio() const { return m_dRatio; }
  void SetRatio(double d);

  // ---- Apply
  // The checks of the three roots in order; 1 when all pass (a failure showed its message).
  int CheckAll();
  // Writes every changed parameter into its SCHEDULEPARAM record (in the process form the
  // PROCESSPARAM record of its key): at most 128 bytes, cut at a character boundary, byte 128
  // zero; counts the change down and marks the table modified (the process form only when a
  // record was written). The number of records written.
  int WriteChanged(CQVelkm& master, const CQMapKeyM& keys);
  BOOL HasChangedParams() const;

  bool CheckInvariants() const;

private:
  CQParamViewModel(const CQParamViewModel&) = delete;
  CQParamViewModel& operator=(const CQParamViewModel&) = delete;

  void FillRows(CQParamNode* pNode, int nPane);
  void FillRow(CQParameter* pParam, CQParamNode* pGroup, int nPane);
  int WriteNode(CQParamNode* pNode, CQVelkm& master, const CQMapKeyM& keys);
  bool CheckNode(const CQParamNode* pNode, int nPane, std::vector<const CQParameter*>& seen) const;

  CQParamNode* m_roots[QVPARAM_PANES];
  CQParamMap m_map;
  CQParamAssist m_assist;
  std::vector<QVParamRow> m_rows;
  double m_dRatio;
  BOOL m_bProcess = FALSE;
};
