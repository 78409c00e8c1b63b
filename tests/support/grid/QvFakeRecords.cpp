// The fake record source and its browser window.
#include "QvFakeRecords.h"

#include <stdio.h>

#include "GXData.h"
#include "GXGridParam.h"

// Serves made-up records to a browser grid and takes its edits back. Text comes from the record
// number unless a committed write overrides it. An edit travels from the window's flush overrides
// into the pending fields, and Flush then commits them under one record number. With an unknown
// count, the window raises its highest known record in blocks as rows are asked for.
std::string CQvFakeRecordSource::ComputedField(DWORD n, int nField) {
  char sz[64];
  switch (nField) {
    case 0: snprintf(sz, sizeof(sz), "R%07lu", (unsigned long)n); break;                 // key text
    // On Windows the product wraps at 32 bits, from record 542363 on, but the text stays
    // repeatable. Record 13 gives 102947 % 100003, so "Item 2944".
    case 1: snprintf(sz, sizeof(sz), "Item %lu", (unsigned long)((n * 7919UL) % 100003UL)); break;
    case 2: snprintf(sz, sizeof(sz), "%lu", (unsigned long)((n * 48271UL) % 1000UL)); break;  // number
    case 3: snprintf(sz, sizeof(sz), "%.2f", (double)(n % 10000) / 4.0); break;
    case 4: {  // date-time: one record a minute from 2024/01/01 00:00:00
      // Months are counted as 28 days so that each date is valid: record 1501 gives 2024/01/02
      // 01:01:00 and record 40320 gives 2024/02/01 00:00:00. After 336 days the month is 01 again.
      const unsigned long m = n % (60UL * 24UL * 365UL);
      snprintf(sz, sizeof(sz), "2024/%02lu/%02lu %02lu:%02lu:00", 1 + (m / (60UL * 24UL * 28UL)) % 12,
               1 + (m / (60UL * 24UL)) % 28, (m / 60UL) % 24, m % 60UL);
      break;
    }
    case 5: snprintf(sz, sizeof(sz), "Res-%02lu", (unsigned long)(n % 37)); break;
    case 6: snprintf(sz, sizeof(sz), "%s", (n % 3) == 0 ? "A" : (n % 3) == 1 ? "B" : "C"); break;
    case 7: snprintf(sz, sizeof(sz), "%lu", (unsigned long)(n / 10)); break;
    case 8: snprintf(sz, sizeof(sz), "Note %lu", (unsigned long)(n % 97)); break;
    default: snprintf(sz, sizeof(sz), "<%lu bytes>", (unsigned long)(16 + n % 64)); break;  // binary
  }
  return sz;
}

std::string CQvFakeRecordSource::GetField(DWORD nRecord, int nField) const {
  // ComputedField has no range check and answers an unknown field with the binary text, so the
  // bounds are kept here.
  if (nRecord >= m_nRecords || nField < 0 || nField >= kFields) return std::string();
  auto it = m_written.find(nRecord);
  if (it != m_written.end()) {
    auto f = it->second.find(nField);
    if (f != it->second.end()) return f->second;
  }
  return ComputedField(nRecord, nField);
}

// The record number is ignored: the fields belong to whichever record the next Flush names. A
// field written twice keeps the later text.
void CQvFakeRecordSource::WriteField(DWORD, int nField, const std::string& s) { m_pending[nField] = s; }

BOOL CQvFakeRecordSource::Flush(DWORD nRecord, std::string& sError) {
  if (m_bFailNextFlush) {
    // The injected failure works once and drops the pending fields, leaving m_lastFlushed and
    // m_nFlushes as they were.
    m_bFailNextFlush = FALSE;
    m_pending.clear();
    sError = m_sFailText;
    return FALSE;
  }
  // A number past the end becomes the next free one: with 1000 records, flushing record 1005
  // stores record 1000.
  if (nRecord >= m_nRecords) nRecord = Append();
  m_lastFlushed.clear();
  for (auto& kv : m_pending) {
    m_written[nRecord][kv.first] = kv.second;
    m_lastFlushed.push_back(kv.first);
  }
  m_pending.clear();
  ++m_nFlushes;
  return TRUE;
}

BOOL CQvFakeBrowserWnd::CreateOn(CWnd* pParent, const CRect& rect, DWORD dwStyle) {
  if (!CreateBrowserWnd(dwStyle, rect, pParent, 1)) return FALSE;
  Initialize();
  GetParam()->GetData()->StoreColCount(CQvFakeRecordSource::kFields);
  GetParam()->GetData()->StoreRowCount(0);
  SetFrozenRows(0, 0, 0);
  RebuildPending();
  // A source of unknown size makes its first block of records known when it opens.
  OnTestRowColAvailable(1, 0);
  UpdateScrollbars(TRUE, FALSE);
  return TRUE;
}

DWORD CQvFakeBrowserWnd::GetRecordCount() { return m_pSource != NULL ? m_pSource->GetRecordCount() : 0; }

BOOL CQvFakeBrowserWnd::OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending) {
  const long nRecord = GetRecordIndex(nRow);
  const int nField = GetFieldIndex(nCol);
  if (nRow == 0 && nCol > 0) {
    char sz[16];
    snprintf(sz, sizeof(sz), "F%d", nField);
    style.SetValue(sz);
    return TRUE;
  }
  if (nRecord < 0 || nField < 0 || m_pSource == NULL) return FALSE;
  // Pending text goes before the range check, so a row beyond the source's records can still show
  // it.
  if (pszPending != NULL) {
    style.SetValue(pszPending);
    return TRUE;
  }
  // An unknown count reaches the browser as 0x7FFFFFFF, so the real end is tested here.
  if ((DWORD)nRecord >= m_pSource->GetRecords()) return FALSE;
  style.SetValue(m_pSource->GetField((DWORD)nRecord, nField).c_str());
  return TRUE;
}

void CQvFakeBrowserWnd::OnFlushCellValue(DWORD, DWORD nCol, LPCSTR pszValue) {
  const int nField = GetFieldIndex(nCol);
  if (nField >= 0 && nField < CQvFakeRecordSource::kFields) m_pSource->WriteField(0, nField, pszValue);
}

void CQvFakeBrowserWnd::OnFlushBinaryValue(DWORD, DWORD nCol, CObject*) {
  m_pSource->WriteField(0, GetFieldIndex(nCol), "<binary>");
}

BOOL CQvFakeBrowserWnd::OnFlushRecord(DWORD nRow, CString* pErrorText) {
  ++m_nFlushRecordCalls;
  // The source commits only after the base class agrees.
  if (!CGXBrowserGrid::OnFlushRecord(nRow, pErrorText)) return FALSE;
  std::string sError;
  const long nRecord = GetRecordIndex(nRow);
  if (m_pSource->Flush(nRecord < 0 ? 0 : (DWORD)nRecord, sError)) return TRUE;
  if (pErrorText != NULL) *pErrorText = sError.c_str();
  return FALSE;
}

// While the count is unknown the browser learns the records up to the asked row in blocks.
void CQvFakeBrowserWnd::OnTestRowColAvailable(DWORD nRow, DWORD) {
  CGXBrowseParam* p = GetBrowseParam();
  if (p == NULL || m_pSource == NULL || m_pSource->m_bKnownCount || nRow == 0) return;
  const DWORD nAll = m_pSource->GetRecords();
  const DWORD h = GetHeaderRows();
  // With one header row and a block of 100, row 250 wants 349 records, making 348 the highest
  // known.
  DWORD nWant = nRow == (DWORD)-2 ? nAll : std::min<DWORD>(nAll, (nRow > h ? nRow - h : 0) + m_nFetchBlock);
  if (nWant == 0) return;
  // The mark only rises, so asking for an earlier row forgets nothing.
  if (p->m_nHighestKnown == (DWORD)-1 || p->m_nHighestKnown + 1 < nWant) p->m_nHighestKnown = nWant - 1;
}
