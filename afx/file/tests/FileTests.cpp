// FileTests.cpp - CFile open modes and errors, CStdioFile text lines, CFileFind.
#include <gtest/gtest.h>

#include <map>

#include "FileTestSupport.h"

// ---- CFile --------------------------------------------------------------------------------

TEST(File, CreateWithoutTruncatingKeepsContent) {
  // Declared first and so destroyed last: the files opened below are closed by then, and
  // RemoveTree can delete them.
  ScratchFolder dir;
  CString path = dir.Path("log.txt");
  ScratchFolder::WriteBytes(path, "old\r\n");
  {
    CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::shareDenyNone);
    EXPECT_EQ(5u, f.GetLength());
    // Opening leaves the position at 0, so without this seek the write would replace the old line
    // instead of following it.
    EXPECT_EQ(5u, f.SeekToEnd());
    f.Write("new\r\n", 5);
  }
  EXPECT_EQ("old\r\nnew\r\n", ScratchFolder::ReadBytes(path));
  {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);  // without modeNoTruncate: emptied
    EXPECT_EQ(0u, f.GetLength());
  }
  // modeNoTruncate also creates a missing file.
  CFile f;
  ASSERT_TRUE(f.Open(dir.Path("fresh.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
  EXPECT_EQ(0u, f.GetLength());
}

TEST(File, ShareModesDecideWhoElseMayOpen) {
  ScratchFolder dir;
  CString path = dir.Path("shared.dat");
  ScratchFolder::WriteBytes(path, "x");
  // Every second open uses shareDenyNone, so a refusal comes from the first file's flags.
  // shareDenyWrite, for one, lets a reader in (second row) and keeps a writer out (third row), and
  // shareCompat refuses a reader just as shareExclusive does.
  struct Case {
    UINT nFirst, nSecond;
    bool bSecondOpens;
  } cases[] = {
      {CFile::modeRead | CFile::shareDenyNone, CFile::modeReadWrite | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeRead | CFile::shareDenyNone, true},
      {CFile::modeRead | CFile::shareDenyWrite, CFile::modeWrite | CFile::shareDenyNone, false},
      {CFile::modeWrite | CFile::shareDenyRead, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeRead | CFile::shareExclusive, CFile::modeRead | CFile::shareDenyNone, false},
      {CFile::modeRead | CFile::shareCompat, CFile::modeRead | CFile::shareDenyNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.nFirst << " then " << c.nSecond);
    // Lives for one pass of the loop, so its hold on the file ends before the next case opens it.
    CFile first(path, c.nFirst);
    CFile second;
    CFileException e;
    EXPECT_EQ(c.bSecondOpens, second.Open(path, c.nSecond, &e) != FALSE);
    if (!c.bSecondOpens) {
      EXPECT_EQ(CFileException::sharingViolation, e.m_cause);
      EXPECT_EQ(ERROR_SHARING_VIOLATION, e.m_lOsError);
    }
  }
}

TEST(File, OpenFailuresCarryCauseSystemErrorAndName) {
  ScratchFolder dir;
  CString missing = dir.Path("missing.txt");
  CFile f;
  CFileException e;
  // Open reports through its result and e, whereas the constructor used further down throws, which
  // is why that call goes through FileCause.
  EXPECT_FALSE(f.Open(missing, CFile::modeRead, &e));
  EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, e.m_lOsError);
  EXPECT_EQ(missing, e.m_strFileName);

  LONG lOsError = 0;
  // Here the folder is missing and not just the file, which gives badPath in place of
  // fileNotFound.
  EXPECT_EQ(CFileException::badPath,
            FileCause([&] { CFile g(dir.Path("no-such-folder\\x.txt"), CFile::modeRead); }, &lOsError));
  EXPECT_EQ(ERROR_PATH_NOT_FOUND, lOsError);
  EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CFile::Remove(missing); }));
}

TEST(File, SeekLengthAndReadWrite) {
  ScratchFolder dir;
  CFile f(dir.Path("data.bin"), CFile::modeCreate | CFile::modeReadWrite);
  f.Write("0123456789", 10);
  EXPECT_EQ(10u, f.GetPosition());
  // 10 - 6 gives 4, so the next three bytes are "456"; buf starts zeroed, which ends the string
  // for the comparison.
  EXPECT_EQ(4u, f.Seek(-6, CFile::current));
  char buf[8] = {};
  EXPECT_EQ(3u, f.Read(buf, 3));
  EXPECT_STREQ("456", buf);
  EXPECT_EQ(8u, f.Seek(-2, CFile::end));
  EXPECT_EQ(2u, f.Read(buf, 8));  // short read at the end, no error
  EXPECT_EQ(0u, f.Read(buf, 8));
  f.SetLength(3);
  EXPECT_EQ(3u, f.GetLength());
  f.SetLength(20);
  EXPECT_EQ(20u, f.GetLength());
  // Offset -1 from the start has no valid target, so Seek raises badSeek rather than stopping at
  // 0.
  EXPECT_EQ(CFileException::badSeek, FileCause([&] { f.Seek(-1, CFile::begin); }));
  f.Close();
  EXPECT_EQ(CFile::hFileNull, f.m_hFile);
  f.Close();  // closing a closed file is harmless
}

TEST(File, PathPartsOfJapaneseNamesWithTrailByte5C) {
  ScratchFolder dir;
  // "表" is 0x95 0x5C and "ソ" 0x83 0x5C: neither may be taken for a folder separator.
  CString path = dir.Path("表ソ.txt");
  CFile f(path, CFile::modeCreate | CFile::modeWrite);
  EXPECT_STREQ("表ソ.txt", f.GetFileName());
  EXPECT_STREQ("表ソ", f.GetFileTitle());
  EXPECT_EQ(path, f.GetFilePath());
  // Changes the name held by the object, not the file that is open; the parts below are cut from
  // this text alone.
  f.SetFilePath("C:\\データ\\表.dat");
  EXPECT_STREQ("表.dat", f.GetFileName());
  EXPECT_STREQ("表", f.GetFileTitle());
}

// ---- CStdioFile ---------------------------------------------------------------------------

TEST(StdioFile, ReadsCp932LinesWithCrLf) {
  ScratchFolder dir;
  CString path = dir.Path("lines.txt");
  // A long line ends just at the read-ahead block's end (4096 bytes): its CR is the block's
  // last byte and its LF the next block's first.
  std::string head = "一行目\r\n表示\\ソ\r\n\r\nlone\rcr\n";
  // head is 27 bytes in code page 932, so 4068 letters fill offsets 27 to 4094. The CR then falls
  // on 4095 and the LF on 4096.
  std::string longLine(4095 - head.size(), 'z');
  ScratchFolder::WriteBytes(path, head + longLine + "\r\nlast");
  CStdioFile f(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText);
  // A CR without an LF stays inside its line, an empty line is returned as such, and the last line
  // needs no line end.
  const char* expected[] = {"一行目", "表示\\ソ", "", "lone\rcr", longLine.c_str(), "last"};
  CString line;
  for (const char* want : expected) {
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(want, line);
  }
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_EQ(f.GetLength(), f.GetPosition());

  // The buffer form keeps the line end ('\n') and stops before a double-byte character that
  // would not fit.
  f.SeekToBegin();
  // Room for five bytes and the terminator: "一行" takes four, and the two bytes of 目 would need a
  // sixth. The next call returns 目 with the CR LF reduced to a single LF.
  char buf[6];
  EXPECT_STREQ("一行", f.ReadString(buf, sizeof(buf)));
  EXPECT_STREQ("目\n", f.ReadString(buf, sizeof(buf)));
  EXPECT_EQ(8u, f.GetPosition());  // after "一行目\r\n"
}

TEST(StdioFile, TextModeWritesCrLfBinaryModeDoesNot) {
  ScratchFolder dir;
  CString textPath = dir.Path("t.txt"), binPath = dir.Path("b.txt");
  {
    CStdioFile t(textPath, CFile::modeCreate | CFile::modeWrite);  // text unless typeBinary
    t.WriteString("表\n二\n");
    CStdioFile b(binPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    // The bytes go out unchanged, so the lone LF stays lone and the CR LF is not turned into CR CR
    // LF.
    b.WriteString("表\n二\r\n");
  }
  // Both files left their scope above, so whatever they buffered is written out before ReadBytes
  // looks.
  EXPECT_EQ("表\r\n二\r\n", ScratchFolder::ReadBytes(textPath));
  EXPECT_EQ("表\n二\r\n", ScratchFolder::ReadBytes(binPath));
  CStdioFile b(binPath, CFile::modeRead | CFile::typeBinary);
  CString line;
  ASSERT_TRUE(b.ReadString(line));
  EXPECT_STREQ("表", line);
  ASSERT_TRUE(b.ReadString(line));
  EXPECT_STREQ("二\r", line);  // binary mode keeps the CR
}

TEST(StdioFile, MixedReadWriteAndSeekKeepPositions) {
  ScratchFolder dir;
  CString path = dir.Path("rw.txt");
  ScratchFolder::WriteBytes(path, "abc\r\ndef\r\n");
  {
    CStdioFile f(path, CFile::modeReadWrite | CFile::typeText);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(5u, f.GetPosition());
    f.WriteString("XY");  // overwrites at the caller's position, not the read-ahead's
    EXPECT_EQ(7u, f.GetPosition());
    // Offsets 5 and 6 now hold XY in place of de, so reading goes on at offset 7 with the f that
    // was left.
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ("f", line);
    f.SeekToEnd();
    f.WriteString("g\n");
  }
  EXPECT_EQ("abc\r\nXYf\r\ng\r\n", ScratchFolder::ReadBytes(path));
}

// ---- CFileFind ----------------------------------------------------------------------------

TEST(FileFind, EnumeratesAFolder) {
  ScratchFolder dir;
  ScratchFolder::WriteBytes(dir.Path("a.txt"), "abc");
  ScratchFolder::WriteBytes(dir.Path("表.txt"), "12345");
  ScratchFolder::WriteBytes(dir.Path("c.dat"), "");
  CreateDirectoryA(dir.Path("sub"), NULL);

  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(dir.Root() + "\\*.*"));
  std::map<std::string, std::pair<ULONGLONG, bool>> seen;
  int nDots = 0;
  BOOL bMore = TRUE;
  // FindNextFile returns FALSE already for the last entry, whose details are still valid. The
  // result is therefore tested only after the body has used the entry, and the continue for dots
  // goes through the same test.
  while (bMore) {
    bMore = finder.FindNextFile();
    if (finder.IsDots()) {
      nDots++;
      continue;
    }
    EXPECT_EQ(dir.Root() + "\\" + finder.GetFileName(), finder.GetFilePath());
    FILETIME ft = {};
    EXPECT_TRUE(finder.GetLastWriteTime(&ft));
    EXPECT_TRUE(ft.dwHighDateTime != 0 || ft.dwLowDateTime != 0);
    // Keyed by name, so the comparison does not depend on the order in which the file system lists
    // the entries.
    seen[(LPCSTR)finder.GetFileName()] = {finder.GetLength(), finder.IsDirectory() != FALSE};
  }
  EXPECT_EQ(2, nDots);
  std::map<std::string, std::pair<ULONGLONG, bool>> expected = {
      {"a.txt", {3, false}}, {"表.txt", {5, false}}, {"c.dat", {0, false}}, {"sub", {0, true}}};
  EXPECT_EQ(expected, seen);
  EXPECT_FALSE(finder.FindNextFile());  // past the last entry
  EXPECT_EQ(dir.Root(), finder.GetRoot());
}

TEST(FileFind, WildcardAndMissingFolder) {
  ScratchFolder dir;
  ScratchFolder::WriteBytes(dir.Path("one.txt"), "1");
  ScratchFolder::WriteBytes(dir.Path("two.dat"), "2");
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(dir.Path("*.txt")));
  EXPECT_FALSE(finder.FindNextFile());  // the only match is also the last
  EXPECT_STREQ("one.txt", finder.GetFileName());
  EXPECT_STREQ("one", finder.GetFileTitle());
  EXPECT_FALSE(finder.IsDirectory());
  CTime t;
  EXPECT_TRUE(finder.GetLastWriteTime(t));
  EXPECT_GT(t.GetTime(), 0);
  // The same finder is used again: the failed search must also drop the earlier match, so
  // GetFileName comes back empty rather than with one.txt.
  EXPECT_FALSE(finder.FindFile(dir.Path("nothing\\*.*")));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_TRUE(finder.GetFileName().IsEmpty());
}
