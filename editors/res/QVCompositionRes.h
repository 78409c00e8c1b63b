// QVCompositionRes.h - resource ids of the product-structure editor's model, tree and item
// dialog (strings, the item dialog's template and its controls).
#pragma once

// Rule checks of the working model.
#define IDS_QCMP_SAME_RELATION        2500
#define IDS_QCMP_ITEM_IS_CHILD        2501
#define IDS_QCMP_MATERIAL_IN_CHAIN    2502
#define IDS_QCMP_FINAL_IN_CHAIN       2503
#define IDS_QCMP_BELOW_MATERIAL       2504
#define IDS_QCMP_FINAL_IS_CHILD       2505
#define IDS_QCMP_FINAL_EXISTS         2506
#define IDS_QCMP_ITEM_EXISTS          2507
#define IDS_QCMP_CIRCULAR             2508
#define IDS_QCMP_CHILD_IS_FINAL       2509
// The run skips 2510, so a position in this list is not an offset from its first id: this is the
// eleventh entry but lies at 2500 + 11, not 2500 + 10.
#define IDS_QCMP_UPPER_CODE           2511
#define IDS_QCMP_LOWER_CODE           2512
#define IDS_QCMP_CODE_EXISTS          2513

// Item dialog.
#define IDD_QCMP_ITEM                 150
#define IDS_QCMP_TITLE_NEW            2600
#define IDS_QCMP_TITLE_EDIT           2601
#define IDS_QCMP_UNIT_HOUR            2602
#define IDS_QCMP_UNIT_MINUTE          2603
#define IDS_QCMP_UNIT_SECOND          2604
#define IDS_QCMP_NO_TYPE              2605
#define IDS_QCMP_NO_CHILD             2606
#define IDS_QCMP_FINAL_IN_USE         2607
#define IDS_QCMP_CHILD_REFUSED        2608
#define IDS_QCMP_INSERT_REFUSED       2609
#define IDS_QCMP_NO_PROCESS           2610
#define IDS_QCMP_BAD_QUANTITY         2611
#define IDS_QCMP_NO_OVERLAP           2612
#define IDS_QCMP_BAD_WAIT_MODE        2613
#define IDS_QCMP_BAD_WAIT             2614
#define IDS_QCMP_BAD_REL_WAIT         2615
#define IDS_QCMP_NO_CODE              2616
#define IDS_QCMP_CODE_REFUSED         2617
#define IDS_QCMP_SAME_CHILD_CODE      2618
// Only the first of six ids has a name (8653 - 8648 + 1 = 6). A new string must stay clear of
// 8649-8653 as well, although no define shows them as taken.
#define IDS_QCMP_WAIT_MODE_FIRST      8648  // 8648-8653: the entries of the waiting-time mode list

// Tree.
#define IDS_QCMP_TREE_LIMIT           7300
#define IDS_QCMP_TREE_ROOT            7301
#define IDS_QCMP_TREE_LOOP            7304

// Item type texts.
#define IDS_QCMP_TYPE_FINAL           8000
// The order here is final, material, intermediate, while the type controls of the item dialog run
// finished, intermediate, material. An offset must not be carried from one run to the other: 8000
// + 1 is the material text, but 1129 + 1 is the intermediate control.
#define IDS_QCMP_TYPE_MATERIAL        8001
#define IDS_QCMP_TYPE_INTERMEDIATE    8002

// Controls of the item dialog.
#define IDC_QCMP_FINISHED             1129
#define IDC_QCMP_INTERMEDIATE         1130
#define IDC_QCMP_MATERIAL             1131
#define IDC_QCMP_CHILD                1132
#define IDC_QCMP_PROCESS              1133
#define IDC_QCMP_OVERLAP              1134
#define IDC_QCMP_QUANTITY             1135
#define IDC_QCMP_WAIT                 1136
#define IDC_QCMP_REL_WAIT             1138
// The editor form uses 1139 too, for IDC_QCMP_CODE_TITLE. A control id has to be unique only
// within its own dialog, so a lookup must go through the window that owns the control.
#define IDC_QCMP_CHILD_LABEL          1139
#define IDC_QCMP_PROCESS_LABEL        1140
#define IDC_QCMP_QUANTITY_LABEL       1141
#define IDC_QCMP_OVERLAP_LABEL        1142
#define IDC_QCMP_WAIT_LABEL           1143
#define IDC_QCMP_ITEM_NAME            1144
#define IDC_QCMP_PROCESS_NAME         1145
#define IDC_QCMP_WAIT_UNIT            1146
#define IDC_QCMP_TYPE_GROUP           1147
#define IDC_QCMP_DATA_GROUP           1148
#define IDC_QCMP_FINAL_LABEL          1150
#define IDC_QCMP_REL_WAIT_LABEL       1151
#define IDC_QCMP_WAIT_MODE_LABEL      1154
#define IDC_QCMP_SETUP_LABEL          1156
#define IDC_QCMP_WAIT_MODE            1220
#define IDC_QCMP_SETUP_OVERLAP        1222
#define IDC_QCMP_CODE                 1226
#define IDC_QCMP_CODE_LABEL           1227

// Editor form (149), its popup menu (148) and its texts.
#define IDD_QCMP_FORM                 149
// Menus and dialogs are separate resource types, so this number needs to be unique among menus
// only.
#define IDR_QCMP_POPUP                148
#define IDS_QCMP_ASK_SAVE             2700
#define IDS_QCMP_ASK_SAVE_CLOSE       2701
#define IDS_QCMP_FONT_FACE            2703
#define IDS_QCMP_ASK_REDISPLAY        2704
#define IDS_QCMP_PASTE_REFUSED        2705
#define IDS_QCMP_CUT_TOP              2706
#define IDS_QCMP_ASK_CUT              2707
#define IDS_QCMP_ASK_DELETE_FINAL     2708
#define IDS_QCMP_ASK_DELETE           2709
#define IDS_QCMP_NEW_FAILED           2712
#define IDS_QCMP_GRID_TITLE           2714
#define IDS_QCMP_PASTE_SAME           2715
#define IDS_QCMP_PASTE_CIRCULAR       2716
#define IDS_QCMP_CODE_LOCKED          2717
#define IDS_QCMP_DELETE_IN_USE        2718
// Lies directly after the item type texts 8000-8002, apart from the form's other strings, so a
// further type text cannot simply take the next number.
#define IDS_QCMP_WAIT_MODE_CHOICES    8003

// The form's controls fill gaps in the item dialog's numbers, such as 1137 between 1136 and 1138.
// Check both lists before giving out a new id.
#define IDC_QCMP_ITEM_LABEL           1137
#define IDC_QCMP_ITEM_COMBO           1126
#define IDC_QCMP_TREE                 1127
#define IDC_QCMP_GRID                 1128
#define IDC_QCMP_CLOSE                1149
#define IDC_QCMP_UPDATE               1152
#define IDC_QCMP_SPLIT                1182
#define IDC_QCMP_CODE_TITLE           1139
#define IDC_QCMP_CODE_COMBO           1225
#define IDC_QCMP_OPEN_CLOSE           1186
#define IDC_QCMP_DUMP                 1228

// Editing commands of the form.
#define ID_QCMP_DELETE                32771
// Menu commands and control notifications both arrive as WM_COMMAND, so these ids stay well above
// the control ids, from 0x8000 up and below MFC's own range at 0xE000. The message carries the id
// in 16 bits, which must be read as unsigned: as a signed short, 32771 would become -32765.
#define ID_QCMP_NEW_CHILD             32826
#define ID_QCMP_REDISPLAY             32827
#define ID_QCMP_EDIT                  32828
#define ID_QCMP_REBUILD_TREE          32832
#define ID_QCMP_TREE_COLOUR           32833
#define ID_QCMP_NEW_FINAL             32859
