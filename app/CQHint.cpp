// CQHint.cpp - what a view asks of a hint object (see CQHint.h).
#include "CQHint.h"

#include "GXGridHint.h"

BOOL QVIsGridHint(const CObject* pHint) {
  return pHint != NULL && pHint->IsKindOf(RUNTIME_CLASS(CGXGridHint));
}
