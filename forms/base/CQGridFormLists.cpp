// CQGridFormLists.cpp - what the derived forms build their choice lists, cell rules and jump
// entries from: the code-list limit, the code sets of the master tables, the code-list texts
// and the column rules of the form's cells.
#include "CQGridForm.h"

#include <string.h>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVFormLists.h"

// ---- code-list texts ------------------------------------------------------------------------

CString QVJoinCodes(const CMapStringToPtr& set) {
  // One pass for the length, one to copy: a list of 100,000 codes is one allocation.
  int nTotal = 0;
  CString strKey;
  void* pValue = NULL;
  for (POSITION pos = set.GetStartPosition(); pos != NULL;) {
    set.GetNextAssoc(pos, strKey, pValue);
    nTotal += strKey.GetLength() + 1;
  }
  CString strList;
  if (nTotal == 0) return strList;
  char* p = strList.GetBuffer(nTotal);
  char* pStart = p;
  for (POSITION pos = set.GetStartPosition(); pos != NULL;) {
    set.GetNextAssoc(pos, strKey, pValue);
    if (p != pStart) *p++ = '\n';
    memcpy(p, static_cast<LPCSTR>(strKey), static_cast<size_t>(strKey.GetLength()));
    p += strKey.GetLength();
  }
  *p = '\0';
  strList.ReleaseBuffer(static_cast<int>(p - pStart));
  return strList;
}

void QVAppendCodes(CString& strList, const CString& strPart) {
  if (strPart.IsEmpty()) return;
  if (strList.IsEmpty()) {
    strList = strPart;
    return;
  }
  strList += '\n';
  strList += strPart;
}

void QVFillCodeSet(CMapStringToPtr& set, const void* pRecords, int nCount, int nStride, int nOffset, int nWidth,
                   const QVRecordFilter& keep) {
  set.RemoveAll();
  if (nCount <= 0 || pRecords == NULL) return;
  set.InitHashTable(static_cast<UINT>(nCount * 1.2) + 1);
  const BYTE* pRec = static_cast<const BYTE*>(pRecords);
  for (int i = 0; i < nCount; ++i, pRec += nStride) {
    if (keep && !keep(pRec)) continue;
    const char* pField = reinterpret_cast<const char*>(pRec + nOffset);
    const int n = static_cast<int>(strnlen(pField, static_cast<size_t>(nWidth)));
    if (n == 0) continue;
    set[CString(pField, n)] = NULL;
  }
}

// ---- the form base's code sets ------------------------------------------------------------

namespace {

BOOL QVGridFormItemKept(const _item& r, LPCSTR pszFilter) {
  if (pszFilter == NULL) return TRUE;
  if (strcmp(pszFilter, "I") == 0) return strcmp(r.ITEMTYPE, "M") != 0;
  if (strcmp(pszFilter, "M") == 0) return strcmp(r.ITEMTYPE, "P") != 0 && strcmp(r.ITEMTYPE, "I") != 0;
  return TRUE;
}

BOOL QVGridFormResourceKept(const _resource& r, LPCSTR pszFilter) {
  if (pszFilter == NULL) return TRUE;
  if (strcmp(pszFilter, "M") == 0) return strcmp(r.RESTYPE, "S") != 0;
  if (strcmp(pszFilter, "S") == 0) return strcmp(r.RESTYPE, "S") == 0;
  return TRUE;
}

template <class T, size_t N>
void QVGridFormFill(CMapStringToPtr& set, const CQShmTable<T>* pTable, char (T::*field)[N],
                    BOOL (*pfnKeep)(const T&, LPCSTR), LPCSTR pszFilter) {
  if (pTable == NULL || pTable->GetCount() <= 0) {
    set.RemoveAll();
    return;
  }
  const T* p0 = pTable->GetAt(0);
  const int nOffset = static_cast<int>(reinterpret_cast<const BYTE*>(&(p0->*field)) - reinterpret_cast<const BYTE*>(p0));
  QVFillCodeSet(set, p0, pTable->GetCount(), static_cast<int>(sizeof(T)), nOffset, static_cast<int>(N),
                [pfnKeep, pszFilter](const void* pRec) { return pfnKeep(*static_cast<const T*>(pRec), pszFilter) != FALSE; });
}

}  // namespace

CQVelkm* CQGridForm::GetMaster() { return GetStore().pMaster; }

void CQGridForm::BuildItemCodeSet(LPCSTR pszFilter) {
  CQVelkm* p = GetMaster();
  QVGridFormFill(m_codeSets[SET_ITEM], p != NULL ? &p->m_item : NULL, &_item::ITEMCODE, &QVGridFormItemKept, pszFilter);
}

void CQGridForm::BuildItemGroupSet(LPCSTR pszFilter) {
  CQVelkm* p = GetMaster();
  QVGridFormFill(m_codeSets[SET_ITEMGROUP], p != NULL ? &p->m_item : NULL, &_item::ITEMGROUPCODE, &QVGridFormItemKept,
                 pszFilter);
}

void CQGridForm::BuildResourceCodeSet(LPCSTR pszFilter) {
  CQVelkm* p = GetMaster();
  QVGridFormFill(m_codeSets[SET_RESOURCE], p != NULL ? &p->m_resource : NULL, &_resource::RESCODE,
                 &QVGridFormResourceKept, pszFilter);
}

void CQGridForm::BuildResourceGroupSet(LPCSTR pszFilter) {
  CQVelkm* p = GetMaster();
  QVGridFormFill(m_codeSets[SET_RESOURCEGROUP], p != NULL ? &p->m_resource : NULL, &_resource::RESGROUPCODE,
                 &QVGridFormResourceKept, pszFilter);
}

void CQGridForm::ReadComboLimit() {
  // "COMBOLISTUPPERLMT" of the document's parameters; 1000 without a document or parameter.
  m_nComboLimit = 1000;
  const QVFormStore store = GetDocument() != NULL ? GetStore() : QVFormStore();
  void* pRec = NULL;
  if (store.pMasterKeys != NULL && store.pMasterKeys->Lookup(QVM_SCHEDULEPARAM, "COMBOLISTUPPERLMT", pRec) && pRec != NULL) {
    const _scheduleparam* p = static_cast<const _scheduleparam*>(pRec);
    const CString s(p->DATA, static_cast<int>(strnlen(p->DATA, sizeof(p->DATA))));
    char* pEnd = NULL;
    const long n = strtol(s, &pEnd, 10);
    if (pEnd != static_cast<LPCSTR>(s)) m_nComboLimit = static_cast<int>(n);
  }
}

// ---- cell rules and jumps -----------------------------------------------------------------

CString QVFixedChoices(LPCSTR pszChoices) {
  // "value=text" lines become "value\ttext" lines of the tabbed combo box; a value without a
  // text shows itself, so that the cell never looks empty while it holds a value.
  CString strOut;
  CString strIn(pszChoices);
  int nStart = 0;
  while (nStart <= strIn.GetLength()) {
    int nEnd = strIn.Find('\n', nStart);
    if (nEnd < 0) nEnd = strIn.GetLength();
    const CString strLine = strIn.Mid(nStart, nEnd - nStart);
    const int nEq = strLine.Find('=');
    const CString strValue = nEq < 0 ? strLine : strLine.Left(nEq);
    const CString strText = nEq < 0 ? strLine : strLine.Mid(nEq + 1);
    if (!strOut.IsEmpty() || nStart > 0) strOut += '\n';
    strOut += strValue + "\t" + strText;
    nStart = nEnd + 1;
  }
  return strOut;
}

void CQGridForm::ApplyCellRules() {
  if (m_pCellRules == NULL || m_pGrid == NULL || m_pGrid->GetParam() == NULL) return;
  // Column styles of the form's own: no undo step, no change counted.
  const BOOL bUndo = m_pGrid->GetParam()->IsUndoEnabled();
  m_pGrid->GetParam()->SetUndoEnabled(FALSE);
  for (const QVCellRule* r = m_pCellRules; r->nCol != 0; ++r) {
    if (r->nCol > m_model.ColumnCount()) continue;
    CGXStyle style;
    if (r->nControl != 0) style.SetControl(r->nControl);
    if (r->pszChoices != NULL) {
      style.SetChoiceList(QVFixedChoices(r->pszChoices));
      style.SetUserAttribute(GX_IDS_UA_TABLIST_KEYCOL, "0").SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1");
      style.SetUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, "1");
    }
    if (r->pszMin != NULL) style.SetUserAttribute(GX_IDS_UA_VALID_MIN, r->pszMin);
    if (r->pszMax != NULL) style.SetUserAttribute(GX_IDS_UA_VALID_MAX, r->pszMax);
    if (r->pszMessage != NULL) style.SetUserAttribute(GX_IDS_UA_VALID_MSG, r->pszMessage);
    m_pGrid->SetStyleRange(CGXRange().SetCols(static_cast<DWORD>(r->nCol)), style, gxOverride, 0, GX_INVALIDATE);
  }
  m_pGrid->GetParam()->SetUndoEnabled(bUndo);
}

void CQGridForm::RefreshCodeLists() {
  BuildCodeLists();
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL) return;
  m_pGrid->FreeObjectCache();
  m_pGrid->Redraw();
}

void CQGridForm::SetJumpByTitle(DWORD nCol, const QVJumpRule* pRules, int nRules) {
  for (int i = 0; i < nRules; ++i) {
    const CString strTitle = LoadText(pRules[i].nTitle, pRules[i].pszTitle);
    if (m_pGrid->CompareColumnTitle(nCol, strTitle) != 0) continue;
    const CString strText = pRules[i].nText != 0    ? LoadText(pRules[i].nText, pRules[i].pszText)
                            : pRules[i].pszText != NULL ? CString(pRules[i].pszText)
                                                        : CString();
    m_pGrid->SetJumpCommand(pRules[i].nKind, strText);
    return;
  }
  m_pGrid->SetJumpCommand(0, "");
}

BOOL CQGridForm::IsEditedHintFrom(LPARAM lHint, CObject* pHint, const UINT* pIds, int nIds) {
  const CQHint* pQ = QVHintOf(lHint, pHint);
  if (pQ == NULL || pQ->kind != HINT_DATA_EDITED) return FALSE;
  for (int i = 0; i < nIds; ++i)
    if (static_cast<UINT>(pQ->viewId) == pIds[i]) return TRUE;
  return FALSE;
}
