// CZPropertySeet.cpp - the calendar sheet with its pages and its openers (see
// CZPropertySeet.h).
#include "CZPropertySeet.h"

#include "CBaseCal2.h"
#include "CBaseCalPPage.h"
#include "CDetailCalPPage.h"
#include "CPtnCalPPage.h"
#include "QVProgram.h"
#include "QVBoardHooks.h"
#include "QVCalendarBaseRes.h"
#include "QVHooks.h"
#include "QVMtoRes.h"
#include "QVShell.h"
#include "QVShellHooks.h"

namespace {

// The detailed-calendar page of this folder as the sheet's page 2.
class CQDetailCalPageOfSheet : public IQVDetailCalPage {
public:
  CPropertyPage* GetPage() override { return &m_page; }
  void SetMaster(CQVelkm* pMaster, CQMapKeyM* pKeys) override {
    m_page.m_pMaster = pMaster;
    m_page.m_pKeys = pKeys;
  }
  void SetInitialResource(LPCSTR pszResource, __time64_t tDay) override {
    m_page.SetInitialResource(pszResource, tDay);
  }
  void OpenInitialDay() override { m_page.OpenInitialDay(); }

private:
  // Held by value, so the pointer GetPage hands out is good only while this wrapper lives; the
  // wrapper's owner must outlast the sheet window that shows the page.
  CDetailCalPPage m_page;
};

IQVDetailCalPage* MakeDetailCalPage() { return new CQDetailCalPageOfSheet; }

// A single slot, read when a CQCalendarSheetRun is built: registering or removing a factory
// changes the sheets opened later, not one already open.
QVCalendarPageFactory g_pfnDetailPage = NULL;

}  // namespace

// Page numbers other than DETAIL_PAGE are dropped without a word, and a second registration
// replaces the first.
void QVRegisterCalendarPage(UINT nPage, QVCalendarPageFactory pfnMake) {
  if (nPage == CZPropertySeet::DETAIL_PAGE) g_pfnDetailPage = pfnMake;
}

BOOL QVHasCalendarPage(UINT nPage) { return nPage == CZPropertySeet::DETAIL_PAGE && g_pfnDetailPage != NULL; }

// ---- sheet ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CZPropertySeet, CPropertySheet)

BEGIN_MESSAGE_MAP(CZPropertySeet, CQCPropertySheet)
ON_WM_CREATE()
ON_WM_ACTIVATE()
ON_WM_HELPINFO()
ON_WM_TIMER()
END_MESSAGE_MAP()

CZPropertySeet::CZPropertySeet() {}

CZPropertySeet::~CZPropertySeet() {}

BOOL CZPropertySeet::OnInitDialog() { return CQCPropertySheet::OnInitDialog(); }

int CZPropertySeet::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CQCPropertySheet::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

// WM_ACTIVATE arrives again whenever the sheet gains or loses activation. The base class sees each
// message, while m_bActivated lets the button layout and the timer start happen just once.
void CZPropertySeet::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CQCPropertySheet::OnActivate(nState, pWndOther, bMinimized);
  if (m_bActivated) return;
  CRect rcClient;
  GetClientRect(rcClient);
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
    const int nId = ::GetDlgCtrlID(h);
    if (nId == IDOK) {
      CRect rc;
      ::GetWindowRect(h, rc);
      // A child window is positioned in its parent's client coordinates, so the screen rectangle
      // is converted first. Only the left edge is new; rc.top puts the button back at its old
      // height.
      ScreenToClient(rc);
      ::SetWindowPos(h, NULL, rcClient.left + 10, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      CString strClose;
      strClose.LoadString(IDS_QV_SHEET_CLOSE);
      ::SetWindowTextA(h, strClose);
    } else if (nId == IDCANCEL || nId == IDHELP || nId == 12321) {
      ::SetWindowLongA(h, GWL_STYLE, ::GetWindowLongA(h, GWL_STYLE) & ~WS_VISIBLE);
    }
  }
  // Clearing WS_VISIBLE through the style bits repaints nothing, so without this the hidden
  // buttons would stay on the screen until the next redraw.
  Invalidate(TRUE);
  m_bActivated = 1;
  // The mode is looked at only here, so SetInitialResource has to be called before the sheet is
  // first activated.
  if (m_bResourceMode == 1) SetTimer(TIMER_INITIAL_DAY, m_nInitialDayDelay, NULL);
}

void CZPropertySeet::ShowHelp(LPCSTR pszTopic) { QVShowHelpTopic(pszTopic); }

// Answers TRUE without calling the base class, so F1 is finished here even when m_pfnHelp is NULL
// and no topic opens.
BOOL CZPropertySeet::OnHelpInfo(HELPINFO* /*pHelpInfo*/) {
  if (m_pfnHelp != NULL) m_pfnHelp("Jump_Calendar");
  return TRUE;
}

// SetTimer repeats until it is killed. The kill comes before OpenInitialDay, so a message loop run
// while the day is being opened cannot bring the same timer in again.
void CZPropertySeet::OnTimer(UINT_PTR nIDEvent) {
  KillTimer(nIDEvent);
  if (nIDEvent == TIMER_INITIAL_DAY && m_pDetail != NULL) m_pDetail->OpenInitialDay();
}

// ---- the sheet with its pages ---------------------------------------------------------------

struct QVCalendarSheetParts {
  // Members are destroyed from the last to the first, so the pages go before the sheet object that
  // holds pointers to them. The window is already gone by then, see ~CQCalendarSheetRun.
  CZPropertySeet sheet;
  CPtnCalPPage shift;
  CBaseCalPPage base;
  std::unique_ptr<IQVDetailCalPage> detail;
};

CQCalendarSheetRun::CQCalendarSheetRun(CQVelkm* pMaster, CQMapKeyM* pKeys) : m_p(new QVCalendarSheetParts) {
  // The factory's object is owned by detail from here on. With no factory, or one that returns
  // NULL, the sheet is built with two pages.
  if (g_pfnDetailPage != NULL) m_p->detail.reset(g_pfnDetailPage());
  m_p->shift.m_pMaster = pMaster;
  m_p->shift.m_pKeys = pKeys;
  m_p->base.m_pMaster = pMaster;
  m_p->base.m_pKeys = pKeys;
  // The order of the AddPage calls gives the page numbers: shift 0, base 1, detail 2. DETAIL_PAGE
  // relies on it.
  m_p->sheet.AddPage(&m_p->shift);
  m_p->sheet.AddPage(&m_p->base);
  if (m_p->detail) {
    m_p->detail->SetMaster(pMaster, pKeys);
    m_p->sheet.AddPage(m_p->detail->GetPage());
  }
  // A borrowed pointer, NULL without a detail page; OnTimer tests it before use.
  m_p->sheet.m_pDetail = m_p->detail.get();
}

// DoModal leaves no window behind, so this matters for a sheet that was created without it. The
// window must go while the page objects it shows still exist.
CQCalendarSheetRun::~CQCalendarSheetRun() {
  if (m_p->sheet.m_hWnd != NULL) m_p->sheet.DestroyWindow();
}

CZPropertySeet& CQCalendarSheetRun::Sheet() { return m_p->sheet; }
CPtnCalPPage& CQCalendarSheetRun::ShiftPage() { return m_p->shift; }
CBaseCalPPage& CQCalendarSheetRun::BasePage() { return m_p->base; }
IQVDetailCalPage* CQCalendarSheetRun::DetailPage() { return m_p->detail.get(); }

// Without a detail page the call has no effect: the mode stays 0 and OnActivate starts no timer.
void CQCalendarSheetRun::SetInitialResource(LPCSTR pszResource, __time64_t tDay) {
  if (!m_p->detail) return;
  m_p->detail->SetInitialResource(pszResource, tDay);
  m_p->sheet.m_bResourceMode = 1;
}

// ---- openers -------------------------------------------------------------------------------

namespace {

// A missing or empty resource code, or day 0, opens the sheet for general editing instead of
// failing. TRUE says that the sheet was shown, whatever DoModal returned.
BOOL OpenSheet(LPCSTR pszTitle, LPCSTR pszResource, __time64_t tDay) {
  CQCalendarSheetRun run(QVProgramMaster(), QVProgramMasterKeys());
  if (pszResource != NULL && *pszResource != '\0' && tDay != 0) run.SetInitialResource(pszResource, tDay);
  run.Sheet().SetTitle(pszTitle, 0);
  run.Sheet().DoModal();
  return TRUE;
}

BOOL OpenFromMainFrame(void* pArgs) {
  const QVCalendarSheetArgs* p = static_cast<const QVCalendarSheetArgs*>(pArgs);
  return OpenSheet(p != NULL && p->pszTitle != NULL ? p->pszTitle : "", NULL, 0);
}

BOOL OpenFromBoard(void* pArgs) {
  const QVBoardCalendarArgs* p = static_cast<const QVBoardCalendarArgs*>(pArgs);
  CString strTitle;
  strTitle.LoadString(IDS_QCAL_SHEET_CAPTION);
  // The board opens the sheet on the detailed calendar's day (Z4).
  if (!QVHasCalendarPage(CZPropertySeet::DETAIL_PAGE)) {
    QVNotAvailable(strTitle);
    QVShowNotAvailable();
    return FALSE;
  }
  return OpenSheet(strTitle, p != NULL ? p->pszResource : NULL, p != NULL ? p->tDay : 0);
}

// The board that asks hands its day work pattern (no other opener has a board to give).
BOOL OpenWorkPattern(void* pArgs) {
  const QVBoardCalendarArgs* p = static_cast<const QVBoardCalendarArgs*>(pArgs);
  IQVDayWorkPattern* pBoard = p != NULL ? p->pBoard : NULL;
  // pBoard is NULL as well when p is, so the test stops there and p->pszResource is not read
  // through a null pointer.
  if (pBoard == NULL || p->pszResource == NULL) {
    QVNotAvailable("個別勤務パターン...");
    QVShowNotAvailable();
    return FALSE;
  }
  CString strCodes;
  // Each code is followed by a newline, the last one too: rows A and B give "A\nB\n", and a board
  // without rows gives an empty text.
  for (const CString& s : pBoard->RowCodes()) strCodes += s + "\n";
  CBaseCal2 dlg(NULL);
  dlg.DoModalForResource(pBoard, p->tDay, p->pszResource, strCodes);
  return TRUE;
}

}  // namespace

// Has to run before the first opener is used: OpenFromBoard refuses as long as the detail page has
// no factory.
void QVRegisterCalendarSheet() {
  QVRegisterDialog(QVDLG_CALENDAR_SHEET, &OpenFromMainFrame);
  QVRegisterDialog(QVDLG_BOARD_CALENDAR_SHEET, &OpenFromBoard);
  QVRegisterDialog(QVDLG_WORK_PATTERN, &OpenWorkPattern);
  QVRegisterCalendarPage(CZPropertySeet::DETAIL_PAGE, &MakeDetailCalPage);
}
