// SECTreePaint.cpp - the tree column's cells: preparation from the node, measuring with the
// indentation of the item's level, state image, icon, dotted connector lines, expand
// buttons and labels; drag images; the themed border of SECTreeCtrl.
#include "SECTreeCtrl.h"

#include "SECListEdit.h"
#include "SECTheme.h"

#include <vssym32.h>

namespace {
// Shared by every tree of the process (user-interface thread only).
CPen* s_pTextPen = NULL;
// Created together with s_pTextPen; DrawButton tests only that one, so the two must stay a pair.
CPen* s_pShadowPen = NULL;
// Holds one bold font at a time; PrepareFont rebuilds it when the item font changes.
CFont* s_pBoldFont = NULL;
HFONT s_hBoldBase = NULL;  // the item font the bold font was made from

// DT_CALCRECT makes DrawText compute the rectangle without drawing anything.
const UINT kOneLineMeasure = DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE;
const UINT kWrapMeasure = DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK;
// A wrapped label that contains this marker is measured and drawn as a head and a tail; the marker
// itself is not shown.
const char kSplitMarker[] = "\\{HI}";

// Compared with 0, not 1, because the remainder of a negative odd number is -1 and scrolled
// positions can be negative.
BOOL IsOdd(int n) { return n % 2 != 0; }

// Bytes of a one-line label: up to the first line feed, at most 259.
int OneLineLength(LPCSTR psz) {
  const char* p = strchr(psz, '\n');
  int n = p != NULL ? (int)(p - psz) : (int)strlen(psz);
  return n > 259 ? 259 : n;
}

// Both sizes are 0 when the list is missing, so a caller that ignores the result still has defined
// values.
BOOL ImageSize(CImageList* pList, int& cx, int& cy) {
  cx = cy = 0;
  return pList != NULL && pList->GetSafeHandle() != NULL && ::ImageList_GetIconSize(pList->GetSafeHandle(), &cx, &cy);
}

BOOL KnowsImage(CImageList* pList, int nImage) {
  return pList != NULL && pList->GetSafeHandle() != NULL && nImage >= 0 && nImage < pList->GetImageCount();
}
}  // namespace

// Allocates the tree's own context type, which the dynamic_casts in the methods below look for.
// The caller deletes it.
SECListPaintContext* SECTreeBaseC::NewPaintContext(CDC* pDC) {
  SECTreePaintContext* pc = new SECTreePaintContext;
  pc->m_pDC = pDC;
  pc->m_nView = GetView();
  return pc;
}

void SECTreeBaseC::PrepareCell(SECListPaintContext* pc) {
  SECTreePaintContext* tc = dynamic_cast<SECTreePaintContext*>(pc);
  // Only column 0 shows the node; the other columns and rows without a node are prepared by the
  // list.
  _Node* pNode = pc->lvi.iSubItem == 0 ? NodeOfRow(pc->lvi.iItem) : NULL;
  if (tc == NULL || pNode == NULL) {
    SECListCtrl::PrepareCell(pc);
    return;
  }
  // A set m_pNode is the sign for PrepareFont, MeasureCell and DrawCell that this is a tree cell.
  tc->m_pNode = pNode;
  TVITEMA& t = tc->tvi;
  memset(&t, 0, sizeof(t));
  t.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE | TVIF_SELECTEDIMAGE;
  t.hItem = (HTREEITEM)pNode;
  t.stateMask = 0xFFFF;
  // The text is offered the control's shared buffer, so it has to be copied by whoever needs it
  // beyond the next cell.
  t.pszText = m_pszTextBuf;
  t.cchTextMax = SEC_LIST_TEXTBUF;
  m_pszTextBuf[0] = '\0';
  GetTreeItem(&t, FALSE, TRUE);
  LVITEMA& lvi = pc->lvi;
  lvi.mask = LVIF_TEXT | LVIF_STATE | LVIF_IMAGE;
  lvi.stateMask = 0xFFFF;
  // These tree state bits have the same values as their list counterparts and are copied as they
  // are. TVIS_EXPANDED is left out because its value means LVIS_ACTIVATING in a list. Focus comes
  // from the row, not from the node.
  lvi.state = (pc->lvi.iItem == m_nFocusItem ? LVIS_FOCUSED : 0) |
              (t.state & (TVIS_CUT | TVIS_DROPHILITED | TVIS_SELECTED | TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK));
  // The callback marker is not a readable pointer, so it becomes an empty text.
  lvi.pszText = (t.pszText != NULL && t.pszText != LPSTR_TEXTCALLBACKA) ? t.pszText : (LPSTR) "";
  lvi.iImage = t.iImage;
  pc->m_dwStateEx = (DWORD)InheritedStateEx(pNode);
  // Colours and font come last, once lvi, tvi and the extended state are filled in; PrepareFont
  // reads TVIS_BOLD from tvi.
  PrepareCellBkColor(pc);
  PrepareCellColors(pc);
  PrepareFont(pc);
  PrepareIconBkColor(pc);
}

void SECTreeBaseC::PrepareFont(SECListPaintContext* pc) {
  pc->m_pFont = GetItemFont();
  SECTreePaintContext* tc = dynamic_cast<SECTreePaintContext*>(pc);
  if (tc == NULL || tc->m_pNode == NULL || pc->lvi.iSubItem != 0 || !(tc->tvi.state & TVIS_BOLD)) return;
  const HFONT hBase = (HFONT)pc->m_pFont->GetSafeHandle();
  // The bold font is cached by the handle of the font it was made from, so a run of bold items
  // with the same font creates it once.
  if (s_pBoldFont == NULL || s_hBoldBase != hBase) {
    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    ::GetObjectA(hBase, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    if (s_pBoldFont == NULL) s_pBoldFont = new CFont;
    // CreateFontIndirect needs a CFont without a handle, so the old font goes first. On a new
    // CFont this does nothing.
    s_pBoldFont->DeleteObject();
    s_pBoldFont->CreateFontIndirect(&lf);
    s_hBoldBase = hBase;
  }
  pc->m_pFont = s_pBoldFont;
}

void SECTreeBaseC::MeasureItem(SECListItem* pItem, int nItem, SECListPaintContext* pc) {
  RefreshMeasureGen(pItem);
  const _Node* pNode = (const _Node*)pItem->m_lParam;
  // A height of -1 is still unset; the node's positive hint fills it before the list measures the
  // row.
  if (pItem->m_bNeedsMeasure && pItem->m_cy == -1 && pNode != NULL && pNode->m_cyHint > 0)
    pItem->m_cy = pNode->m_cyHint;
  SECListCtrl::MeasureItem(pItem, nItem, pc);
}

// Works in cell coordinates starting at 0 and leaves the three rectangles in the row record, where
// DrawCell, DrawLines and GetButtonRect read them. Measuring must therefore come before drawing.
int SECTreeBaseC::MeasureCell(SECListPaintContext* pc) {
  SECTreePaintContext* tc = dynamic_cast<SECTreePaintContext*>(pc);
  if (tc == NULL || tc->m_pNode == NULL || pc->lvi.iSubItem != 0) return SECListCtrl::MeasureCell(pc);
  _Node* pNode = tc->m_pNode;
  SECListItem* pRec = pc->m_pItem;
  // Level 1 starts at 0 without a root shift. With an indent of 16, level 3 and a shift of 1 this
  // gives 32 + 16 = 48.
  const int x = (pNode->GetLevel() - 1) * m_cxIndent + RootShift() * m_cxIndent;
  CImageList* pState = m_pImageLists[TVSIL_STATE];
  CImageList* pNormal = m_pImageLists[TVSIL_NORMAL];
  // The state image index is held in bits 12 to 15: state 0x2000 gives 2, and 0 means no state
  // image.
  const int nStateImage = (int)((tc->tvi.state >> 12) & 0xF);
  CRect rcState(x, 0, x, 0), rcIcon(x, 0, x, 0);
  int xText = x + 6;
  int cx = 0, cy = 0;
  const BOOL bStateShown = nStateImage != 0 && KnowsImage(pState, nStateImage) && ImageSize(pState, cx, cy);
  if (bStateShown) {
    rcState.SetRect(x, 0, x + cx, cy);
    // Without an icon list the icon rectangle has no width but keeps the state image's height,
    // from which GetButtonRect takes the button size.
    if (pNormal == NULL) rcIcon.SetRect(x, 0, x, cy);
    xText = rcState.right + 6;
  }
  if (KnowsImage(pNormal, tc->tvi.iImage) && ImageSize(pNormal, cx, cy)) {
    // An empty state rectangle at x lets the next line place the icon from rcState.right in both
    // cases. From x 48, a 16-pixel state image and a 16-pixel icon take 48 to 80, and the text
    // starts at 86.
    if (!bStateShown) rcState.SetRect(x, 0, x, cy);
    rcIcon.SetRect(rcState.right, 0, rcState.right + cx, cy);
    xText = rcIcon.right + 6;
  }
  // Stands for no limit: a single column without wrapping lets the label be as wide as its text.
  int xRight = 10000;
  if (GetColumnCount() >= 2) {
    // With more columns the label ends 5 pixels before the column's edge, the same margin DrawCell
    // applies.
    xRight = pc->m_pColumn->m_cx - 5;
  } else if (HasLabelWrap()) {
    CRect rcArea;
    GetInsideRect(rcArea);
    xRight = rcArea.Width() - 5;
  }
  CRect rcLabel(xText, 0, xRight, 0);
  CFont* pOld = pc->m_pDC->SelectObject(pc->m_pFont);
  CalcLabelRect(pc->m_pDC, pNode, pc->lvi.pszText, rcLabel);
  pc->m_pDC->SelectObject(pOld);
  pRec->m_rcStateIcon = rcState;
  pRec->m_rcIcon = rcIcon;
  pRec->m_rcLabel = rcLabel;
  int h = pNode->m_cyHint;
  if (rcState.Height() > h) h = rcState.Height();
  if (rcIcon.Height() > h) h = rcIcon.Height();
  if (rcLabel.Height() > h) h = rcLabel.Height();
  // Rounded up to an even height, 17 to 18, which is a whole number of the two-pixel steps that
  // DrawDots takes.
  return IsOdd(h) ? h + 1 : h;
}

// Takes the left edge and the right limit in rect and returns the measured rectangle there. The
// result is the width for a one-line label but the height for a wrapped one.
int SECTreeBaseC::CalcLabelRect(CDC* pDC, _Node* pNode, LPCSTR lpszText, CRect& rect) {
  // MFC keeps a separate attribute context for measuring, which can differ from the output
  // context, as in print preview.
  HDC hDC = pDC->m_hAttribDC != NULL ? pDC->m_hAttribDC : pDC->m_hDC;
  LPCSTR psz = lpszText != NULL && lpszText != LPSTR_TEXTCALLBACKA ? lpszText : "";
  if (!HasLabelWrap()) {
    const int n = OneLineLength(psz);
    CRect rc(rect.left, rect.top, rect.right, rect.top);
    ::DrawTextA(hDC, psz, n, &rc, kOneLineMeasure);
    int cx = rc.Width();
    // The two calls can differ in how they widen tabs; the larger width is kept.
    const DWORD dwTab = ::GetTabbedTextExtentA(hDC, psz, n, 0, NULL);
    if ((int)LOWORD(dwTab) > cx) cx = LOWORD(dwTab);
    // One spare pixel above and one below, so the rectangle is 2 higher than the text.
    rect.SetRect(rect.left, rc.top - 1, rect.left + cx, rc.bottom + 1);
    return cx;
  }
  const char* pMark = strstr(psz, kSplitMarker);
  CRect rc(rect.left, rect.top, rect.right, rect.top);
  if (pMark == NULL) {
    // Clears the flag of an earlier text; DrawCell would otherwise go on drawing the old head and
    // tail.
    if (pNode != NULL) pNode->m_bSplit = FALSE;
    ::DrawTextA(hDC, psz, -1, &rc, kWrapMeasure);
  } else {
    // The head keeps the first character of the marker; the width below is taken without it, by
    // GetLength() - 1.
    const CString strHead(psz, (int)(pMark - psz) + 1);
    // sizeof counts the terminating zero, so 6 - 1 = 5 characters are passed over.
    const CString strTail(pMark + sizeof(kSplitMarker) - 1);
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32A(hDC, strHead, strHead.GetLength() - 1, &sz);
    if (pNode != NULL) {
      // Kept in the node so that DrawCell need not split again; it draws these strings, not the
      // item's text.
      pNode->m_bSplit = TRUE;
      pNode->m_strHead = strHead;
      pNode->m_strTail = strTail;
      pNode->m_cxHead = sz.cx;
    }
    // The tail wraps in the width that is left, with every line starting to the right of the head.
    rc.left += sz.cx;
    ::DrawTextA(hDC, strTail, strTail.GetLength(), &rc, kWrapMeasure);
  }
  rc.bottom += 2;
  rect = rc;
  return rc.Height();
}

// ---- drawing ---------------------------------------------------------------------------
void SECTreeBaseC::DrawCell(SECListPaintContext* pc) {
  SECTreePaintContext* tc = dynamic_cast<SECTreePaintContext*>(pc);
  if (tc == NULL || tc->m_pNode == NULL || pc->lvi.iSubItem != 0) {
    SECListCtrl::DrawCell(pc);
    return;
  }
  CDC* pDC = pc->m_pDC;
  const CRect rcCell = pc->m_rect;
  const int nRow = pc->lvi.iItem;
  SECListItem* pRec = pc->m_pItem;
  // While the label is edited its text is not drawn below, as the edit control stands in its
  // place.
  const BOOL bEditing = nRow == m_nEditItem && GetColumnSubItem(m_nClickColumn) == 0 && m_pEdit->GetSafeHwnd() != NULL;
  const BOOL bFullRow = HasListStyleEx(SEC_LVS_EX_FULLROWSELECT);
  const BOOL bSelected = (pc->lvi.state & LVIS_SELECTED) != 0;
  int nImage = bSelected ? tc->tvi.iSelectedImage : tc->tvi.iImage;
  CRect rcLabel = pRec->m_rcLabel;
  rcLabel.OffsetRect(rcCell.left, rcCell.top);
  // The measured right edge is replaced by the current cell's, so the ellipsis follows the cell's
  // width.
  rcLabel.right = rcCell.right - 5;
  pDC->FillSolidRect(&rcCell, pc->m_rgbCellBk);
  CImageList* pState = m_pImageLists[TVSIL_STATE];
  const int nStateImage = (int)((tc->tvi.state >> 12) & 0xF);
  if (pState != NULL && pState->GetSafeHandle() != NULL && nStateImage >= 1 && nStateImage < pState->GetImageCount()) {
    pState->SetBkColor(pc->m_rgbIconBk);
    pState->Draw(pDC, nStateImage, CPoint(rcCell.left + pRec->m_rcStateIcon.left, rcCell.top + pRec->m_rcStateIcon.top),
                 ILD_NORMAL);
  }
  CImageList* pNormal = m_pImageLists[TVSIL_NORMAL];
  int cxIcon = 0, cyIcon = 0;
  // An empty icon rectangle means that measuring found no icon and reserved no room for one.
  if (nImage >= 0 && ImageSize(pNormal, cxIcon, cyIcon) && !pRec->m_rcIcon.IsRectEmpty()) {
    // Measuring checked only iImage, so the selected image can lie beyond the list; the first
    // picture is used then.
    if (nImage >= pNormal->GetImageCount()) nImage = 0;
    // The overlay index has the same bit position in the item state as in the draw style and needs
    // no shift.
    UINT nStyle = ILD_TRANSPARENT | (tc->tvi.state & TVIS_OVERLAYMASK);
    if (HasListStyleEx(0x10000000) && ((bSelected && HasFocusNow()) || nRow == m_nDropHilite)) nStyle |= ILD_BLEND50;
    // Centred by the real cell height: the row can be higher than this cell's icon.
    const CPoint pt(rcCell.left + pRec->m_rcIcon.left, rcCell.top + (rcCell.Height() - cyIcon) / 2);
    pNormal->Draw(pDC, nImage, pt, nStyle);
  }
  // Cells outside the clipping region skip the lines and the button. The button comes second
  // because the lines run through its place.
  if (pDC->RectVisible(&rcCell)) {
    if (m_dwTreeStyle & TVS_HASLINES) DrawLines(tc);
    if (m_dwTreeStyle & TVS_HASBUTTONS) DrawButton(tc);
  }
  // The band behind the text starts 3 pixels before it. Its end is the cell edge for full-row
  // selection, else the measured text plus 3; with several columns it stays 2 inside the cell, so
  // a text ending at 120 in a cell ending at 100 gives 98.
  CRect rcBk(rcLabel.left - 3, rcCell.top, 0, rcCell.bottom);
  const int xMeasured = rcCell.left + pRec->m_rcLabel.right + 3;
  if (bFullRow && GetColumnCount() >= 1) rcBk.right = rcCell.right;
  else if (GetColumnCount() <= 1) rcBk.right = xMeasured;
  else rcBk.right = xMeasured < rcCell.right - 2 ? xMeasured : rcCell.right - 2;
  // Leaves before anything is selected into the context, so there is nothing to restore. With
  // full-row selection the band is still filled around the edit control.
  if (bEditing && !bFullRow) return;
  CFont* pOldFont = pDC->SelectObject(pc->m_pFont);
  const COLORREF rgbOldText = pDC->SetTextColor(pc->m_rgbText);
  const COLORREF rgbOldBk = pDC->SetBkColor(pc->m_rgbTextBk);
  // The band below is filled in one piece, so the text needs no background of its own.
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->FillSolidRect(&rcBk, pc->m_rgbTextBk);
  rcLabel.OffsetRect(0, 1);
  if (!bEditing) {
    LPCSTR psz = pc->lvi.pszText != NULL ? pc->lvi.pszText : "";
    _Node* pNode = tc->m_pNode;
    if (!HasLabelWrap()) {
      const int cyLabel = pRec->m_rcLabel.Height();
      // A label lower than the cell is centred: 16 in 20 moves down by 2.
      if (cyLabel < rcCell.Height()) rcLabel.OffsetRect(0, (rcCell.Height() - cyLabel) / 2);
      ::DrawTextA(pDC->m_hDC, psz, OneLineLength(psz), &rcLabel,
                  DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    } else if (pNode->m_bSplit) {
      // The rectangle is as wide as the measured head, and DrawText clips to it, which cuts off
      // the marker character that m_strHead still ends with.
      CRect rcHead(rcLabel.left, rcLabel.top, rcLabel.left + pNode->m_cxHead, rcLabel.bottom);
      ::DrawTextA(pDC->m_hDC, pNode->m_strHead, pNode->m_strHead.GetLength(), &rcHead,
                  DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
      CRect rcTail = rcLabel;
      rcTail.left += pNode->m_cxHead;
      ::DrawTextA(pDC->m_hDC, pNode->m_strTail, pNode->m_strTail.GetLength(), &rcTail,
                  DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    } else {
      ::DrawTextA(pDC->m_hDC, psz, -1, &rcLabel, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER);
    }
  }
  pDC->SetBkMode(nOldMode);
  pDC->SetBkColor(rgbOldBk);
  pDC->SetTextColor(rgbOldText);
  pDC->SelectObject(pOldFont);
  // With full-row selection over several columns no focus frame is drawn here, since rcBk covers
  // this cell alone.
  if ((!bFullRow || GetColumnCount() == 1) && nRow == m_nFocusItem && HasFocusNow() && !bEditing)
    pDC->DrawFocusRect(&rcBk);
}

// Dots at even content positions (the scroll offset counted), so that they keep their
// screen colour while the tree scrolls; a printer gets a plain line.
static void DrawDots(CDC* pDC, BOOL bHorz, int nAt, int a1, int a2, int nOffset, COLORREF rgbGap) {
  // The ends may come in either order.
  if (a1 > a2) std::swap(a1, a2);
  if (pDC->IsPrinting()) {
    pDC->MoveTo(bHorz ? a1 : nAt, bHorz ? nAt : a1);
    pDC->LineTo(bHorz ? a2 : nAt, bHorz ? nAt : a2);
    return;
  }
  // Moves the start back to an even content position: 7 with offset 4 is 11, so it starts at 6.
  if (IsOdd(a1 + nOffset)) --a1;
  const COLORREF rgbDot = ::GetSysColor(COLOR_BTNSHADOW);
  for (int a = a1; a < a2; a += 2) {
    pDC->SetPixelV(bHorz ? a : nAt, bHorz ? nAt : a, rgbDot);
    // The gap pixel is painted as well, so nothing drawn there earlier shows between the dots.
    pDC->SetPixelV(bHorz ? a + 1 : nAt, bHorz ? nAt : a + 1, rgbGap);
  }
}

void SECTreeBaseC::DrawHorzDottedLine(CDC* pDC, BOOL, int x1, int x2, int y) {
  DrawDots(pDC, TRUE, y, x1, x2, m_nHOffset, GetBkColor());
}

// The vertical offset has the opposite sign to the horizontal one: a content position is y -
// m_nVOffset, but x + m_nHOffset.
void SECTreeBaseC::DrawVertDottedLine(CDC* pDC, BOOL, int x, int y1, int y2) {
  DrawDots(pDC, FALSE, x, y1, y2, -m_nVOffset, GetBkColor());
}

// Each row draws its own share of the connector lines: the branch to its item, the stub towards
// its children, and a passing line for each ancestor with further siblings. Put together, the rows
// give unbroken lines.
void SECTreeBaseC::DrawLines(SECTreePaintContext* pc) {
  _Node* pNode = pc->m_pNode;
  SECListItem* pRec = pc->m_pItem;
  const CRect rcCell = pc->m_rect;
  const int L = pNode->GetLevel(), I = m_cxIndent, R = RootShift();
  CImageList* pNormal = m_pImageLists[TVSIL_NORMAL];
  int cxIcon = 0, cyIcon = 0;
  const BOOL bIcon = KnowsImage(pNormal, pc->tvi.iImage) && ImageSize(pNormal, cxIcon, cyIcon);
  // The line stands one indent left of the item, under the middle of the parent's icon, or 8
  // pixels in without an icon. For level 1 this is left of the cell until the root shift is added
  // below.
  int x = rcCell.left + (L - 2) * I + (bIcon ? cxIcon / 2 : 8);
  int y = (rcCell.top + rcCell.bottom) / 2;
  // The branch ends 1 pixel before the first thing shown: state image, icon or label.
  int xEdge = pRec->m_rcLabel.left;
  if (pRec->m_rcStateIcon.Width() > 0) xEdge = pRec->m_rcStateIcon.left;
  else if (pRec->m_rcIcon.Width() > 0) xEdge = pRec->m_rcIcon.left;
  const int x2 = rcCell.left + xEdge - 1;
  // Both coordinates are moved to even content positions, where DrawDots sets its dots, so the
  // branch and the column meet on a dot.
  if (IsOdd(y - m_nVOffset)) ++y;
  if (IsOdd(x + m_nHOffset)) ++x;
  if (R) x += I;
  // Without the root shift a top-level item has no column to its left to branch from.
  if (R || L >= 2) DrawHorzDottedLine(pc->m_pDC, FALSE, x, x2, y);
  // The first row has nothing above it to connect to.
  if (pc->lvi.iItem != 0) DrawVertDottedLine(pc->m_pDC, FALSE, x, rcCell.top, y);
  if (pNode->IsExpanded()) {
    // Hidden children do not count: an expanded node with only hidden ones gets no stub.
    _Node* c = pNode->FirstChild();
    while (c != NULL && (c->m_dwStateEx & SEC_TVIS_EX_HIDDEN)) c = c->Next();
    if (c != NULL) {
      // The stub starts below the icon, half its height under the middle of the row; the state
      // image or the label stands in when there is no icon.
      int cyHalf = pRec->m_rcLabel.Height() / 2;
      if (pRec->m_rcIcon.Height() > 0) cyHalf = pRec->m_rcIcon.Height() / 2;
      else if (pRec->m_rcStateIcon.Height() > 0) cyHalf = pRec->m_rcStateIcon.Height() / 2;
      DrawVertDottedLine(pc->m_pDC, FALSE, x + I, y + cyHalf, rcCell.bottom);
    }
  }
  int xCol = x;
  _Node* p = pNode;
  // Climbs one ancestor and one column per step. Level 3 without a root shift takes two steps,
  // itself and its parent; the shift adds a step for level 1.
  for (int k = 0; k < L - 1 + R && p != NULL && p != m_pRoot; ++k) {
    _Node* s = p->Next();
    while (s != NULL && (s->m_dwStateEx & SEC_TVIS_EX_HIDDEN)) s = s->Next();
    // The node's own column starts at y, since its upper half is already drawn; an ancestor's line
    // crosses the whole cell.
    if (s != NULL) DrawVertDottedLine(pc->m_pDC, FALSE, xCol, k == 0 ? y : rcCell.top, rcCell.bottom);
    xCol -= I;
    p = p->Parent();
  }
}

// Finds the button's square from the same column formula and rounding as DrawLines, so that it
// sits on the line crossing; the two have to be changed together. A row without a node gives an
// empty rectangle.
void SECTreeBaseC::GetButtonRect(CRect& rect, int nRow, const CRect& rcRow) {
  _Node* pNode = NodeOfRow(nRow);
  rect.SetRectEmpty();
  if (pNode == NULL) return;
  const int L = pNode->GetLevel(), I = m_cxIndent;
  TVITEMA tvi;
  memset(&tvi, 0, sizeof(tvi));
  tvi.mask = TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE;
  tvi.hItem = (HTREEITEM)pNode;
  tvi.stateMask = TVIS_STATEIMAGEMASK;
  GetTreeItem(&tvi, FALSE, TRUE);
  CImageList* pNormal = m_pImageLists[TVSIL_NORMAL];
  CImageList* pState = m_pImageLists[TVSIL_STATE];
  int y = (rcRow.top + rcRow.bottom) / 2;
  int x = rcRow.left + (L - 2) * I + 8, s = 8;
  int cx = 0, cy = 0;
  const int nStateImage = (int)((tvi.state >> 12) & 0xF);
  if (KnowsImage(pNormal, tvi.iImage) && ImageSize(pNormal, cx, cy)) {
    x = rcRow.left + (L - 2) * I + cx / 2;
    // The button scales with the icon: a height of 16 gives 9, and 32 gives 19, which is cut to 15
    // below.
    s = (int)(cy / 1.65);
  } else if (nStateImage != 0 && KnowsImage(pState, nStateImage) && ImageSize(pState, cx, cy)) {
    SECListItem* pRec = GetItemRecord(nRow);
    x = rcRow.left + (L - 2) * I + cx / 2;
    // Read from the row record, so the row must have been measured.
    s = (int)(pRec->m_rcIcon.Height() / 1.65);
  }
  if (s > 15) s = 15;
  if (IsOdd(y - m_nVOffset)) ++y;
  if (IsOdd(x + m_nHOffset)) ++x;
  if (RootShift()) x += I;
  rect.SetRect(x - s / 2, y - s / 2, x - s / 2 + s, y - s / 2 + s);
  // An odd size has a middle pixel: with s = 8 the square runs from x - 4 to x + 5, and x is its
  // centre.
  if (!IsOdd(rect.Width())) ++rect.right;
  if (!IsOdd(rect.Height())) ++rect.bottom;
}

void SECTreeBaseC::DrawButton(SECTreePaintContext* pc) {
  _Node* pNode = pc->m_pNode;
  const int nCount = pNode->m_item.cChildren;
  // A button needs a linked child, a positive count, or a callback count that HasVirtualChildren
  // confirms; the callback value is negative, so it passes the first test.
  if (pNode->GetFirstChild() == NULL && nCount <= 0 &&
      !(nCount == I_CHILDRENCALLBACK && HasVirtualChildren((HTREEITEM)pNode)))
    return;
  CRect rc;
  GetButtonRect(rc, pc->lvi.iItem, pc->m_rect);
  CDC* pDC = pc->m_pDC;
  if (SafeIsAppThemed() && SafeIsThemeActive()) {
    // Opened at the first themed button and kept for later ones. If it cannot be opened, the plain
    // button below is drawn.
    if (m_hButtonTheme == NULL) {
      CWnd* pMain = AfxGetMainWnd();
      m_hButtonTheme = SafeOpenThemeData(pMain != NULL ? pMain->GetSafeHwnd() : ::GetDesktopWindow(), L"TREEVIEW");
    }
    if (m_hButtonTheme != NULL) {
      SafeDrawThemeBackground(m_hButtonTheme, pDC->m_hDC, TVP_GLYPH, pNode->IsExpanded() ? GLPS_OPENED : GLPS_CLOSED,
                              &rc, NULL);
      return;
    }
  }
  if (s_pTextPen == NULL) {
    s_pTextPen = new CPen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    s_pShadowPen = new CPen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  }
  const COLORREF rgbBox = (m_hWnd != NULL && IsWindowEnabled()) ? RGB(255, 255, 255) : GetBkColor();
  CBrush brush(rgbBox);
  CPen* pOldPen = pDC->SelectObject(s_pShadowPen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(&rc);
  pDC->SelectObject(s_pTextPen);
  int cx = (rc.left + rc.right) / 2;
  // Put on an even position like the connector lines, so the vertical stroke falls on their
  // column.
  if (IsOdd(cx + m_nHOffset)) --cx;
  const int cy = (rc.top + rc.bottom) / 2, h = rc.Width() / 3;
  // LineTo leaves out its end point: with a width of 9, h is 3 and the stroke covers cx - 2 to cx
  // + 2, even on both sides.
  pDC->MoveTo(cx - h + 1, cy);
  pDC->LineTo(cx + h, cy);
  // The vertical stroke turns the minus into a plus for a collapsed node.
  if (!pNode->IsExpanded()) {
    pDC->MoveTo(cx, cy - h + 1);
    pDC->LineTo(cx, cy + h);
  }
  // The local brush must be out of the context before it is destroyed at the end of the method.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);
}

// ---- drag images -----------------------------------------------------------------------
CBitmap* SECTreeBaseC::CreateTextBitmap(CDC* pDC, LPCSTR lpszText) {
  CRect rc(0, 0, 0, 0);
  ::DrawTextA(pDC->m_hDC, lpszText, -1, &rc, DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS);
  // A text without extent has no bitmap; the callers take NULL as no picture.
  if (rc.IsRectEmpty()) return NULL;
  CBitmap* pBmp = new CBitmap;
  CClientDC dcWnd(this);
  // Made for the window's context, because a fresh memory context holds a monochrome bitmap and
  // would give a monochrome one.
  if (!pBmp->CreateCompatibleBitmap(&dcWnd, rc.Width(), rc.Height())) {
    delete pBmp;
    return NULL;
  }
  CBitmap* pOld = pDC->SelectObject(pBmp);
  // The same colour is the mask in CreateTextDragImage, so only the letters stay visible.
  pDC->FillSolidRect(&rc, GetBkColor());
  pDC->SetTextColor(GetTextColor());
  pDC->SetBkMode(TRANSPARENT);
  ::DrawTextA(pDC->m_hDC, lpszText, -1, &rc, DT_NOPREFIX | DT_EXPANDTABS);
  // A bitmap still selected into a context cannot be added to an image list.
  pDC->SelectObject(pOld);
  return pBmp;
}

CImageList* SECTreeBaseC::CreateTextDragImage(CDC* pDC, LPCSTR lpszText) {
  CBitmap* pBmp = CreateTextBitmap(pDC, lpszText);
  if (pBmp == NULL) return NULL;
  BITMAP bm;
  pBmp->GetBitmap(&bm);
  CImageList* pList = new CImageList;
  if (!pList->Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0) || pList->Add(pBmp, GetBkColor()) < 0) {
    delete pList;
    pList = NULL;
  }
  // The image list keeps its own copy of the pixels, so the bitmap goes whether or not adding
  // worked.
  delete pBmp;
  return pList;
}

CImageList* SECTreeBaseC::CreateIconDragImage(CImageList* pList, int nImage) {
  int cx = 0, cy = 0;
  if (!ImageSize(pList, cx, cy)) return NULL;
  // Returns a new icon that belongs to this method; it is destroyed on both outcomes below.
  HICON hIcon = ::ImageList_GetIcon(pList->GetSafeHandle(), nImage, ILD_NORMAL);
  if (hIcon == NULL) return NULL;
  CImageList* pNew = new CImageList;
  if (!pNew->Create(cx, cy, ILC_COLOR24 | ILC_MASK, 1, 0) || pNew->Add(hIcon) < 0) {
    delete pNew;
    pNew = NULL;
  }
  ::DestroyIcon(hIcon);
  return pNew;
}

CImageList* SECTreeBaseC::MergeDragImages(CImageList* pIcons, CImageList* pText) {
  int cx = 0, cy = 0;
  ImageSize(pIcons, cx, cy);
  // The text is put 6 pixels right of the icon, the gap MeasureCell leaves before a label. The
  // merged list is new, and both sources stay with the caller.
  HIMAGELIST h = ::ImageList_Merge(pIcons->GetSafeHandle(), 0, pText->GetSafeHandle(), 0, cx + 6, 0);
  if (h == NULL) return NULL;
  CImageList* pList = new CImageList;
  // Attach makes the CImageList the owner of the handle, so deleting the object frees the merged
  // list.
  pList->Attach(h);
  return pList;
}

CImageList* SECTreeBaseC::CreateDragImage(HTREEITEM hItem) {
  CImageList* pNormal = m_pImageLists[TVSIL_NORMAL];
  const int nRow = RowFromItem(hItem);
  // An item without a row has no cell to prepare: it gets no picture.
  if (pNormal == NULL || pNormal->GetSafeHandle() == NULL || nRow < 0 || m_hWnd == NULL) return NULL;
  CClientDC dcWnd(this);
  CDC dcMem;
  if (!dcMem.CreateCompatibleDC(&dcWnd)) return NULL;
  SECListPaintContext* pc = NewPaintContext(&dcMem);
  // A paint context filled by hand for the tree column lets PrepareCell supply the same text,
  // image and font as on screen.
  pc->lvi.iItem = nRow;
  pc->lvi.iSubItem = 0;
  pc->m_pItem = GetItemRecord(nRow);
  pc->m_pColumn = GetColumnRecord(0);
  PrepareCell(pc);
  // Copied because the text can lie in the control's shared buffer, which the next prepared cell
  // overwrites.
  const CString strText = pc->lvi.pszText != NULL ? pc->lvi.pszText : "";
  const int nImage = pc->lvi.iImage;
  CFont* pOld = dcMem.SelectObject(pc->m_pFont);
  CImageList* pText = strText.IsEmpty() ? NULL : CreateTextDragImage(&dcMem, strText);
  // The item's font is taken out of the context before the context goes away.
  dcMem.SelectObject(pOld);
  delete pc;
  CImageList* pIcon = nImage >= 0 && nImage < pNormal->GetImageCount() ? CreateIconDragImage(pNormal, nImage) : NULL;
  // With one part missing the other is returned alone; both missing gives NULL. The caller owns
  // the list.
  if (pIcon == NULL) return pText;
  if (pText == NULL) return pIcon;
  CImageList* pMerged = MergeDragImages(pIcon, pText);
  // The merged list has its own images, so both parts are freed even when merging failed.
  delete pIcon;
  delete pText;
  return pMerged;
}

#ifndef SEC_TREE_VIEW_BUILD
// ---- SECTreeCtrl's border --------------------------------------------------------------
SECTreeCtrl::~SECTreeCtrl() {
  if (m_hBorderTheme != NULL) SafeCloseThemeData(m_hBorderTheme);
  m_hBorderTheme = NULL;
}

BOOL SECTreeCtrl::DrawThemedBorder(HRGN) {
  // The handle is opened at the first border and kept until the destructor closes it.
  if (m_hBorderTheme == NULL) m_hBorderTheme = SafeOpenThemeData(m_hWnd, L"TREEVIEW");
  // FALSE lets DefWindowProc pass the message on.
  if (m_hBorderTheme == NULL) return FALSE;
  int nState = 1;
  if (!IsWindowEnabled()) nState = 4;
  else if (::GetFocus() == ::GetParent(m_hWnd)) nState = 2;
  // A window context has its origin at the window's corner, so both screen rectangles are moved by
  // that corner below.
  CWindowDC dc(this);
  CRect rcWnd;
  GetWindowRect(&rcWnd);
  CRect rcClient;
  CWnd::GetClientRect(&rcClient);
  ClientToScreen(&rcClient);
  const CPoint ptOrigin = rcWnd.TopLeft();
  rcClient.OffsetRect(-ptOrigin.x, -ptOrigin.y);
  rcWnd.OffsetRect(-ptOrigin.x, -ptOrigin.y);
  // With the client area clipped out, filling the whole window rectangle touches only the border.
  dc.ExcludeClipRect(rcClient.left, rcClient.top, rcClient.left + rcClient.Width(), rcClient.top + rcClient.Height());
  SafeDrawThemeBackground(m_hBorderTheme, dc.m_hDC, TVP_TREEITEM, nState, &rcWnd, NULL);
  return TRUE;
}

LRESULT SECTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a theme the border is the system's own.
  if (message == WM_NCPAINT && DrawThemedBorder((HRGN)wParam)) return 0;
  return SECTreeBaseC::DefWindowProc(message, wParam, lParam);
}
#endif  // SEC_TREE_VIEW_BUILD
