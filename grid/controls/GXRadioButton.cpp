/*
 * Draws and operates radio-button groups that have no window of their own: the cell's choice list
 * is split into labels, and the position of a label in that list is the number stored as the
 * cell's value. DrawButtons, HitTest and CalcSize each rebuild the layout from the style, so a
 * change of spacing in one has to be made in the others. Mouse and space bar both end in the
 * virtual Select, which writes to the grid in the plain control and to the style copy in the Ex
 * control. DrawButtons also leaves the label count in m_nCount, which the space bar uses to wrap.
 */
#include "GXRadioButton.h"

#include <cstdlib>

#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"
#include "SECTheme.h"

// The runtime class of the Ex control names CGXRadioButton as its base, so IsKindOf accepts it as
// one, although the C++ base is the template in between.
IMPLEMENT_DYNAMIC(CGXRadioButton, CGXControl)
IMPLEMENT_DYNAMIC(CGXRadioButtonEx, CGXRadioButton)

const CGXControlClass CGXRadioButton::ctlCGXRadioButton = {"CGXRadioButton", &CGXControl::ctlCGXControl};
const CGXControlClass CGXRadioButtonEx::ctlCGXRadioButtonEx = {"CGXRadioButtonEx", &CGXControl::ctlCGXControl};

namespace {

// Drawing, hit testing and the Ex control's size calculation share this width, so that a click
// lands on the button that was painted there.
const int kRadioGlyphLeft = 18;  // a label starts this far right of its line's left edge

// Turns the cell value into a button index, or -1 for no selection. An empty text, one that does
// not start with a number, a negative number and anything above 32767 give -1. strtol stops at the
// first non-digit, so "2x" still selects button 2.
int RadioSelected(const CGXStyle& style) {
  const CString& v = style.GetValue();
  if (v.IsEmpty()) return -1;
  char* end = NULL;
  const long n = strtol(v, &end, 10);
  return end == (LPCSTR)v || n < 0 || n > 0x7FFF ? -1 : (int)n;
}

// Measures with the font currently selected in the DC, so the cell's font has to be selected
// first. DT_NOPREFIX makes an ampersand count as an ordinary character, matching the way the
// labels are drawn.
int RadioTextWidth(CDC* pDC, const CString& s) {
  CRect rc(0, 0, 0, 0);
  pDC->DrawText(s, s.GetLength(), &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return rc.Width();
}

// The 3-D glyphs of bitmap 20019, kept per thread.
struct RadioGlyphCache {
  HBITMAP hBitmap = NULL;
  BOOL bTried = FALSE;
  ~RadioGlyphCache() {
    if (hBitmap != NULL) ::DeleteObject(hBitmap);
  }
};
thread_local RadioGlyphCache t_radioGlyphs;

// Looks for the bitmap once per thread, first in the resource module and then in the instance
// module. The flag is set before loading, so a failed load is remembered as NULL and not repeated
// for each button. The cache owns the handle; callers must not delete it.
HBITMAP RadioGlyphs() {
  if (!t_radioGlyphs.bTried) {
    t_radioGlyphs.bTried = TRUE;
    t_radioGlyphs.hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(20019));
    if (t_radioGlyphs.hBitmap == NULL) t_radioGlyphs.hBitmap = ::LoadBitmapA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(20019));
  }
  return t_radioGlyphs.hBitmap;
}

}  // namespace

// ---- CGXRadioButton

CGXRadioButton::CGXRadioButton(CGXGridCore* pGrid, BOOL b3d, WORD nId) : CGXControl(pGrid, nId), m_nCount(0), m_b3d(b3d) {}

// Cuts the text at CR, LF or CR LF and drops empty lines, so these take no index: "A\r\n\r\nB"
// gives A as 0 and B as 1. Existing entries of the array are removed first.
void AFXAPI CGXRadioButton::SplitLabels(const CString& sChoices, CStringArray& labels) {
  labels.RemoveAll();
  int i = 0;
  const int n = sChoices.GetLength();
  while (i < n) {
    int j = i;
    while (j < n && sChoices[j] != '\r' && sChoices[j] != '\n') ++j;
    if (j > i) labels.Add(sChoices.Mid(i, j - i));
    i = j;
    if (i < n && sChoices[i] == '\r') ++i;
    if (i < n && sChoices[i] == '\n') ++i;
  }
}

// The height of one button line in the selected font, at least 12 because the glyph is drawn 12
// high.
int CGXRadioButton::LineHeight(CDC* pDC) {
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  const int h = tm.tmHeight + tm.tmExternalLeading;
  return h > 12 ? h : 12;
}

void CGXRadioButton::DrawGlyph(CDC* pDC, const CRect& rl, BOOL bSelected) {
  const int x = rl.left + 3, y = rl.top + (rl.Height() - 12) / 2;
  if (SafeIsAppThemed() && SafeIsThemeActive()) {
    if (HTHEME h = SafeOpenThemeData(::GetDesktopWindow(), L"BUTTON")) {
      const CRect r(x, y, x + 12, y + 12);
      SafeDrawThemeBackground(h, pDC->m_hDC, 2, bSelected ? 5 : 1, &r, NULL);
      SafeCloseThemeData(h);
      return;
    }
  }
  if (m_b3d) {
    if (HBITMAP hBmp = RadioGlyphs()) {
      HDC hMem = ::CreateCompatibleDC(pDC->m_hDC);
      HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
      ::BitBlt(pDC->m_hDC, x, y, 14, 13, hMem, bSelected ? 14 : 0, 13, SRCCOPY);
      ::SelectObject(hMem, hOld);
      ::DeleteDC(hMem);
      return;
    }
  }
  HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, ::GetStockObject(BLACK_PEN));
  HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(WHITE_BRUSH));
  ::Ellipse(pDC->m_hDC, x, y, x + 12, y + 12);
  if (bSelected) {
    ::SelectObject(pDC->m_hDC, ::GetStockObject(BLACK_BRUSH));
    ::Ellipse(pDC->m_hDC, x + 2, y + 2, x + 10, y + 10);
  }
  ::SelectObject(pDC->m_hDC, hOldBrush);
  ::SelectObject(pDC->m_hDC, hOldPen);
}

void CGXRadioButton::DrawButtons(CDC* pDC, const CRect& rect, const CGXStyle& style, int nSelected) {
  CStringArray labels;
  SplitLabels(style.GetIncludeChoiceList() ? style.GetChoiceList() : CString(), labels);
  const int L = LineHeight(pDC);
  // The clip keeps labels that are too long or too many inside the cell; RestoreDC lifts it again
  // for what is drawn afterwards.
  const int nSaved = ::SaveDC(pDC->m_hDC);
  ::IntersectClipRect(pDC->m_hDC, rect.left, rect.top, rect.right, rect.bottom);
  for (int i = 0; i < labels.GetSize(); ++i) {
    const CRect rl(rect.left, rect.top + i * L, rect.right, rect.top + (i + 1) * L);
    DrawGlyph(pDC, rl, i == nSelected);
    CRect rt(rl.left + kRadioGlyphLeft, rl.top, rl.right, rl.bottom);
    pDC->DrawText(labels[i], labels[i].GetLength(), &rt, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  ::RestoreDC(pDC->m_hDC, nSaved);
  // KeyPressed wraps at this count, which belongs to the list drawn last.
  m_nCount = (int)labels.GetSize();
}

void CGXRadioButton::Draw(CDC* pDC, CRect rect, DWORD nRow, DWORD nCol, const CGXStyle& style,
                          const CGXStyle* pStandardStyle) {
  // The font has to be selected before DrawButtons, since the line height comes from its metrics.
  // A NULL result means there is no former font to put back at the end.
  CFont* pOldFont = LookupOrCreateFont(pDC, style, pStandardStyle);
  DrawBackground(pDC, rect, style);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  CGXGridParam* pParam = m_pGrid->GetParam();
  // Black and white printing replaces the style's colours by black text on white.
  const BOOL bBW = pParam != NULL && pParam->GetProperties() != NULL && pParam->GetProperties()->IsBlackWhitePrinting();
  pDC->SetBkColor(bBW ? RGB(255, 255, 255) : style.GetInterior().GetColor());
  pDC->SetTextColor(bBW ? RGB(0, 0, 0) : style.GetTextColor());
  DrawButtons(pDC, GetCellRect(nRow, nCol, &rect, &style), style, RadioSelected(style));
  pDC->SetBkMode(nOldMode);
  CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
}

CSize CGXRadioButton::CalcSize(CDC* pDC, DWORD, DWORD, const CGXStyle& style, const CGXStyle* pStandardStyle, BOOL) {
  CFont* pOldFont = LookupOrCreateFont(pDC, style, pStandardStyle);
  CStringArray labels;
  SplitLabels(style.GetIncludeChoiceList() ? style.GetChoiceList() : CString(), labels);
  int w = 0;
  for (int i = 0; i < labels.GetSize(); ++i) {
    const int n = RadioTextWidth(pDC, labels[i]);
    if (n > w) w = n;
  }
  // Measured while the cell's font is still selected; the old font goes back only after this.
  const int L = LineHeight(pDC);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  return AddBorders(CSize(w + 22, (int)labels.GetSize() * L + 4), style);
}

// Adds the sizes of the cell's rows and columns that lie before the first scrolled one. For a cell
// starting in row 3 with top row 5 and rows 20 high, y grows by 40. Frozen rows and columns stay
// in view and need no correction.
CPoint CGXRadioButton::CorrectPoint(CPoint pt) {
  const DWORD nTop = m_pGrid->GetTopRow(), nLeft = m_pGrid->GetLeftCol();
  if (m_nRow < nTop && !m_pGrid->IsFrozenRow(m_nRow))
    for (DWORD r = m_nRow; r < nTop; ++r) pt.y += m_pGrid->GetRowHeight(r);
  if (m_nCol < nLeft && !m_pGrid->IsFrozenCol(m_nCol))
    for (DWORD c = m_nCol; c < nLeft; ++c) pt.x += m_pGrid->GetColWidth(c);
  return pt;
}

// Each successful call must be paired with ReleaseHitDC, which needs the font returned in
// pOldFont. Without a DC the font is NULL and the result is NULL.
CDC* CGXRadioButton::GetHitDC(const CGXStyle& style, CFont*& pOldFont) {
  CDC* pDC = m_pGrid->GetGridDC();
  pOldFont = pDC != NULL ? LookupOrCreateFont(pDC, style, NULL) : NULL;
  return pDC;
}

void CGXRadioButton::ReleaseHitDC(CDC* pDC, CFont* pOldFont) {
  // The old font goes back before the DC is released, so the DC does not keep the cell's font
  // selected.
  if (pDC != NULL && pOldFont != NULL) pDC->SelectObject(pOldFont);
  if (pDC != NULL) m_pGrid->ReleaseGridDC();
}

int CGXRadioButton::HitTest(CPoint pt, const CGXStyle& style) {
  CFont* pOldFont = NULL;
  CDC* pDC = GetHitDC(style, pOldFont);
  if (pDC == NULL) return -1;
  const CRect rect = GetCellRect(m_nRow, m_nCol, NULL, &style);
  CStringArray labels;
  SplitLabels(style.GetIncludeChoiceList() ? style.GetChoiceList() : CString(), labels);
  const int L = LineHeight(pDC);
  int nHit = -1;
  // The first match ends the search. A button's area is its glyph column at full line height plus
  // the measured width of its label, so a click to the right of a short label hits nothing.
  for (int i = 0; i < labels.GetSize() && nHit < 0; ++i) {
    const CRect rGlyph(rect.left, rect.top + i * L, rect.left + kRadioGlyphLeft, rect.top + (i + 1) * L);
    const CRect rLabel(rGlyph.right, rGlyph.top, rGlyph.right + RadioTextWidth(pDC, labels[i]), rGlyph.bottom);
    if (rGlyph.PtInRect(pt) || rLabel.PtInRect(pt)) nHit = i;
  }
  ReleaseHitDC(pDC, pOldFont);
  return nHit;
}

BOOL CGXRadioButton::Select(int nIndex) {
  CGXStyle* pStyle = GetStyle();
  if (pStyle == NULL) return FALSE;
  // Choosing the button that is already selected writes nothing and asks for no permission to
  // edit, but still reports the click below. For a new index OnStartEditing can refuse, and then
  // neither happens.
  if (nIndex != RadioSelected(*pStyle)) {
    if (!OnStartEditing()) return FALSE;
    CString s;
    s.Format("%d", nIndex);
    m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol), s);
  }
  OnClickedButton(NULL);
  return TRUE;
}

BOOL CGXRadioButton::LButtonUp(UINT nFlags, CPoint pt, UINT nHitState) {
  if ((nHitState & 0x40) != 0 && IsInit()) {
    if (IsCellReadOnly()) return FALSE;
    m_pGrid->LockUpdate(TRUE);
    CGXStyle* pStyle = GetStyle();
    const int nHit = pStyle != NULL ? HitTest(CorrectPoint(pt), *pStyle) : -1;
    if (nHit >= 0) Select(nHit);
  }
  return CGXControl::LButtonUp(nFlags, pt, nHitState);
}

// The base class gets the key first; what it leaves over matters here only if it is a typed space
// in a bound cell that may be changed.
BOOL CGXRadioButton::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  if (CGXControl::KeyPressed(nMessage, nChar, nRepCnt, flags)) return TRUE;
  if (nMessage != WM_CHAR || nChar != ' ' || !IsInit()) return FALSE;
  if (IsCellReadOnly()) return FALSE;
  CGXStyle* pStyle = GetStyle();
  if (pStyle == NULL) return FALSE;
  // The count is still missing if the control has not drawn a list yet, so it is taken from the
  // style.
  if (m_nCount <= 0) {
    CStringArray labels;
    SplitLabels(pStyle->GetIncludeChoiceList() ? pStyle->GetChoiceList() : CString(), labels);
    m_nCount = (int)labels.GetSize();
  }
  if (m_nCount <= 0) return FALSE;
  // No selection is -1 and therefore moves to button 0. With three buttons, value 2 becomes 3 and
  // wraps to 0, as does a stored index beyond the list.
  int n = RadioSelected(*pStyle) + 1;
  if (n >= m_nCount) n = 0;
  return Select(n);
}

BOOL CGXRadioButton::IsCellReadOnly() { return m_pGrid->IsReadOnly() || IsStyleReadOnly(); }

// ---- CGXRadioButtonEx

CGXRadioButtonEx::CGXRadioButtonEx(CGXGridCore* pGrid, BOOL b3d, WORD nId)
    : CGXStyleCopyCell<CGXRadioButton>(pGrid, b3d, nId) {}

// Only the text "1" asks for a row; a missing attribute or another text means a column.
BOOL CGXRadioButtonEx::IsHorizontal(const CGXStyle& style) {
  return style.HasUserAttribute(GX_IDS_UA_RADIOBTN_ALIGN) &&
         CString(style.GetUserAttribute(GX_IDS_UA_RADIOBTN_ALIGN).GetValueText()) == "1";
}

// Without the attribute the answer is FALSE, so the Ex control by default puts the label before
// its glyph, unlike the plain control.
BOOL CGXRadioButtonEx::IsLabelRight(const CGXStyle& style) {
  return style.HasUserAttribute(GX_IDS_UA_RADIOBTN_TEXTALIGN) &&
         CString(style.GetUserAttribute(GX_IDS_UA_RADIOBTN_TEXTALIGN).GetValueText()) == "1";
}

void CGXRadioButtonEx::DrawButtons(CDC* pDC, const CRect& rect, const CGXStyle& style, int nSelected) {
  const BOOL bRight = IsLabelRight(style);
  // A column with labels on the right is exactly the base layout, so the base class draws it;
  // HitTest makes the same choice.
  if (!IsHorizontal(style) && bRight) {
    CGXRadioButton::DrawButtons(pDC, rect, style, nSelected);
    return;
  }
  CStringArray labels;
  SplitLabels(style.GetIncludeChoiceList() ? style.GetChoiceList() : CString(), labels);
  const int L = LineHeight(pDC);
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  // The gap after a glyph that follows its label, one widest character but at least 12.
  const int G = tm.tmMaxCharWidth > 12 ? tm.tmMaxCharWidth : 12;
  const int nSaved = ::SaveDC(pDC->m_hDC);
  ::IntersectClipRect(pDC->m_hDC, rect.left, rect.top, rect.right, rect.bottom);
  int x = rect.left;
  for (int i = 0; i < labels.GetSize(); ++i) {
    const BOOL bHorz = IsHorizontal(style);
    const int top = bHorz ? rect.top : rect.top + i * L;
    const int left = bHorz ? x : rect.left;
    const int w = RadioTextWidth(pDC, labels[i]);
    if (bRight) {
      DrawGlyph(pDC, CRect(left, top, left + kRadioGlyphLeft, top + L), i == nSelected);
      CRect rt(left + kRadioGlyphLeft, top, left + kRadioGlyphLeft + w, top + L);
      pDC->DrawText(labels[i], labels[i].GetLength(), &rt, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      // With labels on the right the next button of a row starts 2 after the label. With labels on
      // the left and a label 40 wide at x 0, the text covers 3 to 43, the glyph 43 to 61, and with
      // a gap of 12 the next button starts at 73.
      x = rt.right + 2;
    } else {
      CRect rt(left + 3, top, left + 3 + w, top + L);
      pDC->DrawText(labels[i], labels[i].GetLength(), &rt, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      DrawGlyph(pDC, CRect(rt.right, top, rt.right + kRadioGlyphLeft, top + L), i == nSelected);
      x = rt.right + kRadioGlyphLeft + G;
    }
  }
  ::RestoreDC(pDC->m_hDC, nSaved);
  m_nCount = (int)labels.GetSize();
}

int CGXRadioButtonEx::HitTest(CPoint pt, const CGXStyle& style) {
  if (!IsHorizontal(style) && IsLabelRight(style)) return CGXRadioButton::HitTest(pt, style);
  CFont* pOldFont = NULL;
  CDC* pDC = GetHitDC(style, pOldFont);
  if (pDC == NULL) return -1;
  const CRect rect = GetCellRect(m_nRow, m_nCol, NULL, &style);
  CStringArray labels;
  SplitLabels(style.GetIncludeChoiceList() ? style.GetChoiceList() : CString(), labels);
  const int L = LineHeight(pDC);
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  const int G = tm.tmMaxCharWidth > 12 ? tm.tmMaxCharWidth : 12;
  const BOOL bHorz = IsHorizontal(style), bRight = IsLabelRight(style);
  int x = rect.left, nHit = -1;
  for (int i = 0; i < labels.GetSize() && nHit < 0; ++i) {
    const int top = bHorz ? rect.top : rect.top + i * L;
    const int left = bHorz ? x : rect.left;
    const int w = RadioTextWidth(pDC, labels[i]);
    const CRect rItem = bRight ? CRect(left, top, left + kRadioGlyphLeft + w, top + L)
                               : CRect(left + 2, top, left + 2 + w + kRadioGlyphLeft, top + L);
    // In a row the space before a button belongs to that button. It may reach into the previous
    // one, but that was tested earlier and wins, since the loop stops at the first hit. The first
    // button has an empty gap.
    const CRect rGap(bHorz && i > 0 ? left - G : left, top, left, top + L);
    if (rItem.PtInRect(pt) || rGap.PtInRect(pt)) nHit = i;
    // Has to advance exactly as DrawButtons does, or clicks drift away from the painted buttons
    // along the row.
    x = bRight ? left + kRadioGlyphLeft + w + 2 : left + 3 + w + kRadioGlyphLeft + G;
  }
  ReleaseHitDC(pDC, pOldFont);
  return nHit;
}

CSize CGXRadioButtonEx::CalcSize(CDC* pDC, DWORD, DWORD, const CGXStyle& style, const CGXStyle* pStandardStyle,
                                 BOOL bVert) {
  CFont* pOldFont = LookupOrCreateFont(pDC, style, pStandardStyle);
  CStringArray labels;
  SplitLabels(style.GetIncludeChoiceList() ? style.GetChoiceList() : CString(), labels);
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  const int G = tm.tmMaxCharWidth > 12 ? tm.tmMaxCharWidth : 12;
  const BOOL bRight = IsLabelRight(style);
  int nWidest = 0, nSum = 0;
  for (int i = 0; i < labels.GetSize(); ++i) {
    const int w = RadioTextWidth(pDC, labels[i]) + kRadioGlyphLeft + (bRight ? 2 : G + 3);
    nSum += w;
    if (w > nWidest) nWidest = w;
  }
  const int L = LineHeight(pDC);
  if (pOldFont != NULL) pDC->SelectObject(pOldFont);
  int w = IsHorizontal(style) ? nSum : nWidest;
  // An explicit "0" takes off the gap after the last glyph, while a missing attribute keeps it.
  // One label 40 wide with a gap of 12 gives 73, then 57, and 61 with the final 4, which is where
  // its glyph ends.
  if (style.HasUserAttribute(GX_IDS_UA_RADIOBTN_TEXTALIGN) &&
      CString(style.GetUserAttribute(GX_IDS_UA_RADIOBTN_TEXTALIGN).GetValueText()) == "0")
    w -= G + 4;
  // A column counts all its lines only if bVert is set; otherwise one line's height is reported.
  const int h = IsHorizontal(style) ? L : (bVert ? (int)labels.GetSize() * L : L);
  return AddBorders(CSize(w + 4, h + 4), style);
}

BOOL CGXRadioButtonEx::Select(int nIndex) {
  // Activation comes first, and m_pStyle is looked at only afterwards. A refusal by OnStartEditing
  // leaves the value as it was.
  if (!m_bActive) {
    if (!OnStartEditing()) return FALSE;
    SetActive(TRUE);
  }
  if (m_pStyle != NULL && nIndex != RadioSelected(*m_pStyle)) {
    CString s;
    s.Format("%d", nIndex);
    m_pStyle->SetValue(s);
    m_pGrid->RedrawRowCol(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
    // The grid's cell is not written here; the change sits in m_pStyle and this flag marks it as
    // pending.
    m_bModified = TRUE;
    OnModifyCell();
  }
  OnClickedButton(NULL);
  return TRUE;
}

BOOL CGXRadioButtonEx::KeyPressed(UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags) {
  // Delete empties the value, so that no button is selected and the next space selects button 0.
  // It works only while the cell is being edited, and the key still goes on to the base handler.
  if (nMessage == WM_KEYDOWN && nChar == VK_DELETE && m_bActive && m_pStyle != NULL && !IsCellReadOnly()) {
    m_pStyle->SetValue("");
    m_pGrid->RedrawRowCol(CGXRange(m_nRow, m_nCol, m_nRow, m_nCol));
    m_bModified = TRUE;
    OnModifyCell();
  }
  return CGXRadioButton::KeyPressed(nMessage, nChar, nRepCnt, flags);
}
