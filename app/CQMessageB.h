// CQMessageB.h - the message bar "Message View": a docking bar at the bottom of the main
// frame whose tab window shows today's day log in its first tab, followed every three
// seconds, and each older day log of the data folder in a tab of its own.
//
// Invariants:
//   B1. Only the bytes appended to today's log since the last tick are read and added to
//       the pane (logSize is what the pane shows); a file shorter than logSize was replaced:
//       the pane is emptied and the file read again from its start.
//   B2. A today's log that cannot be opened is reported once in its pane and not retried.
//   B3. The pane follows the file it opened first, also after midnight.
#pragma once

#include <afxtempl.h>

#include "SECControlBar.h"
#include "SECTabWnd.h"

class CQPlanLog;

// A read-only multi-line pane of log text.
class CQMessageWnd : public CEdit {
public:
  BOOL CreatePane(CWnd* pParent, UINT nID, LPCSTR pszTitle);
  // The pane's own font: points x 10 tenths, weight 700 when bold.
  void SetPaneFont(int nPoints, LPCSTR pszFace, BOOL bBold, BOOL bItalic);
  // Adds what the file holds from its current position on; with bEndLine a text that does
  // not end with a line feed gets CR LF. Scrolls to the last line; empties the undo buffer.
  void AppendFile(HANDLE hFile);
  void ClearText();
  // On platforms whose edit controls hold at most 64 KB: keeps the last 32768 characters of a
  // longer text, from the first line start among them.
  static void CutToSmallPane(CString& strText);

  CString title;
  // The pane holds at most 64 KB (Windows 9x edit controls): only a long file's last 64 KB
  // are read and the text is cut (CutToSmallPane).
  BOOL smallEdit = (::GetVersion() & 0x80000000) != 0;

protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

private:
  CFont m_font;
  void AppendText(const CString& strText);
};

class CQMessageB : public SECControlBar {
public:
  explicit CQMessageB(CQPlanLog& log);
  ~CQMessageB() override;

  // One tick of the refresh (also what timer 1073 runs).
  void Refresh();
  int GetPaneCount() const { return static_cast<int>(panes.GetSize()); }
  CQMessageWnd* GetPane(int n) const { return panes[n]; }
  SEC3DTabWnd& GetTabWnd() { return tabWnd; }

  HANDLE logFile;
  SEC3DTabWnd tabWnd;
  CArray<CQMessageWnd*, CQMessageWnd*> panes;
  CQPlanLog& mainLog;
  int logOpen;
  __int64 logSize;
  UINT_PTR refreshTimer;

protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

private:
  CQMessageWnd* AddPane(LPCSTR pszTitle);
  void AddOlderLogs();
  void SetTabFonts();
  CFont m_fontActive, m_fontNormal;
};
