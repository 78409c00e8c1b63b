// Text-file reader, time texts and the timing trace.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string>

#include "CQDebugTrace.h"
#include "CQTextFile.h"
#include "CQTime.h"

namespace {

// Binary mode keeps each "\n" a single byte on disk, so a test fixes the exact bytes the reader
// sees. GetTempFileNameA, given 0, picks an unused name and creates the file; deleting it is left
// to the test.
std::string TempFile(const std::string& content) {
  char dir[MAX_PATH], path[MAX_PATH];
  ::GetTempPathA(MAX_PATH, dir);
  ::GetTempFileNameA(dir, "qvt", 0, path);
  FILE* f = fopen(path, "wb");
  fwrite(content.data(), 1, content.size(), f);
  fclose(f);
  return path;
}

}  // namespace

TEST(TextFile, ReadsTrimmedLinesAndALastLineWithoutLineFeed) {
  std::string path = TempFile("  first line \n\tsecond\t\nlast");
  CQTextFile file;
  CString s;
  EXPECT_EQ(0, file.ReadLine(s));  // not open
  ASSERT_EQ(1, file.Open(path.c_str(), "r"));
  EXPECT_EQ(0, file.Open(path.c_str(), "r"));  // already open
  ASSERT_EQ(1, file.ReadLine(s));
  EXPECT_EQ(CString("first line"), s);
  ASSERT_EQ(1, file.ReadLine(s));
  EXPECT_EQ(CString("second"), s);
  // The end of the file closes a line just as a line feed does: "last" still comes back with 1,
  // and the call after it gives 0.
  ASSERT_EQ(1, file.ReadLine(s));
  EXPECT_EQ(CString("last"), s);
  EXPECT_EQ(0, file.ReadLine(s));
  EXPECT_EQ(0, file.Close());
  EXPECT_EQ(0, file.IsOpen());
  ::DeleteFileA(path.c_str());
}

TEST(TextFile, LongLinesComeInPiecesAndTheCallersBufferIsNeverOverrun) {
  std::string path = TempFile(std::string(2500, 'x') + "\nabcdefgh\n");
  CQTextFile file;
  ASSERT_EQ(1, file.Open(path.c_str(), "r"));
  CString s;
  // The 2500 characters come as 1023, 1023 and 454. The return value is 1 for each piece, so a
  // caller can't tell from it that a line goes on.
  ASSERT_EQ(1, file.ReadLine(s));
  EXPECT_EQ(1023, s.GetLength());
  ASSERT_EQ(1, file.ReadLine(s));
  EXPECT_EQ(1023, s.GetLength());
  ASSERT_EQ(1, file.ReadLine(s));
  EXPECT_EQ(2500 - 2 * 1023, s.GetLength());
  char small[6];
  memset(small, '#', sizeof(small));
  // n works both ways: it goes in as the buffer size including the terminator and comes back as
  // the number of characters stored.
  int n = 5;  // 4 characters and the terminator
  ASSERT_EQ(1, file.ReadLineBuffer(small, &n));
  EXPECT_EQ(4, n);
  EXPECT_STREQ("abcd", small);
  // Index 5 is the first byte past the five offered, so the '#' shows that nothing was written
  // there.
  EXPECT_EQ('#', small[5]);
  // The size passed is larger than big itself. The call returns the rest of the line whose first
  // four characters went into small.
  n = 100000;  // held to the work buffer
  char big[1100];
  ASSERT_EQ(1, file.ReadLineBuffer(big, &n));
  EXPECT_STREQ("efgh", big);
  EXPECT_EQ(4, n);
  EXPECT_EQ(0, file.ReadLineBuffer(big, &n));
  file.Close();
  ::DeleteFileA(path.c_str());
}

// The tests run with TZ=Asia/Tokyo (nine hours east, no daylight saving).
TEST(TimeText, OnlyRealTimesAndDatesParse) {
  CQTime t;
  // A time without a date falls on this day. It is 54000 seconds after instant 0, so "8:5:3" gives
  // 54000 + 28800 + 300 + 3 = 83103.
  const __time64_t day2 = 86400 - 9 * 3600;  // 1970-01-02 00:00 local
  struct Case {
    const char* text;
    __time64_t time;
  } times[] = {{"8:5:3", day2 + 8 * 3600 + 5 * 60 + 3},
               {" 23:59:59 ", day2 + 86399},
               {"00:00:00", day2},
               {"25:00:00", -1},
               {"10:61:00", -1},
               {":10:10", -1},
               {"10::10", -1},
               {"10:10:", -1},
               {"10:10", -1},
               {"", -1},
               {"a:b:c", day2}};  // numbers that are no numbers read as 0
  for (const Case& c : times) EXPECT_EQ(c.time, t.ParseTimeText(c.text)) << c.text;

  // A date without a time keeps the local clock time of instant 0, which is 09:00 here. 2023/2/30
  // is refused, not carried into March.
  const __time64_t feb27 = 1677456000;  // 2023-02-27 09:00 local, the time of day of instant 0
  Case dates[] = {{"2023/02/27", feb27}, {"2023/2/27", feb27}, {"2023/2/30", -1}, {"2023/05", -1},
                  {"2023/05/", -1},      {"2023/13/01", -1},  {"99999/01/01", -1}, {"1969/12/31", -1}};
  for (const Case& c : dates) EXPECT_EQ(c.time, t.ParseDateText(c.text)) << c.text;

  // Date and time are both required. 09:58:14 is 3494 seconds after 09:00, hence 1677456000 + 3494
  // = 1677459494.
  Case full[] = {{"2023/02/27 09:58:14", 1677459494}, {" 2023/02/27  09:58:14 ", 1677459494},
                 {"2023/02/27", -1},                  {"2023/02/27 24:00:00", -1},
                 {"2023/02/30 09:00:00", -1},         {"", -1}};
  for (const Case& c : full) EXPECT_EQ(c.time, t.ParseText(c.text)) << c.text;
}

TEST(DebugTrace, LinesCarryTheIntervalLeftAlignedInEightCharactersAndTheTextUnchanged) {
  SYSTEMTIME st = {};
  st.wYear = 2023;
  st.wMonth = 2;
  st.wDay = 27;
  st.wHour = 9;
  st.wMinute = 58;
  st.wSecond = 14;
  st.wMilliseconds = 123;
  // The W mark appears at 100 but not at 99. "10000msec" has nine characters and is cut to
  // "10000mse", so the text starts in the same column in each case. The "%" in the text must come
  // through as it is, not be taken as a format.
  struct Case {
    DWORD interval;
    const char* line;
  } cases[] = {{0, "2023/02/27-T09:58:14.0123    0msec   LG 完了 100%\n"},
               {5, "2023/02/27-T09:58:14.0123   5msec    LG 完了 100%\n"},
               {99, "2023/02/27-T09:58:14.0123   99msec   LG 完了 100%\n"},
               {100, "2023/02/27-T09:58:14.0123 W 100msec  LG 完了 100%\n"},
               {10000, "2023/02/27-T09:58:14.0123 W 10000mse LG 完了 100%\n"}};
  for (const Case& c : cases)
    EXPECT_EQ(CString(c.line), CQDebugTrace::FormatLine(st, c.interval, CQDebugTrace::SLOW_MSEC, "LG 完了 100%\n"))
        << c.interval;
}

TEST(DebugTrace, AnAttachedFileGetsOneLinePerCallAndTheFirstIntervalIsZero) {
  FILE* f = tmpfile();
  ASSERT_NE(nullptr, f);
  CQDebugTrace trace;
  trace.AttachFile(f);
  trace.Trace("LG パラメータテーブル読込\n");
  EXPECT_NE(0u, trace.GetPreviousTick());
  trace.Trace("LG 完了\n");
  // C requires a flush or a reposition between writing to a stream and reading from it.
  fflush(f);
  rewind(f);
  char line[256];
  ASSERT_NE(nullptr, fgets(line, sizeof(line), f));
  std::string first = line;
  // The first 25 characters are the time stamp, as long as "2023/02/27-T09:58:14.0123", and change
  // with each run.
  EXPECT_EQ("    0msec   LG パラメータテーブル読込\n", first.substr(25));
  ASSERT_NE(nullptr, fgets(line, sizeof(line), f));
  // The second interval depends on how fast the test runs, so only the text is checked.
  EXPECT_NE(std::string::npos, std::string(line).find("LG 完了\n"));
  trace.AttachFile(NULL);  // closes the file
}
