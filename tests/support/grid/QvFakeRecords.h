// QvFakeRecords.h - a record source of N records computed from the record number, and a
// record browser window that shows it.
//
// Design note
//   Nothing is held per record until it is written: every field is computed from the record
//   number (text, number, date-time and one binary field among ten). Writes are kept in a
//   map by record and field; each flush records which fields it wrote, and a write failure
//   can be injected. The count can be known or unknown (the browser's 0x7FFFFFFF); with an
//   unknown count the browser learns records in blocks as rows are asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GXBrowserWnd.h"

class CQvFakeRecordSource {
public:
  enum { kFields = 10, kBinaryField = 9 };
  explicit CQvFakeRecordSource(DWORD nRecords = 1000000, BOOL bKnownCount = TRUE)
      : m_nRecords(nRecords), m_bKnownCount(bKnownCount) {}

  // The record count the browser sees: the count, or 0x7FFFFFFF while unknown.
  DWORD GetRecordCount() const { return m_bKnownCount ? m_nRecords : GX_BROWSE_UNKNOWN_COUNT; }
  DWORD GetRecords() const { return m_nRecords; }
  // The text of a field (0-based record and field); "" beyond the records.
  std::string GetField(DWORD nRecord, int nField) const;
  static std::string ComputedField(DWORD nRecord, int nField);
  static BOOL IsBinaryField(int nField) { return nField == kBinaryField; }

  // Writing back: fields are collected per record and committed by Flush.
  void WriteField(DWORD nRecord, int nField, const std::string& s);
  // Commits the written fields of a record; FALSE with the error when a failure is injected.
  BOOL Flush(DWORD nRecord, std::string& sError);
  // Appends a new record and answers its number.
  DWORD Append() { return m_nRecords++; }

  DWORD m_nRecords;
  BOOL m_bKnownCount;
  BOOL m_bFailNextFlush = FALSE;        // the next flush fails with m_sFailText
  std::string m_sFailText = "the record is locked by another user";
  std::vector<int> m_lastFlushed;      // fields of the last successful flush
  int m_nFlushes = 0;
  std::map<DWORD, std::map<int, std::string>> m_written;  // committed values
  std::map<int, std::string> m_pending;                    // written since the last flush
};

// A record browser over a fake source: one header row, the row header column, ten fields.
class CQvFakeBrowserWnd : public CGXBrowserWnd {
public:
  explicit CQvFakeBrowserWnd(CQvFakeRecordSource* pSource) : m_pSource(pSource) {}
  // Makes the window (a child of pParent) and binds it to the source.
  BOOL CreateOn(CWnd* pParent, const CRect& rect, DWORD dwStyle = WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);

  DWORD GetRecordCount() override;
  BOOL OnLoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, LPCSTR pszPending) override;
  void OnFlushCellValue(DWORD nRow, DWORD nCol, LPCSTR pszValue) override;
  void OnFlushBinaryValue(DWORD nRow, DWORD nCol, CObject* pObject) override;
  BOOL OnFlushRecord(DWORD nRow, CString* pErrorText) override;
  void OnTestRowColAvailable(DWORD nRow, DWORD nCol) override;
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }

  // The record a row shows (through the row index map), -1 for none.
  long RecordOfRow(DWORD nRow) { return GetRecordIndex(nRow); }

  CQvFakeRecordSource* m_pSource;
  DWORD m_nFetchBlock = 100;  // records learnt at once while the count is unknown
  int m_nFlushRecordCalls = 0;
};
