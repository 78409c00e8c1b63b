// CZPropertySeet.h - the modal calendar sheet: page 0 shift patterns (CPtnCalPPage), page 1
// base calendars (CBaseCalPPage), page 2 the detailed calendar. Opened from the main frame
// (command 32782) for general editing, or from the resource board (command 32856) on one
// resource and day, when the detailed-calendar page opens on that resource and lists the
// day's entries by itself about half a second after the sheet first becomes active.
//
// Design note
//   The sheet edits nothing itself: every change is written by the pages' entry dialogs and
//   deletions when confirmed, so the sheet has one close button and no apply or cancel
//   step. The detailed-calendar page is seen through IQVDetailCalPage and made by the entry
//   of the sheet's page table (QVRegisterCalendarPage, the shape of the shell's tables):
//   the program registers the detailed calendar (QVRegisterCalendarSheet), a test its own.
//   Invariants:
//   Z1. The first activation leaves one visible button, id 1 labelled string 7901 and moved
//       to 10 pixels from the client area's left edge, and hides ids 2, 9 and 12321; later
//       activations change nothing.
//   Z2. Timer 1000 runs only in resource mode, fires once and opens page 2's initial day.
//   Z3. F1 opens the help topic "Jump_Calendar".
//   Z4. A page number without an entry never answers success: the sheet lacks that page, and
//       the board's opener, which opens on it, says "not available" and answers FALSE.
#pragma once

#include <afx.h>

#include <memory>

#include "CQCEditorBases.h"

class CQVelkm;
class CQMapKeyM;

// The detailed-calendar page as the sheet sees it.
class IQVDetailCalPage {
public:
  virtual ~IQVDetailCalPage() = default;
  virtual CPropertyPage* GetPage() = 0;
  virtual void SetMaster(CQVelkm* pMaster, CQMapKeyM* pKeys) = 0;
  // Opens on the resource and the day (00:00:00) and selects them.
  virtual void SetInitialResource(LPCSTR pszResource, __time64_t tDay) = 0;
  // Lists the entries of the initial day.
  virtual void OpenInitialDay() = 0;
};
// The sheet's page table by page number (CZPropertySeet::DETAIL_PAGE, the one page another
// part may bring); NULL removes the entry.
typedef IQVDetailCalPage* (*QVCalendarPageFactory)();
void QVRegisterCalendarPage(UINT nPage, QVCalendarPageFactory pfnMake);
BOOL QVHasCalendarPage(UINT nPage);

class CZPropertySeet : public CQCPropertySheet {
  DECLARE_DYNAMIC(CZPropertySeet)
public:
  enum { TIMER_INITIAL_DAY = 1000, INITIAL_DAY_DELAY = 500, DETAIL_PAGE = 2 };
  CZPropertySeet();
  ~CZPropertySeet() override;

  int m_bActivated = 0;
  int m_bResourceMode = 0;
  // Page 2's interface (set by the opener).
  IQVDetailCalPage* m_pDetail = NULL;
  // The timer's period (tests shorten it).
  UINT m_nInitialDayDelay = INITIAL_DAY_DELAY;
  // Opens a topic of the manual (the application's; tests watch it).
  void (*m_pfnHelp)(LPCSTR pszTopic) = &CZPropertySeet::ShowHelp;
  static void ShowHelp(LPCSTR pszTopic);

protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override { return CWnd::PreCreateWindow(cs); }
  BOOL OnInitDialog() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()
};

// The sheet with its three pages on the application's master set, as both openers build it.
struct QVCalendarSheetParts;
class CQCalendarSheetRun {
public:
  CQCalendarSheetRun(CQVelkm* pMaster, CQMapKeyM* pKeys);
  ~CQCalendarSheetRun();
  CZPropertySeet& Sheet();
  class CPtnCalPPage& ShiftPage();
  class CBaseCalPPage& BasePage();
  // The detailed-calendar page; NULL without an entry (the sheet has two pages, Z4).
  IQVDetailCalPage* DetailPage();
  // Resource mode on a resource and day.
  void SetInitialResource(LPCSTR pszResource, __time64_t tDay);

private:
  std::unique_ptr<QVCalendarSheetParts> m_p;
};

// Registers the sheet (32782 and 32856) and the individual shift-pattern dialog (33054) in
// the shell's dialog table, and the detailed calendar as the sheet's page 2.
void QVRegisterCalendarSheet();
