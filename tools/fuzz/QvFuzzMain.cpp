// qvfuzz: runs one registered target over inputs mutated deterministically from its seeds.
//   qvfuzz list                          names every target and its seed count
//   qvfuzz <target> <seed> <count> [dir] runs <count> inputs; failing inputs are saved in dir
// Prints "<n> inputs, <k> failures" and exits 1 when any input failed. A failed QV_CHECK in
// the code under test while it runs an input makes that input a failure. A crash or a hang
// (an input running longer than 20 s) ends the program at once with exit code 3 or 4 after
// saving the input.
#include "QvFuzz.h"

#include <windows.h>

#include "AfxDefs.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <thread>

#ifndef QV_SOURCE_ROOT
#define QV_SOURCE_ROOT "."
#endif

namespace {

std::vector<QvFuzzTarget>& Targets() {
  static std::vector<QvFuzzTarget> targets;
  return targets;
}

std::atomic<bool> g_overLimit{false};
std::atomic<size_t> g_largest{0};

// State the crash and hang handlers need to save the input that broke the parser.
const QvFuzzBytes* g_current = nullptr;
std::string g_saveName;
std::atomic<unsigned long long> g_tick{0};
std::atomic<bool> g_busy{false};

void SaveInput(const std::string& path, const QvFuzzBytes& b) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  }
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  std::printf("crash 0x%08lX on the input saved as %s\n", info->ExceptionRecord->ExceptionCode, g_saveName.c_str());
  if (g_current) SaveInput(g_saveName, *g_current);
  std::fflush(stdout);
  ExitProcess(3);
  return EXCEPTION_EXECUTE_HANDLER;
}

void Watchdog() {
  unsigned long long seen = ~0ull;
  int still = 0;
  for (;;) {
    Sleep(1000);
    const unsigned long long now = g_tick.load();
    if (g_busy.load() && now == seen) {
      if (++still >= 20) {
        std::printf("hang (over 20 s) on the input saved as %s\n", g_saveName.c_str());
        if (g_current) SaveInput(g_saveName, *g_current);
        std::fflush(stdout);
        ExitProcess(4);
      }
    } else {
      still = 0;
      seen = now;
    }
  }
}

// Unix absolute paths reach Windows programs through Wine's Z: drive.
std::string WindowsPath(const std::string& p) {
  std::string out = (!p.empty() && p[0] == '/') ? "Z:" + p : p;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

void ReadSeedFolder(const char* folder, std::vector<QvFuzzBytes>& seeds) {
  const std::string dir = WindowsPath(std::string(QV_SOURCE_ROOT) + "/" + folder);
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  std::sort(names.begin(), names.end());  // directory order is not the same everywhere
  for (const std::string& n : names) {
    FILE* f = std::fopen((dir + "\\" + n).c_str(), "rb");
    if (!f) continue;
    QvFuzzBytes b;
    unsigned char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + got);
    std::fclose(f);
    seeds.push_back(std::move(b));
  }
}

std::vector<QvFuzzBytes> Seeds(const QvFuzzTarget& t) {
  std::vector<QvFuzzBytes> seeds;
  if (t.seedFolder) ReadSeedFolder(t.seedFolder, seeds);
  if (t.makeSeeds) t.makeSeeds(seeds);
  if (seeds.empty()) seeds.push_back(QvFuzzBytes());
  return seeds;
}

const QvFuzzTarget* Find(const char* name) {
  for (const QvFuzzTarget& t : Targets())
    if (std::strcmp(t.name, name) == 0) return &t;
  return nullptr;
}

int List() {
  for (const QvFuzzTarget& t : Targets()) std::printf("%s\t%u seeds\n", t.name, unsigned(Seeds(t).size()));
  return 0;
}

// The first check that failed while the current input ran ("" when none). A target that
// tests a check's own answer installs its handler for the duration and puts this one back.
std::string g_checkFailure;

void OnCheckFailed(LPCSTR lpszCondition, LPCSTR lpszFileName, int nLine, void* /*pContext*/) {
  if (!g_checkFailure.empty()) return;
  g_checkFailure = std::string("check failed: ") + lpszCondition + " " + lpszFileName + "(" + std::to_string(nLine) +
                   ")";
}

// One input: the verdict, with escaping exceptions, oversized allocations and failed checks
// as failures.
bool RunOne(const QvFuzzTarget& t, const QvFuzzBytes& in, std::string& why) {
  g_overLimit = false;
  g_checkFailure.clear();
  QvFuzzVerdict v = QVFUZZ_FAILED;
  try {
    v = t.run(in.data(), in.size(), why);
  } catch (const std::exception& e) {
    why = std::string("exception escaped: ") + e.what();
    return false;
  } catch (...) {
    why = "exception escaped";
    return false;
  }
  if (g_overLimit) {
    why = "allocation over the limit (" + std::to_string(g_largest.load()) + " bytes)";
    return false;
  }
  if (!g_checkFailure.empty()) {
    why = v == QVFUZZ_OK ? g_checkFailure : why + "; " + g_checkFailure;
    return false;
  }
  return v == QVFUZZ_OK;
}

int Run(const QvFuzzTarget& t, unsigned long long seed, long count, const std::string& saveDir) {
  const std::vector<QvFuzzBytes> seeds = Seeds(t);
  QvFuzzMutator mut(seed);
  long failures = 0, n = 0;
  std::thread(Watchdog).detach();
  for (long i = 0; i < count; ++i, ++n) {
    // The seeds themselves go first, then mutations of seeds chosen in turn.
    QvFuzzBytes in = (size_t(i) < seeds.size()) ? seeds[i]
                                                 : mut.Mutate(seeds[mut.Below(seeds.size())], seeds[mut.Below(seeds.size())]);
    g_saveName = saveDir + "\\" + t.name + "-" + std::to_string(seed) + "-" + std::to_string(i) + ".bin";
    g_current = &in;
    g_busy = true;
    std::string why;
    const bool ok = RunOne(t, in, why);
    g_busy = false;
    ++g_tick;
    if (!ok) {
      ++failures;
      SaveInput(g_saveName, in);
      std::printf("input %ld failed: %s (saved as %s)\n", i, why.c_str(), g_saveName.c_str());
    }
  }
  g_current = nullptr;
  std::printf("%ld inputs, %ld failures\n", n, failures);
  return failures ? 1 : 0;
}

}  // namespace

bool QvFuzzRegister(const QvFuzzTarget& target) {
  Targets().push_back(target);
  return true;
}

// Every allocation passes here, so a parser that believes a hostile length is caught before
// the machine runs out of memory.
void* operator new(size_t size) {
  if (size > g_largest) g_largest = size;
  if (size > QVFUZZ_ALLOC_LIMIT) {
    g_overLimit = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(OnCrash);
  AfxSetCheckHandler(&OnCheckFailed, NULL);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc == 2 && std::strcmp(argv[1], "list") == 0) return List();
  if (argc < 4) {
    std::fprintf(stderr, "usage: qvfuzz list | qvfuzz <target> <seed> <count> [<save folder>]\n");
    return 2;
  }
  const QvFuzzTarget* t = Find(argv[1]);
  if (!t) {
    std::fprintf(stderr, "qvfuzz: no target \"%s\" (qvfuzz list names them)\n", argv[1]);
    return 2;
  }
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(argv[2], &end, 10);
  const long count = std::strtol(argv[3], nullptr, 10);
  if (!end || *end || count < 0) {
    std::fprintf(stderr, "qvfuzz: seed and count are decimal numbers\n");
    return 2;
  }
  return Run(*t, seed, count, argc > 4 ? WindowsPath(argv[4]) : std::string("."));
}

// Macros of this file end with it (the sources of a target are compiled together).
#undef QV_SOURCE_ROOT
