// VelkMbText.h - the order of texts by code page 932 characters: a double-byte character
// counts as one character of its two-byte value and a single byte (half-width katakana
// included) as one character of its byte value, so every single-byte character sorts before
// every double-byte one. The data creation writes ITEMPLAN in this order, and every search
// and save of that table keeps to it.
#pragma once

// Negative, 0 or positive as a sorts before, with or after b (zero-terminated texts).
int VelkMbCompare(const char* a, const char* b);
// The same over fixed fields that may fill their width without a terminating zero.
int VelkMbFieldCompare(const char* a, int na, const char* b, int nb);
