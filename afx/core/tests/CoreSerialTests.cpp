// The run-time class macros and the collection templates working with the archive: a
// DECLARE_SERIAL class is read back through its extraction operator, a class of the wrong
// kind is refused, and the templates' Serialize round-trips plain and string elements.
#include <afx.h>
#include <afxtempl.h>
#include <gtest/gtest.h>

namespace {

class CPart : public CObject {
  DECLARE_SERIAL(CPart)
public:
  CString m_strCode;
  LONG m_nQty = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_strCode << m_nQty;
    else
      ar >> m_strCode >> m_nQty;
  }
};
IMPLEMENT_SERIAL(CPart, CObject, 1)

class COtherPart : public CObject {
  DECLARE_SERIAL(COtherPart)
};
IMPLEMENT_SERIAL(COtherPart, CObject, 1)

TEST(CoreSerial, ExtractionOperatorReadsAndChecksTheClass) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    CPart part;
    part.m_strCode = "部品ソ\\";
    part.m_nQty = 42;
    ar << &part;
    COtherPart other;
    ar << &other;
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CPart* pPart = NULL;
  ar >> pPart;
  ASSERT_NE(nullptr, pPart);
  EXPECT_STREQ("部品ソ\\", pPart->m_strCode);
  EXPECT_EQ(42, pPart->m_nQty);
  delete pPart;
  CPart* pWrong = NULL;
  try {
    ar >> pWrong;  // a COtherPart where a CPart is expected
    ADD_FAILURE();
  } catch (CArchiveException* e) {
    EXPECT_EQ(CArchiveException::badClass, e->m_cause);
    e->Delete();
  }
  EXPECT_EQ(nullptr, pWrong);
}

TEST(CoreSerial, TemplateCollectionsRoundTrip) {
  CArray<DWORD, DWORD> numbers;
  for (DWORD i = 0; i < 70000; i++) numbers.Add(i * 3);  // count above 0xFFFE
  CArray<CString, const CString&> texts;
  texts.Add(CString("表"));
  texts.Add(CString());
  CMap<CString, LPCSTR, int, int> map;
  for (const char* k : {"a", "b", "q", "ab", "r", "あ"}) map[k] = (int)strlen(k);
  CList<int, int> list;
  list.AddTail(5);
  list.AddTail(-7);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    numbers.Serialize(ar);
    texts.Serialize(ar);
    map.Serialize(ar);
    list.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CArray<DWORD, DWORD> numbers2;
  CArray<CString, const CString&> texts2;
  CMap<CString, LPCSTR, int, int> map2;
  CList<int, int> list2;
  numbers2.Serialize(ar);
  texts2.Serialize(ar);
  map2.Serialize(ar);
  list2.Serialize(ar);
  ASSERT_EQ(70000, numbers2.GetSize());
  EXPECT_EQ(3u * 69999, numbers2[69999]);
  ASSERT_EQ(2, texts2.GetSize());
  EXPECT_STREQ("表", texts2[0]);
  EXPECT_TRUE(texts2[1].IsEmpty());
  EXPECT_EQ(6, map2.GetCount());
  int v = 0;
  EXPECT_TRUE(map2.Lookup("あ", v));
  EXPECT_EQ(2, v);
  ASSERT_EQ(2, list2.GetCount());
  EXPECT_EQ(-7, list2.GetTail());
}

}  // namespace
