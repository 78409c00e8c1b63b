// CMainFrameViews.cpp - the view-kind table of the main window and the opening, finding
// and closing of the views through it.
#include "CMainFrame.h"

#include "CChildFrame.h"
#include "CQHint.h"
#include "CQVelkm.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVHooks.h"
#include "QVViewKeys.h"

namespace {

// In this order; the frame is the only field that changes.
_viewkind g_viewKinds[QV_VIEWKIND_COUNT] = {
    {32784, "PARAM_VIEW", "パラメータビュー(&P)", NULL, NULL},
    {32800, "GANT_RES", "資源ガントチャート", NULL, NULL},
    {32801, "GANT_LOT", "ロットガントチャート", NULL, NULL},
    {32802, "DATA_LOT", "ロットデータ", NULL, NULL},
    {32803, "DATA_SCHM", "計画データ", NULL, NULL},
    {32804, "DATA_QUOTA", "割付資源データ", NULL, NULL},
    {32805, "DATA_HINMOKU", "品目計画データ", NULL, NULL},
    {32806, "DATA_RES", "資源計画データ", NULL, NULL},
    {32807, "DATA_YETQ", "未割付計画データ", NULL, NULL},
    {33162, "DATA_INCONSIS", "製造時刻逆転計画データ", NULL, NULL},
    {32808, "DATA_LAG", "納期遅れロット", NULL, NULL},
    {32809, "GRPH_LOAD", "資源負荷グラフ", NULL, NULL},
    {33152, "GANT_ITEM", "製造数量集計データ", NULL, NULL},
    {33156, "GANT_STOCKFLOW", "在庫データ", NULL, NULL},
    {32810, "GRPH_STOCK", "在庫グラフ", NULL, NULL},
    {32811, "GRPH_LIMIT", "納期評価グラフ", NULL, NULL},
    {32812, "GRPH_LEADTIME", "リードタイム評価グラフ", NULL, NULL},
    {32813, "GRPH_STAY", "滞留時間評価グラフ", NULL, NULL},
    {32814, "GRPH_OUTSOUCE", "外注評価グラフ", NULL, NULL},
    {32815, "GRPH_ASSESS", "評価値レーダーチャート", NULL, NULL},
    {32785, "MAST_HINMOKU", "品目(&I)", NULL, NULL},
    {32786, "MAST_GROUP", "名称グループ(&N)", NULL, NULL},
    {32787, "MAST_SPEC", "仕様(&S)", NULL, NULL},
    {32788, "MAST_RESOUCE", "資源(&R)", NULL, NULL},
    {32789, "MAST_RESSPEC", "資源選択仕様(&S)", NULL, NULL},
    {32790, "MAST_PLAN", "段取り(&D)", NULL, NULL},
    {32791, "MAST_OUTSOUCE", "外注(&G)", NULL, NULL},
    {32792, "MAST_HINCAPA", "品目資源能力(&A)", NULL, NULL},
    {32793, "MAST_PROCESS", "工程(&P)", NULL, NULL},
    {32794, "MAST_CUSTOMER", "顧客(&C)", NULL, NULL},
    {32795, "MAST_DELIVERY", "納付先(&S)", NULL, NULL},
    {32863, "MAST_NEXTRES", "次資源制約(&N)", NULL, NULL},
    {32864, "MAST_BATCH", "まとめ製造(&B)", NULL, NULL},
    {32865, "MAST_PLANNAME", "段取名称(&D)", NULL, NULL},
    {32796, "DAT_ORDER_", "受注データ(&L)", NULL, NULL},
    {32797, "DAT_RESULTS", "実績(&R)", NULL, NULL},
    {32798, "DAT_STOCK", "入出庫(&S)", NULL, NULL},
    {32799, "CONSTITUTE", "製品構成表エディタ(&C)", NULL, NULL},
    {32891, "MAST_COMPOSITIONARP", "製品構成表(&C)", NULL, NULL},
    {32892, "MAST_SHIFTS", "勤務形態(&S)", NULL, NULL},
    {32895, "MAST_BASECALENDAR", "基本カレンダー(&B)", NULL, NULL},
    {32896, "MAST_OPTIONCALENDAR", "詳細カレンダー(&O)", NULL, NULL},
    {33077, "DATA_STOCKSUBINF", "在庫引当情報", NULL, NULL},
    {33079, "DAT_LOTSTARTCONSTRAIN", "ロット開始制約(&C)", NULL, NULL},
    {32770, "PROCESSPARAM_VIEW", "工程パラメータビュー(&P)", NULL, NULL},
    {33083, "DATA_PROCESSAMOUNT", "工程集計データ", NULL, NULL},
};

// The two docking panes have rows for their layout keys but never open as MDI children.
BOOL CMainFrameViewsIsPane(UINT nCmdId) { return nCmdId == 32784 || nCmdId == 32770; }

// The menu text without its access key, as the user reads it.
CString CMainFrameViewsText(LPCSTR pszMenuText) {
  // For example "品目(&I)" becomes "品目"; a text without "(&" is returned whole.
  CString str = pszMenuText;
  const int n = str.Find("(&");
  if (n >= 0) str = str.Left(n);
  return str;
}

}  // namespace

// Takes a position in the table, not a command id. The argument's type picks the overload, so an
// id has to be passed as UINT; as a plain int it would be taken for a position.
_viewkind* CMainFrame::GetViewInf(int nIndex) {
  return nIndex >= 0 && nIndex < QV_VIEWKIND_COUNT ? &g_viewKinds[nIndex] : NULL;
}

// The pointer leads into the one shared table, so a frame or class set through it is seen by all
// the lookups here.
_viewkind* CMainFrame::GetViewInf(UINT nCmdId) {
  for (_viewkind& k : g_viewKinds)
    if (k.cmdId == nCmdId) return &k;
  return NULL;
}

LPCSTR QVViewKeyOf(UINT nKind) {
  const _viewkind* p = CMainFrame::GetViewInf(nKind);
  return p != NULL ? p->viewKey : NULL;
}

// Unknown ids and the two panes are ignored, so a pane's class stays NULL. Until a kind has its
// class, OpenNewView answers that it is not available.
void CMainFrame::SetViewClass(UINT nCmdId, CRuntimeClass* pClass) {
  _viewkind* p = GetViewInf(nCmdId);
  if (p && !CMainFrameViewsIsPane(nCmdId)) p->viewClass = pClass;
}

void QVRegisterViewClass(UINT nKind, CRuntimeClass* pClass) { CMainFrame::SetViewClass(nKind, pClass); }

BOOL QVHasViewClass(UINT nKind) {
  const _viewkind* p = CMainFrame::GetViewInf(nKind);
  return p != NULL && p->viewClass != NULL;
}

UINT CMainFrame::GetViewIDAct(CView* pView) const {
  if (!pView) return 0;
  // A view matches only while it is the active view of its frame; a view outside the table's
  // frames gives 0.
  for (const _viewkind& k : g_viewKinds)
    if (k.frame && k.frame->GetActiveView() == pView) return k.cmdId;
  return 0;
}

int CMainFrame::GetVisibleViewCount() const {
  int n = 0;
  for (const _viewkind& k : g_viewKinds)
    if (k.frame && k.frame->GetSafeHwnd() && k.frame->IsWindowVisible()) ++n;
  return n;
}

CFrameWnd* CMainFrame::OpenNewView(UINT nCmdId, BOOL bLockUpdate) {
  _viewkind* pKind = GetViewInf(nCmdId);
  if (!pKind || CMainFrameViewsIsPane(nCmdId)) return NULL;
  // A kind has one frame at most. Callers that want an open one brought forward go through
  // OnViewChildWnds, which activates it before getting here.
  if (pKind->frame) {
    AfxPromptMessageBox(AfxGetPromptOwner(), QVLoadText(IDS_QV_VIEW_ALREADY_OPEN), "", MB_OK);
    return NULL;
  }
  if (!pKind->viewClass) {
    NotAvailable(CMainFrameViewsText(pKind->menuText));
    return NULL;
  }
  CVELKApp* pApp = QVGetApp();
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pApp || !pDoc) return NULL;
  // Painting is held back while the frame is built. All the early returns lie above this line, and
  // the unlock below runs whether or not LoadFrame succeeds, so the lock is not left behind.
  if (bLockUpdate) LockWindowUpdate();
  CCreateContext context;
  // The context tells MFC which view class to create inside LoadFrame and which document to attach
  // to it.
  context.m_pNewViewClass = pKind->viewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = pApp->docTemplate;
  CChildFrame* pFrame = new CChildFrame;
  // Set before LoadFrame, so the kind is already known while the window and its view are being
  // created.
  pFrame->viewKindId = static_cast<int>(nCmdId);
  CFrameWnd* pResult = NULL;
  if (pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, &context)) {
    // Stored before the initial update, so code run by that update can already find the frame
    // through the table. If LoadFrame fails the entry stays NULL and the kind can be tried again.
    pKind->frame = pFrame;
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    pFrame->UpdateTitle();
    pResult = pFrame;
  }
  if (bLockUpdate) UnlockWindowUpdate();
  return pResult;
}

namespace {

// Activates the open frame of a kind; FALSE when the kind has none.
BOOL CMainFrameViewsActivate(UINT nCmdId) {
  _viewkind* pKind = CMainFrame::GetViewInf(nCmdId);
  // The cast gives NULL both for a kind without a frame and for a frame that is not an MDI child.
  CMDIChildWnd* pChild = pKind ? dynamic_cast<CMDIChildWnd*>(pKind->frame) : NULL;
  if (!pChild) return FALSE;
  pChild->MDIActivate();
  return TRUE;
}

void CMainFrameViewsWarn(UINT nText) {
  AfxPromptMessageBox(AfxGetPromptOwner(), QVLoadText(nText), AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void CMainFrame::OnViewChildWnds(UINT nCmdId) {
  // An open view is only brought forward; an unknown id does nothing.
  if (!GetViewInf(nCmdId) || CMainFrameViewsActivate(nCmdId)) return;
  // The product-structure editor and table form exclude each other.
  if (nCmdId == 32799 && CMainFrameViewsActivate(32891)) {
    CMainFrameViewsWarn(IDS_QV_COMPOSITION_EDITOR_OPEN);
    return;
  }
  if (nCmdId == 32891 && CMainFrameViewsActivate(32799)) {
    CMainFrameViewsWarn(IDS_QV_COMPOSITION_TABLE_OPEN);
    return;
  }
  // Reached only when neither the kind itself nor its excluded counterpart was open. The
  // activation above is the test as well: it brings the other form forward, and the warning then
  // explains why nothing was opened.
  OpenNewView(nCmdId, TRUE);
}

void CMainFrame::OnCalendarSheet() {
  // The calendar sheet and the forms of its masters exclude each other.
  static const UINT kForms[][2] = {
      {32892, IDS_QV_CALENDAR_SHIFTS_OPEN}, {32895, IDS_QV_CALENDAR_BASE_OPEN}, {32896, IDS_QV_CALENDAR_OPTION_OPEN}};
  // The first open form ends the search. With both 32892 and 32895 open, the user is sent to
  // 32892, and the next try stops at 32895 if that is still open.
  for (const auto& f : kForms) {
    if (CMainFrameViewsActivate(f[0])) {
      CMainFrameViewsWarn(f[1]);
      return;
    }
  }
  QVHookCalendarSheet(QVLoadText(IDS_QV_CALENDAR_SHEET));
}

LRESULT CMainFrame::FindJob(UINT nCmdId, WPARAM wParam, LPARAM lParam) {
  _viewkind* pKind = GetViewInf(nCmdId);
  if (!pKind) return 0;
  if (!pKind->frame) OpenNewView(nCmdId, TRUE);
  // Tested again because OpenNewView can fail and leave the frame NULL.
  if (pKind->frame) {
    // Sent, not posted: lParam may point to the caller's job text, which needs to be valid only
    // until this call returns. The message goes to the descendants at every depth.
    pKind->frame->SendMessageToDescendants(UM_FINDJOB, wParam, lParam, TRUE, FALSE);
    pKind->frame->BringWindowToTop();
  }
  return 0;
}

void CMainFrame::CloseAllViews() {
  for (_viewkind& k : g_viewKinds) {
    // The close is sent, so each frame has dealt with it before the next one is asked. The frame
    // pointer is not used afterwards, since closing may destroy the object.
    if (k.frame && k.frame->GetSafeHwnd()) k.frame->SendMessage(WM_CLOSE);
  }
}

void CMainFrame::OnCloseAllViews() { CloseAllViews(); }

// Turns a child window's title into a pane number from 1 to 12, or -1 when the title is empty or
// not in the list.
int CMainFrame::SaveChildTitle(LPCSTR pszTitle) {
  static const struct {
    UINT nString;
    int nPane;
  } kPanes[] = {{7736, 1}, {7737, 2}, {7738, 3}, {7739, 4},   {7740, 5},  {7741, 6},
                {7742, 7}, {7743, 8}, {7744, 9}, {33083, 10}, {8500, 11}, {8600, 12}};
  if (!pszTitle || !*pszTitle) return -1;
  for (const auto& p : kPanes) {
    CString str = QVLoadText(p.nString);
    // Only the part before the first line break is compared: "A\nB" matches the title "A". Strings
    // that turn out empty are passed over.
    const int n = str.Find('\n');
    if (n >= 0) str = str.Left(n);
    if (!str.IsEmpty() && str == pszTitle) return p.nPane;
  }
  return -1;
}

void CMainFrame::OnViewKind(UINT nID) {
  if (CMainFrameViewsIsPane(nID)) {
    if (nID == ID_QV_PARAM_VIEW) {
      // The pane shows the parameters of the active child's kind.
      CString strTitle;
      CMDIChildWnd* pChild = MDIGetActive();
      if (pChild) pChild->GetWindowText(strTitle);
      // Without an active child the title is empty and the pane number becomes -1.
      parameterPane = SaveChildTitle(strTitle);
    }
    // GetViewInf can't return NULL here, as both pane ids have rows in the table. The other pane
    // gets -1 because it does not depend on the active child.
    QVHookTogglePane(nID, CMainFrameViewsText(GetViewInf(nID)->menuText), nID == ID_QV_PARAM_VIEW ? parameterPane : -1);
    return;
  }
  OnViewChildWnds(nID);
}

BOOL CMainFrame::IsDatabaseWritable() {
  CVELKApp* pApp = QVGetApp();
  // Without a master set or its header the database counts as not writable.
  if (!pApp || !pApp->masterSet || !pApp->masterSet->GetHeader()) return FALSE;
  return pApp->masterSet->GetHeader()->session.nWriteAccess == 1;
}

void CMainFrame::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  // Recorded before the base class switches, so code run by that call already sees the new mode.
  previewMode = bPreview ? 1 : 0;
  SECMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // The base class is not called, so MFC's own document title does not appear. With FALSE the
  // present title stays.
  if (!bAddToTitle) return;
  CVELKApp* pApp = QVGetApp();
  CString strTitle = QVLoadText(IDS_QV_PRODUCT);
  // An empty data source or user name is left out with its dash, so the title can be just the
  // product and the online or offline text.
  if (!m_strDataSourceTitle.IsEmpty()) strTitle += " - " + m_strDataSourceTitle;
  if (pApp && !pApp->userName.IsEmpty()) strTitle += " - " + pApp->userName;
  strTitle += QVLoadText(pApp && pApp->online == 1 ? IDS_QV_TITLE_ONLINE : IDS_QV_TITLE_OFFLINE);
  SetWindowText(strTitle);
}
