// CQCPUInfo.h - the processor's identification (vendor, family, model, stepping, MMX and
// SSE) and the high-resolution counter's frequency in MHz, for the system description a
// save records.
#pragma once

#include <afx.h>

class CQCPUInfo {
public:
  // The registers of one processor information leaf, in the order EAX, EBX, ECX, EDX.
  struct Leaf {
    unsigned eax, ebx, ecx, edx;
  };

  CQCPUInfo();

  // Fills every field from the processor itself.
  void Identify();
  // Fills every field but the clock from the registers of leaves 0 and 1 (leaf 1 is used only
  // when leaf 0 reports it).
  void IdentifyFrom(const Leaf& leaf0, const Leaf& leaf1);
  void GetInfo(int& nClockMHz, int& nFamily, int& nModel, int& nStepping, CString& strVendor) const;
  // The processor's short name; false for a family without one.
  bool GetName(CString& strName) const;

  int clockMHz;
  BYTE hasMMX;
  BYTE hasSSE;
  int family;
  int model;
  int stepping;
  CString vendor;
};
