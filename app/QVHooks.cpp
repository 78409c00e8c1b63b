// QVHooks.cpp - parameter-pane reloads that are not here yet.
#include "QVHooks.h"

#include "QVShellHooks.h"

BOOL QVHookReloadParamView() { return QVNotAvailable("parameter view reload"); }
BOOL QVHookReloadProcessParamView() { return QVNotAvailable("process parameter view reload"); }
