// ListTestDlg.h - the list tests' dialog: a report-view and an icon-view list made from
// dialog items, an owner that records every notification and answers the ones that ask,
// and helpers that post clicks, keys and timer ticks and pump them.
#pragma once

#include <afxwin.h>
#include <afxdlgs.h>

#include <QvTestImage.h>

#include <map>
#include <string>
#include <vector>

#include "ControlsTestIds.h"
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

namespace listtest {

// A list that records what the core hands to its hooks.
class CTestList : public SECListCtrl {
public:
  int m_nBeeps = 0;
  std::vector<std::string> m_setDispInfo;  // texts handed to OnSetDispInfo
  int m_nBeginDrag = 0;
  bool m_bRefuse = false;  // answer of OnSelectionChanging
  BOOL OnSelectionChanging(int, int, BOOL) override { return m_bRefuse; }
  void BeepRefused() override { ++m_nBeeps; }
  void OnSetDispInfo(const LVITEMA* pItem) override {
    if (pItem->mask & LVIF_TEXT) m_setDispInfo.push_back(pItem->pszText != NULL ? pItem->pszText : "");
  }
  void OnBeginDrag(int, int, int) override { ++m_nBeginDrag; }
  int m_nFirstFitWidth = -1;  // width of column 0 when the first fitting ran (set at creation)
  void FitColumnsIfNeeded() override {
    if (m_nFirstFitWidth < 0 && GetColumnCount() > 0) m_nFirstFitWidth = GetColumnWidth(0);
    SECListCtrl::FitColumnsIfNeeded();
  }
  // Timer ticks come from the test alone (Post of WM_TIMER): the list's own timers keep
  // running, but on a busy machine their ticks would land between the test's steps.
  static bool s_bTestTick;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_TIMER && !s_bTestTick) return 0;
    return SECListCtrl::WindowProc(nMsg, wParam, lParam);
  }
  // Test access to protected state.
  using SECListBaseC::m_nTopIndex;
};

struct Notice {
  int nCtrl;
  int nCode;
  int nItem;
  int nSubItem;
  std::string text;
};

class CListTestDlg : public CDialog {
public:
  CListTestDlg() : CDialog(IDD_LIST_TEST) {}
  ~CListTestDlg() override;

  CTestList m_report;
  CTestList m_icon;
  std::vector<Notice> m_notices;
  LRESULT m_lBeginEditAnswer = 0;
  LRESULT m_lEndEditAnswer = 1;
  int m_nGetDispInfo = 0;
  std::string m_strEndEditReply;  // when not empty, written into the end-of-edit buffer

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Notifications of one code, in order.
  std::vector<Notice> Of(int nCode) const;
  int Count(int nCode) const { return (int)Of(nCode).size(); }
};

// Pumps the thread's queue until it is empty.
void Pump();
// Sets the keyboard state that GetKeyState reads for Shift and Ctrl.
void SetModifiers(bool bShift, bool bCtrl);
// Posts a message to a window and pumps; a WM_TIMER is sent at once as the test's tick.
void Post(HWND hWnd, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0);
// A left click (button down and up) at a client point, with the given MK_ modifiers.
void Click(HWND hWnd, int x, int y, UINT nMods = 0);
void RClick(HWND hWnd, int x, int y, UINT nMods = 0);
// A key press: WM_KEYDOWN with modifiers held, then WM_CHAR for printable keys.
void Key(HWND hWnd, UINT nVKey, bool bShift = false, bool bCtrl = false);
void Char(HWND hWnd, char ch);

// Rows of one-line labels "品目NNN" in a report list with the given columns.
void FillReport(SECListBaseC& list, int nItems, int nColumns = 3);
// The client point in the middle of an item's label.
CPoint LabelPoint(SECListBaseC& list, int nItem, int nCol = 0);

std::string DataPath(const std::string& name);

// Coloured squares of cx x cx pixels on a magenta mask, one per image (red, green, blue,
// then yellow, cyan, grey), so that pictures show where images go.
bool MakeSquareImages(CImageList& images, int cx, int nCount = 3);

}  // namespace listtest
