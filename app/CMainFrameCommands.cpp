// CMainFrameCommands.cpp - the main window's smaller commands: page setup, the time-scale
// command of the Gantt and graph views, the extension command, and the commands whose work
// lies outside the shell (through their hooks).
#include "CMainFrame.h"

#include "CCallVelkEx3.h"
#include "CQDlgPrnSet.h"
#include "CQHint.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVHooks.h"
#include "QVMasterFollowUp.h"
#include "QVTemporaries.h"
#include "CQMessageB.h"
#include "CSaveTemp_Dlg.h"
#include "QVParamAccess.h"

namespace {

// The kinds whose views take the time-scale command, in table order.
const UINT kCMainFrameTimeScaleKinds[] = {32800, 32801, 32809, 32810, 32811, 32812, 32813, 32814, 33152, 33156};

}  // namespace

// The dialog works on copies of the application's page settings, so Cancel leaves them untouched
// and OK writes all of them back in one go.
void CMainFrame::OnPageSetup() {
  CVELKApp* pApp = QVGetApp();
  // Percentage and colour are dereferenced without a further test below, so the command does
  // nothing unless both pointers are set.
  if (!pApp || !pApp->pagePercentage || !pApp->pageColour) return;
  CString texts[6];
  double margins[4] = {};
  // A text slot without a pointer shows as empty, a margin slot as 0.0. The loops after OK skip
  // the same slots, so what is typed there is dropped.
  for (int i = 0; i < 6; ++i) texts[i] = pApp->pageTexts[i] ? *pApp->pageTexts[i] : CString();
  for (int i = 0; i < 4; ++i) margins[i] = pApp->pageMargins[i] ? *pApp->pageMargins[i] : 0.0;
  CQDlgPrnSet dlg(this);
  dlg.Fill(*pApp->pagePercentage, texts, *pApp->pageColour, margins);
  if (dlg.DoModal() != IDOK) return;
  *pApp->pagePercentage = dlg.GetZoomFactor();
  *pApp->pageColour = dlg.colourPrinting;
  for (int i = 0; i < 6; ++i)
    if (pApp->pageTexts[i]) *pApp->pageTexts[i] = dlg.texts[i];
  for (int i = 0; i < 4; ++i)
    if (pApp->pageMargins[i]) *pApp->pageMargins[i] = dlg.margins[i];
}

// Besides enabling the entry, this records which kind is active in timeScaleKind, and OnTimeScale
// depends on that. With no match the entry is greyed and timeScaleKind keeps its last value.
void CMainFrame::OnUpdateTimeScale(CCmdUI* pCmdUI) {
  for (UINT nKind : kCMainFrameTimeScaleKinds) {
    _viewkind* p = GetViewInf(nKind);
    // The kind must have an open frame with a live window, and that frame must be the activated
    // child; an open Gantt in the background does not enable the command.
    if (p && p->frame && p->frame->GetSafeHwnd() && p->frame == activatedChild) {
      timeScaleKind = static_cast<int>(nKind);
      pCmdUI->Enable(TRUE);
      return;
    }
  }
  pCmdUI->Enable(FALSE);
}

// Acts on the kind the last update call recorded, not on the child active now. If that frame has
// gone since, its row holds no frame and nothing is sent.
void CMainFrame::OnTimeScale() {
  _viewkind* p = GetViewInf(static_cast<UINT>(timeScaleKind));
  CView* pView = p && p->frame ? p->frame->GetActiveView() : NULL;
  if (pView) pView->SendMessage(UM_TIMESCALE, 0, 0);
}

void CMainFrame::OnExtensionCommand() {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return;
  CCallVelkEx3 ext;
  ext.VelkEx3Func(41, reinterpret_cast<INT_PTR>(pDoc->m_master.GetHeader()),
                  reinterpret_cast<INT_PTR>(pDoc->m_plan.GetHeader()));
}

// Without the option EX the command and the separator before it leave the menu.
void CMainFrame::OnUpdateExtensionCommand(CCmdUI* pCmdUI) {
  // With the option the entry stays as it is.
  if (m_bExtCommand) return;
  // Only an update for a menu carries a menu pointer; without one there is no entry to remove.
  if (!pCmdUI->m_pMenu) return;
  HMENU hMenu = pCmdUI->m_pMenu->GetSafeHmenu();
  // The position is needed, not just the id, because the separator can only be found as the
  // neighbour above.
  int nPos = -1;
  for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    if (::GetMenuItemID(hMenu, i) == ID_QV_EXTENSION_COMMAND) nPos = i;
  if (nPos < 0) return;
  ::DeleteMenu(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
  // Deleting the command moves only the entries below it, so nPos - 1 still names the entry above.
  // With the command at 7 and a separator at 6, 7 goes first and 6 is still the separator.
  if (nPos > 0 && (::GetMenuState(hMenu, static_cast<UINT>(nPos - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0)
    ::DeleteMenu(hMenu, static_cast<UINT>(nPos - 1), MF_BYPOSITION);
}

// After the dialog: the data-changed bit, then with lots gone the re-plan question (Yes plans
// in the program), else the views reload.
void CMainFrame::OnRemoveMasters() {
  QVRemoveMastersArgs args;
  QVHookRemoveMasters(&args);
  if (!args.bDeleted) return;
  CVELKDoc* pDoc = QVGetAppDoc();
  QVFollowUpMasterChange(pDoc, pDoc != NULL ? &pDoc->m_master : NULL, this, args.bLotsRemoved,
                         QVFOLLOW_ASK_THEN_RELOAD);
}

// Deleting related masters belongs to made-to-order production on a writable database.
void CMainFrame::OnUpdateRemoveMasters(CCmdUI* pCmdUI) {
  CString str;
  // The tests run left to right: the parameter is read only on a writable database, and its first
  // character only when the text is not empty.
  pCmdUI->Enable(IsDatabaseWritable() && QVParamText(QVGetAppDoc(), "KP_ORDERMADEMODE", str) && !str.IsEmpty() &&
                 str[0] == '1');
}

void CMainFrame::OnOtherPart(UINT nID) {
  static const struct {
    UINT nID;
    LPCSTR pszWhat;
  } kParts[] = {{ID_QV_EXPORT_LINK, "連携データ出力"}};
  // An id without a row in the table does nothing.
  for (const auto& p : kParts) {
    if (p.nID == nID) {
      QVHookOtherPart(p.nID, p.pszWhat);
      return;
    }
  }
}

void CMainFrame::OnHelpStart() {
  if (CVELKApp* pApp = QVGetApp()) pApp->ShowHelpTopic("Jump_StartPage");
}

void CMainFrame::OnHelpSearch() {
  if (CVELKApp* pApp = QVGetApp()) pApp->ShowHelpTopic("Disp_Search");
}

void CMainFrame::OnTempSave() {
  CVELKApp* pApp = QVGetApp();
  if (!pApp || !QVGetAppDoc()) return;
  CSaveTemp_Dlg dlg(this);
  dlg.parentFolder = QVTempDataFolder(pApp);
  dlg.createMode = 1;
  // The name is checked again after OK, so an invalid one creates nothing.
  if (dlg.DoModal() != IDOK || !CSaveTemp_Dlg::IsValidName(dlg.tempName)) return;
  QVTempCreate(pApp, dlg.tempName, dlg.overwrite);
}

void CMainFrame::OnTempRestore() {
  CVELKApp* pApp = QVGetApp();
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pApp || !pDoc) return;
  CSaveTemp_Dlg dlg(this);
  dlg.parentFolder = QVTempDataFolder(pApp);
  // Mode 0 opens the same dialog for restoring, where OnTempSave passes 1 to create.
  dlg.createMode = 0;
  if (dlg.DoModal() != IDOK || !CSaveTemp_Dlg::IsValidName(dlg.tempName)) return;
  QVTempRestore(pApp, pDoc, dlg.tempName);
}

void CMainFrame::OnMessageBar() {
  // Passing the opposite of the current visibility makes the command a toggle; the last argument
  // FALSE applies it at once instead of delayed.
  if (messageBar) ShowControlBar(messageBar, !messageBar->IsWindowVisible(), FALSE);
}

void CMainFrame::OnUpdateMessageBar(CCmdUI* pCmdUI) {
  pCmdUI->Enable(messageBar != NULL);
  pCmdUI->SetCheck(messageBar && messageBar->IsWindowVisible() ? 1 : 0);
}
