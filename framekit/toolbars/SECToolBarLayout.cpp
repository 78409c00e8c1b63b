// SECToolBarLayout.cpp - the toolbar's answers to the layout questions of its dock bars and
// floating frame: rows wrapped to a width, a width found for a length, rows evened out, and
// one cached size per docking state.
#include <algorithm>

#include "SECCustomToolBar.h"

namespace {
// As a width, 32767 pixels keeps the buttons in one row; CalcLayout also takes it as a length to
// mean that none was given.
const int kNoLimit = 0x7FFF;
}

// ---- rows --------------------------------------------------------------------------------------------------
int SECCustomToolBar::WrapToolBar(int nWidth, std::vector<SECToolBarRow>& rows) {
  // Finds the row ends first, then measures the rows. A row that overflows is cut at its last
  // separator, or before the overflowing button when it has none, and the buttons after the cut
  // are measured again from zero. For widths 23, 23, 8 (a separator), 23, 23 and a limit of 69,
  // the sum reaches 77 at the fourth button, past 69 + 2, so the row ends at the separator.
  rows.clear();
  int nCount = (int)m_btns.size();
  std::vector<std::pair<int, BOOL>> ends;  // end index, ends at a separator
  int x = 0, nRowStart = 0;
  for (int i = 0; i < nCount;) {
    SECStdBtn* pBtn = m_btns[(size_t)i];
    x += pBtn->m_cx;
    if (x > nWidth + 2) {
      if (i == nRowStart) {
        // A button wider than the limit keeps its row; the rest is measured from empty.
        x -= pBtn->m_cx;
        i++;
        continue;
      }
      int nSep = -1;
      // Starts at i, as the overflowing button may itself be the separator.
      for (int j = i; j >= nRowStart; j--)
        if (m_btns[(size_t)j]->IsSeparator()) {
          nSep = j;
          break;
        }
      if (nSep >= 0) {
        ends.push_back({nSep, TRUE});
        i = nSep + 1;
      } else {
        ends.push_back({i - 1, FALSE});
      }
      nRowStart = i;
      x = 0;
      continue;
    }
    i++;
  }
  if (nRowStart < nCount) ends.push_back({nCount - 1, FALSE});
  int nStart = 0;
  for (const auto& end : ends) {
    SECToolBarRow row = {end.first, end.second, 0, 0};
    for (int i = nStart; i <= end.first; i++) {
      SECStdBtn* pBtn = m_btns[(size_t)i];
      // A separator that ends a row becomes the gap below it and adds nothing to the width.
      if (!(row.bSeparator && i == end.first)) row.cx += pBtn->m_cx;
      if (!pBtn->IsSeparator()) row.cy = std::max(row.cy, pBtn->m_cy);
    }
    rows.push_back(row);
    nStart = end.first + 1;
  }
  return (int)rows.size();
}

CSize SECCustomToolBar::RowsSize(const std::vector<SECToolBarRow>& rows) const {
  CSize size(0, 0);
  for (const SECToolBarRow& row : rows) {
    size.cx = std::max(size.cx, (LONG)row.cx);
    // A row of 92 by 22 ending in a separator 8 wide, over one of 69 by 22, gives 92 by 52.
    size.cy += row.cy + (row.bSeparator ? GetSeparatorWidth() : 0);
  }
  return size;
}

void SECCustomToolBar::BalanceRows(std::vector<SECToolBarRow>& rows) {
  // Evens the rows by moving the widest row's last button (or trailing group) down while
  // the row below stays narrower; stops when the widest row is the last.
  for (int nGuard = 0; nGuard < 4 * (int)m_btns.size() + 4; nGuard++) {
    if (rows.size() < 2) return;
    size_t w = 0;
    for (size_t r = 0; r < rows.size(); r++)
      if (rows[r].cx >= rows[w].cx) w = r;
    // Ties pick the lowest row, and the last row has none below it to give to.
    if (w + 1 >= rows.size()) return;
    SECToolBarRow& row = rows[w];
    SECToolBarRow& next = rows[w + 1];
    int nStart = w == 0 ? 0 : rows[w - 1].nEnd + 1;
    if (row.bSeparator) {
      // The trailing group: from the previous separator inside the row to the end.
      int nInner = -1;
      for (int i = row.nEnd - 1; i >= nStart; i--)
        if (m_btns[(size_t)i]->IsSeparator()) {
          nInner = i;
          break;
        }
      if (nInner < 0) return;
      // The inner separator comes to end the row and the old one moves inside the next, so the
      // inner one's width in cxGroup stands for the old one's. With a row of 200, a group of 54
      // including a separator of 8, and a next row of 69, 123 is less than 200 - 54 + 8 = 154, so
      // the group moves.
      int cxGroup = 0, cyGroup = 0;
      for (int i = nInner; i < row.nEnd; i++) {
        cxGroup += m_btns[(size_t)i]->m_cx;
        if (!m_btns[(size_t)i]->IsSeparator()) cyGroup = std::max(cyGroup, m_btns[(size_t)i]->m_cy);
      }
      if (next.cx + cxGroup >= row.cx - cxGroup + m_btns[(size_t)nInner]->m_cx) return;
      row.cx -= cxGroup;
      next.cx += cxGroup;
      row.nEnd = nInner;
      next.cy = std::max(next.cy, cyGroup);
    } else {
      if (row.nEnd == nStart) return;
      SECStdBtn* pLast = m_btns[(size_t)row.nEnd];
      // The next row must stay narrower than this one is now: 92 over 46 with a last button of 23
      // passes, as 69 < 92, and leaves 69 over 69.
      if (next.cx + pLast->m_cx >= row.cx) return;
      row.cx -= pLast->m_cx;
      next.cx += pLast->m_cx;
      row.nEnd--;
      next.cy = std::max(next.cy, pLast->m_cy);
    }
    int cyRow = 0;
    for (int i = nStart; i <= row.nEnd; i++)
      if (!m_btns[(size_t)i]->IsSeparator()) cyRow = std::max(cyRow, m_btns[(size_t)i]->m_cy);
    if (cyRow < row.cy) row.cy = cyRow;
  }
}

void SECCustomToolBar::ApplyWrap(const std::vector<SECToolBarRow>& rows) {
  // Old marks are cleared first; the last row's end gets none, since nothing follows it.
  for (SECStdBtn* pBtn : m_btns) pBtn->m_nStyle &= ~SEC_TBBS_WRAPPED;
  for (size_t r = 0; r + 1 < rows.size(); r++) m_btns[(size_t)rows[r].nEnd]->m_nStyle |= SEC_TBBS_WRAPPED;
}

CSize SECCustomToolBar::SizeToolBar(int nLength, BOOL bVert) {
  std::vector<SECToolBarRow> rows;
  int cxNarrowest = kNoLimit, cxWidest = 0;
  for (SECStdBtn* pBtn : m_btns) {
    cxNarrowest = std::min(cxNarrowest, pBtn->m_cx);
    cxWidest = std::max(cxWidest, pBtn->m_cx);
  }
  int cxButton = GetButtonWidth(), cyButton = GetButtonHeight();
  // Ten buttons of 23 by 22 and a length of 66 allow 3 rows, so the search starts at 230 / 3 = 76.
  // That holds 3 buttons a row and gives 4 rows, 88 high; one button wider, 99 holds 4 a row and
  // the 3 rows come to 66.
  if (bVert) {
    // A width whose wrapped height fits the length.
    int nWidth = nLength < cyButton
                     ? kNoLimit
                     : std::max(cxNarrowest, (int)m_btns.size() * cxButton / std::max(1, nLength / cyButton));
    WrapToolBar(nWidth, rows);
    CSize size = RowsSize(rows);
    if (size.cy < nLength) {
      int nFit = nWidth;
      while (nWidth - cxButton >= cxNarrowest) {
        nWidth -= cxButton;
        WrapToolBar(nWidth, rows);
        size = RowsSize(rows);
        if (size.cy > nLength) break;
        nFit = nWidth;
        if (size.cy == nLength) break;
      }
      nWidth = nFit;
    } else {
      while (size.cy > nLength && size.cy > cyButton && nWidth < kNoLimit) {
        nWidth += cxButton;
        WrapToolBar(nWidth, rows);
        size = RowsSize(rows);
      }
    }
    // The last trial may be one that did not fit, so the rows are built again for the width
    // chosen.
    WrapToolBar(nWidth, rows);
  } else {
    WrapToolBar(std::max(cxWidest, nLength), rows);
  }
  BalanceRows(rows);
  ApplyWrap(rows);
  m_rows = rows;
  return RowsSize(rows);
}

void SECCustomToolBar::PositionButtons(const std::vector<SECToolBarRow>& rows, CPoint ptOrigin) {
  int y = ptOrigin.y;
  int nStart = 0;
  for (const SECToolBarRow& row : rows) {
    int x = ptOrigin.x;
    for (int i = nStart; i <= row.nEnd; i++) {
      SECStdBtn* pBtn = m_btns[(size_t)i];
      int yBtn = y;
      if ((pBtn->m_nStyle & SEC_TBBS_VCENTER) && pBtn->m_cy < row.cy) yBtn += (row.cy - pBtn->m_cy) / 2;
      pBtn->SetPos(x, yBtn);
      x += pBtn->m_cx;
    }
    y += row.cy;
    if (row.bSeparator) {
      SECStdBtn* pSep = m_btns[(size_t)row.nEnd];
      if (m_bVertical) {
        // In a vertical bar the separator that ends a row gets a place of its own below it, and
        // its m_cx serves as its height.
        pSep->SetPos(ptOrigin.x, y);
        y += pSep->m_cx;
      } else {
        y += GetSeparatorWidth() * 2 / 3;
      }
    }
    nStart = row.nEnd + 1;
  }
}

// ---- layout entry points -----------------------------------------------------------------------------------
void SECCustomToolBar::CalcInsets(CRect& rcInsets, DWORD dwMode) const {
  // From an empty rectangle, the inside rectangle comes back as the insets themselves. CalcLayout
  // gets the totals by subtraction, so (3, 2, -3, -2) means 6 across and 4 down.
  rcInsets.SetRect(0, 0, 0, 0);
  CalcBarInsideRect(rcInsets, (dwMode & LM_HORZ) != 0, (m_dwStyle & 0x5000) != 0 || (dwMode & LM_VERTDOCK) != 0);
}

// Lays the bar out only with LM_COMMIT; otherwise it answers from the size cached for the docking
// state. Hidden buttons leave m_btns for the duration, so the indices in m_rows count visible
// buttons alone, and both ways out must put the full list back or the hidden ones are lost.
CSize SECCustomToolBar::CalcLayout(int nLength, DWORD dwMode) {
  // Hidden buttons take no part in the layout.
  std::vector<SECStdBtn*> all = m_btns;
  m_btns.erase(
      std::remove_if(m_btns.begin(), m_btns.end(), [](SECStdBtn* p) { return (p->m_nStyle & SEC_TBBS_HIDDEN) != 0; }),
      m_btns.end());
  CRect ins;
  CalcInsets(ins, dwMode);
  int cxIns = ins.left - ins.right, cyIns = ins.top - ins.bottom;
  if (m_btns.empty()) {
    m_btns = all;
    return CSize(GetButtonWidth() + cxIns, GetButtonHeight() + cyIns);
  }
  if ((dwMode & LM_STRETCH) && nLength > 0) nLength = (int)(nLength * m_fPctWidth);
  if (dwMode & LM_COMMIT) {
    m_bVertical = !(dwMode & LM_HORZ);
    BOOL bSideDock = (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
    for (SECStdBtn* pBtn : m_btns) pBtn->SetVertical(bSideDock);
    BOOL bLengthY = (dwMode & LM_LENGTHY) != 0;
    BOOL bVertSize = FALSE;
    int nLen;
    // A length of kNoLimit gives one row and a length of 0 one column, since SizeToolBar does not
    // wrap narrower than the widest button.
    if (m_dwStyle & CBRS_SIZE_FIXED) {
      nLen = kNoLimit;
    } else if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
      if (dwMode & LM_MRUWIDTH) {
        nLen = (int)m_nMRUWidth;
      } else if (nLength >= 0 && nLength != kNoLimit && !(nLength == 0 && m_bVertical)) {
        bVertSize = bLengthY;
        nLen = nLength - (bLengthY ? cyIns : cxIns);
      } else if (m_dwStyle & CBRS_FLOATING) {
        nLen = (int)m_nMRUWidth;
      } else {
        nLen = m_bVertical ? 0 : kNoLimit;
      }
    } else {
      nLen = m_bVertical ? 0 : kNoLimit;
    }
    CSize size = SizeToolBar(nLen, bVertSize);
    PositionButtons(m_rows, ins.TopLeft());
    size.cx += cxIns;
    size.cy += cyIns;
    if (!(dwMode & LM_HORZDOCK) && (dwMode & LM_VERTDOCK)) {
      m_szCache[1] = m_szVert = size;
      m_bStaleVert = FALSE;
    } else if (!(dwMode & LM_HORZDOCK)) {
      m_szCache[2] = m_szFloat = size;
      // Kept without the insets, as nLen is taken from it directly. A size found from a height
      // leaves it alone.
      if (!bLengthY) m_nMRUWidth = (UINT)(size.cx - cxIns);
      m_bStaleFloat = FALSE;
    } else {
      m_szCache[0] = m_szHorz = size;
      m_bStaleHorz = FALSE;
    }
  }
  m_btns = all;
  CSize result;
  if (dwMode & LM_HORZDOCK) result = m_szCache[0];
  else if (dwMode & LM_VERTDOCK) result = m_szCache[1];
  else result = CSize(m_szCache[2].cx - 2, m_szCache[2].cy - 2);  // the floating frame adds them back
  UpdateRebarBand(result);
  return result;
}

void SECCustomToolBar::UpdateRebarBand(const CSize& size) {
  if (!(m_dwExStyle & CBRS_EX_REBAR_BAND) || m_hWnd == NULL) return;
  CWnd* pOwner = GetOwner();
  if (pOwner == NULL || pOwner->m_hWnd == NULL) return;
  char szClass[32] = "";
  ::GetClassNameA(pOwner->m_hWnd, szClass, sizeof szClass);
  // The RB_ messages mean something only to a rebar; in another window class the same numbers have
  // other meanings.
  if (lstrcmpiA(szClass, REBARCLASSNAMEA) != 0) return;
  int nBands = (int)pOwner->SendMessage(RB_GETBANDCOUNT);
  for (int i = 0; i < nBands; i++) {
    REBARBANDINFOA rbbi;
    memset(&rbbi, 0, sizeof rbbi);
    rbbi.cbSize = sizeof rbbi;
    rbbi.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
    if (!pOwner->SendMessage(RB_GETBANDINFOA, (WPARAM)i, (LPARAM)&rbbi) || rbbi.hwndChild != m_hWnd) continue;
    // An unchanged band is left alone, and a width of 0 leaves the band's width as it is.
    BOOL bChanged = rbbi.cyMinChild != (UINT)size.cy || (size.cx > 0 && rbbi.cxMinChild != (UINT)size.cx);
    if (!bChanged) return;
    rbbi.fMask = RBBIM_CHILDSIZE;
    rbbi.cyMinChild = (UINT)size.cy;
    if (size.cx > 0) rbbi.cxMinChild = (UINT)size.cx;
    pOwner->SendMessage(RB_SETBANDINFOA, (WPARAM)i, (LPARAM)&rbbi);
    return;
  }
}

CSize SECCustomToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  DWORD dwMode = bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
  // A state never laid out (or changed since) is laid out before it is answered.
  if ((bHorz && m_bStaleHorz) || (!bHorz && m_bStaleVert)) CalcLayout(bHorz ? kNoLimit : 0, dwMode | LM_COMMIT);
  // Without LM_COMMIT the -1 is not used: the cached size is the answer.
  return CalcLayout(-1, dwMode);
}

CSize SECCustomToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
  if (!(dwMode & LM_COMMIT)) {
    // A query for a state whose cache is out of date becomes a real layout, with no limit for a
    // horizontal bar and 0 for a vertical one.
    BOOL bStale = ((dwMode & LM_HORZDOCK) && m_bStaleHorz) || ((dwMode & LM_VERTDOCK) && m_bStaleVert) ||
                  ((dwMode & LM_MRUWIDTH) && m_bStaleFloat);
    if (bStale) return CalcLayout((dwMode & LM_HORZ) ? kNoLimit : 0, dwMode | LM_COMMIT);
  }
  // Only a commit whose length runs along the docked bar, or one for a floating bar, is laid out
  // here.
  if (!(dwMode & LM_COMMIT) || ((dwMode & LM_HORZDOCK) && (dwMode & LM_LENGTHY)) ||
      ((dwMode & LM_VERTDOCK) && !(dwMode & LM_LENGTHY)))
    return SECControlBar::CalcDynamicLayout(nLength, dwMode);
  return CalcLayout(nLength, dwMode);
}
