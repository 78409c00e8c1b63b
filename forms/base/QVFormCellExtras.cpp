// QVFormCellExtras.cpp - date-time cells and tips of the grid forms' columns.
#include "QVFormCellExtras.h"

#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"

// Merges one style per table entry into the grid column it names, with undo recording switched off
// and the form's modified flag put back afterwards. Nothing happens when the form, its grid, the
// grid's parameter object or the table is missing.
void QVApplyCellExtras(CQGridForm* pForm, const QVCellExtra* pExtras) {
  CQGridCtl* pGrid = pForm != NULL ? pForm->GetGrid() : NULL;
  if (pExtras == NULL || pGrid == NULL || pGrid->GetParam() == NULL) return;
  const BOOL bModified = pForm->Model().IsModified();
  const BOOL bUndo = pGrid->GetParam()->IsUndoEnabled();
  pGrid->GetParam()->SetUndoEnabled(FALSE);
  for (const QVCellExtra* x = pExtras; x->nCol != 0; ++x) {
    // A column the form does not have is passed over, and the entries after it still apply.
    if (x->nCol > pForm->Model().ColumnCount()) continue;
    CGXStyle style;
    if (x->pszDateFormat != NULL) {
      style.SetControl(GX_IDS_CTRL_DATETIMENOCAL);
      style.SetUserAttribute(GX_IDS_UA_DATEFORMATTYPE, "3");  // the custom picture
      style.SetUserAttribute(GX_IDS_UA_CUSTOMFORMAT, x->pszDateFormat);
      if (x->pszEarliest != NULL) style.SetUserAttribute(GX_IDS_UA_DATEMIN, x->pszEarliest);
    }
    if (x->pszTip != NULL) style.SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, x->pszTip);
    // gxOverride touches only the attributes set in this style, so a tip-only entry keeps the
    // column's control.
    pGrid->SetStyleRange(CGXRange().SetCols(static_cast<DWORD>(x->nCol)), style, gxOverride, 0, GX_INVALIDATE);
  }
  pGrid->GetParam()->SetUndoEnabled(bUndo);
  pForm->Model().SetModified(bModified);
}
