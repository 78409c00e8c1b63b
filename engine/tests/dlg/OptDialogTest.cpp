// The optimisation dialog on the private display, on a job-shop plan made by the lot pass:
// the export run unattended by its two timers, Run and Close driven by messages while the
// optimiser pumps the queue, the annealing settings with their checks, and the statistics
// graphs (scales, lines, and a picture taken during a run).
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineDialogDriver.h"
#include "JobShopInstances.h"
#include "PassFixture.h"
#include "QvTestImage.h"
#include "VelkOptDialog.h"

namespace {

// Watches every message the thread takes from its queue (the modal loop's and the optimiser's
// own pumping alike).
class COptPumpWatch {
public:
  explicit COptPumpWatch(std::function<void()> fn) : COptPumpWatch([fn](const MSG&) { fn(); }) {}
  explicit COptPumpWatch(std::function<void(const MSG&)> fn) : m_fn(fn) {
    s_pCurrent = this;
    m_hHook = ::SetWindowsHookExA(WH_GETMESSAGE, Proc, NULL, ::GetCurrentThreadId());
  }
  ~COptPumpWatch() {
    ::UnhookWindowsHookEx(m_hHook);
    s_pCurrent = NULL;
  }

private:
  static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pCurrent != NULL) s_pCurrent->m_fn(*(const MSG*)lParam);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
  }
  static inline COptPumpWatch* s_pCurrent = NULL;
  std::function<void(const MSG&)> m_fn;
  HHOOK m_hHook;
};

// When top-level windows of the thread were shown and destroyed, by caption.
class COptWindowLog {
public:
  struct Event {
    std::string caption;
    bool bShown;
    DWORD nTick;
    HWND hWnd;
  };
  COptWindowLog() {
    s_pCurrent = this;
    m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, Proc, NULL, ::GetCurrentThreadId());
  }
  ~COptWindowLog() {
    ::UnhookWindowsHookEx(m_hHook);
    s_pCurrent = NULL;
  }
  std::vector<Event> events;
  // Tick of the first (or last) event of a caption; 0 when none.
  DWORD Tick(const std::string& caption, bool bShown, bool bLast) const {
    DWORD n = 0;
    for (const Event& e : events)
      if (e.caption == caption && e.bShown == bShown) {
        n = e.nTick;
        if (!bLast) break;
      }
    return n;
  }

private:
  static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && s_pCurrent != NULL && !(::GetWindowLongA(p->hwnd, GWL_STYLE) & WS_CHILD) &&
        ((p->message == WM_SHOWWINDOW && p->wParam) || p->message == WM_DESTROY))
      s_pCurrent->events.push_back({Text(p->hwnd), p->message == WM_SHOWWINDOW, ::GetTickCount(), p->hwnd});
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
  }
  static inline COptWindowLog* s_pCurrent = NULL;
  HHOOK m_hHook;
};

std::string ItemText(HWND h, int nID) {
  char sz[256] = "";
  ::GetDlgItemTextA(h, nID, sz, sizeof sz);
  return sz;
}

// Answers every message box of the thread with OK and keeps its text.
struct COptPromptLog {
  std::vector<std::string> texts, captions;
  COptPromptLog() { m_pPrev = AfxSetPromptHook(Answer, this, &m_pPrevContext); }
  ~COptPromptLog() { AfxSetPromptHook(m_pPrev, m_pPrevContext); }
  static int Answer(const AFX_PROMPT& p, void* pContext) {
    if (p.nKind != AFX_PROMPT_MESSAGEBOX) return AFX_PROMPT_DEFAULT;
    COptPromptLog* self = static_cast<COptPromptLog*>(pContext);
    self->texts.push_back(p.lpszText);
    self->captions.push_back(p.lpszCaption ? p.lpszCaption : "");
    return IDOK;
  }
  AFX_PROMPT_HOOK m_pPrev = NULL;
  void* m_pPrevContext = NULL;
};

const char kOptDialogCaption[] = "Quorvane - 最適計画";
const char kOptBoxCaption[] = "最適計画処理";

struct OptDialogs : PassFixture {
  HMODULE m_hVelk = NULL;
  HINSTANCE m_hPrevious = NULL;
  void SetUp() override {
    PassFixture::SetUp();
    m_hVelk = ::LoadLibraryA("Velk7.dll");
    ASSERT_NE(m_hVelk, (HMODULE)NULL);
    m_hPrevious = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hVelk);
  }
  void TearDown() override {
    if (m_hPrevious != NULL) AfxSetResourceHandle(m_hPrevious);
  }
  void Settings(int nGenerations, int nPopulation, int nAutoSeconds) {
    host.SetParam("KP_OPTSCDWGTLST", "1");
    host.SetParam("KP_OPTSCDWGTLSTCNT", "1");
    host.SetParam("KP_OPTSCDWGTLSTAVE", "1");
    host.SetParam("KP_OPTSCDSDNRATIO", "0.5");
    host.SetParam("KP_OPTSCDGNRCNT", std::to_string(nGenerations).c_str());
    host.SetParam("KP_OPTSCDDNACNT", std::to_string(nPopulation).c_str());
    if (nAutoSeconds > 0) host.SetParam("KP_OPTAUTOOKCANCELTIME", std::to_string(nAutoSeconds).c_str());
  }
  std::string Jobs() {
    return std::string((const char*)host.Rows<_job>(), (size_t)host.Count<_job>() * sizeof(_job));
  }
  int Unassigned() {
    int n = 0;
    for (int i = 0; i < host.Count<_job>(); i++) n += host.Rows<_job>()[i].ASSIGNFLAG[0] != '1';
    return n;
  }
  // The plan tables a run starts from, kept and put back between two runs.
  struct Tables {
    std::vector<_job> jobs;
    std::vector<_assignresource> rows;
    std::vector<_resourceplan> plans;
    std::vector<_itemplan> items;
    std::vector<_lot> lots;
  };
  template <class T> void Take(std::vector<T>& v) { v.assign(host.Rows<T>(), host.Rows<T>() + host.Count<T>()); }
  template <class T> void Put(const std::vector<T>& v) {
    _velkslot& s = *plan.Slot<T>();
    ASSERT_LE((int)v.size(), s.nCapacity);
    if (!v.empty()) memcpy(s.pRecords, v.data(), v.size() * sizeof(T));
    s.nCount = (int)v.size();
  }
  Tables Save() {
    Tables t;
    Take(t.jobs), Take(t.rows), Take(t.plans), Take(t.items), Take(t.lots);
    return t;
  }
  void Restore(const Tables& t) { Put(t.jobs), Put(t.rows), Put(t.plans), Put(t.items), Put(t.lots); }
  // Every log file of a log folder.
  static std::string LogText(const std::string& folder) {
    std::string text;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((folder + "*.log").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return text;
    do
      text += ReadWholeFile(folder + fd.cFileName);
    while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return text;
  }
  static std::string Msg(UINT id) {
    CString s;
    s.LoadString(id);
    return (LPCSTR)s;
  }
};

}  // namespace

// Unattended through the export: with the automatic time 3 the dialog starts the run 3 s after
// it opens and closes 3 s after the run; the log has the run's start and end; JOB holds a valid
// plan, and a second run from the same tables leaves the same JOB table.
TEST_F(OptDialogs, ExportRunsUnattendedByItsTimers) {
  Settings(10, 20, 3);
  Build(kJsFt06);
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  const Tables start = Save();
  // The library keeps its logs under its own installation folder: a session of this process's
  // own, removed afterwards.
  VelkSetInstallFolderOverride("");
  const std::string dsn = "OPTDLG" + std::to_string(::GetCurrentProcessId());
  const std::string folder = std::string((LPCSTR)VelkGetInstallFolder()) + dsn + "\\";
  VelkSetInstallFolderOverride(root.Path().c_str());
  RemoveTree(folder);
  host.SetSession(dsn.c_str(), "OWNER", "JPN", "");
  typedef int(__stdcall * Export)(_velkmheader*, _velkdheader*);
  Export run = reinterpret_cast<Export>(::GetProcAddress(m_hVelk, "VelkOptimization"));
  ASSERT_NE(run, nullptr);
  // The host's main window owns the dialog and is disabled while it runs.
  HWND hHost = ::CreateWindowExA(0, "STATIC", "QvOptHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, NULL,
                                 NULL, NULL, NULL);
  ASSERT_NE(hHost, (HWND)NULL);
  ::SetActiveWindow(hHost);
  std::string jobs[2];
  for (int k = 0; k < 2; k++) {
    SCOPED_TRACE(k);
    Restore(start);
    host.SetFlags(1);
    COptWindowLog windows;
    HWND hOwner = NULL;
    BOOL bHostEnabled = TRUE;
    COptPumpWatch watch([&]() {
      if (g_pVelkOpt != NULL || hOwner != NULL) return;  // the library's own dialog only
      HWND h = ::FindWindowA(NULL, kOptDialogCaption);
      if (h == NULL) return;
      hOwner = ::GetWindow(h, GW_OWNER);
      bHostEnabled = ::IsWindowEnabled(hHost);
    });
    const bool bActive = ::GetActiveWindow() == hHost;
    EXPECT_EQ(run(host.Master(), host.Plan()), 0);
    if (bActive) {
      EXPECT_EQ(hOwner, hHost);
      EXPECT_FALSE(bHostEnabled);
    }
    EXPECT_TRUE(::IsWindowEnabled(hHost));
    const DWORD tOpen = windows.Tick(kOptDialogCaption, true, false);
    const DWORD tFirstBox = windows.Tick(kOptBoxCaption, true, false);
    const DWORD tLastBox = windows.Tick(kOptBoxCaption, false, true);
    const DWORD tClosed = windows.Tick(kOptDialogCaption, false, true);
    ASSERT_TRUE(tOpen && tFirstBox && tLastBox && tClosed);
    EXPECT_GE(tFirstBox - tOpen, 2800u);  // timer 1: 3 s (timers may fire a little early)
    EXPECT_LE(tFirstBox - tOpen, 6000u);
    EXPECT_GE(tClosed - tLastBox, 2800u);  // timer 2: 3 s after the run
    EXPECT_LE(tClosed - tLastBox, 6000u);
    EXPECT_EQ(CheckPlan(), "");
    EXPECT_EQ(Unassigned(), 0);
    jobs[k] = Jobs();
  }
  EXPECT_EQ(jobs[0], jobs[1]);
  ::DestroyWindow(hHost);
  const std::string log = LogText(folder + "OWNER\\JPN\\");
  RemoveTree(folder);
  EXPECT_NE(log.find(Msg(IDS_VELK_OPT_PRE_START)), std::string::npos);
  const std::string end = Msg(IDS_VELK_OPT_GA_END);
  EXPECT_NE(log.find(end.substr(0, end.find('['))), std::string::npos);
}

// An outside request (the control block's unattended byte set) runs the optimiser without
// its dialog and without the automatic timers: the export returns by itself with a valid
// plan, no window of the library appears, and the thread's queue is still served during the
// run. Should the dialog appear anyway it is cancelled, so the case fails instead of waiting.
TEST_F(OptDialogs, AnOutsideRequestRunsWithoutTheDialog) {
  Settings(10, 20, 0);
  Build(kJsFt06);
  PlanLots();
  ASSERT_EQ(CheckPlan(), "");
  typedef int(__stdcall * Export)(_velkmheader*, _velkdheader*);
  Export run = reinterpret_cast<Export>(::GetProcAddress(m_hVelk, "VelkOptimization"));
  ASSERT_NE(run, nullptr);
  HWND hHost = ::CreateWindowExA(0, "STATIC", "QvOptHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, NULL,
                                 NULL, NULL, NULL);
  ASSERT_NE(hHost, (HWND)NULL);
  ::SetActiveWindow(hHost);
  host.SetFlags(1);
  host.Master()->control.cUnattended = 1;
  COptWindowLog windows;
  int nPumped = 0;
  bool bDialog = false;
  COptPumpWatch watch([&]() {
    ++nPumped;
    HWND h = ::FindWindowA(NULL, kOptDialogCaption);
    if (h == NULL) return;
    bDialog = true;
    ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
  });
  ::PostMessageA(hHost, WM_APP + 7, 0, 0);  // served by the run's own pumping
  const DWORD t0 = ::GetTickCount();
  EXPECT_EQ(run(host.Master(), host.Plan()), 0);
  const DWORD nTook = ::GetTickCount() - t0;
  EXPECT_FALSE(bDialog);
  // A schedule parameter the optimiser cannot set makes it show a box to the planner: nobody
  // answers it in an outside request, so it is answered and the run goes on. A box that
  // appears anyway is closed here, so the case fails instead of waiting.
  _scheduleparam* pParams = host.Rows<_scheduleparam>();
  for (int i = 0; i < host.Count<_scheduleparam>(); i++)
    if (strcmp(pParams[i].NAME, "KP_PRISCDWGTDAN") == 0) strcpy(pParams[i].NAME, "KP_QVGONE");
  std::vector<std::string> boxes;
  COptPumpWatch boxWatch([&]() {
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
          char szClass[16] = "", szText[128] = "";
          ::GetClassNameA(h, szClass, sizeof szClass);
          ::GetWindowTextA(h, szText, sizeof szText);
          if (strcmp(szClass, "#32770") == 0 && ::IsWindowVisible(h) && strcmp(szText, kOptDialogCaption) != 0 &&
              strcmp(szText, kOptBoxCaption) != 0) {
            reinterpret_cast<std::vector<std::string>*>(l)->push_back(szText);
            ::PostMessageA(h, WM_COMMAND, IDOK, 0);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
  });
  const int nSecond = run(host.Master(), host.Plan());
  EXPECT_TRUE(nSecond == 0 || nSecond == -1) << nSecond;
  EXPECT_TRUE(boxes.empty()) << boxes.size() << " box(es) waited for an answer, the first: " << boxes[0];
  host.Master()->control.cUnattended = 0;
  EXPECT_EQ(windows.Tick(kOptDialogCaption, true, false), 0u);
  EXPECT_EQ(windows.Tick(kOptBoxCaption, true, false), 0u);
  EXPECT_GT(nPumped, 0) << "the queue was not served during the run";
  EXPECT_LT(nTook, 60000u);
  EXPECT_TRUE(::IsWindowEnabled(hHost));
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_EQ(Unassigned(), 0);
  ::DestroyWindow(hHost);
}

// Run by its button; Close during the run asks for a stop and the dialog stays until the run
// returns, then ends by itself; the best plan found is written back. A picture of the dialog
// is taken during the run, after 20 generations.
TEST_F(OptDialogs, CloseDuringTheRunEndsTheDialogWhenTheRunReturns) {
  Settings(40, 20, 0);
  for (const char* key : {"KP_OPTSCDWGTLT", "KP_OPTSCDWGTLTAVE", "KP_OPTSCDWGTLTDIFSGM", "KP_OPTSCDWGTTAI", "KP_OPTSCDWGTTAIAVE"})
    host.SetParam(key, "1");
  Build(kJsFt06);
  PlanLots();
  SimuDlg dlg;
  dlg.m_pMaster = host.Master();
  dlg.m_pPlan = host.Plan();
  HWND hDlg = NULL;
  bool bClosePosted = false, bPictured = false;
  int nGenerationAtClose = 0;
  size_t nEventsAtClose = 0;
  COptWindowLog windows;
  CDialogDriver driver;
  driver.Add([&](HWND h) {
    hDlg = h;
    EXPECT_EQ(Text(h), kOptDialogCaption);
    EXPECT_EQ(ItemText(h, IDC_VELK_OPT_GENERATIONS), "40");
    EXPECT_EQ(ItemText(h, IDC_VELK_OPT_POPULATION), "20");
    EXPECT_EQ(ItemText(h, IDC_VELK_OPT_MUTATION_RATE), "0.50");
    EXPECT_EQ(ItemText(h, IDC_VELK_OPT_WGT_DUEDATE), "1.00");
    EXPECT_EQ(ItemText(h, IDC_VELK_OPT_ELAPSED), "0:00");
    EXPECT_TRUE(Enabled(h, IDOK) && Enabled(h, IDCANCEL) && Enabled(h, IDC_VELK_OPT_SA_SETTINGS));
    EXPECT_FALSE(Enabled(h, IDC_VELK_OPT_ANNEALING));
    Click(h, IDOK);
  });
  COptPumpWatch watch([&]() {
    if (hDlg == NULL || !dlg.m_bRunningFlag || g_pVelkOpt == NULL) return;
    const int g = g_pVelkOpt->m_nGeneration;
    if (bClosePosted) return;
    if (g >= 20 && ItemText(hDlg, IDC_VELK_OPT_GENERATION) == "20" && !bPictured) {
      bPictured = true;
      EXPECT_FALSE(Enabled(hDlg, IDOK));
      EXPECT_FALSE(Enabled(hDlg, IDC_VELK_OPT_SA_SETTINGS));
      EXPECT_TRUE(Enabled(hDlg, IDCANCEL));
      // The elapsed time follows the machine's speed: left out of the picture.
      ::SetDlgItemTextA(hDlg, IDC_VELK_OPT_ELAPSED, "");
      QvImage image;
      ASSERT_TRUE(QvDrawWindow(hDlg, image, true));
      EXPECT_TRUE(QvMatchesGolden(image, std::string(QV_ENGINE_GOLDEN_DIR) + "dialog-optimise-run.bmp", 8, 60));
      nGenerationAtClose = g;
      nEventsAtClose = windows.events.size();
      bClosePosted = true;
      Click(hDlg, IDCANCEL);
    }
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(bPictured);
  EXPECT_EQ(nGenerationAtClose, 20);
  // After Close the run went on to its end (the closing progress box came and went), and only
  // then the dialog ended.
  std::string after;
  for (size_t i = nEventsAtClose; i < windows.events.size(); i++)
    after += (windows.events[i].hWnd == hDlg ? "dialog" : windows.events[i].caption == kOptBoxCaption ? "box" : "other") +
             std::string(windows.events[i].bShown ? "+ " : "- ");
  EXPECT_EQ(after.substr(0, 18), "box+ box- dialog- ");
  EXPECT_EQ(g_pVelkOpt, nullptr);  // deleted with the window
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_EQ(Unassigned(), 0);
}

// Close while a later variant's priority planning runs (a 3,000-job shop: the planning takes
// a while): between the planning's lots the dialog takes its own messages and nothing else,
// the planning stops at the next lot, the run ends without an evaluation, the dialog ends,
// and the host keeps the due-date variant's complete plan.
TEST_F(OptDialogs, CloseDuringAVariantsPlanningStopsItAtItsNextLot) {
  std::string shop = "300 10\n";
  unsigned int x = 4711;
  for (int j = 0; j < 300; j++)
    for (int k = 0; k < 10; k++) {
      x = x * 1103515245u + 12345u;
      shop += std::to_string((j + k * 3) % 10) + " " + std::to_string(5 + (x >> 16) % 40) + (k < 9 ? " " : "\n");
    }
  Settings(5, 8, 0);
  host.SetParam("KP_OPTSCDWGTLT", "1");  // a lead-time population: a second variant to plan
  Build(shop.c_str());
  PlanLots();
  SimuDlg dlg;
  dlg.m_pMaster = host.Master();
  dlg.m_pPlan = host.Plan();
  HWND hDlg = NULL, hOther = NULL;
  enum { kTick = 77 };
  bool bClosePosted = false, bOtherTakenInPlanning = false, bRunSeen = false, bClosedAfterRun = false;
  int nEvaluations = -1, nGeneration = -1;
  CDialogDriver driver;
  driver.Add([&](HWND h) {
    hDlg = h;
    // Another window of the thread with a message waiting, and a tick that keeps a message of
    // the dialog's own coming while the plannings run.
    hOther = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ::SetTimer(h, kTick, USER_TIMER_MINIMUM, NULL);
    g_pVelkOpt->m_nSeedPollMs = 0;  // the dialog asked at every step and lot of the planning
    Click(h, IDOK);
  });
  COptPumpWatch watch([&](const MSG& msg) {
    if (hDlg == NULL || g_pVelkOpt == NULL) return;
    nEvaluations = g_pVelkOpt->m_nEvaluations;  // as the run goes on: the last seen
    nGeneration = g_pVelkOpt->m_nGeneration;
    bRunSeen = bRunSeen || dlg.m_bRunningFlag;
    if (bRunSeen && !dlg.m_bRunningFlag && !bClosePosted && !bClosedAfterRun) {
      bClosedAfterRun = true;  // the close never came during a planning: end the dialog anyway
      Click(hDlg, IDCANCEL);
    }
    const bool bInPlanning = g_pVelkOpt->m_pPoll != NULL;
    if (bInPlanning && msg.hwnd == hOther) bOtherTakenInPlanning = true;
    if (!bInPlanning || bClosePosted || msg.hwnd != hDlg || msg.message != WM_TIMER || msg.wParam != kTick) return;
    ::KillTimer(hDlg, kTick);
    ::PostMessageA(hOther, WM_NULL, 0, 0);
    Click(hDlg, IDCANCEL);
    bClosePosted = true;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ::DestroyWindow(hOther);
  EXPECT_TRUE(bClosePosted);
  EXPECT_FALSE(bOtherTakenInPlanning);
  EXPECT_EQ(nEvaluations, 0);
  EXPECT_EQ(nGeneration, 0);
  EXPECT_EQ(g_pVelkOpt, nullptr);
  EXPECT_EQ(CheckPlan(), "");
  EXPECT_EQ(Unassigned(), 0);
}

// Apply checks the temperature (0.01 to 1.00), then the cycle (2 or more), then the count (10
// or more), and stores all three only when all pass; only Close ends the dialog.
TEST_F(OptDialogs, AnnealingSettingsCheckTheirBounds) {
  struct Case {
    const char *temperature, *cycle, *count;
    UINT nMessage;  // 0: accepted
  } cases[] = {
      {"1.00", "2", "10", 0},
      {"0.01", "100", "50", 0},
      {"1.01", "2", "10", IDS_VELK_OPT_BAD_TEMPERATURE},
      {"0.009", "2", "10", IDS_VELK_OPT_BAD_TEMPERATURE},
      {"abc", "2", "10", IDS_VELK_OPT_BAD_TEMPERATURE},  // not a number reads 0
      {"0.5", "1", "10", IDS_VELK_OPT_BAD_CYCLE},
      {"0.5", "x", "10", IDS_VELK_OPT_BAD_CYCLE},
      {"0.5", "2", "9", IDS_VELK_OPT_BAD_STEPS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.temperature + std::string(" ") + c.cycle + " " + c.count);
    COptPromptLog prompts;
    CSimuParam dlg;
    dlg.m_dTemperature = 0.25;
    dlg.m_nCycle = 7;
    dlg.m_nSteps = 33;
    std::string shown;
    bool bStillOpen = false;
    CDialogDriver driver;
    driver.Add([&](HWND h) {
      shown = ItemText(h, IDC_VELK_OPT_TEMPERATURE) + " " + ItemText(h, IDC_VELK_OPT_CYCLE) + " " +
              ItemText(h, IDC_VELK_OPT_STEPS);
      if (&c == &cases[0]) {
        EXPECT_EQ(Text(h), "SA設定変更");
        QvImage image;
        ASSERT_TRUE(QvDrawWindow(h, image, true));
        EXPECT_TRUE(QvMatchesGolden(image, std::string(QV_ENGINE_GOLDEN_DIR) + "dialog-anneal-settings.bmp", 8, 40));
      }
      ::SetDlgItemTextA(h, IDC_VELK_OPT_TEMPERATURE, c.temperature);
      ::SetDlgItemTextA(h, IDC_VELK_OPT_CYCLE, c.cycle);
      ::SetDlgItemTextA(h, IDC_VELK_OPT_STEPS, c.count);
      Click(h, IDOK);
      CDialogDriver::Next(h);
    });
    driver.Add([&](HWND h) {
      bStillOpen = ::IsWindowVisible(h) != FALSE;
      Click(h, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, "0.25 7 33");
    EXPECT_TRUE(bStillOpen);
    if (c.nMessage == 0) {
      EXPECT_TRUE(prompts.texts.empty());
      EXPECT_DOUBLE_EQ(dlg.m_dTemperature, atof(c.temperature));
      EXPECT_EQ(dlg.m_nCycle, atoi(c.cycle));
      EXPECT_EQ(dlg.m_nSteps, atoi(c.count));
    } else {
      ASSERT_EQ(prompts.texts.size(), 1u);
      EXPECT_EQ(prompts.texts[0], Msg(c.nMessage));
      EXPECT_EQ(prompts.captions[0], Msg(IDS_VELK_OPT_ANNEAL_CAPTION));
      EXPECT_DOUBLE_EQ(dlg.m_dTemperature, 0.25);
      EXPECT_EQ(dlg.m_nCycle, 7);
      EXPECT_EQ(dlg.m_nSteps, 33);
    }
  }
}

// The settings button hands the dialog's annealing settings to 3007 and takes back what Apply
// accepted; Run gives them to the optimiser. Close without Apply hands back what it was given.
TEST_F(OptDialogs, AnnealingSettingsRoundTripThroughTheDialog) {
  Settings(2, 4, 0);
  host.SetParam("KP_OPTSCDSATEMP", "0.3");
  host.SetParam("KP_OPTSCDSAINT", "4");
  host.SetParam("KP_OPTSCDSACNT", "12");
  Build(kPassShop);
  PlanLots();
  for (bool bApply : {false, true}) {
    SCOPED_TRACE(bApply);
    SimuDlg dlg;
    dlg.m_pMaster = host.Master();
    dlg.m_pPlan = host.Plan();
    std::string shown;
    double dSeenTemperature = 0;
    int nSeenCycle = 0, nSeenSteps = 0;
    HWND hMain = NULL;
    CDialogDriver driver;
    driver.Add([&](HWND h) {
      hMain = h;
      Click(h, IDC_VELK_OPT_SA_SETTINGS);
    });
    driver.Add([&](HWND h) {  // the settings dialog is shown
      shown = ItemText(h, IDC_VELK_OPT_TEMPERATURE) + " " + ItemText(h, IDC_VELK_OPT_CYCLE) + " " +
              ItemText(h, IDC_VELK_OPT_STEPS);
      ::SetDlgItemTextA(h, IDC_VELK_OPT_TEMPERATURE, "0.75");
      ::SetDlgItemTextA(h, IDC_VELK_OPT_CYCLE, "3");
      ::SetDlgItemTextA(h, IDC_VELK_OPT_STEPS, "15");
      if (bApply) Click(h, IDOK);
      Click(h, IDCANCEL);
      CDialogDriver::Next(hMain);
    });
    driver.Add([&](HWND h) {
      EXPECT_EQ(h, hMain);
      Click(h, IDOK);  // Run
    });
    // After the run the dialog waits for Close (no automatic close): Close once it returned.
    bool bWasRunning = false, bClosed = false;
    COptPumpWatch watch([&]() {
      if (g_pVelkOpt != NULL && dlg.m_bRunningFlag) {
        bWasRunning = true;
        dSeenTemperature = g_pVelkOpt->m_dTemperature;
        nSeenCycle = g_pVelkOpt->m_nAnnealCycle;
        nSeenSteps = g_pVelkOpt->m_nAnnealSteps;
      } else if (bWasRunning && !bClosed) {
        bClosed = true;
        EXPECT_FALSE(Enabled(hMain, IDOK));  // a dialog runs once
        Click(hMain, IDCANCEL);
      }
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, "0.30 4 12");
    EXPECT_DOUBLE_EQ(dSeenTemperature, bApply ? 0.75 : 0.3);
    EXPECT_EQ(nSeenCycle, bApply ? 3 : 4);
    EXPECT_EQ(nSeenSteps, bApply ? 15 : 12);
    EXPECT_DOUBLE_EQ(dlg.m_dTemperature, bApply ? 0.75 : 0.3);
  }
}

// The scales of the statistics: a term whose smallest value is 0.8 runs from 0.5, one at 0.3
// from 0.3; with one record the texts are written and no line is drawn; with two the lines
// stand where the scale puts them.
TEST_F(OptDialogs, StatisticsScalesAndLines) {
  Settings(10, 4, 0);
  Build(kPassShop);
  PlanLots();
  SimuDlg dlg;
  dlg.m_pMaster = host.Master();
  dlg.m_pPlan = host.Plan();
  CDialogDriver driver;
  driver.Add([&](HWND h) {
    CVelkOpt& o = *g_pVelkOpt;
    o.m_nGenerations = 10;
    auto record = [&](double total, double due, double lead) {
      COptValue* v = new COptValue;
      v->m_bValid = 1;
      v->m_dTotal = total;
      v->m_dTerm[0] = due;
      v->m_dTerm[1] = lead;
      for (int t = 2; t < OPT_TERMS; t++) v->m_dTerm[t] = 1.0;
      v->m_Figure[0][0] = 4;
      o.m_History.push_back(v);
    };
    for (int f = 0; f < OPT_FIGURES; f++) o.m_FigureMin[f] = 0, o.m_FigureMax[f] = 10;
    record(0.9, 0.8, 0.3);
    o.m_nGeneration = 1;
    dlg.ShowProgress();
    EXPECT_EQ(ItemText(h, IDC_VELK_OPT_GENERATION), "1");
    EXPECT_EQ(ItemText(h, 3082), "納期評価値 [0.800] [0.500 - 1.200]");
    EXPECT_EQ(ItemText(h, 3087).substr(ItemText(h, 3087).find("] [")), "] [0.300 - 1.200]");
    EXPECT_EQ(ItemText(h, 3100), "10");
    EXPECT_EQ(ItemText(h, 3103), "0");
    // One record: only the grids.
    const CSize sz = dlg.GraphSize(IDC_VELK_OPT_GRAPH_DUEDATE);
    HDC hdc = dlg.GraphDC(IDC_VELK_OPT_GRAPH_DUEDATE);
    ASSERT_NE(hdc, (HDC)NULL);
    auto redAt = [&](int x) {
      for (int y = 0; y < sz.cy; y++)
        if (::GetPixel(hdc, x, y) == RGB(255, 0, 0)) return y;
      return -1;
    };
    EXPECT_EQ(redAt(0), -1);
    record(0.95, 0.85, 0.4);
    o.m_nGeneration = 2;
    dlg.ShowProgress();
    // Figure 0 (red): 4 on a scale from 0 over 12 stands at height - 4 x height / 12.
    EXPECT_NEAR(redAt(0), sz.cy - 4 * sz.cy / 12, 1);
    // The black line of the due-date term: 0.8 on 0.5 .. 1.2.
    const int yBlack = (int)(sz.cy - (0.8 - 0.5) * sz.cy / 0.7);
    EXPECT_EQ(::GetPixel(hdc, 0, yBlack), RGB(0, 0, 0));
    o.m_History.FreeAll();
    Click(h, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The end-time timer (3) stops the run; the dialog then ends by itself. Timer 4 keeps the
// elapsed time as minutes and seconds.
TEST_F(OptDialogs, EndTimeStopsTheRunAndEndsTheDialog) {
  Settings(40, 20, 0);
  Build(kJsFt06);
  PlanLots();
  SimuDlg dlg;
  dlg.m_pMaster = host.Master();
  dlg.m_pPlan = host.Plan();
  HWND hDlg = NULL;
  int nGenerationAtEnd = 0, nLastGeneration = 0;
  std::string elapsed;
  CDialogDriver driver;
  driver.Add([&](HWND h) {
    hDlg = h;
    Click(h, IDOK);
  });
  // Posted after the elapsed-time timer: when it is taken, the timer has been handled.
  static const UINT kMarker = ::RegisterWindowMessageA("QvOptDialogTestElapsedMarker");
  COptPumpWatch watch([&]() {
    if (hDlg == NULL || g_pVelkOpt == NULL || !dlg.m_bRunningFlag) return;
    nLastGeneration = g_pVelkOpt->m_nGeneration;
    MSG msg;
    if (nGenerationAtEnd == 0 && nLastGeneration == 5) {
      nGenerationAtEnd = nLastGeneration;
      ::PostMessageA(hDlg, WM_TIMER, SimuDlg::TIMER_ELAPSED, 0);
      ::PostMessageA(hDlg, kMarker, 0, 0);
      ::PostMessageA(hDlg, WM_TIMER, SimuDlg::TIMER_END, 0);
    } else if (elapsed.empty() && ::PeekMessageA(&msg, hDlg, kMarker, kMarker, PM_NOREMOVE) == FALSE &&
               nGenerationAtEnd != 0) {
      elapsed = ItemText(hDlg, IDC_VELK_OPT_ELAPSED);
      char sz[16];
      snprintf(sz, sizeof sz, "%d:%02d", (int)(dlg.m_nElapsed / 60), (int)(dlg.m_nElapsed % 60));
      EXPECT_EQ(elapsed, sz);
    }
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(nGenerationAtEnd, 5);
  EXPECT_LE(nLastGeneration, 6);  // the generation under way finishes
  EXPECT_FALSE(elapsed.empty());
  EXPECT_EQ(CheckPlan(), "");
}
