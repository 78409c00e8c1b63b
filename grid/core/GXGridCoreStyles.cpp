// GXGridCoreStyles.cpp - style composition and its cache, cell values, storing styles into
// cells and ranges (with undo information and a long operation), the base styles, the
// styles map and properties, and the cell controls of a grid.
#include "GXGridCore.h"

#include <cstdlib>
#include <memory>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXProperties.h"
#include "GXRes.h"
#include "GXStylesMap.h"

// ---------------------------------------------------------------------------------------
// Style objects

CGXStyle* CGXGridCore::CreateStyle() {
  // The caller owns the result and hands it back with RecycleStyle, or puts it into a cache or
  // array that frees it later.
  if (!m_StyleBuffer.IsEmpty()) return static_cast<CGXStyle*>(m_StyleBuffer.RemoveHead());
  if (m_pStyleClass != NULL) {
    CObject* p = m_pStyleClass->CreateObject();
    if (p != NULL && p->IsKindOf(RUNTIME_CLASS(CGXStyle))) return static_cast<CGXStyle*>(p);
    delete p;
  }
  return new CGXStyle;
}

void CGXGridCore::RecycleStyle(CGXStyle* pStyle) {
  if (pStyle == NULL) return;
  // The buffer takes a style while it holds 500 or fewer, so it fills up to 501. Free comes before
  // AddHead because CreateStyle hands buffered styles out as they are.
  if (m_StyleBuffer.GetCount() <= 500) {
    pStyle->Free();
    m_StyleBuffer.AddHead(pStyle);
  } else {
    delete pStyle;
  }
}

// The style object is kept and only emptied: LookupStyleRowCol sees the include mask of 0 and
// composes the current cell again.
void CGXGridCore::EmptyCurrentCellStyle() {
  if (m_pCurrentCellStyle != NULL) m_pCurrentCellStyle->Free();
  m_pCurrentCellControl = NULL;
}

// References returned by LookupStyleRowCol must not be held across this call: cached styles are
// recycled and those made for the current cell are deleted.
void CGXGridCore::FreeObjectCache() {
  if (m_nDrawDepth > 0) return;  // a drawing pass holds references into the cache
  if (!m_bKeepGDIObjects) ReleaseGridDC();
  // A value in any slot limits what is dropped. Slots left at 0 match too: with m_nKeepRow {5, 0}
  // and both column slots 0, row 5, row 0 and column 0 stay cached, and so does the current cell.
  const BOOL bKeep = m_nKeepRow[0] || m_nKeepRow[1] || m_nKeepCol[0] || m_nKeepCol[1];
  // Entries are collected first: the map may not change while it is walked.
  std::vector<GXNdxKey> dropped;
  for (POSITION pos = m_mapStyleCache.GetStartPosition(); pos != NULL;) {
    DWORD r = 0, c = 0;
    CObject* p = NULL;
    m_mapStyleCache.GetNextAssoc(pos, r, c, p);
    if (bKeep &&
        (r == m_nKeepRow[0] || r == m_nKeepRow[1] || c == m_nKeepCol[0] || c == m_nKeepCol[1] || IsCurrentCell(r, c)))
      continue;
    // From here until the removal below the map entry points to a recycled style, so nothing may
    // look the cell up in between.
    RecycleStyle(static_cast<CGXStyle*>(p));
    dropped.push_back(GXNdxKey{r, c});
  }
  if (dropped.size() == static_cast<size_t>(m_mapStyleCache.GetCount())) m_mapStyleCache.RemoveAll();
  else
    for (const GXNdxKey& k : dropped) m_mapStyleCache.RemoveKey(k.nRow, k.nCol);
  if (!bKeep && !m_bKeepCurrentCellStyle) EmptyCurrentCellStyle();
  while (!m_CurrentCellStyleList.IsEmpty()) delete static_cast<CGXStyle*>(m_CurrentCellStyleList.RemoveHead());
}

// ---------------------------------------------------------------------------------------
// Base styles

CGXStyle* CGXGridCore::FindBaseStyle(UINT nResourceId) {
  CGXStylesMap* pMap = m_pParam != NULL ? m_pParam->GetStylesMap() : NULL;
  if (pMap == NULL) return NULL;
  CGXStyle* pStyle = NULL;
  WORD id = nResourceId == GX_IDS_STYLE_STANDARD    ? pMap->m_wStyleStandard
            : nResourceId == GX_IDS_STYLE_ROWHEADER ? pMap->m_wStyleRowHeader
                                                    : pMap->m_wStyleColHeader;
  return pMap->LookupStyle(id, pStyle) ? pStyle : NULL;
}

// The three pointers lead into the styles map and are not owned here. They must be fetched again
// when the map's content is replaced, as UpdateStylesMap does before it redraws.
void CGXGridCore::LookupBaseStyles() {
  m_pStyleStandard = FindBaseStyle(GX_IDS_STYLE_STANDARD);
  m_pStyleRowHeader = FindBaseStyle(GX_IDS_STYLE_ROWHEADER);
  m_pStyleColHeader = FindBaseStyle(GX_IDS_STYLE_COLHEADER);
}

// The getters return references and cannot report NULL, so a base style still missing after the
// lookup becomes an exception.
static CGXStyle& BaseOrThrow(CGXStyle* pCached) {
  if (pCached == NULL) AfxThrowNotSupportedException();
  return *pCached;
}

CGXStyle& CGXGridCore::GetStandardStyle() {
  if (m_pStyleStandard == NULL) m_pStyleStandard = FindBaseStyle(GX_IDS_STYLE_STANDARD);
  return BaseOrThrow(m_pStyleStandard);
}

CGXStyle& CGXGridCore::GetRowHeaderStyle() {
  if (m_pStyleRowHeader == NULL) m_pStyleRowHeader = FindBaseStyle(GX_IDS_STYLE_ROWHEADER);
  return BaseOrThrow(m_pStyleRowHeader);
}

CGXStyle& CGXGridCore::GetColHeaderStyle() {
  if (m_pStyleColHeader == NULL) m_pStyleColHeader = FindBaseStyle(GX_IDS_STYLE_COLHEADER);
  return BaseOrThrow(m_pStyleColHeader);
}

// The reference is to the map's own style, not a copy; ChangeBaseStyle changes it in place.
CGXStyle& CGXGridCore::GetBaseStyle(WORD nBaseStyle) {
  CGXStylesMap* pMap = m_pParam != NULL ? m_pParam->GetStylesMap() : NULL;
  CGXStyle* pStyle = NULL;
  if (pMap == NULL || !pMap->LookupStyle(nBaseStyle, pStyle) || pStyle == NULL) AfxThrowNotSupportedException();
  return *pStyle;
}

// ---------------------------------------------------------------------------------------
// Composition

BOOL CGXGridCore::GetStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  CGXData* pData = GetData();
  if (pData == NULL) return FALSE;
  // Type 0 stands for the grid's default store type.
  if (nType == 0) nType = m_nDefaultStoreType;
  return pData->GetStyleRowCol(nRow, nCol, style, mt, nType);
}

// Column letters of a header: 1 "A", 26 "Z", 27 "AA", 703 "AAA".
static CString ColumnLetters(DWORD nCol) {
  char sz[12];
  int n = 0;
  // There is no zero digit, hence the minus 1 in both steps: 28 gives 27 % 26 = 1, 'B', then 27 /
  // 26 = 1, which gives 'A' and ends the loop. The letters arrive last first and are reversed
  // below to "AB". Column 0 must not be passed.
  do {
    sz[n++] = (char)('A' + (nCol - 1) % 26);
    nCol = (nCol - 1) / 26;
  } while (nCol != 0 && n < 9);
  CString s;
  while (n > 0) s += sz[--n];
  return s;
}

// Builds a cell's style from the most specific source to the most general: cell, row, column,
// table, named base styles, header styles, standard style. gxApplyNew fills only attributes that
// are still open, so the earlier source wins and the order of the steps matters.
void CGXGridCore::ComposeStyleRowCol(DWORD nRow, DWORD nCol, CGXStyle* pStyle, BOOL bApplyStandardStyle) {
  GetStyleRowCol(nRow, nCol, *pStyle, gxCopy, 0);
  if (m_bValueOnly && pStyle->GetIncludeValue()) return;
  const DWORD hRows = GetHeaderRows(), hCols = GetHeaderCols();
  // Row 0 has no row style of its own: its read (0, 0) would be the table style.
  if (nCol > hCols && nRow != 0) GetStyleRowCol(nRow, 0, *pStyle, gxApplyNew, gxRowColStyles);
  // With one header row and column, cell (5, 3) is read in turn at (5, 3), (5, 0), (0, 3) and (0,
  // 0).
  if (nRow > hRows) {
    GetStyleRowCol(0, nCol, *pStyle, gxApplyNew, gxRowColStyles);
    if (nCol > hCols) GetStyleRowCol(0, 0, *pStyle, gxApplyNew, gxRowColStyles);
  }
  CGXStylesMap* pMap = m_pParam != NULL ? m_pParam->GetStylesMap() : NULL;
  if (pMap != NULL) pStyle->LoadBaseStyle(*pMap);  // the walk stops at an id seen before
  if (m_pStyleStandard == NULL) LookupBaseStyles();
  // In the corner, where both tests hold, the column header style comes first and so wins over the
  // row header style.
  if (nRow <= hRows && m_pStyleColHeader != NULL) pStyle->ChangeStyle(*m_pStyleColHeader, gxApplyNew);
  if (nCol <= hCols && m_pStyleRowHeader != NULL) pStyle->ChangeStyle(*m_pStyleRowHeader, gxApplyNew);
  // True for row 0 and column 0 but not for the corner (0, 0). A header text from any source above
  // stays; the letters or number are only composed, not stored, so they follow the position.
  if ((nRow == 0) != (nCol == 0) && !pStyle->GetIncludeValue() && m_pParam != NULL) {
    if (nRow == 0 && m_pParam->m_bNumberedColHeaders)
      pStyle->SetValue(ColumnLetters(nCol));
    else if (nCol == 0 && m_pParam->m_bNumberedRowHeaders)
      pStyle->SetValue((unsigned long)nRow);
  }
  if (bApplyStandardStyle && m_pStyleStandard != NULL) pStyle->ChangeStyle(*m_pStyleStandard, gxApplyNew);
  // The marking is set directly and not with gxApplyNew, so it replaces the interior the cell
  // would otherwise have.
  if (m_pParam != NULL && m_pParam->m_bCutMarking && m_pParam->m_bCutPending &&
      m_pParam->m_CopiedRanges.IsCellInList(nRow, nCol)) {
    CGXBrush brush;
    brush.SetDefault();
    brush.SetPattern(17);
    brush.SetColor(RGB(0xC0, 0xC0, 0xC0));
    pStyle->SetInterior(brush);
  }
  // While the current cell's control is active the colour for negative numbers is not applied.
  if (IsCurrentCell(nRow, nCol) && pStyle->GetIncludeControl()) {
    CGXControl* pControl = GetRegisteredControl(pStyle->GetControl());
    if (pControl != NULL && pControl->IsActive()) return;
  }
  // The sign is read by atof from the start of the text: "-12.5" takes the colour, while "abc"
  // reads as 0 and does not. Coming after all sources, it replaces the text colour they gave.
  if (pStyle->GetIncludeValue() && pStyle->HasUserAttribute(GX_IDS_UA_NUMBERFORMAT_NEGCOLOR) &&
      atof(pStyle->GetValue()) < 0.0)
    pStyle->SetTextColor(pStyle->GetUserAttribute(GX_IDS_UA_NUMBERFORMAT_NEGCOLOR).GetDWordValue());
}

// Ordinary cells are composed once and kept in m_mapStyleCache. The current cell is served from
// m_pCurrentCellStyle when that is in use and filled; otherwise it is composed afresh, unless
// m_bKeepCurrentCellStyle lets it use the map.
const CGXStyle& CGXGridCore::LookupStyleRowCol(DWORD nRow, DWORD nCol) {
  const BOOL bCurrent = IsCurrentCell(nRow, nCol);
  if (bCurrent && m_bUseCurrentCellStyle && m_pCurrentCellStyle != NULL && m_pCurrentCellStyle->GetIncludeMask() != 0)
    return *m_pCurrentCellStyle;
  CGXStyle* pStyle = NULL;
  if (!bCurrent || m_bKeepCurrentCellStyle) {
    CObject* p = NULL;
    if (m_mapStyleCache.Lookup(nRow, nCol, p)) pStyle = static_cast<CGXStyle*>(p);
  }
  if (pStyle == NULL) {
    pStyle = CreateStyle();
    ComposeStyleRowCol(nRow, nCol, pStyle, TRUE);
    if (IsReadOnly()) pStyle->SetReadOnly(TRUE);
    // The current cell's style stays out of the map; the list owns it until FreeObjectCache, so
    // the reference returned here survives further lookups.
    if (bCurrent)
      m_CurrentCellStyleList.AddTail(pStyle);
    else m_mapStyleCache.SetAt(nRow, nCol, pStyle);
  }
  if (bCurrent) {
    m_pCurrentCellControl = GetRegisteredControl(pStyle->GetControl());
    if (m_pCurrentCellStyle == NULL) m_pCurrentCellStyle = pStyle->Clone();
    else *m_pCurrentCellStyle = *pStyle;
  }
  return *pStyle;
}

// ---------------------------------------------------------------------------------------
// Values

const CString& CGXGridCore::GetValueRowCol(DWORD nRow, DWORD nCol) {
  // This scratch style also serves GetStoredValueRowCol, so the next call of either method
  // overwrites the returned string; copy it to keep it.
  if (m_pStyleValue == NULL) m_pStyleValue = CreateStyle();
  m_pStyleValue->SetIncludeValue(FALSE);
  const BOOL bSaved = m_bNoValueOnlyScan;
  m_bNoValueOnlyScan = FALSE;
  // Lets ComposeStyleRowCol stop at a value held by the cell itself. It must be reset afterwards,
  // or later compositions would end before row, column and base styles are applied.
  m_bValueOnly = TRUE;
  ComposeStyleRowCol(nRow, nCol, m_pStyleValue, TRUE);
  m_bValueOnly = FALSE;
  m_bNoValueOnlyScan = bSaved;
  return m_pStyleValue->GetValue();
}

// Reads the cell's own entry only, without other styles or header numbering: the "C" that
// GetValueRowCol gives for a numbered, otherwise empty header of column 3 does not appear here.
const CString& CGXGridCore::GetStoredValueRowCol(DWORD nRow, DWORD nCol) {
  if (m_pStyleValue == NULL) m_pStyleValue = CreateStyle();
  m_pStyleValue->SetIncludeValue(FALSE);
  m_bValueOnly = TRUE;
  GetStyleRowCol(nRow, nCol, *m_pStyleValue, gxOverride, m_nDefaultStoreType);
  m_bValueOnly = FALSE;
  return m_pStyleValue->GetValue();
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, const CString& s, int mt, int nType, UINT flags) {
  // The cast picks the LPCSTR overload below; passing s itself would call this method again
  // without end.
  return SetValueRange(range, (LPCSTR)s, mt, nType, flags);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, LPCSTR psz, int mt, int nType, UINT flags) {
  // The scratch style is shared with the two overloads below and emptied first, so that nothing
  // from an earlier use is stored along with the value.
  if (m_pStyleGetValue == NULL) m_pStyleGetValue = CreateStyle();
  m_pStyleGetValue->Free();
  m_pStyleGetValue->SetValue(psz);
  return SetStyleRange(range, m_pStyleGetValue, mt, nType, NULL, flags, gxDo);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, long l, int mt, int nType, UINT flags) {
  if (m_pStyleGetValue == NULL) m_pStyleGetValue = CreateStyle();
  m_pStyleGetValue->Free();
  m_pStyleGetValue->SetValue(l);
  return SetStyleRange(range, m_pStyleGetValue, mt, nType, NULL, flags, gxDo);
}

BOOL CGXGridCore::SetValueRange(const CGXRange& range, unsigned long ul, int mt, int nType, UINT flags) {
  if (m_pStyleGetValue == NULL) m_pStyleGetValue = CreateStyle();
  m_pStyleGetValue->Free();
  m_pStyleGetValue->SetValue(ul);
  return SetStyleRange(range, m_pStyleGetValue, mt, nType, NULL, flags, gxDo);
}

BOOL CGXGridCore::SetControlTextRowCol(DWORD nRow, DWORD nCol, const CString& str, UINT nFlags, const CGXStyle* pOldStyle) {
  CGXStyle* pComposed = NULL;
  // A caller that already holds the composed style saves the composition. Only a style built here
  // is recycled: for a caller's style pComposed stays NULL, which RecycleStyle ignores.
  if (pOldStyle == NULL) {
    pComposed = CreateStyle();
    ComposeStyleRowCol(nRow, nCol, pComposed, TRUE);
    pOldStyle = pComposed;
  }
  CGXControl* pControl = GetRegisteredControl(pOldStyle->GetControl());
  BOOL bResult = pControl != NULL && pControl->SetControlText(nRow, nCol, str, nFlags, pOldStyle);
  RecycleStyle(pComposed);
  return bResult;
}

// ---------------------------------------------------------------------------------------
// Storing

BOOL CGXGridCore::StoreStyleRowCol(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType) {
  BOOL bResult = FALSE;
  if (!IsLockReadOnly()) {
    if (CGXData* pData = GetData()) {
      if (nType == 0) nType = m_nDefaultStoreType;
      // A NULL style means removal, whatever mt says.
      bResult = pData->StoreStyleRowCol(nRow, nCol, pStyle, pStyle != NULL ? mt : gxRemove, nType);
      if (!m_bInRangeOperation) AddRecalcRange(CGXRange(nRow, nCol, nRow, nCol));
    }
  }
  if (IsCurrentCell(nRow, nCol)) EmptyCurrentCellStyle();
  m_bKeepCurrentCellStyle = FALSE;
  return bResult;
}

// Lets the cell's control carry out the store. A control named by the new style goes before the
// one the cell has now, so a switch of control is handled by the new one. If pStyle names none,
// pCompose must not be NULL.
BOOL CGXGridCore::StoreStyleThroughControl(DWORD nRow, DWORD nCol, const CGXStyle* pStyle, int mt, int nType,
                                           const CGXStyle* pCompose) {
  WORD nId = pStyle != NULL && pStyle->GetIncludeControl() ? pStyle->GetControl() : pCompose->GetControl();
  CGXControl* pControl = GetRegisteredControl(nId);
  if (pControl == NULL) return StoreStyleRowCol(nRow, nCol, pStyle, mt, nType);
  return pControl->StoreStyle(nRow, nCol, pStyle, mt, nType, pCompose);
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& range, const CGXStyle& style, int mt, int nType, UINT flags) {
  return SetStyleRange(range, &style, mt, nType, NULL, flags, gxDo);
}

// The caller owns the array. A cell's entry is (row - top) * width + (column - left), the index
// StoreCellsOfRange uses to put it back. A cell without a stored style leaves its entry NULL,
// which means removal on restoring.
CObArray* CGXGridCore::CopyStyleRangeToArray(const CGXRange& range, int nType, CGXLongOperation* pTheOp) {
  const DWORD w = range.right - range.left + 1, h = range.bottom - range.top + 1;
  const INT_PTR n = (INT_PTR)w * (INT_PTR)h;
  std::unique_ptr<CObArray> pArray(new CObArray);
  try {
    pArray->SetSize(n);
    INT_PTR i = 0;
    for (DWORD r = range.top; r <= range.bottom; ++r) {
      for (DWORD c = range.left; c <= range.right; ++c, ++i) {
        CGXStyle* pStyle = CreateStyle();
        if (GetStyleRowCol(r, c, *pStyle, gxCopy, nType))
          pArray->SetAt(i, pStyle);
        else
          m_StyleBuffer.AddHead(pStyle);
        if (pTheOp != NULL && pTheOp->IsDisplayDue()) {
          CGXLongOperation::SetPercentDone((int)(i * 100 / n));
          BOOL bCanceled = FALSE;
          pTheOp->DoMessages(bCanceled);
          if (bCanceled) AfxThrowUserException();
        }
        if (c == range.right) {  // a right edge of 0xFFFFFFFF must not wrap
          ++i;
          break;
        }
      }
      if (r == range.bottom) break;
    }
  } catch (CException*) {
    GXDeleteStyleArray(pArray.release(), n);
    throw;
  }
  return pArray.release();
}

// Undo information of SetStyleRange (step 3): FALSE when the user cancels.
BOOL CGXGridCore::SetStyleRangeUndoInfo(const CGXRange& range, int nType, CGXLongOperation& op, BOOL bProgress,
                                        CObArray*& pUndo) {
  pUndo = NULL;
  // Widened to 64 bits before the subtraction: columns 0 to 0xFFFFFFFF count 4294967296, which
  // would be 0 in a DWORD and pass the test below.
  const ULONGLONG w = (ULONGLONG)range.right - range.left + 1, h = (ULONGLONG)range.bottom - range.top + 1;
  if (w * h < 0x7FFFFFFF && w <= 0x7FFF && h <= 0x7FFF) {
    try {
      pUndo = CopyStyleRangeToArray(range, nType, bProgress ? &op : NULL);
      return TRUE;
    } catch (CUserException* e) {
      e->Delete();  // the user cancelled the copy: ask as for a range too large
    } catch (CMemoryException* e) {
      e->Delete();
    }
  }
  // Reached when the range is too large, memory ran out or the user cancelled the copy. IDOK
  // returns TRUE with pUndo still NULL: the store goes on without undo.
  CString sText;
  sText.LoadString(GX_IDS_TOOLARGEFORUNDO);
  return AfxMessageBox(sText, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

BOOL CGXGridCore::StoreCellsOfRange(const CGXRange& R, const CGXStyle* pStyle, int mt, int nType,
                                    const CObArray* pArray, CGXLongOperation& op, BOOL bProgress, DWORD& nRowDone,
                                    DWORD& nColDone) {
  const ULONGLONG w = (ULONGLONG)R.right - R.left + 1, n = w * ((ULONGLONG)R.bottom - R.top + 1);
  // The value -2 stands for no current cell. It is set again when GetCurrentCell fails, in case
  // the call changed its arguments.
  DWORD nCurRow = (DWORD)-2, nCurCol = (DWORD)-2;
  if (!GetCurrentCell(nCurRow, nCurCol)) nCurRow = nCurCol = (DWORD)-2;
  BOOL bResult = FALSE;
  for (DWORD r = R.top;; ++r) {
    for (DWORD c = R.left;; ++c) {
      const ULONGLONG i = (ULONGLONG)(r - R.top) * w + (c - R.left);
      if (pArray != NULL) {
        if (i >= (ULONGLONG)pArray->GetSize()) break;
        const CGXStyle* pE = static_cast<const CGXStyle*>(pArray->GetAt((INT_PTR)i));
        const int mtE = pE != NULL ? mt : gxRemove;
        if (nType < 0) {
          bResult |= StoreStyleRowCol(r, c, pE, mtE, nType);
        } else {
          CGXStyle* pCompose = CreateStyle();
          ComposeStyleRowCol(r, c, pCompose, TRUE);
          bResult |= StoreStyleThroughControl(r, c, pE, mtE, nType, pCompose);
          RecycleStyle(pCompose);
        }
      } else if (nType < 0) {
        bResult |= StoreStyleRowCol(r, c, pStyle, mt, nType);
        // A row, column or table style also shows in the current cell, so an exact match is not
        // required: a style stored at (4, 0) reaches a current cell at (4, 7).
        if ((r == 0 && c == 0) || r == nCurRow || c == nCurCol) EmptyCurrentCellStyle();
      } else {
        CGXStyle* pCompose = NULL;
        // The cell is composed only to find its control, so this is skipped when m_pStyleEdit is
        // set or the new style names a control itself.
        const CGXStyle* pFor = m_pStyleEdit;
        if ((pStyle == NULL || !pStyle->GetIncludeControl()) && pFor == NULL) {
          pCompose = CreateStyle();
          ComposeStyleRowCol(r, c, pCompose, TRUE);
          pFor = pCompose;
        }
        bResult |= StoreStyleThroughControl(r, c, pStyle, mt, nType, pFor != NULL ? pFor : pStyle);
        RecycleStyle(pCompose);
        if (r == nCurRow && c == nCurCol) EmptyCurrentCellStyle();
      }
      if (bProgress && op.IsDisplayDue()) {
        CGXLongOperation::SetPercentDone((int)(i * 100 / n));
        BOOL bCanceled = FALSE;
        op.DoMessages(bCanceled);
        if (bCanceled) {
          nRowDone = r;
          // The finished part must line up with the undo array. A cancel in the first row at
          // column 4 of 1 to 10 gives one row of 4 cells, entries 0 to 3. In a later row the full
          // width is kept, since a narrower range would read every row after the first from wrong
          // entries.
          nColDone = r == R.top ? c : R.right;
          AfxThrowUserException();
        }
      }
      if (c == R.right) break;
    }
    if (r == R.bottom) break;
  }
  return bResult;
}

BOOL CGXGridCore::SetStyleRange(const CGXRange& rangeIn, const CGXStyle* pStyle, int mt, int nType,
                                const CObArray* pArray, UINT flags, int ctCmd) {
  CGXRange R(rangeIn);
  // Whole rows, columns or the table without a store type mean their own style, not that of their
  // cells.
  if (!R.IsCells() && nType == 0) nType = gxRowColStyles;
  // Row, column and table styles are addressed through column 0, row 0 and cell (0, 0);
  // a cell store type over whole rows or columns means their data cells.
  if (nType < 0) {
    // Rows 3 to 5 become (3, 0) to (5, 0) here, and the table becomes (0, 0). In the other branch,
    // with 10 columns, the same rows become (3, 1) to (5, 10).
    if (R.IsRows() || R.IsTable()) R.left = R.right = 0;
    if (R.IsCols() || R.IsTable()) R.top = R.bottom = 0;
  } else {
    if (R.IsRows() || R.IsTable()) R.left = 1, R.right = GetColCount();
    if (R.IsCols() || R.IsTable()) R.top = 1, R.bottom = GetRowCount();
  }
  if (R.right < R.left || R.bottom < R.top) return FALSE;  // whole rows of a grid without columns
  // The undo copy and its command get the real store type instead of 0, so they still name the
  // same store if the default changes.
  const int nTypeEff = nType == 0 ? m_nDefaultStoreType : nType;
  CGXLongOperation op;
  op.SetStatusText(m_pAppData->m_sCommandTexts[gxTextGenUndoInfo], FALSE);
  // During a mouse operation no messages are processed, and since a cancel arrives through
  // DoMessages, the store then runs to its end.
  const BOOL bProgress = m_nMouseState == 0;
  CGXLongOperation::SetCanRollback(ctCmd == gxDo);

  CObArray* pUndo = NULL;
  const BOOL bUndo = IsUndoRecording(ctCmd);
  if (bUndo && !SetStyleRangeUndoInfo(R, nTypeEff, op, bProgress, pUndo)) return FALSE;
  op.SetStatusText(m_pAppData->m_sCommandTexts[ctCmd == gxDo ? gxTextStoringCells : gxTextRestoringCells], FALSE);
  // Rolling back needs the undo copy, so it is offered only when one was made.
  CGXLongOperation::SetCanRollback(ctCmd == gxDo && pUndo != NULL);

  FreeObjectCache();
  // The range is reported once, before the flag is set, because AddRecalcRange ignores calls while
  // m_bInRangeOperation is TRUE. A nested call therefore reports nothing of its own.
  if (!m_bInRangeOperation) AddRecalcRange(R);
  const BOOL bOldInRange = m_bInRangeOperation;
  m_bInRangeOperation = TRUE;
  const BOOL bOldAdv = SetAdvancedUndo(bUndo);
  const INT_PTR n = (INT_PTR)((ULONGLONG)(R.right - R.left + 1) * (R.bottom - R.top + 1));
  if (pArray != NULL && pArray->GetSize() > n && pArray->GetAt(n) != NULL) {
    if (UndoAdvanced(pArray->GetAt(n), bUndo, FALSE)) Recalc(TRUE, NULL, TRUE);
  }

  BOOL bResult = FALSE;
  DWORD nRowDone = R.bottom, nColDone = R.right;
  try {
    bResult = StoreCellsOfRange(R, pStyle, mt, nType, pArray, op, bProgress, nRowDone, nColDone);
  } catch (CUserException* e) {
    e->Delete();
    const CGXRange done(R.top, R.left, nRowDone, nColDone);
    // After a cancel, a confirmed rollback puts the old styles back. Without it the stored cells
    // stay: as an undoable command that takes over pUndo if there is a copy, otherwise they are
    // just redrawn.
    if (pUndo != NULL && CGXLongOperation::GetRollbackConfirmedState()) {
      if (CObject* pInfo = GetAdvancedUndoInfo()) {
        if (UndoAdvanced(pInfo, FALSE, FALSE)) Recalc(TRUE, NULL, TRUE);
        delete pInfo;
      }
      SetStyleRange(done, NULL, gxCopy, nTypeEff, pUndo, flags, gxRollback);
      GXDeleteStyleArray(pUndo, n);
    } else if (pUndo != NULL) {
      if (CObject* pInfo = GetAdvancedUndoInfo()) pUndo->SetAtGrow(n, pInfo);
      AddCommand(GetCommandFactory()->CreateSetStyleRangeCmd(R, nTypeEff, pUndo), ctCmd);
    } else {
      UpdateStyleRange(done, pStyle, mt, nType, flags, TRUE);
    }
    SetAdvancedUndo(bOldAdv);
    m_bInRangeOperation = bOldInRange;
    return FALSE;
  }

  SetAdvancedUndo(bOldAdv);
  if (bResult) {
    DelayFloatCells(R);
    DelayMergeCells(R);
    UpdateStyleRange(R, pStyle, mt, nType, flags, TRUE);
    SetModifiedFlag(TRUE);
    if (pUndo != NULL) {
      // The extra undo information goes right behind the styles: for 2 rows and 3 columns, entries
      // 0 to 5 are styles and entry 6 is this. SetStyleRange looks for it at that index when the
      // array comes back.
      if (CObject* pInfo = GetAdvancedUndoInfo()) pUndo->SetAtGrow(n, pInfo);
      AddCommand(GetCommandFactory()->CreateSetStyleRangeCmd(R, nTypeEff, pUndo), ctCmd);
      pUndo = NULL;
      if (ctCmd == gxUndo || ctCmd == gxRedo) PositionCurrentCellForUndo(R.top, R.left, FALSE);
    }
  }
  // Still set only when no store succeeded, so there is nothing to undo.
  if (pUndo != NULL) {
    CleanAdvancedUndo();
    GXDeleteStyleArray(pUndo, n);
  }
  m_bInRangeOperation = bOldInRange;
  return bResult;
}

void CGXGridCore::UpdateStyleRange(const CGXRange& range, const CGXStyle* pStyle, int mt, int nType, UINT flags,
                                   BOOL bCreateHint) {
  if (!IsUpdateLocked() && m_pGridWnd != NULL && m_pGridWnd->m_hWnd != NULL && ::IsWindowVisible(m_pGridWnd->m_hWnd)) {
    CGXRange r(range);
    // A changed cell may be painted as part of a larger block, so the redrawn area grows to take
    // in such blocks. The hint below gets the range as it was passed.
    WidenRangeByCoveredCells(r);
    WidenRangeByMergedCells(r);
    WidenRangeByFloatCells(r);
    RedrawRowCol(r, flags, FALSE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateStyleRange(this, range, pStyle, mt, nType, flags);
}

// ---------------------------------------------------------------------------------------
// Styles map, properties and base styles

BOOL CGXGridCore::ChangeStylesMap(const CGXStylesMap& stylesMap, UINT flags, int ctCmd) {
  if (IsLockReadOnly() || m_pParam == NULL || m_pParam->GetStylesMap() == NULL) return FALSE;
  // The old map must be copied before the assignment overwrites it.
  if (IsUndoRecording(ctCmd))
    AddCommand(GetCommandFactory()->CreateChangeStylesMapCmd(new CGXStylesMap(*m_pParam->GetStylesMap())), ctCmd);
  *m_pParam->GetStylesMap() = stylesMap;
  SetModifiedFlag(TRUE);
  CGXRange table;
  DelayFloatCells(table.SetTable());
  UpdateStylesMap(flags, TRUE);
  return TRUE;
}

void CGXGridCore::UpdateStylesMap(UINT flags, BOOL bCreateHint) {
  LookupBaseStyles();
  Redraw(flags, FALSE);
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateStylesMap(this, flags);
}

BOOL CGXGridCore::ChangeProperties(const CGXProperties& properties, UINT flags, int ctCmd) {
  if (IsLockReadOnly() || m_pParam == NULL || m_pParam->GetProperties() == NULL) return FALSE;
  if (IsUndoRecording(ctCmd)) {
    // The copy goes through the application's parameter-copy feature, as every copy does.
    CGXProperties* pOld = new CGXProperties(*m_pParam->GetProperties());
    AddCommand(GetCommandFactory()->CreateChangePropertiesCmd(pOld), ctCmd);
  }
  if (CGXAbstractGridParamCopyOperatorImp* pCopy = m_pAppData->m_pParamCopyOperatorImp)
    pCopy->CopyProperties(*m_pParam->GetProperties(), properties);
  else
    GXFeatureNotAvailable("copying of grid properties");
  SetModifiedFlag(TRUE);
  UpdateProperties(flags, TRUE);
  return TRUE;
}

void CGXGridCore::UpdateProperties(UINT flags, BOOL bCreateHint) {
  Redraw(flags, FALSE);
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateProperties(this, flags);
}

BOOL CGXGridCore::ChangeBaseStyle(WORD nBaseStyle, const CGXStyle& style, int mt, UINT flags, int ctCmd) {
  if (m_pParam == NULL || m_pParam->GetStylesMap() == NULL || IsLockReadOnly()) return FALSE;
  // Throws for an unknown id, while the cases tested above return FALSE.
  CGXStyle& base = GetBaseStyle(nBaseStyle);
  // Changes made before m_bInitDone is set are not recorded for undo. The clone must be taken
  // before ChangeStyle, which alters the map's style itself.
  if (m_bInitDone && IsUndoRecording(ctCmd)) {
    UINT nResourceId = 0;
    LPCSTR pszName = m_pParam->GetStylesMap()->GetStyleName(nBaseStyle, nResourceId);
    AddCommand(GetCommandFactory()->CreateChangeBaseStyleCmd(nBaseStyle, base.Clone(), pszName ? pszName : ""), ctCmd);
  }
  base.ChangeStyle(style, mt);
  SetModifiedFlag(TRUE);
  CGXRange table;
  DelayFloatCells(table.SetTable());
  UpdateBaseStyle(nBaseStyle, flags, TRUE);
  return TRUE;
}

void CGXGridCore::UpdateBaseStyle(WORD nBaseStyle, UINT flags, BOOL bCreateHint) {
  if (m_bInitDone) {
    LookupBaseStyles();
    // A base style can bring another font, so the metrics are renewed before the redraw.
    UpdateFontMetrics();
    Redraw(flags, FALSE);
  }
  auto* pHint = static_cast<CGXAbstractGridUpdateHintImp*>(m_apFeatures[gxFeatureUpdateHint]);
  if (pHint != NULL && bCreateHint && m_bIsViewContext) pHint->HintUpdateBaseStyle(this, nBaseStyle, flags);
}

static WORD BaseId(CGXGridParam* pParam, UINT nResourceId) {
  // Without a styles map the three methods below throw, whereas ChangeBaseStyle itself would
  // return FALSE.
  if (pParam == NULL || pParam->GetStylesMap() == NULL) AfxThrowNotSupportedException();
  return pParam->GetStylesMap()->GetBaseStyleId(nResourceId);
}

BOOL CGXGridCore::ChangeStandardStyle(const CGXStyle& style, int mt, UINT flags, int ctCmd) {
  return ChangeBaseStyle(BaseId(m_pParam, GX_IDS_STYLE_STANDARD), style, mt, flags, ctCmd);
}
BOOL CGXGridCore::ChangeRowHeaderStyle(const CGXStyle& style, int mt, UINT flags, int ctCmd) {
  return ChangeBaseStyle(BaseId(m_pParam, GX_IDS_STYLE_ROWHEADER), style, mt, flags, ctCmd);
}
BOOL CGXGridCore::ChangeColHeaderStyle(const CGXStyle& style, int mt, UINT flags, int ctCmd) {
  return ChangeBaseStyle(BaseId(m_pParam, GX_IDS_STYLE_COLHEADER), style, mt, flags, ctCmd);
}

// ---------------------------------------------------------------------------------------
// Controls

CGXControl* CGXGridCore::GetRegisteredControl(WORD nID) {
  if (nID == 0) return m_pDefaultControl;
  if (nID == m_nLastControlId && m_pLastControl != NULL) return m_pLastControl;
  void* pv = NULL;
  if (!m_ControlMap.Lookup(nID, pv)) {
    // Controls are made on first use. An id the factory cannot make gives the default control and
    // is not registered, so the next lookup asks the factory again. Without a default control the
    // result is NULL.
    CGXControlFactory* pFactory = m_pAppData->m_pControlFactory;
    CGXControl* pNew = pFactory != NULL ? pFactory->CreateControl(nID, this) : NULL;
    if (pNew == NULL) return m_pDefaultControl;
    RegisterControl(nID, pNew, FALSE, FALSE);
    pv = pNew;
  }
  if (pv == NULL) return m_pDefaultControl;
  m_nLastControlId = nID;
  m_pLastControl = static_cast<CGXControl*>(pv);
  return m_pLastControl;
}

// The map owns its controls: registering another one under the same id deletes the old one, while
// registering the same object again keeps it.
void CGXGridCore::RegisterControl(WORD nID, CGXControl* pControl, BOOL bDefault, BOOL bInsertInStyleMap) {
  void* pv = NULL;
  if (m_ControlMap.Lookup(nID, pv) && pv != NULL && pv != pControl) {
    CGXControl* pOld = static_cast<CGXControl*>(pv);
    // Pointers to the old control are cleared before the delete. With m_pDefaultControl cleared,
    // the last line makes the new control the default even if bDefault is FALSE.
    if (m_pLastControl == pOld) m_pLastControl = NULL, m_nLastControlId = 0;
    if (m_pDefaultControl == pOld) m_pDefaultControl = NULL;
    if (m_pCurrentCellControl == pOld) m_pCurrentCellControl = NULL;
    delete pOld;
  }
  m_ControlMap.SetAt(nID, pControl);
  if (bInsertInStyleMap && m_pParam != NULL && m_pParam->GetStylesMap() != NULL)
    m_pParam->GetStylesMap()->AddControl(nID);
  if (bDefault || m_pDefaultControl == NULL) m_pDefaultControl = pControl;
}

// ---------------------------------------------------------------------------------------
// Recalculation hooks (the data object's formula entry points)

BOOL CGXGridCore::IsRecalcPending(DWORD nRow, DWORD nCol) {
  CGXData* pData = GetData();
  if (pData == NULL) return FALSE;
  CGXRange range(nRow, nCol, nRow, nCol);
  // The top-left cell answers for its covered block: if (2, 2) covers up to (3, 4), a query for
  // (3, 3) asks about (2, 2).
  if (CGXRange* p = GetCoveredCellsRowCol(nRow, nCol, range)) nRow = p->top, nCol = p->left;
  return pData->IsRecalcPending(nRow, nCol);
}

void CGXGridCore::SetRecalcPending(DWORD nRow, DWORD nCol, BOOL bSet) {
  if (CGXData* pData = GetData()) pData->SetRecalcPending(nRow, nCol, bSet);
}

void CGXGridCore::AddRecalcRange(const CGXRange& range) {
  if (m_bInRangeOperation) return;
  if (CGXData* pData = GetData()) pData->AddRecalcRange(range);
}

void CGXGridCore::ResetRecalcError() {
  if (CGXData* pData = GetData()) pData->ResetRecalcError();
}

BOOL CGXGridCore::GetRecalcErrorText(CString& strError) {
  CGXData* pData = GetData();
  // Without a data object the result is FALSE and strError is left as it was.
  return pData != NULL && pData->GetRecalcErrorText(strError);
}
