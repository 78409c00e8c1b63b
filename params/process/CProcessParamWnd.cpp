// CProcessParamWnd.cpp - the Process Parameter View window: code list, value grid, the code
// operations, Update, Close, reload and layout.
#include "CProcessParamWnd.h"

#include <string.h>

#include "CQHint.h"
#include "CQMapKeyM.h"
#include "CQParamDefReader.h"
#include "CQProcessParamCodes.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "CQVelkm.h"
#include "GXGridParam.h"
#include "QVParamGridFill.h"
#include "QVShell.h"

namespace {
// An empty key index for a view without a master set, because the binder takes a reference and
// cannot be given null. The static object lives until the program ends, so the reference stays
// valid.
CQMapKeyM& NoKeys() {
  static CQMapKeyM s_keys;
  return s_keys;
}
}  // namespace

CProcessParamWnd::CProcessParamWnd() : m_rcFrame(0, 0, 0, 0) { memset(&m_rec, 0, sizeof(m_rec)); }

// The body runs before the members are destroyed, so the grid has let go of this view as its owner
// by the time it is destroyed itself.
CProcessParamWnd::~CProcessParamWnd() { m_grid.SetOwner(NULL); }

void CProcessParamWnd::SetTrace(LPCSTR pszName) { QVSetTracePoint(pszName); }

// The separator is added only when the folder does not already end in one: "Lang" and "Lang\" both
// give "Lang\ParamProc7.qvd". An empty folder gives the bare file name, which is then relative to
// the current directory.
CString CProcessParamWnd::DefinitionPath() const {
  CString s = m_strFolder;
  if (!s.IsEmpty() && s.Right(1) != "\\" && s.Right(1) != "/") s += "\\";
  return s + "ParamProc7.qvd";
}

CString CProcessParamWnd::DefaultsPath() const {
  CString s = m_strFolder;
  if (!s.IsEmpty() && s.Right(1) != "\\" && s.Right(1) != "/") s += "\\";
  return s + "InitParamProc7.qvd";
}

// Cuts a list item at its first colon: for "10:Etch" Find returns 2 and the code is "10". A text
// without a colon is taken whole as the code.
CString CProcessParamWnd::CodePart(const CString& strItem) {
  const int n = strItem.Find(':');
  return n >= 0 ? strItem.Left(n) : strItem;
}

// The steps depend on each other: the name table feeds the code list, filling the list sets the
// current code, and the model is read for that code. The layout comes after the grid is made,
// because LayoutControls returns at once while the grid has no window.
int CProcessParamWnd::InitProcessParamView(LPCSTR pszFolder) {
  m_strFolder = pszFolder != NULL ? pszFolder : "";
  // A key index already given through SetMaster is kept; the program's own set is taken only when
  // there is none.
  if (m_pKeys == NULL && QVProgramMasterKeys() != NULL) {
    m_pMaster = QVProgramMaster();
    m_pKeys = QVProgramMasterKeys();
  }
  if (CWnd* p = GetDlgItem(IDC_QVPP_CODES)) m_codes.Attach(p->GetSafeHwnd());
  BuildNameTable();
  FillCodeList();
  ReadProcParamLayouts();
  if (!QVParamGridFill::Create(m_grid, GetDlgItem(IDC_QVPP_GRID_FRAME), this, m_model, IDS_QVPP_GRID_FONT,
                               IDS_QVPP_HEADER_LABEL, IDS_QVPP_HEADER_VALUE))
    return -1;
  FillProcParamGrid();
  ResetEdits();
  LayoutControls(0, 0);
  UpdateButtons();
  return 0;
}

void CProcessParamWnd::BuildNameTable() {
  if (m_pKeys != NULL) m_names.Build(*m_pKeys);
  else m_names.RemoveAll();
}

void CProcessParamWnd::FillCodeList() {
  if (m_codes.GetSafeHwnd() == NULL) return;
  m_codes.ResetContent();
  // An entry is left out when its text begins with the whole text of an item already in the list,
  // so a repeated text appears once.
  m_names.ForEach([this](const _processparamname& rec) {
    const CString strText = CQProcessParamName::ListText(rec);
    for (int i = 0; i < m_codes.GetCount(); ++i) {
      CString strItem;
      m_codes.GetLBText(i, strItem);
      if (strText.Left(strItem.GetLength()) == strItem) return;
    }
    m_codes.AddString(strText);
  });
  CString strFirst;
  if (m_codes.GetCount() > 0) m_codes.GetLBText(0, strFirst);
  if (m_codes.GetCount() > 0 && !strFirst.IsEmpty()) {
    // The list and m_strCurrent are set together, as W1 demands. SetCurSel sends no CBN_SELCHANGE,
    // so OnCodeSelChange does not run from here.
    m_codes.SetCurSel(0);
    m_strCurrent = CodePart(strFirst);
  } else if (m_codes.GetCount() == 0) {
    m_strCurrent.Empty();
  }
}

// Loads the model for m_strCurrent, so the current code must be set before the call. An empty code
// is allowed and gives the rows whose keys begin with "$".
void CProcessParamWnd::ReadProcParamLayouts() {
  CQProcessParamBinder binder(m_pKeys != NULL ? *m_pKeys : NoKeys(), m_strCurrent, DefaultsPath());
  m_model.LoadProcess(DefinitionPath(), m_strCurrent, binder);
}

void CProcessParamWnd::FillProcParamGrid() {
  if (m_grid.GetSafeHwnd() == NULL) return;
  // With no code the defaults are shown on the button face: nothing is stored for them.
  QVParamGridFill::Fill(m_grid, m_model, m_strCurrent.IsEmpty() ? ::GetSysColor(COLOR_BTNFACE) : CLR_INVALID);
  CRect rc;
  m_grid.GetClientRect(&rc);
  CGXGridParam* pParam = m_grid.GetParam();
  // Undo is off while the width is set, so that a layout change does not become a step the user
  // could undo. The earlier state is put back afterwards, not simply TRUE.
  const BOOL bUndo = pParam->IsUndoEnabled();
  pParam->SetUndoEnabled(FALSE);
  const int nRest = rc.Width() - m_grid.GetColWidth(1);
  // The value column takes what the label column leaves: 300 wide with a label column of 120 gives
  // 180. When nothing is left the width is 1, never 0 or negative.
  m_grid.SetColWidth(2, 2, nRest > 1 ? nRest : 1);
  pParam->SetUndoEnabled(bUndo);
  m_grid.Redraw();
}

// Empties the undo and redo lists together with the edit count, which keeps W4. The values in the
// model stay as they are; to take edits back, UndoAll must be used instead.
void CProcessParamWnd::ResetEdits() {
  if (m_grid.GetParam() == NULL) return;
  m_grid.EmptyUndoRedo();
  m_grid.ClearPendingEdits();
}

void CProcessParamWnd::UndoAll() {
  // Each undo step comes back through OnUndoRedoCell, which brings the model's row into line with
  // the cell. The steps must run before ResetEdits, which throws the undo list away. The break
  // ends the loop when a step fails, since HasUndo could then stay true for good.
  while (m_grid.HasUndo())
    if (!m_grid.Undo()) break;
  ResetEdits();
}

void CProcessParamWnd::UpdateButtons() {
  const BOOL bCode = !m_strCurrent.IsEmpty();
  if (CWnd* p = GetDlgItem(IDC_QVPP_ADD)) p->EnableWindow(TRUE);
  if (CWnd* p = GetDlgItem(IDC_QVPP_EDIT)) p->EnableWindow(bCode);
  if (CWnd* p = GetDlgItem(IDC_QVPP_DELETE)) p->EnableWindow(bCode);
  if (CWnd* p = GetDlgItem(IDC_QVPP_UPDATE)) p->EnableWindow(HasPendingEdits());
  if (CWnd* p = GetDlgItem(IDC_QVPP_CLOSE)) p->EnableWindow(TRUE);
}

void CProcessParamWnd::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The base class runs first, so the states set by UpdateButtons are the ones that stand. As MFC
  // calls this again and again while idle, Update also follows edits made in the grid without any
  // call from there.
  SECControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  UpdateButtons();
}

// ---- cells -----------------------------------------------------------------------------------

BOOL CProcessParamWnd::ValidateParamCell(DWORD nRow, DWORD nCol) {
  return QVParamGridFill::ValidateCell(m_grid, m_model, nRow, nCol);
}

BOOL CProcessParamWnd::StoreParamCell(DWORD nRow, DWORD nCol) {
  return QVParamGridFill::StoreCell(m_grid, m_model, nRow, nCol);
}

void CProcessParamWnd::OnUndoRedoCell(DWORD nRow, DWORD /*nCol*/, BOOL bRedo) {
  QVParamGridFill::UndoRedoCell(m_grid, m_model, nRow, bRedo);
}

void CProcessParamWnd::OnCellsPasted() { QVParamGridFill::CellsPasted(m_grid, m_model); }

// ---- saving, closing, switching ----------------------------------------------------------------

void CProcessParamWnd::SaveProcessParams() {
  // Without a master set or key index nothing is written, yet the edits still stop counting as
  // pending.
  if (m_pMaster != NULL && m_pKeys != NULL) m_model.WriteChanged(*m_pMaster, *m_pKeys);
  ResetEdits();
}

void CProcessParamWnd::OnProcessParamBtnUpdate() {
  SetTrace("CProcessParamWnd::OnProcessParamBtnUpdate()");
  CWaitCursor wait;
  SaveProcessParams();
  UpdateButtons();
}

int CProcessParamWnd::CloseProcessParamView() {
  SetTrace("CProcessParamWnd::CloseProcessParamView()");
  // Without pending edits there is no question. Otherwise Yes writes the values, No undoes them,
  // and any other answer returns 0 with the edits untouched, so the caller must leave the view
  // open.
  if (!HasPendingEdits()) return 1;
  const int n = AfxMessageBox(m_model.LoadMessageText(IDS_QVPP_CLOSE_ASK), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (n == IDYES) {
    OnProcessParamBtnUpdate();
    return 1;
  }
  if (n == IDNO) {
    UndoAll();
    return 1;
  }
  return 0;
}

void CProcessParamWnd::OnProcessParamBtnClose() {
  SetTrace("CProcessParamWnd::OnProcessParamBtnClose()");
  // The bar is hidden only after the question is settled; on Cancel it stays open with its edits.
  if (CloseProcessParamView() != 1) return;
  if (CFrameWnd* pFrame = GetDockingFrame()) pFrame->ShowControlBar(this, FALSE, FALSE);
}

// Asks only when edits are pending, then saves them on Yes and undoes them on No. After TRUE no
// edit is pending, so the caller may reload the grid without losing anything the user wanted to
// keep.
BOOL CProcessParamWnd::ConfirmPendingEdits() {
  if (!HasPendingEdits()) return TRUE;
  const int n = AfxMessageBox(m_model.LoadMessageText(IDS_QVPP_SWITCH_ASK), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (n == IDYES) {
    CWaitCursor wait;
    SaveProcessParams();
  } else if (n == IDNO) {
    UndoAll();
  } else {
    return FALSE;
  }
  ResetEdits();
  return TRUE;
}

// Makes the item with exactly this text current, or the first item when there is none. An empty
// list clears the current code instead, so W1 holds in each case. Only the selection and
// m_strCurrent change; the caller must read the model and fill the grid afterwards.
void CProcessParamWnd::SelectCode(LPCSTR pszText) {
  int nFound = -1;
  for (int i = 0; i < m_codes.GetCount(); ++i) {
    CString strItem;
    m_codes.GetLBText(i, strItem);
    if (strItem == pszText) {
      nFound = i;
      break;
    }
  }
  if (m_codes.GetCount() == 0) {
    m_strCurrent.Empty();
    return;
  }
  if (nFound < 0) nFound = 0;
  m_codes.SetCurSel(nFound);
  CString strItem;
  m_codes.GetLBText(nFound, strItem);
  m_strCurrent = CodePart(strItem);
}

void CProcessParamWnd::SwitchToCode(LPCSTR pszCode) {
  CWaitCursor wait;
  if (m_grid.GetParam() != NULL) {
    DWORD nRow = 0, nCol = 0;
    // The current cell is given up before the model is replaced, so that no cell is being edited
    // while the rows behind it change.
    if (m_grid.GetCurrentCell(nRow, nCol)) m_grid.ResetCurrentCell(FALSE);
  }
  // The code is set before the model is read, because ReadProcParamLayouts works from
  // m_strCurrent. ResetEdits follows the fill, so the new code starts with no undo steps and no
  // pending edits.
  m_strCurrent = pszCode;
  ReadProcParamLayouts();
  FillProcParamGrid();
  ResetEdits();
  UpdateButtons();
}

void CProcessParamWnd::OnCodeSelChange() {
  const int nSel = m_codes.GetCurSel();
  if (nSel < 0) return;
  CString strItem;
  m_codes.GetLBText(nSel, strItem);
  const CString strCode = CodePart(strItem);
  // Choosing the current code again must not reload the grid, which would drop the edits without a
  // question.
  if (strCode == m_strCurrent) return;
  if (HasPendingEdits()) {
    const int n = AfxMessageBox(m_model.LoadMessageText(IDS_QVPP_SWITCH_ASK), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (n == IDYES) {
      CWaitCursor wait;
      // No needs no undo here, unlike in ConfirmPendingEdits: SwitchToCode loads the model again
      // for the other code and resets the edit count.
      SaveProcessParams();
    } else if (n != IDNO) {
      // Cancel: the old code stays selected with its edits.
      for (int i = 0; i < m_codes.GetCount(); ++i) {
        CString s;
        m_codes.GetLBText(i, s);
        if (CodePart(s) == m_strCurrent) {
          // The list already shows the new choice when the message arrives, so the old item has to
          // be selected again. SetCurSel sends no CBN_SELCHANGE, so the question is not asked
          // twice.
          m_codes.SetCurSel(i);
          break;
        }
      }
      return;
    }
  }
  SwitchToCode(strCode);
}

// As ReloadParameters, but ends on the given list text. FillCodeList makes the first code current,
// so SelectCode must come after it and before the model is read.
void CProcessParamWnd::ReloadWithCode(LPCSTR pszListText) {
  CWaitCursor wait;
  if (m_grid.GetParam() != NULL) {
    DWORD nRow = 0, nCol = 0;
    if (m_grid.GetCurrentCell(nRow, nCol)) m_grid.ResetCurrentCell(FALSE);
  }
  BuildNameTable();
  FillCodeList();
  SelectCode(pszListText);
  ReadProcParamLayouts();
  FillProcParamGrid();
  ResetEdits();
  UpdateButtons();
}

// Rebuilds everything from the master set without asking about pending edits, which are dropped.
// FillCodeList selects the first item, so the code shown before is not kept.
void CProcessParamWnd::ReloadParameters() {
  CWaitCursor wait;
  if (m_grid.GetParam() != NULL) {
    DWORD nRow = 0, nCol = 0;
    if (m_grid.GetCurrentCell(nRow, nCol)) m_grid.ResetCurrentCell(FALSE);
  }
  BuildNameTable();
  FillCodeList();
  ReadProcParamLayouts();
  FillProcParamGrid();
  ResetEdits();
  UpdateButtons();
}

// ---- the code operations ---------------------------------------------------------------------

void CProcessParamWnd::SendCodesHint() {
  // The next save writes both tables.
  if (m_pMaster != NULL) {
    // The flags are set before the document is looked up, so the tables count as modified even
    // when there is no document to notify.
    if (m_pMaster->m_processparamname.m_pModified != NULL) *m_pMaster->m_processparamname.m_pModified = 1;
    if (m_pMaster->m_processparam.m_pModified != NULL) *m_pMaster->m_processparam.m_pModified = 1;
  }
  QVShell* pShell = QVShellOf(this);
  CDocument* pDoc = pShell != NULL ? pShell->Document() : NULL;
  if (pDoc == NULL) return;
  CQHint hint;
  hint.kind = HINT_PROCESS_PARAM_CODES;
  hint.viewId = 0;
  // A null sender means that no view is left out. UpdateAllViews returns only after the views have
  // been called, so the hint may live on the stack, but a view must not keep its address.
  pDoc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  ++m_nHintsSent;
}

void CProcessParamWnd::RunCodeOperation(int nMode) {
  // Settled before the dialog opens, because the reload at the end drops pending edits. Edits
  // saved or undone here stay so even when the dialog is then cancelled.
  if (!ConfirmPendingEdits()) return;
  CQProcessParamDlg dlg(this);
  dlg.m_nMode = nMode;
  dlg.m_pNames = &m_names;
  dlg.m_strCurrent = m_strCurrent;
  // Add starts from an all-zero record; Edit replaces it with the current code's record and gives
  // up when the name table has none.
  memset(&dlg.m_rec, 0, sizeof(dlg.m_rec));
  if (nMode == QVPP_MODE_EDIT && !m_names.Lookup(m_strCurrent, dlg.m_rec)) return;
  if (RunCodeDialog(dlg) != IDOK) return;
  m_rec = dlg.m_rec;
  BOOL bChanged = FALSE;
  if (m_pMaster != NULL && m_pKeys != NULL) {
    CQProcessParamCodes codes(*m_pMaster, *m_pKeys, DefinitionPath(), DefaultsPath());
    // The mode is read back from the dialog, not from nMode, because the user may have turned an
    // Add into a Copy. For both, m_strCurrent is still the code that was current before the
    // dialog.
    switch (dlg.m_nMode) {
      case QVPP_MODE_ADD:
      case QVPP_MODE_COPY: bChanged = codes.AddProcessParamCode(m_rec, m_strCurrent, dlg.m_nMode); break;
      case QVPP_MODE_EDIT: bChanged = codes.EditProcessParamCode(m_strCurrent, m_rec); break;
      default: break;
    }
  }
  // Runs whether or not the operation was accepted. If the list does not hold the record's text,
  // SelectCode falls back to the first code.
  ReloadWithCode(CQProcessParamName::ListText(m_rec));
  // A refused operation changed nothing: no hint and no modified flag.
  if (bChanged) SendCodesHint();
}

void CProcessParamWnd::OnProcessParamBtnAdd() {
  SetTrace("CProcessParamWnd::OnProcessParamBtnAdd()");
  RunCodeOperation(QVPP_MODE_ADD);
}

void CProcessParamWnd::OnProcessParamBtnEdit() {
  SetTrace("CProcessParamWnd::OnProcessParamBtnEdit()");
  if (m_strCurrent.IsEmpty()) return;
  RunCodeOperation(QVPP_MODE_EDIT);
}

void CProcessParamWnd::OnProcessParamBtnDelete() {
  SetTrace("CProcessParamWnd::OnProcessParamBtnDelete()");
  if (m_strCurrent.IsEmpty() || !ConfirmPendingEdits()) return;
  _processparamname rec;
  // The record is needed only for the code and name in the question; without it nothing is
  // deleted.
  if (!m_names.Lookup(m_strCurrent, rec)) return;
  CString strText;
  strText.Format(m_model.LoadMessageText(IDS_QVPP_DELETE_CODE_ASK), (LPCSTR)CQProcessParamName::CodeOf(rec), ":",
                 (LPCSTR)CQProcessParamName::NameOf(rec));
  if (AfxMessageBox(strText, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  BOOL bChanged = FALSE;
  if (m_pMaster != NULL && m_pKeys != NULL) {
    CQProcessParamCodes codes(*m_pMaster, *m_pKeys, DefinitionPath(), DefaultsPath());
    bChanged = codes.DeleteProcessParamCode(m_strCurrent);
  }
  // The deleted code can no longer be current, so the reload starts again at the first code left,
  // or at no code when the list is empty.
  ReloadParameters();
  if (bChanged) SendCodesHint();
}

// ---- commands, layout, mouse -----------------------------------------------------------------

BOOL CProcessParamWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nCode == BN_CLICKED) {
    switch (nId) {
      case IDC_QVPP_ADD: OnProcessParamBtnAdd(); return TRUE;
      case IDC_QVPP_EDIT: OnProcessParamBtnEdit(); return TRUE;
      case IDC_QVPP_DELETE: OnProcessParamBtnDelete(); return TRUE;
      case IDC_QVPP_UPDATE: OnProcessParamBtnUpdate(); return TRUE;
      case IDC_QVPP_CLOSE: OnProcessParamBtnClose(); return TRUE;
      default: break;
    }
  }
  if (nId == IDC_QVPP_CODES && nCode == CBN_SELCHANGE) {
    OnCodeSelChange();
    return TRUE;
  }
  // Whatever is not one of this view's buttons or a new choice in the code list goes on to the
  // base class.
  return CQSECDialogBar::OnCommand(wParam, lParam);
}

QVProcessParamLayout CProcessParamWnd::Layout(int cx, int cy, int nFontHeight, int nLabelWidth) {
  QVProcessParamLayout l;
  // Below 250 by 200 the controls are laid out as for that size and run out of the client area,
  // instead of overlapping further.
  if (cx < 250) cx = 250;
  if (cy < 200) cy = 200;
  const int h = nFontHeight == 0 ? 16 : abs(nFontHeight);
  // Sizes follow the font and are cut to whole pixels: for h = 16 a button is 19 high (19.2) and
  // 67 wide (67.2).
  const int nButtonH = static_cast<int>(h * 1.2);
  const int nButtonW = static_cast<int>(h * 1.2 * 3.5);
  // Update sits in the lower right corner and Close to its left. With cx = 400, cy = 300 and h =
  // 16, Update spans 328 to 395 across and 276 to 295 down, and Close 256 to 323 across.
  l.rcUpdate = CRect(cx - 5 - nButtonW, cy - 5 - nButtonH, cx - 5, cy - 5);
  l.rcClose = CRect(l.rcUpdate.left - 5 - nButtonW, l.rcUpdate.top, l.rcUpdate.left - 5, l.rcUpdate.bottom);
  const int nColumn = cx - 5 - nButtonW;
  l.rcAdd = CRect(nColumn, 14, cx - 5, 14 + nButtonH);
  l.rcEdit = CRect(nColumn, l.rcAdd.bottom + 5, cx - 5, l.rcAdd.bottom + 5 + nButtonH);
  l.rcDelete = CRect(nColumn, l.rcEdit.bottom + 5, cx - 5, l.rcEdit.bottom + 5 + nButtonH);
  l.rcCodeLabel = CRect(23, 19, 23 + nLabelWidth, 19 + h);
  int nComboRight = nColumn - 5;
  // A long label or a narrow bar would leave the list no room; it then keeps 20 pixels and may
  // reach under the buttons on the right.
  if (nComboRight < l.rcCodeLabel.right + 5 + 20) nComboRight = l.rcCodeLabel.right + 5 + 20;
  // The height of eight buttons is that of the list when dropped down, since a drop-down combo box
  // counts its list in its window height.
  l.rcCodes = CRect(l.rcCodeLabel.right + 5, 15, nComboRight, 15 + nButtonH * 8);
  // Three buttons, the top margin of 14, two gaps of 5 and 10 more pixels: with 19-pixel buttons
  // Delete ends at 81 and the frame starts at 91.
  const int nFrameTop = nButtonH * 3 + 34;
  int nFrameBottom = l.rcUpdate.top - 5;
  // With a large font in a low bar the bottom would lie above the top: for h = 40 and cy = 200 it
  // is 142 against 178. The frame then gets a height of 1.
  if (nFrameBottom < nFrameTop + 1) nFrameBottom = nFrameTop + 1;
  l.rcFrame = CRect(18, nFrameTop, cx - 5, nFrameBottom);
  l.rcGridLabel = CRect(18, nFrameTop - h - 2, 18 + nLabelWidth + 40, nFrameTop - 2);
  return l;
}

// The size is read from the client area and both arguments are ignored, which is why
// InitProcessParamView can pass zeros.
void CProcessParamWnd::LayoutControls(int /*cx*/, int /*cy*/) {
  if (m_grid.GetSafeHwnd() == NULL) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  LOGFONT lf;
  memset(&lf, 0, sizeof(lf));
  CFont* pFont = GetFont();
  if (pFont != NULL) pFont->GetLogFont(&lf);
  CClientDC dc(this);
  int h = lf.lfHeight;
  if (h < 0) h = MulDiv(-h, dc.GetDeviceCaps(LOGPIXELSY), 72);
  // The label is as wide as its text without the '&'.
  CString strLabel;
  if (CWnd* p = GetDlgItem(IDC_QVPP_CODE_LABEL)) p->GetWindowText(strLabel);
  strLabel.Remove('&');
  CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
  const int nLabelWidth = dc.GetTextExtent(strLabel).cx;
  // The old font goes back before the CClientDC is destroyed, so the bar's font is not left
  // selected in a released context.
  if (pOld != NULL) dc.SelectObject(pOld);
  const QVProcessParamLayout l = Layout(rcClient.Width(), rcClient.Height(), h, nLabelWidth);
  const struct {
    int nId;
    const CRect* pRect;
  } places[] = {{IDC_QVPP_CODE_LABEL, &l.rcCodeLabel}, {IDC_QVPP_CODES, &l.rcCodes},   {IDC_QVPP_ADD, &l.rcAdd},
                {IDC_QVPP_EDIT, &l.rcEdit},             {IDC_QVPP_DELETE, &l.rcDelete}, {IDC_QVPP_GRID_LABEL, &l.rcGridLabel},
                {IDC_QVPP_UPDATE, &l.rcUpdate},         {IDC_QVPP_CLOSE, &l.rcClose}};
  for (const auto& p : places)
    if (CWnd* w = GetDlgItem(p.nId)) w->MoveWindow(*p.pRect);
  if (CWnd* pFrame = GetDlgItem(IDC_QVPP_GRID_FRAME)) {
    // The frame moves first, because the grid is fitted to the frame's new client area.
    pFrame->MoveWindow(l.rcFrame);
    CRect rc;
    pFrame->GetClientRect(&rc);
    m_grid.MoveWindow(rc);
    CGXGridParam* pParam = m_grid.GetParam();
    const BOOL bUndo = pParam->IsUndoEnabled();
    pParam->SetUndoEnabled(FALSE);
    // The label column is fitted to its text first; the value column then takes the rest, as in
    // FillProcParamGrid.
    m_grid.ResizeColWidthsToFit(CGXRange().SetCols(1, 1));
    const int nRest = rc.Width() - m_grid.GetColWidth(1);
    m_grid.SetColWidth(2, 2, nRest > 1 ? nRest : 1);
    pParam->SetUndoEnabled(bUndo);
  }
  // Kept for WindowProc, which tests mouse presses against the frame's left edge.
  m_rcFrame = l.rcFrame;
}

LRESULT CProcessParamWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts keep the sign: while the mouse is captured it can be left of or above the bar, and
  // 0xFFFB must read as -5, not 65531. Only the mouse messages use the point.
  const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  switch (message) {
    case WM_SIZE: {
      // The base class handles the new size first; the controls are then placed in the resulting
      // client area.
      const LRESULT lr = CQSECDialogBar::WindowProc(message, wParam, lParam);
      LayoutControls(LOWORD(lParam), HIWORD(lParam));
      return lr;
    }
    case WM_ERASEBKGND: {
      CRect rc;
      GetClientRect(&rc);
      ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
      // A nonzero result tells Windows that the background is done, so it is not erased again.
      return 1;
    }
    // The view has no splitter: a press on the frame's left edge only holds the mouse until
    // the button is released.
    case WM_LBUTTONDOWN:
      // The edge is caught 10 pixels to either side: with the frame at 18, from x = 8 to x = 28.
      if (abs(pt.x - m_rcFrame.left) <= 10 && pt.y >= m_rcFrame.top && pt.y <= m_rcFrame.bottom) {
        m_bCaptured = TRUE;
        m_ptDown = m_ptLast = pt;
        SetCapture();
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (m_bCaptured) {
        m_ptLast = pt;
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (m_bCaptured) {
        m_bCaptured = FALSE;
        ReleaseCapture();
        return 0;
      }
      break;
    default: break;
  }
  return CQSECDialogBar::WindowProc(message, wParam, lParam);
}

bool CProcessParamWnd::CheckInvariants() {
  bool ok = m_model.CheckInvariants();
  ok = m_names.CheckInvariants() && ok;
  if (m_codes.GetSafeHwnd() != NULL) {
    // Tested only once the list is attached; before that there is no selection to compare the
    // current code with.
    ok = QV_CHECK((m_strCurrent.IsEmpty() == (m_codes.GetCount() == 0)) && "W1") && ok;
    if (!m_strCurrent.IsEmpty()) {
      CString strItem;
      const int nSel = m_codes.GetCurSel();
      if (nSel >= 0) m_codes.GetLBText(nSel, strItem);
      ok = QV_CHECK(nSel >= 0 && CodePart(strItem) == m_strCurrent && m_names.Contains(m_strCurrent) && "W1") && ok;
    }
  }
  // The '$' belongs to the prefix so that codes with a common start stay apart: for code "10" a
  // key beginning with "100$" fails.
  const CString strPrefix = m_strCurrent + "$";
  // The model's rows count from 1, so the last row is RowCount() itself.
  for (int r = 1; r <= m_model.RowCount(); ++r)
    ok = QV_CHECK(m_model.Row(r).pParam->GetKey().Left(strPrefix.GetLength()) == strPrefix && "W2") && ok;
  if (CWnd* p = GetDlgItem(IDC_QVPP_EDIT)) ok = QV_CHECK((p->IsWindowEnabled() != 0) == !m_strCurrent.IsEmpty() && "W3") && ok;
  if (CWnd* p = GetDlgItem(IDC_QVPP_DELETE))
    ok = QV_CHECK((p->IsWindowEnabled() != 0) == !m_strCurrent.IsEmpty() && "W3") && ok;
  return ok;
}
