// CQGridFormLists.cpp - what the derived forms build their choice lists, cell rules and jump
// entries from: the code-list limit, the code sets of the master tables, the code-list texts
// and the column rules of the form's cells.
#include "CQGridForm.h"

#include <string.h>

#include <algorithm>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQMapKeyM.h"
#include "CQVelkm.h"
#include "GXGridParam.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVFieldText.h"
#include "QVFormLists.h"

// ---- code-list texts ------------------------------------------------------------------------

unsigned QVCodeSet::Hash(const char* p, int n) {
  // The cast to unsigned char keeps bytes from 0x80 up, such as the lead bytes of Japanese text,
  // from being sign-extended before the XOR. The product wraps on purpose, and n = 0 gives the
  // start value.
  unsigned h = 2166136261u;  // FNV-1a
  for (int i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 16777619u;
  return h;
}

// Drops the codes and sizes the slots for nExpected of them: 100 gives 256 slots and the mask 255,
// 0 gives the minimum of 16. The mask replaces a modulo only because the slot count is a power of
// two.
void QVCodeSet::Clear(int nExpected) {
  m_codes.clear();
  // At least twice as many slots as codes (a power of two): probes stay short, and a slot
  // keeps the code's hash, so a probe rarely reads the code itself.
  size_t nSlots = 16;
  while (nSlots < static_cast<size_t>(nExpected) * 2) nSlots <<= 1;
  m_slots.assign(nSlots, Slot{0, -1});
  m_nMask = static_cast<unsigned>(nSlots - 1);
  m_codes.reserve(static_cast<size_t>(nExpected > 0 ? nExpected : 0));
}

// Linear probing from the hash's own slot, wrapping through the mask. A hit returns the code's
// index and leaves nSlot alone; a miss returns -1 with nSlot on the free slot where the code
// belongs. The loop ends only at a hit or a free slot, so the table must exist and never be full,
// which AddHashed ensures.
int QVCodeSet::Find(const char* p, int n, unsigned h, unsigned& nSlot) const {
  for (unsigned i = h & m_nMask;; i = (i + 1) & m_nMask) {
    const Slot& slot = m_slots[i];
    if (slot.nIndex < 0) {
      nSlot = i;
      return -1;
    }
    if (slot.nHash != h) continue;
    const Code& c = m_codes[static_cast<size_t>(slot.nIndex)];
    // Different codes can share a hash, so length and bytes decide. The length goes first, which
    // keeps memcmp within both texts.
    if (c.n == n && memcmp(c.p, p, static_cast<size_t>(n)) == 0) return slot.nIndex;
  }
}

// The test for no slots covers a set that was never cleared or filled, where Find would have
// nothing to index.
BOOL QVCodeSet::Contains(const char* p, int n) const {
  if (m_slots.empty()) return FALSE;
  unsigned nSlot = 0;
  return Find(p, n, Hash(p, n), nSlot) >= 0;
}

// For callers that already have the hash: h must be Hash(p, n), or a code that is present goes
// unfound. The result is the code's position in the order of adding, -1 when absent.
int QVCodeSet::IndexOfHashed(const char* p, int n, unsigned h) const {
  if (m_slots.empty()) return -1;
  unsigned nSlot = 0;
  return Find(p, n, h, nSlot);
}

// Doubles the slots and places the entries again by their stored hashes, without reading a code.
// The slot positions change with the mask: hash 20 starts at slot 4 of 16 but at slot 20 of 32.
// The indexes into m_codes stay as they were.
void QVCodeSet::Grow() {
  std::vector<Slot> old;
  old.swap(m_slots);
  const size_t nSlots = std::max<size_t>(16, old.size() * 2);
  m_slots.assign(nSlots, Slot{0, -1});
  m_nMask = static_cast<unsigned>(nSlots - 1);
  for (const Slot& s : old) {
    if (s.nIndex < 0) continue;
    unsigned i = s.nHash & m_nMask;
    while (m_slots[i].nIndex >= 0) i = (i + 1) & m_nMask;
    m_slots[i] = s;
  }
}

// Adds a code once and returns its index; a duplicate gets the index of the first. The set keeps
// the pointer, not a copy of the text, so the memory behind p must outlive the set's use. With 16
// slots the ninth code triggers growth, as 9 * 2 exceeds 16. Growing has to come before Find,
// since it would make the slot found stale.
int QVCodeSet::AddHashed(const char* p, int n, unsigned h) {
  // Keep at most one code to two slots.
  if (m_slots.empty() || (m_codes.size() + 1) * 2 > m_slots.size()) Grow();
  unsigned nSlot = 0;
  const int nFound = Find(p, n, h, nSlot);
  if (nFound >= 0) return nFound;
  m_slots[nSlot] = Slot{h, static_cast<int>(m_codes.size())};
  m_codes.push_back(Code{p, n});
  return static_cast<int>(m_codes.size()) - 1;
}

CString QVCodeSet::Join() const {
  // One pass for the length, one to copy: a list of 100,000 codes is one allocation.
  size_t nTotal = 0;
  // The extra 1 per code pays for the separators and, with the last one, for the terminator: "A"
  // and "BC" count 5, namely "A\nBC" and the closing zero.
  for (const Code& c : m_codes) nTotal += static_cast<size_t>(c.n) + 1;
  CString strList;
  if (nTotal == 0) return strList;
  char* pStart = strList.GetBuffer(static_cast<int>(nTotal));
  char* p = pStart;
  for (const Code& c : m_codes) {
    if (p != pStart) *p++ = '\n';
    memcpy(p, c.p, static_cast<size_t>(c.n));
    p += c.n;
  }
  *p = '\0';
  // The length passed leaves out the terminator, 4 in the example above.
  strList.ReleaseBuffer(static_cast<int>(p - pStart));
  return strList;
}

// Joins two newline-separated lists. An empty side adds no newline, so no blank entry appears in
// the choice list.
void QVAppendCodes(CString& strList, const CString& strPart) {
  if (strPart.IsEmpty()) return;
  if (strList.IsEmpty()) {
    strList = strPart;
    return;
  }
  strList += '\n';
  strList += strPart;
}

void QVFillCodeSet(QVCodeSet& set, const void* pRecords, int nCount, int nStride, int nOffset, int nWidth,
                   const QVRecordFilter& keep) {
  // Sized for the full record count, the set cannot grow during the fill, so the slots fetched
  // ahead stay where they are. It is emptied even when there is nothing to read, which removes the
  // codes of an earlier fill.
  set.Clear(nCount > 0 && pRecords != NULL ? nCount : 0);
  if (nCount <= 0 || pRecords == NULL) return;
  // A set of many codes does not stay in the cache, and every code's first slot lies
  // anywhere in it: the codes are hashed kAhead records before they are added, and their
  // slots fetched meanwhile. They are still added in record order.
  enum { kAhead = 8 };
  // A ring of waiting codes, oldest at nHead. The texts are not copied: they point into the
  // records, and so does the finished set, which must be filled again once the records move or
  // change.
  struct Pending {
    const char* p;
    int n;
    unsigned h;
  } ring[kAhead];
  int nHead = 0, nPending = 0;
  const BYTE* pRec = static_cast<const BYTE*>(pRecords);
  for (int i = 0; i < nCount; ++i, pRec += nStride) {
    if (keep && !keep(pRec)) continue;
    const char* pField = reinterpret_cast<const char*>(pRec + nOffset);
    // A field filled to its whole width has no terminator, so the scan stops at nWidth. Blank
    // fields are skipped and never become a choice.
    const int n = static_cast<int>(strnlen(pField, static_cast<size_t>(nWidth)));
    if (n == 0) continue;
    const Pending next = {pField, n, QVCodeSet::Hash(pField, n)};
    set.Prefetch(next.h);
    if (nPending < kAhead) {
      ring[(nHead + nPending++) % kAhead] = next;
      continue;
    }
    // The ring is full: the oldest code goes into the set and the new one takes its place. The
    // ninth code thus adds the first from ring[0], is stored there, and nHead moves to 1.
    set.AddHashed(ring[nHead].p, ring[nHead].n, ring[nHead].h);
    ring[nHead] = next;
    nHead = (nHead + 1) % kAhead;
  }
  // Adds what still waits, starting at the oldest, so that the record order holds to the end. With
  // fewer than kAhead codes this loop adds them all.
  for (int k = 0; k < nPending; ++k) {
    const Pending& q = ring[(nHead + k) % kAhead];
    set.AddHashed(q.p, q.n, q.h);
  }
}

// ---- the form base's code sets ------------------------------------------------------------

namespace {

// The two filters overlap: "I" drops type "M", while "M" drops "P" and "I", so an item of another
// type passes both. No filter, or an unknown one, keeps the item.
BOOL QVGridFormItemKept(const _item& r, LPCSTR pszFilter) {
  if (pszFilter == NULL) return TRUE;
  if (strcmp(pszFilter, "I") == 0) return strcmp(r.ITEMTYPE, "M") != 0;
  if (strcmp(pszFilter, "M") == 0) return strcmp(r.ITEMTYPE, "P") != 0 && strcmp(r.ITEMTYPE, "I") != 0;
  return TRUE;
}

// Unlike the item filters, these two split the table: a resource passes either "S" or "M", never
// both.
BOOL QVGridFormResourceKept(const _resource& r, LPCSTR pszFilter) {
  if (pszFilter == NULL) return TRUE;
  if (strcmp(pszFilter, "M") == 0) return strcmp(r.RESTYPE, "S") != 0;
  if (strcmp(pszFilter, "S") == 0) return strcmp(r.RESTYPE, "S") == 0;
  return TRUE;
}

// Fills a set from one text field of a shared table. The field's width N comes from its array
// type, so it follows the record's declaration. A missing or empty table still clears the set, or
// the old codes would stay on offer.
template <class T, size_t N>
void QVGridFormFill(QVCodeSet& set, const CQShmTable<T>* pTable, char (T::*field)[N],
                    BOOL (*pfnKeep)(const T&, LPCSTR), LPCSTR pszFilter) {
  if (pTable == NULL || pTable->GetCount() <= 0) {
    set.Clear();
    return;
  }
  const T* p0 = pTable->GetAt(0);
  // The field arrives as a member pointer, which offsetof cannot take, so its offset is measured
  // on the first record. The fill then steps by sizeof(T), which relies on the records lying one
  // after another.
  const int nOffset = static_cast<int>(reinterpret_cast<const BYTE*>(&(p0->*field)) - reinterpret_cast<const BYTE*>(p0));
  QVFillCodeSet(set, p0, pTable->GetCount(), static_cast<int>(sizeof(T)), nOffset, static_cast<int>(N),
                [pfnKeep, pszFilter](const void* pRec) { return pfnKeep(*static_cast<const T*>(pRec), pszFilter) != FALSE; });
}

}  // namespace

CQVelkm* CQGridForm::GetMaster() { return GetStore().pMaster; }

// Replaces the whole item set; without a master it ends up empty. Its codes point into the master
// table, so it has to be built again after that table changes.
void CQGridForm::BuildItemCodeSet(LPCSTR pszFilter) {
  CQVelkm* p = GetMaster();
  QVGridFormFill(m_codeSets[SET_ITEM], p != NULL ? &p->m_item : NULL, &_item::ITEMCODE, &QVGridFormItemKept, pszFilter);
}

// Reads the same item table by group code. Items that share a group yield one entry, placed where
// the group first occurs.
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
  // GetStore is asked only when a document exists; otherwise the empty store makes the lookup
  // below fall through to the default.
  const QVFormStore store = GetDocument() != NULL ? GetStore() : QVFormStore();
  void* pRec = NULL;
  if (store.pMasterKeys != NULL && store.pMasterKeys->Lookup(QVM_SCHEDULEPARAM, "COMBOLISTUPPERLMT", pRec) && pRec != NULL) {
    const _scheduleparam* p = static_cast<const _scheduleparam*>(pRec);
    const CString s = QVFieldString<CString>(p->DATA);
    char* pEnd = NULL;
    const long n = strtol(s, &pEnd, 10);
    // strtol leaves pEnd at the start when it finds no number, so "abc" keeps 1000 while "500"
    // gives 500.
    if (pEnd != static_cast<LPCSTR>(s)) m_nComboLimit = static_cast<int>(n);
  }
}

// ---- cell rules and jumps -----------------------------------------------------------------

CString QVFixedChoices(LPCSTR pszChoices) {
  // "value=text" lines become "value\ttext" lines of the tabbed combo box; a value without a
  // text shows itself, so that the cell never looks empty while it holds a value.
  CString strOut;
  // "0=No\n1=Yes" becomes "0\tNo\n1\tYes", and a line "5" becomes "5\t5". Only the first '='
  // splits, so a text may contain further ones.
  CString strIn(pszChoices);
  int nStart = 0;
  // The <= lets an empty last line through: an empty input gives one blank choice, as does a
  // newline at the end.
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

// Turns the form's rule table into column styles. The table ends at the entry with nCol 0, so it
// must have one. Rules for columns the model lacks are skipped.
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
      // Matches the lines QVFixedChoices builds: column 0 is the value the cell holds, column 1
      // the text it shows.
      style.SetUserAttribute(GX_IDS_UA_TABLIST_KEYCOL, "0").SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1");
      style.SetUserAttribute(GX_IDS_UA_TABLIST_SHOWALLCOLS, "1");
    }
    if (r->pszMin != NULL) style.SetUserAttribute(GX_IDS_UA_VALID_MIN, r->pszMin);
    if (r->pszMax != NULL) style.SetUserAttribute(GX_IDS_UA_VALID_MAX, r->pszMax);
    if (r->pszMessage != NULL) style.SetUserAttribute(GX_IDS_UA_VALID_MSG, r->pszMessage);
    // gxOverride writes just the attributes set in this style, so what the column had otherwise,
    // including from an earlier rule, remains.
    m_pGrid->SetStyleRange(CGXRange().SetCols(static_cast<DWORD>(r->nCol)), style, gxOverride, 0, GX_INVALIDATE);
  }
  m_pGrid->GetParam()->SetUndoEnabled(bUndo);
}

// The sets are rebuilt even before the grid has a window, so the lists are ready when it appears.
// With a window, the grid's cached objects go before the redraw, or cells could still draw from
// the old lists.
void CQGridForm::RefreshCodeLists() {
  BuildCodeLists();
  if (m_pGrid == NULL || m_pGrid->m_hWnd == NULL) return;
  m_pGrid->FreeObjectCache();
  m_pGrid->Redraw();
}

// The first rule whose title matches the column wins, so the order of the rules counts. The jump
// text comes from the resource if the rule names one, else from its literal, else it is empty.
// Without a match the jump command is cleared, so that none stays from the column before.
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

// The receiving side of QVFormSendEdited: TRUE when the hint reports edited data and its view id
// is in the list. Other hints, and an empty list, give FALSE.
BOOL CQGridForm::IsEditedHintFrom(LPARAM lHint, CObject* pHint, const UINT* pIds, int nIds) {
  const CQHint* pQ = QVHintOf(lHint, pHint);
  if (pQ == NULL || pQ->kind != HINT_DATA_EDITED) return FALSE;
  for (int i = 0; i < nIds; ++i)
    if (static_cast<UINT>(pQ->viewId) == pIds[i]) return TRUE;
  return FALSE;
}
