// GXSortInfo.h - the keys a grid sorts rows or columns by.
//
// Design note
//   A sort key names the column (when rows are sorted) or the row (when columns are sorted)
//   whose values decide the order, how they compare and in which direction. Callers fill
//   the key, the kind and the direction; the sort feature fills the working words while it
//   reads the keys.
//   Invariants:
//   1. A key record is 28 bytes: key, kind, descending, then four words that new records
//      receive as zeros (case-sensitive flag, the two detection flags, one spare word).
//   2. CGXSortInfoArray owns its buffer; records own nothing. Growing beyond the allocated
//      count allocates max(size, allocated + step), the step being the grow-by count, or
//      when that is 0 the current size / 8 kept within 4..1024. New records are zero.
#pragma once

#include <afx.h>

#include <string>

// How the values of one key compare.
enum GXSortKind {
  gxSortNumeric = 0,     // as numbers
  gxSortText = 1,        // by the locale's collation
  gxSortDateTime = 2,    // as dates and times
  gxSortNumericAbs = 3,  // as numbers, by their absolute value
  gxSortDetect = 4       // the sort decides from the values (date, number or text)
};

struct CGXSortKey {
  DWORD nRC;                // the key column (rows sorted) or key row (columns sorted)
  int sortType;             // GXSortKind
  BOOL bDescending;
  BOOL bCaseSensitive;      // text keys only
  BOOL bNumericCandidate;   // working flags of the kind detection
  BOOL bDateCandidate;
  DWORD dwReserved;
};
static_assert(sizeof(CGXSortKey) == 28, "a sort key record is 28 bytes");

class CGXSortInfoArray : public CObject {
public:
  CGXSortInfoArray() {}
  ~CGXSortInfoArray() override;
  CGXSortInfoArray(const CGXSortInfoArray&) = delete;
  CGXSortInfoArray& operator=(const CGXSortInfoArray&) = delete;

  INT_PTR GetSize() const { return m_nSize; }
  // Size 0 frees the buffer; nGrowBy -1 keeps the current grow-by count.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  CGXSortKey& operator[](INT_PTR i) { return m_pData[i]; }
  const CGXSortKey& operator[](INT_PTR i) const { return m_pData[i]; }
  CGXSortKey& ElementAt(INT_PTR i) { return m_pData[i]; }
  // Appends a key (the working words zero); answers its index.
  INT_PTR Add(DWORD nRC, int sortType, BOOL bDescending = FALSE, BOOL bCaseSensitive = FALSE);

  CGXSortKey* m_pData = NULL;
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  INT_PTR m_nGrowBy = 0;
};

// One row (or column) being sorted: the texts of its keys (one per key), their numbers once a
// key is numeric or a date, and its position in the range before the sort. The sort may turn
// each text key once into the locale's sort key (pSortKeys, one per key: bytes that compare
// as the texts collate), so comparing two lines does not collate their texts again.
struct CGXSortLine {
  CString* pTexts = NULL;
  std::string* pSortKeys = NULL;
  double* pValues = NULL;
  DWORD nPos = 0;
  const CGXSortInfoArray* pKeys = NULL;
};
