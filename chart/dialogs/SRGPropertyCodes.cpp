// SRGPropertyCodes - known codes pass through, unknown ones become 0, both ways.
#include "SRGPropertyCodes.h"

namespace {

// Filters stored property codes through tables indexed by the code itself, where a gap holds 0:
// decoration 10 stays 10, but 7 gives 0.
const int kPropertyCodesDecoration[] = {0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 10, 11};
const int kPropertyCodesFill[] = {0, 1, 2, 3, 4, 5, 6, 0, 8};
const int kPropertyCodesLine[] = {0, 1, 2, 0, 4};

template <int N>
int PropertyCodesLookup(const int (&table)[N], int nStored) {
  // The range check comes first, so negative or too large codes never index the table.
  return nStored >= 0 && nStored < N ? table[nStored] : 0;
}

}  // namespace

int SRGPropertyCodes::DecorationCode(int nStored) { return PropertyCodesLookup(kPropertyCodesDecoration, nStored); }
int SRGPropertyCodes::FillCode(int nStored) { return PropertyCodesLookup(kPropertyCodesFill, nStored); }
int SRGPropertyCodes::LineCode(int nStored) { return PropertyCodesLookup(kPropertyCodesLine, nStored); }
