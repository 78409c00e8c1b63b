// Builds the parameter object of a layout table.
#include "GXLayoutGen.h"

#include <memory>

#include "GXData.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRes.h"
#include "GXStylesMap.h"

namespace {

// The builder registers exactly these ids and never looks at the nControl values of a table's
// columns, so the two must be kept in step by hand.
const WORD kControls[] = {GX_IDS_CTRL_EDIT, GX_IDS_CTRL_STATIC, GX_IDS_CTRL_HEADER, GX_IDS_CTRL_CBS_DROPDOWNLIST};
const WORD kUserAttributes[] = {GX_IDS_UA_VALID_MIN,    GX_IDS_UA_VALID_MAX,      GX_IDS_UA_VALID_MSG,
                                GX_IDS_UA_TOOLTIPTEXT,  GX_IDS_UA_INPUTMASK,      GX_IDS_UA_DATEMIN,
                                GX_IDS_UA_DATEMAX,      GX_IDS_UA_DATEVALIDMODE,  GX_IDS_UA_DATEFORMATTYPE,
                                GX_IDS_UA_CUSTOMFORMAT};

}  // namespace

CGXGridParam* GXBuildLayout(const GXLayoutDef& def) {
  std::unique_ptr<CGXGridParam> p(new CGXGridParam);
  CGXStylesMap* map = new CGXStylesMap;
  p->SetStylesMap(map, TRUE);
  map->CreateStandardStyles();
  for (WORD id : kControls) map->AddControl(id);
  for (WORD id : kUserAttributes) map->AddUserAttribute(id);
  CGXData* data = new CGXData;
  p->SetData(data, TRUE);
  data->StoreRowCount(def.nRows);
  data->StoreColCount(def.nCols);
  p->SetProperties(new CGXProperties, TRUE);
  // Both counts leave out row 0: CALLAYOUT1 passes 1, which freezes one row below row 0 and makes
  // it a header.
  p->m_nFrozenRows = def.nHeaderRows;
  p->m_nHeaderRows = def.nHeaderRows;
  for (const GXLayoutColumn& c : def.columns) {
    // Zero is a real width, so only negatives are skipped: CALLAYOUT3 stores 0 for column 0 to
    // hide its row headers.
    if (c.nWidth >= 0) p->m_ColWidths[c.nCol] = c.nWidth;
    if (c.pszHeader != NULL) data->StoreValueRowCol(0, c.nCol, c.pszHeader, gxOverride, gxCellStyles);
    // Row 0 is addressed twice: gxCellStyles above means the header cell itself, gxRowColStyles
    // here the style of the whole column.
    if (c.nControl != 0 || c.pszChoices != NULL) {
      CGXStyle s;
      if (c.nControl != 0) s.SetControl(c.nControl);
      if (c.pszChoices != NULL) s.SetChoiceList(c.pszChoices);
      data->StoreStyleRowCol(0, c.nCol, &s, gxOverride, gxRowColStyles);
    }
  }
  return p.release();
}

