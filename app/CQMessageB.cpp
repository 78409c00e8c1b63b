// CQMessageB.cpp - the message bar and its log panes.
#include "CQMessageB.h"

#include <vector>

#include "CQCBase.h"
#include "CQPlanLog.h"
#include "QVAppRes.h"

namespace {

// The read step of AppendFile, and also the longest tail of a file it reads for a pane with
// smallEdit.
const DWORD kCQMessageBBlock = 64 * 1024;

// A missing file is created empty, so following can start before the first log line is written.
// The share flags let other handles write, rename or delete the file while this one stays open.
HANDLE CQMessageBOpenLog(LPCSTR pszPath) {
  return CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, NULL);
}

}  // namespace

// ---- CQMessageWnd -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQMessageWnd, CEdit)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

BOOL CQMessageWnd::CreatePane(CWnd* pParent, UINT nID, LPCSTR pszTitle) {
  title = pszTitle;
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                        ES_AUTOVSCROLL | ES_AUTOHSCROLL;
  if (!Create(dwStyle, CRect(0, 0, 0, 0), pParent, nID)) return FALSE;
  SendMessage(EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
  // With a count of 1 the one value spaces all tab stops: 4 dialog units, about one average
  // character.
  int nTab = 4;
  SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&nTab));
  SetPaneFont(9, QVLoadText(IDS_QV_MESSAGE_PANE_FONT), FALSE, FALSE);
  return TRUE;
}

void CQMessageWnd::SetPaneFont(int nPoints, LPCSTR pszFace, BOOL bBold, BOOL bItalic) {
  LOGFONTA lf = {};
  // CreatePointFontIndirect takes the height in tenths of a point, so 9 points become 90.
  lf.lfHeight = nPoints * 10;
  lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<BYTE>(bItalic ? 1 : 0);
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, pszFace, LF_FACESIZE);
  // A CFont that still holds a handle cannot take a new one, so the old font goes first.
  m_font.DeleteObject();
  if (m_font.CreatePointFontIndirect(&lf)) SetFont(&m_font);
}

// A read-only edit control would otherwise get the grey dialog background. The brush belongs to
// the system and must not be deleted.
HBRUSH CQMessageWnd::CtlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) { return GetSysColorBrush(COLOR_WINDOW); }

void CQMessageWnd::AppendText(const CString& strText) {
  // A position past the text puts the caret at its end. Asking for the text's length would
  // convert the whole pane to count it (an edit control keeps wide text), which is what made
  // a refresh of a large log slow.
  SendMessage(EM_SETSEL, INT_MAX, INT_MAX);
  // FALSE keeps the insertion out of the undo buffer. The selection is empty, so nothing is
  // replaced.
  SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(strText)));
}

// A text of 40000 characters first loses its leading 7232, then the rest of the line that the cut
// went through. If the kept part has no line feed, the result is empty.
void CQMessageWnd::CutToSmallPane(CString& strText) {
  const int kKeep = 32768;
  if (strText.GetLength() <= kKeep) return;
  strText = strText.Right(kKeep);
  const int nLineFeed = strText.Find('\n');
  strText = nLineFeed >= 0 ? strText.Mid(nLineFeed + 1) : CString();
}

// Reads from the file pointer to the end and leaves the pointer there. Refresh depends on this:
// its next call on the same handle gets only what was added since.
void CQMessageWnd::AppendFile(HANDLE hFile) {
  std::vector<char> block(kCQMessageBBlock + 1);
  CString strText;
  if (smallEdit) {
    // Only the last 64 KB of a longer file can show.
    LARGE_INTEGER pos = {}, size = {}, zero = {};
    if (SetFilePointerEx(hFile, zero, &pos, FILE_CURRENT) && GetFileSizeEx(hFile, &size) &&
        size.QuadPart - pos.QuadPart > kCQMessageBBlock) {
      LARGE_INTEGER start;
      // For a 200 KB file not yet read, reading starts at 136 KB.
      start.QuadPart = size.QuadPart - kCQMessageBBlock;
      SetFilePointerEx(hFile, start, NULL, FILE_BEGIN);
    }
  }
  // Starts as a line feed so that a call that reads nothing adds no line end.
  char cLast = '\n';
  for (;;) {
    DWORD cb = 0;
    if (!ReadFile(hFile, block.data(), kCQMessageBBlock, &cb, NULL) || cb == 0) break;
    // A NUL in the file would end the text early; it shows as a blank.
    for (DWORD i = 0; i < cb; ++i)
      if (block[i] == '\0') block[i] = ' ';
    block[cb] = '\0';
    strText += block.data();
    cLast = block[cb - 1];
    // A block that is not full means the end of the file was reached.
    if (cb < kCQMessageBBlock) break;
  }
  if (cLast != '\n') strText += "\r\n";
  // A small pane must be cut as a whole, so its text is read back, joined and set again; otherwise
  // only the new text is inserted.
  if (smallEdit) {
    CString strAll;
    GetWindowText(strAll);
    strAll += strText;
    CutToSmallPane(strAll);
    SetWindowText(strAll);
  } else if (!strText.IsEmpty() && strText != "\r\n") {
    AppendText(strText);
  }
  SendMessage(EM_SCROLLCARET, 0, 0);
  SendMessage(EM_EMPTYUNDOBUFFER, 0, 0);
}

void CQMessageWnd::ClearText() {
  SetWindowText("");
  SendMessage(EM_EMPTYUNDOBUFFER, 0, 0);
}

// ---- CQMessageB ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQMessageB, SECControlBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CQMessageB::CQMessageB(CQPlanLog& log)
    : logFile(INVALID_HANDLE_VALUE), mainLog(log), logOpen(0), logSize(0), refreshTimer(0) {}

CQMessageB::~CQMessageB() {
  if (logFile != INVALID_HANDLE_VALUE) CloseHandle(logFile);
  // The array owns the pane objects: destroying their windows does not delete them.
  for (int i = 0; i < panes.GetSize(); ++i) delete panes[i];
  panes.RemoveAll();
}

int CQMessageB::OnCreate(LPCREATESTRUCT lpcs) {
  if (SECControlBar::OnCreate(lpcs) == -1) return -1;
  if (!tabWnd.Create(this, 0x50000018, 0xE900)) return -1;
  // Today's log is first read by this tick, after creation has finished. The tab window must exist
  // before AddPane, which makes it the parent, and today's pane must be added first because
  // Refresh takes panes[0].
  refreshTimer = SetTimer(IDT_QV_MESSAGE_REFRESH, 500, NULL);
  if (!AddPane(QVLoadText(IDS_QV_MESSAGE_TITLE))) return -1;
  AddOlderLogs();
  SetTabFonts();
  return 0;
}

// Control ids follow the number of panes, counting up from IDC_QV_MESSAGE_TODAY. Only a pane whose
// window was created enters the array; on failure it is deleted and the caller gets NULL.
CQMessageWnd* CQMessageB::AddPane(LPCSTR pszTitle) {
  CQMessageWnd* pPane = new CQMessageWnd;
  if (!pPane->CreatePane(&tabWnd, IDC_QV_MESSAGE_TODAY + static_cast<UINT>(panes.GetSize()), pszTitle)) {
    delete pPane;
    return NULL;
  }
  panes.Add(pPane);
  tabWnd.AddTab(pPane, pPane->title);
  tabWnd.SetTabIconById(tabWnd.GetTabCount() - 1, IDR_MAINFRAME, 16, 16);
  if (tabWnd.GetTabCount() == 1) tabWnd.ActivateTab(0);
  return pPane;
}

void CQMessageB::AddOlderLogs() {
  CString strFolder = mainLog.GetFolder();
  // A ? before the dot can also match no character, so 20AB.LOG is found too; the length
  // comparison in the loop drops it.
  const CString strPattern = strFolder + "\\20??????.LOG";
  const CString strToday = mainLog.GetFileName();
  WIN32_FIND_DATAA fd;
  HANDLE hFind = FindFirstFileA(strPattern, &fd);
  if (hFind == INVALID_HANDLE_VALUE) return;
  do {
    const CString strPath = strFolder + "\\" + fd.cFileName;
    // Exactly eight characters before ".LOG", and not today's file.
    if (strPath.GetLength() != strPattern.GetLength() || strPath.CompareNoCase(strToday) == 0) continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const CString strName = fd.cFileName;
    CString strTitle;
    // 20AABBCC.LOG gets the title 20AA/BB/CC.
    strTitle.Format("%s/%s/%s", (LPCSTR)strName.Mid(0, 4), (LPCSTR)strName.Mid(4, 2), (LPCSTR)strName.Mid(6, 2));
    CQMessageWnd* pPane = AddPane(strTitle);
    // Leaves the loop instead of returning so that FindClose still runs. Logs not yet reached get
    // no tab.
    if (!pPane) break;
    HANDLE hFile = CQMessageBOpenLog(strPath);
    if (hFile == INVALID_HANDLE_VALUE) break;
    pPane->AppendFile(hFile);
    CloseHandle(hFile);
  } while (FindNextFileA(hFind, &fd));
  FindClose(hFind);
}

void CQMessageB::SetTabFonts() {
  const CString strFace = QVLoadText(IDS_QV_MESSAGE_TAB_FONT);
  m_fontActive.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
  m_fontNormal.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, strFace);
  tabWnd.SetActiveTabFont(&m_fontActive);
  tabWnd.SetNormalTabFont(&m_fontNormal);
}

void CQMessageB::OnDestroy() {
  if (refreshTimer) KillTimer(refreshTimer);
  refreshTimer = 0;
  tabWnd.DestroyWindow();
  SECControlBar::OnDestroy();
}

void CQMessageB::OnSize(UINT nType, int cx, int cy) {
  SECControlBar::OnSize(nType, cx, cy);
  // A size message can arrive before OnCreate has made the tab window.
  if (!tabWnd.GetSafeHwnd()) return;
  CRect rect;
  GetInsideRect(rect);
  tabWnd.MoveWindow(rect);
}

void CQMessageB::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != IDT_QV_MESSAGE_REFRESH) {
    SECControlBar::OnTimer(nIDEvent);
    return;
  }
  // Each tick is used once and Refresh sets the next, so the first 500 ms wait turns into 3000 ms,
  // and a log that fails to open ends the ticking.
  KillTimer(IDT_QV_MESSAGE_REFRESH);
  refreshTimer = 0;
  Refresh();
}

void CQMessageB::Refresh() {
  if (panes.GetSize() == 0) return;
  CQMessageWnd* pToday = panes[0];
  if (!logOpen) {
    logFile = CQMessageBOpenLog(mainLog.GetFileName());
    if (logFile == INVALID_HANDLE_VALUE) {
      pToday->SetWindowText(QVLoadText(IDS_QV_MESSAGE_OPEN_FAILED));
      return;  // reported once; not retried
    }
    logOpen = 1;
  }
  LARGE_INTEGER size = {};
  if (GetFileSizeEx(logFile, &size) && size.QuadPart != logSize) {
    // With logSize 5000, a size of 5300 adds the 300 new bytes. A size of 1200 means starting
    // over: the pointer, standing past the new end, would read nothing, so it goes back to 0 and
    // the pane is emptied.
    if (size.QuadPart < logSize) {
      LARGE_INTEGER zero = {};
      SetFilePointerEx(logFile, zero, NULL, FILE_BEGIN);
      pToday->ClearText();
    }
    logSize = size.QuadPart;
    pToday->AppendFile(logFile);
  }
  // Refresh can also be called directly. Without a window no timer is set, and with one the same
  // id replaces a pending timer instead of adding a second.
  if (GetSafeHwnd()) refreshTimer = SetTimer(IDT_QV_MESSAGE_REFRESH, 3000, NULL);
}
