// The optimiser's dialog on a planned factory, the way a planner uses it: the data source is
// loaded and planned (data creation, then the assignment, as the planning driver does), the
// optimiser is opened with its dialog, 実行 is pressed, and then
//   1. the run is left alone: the time from 実行 to its end (its generations done, or the data
//      source's end time KP_OPTENDTIME, in minutes, reached), then 閉じる;
//   2. a second run is closed with 閉じる the given seconds into it (half the first run's time
//      when none is given): the time from the click to the dialog hidden (the run stops, the
//      best plan is written back, the dialog ends), and to the engine's return to its caller
//      (the run's memory freed).
//   bench_optimiser_close <data source> [-close <seconds before 閉じる>] [-generations <count>]
// -generations sets the optimiser's generation count (KP_OPTSCDGNRCNT), so that a run can be
// made to last until its end time.
// The clicks are posted from another thread at their time, as a planner's click reaches the
// dialog whenever the run next takes its messages. Prints figures only (in ASCII: the
// program's texts are code page 932); the exit code is 1 when the factory could not be
// loaded or planned.
#include <afxwin.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <thread>

#include "QvPlanRun.h"

namespace {

void Click(HWND hDlg, int nID) {
  ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nID));
}

// Watches one optimiser run of the calling thread: presses 実行 once the dialog is shown and
// 閉じる the given seconds later from a thread of its own, or (without a time) once the run has
// ended; notes when the run ended and when the dialog was hidden.
class CRunWatch {
public:
  explicit CRunWatch(double dCloseAfter) : m_dCloseAfter(dCloseAfter) {
    s_pCurrent = this;
    m_hQuit = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROCRET, Proc, NULL, ::GetCurrentThreadId());
  }
  ~CRunWatch() {
    ::UnhookWindowsHookEx(m_hHook);
    ::SetEvent(m_hQuit);
    if (m_closer.joinable()) m_closer.join();
    ::CloseHandle(m_hQuit);
    s_pCurrent = NULL;
  }
  double tRun = 0, tEnded = 0, tHidden = 0;
  std::atomic<double> tClick{0};

private:
  static LRESULT CALLBACK Proc(int nCode, WPARAM wParam, LPARAM lParam) {
    const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && s_pCurrent != NULL) s_pCurrent->Seen(*p);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
  }
  void Seen(const CWPRETSTRUCT& m) {
    if (m_hDlg == NULL) {
      // The first top-level window the run shows is the optimiser's dialog.
      if (m.message != WM_SHOWWINDOW || !m.wParam || (::GetWindowLongA(m.hwnd, GWL_STYLE) & WS_CHILD)) return;
      m_hDlg = m.hwnd;
      tRun = QvPlanSeconds();
      Click(m_hDlg, IDOK);
      if (m_dCloseAfter > 0) m_closer = std::thread([this]() { CloseLater(); });
      return;
    }
    // The run starts when 実行 is disabled, and has ended (the optimiser returned) when the
    // dialog's modal loop next goes idle; a run left alone is then closed.
    if (m.message == WM_ENABLE && !m.wParam && m.hwnd == ::GetDlgItem(m_hDlg, IDOK)) m_bRunning = true;
    if (m.message == WM_KICKIDLE && m.hwnd == m_hDlg && m_bRunning && tEnded == 0) {
      tEnded = QvPlanSeconds();
      if (m_dCloseAfter <= 0) Click(m_hDlg, IDCANCEL);
    }
    if (m.hwnd != m_hDlg || tHidden != 0) return;
    const bool bHidden = (m.message == WM_SHOWWINDOW && !m.wParam) || m.message == WM_DESTROY ||
                         (m.message == WM_WINDOWPOSCHANGED &&
                          (reinterpret_cast<const WINDOWPOS*>(m.lParam)->flags & SWP_HIDEWINDOW));
    if (bHidden) tHidden = QvPlanSeconds();
  }
  void CloseLater() {
    if (::WaitForSingleObject(m_hQuit, static_cast<DWORD>(m_dCloseAfter * 1000)) != WAIT_TIMEOUT) return;
    tClick = QvPlanSeconds();
    Click(m_hDlg, IDCANCEL);
  }
  static inline CRunWatch* s_pCurrent = NULL;
  double m_dCloseAfter;
  HWND m_hDlg = NULL;
  bool m_bRunning = false;
  HANDLE m_hQuit;
  HHOOK m_hHook;
  std::thread m_closer;
};

typedef int(__stdcall* Export)(_velkmheader*, _velkdheader*);

}  // namespace

int main(int argc, char** argv) {
  double dCloseAfter = 0;
  const char* pszGenerations = nullptr;
  for (int a = 2; a + 1 < argc; a += 2) {
    if (strcmp(argv[a], "-close") == 0) dCloseAfter = atof(argv[a + 1]);
    else if (strcmp(argv[a], "-generations") == 0) pszGenerations = argv[a + 1];
  }
  if (argc < 2 || argc % 2 != 0 || dCloseAfter < 0) {
    fprintf(stderr, "usage: bench_optimiser_close <data source> [-close <seconds>] [-generations <count>]\n");
    return 2;
  }
  AfxSetPromptHook(QvPlanAnswerPrompt, nullptr);  // nobody sits at the bench
  QvLogon logon;
  logon.strDataSource = argv[1];
  logon.strUser = "planner";
  CQvPlanStore store;
  CQvEngine engine;
  CString strError;
  if (!store.Open(logon, nullptr, strError) || !store.Load(strError) || !engine.Bind(strError)) {
    fprintf(stderr, "bench_optimiser_close: %s\n", (LPCSTR)strError);
    return 1;
  }
  _velkmheader* m = store.Master();
  _velkdheader* d = store.Plan();
  m->control.nFlags |= QV_FLAG_DATACHANGED;  // freshly loaded tables
  engine.SetupResume(m, d);
  double t = QvPlanSeconds();
  if (engine.JobDataCreate(m, d) != 0 || engine.Assign(m, d) != 0) {
    fprintf(stderr, "bench_optimiser_close: the factory was not planned\n");
    return 1;
  }
  const QvPlanSummary s = QvPlanSummarise(m, d);
  printf("planned: %d jobs (%d assigned) in %.1f s\n", s.nJobs, s.nAssignedJobs, QvPlanSeconds() - t);
  // A reference of its own that is never released: freeing the library after its dialog ran
  // ended this process with a fault at its exit (the program itself never frees it).
  const Export pfnOptimise = reinterpret_cast<Export>(::GetProcAddress(::LoadLibraryA("Velk7.dll"), "VelkOptimization"));
  if (pfnOptimise == nullptr) {
    fprintf(stderr, "bench_optimiser_close: the engine library has no VelkOptimization\n");
    return 1;
  }
  if (pszGenerations != nullptr && !QvSetUserParam(m, logon.strUser, "KP_OPTSCDGNRCNT", pszGenerations)) {
    fprintf(stderr, "bench_optimiser_close: the factory has no KP_OPTSCDGNRCNT for %s\n", (LPCSTR)logon.strUser);
    return 1;
  }
  m->control.cUnattended = 0;  // a planner at the screen: the optimiser opens its dialog
  double dRun = 0;
  {
    CRunWatch w(0);
    pfnOptimise(m, d);
    if (w.tRun == 0 || w.tHidden == 0) {
      fprintf(stderr, "bench_optimiser_close: the optimiser's dialog did not open or did not end\n");
      return 1;
    }
    // A run stopped by its end time ends the dialog itself; one that did its generations
    // leaves it open.
    const bool bEndTime = w.tEnded == 0;
    dRun = (bEndTime ? w.tHidden : w.tEnded) - w.tRun;
    printf("end time: a run left alone %s %.1f s after the click on Run\n",
           bEndTime ? "was stopped by its end time and the dialog hidden" : "did its generations in", dRun);
  }
  {
    CRunWatch w(dCloseAfter > 0 ? dCloseAfter : dRun / 2);
    pfnOptimise(m, d);
    const double tReturned = QvPlanSeconds();
    if (w.tClick == 0 || w.tHidden == 0 || (w.tEnded != 0 && w.tEnded < w.tClick))
      printf("close: the run ended before the click\n");
    else
      printf("close: pressed %.1f s into the run, dialog hidden %.0f ms later, the engine back %.0f ms later\n",
             w.tClick - w.tRun, (w.tHidden - w.tClick) * 1000, (tReturned - w.tClick) * 1000);
  }
  fflush(stdout);
  return 0;
}
