// SRGWizRes.h - resource ids of the chart wizard's steps: the layout, standard chart and finish
// pages, the sheet's own controls and texts. The resources are in SRGWizard.rci, included by
// SRGraphStrings.rci.
#pragma once

#define IDD_SRG_WIZ_LAYOUT 21706
#define IDD_SRG_WIZ_STANDARD 21707
#define IDD_SRG_WIZ_FINISH 21708

// The sheet's controls.
#define IDC_SRG_WIZ_PREVIEW 21700
#define IDC_SRG_WIZ_FRAME 101
#define IDC_SRG_WIZ_NEXT 21839
#define IDC_SRG_WIZ_BACK 21840

// The layout page: six previews (21829 shows the first of the six), the previous and next six,
// the four colours, and where its text is painted (the text controls stay hidden).
#define IDC_SRG_WIZ_TEXT_LAYOUT 21825
#define IDC_SRG_WIZ_PREV_SIX 21827
#define IDC_SRG_WIZ_NEXT_SIX 21828
#define IDC_SRG_WIZ_PREVIEW1 21829
#define IDC_SRG_WIZ_COLOUR_BACKGROUND 21835
#define IDC_SRG_WIZ_COLOUR_TITLE 21836
#define IDC_SRG_WIZ_COLOUR_DISPLAY 21837
#define IDC_SRG_WIZ_COLOUR_LEGEND 21838
// The standard chart page and the finish page.
#define IDC_SRG_WIZ_TEXT_FINISH 21823
#define IDC_SRG_WIZ_GRAPH_TYPES 21824
#define IDC_SRG_WIZ_TEXT_STANDARD 21826
#define IDC_SRG_WIZ_SHOW_ALL 21847

#define IDS_SRG_WIZ_ASK_CLOSE 53604
#define IDS_SRG_WIZ_TEXT_FINISH 53607
#define IDS_SRG_WIZ_TEXT_LAYOUT 53608
#define IDS_SRG_WIZ_TEXT_STANDARD 53609
#define IDS_SRG_WIZ_NEXT 53610
#define IDS_SRG_WIZ_BACK 53611
#define IDS_SRG_WIZ_TIP_BACKGROUND 53612  // to 53615: the four colour buttons
#define IDS_SRG_WIZ_TIP_NEXT_SIX 53616
#define IDS_SRG_WIZ_TIP_PREV_SIX 53617
#define IDS_SRG_WIZ_CAPTION_LAYOUT 53618
#define IDS_SRG_WIZ_CAPTION_STANDARD 53619
#define IDS_SRG_WIZ_FINISH 53620
#define IDS_SRG_WIZ_CAPTION_FINISH 53679

// The edit pages and their generated control groups.
#define IDD_SRG_WIZ_TEXTPANEL_GROUP 21709
#define IDD_SRG_WIZ_TITLE_GROUP 21710
#define IDD_SRG_WIZ_LEGEND_GROUP 21711
#define IDD_SRG_WIZ_DISPLAY_GROUP 21712
#define IDD_SRG_WIZ_ADVANCED 21713
#define IDD_SRG_WIZ_MAIN 21714
#define IDD_SRG_WIZ_FONT 21715
#define IDD_SRG_WIZ_FILL 21716

#define IDS_SRG_WIZ_ASK_DELETE 53600
#define IDS_SRG_WIZ_ASK_ADD 53601
#define IDS_SRG_WIZ_ASK_DELETE_GROUP 53602
#define IDS_SRG_WIZ_OK 53622
#define IDS_SRG_WIZ_BROWSE 53672
#define IDS_SRG_WIZ_IMAGE_NAME 53673
#define IDS_SRG_WIZ_TITLE_TEXT1 53674  // to 53678: the title timer's texts
#define IDS_SRG_WIZ_CAPTION_EDIT 53680
