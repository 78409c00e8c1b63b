// CMainFrameJumps.cpp - the jump commands: show a code of one view in another. Each jump
// names its target view kind and the column of the target view to search; the key is the
// code the source view gives.
#include "CMainFrame.h"

#include "CQCBase.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVFieldText.h"
#include "QVServiceTables.h"

namespace {

// title: a column-title string; 0 none; a negative value -b: "仕様ｺｰﾄﾞ" and the digit id - b.
struct CMainFrameJumpRow {
  UINT nJump;
  // Compared with the viewKey of the view-kind table character for character; a key that matches
  // no row there leaves the jump without a target.
  LPCSTR pszKindKey;
  // The negative base is one less than the first id of a block of eight, so the ids of a block
  // must stay consecutive: 33009 with -33008 gives digit 1, 33016 gives 8.
  int nTitle;
};

// Several jumps may share a target, but the search stops at the first row with the id, so a second
// row for the same id would not be reached. The title does double duty: JumpKeyOf also derives the
// locate mode from it, so changing 8120, 8121 or 8102 in a row changes the mode as well.
const CMainFrameJumpRow kCMainFrameJumps[] = {
    {32916, "MAST_HINMOKU", 8101},
    {33061, "MAST_HINMOKU", 8101},
    {32924, "MAST_HINMOKU", 8118},
    {32987, "MAST_HINMOKU", 8123},
    {33009, "MAST_HINMOKU", -33008},
    {33010, "MAST_HINMOKU", -33008},
    {33011, "MAST_HINMOKU", -33008},
    {33012, "MAST_HINMOKU", -33008},
    {33013, "MAST_HINMOKU", -33008},
    {33014, "MAST_HINMOKU", -33008},
    {33015, "MAST_HINMOKU", -33008},
    {33016, "MAST_HINMOKU", -33008},
    {32986, "MAST_GROUP", 8123},
    {32918, "MAST_SPEC", 8104},
    {32917, "MAST_RESOUCE", 8102},
    {33062, "MAST_RESOUCE", 8102},
    {32925, "MAST_RESOUCE", 8117},
    {32984, "MAST_RESOUCE", 8109},
    {32919, "MAST_RESSPEC", 8109},
    {33001, "MAST_RESSPEC", -33000},
    {33002, "MAST_RESSPEC", -33000},
    {33003, "MAST_RESSPEC", -33000},
    {33004, "MAST_RESSPEC", -33000},
    {33005, "MAST_RESSPEC", -33000},
    {33006, "MAST_RESSPEC", -33000},
    {33007, "MAST_RESSPEC", -33000},
    {33008, "MAST_RESSPEC", -33000},
    {32965, "MAST_PLAN", 8105},
    {32966, "MAST_PLAN", 8106},
    {33023, "MAST_PLAN", 8134},
    {33024, "MAST_PLAN", 8135},
    {33035, "MAST_PLAN", 8102},
    {33063, "MAST_PLAN", 8102},
    {33076, "MAST_PLAN", 8102},
    {33021, "MAST_OUTSOUCE", 8102},
    {32945, "MAST_HINCAPA", 8101},
    {33065, "MAST_HINCAPA", 8101},
    {33068, "MAST_HINCAPA", 8101},
    {32954, "MAST_HINCAPA", 8102},
    {32927, "MAST_PROCESS", 8119},
    {33017, "MAST_CUSTOMER", 8133},
    {33020, "MAST_CUSTOMER", 8132},
    {33018, "MAST_DELIVERY", 8133},
    {32967, "MAST_NEXTRES", 8101},
    {33064, "MAST_NEXTRES", 8101},
    {32970, "MAST_NEXTRES", 8102},
    {33025, "MAST_NEXTRES", 8103},
    {32982, "MAST_BATCH", 8120},
    {32983, "MAST_BATCH", 8101},
    {32922, "MAST_PLANNAME", 8114},
    {32937, "DAT_ORDER_", 8120},
    {33055, "DAT_ORDER_", 8120},
    {33070, "DAT_ORDER_", 8120},
    {32963, "DAT_ORDER_", 8101},
    {32993, "DAT_ORDER_", -32992},
    {32994, "DAT_ORDER_", -32992},
    {32995, "DAT_ORDER_", -32992},
    {32996, "DAT_ORDER_", -32992},
    {32997, "DAT_ORDER_", -32992},
    {32998, "DAT_ORDER_", -32992},
    {32999, "DAT_ORDER_", -32992},
    {33000, "DAT_ORDER_", -32992},
    {33019, "DAT_ORDER_", 8132},
    {33027, "DAT_ORDER_", 8123},
    {32933, "DAT_RESULTS", 8121},
    {33059, "DAT_RESULTS", 8121},
    {32971, "DAT_RESULTS", 8102},
    {32953, "DAT_STOCK", 8101},
    {33067, "CONSTITUTE", 8101},
    {33075, "CONSTITUTE", 8101},
    {32956, "MAST_COMPOSITIONARP", 8101},
    {32961, "MAST_COMPOSITIONARP", 8111},
    {32962, "MAST_COMPOSITIONARP", 8112},
    {32989, "MAST_COMPOSITIONARP", 8119},
    {33066, "MAST_COMPOSITIONARP", 0},
    {33074, "MAST_COMPOSITIONARP", 0},
    {32923, "MAST_SHIFTS", 8110},
    {32926, "MAST_SHIFTS", 8116},
    {32920, "MAST_BASECALENDAR", 8102},
    {33028, "MAST_BASECALENDAR", 8110},
    {32921, "MAST_OPTIONCALENDAR", 8102},
    {33029, "MAST_OPTIONCALENDAR", 8110},
    {32975, "DAT_LOTSTARTCONSTRAIN", 8120},
    {32985, "DAT_LOTSTARTCONSTRAIN", 8101},
    {33034, "DAT_LOTSTARTCONSTRAIN", 8122},
    {32947, "GANT_RES", 8120},
    {32948, "GANT_RES", 8121},
    {33038, "GANT_RES", 8102},
    {32949, "GANT_LOT", 8120},
    {32950, "GANT_LOT", 8121},
    {32938, "DATA_LOT", 8120},
    {33057, "DATA_LOT", 8120},
    {33071, "DATA_LOT", 8120},
    {32936, "DATA_SCHM", 8121},
    {33058, "DATA_SCHM", 8121},
    {33072, "DATA_SCHM", 8121},
    {32964, "DATA_SCHM", 8101},
    {32976, "DATA_SCHM", 8120},
    {32990, "DATA_SCHM", 8119},
    {33030, "DATA_SCHM", 8134},
    {33031, "DATA_SCHM", 8135},
    {33036, "DATA_SCHM", 8136},
    {33037, "DATA_SCHM", 8137},
    {32932, "DATA_QUOTA", 8121},
    {33060, "DATA_QUOTA", 8121},
    {33073, "DATA_QUOTA", 8121},
    {32972, "DATA_QUOTA", 8102},
    {32935, "DATA_HINMOKU", 8121},
    {32959, "DATA_HINMOKU", 8101},
    {32977, "DATA_HINMOKU", 8120},
    {32934, "DATA_RES", 8121},
    {32973, "DATA_RES", 8102},
    {32978, "DATA_RES", 8120},
    {32968, "DATA_YETQ", 8101},
    {32974, "DATA_YETQ", 8121},
    {32980, "DATA_YETQ", 8120},
    {32969, "DATA_LAG", 8101},
    {32981, "DATA_LAG", 8120},
    {33033, "DATA_LAG", 8132},
    {32960, "DATA_STOCKSUBINF", 8101},
    {32979, "DATA_STOCKSUBINF", 8120},
    {32991, "DATA_PROCESSAMOUNT", 8119},
    {33039, "DATA_INCONSIS", 8120},
    {33040, "DATA_INCONSIS", 2914},
    {33041, "DATA_INCONSIS", 2915},
    {33042, "DATA_INCONSIS", 2916},
    {33043, "DATA_INCONSIS", 2920},
    {33044, "DATA_INCONSIS", 2921},
    {33045, "DATA_INCONSIS", 2922},
};

// The result points into the constant table, so callers may keep it; NULL means the id is no jump.
const CMainFrameJumpRow* CMainFrameJumpFind(UINT nJump) {
  for (const CMainFrameJumpRow& r : kCMainFrameJumps)
    if (r.nJump == nJump) return &r;
  return NULL;
}

// A key translated through a master: the item's group code (33068) or the resource's
// group code (33076); an unknown code stays as it is.
CString CMainFrameJumpKey(UINT nJump, const CString& strKey) {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return strKey;
  void* p = NULL;
  // Jump 33068 searches column 8101 of its target for the group code instead of the item code. The
  // group code is returned without a test, so a blank one replaces the original key too.
  if (nJump == 33068 && pDoc->m_masterKeys.Lookup(QVM_ITEM, strKey, p)) {
    const _item* pItem = static_cast<const _item*>(p);
    return QVFieldString<CString>(pItem->ITEMGROUPCODE);
  }
  if (nJump == 33076 && pDoc->m_masterKeys.Lookup(QVM_RESOURCE, strKey, p)) {
    const _resource* pRes = static_cast<const _resource*>(p);
    return QVFieldString<CString>(pRes->RESGROUPCODE);
  }
  return strKey;
}

}  // namespace

// Both outputs are reset before the row is tested, so an unknown jump leaves kind 0 and an empty
// column. FALSE also comes back when the row's key names no view kind, though the column may be
// filled by then.
BOOL CMainFrame::JumpTarget(UINT nJump, UINT& nKind, CString& strColumn) {
  const CMainFrameJumpRow* pRow = CMainFrameJumpFind(nJump);
  nKind = 0;
  strColumn.Empty();
  if (!pRow) return FALSE;
  // The int index selects the GetViewInf overload that takes a table position; an unsigned
  // argument would select the one that takes a command id.
  for (int i = 0; i < GetViewKindCount(); ++i)
    if (strcmp(GetViewInf(i)->viewKey, pRow->pszKindKey) == 0) nKind = GetViewInf(i)->cmdId;
  // A title of 0 falls through both branches and leaves the column empty, as for 33066 and 33074.
  if (pRow->nTitle > 0) {
    strColumn = QVLoadText(static_cast<UINT>(pRow->nTitle));
  } else if (pRow->nTitle < 0) {
    // The digit is the jump id plus the negative base: 33011 - 33008 = 3, so the specification
    // title ends in 3.
    strColumn.Format("%s%1d", (LPCSTR)QVLoadText(IDS_QV_SPEC_CODE), static_cast<int>(nJump) + pRow->nTitle);
  }
  return nKind != 0;
}

// Builds the whole search order for the target view. For an unknown jump only nJump is set, so
// callers test JumpTarget first, as JumpToView does.
QVJumpKey CMainFrame::JumpKeyOf(UINT nJump, LPCSTR pszKey) {
  QVJumpKey key;
  key.nJump = nJump;
  UINT nKind = 0;
  if (!JumpTarget(nJump, nKind, key.strColumn)) return key;
  // A NULL key becomes an empty one before the translation through the masters.
  key.strKey = CMainFrameJumpKey(nJump, pszKey ? pszKey : "");
  // The Gantt charts locate by mode: job code, lot code or resource code.
  const CMainFrameJumpRow* pRow = CMainFrameJumpFind(nJump);
  // The row cannot be NULL here, because JumpTarget has already found it. The mode is set for
  // every target, not just the Gantt charts: 32948 on GANT_RES gives MODE_JOB, and 32937 on
  // DAT_ORDER_ gives MODE_LOT.
  switch (pRow->nTitle) {
    case 8121: key.nMode = QVJumpKey::MODE_JOB; break;
    case 8120: key.nMode = QVJumpKey::MODE_LOT; break;
    case 8102: key.nMode = QVJumpKey::MODE_RESOURCE; break;
    default: key.nMode = QVJumpKey::MODE_NONE; break;
  }
  return key;
}

// Resolves the target, opens or activates its view and lets that view search. The result tells the
// outcomes apart: unknown jump, no usable view, key found, or key not found, the last of which is
// also logged and shown.
QVJumpResult CMainFrame::JumpToView(UINT nJump, LPCSTR pszKey) {
  UINT nKind = 0;
  CString strColumn;
  if (!JumpTarget(nJump, nKind, strColumn)) return QVJUMP_NONE;
  const QVJumpKey key = JumpKeyOf(nJump, pszKey);
  // A kind without a view says so when it is opened.
  OnViewChildWnds(nKind);
  // The row is read only after the open call, since opening is what fills its frame. A frame still
  // NULL means that no view could be opened.
  _viewkind* pKind = GetViewInf(nKind);
  if (!pKind || !pKind->frame) return QVJUMP_NOT_AVAILABLE;
  CView* pView = pKind->frame->GetActiveView();
  // The cast gives NULL both for a frame without an active view and for a view that does not
  // implement the interface, so one test covers the two.
  IQVJumpTarget* pTarget = dynamic_cast<IQVJumpTarget*>(pView);
  if (pTarget == NULL) {
    // Every target kind's view locates keys; a stand-in that does not cannot search.
    NotAvailable(key.strColumn + " search");
    return QVJUMP_NOT_AVAILABLE;
  }
  if (pTarget->Locate(key)) return QVJUMP_FOUND;
  CString strText;
  // The message names the key after translation, so a failed 33068 shows the item's group code
  // rather than the item code the user started from.
  strText.Format(QVLoadText(IDS_QV_JUMP_NOT_FOUND), (LPCSTR)key.strColumn, (LPCSTR)key.strKey);
  QVAppLog(strText);
  AfxPromptMessageBox(AfxGetPromptOwner(), strText, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
  return QVJUMP_NOT_FOUND;
}

// From the menu: the key is the current cell of the active form's grid (one cell selected);
// a view that gives no key jumps with an empty one.
void CMainFrame::OnJump(UINT nID) {
  // With no MDI child open the framework returns the main frame itself, so the view and the source
  // are tested separately.
  CFrameWnd* pFrame = GetActiveFrame();
  CView* pView = pFrame != NULL ? pFrame->GetActiveView() : NULL;
  IQVJumpSource* pSource = dynamic_cast<IQVJumpSource*>(pView);
  // The temporary string lives until the call returns, so the character pointer JumpToView
  // receives stays valid throughout the jump.
  JumpToView(nID, pSource != NULL ? pSource->GetJumpKey() : CString());
}
