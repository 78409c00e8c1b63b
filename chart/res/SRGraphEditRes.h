// SRGraphEditRes.h - resource ids of the chart editing dialog and its small dialogs. The
// resources are in SRGraphEditDialog.rci, included by SRGraphStrings.rci.
#pragma once

#define IDD_SRG_ANNOTATION_EDIT 21538
#define IDB_SRG_TREE_IMAGES 21539
#define IDD_SRG_COMPONENT_CHOICE 21540
#define IDD_SRG_EDIT_DIALOG 21546
#define IDD_SRG_ITEM_EDIT 21547
#define IDD_SRG_VALUE_EDIT 21549
#define IDR_SRG_EDIT_MENU 21556

#define IDC_SRG_EDIT_TEXT 21510
#define IDC_SRG_EDIT_NUMBER 21511
#define IDC_SRG_EDIT_TREE 21514
#define IDC_SRG_CHOICE_COMBO 21515
#define IDC_SRG_BUFFERED 21518
#define IDC_SRG_FEEDBACK 21535

// Commands of the tree's pop-up menus.
#define ID_SRG_ADD_ANNOTATION2 21572
#define ID_SRG_EDIT_NOTHING 21573
#define ID_SRG_LOAD_TEMPLATE 21588
#define ID_SRG_SAVE_TEMPLATE 21589
#define ID_SRG_PROPERTIES 21592
#define ID_SRG_DELETE 21593
#define ID_SRG_ADD_COMPONENT 21594
#define ID_SRG_BRING_FRONT 21596
#define ID_SRG_ADD_ANNOTATION 21597
#define ID_SRG_SEND_BACK 21598
#define ID_SRG_STEP_FORWARD 21599
#define ID_SRG_STEP_BACK 21600

// Tree texts: the components header, a data group, a data item, a value.
#define IDS_SRG_TREE_COMPONENTS 53554
#define IDS_SRG_TREE_GROUP 53555
#define IDS_SRG_TREE_ITEM 53556
#define IDS_SRG_TREE_VALUE 53557
