// SECMsgFilter.h - message filters: small objects that see a frame's messages before (or
// after) its own handling and may consume them. Filters form a tree under one root per
// window; a descriptor table says which filters exist and which are on.
//
// Design note
//   Filter() answers a bit set: SEC_FILTER_CONSUMED (1) makes the window skip its own
//   processing, SEC_FILTER_STOP (8) keeps later siblings from seeing the message. Caption
//   filters answer 7 or 15; the values 2 and 4 mean nothing to any caller.
//   Invariants:
//   1. A disabled filter answers 0 and its children see nothing.
//   2. FilterChildren stops after the first child whose accumulated answer has bit 8; the
//      answers of the children before it are kept.
//   3. Disabling through a descriptor never creates a filter; a descriptor with flag bit 1
//      never switches its filter off.
//   4. A filter comes into being the first time its descriptor enables it and lives until
//      the root is deleted with its window.
//   5. A clone carries the id, the enabled flag, the window and a clone of every child.
#pragma once

#include <afxwin.h>

#define SEC_FILTER_CONSUMED 1
#define SEC_FILTER_STOP 8
// Descriptor flag: the filter is never disabled through a descriptor.
#define SEC_FILTER_KEEP_ENABLED 1

// The registered message of the extended system commands (one value per process).
UINT SECGetSysCommandExMsg();

class SECMsgFilter : public CObject {
  DECLARE_DYNCREATE(SECMsgFilter)
public:
  // What a table says about one filter of the tree.
  class Descriptor {
  public:
    Descriptor(int nID = 0, CRuntimeClass* pClass = NULL, int nParentID = -1, int nFlags = 0)
        : m_nID(nID), m_nParentID(nParentID), m_pClass(pClass), m_nFlags(nFlags) {}
    virtual ~Descriptor() = default;
    virtual Descriptor* Clone() const { return new Descriptor(*this); }
    int m_nID;
    int m_nParentID;  // -1: directly under the filter the table is applied to
    CRuntimeClass* m_pClass;
    int m_nFlags;
  };
  // Owns its descriptors.
  class DescriptorTable : public CPtrArray {
  public:
    DescriptorTable() = default;
    DescriptorTable(const DescriptorTable&) = delete;
    DescriptorTable& operator=(const DescriptorTable&) = delete;
    ~DescriptorTable();
    void AddDescriptor(int nID, CRuntimeClass* pClass, int nParentID = -1, int nFlags = 0) {
      Add(new Descriptor(nID, pClass, nParentID, nFlags));
    }
    Descriptor* GetDescriptor(INT_PTR i) const { return static_cast<Descriptor*>(GetAt(i)); }
    const Descriptor* FindByID(int nID) const;
    void CopyFrom(const DescriptorTable& src);
  };

  explicit SECMsgFilter(CWnd* pWnd = NULL, int nID = -1);
  ~SECMsgFilter() override;
  SECMsgFilter(const SECMsgFilter&) = delete;
  SECMsgFilter& operator=(const SECMsgFilter&) = delete;

  virtual void Serialize(CArchive&) {}
  virtual SECMsgFilter* Clone() const;
  virtual CWnd* GetWnd() const { return m_pWnd; }
  virtual void SetWnd(CWnd* pWnd, BOOL bRecursive);
  virtual int Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual int FilterChildren(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Depth 0: direct children only; negative: the whole subtree. With pClass, a filter not
  // found is created, appended and returned.
  virtual SECMsgFilter* FindFilter(int nID, CRuntimeClass* pClass, int nDepth);
  virtual void ApplyDescriptor(const Descriptor* pDescriptor, BOOL bEnable);
  virtual INT_PTR ApplyDescriptors(const DescriptorTable& table, const BOOL* pEnable);
  virtual void ApplyDescriptorsAll(const DescriptorTable& table, BOOL bEnable);
  // The id given to a filter made by FindFilter (buttons take it into their state).
  virtual void SetID(int nID) { m_nID = nID; }

  int GetID() const { return m_nID; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void Enable(BOOL bEnable) { m_bEnabled = bEnable; }
  INT_PTR GetChildCount() const { return m_arrChildren.GetSize(); }
  SECMsgFilter* GetChild(INT_PTR i) const { return static_cast<SECMsgFilter*>(m_arrChildren.GetAt(i)); }
  void AddChild(SECMsgFilter* pChild) { m_arrChildren.Add(pChild); }

  int m_nID;
  BOOL m_bEnabled;
  BOOL m_bOwnsChildren;
  CPtrArray m_arrChildren;
  CWnd* m_pWnd;

protected:
  // The clone's own part (derived filters copy their members); children are cloned after.
  virtual void CopyFrom(const SECMsgFilter& src);
};

// The base of the filters that deal with non-client messages.
class SECNcMsgFilter : public SECMsgFilter {
  DECLARE_DYNCREATE(SECNcMsgFilter)
public:
  explicit SECNcMsgFilter(CWnd* pWnd = NULL, int nID = -1) : SECMsgFilter(pWnd, nID) {}
};
