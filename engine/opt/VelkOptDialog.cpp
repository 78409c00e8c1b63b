// VelkOptDialog.cpp - the optimisation dialog: settings, the run with its timers, and the
// statistics of the best plan with six graphs (VelkOptDialog.h).
#include "VelkOptDialog.h"
#include "VelkRes.h"
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <time.h>

// Shows the optimiser's settings, runs it once on the window's own thread and draws its history as
// six graphs. OnInitDialog creates the optimiser behind g_pVelkOpt, which the dialog owns until
// OnDestroy deletes it, and one memory bitmap per graph. OnOK hands the dialog over as observer
// and calls Run; messages pumped meanwhile reach the timers and OnCancel, which stop the run only
// by setting m_bRunning to 0. A reported generation is drawn into the bitmaps by ShowProgress, and
// the paint handlers copy them to the screen.
CVelkOpt* g_pVelkOpt = NULL;

namespace {
// DrawGraphLine picks its pen by comparing with these values, so a new colour needs a pen of its
// own there or it comes out black.
const COLORREF kSimuRed = RGB(255, 0, 0), kSimuGreen = RGB(0, 255, 0), kSimuBlue = RGB(0, 0, 255),
               kSimuBlack = RGB(0, 0, 0);
// The position in this table is the graph index g used for the bitmaps, the sizes and kSimuTerms.
const int kSimuFrames[SimuDlg::GRAPHS] = {IDC_VELK_OPT_GRAPH_TOTAL, IDC_VELK_OPT_GRAPH_DUEDATE,
                                          IDC_VELK_OPT_GRAPH_LEADTIME, IDC_VELK_OPT_GRAPH_SETUP,
                                          IDC_VELK_OPT_GRAPH_STAY, IDC_VELK_OPT_GRAPH_OUTSOURCING};
// The black line of each graph: its term (-1 the total), text control and format.
const struct SimuTermText {
  // Entry g describes graph g, so the rows keep the order of kSimuFrames. Because the total is -1,
  // the scale arrays are indexed with nTerm + 1.
  int nTerm, nID;
  UINT nFormat;
} kSimuTerms[SimuDlg::GRAPHS] = {{-1, 3080, IDS_VELK_OPT_SHOW_TOTAL},    {0, 3082, IDS_VELK_OPT_SHOW_DUEDATE},
                                 {1, 3087, IDS_VELK_OPT_SHOW_LEADTIME},  {2, 3091, IDS_VELK_OPT_SHOW_SETUP},
                                 {3, 3095, IDS_VELK_OPT_SHOW_STAY},      {4, 3098, IDS_VELK_OPT_SHOW_OUTSOURCING}};
// The coloured lines: figure, graph, colour, its text, maximum and minimum controls, format.
const struct SimuFigureLine {
  // nFigure indexes m_Figure, m_FigureMin and m_FigureMax; nGraph indexes kSimuFrames, so several
  // lines can share one graph.
  int nFigure, nGraph;
  COLORREF colour;
  int nText, nMax, nMin;
  UINT nFormat;
} kSimuFigures[OPT_FIGURES] = {
    {0, 1, kSimuRed, 3083, 3100, 3103, IDS_VELK_OPT_SHOW_LATE_COUNT},
    {1, 1, kSimuGreen, 3084, 3101, 3104, IDS_VELK_OPT_SHOW_SLACK_AVERAGE},
    {2, 1, kSimuBlue, 3085, 3102, 3105, IDS_VELK_OPT_SHOW_SLACK_SIGMA},
    {3, 2, kSimuRed, 3088, 3106, 3109, IDS_VELK_OPT_SHOW_LT_AVERAGE},
    {4, 2, kSimuBlue, 3090, 3108, 3111, IDS_VELK_OPT_SHOW_LT_DIFF_SIGMA},
    {5, 3, kSimuRed, 3092, 3112, 3115, IDS_VELK_OPT_SHOW_SETUP_COUNT},
    {6, 3, kSimuGreen, 3093, 3113, 3116, IDS_VELK_OPT_SHOW_SETUP_AVERAGE},
    {7, 3, kSimuBlue, 3094, 3114, 3117, IDS_VELK_OPT_SHOW_SETUP_OVERLAP},
    {8, 4, kSimuRed, 3096, 3118, 3122, IDS_VELK_OPT_SHOW_STAY_AVERAGE},
    {9, 4, kSimuGreen, 3097, 3119, 3123, IDS_VELK_OPT_SHOW_STAY_SIGMA},
    {10, 5, kSimuRed, 3099, 3124, 3129, IDS_VELK_OPT_SHOW_OUTSOURCED}};
// Text colours of the statistics (WM_CTLCOLOR).
const int kSimuBlackTexts[] = {3080, 3082, 3087, 3091, 3095, 3098};
// The colour tables repeat the control numbers of kSimuTerms and kSimuFigures: a control added
// there but not here keeps the default text colour and no longer matches its line.
const int kSimuRedTexts[] = {3083, 3088, 3092, 3096, 3099, 3100, 3103, 3106, 3109, 3112, 3115, 3118, 3122, 3124, 3129};
const int kSimuGreenTexts[] = {3084, 3093, 3097, 3101, 3104, 3113, 3116, 3119, 3123};
const int kSimuBlueTexts[] = {3085, 3090, 3094, 3102, 3105, 3108, 3111, 3114, 3117};

template <size_t N> bool SimuIn(const int (&ids)[N], int nID) {
  for (int id : ids)
    if (id == nID) return true;
  return false;
}

double SimuTermValue(const COptValue& v, int nTerm) { return nTerm < 0 ? v.m_dTotal : v.m_dTerm[nTerm]; }

// A range that can be divided by (invariant S4).
double SimuRange(double d) { return d > 0 && isfinite(d) ? d : 1.0; }
}  // namespace

// The buffer must hold at least 256 bytes whatever the text, since the last of them is written
// each time. Longer texts are cut to 255 characters.
void SimuFormat(char* pszBuffer, const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  vsnprintf(pszBuffer, 256, pszFormat, args);
  va_end(args);
  pszBuffer[255] = '\0';
}

BEGIN_MESSAGE_MAP(SimuDlg, CDialog)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_TIMER()
  ON_WM_DRAWITEM()
  ON_BN_CLICKED(IDC_VELK_OPT_SA_SETTINGS, OnSaSettings)
END_MESSAGE_MAP()

SimuDlg::SimuDlg(CWnd* pParent) : CDialog(IDD_VELK_OPT, pParent) {}

SimuDlg::~SimuDlg() { CloseProgress(); }

CString SimuDlg::LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Does nothing without a window, so the settings and statistics can be written before creation or
// after destruction.
void SimuDlg::SetItemText(int nID, const char* pszText) {
  if (m_hWnd != NULL) ::SetDlgItemTextA(m_hWnd, nID, pszText);
}

void SimuDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Check works on an int, so the flag passes through nCheck and is written back only when the
  // controls are being read.
  int nCheck = m_bAnnealing ? 1 : 0;
  DDX_Check(pDX, IDC_VELK_OPT_ANNEALING, nCheck);
  if (pDX->m_bSaveAndValidate) m_bAnnealing = nCheck != 0;
  DDX_Text(pDX, IDC_VELK_OPT_MUTATION_TEXT, m_strMutation);
  DDX_Text(pDX, IDC_VELK_OPT_ANNEAL_TEXT, m_strAnneal);
}

int SimuDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  m_penLine.CreatePen(PS_SOLID, 2, kSimuBlack);
  m_penRed.CreatePen(PS_SOLID, 1, kSimuRed);
  m_penGreen.CreatePen(PS_SOLID, 1, kSimuGreen);
  m_penBlue.CreatePen(PS_SOLID, 1, kSimuBlue);
  m_penGrid.CreatePen(PS_DOT, 1, kSimuBlack);
  m_brMenu.CreateSolidBrush(::GetSysColor(COLOR_MENU));
  return 0;
}

BOOL SimuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // An optimiser left from an earlier dialog goes first. The new one must exist before
  // ShowSettings and LoadAnnealSettings, which use the pointer without testing it.
  delete g_pVelkOpt;
  g_pVelkOpt = new CVelkOpt(m_pMaster, m_pPlan);
  if (!m_strLogFile.IsEmpty()) g_pVelkOpt->SetLogFileName(m_strLogFile);
  g_pVelkOpt->m_nRunMode = VELK_MODE_OPTIMISE;
  g_pVelkOpt->m_nLogCategory = VELK_CAT_OPTIMISE;
  g_pVelkOpt->m_nOperation = VELK_OP_ASSIGN;
  ShowSettings();
  LoadAnnealSettings();
  char sz[256];
  SimuFormat(sz, "%d:%02d", 0, 0);
  SetItemText(IDC_VELK_OPT_ELAPSED, sz);
  g_pVelkOpt->m_bRunning = 1;
  m_bRunningFlag = FALSE;
  for (int id : {IDOK, IDCANCEL, IDC_VELK_OPT_SA_SETTINGS}) ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
  for (int g = 0; g < GRAPHS; g++) {
    HWND hFrame = ::GetDlgItem(m_hWnd, kSimuFrames[g]);
    RECT rc = {0, 0, 0, 0};
    if (hFrame != NULL) ::GetClientRect(hFrame, &rc);
    // At least 1 by 1, so a missing or empty frame still gets a valid bitmap.
    m_sizeGraph[g] = CSize(rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1);
    HDC hFrameDC = ::GetDC(hFrame);
    m_hdcGraph[g] = ::CreateCompatibleDC(hFrameDC);
    // Made from the frame's DC, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // a bitmap compatible with it would lose the line colours.
    m_hbmGraph[g] = ::CreateCompatibleBitmap(hFrameDC, m_sizeGraph[g].cx, m_sizeGraph[g].cy);
    ::ReleaseDC(hFrame, hFrameDC);
    // The DC's first bitmap is kept because OnDestroy must select it again before the graph's
    // bitmap can be deleted.
    m_hOldBitmap[g] = ::SelectObject(m_hdcGraph[g], m_hbmGraph[g]);
  }
  // A new bitmap has undefined contents, so background and grid are drawn before the first paint
  // can copy it.
  ClearGraphs();
  // Unattended start: when the timer fires, OnTimer calls OnOK as if Run had been pressed.
  if (g_pVelkOpt->m_nAutoRunSeconds > 0) SetTimer(TIMER_START, (UINT)g_pVelkOpt->m_nAutoRunSeconds * 1000u, NULL);
  return TRUE;
}

void SimuDlg::ShowSettings() {
  const CVelkOpt& o = *g_pVelkOpt;
  char sz[256];
  SimuFormat(sz, "%d", o.m_nGenerations);
  SetItemText(IDC_VELK_OPT_GENERATIONS, sz);
  SimuFormat(sz, "%d", o.m_nPopulation);
  SetItemText(IDC_VELK_OPT_POPULATION, sz);
  SimuFormat(sz, "%.2f", o.m_dMutationRate);
  SetItemText(IDC_VELK_OPT_MUTATION_RATE, sz);
  m_bAnnealing = o.m_bAnnealing ? TRUE : FALSE;
  const struct {
    int nID;
    double d;
  } weights[] = {{IDC_VELK_OPT_WGT_DUEDATE, o.m_dWgtDueDate},
                 {IDC_VELK_OPT_WGT_LEADTIME, o.m_dWgtLeadTime},
                 {IDC_VELK_OPT_WGT_SETUP, o.m_dWgtSetup},
                 {IDC_VELK_OPT_WGT_STAY, o.m_dWgtStay},
                 {IDC_VELK_OPT_WGT_OUTSOURCING, o.m_dWgtOutsourcing}};
  for (const auto& w : weights) {
    SimuFormat(sz, "%.2f", w.d);
    SetItemText(w.nID, sz);
  }
  // The format comes from the string resources, so its conversions must match these arguments in
  // number, type and order; the compiler cannot check it.
  SimuFormat(sz, LoadText(IDS_VELK_OPT_INNER_DUEDATE), o.m_dWgtDueDateCount, o.m_dWgtDueDateAverage,
             o.m_dWgtDueDateSigma);
  SetItemText(IDC_VELK_OPT_INNER_DUEDATE, sz);
  SimuFormat(sz, LoadText(IDS_VELK_OPT_INNER_LEADTIME), o.m_dWgtLeadTimeAverage, o.m_dWgtLeadTimeDiffSigma);
  SetItemText(IDC_VELK_OPT_INNER_LEADTIME, sz);
  SimuFormat(sz, LoadText(IDS_VELK_OPT_INNER_SETUP), o.m_dWgtSetupCount, o.m_dWgtSetupAverage, o.m_dWgtSetupOverlap);
  SetItemText(IDC_VELK_OPT_INNER_SETUP, sz);
  SimuFormat(sz, LoadText(IDS_VELK_OPT_INNER_STAY), o.m_dWgtStayAverage, o.m_dWgtStaySigma);
  SetItemText(IDC_VELK_OPT_INNER_STAY, sz);
  SetItemText(IDC_VELK_OPT_OUTSOURCING_DIR,
              LoadText(o.m_bMinimiseOutsourcing ? IDS_VELK_OPT_MINIMISE : IDS_VELK_OPT_MAXIMISE));
  // Carries the annealing check box and the two status texts to their controls through
  // DoDataExchange; the other values were set directly above.
  if (m_hWnd != NULL) UpdateData(FALSE);
}

// The dialog works on copies of the three annealing values: OnSaSettings edits them, and OnOK
// writes them to the optimiser just before the run.
void SimuDlg::LoadAnnealSettings() {
  m_dTemperature = g_pVelkOpt->m_dTemperature;
  m_nCycle = g_pVelkOpt->m_nAnnealCycle;
  m_nSteps = g_pVelkOpt->m_nAnnealSteps;
}

// Run: the optimiser once, synchronously; the timers and Close act through its pumping.
void SimuDlg::OnOK() {
  if (m_bRan || g_pVelkOpt == NULL) return;  // invariant S1 (Enter or a late timer)
  // Set before anything else and not cleared here afterwards, so an OnOK arriving through the pump
  // during the run returns at once instead of starting a second one.
  m_bRan = TRUE;
  CVelkOpt& o = *g_pVelkOpt;
  if (o.m_nAutoRunSeconds > 0) KillTimer(TIMER_START);
  if (o.m_nEndMinutes > 0) SetTimer(TIMER_END, (UINT)o.m_nEndMinutes * 60000u, NULL);
  m_tStart = time(NULL);
  SetTimer(TIMER_ELAPSED, 1000, NULL);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VELK_OPT_SA_SETTINGS), FALSE);
  o.m_dTemperature = m_dTemperature;
  o.m_nAnnealSteps = m_nSteps;
  // At least 1, because the cycle is used as a divisor, for instance in ShowProgress.
  o.m_nAnnealCycle = m_nCycle > 0 ? m_nCycle : 1;
  // Two flags: m_bRunning is the stop request the optimiser looks at, m_bRunningFlag tells
  // OnCancel that Run is still on the stack.
  o.m_bRunning = 1;
  m_bRunningFlag = TRUE;
  o.m_pDialog = this;
  o.Run();
  // The observer is set for the length of Run only, so the optimiser holds no pointer to the
  // dialog after it.
  o.m_pDialog = NULL;
  CloseProgress();
  m_bRunningFlag = FALSE;
  KillTimer(TIMER_ELAPSED);
  // m_bRunning at 0 means the run was stopped by Close or the end timer, and the dialog closes.
  // Otherwise it stays open with the results, in an unattended run until TIMER_CLOSE fires.
  if (!o.m_bRunning)
    EndDialog(IDCANCEL);
  else if (o.m_nAutoRunSeconds > 0)
    SetTimer(TIMER_CLOSE, (UINT)o.m_nAutoRunSeconds * 1000u, NULL);
}

// Reached from the Close button, from TIMER_CLOSE and through the pump during a run. The elapsed
// clock stops at once in each case, even while the run is still ending.
void SimuDlg::OnCancel() {
  if (g_pVelkOpt != NULL && g_pVelkOpt->m_nAutoRunSeconds > 0) KillTimer(TIMER_CLOSE);
  KillTimer(TIMER_ELAPSED);
  if (!m_bRunningFlag) {
    EndDialog(IDCANCEL);
    return;
  }
  // The dialog must not end here: Run is still working and goes on reporting to this window.
  g_pVelkOpt->m_bRunning = 0;  // the run stops at its next check; OnOK then ends the dialog
}

void SimuDlg::ElapsedText() {
  m_nElapsed = (long long)(time(NULL) - m_tStart);
  // time() follows the system clock, so setting that back during the run would give a negative
  // time.
  if (m_nElapsed < 0) m_nElapsed = 0;
  char sz[256];
  // Minutes are not split into hours: 3725 seconds show as 62:05.
  SimuFormat(sz, "%d:%02d", (int)(m_nElapsed / 60), (int)(m_nElapsed % 60));
  SetItemText(IDC_VELK_OPT_ELAPSED, sz);
}

void SimuDlg::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TIMER_START:
      OnOK();
      break;
    case TIMER_CLOSE:
      OnCancel();
      break;
    case TIMER_END:
      // Same stop request as OnCancel's: the run ends at its next check and OnOK then closes the
      // dialog.
      if (g_pVelkOpt != NULL) g_pVelkOpt->m_bRunning = 0;
      // Windows timers repeat until killed; this one is meant to fire once.
      KillTimer(TIMER_END);
      break;
    case TIMER_ELAPSED:
      ElapsedText();
      break;
  }
  CDialog::OnTimer(nIDEvent);
}

void SimuDlg::OnSaSettings() {
  CSimuParam* pDlg = new CSimuParam(this);
  pDlg->m_dTemperature = m_dTemperature;
  pDlg->m_nCycle = m_nCycle;
  pDlg->m_nSteps = m_nSteps;
  pDlg->DoModal();
  // Taken over whatever DoModal returns, so the values the settings dialog leaves in its members
  // are the ones that count.
  m_dTemperature = pDlg->m_dTemperature;
  m_nCycle = pDlg->m_nCycle;
  m_nSteps = pDlg->m_nSteps;
  delete pDlg;
}

// ---- what the run reports -----------------------------------------------------------------
void SimuDlg::OpenProgress(bool bEnabled) {
  // Closes a box still open, so at most one exists and its pointer is not lost.
  CloseProgress();
  m_pProgress = new CSIMUMSG(this);
  if (!m_pProgress->Create(IDD_VELK_OPT_PROGRESS, this)) {
    delete m_pProgress;
    // With the pointer back at NULL the later progress calls do nothing, and the run goes on
    // without a box.
    m_pProgress = NULL;
    return;
  }
  m_pProgress->SetRange(0, 100);
  m_pProgress->SetPos(0);
  m_pProgress->m_progress.EnableWindow(bEnabled ? TRUE : FALSE);
  m_pProgress->ShowWindow(SW_SHOW);
}

void SimuDlg::SetProgressText(const char* pszText) {
  if (m_pProgress != NULL) m_pProgress->SetMessage(pszText);
}

void SimuDlg::SetProgressPos(int nPos) {
  if (m_pProgress != NULL) m_pProgress->SetPos(nPos);
}

// This dialog's messages and its progress box's only: the plan tables are half-written while
// a variant's planning runs, so no other window may paint them or act. A few at a time, so a
// window that keeps asking to be painted cannot hold the planning up.
void SimuDlg::PumpDuringScheduling(CVelkOpt& /*opt*/) {
  // PeekMessage with a window handle also takes the messages of its child windows, so clicks on
  // this dialog's buttons get through.
  const HWND own[2] = {m_hWnd, m_pProgress != NULL ? m_pProgress->m_hWnd : NULL};
  for (HWND h : own) {
    MSG msg;
    // IsWindow is asked before each message because the one just dispatched may have destroyed the
    // window.
    for (int n = 0; n < 64 && h != NULL && ::IsWindow(h) && ::PeekMessage(&msg, h, 0, 0, PM_REMOVE); n++) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
}

void SimuDlg::CloseProgress() {
  if (m_pProgress == NULL) return;
  // The window goes before the object, and the pointer is cleared, so a second call, as from the
  // destructor after OnDestroy, returns at once.
  if (m_pProgress->m_hWnd != NULL) m_pProgress->DestroyWindow();
  delete m_pProgress;
  m_pProgress = NULL;
}

void SimuDlg::ShowGeneration(const CVelkOpt&) {
  // Bitmaps first, then the repaint request, otherwise the frames would show the previous
  // generation.
  ShowProgress();
  FlushGraphs();
}

void SimuDlg::SetAnnealText(const char* pszText) {
  m_strAnneal = pszText;
  if (m_hWnd != NULL) UpdateData(FALSE);
}

void SimuDlg::SetMutationText(const char* pszText) {
  m_strMutation = pszText;
  if (m_hWnd != NULL) UpdateData(FALSE);
}

// The frames repaint themselves from the bitmaps (their own paint, not a posted one).
void SimuDlg::FlushGraphs() {
  for (int id : kSimuFrames) {
    HWND h = ::GetDlgItem(m_hWnd, id);
    // No background erase: the bitmap covers the whole frame, and erasing first would make it
    // flicker.
    if (h != NULL) ::InvalidateRect(h, NULL, FALSE);
  }
}

// ---- statistics ----------------------------------------------------------------------------
void SimuDlg::ShowProgress() {
  if (g_pVelkOpt == NULL || m_hWnd == NULL) return;
  const CVelkOpt& o = *g_pVelkOpt;
  const COptValueList& h = o.m_History;
  char sz[256];
  SimuFormat(sz, "%d", o.m_nGeneration);
  SetItemText(IDC_VELK_OPT_GENERATION, sz);
  if (h.empty()) return;
  // The scales: figure ranges and the extent decide whether the drawn lines still hold.
  Scale s = {};
  for (int f = 0; f < OPT_FIGURES; f++) s.figMin[f] = o.m_FigureMin[f], s.figMax[f] = o.m_FigureMax[f];
  s.n = o.m_nGenerations;
  // Annealing phases add their steps as records, so the x axis gets longer. With 100 generations,
  // a cycle of 10 and 5 steps: 99 / 10 = 9 phases, 45 more records, n = 145.
  if (o.m_bAnnealing && o.m_nAnnealCycle > 0) s.n += (o.m_nGenerations - 1) / o.m_nAnnealCycle * o.m_nAnnealSteps;
  // Earlier segments stay valid only if they were drawn with the same axis length and figure
  // ranges, bit for bit. A history shorter than what was drawn also counts as changed.
  const bool bSameRanges = m_nDrawn > 0 && m_nDrawn <= h.size() && s.n == m_scale.n &&
                           memcmp(s.figMin, m_scale.figMin, sizeof s.figMin) == 0 &&
                           memcmp(s.figMax, m_scale.figMax, sizeof s.figMax) == 0;
  size_t nFirst = 0;
  if (bSameRanges) {
    // The minima found so far are carried on, so only the records added since the last drawing are
    // searched.
    memcpy(s.termMin, m_scale.termMin, sizeof s.termMin);
    nFirst = m_nDrawn;
  } else {
    // Starting at 0.5 keeps the lower edge of the term graphs at 0.5 or below: it drops when a
    // record goes lower and never rises above it.
    for (double& d : s.termMin) d = 0.5;
  }
  for (size_t i = nFirst; i < h.size(); i++)
    for (int t = -1; t < OPT_TERMS; t++) s.termMin[t + 1] = fmin(s.termMin[t + 1], SimuTermValue(*h[i], t));
  // A new low among the terms moves the black lines' scale: if a minimum falls from 0.5 to 0.45,
  // the value 0.85 moves from half the height to about 53 % of it, so everything is drawn again.
  const bool bRedraw = !bSameRanges || memcmp(s.termMin, m_scale.termMin, sizeof s.termMin) != 0;
  m_scale = s;
  const COptValue& best = *h.back();
  for (int g = 0; g < GRAPHS; g++) {
    const SimuTermText& t = kSimuTerms[g];
    // 1.2 is the fixed upper end of the term graphs and must agree with the range DrawSegments
    // passes on.
    SimuFormat(sz, LoadText(t.nFormat), SimuTermValue(best, t.nTerm), s.termMin[t.nTerm + 1], 1.2);
    SetItemText(t.nID, sz);
  }
  for (const SimuFigureLine& f : kSimuFigures) {
    SimuFormat(sz, LoadText(f.nFormat), best.m_Figure[f.nFigure][0]);
    SetItemText(f.nText, sz);
    SimuFormat(sz, "%.0f", o.m_FigureMax[f.nFigure]);
    SetItemText(f.nMax, sz);
    SimuFormat(sz, "%.0f", o.m_FigureMin[f.nFigure]);
    SetItemText(f.nMin, sz);
  }
  // One record gives no segment. Zero drawn records make the next call start with a full redraw.
  if (h.size() < 2 || s.n < 1) {
    m_nDrawn = 0;
    UpdateData(FALSE);
    return;
  }
  if (bRedraw) {
    ClearGraphs();
    DrawSegments(1);
  } else {
    DrawSegments(nFirst);
  }
  m_nDrawn = h.size();
  UpdateData(FALSE);
}

// Segments from record i - 1 to record i, for every i from nFirst on.
void SimuDlg::DrawSegments(size_t nFirst) {
  // Reads m_scale, so ShowProgress must have stored the new scale before calling.
  const CVelkOpt& o = *g_pVelkOpt;
  const COptValueList& h = o.m_History;
  const Scale& s = m_scale;
  // A segment needs a record before it, hence 1 at the least. Starting from record i - 1 joins new
  // segments to the line already drawn.
  for (size_t i = nFirst < 1 ? 1 : nFirst; i < h.size(); i++) {
    const COptValue &a = *h[i - 1], &b = *h[i];
    const int x0 = (int)i - 1, x1 = (int)i;
    for (int g = 0; g < GRAPHS; g++) {
      const int t = kSimuTerms[g].nTerm;
      const double dMin = s.termMin[t + 1];
      // The range 1.2 - dMin puts the value 1.2 at the top edge and dMin at the bottom.
      DrawGraphLine(kSimuFrames[g], x0, x1, s.n, SimuTermValue(a, t), SimuTermValue(b, t), 1.2 - dMin, dMin,
                    kSimuBlack);
    }
    for (const SimuFigureLine& f : kSimuFigures) {
      const double dMin = s.figMin[f.nFigure];
      // A fifth more than the figure's range leaves room above the maximum. With minimum 10 and
      // maximum 20 the range is 12, so 20 lies a sixth of the height below the top.
      DrawGraphLine(kSimuFrames[f.nGraph], x0, x1, s.n, a.m_Figure[f.nFigure][0], b.m_Figure[f.nFigure][0],
                    (s.figMax[f.nFigure] - dMin) * 1.2, dMin, f.colour);
    }
  }
}

// ---- drawing -------------------------------------------------------------------------------
int SimuDlg::GraphIndex(int nFrame) const {
  for (int g = 0; g < GRAPHS; g++)
    if (kSimuFrames[g] == nFrame) return g;
  // -1 tells OnDrawItem that the control is no graph, and makes GraphDC return NULL so that
  // drawing is skipped.
  return -1;
}

HDC SimuDlg::GraphDC(int nFrame) const {
  int g = GraphIndex(nFrame);
  return g < 0 ? NULL : m_hdcGraph[g];
}

CSize SimuDlg::GraphSize(int nFrame) const {
  int g = GraphIndex(nFrame);
  return g < 0 ? CSize(0, 0) : m_sizeGraph[g];
}

void SimuDlg::DrawGrid(int nFrame) {
  HDC hdc = GraphDC(nFrame);
  if (hdc == NULL) return;
  const CSize sz = GraphSize(nFrame);
  HGDIOBJ hOld = ::SelectObject(hdc, m_penGrid.m_hObject);
  // Four vertical lines at fifths and three horizontal ones at quarters. The step is rounded down
  // first: a width of 203 gives 40, 80, 120 and 160.
  for (int k = 1; k <= 4; k++) {
    ::MoveToEx(hdc, k * (sz.cx / 5), 0, NULL);
    ::LineTo(hdc, k * (sz.cx / 5), sz.cy);
  }
  for (int k = 1; k <= 3; k++) {
    ::MoveToEx(hdc, 0, k * (sz.cy / 4), NULL);
    ::LineTo(hdc, sz.cx, k * (sz.cy / 4));
  }
  ::SelectObject(hdc, hOld);
}

void SimuDlg::ClearGraphs() {
  HBRUSH hWindow = ::GetSysColorBrush(COLOR_WINDOW);
  for (int g = 0; g < GRAPHS; g++) {
    if (m_hdcGraph[g] == NULL) continue;
    RECT rc = {0, 0, m_sizeGraph[g].cx, m_sizeGraph[g].cy};
    ::FillRect(m_hdcGraph[g], &rc, hWindow);
    DrawGrid(kSimuFrames[g]);
  }
}

void SimuDlg::DrawGraphLine(int nFrame, int x0, int x1, int n, double v0, double v1, double dRange, double dMin,
                            COLORREF colour) {
  HDC hdc = GraphDC(nFrame);
  if (hdc == NULL || n < 1) return;
  const CSize sz = GraphSize(nFrame);
  // When a figure's minimum and maximum are equal the range would be 0; with 1 instead, the value
  // at the minimum is drawn along the bottom edge.
  dRange = SimuRange(dRange);
  auto py = [&](double v) {
    // Screen y grows downwards, so the height is subtracted from the bottom edge; results outside
    // the graph are held at its edges.
    double y = sz.cy - (v - dMin) * sz.cy / dRange;
    if (!(y > 0)) return 0;  // NaN too
    return y > sz.cy ? (int)sz.cy : (int)y;
  };
  CPen* pPen = colour == kSimuRed ? &m_penRed : colour == kSimuGreen ? &m_penGreen
                                  : colour == kSimuBlue  ? &m_penBlue
                                                         : &m_penLine;
  HGDIOBJ hOld = ::SelectObject(hdc, pPen->m_hObject);
  ::MoveToEx(hdc, (int)((long long)sz.cx * x0 / n), py(v0), NULL);
  ::LineTo(hdc, (int)((long long)sz.cx * x1 / n), py(v1));
  ::SelectObject(hdc, hOld);
}

void SimuDlg::CopyGraph(int g, HDC hDC) {
  if (m_hdcGraph[g] != NULL)
    ::BitBlt(hDC, 0, 0, m_sizeGraph[g].cx, m_sizeGraph[g].cy, m_hdcGraph[g], 0, 0, SRCCOPY);
}

void SimuDlg::OnPaint() {
  // Needed although dc is not drawn on: it validates the update region, without which Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  for (int g = 0; g < GRAPHS; g++) {
    HWND h = ::GetDlgItem(m_hWnd, kSimuFrames[g]);
    if (h == NULL) continue;
    HDC hdc = ::GetDC(h);
    CopyGraph(g, hdc);
    ::ReleaseDC(h, hdc);
  }
}

// The frames are owner-drawn statics: their own paint copies the bitmap too.
void SimuDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  int g = GraphIndex(nIDCtl);
  if (g < 0) {
    CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
    return;
  }
  CopyGraph(g, lpDrawItemStruct->hDC);
}

HBRUSH SimuDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // Without a control window the number is 0, which is in none of the tables, so the default brush
  // is returned.
  const int nID = pWnd != NULL && pWnd->m_hWnd != NULL ? ::GetDlgCtrlID(pWnd->m_hWnd) : 0;
  COLORREF colour;
  if (SimuIn(kSimuBlackTexts, nID))
    colour = kSimuBlack;
  else if (SimuIn(kSimuRedTexts, nID))
    colour = kSimuRed;
  else if (SimuIn(kSimuGreenTexts, nID))
    colour = kSimuGreen;
  else if (SimuIn(kSimuBlueTexts, nID))
    colour = kSimuBlue;
  else
    return hbr;
  ::SetTextColor(pDC->m_hDC, colour);
  ::SetBkMode(pDC->m_hDC, TRANSPARENT);
  // The brush is a member because Windows uses it after this handler has returned.
  return (HBRUSH)m_brMenu.m_hObject;
}

void SimuDlg::OnDestroy() {
  CloseProgress();
  delete g_pVelkOpt;
  g_pVelkOpt = NULL;
  for (CPen* p : {&m_penLine, &m_penRed, &m_penGreen, &m_penBlue, &m_penGrid}) p->DeleteObject();
  m_brMenu.DeleteObject();
  // The order matters: a bitmap cannot be deleted while selected into a DC, so the old one is put
  // back and the DC deleted first. The cleared handles make later drawing calls skip the graph.
  for (int g = 0; g < GRAPHS; g++) {
    if (m_hdcGraph[g] != NULL) {
      ::SelectObject(m_hdcGraph[g], m_hOldBitmap[g]);
      ::DeleteDC(m_hdcGraph[g]);
    }
    if (m_hbmGraph[g] != NULL) ::DeleteObject(m_hbmGraph[g]);
    m_hdcGraph[g] = NULL;
    m_hbmGraph[g] = NULL;
  }
  // The bitmaps are gone, so nothing counts as drawn any more.
  m_nDrawn = 0;
  CDialog::OnDestroy();
}
