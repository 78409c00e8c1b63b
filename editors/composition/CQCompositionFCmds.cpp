// CQCompositionFCmds.cpp - the editing commands of the product-structure editor form: new
// final item, new child, edit, copy, cut, paste, delete, redisplay and undo, routed to the
// tree or the grid by the focus, with their enable rules, the two clipboards, the
// deletability check and the process-order reset.
#include "CQCompositionF.h"

#include <functional>
#include <vector>

#include "AfxPrompt.h"
#include "GXGridParam.h"
#include "QVCompositionRes.h"

namespace {

// The menu ids serve directly as the nKind of the enable rules and of the variants. A command
// added here needs a case in the enable rule for its focus, whose default answers FALSE, and one
// in the matching variant, whose default does nothing.
enum : UINT {
  CMD_UNDO = 57643,
  CMD_NEW_FINAL = ID_QCMP_NEW_FINAL,
  CMD_NEW_CHILD = ID_QCMP_NEW_CHILD,
  CMD_EDIT = ID_QCMP_EDIT,
  CMD_COPY = 57634,
  CMD_PASTE = 57637,
  CMD_CUT = 57635,
  CMD_DELETE = ID_QCMP_DELETE,
  CMD_REDISPLAY = ID_QCMP_REDISPLAY,
};

}  // namespace

// ---- routing and enabling -------------------------------------------------------------------

void CQCompositionF::OnCommandRange(UINT nID) { OnEditCommand(nID); }

void CQCompositionF::OnUpdateCommandRange(CCmdUI* pCmdUI) { pCmdUI->Enable(GetCommandEnable(pCmdUI->m_nID)); }

// Redisplay and new final item do not depend on what has the focus, so they are handled before the
// switch. The other commands go to the grid or the tree; with the focus in a combo or elsewhere
// nothing runs.
void CQCompositionF::OnEditCommand(UINT nKind) {
  // Commands never run where they are disabled, whichever way they arrive.
  if (!GetCommandEnable(nKind)) return;
  if (nKind == CMD_REDISPLAY) {
    // ReloadAll drops the unsaved edits of the working copy, hence the question first.
    if (Ask(Text(IDS_QCMP_ASK_REDISPLAY), MB_YESNO | MB_ICONQUESTION) == IDYES) ReloadAll();
    return;
  }
  if (nKind == CMD_NEW_FINAL) {
    // Empty codes ask for a new top-level final item; a non-empty final code would add a component
    // under that item instead.
    NewFinishedItem("", "");
    m_tree.ReselectCaret();
    return;
  }
  switch (GetFocusKind()) {
    case FOCUS_GRID: GridVariant(nKind); break;
    case FOCUS_TREE: TreeVariant(nKind, m_tree.GetSelectedItem(), m_tree.GetSelectionRow(), FALSE); break;
    default: break;
  }
}

// The writable test comes before everything else, so on a read-only set even copy is disabled.
// Redisplay and new final item stay enabled with an empty tree, which is how a first structure can
// be started.
BOOL CQCompositionF::GetCommandEnable(UINT nKind) {
  if (!IsWritable()) return FALSE;
  if (nKind == CMD_REDISPLAY || nKind == CMD_NEW_FINAL) return TRUE;
  switch (GetFocusKind()) {
    case FOCUS_TREE: return TreeEnable(nKind);
    case FOCUS_GRID: return GridEnable(nKind);
    default: return FALSE;
  }
}

// Row index i is negative on a node that stands for no COMPOSITION row, such as a final item.
// Edit, copy and cut need a row, while paste and delete also work on a final item's node. Undo
// falls to the default: it exists for the grid alone.
BOOL CQCompositionF::TreeEnable(UINT nKind) {
  if (m_tree.GetCount() == 0) return FALSE;
  const HTREEITEM hNode = m_tree.GetSelectedItem();
  const int i = m_tree.GetSelectionRow();
  const BOOL bOwn = m_tree.IsSelectionOwn() != 0;
  const BOOL bPlain = m_tree.IsSelectionPlainRow();
  const BOOL bParent = hNode != NULL && m_tree.GetParentItem(hNode) != NULL;
  // The test i >= 0 keeps Row(i) from being called with -1. A final item's node therefore counts
  // as no material and can take components.
  const BOOL bMaterial = i >= 0 && m_model.IsMaterial(QVCOMP_TEXT(m_model.Row(i), INITEMCODE));
  switch (nKind) {
    case CMD_NEW_CHILD: return bParent && bOwn && bPlain && !bMaterial;
    case CMD_EDIT:
    case CMD_COPY:
    case CMD_CUT: return i >= 0 && bOwn;
    case CMD_PASTE: return bOwn && bPlain && !bMaterial && (m_model.m_rowClipValid || m_model.m_subtreeClipValid);
    case CMD_DELETE: return bParent && bOwn;
    default: return FALSE;
  }
}

// P is true when the selected tree node has a parent, so it is false on the root. The rules must
// agree with the branches of GridVariant, because OnEditCommand runs a command there only after
// this answer.
BOOL CQCompositionF::GridEnable(UINT nKind) {
  if (m_grid.m_title.IsEmpty() || m_tree.GetCount() == 0) return FALSE;
  const BOOL bEditable = m_grid.HasWorkingRows();
  DWORD r = 0, c = 0;
  const BOOL bCell = m_grid.GetCurrentCell(r, c);
  // Without a current cell r is 0, so edit, copy and cut fail their r > 0 test. The header rule
  // below still does not apply, since it also asks for bCell.
  if (!bCell) r = c = 0;
  const HTREEITEM hNode = m_tree.GetSelectedItem();
  const BOOL P = hNode != NULL && m_tree.GetParentItem(hNode) != NULL;
  const BOOL bShownMaterial = !m_grid.m_child.IsEmpty() && m_model.IsMaterial(m_grid.m_child);
  // Row 0 as the current row is the heading: it stands for no component, so nothing but adding a
  // new child makes sense there.
  if (bCell && r == 0) return nKind == CMD_NEW_CHILD && bEditable;
  switch (nKind) {
    case CMD_UNDO: return !m_grid.IsWholeRowSelection() && m_grid.GetParam()->GetUndoList().GetCount() > 0;
    case CMD_NEW_CHILD: return P && !bShownMaterial && bEditable;
    case CMD_EDIT:
    case CMD_COPY: return P && r > 0 && bEditable;
    case CMD_CUT: return P && bEditable && r > 0 && c > 0;
    case CMD_PASTE:
      if (!P || !bEditable || bShownMaterial) return FALSE;
      // With a current cell in a data row the paste goes into the grid's cells, so the grid
      // decides. Otherwise it becomes a tree paste, which needs one of the two clipboards of the
      // model.
      if (bCell && m_grid.GetRowCount() > 0) return m_grid.CanPaste();
      return m_model.m_rowClipValid || m_model.m_subtreeClipValid;
    // On the root no editable component row is required, as the delete then concerns a whole final
    // item; below the root a current data row is needed.
    case CMD_DELETE: return m_grid.GetRowCount() > 0 && (!P || (r > 0 && bEditable));
    default: return FALSE;
  }
}

// A recognised key is reported as handled even when its command is disabled. The nonzero result
// keeps the tree control from using the character in its incremental search.
void CQCompositionF::OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMTVKEYDOWN* pKey = reinterpret_cast<const NMTVKEYDOWN*>(pNMHDR);
  *pResult = 0;
  UINT nKind = 0;
  // A negative key state means that the key is down. Delete is tested only without Ctrl, so
  // Ctrl+Delete is left to the control.
  if (::GetKeyState(VK_CONTROL) < 0) {
    if (pKey->wVKey == 'X') nKind = CMD_CUT;
    else if (pKey->wVKey == 'C') nKind = CMD_COPY;
    else if (pKey->wVKey == 'V') nKind = CMD_PASTE;
  } else if (pKey->wVKey == VK_DELETE) {
    nKind = CMD_DELETE;
  }
  if (nKind == 0) return;
  // The keys obey the same enable rules as the menus: nothing changes on a read-only set.
  if (GetCommandEnable(nKind)) TreeVariant(nKind, m_tree.GetSelectedItem(), m_tree.GetSelectionRow(), FALSE);
  *pResult = 1;
}

// Double-click edits a node that has a row, and the nonzero result then stops the control's own
// expand or collapse. On a final item's node the result stays 0 and the default behaviour remains.
void CQCompositionF::OnTreeDblClk(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const int i = m_tree.GetSelectionRow();
  if (i >= 0 && GetCommandEnable(CMD_EDIT)) {
    EditNode(i, m_tree.GetFinalItemOfSelection(), m_tree.GetSelectedItem());
    *pResult = 1;
  }
}

// ---- the tree variants ----------------------------------------------------------------------

void CQCompositionF::TreeVariant(UINT nKind, HTREEITEM hNode, int nIndex, BOOL bFromGrid) {
  switch (nKind) {
    case CMD_NEW_CHILD:
      if (m_tree.GetCount() == 0) {
        NewFinishedItem("", "");
      } else if (nIndex < 0) {
        // The node is a final item without a row of its own. Its code is passed as final item and
        // as parent, which makes the new row a first-level component.
        const CString F = m_tree.GetFinalItemOfSelection();
        NewFinishedItem(F, F);
      } else {
        NewChildOfRow(nIndex, hNode);
      }
      // The selection is refreshed even after a cancelled dialog, because this step does not look
      // at the result of the calls above.
      m_tree.ReselectCaret();
      m_tree.ExpandSelection();
      break;
    case CMD_EDIT:
      if (nIndex >= 0) EditNode(nIndex, bFromGrid ? "" : (LPCSTR)m_tree.GetFinalItemOfNode(hNode), hNode);
      break;
    case CMD_COPY: CopyNode(hNode, nIndex); break;
    case CMD_CUT: CutNode(hNode, nIndex); break;
    case CMD_PASTE:
      // CopyNode leaves at most one of the two flags set; the single row is tested first.
      if (m_model.m_rowClipValid) PasteRow(hNode);
      else if (m_model.m_subtreeClipValid) PasteSubtree();
      break;
    case CMD_DELETE: DeleteOnTree(hNode, nIndex); break;
    default: break;
  }
}

// Appends the branch below hNode with components before their parent. If X holds A and B, and A
// holds A1, the list becomes A1 (depth 1), A (0), B (0). PasteSubtree walks it backwards to meet
// parents first.
void CQCompositionF::CollectBranch(HTREEITEM hNode, int nDepth, CArray<_qvclipdata, const _qvclipdata&>& list) {
  for (HTREEITEM h = m_tree.GetChildItem(hNode); h != NULL; h = m_tree.GetNextSiblingItem(h)) {
    CollectBranch(h, nDepth + 1, list);
    const int n = m_tree.GetNodeRow(h);
    if (n < 0) continue;
    _qvclipdata e;
    e.node = h;
    e.row = n;
    e.depth = nDepth;
    e.composition = m_model.Row(n);
    list.Add(e);
  }
}

// Both flags are cleared first, so a copy without a row leaves nothing to paste. An item of type
// "I" is copied with its whole branch into m_clipboard; another type fills only the single-row
// clipboard.
void CQCompositionF::CopyNode(HTREEITEM hNode, int nIndex) {
  m_model.m_rowClipValid = 0;
  m_model.m_subtreeClipValid = 0;
  if (nIndex < 0) return;
  const _composition& rec = m_model.Row(nIndex);
  if (m_model.GetItemType(QVCOMP_TEXT(rec, INITEMCODE)) == "I") {
    m_model.m_clipboard.RemoveAll();
    CollectBranch(hNode, 0, m_model.m_clipboard);
    _qvclipdata top;
    top.node = hNode;
    top.row = nIndex;
    top.depth = -1;
    top.composition = rec;
    // The copied node itself goes in last, with depth -1. CheckPaste and PasteSubtree rely on this
    // position and read entry nEntries - 1 as the top of the branch.
    m_model.m_clipboard.Add(top);
    m_model.m_subtreeClipValid = 1;
  } else {
    m_model.InitComposition(m_model.m_rowClip);
    m_model.m_rowClip = rec;
    // An empty m_rowClipCode tells PasteRow to keep the component code of the copied row.
    m_model.m_rowClipCode.Empty();
    m_model.m_rowClipValid = 1;
  }
}

// The clipboards are emptied before the question, so answering No also discards an earlier copy.
// After Yes the copy is taken before the deletion, while the nodes and row numbers still exist.
void CQCompositionF::CutNode(HTREEITEM hNode, int nIndex) {
  m_model.m_rowClipValid = 0;
  m_model.m_subtreeClipValid = 0;
  if (nIndex < 0) {
    Ask(Text(IDS_QCMP_CUT_TOP), MB_OK);
    return;
  }
  // This is a copy and not a reference: the row may be removed below, and its final item code is
  // still needed for ResetProcessOrders.
  const _composition rec = m_model.Row(nIndex);
  CString s;
  s.Format(Text(IDS_QCMP_ASK_CUT), (LPCSTR)QVCOMP_TEXT(rec, INITEMCODE));
  if (Ask(s, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CopyNode(hNode, nIndex);
  if (m_model.m_subtreeClipValid) {
    // Called here for the delete list it fills; its answer is not used. If parts of the branch are
    // in use, a message appears and DeleteCollected takes out just the entries that were listed.
    CheckDeletable(hNode, nIndex);
    DeleteCollected(FALSE);
    ResetProcessOrders(QVCOMP_TEXT(rec, FINALITEMCODE));
  } else {
    DeleteNode(hNode, nIndex, TRUE);
  }
}

// Rows with an empty code or the wildcard pass under each selection. With code A shown, a row of A
// passes and a row of B does not; with nothing selected strShown stays empty and a specific code
// fails.
BOOL CQCompositionF::PassesCodeFilter(LPCSTR pszCode) {
  // A row of a specific code other than the one shown gets no node.
  const CString strCode = pszCode;
  if (strCode.IsEmpty() || strCode == m_model.Wildcard()) return TRUE;
  CString strShown;
  const int nSel = m_codeCombo.m_hWnd != NULL ? m_codeCombo.GetCurSel() : -1;
  if (nSel >= 0) m_codeCombo.GetLBText(nSel, strShown);
  return strCode == strShown;
}

// Pasting on a final item makes a first-level component with the next process order. Pasting on a
// row makes that row's component the parent and takes over its PROCESSORDER.
void CQCompositionF::PasteRow(HTREEITEM hNode) {
  const int i = m_tree.GetNodeRow(hNode);
  CString F, T;
  int nOrder = 1;
  if (i < 0) {
    F = T = m_tree.GetFinalItemOfNode(hNode);
    nOrder = m_model.NextProcessOrder(F);
  } else {
    F = QVCOMP_TEXT(m_model.Row(i), FINALITEMCODE);
    T = QVCOMP_TEXT(m_model.Row(i), INITEMCODE);
    nOrder = m_model.Row(i).PROCESSORDER;
  }
  // The reference changes the clipboard row itself. That does no harm to a second paste, because
  // final item, parent and process order are set again each time.
  _composition& rec = m_model.m_rowClip;
  QVCOMP_SET(rec, FINALITEMCODE, F);
  QVCOMP_SET(rec, OUTITEMCODE, T);
  if (!m_model.m_rowClipCode.IsEmpty()) QVCOMP_SET(rec, INITEMCODE, m_model.m_rowClipCode);
  rec.PROCESSORDER = nOrder;
  const int k = m_model.InsertComposition(rec, nOrder, FALSE, -1);
  if (k < 0) {
    Ask(Text(IDS_QCMP_PASTE_REFUSED) + m_model.m_message, MB_OK);
    return;
  }
  // The pasted row takes the target's place in the process order.
  if (m_model.Row(k).PROCESSORDER != nOrder) {
    _composition pasted = m_model.Row(k);
    pasted.PROCESSORDER = nOrder;
    m_model.m_rows.SetAt(k, pasted);
  }
  // The row is in the model already and stays there. It only gets no node under the shown code,
  // and the refilled combo then offers its code.
  if (!PassesCodeFilter(QVCOMP_TEXT(m_model.Row(k), EDITIONCODE))) {
    FillCodeCombo(TRUE);
    return;
  }
  AddRowNode(k, hNode);
  m_tree.RefreshFinalItemByCode(F);
  m_tree.ReselectCaret();
  m_tree.ExpandSelection();
}

// Checks the branch in m_clipboard against the target final item before anything is changed. An
// empty clipboard answers FALSE without a message.
BOOL CQCompositionF::CheckPaste(HTREEITEM, LPCSTR pszFinal) {
  const INT_PTR nEntries = m_model.m_clipboard.GetSize();
  if (nEntries == 0) return FALSE;
  const CString Q = QVCOMP_TEXT(m_model.m_clipboard[nEntries - 1].composition, INITEMCODE);
  // The top item of the branch may not occur anywhere in the target final item yet, at whatever
  // level, not just among the components of the target node.
  for (int i = 0; i < m_model.GetRowCount(); ++i)
    if (QVCOMP_IS(m_model.Row(i), FINALITEMCODE, pszFinal) && QVCOMP_IS(m_model.Row(i), INITEMCODE, Q)) {
      Ask(Text(IDS_QCMP_PASTE_SAME), MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
  // A product must not contain itself. Pasting a branch that holds product P1 into final item P1
  // is refused, even if P1 sits deep inside the branch.
  for (INT_PTR k = 0; k < nEntries; ++k) {
    const CString C = QVCOMP_TEXT(m_model.m_clipboard[k].composition, INITEMCODE);
    if (C == pszFinal && m_model.GetItemType(C) == "P") {
      Ask(Text(IDS_QCMP_PASTE_CIRCULAR), MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
  }
  return TRUE;
}

// Works in three steps: redirect the clipboard entries to the target, add their rows to the model,
// then build the nodes. The rows can still be rolled back in the second step because no node
// exists by then.
void CQCompositionF::PasteSubtree() {
  const HTREEITEM N = m_tree.GetSelectedItem();
  const int i = m_tree.GetNodeRow(N);
  CString F, T;
  if (i < 0) {
    F = T = m_tree.GetFinalItemOfNode(N);
  } else {
    F = QVCOMP_TEXT(m_model.Row(i), FINALITEMCODE);
    T = QVCOMP_TEXT(m_model.Row(i), INITEMCODE);
  }
  if (!CheckPaste(N, F)) return;
  CArray<_qvclipdata, const _qvclipdata&>& clip = m_model.m_clipboard;
  const INT_PTR nEntries = clip.GetSize();
  // The source final item is read before the loop overwrites it. Entries of S move to F, while
  // rows of another final item, found under a product in the branch, keep their own final item.
  const CString S = QVCOMP_TEXT(clip[nEntries - 1].composition, FINALITEMCODE);
  // Only the top entry gets a new parent; the entries below it keep their parent codes, which
  // still name items inside the branch.
  QVCOMP_SET(clip[nEntries - 1].composition, OUTITEMCODE, T);
  for (INT_PTR k = 0; k < nEntries; ++k) {
    clip[k].node = NULL;
    if (QVCOMP_IS(clip[k].composition, FINALITEMCODE, S)) QVCOMP_SET(clip[k].composition, FINALITEMCODE, F);
  }
  // Every pasted row passes the insert rules before any node or row is kept: one refusal
  // pastes nothing.
  CArray<_composition, const _composition&> saved;
  // The row snapshot and the modified flag are restored together on a refusal, so a refused paste
  // does not turn an unchanged working copy into an edited one.
  saved.Copy(m_model.m_rows);
  const int nSavedModified = m_model.m_modified;
  std::vector<int> rows(static_cast<size_t>(nEntries), -1);
  // Running from the last entry to the first adds a parent's row before its components are
  // checked, since the list holds components first. The vector rows keeps the row number for each
  // clipboard position.
  for (INT_PTR k = nEntries - 1; k >= 0; --k) {
    const _composition& R = clip[k].composition;
    if (!QVCOMP_IS(R, FINALITEMCODE, F)) {
      rows[static_cast<size_t>(k)] = clip[k].row;  // a copy of another final item's row
      continue;
    }
    if (!m_model.CheckInsert(R, R.PROCESSORDER, FALSE)) {
      m_model.m_rows.Copy(saved);
      m_model.m_modified = nSavedModified;
      Ask(Text(IDS_QCMP_PASTE_REFUSED) + m_model.m_message, MB_OK);
      return;
    }
    rows[static_cast<size_t>(k)] = static_cast<int>(m_model.m_rows.Add(R));
    m_model.m_modified = 1;
  }
  // Maps final item code plus item code to the node that takes the components. An entry finds its
  // parent by its own final item and OUTITEMCODE; if the parent got no node, the entry gets none
  // either.
  CMap<CString, LPCSTR, HTREEITEM, HTREEITEM> recorded;
  m_tree.EnsureChildNodes(N);  // the pasted nodes sort in among the target's children
  m_tree.m_building = 1;
  for (INT_PTR k = nEntries - 1; k >= 0; --k) {
    const _composition& R = clip[k].composition;
    HTREEITEM hParent = N;
    if (k != nEntries - 1 && !recorded.Lookup(QVCOMP_TEXT(R, FINALITEMCODE) + QVCOMP_TEXT(R, OUTITEMCODE), hParent))
      continue;
    // A row of a code that is not shown stays in the model without a node. It is not recorded as a
    // parent, so its components are skipped in the tree as well.
    if (!PassesCodeFilter(QVCOMP_TEXT(R, EDITIONCODE))) {
      FillCodeCombo(TRUE);
      continue;
    }
    const CString C = QVCOMP_TEXT(R, INITEMCODE);
    const CString strType = m_model.GetItemType(C);
    const BOOL bOwnRow = QVCOMP_IS(R, FINALITEMCODE, F);
    const int nImage = bOwnRow ? m_tree.GetImageIndex(strType) : m_tree.GetCopyImageIndex(strType);
    const HTREEITEM h = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                          C + m_model.GetItemName(C, TRUE), nImage, nImage, 0, 0, 1, hParent, TVI_SORT);
    if (h == NULL) continue;
    clip[k].node = h;
    // The components of a product carry the product's code both as final item and as parent, so it
    // is recorded as C + C. Materials are not recorded, as they take no components.
    if (strType == "P") recorded.SetAt(C + C, h);
    else if (strType != "M") recorded.SetAt(QVCOMP_TEXT(R, FINALITEMCODE) + C, h);
    m_tree.m_nodeKeys.SetAt(h, C + QVCOMP_TEXT(R, EDITIONCODE));
    m_tree.m_nodeCodes.SetAt(h, QVCOMP_TEXT(R, EDITIONCODE));
    m_model.m_nodeRows.SetAt(h, rows[static_cast<size_t>(k)]);
  }
  m_tree.m_building = 0;
  ResetProcessOrders(F);
  m_tree.RefreshFinalItemByCode(F);
  // The grid shows the target's new children.
  m_tree.ReselectCaret();
}

// ---- deletion -------------------------------------------------------------------------------

int CQCompositionF::CollectDeletable(HTREEITEM hNode, int nDepth) {
  int nResult = 1;
  for (HTREEITEM h = m_tree.GetChildItem(hNode); h != NULL; h = m_tree.GetNextSiblingItem(h)) {
    const int n = m_tree.GetNodeRow(h);
    if (n < 0) continue;
    const _composition R = m_model.Row(n);
    const CString F = QVCOMP_TEXT(R, FINALITEMCODE), C = QVCOMP_TEXT(R, INITEMCODE);
    // More than one relation for this final item, parent and code blocks the component; the
    // continue also leaves everything below it out of the list.
    if (m_model.CountRelations(F, QVCOMP_TEXT(R, OUTITEMCODE), QVCOMP_TEXT(R, EDITIONCODE), -1) > 1) {
      nResult = 0;
      continue;
    }
    int nBranch = 1;
    BOOL bAllowed = TRUE;
    // A product used as a component is not descended into: its inner structure belongs to its own
    // final item, so only the row that uses it is listed.
    if (m_model.GetItemType(C) != "P") {
      nBranch = CollectDeletable(h, nDepth + 1);
      bAllowed = m_model.IsEditionCodeConsistent(F, C, m_currentCode, -1);
    }
    if (nBranch == 1 && bAllowed) {
      _qvclipdata e;
      e.node = h;
      e.row = n;
      e.depth = nDepth;
      e.composition = R;
      m_model.m_deleteList.Add(e);
    } else {
      nResult = 0;
    }
  }
  return nResult;
}

// Starts a new delete list and fills it through CollectDeletable. A negative nIndex means a final
// item: only the answer is given, with no entry for the node and no message. For a row, FALSE
// comes with a message, and the deletable parts remain in the list.
BOOL CQCompositionF::CheckDeletable(HTREEITEM hNode, int nIndex) {
  m_model.m_deleteList.RemoveAll();
  const int nAll = CollectDeletable(hNode, 0);
  if (nIndex < 0) return nAll == 1;
  const _composition R = m_model.Row(nIndex);
  if (nAll == 1 &&
      m_model.IsEditionCodeConsistent(QVCOMP_TEXT(R, FINALITEMCODE), QVCOMP_TEXT(R, INITEMCODE), m_currentCode, -1)) {
    _qvclipdata e;
    e.node = hNode;
    e.row = nIndex;
    e.depth = -1;
    e.composition = R;
    m_model.m_deleteList.Add(e);
    return TRUE;
  }
  CString s;
  s.Format(Text(IDS_QCMP_DELETE_IN_USE), (LPCSTR)QVCOMP_TEXT(R, INITEMCODE));
  Ask(s, MB_OK);
  return FALSE;
}

void CQCompositionF::DeleteCollected(BOOL bFromClipboard) {
  CArray<_qvclipdata, const _qvclipdata&>& list = bFromClipboard ? m_model.m_clipboard : m_model.m_deleteList;
  if (list.GetSize() > 0) {
    // The final item is read from the last entry, and it decides below which rows are really
    // removed.
    const CString T = QVCOMP_TEXT(list[list.GetSize() - 1].composition, FINALITEMCODE);
    // The nodes go first; the rows of the branch's own final item then go in one removal run,
    // in the order of the list.
    std::vector<int> rows;
    for (INT_PTR k = 0; k < list.GetSize(); ++k) {
      const _qvclipdata& e = list[k];
      int nRow = 0;
      // An entry without a node, or with one that is no longer in m_nodeRows, skips this step but
      // can still give up its row.
      if (e.node != NULL && m_model.m_nodeRows.Lookup(e.node, nRow)) m_tree.RemoveNode(e.node, TRUE);
      // Rows of another final item lose only their nodes in this branch. The rows stay, because
      // they describe that item's own structure.
      if (QVCOMP_IS(e.composition, FINALITEMCODE, T) && e.row >= 0) rows.push_back(e.row);
    }
    // Row numbers are positions in the model, so they are collected first and handed over
    // together; removing rows one by one would shift the numbers still waiting.
    if (!rows.empty()) m_model.RemoveCompositions(rows.data(), (int)rows.size());
    m_tree.RefreshFinalItemByCode(T);
    m_tree.ReselectCaret();
  }
  m_model.m_deleteList.RemoveAll();
  FillCodeCombo(TRUE);
}

// The code comes from the node maps, and from the node text only if neither map knows the node. A
// text such as AB12(Frame) gives AB12: the bracket is found at 4 and the first four characters are
// kept.
void CQCompositionF::DeleteFinishedItem(HTREEITEM hNode, LPCSTR pszText) {
  CString strCode;
  if (!m_tree.m_nodeKeys.Lookup(hNode, strCode) && !m_tree.m_topCodes.Lookup(hNode, strCode)) {
    strCode = pszText;
    const int n = strCode.Find('(');
    if (n >= 0) strCode = strCode.Left(n);
  }
  // The final item's uses as a component elsewhere go with it, wherever they are in the tree.
  m_tree.RemoveNodesOfRows([&](int r) { return QVCOMP_IS(m_model.Row(r), INITEMCODE, strCode); }, NULL);
  // The nodes are removed before RemoveItemFromStructure, while the row numbers kept for them
  // still match the model.
  m_tree.RemoveNode(hNode, TRUE);
  // The answer tells RemoveItemFromStructure whether the whole item may go; the current code is
  // passed along with it.
  const BOOL bAll = m_model.IsEditionCodeConsistent(strCode, strCode, m_currentCode, -1);
  m_model.RemoveItemFromStructure(strCode, bAll, m_currentCode);
  FillCodeCombo(TRUE);
  FillItemCombo();
  if (m_tree.m_root != NULL) {
    m_tree.SelectItem(m_tree.m_root);
    m_tree.Expand(m_tree.m_root, TVE_EXPAND);
  }
  if (m_tree.GetCount() == 0) m_grid.ShowNothing();
}

// Deletes one row, or a final item when nIndex is negative. The callers that cut pass bQuiet
// because they have already asked. The node goes before the row, while nIndex still names the
// right row.
void CQCompositionF::DeleteNode(HTREEITEM hNode, int nIndex, BOOL bQuiet) {
  CString s;
  if (nIndex < 0) {
    const CString strCode = m_tree.GetFinalItemOfNode(hNode);
    if (!bQuiet) {
      s.Format(Text(IDS_QCMP_ASK_DELETE_FINAL), (LPCSTR)strCode);
      if (Ask(s, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    m_tree.DeleteNodeOfRow(hNode, nIndex);
    if (m_model.RemoveItemFromStructure(strCode, 1, m_currentCode)) {
      m_tree.RefreshFinalItemByCode(strCode);
      FillItemCombo();
      m_tree.ReselectCaret();
    }
  } else {
    // Copied by value, because the final item code is needed for the refresh after the row has
    // been removed.
    const _composition R = m_model.Row(nIndex);
    if (!bQuiet) {
      s.Format(Text(IDS_QCMP_ASK_DELETE), (LPCSTR)QVCOMP_TEXT(R, INITEMCODE));
      if (Ask(s, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    m_tree.DeleteNodeOfRow(hNode, nIndex);
    if (m_model.RemoveComposition(nIndex)) {
      m_tree.RefreshFinalItemByCode(QVCOMP_TEXT(R, FINALITEMCODE));
      FillCodeCombo(TRUE);
      m_tree.ReselectCaret();
    }
  }
  if (m_tree.GetCount() == 0) m_grid.ShowNothing();
}

// Chooses among three ways: a final item with all its uses, a branch of type "I" through the
// delete list, or a single row through DeleteNode. Each asks its question once.
void CQCompositionF::DeleteOnTree(HTREEITEM hNode, int nIndex) {
  if (nIndex < 0) {
    const CString strText = m_tree.GetItemText(hNode);
    CString s;
    s.Format(Text(IDS_QCMP_ASK_DELETE_FINAL), (LPCSTR)strText);
    if (Ask(s, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (CheckDeletable(hNode, -1)) {
      DeleteFinishedItem(hNode, strText);
    } else {
      s.Format(Text(IDS_QCMP_DELETE_IN_USE), (LPCSTR)strText);
      Ask(s, MB_OK);
      // The final item itself stays, but the components that CheckDeletable could list are still
      // removed.
      DeleteCollected(FALSE);
    }
    return;
  }
  const _composition R = m_model.Row(nIndex);
  if (m_model.GetItemType(QVCOMP_TEXT(R, INITEMCODE)) == "I") {
    CString s;
    s.Format(Text(IDS_QCMP_ASK_DELETE), (LPCSTR)QVCOMP_TEXT(R, INITEMCODE));
    if (Ask(s, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    CheckDeletable(hNode, nIndex);
    DeleteCollected(FALSE);
    ResetProcessOrders(QVCOMP_TEXT(R, FINALITEMCODE));
    return;
  }
  // FALSE leaves the question to DeleteNode, since nothing has been asked on this path.
  DeleteNode(hNode, nIndex, FALSE);
}

// Sets PROCESSORDER to 1 for the rows reached in the tree of one final item. The rows are gathered
// first and written afterwards, so the walk does not change what it reads. A final item without a
// top node is left alone.
void CQCompositionF::ResetProcessOrders(LPCSTR pszFinal) {
  m_model.m_renumber.RemoveAll();
  HTREEITEM hTop = NULL;
  if (!m_tree.m_topNodes.Lookup(pszFinal, hTop) || hTop == NULL) return;
  struct Frame {
    HTREEITEM h;
    int depth;
  };
  // Children before their parent; a child of another final item ends its level.
  std::function<void(HTREEITEM, int)> visit = [&](HTREEITEM hNode, int nDepth) {
    for (HTREEITEM h = m_tree.GetChildItem(hNode); h != NULL; h = m_tree.GetNextSiblingItem(h)) {
      const int n = m_tree.GetNodeRow(h);
      if (n >= 0 && !QVCOMP_IS(m_model.Row(n), FINALITEMCODE, pszFinal)) break;
      visit(h, nDepth + 1);
      if (n >= 0) {
        _qvrenumdata e;
        e.row = n;
        e.level = nDepth;
        e.composition = m_model.Row(n);
        m_model.m_renumber.Add(e);
      }
    }
  };
  visit(hTop, 0);
  for (INT_PTR k = 0; k < m_model.m_renumber.GetSize(); ++k) {
    _composition rec = m_model.Row(m_model.m_renumber[k].row);
    // Writing only rows that differ keeps the modified flag unset when there is nothing to reset.
    if (rec.PROCESSORDER != 1) {
      rec.PROCESSORDER = 1;
      m_model.m_rows.SetAt(m_model.m_renumber[k].row, rec);
      m_model.m_modified = 1;
    }
  }
  m_model.m_renumber.RemoveAll();
}

// ---- new rows and edits ---------------------------------------------------------------------

HTREEITEM CQCompositionF::AddRowNode(int nIndex, HTREEITEM hParent) {
  m_tree.EnsureChildNodes(hParent);  // the new node sorts in among the parent's children
  m_tree.m_building = 1;
  const _composition R = m_model.Row(nIndex);
  const CString C = QVCOMP_TEXT(R, INITEMCODE);
  const int nImage = m_tree.GetImageIndex(m_model.GetItemType(C));
  const HTREEITEM h = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                        C + m_model.GetItemName(C, TRUE), nImage, nImage, 0, 0, 1, hParent, TVI_SORT);
  if (h != NULL) {
    // m_nodeKeys holds item code and composition code joined, m_nodeCodes the composition code
    // alone; both must be set with m_nodeRows for each row node.
    m_tree.m_nodeKeys.SetAt(h, C + QVCOMP_TEXT(R, EDITIONCODE));
    m_tree.m_nodeCodes.SetAt(h, QVCOMP_TEXT(R, EDITIONCODE));
    m_model.m_nodeRows.SetAt(h, nIndex);
    int nCounter = 0;
    // The item may already have components in this final item, so the nodes below it are built at
    // once under the current code.
    m_tree.AddChildNodes(QVCOMP_TEXT(R, FINALITEMCODE), C, h, 1, nCounter, m_currentCode);
    m_tree.Expand(h, TVE_EXPAND);
  }
  if (m_tree.m_root != NULL) m_tree.SortChildren(m_tree.m_root);
  m_tree.m_building = 0;
  FillCodeCombo(TRUE);
  return h;
}

HTREEITEM CQCompositionF::AddFinishedItemNode(int nIndex) {
  m_tree.m_building = 1;
  const CString F = QVCOMP_TEXT(m_model.Row(nIndex), FINALITEMCODE);
  const int nImage = m_tree.GetImageIndex(m_model.GetItemType(F));
  const HTREEITEM h = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                        F + m_model.GetItemName(F, TRUE), nImage, nImage, 0, 0, 1, m_tree.m_root, TVI_SORT);
  if (h != NULL) {
    // The two maps are opposites, code to node and node to code. ResetProcessOrders and the grid's
    // delete find the top node through the first, DeleteFinishedItem finds the code through the
    // second.
    m_tree.m_topNodes.SetAt(F, h);
    m_tree.m_topCodes.SetAt(h, F);
    // The value -1 marks a node that stands for the final item and not for a row; the commands
    // test for a negative index.
    m_model.m_nodeRows.SetAt(h, -1);
    m_model.m_finalItems.SetAt(F, nIndex);
  }
  if (m_tree.m_root != NULL) m_tree.SortChildren(m_tree.m_root);
  m_tree.m_building = 0;
  FillItemCombo();
  return h;
}

// With an empty pszFinal this creates a new final item, otherwise a component directly under
// pszFinal. Returns the new row's index, or -1 if the dialog was cancelled or the insert refused.
int CQCompositionF::NewFinishedItem(LPCSTR pszFinal, LPCSTR pszParent) {
  const CString F = pszFinal;
  // The dialog object is a member used for each new row and edit, so its fields are all set again
  // here; values of the previous use would otherwise show up.
  m_dialog.m_isNew = TRUE;
  m_dialog.m_model = &m_model;
  m_dialog.m_row = -1;
  m_dialog.m_finalItem = F;
  m_dialog.m_childItem.Empty();
  m_dialog.m_parentItem = pszParent;
  m_dialog.m_processOrder = F.IsEmpty() ? 1 : m_model.NextProcessOrder(F);
  m_dialog.m_editionCode = F.IsEmpty() ? "" : m_model.Wildcard();
  m_dialog.m_insert = FALSE;
  m_dialog.m_upperCode.Empty();
  m_dialog.m_lowerCode.Empty();
  m_dialog.m_lowerCodeCount = 0;
  m_dialog.m_pMasterSet = MasterSet();
  m_dialog.m_pMasterKeys = MasterKeys();
  if (m_dialog.DoModal() != IDOK) return -1;
  const int k = m_model.InsertComposition(m_dialog.m_rec, m_dialog.m_processOrder, FALSE, -1);
  if (k < 0) {
    Ask(Text(IDS_QCMP_NEW_FAILED), MB_OK);
    return -1;
  }
  // The row was added though it gets no node under the shown code, so its index is returned as a
  // success.
  if (!PassesCodeFilter(QVCOMP_TEXT(m_model.Row(k), EDITIONCODE))) {
    FillCodeCombo(TRUE);
    return k;
  }
  // The component's node goes under the selected node, so callers that pass a final item must have
  // that item selected.
  if (!F.IsEmpty()) AddRowNode(k, m_tree.GetSelectedItem());
  else AddFinishedItemNode(k);
  m_tree.RefreshFinalItem(QVCOMP_TEXT(m_model.Row(k), FINALITEMCODE));
  return k;
}

// The component of the given row becomes the parent of the new row, which also takes over its
// process order and composition code; an empty code becomes the wildcard. Returns the new index,
// or -1 on cancel or refusal.
int CQCompositionF::NewChildOfRow(int nIndex, HTREEITEM hNode) {
  const _composition R = m_model.Row(nIndex);
  m_dialog.m_isNew = TRUE;
  m_dialog.m_model = &m_model;
  m_dialog.m_row = -1;
  m_dialog.m_finalItem = QVCOMP_TEXT(R, FINALITEMCODE);
  m_dialog.m_childItem.Empty();
  m_dialog.m_parentItem = QVCOMP_TEXT(R, INITEMCODE);
  m_dialog.m_processOrder = R.PROCESSORDER;
  const CString E = QVCOMP_TEXT(R, EDITIONCODE);
  m_dialog.m_editionCode = E.IsEmpty() ? CString(m_model.Wildcard()) : E;
  m_dialog.m_insert = FALSE;
  int nCount = 0;
  m_dialog.m_upperCode.Empty();
  // The codes from the node upwards are handed to the dialog. A new row has nothing below it, so
  // the lower code is empty and its count 0.
  m_tree.CollectCodesUp(hNode, m_dialog.m_upperCode, nCount);
  m_dialog.m_lowerCode.Empty();
  m_dialog.m_lowerCodeCount = 0;
  m_dialog.m_pMasterSet = MasterSet();
  m_dialog.m_pMasterKeys = MasterKeys();
  if (m_dialog.DoModal() != IDOK) return -1;
  const int k = m_model.InsertComposition(m_dialog.m_rec, m_dialog.m_processOrder, FALSE, -1);
  if (k < 0) {
    Ask(Text(IDS_QCMP_NEW_FAILED), MB_OK);
    return -1;
  }
  if (!PassesCodeFilter(QVCOMP_TEXT(m_model.Row(k), EDITIONCODE))) {
    FillCodeCombo(TRUE);
    return k;
  }
  // Both callers pass the selected node as hNode, so the selection is the node of the parent row
  // here.
  AddRowNode(k, m_tree.GetSelectedItem());
  m_tree.RefreshFinalItem(QVCOMP_TEXT(m_model.Row(k), FINALITEMCODE));
  return k;
}

// Looks through the whole branch, also below products, unlike CollectDeletable. One relation
// counted more than once ends the check at once; otherwise the code must be consistent for each
// row below and for the node's own row.
BOOL CQCompositionF::CanEditCompositionCode(HTREEITEM hNode) {
  BOOL bOk = TRUE;
  for (HTREEITEM h = m_tree.GetChildItem(hNode); h != NULL; h = m_tree.GetNextSiblingItem(h)) {
    const int n = m_tree.GetNodeRow(h);
    if (n < 0) continue;
    const _composition& R = m_model.Row(n);
    if (m_model.CountRelations(QVCOMP_TEXT(R, FINALITEMCODE), QVCOMP_TEXT(R, OUTITEMCODE), QVCOMP_TEXT(R, EDITIONCODE), -1) > 1)
      return FALSE;
    bOk &= CanEditCompositionCode(h);
    bOk &= m_model.IsEditionCodeConsistent(QVCOMP_TEXT(R, FINALITEMCODE), QVCOMP_TEXT(R, INITEMCODE), m_currentCode, -1);
  }
  const int n = m_tree.GetNodeRow(hNode);
  if (n >= 0) {
    const _composition& R = m_model.Row(n);
    bOk &= m_model.IsEditionCodeConsistent(QVCOMP_TEXT(R, FINALITEMCODE), QVCOMP_TEXT(R, INITEMCODE), m_currentCode, -1);
  }
  return bOk;
}

// Returns 1 only if the component or its composition code was changed. A change of PROCESSORDER
// alone is written to the model too, but returns 0.
int CQCompositionF::EditNode(int nIndex, LPCSTR pszText, HTREEITEM hNode) {
  if (nIndex < 0) return 0;
  const _composition R = m_model.Row(nIndex);
  m_dialog.m_isNew = FALSE;
  m_dialog.m_model = &m_model;
  m_dialog.m_row = nIndex;
  m_dialog.m_finalItem = pszText;
  m_dialog.m_parentItem = pszText;
  m_dialog.m_childItem.Empty();
  m_dialog.m_processOrder = R.PROCESSORDER;
  m_dialog.m_insert = TRUE;
  m_dialog.m_editionCode = QVCOMP_TEXT(R, EDITIONCODE);
  int nCount = 0;
  m_dialog.m_upperCode.Empty();
  // The search upwards starts at the parent, because the node's own code is the one being edited.
  m_tree.CollectCodesUp(m_tree.GetParentItem(hNode), m_dialog.m_upperCode, nCount);
  m_dialog.m_lowerCode.Empty();
  m_dialog.m_lowerCodeCount = 0;
  m_tree.CollectCodesBelow(hNode, m_dialog.m_lowerCode, m_dialog.m_lowerCodeCount);
  m_dialog.m_pMasterSet = MasterSet();
  m_dialog.m_pMasterKeys = MasterKeys();
  if (!CanEditCompositionCode(hNode)) {
    // A locked code does not stop the edit: the count found below the node is overwritten, the
    // message is shown and the dialog opens all the same.
    m_dialog.m_lowerCodeCount = 10;
    Ask(Text(IDS_QCMP_CODE_LOCKED), MB_OK);
  }
  if (m_dialog.DoModal() != IDOK) return 0;
  const _composition& rec = m_dialog.m_rec;
  int nReplaced = 0;
  const CString strOldChild = QVCOMP_TEXT(R, INITEMCODE), strOldCode = QVCOMP_TEXT(R, EDITIONCODE);
  // These two fields make up the node's key and text, so a change in them must reach the tree as
  // well as the model.
  if (strOldChild != QVCOMP_TEXT(rec, INITEMCODE) || strOldCode != QVCOMP_TEXT(rec, EDITIONCODE)) {
    m_model.ReplaceRow(nIndex, rec);
    nReplaced = 1;
    if (!PassesCodeFilter(QVCOMP_TEXT(rec, EDITIONCODE))) {
      // The edited row no longer belongs to the shown code. Its node is not removed here; row and
      // final item are noted for later, and a request already waiting is not overwritten.
      if (!m_tree.m_pendingRemoval) {
        m_tree.m_pendingRemoval = 1;
        m_tree.m_pendingRow = nIndex;
        m_tree.m_pendingFinalItem = QVCOMP_TEXT(rec, FINALITEMCODE);
      }
      FillCodeCombo(TRUE);
      return nReplaced;
    }
    // The old component and code are passed on because the node was recorded under them; R still
    // holds them, being a copy made before the replacement.
    m_tree.UpdateNodeOfRow(nIndex, strOldChild, strOldCode);
    m_tree.RefreshFinalItem(QVCOMP_TEXT(rec, FINALITEMCODE));
  }
  // Catches changes in the other fields. After the replacement above the two records normally
  // match, so the row is not written twice.
  if (memcmp(&m_model.Row(nIndex), &rec, sizeof(rec)) != 0) m_model.ReplaceRow(nIndex, rec);
  FillCodeCombo(TRUE);
  return nReplaced;
}

// ---- the grid variants ----------------------------------------------------------------------

HTREEITEM CQCompositionF::ChildOfIndex(int nIndex) {
  // The grid shows the components of the selected node, so a grid row's node is looked for among
  // its direct children; NULL means that none has this row.
  const HTREEITEM hNode = m_tree.GetSelectedItem();
  for (HTREEITEM h = m_tree.GetChildItem(hNode); h != NULL; h = m_tree.GetNextSiblingItem(h))
    if (m_tree.GetNodeRow(h) == nIndex) return h;
  return NULL;
}

void CQCompositionF::GridVariant(UINT nKind) {
  DWORD r = 0, c = 0;
  if (!m_grid.GetCurrentCell(r, c)) r = c = 0;
  // The row number of the grid is turned into an index of the model. A negative index means that
  // the grid row has no COMPOSITION row behind it.
  const int nIndex = m_grid.RowIndexOf(r);
  switch (nKind) {
    case CMD_UNDO:
      if (m_grid.Undo()) m_grid.RevalidateCurrentCell();
      return;
    case CMD_NEW_CHILD: {
      const HTREEITEM hNode = m_tree.GetSelectedItem();
      const int i = m_tree.GetNodeRow(hNode);
      // When the selected node is a final item, the grid title serves as final item and as parent,
      // as in the tree's new child command.
      const int k = i < 0 ? NewFinishedItem(m_grid.m_title, m_grid.m_title) : NewChildOfRow(i, hNode);
      if (k >= 0) {
        m_tree.ReselectCaret();
        m_tree.EnsureVisible(m_tree.GetSelectedItem());
      }
      return;
    }
    case CMD_EDIT:
      if (nIndex >= 0) EditNode(nIndex, "", ChildOfIndex(nIndex));
      m_tree.SetFocus();
      return;
    case CMD_COPY:
    case CMD_CUT:
      // Without a row there is nothing to copy, and an earlier copy is dropped so that it cannot
      // be pasted by mistake.
      if (nIndex < 0) {
        m_model.m_rowClipValid = 0;
        m_model.m_subtreeClipValid = 0;
        return;
      }
      if (nKind == CMD_COPY) {
        CopyNode(ChildOfIndex(nIndex), nIndex);
      } else {
        m_model.m_rowClipValid = 0;
        m_model.m_subtreeClipValid = 0;
        const _composition rec = m_model.Row(nIndex);
        CString s;
        s.Format(Text(IDS_QCMP_ASK_CUT), (LPCSTR)QVCOMP_TEXT(rec, INITEMCODE));
        if (Ask(s, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        const HTREEITEM h = ChildOfIndex(nIndex);
        CopyNode(h, nIndex);
        if (m_model.m_subtreeClipValid) {
          CheckDeletable(h, nIndex);
          DeleteCollected(FALSE);
        } else {
          DeleteNode(h, nIndex, TRUE);
        }
      }
      return;
    case CMD_PASTE:
      // A current data row means a paste into the cells. Without one the command goes to the tree
      // and pastes a copied row or branch under the selected node.
      if (m_grid.GetRowCount() > 0 && r > 0) {
        m_grid.Paste();
        return;
      }
      TreeVariant(CMD_PASTE, m_tree.GetSelectedItem(), m_tree.GetSelectionRow(), TRUE);
      return;
    case CMD_DELETE: {
      // The row names a final item. Its top node is found by code and selected before the delete,
      // and the root is selected again afterwards so that the grid returns to the list.
      if (nIndex < 0) {
        HTREEITEM hTop = NULL;
        if (!m_tree.m_topNodes.Lookup(m_grid.ItemCodeOf(r), hTop)) return;
        m_tree.SelectItem(hTop);
        DeleteOnTree(hTop, -1);
        if (m_tree.m_root != NULL) m_tree.SelectItem(m_tree.m_root);
        return;
      }
      const _composition rec = m_model.Row(nIndex);
      if (m_model.GetItemType(QVCOMP_TEXT(rec, INITEMCODE)) != "I") {
        m_model.InitComposition(m_model.m_rowClip);
        if (m_model.GetItemType(QVCOMP_TEXT(rec, INITEMCODE)) == "P") {
          m_model.m_rowClipCode = m_tree.GetFinalItemOfSelection();
        } else {
          m_model.m_rowClip = rec;
          m_model.m_rowClipCode.Empty();
        }
      }
      DeleteOnTree(ChildOfIndex(nIndex), nIndex);
      return;
    }
    default: return;
  }
}
