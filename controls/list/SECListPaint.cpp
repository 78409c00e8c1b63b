// SECListPaint.cpp - measuring and painting of the list control: cell preparation, row
// heights, the off-screen paint, rows, cells, grid lines and the header row.
#include "SECListCtrl.h"
#include "SECListEdit.h"
#include "SECListTip.h"

#include "SECDrawStyle.h"
#include "SECMemDC.h"
#include "SECTheme.h"

#include <vssym32.h>

using talvoro::foundation::SECMemDC;

namespace {
// Shared by every list of the process (user-interface thread only).
CPen* s_pRowPen = NULL;
CPen* s_pColPen = NULL;
CBrush* s_pHeaderBrush = NULL;

// Measuring and drawing share the word-break and tab flags; if they differed, lines would break
// elsewhere than measured and wrapped text would not fit its row. DT_CALCRECT computes the
// rectangle without drawing.
const UINT kMeasureFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT | DT_NOPREFIX;
const UINT kDrawFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_VCENTER | DT_NOPREFIX;
const UINT kHeaderFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;

UINT AlignFormat(int nFormat) {
  switch (nFormat & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return 0;
  }
}

// Length of the first line of a label (one-line labels show only that).
int FirstLineLength(LPCSTR psz) {
  // LPSTR_TEXTCALLBACKA is a marker value, not an address, so it must be caught before strchr
  // reads through it.
  if (psz == NULL || psz == LPSTR_TEXTCALLBACKA) return 0;
  const char* p = strchr(psz, '\n');
  return p != NULL ? (int)(p - psz) : (int)strlen(psz);
}

}  // namespace

// The pen is made on first use and then kept, with the system colour of that moment. Callers
// select it and must not delete it.
CPen* SECListBaseC::GetRowLinePen() {
  if (s_pRowPen == NULL) s_pRowPen = new CPen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  return s_pRowPen;
}

CPen* SECListBaseC::GetColumnLinePen() {
  if (s_pColPen == NULL) s_pColPen = new CPen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  return s_pColPen;
}

// The caller owns the context and deletes it, as MeasureItemAt and PaintInto do. Row, column and
// colours are not set here; MeasureItem and DrawItem fill them cell by cell.
SECListPaintContext* SECListBaseC::NewPaintContext(CDC* pDC) {
  SECListPaintContext* pc = new SECListPaintContext;
  pc->m_pDC = pDC;
  pc->m_nView = GetView();
  return pc;
}

// ---- cell preparation ------------------------------------------------------------------
void SECListBaseC::PrepareCell(SECListPaintContext* pc) {
  LVITEMA& lvi = pc->lvi;
  // The row and sub-item arrive in the structure that is cleared next, so they are saved first.
  const int nItem = lvi.iItem, nSub = lvi.iSubItem;
  memset(&lvi, 0, sizeof(lvi));
  lvi.iItem = nItem;
  lvi.iSubItem = nSub;
  lvi.mask = LVIF_TEXT | LVIF_STATE | LVIF_IMAGE;
  lvi.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
  // The cells share one text buffer, so text held there is valid just until the next PrepareCell;
  // each cell has to be measured or drawn before the next is prepared.
  lvi.pszText = m_pszTextBuf;
  lvi.cchTextMax = SEC_LIST_TEXTBUF;
  m_pszTextBuf[0] = '\0';
  GetItem(&lvi, FALSE, TRUE);
  if (lvi.mask & LVIF_DI_SETITEM) {
    // The owner asked us to keep its answer: store it once, no redraw.
    LVITEMA keep = lvi;
    keep.mask &= LVIF_TEXT | LVIF_IMAGE | LVIF_DI_SETITEM;
    SetItem(&keep, FALSE);
    lvi.mask &= ~LVIF_DI_SETITEM;
  }
  if (lvi.pszText == NULL || lvi.pszText == LPSTR_TEXTCALLBACKA) lvi.pszText = (LPSTR) "";
  pc->m_dwStateEx = 0;
  PrepareCellBkColor(pc);
  PrepareIconBkColor(pc);
  PrepareCellColors(pc);
  PrepareFont(pc);
}

void SECListBaseC::PrepareCellBkColor(SECListPaintContext* pc) { pc->m_rgbCellBk = GetBkColor(); }

void SECListBaseC::PrepareIconBkColor(SECListPaintContext* pc) {
  const BOOL bEnabled = m_hWnd != NULL && IsWindowEnabled();
  if (!bEnabled) pc->m_rgbIconBk = GetBkColor();
  else if ((pc->lvi.state & LVIS_SELECTED) && HasFocusNow()) pc->m_rgbIconBk = GetSelIconBkColor();
  else pc->m_rgbIconBk = GetIconBkColor();
}

// The first case that fits decides: disabled control, cell not shown as selected, selection with
// focus or during an edit, selection without focus. An unfocused selection shows only with
// SEC_LVS_SHOWSELALWAYS, and a sub-item cell takes part only with full-row selection. The drop
// target comes last and overrides them all.
void SECListBaseC::PrepareCellColors(SECListPaintContext* pc) {
  const BOOL bDisabledText = (pc->m_dwStateEx & SEC_LVIS_EX_DISABLED) != 0;
  const BOOL bFocused = HasFocusNow();
  const BOOL bSelected = (pc->lvi.state & LVIS_SELECTED) != 0;
  const BOOL bFullRow = HasListStyleEx(SEC_LVS_EX_FULLROWSELECT);
  const BOOL bSubCell = pc->lvi.iSubItem != 0;
  if (m_hWnd == NULL || !IsWindowEnabled()) {
    pc->m_rgbText = GetGrayTextColor();
    pc->m_rgbTextBk = s_rgb3DLight;
  } else if ((!bFocused && !HasListStyle(SEC_LVS_SHOWSELALWAYS)) || !bSelected || (bSubCell && !bFullRow)) {
    pc->m_rgbText = bDisabledText ? GetGrayTextColor() : GetTextColor();
    pc->m_rgbTextBk = GetTextBkColor();
  } else if (bFocused || m_nEditItem >= 0) {
    pc->m_rgbText = bDisabledText ? GetGrayTextColor() : GetSelTextColor();
    pc->m_rgbTextBk = GetSelTextBkColor();
  } else {
    pc->m_rgbText = s_rgbMenuText;
    pc->m_rgbTextBk = s_rgb3DLight;
  }
  if (pc->lvi.iItem == m_nDropHilite && (!bSubCell || bFullRow)) {
    pc->m_rgbText = GetSelTextColor();
    pc->m_rgbTextBk = GetSelTextBkColor();
  }
}

void SECListBaseC::PrepareFont(SECListPaintContext* pc) { pc->m_pFont = GetItemFont(); }

// ---- measuring -------------------------------------------------------------------------
void SECListBaseC::GetIconRect(SECListPaintContext* pc, CRect& rect) {
  rect.SetRectEmpty();
  // Image list 1 serves the report view, list 0 the icon view. The rectangle is relative to the
  // cell, so a 16 pixel icon lies from 2 to 18; an empty one tells GetLabelRect that there is no
  // icon to make room for.
  CImageList* pList = m_pImageLists[IsReportView() ? 1 : 0];
  if (pList == NULL || pList->GetSafeHandle() == NULL) return;
  int cx = 0, cy = 0;
  if (!pList->GetIconSize(&cx, &cy)) return;
  rect.SetRect(2, 2, 2 + cx, 2 + cy);
}

// Places the label relative to the cell, using the size DrawTextA computes. In the report view it
// is centred on the icon: an icon from 2 to 18 and a text 13 high give top 2 + (16 - 13) / 2 = 3
// and left 18 + 5 = 23. In the icon view it lies 2 pixels below the icon.
void SECListBaseC::GetLabelRect(SECListPaintContext* pc, CRect& rect, const CRect& rcIcon, int cxAvail) {
  LPCSTR psz = pc->lvi.pszText != NULL ? pc->lvi.pszText : "";
  int nLen = (int)strlen(psz);
  UINT nFormat = kMeasureFormat | AlignFormat(pc->m_pColumn != NULL ? pc->m_pColumn->m_nFormat : 0);
  if (!HasLabelWrap()) {
    nLen = FirstLineLength(psz);
    nFormat |= DT_SINGLELINE;
  }
  CRect rc(0, 0, cxAvail > 1 ? cxAvail : 1, 0);
  CFont* pOld = pc->m_pDC->SelectObject(pc->m_pFont);
  // An empty label still takes one line, so that its row can be seen and clicked.
  if (nLen == 0) ::DrawTextA(pc->m_pDC->m_hDC, " ", 1, &rc, nFormat);
  else ::DrawTextA(pc->m_pDC->m_hDC, psz, nLen, &rc, nFormat);
  pc->m_pDC->SelectObject(pOld);
  const int cx = rc.Width(), cy = rc.Height();
  const BOOL bMain = pc->m_pColumn != NULL && pc->m_pColumn->m_nSubItem == 0;
  if (bMain && !rcIcon.IsRectEmpty()) {
    if (!IsReportView()) rect.SetRect(8, rcIcon.bottom + 2, 8 + cx, rcIcon.bottom + 2 + cy);
    else {
      const int top = rcIcon.top + (rcIcon.Height() - cy) / 2;
      rect.SetRect(rcIcon.right + 5, top, rcIcon.right + 5 + cx, top + cy);
    }
  } else {
    rect.SetRect(6, 2, 6 + cx, 2 + cy);
  }
}

// Besides returning the cell's height this stores the icon and label rectangles in the records,
// where painting and hit testing read them.
int SECListBaseC::MeasureCell(SECListPaintContext* pc) {
  const BOOL bMain = pc->m_pColumn != NULL && pc->m_pColumn->m_nSubItem == 0;
  CRect rcIcon(0, 0, 0, 0);
  if (bMain) {
    GetIconRect(pc, rcIcon);
    pc->m_pItem->m_rcIcon = rcIcon;
  }
  const int cxCol = pc->m_pColumn != NULL ? pc->m_pColumn->m_cx : 0;
  CRect rcLabel;
  // The 11 pixels are the margins of 6 on the left and 5 on the right that DrawCellText leaves.
  GetLabelRect(pc, rcLabel, rcIcon, cxCol - rcIcon.Width() - 11);
  if (bMain) pc->m_pItem->m_rcLabel = rcLabel;
  else if (pc->m_pSubItem != NULL) pc->m_pSubItem->m_rcLabel = rcLabel;
  // The icon view stacks icon and label: 32 + 13 + 5 makes 50, with the icon from 2 to 34 and the
  // label from 36 to 49. In the report view they stand side by side and the taller one decides.
  if (!IsReportView()) return rcIcon.Height() + rcLabel.Height() + 5;
  return rcIcon.Height() > rcLabel.Height() ? rcIcon.Height() : rcLabel.Height();
}

// The tallest cell over all columns sets the row height. The cell fields of pc are overwritten on
// the way, so a caller has to set them again before drawing, as DrawItem does.
void SECListBaseC::MeasureItem(SECListItem* pItem, int nItem, SECListPaintContext* pc) {
  RefreshMeasureGen(pItem);
  if (pItem->m_cy < 0) pItem->m_cy = 0;
  int cy = 0;
  for (int i = 0; i < GetColumnCount(); ++i) {
    SECListColumn* pCol = GetColumnRecord(i);
    pc->m_nCol = i;
    pc->m_pColumn = pCol;
    pc->m_pItem = pItem;
    pc->m_pSubItem = pItem->GetSubItem(pCol->m_nSubItem);
    pc->lvi.iItem = nItem;
    pc->lvi.iSubItem = pCol->m_nSubItem;
    PrepareCell(pc);
    const int h = MeasureCell(pc);
    if (h > cy) cy = h;
  }
  pItem->m_cy = cy;
  pItem->m_bNeedsMeasure = FALSE;
  if (pItem->m_rcLabel.right > m_cxWidestLabel) m_cxWidestLabel = pItem->m_rcLabel.right;
}

// With a context given, its DC is reused; otherwise a DC and a context are borrowed for this one
// row. Without a window the record is left as it is, and a later EnsureMeasured can try again.
void SECListBaseC::MeasureItemAt(int nItem, SECListPaintContext* pc) {
  SECListItem* pItem = GetItemRecord(nItem);
  if (pItem == NULL || m_hWnd == NULL) return;
  if (pc != NULL) {
    MeasureItem(pItem, nItem, pc);
    return;
  }
  BOOL bFree = TRUE;
  CDC* pDC = GetMeasureDC(bFree);
  SECListPaintContext* pcm = NewPaintContext(pDC);
  MeasureItem(pItem, nItem, pcm);
  delete pcm;
  if (bFree) ReleaseDC(pDC);
}

// ---- redraw ----------------------------------------------------------------------------
void SECListBaseC::InvalidateItemArea() {
  CRect rc;
  GetInsideRect(rc);
  InvalidateRect(&rc, FALSE);
}

void SECListBaseC::RedrawItem(int nItem, BOOL bLabelOnly, BOOL bErase, BOOL bToBottom, BOOL bNow) {
  if (m_hWnd == NULL || nItem < m_nTopIndex || GetItemRecord(nItem) == NULL) return;
  CRect rcArea;
  GetInsideRect(rcArea);
  const int top = RowTop(nItem);
  if (top >= rcArea.bottom) return;
  const int cxContent = GetContentWidth();
  CRect rc(rcArea.left - m_nHOffset, top, rcArea.left - m_nHOffset + (cxContent > rcArea.Width() ? cxContent : rcArea.Width()),
           top + EnsureMeasured(nItem));
  if (bToBottom) {
    if (!bErase && rc.bottom < rcArea.bottom) {
      CClientDC dc(this);
      dc.FillSolidRect(CRect(rcArea.left, rc.bottom, rcArea.right, rcArea.bottom), GetBkColor());
      InvalidateRect(&rc, FALSE);
      return;
    }
    rc.bottom = rcArea.bottom;
  } else if (bLabelOnly && !HasListStyleEx(SEC_LVS_EX_FULLROWSELECT)) {
    // With full-row selection a change of state recolours the whole row, so bLabelOnly is ignored
    // there. Otherwise 3 pixels on each side of the label are enough, as the text background
    // reaches 2 pixels beyond it.
    CRect rcLabel;
    if (GetItemRect(nItem, rcLabel, 2)) {
      rc.left = rcLabel.left - 3;
      rc.right = rcLabel.right + 3;
    }
  }
  if (bNow) RedrawWindow(&rc, NULL, RDW_INVALIDATE | RDW_UPDATENOW | (bErase ? RDW_ERASE : 0));
  else InvalidateRect(&rc, bErase);
}

// The range may come in either order. Rows above the top item are cut off, so with top item 5 the
// range 2 to 8 redraws 5 to 8 and the range 2 to 4 nothing.
void SECListBaseC::RedrawItems(int nFirst, int nLast) {
  if (m_hWnd == NULL) return;
  if (nFirst > nLast) std::swap(nFirst, nLast);
  if (nFirst < m_nTopIndex) nFirst = m_nTopIndex;
  if (nLast < nFirst) return;
  CRect rcArea;
  GetInsideRect(rcArea);
  const int top = RowTop(nFirst);
  if (top >= rcArea.bottom) return;
  int bottom = top + GetItemsHeight(nFirst, nLast, TRUE);
  if (bottom > rcArea.bottom) bottom = rcArea.bottom;
  CRect rc(rcArea.left, top, rcArea.right, bottom);
  InvalidateRect(&rc, FALSE);
}

// ---- paint -----------------------------------------------------------------------------
CDC* SECListBaseC::CreateMemDC(CDC* pDC, const CRect& rect) {
  // NULL makes OnPaint draw straight to the window; this happens during drags and when the
  // off-screen DC cannot be made. Otherwise the caller owns the DC.
  if (m_bItemDrag || m_bHeaderDrag) return NULL;
  try {
    return new SECMemDC(pDC, rect);
  } catch (CException* e) {
    e->Delete();
    return NULL;
  }
}

void SECListBaseC::OnPaint() {
  CPaintDC dc(this);
  CRect rcArea;
  GetInsideRect(rcArea);
  CRect rcClient;
  CWnd::GetClientRect(&rcClient);
  // The rectangle leaves out the bars, which are child windows and paint themselves, but includes
  // the header above the item area.
  CRect rcFill(rcArea.left, rcClient.top, IsVScrollShown() ? rcArea.right : rcClient.right,
               IsHScrollShown() ? rcArea.bottom : rcClient.bottom);
  // The off-screen picture covers only what is to be repainted: a row's change does not
  // copy the whole list.
  CRect rcMem;
  if (!rcMem.IntersectRect(&rcFill, &dc.m_ps.rcPaint)) rcMem = rcFill;
  CDC* pMem = CreateMemDC(&dc, rcMem);
  PaintInto(pMem != NULL ? pMem : &dc, rcFill);
  delete pMem;  // shows the off-screen picture
  if (IsVScrollShown() && IsHScrollShown())
    dc.FillSolidRect(CRect(rcArea.right, rcArea.bottom - 1, rcClient.right, rcClient.bottom), s_rgbBtnFace);
}

BOOL SECListBaseC::HasFocusNow() const {
  // One paint asks the system once: the answer cannot change while the rows are drawn.
  return m_nFocusCache >= 0 ? m_nFocusCache != 0 : ::GetFocus() == m_hWnd;
}

void SECListBaseC::PaintInto(CDC* pDC, const CRect& rcFill) {
  // Set for the length of one paint and put back to -1 at the end; left in place, it would answer
  // HasFocusNow with an old state after the focus has moved.
  m_nFocusCache = ::GetFocus() == m_hWnd ? 1 : 0;
  pDC->FillSolidRect(&rcFill, GetBkColor());
  if (IsReportView() && HasHeader()) DrawHeader(pDC);
  CRect rcArea;
  GetInsideRect(rcArea);
  // The clip is set after the header is drawn, as that lies outside the item area. RestoreDC
  // removes the clip and also the font that DrawCellText leaves selected.
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcArea);
  SECListPaintContext* pc = NewPaintContext(pDC);
  DrawItems(pc);
  delete pc;
  pDC->RestoreDC(nSaved);
  m_nFocusCache = -1;
}

// DrawItem runs just for rows the clip touches, but in the report view nPainted also counts the
// skipped ones; otherwise a small repaint would shrink the page size passed to the vertical bar.
void SECListBaseC::DrawItems(SECListPaintContext* pc) {
  CRect rcArea;
  GetInsideRect(rcArea);
  const int cxRow = GetContentWidth();
  int y = rcArea.top, nPainted = 0;
  const int nCount = GetItemCount();
  if (!IsReportView()) {
    for (int i = m_nTopIndex; i < nCount; ++i) {
      CRect rcCell;
      if (!IconCellLayout(i, &rcCell) || rcCell.top >= rcArea.bottom) break;
      pc->lvi.iItem = i;
      pc->m_rect = rcCell;
      if (pc->m_pDC->RectVisible(&rcCell)) DrawItem(pc);
      ++nPainted;
    }
    return;
  }
  for (int i = m_nTopIndex; i < nCount; ++i) {
    const int cy = EnsureMeasured(i);
    CRect rcRow(rcArea.left - m_nHOffset, y, rcArea.left - m_nHOffset + cxRow, y + cy);
    pc->lvi.iItem = i;
    pc->m_rect = rcRow;
    if (pc->m_pDC->RectVisible(&rcRow)) DrawItem(pc);
    ++nPainted;
    y += cy + GetItemSpacing();
    if (y > rcArea.bottom) break;
  }
  if (!pc->m_pDC->IsPrinting() && IsVScrollShown() && m_pScrollBars[1] != NULL) {
    SCROLLINFO si;
    memset(&si, 0, sizeof(si));
    si.cbSize = sizeof(si);
    si.fMask = SIF_PAGE | SIF_POS;
    // Repainting the bar costs more than the rows: only a change is passed on.
    if (::GetScrollInfo(m_pScrollBars[1]->m_hWnd, SB_CTL, &si) && si.nPos == m_nTopIndex && si.nPage == (UINT)nPainted)
      return;
    si.nPos = m_nTopIndex;
    si.nPage = (UINT)nPainted;
    ::SetScrollInfo(m_pScrollBars[1]->m_hWnd, SB_CTL, &si, TRUE);
  }
}

// TRUE when some part of the row comes from the owner instead of the record: a text or image
// callback, or the state when m_bStateCallback is set. DrawItem then measures again, since the
// answer can differ from the one measured before.
BOOL SECListBaseC::NeedsDispInfo(int nItem) {
  const SECListItem* pItem = GetItemRecord(nItem);
  if (pItem == NULL) return FALSE;
  if (pItem->m_pszText == LPSTR_TEXTCALLBACKA || pItem->m_nImage == I_IMAGECALLBACK || m_bStateCallback) return TRUE;
  for (INT_PTR i = 0; i < pItem->m_subItems.GetSize(); ++i)
    if (((SECListSubItem*)pItem->m_subItems[i])->m_pszText == LPSTR_TEXTCALLBACKA) return TRUE;
  return FALSE;
}

void SECListBaseC::DrawItem(SECListPaintContext* pc) {
  const int nItem = pc->lvi.iItem;
  SECListItem* pItem = GetItemRecord(nItem);
  if (pItem == NULL) return;
  // The new measure refreshes the label rectangles used below, while the row keeps the rectangle
  // DrawItems gave it; a changed height takes effect in the next walk.
  if (NeedsDispInfo(nItem)) MeasureItem(pItem, nItem, pc);
  const CRect rcRow = pc->m_rect;
  int x = rcRow.left;
  for (int i = 0; i < GetColumnCount(); ++i) {
    SECListColumn* pCol = GetColumnRecord(i);
    int cx = pCol->m_cx;
    // A lone column grows to its label and, in the report view, to the right edge of the area.
    // With a column of 80, a label ending at 120 and an unscrolled area of 300, the cell becomes
    // 300 wide.
    if (GetColumnCount() <= 1 && pItem->m_rcLabel.right > cx) cx = pItem->m_rcLabel.right;
    if (GetColumnCount() <= 1 && IsReportView()) {
      CRect rcArea;
      GetInsideRect(rcArea);
      if (rcArea.right - x > cx) cx = rcArea.right - x;
    }
    CRect rcCell(x, rcRow.top, x + cx, rcRow.bottom);
    x += cx;
    if (!IsReportView() && i > 0) break;
    // x has already moved on, so skipping a hidden column does not shift those after it.
    if (!pc->m_pDC->RectVisible(&rcCell)) continue;
    pc->m_nCol = i;
    pc->m_pColumn = pCol;
    pc->m_pItem = pItem;
    pc->m_pSubItem = pItem->GetSubItem(pCol->m_nSubItem);
    pc->lvi.iItem = nItem;
    pc->lvi.iSubItem = pCol->m_nSubItem;
    pc->m_rect = rcCell;
    PrepareCell(pc);
    DrawCell(pc);
  }
  pc->m_rect = rcRow;
  if (!IsReportView()) return;
  // The focus frame starts 3 pixels before the label and leaves the icon free. Frame and grid
  // lines come after the cells, whose background fill would wipe them out.
  if (HasListStyleEx(SEC_LVS_EX_FULLROWSELECT) && nItem == m_nFocusItem && HasFocusNow() &&
      GetColumnCount() >= 2) {
    CRect rcFocus(rcRow.left + pItem->m_rcLabel.left - 3, rcRow.top, rcRow.right, rcRow.bottom);
    pc->m_pDC->DrawFocusRect(&rcFocus);
  }
  if (HasListStyleEx(SEC_LVS_EX_GRIDLINES_V)) DrawColumnLines(pc, rcRow, nItem == GetItemCount() - 1);
  if (HasListStyleEx(SEC_LVS_EX_GRIDLINES_H)) DrawRowLine(pc, rcRow);
}

void SECListBaseC::DrawCell(SECListPaintContext* pc) {
  CDC* pDC = pc->m_pDC;
  pDC->FillSolidRect(&pc->m_rect, pc->m_rgbCellBk);
  if (pc->lvi.pszText == NULL) return;
  const BOOL bMain = pc->m_pColumn->m_nSubItem == 0;
  if (bMain) DrawCellImage(pc);
  DrawCellText(pc);
}

void SECListBaseC::DrawCellImage(SECListPaintContext* pc) {
  CImageList* pList = m_pImageLists[IsReportView() ? 1 : 0];
  if (pList == NULL || pList->GetSafeHandle() == NULL || pc->lvi.iImage < 0) return;
  const CRect& rcIcon = pc->m_pItem->m_rcIcon;
  if (rcIcon.IsRectEmpty()) return;
  CPoint pt(pc->m_rect.left + rcIcon.left, pc->m_rect.top + rcIcon.top);
  pList->Draw(pc->m_pDC, pc->lvi.iImage, pt, ILD_TRANSPARENT);
}

void SECListBaseC::DrawCellText(SECListPaintContext* pc) {
  if (pc->lvi.iItem == m_nEditItem && m_pEdit->GetSafeHwnd() != NULL && GetColumnSubItem(m_nClickColumn) == pc->lvi.iSubItem)
    return;  // the editor covers this cell
  CDC* pDC = pc->m_pDC;
  const BOOL bMain = pc->m_pColumn->m_nSubItem == 0;
  const CRect& rcIcon = pc->m_pItem->m_rcIcon;
  CRect rcText(pc->m_rect.left + 6, pc->m_rect.top, pc->m_rect.right - 5, pc->m_rect.bottom);
  if (bMain && !rcIcon.IsRectEmpty()) {
    if (IsReportView()) {
      rcText.left = pc->m_rect.left + rcIcon.right + 4;
      rcText.top += 3;
    } else {
      rcText = pc->m_pItem->m_rcLabel;
      rcText.OffsetRect(pc->m_rect.left, pc->m_rect.top);
    }
  }
  // The text background covers the label (the whole cell with full-row selection), so the
  // image drawn before stays visible.
  CRect rcBk = rcText;
  // In a main cell without full-row selection the background hugs the label and is cut at the
  // cell's edge, so that a long label does not colour the next column. In the other cases it takes
  // the whole cell, less the icon of a main cell.
  if (bMain && !HasListStyleEx(SEC_LVS_EX_FULLROWSELECT)) {
    CRect rcLabel = pc->m_pItem->m_rcLabel;
    rcLabel.OffsetRect(pc->m_rect.left, pc->m_rect.top);
    if (IsReportView()) rcBk.SetRect(rcLabel.left - 2, pc->m_rect.top, rcLabel.right + 2, pc->m_rect.bottom);
    else rcBk.SetRect(rcLabel.left - 2, rcLabel.top - 1, rcLabel.right + 2, rcLabel.bottom + 1);
    if (rcBk.right > pc->m_rect.right) rcBk.right = pc->m_rect.right;
  } else {
    rcBk = pc->m_rect;
    if (bMain && !rcIcon.IsRectEmpty()) rcBk.left = pc->m_rect.left + rcIcon.right + 2;
  }
  if (pc->m_rgbTextBk != pc->m_rgbCellBk) pDC->FillSolidRect(&rcBk, pc->m_rgbTextBk);
  // Selecting a font realises it again (slow with linked fonts): the font stays in the DC
  // from one cell to the next and is put back once by the paint's RestoreDC.
  if (::GetCurrentObject(pDC->m_hDC, OBJ_FONT) != pc->m_pFont->GetSafeHandle()) pDC->SelectObject(pc->m_pFont);
  pDC->SetTextColor(pc->m_rgbText);
  pDC->SetBkColor(pc->m_rgbTextBk);
  pDC->SetBkMode(TRANSPARENT);
  UINT nFormat = kDrawFormat | AlignFormat(pc->m_pColumn->m_nFormat);
  LPCSTR psz = pc->lvi.pszText;
  int nLen = (int)strlen(psz);
  if (!HasLabelWrap()) {
    nFormat |= DT_SINGLELINE | DT_END_ELLIPSIS;
    nLen = FirstLineLength(psz);
  }
  ::DrawTextA(pDC->m_hDC, psz, nLen, &rcText, nFormat);
}

// The line lies on the row's own last pixel row; one lower, the background of the next row could
// paint over it.
void SECListBaseC::DrawRowLine(SECListPaintContext* pc, const CRect& rcRow) {
  CPen* pOld = pc->m_pDC->SelectObject(GetRowLinePen());
  pc->m_pDC->MoveTo(rcRow.left, rcRow.bottom - 1);
  pc->m_pDC->LineTo(rcRow.right, rcRow.bottom - 1);
  pc->m_pDC->SelectObject(pOld);
}

// Each line takes the last pixel of its column. A last column fitted to the area gets none, and
// the last item gets a line along its bottom that closes the grid.
void SECListBaseC::DrawColumnLines(SECListPaintContext* pc, const CRect& rcRow, BOOL bLastItem) {
  CDC* pDC = pc->m_pDC;
  CPen* pOld = pDC->SelectObject(GetColumnLinePen());
  const int nCount = GetColumnCount();
  const BOOL bFit = HasListStyleEx(SEC_LVS_EX_FITCOLUMNS);
  for (int i = 0; i < nCount; ++i) {
    if (bFit && i == nCount - 1) break;
    const int x = rcRow.left + GetColumnRight(i) - 1;
    pDC->MoveTo(x, rcRow.top);
    pDC->LineTo(x, rcRow.bottom);
  }
  if (bLastItem) {
    pDC->MoveTo(rcRow.left, rcRow.bottom - 1);
    pDC->LineTo(rcRow.right, rcRow.bottom - 1);
  }
  pDC->SelectObject(pOld);
}

// ---- header ----------------------------------------------------------------------------
void SECListBaseC::DrawHeaderImage(CDC* pDC, int nCol, CRect& rcText, int cxText) {
  // Places a 16 pixel image next to the text and narrows rcText for the caller, so that the text
  // does not run over it. The 26 below is the image plus a gap of 10.
  SECListColumn* pCol = GetColumnRecord(nCol);
  CImageList* pList = m_pImageLists[3];
  if (pCol == NULL || pList == NULL || pCol->m_nImage < 0) return;
  // Undoes the margins of 6 and 5 that DrawHeaderText took off, to get the cell back; the two must
  // change together.
  const CRect rcCell(rcText.left - 6, rcText.top, rcText.right + 5, rcText.bottom);
  int x = rcCell.left;
  const int nAlign = pCol->m_nFormat & LVCFMT_JUSTIFYMASK;
  if (pCol->m_nFormat & LVCFMT_BITMAP_ON_RIGHT) {
    x = rcCell.left + cxText + 10;
    if (x > rcCell.right - 16) x = rcCell.right - 16;
  } else if (nAlign == LVCFMT_CENTER) {
    // Image, gap and text are centred as one block: in a cell of 100 with a text of 30, x is (100
    // - 30 - 26) / 2 = 22 and the text area starts at 48.
    x = rcCell.left + (rcCell.Width() - cxText - 26) / 2;
  } else if (nAlign == LVCFMT_RIGHT) {
    x = rcCell.right - cxText - 26;
  }
  if (x < rcCell.left) x = rcCell.left;
  // ImageList_GetIcon makes a new icon, which has to be destroyed after drawing or each paint
  // would leak one.
  HICON hIcon = ImageList_GetIcon(pList->GetSafeHandle(), pCol->m_nImage, ILD_NORMAL);
  if (hIcon != NULL) {
    ::DrawIconEx(pDC->m_hDC, x, rcCell.top + 1, hIcon, 16, 16, 0, NULL, DI_NORMAL);
    ::DestroyIcon(hIcon);
  }
  if (pCol->m_nFormat & LVCFMT_BITMAP_ON_RIGHT) rcText.right = x - 10;
  else rcText.left = x + 26;
}

static void DrawHeaderText(SECListBaseC* pList, CDC* pDC, int nCol, CRect rcCell, BOOL bImages) {
  SECListColumn* pCol = pList->GetColumnRecord(nCol);
  CRect rcText(rcCell.left + 6, rcCell.top, rcCell.right - 5, rcCell.bottom);
  const CSize sz = pDC->GetTextExtent(pCol->m_strText);
  UINT nFormat = kHeaderFormat | AlignFormat(pCol->m_nFormat);
  // The image goes first because it narrows rcText, and the ellipsis test after it needs the
  // remaining width. Cells of 22 pixels or less get no image.
  if (bImages && pCol->m_nImage >= 0 && rcCell.Width() > 22) pList->DrawHeaderImage(pDC, nCol, rcText, sz.cx);
  if (sz.cx > rcText.Width()) nFormat |= DT_END_ELLIPSIS;
  ::DrawTextA(pDC->m_hDC, pCol->m_strText, pCol->m_strText.GetLength(), &rcText, nFormat);
}

void SECListBaseC::DrawHeader(CDC* pDC) {
  CRect rcClient;
  GetClientRect(&rcClient);
  const int cxContent = GetContentWidth();
  // The header starts at the negative scroll offset, so that the titles stay above their columns
  // when the list is scrolled sideways.
  CRect rcHeader(-m_nHOffset, rcClient.top, cxContent > rcClient.Width() + 1 ? cxContent : rcClient.Width() + 1,
                 rcClient.top + m_cyHeader);
  if (!pDC->RectVisible(&rcHeader)) return;
  if (s_pHeaderBrush == NULL) s_pHeaderBrush = new CBrush(::GetSysColor(COLOR_BTNFACE));
  CFont* pOldFont = pDC->SelectObject(GetHeaderFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  pDC->FillRect(&rcHeader, s_pHeaderBrush);
  HTHEME hTheme = NULL;
  if (SafeThemesInUse()) {
    CWnd* pMain = AfxGetMainWnd();
    hTheme = SafeOpenThemeData(pMain != NULL ? pMain->GetSafeHwnd() : ::GetDesktopWindow(), L"HEADER");
  }
  int x = rcHeader.left;
  for (int i = 0; i < GetColumnCount(); ++i) {
    const int cx = GetColumnRecord(i)->m_cx;
    CRect rcCell(x, rcHeader.top, x + cx, rcHeader.bottom);
    x += cx;
    if (cx == 0) continue;
    if (hTheme != NULL) SafeDrawThemeBackground(hTheme, pDC->m_hDC, HP_HEADERITEM, i == m_nHotHeader ? 2 : 1, &rcCell, NULL);
    else pDC->DrawFrameControl(&rcCell, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawHeaderText(this, pDC, i, rcCell, m_pImageLists[3] != NULL);
  }
  CRect rcRest(x, rcHeader.top, (rcClient.right > x ? rcClient.right : x) + 2, rcHeader.bottom);
  if (hTheme != NULL) {
    SafeDrawThemeBackground(hTheme, pDC->m_hDC, HP_HEADERITEMRIGHT, 1, &rcRest, NULL);
    SafeCloseThemeData(hTheme);
  } else {
    pDC->DrawFrameControl(&rcRest, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
  pDC->SelectObject(pOldFont);
}

// Draws a single title, pressed or not, at the place DrawHeader gives it. The strip of the
// vertical bar is clipped out so that a wide column does not paint over it; SaveDC and RestoreDC
// keep that clip from outlasting the call.
void SECListBaseC::DrawHeaderItem(CDC* pDC, int nCol, BOOL bPressed) {
  SECListColumn* pCol = GetColumnRecord(nCol);
  if (pCol == NULL || pDC == NULL || !IsReportView() || !HasHeader()) return;
  CRect rcClient;
  GetClientRect(&rcClient);
  const int left = -m_nHOffset + GetColumnLeft(nCol);
  CRect rcCell(left, rcClient.top, left + pCol->m_cx, rcClient.top + m_cyHeader);
  const int nSaved = pDC->SaveDC();
  if (IsVScrollShown()) {
    CRect rcArea;
    GetInsideRect(rcArea);
    pDC->ExcludeClipRect(rcArea.right, rcClient.top, rcClient.right, rcClient.bottom);
  }
  HTHEME hTheme = NULL;
  if (SafeThemesInUse()) {
    HWND hWnd = ::WindowFromDC(pDC->m_hDC);
    hTheme = SafeOpenThemeData(hWnd != NULL ? hWnd : ::GetDesktopWindow(), L"HEADER");
  }
  if (hTheme != NULL) {
    SafeDrawThemeBackground(hTheme, pDC->m_hDC, HP_HEADERITEM, bPressed ? 3 : (nCol == m_nHotHeader ? 2 : 1), &rcCell, NULL);
    SafeCloseThemeData(hTheme);
  } else {
    if (s_pHeaderBrush == NULL) s_pHeaderBrush = new CBrush(::GetSysColor(COLOR_BTNFACE));
    pDC->FillRect(&rcCell, s_pHeaderBrush);
    pDC->DrawFrameControl(&rcCell, DFC_BUTTON, bPressed ? (DFCS_BUTTONPUSH | DFCS_PUSHED | DFCS_FLAT) : DFCS_BUTTONPUSH);
  }
  CFont* pOldFont = pDC->SelectObject(GetHeaderFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  // Shifted after the background is drawn, so only the text and image move by one pixel.
  if (bPressed) rcCell.OffsetRect(1, 1);
  DrawHeaderText(this, pDC, nCol, rcCell, m_pImageLists[3] != NULL);
  pDC->SelectObject(pOldFont);
  pDC->RestoreDC(nSaved);
}
