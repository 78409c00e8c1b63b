// Deterministic mutations: bit flips, interesting bytes and integers, insertions, deletions,
// duplicated runs, truncation and splicing. Sizes stay below a bound so no input itself grows
// without limit.
#include "QvFuzz.h"

#include <cstring>

namespace {
const size_t kMaxInput = size_t(1) << 20;

const unsigned char kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x5C, 0x81, 0x9F, 0xE0, 0xFC, ',', '"', '\n', '\r'};
const unsigned int kInts[] = {0u, 1u, 0x7Fu, 0x80u, 0xFFu, 0x7FFFu, 0x8000u, 0xFFFEu, 0xFFFFu, 0x10000u,
                              0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x40000000u};

void Put(QvFuzzBytes& b, size_t pos, unsigned int v, size_t width) {
  for (size_t i = 0; i < width && pos + i < b.size(); ++i) b[pos + i] = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

unsigned long long QvFuzzMutator::Next() {
  // splitmix64: small, fast and the same on every platform.
  unsigned long long z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

QvFuzzBytes QvFuzzMutator::Mutate(const QvFuzzBytes& in, const QvFuzzBytes& other) {
  QvFuzzBytes b(in);
  const size_t steps = 1 + Below(8);
  for (size_t s = 0; s < steps; ++s) {
    const size_t n = b.size();
    switch (Below(9)) {
      case 0:  // flip one bit
        if (n) b[Below(n)] ^= static_cast<unsigned char>(1u << Below(8));
        break;
      case 1:  // interesting byte
        if (n) b[Below(n)] = kBytes[Below(sizeof kBytes)];
        break;
      case 2: {  // interesting integer, 2 or 4 bytes little-endian
        if (n) Put(b, Below(n), kInts[Below(sizeof kInts / sizeof kInts[0])], Below(2) ? 4 : 2);
        break;
      }
      case 3: {  // insert random bytes
        if (n >= kMaxInput) break;
        const size_t at = Below(n + 1), len = 1 + Below(16);
        QvFuzzBytes ins(len);
        for (auto& c : ins) c = static_cast<unsigned char>(Next());
        b.insert(b.begin() + at, ins.begin(), ins.end());
        break;
      }
      case 4: {  // delete a run
        if (!n) break;
        const size_t at = Below(n), len = 1 + Below(n - at < 64 ? n - at : 64);
        b.erase(b.begin() + at, b.begin() + at + len);
        break;
      }
      case 5: {  // duplicate a run
        if (!n || n >= kMaxInput) break;
        const size_t at = Below(n), len = 1 + Below(n - at < 256 ? n - at : 256);
        QvFuzzBytes run(b.begin() + at, b.begin() + at + len);
        b.insert(b.begin() + Below(n + 1), run.begin(), run.end());
        break;
      }
      case 6:  // truncate
        if (n) b.resize(Below(n));
        break;
      case 7: {  // splice the tail of the other seed
        if (other.empty()) break;
        const size_t cut = Below(n + 1), from = Below(other.size());
        b.resize(cut);
        b.insert(b.end(), other.begin() + from, other.end());
        if (b.size() > kMaxInput) b.resize(kMaxInput);
        break;
      }
      default:  // random byte
        if (n) b[Below(n)] = static_cast<unsigned char>(Next());
        break;
    }
  }
  return b;
}
