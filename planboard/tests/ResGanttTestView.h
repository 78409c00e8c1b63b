// ResGanttTestView.h - a resource Gantt chart in a real frame window over records the test
// makes (resources, jobs with their orders and lots, working periods), for the tests of the
// keys, the context menu, the jumps, printing and the calendar commands. What the view hands
// to other parts of the program is recorded instead: the commands it sends itself, the menu
// it would show (and the command a planner picks in it), the jumps, the calendar edits.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "CQResGanttV.h"
#include "GXGridParam.h"
#include "ResGanttChecks.h"

namespace rgtest {

inline QVGanttTime At(int y, int mo, int d, int h, int mi = 0) { return QVGanttMakeLocal(y, mo, d, h, mi, 0); }

template <size_t N>
void Put(char (&field)[N], const char* psz) {
  memset(field, 0, N);
  memcpy(field, psz, strnlen(psz, N - 1));
}

// One item of a shown menu: its id (0 for a separator, -1 for a submenu), text, state and
// the items of its submenu.
struct MenuItem {
  UINT nId = 0;
  std::string strText;
  UINT nState = 0;
  std::vector<MenuItem> sub;
  bool Enabled() const { return (nState & (MF_GRAYED | MF_DISABLED)) == 0; }
};
// The item of that text (depth first); NULL when none.
const MenuItem* FindMenuItem(const std::vector<MenuItem>& items, const char* pszText);
const MenuItem* FindMenuId(const std::vector<MenuItem>& items, UINT nId);

class CTestDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CTestView : public CQResGanttV {
  DECLARE_DYNCREATE(CTestView)
public:
  // ---- records -------------------------------------------------------------------------
  std::deque<_resource> m_res;
  std::deque<_job> m_jobs;
  std::deque<_order> m_orders;
  std::deque<_lot> m_lots;
  std::deque<_assignresource> m_asr;
  std::vector<_resourceplan> m_plan;
  std::vector<_shifts> m_shifts;
  CMapStringToPtr m_mapRes, m_mapJobs, m_mapJobRes, m_mapOrders, m_mapLots, m_mapEmpty;

  void Resource(const char* code, const char* type = "M", const char* spec = "");
  // A working period of a resource (capacity 1).
  void Working(const char* res, QVGanttTime from, QVGanttTime to, double dCapacity = 1);
  // A job on a resource with its order and lot (lot number 1): code L:001:P:1:0001 style.
  _job& Job(const char* code, const char* res, QVGanttTime from, QVGanttTime to, const char* lot = "L1",
            char chFixed = 'U', const char* item = "I1", const char* process = "P1", const char* customer = "C1");
  // The maps of the records, then the period shown.
  void Finish(QVGanttTime from, QVGanttTime to);
  // The program's date separator of the time buckets (KP_TIMEBKTDATESEP) as if read.
  void SetDateSeparator(LPCSTR pszSep) { m_strDateSep = pszSep; }

  // ---- what the view hands elsewhere ---------------------------------------------------
  BOOL m_bWritable = TRUE;
  BOOL m_bExtension = FALSE;
  std::vector<MenuItem> m_menu;   // the last menu shown
  int m_nMenus = 0;
  UINT m_nPick = 0;               // the command picked in the next menu (0: none)
  std::vector<std::pair<UINT, std::string>> m_jumps;
  std::vector<UINT> m_commands;   // WM_COMMAND ids the view received
  std::function<CQCalendarEdit*()> m_makeEdit;

  void OnInitialUpdate() override;
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void WriteSetting(LPCSTR, LPCSTR, LPCSTR) override {}
  void GetWorkingPlan(std::vector<QVGanttPlanRow>& plan) override;
  BOOL GetSource(QVResGanttSource& src);
  BOOL QueryCandidates(const CQResourceLst*, const CQResGanttObj*, QVResCandidates& out) {
    memset(&out, 0, sizeof out);
    return TRUE;
  }
  BOOL IsPlanWritable() { return m_bWritable; }
  BOOL IsExtensionMenuOn() { return m_bExtension; }
  void GetShiftRows(const _shifts*& pRows, int& nRows) {
    pRows = m_shifts.empty() ? NULL : m_shifts.data();
    nRows = static_cast<int>(m_shifts.size());
  }
  void TrackContextMenu(CMenu* pPopup, CPoint ptScreen);
  void JumpToView(UINT nKind, LPCSTR pszCode) { m_jumps.push_back({nKind, pszCode ? pszCode : ""}); }
  CQCalendarEdit* CreateCalendarEdit() { return m_makeEdit ? m_makeEdit() : NULL; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Every message handled is followed by the board's and the grid's invariants.
  LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override {
    return CheckedWindowProc(*this, nMessage, [&] { return CQResGanttV::WindowProc(nMessage, wParam, lParam); });
  }

  // ---- where things are --------------------------------------------------------------
  // The client point of a time on a resource's row (the row's vertical middle).
  CPoint PointAt(const char* res, QVGanttTime t);
  CQResGanttObj* RowOf(const char* res);
  CQResourceLst* BarOf(const char* job);
  // Selects these jobs' bars only (state 1), the first as the anchor.
  void SelectJobs(std::initializer_list<const char*> jobs);

  // What this view answers of the program's side; the rest is the program's.
  struct Host : public CQResGanttV::QVProgramHost {
    explicit Host(CTestView& v) : QVProgramHost(v), m_v(v) { v.SetHost(this); }
    ~Host() { m_v.SetHost(NULL); }
    CTestView& m_v;
    BOOL GetSource(QVResGanttSource& src) override { return m_v.GetSource(src); }
    BOOL QueryCandidates(const CQResourceLst* pBar, const CQResGanttObj* pRow, QVResCandidates& out) override {
      return m_v.QueryCandidates(pBar, pRow, out);
    }
    BOOL IsPlanWritable() override { return m_v.IsPlanWritable(); }
    BOOL IsExtensionMenuOn() override { return m_v.IsExtensionMenuOn(); }
    void GetShiftRows(const _shifts*& pRows, int& nRows) override { m_v.GetShiftRows(pRows, nRows); }
    void TrackContextMenu(CMenu* pPopup, CPoint ptScreen) override { m_v.TrackContextMenu(pPopup, ptScreen); }
    void JumpToView(UINT nKind, LPCSTR pszCode) override { m_v.JumpToView(nKind, pszCode); }
    CQCalendarEdit* CreateCalendarEdit() override { return m_v.CreateCalendarEdit(); }
  };
  Host m_host{*this};
};

// A frame window holding one test view over its own document.
struct ResGanttWindow {
  // Creates the frame and the view; the test then adds records and calls Show.
  void Create();
  // Builds the rows over the period and paints them once.
  void Show(QVGanttTime from, QVGanttTime to);
  void Destroy();
  // A key message with these keys held (GetKeyState sees them while it is handled).
  void Key(UINT nMessage, UINT nKey, std::initializer_list<int> held = {});
  CTestDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CTestView* v = NULL;
};

class ResGanttWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  void Create() {
    m_win.Create();
    m_pFrame = m_win.m_pFrame;
    v = m_win.v;
  }
  void Show(QVGanttTime from, QVGanttTime to) { m_win.Show(from, to); }
  void TearDown() override { m_win.Destroy(); }
  void Key(UINT nMessage, UINT nKey, std::initializer_list<int> held = {}) { m_win.Key(nMessage, nKey, held); }
  ResGanttWindow m_win;
  CFrameWnd* m_pFrame = NULL;
  CTestView* v = NULL;
};

}  // namespace rgtest
