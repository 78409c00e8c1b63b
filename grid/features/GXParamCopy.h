// GXParamCopy.h - deep copies of a grid parameter object, a styles map and grid properties.
//
// Design note
//   CGXGridParamCopyOperatorImp is the application feature (slot 46) behind the assignment
//   of CGXGridParam, CGXStylesMap and CGXProperties. The copy owns everything it holds: a
//   new styles map, data object (a formula sheet when the source is one), properties and
//   print device, each copied from the source's; the plain words, the selection and covered
//   ranges, the sizes and the hidden rows and columns are copied as they are. Undo and redo
//   lists, open transactions, a pending cut and the copied ranges stay with the source.
//   Invariants:
//   1. Copying an object onto itself changes nothing.
//   2. After a copy, changing the copy changes nothing in the source (no shared pointers).
//   3. The covered-cell pool of the copy is rebuilt from its covered ranges; the span pools
//      of floating and merged cells are rebuilt by the grid when it next draws.
#pragma once

#include "GXAppData.h"

class CGXGridParamCopyOperatorImp : public CGXAbstractGridParamCopyOperatorImp {
public:
  void CopyParam(CGXGridParam& dest, const CGXGridParam& src) override;
  void CopyStylesMap(CGXStylesMap& dest, const CGXStylesMap& src) override;
  void CopyProperties(CGXProperties& dest, const CGXProperties& src) override;
};

void AFXAPI GXRegisterParamCopy();
