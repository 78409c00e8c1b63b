// QVTimeScaleView.h - what the main frame asks of a view that shows data against time when it
// scrolls the view to a time (ShowInResGantt and its load-graph twin).
#pragma once

#include <time.h>

class CQTimeScaleView {
public:
  // The shown period [tStart, tEnd], the lower scale unit (5 minutes, 4 hours, 2 days,
  // 3 weeks, anything else none of these) and its step (n units per time column).
  virtual BOOL GetShownPeriod(__time64_t& tStart, __time64_t& tEnd, int& nUnit, int& nStep) = 0;

protected:
  ~CQTimeScaleView() {}
};
