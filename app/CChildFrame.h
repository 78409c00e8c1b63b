// CChildFrame.h - the MDI child frame of the document template.
#pragma once

#include "SECMDIChildWnd.h"

class CChildFrame : public SECMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
public:
  CChildFrame() {}
};
