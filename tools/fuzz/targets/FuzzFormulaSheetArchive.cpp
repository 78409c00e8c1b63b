// Target "formulasheet": a stored formula sheet (cell store, settings, range names and engine
// cells with their formulas). A sheet that was read must store and read again.
#include "QvFuzz.h"

#include "FuzzGridArchive.h"

#include <afx.h>

#include "GXDocSerialize.h"
#include "GXFormulaSheet.h"
#include "GXRange.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  GXEnableStyleSerialize();
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  s.SetIterationLimit(2);
  s.SetNumberRowCol(1, 1, 2.5);
  s.SetTextRowCol(1, 2, "a long text of more than eight");
  s.SetTextRowCol(2, 2, "short");
  s.SetFormulaRowCol(1, 3, "=A1*2;A1>0\\B1//note");
  s.SetFormulaRowCol(1, 4, "=1/0");
  s.SetFormulaRowCol(2, 4, "=\"x\"&\"y\"");
  s.SetFormulaRowCol(3, 1, "=B3+1");
  s.SetFormulaRowCol(3, 2, "=A3+1");
  s.SetFormatRowCol(2, 1, 3, 2);
  s.SetRangeName("Block", CGXRange(1, 1, 2, 2), NULL);
  s.SetFormulaRowCol(4, 1, "=Block");
  QvFuzzStoreSeed(s, seeds);
  CGXFormulaSheet empty;
  QvFuzzStoreSeed(empty, seeds);
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  GXEnableStyleSerialize();
  return LoadTwice<CGXFormulaSheet>(data, size, why);
}

}  // namespace

QVFUZZ_TARGET(formulasheet, "formulasheet", nullptr, Seeds, Run);
