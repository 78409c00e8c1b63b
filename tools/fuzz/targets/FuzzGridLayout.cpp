// Target "gridlayout": a stored grid layout (parameter object with its styles map, cell data,
// properties, print device and pools), read as LoadGridLayout reads a GXLAYOUT resource.
#include "QvFuzz.h"

#include <afx.h>

#include <memory>

#include "GXData.h"
#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

namespace {

void EnableArchivers() {
  GXEnableDocSerialize();
  GXEnableVX5CompatibleSerialize();
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  EnableArchivers();
  CGXGridParam param;
  CGXStylesMap* map = new CGXStylesMap;
  map->CreateStandardStyles();
  param.SetStylesMap(map, TRUE);
  CGXData* data = new CGXData;
  CGXStyle s;
  s.SetValue("text").SetBaseStyle(map->m_wStyleColHeader).SetUserAttribute(51022, "tip");
  data->StoreStyleRowCol(2, 3, &s, gxOverride, gxCellStyles);
  data->StoreStyleRowCol(0, 1, &s, gxOverride, gxRowColStyles);
  param.SetData(data, TRUE);
  param.SetProperties(new CGXProperties, TRUE);
  param.m_CoveredCellsList.AddTail(CGXRange(1, 1, 2, 2));
  std::vector<BYTE> b = GXWriteGridLayout(param);
  seeds.push_back(QvFuzzBytes(b.begin(), b.end()));
}

QvFuzzVerdict Run(const unsigned char* d, size_t n, std::string& why) {
  EnableArchivers();
  std::unique_ptr<CGXGridParam> p(GXReadGridLayout(d, n));
  if (!p) return QVFUZZ_OK;
  // A layout that was accepted must write, read back and write the same bytes again.
  std::vector<BYTE> once, twice;
  try {
    once = GXWriteGridLayout(*p);
  } catch (CException* e) {
    e->Delete();
    return QVFUZZ_OK;  // a map past 65,535 entries is refused on writing
  }
  std::unique_ptr<CGXGridParam> q(GXReadGridLayout(once.data(), once.size()));
  if (!q) {
    why = "an accepted layout did not read back after writing";
    return QVFUZZ_FAILED;
  }
  twice = GXWriteGridLayout(*q);
  if (once != twice) {
    why = "an accepted layout wrote different bytes after a round trip";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(gridlayout, "gridlayout", "grid/persist/tests/fixtures", Seeds, Run);
