// BucketHostFixture.h - the host a test gives a bucket view (item Gantt, load graph, stock
// graph, stock flow, subcontract graph) in place of the program's: the sources come from the test's plan, the
// parameters from a map; the boxes, the menus shown (with a command picked when asked), the
// trace, day log and message lines and the extension events are recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CQBucketGanttView.h"
#include "CQSubconEvalV.h"
#include "QVStockViewHost.h"

namespace buckettest {

class Host : public IQVStockViewHost, public IQVSubconEvalHost {
public:
  std::function<BOOL(QVResGanttSource&)> source;
  std::function<BOOL(QVStockSource&)> stockSource;
  std::function<BOOL(QVSubconSource&)> subconSource;
  std::map<std::string, std::string> params;
  CString strSavePath;
  BOOL bSave = TRUE;
  CString strDataFolder = "C:\\data";
  UINT nPick = 0;  // the command the next menu picks (0: none)
  std::vector<std::string> boxes, menu, log, events;

  BOOL GetSource(QVResGanttSource& src) override { return source ? source(src) : FALSE; }
  BOOL GetStockSource(QVStockSource& src) override { return stockSource ? stockSource(src) : FALSE; }
  BOOL GetSubconSource(QVSubconSource& src) override { return subconSource ? subconSource(src) : FALSE; }
  BOOL AskSavePath(CWnd*, LPCSTR, LPCSTR, CString& strPath) override {
    strPath = strSavePath;
    return bSave;
  }
  int ShowBox(CWnd*, LPCSTR pszText, UINT) override {
    boxes.push_back(pszText);
    return IDOK;
  }
  // The items as "id text" (" (grey)" after a greyed one); the picked command goes to the view.
  void TrackContextMenu(CWnd* pView, CMenu* pPopup, CPoint) override {
    menu.clear();
    for (UINT i = 0; i < pPopup->GetMenuItemCount(); ++i) {
      CString t;
      pPopup->GetMenuString(i, t, MF_BYPOSITION);
      const UINT nState = pPopup->GetMenuState(i, MF_BYPOSITION);
      menu.push_back(std::to_string(static_cast<int>(pPopup->GetMenuItemID(static_cast<int>(i)))) + " " +
                     std::string(t) + ((nState & MF_GRAYED) ? " (grey)" : ""));
    }
    const UINT nCommand = nPick;
    nPick = 0;
    if (nCommand != 0) pView->SendMessage(WM_COMMAND, nCommand, 0);
  }
  BOOL ReadParamText(LPCSTR pszName, CString& strText) override {
    auto it = params.find(pszName);
    strText = it != params.end() ? it->second.c_str() : "";
    return it != params.end();
  }
  CString DataFolder() override { return strDataFolder; }
  void TraceLine(LPCSTR pszText) override { log.push_back(pszText); }
  void DayLogLine(LPCSTR pszText) override { log.push_back(std::string("day log: ") + pszText); }
  void ShowMessageText(CWnd*, LPCSTR pszText) override { log.push_back(std::string("message: ") + pszText); }
  void SendExtensionEvent(LPCSTR pszKey, LPCSTR pszTime) override {
    events.push_back(std::string(pszKey) + " " + pszTime);
  }
};

// 2024-05-15 shown whole on a day-over-hour scale, one column an hour of nColWidth pixels.
inline void HourlyScaleOver15May(QVGanttScaleSettings& s, int nColWidth) {
  s.period.dspStart.nSel = 0;
  s.period.dspStart.tmAbs = QVGanttMakeLocal(2024, 5, 15, 0, 0, 0);
  s.period.end.nSel = 0;
  s.period.end.tmAbs = QVGanttMakeLocal(2024, 5, 15, 23, 0, 0);
  s.nUpUnit = QVGANTT_UP_DAY;
  s.nLowUnit = QVGANTT_LOW_HOUR;
  s.nLowInt = 1;
  s.nTimeColWidth = nColWidth;
}

}  // namespace buckettest
