// CQDlgPrnSet.cpp - the page setup dialog.
#include "CQDlgPrnSet.h"

#include <commctrl.h>
#include <stdlib.h>

#include "AppDialogsRes.h"

// Edits the page setup in a copy of the print settings. Fill converts the caller's values into the
// members, OnInitDialog shows them, and OnOK reads the controls back. In between, only the spin
// changes a member, zoomPercent, and ShowZoom then brings spin and edit box in line.
BEGIN_MESSAGE_MAP(CQDlgPrnSet, CDialog)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PRNSET_SPIN, OnSpinDelta)
  ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEdit)
END_MESSAGE_MAP()

CQDlgPrnSet::CQDlgPrnSet(CWnd* pParent)
    : CDialog(IDD_QV_PRNSET, pParent), zoomPercent(100), colourPrinting(0), margins{0, 0, 0, 0} {}

int CQDlgPrnSet::ZoomPercentOf(double dZoom) {
  const double d = dZoom * 100.0;
  // The range is tested before the cast, so a huge factor cannot overflow the int. For example
  // 1.234 gives 123 and then 120, while 0.03 gives 3, then 0, and is raised to 5.
  int n = d >= ZOOM_MAX ? ZOOM_MAX : d <= 0 ? 0 : static_cast<int>(d);
  n -= n % ZOOM_STEP;
  return n < ZOOM_MIN ? ZOOM_MIN : n > ZOOM_MAX ? ZOOM_MAX : n;
}

int CQDlgPrnSet::SpinStep(int nCurrent, int nWanted) {
  int n = nWanted;
  // The spin moves in units of 1, which this turns into whole steps: from 100, a wanted 101
  // becomes 105 and 99 becomes 95.
  if (n % ZOOM_STEP != 0) n = n < nCurrent ? nCurrent - ZOOM_STEP : nCurrent + ZOOM_STEP;
  return n < ZOOM_MIN ? ZOOM_MIN : n > ZOOM_MAX ? ZOOM_MAX : n;
}

void CQDlgPrnSet::Fill(double dZoom, const CString* pTexts, int nColour, const double* pMargins) {
  zoomPercent = ZoomPercentOf(dZoom);
  for (int i = 0; i < 6; ++i) texts[i] = pTexts ? pTexts[i] : CString();
  colourPrinting = nColour;
  for (int i = 0; i < 4; ++i) {
    // Whole millimetres, truncated; values no int holds are kept at its ends.
    const double d = pMargins ? pMargins[i] : 0;
    margins[i] = d >= 2147483647.0 ? 2147483647 : d <= -2147483647.0 ? -2147483647 : static_cast<int>(d);
  }
}

void CQDlgPrnSet::ShowZoom() {
  ::SendDlgItemMessageA(m_hWnd, IDC_PRNSET_SPIN, UDM_SETPOS32, 0, zoomPercent);
  ::SetDlgItemInt(m_hWnd, IDC_PRNSET_ZOOM, static_cast<UINT>(zoomPercent), TRUE);
}

BOOL CQDlgPrnSet::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SendDlgItemMessageA(m_hWnd, IDC_PRNSET_SPIN, UDM_SETRANGE32, ZOOM_MIN, ZOOM_MAX);
  ShowZoom();
  // The control ids of the six texts must be consecutive and in the order of the texts array; the
  // margins below rely on the same.
  for (int i = 0; i < 6; ++i) ::SetDlgItemTextA(m_hWnd, IDC_PRNSET_HEADER_L + i, texts[i]);
  ::CheckDlgButton(m_hWnd, IDC_PRNSET_COLOUR, colourPrinting ? BST_CHECKED : BST_UNCHECKED);
  for (int i = 0; i < 4; ++i) ::SetDlgItemInt(m_hWnd, IDC_PRNSET_MARGIN_T + i, static_cast<UINT>(margins[i]), TRUE);
  return TRUE;
}

void CQDlgPrnSet::OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult) {
  const NMUPDOWN* p = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  // Starts from zoomPercent and the spin's own position, not from what was typed in the edit box.
  const int nNew = SpinStep(zoomPercent, p->iPos + p->iDelta);
  if (nNew != zoomPercent) {
    zoomPercent = nNew;
    ShowZoom();
  }
  *pResult = 1;  // the position is set here
}

// Paints the edit boxes black on white. The brush returned is a stock object, so nobody has to
// delete it.
LRESULT CQDlgPrnSet::OnCtlColorEdit(WPARAM wParam, LPARAM) {
  HDC hDC = reinterpret_cast<HDC>(wParam);
  ::SetBkColor(hDC, RGB(255, 255, 255));
  ::SetTextColor(hDC, RGB(0, 0, 0));
  return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
}

void CQDlgPrnSet::OnOK() {
  char sz[64] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_PRNSET_ZOOM, sz, sizeof(sz));
  // The percentage is taken as typed, so 103 gives a zoom factor of 1.03; steps and limits apply
  // to Fill and the spin.
  zoomPercent = atoi(sz);
  for (int i = 0; i < 6; ++i) {
    HWND hEdit = ::GetDlgItem(m_hWnd, IDC_PRNSET_HEADER_L + i);
    const int cch = ::GetWindowTextLengthA(hEdit);
    ::GetWindowTextA(hEdit, texts[i].GetBuffer(cch + 1), cch + 1);
    texts[i].ReleaseBuffer();
  }
  colourPrinting = ::IsDlgButtonChecked(m_hWnd, IDC_PRNSET_COLOUR) == BST_CHECKED ? 1 : 0;
  for (int i = 0; i < 4; ++i) margins[i] = static_cast<int>(::GetDlgItemInt(m_hWnd, IDC_PRNSET_MARGIN_T + i, NULL, TRUE));
  CDialog::OnOK();
}
