// QVHooks.h - the reloads of the two docking parameter panes after a database read. The
// panes arrive with the main frame's own work; until then each hook says "not available"
// (QVNotAvailable) and never answers success.
#pragma once

#include <afx.h>

BOOL QVHookReloadParamView();
BOOL QVHookReloadProcessParamView();
