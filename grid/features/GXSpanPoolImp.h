// GXSpanPoolImp.h - the application services that make, copy and shift the span and
// delayed-range pools of parameter objects (module slots 39 and 40).
//
// Design note
//   The parameter copy and the structural changes reach the pools of floating and merged
//   cells only through these services: a pool kind whose service was never made is not
//   copied. Copies are deep: every element array and every delayed range is duplicated.
//   The shifting forwarders do nothing for a null pool.
#pragma once

#include "GXAppData.h"

class CGXSpanCellPool;
class CGXDelayedRangePool;

class CGXSpanCellPoolImp : public CGXAppFeature {
public:
  virtual CGXSpanCellPool* CreateCopy(const CGXSpanCellPool& src);
  virtual CGXSpanCellPool* CreateEmpty();
  virtual void Assign(CGXSpanCellPool& dest, const CGXSpanCellPool& src);
  virtual void InsertRows(CGXSpanCellPool* pPool, DWORD nRow, DWORD nCount);
  virtual void RemoveRows(CGXSpanCellPool* pPool, DWORD nFrom, DWORD nTo);
  virtual void MoveRows(CGXSpanCellPool* pPool, DWORD nFrom, DWORD nTo, DWORD nDest);
  virtual void InsertCols(CGXSpanCellPool* pPool, DWORD nCol, DWORD nCount);
  virtual void RemoveCols(CGXSpanCellPool* pPool, DWORD nFrom, DWORD nTo);
  virtual void MoveCols(CGXSpanCellPool* pPool, DWORD nFrom, DWORD nTo, DWORD nDest);
};

class CGXDelayedRangePoolImp : public CGXAppFeature {
public:
  virtual CGXDelayedRangePool* CreateCopy(const CGXDelayedRangePool& src);
  virtual CGXDelayedRangePool* CreateEmpty();
  virtual void Assign(CGXDelayedRangePool& dest, const CGXDelayedRangePool& src);
};

// The services in the module data, or null when they were never made.
CGXSpanCellPoolImp* AFXAPI GXGetSpanCellPoolImp();
CGXDelayedRangePoolImp* AFXAPI GXGetDelayedRangePoolImp();

// Registers the creators of both services.
void AFXAPI GXRegisterSpanPoolServices();
