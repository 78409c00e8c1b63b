// DtTestDlg.cpp - the date-time tests' dialog and helpers.
#include "DtTestDlg.h"

namespace dttest {

// Hosts one date-time control in a modeless dialog and drives it for the tests. SetUp creates the
// dialog, OnInitDialog puts the control in the place of a dialog item, and SetUp then gives it a
// known format and value. While a test runs, OnCommand and WindowProc append the control's
// notification codes and the calendar's messages to two vectors that tests read. TearDown destroys
// the window; the destructor does so only when a window is still attached.
CDtTestDlg::~CDtTestDlg() {
  if (m_hWnd != NULL) DestroyWindow();
}

BOOL CDtTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MoveWindow(0, 0, 600, 300, FALSE);
  m_dt.ReplaceDlgItem(IDC_DT_FIELD, this, 0x0002, WS_CHILD | WS_TABSTOP, WS_EX_CLIENTEDGE);
  // FALSE keeps the dialog manager from choosing the focus; SetUp sets it on the control itself.
  return FALSE;
}

BOOL CDtTestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DT_FIELD) m_codes.push_back(HIWORD(wParam));
  return CDialog::OnCommand(wParam, lParam);
}

LRESULT CDtTestDlg::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg >= SEC_CAL_SELECTED && nMsg <= SEC_CAL_CANCELLED) {
    m_calendar.push_back(nMsg);
    return 0;
  }
  return CDialog::WindowProc(nMsg, wParam, lParam);
}

int CDtTestDlg::Count(UINT nCode) const {
  int n = 0;
  for (UINT c : m_codes) n += c == nCode;
  return n;
}

void StopSystemTimer(SECDTGadget* pGadget) {
  const UINT_PTR nId = SECDTGadget::GetTimerId(pGadget);
  // A timer made without a window is known by its id alone, hence the NULL handle.
  if (nId != 0) ::KillTimer(NULL, nId);
}

void Tick(SECDTGadget* pGadget) {
  const UINT_PTR nId = SECDTGadget::GetTimerId(pGadget);
  ASSERT_NE(nId, 0u) << "no timer running";
  SECDTGadget::TimerProc(NULL, WM_TIMER, nId, 0);
  // The id is read again here, because the tick may have left a different timer running or none.
  StopSystemTimer(pGadget);
  listtest::Pump();
}

COleDateTime Dt(int y, int mo, int d, int h, int mi, int s) { return COleDateTime(y, mo, d, h, mi, s); }

CString Text(HWND hWnd) {
  char sz[256] = "";
  const int n = (int)::SendMessageA(hWnd, WM_GETTEXT, sizeof(sz), (LPARAM)sz);
  return CString(sz, n);
}

CString GadgetText(SECDTGadget* pGadget) {
  CString s;
  pGadget->GetText(s);
  return s;
}

void DateTimeTest::SetUp() {
  ::SetCursorPos(1200, 1000);
  ASSERT_TRUE(dlg.Create(IDD_DT_TEST, NULL));
  dlg.ShowWindow(SW_SHOW);
  listtest::Pump();
  hDt = C().GetSafeHwnd();
  ASSERT_NE(hDt, (HWND)NULL);
  C().SetFormat("yyyy/MM/dd HH:mm:ss");
  ASSERT_TRUE(C().SetDateTime(Dt(2024, 2, 10, 8, 5, 0)));
  C().SetFocus();
  listtest::Pump();
}

void DateTimeTest::TearDown() {
  listtest::SetModifiers(false, false);
  if (::GetCapture() != NULL) ::ReleaseCapture();
  dlg.DestroyWindow();
  listtest::Pump();
}

int DateTimeTest::IndexOf(int nId) {
  for (int i = 0; i < C().GetGadgetCount(); ++i)
    if (G(i)->GetId() == nId) return i;
  return -1;
}

void DateTimeTest::Focus(int nId) {
  const int nTarget = IndexOf(nId);
  ASSERT_GE(nTarget, 0);
  // At most one of the two loops does any work: from index 4 to target 2 it is two Lefts. The
  // bound of 20 ends the loop if a key fails to move.
  for (int n = 0; n < 20 && C().GetCurrentGadget() > nTarget; ++n) listtest::Key(hDt, VK_LEFT);
  for (int n = 0; n < 20 && C().GetCurrentGadget() < nTarget; ++n) listtest::Key(hDt, VK_RIGHT);
  ASSERT_EQ(C().GetCurrentGadget(), nTarget);
}

}  // namespace dttest
