// A grid window whose character metrics are fixed at 8 x 16 pixels, so that cell sizes the
// tests set in pixels stay as set whatever fonts the machine has.
#pragma once

#include "GXGridWnd.h"

class CFixedMetricsGridWnd : public CGXGridWnd {
public:
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
};
