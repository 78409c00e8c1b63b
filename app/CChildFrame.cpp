// CChildFrame.cpp - the MDI child frame.
#include "CChildFrame.h"

IMPLEMENT_DYNCREATE(CChildFrame, SECMDIChildWnd)
