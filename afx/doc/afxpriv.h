// afxpriv.h - the framework internals that component libraries reach into: the
// WM_SIZEPARENT parameters, dock bars, floating frames, dock contexts, dock-state
// records, the preview DC and preview view. They are declared with the public classes, so
// this header only gathers them.
#pragma once

#include "afxext.h"
