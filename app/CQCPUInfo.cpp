// CQCPUInfo.cpp - processor identification.
#include "CQCPUInfo.h"

#include <cpuid.h>
#include <string.h>

// Reads the processor's identification and decodes it into plain fields. Identify fetches the
// registers and the counter frequency, and IdentifyFrom does the decoding from registers alone, so
// it also works on given values. GetName relies on the decoded family, model and feature flags, so
// one of the two must run first.
CQCPUInfo::CQCPUInfo() : clockMHz(0), hasMMX(0), hasSSE(0), family(0), model(0), stepping(0) {}

void CQCPUInfo::Identify() {
  Leaf leaf0 = {}, leaf1 = {};
  __cpuid(0, leaf0.eax, leaf0.ebx, leaf0.ecx, leaf0.edx);
  if (leaf0.eax >= 1) __cpuid(1, leaf1.eax, leaf1.ebx, leaf1.ecx, leaf1.edx);
  IdentifyFrom(leaf0, leaf1);
  LARGE_INTEGER freq = {};
  clockMHz = QueryPerformanceFrequency(&freq) ? static_cast<int>(freq.QuadPart / 1000000) : 0;
}

void CQCPUInfo::IdentifyFrom(const Leaf& leaf0, const Leaf& leaf1) {
  char sz[13] = {};
  // The vendor text lies in EBX, EDX, ECX, in that order; the thirteenth byte stays 0 and ends it.
  memcpy(sz, &leaf0.ebx, 4);
  memcpy(sz + 4, &leaf0.edx, 4);
  memcpy(sz + 8, &leaf0.ecx, 4);
  vendor = CString(sz) + "\r\n";
  hasMMX = hasSSE = 0;
  family = model = stepping = 0;
  if (leaf0.eax < 1) return;
  hasMMX = (leaf1.edx >> 23) & 1;
  hasSSE = (leaf1.edx >> 25) & 1;
  // For EAX = 0x6F2 this gives family 6, model 15 and stepping 2.
  family = (leaf1.eax >> 8) & 0xF;
  model = (leaf1.eax >> 4) & 0xF;
  stepping = leaf1.eax & 0xF;
}

void CQCPUInfo::GetInfo(int& nClockMHz, int& nFamily, int& nModel, int& nStepping, CString& strVendor) const {
  nClockMHz = clockMHz;
  nFamily = family;
  nModel = model;
  nStepping = stepping;
  strVendor = vendor;
}

bool CQCPUInfo::GetName(CString& strName) const {
  switch (family) {
    case 5:
      strName = hasMMX ? "MMX" : "P";
      return true;
    case 6:
      strName = !hasMMX ? "P Pro" : (!hasSSE ? "P2" : "P3");
      return true;
    case 15:
      if (model == 0) strName = "P4";
      return true;
    default:
      return false;
  }
}
