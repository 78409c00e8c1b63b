// DtTestDlg.h - the date-time tests' dialog: a date-time control made from a dialog item as
// the program makes it, an owner that records the control's notifications and the popup
// calendar's messages, and helpers that deliver gadget timer ticks.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include <gtest/gtest.h>

#include <vector>

#include "ControlsTestIds.h"
#include "ListTestDlg.h"
#include "SECCalendar.h"
#include "SECDateTimeCtrl.h"

namespace dttest {

class CTestDateTime : public SECDateTimeCtrl {
public:
  int m_nChanged = 0;
  void OnChanged() override {
    ++m_nChanged;
    SECDateTimeCtrl::OnChanged();
  }
  using SECDateTimeCtrl::ShowPopupCalendar;
};

// A popup calendar that counts its refusals instead of only beeping.
class CTestCalendar : public SECPopupCalendar {
public:
  int m_nInvalid = 0;
  void OnInvalidDate() override {
    ++m_nInvalid;
    SECPopupCalendar::OnInvalidDate();
  }
};

class CDtTestDlg : public CDialog {
public:
  CDtTestDlg() : CDialog(IDD_DT_TEST) {}
  ~CDtTestDlg() override;
  CTestDateTime m_dt;
  std::vector<UINT> m_codes;     // notification codes from the control, in order
  std::vector<UINT> m_calendar;  // 0x0600..0x0603 posted to the dialog
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  int Count(UINT nCode) const;
};

// Delivers one tick of a gadget's timer and stops the system's own timer, so that only the
// test's ticks reach the gadget.
void Tick(SECDTGadget* pGadget);
void StopSystemTimer(SECDTGadget* pGadget);
COleDateTime Dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0);
CString Text(HWND hWnd);
CString GadgetText(SECDTGadget* pGadget);

class DateTimeTest : public ::testing::Test {
protected:
  CDtTestDlg dlg;
  HWND hDt = NULL;
  void SetUp() override;
  void TearDown() override;
  CTestDateTime& C() { return dlg.m_dt; }
  // The gadget at index i and the index of the first gadget with a field id.
  SECDTGadget* G(int i) { return C().GetGadget(i); }
  int IndexOf(int nId);
  // Makes the field with the id current through the control's own navigation.
  void Focus(int nId);
};

}  // namespace dttest
