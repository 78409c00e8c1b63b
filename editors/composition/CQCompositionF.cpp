// CQCompositionF.cpp - the product-structure editor form: construction, initial update,
// layout and splitter, loading and saving the working copy, update hints, the two combos,
// the tree notifications and the dump files.
#include "CQCompositionF.h"

#include <direct.h>
#include <stdio.h>

#include "AfxPrompt.h"
#include "CQHint.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "QVProgram.h"
#include "CVELKDoc.h"
#include "QVCompositionRes.h"

IMPLEMENT_DYNCREATE(CQCompositionF, CFormView)

namespace {

// Senders whose data edits make the editor reload: the item, process and composition forms.
BOOL ReloadsOnEditFrom(int nViewId) { return nViewId == 32785 || nViewId == 32793 || nViewId == 32891; }

}  // namespace

void QVRegisterCompositionEditor(QVViewClassSetter pfnSetViewClass) {
  pfnSetViewClass(CQCompositionF::VIEW_KIND, RUNTIME_CLASS(CQCompositionF));
}

// Each command range appears twice, once for the command and once for its enabling. MFC enables a
// command by itself when it has a handler but no update handler, so a new id belongs in both
// lists.
BEGIN_MESSAGE_MAP(CQCompositionF, CQCFormView)
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_QCMP_UPDATE, OnUpdateButton)
  ON_BN_CLICKED(IDC_QCMP_CLOSE, OnCloseButton)
  ON_BN_CLICKED(IDC_QCMP_OPEN_CLOSE, OnOpenCloseButton)
  ON_BN_CLICKED(IDC_QCMP_DUMP, OnDumpButton)
  ON_CBN_SELENDOK(IDC_QCMP_ITEM_COMBO, OnItemSelEndOk)
  ON_CBN_SELCHANGE(IDC_QCMP_ITEM_COMBO, OnItemSelChange)
  ON_CBN_SELCHANGE(IDC_QCMP_CODE_COMBO, OnCodeSelChange)
  ON_CBN_KILLFOCUS(IDC_QCMP_CODE_COMBO, OnCodeKillFocus)
  ON_NOTIFY(TVN_SELCHANGED, IDC_QCMP_TREE, OnTreeSelChanged)
  ON_NOTIFY(NM_DBLCLK, IDC_QCMP_TREE, OnTreeDblClk)
  ON_NOTIFY(NM_RCLICK, IDC_QCMP_TREE, OnTreeRClick)
  ON_NOTIFY(NM_SETFOCUS, IDC_QCMP_TREE, OnTreeSetFocus)
  ON_NOTIFY(TVN_KEYDOWN, IDC_QCMP_TREE, OnTreeKeyDown)
  ON_COMMAND_RANGE(32771, 32771, OnCommandRange)
  ON_COMMAND_RANGE(32826, 32828, OnCommandRange)
  ON_COMMAND_RANGE(32859, 32859, OnCommandRange)
  ON_COMMAND_RANGE(57634, 57635, OnCommandRange)
  ON_COMMAND_RANGE(57637, 57637, OnCommandRange)
  ON_COMMAND_RANGE(57643, 57643, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(32771, 32771, OnUpdateCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(32826, 32828, OnUpdateCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(32859, 32859, OnUpdateCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(57634, 57635, OnUpdateCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(57637, 57637, OnUpdateCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(57643, 57643, OnUpdateCommandRange)
  ON_COMMAND(ID_QCMP_REBUILD_TREE, OnRebuildTree)
  ON_COMMAND(ID_QCMP_TREE_COLOUR, OnTreeColour)
  ON_COMMAND(57670, OnHelpTopic)
  ON_MESSAGE(QV_WM_SPLITBAR_MOVED, OnSplitMoved)
END_MESSAGE_MAP()

CQCompositionF::CQCompositionF() : CQCFormView(IDD), m_splitOffset(0) {
  CString s;
  s.LoadString(IDS_QCMP_WAIT_MODE_CHOICES);
  CQGXGridComposition::SetWaitModeChoices(s);
  m_dialog.m_model = &m_model;
}

CQCompositionF::~CQCompositionF() {}

CString CQCompositionF::Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

int CQCompositionF::Ask(LPCSTR pszText, UINT nType) {
  return AfxPromptMessageBox(m_hWnd != NULL ? m_hWnd : AfxGetPromptOwner(), pszText, AfxGetAppName(), nType);
}

// ---- the master set -------------------------------------------------------------------------

CQVelkm* CQCompositionF::MasterSet() {
  // dynamic_cast gives NULL both for a missing document and for one of another class, so callers
  // must handle a NULL set. The pointer leads into the document, which keeps ownership.
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(GetDocument());
  return pDoc != NULL ? &pDoc->m_master : NULL;
}

CQMapKeyM* CQCompositionF::MasterKeys() {
  CVELKDoc* pDoc = dynamic_cast<CVELKDoc*>(GetDocument());
  return pDoc != NULL ? &pDoc->m_masterKeys : NULL;
}

BOOL CQCompositionF::IsWritable() {
  CQVelkm* pMaster = MasterSet();
  if (pMaster == NULL) return FALSE;
  _velksession session;
  pMaster->GetSessionBlock(&session);
  return session.nWriteAccess != 0;
}

// ---- initial update -------------------------------------------------------------------------

void CQCompositionF::DoDataExchange(CDataExchange* pDX) {
  CQCFormView::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_QCMP_SPLIT, m_splitBar);
  DDX_Control(pDX, IDC_QCMP_UPDATE, m_btnUpdate);
  DDX_Control(pDX, IDC_QCMP_OPEN_CLOSE, m_btnOpenClose);
  DDX_Control(pDX, IDC_QCMP_DUMP, m_btnDump);
  DDX_Control(pDX, IDC_QCMP_TREE, m_tree);
  DDX_Control(pDX, IDC_QCMP_ITEM_COMBO, m_itemCombo);
  DDX_Control(pDX, IDC_QCMP_CODE_COMBO, m_codeCombo);
  // Saving ends the grid's cell edit; a cell the grid refuses fails the exchange.
  if (pDX->m_bSaveAndValidate && m_grid.m_hWnd != NULL && m_grid.GetParam() != NULL &&
      !m_grid.TransferCurrentCell(TRUE))
    pDX->Fail();
}

void CQCompositionF::SetUpTree() {
  m_tree.SetTreeStyle(TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, TRUE);
  m_tree.SetTreeStyle(TVS_DISABLEDRAGDROP | TVS_SINGLEEXPAND, FALSE);
  m_tree.m_images.RemoveAll();
  m_tree.m_copyImages.RemoveAll();
  if (m_images.m_hImageList == NULL) m_images.Create(16, 16, ILC_COLOR8 | ILC_MASK, 3, 3);
  // The eight node images: own final, material, intermediate; copied final, material,
  // intermediate; the root and a spare.
  struct Img {
    bool bCopy;
    const char* pszType;
    COLORREF cr;
  } const imgs[] = {{false, "P", RGB(0, 160, 0)},  {false, "M", RGB(0, 160, 160)}, {false, "I", RGB(200, 160, 0)},
                    {true, "P", RGB(120, 200, 120)}, {true, "M", RGB(120, 200, 200)}, {true, "I", RGB(230, 210, 120)},
                    {false, "B", RGB(0, 0, 160)},   {false, "T", RGB(160, 0, 0)}};
  // The bitmaps are made compatible with the screen DC; a fresh memory DC holds a monochrome
  // bitmap and would give images without colour.
  CClientDC dcScreen(this);
  for (const Img& im : imgs) {
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Black is also the mask colour given to Add, so the two-pixel rim becomes transparent and a
    // 12 by 12 coloured square remains.
    dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0));
    dc.FillSolidRect(2, 2, 12, 12, im.cr);
    // The bitmap has to leave the DC first, because the image list must not be given a bitmap that
    // is still selected into one.
    dc.SelectObject(pOld);
    const int n = m_images.Add(&bmp, RGB(0, 0, 0));
    (im.bCopy ? m_tree.m_copyImages : m_tree.m_images).SetAt(im.pszType, n);
  }
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
}

void CQCompositionF::OnInitialUpdate() {
  // The order matters: the base class attaches the controls, the tree and grid get the shared
  // model, and only then are data loaded and the tree built. SetUpTree comes before BuildTree so
  // the image maps are filled when nodes are made.
  CQCFormView::OnInitialUpdate();
  m_tree.m_model = &m_model;
  m_tree.m_currentCode = &m_currentCode;
  m_grid.m_model = &m_model;
  m_grid.m_tree = &m_tree;
  LoadFromMasterSet();
  SetUpTree();
  const BOOL bWritable = IsWritable();
  m_grid.SetUp(this, IDC_QCMP_GRID, bWritable);
  m_currentCode.Empty();
  FillCodeCombo(FALSE);
  if (m_codeCombo.GetCurSel() >= 0) {
    m_tree.BuildTree(m_currentCode);
    FillItemCombo();
    ResizeParentToFit(TRUE);
    ShowTopNode();
  }
  m_btnUpdate.EnableWindow(bWritable);
  CRect rc;
  GetClientRect(rc);
  LayoutForm(rc.Width(), rc.Height());
  m_codeCombo.Invalidate();
}

// ---- layout ---------------------------------------------------------------------------------

void CQCompositionF::OnSize(UINT nType, int cx, int cy) {
  CQCFormView::OnSize(nType, cx, cy);
  LayoutForm(cx, cy);
}

void CQCompositionF::LayoutForm(int cx, int cy) {
  // WM_SIZE can arrive before the controls are attached; there is nothing to lay out until then.
  if (m_tree.m_hWnd == NULL) return;
  // The scroll size equals the client size, so the form view needs no scroll bars and the panes do
  // the adapting.
  SetScrollSizes(MM_TEXT, CSize(cx, cy));
  const CRect r(0, 0, cx, cy);
  const int nSplit = GetSplitPosition(r.Width());
  int nTop = 40;
  if (CWnd* pLabel = GetDlgItem(IDC_QCMP_ITEM_LABEL)) {
    CRect rc;
    pLabel->GetWindowRect(rc);
    nTop = rc.Height() + 8;
  }
  int nBottom = 10;
  if (CWnd* pClose = GetDlgItem(IDC_QCMP_CLOSE)) {
    CRect rc;
    pClose->GetWindowRect(rc);
    pClose->SetWindowPos(NULL, r.right - rc.Width() - 5, r.bottom - rc.Height() - 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    nBottom = rc.Height();
  }
  if (m_btnUpdate.m_hWnd != NULL) {
    CRect rc, rcClient;
    m_btnUpdate.GetWindowRect(rc);
    m_btnUpdate.GetClientRect(rcClient);
    const int w = rcClient.Width();
    // The buttons line up from the right with a gap of a quarter width. With all of them 80 wide,
    // Close starts at right - 85, Update at right - 185 and Dump at right - 285.
    m_btnUpdate.SetWindowPos(NULL, r.right - w - w / 4 - 5 - rc.Width(), r.bottom - 5 - rc.Height(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER);
    nBottom = rc.Height() + 5;
  }
  if (m_btnDump.m_hWnd != NULL) {
    CRect rc, rcClient;
    m_btnDump.GetWindowRect(rc);
    m_btnDump.GetClientRect(rcClient);
    const int w = rcClient.Width();
    m_btnDump.SetWindowPos(NULL, r.right - 2 * (w + w / 4) - 5 - rc.Width(), r.bottom - 5 - rc.Height(), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER);
    nBottom = rc.Height() + 5;
  }
  // With an Update or Dump button 25 high nBottom is 30, so the panes end 35 pixels above the
  // lower edge, which is 5 above the buttons.
  const int nLow = r.bottom - nBottom - 5;
  // Tree, bar and grid share the width without overlap. For cx 600 and a split at 200 the tree
  // covers 5 to 200, the bar 200 to 205 and the grid 205 to 595.
  m_tree.MoveWindow(r.left + 5, nTop, nSplit - r.left - 5, nLow - nTop);
  if (m_splitBar.m_hWnd != NULL) {
    m_splitBar.MoveWindow(nSplit, nTop, 5, nLow - nTop);
    m_splitBar.m_rcBar = CRect(nSplit, nTop, nSplit + 5, nLow);
    m_splitBar.m_pParent = this;
  }
  if (m_grid.m_hWnd != NULL) m_grid.MoveWindow(nSplit + 5, nTop, r.right - 5 - nSplit - 5, nLow - nTop);
}

// The offset is counted from a third of the width and clamped so the split stays inside the form.
// At width 300 a move of -150 from offset 0 would give position -50 and is corrected to offset
// -99, position 1; the upper limit is offset 199, position 299.
int CQCompositionF::MoveSplitter(int nDelta) {
  CRect rc;
  GetClientRect(rc);
  const int W = rc.Width();
  const int third = W / 3;
  m_splitOffset += nDelta;
  if (third + m_splitOffset <= 0) m_splitOffset = 1 - third;
  if (third + m_splitOffset >= W) m_splitOffset = W - third - 1;
  LayoutForm(rc.Width(), rc.Height());
  return 1;
}

LRESULT CQCompositionF::OnSplitMoved(WPARAM, LPARAM lParam) { return MoveSplitter(static_cast<int>(lParam)); }

// ---- loading and saving ---------------------------------------------------------------------

BOOL CQCompositionF::LoadFromMasterSet() {
  CQVelkm* pMaster = MasterSet();
  if (pMaster == NULL) {
    // Without a master set the model is loaded with no rows, so the rest of the editor works on an
    // empty model instead of stale data.
    m_model.Load(NULL, 0, NULL, 0, NULL, 0);
    return TRUE;
  }
  m_model.Load(pMaster->m_item.GetData(), pMaster->m_item.GetCount(), pMaster->m_process.GetData(),
               pMaster->m_process.GetCount(), pMaster->m_composition.GetData(), pMaster->m_composition.GetCount());
  return TRUE;
}

void CQCompositionF::ReloadAll() {
  LoadFromMasterSet();
  // Keeps the current code if a row still uses it; otherwise the combo falls back to entry 0 and
  // m_currentCode changes with it. The tree must therefore be built after this call.
  FillCodeCombo(TRUE);
  if (m_codeCombo.GetCurSel() >= 0) {
    m_tree.BuildTree(m_currentCode);
    FillItemCombo();
    ShowTopNode();
  }
  // An empty tree has no node to select, so no selection notice would clear the grid.
  if (m_tree.GetFirstVisibleItem() == NULL) m_grid.ShowNothing();
}

BOOL CQCompositionF::SaveComposition() {
  CQVelkm* pMaster = MasterSet();
  if (pMaster == NULL) return FALSE;
  CQShmTable<_composition>& table = pMaster->m_composition;
  const int n = m_model.GetRowCount();
  // The table grows before anything in it changes, so a failed growth keeps the old rows (F1).
  if (table.GetCapacity() <= n) {
    CString strError;
    if (pMaster->GrowTable("COMPOSITION", n, strError) != 0 || table.GetCapacity() < n) {
      if (strError.IsEmpty()) strError = "COMPOSITION";
      Ask(strError, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
    *table.m_pCapacity = n;
  }
  table.RemoveAll();
  // Process orders are reset in the model before the copy, so the table receives the new numbers.
  m_model.ResetAllProcessOrders();
  for (int i = 0; i < n; ++i) {
    const _composition& rec = m_model.Row(i);
    // Invalid rows and rows without a child are passed over, so the table may end up with fewer
    // than n rows.
    if (m_model.IsValidRow(i) && !QVCOMP_EMPTY(rec, INITEMCODE)) table.Add(rec);
  }
  // The key index and the two structure indexes point into the rewritten table (F2).
  if (CQMapKeyM* pKeys = MasterKeys()) {
    pKeys->Rebuild(QVM_COMPOSITION);
    pKeys->BuildCompositionByItem();
    pKeys->BuildCompositionByChild();
  }
  // UpdateAllViews runs synchronously, so the hint may live on the stack. The sender is NULL, so
  // this view gets the hint too, and OnUpdate decides by viewId whether it reloads.
  CQHint hint;
  hint.kind = HINT_DATA_EDITED;
  hint.viewId = VIEW_KIND;
  if (CDocument* pDoc = GetDocument()) pDoc->UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  if (_velkcontrol* pControl = pMaster->GetControlBlock()) pControl->nFlags |= QV_FLAG_DATACHANGED;
  // Comes last, because a failed save must leave the model marked as modified; OnQueryClose goes
  // by that mark.
  m_model.MarkSaved();
  return TRUE;
}

void CQCompositionF::OnUpdateButton() {
  if (Ask(Text(IDS_QCMP_ASK_SAVE), MB_YESNO | MB_ICONQUESTION) == IDYES) SaveComposition();
}

void CQCompositionF::OnCloseButton() {
  // Posted, not sent: closing the frame destroys this view and its button, so the close must wait
  // until the click handler has returned.
  if (CFrameWnd* pFrame = GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
}

// ---- update hints ---------------------------------------------------------------------------

void CQCompositionF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  QVTraceLine("CQCompositionF::OnUpdate 1");
  CQHint* pQ = QVHintOf(lHint, pHint);
  if (pQ == NULL) {
    CQCFormView::OnUpdate(pSender, lHint, pHint);
    QVTraceLine("CQCompositionF::OnUpdate End0");
    return;
  }
  switch (pQ->kind) {
    case HINT_DATA_EDITED:
      if (ReloadsOnEditFrom(pQ->viewId)) ReloadAll();
      break;
    case HINT_QUERY_CLOSE:
      // The hint can reach several views of the document, so only the one named as target may
      // answer.
      if (pQ->target == this) OnQueryClose(pQ);
      break;
    case HINT_RELOAD: ReloadAll(); break;
    default: break;
  }
  QVTraceLine("CQCompositionF::OnUpdate End");
}

void CQCompositionF::OnQueryClose(CQHint* pHint) {
  // The answer is given back in the hint: 1 lets the view close, 0 keeps it. Answering No leaves
  // the 1 in place and gives up the edits.
  pHint->answer = 1;
  if (!m_model.m_modified) return;
  switch (Ask(Text(IDS_QCMP_ASK_SAVE_CLOSE), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: pHint->answer = 0; break;
    // A save that failed keeps the view open with its edits (the growth error was shown).
    case IDYES:
      if (!SaveComposition()) pHint->answer = 0;
      break;
    default: break;
  }
}

// ---- combos ---------------------------------------------------------------------------------

void CQCompositionF::FillCodeCombo(BOOL bKeepCurrent) {
  if (m_codeCombo.m_hWnd == NULL) return;
  m_codeCombo.SetWindowText("");
  m_codeCombo.ResetContent();
  const CString strWild = m_model.Wildcard();
  for (int i = 0; i < m_model.GetRowCount(); ++i) {
    if (!m_model.IsValidRow(i)) continue;
    const CString strCode = QVCOMP_TEXT(m_model.Row(i), EDITIONCODE);
    // The wildcard gets its own entry at the top after the loop, and an empty entry would break
    // the rule tested in CheckInvariants.
    if (strCode.IsEmpty() || strCode == strWild) continue;
    if (m_codeCombo.FindStringExact(-1, strCode) >= 0) {
      // FindStringExact ignores case: look for the exact text among the entries found.
      BOOL bSame = FALSE;
      for (int k = 0; k < m_codeCombo.GetCount() && !bSame; ++k) {
        CString s;
        m_codeCombo.GetLBText(k, s);
        bSame = s == strCode;
      }
      if (bSame) continue;
    }
    m_codeCombo.AddString(strCode);
  }
  // InsertString ignores the sort style, so the default text becomes entry 0. It goes in after the
  // AddString calls, because a later sorted insertion could land above it.
  m_codeCombo.InsertString(0, m_model.m_codeDefaults[0].text);
  int nSel = 0;
  if (bKeepCurrent && !m_currentCode.IsEmpty()) {
    nSel = 0;
    for (int k = 0; k < m_codeCombo.GetCount(); ++k) {
      CString s;
      m_codeCombo.GetLBText(k, s);
      if (s == m_currentCode) {
        nSel = k;
        break;
      }
    }
  }
  if (m_codeCombo.SetCurSel(nSel) != CB_ERR) {
    CString s;
    m_codeCombo.GetLBText(nSel, s);
    m_currentCode = s.IsEmpty() ? strWild : s;
  }
}

void CQCompositionF::FillItemCombo() {
  if (m_itemCombo.m_hWnd == NULL) return;
  m_itemCombo.ResetContent();
  POSITION pos = m_tree.m_topNodes.GetStartPosition();
  while (pos != NULL) {
    CString strCode;
    HTREEITEM hNode = NULL;
    m_tree.m_topNodes.GetNextAssoc(pos, strCode, hNode);
    const int n = m_itemCombo.AddString(strCode + m_model.GetItemName(strCode, TRUE));
    // The node handle is kept with the entry. Handles die with the tree nodes they belong to, so
    // the combo has to be refilled after each BuildTree. The index returned by AddString is used
    // because a sorted combo may place the entry anywhere.
    if (n >= 0) m_itemCombo.SetItemDataPtr(n, hNode);
  }
}

void CQCompositionF::ShowTopNode() {
  const HTREEITEM hFirst = m_tree.GetFirstVisibleItem();
  if (hFirst == NULL) return;
  m_tree.SelectItem(hFirst);
  m_tree.SelectSetFirstVisible(hFirst);
}

void CQCompositionF::SelectCode(BOOL bTyped) {
  // DoDataExchange ends the cell edit of the grid here, before the tree and grid change to another
  // code.
  UpdateData(TRUE);
  m_model.ClearRootRows();
  CString strCandidate;
  if (bTyped) {
    m_codeCombo.GetWindowText(strCandidate);
    BOOL bFound = FALSE;
    for (int k = 0; k < m_codeCombo.GetCount() && !bFound; ++k) {
      CString s;
      m_codeCombo.GetLBText(k, s);
      bFound = s == strCandidate;
    }
    if (!bFound) return;
  } else {
    const int nSel = m_codeCombo.GetCurSel();
    if (nSel < 0) return;
    m_codeCombo.GetLBText(nSel, strCandidate);
    if (strCandidate == m_currentCode) return;
  }
  // The combo shows the text of the default entry; BuildTree is given its value here.
  if (strCandidate == m_model.m_codeDefaults[0].text) strCandidate = m_model.m_codeDefaults[0].value;
  // Losing the focus without a change also leads here, so an unchanged code must not rebuild the
  // tree and lose its selection.
  if (strCandidate != m_currentCode) {
    m_tree.BuildTree(strCandidate);
    FillItemCombo();
    // Set before ShowTopNode, whose selection fills the grid: the tree has a pointer to this
    // member and would otherwise still see the old code.
    m_currentCode = strCandidate;
    ShowTopNode();
    UpdateData(TRUE);
  }
}

void CQCompositionF::OnCodeSelChange() { SelectCode(FALSE); }

void CQCompositionF::OnCodeKillFocus() { OnCodeComboLostFocus(); }

void CQCompositionF::OnCodeComboLostFocus() {
  SelectCode(TRUE);
  CString strTyped;
  m_codeCombo.GetWindowText(strTyped);
  int nSel = -1;
  for (int k = 0; k < m_codeCombo.GetCount() && nSel < 0; ++k) {
    CString s;
    m_codeCombo.GetLBText(k, s);
    if (s == strTyped) nSel = k;
  }
  if (nSel >= 0) {
    // Typing does not move the list selection. Setting it here keeps GetCurSel, which SelectCode
    // reads on a list choice, in step with the text.
    m_codeCombo.SetCurSel(nSel);
    return;
  }
  // An unknown typed code falls back to the current code, or to the wildcard.
  nSel = 0;
  for (int k = 0; k < m_codeCombo.GetCount(); ++k) {
    CString s;
    m_codeCombo.GetLBText(k, s);
    if (s == m_currentCode) {
      nSel = k;
      break;
    }
  }
  m_codeCombo.SetCurSel(nSel);
}

// Opens everything below hNode but not hNode itself, which callers expand beforehand. The
// recursion goes as deep as the structure.
void CQCompositionF::ExpandAll(HTREEITEM hNode) {
  for (HTREEITEM h = m_tree.GetChildItem(hNode); h != NULL; h = m_tree.GetNextSiblingItem(h)) {
    m_tree.Expand(h, TVE_EXPAND);
    ExpandAll(h);
  }
}

void CQCompositionF::ShowItemOfEntry(int nEntry) {
  if (nEntry < 0) return;
  const HTREEITEM hNode = static_cast<HTREEITEM>(m_itemCombo.GetItemDataPtr(nEntry));
  if (hNode == NULL || hNode == reinterpret_cast<HTREEITEM>(-1)) return;
  m_tree.Expand(hNode, TVE_EXPAND);
  ExpandAll(hNode);
  m_tree.SelectItem(hNode);
  m_tree.SelectSetFirstVisible(hNode);
}

void CQCompositionF::OnItemSelEndOk() {
  CString strText;
  m_itemCombo.GetWindowText(strText);
  ShowItemOfEntry(m_itemCombo.FindString(-1, strText));
}

void CQCompositionF::OnItemSelChange() { ShowItemOfEntry(m_itemCombo.GetCurSel()); }

BOOL CQCompositionF::SelectItem(LPCSTR pszCode) {
  CQMapKeyM* pKeys = MasterKeys();
  void* p = NULL;
  if (pKeys == NULL || !pKeys->Lookup(QVM_ITEM, pszCode, p) || p == NULL) return FALSE;
  const _item* pItem = static_cast<const _item*>(p);
  // Builds the entry text as code, bracket, name. For code "A1" named "Bolt" this is "A1(Bolt)",
  // and the bracket after the code keeps the entry of "A10" from matching.
  const CString strText = CString(pszCode) + "(" + QVCOMP_TEXT(*pItem, ITEMNAME) + ")";
  for (int k = 0; k < m_itemCombo.GetCount(); ++k) {
    CString s;
    m_itemCombo.GetLBText(k, s);
    if (s.Left(strText.GetLength()) == strText) {
      m_itemCombo.SetCurSel(k);
      ShowItemOfEntry(k);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CQCompositionF::Locate(const QVJumpKey& key) { return SelectItem(key.strKey); }

// ---- tree notifications ---------------------------------------------------------------------

void CQCompositionF::ShowNodeInGrid() {
  // Selection notices raised while the tree is being built are ignored, as its nodes are not
  // complete yet.
  if (m_tree.m_building) return;
  const HTREEITEM hNode = m_tree.GetSelectedItem();
  if (hNode == NULL) {
    m_itemCombo.SetWindowText("");
    m_grid.ShowNothing();
    return;
  }
  if (m_tree.GetParentItem(hNode) != NULL) {
    m_grid.ShowNode(hNode);
  } else {
    m_itemCombo.SetWindowText("");
    m_grid.ShowFinalItems();
  }
  // The user may be typing in the item combo. Its edit control is a child window, so both the
  // combo and its children are tested before the text is replaced.
  if (::GetFocus() != m_itemCombo.m_hWnd && !m_itemCombo.IsChild(CWnd::GetFocus()))
    m_itemCombo.SetWindowText(m_tree.GetTopNodeText(hNode));
  m_grid.Redraw();
}

void CQCompositionF::OnTreeSelChanged(NMHDR*, LRESULT* pResult) {
  ShowNodeInGrid();
  *pResult = 0;
}

void CQCompositionF::OnOpenCloseButton() {
  const HTREEITEM hNode = m_tree.GetSelectedItem();
  if (hNode == NULL) return;
  m_tree.Expand(hNode, TVE_TOGGLE);
  // The state is read after the toggle: only a node that has just been opened gets its branches
  // expanded.
  if (m_tree.GetItemState(hNode, TVIS_EXPANDED) & TVIS_EXPANDED) ExpandAll(hNode);
  m_tree.SelectSetFirstVisible(hNode);
}

void CQCompositionF::OnTreeSetFocus(NMHDR*, LRESULT* pResult) {
  // Removes the node of a row that was only marked earlier, once the tree has the focus. The mark
  // is cleared first, so a focus notice raised during the removal does not run it a second time.
  if (m_tree.m_pendingRemoval) {
    m_tree.m_pendingRemoval = 0;
    m_tree.RemoveRowNode(m_tree.m_pendingRow);
    m_tree.RefreshFinalItemCopies(m_tree.m_pendingFinalItem);
    m_tree.m_pendingRow = -1;
    m_tree.m_pendingFinalItem.Empty();
  }
  *pResult = 0;
}

void CQCompositionF::OnTreeRClick(NMHDR*, LRESULT* pResult) {
  CMenu menu;
  if (menu.LoadMenu(IDR_QCMP_POPUP)) {
    CPoint pt;
    ::GetCursorPos(&pt);
    // The main window owns the popup, so its commands take the normal MFC route to the active view
    // and the update handlers of the message map can set the item states.
    CWnd* pOwner = AfxGetMainWnd() != NULL ? AfxGetMainWnd() : this;
    if (CMenu* pSub = menu.GetSubMenu(0)) pSub->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, pOwner);
  }
  *pResult = 1;
}

void CQCompositionF::OnRebuildTree() { m_tree.RebuildTree(); }

void CQCompositionF::OnTreeColour() { m_tree.SendMessage(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(rand() * 100)); }

void CQCompositionF::OnHelpTopic() { QVShowHelpTopic("Jump_ItemCompEditor"); }

int CQCompositionF::GetFocusKind() {
  const HWND hFocus = ::GetFocus();
  if (hFocus == NULL) return FOCUS_OTHER;
  if (m_grid.m_hWnd != NULL && (hFocus == m_grid.m_hWnd || ::IsChild(m_grid.m_hWnd, hFocus))) return FOCUS_GRID;
  if (m_tree.m_hWnd != NULL && (hFocus == m_tree.m_hWnd || ::IsChild(m_tree.m_hWnd, hFocus))) return FOCUS_TREE;
  if (m_itemCombo.m_hWnd != NULL && (hFocus == m_itemCombo.m_hWnd || ::IsChild(m_itemCombo.m_hWnd, hFocus)))
    return FOCUS_ITEM_COMBO;
  return FOCUS_OTHER;
}

BOOL CQCompositionF::CheckInvariants() {
  BOOL bOk = m_model.CheckInvariants() ? TRUE : FALSE;
  // The results are joined with &= instead of &&, so a failed check does not stop the others from
  // running.
  if (m_tree.m_hWnd != NULL) bOk &= m_tree.CheckInvariants() ? TRUE : FALSE;
  if (m_grid.m_hWnd != NULL) bOk &= m_grid.CheckRows() ? TRUE : FALSE;
  if (m_codeCombo.m_hWnd != NULL) {
    int nWild = 0;
    for (int k = 0; k < m_codeCombo.GetCount(); ++k) {
      CString s;
      m_codeCombo.GetLBText(k, s);
      bOk &= QV_CHECK(!s.IsEmpty());  // F4
      if (s == m_model.m_codeDefaults[0].text) ++nWild;
    }
    // The default text must be there exactly once: FillCodeCombo inserts it itself and skips rows
    // with the wildcard.
    bOk &= QV_CHECK(nWild == 1);  // F4
  }
  return bOk;
}

// ---- dump -----------------------------------------------------------------------------------

void CQCompositionF::OnDumpButton() { DumpCompositionTree(); }

void CQCompositionF::DumpCompositionTree() {
  if (Ask("データをダンプします。\nよろしいですか？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  struct File {
    FILE* f;
    // Opened in binary mode, so the format texts write the carriage return themselves. The
    // destructor closes the file, and each block below ends before the next file is opened.
    explicit File(LPCSTR psz) : f(fopen(psz, "wb")) {}
    ~File() {
      if (f != NULL) fclose(f);
    }
  };
  // Reports a file that could not be created, for example because the dump folder does not exist.
  // The caller then ends the dump; files already written stay.
  auto open = [this](LPCSTR pszName, File& file) {
    if (file.f != NULL) return true;
    CString s;
    s.Format("%s : ファイルを作成できません。", pszName);
    Ask(s, MB_OK | MB_ICONEXCLAMATION);
    return false;
  };
  {
    File f("dump\\TreeHdl.txt");
    if (!open("dump\\TreeHdl.txt", f)) return;
    POSITION pos = m_tree.m_topNodes.GetStartPosition();
    int n = 0;
    while (pos != NULL) {
      CString strCode;
      HTREEITEM h = NULL;
      m_tree.m_topNodes.GetNextAssoc(pos, strCode, h);
      n = pos == NULL ? 0 : n + 1;
      fprintf(f.f, "%d - %s(I) - %#x\r\n", n, (LPCSTR)strCode, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(h)));
    }
  }
  {
    File f("dump\\TreeHdlroot.txt");
    if (!open("dump\\TreeHdlroot.txt", f)) return;
    POSITION pos = m_tree.m_topNodes.GetStartPosition();
    while (pos != NULL) {
      CString strCode;
      HTREEITEM h = NULL;
      m_tree.m_topNodes.GetNextAssoc(pos, strCode, h);
      fprintf(f.f, "%s - %#x\r\n", (LPCSTR)strCode, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(h)));
    }
  }
  {
    File f("dump\\TreeIdx.txt");
    if (!open("dump\\TreeIdx.txt", f)) return;
    POSITION pos = m_model.m_nodeRows.GetStartPosition();
    int n = 0;
    while (pos != NULL) {
      HTREEITEM h = NULL;
      int nRow = 0;
      m_model.m_nodeRows.GetNextAssoc(pos, h, nRow);
      fprintf(f.f, "%d : %#x - %#x\r\n", n++, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(h)),
              static_cast<unsigned>(nRow));
    }
  }
  {
    File f("dump\\mComp.txt");
    if (!open("dump\\mComp.txt", f)) return;
    for (int i = 0; i < m_model.GetRowCount(); ++i) {
      // Each row is written, valid or not, so the printed number is the row index plus one.
      const _composition& r = m_model.Row(i);
      fprintf(f.f,
              ">>> %2d <<< [最終品目]:%-16s, [工程通番]:%-2ld, [工程]:%-10s, [子品目]:%-16s, [品目]:%-16s, "
              "[構成コード]:%-10s\r\n",
              i + 1, (LPCSTR)QVCOMP_TEXT(r, FINALITEMCODE), static_cast<long>(r.PROCESSORDER),
              (LPCSTR)QVCOMP_TEXT(r, PROCESSCODE), (LPCSTR)QVCOMP_TEXT(r, INITEMCODE),
              (LPCSTR)QVCOMP_TEXT(r, OUTITEMCODE), (LPCSTR)QVCOMP_TEXT(r, EDITIONCODE));
    }
  }
  Ask("データダンプ終了。", MB_OK | MB_ICONINFORMATION);
}
