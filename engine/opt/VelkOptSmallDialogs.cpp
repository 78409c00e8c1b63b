// VelkOptSmallDialogs.cpp - the progress box of a run and the annealing settings
// (VelkOptDialog.h).
#include "VelkOptDialog.h"
#include "VelkRes.h"
#include <stdio.h>
#include <stdlib.h>

// ---- progress box --------------------------------------------------------------------------
CSIMUMSG::CSIMUMSG(CWnd* pParent) : CDialog(IDD_VELK_OPT_PROGRESS, pParent) {}

CSIMUMSG::~CSIMUMSG() {}

// The first exchange, run by CDialog::OnInitDialog, attaches m_progress to its control; until then
// its m_hWnd is NULL.
void CSIMUMSG::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VELK_OPT_PROGRESS_BAR, m_progress);
  DDX_Text(pDX, IDC_VELK_OPT_PROGRESS_TEXT, m_strMessage);
}

// Before the bar has a window the call does nothing and the range is not remembered, so it has to
// come after the dialog is created.
void CSIMUMSG::SetRange(int nLow, int nHigh) {
  if (m_progress.m_hWnd != NULL) m_progress.SetRange32(nLow, nHigh);
}

void CSIMUMSG::SetPos(int nPos) {
  if (m_progress.m_hWnd != NULL) m_progress.SetPos(nPos);
  // Runs DoDataExchange towards the controls, so each step of the bar also writes m_strMessage to
  // the box again.
  if (m_hWnd != NULL) UpdateData(FALSE);
}

void CSIMUMSG::SetMessage(const char* pszText) {
  // NULL counts as an empty text. The member is set even without a window, and the first exchange
  // then shows it.
  m_strMessage = pszText != NULL ? pszText : "";
  if (m_hWnd != NULL) UpdateData(FALSE);
}

// ---- annealing settings ----------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CSimuParam, CDialog)
END_MESSAGE_MAP()

CSimuParam::CSimuParam(CWnd* pParent) : CDialog(IDD_VELK_OPT_ANNEAL, pParent) {}

CSimuParam::~CSimuParam() {}

void CSimuParam::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VELK_OPT_TEMPERATURE, m_editTemperature);
  DDX_Control(pDX, IDC_VELK_OPT_CYCLE, m_editCycle);
  DDX_Control(pDX, IDC_VELK_OPT_STEPS, m_editSteps);
}

BOOL CSimuParam::OnInitDialog() {
  // Must come first: its data exchange attaches the three edit controls that are filled below.
  CDialog::OnInitDialog();
  char sz[64];
  // Two decimals only: 0.256 is shown as 0.26, and an Apply without any edit then stores 0.26.
  snprintf(sz, sizeof sz, "%.2f", m_dTemperature);
  m_editTemperature.SetWindowText(sz);
  snprintf(sz, sizeof sz, "%d", m_nCycle);
  m_editCycle.SetWindowText(sz);
  snprintf(sz, sizeof sz, "%d", m_nSteps);
  m_editSteps.SetWindowText(sz);
  return TRUE;
}

// Apply: the three values are checked in order and stored only together; the dialog stays.
void CSimuParam::OnOK() {
  auto text = [](CEdit& e) {
    CString s;
    e.GetWindowText(s);
    return s;
  };
  auto refuse = [this](UINT nID) {
    CString msg, caption;
    msg.LoadString(nID);
    caption.LoadString(IDS_VELK_OPT_ANNEAL_CAPTION);
    AfxPromptMessageBox(m_hWnd, msg, caption, MB_OK | MB_ICONEXCLAMATION);
  };
  const double dTemperature = atof(text(m_editTemperature));
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too. Text without a number reads as 0 and fails the lower bound.
  if (!(dTemperature >= 0.01 && dTemperature <= 1.00)) {
    refuse(IDS_VELK_OPT_BAD_TEMPERATURE);
    return;
  }
  // atoi stops at the first character that is no digit: "12x" gives 12, an empty field 0, which is
  // refused.
  const int nCycle = atoi(text(m_editCycle));
  if (nCycle < 2) {
    refuse(IDS_VELK_OPT_BAD_CYCLE);
    return;
  }
  const int nSteps = atoi(text(m_editSteps));
  if (nSteps < 10) {
    refuse(IDS_VELK_OPT_BAD_STEPS);
    return;
  }
  // Reached only when all three values passed, so a refusal leaves the earlier settings whole.
  m_dTemperature = dTemperature;
  m_nCycle = nCycle;
  m_nSteps = nSteps;
}

// Closes the dialog without reading the fields; values stored by an earlier Apply stay.
void CSimuParam::OnCancel() { CDialog::OnCancel(); }
