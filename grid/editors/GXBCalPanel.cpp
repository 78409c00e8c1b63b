/*
 * Paints the parts of a calendar inside rectangles of a parent window: a general panel, a day
 * cell, a row of weekday names and a title with paging buttons. A panel is nested rings around a
 * content area; changes of state mark the ring insets as out of date, and Draw or GetInnerRect
 * recomputes them before use. Draw paints either a themed button face or the classic border and
 * frame, then background, content and highlight, and derived panels mostly replace just the
 * content step. The style bits and the selected and highlighted flags together decide which rings
 * exist.
 */
#include "GXBCalPanel.h"

#include "GXAppData.h"
#include "GXBCalendar.h"
#include "GXBDateTimeCtrl.h"
#include "SECLocaleNames.h"
#include "SECTheme.h"

IMPLEMENT_DYNCREATE(CGXBPanel, CObject)
IMPLEMENT_DYNCREATE(CGXBDayBox, CGXBPanel)
IMPLEMENT_DYNCREATE(CGXBCalTitle, CGXBPanel)

namespace {
COLORREF GXBCalPanel_Sys(int n) { return GXGetSysData()->GetSysColor(n); }

BOOL GXBCalPanel_Themed() { return SafeIsAppThemed() && SafeIsThemeActive(); }

// Draws one-pixel rings at insets nFrom up to but not including nTo: 1 and 3 give rings 1 and 2
// pixels inside r, and equal values draw nothing.
void GXBCalPanel_FrameRect(CDC* pDC, CRect r, int nFrom, int nTo, COLORREF clr) {
  for (int i = nFrom; i < nTo; ++i) {
    CRect f = r;
    f.DeflateRect(i, i);
    pDC->Draw3dRect(&f, clr, clr);
  }
}

}  // namespace

CString AFXAPI GXBCalDayName(int nDay, BOOL bFull) {
  CString s;
  GetLocaleDayName(s, nDay, bFull);  // an unknown day leaves the name empty
  return s;
}

CString AFXAPI GXBCalMonthName(int nMonth, BOOL bFull) {
  CString s;
  GetLocaleMonthName(s, nMonth, bFull);
  return s;
}

// ---- panel

CGXBPanel::CGXBPanel() : m_rect(0, 0, 0, 0) {}

// No window is made; the panel only records its state and always succeeds. Marking it dirty puts
// off the inset calculation until first use.
BOOL CGXBPanel::Create(const RECT& rect, CGXBCalendar* pParent, BOOL bSelected, BOOL bHighlighted,
                       DWORD dwPanelStyle, DWORD dwOwnerStyle, int nBorderWidth) {
  m_rect = rect;
  m_pParent = pParent;
  m_bSelected = bSelected;
  m_bHighlighted = bHighlighted;
  m_dwPanelStyle = dwPanelStyle;
  m_dwOwnerStyle = dwOwnerStyle;
  m_nBorderWidth = nBorderWidth;
  m_bDirty = TRUE;
  m_bCreated = TRUE;
  return TRUE;
}

// The insets add up from the outer edge: border, then frame, then highlight, each switched by a
// different bit for the selected and unselected state. Selected and highlighted with style 0x2A
// and border width 2 gives 0, 1, 3, 5, so the content starts 5 pixels in.
void CGXBPanel::UpdateMetrics() {
  const DWORD s = m_dwPanelStyle;
  m_nInset[0] = 0;
  m_nInset[1] = (s & (m_bSelected ? 0x8 : 0x10)) ? 1 : 0;
  m_nInset[2] = m_nInset[1] + ((s & (m_bSelected ? 0x2 : 0x4)) ? m_nBorderWidth : 0);
  m_nInset[3] = m_nInset[2] + ((m_bHighlighted && (s & (m_bSelected ? 0x20 : 0x40))) ? m_nBorderWidth : 0);
  m_bDirty = FALSE;
}

CRect CGXBPanel::GetInnerRect() {
  if (m_bDirty) UpdateMetrics();
  CRect r = m_rect;
  r.DeflateRect(m_nInset[3], m_nInset[3]);
  // A panel smaller than its rings would give an inverted rectangle; it becomes all zeros instead.
  if (r.IsRectEmpty()) r.SetRectEmpty();
  return r;
}

BOOL CGXBPanel::Draw(CDC* pDC) {
  if (m_bDirty) UpdateMetrics();
  pDC->SetBkColor(GXBCalPanel_Sys(COLOR_BTNFACE));
  pDC->SetTextColor(m_clrText);
  BOOL bThemed = FALSE;
  if (GXBCalPanel_Themed()) {
    if (HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), L"BUTTON")) {
      const BOOL bSelectable = (m_dwOwnerStyle & 0x4000) != 0;
      // Part 1 of the BUTTON class is the push button. State 4 is its disabled look, used when the
      // panel cannot be selected, 3 is pressed for a selected panel and 1 is normal.
      SafeDrawThemeBackground(h, pDC->m_hDC, 1, !bSelectable ? 4 : (m_bSelected ? 3 : 1), &m_rect, NULL);
      SafeCloseThemeData(h);
      // Without this, text would paint its background colour over the themed face. The mode stays
      // set on the DC after Draw.
      pDC->SetBkMode(TRANSPARENT);
      bThemed = TRUE;
    }
  }
  if (!bThemed) {
    DrawBorder(pDC);
    DrawFrame(pDC);
  }
  DrawBackground(pDC);
  DrawContent(pDC);
  // The highlight has to come last because its ring lies inside the area that DrawBackground
  // fills.
  DrawHighlight(pDC);
  return TRUE;
}

BOOL CGXBPanel::DrawBorder(CDC* pDC) {
  GXBCalPanel_FrameRect(pDC, m_rect, m_nInset[0], m_nInset[1], m_clrFrame);
  return TRUE;
}

BOOL CGXBPanel::DrawFrame(CDC* pDC) {
  const COLORREF clrShadow = GXBCalPanel_Sys(COLOR_BTNSHADOW), clrHilite = GXBCalPanel_Sys(COLOR_BTNHIGHLIGHT);
  for (int i = m_nInset[1]; i < m_nInset[2]; ++i) {
    CRect f = m_rect;
    f.DeflateRect(i, i);
    // Draw3dRect takes the top-left colour first, so swapping the two makes a selected panel look
    // sunken and an unselected one raised.
    pDC->Draw3dRect(&f, m_bSelected ? clrShadow : clrHilite, m_bSelected ? clrHilite : clrShadow);
  }
  return TRUE;
}

BOOL CGXBPanel::DrawBackground(CDC* pDC) {
  // The theme has already painted the face, and a solid fill would cover it.
  if (GXBCalPanel_Themed()) return TRUE;
  CRect r = m_rect;
  r.DeflateRect(m_nInset[2], m_nInset[2]);
  r.InflateRect(1, 1);
  r.IntersectRect(&r, &m_rect);
  pDC->FillSolidRect(&r, GXBCalPanel_Sys(COLOR_BTNFACE));
  return TRUE;
}

BOOL CGXBPanel::DrawContent(CDC* pDC) {
  CRect r = GetInnerRect();
  pDC->DrawText(m_strText, &r, ((m_dwPanelStyle & 0x80) ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  return TRUE;
}

BOOL CGXBPanel::DrawHighlight(CDC* pDC) {
  GXBCalPanel_FrameRect(pDC, m_rect, m_nInset[2], m_nInset[3], m_clrHighlight);
  return TRUE;
}

void CGXBPanel::Repaint() {
  if (m_pParent == NULL || m_pParent->m_hWnd == NULL) return;
  CRect r = m_rect;
  r.InflateRect(1, 1);
  m_pParent->InvalidateRect(&r, TRUE);
  // UpdateWindow makes the parent paint before this call returns, so code changing many panels
  // should pass bRepaint as FALSE and invalidate once.
  m_pParent->UpdateWindow();
}

BOOL CGXBPanel::SetSelected(BOOL bSelected, BOOL bRepaint) {
  // Without the 0x4000 bit the request is refused and the state stays as it was.
  if ((m_dwOwnerStyle & 0x4000) == 0) return FALSE;
  m_bSelected = bSelected;
  m_bDirty = TRUE;
  if (bRepaint) Repaint();
  return TRUE;
}

BOOL CGXBPanel::SetHighlighted(BOOL bHighlighted, BOOL bRepaint) {
  const BOOL bAllowed = (m_dwOwnerStyle & 0x8000) != 0;
  // Unlike SetSelected, a panel without the 0x8000 bit is not left alone: its highlight is forced
  // off, and the result tells whether highlighting is allowed.
  m_bHighlighted = bAllowed && bHighlighted;
  m_bDirty = TRUE;
  if (bRepaint) Repaint();
  return bAllowed;
}

// ---- day box

COleDateTime CGXBDayBox::SetDate(const COleDateTime& date) {
  const COleDateTime old = m_date;
  m_date = date;
  // The drawn text is derived here, so the date has to change through this method for the cell to
  // show it.
  m_strText.Format("%d", date.GetDay());
  return old;
}

// A day outside the month cannot be highlighted, and stays selectable only if the 0x200 bit is
// set. Going back inside turns both abilities on, whatever they were before.
void CGXBDayBox::SetOutsideMonth(BOOL bOutside) {
  m_bOutside = bOutside;
  if (bOutside) {
    m_dwOwnerStyle &= ~0x8000u;
    if ((m_dwOwnerStyle & 0x200) == 0) m_dwOwnerStyle &= ~0x4000u;
  } else {
    m_dwOwnerStyle |= 0x4000 | 0x8000;
  }
}

BOOL CGXBDayBox::DrawContent(CDC* pDC) {
  const CRect r = GetInnerRect();
  if (r.IsRectEmpty()) return TRUE;
  pDC->SetTextColor(m_bOutside && (m_dwPanelStyle & 0x100) ? m_clrGray : m_clrText);
  const CSize sz = pDC->GetTextExtent(m_strText);
  int x, y;
  if (m_dwPanelStyle & 0x80) {
    x = r.left + (r.Width() - sz.cx) / 2;
    y = r.top + (r.Height() - sz.cy) / 2;
  } else {
    // Without centring, the text starts a tenth of the size in from the top left: 4 right and 3
    // down in a 40 by 30 cell.
    x = r.left + r.Width() / 10;
    y = r.top + r.Height() / 10;
  }
  // ETO_OPAQUE clears the cell with the background colour chosen in Draw; under a theme it is left
  // out so the button face remains visible.
  pDC->ExtTextOut(x, y, ETO_CLIPPED | (GXBCalPanel_Themed() ? 0 : ETO_OPAQUE), &r, m_strText, NULL);
  return TRUE;
}

// ---- day bar

BOOL CGXBDayBar::DrawContent(CDC* pDC) {
  // Column edges are fractions of the full width, so rounding does not build up from column to
  // column. At width 200 the first column is 0 to 28 and the last 171 to 200.
  static const double kEdges[8] = {0, 0.143, 0.286, 0.429, 0.572, 0.715, 0.858, 1.0};
  const CRect r = GetInnerRect();
  TEXTMETRICA tm = {};
  pDC->GetTextMetrics(&tm);
  // Half the ascent below the middle puts the baseline where the letters look vertically centred.
  const int yBase = r.top + r.Height() / 2 + tm.tmAscent / 2;
  const UINT nOldAlign = pDC->SetTextAlign(TA_CENTER | TA_BASELINE);
  if (!GXBCalPanel_Themed()) pDC->SetBkColor(GXBCalPanel_Sys(COLOR_BTNFACE));
  for (int i = 1; i <= 7; ++i) {
    // Rotates the week and wraps after 7: with m_nFirstDay 2, column 1 shows day 2 and column 7
    // shows day 1.
    const int nDay = (i + m_nFirstDay - 2) % 7 + 1;
    const int l = r.left + (int)(kEdges[i - 1] * r.Width()), rr = r.left + (int)(kEdges[i] * r.Width());
    const CString s = GXBCalDayName(nDay, (m_dwPanelStyle & 0x20000000) != 0);
    pDC->TextOut((l + rr) / 2, yBase, s);
  }
  pDC->SetTextAlign(nOldAlign);
  return TRUE;
}

// ---- title

BOOL CGXBCalTitle::CreateButtons(CWnd* pParent, BOOL bMonth, BOOL bYear) {
  // The buttons start with empty rectangles and become visible only once SetPanelRect places them.
  // pParent receives their click messages under the ids given here.
  m_pParentWnd = pParent;
  m_bMonthButtons = bMonth;
  m_bYearButtons = bYear;
  const DWORD dw = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
  const CRect r0(0, 0, 0, 0);
  if (bMonth && (!m_btnPrevMonth.Create("<", dw, r0, pParent, 20032) || !m_btnNextMonth.Create(">", dw, r0, pParent, 20029)))
    return FALSE;
  if (bYear && (!m_btnPrevYear.Create("<<", dw, r0, pParent, 20030) || !m_btnNextYear.Create(">>", dw, r0, pParent, 20031)))
    return FALSE;
  return TRUE;
}

void CGXBCalTitle::SetPanelRect(const RECT& rect) {
  CGXBPanel::SetPanelRect(rect);
  const CRect r = rect;
  // The buttons take the middle three fifths of the height: 30 pixels, starting 10 down, in a
  // title 50 high.
  const int top = r.top + r.Height() / 5, bottom = r.bottom - r.Height() / 5;
  auto place = [&](CButton& b, double from, double to) {
    if (b.m_hWnd != NULL)
      b.MoveWindow(r.left + (int)(from * r.Width()), top, (int)((to - from) * r.Width()), bottom - top, FALSE);
  };
  if (m_bMonthButtons && m_bYearButtons) {
    place(m_btnPrevYear, 0.05, 0.15);
    place(m_btnPrevMonth, 0.15, 0.25);
    place(m_btnNextMonth, 0.75, 0.85);
    place(m_btnNextYear, 0.85, 0.95);
  } else {
    // A single pair moves to the outer places. With no buttons at all this is harmless, since
    // place skips any without a window.
    place(m_bMonthButtons ? m_btnPrevMonth : m_btnPrevYear, 0.05, 0.15);
    place(m_bMonthButtons ? m_btnNextMonth : m_btnNextYear, 0.85, 0.95);
  }
}

void CGXBCalTitle::SetTitleDate(const COleDateTime& date) {
  m_strText.Format("%s %d", (LPCSTR)GXBCalMonthName(date.GetMonth(), (m_dwPanelStyle & 0x10000000) != 0),
                   date.GetYear());
}

BOOL CGXBCalTitle::Draw(CDC* pDC) {
  CGXBPanel::Draw(pDC);
  for (CButton* b : {&m_btnPrevYear, &m_btnPrevMonth, &m_btnNextMonth, &m_btnNextYear})
    if (b->m_hWnd != NULL) {
      // A button does not own the font sent by WM_SETFONT, so the font selected in pDC must
      // outlive its use by the buttons. They are windows of their own and need a separate
      // invalidation.
      b->SendMessage(WM_SETFONT, (WPARAM)pDC->GetCurrentFont()->GetSafeHandle(), FALSE);
      b->Invalidate();
    }
  return TRUE;
}
