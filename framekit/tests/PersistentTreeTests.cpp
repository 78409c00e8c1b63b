// PersistentTreeTests.cpp - the persistent tree node: result codes, text forms of values,
// byte blocks kept in one form only, and saving and loading through a strategy.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SECPersistentTreeNode.h"

namespace {
struct Root {
  SECPersistentTreeNode node;
  Root() { EXPECT_EQ(node.Create("Root"), SEC_PTN_OK); }
};

std::vector<BYTE> Bytes(int n) {
  std::vector<BYTE> v(n);
  for (int i = 0; i < n; i++) v[i] = (BYTE)(i * 7 + 1);
  return v;
}

std::vector<BYTE> ReadBinary(SECPersistentTreeNode& node, LPCSTR lpszKey, int* pnResult = nullptr) {
  BYTE* pData = nullptr;
  UINT nLength = 0;
  int nResult = node.GetBinaryValue(lpszKey, &pData, &nLength);
  if (pnResult != nullptr) *pnResult = nResult;
  std::unique_ptr<BYTE[]> holder(pData);
  return std::vector<BYTE>(pData, pData + nLength);
}

CString Value(SECPersistentTreeNode& node, LPCSTR lpszKey) {
  CString s;
  node.GetStringValue(lpszKey, s, "<none>");
  return s;
}

// A medium in memory: nodes by their path from the root down.
class MemoryStrategy : public SECPTNStrategy {
public:
  struct Node {
    std::vector<std::pair<CString, CString>> values;
    std::vector<CString> children;
  };
  std::map<std::string, Node> nodes;
  int nCalls = 0;
  bool bFailWrites = false;

  static std::string Key(const CStringList& path) {
    std::string key;
    for (POSITION pos = path.GetTailPosition(); pos != NULL;) key += "/" + std::string((LPCSTR)path.GetPrev(pos));
    return key;
  }
  BOOL BeginNode(const CStringList& path) override {
    nCalls++;
    nodes[Key(path)] = Node();
    return TRUE;
  }
  BOOL WriteValue(const CStringList& path, const CString& k, const CString& v) override {
    nCalls++;
    nodes[Key(path)].values.emplace_back(k, v);
    return !bFailWrites;
  }
  BOOL EndNode(const CStringList& path, const CStringList& children) override {
    nCalls++;
    for (POSITION pos = children.GetHeadPosition(); pos != NULL;)
      nodes[Key(path)].children.push_back(children.GetNext(pos));
    return TRUE;
  }
  BOOL ReadNode(const CStringList& path, CStringList& children, CStringList& keys, CStringList& values) override {
    auto it = nodes.find(Key(path));
    if (it == nodes.end()) return FALSE;
    for (auto& kv : it->second.values) {
      keys.AddTail(kv.first);
      values.AddTail(kv.second);
    }
    for (auto& c : it->second.children) children.AddTail(c);
    return TRUE;
  }
};
}  // namespace

TEST(PersistentTree, ByteBlocksAreLettersAndLongOnesAreCutIntoPiecesOf250) {
  Root r;
  const BYTE kSample[] = {0x00, 0x1F, 0xFF};
  EXPECT_EQ(SECPersistentTreeNode::EncodeBinary(kSample, 3), CString("AAPBPP"));
  std::vector<BYTE> b125 = Bytes(125), b126 = Bytes(126);
  ASSERT_EQ(r.node.SetBinaryValue("Short", b125.data(), 125), SEC_PTN_OK);
  EXPECT_EQ(Value(r.node, "Short").GetLength(), 250);
  EXPECT_EQ(r.node.FindValue("Short_BinCount"), nullptr);
  ASSERT_EQ(r.node.SetBinaryValue("Long", b126.data(), 126), SEC_PTN_OK);
  EXPECT_EQ(r.node.FindValue("Long"), nullptr);
  EXPECT_EQ(Value(r.node, "Long_BinCount"), CString("2"));
  EXPECT_EQ(Value(r.node, "Long_BinVal0").GetLength(), 250);
  EXPECT_EQ(Value(r.node, "Long_BinVal1").GetLength(), 2);
  EXPECT_EQ(ReadBinary(r.node, "Short"), b125);
  EXPECT_EQ(ReadBinary(r.node, "Long"), b126);
  BYTE* pNull = nullptr;
  EXPECT_EQ(r.node.SetBinaryValue("X", nullptr, 3), SEC_PTN_NULL_DATA);
  EXPECT_EQ(r.node.GetBinaryValue("Long", &pNull, nullptr), SEC_PTN_NULL_DATA);
}

TEST(PersistentTree, ABlockIsKeptInOneFormAndAMissingPieceFailsTheRead) {
  Root r;
  std::vector<BYTE> big = Bytes(400), small = Bytes(10), mid = Bytes(200);
  // Long, then short: the pieces go, so the short value is what is read.
  ASSERT_EQ(r.node.SetBinaryValue("K", big.data(), 400), SEC_PTN_OK);
  ASSERT_EQ(r.node.SetBinaryValue("K", small.data(), 10), SEC_PTN_OK);
  EXPECT_EQ(r.node.FindValue("K_BinCount"), nullptr);
  EXPECT_EQ(r.node.FindValue("K_BinVal2"), nullptr);
  EXPECT_EQ(ReadBinary(r.node, "K"), small);
  // Short, then long: the plain key goes; longer older pieces go too.
  ASSERT_EQ(r.node.SetBinaryValue("K", big.data(), 400), SEC_PTN_OK);
  ASSERT_EQ(r.node.SetBinaryValue("K", mid.data(), 200), SEC_PTN_OK);
  EXPECT_EQ(r.node.FindValue("K"), nullptr);
  EXPECT_EQ(r.node.FindValue("K_BinVal3"), nullptr);
  EXPECT_EQ(ReadBinary(r.node, "K"), mid);
  EXPECT_EQ(r.node.GetValueCount(), 3);  // count and two pieces
  // Damaged forms are refused, never read as other bytes.
  struct Case {
    LPCSTR key, value;
  } damaged[] = {
      {"K_BinVal1", NULL}, {"K_BinCount", "-1"}, {"K_BinCount", "99"}, {"K_BinVal0", "AAB"}, {"K_BinVal0", "AZ"}};
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.key);
    Root d;
    ASSERT_EQ(d.node.SetBinaryValue("K", mid.data(), 200), SEC_PTN_OK);
    if (c.value == NULL) d.node.RemoveValue(c.key);
    else d.node.SetStringValue(c.key, c.value);
    int nResult = 0;
    EXPECT_TRUE(ReadBinary(d.node, "K", &nResult).empty());
    EXPECT_NE(nResult, SEC_PTN_OK);
  }
}

TEST(PersistentTree, ValuesReadAsTheirTypesAndCodesSayWhatFailed) {
  Root r;
  struct BoolCase {
    LPCSTR text;
    BOOL expected;
  } bools[] = {{"true", TRUE}, {"TRUE", TRUE}, {"True", TRUE}, {"Yes", FALSE}, {"1", FALSE}};
  for (const BoolCase& c : bools) {
    r.node.SetStringValue("B", c.text);
    BOOL b = -1;
    EXPECT_EQ(r.node.GetBoolValue("B", b), SEC_PTN_OK);
    EXPECT_EQ(b, c.expected) << c.text;
  }
  r.node.SetBoolValue("B", FALSE);
  EXPECT_EQ(Value(r.node, "B"), CString("False"));
  r.node.SetIntValue("I", -42);
  int n = 0;
  EXPECT_EQ(r.node.GetIntValue("I", n), SEC_PTN_OK);
  EXPECT_EQ(n, -42);
  r.node.SetStringValue("I", "abc");
  EXPECT_EQ(r.node.GetIntValue("I", n, 5), SEC_PTN_OK);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(r.node.GetIntValue("Missing", n, 5), SEC_PTN_KEY_NOT_FOUND);
  EXPECT_EQ(n, 5);
  // An existing key without replace keeps its value.
  r.node.SetStringValue("S", "old");
  EXPECT_EQ(r.node.SetStringValue("S", "new", FALSE), SEC_PTN_KEY_EXISTS);
  EXPECT_EQ(Value(r.node, "S"), CString("old"));
  EXPECT_EQ(r.node.SetStringValue("", "x"), SEC_PTN_EMPTY_KEY);
  EXPECT_EQ(r.node.RemoveValue("Missing"), SEC_PTN_KEY_NOT_FOUND);
  SECPersistentTreeNode loose;
  EXPECT_EQ(loose.SetStringValue("", "x", TRUE), SEC_PTN_NOT_CREATED | SEC_PTN_EMPTY_KEY);
  EXPECT_EQ(loose.Create(""), SEC_PTN_EMPTY_NAME);
  EXPECT_EQ(r.node.Create("Again"), SEC_PTN_ALREADY_CREATED);
  EXPECT_EQ(loose.AddChild(&r.node), SEC_PTN_NOT_CREATED);
}

TEST(PersistentTree, ChildNamesAreUniqueAndATreeRoundTripsThroughAStrategy) {
  Root r;
  SECPersistentTreeNode* pDock = r.node.AddChildNode("DockState");
  ASSERT_NE(pDock, nullptr);
  EXPECT_EQ(r.node.AddChildNode("DockState"), nullptr);  // the second is deleted again
  SECPersistentTreeNode loose;
  EXPECT_EQ(loose.Create("DockState", &r.node), SEC_PTN_CHILD_EXISTS);
  EXPECT_FALSE(loose.IsCreated());
  SECPersistentTreeNode* pBar = pDock->AddChildNode("Bar-0");
  ASSERT_NE(pBar, nullptr);
  pDock->SetIntValue("Bars", 1);
  std::vector<BYTE> big = Bytes(300);
  pBar->SetBinaryValue("Blob", big.data(), 300);
  pBar->SetStringValue("ClassName", "SECDialogBar");
  CStringList path;
  pBar->GetPath(path);
  ASSERT_EQ(path.GetCount(), 3);
  EXPECT_EQ(path.GetHead(), CString("Bar-0"));
  EXPECT_EQ(path.GetTail(), CString("Root"));

  MemoryStrategy medium;
  EXPECT_TRUE(r.node.Save(&medium));
  Root copy;
  EXPECT_TRUE(copy.node.Load(&medium));
  SECPersistentTreeNode* pCopyBar =
      copy.node.FindChild("DockState") ? copy.node.FindChild("DockState")->FindChild("Bar-0") : nullptr;
  ASSERT_NE(pCopyBar, nullptr);
  EXPECT_EQ(ReadBinary(*pCopyBar, "Blob"), big);
  EXPECT_EQ(Value(*pCopyBar, "ClassName"), CString("SECDialogBar"));
  // Every call is made even after a failure, and the failure is the answer.
  MemoryStrategy failing;
  failing.bFailWrites = true;
  EXPECT_FALSE(r.node.Save(&failing));
  EXPECT_EQ(failing.nCalls, medium.nCalls);
  EXPECT_FALSE(r.node.Save(nullptr));
  Root unknown;
  MemoryStrategy empty;
  EXPECT_FALSE(unknown.node.Load(&empty));
}
