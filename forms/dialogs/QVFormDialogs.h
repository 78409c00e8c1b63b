// QVFormDialogs.h - the dialogs of this folder that the main frame opens through the shell's
// dialog table: the linked-system export (33201) and the source item question of the
// made-to-order walk (211). The planning board's dialogs are registered by the program.
#pragma once

#include <afx.h>

void QVRegisterFormDialogs();

// The importer command the batch file's lines start with: the registry value "ImportCommand"
// of section "ZvExport" under the program's key, "REM " when it is not set.
CString QVZvImportPrefix();
