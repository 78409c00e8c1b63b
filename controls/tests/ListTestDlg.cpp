// ListTestDlg.cpp - the list tests' dialog and input helpers.
#include "ListTestDlg.h"

namespace listtest {

// Turns a dialog's two lists into something a test can drive and observe. Input goes through Post,
// which pumps the queue before it returns, so the notifications an action sends during that time
// are already in m_notices when the helper ends. OnNotify turns each one into a Notice and answers
// with values the test has set in the dialog's fields. Post also raises the flag that lets
// CTestList accept a timer message. The remaining functions build rows, label points and images
// for the tests.
CListTestDlg::~CListTestDlg() {
  if (m_hWnd != NULL) DestroyWindow();
}

BOOL CListTestDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_report.CreateFromDlgItem(IDC_REPORT_LIST, this);
  m_icon.CreateFromDlgItem(IDC_ICON_LIST, this);
  // Fixed pixel sizes, whatever the dialog font makes of the template's units.
  MoveWindow(0, 0, 600, 230, FALSE);
  m_report.MoveWindow(4, 4, 320, 200, FALSE);
  m_icon.MoveWindow(340, 4, 240, 200, FALSE);
  // FALSE tells the dialog manager not to move the focus to the first control.
  return FALSE;
}

BOOL CListTestDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pHdr = (NMHDR*)lParam;
  // Item and subitem stay -1 for a code the switch does not know; known codes fill them from their
  // own structure.
  Notice n = {(int)pHdr->idFrom, (int)pHdr->code, -1, -1, ""};
  LRESULT lr = 0;
  switch (pHdr->code) {
    case LVN_GETDISPINFOA: {
      NMLVDISPINFOA* p = (NMLVDISPINFOA*)lParam;
      ++m_nGetDispInfo;
      n.nItem = p->item.iItem;
      n.nSubItem = p->item.iSubItem;
      // The list owns the buffer, so the text is cut to cchTextMax including the terminator. Item
      // 3, subitem 1 gives "owner3.1".
      if ((p->item.mask & LVIF_TEXT) && p->item.pszText != NULL && p->item.cchTextMax > 0) {
        CString s;
        s.Format("owner%d.%d", p->item.iItem, p->item.iSubItem);
        lstrcpynA(p->item.pszText, s, p->item.cchTextMax);
      }
      break;
    }
    case LVN_BEGINLABELEDITA: {
      NMLVDISPINFOA* p = (NMLVDISPINFOA*)lParam;
      n.nItem = p->item.iItem;
      n.nSubItem = p->item.iSubItem;
      lr = m_lBeginEditAnswer;
      break;
    }
    case LVN_ENDLABELEDITA: {
      NMLVDISPINFOA* p = (NMLVDISPINFOA*)lParam;
      n.nItem = p->item.iItem;
      n.nSubItem = p->item.iSubItem;
      // A null text means the edit was cancelled: the notice keeps an empty text and no reply is
      // written. Otherwise the typed text is copied first, because the reply overwrites the same
      // buffer.
      if (p->item.pszText != NULL) {
        n.text = p->item.pszText;
        if (!m_strEndEditReply.empty()) lstrcpynA(p->item.pszText, m_strEndEditReply.c_str(), p->item.cchTextMax);
      }
      lr = m_lEndEditAnswer;
      break;
    }
    case LVN_COLUMNCLICK:
    case LVN_DELETEITEM:
    case LVN_INSERTITEM: {
      NMLISTVIEW* p = (NMLISTVIEW*)lParam;
      n.nItem = p->iItem;
      n.nSubItem = p->iSubItem;
      break;
    }
    case LVN_KEYDOWN:
      // The virtual key code travels in nItem, as this notification has no item.
      n.nItem = ((NMLVKEYDOWN*)lParam)->wVKey;
      break;
    default:
      break;
  }
  m_notices.push_back(n);
  *pResult = lr;
  return TRUE;
}

std::vector<Notice> CListTestDlg::Of(int nCode) const {
  std::vector<Notice> v;
  for (const Notice& n : m_notices)
    if (n.nCode == nCode) v.push_back(n);
  return v;
}

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void SetModifiers(bool bShift, bool bCtrl) {
  BYTE ks[256];
  ::GetKeyboardState(ks);
  // 0x80 is the key-down bit. The general and the left-hand key are set together so that code
  // asking for either agrees; the state lasts until the next call.
  ks[VK_SHIFT] = bShift ? 0x80 : 0;
  ks[VK_LSHIFT] = bShift ? 0x80 : 0;
  ks[VK_CONTROL] = bCtrl ? 0x80 : 0;
  ks[VK_LCONTROL] = bCtrl ? 0x80 : 0;
  ::SetKeyboardState(ks);
}

bool CTestList::s_bTestTick = false;

void Post(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Sent, not posted, so the flag is up for this one call only. The list's own ticks, dispatched
  // later by Pump, find it down and are dropped.
  if (nMsg == WM_TIMER) {
    CTestList::s_bTestTick = true;
    ::SendMessageA(hWnd, nMsg, wParam, lParam);
    CTestList::s_bTestTick = false;
  } else {
    ::PostMessageA(hWnd, nMsg, wParam, lParam);
  }
  Pump();
}

// nMods reaches the window in wParam alone; code that reads GetKeyState needs SetModifiers first.
void Click(HWND hWnd, int x, int y, UINT nMods) {
  Post(hWnd, WM_LBUTTONDOWN, MK_LBUTTON | nMods, MAKELPARAM(x, y));
  Post(hWnd, WM_LBUTTONUP, nMods, MAKELPARAM(x, y));
}

void RClick(HWND hWnd, int x, int y, UINT nMods) {
  Post(hWnd, WM_RBUTTONDOWN, MK_RBUTTON | nMods, MAKELPARAM(x, y));
  Post(hWnd, WM_RBUTTONUP, nMods, MAKELPARAM(x, y));
}

void Key(HWND hWnd, UINT nVKey, bool bShift, bool bCtrl) {
  SetModifiers(bShift, bCtrl);
  Post(hWnd, WM_KEYDOWN, nVKey, 1);
  // Also clears modifiers that the caller had set before the call.
  SetModifiers(false, false);
}

// The BYTE cast stops sign extension: byte 0x95 would otherwise arrive as 0xFFFFFF95.
void Char(HWND hWnd, char ch) { Post(hWnd, WM_CHAR, (BYTE)ch, 1); }

void FillReport(SECListBaseC& list, int nItems, int nColumns) {
  static const char* kTitles[] = {"品目", "数量", "備考", "工程"};
  for (int c = 0; c < nColumns; ++c) list.AppendColumn(kTitles[c % 4], c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 90);
  for (int i = 0; i < nItems; ++i) {
    CString s;
    s.Format("品目%03d", i);
    const int n = list.InsertItem(i, s);
    for (int c = 1; c < nColumns; ++c) {
      s.Format("%d-%d", i, c);
      list.SetItemText(n, c, s);
    }
  }
  list.RecalcLayout();
}

CPoint LabelPoint(SECListBaseC& list, int nItem, int nCol) {
  CRect rc;
  list.GetSubItemRect(nItem, nCol, rc, 2);
  return rc.CenterPoint();
}

bool MakeSquareImages(CImageList& images, int cx, int nCount) {
  static const COLORREF colors[] = {RGB(200, 40, 40),  RGB(40, 160, 40),  RGB(40, 40, 200),
                                    RGB(200, 180, 40), RGB(40, 170, 180), RGB(120, 120, 120)};
  // There are six colours, so a larger count would index past the table.
  if (nCount > 6 || !images.Create(cx, cx, ILC_COLOR24 | ILC_MASK, nCount, 0)) return false;
  CClientDC dcScreen(NULL);
  for (int i = 0; i < nCount; ++i) {
    CBitmap bmp;
    if (!bmp.CreateCompatibleBitmap(&dcScreen, cx, cx)) return false;
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, cx, cx, RGB(255, 0, 255));
    // Leaves a two-pixel magenta border, which the mask colour makes transparent: cx 16 gives a 12
    // x 12 square.
    dc.FillSolidRect(2, 2, cx - 4, cx - 4, colors[i]);
    // The bitmap must be out of the DC before the image list can read it.
    dc.SelectObject(pOld);
    images.Add(&bmp, RGB(255, 0, 255));
  }
  return true;
}

std::string DataPath(const std::string& name) {
  return QvWindowsPath(std::string(QV_CONTROLS_TEST_DATA) + "/" + name);
}

}  // namespace listtest
