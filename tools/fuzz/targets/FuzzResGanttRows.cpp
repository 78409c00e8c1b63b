// Target "resgantt_rows": what the resource Gantt reads of a stored resource and working-period
// row when it sizes and paints a row: the height factor text of RESERVE5 (five bytes, not
// necessarily terminated) over a default height, and the capacity lines of a working period
// whose TOTALQTY may be any double (NaN, infinite, huge). Checks: the height is 0 or 1..32767,
// and the lines lie inside the rectangle and are no more than its height.
#include "QvFuzz.h"

#include <string.h>

#include "QVResGanttPaint.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* factors[] = {"0.5", "0.001", "2.00", "9999", "-1", "abc"};
  for (const char* f : factors) {
    QvFuzzBytes b(5 + 4 + 8 + 8, 0);
    memcpy(b.data(), f, strnlen(f, 5));
    const int nDefault = 110;
    memcpy(b.data() + 5, &nDefault, 4);
    const double dCap = 3;
    memcpy(b.data() + 9, &dCap, 8);
    const int rc[2] = {5, 65};
    memcpy(b.data() + 17, rc, 8);
    seeds.push_back(b);
  }
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  unsigned char buf[25] = {};
  memcpy(buf, d, n < sizeof(buf) ? n : sizeof(buf));
  int nDefault;
  double dCapacity;
  int rc[2];
  memcpy(&nDefault, buf + 5, 4);
  memcpy(&dCapacity, buf + 9, 8);
  memcpy(rc, buf + 17, 8);
  // Row heights and bands come from the grid: keep them in a window's range.
  nDefault = nDefault % 20000;
  const int nTop = rc[0] % 20000, nBottom = nTop + (rc[1] % 2000 + 2000) % 2000;
  const int h = QVResFactorRowHeight(reinterpret_cast<const char*>(buf), 5, nDefault);
  if (h < 0 || h > 32767) {
    why = "row height out of range";
    return QVFUZZ_FAILED;
  }
  std::vector<int> ys;
  QVResCapacityLines(nTop, nBottom, dCapacity, ys);
  if (ys.size() > static_cast<size_t>(nBottom - nTop) + 1) {
    why = "more capacity lines than pixel rows";
    return QVFUZZ_FAILED;
  }
  for (int y : ys)
    if (y < nTop || y > nBottom) {
      why = "capacity line outside its rectangle";
      return QVFUZZ_FAILED;
    }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(resgantt_rows, "resgantt_rows", nullptr, Seeds, Run);
