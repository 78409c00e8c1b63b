// ResGanttSampleFixture.h - the resource Gantt chart over the planned sample factory: the
// program's own start on the sample database, its planning the way an outside request plans
// it, and the chart opened in a child frame of fixed size.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "AppDbFixture.h"
#include "CChildFrame.h"
#include "CQResGanttV.h"
#include "QVAppRes.h"
#include "QVGanttTime.h"
#include "QVParamAccess.h"
#include "QvTestImage.h"

// The view's client area in the picture.
const int kResGanttSampleWidth = 1200, kResGanttSampleHeight = 700;

// "Now" for the chart: half a year before the shown period, so that no scale cell is the
// current one.
inline QVGanttTime ResGanttSampleClock() { return QVGanttMakeLocal(2026, 7, 1, 12, 0, 0); }

inline std::string ResGanttSampleField(const char* pch, size_t n) { return std::string(pch, strnlen(pch, n)); }

class ResGanttOnSample : public ShellAppOnDb {
protected:
  void TearDown() override {
    QVGanttSetClock(NULL);
    ShellAppOnDb::TearDown();
    CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, NULL);
  }
  // The sample planned in the program the way an outside request plans it (no question).
  bool Plan() {
    Frame()->externalRun = 1;
    Frame()->SchemeProc(app_->mainDb, ID_QV_SCHEME_MRP);
    const int nMrp = app_->requestResult;
    Frame()->SchemeProc(app_->mainDb, ID_QV_SCHEME_PRIORITY);
    Frame()->externalRun = 0;
    return nMrp == 0 && app_->requestResult == 0;
  }
  // The shown period pinned on the sample's first plan week (an absolute start and end) and
  // "now" far from it; every other setting as the first read left it. FALSE without a document.
  struct PeriodKey {
    const char* key;
    const char* value;
  };
  static constexpr PeriodKey kFirstPlanWeek[] = {{"KP_DSPSTARTSEL", "0"},
                                                 {"KP_DSPSTARTABSDTM", "2027/01/04 00:00:00"},
                                                 {"KP_ENDSEL", "0"},
                                                 {"KP_ENDABSDTM", "2027/01/09 00:00:00"}};
  static bool ShowFirstPlanWeek() {
    CVELKDoc* pDoc = QVGetAppDoc();
    if (pDoc == NULL) return false;
    for (const auto& p : kFirstPlanWeek) WriteKpValue(pDoc, p.key, p.value, NULL);
    QVGanttSetClock(&ResGanttSampleClock);
    return true;
  }
  // The chart opened in a child frame of fixed size (of the given view class, or the
  // program's); NULL when it did not open.
  CQResGanttV* OpenChart(CRuntimeClass* pViewClass = NULL) {
    CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, pViewClass != NULL ? pViewClass : RUNTIME_CLASS(CQResGanttV));
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    CFrameWnd* pFrame = Frame()->OpenNewView(CQResGanttV::VIEW_KIND, FALSE);
    if (pFrame == NULL) return NULL;
    auto* pView = dynamic_cast<CQResGanttV*>(pFrame->GetActiveView());
    if (pView == NULL) return NULL;
    pFrame->ShowWindow(SW_SHOWNORMAL);
    // Frame size from the wanted client size of the view.
    CRect rcFrame, rcClient;
    pFrame->GetWindowRect(rcFrame);
    pView->GetClientRect(rcClient);
    pFrame->SetWindowPos(NULL, 0, 0, rcFrame.Width() + kResGanttSampleWidth - rcClient.Width(),
                         rcFrame.Height() + kResGanttSampleHeight - rcClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The picture is taken from the screen: nothing of the main window may cover the view.
    CRect rcView, rcMdi;
    pView->GetWindowRect(rcView);
    ::GetWindowRect(Frame()->m_hWndMDIClient, rcMdi);
    CRect rcBoth;
    rcBoth.IntersectRect(rcView, rcMdi);
    EXPECT_EQ(rcView, rcBoth) << "the view lies inside the main window's client area";
    return pView;
  }
  QvImage Paint(CQResGanttV* pView) {
    QvImage img;
    EXPECT_TRUE(QvDrawWindow(pView->m_hWnd, img, true));
    return img;
  }
};
