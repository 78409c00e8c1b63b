// GXRes.h - string-table ids of the grid library (names of base styles, controls and user
// attributes). The texts are in GXStrings.rci.
#pragma once

#define GX_IDS_CTRL_EDIT 52512
#define GX_IDS_CTRL_HEADER 52520

#define GX_IDS_STYLE_STANDARD 52768
#define GX_IDS_STYLE_ROWHEADER 52769
#define GX_IDS_STYLE_COLHEADER 52770

#define GX_IDS_UA_TOOLTIPTEXT 51022
