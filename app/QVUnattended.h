// QVUnattended.h - unattended runs of the main program (the main job on a display nobody
// watches): every box and modal dialog is answered through the prompt seam and written,
// with its caption and text, to a file, so that the run can print what the user would have
// been asked. Boxes get their first button (OK, Yes, Abort, Retry); dialogs are cancelled.
#pragma once

#include <afx.h>

// Installs the answering hook when the environment variable QV_PROMPT_LOG names a file;
// FALSE when it is not set.
BOOL QVInstallUnattendedPrompts();
// The answer the hook gives a box of that MB_ type.
int QVUnattendedAnswer(UINT nType);
