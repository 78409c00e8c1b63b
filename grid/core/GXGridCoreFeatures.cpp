// GXGridCoreFeatures.cpp - forwarders of the core to find and replace, the clipboard's text
// and style forms, the fill handle, dragging selected rows and columns, header marks and
// spanned cells. Each tests its slot: a command the user started answers FALSE without its
// feature and tells the log that the feature is not available; a query answers FALSE or
// does nothing, as a grid without the feature is meant to.
#include "GXGridCore.h"

#include "GXAppData.h"

// The cast is unchecked: slot index and type have to belong together, because a wrong pair still
// compiles. An empty slot casts to NULL, which is what the forwarders below test.
#define GX_FEATURE(T, slot) static_cast<T*>(m_apFeatures[slot])

namespace {
// The "not available" path of a command whose feature slot is empty.
BOOL Unavailable(LPCSTR pszFeature) {
  // Returning FALSE lets a command end in one conditional expression, which evaluates this call
  // just when its slot is empty, so nothing is reported while the feature is there.
  GXFeatureNotAvailable(pszFeature);
  return FALSE;
}
const char kFindReplace[] = "find and replace";
const char kTextExchange[] = "clipboard text form";
const char kStyleExchange[] = "clipboard cell form";
const char kFill[] = "filling by the fill handle";
const char kDragSelect[] = "dragging selected rows and columns";
}  // namespace

#define GX_FIND GX_FEATURE(CGXAbstractGridFindReplaceImp, gxFeatureFindReplace)
void CGXGridCore::ShowFindReplaceDialog(BOOL bFindOnly) {
  // A void command cannot return the result of Unavailable, so it calls it for the report alone
  // and leaves before the empty slot is used.
  if (GX_FIND == NULL) {
    Unavailable(kFindReplace);
    return;
  }
  GX_FIND->ShowFindReplaceDialog(this, bFindOnly);
}
BOOL CGXGridCore::FindNextText(const CString& sFind, BOOL bDown, BOOL bMatchCase) {
  return GX_FIND != NULL ? GX_FIND->FindNextText(this, sFind, bDown, bMatchCase) : Unavailable(kFindReplace);
}
BOOL CGXGridCore::ReplaceSelection(const CString& sFind, BOOL bDown, BOOL bMatchCase, const CString& sReplace) {
  return GX_FIND != NULL ? GX_FIND->ReplaceSelection(this, sFind, bDown, bMatchCase, sReplace) : Unavailable(kFindReplace);
}
// The argument order differs from ReplaceSelection: there the replacement text comes last, here it
// precedes the case flag.
BOOL CGXGridCore::ReplaceAllText(const CString& sFind, const CString& sReplace, BOOL bMatchCase) {
  return GX_FIND != NULL ? GX_FIND->ReplaceAllText(this, sFind, sReplace, bMatchCase) : Unavailable(kFindReplace);
}
void CGXGridCore::OnFindReplaceMessage(CFindReplaceDialog* pDialog) {
  if (GX_FIND == NULL) {
    Unavailable(kFindReplace);
    return;
  }
  GX_FIND->OnFindReplaceMessage(this, pDialog);
}

#define GX_TEXT GX_FEATURE(CGXAbstractGridTextDataExchangeImp, gxFeatureTextExchange)
BOOL CGXGridCore::CopyTextToFile(const CGXRangeList& list, CFile& file) {
  return GX_TEXT != NULL ? GX_TEXT->CopyTextToFile(this, list, file) : Unavailable(kTextExchange);
}
BOOL CGXGridCore::PasteTextFromBuffer(LPCSTR pszText, DWORD nLength, const CGXRange& range) {
  return GX_TEXT != NULL ? GX_TEXT->PasteTextFromBuffer(this, pszText, nLength, range) : Unavailable(kTextExchange);
}
BOOL CGXGridCore::ParseTextCell(LPCSTR pszText, DWORD nLength, DWORD& nRows, DWORD& nCols) {
  // Treated as a query: an empty slot gives a quiet FALSE and leaves nRows and nCols as they were,
  // so a caller may read them after TRUE.
  return GX_TEXT != NULL && GX_TEXT->ParseTextCell(this, pszText, nLength, nRows, nCols);
}
BOOL CGXGridCore::PasteTextRowCol(DWORD nRow, DWORD nCol, const CString& sText, UINT flags, const CGXStyle* pOldStyle) {
  return GX_TEXT != NULL ? GX_TEXT->PasteTextRowCol(this, nRow, nCol, sText, flags, pOldStyle) : Unavailable(kTextExchange);
}

#define GX_STYLES GX_FEATURE(CGXAbstractGridStyleDataExchangeImp, gxFeatureStyleExchange)
BOOL CGXGridCore::CopyCellsToFile(CArchive& ar, const CGXRangeList& list, BOOL bStoredOnly) {
  return GX_STYLES != NULL ? GX_STYLES->CopyCellsToFile(this, ar, list, bStoredOnly) : Unavailable(kStyleExchange);
}
BOOL CGXGridCore::PasteCellsFromFile(DWORD nRow, DWORD nCol, CGXStyle& style, BOOL bStoredOnly) {
  // Stays quiet without the feature, unlike the copying and serializing forwarders around it;
  // style is then not touched.
  return GX_STYLES != NULL && GX_STYLES->PasteCellsFromFile(this, nRow, nCol, style, bStoredOnly);
}
BOOL CGXGridCore::SerializeCellsRange(CArchive& ar, const CGXRange& range, UINT flags) {
  return GX_STYLES != NULL ? GX_STYLES->SerializeCellsRange(this, ar, range, flags) : Unavailable(kStyleExchange);
}

#define GX_FILL GX_FEATURE(CGXAbstractGridExcelLikeFillImp, gxFeatureDragFill)
// The target comes first here, but the feature takes the source first. Both are a CGXRange, so the
// compiler would not notice a swap.
BOOL CGXGridCore::FillRange(const CGXRange& target, const CGXRange& source) {
  return GX_FILL != NULL ? GX_FILL->FillRange(this, source, target) : Unavailable(kFill);
}
void CGXGridCore::SelectFilledRange(const CGXRange& range) {
  if (GX_FILL != NULL) GX_FILL->SelectFilledRange(this, range);
}

#define GX_DRAG GX_FEATURE(CGXAbstractGridUserDragSelectRangeImp, gxFeatureDragSelect)
BOOL CGXGridCore::StartDragSelection(DWORD nRow, DWORD nCol) {
  // The start of a drag is the step that reports a missing feature. Moving, dropping and
  // cancelling stay quiet, so one attempt does not report again with each later step.
  return GX_DRAG != NULL ? GX_DRAG->StartDragSelection(this, nRow, nCol) : Unavailable(kDragSelect);
}
BOOL CGXGridCore::MoveDragSelection(UINT n1, UINT n2, DWORD nRow, DWORD nCol) {
  return GX_DRAG != NULL && GX_DRAG->MoveDragSelection(this, n1, n2, nRow, nCol);
}
BOOL CGXGridCore::DropDragSelection(UINT n1, UINT n2, DWORD nRow, DWORD nCol) {
  return GX_DRAG != NULL && GX_DRAG->DropDragSelection(this, n1, n2, nRow, nCol);
}
void CGXGridCore::CancelDragSelection() {
  if (GX_DRAG != NULL) GX_DRAG->CancelDragSelection(this);
}

#define GX_MARK GX_FEATURE(CGXAbstractGridMarkEditHeaderImp, gxFeatureMarkEditHeader)
void CGXGridCore::MarkEditHeader(DWORD nRow, DWORD nCol, int nKind, UINT flags) {
  if (GX_MARK != NULL) GX_MARK->MarkEditHeader(this, nRow, nCol, nKind, flags);
}
// Without the feature MarkEditHeader does nothing and this answers FALSE, so the two agree that no
// header is marked.
BOOL CGXGridCore::IsHeaderMarked(DWORD nRow, DWORD nCol) { return GX_MARK != NULL && GX_MARK->IsHeaderMarked(this, nRow, nCol); }

BOOL CGXGridCore::RecalcSpannedCellsInView(const CGXRange* pRange, DWORD nFrozenRows, DWORD nFrozenCols, DWORD nTopRow,
                                           DWORD nLeftCol, DWORD nLastRow, DWORD nLastCol, BOOL b1, BOOL b2, BOOL b3) {
  auto* p = GX_FEATURE(CGXAbstractDrawSpannedCellsImp, gxFeatureDrawSpannedCells);
  // FALSE can mean that the feature is absent as well as that it answered FALSE; a caller cannot
  // tell the two apart.
  return p != NULL && p->RecalcSpannedCellsInView(this, pRange, nFrozenRows, nFrozenCols, nTopRow, nLeftCol, nLastRow,
                                                  nLastCol, b1, b2, b3);
}

#define GX_COPYMOVE GX_FEATURE(CGXAbstractGridDirectCopyMoveCellsImp, gxFeatureDirectCopyMove)
BOOL CGXGridCore::CopyCellsEx(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, UINT flags) {
  // The four copy and move forwarders answer a quiet FALSE without their feature.
  return GX_COPYMOVE != NULL && GX_COPYMOVE->CopyCells(this, range, nDestRow, nDestCol, flags);
}
BOOL CGXGridCore::StoreCopyCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol) {
  return GX_COPYMOVE != NULL && GX_COPYMOVE->StoreCopyCells(this, range, nDestRow, nDestCol);
}
BOOL CGXGridCore::MoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject* pUndoInfo, UINT flags,
                            int ctCmd) {
  // The caller hands pUndoInfo over with the call, so it has to be deleted here when no feature
  // can take it; otherwise it would leak. Deleting NULL does nothing.
  if (GX_COPYMOVE == NULL) {
    delete pUndoInfo;
    return FALSE;
  }
  return GX_COPYMOVE->MoveCells(this, range, nDestRow, nDestCol, pUndoInfo, flags, ctCmd);
}
// pUndoInfo is an output by reference. With an empty slot it is not written, so the caller has to
// give it a value before the call.
BOOL CGXGridCore::StoreMoveCells(const CGXRange& range, DWORD nDestRow, DWORD nDestCol, CObject*& pUndoInfo,
                                 BOOL bCreateUndoInfo, int ctCmd) {
  return GX_COPYMOVE != NULL &&
         GX_COPYMOVE->StoreMoveCells(this, range, nDestRow, nDestCol, pUndoInfo, bCreateUndoInfo, ctCmd);
}
#undef GX_COPYMOVE
