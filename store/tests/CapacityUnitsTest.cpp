// The minimum manufacturing time as the engine and the capability form both read it.
#include <gtest/gtest.h>

#include "QVCapacityUnits.h"

// Runs a list of texts through QVParseMinimumTime and QVIsMinimumTimeText and requires both to
// agree: a text is accepted exactly when its parsed value is not QV_MINIMUM_INVALID. The unit
// letter precedes the number, so H1.5 is 1.5 * 3600 = 5400 seconds.
TEST(CapacityUnits, MinimumTimeTexts) {
  const struct {
    const char* text;
    double seconds;  // QV_MINIMUM_INVALID: refused
  } cases[] = {
      {"", 0.0},
      {"M30", 1800.0},
      {"m30", 1800.0},
      {"H1.5", 5400.0},
      {"D1e306", QV_MINIMUM_INVALID},
      {"D1", 86400.0},
      {"S0", 0.0},
      {"S-5", -5.0},
      {"10", QV_MINIMUM_INVALID},
      {"M", QV_MINIMUM_INVALID},
      {"X10", QV_MINIMUM_INVALID},
      {"Mabc", QV_MINIMUM_INVALID},
      {" M10", QV_MINIMUM_INVALID},
      {"Minf", QV_MINIMUM_INVALID},
      {"S-999999.9", QV_MINIMUM_INVALID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(c.seconds, QVParseMinimumTime(c.text));
    EXPECT_EQ(c.seconds != QV_MINIMUM_INVALID, QVIsMinimumTimeText(c.text));
  }
  // Null counts as 0 seconds, like the empty text.
  EXPECT_DOUBLE_EQ(0.0, QVParseMinimumTime(nullptr));
}
