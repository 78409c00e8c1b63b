// LodestoreStd.cpp - the record-count dialog.
#include "LodestoreStd.h"

namespace {
// Edits of the base figures, in the catalogue's order R, P, C, A, N, O, D.
const int kEdits[LS_BASE_FIGURES] = {IDC_BASE_RESOURCES, IDC_BASE_MAXPROCESS, IDC_BASE_PRODUCTS,
                                     IDC_BASE_AVEPROCESS, IDC_BASE_AVERESINPROC, IDC_BASE_ORDERS,
                                     IDC_BASE_PLANDAYS};
}  // namespace

BEGIN_MESSAGE_MAP(CLodestoreStd, CDialog)
  ON_BN_CLICKED(IDC_RESTORE_DEFAULTS, OnRestoreDefaults)
END_MESSAGE_MAP()

void CLodestoreStd::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < LS_BASE_FIGURES; ++i) {
    DDX_Text(pDX, kEdits[i], m_nBase[i]);
    DDV_MinMaxInt(pDX, m_nBase[i], 1, LS_MAX_COUNT);
  }
}

BOOL CLodestoreStd::OnInitDialog() {
  for (int i = 0; i < LS_BASE_FIGURES; ++i) m_nBase[i] = m_pInfo->GetBase(i);
  return CDialog::OnInitDialog();
}

// The catalogue keeps the file's figures even when the dialog is then closed; the
// standard counts are computed only by OK.
void CLodestoreStd::OnRestoreDefaults() {
  for (int i = 0; i < LS_BASE_FIGURES; ++i) {
    m_pInfo->SetBase(i, m_pInfo->GetBaseParameter(i));
    m_nBase[i] = m_pInfo->GetBase(i);
  }
  UpdateData(FALSE);
}

void CLodestoreStd::OnOK() {
  for (int& n : m_nBase) n = -1;
  if (!UpdateData(TRUE)) return;
  for (int n : m_nBase)
    if (n < 1 || n > LS_MAX_COUNT) return;
  for (int i = 0; i < LS_BASE_FIGURES; ++i) m_pInfo->SetBase(i, m_nBase[i]);
  m_pInfo->ComputeStandardCounts();
  CDialog::OnOK();
}
