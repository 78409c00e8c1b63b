// CQListCtrl.cpp - the owner-drawn entry list (see CQListCtrl.h).
#include "CQListCtrl.h"

#include <algorithm>

#include "QVCalendarPositions.h"
#include "QVCalendarRes.h"
#include "QVFieldText.h"

namespace {

// Shows calendar records as rows painted straight from the records, so apart from the row number
// the control holds no cell text. AddEntry collects record pointers, Populate then makes one row
// for each, and DrawItem finds the record again by its row index. An entry added after Populate
// has no row until the next call, and the records must outlive their place in the list.
// Highlighting follows m_selection, which the mouse handler changes, and not the control's own
// selected state.
const char kListTimeFormat[] = "%Y/%m/%d %H:%M:%S";

}  // namespace

// With a text 100 pixels wide, margin 12, width 110 and dots 9 wide, the text does not fit (112),
// and the head may take 89 pixels at most. When not even the first character fits, the result is
// "..." alone.
CString QVTruncateText(CDC* pDC, const CString& strText, int nWidth, int nMargin) {
  if (strText.IsEmpty() || pDC->GetTextExtent(strText).cx + nMargin <= nWidth) return strText;
  const int nDots = pDC->GetTextExtent("...", 3).cx;
  // The character boundaries of the text, so that a cut never splits a double-byte character.
  std::vector<int> ends;
  LPCSTR psz = strText;
  for (int i = 0; i < strText.GetLength();) {
    // A lead byte at the very end counts as one byte, so that no boundary lies beyond the text.
    i += IsDBCSLeadByte(static_cast<BYTE>(psz[i])) && i + 1 < strText.GetLength() ? 2 : 1;
    ends.push_back(i);
  }
  int n = 0;
  // Starts with the text less its last character, as the whole text is known not to fit: for five
  // single-byte characters the heads tried are 4, 3, 2 and 1 long.
  for (size_t k = ends.size(); k-- > 1;) {
    if (pDC->GetTextExtent(psz, ends[k - 1]).cx + nDots + nMargin <= nWidth) {
      n = ends[k - 1];
      break;
    }
  }
  return strText.Left(n) + "...";
}

BEGIN_MESSAGE_MAP(CQListCtrl, CQCListCtrl)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CQListCtrl::CQListCtrl() {}
CQListCtrl::~CQListCtrl() {}

void CQListCtrl::AddEntry(_optioncalendar* pRecord) {
  // The set's insert reports whether the address is new, so one call both tests and records it.
  if (m_listed.insert(pRecord).second) m_entries.push_back(pRecord);
}

_optioncalendar* CQListCtrl::GetEntry(int nIndex) const {
  return nIndex >= 0 && nIndex < static_cast<int>(m_entries.size()) ? m_entries[nIndex] : NULL;
}

void CQListCtrl::ClearEntries() {
  m_entries.clear();
  // Must be emptied together with the entries, or AddEntry would go on refusing records that are
  // no longer listed. The records themselves are not deleted.
  m_listed.clear();
  m_selection.clear();
  m_nItems = 0;
  if (m_hWnd != NULL) DeleteAllItems();
}

void CQListCtrl::Populate() {
  // Needs an existing window, unlike ClearEntries, which tests for one.
  DeleteAllItems();
  m_selection.clear();
  m_nItems = 0;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    CString s;
    s.Format("%d", static_cast<int>(i) + 1);
    InsertItem(static_cast<int>(i), s);
    ++m_nItems;
  }
}

void CQListCtrl::SelectItem(int nIndex) {
  // Takes any index and does not repaint; both are left to the caller.
  if (!IsItemSelected(nIndex)) m_selection.push_back(nIndex);
}

BOOL CQListCtrl::IsItemSelected(int nIndex) const {
  return std::find(m_selection.begin(), m_selection.end(), nIndex) != m_selection.end();
}

void CQListCtrl::PreSubclassWindow() {
  CQCListCtrl::PreSubclassWindow();
  // Sample strings measured in the control's font give the column widths, so they follow the font.
  const int a = GetStringWidth("ZZZZZZZZZZZZZZZZZZZ"), b = GetStringWidth("Z9999/99/99Z99:99:99ZZ"),
            c = GetStringWidth("Z-9999.99ZZ"), d = GetStringWidth("ZZWWWWWWWZZ");
  CRect rc;
  GetClientRect(&rc);
  // The lower bound of 0 keeps a narrow control from asking for a negative width.
  InsertColumn(0, "", LVCFMT_CENTER, std::max(0, rc.Width() - 2 * b - a - GetSystemMetrics(SM_CXVSCROLL)));
  const struct {
    UINT nText;
    int nWidth;
  } columns[] = {{IDS_QV_DETAIL_COL_RES, a},   {IDS_QV_DETAIL_COL_SHIFT, d}, {IDS_QV_DETAIL_COL_START, b},
                 {IDS_QV_DETAIL_COL_END, b},   {IDS_QV_DETAIL_COL_QTY, c},   {IDS_QV_DETAIL_COL_COMMENT, a}};
  for (int i = 0; i < 6; ++i) {
    CString s;
    s.LoadString(columns[i].nText);
    // Column 0 is the number button, so entry i of the table becomes column i + 1; DrawItem uses
    // the same shift.
    InsertColumn(i + 1, s, LVCFMT_CENTER, columns[i].nWidth);
  }
  SetExtendedStyle(LVS_EX_GRIDLINES);
}

void CQListCtrl::DrawCell(CDC* pDC, const CRect& rc, const CString& strText, int nFormat, BOOL bHighlight) {
  pDC->FillSolidRect(&rc, bHighlight ? ::GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
  pDC->SetTextColor(bHighlight ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
  const CString s = QVTruncateText(pDC, strText, rc.Width(), 12);
  UINT nAlign = DT_LEFT;
  // A text that was cut is drawn from the left whatever the column's format, so that its head
  // stays in view.
  if (s == strText) nAlign = nFormat == LVCFMT_RIGHT ? DT_RIGHT : nFormat == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
  CRect r = rc;
  pDC->DrawText(s, &r, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CQListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  const _optioncalendar* r = GetEntry(nItem);
  if (r == NULL) return;
  const BOOL bHighlight = IsItemSelected(nItem);
  const int nSaved = pDC->SaveDC();
  pDC->SetBkMode(TRANSPARENT);
  CRect rc;
  GetSubItemRect(nItem, 0, LVIR_BOUNDS, rc);
  // LVIR_BOUNDS for subitem 0 gives the rectangle of the whole row, so the right edge is set from
  // the column width.
  rc.right = rc.left + GetColumnWidth(0);
  pDC->DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONPUSH);
  CString strNumber;
  strNumber.Format("%d", nItem + 1);
  strNumber = QVTruncateText(pDC, strNumber, rc.Width(), 4);
  pDC->DrawText(strNumber, &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  CString texts[6];
  texts[0].Format("  %s", static_cast<LPCSTR>(QVFieldString<CString>(r->RESCODE)));
  texts[1].Format(" %s", static_cast<LPCSTR>(QVFieldString<CString>(r->SHIFTCODE)));
  texts[2] = QVTimeText(r->STARTDATETIME, kListTimeFormat);
  texts[3] = QVTimeText(r->ENDDATETIME, kListTimeFormat);
  texts[4].Format(" %.2f", r->QTY);
  texts[5].Format(" %s", static_cast<LPCSTR>(QVFieldString<CString>(r->COMMENTS)));
  for (int i = 0; i < 6; ++i) {
    CRect cell;
    GetSubItemRect(nItem, i + 1, LVIR_BOUNDS, cell);
    DrawCell(pDC, cell, texts[i], i == 0 ? LVCFMT_LEFT : LVCFMT_CENTER, bHighlight);
  }
  // The row with the focus is framed only while the list itself has the keyboard focus.
  if ((lpDrawItemStruct->itemState & ODS_FOCUS) && ::GetFocus() == m_hWnd) pDC->DrawFocusRect(&lpDrawItemStruct->rcItem);
  pDC->RestoreDC(nSaved);
}

void CQListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  const int nHit = HitTest(point);
  if (nFlags & MK_CONTROL) {
    if (nHit >= 0) SelectItem(nHit);
  } else if (nFlags & MK_SHIFT) {
    // A copy is needed because SelectItem appends to m_selection while the old rows are walked.
    // With rows 2 and 7 chosen, a Shift click on 5 gives 2 to 7, with 5 held once; a click on no
    // row leaves the selection empty.
    const std::vector<int> previous = m_selection;
    m_selection.clear();
    for (int nFrom : previous)
      for (int i = std::min(nFrom, nHit); nHit >= 0 && i <= std::max(nFrom, nHit); ++i) SelectItem(i);
  } else {
    m_selection.clear();
  }
  CQCListCtrl::OnLButtonDown(nFlags, point);
  // The control knows nothing of m_selection, so the whole list is repainted to show the change.
  Invalidate();
}
