// VelkLog.h - the engine log: one text file per start of the engine library, in
// <App Paths "Path">\<data source>\[<sub-folder>\]<owner>\<data language>\, named for the
// library's start date ("YYYYMMDD.log"). Lines are
//   "%Y/%m/%d %H:%M:%S : " + category label + operation label + message + CR LF.
//
// Invariants:
//   L1. The folder is built once per CLogFile, from the first line written (App Paths
//       value, else the folder of the module the engine runs in, plus the session block).
//   L2. A missing folder is created before the file is opened.
//   L3. A file that cannot be opened is reported once through the unattended prompt seam
//       (AfxPrompt.h); further failures stay silent until a line is written again. A run
//       is never held up by a message box per line.
//   L4. A file above the size limit (in units of 1024 bytes) receives no more lines; a file
//       of exactly the limit still receives one.
//   L5. A composed line (labels and message) is at most 511 bytes, cut on a character
//       boundary; formatting never writes past a buffer.
#pragma once

#include <afx.h>
#include "AfxFile.h"

class CLogFile : public CFile {
public:
  CLogFile();
  ~CLogFile() override;

  void SetFileName(const char* pszName) { m_strLogName = pszName; }
  const CString& GetLogName() const { return m_strLogName; }
  void SetFolder(const char* pszFolder) { m_strFolder = pszFolder; }
  const CString& GetFolder() const { return m_strFolder; }
  CString GetPath() const { return m_strFolder + m_strLogName; }

  // Appends one line (invariants L2 - L4).
  void Write(const char* pszText);

  CString m_strFolder;     // ends with a backslash; empty until the first line
  CString m_strLogName;  // "Quorvane.Log" until the engine object names it
  int m_nSizeLimitKB;      // 262144 (256 MiB)
  BOOL m_bReported;        // a failure has been reported and not yet cleared by a success

private:
  void ReportFailure(const char* pszError);
};

// The product's installation folder from App Paths ("Path"), with a trailing backslash;
// the folder of the calling module when neither key holds it.
CString VelkGetInstallFolder();
// A folder that replaces the App Paths value for this copy of the engine (empty: none). The
// App Paths entry is machine-wide; a host in the same process that keeps the engine's files
// elsewhere -- a test run beside other programs of the prefix -- sets it here instead.
void VelkSetInstallFolderOverride(const char* pszFolder);
// Creates every missing folder of the path (CP932 aware); TRUE when it exists afterwards.
BOOL VelkCreateFolders(const char* pszFolder);
