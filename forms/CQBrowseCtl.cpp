// CQBrowseCtl.cpp - the browser forms' record grid: cells from the form's records.
#include "CQBrowseCtl.h"

#include "CQBrowserForm.h"
#include "CQCBase.h"
#include "GXData.h"
#include "GXFont.h"
#include "GXStyle.h"

namespace {
// Presents a form's record array as a read-only grid without holding cell data of its own.
// CreateFor must run first: it stores the form pointer that the other methods depend on, makes the
// window, sets the styles and ends in ApplyColumns. After that the grid pulls what it shows
// through GetRecordCount and OnLoadCellStyle, both of which go back to the form for the current
// count and record.
enum { kBrowseRowHeight = 20, kBrowseHeaderHeight = 30, kBrowseFontFace = 4700 };
}  // namespace

CQBrowseCtl::CQBrowseCtl() {}

CQBrowseCtl::~CQBrowseCtl() {}

BOOL CQBrowseCtl::CreateFor(CQBrowserForm* pForm, const CRect& rect) {
  // Set before the window exists, so the overrides already find the form if the grid calls them
  // during creation.
  m_pForm = pForm;
  if (!CreateBrowserWnd(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, rect, pForm, 1000)) return FALSE;
  Initialize();
  GetBrowseParam()->m_bAllowAppend = FALSE;
  GetBrowseParam()->m_bShowAppendRow = FALSE;
  GetParam()->GetData()->StoreColCount(static_cast<DWORD>(pForm->ColumnCount()));
  GetParam()->GetData()->StoreRowCount(0);
  SetFrozenRows(0, 0, 0);
  RebuildPending();
  // The standard style: the list font, centred vertically; headers in the normal weight.
  CGXFont font;
  font.SetFaceName(QVLoadText(kBrowseFontFace)).SetSize(9).SetWeight(FW_NORMAL);
  CGXStyle standard;
  standard.SetFont(font).SetVerticalAlignment(DT_VCENTER);
  ChangeStandardStyle(standard, gxOverride, 0, gxDo);
  CGXFont headerFont;
  headerFont.SetWeight(FW_NORMAL);
  CGXStyle header;
  header.SetFont(headerFont);
  ChangeColHeaderStyle(header, gxOverride, 0, gxDo);
  SetDefaultRowHeight(kBrowseRowHeight, 0, gxDo);
  SetRowHeight(0, 0, kBrowseHeaderHeight, NULL, 0, gxDo);
  SetReadOnly(TRUE);
  ApplyColumns();
  return TRUE;
}

void CQBrowseCtl::ApplyColumns() {
  if (!m_pForm) return;
  const _formcolumn* pCols = m_pForm->Columns();
  const int n = m_pForm->ColumnCount();
  CClientDC dc(this);
  int w = 8, h = 16;
  GetFontMetrics(&dc, w, h);
  DWORD nFrozen = 0;
  BOOL bLeading = TRUE;
  for (int i = 0; i < n; ++i) {
    const DWORD c = static_cast<DWORD>(i + 1);
    // A date-time text is 19 characters long and gets 24; other columns get two spare characters,
    // so width 10 with w = 8 gives 96.
    const int nChars = pCols[i].type == QVCOL_TIME ? 24 : pCols[i].width + 2;
    SetColWidth(c, c, nChars * w, NULL, 0, gxDo);
    HideCols(c, c, pCols[i].hidden != 0, NULL, 0, gxDo);
    // Just the unbroken run of required columns from the left is frozen: flags 1, 1, 0, 1 freeze
    // two.
    if (bLeading && pCols[i].required) ++nFrozen;
    else bLeading = FALSE;
  }
  SetFrozenCols(nFrozen, 0, 0, gxDo);
  ResetBrowse();
  UpdateScrollbars(TRUE, FALSE);
}

DWORD CQBrowseCtl::GetRecordCount() {
  if (!m_pForm || !m_pForm->RecordAt(0)) return 0;
  // A form that keeps the base hook answers -1, which must become 0 before the unsigned cast.
  const int n = m_pForm->GetTableCount();
  return n > 0 ? static_cast<DWORD>(n) : 0;
}

BOOL CQBrowseCtl::OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR /*pszPending*/) {
  if (!m_pForm || nCol == 0) return FALSE;
  const int nField = GetFieldIndex(nCol);
  if (nField < 0 || nField >= m_pForm->ColumnCount()) return FALSE;
  const _formcolumn& col = m_pForm->Columns()[nField];
  if (nRow == 0) {
    style.SetValue(col.title);
    return TRUE;
  }
  const long nRecord = GetRecordIndex(nRow);
  // RecordAt does not test the upper end, so the index has to be bounded here before the pointer
  // is formed.
  if (nRecord < 0 || static_cast<DWORD>(nRecord) >= GetRecordCount()) return FALSE;  // B1
  const void* pRecord = m_pForm->RecordAt(nRecord);
  if (!pRecord) return FALSE;
  style.SetValue(QVFormCellText(col, pRecord));
  if (QVFormIsNumber(col)) style.SetHorizontalAlignment(DT_RIGHT);
  return TRUE;
}
