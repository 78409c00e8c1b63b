// SECPersistentTreeNode.cpp - the persistent tree node, its factory and the text forms of
// integers, booleans and byte blocks.
#include "SECPersistentTreeNode.h"

#include <stdlib.h>

// Keeps a saved layout in memory as named nodes holding text values, and turns integers, booleans
// and byte blocks into text and back. The typed setters end in SetStringValue and the typed
// getters read through GetStringValue, so a strategy sees nothing but strings. m_values holds the
// pairs in insertion order and m_index finds them by key; both must change together. A node
// accepts values and children, and can be saved or loaded, once Create has succeeded. AddChildNode
// goes through the factory, which calls Create, which links the node into its parent by AddChild.
// Save and Load then walk from a node down to its descendants.
IMPLEMENT_DYNCREATE(SECPersistentTreeNode, CObject)

namespace {
// An even count, so a full piece carries 125 whole bytes.
const int kChunkLetters = 250;
const char kBinCount[] = "_BinCount";
const char kBinVal[] = "_BinVal";
// Counts nodes on the path, the root included: a node on level 64 is still read, one on level 65
// is created by its parent but stays empty.
const INT_PTR kMaxDepth = 64;

// Piece 2 of key "Bar" is "Bar_BinVal2"; RemoveChunks recognises pieces by this same form.
CString ChunkKey(LPCSTR lpszKey, int nPiece) {
  CString strKey;
  strKey.Format("%s%s%d", lpszKey, kBinVal, nPiece);
  return strKey;
}
}  // namespace

// ---- factory ---------------------------------------------------------------------------------------------
SECPTNFactory::~SECPTNFactory() {
  while (!m_nodes.IsEmpty()) delete m_nodes.RemoveHead();
}

SECPersistentTreeNode* SECPTNFactory::CreateNode(LPCSTR lpszName, SECPersistentTreeNode* pParent,
                                                 CRuntimeClass* pClass) {
  if (pClass == NULL) pClass = RUNTIME_CLASS(SECPersistentTreeNode);
  // The cast below relies on this test; a class from outside the node family gives NULL.
  if (!pClass->IsDerivedFrom(RUNTIME_CLASS(SECPersistentTreeNode))) return NULL;
  SECPersistentTreeNode* pNode = static_cast<SECPersistentTreeNode*>(pClass->CreateObject());
  if (pNode == NULL) return NULL;
  // A node refused by SECPersistentTreeNode::Create was not linked into the parent, so deleting it
  // leaves no pointer behind in m_children. It joins m_nodes only after success.
  if (pNode->Create(lpszName, pParent) != SEC_PTN_OK) {
    delete pNode;
    return NULL;
  }
  m_nodes.AddTail(pNode);
  return pNode;
}

// Gives up ownership without deleting: the factory's destructor will no longer delete the node. A
// node that is not in the list is ignored.
void SECPTNFactory::Forget(SECPersistentTreeNode* pNode) {
  POSITION pos = m_nodes.Find(pNode);
  if (pos != NULL) m_nodes.RemoveAt(pos);
}

// ---- node ------------------------------------------------------------------------------------------------
SECPersistentTreeNode::SECPersistentTreeNode() : m_pParent(NULL), m_bCreated(FALSE) {}

SECPersistentTreeNode::~SECPersistentTreeNode() {
  while (!m_values.IsEmpty()) delete m_values.RemoveHead();
  // The children are the factory's and go with it.
}

// Reports both preconditions at once: an empty name on a node already created gives 0x1 | 0x4 =
// 0x5, and nothing is changed.
int SECPersistentTreeNode::Create(LPCSTR lpszName, SECPersistentTreeNode* pParent) {
  int nResult = 0;
  if (m_bCreated) nResult |= SEC_PTN_ALREADY_CREATED;
  if (lpszName == NULL || *lpszName == '\0') nResult |= SEC_PTN_EMPTY_NAME;
  if (nResult != 0) return nResult;
  // The name must be set before AddChild, which reads it to look for a sibling of the same name.
  m_strName = lpszName;
  m_pParent = pParent;
  if (pParent != NULL) {
    m_bCreated = TRUE;  // the parent only takes created nodes
    int nAdd = pParent->AddChild(this);
    if (nAdd != SEC_PTN_OK) {
      m_bCreated = FALSE;
      m_pParent = NULL;
      // A refusal for any reason other than a duplicate name, such as a parent not yet created, is
      // reported as SEC_PTN_FAILED.
      return (nAdd & SEC_PTN_CHILD_EXISTS) ? SEC_PTN_CHILD_EXISTS : SEC_PTN_FAILED;
    }
  }
  m_bCreated = TRUE;
  return SEC_PTN_OK;
}

// Links the pointer and nothing more: Create sets the node's m_pParent, and the factory's
// CreateNode takes ownership. A NULL node is answered with SEC_PTN_EMPTY_NAME.
int SECPersistentTreeNode::AddChild(SECPersistentTreeNode* pNode) {
  if (!m_bCreated) return SEC_PTN_NOT_CREATED;
  if (pNode == NULL) return SEC_PTN_EMPTY_NAME;
  if (FindChild(pNode->GetName()) != NULL) return SEC_PTN_CHILD_EXISTS;
  m_children.AddTail(pNode);
  return SEC_PTN_OK;
}

SECPersistentTreeNode* SECPersistentTreeNode::AddChildNode(LPCSTR lpszName, CRuntimeClass* pClass) {
  return m_factory.CreateNode(lpszName, this, pClass);
}

// Compares names with regard to case, so "Bar" and "bar" can be siblings.
SECPersistentTreeNode* SECPersistentTreeNode::FindChild(LPCSTR lpszName) const {
  if (lpszName == NULL || *lpszName == '\0') return NULL;
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) {
    SECPersistentTreeNode* pChild = m_children.GetNext(pos);
    if (pChild->m_strName == lpszName) return pChild;
  }
  return NULL;
}

// The pair stays owned by the node. The pointer holds while the key exists, since replacing a
// value rewrites the pair in place, and ends with RemoveValue.
SECPersistentTreeNode::SECPersTreeNodeKeyValuePair* SECPersistentTreeNode::FindValue(LPCSTR lpszKey) const {
  if (lpszKey == NULL) return NULL;
  auto it = m_index.find(lpszKey);
  return it == m_index.end() ? NULL : m_values.GetAt(it->second);
}

// For "Pos" under "Bar1" under the root "Layout" the list is Pos, Bar1, Layout.
void SECPersistentTreeNode::GetPath(CStringList& path) const {
  path.RemoveAll();
  for (const SECPersistentTreeNode* p = this; p != NULL; p = p->m_pParent) path.AddTail(p->m_strName);
}

void SECPersistentTreeNode::GetChildNames(CStringList& names) const {
  names.RemoveAll();
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;) names.AddTail(m_children.GetNext(pos)->m_strName);
}

// ---- values ----------------------------------------------------------------------------------------------
int SECPersistentTreeNode::SetStringValue(LPCSTR lpszKey, LPCSTR lpszValue, BOOL bReplace) {
  int nResult = 0;
  if (!m_bCreated) nResult |= SEC_PTN_NOT_CREATED;
  if (lpszKey == NULL || *lpszKey == '\0') nResult |= SEC_PTN_EMPTY_KEY;
  SECPersTreeNodeKeyValuePair* pPair = FindValue(lpszKey);
  if (pPair != NULL && !bReplace) nResult |= SEC_PTN_KEY_EXISTS;
  if (nResult != 0) return nResult;
  if (pPair == NULL) {
    pPair = new SECPersTreeNodeKeyValuePair;
    pPair->m_strKey = lpszKey;
    // List positions stay valid while other pairs come and go, which is what lets the index store
    // them.
    m_index[lpszKey] = m_values.AddTail(pPair);
  }
  // A NULL value is stored as empty text, so the key exists and reads back with SEC_PTN_OK. A
  // replaced value keeps its place in the order.
  pPair->m_strValue = lpszValue != NULL ? lpszValue : "";
  return SEC_PTN_OK;
}

int SECPersistentTreeNode::SetIntValue(LPCSTR lpszKey, int nValue, BOOL bReplace) {
  char sz[16];
  // The longest text, "-2147483648", takes 12 characters with its terminator.
  _itoa(nValue, sz, 10);
  return SetStringValue(lpszKey, sz, bReplace);
}

int SECPersistentTreeNode::SetBoolValue(LPCSTR lpszKey, BOOL bValue, BOOL bReplace) {
  return SetStringValue(lpszKey, bValue ? "True" : "False", bReplace);
}

int SECPersistentTreeNode::RemoveValue(LPCSTR lpszKey) {
  if (lpszKey == NULL) return SEC_PTN_KEY_NOT_FOUND;
  auto it = m_index.find(lpszKey);
  if (it == m_index.end()) return SEC_PTN_KEY_NOT_FOUND;
  // The pair and its list entry go first because the iterator still supplies their position;
  // erasing it ends that. lpszKey is not read after the lookup.
  delete m_values.GetAt(it->second);
  m_values.RemoveAt(it->second);
  m_index.erase(it);
  return SEC_PTN_OK;
}

void SECPersistentTreeNode::RemoveChunks(LPCSTR lpszKey, int nFirst) {
  if (nFirst == 0) RemoveValue(CString(lpszKey) + kBinCount);
  CString strPrefix = CString(lpszKey) + kBinVal;
  int nPrefix = strPrefix.GetLength();
  // Keys are gathered first and removed afterwards, because removing a pair during the walk could
  // take away the position the walk goes on from.
  CStringList doomed;
  for (POSITION pos = m_values.GetHeadPosition(); pos != NULL;) {
    const CString& strKey = m_values.GetNext(pos)->m_strKey;
    if (strKey.GetLength() <= nPrefix || strKey.Left(nPrefix) != strPrefix) continue;
    CString strNumber = strKey.Mid(nPrefix);
    // Only pure numbers count as pieces, so an unrelated key such as "Bar_BinValue" survives. Nine
    // digits at most keep atoi within an int.
    if (strNumber.SpanIncluding("0123456789") != strNumber || strNumber.GetLength() > 9) continue;
    if (atoi(strNumber) >= nFirst) doomed.AddTail(strKey);
  }
  for (POSITION pos = doomed.GetHeadPosition(); pos != NULL;) RemoveValue(doomed.GetNext(pos));
}

int SECPersistentTreeNode::SetBinaryValue(LPCSTR lpszKey, const BYTE* pData, UINT nLength, BOOL bReplace) {
  if (pData == NULL) return SEC_PTN_NULL_DATA;
  // Two letters per byte must fit an int length: 0x3FFFFFFF bytes make 0x7FFFFFFE letters.
  if (nLength > 0x3FFFFFFF) return SEC_PTN_ENCODE_FAILED;
  CString strText = EncodeBinary(pData, nLength);
  if (strText.GetLength() <= kChunkLetters) {
    int nResult = SetStringValue(lpszKey, strText, bReplace);
    // Pieces are dropped only after the plain text is stored, so a refused write leaves the old
    // block readable.
    if (nResult == SEC_PTN_OK) RemoveChunks(lpszKey, 0);  // invariant 2
    return nResult;
  }
  // Rounds up: 126 bytes give 252 letters, (252 + 249) / 250 = 2 pieces, the second of 2 letters.
  int nPieces = (strText.GetLength() + kChunkLetters - 1) / kChunkLetters;
  // The count is written first; if the node refuses it, no piece has been touched yet.
  int nResult = SetIntValue(CString(lpszKey) + kBinCount, nPieces, TRUE);
  if (nResult != SEC_PTN_OK) return nResult;
  for (int i = 0; i < nPieces; i++)
    SetStringValue(ChunkKey(lpszKey, i), strText.Mid(i * kChunkLetters, kChunkLetters), TRUE);
  RemoveValue(lpszKey);  // invariant 2: the plain form and older, longer pieces go
  // Rewriting a block of 300 bytes (3 pieces) with 200 bytes (2 pieces) removes piece 2 here.
  RemoveChunks(lpszKey, nPieces);
  return SEC_PTN_OK;
}

int SECPersistentTreeNode::GetStringValue(LPCSTR lpszKey, CString& strValue, LPCSTR lpszDefault) {
  // The default is assigned before the lookup, so the output is set even when the key is missing.
  strValue = lpszDefault != NULL ? lpszDefault : "";
  SECPersTreeNodeKeyValuePair* pPair = FindValue(lpszKey);
  if (pPair == NULL) return SEC_PTN_KEY_NOT_FOUND;
  strValue = pPair->m_strValue;
  return SEC_PTN_OK;
}

namespace {
// Reads a value through its text: out = the default, or the text converted.
template <class T, class Convert>
int GetConverted(SECPersistentTreeNode* pNode, LPCSTR lpszKey, T& out, T def, Convert convert) {
  out = def;
  CString strValue;
  int nResult = pNode->GetStringValue(lpszKey, strValue);
  if (nResult == SEC_PTN_OK) out = convert(strValue);
  return nResult;
}
}  // namespace

// The default serves only a missing key. Text that is no number reads as 0 with SEC_PTN_OK.
int SECPersistentTreeNode::GetIntValue(LPCSTR lpszKey, int& nValue, int nDefault) {
  return GetConverted(this, lpszKey, nValue, nDefault, [](const CString& s) { return atoi(s); });
}

// Goes through the signed form, so large values keep their bits: 0xFFFFFFFF stored as the int -1
// reads back as 0xFFFFFFFF.
int SECPersistentTreeNode::GetIntValue(LPCSTR lpszKey, UINT& nValue, UINT nDefault) {
  int n = (int)nDefault;
  int nResult = GetIntValue(lpszKey, n, (int)nDefault);
  nValue = (UINT)n;
  return nResult;
}

int SECPersistentTreeNode::GetLongValue(LPCSTR lpszKey, long& lValue, long lDefault) {
  return GetConverted(this, lpszKey, lValue, lDefault, [](const CString& s) { return atol(s); });
}

int SECPersistentTreeNode::GetLongValue(LPCSTR lpszKey, DWORD& dwValue, DWORD dwDefault) {
  long l = (long)dwDefault;
  int nResult = GetLongValue(lpszKey, l, (long)dwDefault);
  dwValue = (DWORD)l;
  return nResult;
}

int SECPersistentTreeNode::GetBoolValue(LPCSTR lpszKey, BOOL& bValue, BOOL bDefault) {
  // Takes the text by value because MakeUpper changes it. Case does not matter, but any other
  // text, "1" included, reads as FALSE.
  return GetConverted(this, lpszKey, bValue, bDefault, [](CString s) {
    s.MakeUpper();
    return (BOOL)(s == "TRUE");
  });
}

int SECPersistentTreeNode::GetBinaryValue(LPCSTR lpszKey, BYTE** ppData, UINT* pnLength) {
  if (ppData == NULL || pnLength == NULL) return SEC_PTN_NULL_DATA;
  *ppData = NULL;
  *pnLength = 0;
  CString strText;
  int nCount = 0;
  // A stored count selects the pieces; the plain key is read only without one. The outputs are
  // already cleared, so each early return leaves NULL and 0.
  if (GetIntValue(CString(lpszKey) + kBinCount, nCount) == SEC_PTN_OK) {
    // Invariant 3: every piece the count names must be there.
    if (nCount <= 0 || nCount > GetValueCount()) return SEC_PTN_FAILED;
    for (int i = 0; i < nCount; i++) {
      SECPersTreeNodeKeyValuePair* pPiece = FindValue(ChunkKey(lpszKey, i));
      if (pPiece == NULL) return SEC_PTN_FAILED;  // stored, but damaged
      strText += pPiece->m_strValue;
    }
  } else {
    int nResult = GetStringValue(lpszKey, strText);
    if (nResult != SEC_PTN_OK) return nResult;
  }
  if (strText.IsEmpty()) return SEC_PTN_OK;  // a block of no bytes
  CByteArray data;
  // Decoding works on the joined text, so the block is checked as a whole before anything is
  // allocated for the caller.
  if (!DecodeBinary(strText, data)) return SEC_PTN_FAILED;
  BYTE* pData = new BYTE[data.GetSize()];
  memcpy(pData, data.GetData(), (size_t)data.GetSize());
  *ppData = pData;
  *pnLength = (UINT)data.GetSize();
  return SEC_PTN_OK;
}

// Byte 0x3C becomes "MD": low nibble 12 gives 'M', high nibble 3 gives 'D'. The doubled length
// must fit an int, which SetBinaryValue ensures for its calls.
CString SECPersistentTreeNode::EncodeBinary(const BYTE* pData, UINT nLength) {
  CString strText;
  LPSTR p = strText.GetBuffer((int)nLength * 2);
  for (UINT i = 0; i < nLength; i++) {
    p[2 * i] = (char)('A' + (pData[i] & 0x0F));
    p[2 * i + 1] = (char)('A' + (pData[i] >> 4));
  }
  // No terminator was written, so the length has to be passed explicitly.
  strText.ReleaseBuffer((int)nLength * 2);
  return strText;
}

// Reverses EncodeBinary: "MD" gives 12 + 16 * 3 = 60, or 0x3C. Empty text succeeds with no bytes.
BOOL SECPersistentTreeNode::DecodeBinary(const CString& strText, CByteArray& data) {
  data.RemoveAll();
  int nLen = strText.GetLength();
  if (nLen % 2 != 0) return FALSE;
  data.SetSize(nLen / 2);
  for (int i = 0; i < nLen / 2; i++) {
    int nLow = strText[2 * i] - 'A', nHigh = strText[2 * i + 1] - 'A';
    if (nLow < 0 || nLow > 15 || nHigh < 0 || nHigh > 15) {
      data.RemoveAll();
      return FALSE;
    }
    data[i] = (BYTE)(nLow + 16 * nHigh);
  }
  return TRUE;
}

// ---- saving and loading through a strategy ---------------------------------------------------------------
BOOL SECPersistentTreeNode::Save(SECPTNStrategy* pStrategy) {
  if (!m_bCreated || pStrategy == NULL) return FALSE;
  CStringList path, children;
  GetPath(path);
  GetChildNames(children);
  // Every call is made even after a failure; the result is their conjunction.
  BOOL bResult = pStrategy->BeginNode(path);
  for (POSITION pos = m_values.GetHeadPosition(); pos != NULL;) {
    SECPersTreeNodeKeyValuePair* pPair = m_values.GetNext(pos);
    // The call stands to the left of && so that an earlier failure cannot skip it.
    bResult = pStrategy->WriteValue(path, pPair->m_strKey, pPair->m_strValue) && bResult;
  }
  // A node is finished, with its children's names handed over, before the first child is begun.
  bResult = pStrategy->EndNode(path, children) && bResult;
  for (POSITION pos = m_children.GetHeadPosition(); pos != NULL;)
    bResult = m_children.GetNext(pos)->Save(pStrategy) && bResult;
  return bResult;
}

// Merges into the node: keys that are read replace existing ones, while other values stay. The
// result covers this node's own read only.
BOOL SECPersistentTreeNode::Load(SECPTNStrategy* pStrategy) {
  if (!m_bCreated || pStrategy == NULL) return FALSE;
  CStringList path, children, keys, values;
  GetPath(path);
  // A medium that names children without end must not exhaust the stack.
  if (path.GetCount() > kMaxDepth) return FALSE;
  if (!pStrategy->ReadNode(path, children, keys, values)) return FALSE;
  POSITION posValue = values.GetHeadPosition();
  // Keys and values are matched by position; the surplus of a longer list is ignored.
  for (POSITION pos = keys.GetHeadPosition(); pos != NULL && posValue != NULL;) {
    const CString& strKey = keys.GetNext(pos);
    SetStringValue(strKey, values.GetNext(posValue), TRUE);
  }
  for (POSITION pos = children.GetHeadPosition(); pos != NULL;) {
    // Children are made as plain SECPersistentTreeNode objects. An empty or duplicate name gives
    // NULL and is skipped.
    SECPersistentTreeNode* pChild = AddChildNode(children.GetNext(pos));
    if (pChild != NULL) pChild->Load(pStrategy);
  }
  return TRUE;
}
