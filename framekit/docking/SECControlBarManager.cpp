// SECControlBarManager.cpp - the neutral control-bar manager.
#include "SECControlBarManager.h"

IMPLEMENT_DYNAMIC(SECControlBarManager, CObject)
