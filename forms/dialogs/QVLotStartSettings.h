// QVLotStartSettings.h - the settings of a lot start constraint as they travel in the
// record's RESERVE1 field (16 characters): set-up overlap "0"/"1", overlap method (2),
// waiting time mode (1), waiting time "%05d" (5), relative waiting time (up to 7).
//
// Design note
//   Invariants:
//   L1. Decoding reads at most the field's width and never past its first zero byte; any
//       text decodes (missing parts stay empty or zero).
//   L2. Encoding a value that passes QVLotStartSettingsFit gives at most 16 characters, and
//       decoding it gives the same values back.
#pragma once

#include <afx.h>

#include <stddef.h>

struct QVLotStartSettings {
  int nOverlap = 0;      // 1: set-up overlap constrained
  CString strMethod;     // "ES", "SS", "SE" or "EE"
  CString strMode;       // "M" or "O"
  int nWait = 0;         // waiting time
  CString strRelative;   // relative waiting time, as typed
};

enum { QV_LSC_WAIT_MIN = -9999, QV_LSC_WAIT_MAX = 99999, QV_LSC_RELATIVE_MAX = 7, QV_LSC_TEXT_MAX = 16 };

void QVDecodeLotStartSettings(const char* pszField, size_t nWidth, QVLotStartSettings& s);
CString QVEncodeLotStartSettings(const QVLotStartSettings& s);
// TRUE when the settings fit the 16 characters: a waiting time of -9999 .. 99999 (five
// characters), a method of two, a mode of one and a relative time of at most seven.
BOOL QVLotStartSettingsFit(const QVLotStartSettings& s);
