// SEC3DTabControl.cpp - fonts and pens, layout and label fitting, icons, mouse, keyboard,
// dragging and tool tips of the tab strip (its painting is in SEC3DTabControlPaint.cpp).
#include "SECTabControl.h"

#include "SECDrawStyle.h"
#include "SECTheme.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(SEC3DTabControl, SECTabControlBase)

namespace {
const char kEllipsis[] = "...";
const int kLabelPad = 6;
// DrawTabContent places icon and label with the same 6 and 19 written as plain numbers, so a
// change to this value or to kIconRoom has to be made there too, or the measured tab length no
// longer matches what is painted.
const int kTabPad = 6;
// The icon is drawn 16 pixels wide, which leaves a gap of 3 before the label.
const int kIconRoom = 19;
const int kStripSlack = 12;
const int kRaise = 3;
}  // namespace

BEGIN_MESSAGE_MAP(SEC3DTabControl, SECTabControlBase)
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

SEC3DTabControl::SEC3DTabControl()
    : m_bFitLabels(TRUE),
      m_nTabHeight(22),
      m_nTabWidth(22),
      m_nMarginHorz(7),
      m_nMarginVert(7),
      m_hTheme(NULL),
      m_bLabelsShown(TRUE),
      m_bToolTips(FALSE),
      m_pToolTip(NULL),
      m_nToolLast(-1) {
  // Gives painting usable text colours even before InitDrawingObjects has run.
  m_crText[0] = m_crText[1] = ::GetSysColor(COLOR_BTNTEXT);
}

// The drawing objects may already be gone after OnDestroy; deleting an empty GDI wrapper does
// nothing, so the repeated call does no harm. The tool tip object is freed here, while its window
// is closed in OnDestroy.
SEC3DTabControl::~SEC3DTabControl() {
  DestroyDrawingObjects();
  delete m_pToolTip;
}

// ---- drawing objects

void SEC3DTabControl::CreateFonts(DWORD dwStyle) {
  m_fonts[0].DeleteObject();
  m_fonts[1].DeleteObject();
  LOGFONTA lf;
  ZeroMemory(&lf, sizeof(lf));
  lf.lfWeight = FW_NORMAL;
  lf.lfHeight = 15;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FF_SWISS;
  lstrcpyA(lf.lfFaceName, "Arial Narrow");
  if (dwStyle & TabStyleFlat) {
    lstrcpyA(lf.lfFaceName, "Tahoma");
    HDC hDC = ::GetDC(NULL);
    // 85/720 of the vertical resolution is 8.5 points: at 96 dpi MulDiv gives 11, so lfHeight
    // becomes -11. A negative height asks for the character height, where the positive 15 above is
    // a cell height.
    POINT pt[2] = {{0, 0}, {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), 85, 720)}};
    ::DPtoLP(hDC, pt, 2);
    ::ReleaseDC(NULL, hDC);
    lf.lfHeight = -abs(pt[1].y - pt[0].y);
  }
  // Escapement counts tenths of a degree counterclockwise, so text on a left strip runs upwards
  // and text on a right strip runs downwards.
  if (dwStyle & TabStyleLeft) lf.lfEscapement = 900;
  if (dwStyle & TabStyleRight) lf.lfEscapement = -900;
  m_fonts[0].CreateFontIndirect(&lf);
  // Outside the flat look the current tab is set heavier, 400 + 200 = 600; in the flat look both
  // fonts are equal.
  if (!(dwStyle & TabStyleFlat)) lf.lfWeight += 200;
  m_fonts[1].CreateFontIndirect(&lf);
}

// Kept apart from InitDrawingObjects so that OnSysColorChange can renew just the two pens that
// depend on system colours.
void SEC3DTabControl::MakeSysPens() {
  m_penShadow.DeleteObject();
  m_penHilight.DeleteObject();
  m_penShadow.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  m_penHilight.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

// Can be called again, since each object is deleted before it is made anew. OnPaint selects
// m_pens[1] and m_fonts[1] for the current tab and index 0 for the others.
void SEC3DTabControl::InitDrawingObjects(DWORD dwStyle) {
  CreateFonts(dwStyle);
  m_pens[0].DeleteObject();
  m_pens[1].DeleteObject();
  m_pens[0].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  m_pens[1].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  MakeSysPens();
  m_crText[0] = m_crText[1] = ::GetSysColor(COLOR_BTNTEXT);
  // Until this is set, UpdateToolTip returns at once, so no tool tip window is created.
  m_bToolTips = TRUE;
}

void SEC3DTabControl::DestroyDrawingObjects() {
  m_fonts[0].DeleteObject();
  m_fonts[1].DeleteObject();
  m_pens[0].DeleteObject();
  m_pens[1].DeleteObject();
  m_penShadow.DeleteObject();
  m_penHilight.DeleteObject();
}

// Opens the theme on first use and keeps the handle. After CloseTheme, or when opening gave NULL,
// the next call tries again. The result can be NULL, which callers have to check.
HTHEME SEC3DTabControl::Theme() {
  if (m_hTheme == NULL && m_hWnd != NULL) m_hTheme = SafeOpenThemeData(m_hWnd, L"Tab");
  return m_hTheme;
}

void SEC3DTabControl::CloseTheme() {
  if (m_hTheme != NULL) SafeCloseThemeData(m_hTheme);
  m_hTheme = NULL;
}

// Changes the window style and, when a side is added, turns the existing fonts to suit it. The
// fonts are rebuilt from their own LOGFONT, so a face or weight set through SetTabFont survives
// the change. The return value is that of ModifyStyle and says nothing about the fonts.
BOOL SEC3DTabControl::ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  BOOL bResult = ModifyStyle(dwRemove, dwAdd, nFlags);
  if (dwAdd & TabStyleSides) {
    const int nEscapement = (dwAdd & TabStyleLeft) ? 900 : (dwAdd & TabStyleRight) ? -900 : 0;
    for (int i = 0; i < 2; i++) {
      LOGFONTA lf;
      if (m_fonts[i].m_hObject == NULL || !m_fonts[i].GetLogFont(&lf)) continue;
      lf.lfEscapement = lf.lfOrientation = nEscapement;
      m_fonts[i].DeleteObject();
      m_fonts[i].CreateFontIndirect(&lf);
    }
    RecalcLayout();
  }
  return bResult;
}

// Takes a copy of the font's description, not the handle, so the caller keeps its CFont. Any
// nonzero nWhich means the current tab's font. Returns FALSE for a missing or empty font, leaving
// the present one in use.
BOOL SEC3DTabControl::SetTabFont(CFont* pFont, int nWhich, BOOL bRedraw) {
  const int n = nWhich ? 1 : 0;
  LOGFONTA lf, lfOld;
  if (pFont == NULL || pFont->m_hObject == NULL || !pFont->GetLogFont(&lf)) return FALSE;
  // The old description must be read before the handle is deleted, because it is the way back if
  // the new font cannot be created.
  const BOOL bHadOld = m_fonts[n].m_hObject != NULL && m_fonts[n].GetLogFont(&lfOld);
  const DWORD dwStyle = m_hWnd != NULL ? GetStyle() : 0;
  // The caller's rotation is replaced by the one the strip's side needs; without a window the text
  // is taken as horizontal.
  lf.lfEscapement = lf.lfOrientation = (dwStyle & TabStyleLeft) ? 900 : (dwStyle & TabStyleRight) ? -900 : 0;
  m_fonts[n].DeleteObject();
  if (!m_fonts[n].CreateFontIndirect(&lf)) {
    if (bHadOld) m_fonts[n].CreateFontIndirect(&lfOld);
    return FALSE;
  }
  RecalcLayout();
  if (bRedraw) {
    int nCurrent;
    // Font 1 is used for the current tab alone, so one tab needs repainting; font 0 touches the
    // rest and also sets the measured lengths.
    if (n == 1) {
      if (GetActiveTab(nCurrent)) InvalidateTab(nCurrent);
    } else {
      for (int i = 0; i < GetTabCount(); i++) InvalidateTab(i);
    }
  }
  return TRUE;
}

// ---- tabs

SECTab* SEC3DTabControl::CreateNewTab() { return new SEC3DTab; }

// Keeps the complete text in m_csFullLabel, because FitLabels overwrites m_csLabel with shortened
// forms and rebuilds it from the full one.
SECTab* SEC3DTabControl::InsertTab(int nIndex, LPCSTR lpszLabel, CObject* pClient, int nUser1, int nUser2) {
  SECTab* pTab = SECTabControlBase::InsertTab(nIndex, lpszLabel, pClient, nUser1, nUser2);
  static_cast<SEC3DTab*>(pTab)->m_csFullLabel = pTab->m_csLabel;
  // Tabs from nIndex on have moved up by one. With tab 2 current and an insertion at 1, the
  // current index becomes 3 and still means the same tab.
  if (m_bHasCurrent && m_nCurrentTab >= nIndex) m_nCurrentTab++;
  RecalcLayout();
  for (int i = nIndex; i < GetTabCount(); i++) InvalidateTab(i);
  return pTab;
}

// Calls the base insertion directly: a tab added at the end shifts no others, so the current index
// needs no correction.
SECTab* SEC3DTabControl::AddTab(LPCSTR lpszLabel, CObject* pClient, int nUser1, int nUser2) {
  SECTab* pTab = SECTabControlBase::InsertTab(GetTabCount(), lpszLabel, pClient, nUser1, nUser2);
  static_cast<SEC3DTab*>(pTab)->m_csFullLabel = pTab->m_csLabel;
  RecalcLayout();
  InvalidateTab(GetTabCount() - 1);
  return pTab;
}

// Both texts have to change together. If the full label kept the old text, the next fitting would
// bring it back.
void SEC3DTabControl::RenameTab(int nIndex, LPCSTR lpszLabel) {
  Get3DTab(nIndex).m_csFullLabel = lpszLabel != NULL ? lpszLabel : "";
  SECTabControlBase::RenameTab(nIndex, lpszLabel);
}

void SEC3DTabControl::SetTabIconByName(int nIndex, LPCSTR lpszResource, int cx, int cy) {
  HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), lpszResource, IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR);
  SetTabIcon(nIndex, hIcon);
  // SetTabIcon gave the tab a copy, so the icon loaded here is still ours to destroy.
  if (hIcon != NULL) ::DestroyIcon(hIcon);
}

void SEC3DTabControl::SetTabIconById(int nIndex, UINT nResourceID, int cx, int cy) {
  HICON hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nResourceID), IMAGE_ICON, cx, cy,
                                    LR_DEFAULTCOLOR);
  // The loaded handle itself goes to the tab, without a copy, so it must not be destroyed here as
  // SetTabIconByName does with its own.
  Get3DTab(nIndex).SetIcon(hIcon);
  RecalcLayout();
  for (int i = nIndex; i < GetTabCount(); i++) InvalidateTab(i);
}

void SEC3DTabControl::SetTabIcon(int nIndex, HICON hIcon) {
  // The tab gets its own copy and the caller keeps hIcon. NULL takes the icon away, which also
  // shortens the tab by kIconRoom.
  Get3DTab(nIndex).SetIcon(hIcon != NULL ? ::CopyIcon(hIcon) : NULL);
  RecalcLayout();
  for (int i = nIndex; i < GetTabCount(); i++) InvalidateTab(i);
}

void SEC3DTabControl::EnableTab(int nIndex, BOOL bEnable) {
  SEC3DTab& tab = Get3DTab(nIndex);
  // Compares truth values, so that 1 and another nonzero value count as the same state and cause
  // no repaint.
  if ((tab.m_bEnabled != 0) == (bEnable != 0)) return;
  tab.m_bEnabled = bEnable ? TRUE : FALSE;
  InvalidateTab(nIndex);
}

BOOL SEC3DTabControl::IsTabEnabled(int nIndex) const { return Get3DTab(nIndex).m_bEnabled; }

void SEC3DTabControl::GetTabRect(int nIndex, CRect& rect) const { rect = Get3DTab(nIndex).m_rect; }

// Harmless without a window or with an invalid index, so callers need not test first.
void SEC3DTabControl::InvalidateTab(int nIndex) {
  if (m_hWnd == NULL || !IsValidTab(nIndex)) return;
  CRect rect = Get3DTab(nIndex).m_rect;
  // The outlines also draw on the column and row at right and bottom, which a rectangle excludes;
  // one more pixel each way brings them into the update region.
  rect.right++;
  rect.bottom++;
  InvalidateRect(&rect, TRUE);
}

// A disabled tab is reported as not hit, which is what keeps clicks and double clicks from acting
// on it. Dragging and tool tips test the rectangle directly instead.
BOOL SEC3DTabControl::HitTestTab(int nIndex, CPoint point) const {
  const SEC3DTab& tab = Get3DTab(nIndex);
  return tab.m_rect.PtInRect(point) && tab.m_bEnabled;
}

// ---- sizes and layout

int SEC3DTabControl::GetLabelExtent(int nIndex, BOOL bFull) const {
  const SEC3DTab& tab = Get3DTab(nIndex);
  const CString& str = bFull ? tab.m_csFullLabel : tab.m_csLabel;
  if (str.IsEmpty()) return 0;
  HDC hDC = ::GetDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, m_fonts[0].m_hObject != NULL ? m_fonts[0].m_hObject : ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(hDC, str, str.GetLength(), &size);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  return size.cx;
}

// Length of a tab along the strip. With an icon and a label of 40 pixels it is 6 + 19 + 40 + 6 =
// 71; with labels hidden, 25. Without an icon the figures are 52 and 6.
int SEC3DTabControl::TabLength(int nIndex, BOOL bShowLabels, BOOL bFull) const {
  const SEC3DTab& tab = Get3DTab(nIndex);
  int n = tab.m_hIcon != NULL ? kTabPad + kIconRoom : kTabPad;
  if (bShowLabels) n += GetLabelExtent(nIndex, bFull) + kLabelPad;
  return n;
}

// The second total counts icon room for each tab whether or not it has an icon: three tabs give
// 57. FitLabels compares it with the strip to decide whether labels may be shown.
void SEC3DTabControl::GetTotalTabSize(int& nTotal, int& nTotalWithoutLabels, BOOL bFull) const {
  nTotal = nTotalWithoutLabels = 0;
  for (int i = 0; i < GetTabCount(); i++) {
    nTotal += TabLength(i, TRUE, bFull);
    nTotalWithoutLabels += kIconRoom;
  }
}

int SEC3DTabControl::SumShownLengths() const {
  int n = 0;
  for (int i = 0; i < GetTabCount(); i++) n += TabLength(i, m_bLabelsShown, FALSE);
  return n;
}

// Among equally wide labels the first wins. An empty label measures 0, which still beats the start
// value of -1, so the result is -1 only when there are no tabs.
int SEC3DTabControl::GetWidestTab() const {
  int nWidest = -1, nMax = -1;
  for (int i = 0; i < GetTabCount(); i++) {
    const int n = GetLabelExtent(i, FALSE);
    if (n > nMax) {
      nMax = n;
      nWidest = i;
    }
  }
  return nWidest;
}

// Reduces the style to a single side for the paint code's switches. If several bits are set,
// bottom comes before top, left and right.
DWORD SEC3DTabControl::SideBit() const {
  const DWORD dw = GetStyle();
  if (dw & TabStyleBottom) return TabStyleBottom;
  if (dw & TabStyleTop) return TabStyleTop;
  if (dw & TabStyleLeft) return TabStyleLeft;
  if (dw & TabStyleRight) return TabStyleRight;
  return 0;
}

void SEC3DTabControl::LayoutTab(int nIndex, int x, int y, DWORD dwStyle) {
  SEC3DTab& tab = Get3DTab(nIndex);
  const int nLength = TabLength(nIndex, m_bLabelsShown, FALSE);
  if (dwStyle & (TabStyleBottom | TabStyleTop)) {
    tab.m_nWidth = nLength;
    tab.m_nHeight = m_nTabHeight;
  } else {
    tab.m_nWidth = m_nTabWidth;
    tab.m_nHeight = nLength;
  }
  tab.m_rect.SetRect(x, y, x + tab.m_nWidth, y + tab.m_nHeight);
}

// Recomputes labels and rectangles from scratch; nothing happens without a window or tabs. The
// order matters: fitting fixes the labels, their lengths fix the rectangles, and the current tab
// is raised last.
void SEC3DTabControl::RecalcLayout() {
  if (m_hWnd == NULL || GetTabCount() == 0) return;
  CRect rc;
  GetClientRect(&rc);
  int nTotal, nWithout;
  // Measured on the full labels, so that a strip that has grown gets its long labels back.
  GetTotalTabSize(nTotal, nWithout, TRUE);
  const DWORD dwStyle = GetStyle();
  const BOOL bHorz = IsHorizontal();
  const int nAvailable = bHorz ? rc.Width() : rc.Height();
  if (m_bFitLabels)
    FitLabels(nTotal, nWithout, nAvailable);
  else
    m_bLabelsShown = nTotal + kStripSlack < nAvailable;
  if (bHorz) {
    int x = rc.left + m_nMarginHorz;
    // The tabs overlap the page edge by part of its thickness. In a top strip 30 high with tabs of
    // 22, y is 5 and the tab ends before row 27, the strip's third row from the bottom.
    const int y = (dwStyle & TabStyleBottom) ? rc.top + 2 : rc.bottom - m_nTabHeight - 3;
    for (int i = 0; i < GetTabCount(); i++) {
      LayoutTab(i, x, y, dwStyle);
      x += Get3DTab(i).m_nWidth;
    }
  } else {
    int y = rc.top + m_nMarginVert;
    const int x = (dwStyle & TabStyleLeft) ? rc.right - m_nTabWidth - 3 : rc.left + 2;
    for (int i = 0; i < GetTabCount(); i++) {
      LayoutTab(i, x, y, dwStyle);
      y += Get3DTab(i).m_nHeight;
    }
  }
  RaiseCurrentTab();
}

// Grows the current tab by 3 pixels at both ends and away from the page: a top tab from 50 to 100
// becomes 47 to 103 and 3 higher. It adds to the rectangle it finds, so it must follow a fresh
// LayoutTab; a second call on its own would enlarge the tab again.
void SEC3DTabControl::RaiseCurrentTab() {
  const DWORD dwStyle = GetStyle();
  if (!m_bHasCurrent || !IsValidTab(m_nCurrentTab) || (dwStyle & (TabStyleNoRaise | TabStyleFlat))) return;
  CRect& r = Get3DTab(m_nCurrentTab).m_rect;
  if (IsHorizontal()) {
    r.left -= kRaise;
    r.right += kRaise;
    if (dwStyle & TabStyleBottom)
      r.bottom += kRaise;
    else
      r.top -= kRaise;
  } else {
    r.top -= kRaise;
    r.bottom += kRaise;
    if (dwStyle & TabStyleLeft)
      r.left -= kRaise;
    else
      r.right += kRaise;
  }
}

// The whole layout is redone because the tab that was current has to lose its raised rectangle.
void SEC3DTabControl::OnActivateTab(int) { RecalcLayout(); }

// ---- label fitting

CString SEC3DTabControl::ShortenedLabel(const CString& strShown, const CString& strFull) {
  CString str = strShown;
  if (str != strFull && str.Find(kEllipsis, 1) > 0) {
    str = str.Left(str.GetLength() - 3);
    str = str.Left(str.GetLength() - 1);
  } else if (str == strFull) {
    const int nDrop = str.Left(3) == kEllipsis ? 3 : 4;
    str = str.Left(str.GetLength() > nDrop ? str.GetLength() - nDrop : 0);
  }
  if (strFull.GetLength() >= 3) str += kEllipsis;
  return str;
}

// Works in stages: test whether the shortest dotted forms would fit, shorten with dots if so, then
// cut plain characters, and hide the labels as the last resort. The result is left in m_csLabel,
// m_bTruncated and m_bLabelsShown.
void SEC3DTabControl::FitLabels(int nTotal, int nTotalWithoutLabels, int nAvailable) {
  if (nTotal == 0) return;
  const int nCount = GetTabCount();
  // Would every label cut down to "..." fit?
  for (int i = 0; i < nCount; i++) {
    SEC3DTab& tab = Get3DTab(i);
    if (tab.m_csFullLabel.GetLength() >= 3) tab.m_csLabel = kEllipsis;
  }
  // SumShownLengths reads this flag, so it has to be on for the trial to include the labels.
  m_bLabelsShown = TRUE;
  BOOL bCanHelp = nAvailable >= SumShownLengths() + kStripSlack;
  // The trial succeeded, so shortening starts again from the full labels. Otherwise the dotted
  // labels stay and the last loop works on them.
  if (bCanHelp) {
    for (int i = 0; i < nCount; i++) {
      SEC3DTab& tab = Get3DTab(i);
      tab.m_csLabel = tab.m_csFullLabel;
      tab.m_bTruncated = FALSE;
    }
  }
  m_bLabelsShown = nTotalWithoutLabels < nAvailable;
  if (nAvailable <= 0) return;
  // Shorten the widest label that can still get shorter, one step per round; a round that
  // would not shorten any label ends the shortening.
  while (bCanHelp && nAvailable < SumShownLengths() + kStripSlack) {
    int nPick = -1, nMax = -1;
    CString strPick;
    for (int i = 0; i < nCount; i++) {
      SEC3DTab& tab = Get3DTab(i);
      CString str = ShortenedLabel(tab.m_csLabel, tab.m_csFullLabel);
      // Skips labels already at their shortest. This test makes the loop end, since each round
      // must take characters away.
      if (str.GetLength() >= tab.m_csLabel.GetLength()) continue;
      const int nExtent = GetLabelExtent(i, FALSE);
      if (nExtent > nMax) {
        nMax = nExtent;
        nPick = i;
        strPick = str;
      }
    }
    if (nPick < 0) break;
    Get3DTab(nPick).m_csLabel = strPick;
    Get3DTab(nPick).m_bTruncated = TRUE;
  }
  // Still too long: cut characters off the widest labels until they fit or the labels go.
  while (nAvailable < SumShownLengths() + kStripSlack && m_bLabelsShown) {
    for (int i = 0; i < nCount; i++) Get3DTab(i).m_bTruncated = TRUE;
    // An empty last label is the signal to hide all labels; the tabs then shrink to their icons
    // and padding.
    m_bLabelsShown = !Get3DTab(nCount - 1).m_csLabel.IsEmpty();
    if (!m_bLabelsShown) break;
    SEC3DTab& tab = Get3DTab(GetWidestTab());
    if (tab.m_csLabel.IsEmpty()) break;
    tab.m_csLabel = tab.m_csLabel.Left(tab.m_csLabel.GetLength() - 1);
  }
}

// ---- tool tips

INT_PTR SEC3DTabControl::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  for (int i = 0; i < GetTabCount(); i++) {
    const SEC3DTab& tab = Get3DTab(i);
    if (!tab.m_rect.PtInRect(point)) continue;
    if (!(tab.m_bTruncated || (!m_bLabelsShown && !m_bFitLabels))) continue;
    if (pTI != NULL) {
      pTI->cbSize = sizeof(TOOLINFOA);
      pTI->hwnd = m_hWnd;
      pTI->uId = (UINT_PTR)(i + 1);
      pTI->rect = tab.m_rect;
      pTI->lpszText = _strdup(tab.m_csFullLabel);
    }
    return i + 1;
  }
  return -1;
}

// Keeps at most one tool registered, for the tab under the pointer, and does the work when that
// tab changes. Each way out frees the text from OnToolHitTest; with no hit the pointer is still
// NULL from ZeroMemory, which free accepts.
void SEC3DTabControl::UpdateToolTip(CPoint point) {
  if (!m_bToolTips || m_hWnd == NULL) return;
  TOOLINFOA ti;
  ZeroMemory(&ti, sizeof(ti));
  ti.cbSize = sizeof(ti);
  const INT_PTR nHit = OnToolHitTest(point, &ti);
  if (nHit == m_nToolLast) {
    free(ti.lpszText);
    return;
  }
  m_nToolLast = nHit;
  // The window is made on first need. If that fails, the pointer goes back to NULL so that a later
  // change of tab can try again.
  if (m_pToolTip == NULL) {
    m_pToolTip = new CToolTipCtrl;
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
      delete m_pToolTip;
      m_pToolTip = NULL;
      free(ti.lpszText);
      return;
    }
    m_pToolTip->Activate(TRUE);
  }
  TOOLINFOA tiOld;
  ZeroMemory(&tiOld, sizeof(tiOld));
  tiOld.cbSize = sizeof(tiOld);
  // Asks for index 0 each time, because deleting a tool moves the next one into its place.
  while (::SendMessageA(m_pToolTip->m_hWnd, TTM_ENUMTOOLSA, 0, (LPARAM)&tiOld)) {
    ::SendMessageA(m_pToolTip->m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&tiOld);
    ZeroMemory(&tiOld, sizeof(tiOld));
    tiOld.cbSize = sizeof(tiOld);
  }
  if (nHit != -1) ::SendMessageA(m_pToolTip->m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
  // The tool tip control has made its own copy of the text by now.
  free(ti.lpszText);
}

// The tool is brought up to date first, so that the relayed event already finds the right one. The
// casts to short keep coordinates negative when the captured mouse is left of or above the window.
void SEC3DTabControl::RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam) {
  UpdateToolTip(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
  if (m_pToolTip == NULL || m_pToolTip->m_hWnd == NULL) return;
  MSG msg = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
  m_pToolTip->RelayEvent(&msg);
}

BOOL SEC3DTabControl::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return FALSE;  // the handlers pass them to the tool tip
  }
  return SECTabControlBase::PreTranslateMessage(pMsg);
}

// ---- mouse and keyboard

void SEC3DTabControl::OnLButtonDown(UINT nFlags, CPoint point) {
  RelayToToolTip(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  // The raised current tab is painted over its neighbours, so it takes the click first.
  if (m_bHasCurrent && IsValidTab(m_nCurrentTab) && HitTestTab(m_nCurrentTab, point)) {
    OnReselectTab();
  } else {
    for (int i = 0; i < GetTabCount(); i++) {
      if (!HitTestTab(i, point)) continue;
      ActivateTab(i);
      break;
    }
  }
  Default();
  // Holding the capture is what marks a drag: OnMouseMove and OnLButtonUp ask GetCapture instead
  // of keeping a flag.
  if (GetStyle() & TabStyleDragTabs) SetCapture();
  if (ParentHasTabStop() && ::GetFocus() != m_hWnd) SetFocus();
}

void SEC3DTabControl::OnLButtonUp(UINT nFlags, CPoint point) {
  RelayToToolTip(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
  if ((GetStyle() & TabStyleDragTabs) && ::GetCapture() == m_hWnd) ::ReleaseCapture();
  Default();
}

void SEC3DTabControl::OnLButtonDblClk(UINT, CPoint point) {
  for (int i = 0; i < GetTabCount(); i++)
    if (HitTestTab(i, point)) SendToParent(TabDoubleClickMessage, (WPARAM)i, 0);
  Default();
}

void SEC3DTabControl::OnMouseMove(UINT nFlags, CPoint point) {
  RelayToToolTip(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
  if ((GetStyle() & TabStyleDragTabs) && ::GetCapture() == m_hWnd && m_bHasCurrent) TryDragTo(point);
  Default();
}

// Moves the current tab to the place of the tab under the pointer. Returns TRUE if the order
// changed. Disabled tabs can be passed as well, as only rectangles are compared.
BOOL SEC3DTabControl::TryDragTo(CPoint point) {
  const CRect rcCur = Get3DTab(m_nCurrentTab).m_rect;
  if (rcCur.PtInRect(point)) return FALSE;
  const BOOL bHorz = IsHorizontal();
  for (int i = 0; i < GetTabCount(); i++) {
    const CRect rc = Get3DTab(i).m_rect;
    if (!rc.PtInRect(point)) continue;
    const int p = bHorz ? point.x : point.y;
    const int curStart = bHorz ? rcCur.left : rcCur.top, curEnd = bHorz ? rcCur.right : rcCur.bottom;
    const int start = bHorz ? rc.left : rc.top, len = bHorz ? rc.Width() : rc.Height();
    BOOL bInSpan;
    // Swaps only if the pointer would lie on the moved tab afterwards; otherwise tabs of unequal
    // length would swap back and forth at each move. Dragging a tab at 0 to 40 over its neighbour
    // at 40 to 140 waits for p between 100 and 140, where the dragged tab will then stand.
    if (start > curStart)
      bInSpan = p > curStart + len && p < curEnd + len;
    else
      bInSpan = p > start && p < curEnd - (curStart - start);
    if (!bInSpan) return FALSE;
    HWND hFocus = ::GetFocus();
    CObject* pTab = m_pTabArray->GetAt(m_nCurrentTab);
    m_pTabArray->RemoveAt(m_nCurrentTab);
    // Index i is right in both directions. Moving A to 1 in A B C leaves B C after the removal,
    // and the insertion gives B A C.
    m_pTabArray->InsertAt(i, pTab);
    ActivateTab(i);
    Invalidate();
    // Activating a tab can move the focus, so the window that had it gets it back.
    if (hFocus != NULL) ::SetFocus(hFocus);
    return TRUE;
  }
  return FALSE;
}

void SEC3DTabControl::OnRButtonDown(UINT nFlags, CPoint point) {
  RelayToToolTip(WM_RBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
  Default();
}

void SEC3DTabControl::OnRButtonUp(UINT nFlags, CPoint point) {
  RelayToToolTip(WM_RBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
  Default();
}

// Arrow keys step to the next enabled tab in their direction and stop at the ends without wrapping
// round.
void SEC3DTabControl::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_bHasCurrent) {
    int nStep = 0;
    if (nChar == VK_LEFT || nChar == VK_UP) nStep = -1;
    if (nChar == VK_RIGHT || nChar == VK_DOWN) nStep = 1;
    if (nStep != 0) {
      for (int i = m_nCurrentTab + nStep; i >= 0 && i < GetTabCount(); i += nStep) {
        if (!Get3DTab(i).m_bEnabled) continue;
        ActivateTab(i);
        // Takes the focus back in case the activation moved it, so that the next arrow key arrives
        // here too.
        SetFocus();
        break;
      }
    }
  }
  Default();
}

// The focus rectangle is drawn only when the parent has the tab stop style, so only then is a
// repaint needed.
void SEC3DTabControl::OnSetFocus(CWnd*) {
  Default();
  if (ParentHasTabStop()) Invalidate();
}

void SEC3DTabControl::OnKillFocus(CWnd*) {
  Default();
  if (ParentHasTabStop()) Invalidate();
}

void SEC3DTabControl::OnCaptureChanged(CWnd*) { Default(); }

void SEC3DTabControl::OnSize(UINT, int, int) {
  RecalcLayout();
  Default();
}

// The pens in m_pens are plain black and need no renewal.
void SEC3DTabControl::OnSysColorChange() {
  Default();
  m_crText[0] = m_crText[1] = ::GetSysColor(COLOR_BTNTEXT);
  MakeSysPens();
}

// Dropping the handle is enough, since Theme() opens a new one at the next paint.
LRESULT SEC3DTabControl::OnThemeChanged(WPARAM, LPARAM) {
  CloseTheme();
  return 1;
}

// The tool tip window is closed and the theme released while the control's window still exists.
void SEC3DTabControl::OnDestroy() {
  if (m_pToolTip != NULL && m_pToolTip->m_hWnd != NULL) m_pToolTip->DestroyWindow();
  SECTabControlBase::OnDestroy();
  DestroyDrawingObjects();
  CloseTheme();
}

// OnPaint covers the whole client area from its bitmap, so erasing first would just cause flicker.
BOOL SEC3DTabControl::OnEraseBkgnd(CDC*) { return TRUE; }
