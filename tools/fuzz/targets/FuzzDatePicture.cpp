// Target "datepicture": a date picture as a cell style stores it (up to the first NUL byte),
// then bytes that drive the date-time editor's field events. The picture must split into
// gadgets whose literal text comes from the picture, numeric fields of 1 to 4 digits and
// lists of the locale's names; field events never leave a value outside 0100-01-01 ..
// 9999-12-31 or an invalid one.
#include "QvFuzz.h"

#include <afxdisp.h>

#include <string>

#include "GXBDateTimeCtrl.h"

namespace {

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  const std::string all(reinterpret_cast<const char*>(d), n);
  const size_t nul = all.find('\0');
  const std::string picture = all.substr(0, nul);
  const std::string events = nul == std::string::npos ? std::string() : all.substr(nul + 1);
  CGXBDateTimeCtrl ed;
  ed.m_strCustomPicture = picture.c_str();
  ed.m_nFormatKind = CGXBDateTimeCtrl::Custom;
  ed.SetDateTime(COleDateTime(2024, 2, 29, 13, 45, 30));
  ed.ParseFormat();
  size_t nLiteral = 0;
  for (int i = 0; i < ed.GetGadgetCount(); ++i) {
    CGXBDTGadget* g = ed.GetGadget(i);
    if (auto* p = dynamic_cast<CGXBDTNumericGadget*>(g)) {
      if (p->m_nDigits < 1 || p->m_nDigits > 4) {
        why = "a numeric field with a digit count outside 1..4";
        return QVFUZZ_FAILED;
      }
    } else if (auto* p = dynamic_cast<CGXBDTStaticGadget*>(g)) {
      nLiteral += (size_t)p->m_strText.GetLength();
      if (p->m_strText.IsEmpty()) {
        why = "an empty literal";
        return QVFUZZ_FAILED;
      }
    }
  }
  if (nLiteral > picture.size() || (size_t)ed.GetGadgetCount() > picture.size() + 1) {
    why = "more gadgets or literal text than the picture holds";
    return QVFUZZ_FAILED;
  }
  const int nGadgets = ed.GetGadgetCount();
  for (size_t i = 0; i + 2 < events.size() && nGadgets > 0; i += 3) {
    CGXBDTGadget* g = ed.GetGadget((unsigned char)events[i] % nGadgets);
    const int nEvent = (unsigned char)events[i + 1] % 12;
    const int nValue = (signed char)events[i + 2] * 97;
    ed.OnGadgetEvent(nEvent, g->m_nFieldId, nValue);
    const COleDateTime& v = ed.GetDateTime();
    if (v.GetStatus() != COleDateTime::valid || v.m_dt < -657434.0 || v.m_dt >= 2958466.0) {
      why = "a field event left a value outside the editor's range";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(datepicture, "datepicture", "grid/tests/data/fuzz-datepicture", nullptr, Run);
