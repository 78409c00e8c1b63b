// Target "chart_template": chart template texts read by a chart (LoadTemplate's reader), seeded
// from the template fixtures of the chart tests. A template that reads (whole or up to its
// failing line) is drawn into a small memory picture. Message boxes are answered at once. A
// malformed line must end the reading as failed.
#include "QvFuzz.h"

#include <afxwin.h>

#include <string>

#include "SRGraph.h"

namespace {

class FuzzTemplateChart : public SRGraph {
public:
  void ShowError(LPCSTR) override {}
};

int AnswerTemplateBox(const AFX_PROMPT&, void*) { return IDOK; }

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  static const bool bHooked = (AfxSetPromptHook(AnswerTemplateBox, NULL), true);
  (void)bHooked;
  FuzzTemplateChart chart;
  SRGTemplateFault fault;
  const BOOL bRead = chart.ReadTemplateText(reinterpret_cast<const char*>(data), size, &fault);
  if (bRead && fault.bMalformed) {
    why = "a malformed line was reported for a template read whole";
    return QVFUZZ_FAILED;
  }
  size_t nLines = 1;
  for (size_t i = 0; i < size; i++) nLines += data[i] == '\n' || data[i] == '\r';
  if ((size_t)chart.GetComponentList()->GetCount() > nLines) {
    why = "more components than lines";
    return QVFUZZ_FAILED;
  }
  HDC hScreen = ::GetDC(NULL);
  CDC dc;
  dc.Attach(::CreateCompatibleDC(hScreen));
  HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 200, 150);
  ::ReleaseDC(NULL, hScreen);
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
  chart.SetBuffered(0);
  try {
    chart.Draw(&dc, NULL);
  } catch (CException* e) {
    e->Delete();  // a chart exception while drawing is the chart's own refusal
  }
  ::SelectObject(dc.m_hDC, hOld);
  ::DeleteObject(hBitmap);
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(chart_template, "chart_template", "chart/tests/data/templates", nullptr, Run);
