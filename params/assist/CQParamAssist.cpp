// CQParamAssist.cpp - building, reading and destroying the choice lists.
#include "CQParamAssist.h"

#include <stdlib.h>
#include <time.h>

#include "CQParamNode.h"
#include "QVParamChoiceTable.h"
#include "QVParamsRes.h"

namespace {

// One pointer for the whole program, not one per table: a clock set here affects each
// CQParamAssist built afterwards, while weekday texts already built stay as they are.
QVParamClockFn g_pfnParamClock = NULL;

// The "%a" names of Sunday..Saturday, taken from the next Sunday after today and the six
// days after it (a Sunday moves a whole week ahead).
void BuildWeekdayNames(CString names[7]) {
  __time64_t now = QVParamNow();
  struct tm today;
  // A time that cannot be converted is replaced by second 0 of 1970. The names depend only on
  // weekdays worked out from a valid date, so it does not matter which date the count starts from.
  if (_localtime64_s(&today, &now) != 0) {
    now = 0;
    _localtime64_s(&today, &now);
  }
  const int nWeekday = today.tm_wday + 1;  // Sunday = 1
  for (int i = 0; i < 7; i++) {
    struct tm day = today;
    // On a Wednesday tm_wday is 3 and nWeekday 4, so i = 0 adds 4 days (Sunday) and i = 6 adds 10
    // (Saturday). tm_mday may run past the end of the month; _mktime64 carries it into the next
    // month and also corrects tm_wday, which "%a" reads.
    day.tm_mday += 8 - nWeekday + i;
    day.tm_hour = 12;  // away from midnight, so a change of daylight saving cannot move the day
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    __time64_t t = _mktime64(&day);
    char buf[64] = "";
    if (t != -1) strftime(buf, sizeof(buf), "%a", &day);
    names[i] = buf;
  }
}

const char kBatchKey[] = "KP_BATCHKIKANSEL";

// The positions of KP_BATCHKIKANSEL: three always, 3..10 when its row allows 10.
const struct {
  UINT nTextId;
  int nValue;
} kBatchChoices[] = {
    {5760, 0},  // まとめなし
    {5761, 1},  // 計画開始～まとめ期間
    {5762, 2},  // 納期～まとめ期間
    {4431, 3},  // 仕様ｺｰﾄﾞ1
    {4432, 4},  {4433, 5}, {4434, 6}, {4435, 7}, {4436, 8}, {4437, 9},
    {4438, 10},  // 仕様ｺｰﾄﾞ8
};
const int kBatchShortCount = 3;
const int kBatchLongMax = 10;

}  // namespace

void QVParamSetClock(QVParamClockFn pfn) { g_pfnParamClock = pfn; }

__time64_t QVParamNow() { return g_pfnParamClock != NULL ? g_pfnParamClock() : _time64(NULL); }

// ---- CQValueName ----

CQValueName::~CQValueName() { DeleteTexts(); }

void CQValueName::SetAtGrow(int nPos, LPCSTR pszText) {
  if (nPos < 0) return;
  if (nPos < m_texts.GetSize()) delete static_cast<CString*>(m_texts[nPos]);
  // A NULL text is stored as an empty string, so a NULL pointer in the array means only that the
  // position was never set or was cleared by DeleteTexts.
  m_texts.SetAtGrow(nPos, new CString(pszText != NULL ? pszText : ""));
}

BOOL CQValueName::GetAt(int nPos, const CString*& pText) const {
  if (nPos < 0 || nPos > GetUpperBound()) return FALSE;
  pText = static_cast<const CString*>(m_texts[nPos]);
  return TRUE;
}

void CQValueName::DeleteTexts() {
  for (INT_PTR i = 0; i < m_texts.GetSize(); i++) {
    delete static_cast<CString*>(m_texts[i]);
    // Clearing the pointer matters because the destructor calls DeleteTexts again; without it a
    // list cleared earlier would have its strings deleted twice.
    m_texts[i] = NULL;
  }
}

// ---- CQValueData ----

void CQValueData::SetAtGrow(int nPos, int nValue) {
  if (nPos < 0) return;
  m_values.SetAtGrow(nPos, nValue);
}

BOOL CQValueData::GetAt(int nPos, int& nValue) const {
  if (nPos < 0 || nPos > GetUpperBound()) return FALSE;
  nValue = m_values[nPos];
  return TRUE;
}

// ---- CQParamAssist ----

CQParamAssist::CQParamAssist() : m_names(10), m_values(10) { BuildFixedLists(); }

CQParamAssist::~CQParamAssist() {
  while (!m_names.IsEmpty()) {
    // The start position is fetched anew on each pass because RemoveNameList has just removed
    // entries, after which an older POSITION can no longer be relied on.
    POSITION pos = m_names.GetStartPosition();
    CString strKey;
    void* p = NULL;
    m_names.GetNextAssoc(pos, strKey, p);
    CQValueName* pList = static_cast<CQValueName*>(p);
    RemoveNameList(pList);
    delete pList;  // its destructor deletes its strings
  }
  m_names.RemoveAll();
  while (!m_values.IsEmpty()) {
    POSITION pos = m_values.GetStartPosition();
    CString strKey;
    void* p = NULL;
    m_values.GetNextAssoc(pos, strKey, p);
    CQValueData* pList = static_cast<CQValueData*>(p);
    RemoveValueList(pList);
    delete pList;
  }
  m_values.RemoveAll();
}

// Only QVCHOICE_WEEKDAY reads pWeekdays, and there nTextId is a day index from 0 to 6 instead of a
// string id. A kind not named in the switch is treated as a plain string id.
CString CQParamAssist::ItemText(int nKind, UINT nTextId, UINT nTextId2, const char* pszLiteral,
                                const CString* pWeekdays) {
  switch (nKind) {
    case QVCHOICE_LITERAL:
      return CString(pszLiteral);
    case QVCHOICE_JOINED: {
      CString s = LoadMessageText(nTextId);
      s += ":";
      s += LoadMessageText(nTextId2);
      return s;
    }
    case QVCHOICE_WEEKDAY:
      return nTextId < 7 ? pWeekdays[nTextId] : CString();
    default:
      return LoadMessageText(nTextId);
  }
}

// SetAt overwrites a pointer already held for the key and does not delete the list it pointed at,
// so a caller that replaces a list must free the old one first, as BuildBatchPeriodChoices does.
void CQParamAssist::EnterList(LPCSTR pszKey, CQValueName* pNames, CQValueData* pValues) {
  if (pValues != NULL) m_values.SetAt(pszKey, pValues);
  m_names.SetAt(pszKey, pNames);
}

void CQParamAssist::BuildFixedLists() {
  CString weekdays[7];
  BuildWeekdayNames(weekdays);
  int nLists = 0;
  const QVChoiceList* pLists = QVChoiceLists(nLists);
  for (int l = 0; l < nLists; l++) {
    const QVChoiceList& list = pLists[l];
    CQValueName* pNames = new CQValueName;
    CQValueData* pValues = new CQValueData;
    // The maps hold pointers, so the keys can be entered while both lists are still empty; the
    // items filled in below are then seen through each of the list's keys.
    for (int k = 0; k < list.nKeys; k++) EnterList(list.ppszKeys[k], pNames, pValues);
    if (list.pszTextOnlyKey != NULL) EnterList(list.pszTextOnlyKey, pNames, NULL);
    for (int i = 0; i < list.Count(); i++) {
      const QVChoiceItem& item = list.Item(i);
      pNames->SetAtGrow(item.nPos, ItemText(item.nKind, item.nTextId, item.nTextId2, item.pszLiteral, weekdays));
      pValues->SetAtGrow(item.nPos, item.nValue);
    }
  }
}

void CQParamAssist::BuildBatchPeriodChoices(const CQParamMap& map) {
  // A list this call made before is replaced whole; the fixed table never holds this key.
  CQValueName* pOldNames = GetValueName(kBatchKey);
  CQValueData* pOldValues = GetValueData(kBatchKey);
  if (pOldNames != NULL) {
    RemoveNameList(pOldNames);
    delete pOldNames;
  }
  if (pOldValues != NULL) {
    RemoveValueList(pOldValues);
    delete pOldValues;
  }
  CQValueName* pNames = new CQValueName;
  CQValueData* pValues = new CQValueData;
  EnterList(kBatchKey, pNames, pValues);
  int nCount = kBatchShortCount;
  const CQParameter* pRow = map.Lookup(kBatchKey);
  if (pRow != NULL) {
    double dMin = 0, dMax = 0;
    pRow->GetRange(dMin, dMax);
    // Only a maximum of exactly 10 extends the list to all 11 entries; a maximum of 9, or no row
    // for the key, leaves 3. In both lengths the position equals the stored value, so
    // kBatchChoices has to stay in value order.
    if (dMax == kBatchLongMax) nCount = int(sizeof(kBatchChoices) / sizeof(kBatchChoices[0]));
  }
  for (int i = 0; i < nCount; i++) {
    pNames->SetAtGrow(i, LoadMessageText(kBatchChoices[i].nTextId));
    pValues->SetAtGrow(i, kBatchChoices[i].nValue);
  }
}

CQValueName* CQParamAssist::GetValueName(LPCSTR pszKey) const {
  void* p = NULL;
  return m_names.Lookup(pszKey != NULL ? pszKey : "", p) ? static_cast<CQValueName*>(p) : NULL;
}

CQValueData* CQParamAssist::GetValueData(LPCSTR pszKey) const {
  void* p = NULL;
  return m_values.Lookup(pszKey != NULL ? pszKey : "", p) ? static_cast<CQValueData*>(p) : NULL;
}

CString CQParamAssist::GetChoiceText(LPCSTR pszKey, int nPos) const {
  const CQValueName* pNames = GetValueName(pszKey);
  const CString* pText = NULL;
  if (pNames == NULL || !pNames->GetAt(nPos, pText) || pText == NULL) return CString();
  return *pText;
}

// Keys are collected first and removed afterwards, because removing an entry during the walk could
// invalidate the POSITION that GetNextAssoc needs next. Pointers are compared, not contents, so
// another list with equal texts stays.
void CQParamAssist::RemoveNameList(const CQValueName* pList) {
  CStringArray keys;
  for (POSITION pos = m_names.GetStartPosition(); pos != NULL;) {
    CString strKey;
    void* p = NULL;
    m_names.GetNextAssoc(pos, strKey, p);
    if (p == pList) keys.Add(strKey);
  }
  for (INT_PTR i = 0; i < keys.GetSize(); i++) m_names.RemoveKey(keys[i]);
}

void CQParamAssist::RemoveValueList(const CQValueData* pList) {
  CStringArray keys;
  for (POSITION pos = m_values.GetStartPosition(); pos != NULL;) {
    CString strKey;
    void* p = NULL;
    m_values.GetNextAssoc(pos, strKey, p);
    if (p == pList) keys.Add(strKey);
  }
  for (INT_PTR i = 0; i < keys.GetSize(); i++) m_values.RemoveKey(keys[i]);
}

int CQParamAssist::FindChoice(LPCSTR pszKey, LPCSTR pszStored, int nMin) const {
  const CQValueData* pValues = GetValueData(pszKey);
  if (pValues == NULL) return -1;
  const int nStored = atoi(pszStored != NULL ? pszStored : "");
  // Starting at nMin matters for lists whose first choice is position 1: their unset position 0
  // holds value 0, so a stored "0" gives position 0 with nMin 0 but -1 with nMin 1. Empty or
  // non-numeric text also reads as 0.
  for (int nPos = nMin < 0 ? 0 : nMin; nPos <= pValues->GetUpperBound(); nPos++) {
    int nValue = 0;
    if (pValues->GetAt(nPos, nValue) && nValue == nStored) return nPos;
  }
  return -1;
}

BOOL CQParamAssist::ChoiceValueText(LPCSTR pszKey, int nPos, CString& strValue) const {
  const CQValueData* pValues = GetValueData(pszKey);
  int nValue = 0;
  if (pValues == NULL || !pValues->GetAt(nPos, nValue)) return FALSE;
  strValue.Format("%d", nValue);
  return TRUE;
}

bool CQParamAssist::CheckInvariants() const {
  bool ok = true;
  CMapPtrToPtr namesOfValues;  // value list -> the text list its keys point at
  for (POSITION pos = m_values.GetStartPosition(); pos != NULL;) {
    CString strKey;
    void* pValues = NULL;
    m_values.GetNextAssoc(pos, strKey, pValues);
    // QV_CHECK stands before "&& ok" so that it still runs, and names its failure, after an
    // earlier check has failed.
    ok = QV_CHECK(pValues != NULL && "A1") && ok;
    void* pNames = NULL;
    ok = QV_CHECK(m_names.Lookup(strKey, pNames) && "A2") && ok;
    void* pSeen = NULL;
    if (namesOfValues.Lookup(pValues, pSeen))
      ok = QV_CHECK(pSeen == pNames && "A2") && ok;
    else
      namesOfValues.SetAt(pValues, pNames);
  }
  CMapPtrToPtr lists, strings;
  for (POSITION pos = m_names.GetStartPosition(); pos != NULL;) {
    CString strKey;
    void* p = NULL;
    m_names.GetNextAssoc(pos, strKey, p);
    ok = QV_CHECK(p != NULL && "A1") && ok;
    void* pDummy = NULL;
    // A list shared by several keys is walked once; walking it again would find its own strings
    // already in the map and fail A3 wrongly.
    if (p == NULL || lists.Lookup(p, pDummy)) continue;
    lists.SetAt(p, p);
    const CQValueName* pNames = static_cast<const CQValueName*>(p);
    for (int i = 0; i <= pNames->GetUpperBound(); i++) {
      const CString* pText = NULL;
      if (!pNames->GetAt(i, pText) || pText == NULL) continue;
      ok = QV_CHECK(!strings.Lookup((void*)pText, pDummy) && "A3") && ok;
      strings.SetAt((void*)pText, (void*)pText);
    }
  }
  return ok;
}
