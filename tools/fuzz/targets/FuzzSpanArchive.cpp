// Target "spanarchive": the stored spans of floating and merged cells, a span table pair
// followed by a delayed-range pool, as the parameter record carries them.
#include "QvFuzz.h"

#include <afx.h>

#include "GXPools.h"

namespace {

std::vector<BYTE> SpanArchiveStore(CGXSpanCellPool& spans, CGXDelayedRangePool& ranges) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    spans.Serialize(ar);
    ranges.Serialize(ar);
    ar.Close();
  }
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

BOOL SpanArchiveLoad(const BYTE* d, size_t n, CGXSpanCellPool& spans, CGXDelayedRangePool& ranges) {
  try {
    CMemFile f(const_cast<BYTE*>(d), (UINT)n);
    CArchive ar(&f, CArchive::load);
    spans.Serialize(ar);
    ranges.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  CGXSpanCellPool spans;
  spans.SetSpanCellsRowCol(2, 1, 3, 4, TRUE);
  spans.SetSpanCellsRowCol(7, 0, 7, 2, TRUE);
  CGXDelayedRangePool ranges;
  ranges.AddRange(CGXRange(1, 1, 50, 9));
  ranges.AddRange(CGXRange(80, 1, 90, 9));
  CDWordArray a, b;
  ranges.GetRowsToEvaluate(CGXRange(10, 1, 12, 9), a, b);
  std::vector<BYTE> v = SpanArchiveStore(spans, ranges);
  seeds.push_back(QvFuzzBytes(v.begin(), v.end()));
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  CGXSpanCellPool spans;
  CGXDelayedRangePool ranges;
  if (!SpanArchiveLoad(d, n, spans, ranges)) return QVFUZZ_OK;
  // What was accepted is used: spans looked up, ranges evaluated, and it stores and reads
  // back to the same bytes.
  CGXRange r(3, 2, 3, 2);
  spans.GetSpanCellsRowCol(3, 2, r);
  std::vector<BYTE> once = SpanArchiveStore(spans, ranges);
  CGXSpanCellPool spans2;
  CGXDelayedRangePool ranges2;
  if (!SpanArchiveLoad(once.data(), once.size(), spans2, ranges2)) {
    why = "an accepted span archive did not read back after writing";
    return QVFUZZ_FAILED;
  }
  if (SpanArchiveStore(spans2, ranges2) != once) {
    why = "an accepted span archive wrote different bytes after a round trip";
    return QVFUZZ_FAILED;
  }
  CDWordArray a, b;
  ranges.GetRowsToEvaluate(CGXRange(0, 0, 200, 40), a, b);
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(spanarchive, "spanarchive", "grid/features/tests/fixtures", Seeds, Run);
