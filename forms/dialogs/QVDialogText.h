// QVDialogText.h - small text helpers the dialogs of this folder share: a record field as a
// text (up to its first zero byte, never past the field) and a string-table text with the
// built-in text when the table lacks it.
#pragma once

#include <afx.h>

#include "QVFieldText.h"

template <size_t N>
inline CString QVDlgText(const char (&field)[N]) {
  return CString(field, (int)QVFieldLength(field));
}

inline CString QVDlgLoadText(UINT nId, LPCSTR pszDefault) {
  CString s;
  return s.LoadString(nId) ? s : CString(pszDefault);
}
