/*
 * Makes, copies and shifts the pools of span cells and delayed ranges through two service objects
 * held in the module's application data. Registration hands over one enabling function per
 * service; running it puts the service object into the application data, where the getters find
 * it. Until that has happened the getters return null, so a caller tests the result before using a
 * service.
 */
#include "GXSpanPoolImp.h"

#include "GXControlFactory.h"
#include "GXPools.h"

// The copy starts as an empty pool and is filled by the pool's own assignment. Nothing here keeps
// the pointer, so the new pool belongs to the caller.
CGXSpanCellPool* CGXSpanCellPoolImp::CreateCopy(const CGXSpanCellPool& src) {
  CGXSpanCellPool* p = new CGXSpanCellPool;
  *p = src;
  return p;
}
CGXSpanCellPool* CGXSpanCellPoolImp::CreateEmpty() { return new CGXSpanCellPool; }
void CGXSpanCellPoolImp::Assign(CGXSpanCellPool& dest, const CGXSpanCellPool& src) { dest = src; }
void CGXSpanCellPoolImp::InsertRows(CGXSpanCellPool* p, DWORD n, DWORD c) {
  if (p != NULL) p->InsertRows(n, c);
}
void CGXSpanCellPoolImp::RemoveRows(CGXSpanCellPool* p, DWORD f, DWORD t) {
  if (p != NULL) p->RemoveRows(f, t);
}
void CGXSpanCellPoolImp::MoveRows(CGXSpanCellPool* p, DWORD f, DWORD t, DWORD d) {
  if (p != NULL) p->MoveRows(f, t, d);
}
void CGXSpanCellPoolImp::InsertCols(CGXSpanCellPool* p, DWORD n, DWORD c) {
  if (p != NULL) p->InsertCols(n, c);
}
void CGXSpanCellPoolImp::RemoveCols(CGXSpanCellPool* p, DWORD f, DWORD t) {
  if (p != NULL) p->RemoveCols(f, t);
}
void CGXSpanCellPoolImp::MoveCols(CGXSpanCellPool* p, DWORD f, DWORD t, DWORD d) {
  if (p != NULL) p->MoveCols(f, t, d);
}

CGXDelayedRangePool* CGXDelayedRangePoolImp::CreateCopy(const CGXDelayedRangePool& src) {
  CGXDelayedRangePool* p = new CGXDelayedRangePool;
  *p = src;
  return p;
}
CGXDelayedRangePool* CGXDelayedRangePoolImp::CreateEmpty() { return new CGXDelayedRangePool; }
void CGXDelayedRangePoolImp::Assign(CGXDelayedRangePool& dest, const CGXDelayedRangePool& src) { dest = src; }

// The cast gives null for an empty slot and also for an object of another class.
CGXSpanCellPoolImp* AFXAPI GXGetSpanCellPoolImp() {
  return dynamic_cast<CGXSpanCellPoolImp*>(GXGetAppData()->m_pSpanCellPoolImp);
}
CGXDelayedRangePoolImp* AFXAPI GXGetDelayedRangePoolImp() {
  return dynamic_cast<CGXDelayedRangePoolImp*>(GXGetAppData()->m_pDelayedRangePoolImp);
}

namespace {
void GXSpanPool_EnableSpans() {
  CGXAppData* a = GXGetAppData();
  // A service already in place is kept, so enabling twice neither leaks the first object nor
  // invalidates pointers to it.
  if (a->m_pSpanCellPoolImp == NULL) a->m_pSpanCellPoolImp = new CGXSpanCellPoolImp;
}
void GXSpanPool_EnableDelayed() {
  CGXAppData* a = GXGetAppData();
  if (a->m_pDelayedRangePoolImp == NULL) a->m_pDelayedRangePoolImp = new CGXDelayedRangePoolImp;
}
}  // namespace

void AFXAPI GXRegisterSpanPoolServices() {
  GXRegisterAppFeature(39, GXSpanPool_EnableSpans);
  GXRegisterAppFeature(40, GXSpanPool_EnableDelayed);
}
