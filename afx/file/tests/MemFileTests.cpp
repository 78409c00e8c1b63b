// MemFileTests.cpp - CMemFile growth and attached blocks, CSharedFile over global memory.
#include <gtest/gtest.h>

#include "FileTestSupport.h"

TEST(MemFile, GrowsInSmallWritesAndReadsBack) {
  CMemFile f(16);
  std::vector<BYTE> expected;
  for (int i = 0; i < 20000; i++) {
    BYTE piece[7];
    for (int k = 0; k < 7; k++) piece[k] = (BYTE)(i + k);
    f.Write(piece, 7);
    expected.insert(expected.end(), piece, piece + 7);
  }
  EXPECT_EQ(140000u, f.GetLength());
  f.SeekToBegin();
  std::vector<BYTE> back(expected.size() + 10);
  EXPECT_EQ(140000u, f.Read(back.data(), (UINT)back.size()));
  back.resize(expected.size());
  EXPECT_TRUE(back == expected);
}

TEST(MemFile, SeekPastTheEndThenWriteLeavesZeros) {
  CMemFile f;
  f.Write("ab", 2);
  EXPECT_EQ(6u, f.Seek(4, CFile::current));
  f.Write("c", 1);
  EXPECT_EQ(7u, f.GetLength());
  BYTE buf[7];
  f.SeekToBegin();
  ASSERT_EQ(7u, f.Read(buf, 7));
  EXPECT_EQ(0, memcmp(buf, "ab\0\0\0\0c", 7));
  EXPECT_EQ(CFileException::badSeek, FileCause([&] { f.Seek(-8, CFile::end); }));
  f.SetLength(1);
  EXPECT_EQ(1u, f.GetPosition());  // the position follows a shorter length
  f.SetLength(3);
  f.SeekToBegin();
  ASSERT_EQ(3u, f.Read(buf, 7));
  EXPECT_EQ(0, memcmp(buf, "a\0\0", 3));
}

TEST(MemFile, AttachedBlockIsTheContentAndIsNeverFreed) {
  BYTE block[8] = {'h', 'e', 'l', 'l', 'o', '!', '!', '!'};
  {
    // Fixed size (growth 0): reads and writes in place, refuses to grow.
    CMemFile f(block, 5);
    EXPECT_EQ(5u, f.GetLength());
    char buf[8] = {};
    EXPECT_EQ(5u, f.Read(buf, 8));
    EXPECT_STREQ("hello", buf);
    f.SeekToBegin();
    f.Write("J", 1);
    EXPECT_EQ('J', block[0]);
    f.SeekToEnd();
    EXPECT_TRUE(RaisesMemoryException([&] { f.Write("x", 1); }));
  }
  {
    // With growth: the data moves into a block of the file's own; the attached one stays.
    CMemFile f(block, 5, 1024);
    f.SeekToEnd();
    f.Write(" world", 6);
    EXPECT_EQ(11u, f.GetLength());
    EXPECT_EQ('!', block[5]);
    BYTE* p = f.Detach();
    ASSERT_NE(block, p);
    EXPECT_EQ(0, memcmp(p, "Jello world", 11));
    EXPECT_EQ(0u, f.GetLength());
    free(p);  // a block the file allocated belongs to the caller after Detach
  }
  CMemFile f;
  f.Attach(block, 8);
  EXPECT_EQ(block, f.Detach());
}

TEST(SharedFile, DetachHandsOverAGlobalBlockOfTheFileLength) {
  CSharedFile f(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 4096);
  CString text = "表示\tA\r\n";
  f.Write((LPCSTR)text, text.GetLength() + 1);
  HGLOBAL h = f.Detach();
  ASSERT_NE((HGLOBAL)NULL, h);
  EXPECT_EQ((SIZE_T)text.GetLength() + 1, GlobalSize(h));
  EXPECT_EQ(0u, GlobalFlags(h) & GMEM_LOCKCOUNT);  // handed over unlocked
  const char* p = static_cast<const char*>(GlobalLock(h));
  EXPECT_STREQ(text, p);
  GlobalUnlock(h);
  EXPECT_EQ(0u, f.GetLength());

  // An archive written into a shared file and read back through SetHandle, as the clipboard
  // hands it over.
  CSharedFile w;
  {
    CArchive ar(&w, CArchive::store);
    ar << CString("grid") << (DWORD)42;
  }
  HGLOBAL hArchive = w.Detach();
  CSharedFile r;
  r.SetHandle(hArchive, FALSE);
  {
    CArchive ar(&r, CArchive::load);
    CString s;
    DWORD dw;
    ar >> s >> dw;
    EXPECT_STREQ("grid", s);
    EXPECT_EQ(42u, dw);
  }
  r.SeekToEnd();
  EXPECT_TRUE(RaisesMemoryException([&] { r.Write("x", 1); }));  // not allowed to grow
  r.Close();
  EXPECT_NE((SIZE_T)0, GlobalSize(hArchive));  // still the owner's block
  GlobalFree(hArchive);
  GlobalFree(h);
}

TEST(SharedFile, GrowingPastAGivenBlockLeavesItWithItsOwner) {
  HGLOBAL hOwn = GlobalAlloc(GMEM_MOVEABLE, 4);
  memcpy(GlobalLock(hOwn), "abcd", 4);
  GlobalUnlock(hOwn);
  CSharedFile f;
  f.SetHandle(hOwn, TRUE);
  f.SeekToEnd();
  f.Write("ef", 2);
  HGLOBAL hNew = f.Detach();
  ASSERT_NE(hOwn, hNew);
  EXPECT_EQ(0, memcmp(GlobalLock(hNew), "abcdef", 6));
  GlobalUnlock(hNew);
  EXPECT_EQ(0, memcmp(GlobalLock(hOwn), "abcd", 4));
  GlobalUnlock(hOwn);
  GlobalFree(hNew);
  GlobalFree(hOwn);
}
