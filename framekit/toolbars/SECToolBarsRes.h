// SECToolBarsRes.h - resource ids of the toolbar library.
#pragma once

#define IDS_SEC_TOOLBAR_TITLE 20674  // "ToolBar%d": a new user toolbar
#define IDS_SEC_MENUBAR_TITLE 20675
#define IDC_SEC_COPYDRAG 20691  // the cursor of a button dragged as a copy
