// QVSystemInfo.cpp - the description of the computer that every save records in two
// parameters ("_KP_SYSINFO_" and "_KP_TIMEZONE_"), for support questions about a plan.
#include "CVELKApp.h"

#include <stdio.h>
#include <time.h>

#include <vector>

#include "CQCPUInfo.h"
#include "CVELKDoc.h"
#include "QVParamAccess.h"

// A FileVersion text of a module's version resource under the block, or "".
CString QVModuleFileVersion(HMODULE hModule, bool bFirstTranslation) {
  char szPath[MAX_PATH] = {};
  // A null handle gives "", which is what happens to the D= field when Velk7.dll is not loaded in
  // the process.
  if (!hModule || !GetModuleFileNameA(hModule, szPath, sizeof(szPath))) return CString();
  DWORD dwHandle = 0;
  const DWORD cb = GetFileVersionInfoSizeA(szPath, &dwHandle);
  if (!cb) return CString();
  std::vector<char> data(cb);
  if (!GetFileVersionInfoA(szPath, 0, cb, data.data())) return CString();
  CString strBlock = "\\StringFileInfo\\000004b0\\FileVersion";
  if (bFirstTranslation) {
    WORD* pTrans = nullptr;
    UINT cbTrans = 0;
    // Both words of the first pair are read below, so a shorter translation block ends with "". A
    // pair of 0x0409 and 0x04b0 gives the block \StringFileInfo\040904b0\FileVersion.
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&pTrans), &cbTrans) ||
        cbTrans < 2 * sizeof(WORD))
      return CString();
    strBlock.Format("\\StringFileInfo\\%04x%04x\\FileVersion", pTrans[0], pTrans[1]);
  }
  char* psz = nullptr;
  UINT cch = 0;
  if (!VerQueryValueA(data.data(), strBlock, reinterpret_cast<void**>(&psz), &cch) || !psz) return CString();
  // psz points into the local buffer, so the text is copied out before that buffer goes.
  return CString(psz);
}

namespace {

// The operating system's short name and, when the name is known, its service-pack text.
void QVSystemInfoOs(CString& strName, CString& strPack) {
  OSVERSIONINFOEXA v = {};
  v.dwOSVersionInfoSize = sizeof(v);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // The size member must be set before this call. On failure both strings stay empty and the
  // record is still written.
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&v))) return;
#pragma GCC diagnostic pop
  const bool bWorkstation = v.wProductType == VER_NT_WORKSTATION;
  if (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
    strName = v.dwMinorVersion == 0 ? "95" : v.dwMinorVersion == 10 ? "98" : v.dwMinorVersion == 90 ? "Me" : "";
  } else if (v.dwMajorVersion == 3) {
    strName = "NT3.51";
  } else if (v.dwMajorVersion == 4) {
    strName = "NT4.0";
  } else if (v.dwMajorVersion == 5) {
    strName = v.dwMinorVersion == 0 ? "W2K" : v.dwMinorVersion == 1 ? "XP" : v.dwMinorVersion == 2 ? "2003" : "";
  } else if (v.dwMajorVersion == 6) {
    // A version with no branch, such as 6.3, leaves the name empty, and the service pack then
    // stays empty too. Windows reports 6.2 to programs that do not declare support for later
    // releases, hence "orLater".
    if (v.dwMinorVersion == 0) strName = bWorkstation ? "Vista" : "2008";
    if (v.dwMinorVersion == 1) strName = bWorkstation ? "7" : "2008R2";
    if (v.dwMinorVersion == 2) strName = bWorkstation ? "8orLater" : "2012orLater";
  }
  if (!strName.IsEmpty()) strPack = v.szCSDVersion;
}

}  // namespace

void CVELKApp::RecordSystemInfo() {
  CVELKDoc* pDoc = QVGetAppDoc();
  if (!pDoc) return;
  CString strOs, strPack;
  QVSystemInfoOs(strOs, strPack);
  MEMORYSTATUSEX mem = {};
  // GlobalMemoryStatusEx fails unless the length is set; the zeroed structure would then record
  // 0MB.
  mem.dwLength = sizeof(mem);
  GlobalMemoryStatusEx(&mem);
  CQCPUInfo cpu;
  cpu.Identify();
  CString strInfo;
  // The shift by 20 turns bytes into megabytes, so 8589934592 becomes 8192. The casts matter
  // because Format takes untyped arguments: each must match its %s or %d exactly.
  strInfo.Format("E=%s,D=%s,OS=%s,SP=%s,PM=%dMB,AM=%dMB,CPU=%d-%d-%d,CL=%dMHz",
                 (LPCSTR)QVModuleFileVersion(AfxGetInstanceHandle(), false),
                 (LPCSTR)QVModuleFileVersion(GetModuleHandleA("Velk7.dll"), true), (LPCSTR)strOs, (LPCSTR)strPack,
                 static_cast<int>(mem.ullTotalPhys >> 20), static_cast<int>(mem.ullAvailPhys >> 20), cpu.family,
                 cpu.model, cpu.stepping, cpu.clockMHz);
  WriteKpValue(pDoc, "_KP_SYSINFO_", strInfo, "");
  // Sets _timezone from the TZ variable or the system settings, so it must come before the read.
  // The value is UTC minus local standard time in seconds: one hour east of UTC gives -3600.
  _tzset();
  CString strZone;
  strZone.Format("%ld", static_cast<long>(_timezone));
  WriteKpValue(pDoc, "_KP_TIMEZONE_", strZone, "");
}
