// QVParamGridFill.cpp - the value grid of both parameter windows: creation, fill and the
// owner's side of its cells.
#include "QVParamGridFill.h"

#include <stdlib.h>

#include "GXControl.h"
#include "GXFont.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"

// Moves parameter values between a model and a grid that holds only text. Create sets up the
// columns, fonts and headers once, and Fill then writes one grid row per model row. After that the
// cell functions carry edits back: ValidateCell judges a text, StoreCell hands it to the model,
// and UndoRedoCell and CellsPasted bring the model into line with changes made in the grid. Grid
// row numbers equal model row numbers, since row 0 is the header, so StoreCell can use the row
// directly. The functions keep no state of their own.
BOOL QVParamGridFill::Create(CQParamGrid& grid, CWnd* pFrame, IQParamGridOwner* pOwner, CQCMessstr& texts,
                             UINT nFontId, UINT nLabelId, UINT nValueId) {
  if (pFrame == NULL) return FALSE;
  CRect rc;
  pFrame->GetClientRect(&rc);
  if (!grid.CreateGridWnd(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, rc, pFrame, 1)) return FALSE;
  grid.SetOwner(pOwner);
  grid.Initialize();
  CGXGridParam* pParam = grid.GetParam();
  if (pParam == NULL) return FALSE;
  pParam->SetUndoEnabled(FALSE);
  grid.LockUpdate(TRUE);
  grid.SetRowCount(200);
  grid.SetColCount(3);
  // The face with its script, so that a face the font enumeration does not list (a name the
  // system replaces) still draws its text in the Japanese character set.
  CString strFace = texts.LoadMessageText(nFontId);
  const LPCSTR pszScript = GXGetScriptName(SHIFTJIS_CHARSET);
  if (pszScript != NULL && *pszScript != '\0') strFace += CString(" (") + pszScript + ")";
  CGXFont font;
  font.SetFaceName(strFace);
  font.SetSize(9);
  font.SetWeight(FW_NORMAL);
  grid.ChangeStandardStyle(CGXStyle().SetFont(font));
  // The header font is a copy, so it keeps the face with its script and its weight; only the size
  // differs.
  CGXFont header(font);
  header.SetSize(11);
  grid.ChangeColHeaderStyle(CGXStyle().SetFont(header));
  grid.HideCols(0, 0, TRUE);
  grid.HideCols(3, 3, TRUE);
  grid.SetFrozenCols(1, 0);
  grid.SetValueRange(CGXRange(0, 1, 0, 1), texts.LoadMessageText(nLabelId));
  grid.SetValueRange(CGXRange(0, 2, 0, 2), texts.LoadMessageText(nValueId));
  // Both heights are computed from the font height, so they come after the standard style has
  // received its font.
  grid.SetRowHeight(0, 0, grid.GetFontHeight() + 6);
  grid.SetDefaultRowHeight(grid.GetFontHeight() + 4);
  grid.LockUpdate(FALSE);
  pParam->SetUndoEnabled(TRUE);
  return TRUE;
}

// Writes the three cells of one row. row.pParam is used unchecked and must not be null. Undo
// recording and the update lock are left as the caller set them.
void QVParamGridFill::SetRow(CQParamGrid& grid, int nRow, const QVParamRow& row) {
  CGXStyle label;
  label.SetControl(GX_IDS_CTRL_STATIC).SetValue(row.pParam->GetLabel());
  grid.SetStyleRange(CGXRange(nRow, 1, nRow, 1), label);
  // The key sits in the hidden column so that ValidateCell can find the parameter from the cell's
  // row.
  grid.SetStyleRange(CGXRange(nRow, 3, nRow, 3), CGXStyle().SetValue(row.pParam->GetKey()));
  CGXStyle value;
  value.SetMaxLength(128);
  double dMin = 0, dMax = 0;
  row.pParam->GetRange(dMin, dMax);
  switch (row.editor) {
    case QVPE_COMBO_ZERO:
    case QVPE_COMBO_ONE:
      // These controls hold the position of the choice, not its text: the first choice is 0 in the
      // zero-based list and 1 in the one-based list.
      value.SetControl(row.editor == QVPE_COMBO_ZERO ? GX_IDS_CTRL_ZEROBASED_EX : GX_IDS_CTRL_ONEBASED_EX);
      value.SetChoiceList(row.strChoices);
      break;
    case QVPE_SPIN: {
      CString s;
      s.Format("%g", dMin);
      value.SetControl(GX_IDS_CTRL_SPINEDIT).SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, s);
      s.Format("%g", dMax);
      value.SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, s);
      break;
    }
    case QVPE_DATETIME:
      value.SetControl(GX_IDS_CTRL_DATETIMENOCAL)
          .SetUserAttribute(51039, "yyyy/MM/dd HH:mm:ss")
          .SetUserAttribute(51035, "1990/01/01 00:00:00")
          .SetUserAttribute(51036, "3000/12/31 23:59:59")
          .SetUserAttribute(51037, "3");
      break;
    case QVPE_TIME: value.SetControl(GX_IDS_CTRL_DATETIMENOCAL).SetUserAttribute(51039, "HH:mm:ss"); break;
    case QVPE_TIMES: value.SetControl(GX_IDS_CTRL_EDIT); break;
    // The value is a decimal COLORREF, with red in the lowest byte: "255" paints the cell pure
    // red.
    case QVPE_COLOR: value.SetInterior(static_cast<COLORREF>(atol(row.pParam->GetValue()))); break;
    default: break;
  }
  value.SetValue(row.strShown);
  grid.SetStyleRange(CGXRange(nRow, 2, nRow, 2), value);
}

void QVParamGridFill::Fill(CQParamGrid& grid, const CQParamViewModel& model, COLORREF crBack) {
  CGXGridParam* pParam = grid.GetParam();
  if (pParam == NULL) return;
  // The earlier undo and lock states are kept and restored at the end, so a caller that already
  // switched them gets them back unchanged.
  const BOOL bUndo = pParam->IsUndoEnabled();
  pParam->SetUndoEnabled(FALSE);
  const BOOL bLock = grid.LockUpdate(TRUE);
  grid.SetRowCount(static_cast<DWORD>(model.RowCount()));
  for (int r = 1; r <= model.RowCount(); ++r) SetRow(grid, r, model.Row(r));
  // With no rows the range would run from row 1 to row 0, so it is skipped.
  if (crBack != CLR_INVALID && model.RowCount() > 0)
    grid.SetStyleRange(CGXRange(1, 1, static_cast<DWORD>(model.RowCount()), 2), CGXStyle().SetInterior(crBack));
  grid.ResizeColWidthsToFit(CGXRange().SetCols(1, 1));
  grid.LockUpdate(bLock);
  pParam->SetUndoEnabled(bUndo);
  grid.Redraw();
}

// Recorded as an edit, the repair could be undone, and that would bring the replaced text back.
void QVParamGridFill::PutBack(CQParamGrid& grid, DWORD nRow, DWORD nCol, LPCSTR pszText) {
  CGXGridParam* pParam = grid.GetParam();
  if (pParam == NULL) return;
  const BOOL bUndo = pParam->IsUndoEnabled();
  pParam->SetUndoEnabled(FALSE);
  grid.SetValueRange(CGXRange(nRow, nCol, nRow, nCol), pszText);
  pParam->SetUndoEnabled(bUndo);
}

BOOL QVParamGridFill::ValidateCell(CQParamGrid& grid, CQParamViewModel& model, DWORD nRow, DWORD nCol) {
  CString strKey, strText;
  grid.GetEditTexts(nRow, nCol, strKey, strText);
  strKey.Trim();
  const CQParameter* p = model.Map().Lookup(strKey);
  // A key the model does not know has no rule to break, so the cell passes.
  if (p == NULL) return TRUE;
  CString strMessage;
  if (model.ValidateText(*p, strText, strMessage)) return TRUE;
  grid.SetWarningText(strMessage);
  return FALSE;
}

BOOL QVParamGridFill::StoreCell(CQParamGrid& grid, CQParamViewModel& model, DWORD nRow, DWORD nCol) {
  if (nCol != 2 || nRow == 0 || static_cast<int>(nRow) > model.RowCount()) return FALSE;
  CString strKey, strShown, strValue;
  grid.GetRowTexts(nRow, nCol, strKey, strShown, strValue);
  const QVParamRow& row = model.Row(static_cast<int>(nRow));
  // For a drop-down list the model expects the stored position; for the other editors it expects
  // the text as shown.
  const CString strCell = row.editor == QVPE_COMBO_ZERO || row.editor == QVPE_COMBO_ONE ? strValue : strShown;
  CString strBack;
  const BOOL b = model.StoreCell(static_cast<int>(nRow), strCell, strBack);
  // An empty strBack means that the cell may keep its text; otherwise the model has named the text
  // it must show.
  if (!strBack.IsEmpty()) PutBack(grid, nRow, 2, strBack);
  return b;
}

void QVParamGridFill::UndoRedoCell(CQParamGrid& grid, CQParamViewModel& model, DWORD nRow, BOOL bRedo) {
  // The header row and rows past the model have no parameter, and are ignored.
  if (nRow == 0 || static_cast<int>(nRow) > model.RowCount()) return;
  model.UndoRedoCell(static_cast<int>(nRow), grid.GetValueRowCol(nRow, 2), bRedo);
}

void QVParamGridFill::CellsPasted(CQParamGrid& grid, CQParamViewModel& model) {
  // The call does not say which cells were pasted, so each row is compared with its parameter and
  // only those that differ are handled.
  for (int r = 1; r <= model.RowCount(); ++r) {
    const QVParamRow& row = model.Row(r);
    const BOOL bCombo = row.editor == QVPE_COMBO_ZERO || row.editor == QVPE_COMBO_ONE;
    const CString strExpected = bCombo ? model.ComboPositionText(*row.pParam) : row.pParam->GetValue();
    const CString strCell = grid.GetValueRowCol(static_cast<DWORD>(r), 2);
    if (strCell == strExpected) continue;
    CString strMessage;
    // A list position skips the text check; StoreCell passes it to the model, which can still
    // answer with a text to put back.
    if (bCombo || model.ValidateText(*row.pParam, strCell, strMessage)) {
      StoreCell(grid, model, static_cast<DWORD>(r), 2);
      continue;
    }
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    PutBack(grid, static_cast<DWORD>(r), 2, strExpected);
  }
}
