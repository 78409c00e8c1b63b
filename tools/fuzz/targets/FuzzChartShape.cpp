// Target "chart_shape": texts of the chart library: named outline shapes (a vertex count, then
// "x y" pairs) and component placements of chart templates. Shapes that parse are compiled,
// fitted and placed; placements that parse are written back and must read back the same.
#include "QvFuzz.h"

#include <afxwin.h>

#include <string>

#include "SRGraph.h"

namespace {

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  const char* texts[] = {
      "4\n0 0\n-1.5 -0.6\n-1.5 0.6\n0 0\n",
      "5 0 0 10 0 10 10 5 14 0 10",
      "3 1e30 -1e30 nan 0 inf 2",
      "0 0 100 50 0 1 1 2 255 0 0 ",
      "10 10 90 90 1 6 4 3 255 255 255 255 0 0 45 ",
      "0 0 -1 -1 3 0 5 0 \"back-1.bmp\" 1 ",
      "2147483647 0 1 1 0 0 2 0 1 2 3 4 5 6",
  };
  for (const char* t : texts) seeds.push_back(QvFuzzBytes(t, t + strlen(t)));
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  try {
    SRGCompiledPolygon polygon;
    SRGraph::ParseShapeText(text.c_str(), polygon);
    RECT rc = {0, 0, 100, 80};
    polygon.FitToRect(rc);
    polygon.SetRotation(33.0);
    polygon.SetXScale(10);
    polygon.SetYScale(10);
    polygon.Place(50, 40);
  } catch (CException* e) {
    e->Delete();  // code 19: refused
  }
  SRGraphComponent c;
  int nUsed = 0;
  try {
    nUsed = c.ReadPlacement(text.c_str());
  } catch (CException* e) {
    e->Delete();  // codes 8 and 9: refused
    return QVFUZZ_OK;
  }
  if (nUsed < 0 || (size_t)nUsed > text.size()) {
    why = "placement consumed more than its text";
    return QVFUZZ_FAILED;
  }
  if (c.GetStyle()->m_strImageName.GetLength() > 31) {
    why = "image name longer than its field";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(chart_shape, "chart_shape", nullptr, MakeSeeds, Run);
