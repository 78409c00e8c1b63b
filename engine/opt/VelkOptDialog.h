// VelkOptDialog.h - the optimisation dialog (SimuDlg), its progress box (CSIMUMSG) and the
// annealing settings (CSimuParam). Templates are resources of the engine library.
//
// Design note
//   What it offers
//     SimuDlg owns the one optimiser object while it is open (g_pVelkOpt), shows its
//     settings, runs it once from Run (or timer 1, the automatic start), and watches the run
//     as its COptObserver: the progress box, the figure texts of the best plan so far and six
//     graphs of the history, drawn into memory bitmaps and copied to their frames on paint.
//     The run is synchronous; the optimiser pumps the thread's queue between steps, so Close
//     and the four timers act during it (1 start, 2 close, 3 end time, 4 elapsed time).
//   Invariants
//     S1. A dialog runs the optimiser at most once; Run and the settings button stay disabled
//         from the start of the run.
//     S2. Close during the run only asks for a stop; the dialog ends when the run returns.
//     S3. The graphs are redrawn from the history only when a scale changed; otherwise the
//         new segments are added (a long run does not redraw its whole history per step).
//     S4. A graph's range is never 0 or NaN when it is drawn.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include "VelkOpt.h"

class CSIMUMSG;

// The optimiser of the open optimisation dialog (at most one at a time).
extern CVelkOpt* g_pVelkOpt;

// Formats into a 256-byte buffer (always terminated; longer texts are cut).
void SimuFormat(char* pszBuffer, const char* pszFormat, ...);

class SimuDlg : public CDialog, public COptObserver {
public:
  enum { GRAPHS = 6, TIMER_START = 1, TIMER_CLOSE = 2, TIMER_END = 3, TIMER_ELAPSED = 4 };
  explicit SimuDlg(CWnd* pParent = NULL);
  ~SimuDlg() override;

  _velkmheader* m_pMaster = NULL;
  _velkdheader* m_pPlan = NULL;
  // Log file name given to the optimiser (the application's engine object's).
  CString m_strLogFile;

  BOOL m_bAnnealing = FALSE;
  double m_dTemperature = 0;
  int m_nCycle = 0, m_nSteps = 0;
  BOOL m_bRunningFlag = FALSE;  // CVelkOpt::Run executes
  long long m_nElapsed = 0;     // seconds since Run, shown in 3012

  void ShowSettings();
  void LoadAnnealSettings();
  void ShowProgress();
  void SetItemText(int nID, const char* pszText);
  void DrawGrid(int nFrame);
  void ClearGraphs();
  void DrawGraphLine(int nFrame, int x0, int x1, int n, double v0, double v1, double dRange, double dMin,
                     COLORREF colour);
  // The memory device context of a graph frame (NULL before the dialog is open).
  HDC GraphDC(int nFrame) const;
  CSize GraphSize(int nFrame) const;
  static CString LoadText(UINT nID);

  // COptObserver: what the run reports.
  void OpenProgress(bool bEnabled) override;
  void SetProgressText(const char* pszText) override;
  void SetProgressPos(int nPos) override;
  void CloseProgress() override;
  void PumpDuringScheduling(CVelkOpt& opt) override;
  void ShowGeneration(const CVelkOpt& opt) override;
  void SetAnnealText(const char* pszText) override;
  void SetMutationText(const char* pszText) override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnSaSettings();
  DECLARE_MESSAGE_MAP()

private:
  int GraphIndex(int nFrame) const;
  void CopyGraph(int nIndex, HDC hDC);
  void FlushGraphs();
  void DrawSegments(size_t nFirst);
  void ElapsedText();
  CPen m_penLine, m_penRed, m_penGreen, m_penBlue, m_penGrid;
  CBrush m_brMenu;
  HBITMAP m_hbmGraph[GRAPHS] = {};
  HDC m_hdcGraph[GRAPHS] = {};
  HGDIOBJ m_hOldBitmap[GRAPHS] = {};
  CSize m_sizeGraph[GRAPHS];
  CSIMUMSG* m_pProgress = NULL;
  BOOL m_bRan = FALSE;
  time_t m_tStart = 0;
  CString m_strMutation, m_strAnneal;
  // Scales of the graphs as last drawn (invariant S3).
  struct Scale {
    double termMin[OPT_TERMS + 1];
    double figMin[OPT_FIGURES], figMax[OPT_FIGURES];
    int n;
  } m_scale = {};
  size_t m_nDrawn = 0;  // history records drawn with m_scale
};

// The modeless progress box of a run: a message line and a progress bar.
class CSIMUMSG : public CDialog {
public:
  explicit CSIMUMSG(CWnd* pParent = NULL);
  ~CSIMUMSG() override;
  void SetRange(int nLow, int nHigh);
  void SetPos(int nPos);
  void SetMessage(const char* pszText);
  CProgressCtrl m_progress;
  CString m_strMessage;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The three annealing settings, checked on Apply; only Close ends the dialog.
class CSimuParam : public CDialog {
public:
  explicit CSimuParam(CWnd* pParent = NULL);
  ~CSimuParam() override;
  double m_dTemperature = 0;
  int m_nCycle = 0, m_nSteps = 0;
  CEdit m_editTemperature, m_editCycle, m_editSteps;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  DECLARE_MESSAGE_MAP()
};
