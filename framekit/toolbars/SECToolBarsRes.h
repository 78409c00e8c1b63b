// SECToolBarsRes.h - resource ids of the toolbar library.
#pragma once

#define IDS_SEC_TOOLBAR_TITLE 20674  // "ToolBar%d": a new user toolbar
#define IDS_SEC_MENUBAR_TITLE 20675
#define IDS_SEC_BTNDRAG_NA 20676  // moving and copying buttons by drag is not built
