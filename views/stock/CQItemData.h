// CQItemData.h - the record-field label formatter: a label format such as "%ICD %INM" becomes
// the display text of one plan object. The format is split into literal text and
// four-character field tokens; each token names a field of a table and the chain of code
// links (JOB > LOT, ORDER > ITEM > SPEC, ASSIGNRESOURCE > RESOURCE > SELECTSPEC, ...) that
// leads from the job, assigned-resource or order record the caller gives to the record that
// holds the field. The field is written as text, a whole number, a real number ("%.2f") or a
// local time ("%Y/%m/%d %H:%M:%S"). The finished text is also tested against a filter
// pattern in which "%" stands for any text and every other character for itself.
//
// Records are looked up through indexes made on first use over the tables the caller hands
// in; an index answers the first record in table order with the key, as a walk of the table
// from its start would. The formatter never changes a record.
//
// Invariants (CheckInvariants checks them with QV_CHECK):
//   D1. After ParseFormat the pieces, joined, give back the format: a literal piece holds its
//       text, a token piece its four characters and the index of a token row whose context
//       bits share a bit with the context word of the parse.
//   D2. Every current-record slot is null or points at a record of its table (or, for JOB,
//       ASSIGNRESOURCE and ORDER, at the record the caller gave).
#pragma once

#include <afx.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QVRecords.h"

// Context bits of a format: which base records the caller gives.
enum QVItemDataContext { QVID_RESOURCE = 1, QVID_ORDER = 2, QVID_JOB = 4 };

// One table the formatter may read: its records in table order.
template <class T>
struct QVItemDataTable {
  const T* pRows = NULL;
  int nCount = 0;
};

// The tables of the master and plan sets that token paths lead through.
struct QVItemDataTables {
  QVItemDataTable<_item> item;
  QVItemDataTable<_namegroup> namegroup;
  QVItemDataTable<_spec> spec;
  QVItemDataTable<_resource> resource;
  QVItemDataTable<_selectspec> selectspec;
  QVItemDataTable<_gaicyu> gaicyu;
  QVItemDataTable<_process> process;
  QVItemDataTable<_customer> customer;
  QVItemDataTable<_supply> supply;
  QVItemDataTable<_lot> lot;
  QVItemDataTable<_result> result;
  QVItemDataTable<_assignresource> assignresource;
};

// The tables a token path names (also the current-record slots).
enum QVItemDataSlot {
  QVIDS_NONE = -1,
  QVIDS_JOB = 0, QVIDS_ASSIGNRESOURCE, QVIDS_ORDER, QVIDS_ITEM, QVIDS_NAMEGROUP, QVIDS_SPEC, QVIDS_RESOURCE,
  QVIDS_SELECTSPEC, QVIDS_GAICYU, QVIDS_PROCESS, QVIDS_CUSTOMER, QVIDS_SUPPLY, QVIDS_LOT, QVIDS_RESULT,
  QVIDS_COUNT
};

// Forms of a field's text.
enum QVItemDataForm { QVIDF_TEXT = 0, QVIDF_INTEGER = 1, QVIDF_REAL = 2, QVIDF_TIME = 3 };

// One row of the token table.
struct QVItemToken {
  char szToken[5];
  int nSlot;          // the table (slot) whose record holds the field
  int nOffset;        // the field's offset in that record
  int nWidth;         // the field's width in bytes
  int nForm;          // QVItemDataForm
  int path[4];        // the link path from the base record (QVIDS_NONE where not needed)
  int nSelector;      // QVIDS_GAICYU on the outsourcing resource's row, else QVIDS_NONE
  int nContext;       // QVItemDataContext bits
};

// A piece of a parsed format: literal text or a token.
struct QVFormatPiece {
  int nKind = 0;      // 0 literal text, 1 token
  int nRow = -1;      // token row, -1 for literal text
  CString strText;    // the literal text or the token's four characters
};

class CQItemData {
public:
  explicit CQItemData(const QVItemDataTables& tables);
  virtual ~CQItemData();
  CQItemData(const CQItemData&) = delete;
  CQItemData& operator=(const CQItemData&) = delete;

  // The token table (rows of one family in order; the first row of a token whose context
  // bits meet the caller's word wins).
  static const QVItemToken* TokenTable();
  static int TokenCount();

  void ClearCurrentRecords();
  // The caller's record of a table for the tokens that follow (used with bKeep set).
  void SetCurrentRecord(int nSlot, const void* pRecord);
  const void* CurrentRecord(int nSlot) const;

  // The display text of the format for the given base records (any may be null). Returns 1
  // when no token was formatted, else the result of the last token (1 formatted, 0 a record
  // on its path was missing: the token printed as one blank). *pnMatched is the filter's
  // answer: 1 for an empty pattern, 0 for an empty text, else MatchPattern.
  int FormatText(int nContext, LPCSTR pszFormat, LPCSTR pszPattern, int* pnMatched, CString* pOut, const _job* pJob,
                 const _assignresource* pAsr, const _order* pOrder, int nKeep);
  void ParseFormat(int nContext, LPCSTR pszFormat);
  int FormatToken(const QVFormatPiece& piece, CString* pOut);
  int FindRecord(const QVFormatPiece& piece, int nTable, int nPrevious, int nSelector);
  // "%" stands for any text (also none), every other character for itself; an empty pattern
  // matches every text; line feeds in the text are ignored.
  static int MatchPattern(LPCSTR pszPattern, LPCSTR pszText);

  const std::vector<QVFormatPiece>& Pieces() const { return m_pieces; }
  bool CheckInvariants() const;

private:
  // The first record in table order whose key field equals the text; -1 when none.
  int Lookup(int nIndex, LPCSTR pszKey);
  const _assignresource* OutsourcingRow();
  void SetBase(const _job* pJob, const _assignresource* pAsr, const _order* pOrder);

  QVItemDataTables m_tables;
  std::vector<QVFormatPiece> m_pieces;
  const void* m_slots[QVIDS_COUNT];
  const void* m_given[3] = {NULL, NULL, NULL};  // the caller's JOB, ASSIGNRESOURCE, ORDER
  std::vector<std::unique_ptr<std::unordered_map<std::string, int>>> m_indexes;
};
