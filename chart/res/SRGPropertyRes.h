// SRGPropertyRes.h - resource ids of the component property sheet and its pages. The
// resources are in SRGraphProperties.rci, included by SRGraphStrings.rci.
#pragma once

#define IDD_SRG_PAGE_TYPE_POS 21541
#define IDD_SRG_PAGE_FILL 21542
#define IDD_SRG_PAGE_BORDER 21543
#define IDD_SRG_PAGE_SHADOW 21544
#define IDD_SRG_PAGE_FONT 21545
#define IDD_SRG_PAGE_DISPLAY 21550
#define IDD_SRG_PAGE_LEGEND 21551
#define IDD_SRG_PAGE_LABEL 21552
#define IDD_SRG_PAGE_DATA_STYLE 21554
#define IDD_SRG_PAGE_INTERIOR 21555
#define IDS_SRG_PROPERTIES_CAPTION 21595

// Kinds of the sheet besides the component type codes: a data group's or item's style.
#define SRG_PROPERTIES_DATA_GROUP 53555
#define SRG_PROPERTIES_DATA_ITEM 53556
