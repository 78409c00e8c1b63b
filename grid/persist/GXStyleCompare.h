// GXStyleCompare.h - the style subset comparison feature.
//
// Design note
//   CGXStyleCompareSubsetImp answers whether every attribute that another style includes is
//   included in a style with an equal value. It is the application feature behind
//   CGXStyle::IsSubSet; GXEnableStyleCompareSubset installs it in the module data.
//   Invariants:
//   1. An empty style is a subset of every style.
//   2. Attributes are compared in a fixed order and the first difference answers FALSE.
//   3. User attributes are matched by id, not by position: {1, 2} contains {2}. The
//      comparison never throws.
#pragma once

#include "GXAppData.h"
#include "GXStyle.h"

class CGXStyleCompareSubsetImp : public CGXAbstractStyleCompareSubsetImp {
public:
  BOOL IsSubSet(const CGXStyle& style, const CGXStyle& other) override;
};
// GXEnableStyleCompareSubset (GXAppData.h) creates the feature in its slot when the slot is
// empty.
