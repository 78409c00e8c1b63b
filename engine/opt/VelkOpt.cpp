// VelkOpt.cpp - the optimiser object: its settings, the run with its two phases, the message
// pump and the end of the object (VelkOpt.h).
#include "VelkOpt.h"
#include "VelkOptRandom.h"
#include "VelkOptWorkers.h"
#include "VelkRes.h"
#include "VelkText.h"
#include <stdarg.h>
#include <stdlib.h>
#include <algorithm>
#include <time.h>

namespace {
// The largest finite double, so no finite figure lies above the starting minimum.
const double kFigureMinStart = 1.7976931348623157e308;
// Progress positions by place in the run, not by term; they lie between the 12 set before the
// first variant and the 48 set after the initial evaluation.
const int kPreSteps[OPT_TERMS] = {18, 24, 30, 36, 42};
// The order in which the variants run: due date, lead time, stay, set-up, outsourcing.
const int kVariantOrder[OPT_TERMS] = {CVelkOpt::TERM_DUEDATE, CVelkOpt::TERM_LEADTIME, CVelkOpt::TERM_STAY,
                                      CVelkOpt::TERM_SETUP, CVelkOpt::TERM_OUTSOURCING};
}  // namespace

CVelkOpt::CVelkOpt(_velkmheader* pMaster, _velkdheader* pPlan) : CVelkMrp(pMaster, pPlan) {
  for (int k = 0; k < OPT_FIGURES; k++) {
    m_FigureMin[k] = kFigureMinStart;
    m_FigureMax[k] = kOptTiny;
  }
  // The names are loaded by adding the term's index to the first message id, so the five ids must
  // stay consecutive and in term order.
  for (int t = 0; t < OPT_TERMS; t++)
    VelkCopyText(m_szTermName[t], (int)sizeof m_szTermName[t], LoadMessage(IDS_VELK_OPT_TERM_DUEDATE + (UINT)t, 0));
  VelkOptSeed(1);
  ReadSettings();
}

// The workers are released before the populations and the history are freed, and the schedule
// parameters are put back last.
CVelkOpt::~CVelkOpt() {
  m_pWorkers.reset();
  FreePopulations();
  m_History.FreeAll();
  RestoreScheduleParams();
}

double CVelkOpt::ParamNumber(const char* pszKey, double dDefault) const {
  CString v;
  if (!GetParam(pszKey, v)) return dDefault;
  double d = atof(v);
  // Only NaN differs from itself, and atof can return it for the text "nan"; for a text without a
  // leading number atof already gives 0.
  return d == d ? d : 0;  // a text that is no number reads as 0
}

// The default serves only a missing key: a text such as "abc" gives 0, and "12.7" gives 12.
int CVelkOpt::ParamInt(const char* pszKey, int nDefault) const {
  CString v;
  if (!GetParam(pszKey, v)) return nDefault;
  return atoi(v);
}

void CVelkOpt::ReadSettings() {
  struct W {
    const char* key;
    double* p;
  } weights[] = {{"KP_OPTSCDWGTLST", &m_dWgtDueDate},          {"KP_OPTSCDWGTLSTCNT", &m_dWgtDueDateCount},
                 {"KP_OPTSCDWGTLSTAVE", &m_dWgtDueDateAverage}, {"KP_OPTSCDWGTLSTSGM", &m_dWgtDueDateSigma},
                 {"KP_OPTSCDWGTLT", &m_dWgtLeadTime},           {"KP_OPTSCDWGTLTAVE", &m_dWgtLeadTimeAverage},
                 {"KP_OPTSCDWGTLTDIFSGM", &m_dWgtLeadTimeDiffSigma}, {"KP_OPTSCDWGTDAN", &m_dWgtSetup},
                 {"KP_OPTSCDWGTDANCNT", &m_dWgtSetupCount},     {"KP_OPTSCDWGTDANAVE", &m_dWgtSetupAverage},
                 {"KP_OPTSCDWGTDANDBLCNT", &m_dWgtSetupOverlap}, {"KP_OPTSCDWGTTAI", &m_dWgtStay},
                 {"KP_OPTSCDWGTTAIAVE", &m_dWgtStayAverage},     {"KP_OPTSCDWGTTAISGM", &m_dWgtStaySigma},
                 {"KP_OPTSCDWGTGAIMIN", &m_dWgtOutsourcingMin}, {"KP_OPTSCDWGTGAIMAX", &m_dWgtOutsourcingMax}};
  // Each member's present value is the default for its key, so a missing parameter leaves it as it
  // was.
  for (W& w : weights) {
    *w.p = ParamNumber(w.key, *w.p);
    // Negative weights would make the cumulative shares below fall instead of rise.
    if (*w.p < 0) *w.p = 0;
  }
  // Equal weights choose minimising. With a minimum weight of 1 and a maximum weight of 3 the flag
  // is 0 and the outsourcing term weighs 3.
  m_bMinimiseOutsourcing = m_dWgtOutsourcingMax <= m_dWgtOutsourcingMin ? 1 : 0;
  m_dWgtOutsourcing = m_bMinimiseOutsourcing ? m_dWgtOutsourcingMin : m_dWgtOutsourcingMax;
  // The order here fixes the index of each share in m_dTermCumulative; it differs from the order
  // in which the variants run.
  double* terms[OPT_TERMS] = {&m_dWgtDueDate, &m_dWgtLeadTime, &m_dWgtSetup, &m_dWgtStay, &m_dWgtOutsourcing};
  bool bAllZero = true;
  for (double* p : terms) bAllZero = bAllZero && *p == 0;
  // With no main weight set, the five terms count equally and the shares become 0.2, 0.4, 0.6, 0.8
  // and 1. The count, average and sigma weights are not touched.
  if (bAllZero)
    for (double* p : terms) *p = 1;
  m_nGenerations = ParamInt("KP_OPTSCDGNRCNT", m_nGenerations);
  m_nPopulation = ParamInt("KP_OPTSCDDNACNT", m_nPopulation);
  m_dMutationRate = ParamNumber("KP_OPTSCDSDNRATIO", m_dMutationRate);
  m_bAnnealing = ParamInt("KP_OPTSCDSAENB", m_bAnnealing) != 0 ? 1 : 0;
  m_nAnnealSteps = ParamInt("KP_OPTSCDSACNT", m_nAnnealSteps);
  m_nAnnealCycle = ParamInt("KP_OPTSCDSAINT", m_nAnnealCycle);
  if (m_nAnnealCycle < 1) m_nAnnealCycle = 100000;
  m_dTemperature = ParamNumber("KP_OPTSCDSATEMP", m_dTemperature);
  if (m_dTemperature <= 0) m_dTemperature = 0.01;
  m_dNumSpecInvalid = ParamNumber("KP_NUMSPECINVVALUE", m_dNumSpecInvalid);
  double u = 0;
  for (double* p : terms) u += *p;
  if (u == 0) u = 1;
  double c = 0;
  // Each entry is the sum of the weights so far over the total: weights 2, 1, 1, 0, 0 give 0.5,
  // 0.75, 1, 1.
  for (int t = 0; t < OPT_TERMS - 1; t++) {
    c += *terms[t];
    m_dTermCumulative[t] = c / u;
  }
  // Set outright, so that rounding in the sums cannot leave the last share just under 1.
  m_dTermCumulative[OPT_TERMS - 1] = 1.0;
  m_nAutoRunSeconds = ParamInt("KP_OPTAUTOOKCANCELTIME", 0);
  m_nEndMinutes = ParamInt("KP_OPTENDTIME", 0);
}

void CVelkOpt::FreePopulations() {
  for (COptValueList& p : m_Population) p.FreeAll();
}

CString CVelkOpt::Elapsed(time_t tStart) const {
  long long s = (long long)(time(NULL) - tStart);
  // A system clock set back during the run would give a negative time; it is shown as zero.
  if (s < 0) s = 0;
  CString fmt = const_cast<CVelkOpt*>(this)->LoadMessage(IDS_VELK_OPT_ELAPSED_FORMAT, 1);
  CString h, m, sec;
  // Hours wrap after a day: 90061 seconds give 1, 1 and 1, the full day being dropped.
  h.Format("%d", (int)(s / 3600 % 24));
  m.Format("%d", (int)(s / 60 % 60));
  sec.Format("%d", (int)(s % 60));
  fmt.Replace("%H", h);
  fmt.Replace("%M", m);
  fmt.Replace("%S", sec);
  return fmt;
}

// The arguments must match the placeholders of the loaded message in number and type, as the
// compiler cannot check them. A CString is passed with an LPCSTR cast.
void CVelkOpt::StatusLog(UINT nId, ...) {
  if (m_bMakingAhead) return;  // the generation that makes the child again writes it (O7)
  va_list args;
  va_start(args, nId);
  WriteLogV(LoadMessage(nId, 0), args);
  va_end(args);
}

void CVelkOpt::Progress(int nPos) {
  if (m_pDialog) m_pDialog->SetProgressPos(nPos);
}

bool CVelkOpt::TimeUp() const {
  // A limit of zero or less means none. The unsigned subtraction stays right when the tick count
  // wraps, after about 49.7 days, as long as the run itself is shorter than that.
  return m_dStopAfterSeconds > 0 && (GetTickCount() - (DWORD)m_nRunTick) / 1000.0 >= m_dStopAfterSeconds;
}

// Every queued message of the thread is dispatched. A WM_QUIT met here is posted again for
// the thread's own loop, and the run stops: the program is being closed.
void CVelkOpt::PumpMessages() {
  MSG msg;
  while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage((int)msg.wParam);
      m_bRunning = 0;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // Checked after dispatching, so a handler that takes long can itself use up the limit.
  if (TimeUp()) m_bRunning = 0;
  if (m_pDialog) m_pDialog->AfterPump(*this);
  // Taken at the end, so the time spent in handlers does not count towards the next interval.
  m_tLastPump = GetTickCount64();
}

void CVelkOpt::PumpMessagesWhenDue() {
  // A negative interval is raised to 0, which pumps on every call; cast directly to unsigned it
  // would become huge and the pump would never be due.
  if (GetTickCount64() - m_tLastPump >= (ULONGLONG)std::max(m_nStepPumpMs, 0)) {
    PumpMessages();
    return;
  }
  // Between pumps the time limit and the dialog's hook are still served, so a stop does not wait
  // for the next pump.
  if (TimeUp()) m_bRunning = 0;
  if (m_pDialog) m_pDialog->AfterPump(*this);
}

// Plans once, prepares the data, seeds and evaluates a population per variant, then runs the
// genetic algorithm. A stop by the user or the time limit returns 0 like a finished run; -1 means
// that a step failed.
int CVelkOpt::Run() {
  m_nRunTick = GetTickCount();
  m_nEvaluations = 0;
  m_bSeedPlanned = false;
  COptObserver* d = m_pDialog;
  // Each return before the genetic phase must call this, or the progress display stays open.
  auto close = [d]() {
    if (d) d->CloseProgress();
  };
  if (d) d->OpenProgress(true);
  time_t tStart = time(NULL);
  m_nOperation = 0;
  StatusLog(IDS_VELK_OPT_PRE_START);
  if (d) d->SetProgressText(LoadMessage(IDS_VELK_OPT_PRE_TEXT, 1));
  Progress(0);
  PumpMessages();
  if (RunMrp(0) != 0) {
    close();
    return -1;
  }
  PumpMessages();
  Progress(6);
  PumpMessages();
  if (PrepareData() != 0) {
    close();
    return -1;
  }
  ComputePopulationSizes();
  Progress(12);
  PumpMessages();
  for (int v = 0; v < OPT_TERMS; v++) {
    // A stop requested earlier is not looked at for the first variant, only from the second on.
    if (v > 0 && !m_bRunning) {
      close();
      return 0;
    }
    // Zero means seeded, a positive value stopped and a negative one failed; both of the latter
    // restore the schedule parameters before leaving.
    const int nSeeded = SeedPopulation(kVariantOrder[v]);
    if (nSeeded != 0) {
      close();
      RestoreScheduleParams();
      return nSeeded > 0 ? 0 : -1;  // stopped half-way: the last complete planning stays (O6)
    }
    Progress(kPreSteps[v]);
    PumpMessages();
  }
  if (!m_bRunning) {
    close();
    return 0;
  }
  if (d) d->SetProgressText(LoadMessage(IDS_VELK_OPT_INITIAL_TEXT, 1));
  PumpMessages();
  int r = EvaluateInitialPopulations();
  if (r != 0) {
    close();
    // Here -2 is the stopped case and becomes 0; other nonzero results count as failures.
    return r == -2 ? 0 : -1;
  }
  StatusLog(IDS_VELK_OPT_PRE_END, (LPCSTR)Elapsed(tStart));
  Progress(48);
  close();
  // Restarted, so the closing message gives the time of the genetic phase alone.
  tStart = time(NULL);
  StatusLog(IDS_VELK_OPT_GA_START);
  RunGeneticAlgorithm();
  StatusLog(IDS_VELK_OPT_GA_END, (LPCSTR)Elapsed(tStart));
  return 0;
}
