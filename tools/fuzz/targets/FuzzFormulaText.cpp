// Target "formulatext": formula text as typed or stored. The text is parsed; when it parses,
// it is printed, parsed again and printed again, and the two prints must agree (unless the
// first print was cut at 511 characters). When it parses it is also evaluated in a sheet
// holding a few cells, a name and a cycle.
#include "QvFuzz.h"

#include <afx.h>

#include <cstring>

#include "GXFormulaSheet.h"
#include "GXRange.h"

namespace {

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* texts[] = {"= 1 + 2 * ( A1 )", "=B2:A1", "=A1.B2", "=$b$2:a1", "=0x1f", "=10%", "=10%3",
                         "=-2**2", "=2**-1", "=SUM(A1)", "=1&3", "=A1:B2", "=A9+1", "=#{1,2}",
                         "=A1;A1>0\\B1,C1..C3//note", "=1/0", "=5%0", "=0 && 1/0", "=4294967296 | 0",
                         "=1?2:3?4:5", "=\"a\\\"b\\x41\\101\"&\"c\"", "=Total*2", "=FAN1", "=??",
                         "=1 #and# 0 #OR# #not# 1", "=(((A1)))", "=@f(1,2)", "=A1..Total"};
  for (const char* t : texts) seeds.emplace_back(t, t + strlen(t));
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  CGXFormulaSheet s;
  s.SetRecalcMethod(1);
  s.SetNumberRowCol(1, 1, 2);
  s.SetTextRowCol(1, 2, "abc");
  s.SetFormulaRowCol(2, 1, "=B2+1");
  s.SetFormulaRowCol(2, 2, "=A2+1");
  s.SetRangeName("Total", CGXRange(1, 1, 3, 2), NULL);
  CGXFormula f;
  if (!s.ParseFormula(text.c_str(), f)) return QVFUZZ_OK;
  std::string p1 = GXPrintFormula(s.GetEngineHandle(), f.m_record);
  CGXFormula g;
  if (p1.size() < 511) {
    if (!s.ParseFormula(p1.c_str(), g)) {
      why = "the printed formula does not parse: " + p1;
      return QVFUZZ_FAILED;
    }
    std::string p2 = GXPrintFormula(s.GetEngineHandle(), g.m_record);
    if (p1 != p2) {
      why = "prints differ: " + p1 + " / " + p2;
      return QVFUZZ_FAILED;
    }
  }
  s.SetFormulaRowCol(3, 3, text.c_str());
  s.Recalc(TRUE);
  CString v;
  s.GetValueTextRowCol(3, 3, v);
  s.StoreInsertRows(1, 1);
  s.StoreRemoveRows(2, 3);
  s.GetFormulaTextRowCol(2, 3, v);
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(formulatext, "formulatext", "grid/formula/tests/data/fuzz-formulatext", Seeds, Run);
