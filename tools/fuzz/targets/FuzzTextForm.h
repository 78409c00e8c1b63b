// Shared check of the style attribute text forms (brush, font, border pen) as the profile
// stores them: any text must read without a crash, and what a read object writes must read
// back to the same text (the forms are stable after one pass).
#pragma once

#include "QvFuzz.h"

#include <afx.h>

#include <algorithm>
#include <cstring>

#include "GXStyle.h"

namespace {

std::string Text(const unsigned char* data, size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
  return s;
}

template <class T>
QvFuzzVerdict RunForm(const unsigned char* data, size_t size, std::string& why) {
  try {
    T first(Text(data, size).c_str());
    CString d1 = first.GetDescription();
    T second((LPCSTR)d1);
    CString d2 = second.GetDescription();
    if (d1 != d2) {
      why = std::string("unstable text form: ") + (LPCSTR)d1 + " -> " + (LPCSTR)d2;
      return QVFUZZ_FAILED;
    }
  } catch (CException* e) {
    e->Delete();
    why = "a text form raised an exception";
    return QVFUZZ_FAILED;
  }
  return QVFUZZ_OK;
}

inline void AddSeed(std::vector<QvFuzzBytes>& seeds, const char* s) { seeds.push_back(QvFuzzBytes(s, s + strlen(s))); }

}  // namespace
