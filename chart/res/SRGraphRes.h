// SRGraphRes.h - string-table ids of the chart library. The texts are in SRGraphStrings.rci,
// which every program linking the chart library includes in its resources.
#pragma once

// Messages of the chart exception codes (SRGraphException::GetMessageId).
#define IDS_SRG_ERR_LEGEND_LINE 53511     // code 11
#define IDS_SRG_ERR_NONE 53512            // code 0 (never shown)
#define IDS_SRG_ERR_NO_BUFFER 53513       // code 6
#define IDS_SRG_ERR_WRONG_TYPE 53514      // code 15
#define IDS_SRG_ERR_CODE16 53515          // code 16
#define IDS_SRG_ERR_DRAW_RANGE 53516      // code 17
#define IDS_SRG_ERR_UNKNOWN 53517         // any other code
#define IDS_SRG_ERR_CODE20 53518          // code 20
#define IDS_SRG_ERR_FORMAT_TEXT 53519     // code 18
#define IDS_SRG_ERR_SHAPE 53520           // code 19
#define IDS_SRG_ERR_POLAR_INDEXES 53521   // code 21
#define IDS_SRG_ERR_LOG_LABELS 53522      // code 22
#define IDS_SRG_ERR_XY_ODD 53523          // code 23
#define IDS_SRG_ERR_HALF_NULL 53524       // code 7
#define IDS_SRG_ERR_NOT_DYNAMIC 53560     // code 1
#define IDS_SRG_ERR_GROUP 53561           // code 2
#define IDS_SRG_ERR_INDEX 53562           // code 3
#define IDS_SRG_ERR_CODE4 53563           // code 4
#define IDS_SRG_ERR_VALUE_TYPE 53564      // code 5
#define IDS_SRG_ERR_PLACEMENT_LINE 53565  // code 8
#define IDS_SRG_ERR_INTERIOR_LINE 53566   // code 9
#define IDS_SRG_ERR_TITLE_LINE 53567      // code 10
#define IDS_SRG_ERR_DISPLAY_LINE 53568    // code 12
#define IDS_SRG_ERR_TEMPLATE_LINE 53569   // code 13
#define IDS_SRG_ERR_CODE14 53570          // code 14

// Message boxes of the dynamic buffer.
#define IDS_SRG_BUFFER_FULL 53571         // full, no wrap and no growth (error icon)
#define IDS_SRG_RANGES_FAILED 21604       // entry ranges cannot be allocated (error icon)
#define IDS_SRG_BUFFER_FAILED 21605       // buffer cannot be allocated (error icon)
#define IDS_SRG_RESIZE_FAILED 21606       // buffer cannot be resized (warning icon)

// Default legend entry of a data item without text: group, then index (two integers).
#define IDS_SRG_LEGEND_ITEM 21608

// Prefix of the chart's error box (ShowError).
#define IDS_SRG_SHOW_ERROR 21601
#define IDS_SRG_TEMPLATE_FILE 21602    // a template file cannot be opened or read whole (stop icon)
#define IDS_SRG_TEMPLATE_LOCK 21603    // a template text cannot be locked in memory (no icon)
// Names of the stock widgets, one per colour index modulo 8 (53546 to 53553).
#define IDS_SRG_WIDGET_FIRST 53546

// Bitmaps of the drawing primitives (SRGraphBitmaps.rci).
#define IDB_SRG_RIBBON_LIGHT 21557    // mild light pattern over a gently rising ribbon piece
#define IDB_SRG_BOX_TOP 21558         // light pattern over the top face of a 3-D box
#define IDB_SRG_BOX_SIDE 21559        // dark pattern over the side face of a 3-D box
#define IDB_SRG_SHADOW 21561          // shadow pattern
#define IDB_SRG_FALLBACK_IMAGE 21609  // shown when an image file cannot be read

// The placeholder image of an empty data area.
#define IDB_SRG_PLACEHOLDER 21560
// Caption of the chart wizard.
#define IDS_SRG_WIZARD_CAPTION 53559

// Commands of the chart view.
#define ID_SRG_UNZOOM_ALL 53500
#define ID_SRG_EDIT_CHART 53505
#define ID_SRG_UNZOOM 53506
#define ID_SRG_PAGE_SETUP 53507
#define ID_SRG_WIZARD 53508
#define ID_SRG_SAVE_BMP 53509
#define ID_SRG_SAVE_JPEG 53510
#define ID_SRG_PAGE_SETUP2 53572

// Page setup dialogs and their controls.
#define IDD_SRG_PAGE_SETUP 21563
#define IDD_SRG_PAGE_SETUP2 21624
#define IDD_SRG_SELECT_QUERY 21564   // which axis a zoom changes
#define IDC_SRG_ZOOM_INDEX 21502     // its radio group: index axis, group axis, both
#define IDC_SRG_ZOOM_GROUP 21503
#define IDC_SRG_ZOOM_BOTH 21504
#define IDC_SRG_VALIGN_TOP 21502
#define IDC_SRG_VALIGN_CENTRE 21503
#define IDC_SRG_VALIGN_BOTTOM 21504
#define IDC_SRG_HALIGN_LEFT 21505
#define IDC_SRG_HALIGN_CENTRE 21506
#define IDC_SRG_HALIGN_RIGHT 21507
#define IDC_SRG_USE_LAYOUT 21508
#define IDC_SRG_LAYOUT_LIST 21509
#define IDC_SRG_VALIGN_FOURTH 21510
#define IDC_SRG_HALIGN_FOURTH 21511
#define IDC_SRG_VALIGN_CUSTOM 21612
#define IDC_SRG_VMARGIN 21613
#define IDC_SRG_HALIGN_CUSTOM 21614
#define IDC_SRG_HMARGIN 21615
#define IDC_SRG_LAYOUT_PAGE 21616
#define IDC_SRG_LAYOUT_UPPER 21617
#define IDC_SRG_LAYOUT_LEFT 21618
#define IDC_SRG_LAYOUT_CUSTOM 21619
#define IDC_SRG_WIDTH 21620
#define IDC_SRG_HEIGHT 21621
#define IDC_SRG_UNIT_INCH 21622
#define IDC_SRG_UNIT_CM 21623
#define IDC_SRG_UNIT_TEXT1 1016
#define IDC_SRG_UNIT_TEXT2 1017
#define IDC_SRG_UNIT_TEXT3 1018
#define IDC_SRG_UNIT_TEXT4 1019
