// CQItemData.cpp - parsing label formats, following the token paths to their records and
// writing the fields.
#include "CQItemData.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "AfxDefs.h"
#include "CData2Str.h"
#include "QVFieldText.h"

namespace {

// The indexes the formatter makes on first use.
enum ItemDataIndex {
  // Turns a label format into text by following code links between tables. FormatText loads the
  // caller's records into the slots, lets ParseFormat cut the format into pieces and has
  // FormatToken write each token. FormatToken walks the token's path through FindRecord, where a
  // step reads the slot filled by an earlier step and fills its own, so the order of the path
  // matters. Lookup supplies the row numbers from indexes built on first use. Indexes keep row
  // numbers and slots keep pointers, so the tables must not move or change their keys while the
  // formatter is in use.
  IDIX_LOT, IDIX_PROCESS, IDIX_ITEM, IDIX_SPEC, IDIX_RESOURCE, IDIX_RESULT, IDIX_SELECTSPEC, IDIX_GAICYU, IDIX_CUSTOMER, IDIX_SUPPLY,
  IDIX_NAMEGROUP, IDIX_OUTSOURCING, IDIX_COUNT
};

// Key -> index of the first record in table order with that key.
template <class T, class F>
void ItemDataIndexOf(const QVItemDataTable<T>& t, F key, std::unordered_map<std::string, int>& map) {
  map.reserve(static_cast<size_t>(t.nCount > 0 ? t.nCount : 0));
  // emplace leaves an existing key alone, so for keys A, B, A the entry for A stays at row 0.
  for (int i = 0; i < t.nCount; ++i) map.emplace(key(t.pRows[i]), i);
}

template <class T>
const T* ItemDataRow(const QVItemDataTable<T>& t, int n) {
  // Turns the -1 of a failed Lookup into NULL, so the two calls can be nested without a test
  // between them.
  return n >= 0 && n < t.nCount ? &t.pRows[n] : NULL;
}

template <class T>
bool ItemDataInTable(const QVItemDataTable<T>& t, const void* p) {
  const T* r = static_cast<const T*>(p);
  // Tests only that the pointer lies within the rows; an empty table contains nothing.
  return t.nCount > 0 && r >= t.pRows && r < t.pRows + t.nCount;
}

}  // namespace

CQItemData::CQItemData(const QVItemDataTables& tables) : m_tables(tables) {
  m_indexes.resize(IDIX_COUNT);
  // m_slots has no initial value of its own, so it must be cleared before anything reads it.
  ClearCurrentRecords();
}

CQItemData::~CQItemData() {}

void CQItemData::ClearCurrentRecords() {
  for (const void*& p : m_slots) p = NULL;
}

void CQItemData::SetCurrentRecord(int nSlot, const void* pRecord) {
  // Numbers outside the slots, QVIDS_NONE (-1) among them, are ignored. FormatText overwrites the
  // JOB, ASSIGNRESOURCE and ORDER slots with its own arguments, so a record set here for those
  // does not last into it.
  if (nSlot >= 0 && nSlot < QVIDS_COUNT) m_slots[nSlot] = pRecord;
}

const void* CQItemData::CurrentRecord(int nSlot) const {
  return nSlot >= 0 && nSlot < QVIDS_COUNT ? m_slots[nSlot] : NULL;
}

void CQItemData::SetBase(const _job* pJob, const _assignresource* pAsr, const _order* pOrder) {
  // Slot and m_given are set together because CheckInvariants compares the two.
  m_slots[QVIDS_JOB] = m_given[0] = pJob;
  m_slots[QVIDS_ASSIGNRESOURCE] = m_given[1] = pAsr;
  m_slots[QVIDS_ORDER] = m_given[2] = pOrder;
}

int CQItemData::FormatText(int nContext, LPCSTR pszFormat, LPCSTR pszPattern, int* pnMatched, CString* pOut,
                           const _job* pJob, const _assignresource* pAsr, const _order* pOrder, int nKeep) {
  // With nKeep set, records found earlier or set by the caller stay in their slots and are reused,
  // even from one call to the next. A caller moving on to another job or order has to clear them
  // first.
  if (nKeep == 0) ClearCurrentRecords();
  SetBase(pJob, pAsr, pOrder);
  ParseFormat(nContext, pszFormat);
  int nResult = 1;
  CString strResult;
  for (const QVFormatPiece& piece : m_pieces) {
    if (piece.nKind == 0) {
      strResult += piece.strText;
      continue;
    }
    CString strField;
    nResult = FormatToken(piece, &strField);
    strResult += nResult == 1 ? strField : CString(" ");
    if (nKeep == 0) {
      // Different tokens share slots: ITEM can be reached from the job or the order, and SPEC
      // holds whichever of the eight codes was asked for last. Without this reset the next token
      // would take over the record of the one before.
      ClearCurrentRecords();
      SetBase(pJob, pAsr, pOrder);
    }
  }
  // The format spells these as a backslash and a letter. They are replaced in the finished text,
  // so the same two characters coming from a field are converted too, and the filter below sees
  // the converted text.
  strResult.Replace("\\t", "\t");
  strResult.Replace("\\r", "\r");
  strResult.Replace("\\n", "\n");
  if (pOut != NULL) *pOut = strResult;
  if (pnMatched != NULL) {
    const bool bPattern = pszPattern != NULL && pszPattern[0] != 0;
    *pnMatched = !bPattern ? 1 : strResult.IsEmpty() ? 0 : MatchPattern(pszPattern, strResult);
  }
  return nResult;
}

void CQItemData::ParseFormat(int nContext, LPCSTR pszFormat) {
  m_pieces.clear();
  const CString strFormat = pszFormat != NULL ? pszFormat : "";
  const int nLen = strFormat.GetLength();
  const QVItemToken* pTable = TokenTable();
  const int nRows = TokenCount();
  int nLiteral = 0;  // start of the literal text not yet given a piece
  int i = 0;
  // A token needs four characters, so a shorter rest such as "%IC" is never compared and ends up
  // in the closing literal. This bound also keeps memcmp inside the string.
  while (i + 4 <= nLen) {
    const char ch = strFormat[i];
    int nRow = -1;
    if (ch == '%' || ch == '$') {
      for (int r = 0; r < nRows && nRow < 0; ++r)
        if ((pTable[r].nContext & nContext) != 0 && memcmp(pTable[r].szToken, static_cast<LPCSTR>(strFormat) + i, 4) == 0)
          nRow = r;
    }
    if (nRow < 0) {
      // A lead byte of CP932 takes its trail byte along, so a trail byte is never read as "%".
      i += (static_cast<unsigned char>(ch) >= 0x81 && static_cast<unsigned char>(ch) <= 0x9F) ||
                   (static_cast<unsigned char>(ch) >= 0xE0 && static_cast<unsigned char>(ch) <= 0xFC)
               ? 2
               : 1;
      continue;
    }
    // Text since the last token goes out before the new token, keeping the pieces in format order.
    // In "%ICD %INM", with both tokens known, the second match at i = 5 finds nLiteral = 4 and
    // first stores the single blank.
    if (i > nLiteral) {
      QVFormatPiece lit;
      lit.strText = strFormat.Mid(nLiteral, i - nLiteral);
      m_pieces.push_back(lit);
    }
    QVFormatPiece tok;
    tok.nKind = 1;
    tok.nRow = nRow;
    tok.strText = strFormat.Mid(i, 4);
    m_pieces.push_back(tok);
    i += 4;
    nLiteral = i;
  }
  // What follows the last token, or the whole format when no token was found.
  if (nLiteral < nLen) {
    QVFormatPiece lit;
    lit.strText = strFormat.Mid(nLiteral);
    m_pieces.push_back(lit);
  }
}

int CQItemData::FormatToken(const QVFormatPiece& piece, CString* pOut) {
  if (pOut != NULL) pOut->Empty();
  // Refuses literal pieces and row numbers outside the token table, since the piece may come from
  // any caller.
  if (piece.nKind != 1 || piece.nRow < 0 || piece.nRow >= TokenCount()) return 0;
  const QVItemToken& row = TokenTable()[piece.nRow];
  int names[5];
  int nNames = 0;
  for (int p : row.path)
    if (p != QVIDS_NONE) names[nNames++] = p;
  // The selector is itself a table to find, and comes last: path ASSIGNRESOURCE, RESOURCE with
  // selector QVIDS_GAICYU visits those two and then GAICYU.
  if (row.nSelector != QVIDS_NONE) names[nNames++] = row.nSelector;
  for (int n = 0; n < nNames; ++n) {
    const int nPrev = n == 0 ? QVIDS_NONE : names[n - 1];
    // The first step starts from a base record, so it has neither a previous table nor a selector.
    const int nSel = n == 0 ? QVIDS_NONE : row.nSelector;
    if (!FindRecord(piece, names[n], nPrev, nSel)) return 0;
  }
  const char* pRec = static_cast<const char*>(m_slots[row.nSlot]);
  // The field's slot is named separately from the path, so a completed walk alone does not prove
  // that it is filled.
  if (pRec == NULL) return 0;
  const char* pField = pRec + row.nOffset;
  CString str;
  switch (row.nForm) {
    case QVIDF_TEXT: {
      char sz[128] = {};
      // The field may fill its width without a terminator. Copying at most 127 bytes into the
      // zeroed buffer of 128 always leaves one, so longer fields are cut.
      memcpy(sz, pField, static_cast<size_t>(row.nWidth < 127 ? row.nWidth : 127));
      str = sz;
      break;
    }
    case QVIDF_INTEGER: {
      int v = 0;
      // Copied bytewise because the field is known only by its offset, not by a typed member.
      memcpy(&v, pField, sizeof v);
      str.Format("%d", v);
      // This token alone is prefixed with the job's lot code: lot code L01 and number 3 give
      // "L01:3". Without a job the number stands alone.
      if (memcmp(row.szToken, "$LNO", 4) == 0 && m_slots[QVIDS_JOB] != NULL) {
        const _job* pJob = static_cast<const _job*>(m_slots[QVIDS_JOB]);
        str = CString(QVFieldString(pJob->LOTCODE).c_str()) + ":" + str;
      }
      break;
    }
    case QVIDF_REAL: {
      double v = 0;
      memcpy(&v, pField, sizeof v);
      str.Format("%.2f", v);
      break;
    }
    case QVIDF_TIME: {
      __time64_t v = 0;
      memcpy(&v, pField, sizeof v);
      // Zero and negative times are all written as time 0 in local time, not as a blank.
      if (v <= 0) v = 0;
      struct tm t;
      char sz[64] = {};
      // If the conversion fails, sz stays empty and the token still counts as formatted.
      if (_localtime64_s(&t, &v) == 0) strftime(sz, sizeof sz, "%Y/%m/%d %H:%M:%S", &t);
      str = sz;
      break;
    }
    default: break;
  }
  if (pOut != NULL) *pOut = str;
  return 1;
}

int CQItemData::Lookup(int nIndex, LPCSTR pszKey) {
  // A reference to the stored pointer, so that the reset below fills m_indexes itself and the
  // index is built only once.
  std::unique_ptr<std::unordered_map<std::string, int>>& p = m_indexes[static_cast<size_t>(nIndex)];
  if (!p) {
    p.reset(new std::unordered_map<std::string, int>);
    std::unordered_map<std::string, int>& m = *p;
    const QVItemDataTables& t = m_tables;
    switch (nIndex) {
      case IDIX_LOT:
        // Code and number are joined by '$', as in "A$12". FindRecord builds its lot key the same
        // way, and the two must change together.
        ItemDataIndexOf(t.lot, [](const _lot& r) { return QVFieldString(r.LOTCODE) + '$' + std::to_string(r.LOTNUMBER); }, m);
        break;
      case IDIX_PROCESS: ItemDataIndexOf(t.process, [](const _process& r) { return QVFieldString(r.PROCESSCODE); }, m); break;
      case IDIX_ITEM: ItemDataIndexOf(t.item, [](const _item& r) { return QVFieldString(r.ITEMCODE); }, m); break;
      case IDIX_SPEC: ItemDataIndexOf(t.spec, [](const _spec& r) { return QVFieldString(r.SPECCODE); }, m); break;
      case IDIX_RESOURCE: ItemDataIndexOf(t.resource, [](const _resource& r) { return QVFieldString(r.RESCODE); }, m); break;
      case IDIX_RESULT: ItemDataIndexOf(t.result, [](const _result& r) { return QVFieldString(r.JOBCODE); }, m); break;
      case IDIX_SELECTSPEC:
        ItemDataIndexOf(t.selectspec, [](const _selectspec& r) { return QVFieldString(r.RESSPECGROUPCODE); }, m);
        break;
      case IDIX_GAICYU: ItemDataIndexOf(t.gaicyu, [](const _gaicyu& r) { return QVFieldString(r.RESCODE); }, m); break;
      case IDIX_CUSTOMER: ItemDataIndexOf(t.customer, [](const _customer& r) { return QVFieldString(r.CUSTOMERCODE); }, m); break;
      case IDIX_SUPPLY: ItemDataIndexOf(t.supply, [](const _supply& r) { return QVFieldString(r.DELIVERCODE); }, m); break;
      case IDIX_NAMEGROUP:
        ItemDataIndexOf(t.namegroup, [](const _namegroup& r) { return QVFieldString(r.NAMEGROUPCODE); }, m);
        break;
      case IDIX_OUTSOURCING:
        // The last outsourcing row of each job.
        for (int i = 0; i < t.assignresource.nCount; ++i)
          if (t.assignresource.pRows[i].RESTYPE[0] == 'E') m[QVFieldString(t.assignresource.pRows[i].JOBCODE)] = i;
        break;
      default: break;
    }
  }
  // A null key is searched as an empty text, which can match a row whose key field is empty.
  auto it = p->find(pszKey != NULL ? pszKey : "");
  return it != p->end() ? it->second : -1;
}

const _assignresource* CQItemData::OutsourcingRow() {
  const _assignresource* pAsr = static_cast<const _assignresource*>(m_slots[QVIDS_ASSIGNRESOURCE]);
  if (pAsr == NULL) return NULL;
  // Goes from the given row to its job's row with RESTYPE 'E', which may be a different row of the
  // same table.
  return ItemDataRow(m_tables.assignresource, Lookup(IDIX_OUTSOURCING, QVFieldString(pAsr->JOBCODE).c_str()));
}

int CQItemData::FindRecord(const QVFormatPiece& piece, int nTable, int nPrevious, int nSelector) {
  // An unknown table borrows the JOB slot only so that the reference is valid; the switch then
  // answers 0 without writing to it.
  const void*& slot = m_slots[nTable >= 0 && nTable < QVIDS_COUNT ? nTable : QVIDS_JOB];
  // Read on entry, these are the records left by earlier steps of the path or kept from before.
  const _job* pJob = static_cast<const _job*>(m_slots[QVIDS_JOB]);
  const _order* pOrder = static_cast<const _order*>(m_slots[QVIDS_ORDER]);
  const _item* pItem = static_cast<const _item*>(m_slots[QVIDS_ITEM]);
  const QVItemDataTables& t = m_tables;
  switch (nTable) {
    // Base records come from the caller alone; they are never looked up.
    case QVIDS_JOB:
    case QVIDS_ORDER:
    case QVIDS_ASSIGNRESOURCE: return slot != NULL;
    case QVIDS_LOT:
      // The job is required even when a lot is already in its slot.
      if (pJob == NULL) return 0;
      if (slot != NULL) return 1;
      slot = ItemDataRow(t.lot, Lookup(IDIX_LOT, (QVFieldString(pJob->LOTCODE) + '$' + std::to_string(pJob->LOTNUMBER)).c_str()));
      return slot != NULL;
    case QVIDS_PROCESS:
      if (slot != NULL) return 1;
      if (pJob == NULL) return 0;
      slot = ItemDataRow(t.process, Lookup(IDIX_PROCESS, QVFieldString(pJob->PROCESSCODE).c_str()));
      return slot != NULL;
    case QVIDS_ITEM:
      // The same slot serves two links. Coming from the order, an item already present is reused;
      // coming from the job, it is looked up again and replaces whatever the slot held.
      if (nPrevious == QVIDS_ORDER) {
        if (slot != NULL) return 1;
        if (pOrder == NULL) return 0;
        slot = ItemDataRow(t.item, Lookup(IDIX_ITEM, QVFieldString(pOrder->ITEMCODE).c_str()));
        return slot != NULL;
      }
      if (nPrevious == QVIDS_JOB) {
        if (pJob == NULL) return 0;
        slot = ItemDataRow(t.item, Lookup(IDIX_ITEM, QVFieldString(pJob->ITEMCODE).c_str()));
        return slot != NULL;
      }
      return 0;
    case QVIDS_SPEC: {
      // The token's fourth character picks one of eight spec codes: '3' - '1' = 2 is the third.
      // Other characters fall outside 0 to 7 and are refused below.
      const int k = piece.strText.GetLength() >= 4 ? piece.strText[3] - '1' : -1;
      if (nPrevious == QVIDS_ITEM) {
        if (pItem == NULL) return 0;
        // A spec already in the slot is returned without looking at k, so asking for a different
        // code needs the slot cleared first.
        if (slot != NULL) return 1;
        if (k < 0 || k > 7) return 0;
        // Steps k field widths on from SPECCODE1, which relies on the eight code fields being of
        // equal size and adjacent in the record.
        const char* pCode = pItem->SPECCODE1 + k * static_cast<int>(sizeof pItem->SPECCODE1);
        slot = ItemDataRow(t.spec, Lookup(IDIX_SPEC, QVFieldString(pCode, sizeof pItem->SPECCODE1).c_str()));
        return slot != NULL;
      }
      if (nPrevious == QVIDS_SELECTSPEC) {
        const _selectspec* pSel = static_cast<const _selectspec*>(m_slots[QVIDS_SELECTSPEC]);
        if (pSel == NULL) return 0;
        if (slot != NULL) return 1;
        if (k < 0 || k > 7) return 0;
        const char* pCode = pSel->SPECCODE1 + k * static_cast<int>(sizeof pSel->SPECCODE1);
        // The width is passed along because a plain pointer no longer carries the size of the
        // field.
        slot = ItemDataRow(t.spec, Lookup(IDIX_SPEC, QVFieldString(pCode, sizeof pSel->SPECCODE1).c_str()));
        return slot != NULL;
      }
      return 0;
    }
    case QVIDS_RESOURCE: {
      const _assignresource* pKey = static_cast<const _assignresource*>(m_slots[QVIDS_ASSIGNRESOURCE]);
      if (pKey == NULL) return 0;
      // For the outsourcing resource the key comes from the job's 'E' row instead of the row the
      // caller gave.
      if (nSelector == QVIDS_GAICYU) {
        pKey = OutsourcingRow();
        if (pKey == NULL) return 0;
      }
      if (slot != NULL) return 1;
      slot = ItemDataRow(t.resource, Lookup(IDIX_RESOURCE, QVFieldString(pKey->RESCODE).c_str()));
      return slot != NULL;
    }
    case QVIDS_RESULT:
      if (slot != NULL) return 1;
      if (pJob == NULL) return 0;
      slot = ItemDataRow(t.result, Lookup(IDIX_RESULT, QVFieldString(pJob->JOBCODE).c_str()));
      return slot != NULL;
    case QVIDS_SELECTSPEC: {
      if (slot != NULL) return 1;
      const _resource* pRes = static_cast<const _resource*>(m_slots[QVIDS_RESOURCE]);
      // The resource must have been found earlier on the path; this step does not fetch it.
      if (pRes == NULL) return 0;
      slot = ItemDataRow(t.selectspec, Lookup(IDIX_SELECTSPEC, QVFieldString(pRes->RESSPECGROUPCODE).c_str()));
      return slot != NULL;
    }
    case QVIDS_GAICYU: {
      if (m_slots[QVIDS_ASSIGNRESOURCE] == NULL) return 0;
      if (slot != NULL) return 1;
      const _assignresource* pRow = OutsourcingRow();
      if (pRow == NULL) return 0;
      slot = ItemDataRow(t.gaicyu, Lookup(IDIX_GAICYU, QVFieldString(pRow->RESCODE).c_str()));
      return slot != NULL;
    }
    case QVIDS_CUSTOMER:
      if (pOrder == NULL) return 0;
      if (slot != NULL) return 1;
      slot = ItemDataRow(t.customer, Lookup(IDIX_CUSTOMER, QVFieldString(pOrder->CUSTOMERCODE).c_str()));
      return slot != NULL;
    case QVIDS_SUPPLY: {
      const _customer* pCust = static_cast<const _customer*>(m_slots[QVIDS_CUSTOMER]);
      if (pCust == NULL) return 0;
      if (slot != NULL) return 1;
      slot = ItemDataRow(t.supply, Lookup(IDIX_SUPPLY, QVFieldString(pCust->DELIVERCODE).c_str()));
      return slot != NULL;
    }
    case QVIDS_NAMEGROUP:
      if (slot != NULL) return 1;
      if (pItem == NULL) return 0;
      // The item's SPECGROUPCODE is matched against the table's NAMEGROUPCODE; the two fields hold
      // the same code under different names.
      slot = ItemDataRow(t.namegroup, Lookup(IDIX_NAMEGROUP, QVFieldString(pItem->SPECGROUPCODE).c_str()));
      return slot != NULL;
    default: return 0;
  }
}

int CQItemData::MatchPattern(LPCSTR pszPattern, LPCSTR pszText) {
  // An empty pattern accepts everything here, before the wildcard comparison is reached.
  if (pszPattern == NULL || pszPattern[0] == 0) return 1;
  return MatchWildcard(pszPattern, pszText != NULL ? pszText : "") ? 1 : 0;
}

bool CQItemData::CheckInvariants() const {
  bool bOk = true;
  // D1
  for (const QVFormatPiece& p : m_pieces) {
    if (p.nKind == 0) {
      // ParseFormat stores a literal only when it has at least one character, so an empty one
      // breaks the rule.
      bOk &= QV_CHECK(p.nRow == -1 && !p.strText.IsEmpty());
    } else {
      bOk &= QV_CHECK(p.nRow >= 0 && p.nRow < TokenCount());
      // The range is tested again because a failed check above does not by itself prevent the
      // table access.
      if (p.nRow >= 0 && p.nRow < TokenCount()) bOk &= QV_CHECK(p.strText == CString(TokenTable()[p.nRow].szToken));
    }
  }
  // D2
  const QVItemDataTables& t = m_tables;
  auto inOrGiven = [&](int nSlot, bool bInTable) {
    const void* p = m_slots[nSlot];
    return p == NULL || bInTable || (nSlot <= QVIDS_ORDER && p == m_given[nSlot]);
  };
  bOk &= QV_CHECK(inOrGiven(QVIDS_LOT, ItemDataInTable(t.lot, m_slots[QVIDS_LOT])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_PROCESS, ItemDataInTable(t.process, m_slots[QVIDS_PROCESS])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_SPEC, ItemDataInTable(t.spec, m_slots[QVIDS_SPEC])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_RESOURCE, ItemDataInTable(t.resource, m_slots[QVIDS_RESOURCE])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_RESULT, ItemDataInTable(t.result, m_slots[QVIDS_RESULT])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_CUSTOMER, ItemDataInTable(t.customer, m_slots[QVIDS_CUSTOMER])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_SUPPLY, ItemDataInTable(t.supply, m_slots[QVIDS_SUPPLY])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_GAICYU, ItemDataInTable(t.gaicyu, m_slots[QVIDS_GAICYU])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_SELECTSPEC, ItemDataInTable(t.selectspec, m_slots[QVIDS_SELECTSPEC])));
  bOk &= QV_CHECK(inOrGiven(QVIDS_NAMEGROUP, ItemDataInTable(t.namegroup, m_slots[QVIDS_NAMEGROUP])));
  // Slots 0 to 2 are the base records: each is cleared or still the very pointer that SetBase
  // stored.
  for (int s = 0; s < 3; ++s) bOk &= QV_CHECK(m_slots[s] == NULL || m_slots[s] == m_given[s]);
  return bOk;
}
