// AfxBars.cpp - the standard bars: CStatusBar, CToolBar, CDialogBar, and the copying of
// dialog templates into child templates (dialog bars and form views).
#include "afxext.h"

#include <algorithm>

// Builds the bars that sit along a frame window, and turns dialog templates into templates for
// child windows. The status bar keeps its panes in an array of its own, works out their rectangles
// and paints them itself, while the toolbar leaves storing and drawing the buttons to the Windows
// common control and reaches them by messages. The dialog bar creates its window from a copied
// template and keeps the resulting size for layout. On command updates the first two walk their
// items with a small CCmdUI class that turns enable and check calls into pane or button styles;
// the dialog bar has its controls updated instead.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

// ---- dialog templates as children ------------------------------------------------------------
BYTE* AFXAPI AfxCopyChildTemplate(LPCSTR lpszTemplateName, DWORD dwStyle, CSize* pSizeDialogUnits) {
  HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, (LPCSTR)RT_DIALOG);
  HRSRC hRsrc = ::FindResourceA(hInst, lpszTemplateName, (LPCSTR)RT_DIALOG);
  if (hRsrc == NULL) return NULL;
  DWORD nSize = ::SizeofResource(hInst, hRsrc);
  HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
  const BYTE* pSrc = hGlobal != NULL ? (const BYTE*)::LockResource(hGlobal) : NULL;
  // 18 bytes is the fixed header of a plain dialog template, so the signature test below stays
  // within the data.
  if (pSrc == NULL || nSize < 18) return NULL;
  // Resource memory must not be written, so the changes go into a copy. The caller owns it and
  // frees it with delete[], as CDialogBar::Create does.
  BYTE* pCopy = new BYTE[nSize];
  memcpy(pCopy, pSrc, nSize);
  // Extended templates start with version 1 and signature 0xFFFF.
  BOOL bEx = ((const WORD*)pCopy)[0] == 1 && ((const WORD*)pCopy)[1] == 0xFFFF;
  // The two template forms order their headers differently: the extended one has a version, a
  // signature and a help id first, then the extended style at 8, the style at 12 and the width at
  // 22.
  size_t nStyleOff = bEx ? 12 : 0;
  size_t nExStyleOff = bEx ? 8 : 4;
  size_t nSizeOff = bEx ? 22 : 14;
  // The extended form needs 26 bytes up to the end of its height, more than the 18 tested above.
  if (nSize < nSizeOff + 4) {
    delete[] pCopy;
    return NULL;
  }
  DWORD dwOld;
  memcpy(&dwOld, pCopy + nStyleOff, sizeof(DWORD));
  // The template's font and look stay; its frame and caption give way to the child style.
  DWORD dwKeep = dwOld & (DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK | DS_LOCALEDIT | DS_NOFAILCREATE);
  // The low 16 bits of a dialog style are DS_ flags, so the caller may set only window styles
  // there. WS_VISIBLE is dropped as well: the child starts hidden and its creator decides when to
  // show it.
  DWORD dwNew = dwKeep | DS_CONTROL | (dwStyle & ~(DWORD)(WS_VISIBLE | 0xFFFF));
  memcpy(pCopy + nStyleOff, &dwNew, sizeof(DWORD));
  DWORD dwExOld;
  memcpy(&dwExOld, pCopy + nExStyleOff, sizeof(DWORD));
  // WS_EX_CONTROLPARENT lets keyboard navigation go into the child dialog's controls from the
  // parent window.
  DWORD dwExNew = (dwExOld & ~(DWORD)(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)) | WS_EX_CONTROLPARENT;
  memcpy(pCopy + nExStyleOff, &dwExNew, sizeof(DWORD));
  // These are dialog units as stored in the template, not pixels.
  if (pSizeDialogUnits != NULL) {
    short cx, cy;
    memcpy(&cx, pCopy + nSizeOff, sizeof(short));
    memcpy(&cy, pCopy + nSizeOff + 2, sizeof(short));
    *pSizeDialogUnits = CSize(cx, cy);
  }
  return pCopy;
}

// ---- CStatusBar ------------------------------------------------------------------------------------
namespace {
// Turns command updates into pane styles. m_pOther must be a CStatusBar and m_nIndex a pane of it,
// as OnUpdateCmdUI sets them before each DoUpdate.
class CStatusCmdUI : public CCmdUI {
public:
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
    if (!bOn) nStyle |= SBPS_DISABLED;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
  }
  void SetCheck(int nCheck) override {
    CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
    // A check has no mark of its own on a pane: a checked pane is drawn raised instead of sunken.
    UINT nStyle = pBar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
    if (nCheck != 0) nStyle |= SBPS_POPOUT;
    pBar->SetPaneStyle((int)m_nIndex, nStyle);
  }
  void SetText(LPCSTR lpszText) override { static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText); }
};
}  // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_GETTEXT, OnGetText)
  ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CStatusBar::CStatusBar() : m_cxSizeBox(0), m_hFont(NULL) {
  m_cxLeftBorder = 0;
  m_cxRightBorder = 0;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() {
  // The panes hold strings: they are destroyed here, not freed as raw memory.
  delete[] static_cast<AFX_STATUSPANE*>(m_pData);
  // Cleared so that code running later in the base class destructor finds no panes.
  m_pData = NULL;
  m_nCount = 0;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The CBRS_ bits are the bar's own styles: they are kept in m_dwStyle and masked out of the
  // window style below.
  m_dwStyle = dwStyle & CBRS_ALL;
  // A stock font belongs to the system, so the destructor does not delete it.
  m_hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  AfxRegisterControlBarClasses();
  CRect rect(0, 0, 0, 0);
  return CWnd::Create(AFX_WNDCONTROLBAR, NULL, (dwStyle & ~(DWORD)CBRS_ALL) | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // The old panes go completely, with texts and styles set since; a count of zero leaves an empty
  // bar and still succeeds.
  delete[] static_cast<AFX_STATUSPANE*>(m_pData);
  m_pData = NULL;
  m_nCount = 0;
  if (nIDCount <= 0) return TRUE;
  AFX_STATUSPANE* pPanes = new AFX_STATUSPANE[nIDCount];
  m_pData = pPanes;
  m_nCount = nIDCount;
  HDC hDC = ::GetDC(NULL);
  // Measured on a screen DC, as the bar may have no window yet, and with the font DoPaint draws
  // with, so that the widths fit.
  HGDIOBJ hOld = ::SelectObject(hDC, m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
  BOOL bOK = TRUE;
  for (int i = 0; i < nIDCount; i++) {
    AFX_STATUSPANE& pane = pPanes[i];
    // Without an id array every pane becomes a separator, the first of which stretches as the
    // message pane.
    pane.nID = lpIDArray != NULL ? lpIDArray[i] : ID_SEPARATOR;
    pane.nStyle = SBPS_NORMAL;
    pane.cxText = 0;
    if (pane.nID != ID_SEPARATOR) {
      // An indicator's width is that of its text (the string of its id).
      pane.strText = AfxLoadFrameworkString(pane.nID);
      // A missing string makes the result FALSE, but the loop goes on and the remaining panes are
      // still set up.
      if (pane.strText.IsEmpty()) bOK = FALSE;
      SIZE size = {0, 0};
      ::GetTextExtentPoint32A(hDC, pane.strText, pane.strText.GetLength(), &size);
      pane.cxText = size.cx;
    } else if (i == 0) {
      // The message pane takes what the others leave.
      pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
    }
  }
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  if (m_hWnd != NULL) Invalidate();
  return bOK;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  for (int i = 0; i < m_nCount; i++)
    if (GetPanePtr(i)->nID == nIDFind) return i;
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount ? GetPanePtr(nIndex)->nID : 0; }

// Lays out the panes in two passes: the first adds up the fixed widths and counts the stretching
// panes, the second places them from left to right. pRects needs room for m_nCount entries. With
// an inside width of 400, a gap of 2, no size box, one stretching pane and an indicator of text
// width 30, the fixed part is 30 + 8 + 2 = 40; the message pane gets 0 to 360 and the indicator
// 360 to 398.
void CStatusBar::CalcPaneRects(CRect* pRects) const {
  CRect rect;
  GetClientRect(rect);
  CalcInsideRect(rect, TRUE);
  int cxBorder = 4;  // text margin and the pane's sunken edge
  int cxFixed = 0;
  int nStretch = 0;
  for (int i = 0; i < m_nCount; i++) {
    const AFX_STATUSPANE* p = GetPanePtr(i);
    if (p->nStyle & SBPS_STRETCH) nStretch++;
    else cxFixed += p->cxText + 2 * cxBorder + m_cxDefaultGap;
  }
  // In a narrow window the stretching panes shrink to zero width rather than going negative, and
  // the fixed panes run past the right edge.
  int cxExtra = std::max(0, (int)rect.Width() - cxFixed - m_cxSizeBox);
  int x = rect.left;
  for (int i = 0; i < m_nCount; i++) {
    const AFX_STATUSPANE* p = GetPanePtr(i);
    // Stretching panes share the rest equally; the division drops the remainder, so 101 pixels for
    // two panes give 50 each.
    int cx = (p->nStyle & SBPS_STRETCH) ? (nStretch > 0 ? cxExtra / nStretch : 0) : p->cxText + 2 * cxBorder;
    pRects[i] = CRect(x, rect.top, x + cx, rect.bottom);
    // Only fixed panes are followed by a gap, just as the first pass counted it.
    x += cx + ((p->nStyle & SBPS_STRETCH) ? 0 : m_cxDefaultGap);
  }
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  ::SetRectEmpty(lpRect);
  // The rectangle was emptied first, so a bad index gives an empty one.
  if (nIndex < 0 || nIndex >= m_nCount) return;
  // One pane's place depends on the widths of the others, so the whole row is computed to find it.
  CRect* pRects = new CRect[m_nCount];
  CalcPaneRects(pRects);
  *lpRect = pRects[nIndex];
  delete[] pRects;
}

CString CStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nCount ? GetPanePtr(nIndex)->strText : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate) {
  if (nIndex < 0 || nIndex >= m_nCount) return FALSE;
  AFX_STATUSPANE* p = GetPanePtr(nIndex);
  CString strNew = lpszNewText != NULL ? lpszNewText : "";
  // An unchanged text causes no repaint, which avoids flicker when the same text is set over and
  // over.
  if (p->strText == strNew) return TRUE;
  // The pane width is not measured again: a longer text is shortened with an ellipsis when
  // painted. Use SetPaneInfo to change the width.
  p->strText = strNew;
  if (bUpdate && m_hWnd != NULL) {
    CRect rect;
    GetItemRect(nIndex, rect);
    InvalidateRect(rect, TRUE);
  }
  return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  if (nIndex < 0 || nIndex >= m_nCount) {
    nID = nStyle = 0;
    cxWidth = 0;
    return;
  }
  const AFX_STATUSPANE* p = GetPanePtr(nIndex);
  nID = p->nID;
  nStyle = p->nStyle;
  // This is the text width alone; the margins are added during layout.
  cxWidth = p->cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  if (nIndex < 0 || nIndex >= m_nCount) return;
  AFX_STATUSPANE* p = GetPanePtr(nIndex);
  p->nID = nID;
  p->nStyle = nStyle;
  p->cxText = cxWidth;
  // A new width or stretch style can move the other panes, so the whole bar is repainted.
  if (m_hWnd != NULL) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const { return nIndex >= 0 && nIndex < m_nCount ? GetPanePtr(nIndex)->nStyle : 0; }

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
  if (nIndex < 0 || nIndex >= m_nCount || GetPanePtr(nIndex)->nStyle == nStyle) return;
  GetPanePtr(nIndex)->nStyle = nStyle;
  if (m_hWnd != NULL) {
    CRect rect;
    GetItemRect(nIndex, rect);
    InvalidateRect(rect, TRUE);
  }
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // The base is asked for the horizontal layout whatever bHorz says; this bar has no vertical
  // form.
  CSize size = CControlBar::CalcFixedLayout(bStretch, TRUE);
  HDC hDC = ::GetDC(NULL);
  HGDIOBJ hOld = ::SelectObject(hDC, m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm;
  ::GetTextMetricsA(hDC, &tm);
  ::SelectObject(hDC, hOld);
  ::ReleaseDC(NULL, hDC);
  // Room for one line of text: a font of height 13 with internal leading 2 adds 13 - 2 + 6 = 17
  // pixels.
  size.cy += tm.tmHeight - tm.tmInternalLeading + 6;
  if (!bStretch) {
    int cx = 0;
    // The 8 is the margin on both sides, twice the cxBorder of 4 in CalcPaneRects; the two must
    // change together.
    for (int i = 0; i < m_nCount; i++) cx += GetPanePtr(i)->cxText + 8 + m_cxDefaultGap;
    size.cx += cx;
  }
  return size;
}

void CStatusBar::DoPaint(CDC* pDC) {
  CControlBar::DoPaint(pDC);
  if (m_nCount == 0) return;
  CRect* pRects = new CRect[m_nCount];
  CalcPaneRects(pRects);
  HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < m_nCount; i++) {
    const AFX_STATUSPANE* p = GetPanePtr(i);
    CRect rect = pRects[i];
    if (!(p->nStyle & SBPS_NOBORDERS)) {
      // The edge colours are swapped for SBPS_POPOUT: a dark top left looks sunken, a light one
      // raised.
      COLORREF clrTL = ::GetSysColor((p->nStyle & SBPS_POPOUT) ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
      COLORREF clrBR = ::GetSysColor((p->nStyle & SBPS_POPOUT) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
      pDC->Draw3dRect(rect, clrTL, clrBR);
    }
    // A disabled pane shows no text (an indicator that is off).
    if (p->nStyle & SBPS_DISABLED) continue;
    // The 4 pixels at each side are the margin that CalcPaneRects added to the text width, so an
    // indicator's own text just fits.
    rect.DeflateRect(4, 1);
    pDC->DrawText(p->strText, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  ::SelectObject(pDC->m_hDC, hOldFont);
  delete[] pRects;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_nCount;
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = GetPanePtr((int)state.m_nIndex)->nID;
    // A pane without a handler keeps its state (panes are not commands).
    if (state.m_nID != ID_SEPARATOR) state.DoUpdate(pTarget, FALSE);
  }
}

INT_PTR CStatusBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  for (int i = 0; i < m_nCount; i++) {
    CRect rect;
    GetItemRect(i, rect);
    if (!rect.PtInRect(point)) continue;
    UINT nID = GetPanePtr(i)->nID;
    // Separators, the message pane among them, have no command and so no tooltip.
    if (nID == ID_SEPARATOR) return -1;
    if (pTI != NULL) {
      pTI->hwnd = m_hWnd;
      pTI->uId = nID;
      pTI->rect = rect;
      // The tooltip control asks for the text later, by notification, when it is about to show the
      // tip.
      pTI->lpszText = LPSTR_TEXTCALLBACKA;
    }
    return nID;
  }
  return -1;
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  // The window text is the message pane's text (the frame's status line).
  if (m_nCount == 0) return TRUE;
  SetPaneText(0, (LPCSTR)lParam);
  return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  CString str = GetPaneText(0);
  if (wParam == 0 || lParam == 0) return 0;
  // wParam counts the terminator: with a buffer of 5, "Ready" gives "Read" and the result 4. The
  // test above rules out 0, so n cannot be negative.
  int n = std::min((int)wParam - 1, str.GetLength());
  memcpy((LPSTR)lParam, (LPCSTR)str, (size_t)n);
  ((LPSTR)lParam)[n] = '\0';
  return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM) { return GetPaneText(0).GetLength(); }

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  Default();
  // A new width resizes the stretching pane and moves those after it, so repainting only the
  // uncovered strip would leave old pixels.
  Invalidate();
}

// ---- CToolBar -------------------------------------------------------------------------------------
namespace {
// Turns command updates into button styles through GetButtonStyle and SetButtonStyle. m_pOther
// must be a CToolBar and m_nIndex a button index in it.
class CToolCmdUI : public CCmdUI {
public:
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
    if (!bOn) nStyle |= TBBS_DISABLED;
    pBar->SetButtonStyle((int)m_nIndex, nStyle);
  }
  void SetCheck(int nCheck) override {
    CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
    // Checked and indeterminate exclude each other, so both are cleared first; a value other than
    // 1 or 2 leaves the button unchecked.
    UINT nStyle = pBar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) nStyle |= TBBS_CHECKED;
    else if (nCheck == 2) nStyle |= TBBS_INDETERMINATE;
    // Once a handler sets a check state, even 0, the button becomes a check button.
    pBar->SetButtonStyle((int)m_nIndex, nStyle | TBBS_CHECKBOX);
  }
  // Command text is ignored, so a handler that sets a menu text does not alter the button.
  void SetText(LPCSTR) override {}
};
}  // namespace

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CToolBar::CToolBar() : m_sizeButton(23, 22), m_sizeImage(16, 15), m_hbmImageWell(NULL) {
  m_cxLeftBorder = m_cxRightBorder = 4;
  m_cyTopBorder = m_cyBottomBorder = 2;
}

CToolBar::~CToolBar() {
  if (m_hbmImageWell != NULL) ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The CRect carries four border widths here, not a position.
  return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  SetBorders(rcBorders);
  m_dwStyle = dwStyle & CBRS_ALL;
  // The common control does the buttons; its layout is the bar's.
  DWORD dwWndStyle = (dwStyle & ~(DWORD)CBRS_ALL) | WS_CHILD | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                     CCS_NODIVIDER | CCS_NORESIZE;
  CRect rect(0, 0, 0, 0);
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, NULL, dwWndStyle, rect, pParentWnd, nID)) return FALSE;
  ::SendMessageA(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Sizes set before the window existed were only stored; they reach the control now, before a
  // bitmap or a button is added.
  SetSizes(m_sizeButton, m_sizeImage);
  return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  if (m_hWnd == NULL) return;
  ::SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
  ::SendMessageA(m_hWnd, TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), (LPCSTR)RT_BITMAP);
  HBITMAP hbm = (HBITMAP)::LoadImageA(hInst, MAKEINTRESOURCEA(nIDResource), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  // A failed load returns before the current bitmap is touched.
  if (hbm == NULL) return FALSE;
  if (m_hbmImageWell != NULL) ::DeleteObject(m_hbmImageWell);
  m_hbmImageWell = hbm;
  BITMAP bm;
  ::GetObjectA(hbm, sizeof(bm), &bm);
  TBADDBITMAP tbab = {NULL, (UINT_PTR)hbm};
  // The bitmap is a strip of images side by side: 160 pixels at an image width of 16 make 10
  // images. Set the image size with SetSizes before loading.
  int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
  return ::SendMessageA(m_hWnd, TB_ADDBITMAP, (WPARAM)nImages, (LPARAM)&tbab) != -1;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  // Old buttons go first.
  while (::SendMessageA(m_hWnd, TB_DELETEBUTTON, 0, 0)) {
  }
  // Separators use no image: for the ids A, separator, B the images are 0 for A and 1 for B.
  int iImage = 0;
  for (int i = 0; i < nIDCount; i++) {
    TBBUTTON button;
    ZeroMemory(&button, sizeof(button));
    button.fsState = TBSTATE_ENABLED;
    // Without ids, the buttons are placeholders with command 0 and consecutive images, to be
    // filled in by SetButtonInfo.
    if (lpIDArray == NULL) {
      button.idCommand = 0;
      button.fsStyle = TBSTYLE_BUTTON;
      button.iBitmap = iImage++;
    } else if (lpIDArray[i] == ID_SEPARATOR) {
      button.fsStyle = TBSTYLE_SEP;
      button.iBitmap = 8;  // width of the separator
    } else {
      button.idCommand = (int)lpIDArray[i];
      button.fsStyle = TBSTYLE_BUTTON;
      button.iBitmap = iImage++;
    }
    if (!::SendMessageA(m_hWnd, TB_ADDBUTTONS, 1, (LPARAM)&button)) return FALSE;
  }
  // Reached only when every button was added; a failure above returns with the earlier buttons in
  // the control and the old count.
  m_nCount = nIDCount;
  return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const { return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0); }

UINT CToolBar::GetItemID(int nIndex) const {
  TBBUTTON button;
  if (!::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&button)) return 0;
  return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!::SendMessageA(m_hWnd, TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect)) ::SetRectEmpty(lpRect);
}

// Packs the control's style into the low word and its state into the high word, with the enabled
// bit flipped so that a high word of 0 means a plain enabled button. An enabled, checked button
// has state 4 + 1 = 5, which becomes 1.
UINT CToolBar::GetButtonStyle(int nIndex) const {
  TBBUTTON button;
  if (!::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&button)) return 0;
  // TBBS_DISABLED is the enabled state bit inverted.
  return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  TBBUTTONINFOA info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  // TBIF_BYINDEX makes wParam a position; without it the control would take it for a command id.
  info.dwMask = TBIF_STATE | TBIF_STYLE | TBIF_BYINDEX;
  if (!::SendMessageA(m_hWnd, TB_GETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info)) return;
  // Flips the enabled bit back, the reverse of the packing in GetButtonStyle.
  BYTE fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
  BYTE fsStyle = (BYTE)LOWORD(nStyle);
  // Command updates set the same style repeatedly; leaving here spares the control a needless
  // redraw.
  if (info.fsState == fsState && info.fsStyle == fsStyle) return;
  info.fsState = fsState;
  info.fsStyle = fsStyle;
  ::SendMessageA(m_hWnd, TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  TBBUTTON button;
  // If TB_GETBUTTON fails, the zeros give id 0, image 0 and a disabled style, since a state of 0
  // lacks the enabled bit.
  ZeroMemory(&button, sizeof(button));
  ::SendMessageA(m_hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&button);
  nID = (UINT)button.idCommand;
  nStyle = MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
  iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  TBBUTTONINFOA info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_COMMAND | TBIF_IMAGE | TBIF_BYINDEX;
  info.idCommand = (int)nID;
  info.iImage = iImage;
  ::SendMessageA(m_hWnd, TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
  // The style goes separately because its packed form must be unpacked into state and style bytes
  // first.
  SetButtonStyle(nIndex, nStyle);
}

// Adds up the buttons along the bar and takes the largest across it: three buttons of 23 by 22
// give 69 by 22 in a row and 23 by 66 in a column.
CSize CToolBar::CalcSize(int nCount, int, BOOL bVert) const {
  CSize size(0, 0);
  for (int i = 0; i < nCount; i++) {
    CRect rect;
    GetItemRect(i, rect);
    if (bVert) {
      size.cx = std::max(size.cx, (LONG)rect.Width());
      size.cy += rect.Height();
    } else {
      size.cx += rect.Width();
      size.cy = std::max(size.cy, (LONG)rect.Height());
    }
  }
  // An empty bar still gets the size of one button, so it does not collapse.
  if (nCount == 0) size = CSize(m_sizeButton);
  return size;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  int nCount = (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0);
  // A vertical bar stands its buttons in a column (each button wraps).
  for (int i = 0; i < nCount; i++) {
    UINT nStyle = GetButtonStyle(i);
    // The wrap flag lies in the state half of the style; a horizontal layout must clear what an
    // earlier vertical one set.
    UINT nNew = bHorz ? (nStyle & ~TBBS_WRAPPED) : (nStyle | TBBS_WRAPPED);
    if (nNew != nStyle) SetButtonStyle(i, nNew);
  }
  CSize sizeButtons = CalcSize(nCount, 0, !bHorz);
  CSize size = CControlBar::CalcFixedLayout(FALSE, bHorz);
  size += sizeButtons;
  // The base was asked without stretching and the buttons are already added, so the stretched side
  // comes out as exactly 32767.
  if (bStretch && bHorz) size.cx = 32767;
  if (bStretch && !bHorz) size.cy = 32767;
  return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (dwMode & LM_HORZDOCK) return CalcFixedLayout(dwMode & LM_STRETCH, TRUE);
  if (dwMode & LM_VERTDOCK) return CalcFixedLayout(dwMode & LM_STRETCH, FALSE);
  // Neither docking flag is set here: the bar is laid out as a single row whatever nLength asks
  // for, and its width is remembered only on LM_COMMIT.
  CSize size = CalcFixedLayout(FALSE, TRUE);
  if (dwMode & LM_COMMIT) m_nMRUWidth = (UINT)size.cx;
  return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CToolCmdUI state;
  state.m_pOther = this;
  // The control itself is asked for the count, so the loop follows the buttons it really holds.
  state.m_nIndexMax = (UINT)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0);
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    UINT nID = GetItemID((int)state.m_nIndex);
    if (nID == ID_SEPARATOR) continue;
    state.m_nID = nID;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFOA* pTI) const {
  POINT pt = point;
  int nHit = (int)::SendMessageA(m_hWnd, TB_HITTEST, 0, (LPARAM)&pt);
  // TB_HITTEST answers with a negative number for points on a separator or outside the buttons.
  if (nHit < 0) return -1;
  UINT nID = GetItemID(nHit);
  if (nID == ID_SEPARATOR) return -1;
  if (pTI != NULL) {
    pTI->hwnd = m_hWnd;
    pTI->uId = nID;
    GetItemRect(nHit, &pTI->rect);
    pTI->lpszText = LPSTR_TEXTCALLBACKA;
  }
  return nID;
}

void CToolBar::OnBarStyleChange(DWORD, DWORD) {
  if (m_hWnd != NULL) Invalidate();
}

// Default hands the message to the common control, which draws the buttons; the bar adds no
// painting of its own.
void CToolBar::OnPaint() { Default(); }

BOOL CToolBar::OnEraseBkgnd(CDC* pDC) { return (BOOL)Default(); }

// ---- CDialogBar -------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
END_MESSAGE_MAP()

CDialogBar::CDialogBar() : m_sizeDefault(0, 0), m_lpszTemplateName(NULL) {
  m_cxLeftBorder = m_cxRightBorder = 0;
  m_cyTopBorder = m_cyBottomBorder = 0;
}

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID) {
  m_dwStyle = nStyle & CBRS_ALL;
  // Held only while the dialog is being created and cleared afterwards, so no pointer to the
  // caller's string stays behind.
  m_lpszTemplateName = lpszTemplateName;
  BYTE* pTemplate = AfxCopyChildTemplate(lpszTemplateName, WS_CHILD | WS_CLIPSIBLINGS, NULL);
  if (pTemplate == NULL) return FALSE;
  HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, (LPCSTR)RT_DIALOG);
  BOOL bOK = CreateDlgIndirect((LPCDLGTEMPLATE)pTemplate, pParentWnd, hInst);
  // The template is needed only during creation, so it is freed before the result is tested and a
  // failure does not leak it.
  delete[] pTemplate;
  m_lpszTemplateName = NULL;
  if (!bOK) return FALSE;
  // The template gives the dialog window no control id, so it is set here.
  SetDlgCtrlID((int)nID);
  // The template's size is the bar's (invariant 3).
  CRect rect;
  GetWindowRect(&rect);
  m_sizeDefault = rect.Size();
  // AfxCopyChildTemplate removed WS_VISIBLE, so a visible bar must be shown explicitly, here
  // without activating it.
  if (nStyle & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // The side along the frame gets 32767, meaning as long as possible; the other keeps the size
  // measured at creation.
  if (bStretch) return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
  return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The items here are ordinary dialog controls, so no CCmdUI class of this bar's own is needed.
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
