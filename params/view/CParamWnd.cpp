// CParamWnd.cpp - the Parameter View window: panes, trees, value grid, Apply, Close, layout,
// splitter and keys.
#include "CParamWnd.h"

#include <math.h>
#include <string.h>

#include "CQHint.h"
#include "CQMapKeyM.h"
#include "CQParamFont.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "GXControl.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVParamGridFill.h"
#include "QVShell.h"

// Runs a docked window in which three trees of parameter groups decide which rows of one value
// grid are visible. A selection in the active tree leads to ShowSelectedGroup, which hides the
// grid's rows and uncovers those the model assigns to the group. Cell events come back through the
// owner callbacks and are passed with the model to QVParamGridFill, and Apply checks the model
// before writing it to the master set. InitParamView must come first, since it loads the model and
// then makes the panes and grid. The grid's undo list also serves as the mark of unsaved edits, so
// layout work switches undo recording off.
CQSECDialogBar::~CQSECDialogBar() = default;

// ---- trees and the pane container ------------------------------------------------------------

LRESULT CQParamTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The keys act on release, and returning 0 keeps that release from the tree control. The digit
  // row and the numeric pad have different key codes, so both ranges are tested.
  if (message == WM_KEYUP && m_pOwner != NULL) {
    const UINT k = static_cast<UINT>(wParam);
    if ((k >= '1' && k <= '3') || (k >= VK_NUMPAD1 && k <= VK_NUMPAD3) || k == VK_F6) {
      m_pOwner->OnTreeKeyUp(k);
      return 0;
    }
  }
  return SECTreeCtrl::WindowProc(message, wParam, lParam);
}

// The base class switches the bar first, then the owner shows the pane's group. Code that has
// already selected the pane sets m_pOwner to NULL around this call, so that SelectPane does not
// run a second time.
void CQParamBarCtrl::SetActiveIndex(int nIndex) {
  SECShortcutBar::SetActiveIndex(nIndex);
  m_nActive = nIndex;
  if (m_pOwner != NULL && nIndex >= 0 && nIndex < QVPARAM_PANES) m_pOwner->SelectPane(nIndex);
}

BOOL CQParamBarCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
  // Both the ANSI and the Unicode form of the notification are accepted, because the form sent
  // depends on the control and not on this build.
  if (m_pOwner != NULL && pHdr != NULL && (pHdr->code == TVN_SELCHANGEDA || pHdr->code == TVN_SELCHANGEDW)) {
    // CreatePanes gives the trees consecutive ids from IDC_QVP_TREE_PLAN, so the difference is the
    // pane index: the id IDC_QVP_TREE_PLAN + 2 gives pane 2.
    const int nPane = static_cast<int>(pHdr->idFrom) - IDC_QVP_TREE_PLAN;
    if (nPane >= 0 && nPane < QVPARAM_PANES) m_pOwner->OnTreeSelChanged(nPane);
    *pResult = 0;
    return TRUE;
  }
  return SECShortcutBar::OnNotify(wParam, lParam, pResult);
}

// ---- the view ----------------------------------------------------------------------------

CParamWnd::CParamWnd()
    : m_nActivePane(0), m_nHintsSent(0), m_rcFrame(0, 0, 0, 0), m_bDragging(FALSE), m_bLineDrawn(FALSE) {}

CParamWnd::~CParamWnd() {
  // The child windows are members and are destroyed after this body. Without their owner pointers,
  // messages during their destruction cannot call back into a view that is already partly gone.
  m_grid.SetOwner(NULL);
  for (CQParamTreeCtrl& t : m_trees) t.m_pOwner = NULL;
  m_bar.m_pOwner = NULL;
}

void CParamWnd::SetTrace(LPCSTR pszName) { QVSetTracePoint(pszName); }

int CParamWnd::InitParamView(LPCSTR pszFolder) {
  m_strFolder = pszFolder != NULL ? pszFolder : "";
  LOGFONT lf;
  memset(&lf, 0, sizeof(lf));
  CClientDC dc(this);
  // Nine points become pixels, and the minus sign asks for character height rather than cell
  // height. At 96 dots per inch this is MulDiv(9, 96, 72) = 12, so lfHeight is -12.
  lf.lfHeight = -MulDiv(9, dc.GetDeviceCaps(LOGPIXELSY), 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
  // terminated even when it is cut.
  strncpy(lf.lfFaceName, m_model.LoadMessageText(IDS_QVP_VIEW_FONT), LF_FACESIZE - 1);
  m_font.CreateFontIndirect(&lf);
  // The model is loaded before the trees and the grid are filled, because both take their content
  // from it.
  LoadModel();
  if (!CreatePanes()) return -1;
  FillTrees();
  if (!CreateParamGrid()) return -1;
  FillParamGrid();
  for (CQParamTreeCtrl& t : m_trees)
    for (HTREEITEM h = t.GetRootItem(); h != NULL; h = t.GetNextSiblingItem(h)) t.Expand(h, TVE_EXPAND);
  ShowViewParameters(m_nActivePane);
  HTREEITEM hTop = m_trees[0].GetRootItem();
  HTREEITEM hChild = hTop != NULL ? m_trees[0].GetChildItem(hTop) : NULL;
  // The first child group, where there is one, replaces the top group as the opening selection;
  // the selection notification then shows its rows.
  if (hChild != NULL) m_trees[0].SelectItem(hChild);
  LayoutControls(0, 100);
  return 0;
}

void CParamWnd::LoadModel() {
  // The application's pair is taken only while no key index is set, so one given through SetMaster
  // stays. While the application has none, each later load asks again.
  if (m_pKeys == NULL && QVProgramMasterKeys() != NULL) {
    m_pMaster = QVProgramMaster();
    m_pKeys = QVProgramMasterKeys();
  }
  // An empty key index stands in when there is none, because the binder needs a reference; the
  // model can then still load the definitions from the folder.
  static CQMapKeyM s_noKeys;
  CQScheduleParamBinder binder(m_pKeys != NULL ? *m_pKeys : s_noKeys);
  m_model.Load(m_strFolder, binder);
}

BOOL CParamWnd::CreatePanes() {
  if (!m_bar.Create(this, WS_CHILD | WS_VISIBLE | SEC_SCB_VERTICAL, IDC_QVP_PANEBAR)) return FALSE;
  m_bar.m_pOwner = this;
  m_bar.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_bar.ModifyBarStyle(0, 36);
  static const UINT kCaptions[QVPARAM_PANES] = {IDS_QVP_PANE_PLAN, IDS_QVP_PANE_GANTT, IDS_QVP_PANE_GRAPH};
  for (int i = 0; i < QVPARAM_PANES; ++i) {
    if (!m_trees[i].Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                           0, CRect(0, 0, 0, 0), &m_bar, IDC_QVP_TREE_PLAN + i))
      return FALSE;
    // The owner is set only after the tree window exists, so messages sent during creation do not
    // reach the view.
    m_trees[i].m_pOwner = this;
    m_trees[i].SetFont(&m_font);
    m_bar.AddBar(&m_trees[i], m_model.LoadMessageText(kCaptions[i]));
  }
  m_bar.SetBarFont(&m_font);
  m_bar.m_pOwner = NULL;  // the first activation is the view's own
  m_bar.SetActiveIndex(0);
  m_bar.m_pOwner = this;
  m_bar.SetBarFrameColor(RGB(128, 128, 128));
  m_bar.SetAnimationDelay(0);
  if (m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0)) {
    // The order fixes the image indexes: 0 open folder, 1 closed folder, 2 leaf. FillTree refers
    // to them by number, so a new bitmap belongs at the end. Magenta is the mask colour that
    // becomes transparent.
    for (UINT nId : {IDB_QVP_FOLDER_OPEN, IDB_QVP_FOLDER_CLOSED, IDB_QVP_GROUP_LEAF}) {
      CBitmap bmp;
      if (bmp.LoadBitmap(nId)) m_images.Add(&bmp, RGB(255, 0, 255));
    }
    for (CQParamTreeCtrl& t : m_trees) t.SetImageList(&m_images, TVSIL_NORMAL);
  }
  return TRUE;
}

// Adds the children of pNode under hParent and calls itself for each of them, so groups appear in
// the model's order at any depth. A node without children ends the recursion.
void CParamWnd::FillTree(CQParamTreeCtrl& tree, CQParamNode* pNode, HTREEITEM hParent) {
  for (POSITION pos = pNode->GetFirstChildPosition(); pos != NULL;) {
    CQParamNode* pGroup = pNode->GetNextChild(pos);
    TVINSERTSTRUCTA ins;
    memset(&ins, 0, sizeof(ins));
    ins.hParent = hParent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    CString strLabel = pGroup->Label();
    // The insert structure wants a writable pointer, so the label's buffer is lent to it and
    // released only after InsertItem has returned.
    ins.item.pszText = strLabel.GetBuffer();
    // The group id travels in the item's data; ShowSelectedGroup reads it back to tell the model
    // which group to show.
    ins.item.lParam = pGroup->GetId();
    // Folders open and closed for groups with groups below them, the leaf image otherwise.
    const int nImage = pGroup->GetChildCount() > 0 ? 1 : 2;
    ins.item.iImage = nImage;
    ins.item.iSelectedImage = nImage;
    HTREEITEM h = tree.InsertItem(&ins);
    strLabel.ReleaseBuffer();
    FillTree(tree, pGroup, h);
  }
}

void CParamWnd::FillTrees() {
  for (int i = 0; i < QVPARAM_PANES; ++i) {
    m_trees[i].DeleteAllItems();
    FillTree(m_trees[i], m_model.Root(i), TVI_ROOT);
  }
}

BOOL CParamWnd::CreateParamGrid() {
  return QVParamGridFill::Create(m_grid, GetDlgItem(IDC_QVP_GRID_FRAME), this, m_model, IDS_QVP_GRID_FONT,
                                 IDS_QVP_HEADER_LABEL, IDS_QVP_HEADER_VALUE);
}

void CParamWnd::FillParamGrid() { QVParamGridFill::Fill(m_grid, m_model); }

// ---- panes and groups ----------------------------------------------------------------------

void CParamWnd::ShowViewParameters(int nKind) {
  int nPane = 0;
  CString strLabel;
  // The model translates the view kind into a pane and the label of the top-level group to select
  // there.
  m_model.ViewKindTarget(nKind, nPane, strLabel);
  SelectPane(nPane);
  // SelectPane has already run for this pane, so the bar is switched with its owner detached.
  m_bar.m_pOwner = NULL;
  m_bar.SetActiveIndex(nPane);
  m_bar.m_pOwner = this;
  CQParamTreeCtrl& tree = m_trees[nPane];
  HTREEITEM hFound = NULL;
  for (HTREEITEM h = tree.GetRootItem(); h != NULL; h = tree.GetNextSiblingItem(h)) {
    if (tree.GetItemText(h) == strLabel) {
      hFound = h;
      break;
    }
  }
  // When no top-level group carries the label, the first one is taken.
  if (hFound == NULL) hFound = tree.GetRootItem();
  if (hFound != NULL) tree.SelectItem(hFound);
  // Selecting an item that is already selected sends no change notification, so the rows are
  // brought up to date by a direct call.
  ShowSelectedGroup(nPane);
}

int CParamWnd::SelectPane(int nPane) {
  // The pane becomes the active one even when the rows stay as they are, so later tree selections
  // in it are followed.
  m_nActivePane = nPane;
  DWORD nRow = 0, nCol = 0;
  // While a cell's control is active the rows are left alone, as hiding them could take away the
  // cell being edited.
  if (m_grid.GetSafeHwnd() != NULL && m_grid.GetCurrentCell(nRow, nCol)) {
    CGXControl* p = m_grid.GetControl(nRow, nCol);
    if (p != NULL && p->IsActive()) return 0;
  }
  ShowSelectedGroup(nPane);
  return 1;
}

int CParamWnd::ShowSelectedGroup(int nPane) {
  // Each early return leaves the grid untouched: a pane out of range, a grid not yet initialised,
  // no selected item, or an id for which the model finds no group.
  if (nPane < 0 || nPane >= QVPARAM_PANES || m_grid.GetParam() == NULL) return 0;
  HTREEITEM h = m_trees[nPane].GetSelectedItem();
  if (h == NULL) return 0;
  if (m_model.ShowGroup(nPane, static_cast<int>(m_trees[nPane].GetItemData(h))) == NULL) return 0;
  CGXGridParam* pParam = m_grid.GetParam();
  // The former undo setting is kept and put back at the end, so hiding rows never looks like an
  // edit to HasUndo.
  const BOOL bUndo = pParam->IsUndoEnabled();
  pParam->SetUndoEnabled(FALSE);
  const BOOL bLock = m_grid.LockUpdate(TRUE);
  const DWORD nRows = static_cast<DWORD>(m_model.RowCount());
  // All rows are hidden first, then those of the group are uncovered one by one. The test avoids
  // the reversed range 1 to 0 when the model has no rows.
  if (nRows > 0) m_grid.HideRows(1, nRows, TRUE);
  for (int r = 1; r <= m_model.RowCount(); ++r)
    if (m_model.IsRowShown(r, nPane)) m_grid.HideRows(static_cast<DWORD>(r), static_cast<DWORD>(r), FALSE);
  m_grid.ResizeColWidthsToFit(CGXRange().SetCols(1, 1));
  m_grid.SetTopRow(1);
  m_grid.LockUpdate(bLock);
  pParam->SetUndoEnabled(bUndo);
  m_grid.Redraw();
  return 1;
}

void CParamWnd::OnTreeSelChanged(int nPane) {
  // Trees of the other panes also report changes, for instance while they are filled; following
  // those would show rows of a pane that is not in front.
  if (nPane == m_nActivePane) ShowSelectedGroup(nPane);
}

void CParamWnd::FocusTree(int nPane) {
  if (m_trees[nPane].GetSafeHwnd() != NULL) m_trees[nPane].SetFocus();
}

void CParamWnd::OnTreeKeyUp(UINT nKey) {
  if (nKey == VK_F6) {
    // The first row not hidden from the top row shown, in the value column.
    for (DWORD r = m_grid.GetTopRow(); r >= 1 && r <= m_grid.GetRowCount(); ++r) {
      if (!m_grid.IsRowHidden(r)) {
        // Column 2 holds the values. If no visible row is found, the current cell stays where it
        // was and the grid still gets the focus.
        m_grid.SetCurrentCell(r, 2);
        break;
      }
    }
    m_grid.SetFocus();
    return;
  }
  // Either key range is brought to a zero-based pane: '2' is 50 and gives 50 - 49 = 1, and
  // VK_NUMPAD2 is 98 and gives 98 - 97 = 1.
  const int nPane = nKey >= VK_NUMPAD1 ? static_cast<int>(nKey - VK_NUMPAD1) : static_cast<int>(nKey - '1');
  if (nPane < 0 || nPane >= QVPARAM_PANES) return;
  SelectPane(nPane);
  m_bar.m_pOwner = NULL;
  m_bar.SetActiveIndex(nPane);
  m_bar.m_pOwner = this;
  FocusTree(nPane);
}

void CParamWnd::OnGridF6() { FocusTree(m_nActivePane); }

void CParamWnd::OnCellsPasted() { QVParamGridFill::CellsPasted(m_grid, m_model); }

// Compares the key in column 3 of the visible rows only. The result is -1 for a hidden row as well
// as for an unknown key, and EditFontCells relies on that to stay closed.
int CParamWnd::FindRowByKey(LPCSTR pszKey) {
  for (DWORD r = 1; r <= m_grid.GetRowCount(); ++r)
    if (!m_grid.IsRowHidden(r) && m_grid.GetValueRowCol(r, 3) == pszKey) return static_cast<int>(r);
  return -1;
}

// ---- cells ---------------------------------------------------------------------------------

BOOL CParamWnd::ValidateParamCell(DWORD nRow, DWORD nCol) {
  return QVParamGridFill::ValidateCell(m_grid, m_model, nRow, nCol);
}

BOOL CParamWnd::StoreParamCell(DWORD nRow, DWORD nCol) { return QVParamGridFill::StoreCell(m_grid, m_model, nRow, nCol); }

void CParamWnd::OnUndoRedoCell(DWORD nRow, DWORD /*nCol*/, BOOL bRedo) {
  QVParamGridFill::UndoRedoCell(m_grid, m_model, nRow, bRedo);
}

void CParamWnd::OnValueCellClick(DWORD nRow, DWORD nCol) {
  // Model rows are numbered from 1 like grid rows, with row 0 as the header, so the bounds are
  // checked before Row is asked.
  if (nCol != 2 || nRow == 0 || static_cast<int>(nRow) > m_model.RowCount()) return;
  CQParameter* p = m_model.Row(static_cast<int>(nRow)).pParam;
  if (p->IsFontKind()) EditFontCells(nRow, nCol, p);
  else if (p->GetKind() == "COLOR") EditColorCell(nRow, nCol, p);
}

BOOL CParamWnd::ChooseColor(COLORREF crInit, COLORREF& crChosen) {
  CColorDialog dlg(crInit, CC_SOLIDCOLOR, this);
  if (dlg.DoModal() != IDOK) return FALSE;
  crChosen = dlg.GetColor();
  return TRUE;
}

BOOL CParamWnd::ChooseFont(LOGFONT& lf) {
  CFontDialog dlg(&lf, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, NULL, this);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.GetCurrentFont(&lf);
  return TRUE;
}

BOOL CParamWnd::EditColorCell(DWORD nRow, DWORD nCol, CQParameter* pParam) {
  // A colour is kept as the decimal text of a COLORREF, with red in the lowest byte: 255 is pure
  // red and 16711680 pure blue. Text that is not a number reads as 0, which is black.
  const COLORREF crInit = static_cast<COLORREF>(atol(pParam->GetValue()));
  COLORREF cr = 0;
  if (!ChooseColor(crInit, cr)) return FALSE;
  CString s;
  s.Format("%lu", static_cast<unsigned long>(cr));
  // The value and the cell's background change together, so the cell shows the colour it holds.
  m_grid.SetStyleRange(CGXRange(nRow, nCol, nRow, nCol), CGXStyle().SetValue(s).SetInterior(cr));
  // The new value comes from a dialog and not from typing, so it is handed to the model here.
  StoreParamCell(nRow, nCol);
  return TRUE;
}

// The face, size and style rows are found only among the rows shown; when one of them is not
// shown the dialog does not open (nothing could receive its answer).
BOOL CParamWnd::EditFontCells(DWORD nRow, DWORD nCol, CQParameter* pParam) {
  const char* const kParts[3] = {"NM", "SIZE", "STYLE"};
  int nRows[3];
  CString strValues[3];
  for (int i = 0; i < 3; ++i) {
    // The order face, size, style is the same in kParts, nRows, strValues and strNew; the index
    // ties the four together.
    const CString strKey = pParam->FontKeyFor(kParts[i]);
    nRows[i] = FindRowByKey(strKey);
    if (nRows[i] < 0) return FALSE;
    // The dialog starts from the model's values, not from the text in the grid cells.
    const CQParameter* p = m_model.Map().Lookup(strKey);
    strValues[i] = p != NULL ? p->GetValue() : CString();
  }
  CQParamFont font;
  font.SetFont(strValues[0], atoi(strValues[1]), atoi(strValues[2]));
  LOGFONT lf;
  font.GetLogFont(&lf);
  if (!ChooseFont(lf)) return FALSE;
  font.SetLogFont(lf);
  char szFace[LF_FACESIZE] = {};
  int nPoints = 0, nStyle = 1;
  font.GetFont(szFace, nPoints, nStyle);
  CString strNew[3];
  strNew[0] = szFace;
  strNew[1].Format("%d", nPoints);
  strNew[2].Format("%d", nStyle);
  // The three parts are separate parameters, so each one is put in its own row and stored by
  // itself.
  for (int i = 0; i < 3; ++i) {
    m_grid.SetValueRange(CGXRange(nRows[i], 2, nRows[i], 2), strNew[i]);
    StoreParamCell(static_cast<DWORD>(nRows[i]), 2);
  }
  return TRUE;
}

// ---- Apply, Close, reload ------------------------------------------------------------------

void CParamWnd::SendSettingsHint() {
  QVShell* pShell = QVShellOf(this);
  CDocument* pDoc = NULL;
  if (pShell != NULL) pDoc = pShell->Document();
  // Without a shell or a document there is nobody to tell, and the count of sent hints stays as it
  // is.
  if (pDoc == NULL) return;
  CQHint hint;
  hint.kind = 1004;
  hint.viewId = 0;
  // No view is named as the sender, so every view of the document is updated. The hint lives on
  // this stack frame, so a view may use it only during the call.
  pDoc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  ++m_nHintsSent;
}

int CParamWnd::Apply() {
  SetTrace("CParamWnd::OnBtnapply()");
  CWaitCursor wait;
  // The check covers the whole model before anything is written; on failure the undo list remains,
  // so the edits still count as pending.
  if (!m_model.CheckAll()) return 0;
  if (m_pMaster != NULL && m_pKeys != NULL) m_model.WriteChanged(*m_pMaster, *m_pKeys);
  // With an empty undo list the Apply button turns grey and ConfirmClose no longer asks.
  m_grid.EmptyUndoRedo();
  SendSettingsHint();
  return 1;
}

int CParamWnd::ConfirmClose() {
  if (!m_grid.HasUndo()) return 1;
  const int n = AfxMessageBox(m_model.LoadMessageText(IDS_QVP_CLOSE_ASK), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (n == IDYES) return Apply();  // a failing check keeps the view open with its edits
  if (n == IDNO) {
    // Each step goes through CQParamGrid::Undo, which reports the touched cells to OnUndoRedoCell,
    // so the model goes back together with the grid. The break prevents an endless loop when a
    // step fails.
    while (m_grid.HasUndo())
      if (!m_grid.Undo()) break;
    return 1;
  }
  // Cancel ends here and keeps the view open with its edits.
  return 0;
}

void CParamWnd::ReloadParameters() {
  CWaitCursor wait;
  if (m_grid.GetParam() != NULL) {
    DWORD nRow = 0, nCol = 0;
    // The current cell is given up while the old rows still stand, before LoadModel replaces the
    // parameters behind them.
    if (m_grid.GetCurrentCell(nRow, nCol)) m_grid.ResetCurrentCell(FALSE);
  }
  LoadModel();
  FillTrees();
  if (m_grid.GetParam() == NULL) return;
  // Undo steps recorded against the old rows must not be replayed on the new ones. The second call
  // after the fill removes whatever filling may have recorded.
  m_grid.EmptyUndoRedo();
  FillParamGrid();
  m_grid.EmptyUndoRedo();
  HTREEITEM hTop = m_trees[m_nActivePane].GetRootItem();
  if (hTop != NULL) m_trees[m_nActivePane].SelectItem(hTop);
  ShowSelectedGroup(m_nActivePane);
}

BOOL CParamWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && nId == IDC_QVP_APPLY) {
    Apply();
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && nId == IDC_QVP_CLOSE) {
    SetTrace("CParamWnd::OnBtnclose()");
    if (ConfirmClose() == 1) {
      // Closing only hides the bar; the window, its model and its grid live on for the next
      // showing.
      if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->ShowControlBar(this, FALSE, FALSE);
    }
    return TRUE;
  }
  return CQSECDialogBar::OnCommand(wParam, lParam);
}

void CParamWnd::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The call goes straight to SECControlBar, past the nearer base class. The two buttons get their
  // state by hand afterwards: Apply follows the undo list and Close is enabled each time.
  SECControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  if (CWnd* p = GetDlgItem(IDC_QVP_APPLY)) p->EnableWindow(m_grid.HasUndo());
  if (CWnd* p = GetDlgItem(IDC_QVP_CLOSE)) p->EnableWindow(TRUE);
}

// ---- layout and splitter -------------------------------------------------------------------

void CParamWnd::LayoutControls(int cx, int cy) {
  // Size messages can arrive while the controls are still being made, so nothing is placed until
  // the grid, the bar and all trees exist.
  if (m_grid.GetSafeHwnd() == NULL || m_bar.GetSafeHwnd() == NULL) return;
  for (CQParamTreeCtrl& t : m_trees)
    if (t.GetSafeHwnd() == NULL) return;
  // The size is read from the window and not from the arguments, which is why InitParamView can
  // pass 0 and 100.
  CRect rcClient;
  GetClientRect(&rcClient);
  LOGFONT lf;
  memset(&lf, 0, sizeof(lf));
  CFont* pFont = GetFont();
  if (pFont != NULL) pFont->GetLogFont(&lf);
  int h = lf.lfHeight;
  if (h < 0) {
    CClientDC dc(this);
    h = MulDiv(-h, dc.GetDeviceCaps(LOGPIXELSY), 72);
  }
  const QVParamLayout l = CQParamViewModel::Layout(rcClient.Width(), rcClient.Height(), h, m_model.Ratio());
  // The ratio that Layout returns is kept, so the next layout starts from it.
  m_model.SetRatio(l.dRatio);
  if (CWnd* p = GetDlgItem(IDC_QVP_APPLY)) p->MoveWindow(l.rcApply);
  if (CWnd* p = GetDlgItem(IDC_QVP_CLOSE)) p->MoveWindow(l.rcClose);
  m_bar.MoveWindow(l.rcPanes);
  if (CWnd* pFrame = GetDlgItem(IDC_QVP_GRID_FRAME)) {
    pFrame->MoveWindow(l.rcFrame);
    CRect rc;
    // The grid is placed by the frame's client rectangle, which starts at 0,0 in the frame's own
    // coordinates.
    pFrame->GetClientRect(&rc);
    m_grid.MoveWindow(rc);
    CGXGridParam* pParam = m_grid.GetParam();
    const BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    m_grid.ResizeColWidthsToFit(CGXRange().SetCols(1, 1));
    // The value column takes the width the label column leaves: 400 pixels with a label column of
    // 150 give 250. It never falls below 1.
    const int nRest = rc.Width() - m_grid.GetColWidth(1);
    m_grid.SetColWidth(2, 2, nRest > 1 ? nRest : 1);
    pParam->SetUndoEnabled(bUndo);
  }
  // Kept in client coordinates for the splitter, which uses it for the hit test, the drag line and
  // the new ratio.
  m_rcFrame = l.rcFrame;
}

void CParamWnd::DrawDragLine(int x) {
  // A device context for the whole screen lets the line run across the child windows, hence the
  // conversion to screen coordinates.
  CWindowDC dc(NULL);
  CRect rc = m_rcFrame;
  ClientToScreen(&rc);
  CPoint pt(x, 0);
  ClientToScreen(&pt);
  // Inverting the same pixels twice restores them, so a second call with the same x removes the
  // line. OnSplitter must therefore pair its calls exactly.
  dc.PatBlt(pt.x - 1, rc.top, 2, rc.Height(), DSTINVERT);
}

void CParamWnd::OnSplitter(UINT message, CPoint pt) {
  CRect rcClient;
  GetClientRect(&rcClient);
  // The band reaches 10 pixels to either side of the grid frame's left edge: with the edge at 300,
  // x from 290 to 310 counts.
  const BOOL bOnBand = abs(pt.x - m_rcFrame.left) <= 10 && pt.y >= m_rcFrame.top && pt.y <= m_rcFrame.bottom;
  switch (message) {
    case WM_LBUTTONDOWN:
      m_bDragging = bOnBand;
      m_bLineDrawn = FALSE;
      if (m_bDragging) {
        m_ptStart = m_ptLast = pt;
        // The capture keeps moves and the release coming here when the pointer leaves the window
        // or crosses a child.
        SetCapture();
      }
      break;
    case WM_MOUSEMOVE:
      if (bOnBand || m_bDragging) ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
      if (!m_bDragging) break;
      // The old line is removed before m_ptLast changes, with the same clamping, so it is inverted
      // at the very place where it was drawn.
      if (m_bLineDrawn) DrawDragLine(CQParamViewModel::ClampDragX(m_ptLast.x, rcClient.Width()));
      m_ptLast = pt;
      DrawDragLine(CQParamViewModel::ClampDragX(pt.x, rcClient.Width()));
      m_bLineDrawn = TRUE;
      break;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      if (!m_bDragging) break;
      if (m_bLineDrawn) DrawDragLine(CQParamViewModel::ClampDragX(m_ptLast.x, rcClient.Width()));
      ReleaseCapture();
      m_bDragging = FALSE;
      m_bLineDrawn = FALSE;
      // A double click ends the drag without moving the divider. The width test keeps the division
      // below from dividing by zero.
      if (message == WM_LBUTTONUP && rcClient.Width() > 0) {
        // The divider moves by the distance dragged, starting 5 pixels left of the frame. With the
        // frame at 305, a press at 303 and a release at 353, x is 305 - 5 + 50 = 350; if the clamp
        // leaves it and the width is 1000, the ratio becomes 0.35.
        const int x = CQParamViewModel::ClampDragX(m_rcFrame.left - 5 + (pt.x - m_ptStart.x), rcClient.Width());
        m_model.SetRatio(static_cast<double>(x) / rcClient.Width());
        LayoutControls(rcClient.Width(), rcClient.Height());
      }
      break;
    }
    default: break;
  }
}

LRESULT CParamWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base class handles the new size first; the layout then places the controls in the
      // resulting client area.
      const LRESULT lr = CQSECDialogBar::WindowProc(message, wParam, lParam);
      LayoutControls(LOWORD(lParam), HIWORD(lParam));
      return lr;
    }
    case WM_ERASEBKGND: {
      CRect rc;
      GetClientRect(&rc);
      ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
      // A nonzero result tells Windows that the background is done.
      return 1;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      // A press on the bar's × (or another button of its strip) holds the capture until its
      // release, which the bar needs to act on; every other release is the splitter's alone.
      const BOOL bSplitter = m_bDragging;
      // Both flags are read before OnSplitter runs, because a release there ends the drag and
      // gives up the capture.
      const BOOL bStripPress = message == WM_LBUTTONUP && !m_bDragging && ::GetCapture() == m_hWnd;
      // The coordinates are signed: during a capture the pointer may be left of or above the
      // window, and 0xFFFB then means -5, not 65531.
      OnSplitter(message, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      if (m_bDragging || (message == WM_LBUTTONUP && (bSplitter || !bStripPress))) return 0;
      break;
    }
    default: break;
  }
  return CQSECDialogBar::WindowProc(message, wParam, lParam);
}
