// QVFormsRes.h - resource ids of the master-data forms.
#pragma once

#define IDD_QV_FORM 117             // the form of every grid form: Apply, Close and the grid
#define IDC_QV_FORM_GRID 1000
#define IDC_QV_FORM_APPLY 1001
#define IDC_QV_FORM_CLOSE 1002

#define IDS_QV_ITEMF_TITLE0 4200     // column titles of the item form, 4200 .. 4240
#define IDS_QV_ITEMF_RACK_ITEM 4241  // the item form's rack checks
#define IDS_QV_ITEMF_RACK_LIMIT 4242
#define IDS_QV_ITEMF_IN_USE 4790       // an item removed while structure rows or orders name it
#define IDS_QV_ITEMF_USE_STRUCTURE 4791
#define IDS_QV_ITEMF_USE_ORDER 4792
#define IDS_QV_ITEMF_USE_MORE 4793
#define IDS_QV_FORM_BAD_MINIMUM 4794   // a minimum manufacturing time the engine cannot read
// Column titles of the name group .. set-up name forms: 4243 .. 4390 (the family's table).
#define IDS_QV_FORM_STD_FONT 4700    // the browse grid's standard font
#define IDS_QV_FORM_TIMELIST_BAD 4723
#define IDS_QV_FORM_JOB_CONFIRM 4726 // choices of the job list's confirm flag
#define IDS_QV_FORM_BADORDER 4735
#define IDS_QV_FORM_NOT_INTEGER 4736 // an integer cell holds no decimal integer
#define IDS_QV_ITEMF_NAME 4800       // the item form's frame title
#define IDS_QV_FORM_MODIFIED_ONE 4817
#define IDS_QV_FORM_MODIFIED_CLOSE 4818
#define IDS_QV_FORM_CLOSE_CAPTION 4819
#define IDS_QV_FORM_NO_CHANGES 4820
#define IDS_QV_FORM_LOADING 4821
#define IDS_QV_FORM_SHOWN 4822
#define IDS_QV_FORM_DONE 4823
#define IDS_QV_FORM_SAVE_CAPTION 4824
#define IDS_QV_FORM_CHECKING 4825
#define IDS_QV_FORM_REQUIRED 4826
#define IDS_QV_FORM_DUPLICATE 4827
#define IDS_QV_FORM_SAVING 4828
#define IDS_QV_FORM_CSV_FAILED 7449   // a CSV file that cannot be written
#define IDS_QV_FORM_LAYOUT_SAVE 8654  // the question before a changed column layout is stored
#define IDS_QV_FORM_PAGE_FONT 2407   // the page header and footer of printed forms
