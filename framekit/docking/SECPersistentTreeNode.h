// SECPersistentTreeNode.h - a named node of string key/value pairs and child nodes: the
// storage-neutral form of a saved layout. Integers, booleans and byte blocks are kept as
// text; a long byte block is split over several keys. A persistence strategy (supplied by
// the caller) carries the tree to and from its medium.
//
// Design note
//   Byte blocks: each byte is two capital letters, 'A' + low nibble then 'A' + high nibble.
//   A text of at most 250 letters is stored under the key itself; a longer one in pieces
//   of 250 under K_BinVal0, K_BinVal1, ... with the piece count under K_BinCount.
//   Results are SEC_PTN_* bits, 0 for success.
//   Invariants:
//   1. Keys are unique in a node and child names among siblings; both keep insertion order.
//   2. A byte block is stored in exactly one form: writing it removes the other form and any
//      pieces beyond the new count, so a read never returns an older value.
//   3. Reading a byte block fails (SEC_PTN_FAILED) when a piece is missing, its text has an
//      odd length or a letter outside 'A'..'P'; the output is then left empty. An empty text
//      reads as a block of no bytes; SEC_PTN_KEY_NOT_FOUND means nothing is stored.
//   4. Children are created and owned by the parent's factory and deleted with it.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <map>
#include <string>

#define SEC_PTN_OK 0x0
#define SEC_PTN_ALREADY_CREATED 0x1
#define SEC_PTN_NOT_CREATED 0x2
#define SEC_PTN_EMPTY_NAME 0x4
#define SEC_PTN_EMPTY_KEY 0x8
#define SEC_PTN_KEY_EXISTS 0x10
#define SEC_PTN_CHILD_EXISTS 0x20
#define SEC_PTN_KEY_NOT_FOUND 0x40
#define SEC_PTN_NULL_DATA 0x80
#define SEC_PTN_ENCODE_FAILED 0x100
#define SEC_PTN_FAILED 0xFFFF

class SECPersistentTreeNode;

// The medium behind a tree; paths run from a node up to the root (the node first).
class SECPTNStrategy {
public:
  virtual ~SECPTNStrategy() = default;
  virtual BOOL BeginNode(const CStringList& path) = 0;
  virtual BOOL WriteValue(const CStringList& path, const CString& strKey, const CString& strValue) = 0;
  virtual BOOL EndNode(const CStringList& path, const CStringList& childNames) = 0;
  virtual BOOL ReadNode(const CStringList& path, CStringList& childNames, CStringList& keys, CStringList& values) = 0;
};

// Creates the children of one node and owns them (invariant 4).
class SECPTNFactory {
public:
  SECPTNFactory() = default;
  ~SECPTNFactory();
  SECPTNFactory(const SECPTNFactory&) = delete;
  SECPTNFactory& operator=(const SECPTNFactory&) = delete;
  // A created child of pParent named lpszName, or NULL (the node is deleted again).
  SECPersistentTreeNode* CreateNode(LPCSTR lpszName, SECPersistentTreeNode* pParent, CRuntimeClass* pClass = NULL);
  void Forget(SECPersistentTreeNode* pNode);

private:
  CTypedPtrList<CPtrList, SECPersistentTreeNode*> m_nodes;
};

class SECPersistentTreeNode : public CObject {
  DECLARE_DYNCREATE(SECPersistentTreeNode)
public:
  class SECPersTreeNodeKeyValuePair : public CObject {
  public:
    CString m_strKey;
    CString m_strValue;
  };

  SECPersistentTreeNode();
  ~SECPersistentTreeNode() override;

  virtual int Create(LPCSTR lpszName, SECPersistentTreeNode* pParent = NULL);
  virtual int SetIntValue(LPCSTR lpszKey, int nValue, BOOL bReplace = TRUE);
  virtual int SetStringValue(LPCSTR lpszKey, LPCSTR lpszValue, BOOL bReplace = TRUE);
  virtual int SetBoolValue(LPCSTR lpszKey, BOOL bValue, BOOL bReplace = TRUE);
  virtual int SetBinaryValue(LPCSTR lpszKey, const BYTE* pData, UINT nLength, BOOL bReplace = TRUE);
  virtual int RemoveValue(LPCSTR lpszKey);
  virtual int GetStringValue(LPCSTR lpszKey, CString& strValue, LPCSTR lpszDefault = "");
  virtual int GetIntValue(LPCSTR lpszKey, int& nValue, int nDefault = 0);
  virtual int GetIntValue(LPCSTR lpszKey, UINT& nValue, UINT nDefault = 0);
  virtual int GetLongValue(LPCSTR lpszKey, long& lValue, long lDefault = 0);
  virtual int GetLongValue(LPCSTR lpszKey, DWORD& dwValue, DWORD dwDefault = 0);
  virtual int GetBoolValue(LPCSTR lpszKey, BOOL& bValue, BOOL bDefault = FALSE);
  // *ppData: a new[] block of *pnLength bytes the caller deletes, NULL for no bytes
  // (invariant 3).
  virtual int GetBinaryValue(LPCSTR lpszKey, BYTE** ppData, UINT* pnLength);
  virtual BOOL Save(SECPTNStrategy* pStrategy);
  virtual BOOL Load(SECPTNStrategy* pStrategy);
  virtual int AddChild(SECPersistentTreeNode* pNode);

  const CString& GetName() const { return m_strName; }
  SECPersistentTreeNode* GetParent() const { return m_pParent; }
  SECPersistentTreeNode* FindChild(LPCSTR lpszName) const;
  SECPersTreeNodeKeyValuePair* FindValue(LPCSTR lpszKey) const;
  SECPersistentTreeNode* AddChildNode(LPCSTR lpszName, CRuntimeClass* pClass = NULL);
  void GetPath(CStringList& path) const;
  void GetChildNames(CStringList& names) const;
  int GetValueCount() const { return (int)m_values.GetCount(); }
  BOOL IsCreated() const { return m_bCreated; }

  // Byte blocks as text (design note); Decode answers FALSE for a text it cannot read.
  static CString EncodeBinary(const BYTE* pData, UINT nLength);
  static BOOL DecodeBinary(const CString& strText, CByteArray& data);

protected:
  CString m_strName;
  SECPersistentTreeNode* m_pParent;
  SECPTNFactory m_factory;
  CTypedPtrList<CPtrList, SECPersistentTreeNode*> m_children;
  CTypedPtrList<CPtrList, SECPersTreeNodeKeyValuePair*> m_values;
  BOOL m_bCreated;

private:
  // Removes K_BinVal<n> for n >= nFirst (and K_BinCount when nFirst is 0).
  void RemoveChunks(LPCSTR lpszKey, int nFirst);
  std::map<std::string, POSITION> m_index;  // key -> its pair in m_values
};
