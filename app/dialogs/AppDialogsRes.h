// AppDialogsRes.h - resource ids of the shell's small dialogs.
#pragma once

#define IDD_OWNER_SELECT 166
#define IDC_OWNER_COMBO 1185
