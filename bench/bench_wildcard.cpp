// Wildcard match of the view filters over 100,000 and 1,000,000 codes, for a few patterns,
// on single-byte codes and on codes with double-byte characters; nanoseconds per code. The
// figures are for reading: a time per code that stays level between the sizes shows work
// linear in the codes (each figure is the best of five passes, as the machine is shared).
// Nothing is checked against a time.
#include <stdio.h>

#include <vector>

#include "BenchHost.h"
#include "CData2Str.h"

namespace {

// Codes back to back in fields of a fixed width, as the item codes lie in their table.
const size_t kCodeField = 33;

std::vector<char> MakeCodes(size_t n, const char* prefix) {
  std::vector<char> codes(n * kCodeField, '\0');
  unsigned x = 12345;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;  // spread the numbers so that no pattern meets them in order
    snprintf(&codes[i * kCodeField], kCodeField, "%s%c%08u-%c", prefix, 'A' + static_cast<char>(x >> 27),
             (x >> 3) % 100000000u, 'A' + static_cast<char>(i % 26));
  }
  return codes;
}

}  // namespace

int main() {
  // Patterns with their names as printed (the console need not show code page 932).
  const char* patterns[][2] = {{"ITEM-A%", "ITEM-A%"},
                               {"品目-A%", "<kanji>-A%"},
                               {"%A%B%", "%A%B%"},
                               {"%123%", "%123%"},
                               {"ITEM-Q00012345-Z", "ITEM-Q00012345-Z"}};
  const struct {
    const char* name;
    const char* prefix;
  } kinds[] = {{"single-byte", "ITEM-"}, {"double-byte", "品目-"}};
  printf("%-12s %-18s %10s %12s %10s\n", "codes", "pattern", "count", "matched", "ns/code");
  for (const auto& kind : kinds) {
    for (size_t n : {size_t(100000), size_t(1000000)}) {
      const std::vector<char> codes = MakeCodes(n, kind.prefix);
      for (const auto& pattern : patterns) {
        size_t matched = 0;
        double best = 0;
        for (int pass = 0; pass < 5; ++pass) {
          matched = 0;
          const double t0 = Now();
          for (size_t i = 0; i < n; ++i)
            if (MatchWildcard(pattern[0], &codes[i * kCodeField])) ++matched;
          const double t = Now() - t0;
          if (pass == 0 || t < best) best = t;
        }
        printf("%-12s %-18s %10lu %12lu %10.1f\n", kind.name, pattern[1], static_cast<unsigned long>(n),
               static_cast<unsigned long>(matched), best * 1e9 / static_cast<double>(n));
      }
    }
  }
  return 0;
}
