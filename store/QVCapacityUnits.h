// QVCapacityUnits.h - the unit letters of capacity times and the minimum manufacturing time of
// an item-resource capability, read one way by the engine that plans with them and by the
// capability form that takes them in, so that a text the form accepts is one the engine uses.
//
// Design note
//   A unit letter is D (day), H (hour), M (minute) or S (second), upper or lower case.
//   A minimum manufacturing time is empty (none, 0 seconds) or a unit letter followed by a
//   number ("M30", "h1.5"); anything else reads as QV_MINIMUM_INVALID, which the engine logs
//   and ignores and the form refuses at entry.
#pragma once

// Seconds of one unit letter; 0 for any other character.
double QVUnitSeconds(char c);

// The value of a minimum manufacturing time that is not one.
const double QV_MINIMUM_INVALID = -999999.9;

// The minimum manufacturing time in seconds: 0 for an empty text, QV_MINIMUM_INVALID when the
// text is no unit letter followed by a number.
double QVParseMinimumTime(const char* pszText);

// Whether the text is a minimum manufacturing time (the empty text is one).
inline bool QVIsMinimumTimeText(const char* pszText) { return QVParseMinimumTime(pszText) != QV_MINIMUM_INVALID; }
