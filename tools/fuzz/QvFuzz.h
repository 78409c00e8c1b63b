// The project's one fuzz program: every parser of a stored or external format registers a
// target here. A target takes one input and answers whether the parser handled it soundly.
//
// Invariants the program checks for every input:
//   1. The parser returns (accepting or refusing the input); a crash, an escaping exception or
//      an allocation above the limit is a failure.
//   2. The run is deterministic: target, seed and count fix every input.
//
// Usage: qvfuzz list | qvfuzz <target> <seed> <count> [<save folder>]
#pragma once
#include <cstddef>
#include <string>
#include <vector>

typedef std::vector<unsigned char> QvFuzzBytes;

// Answer of a target for one input.
enum QvFuzzVerdict {
  QVFUZZ_OK = 0,      // accepted or refused cleanly
  QVFUZZ_FAILED = 1   // the parser broke an invariant the target checks
};

struct QvFuzzTarget {
  const char* name;
  // Seed folder relative to the source tree (may be null); every regular file in it is a seed.
  const char* seedFolder;
  // Seeds made by code (round-trip archives and the like); may be null.
  void (*makeSeeds)(std::vector<QvFuzzBytes>& seeds);
  // Runs the parser on one input. It catches the exceptions the parser documents as its way
  // of refusing input; anything else escaping counts as a failure.
  QvFuzzVerdict (*run)(const unsigned char* data, size_t size, std::string& why);
};

// Registers a target; used through QVFUZZ_TARGET at namespace scope of a target file.
bool QvFuzzRegister(const QvFuzzTarget& target);

#define QVFUZZ_TARGET(ident, name, seedFolder, makeSeeds, run) \
  static const bool qvfuzz_registered_##ident = QvFuzzRegister(QvFuzzTarget{name, seedFolder, makeSeeds, run})

// Deterministic mutation of one seed (exposed for the program's own tests).
class QvFuzzMutator {
 public:
  explicit QvFuzzMutator(unsigned long long seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  unsigned long long Next();
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
  // Applies 1 to 8 mutations; `other` is a second seed for splicing (may equal `in`).
  QvFuzzBytes Mutate(const QvFuzzBytes& in, const QvFuzzBytes& other);

 private:
  unsigned long long m_state;
};

// Largest single allocation a parser may ask for while the program runs an input.
const size_t QVFUZZ_ALLOC_LIMIT = size_t(256) << 20;
