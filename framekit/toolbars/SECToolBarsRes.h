// SECToolBarsRes.h - resource ids of the toolbar library.
#pragma once

#define IDS_SEC_TOOLBAR_TITLE 20674  // "ToolBar%d": a new user toolbar
#define IDS_SEC_MENUBAR_TITLE 20675
#define IDC_SEC_COPYDRAG 20691  // the cursor of a button dragged as a copy
#define IDB_SEC_MENUCHECK 20525  // the check mark of bitmap menus

// The customisation dialog: its pages, the New Toolbar dialog and their controls.
#define IDD_SEC_TOOLBAR_CMDPAGE 20509
#define IDD_SEC_NEWTOOLBAR 20511
#define IDD_SEC_TOOLBARS_PAGE 20513
#define IDS_SEC_TOOLBAR_RESET 20536
#define IDS_SEC_TOOLBAR_DELETE 20537
#define IDS_SEC_TOOLBAR_CUSTOMIZE 20538
#define IDC_SEC_TB_GROUPBOX 43093
#define IDC_SEC_TB_LIST 43094
#define IDC_SEC_TB_DESCRIPTION 43095
#define IDC_SEC_TB_NEWNAME 43096
#define IDC_SEC_TB_NAMELABEL 43097
#define IDC_SEC_TB_NEW 43098
#define IDC_SEC_TB_RESET 43100
#define IDC_SEC_TB_TOOLTIPS 43101
#define IDC_SEC_TB_NAME 43102
#define IDC_SEC_TB_LARGE 43103
#define IDC_SEC_TB_COOLLOOK 43104
#define IDC_SEC_TB_HELP 57670
