/*
 * Supplies the run-time class information that the plug-in class declares.
 */
#include "GXPlugin.h"

IMPLEMENT_DYNAMIC(CGXPluginComponent, CWnd)
