// SECMsgFilter.cpp - the filter tree and its descriptor tables.
#include "SECMsgFilter.h"

// Passes window messages through a tree of filters and builds that tree from descriptor tables. A
// message enters at Filter, which tests the enabled flag, and goes on through OnFilter to
// FilterChildren, where the children's answers are ORed together. ApplyDescriptor finds or creates
// nodes through FindFilter and sets the flag the message path reads. A parent filter must exist
// before a descriptor naming it is applied.
IMPLEMENT_DYNCREATE(SECMsgFilter, CObject)
IMPLEMENT_DYNCREATE(SECNcMsgFilter, SECMsgFilter)

UINT SECGetSysCommandExMsg() {
  static UINT s_nMsg = ::RegisterWindowMessageA("Talvoro::WM_SYSCOMMANDEX");
  return s_nMsg;
}

// ---- descriptor tables -----------------------------------------------------------------------------------
SECMsgFilter::DescriptorTable::~DescriptorTable() {
  // CPtrArray frees only its pointer storage, so the descriptors are deleted here; NULL slots are
  // harmless to delete.
  for (INT_PTR i = 0; i < GetSize(); i++) delete GetDescriptor(i);
  RemoveAll();
}

const SECMsgFilter::Descriptor* SECMsgFilter::DescriptorTable::FindByID(int nID) const {
  for (INT_PTR i = 0; i < GetSize(); i++)
    if (GetDescriptor(i) != NULL && GetDescriptor(i)->m_nID == nID) return GetDescriptor(i);
  return NULL;
}

void SECMsgFilter::DescriptorTable::CopyFrom(const DescriptorTable& src) {
  for (INT_PTR i = 0; i < GetSize(); i++) delete GetDescriptor(i);
  RemoveAll();
  // NULL slots are copied too, so positions still match the pEnable array given to
  // ApplyDescriptors.
  for (INT_PTR i = 0; i < src.GetSize(); i++)
    Add(src.GetDescriptor(i) != NULL ? src.GetDescriptor(i)->Clone() : NULL);
}

// ---- the filter ------------------------------------------------------------------------------------------
SECMsgFilter::SECMsgFilter(CWnd* pWnd, int nID) : m_nID(nID), m_bEnabled(TRUE), m_bOwnsChildren(TRUE), m_pWnd(pWnd) {}

SECMsgFilter::~SECMsgFilter() {
  if (m_bOwnsChildren)
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) delete GetChild(i);
  m_arrChildren.RemoveAll();
}

void SECMsgFilter::CopyFrom(const SECMsgFilter& src) {
  m_nID = src.m_nID;
  m_bEnabled = src.m_bEnabled;
  m_pWnd = src.m_pWnd;
}

SECMsgFilter* SECMsgFilter::Clone() const {
  // Creating through the runtime class gives the copy the derived type, provided that class
  // supports dynamic creation.
  CObject* pObject = GetRuntimeClass()->CreateObject();
  if (pObject == NULL) return NULL;
  SECMsgFilter* pCopy = static_cast<SECMsgFilter*>(pObject);
  pCopy->CopyFrom(*this);
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) {
    SECMsgFilter* pChild = GetChild(i);
    pCopy->m_arrChildren.Add(pChild != NULL ? pChild->Clone() : NULL);
  }
  pCopy->SetWnd(pCopy->m_pWnd, TRUE);
  return pCopy;
}

void SECMsgFilter::SetWnd(CWnd* pWnd, BOOL bRecursive) {
  m_pWnd = pWnd;
  if (!bRecursive) return;
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    if (SECMsgFilter* pChild = GetChild(i)) pChild->SetWnd(pWnd, TRUE);
}

int SECMsgFilter::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return m_bEnabled ? OnFilter(message, wParam, lParam, pResult) : 0;
}

int SECMsgFilter::OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return FilterChildren(message, wParam, lParam, pResult);
}

// With children answering 1, 8 and 1, the result is 9 and the third is not called. The enabled
// test is repeated because an override can call this without passing through Filter.
int SECMsgFilter::FilterChildren(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (!m_bEnabled) return 0;
  int nResult = 0;
  // A child may be added while an earlier one runs; the count is read on every step.
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) {
    SECMsgFilter* pChild = GetChild(i);
    if (pChild == NULL || !pChild->m_bEnabled) continue;
    nResult |= pChild->Filter(message, wParam, lParam, pResult);
    if (nResult & SEC_FILTER_STOP) break;
  }
  return nResult;
}

// Direct children are matched before deeper levels; this filter's own id is not compared. A depth
// of 1 reaches grandchildren, while -1 counts down without meeting 0 and so covers the subtree.
SECMsgFilter* SECMsgFilter::FindFilter(int nID, CRuntimeClass* pClass, int nDepth) {
  for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    if (GetChild(i) != NULL && GetChild(i)->m_nID == nID) return GetChild(i);
  if (nDepth != 0) {
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++) {
      SECMsgFilter* pChild = GetChild(i);
      if (pChild == NULL) continue;
      // Passing NULL for the class keeps descendants from creating the filter; a new one is
      // appended only to the filter first asked.
      if (SECMsgFilter* pFound = pChild->FindFilter(nID, NULL, nDepth - 1)) return pFound;
    }
  }
  if (pClass == NULL) return NULL;
  CObject* pObject = pClass->CreateObject();
  if (pObject == NULL) return NULL;
  if (!pObject->IsKindOf(RUNTIME_CLASS(SECMsgFilter))) {
    delete pObject;
    return NULL;
  }
  SECMsgFilter* pNew = static_cast<SECMsgFilter*>(pObject);
  pNew->SetWnd(m_pWnd, TRUE);
  pNew->SetID(nID);
  m_arrChildren.Add(pNew);
  return pNew;
}

void SECMsgFilter::ApplyDescriptor(const Descriptor* pDescriptor, BOOL bEnable) {
  if (pDescriptor == NULL) return;
  // A parent that is not found makes the descriptor a silent no-op, so tables list parents ahead
  // of their children.
  SECMsgFilter* pTarget = pDescriptor->m_nParentID == -1 ? this : FindFilter(pDescriptor->m_nParentID, NULL, -1);
  if (pTarget == NULL) return;
  SECMsgFilter* pFilter = pTarget->FindFilter(pDescriptor->m_nID, bEnable ? pDescriptor->m_pClass : NULL, -1);
  if (pFilter == NULL) return;
  if (!bEnable && (pDescriptor->m_nFlags & SEC_FILTER_KEEP_ENABLED)) return;
  pFilter->m_bEnabled = bEnable;
}

// pEnable needs one entry per table slot, NULL slots included: with slot 1 of 3 NULL, entries 0
// and 2 are read and 3 is returned.
INT_PTR SECMsgFilter::ApplyDescriptors(const DescriptorTable& table, const BOOL* pEnable) {
  for (INT_PTR i = 0; i < table.GetSize(); i++)
    if (table.GetDescriptor(i) != NULL) ApplyDescriptor(table.GetDescriptor(i), pEnable[i]);
  return table.GetSize();
}

void SECMsgFilter::ApplyDescriptorsAll(const DescriptorTable& table, BOOL bEnable) {
  for (INT_PTR i = 0; i < table.GetSize(); i++)
    if (table.GetDescriptor(i) != NULL) ApplyDescriptor(table.GetDescriptor(i), bEnable);
}
