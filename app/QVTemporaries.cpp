// QVTemporaries.cpp - create and restore of the map files' temporaries.
#include "QVTemporaries.h"

#include <time.h>

#include <vector>

#include "CQHint.h"
#include "CVELKApp.h"
#include "CVELKDoc.h"
#include "QVAppRes.h"
#include "QVFolderFile.h"
#include "QVHooks.h"
#include "QVVelkHeader.h"
#include "Velk7.h"
#include "QVShell.h"

namespace {

const char kQVTempNewFolder[] = ".qvtemp-new";
const char kQVTempOldFolder[] = ".qvtemp-old";
const char kQVTempStageFolder[] = ".qvrestore";
const char kQVTempBackFolder[] = ".qvrestore-old";
const char kQVTempMasterHeader[] = "VELKMHed.dat";

CString QVTempSystemError(DWORD dwError) {
  char* psz = NULL;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                 dwError, 0, reinterpret_cast<LPSTR>(&psz), 0, NULL);
  CString str = psz ? psz : "";
  if (psz) LocalFree(psz);
  str.TrimRight();
  if (str.IsEmpty()) str.Format("error %lu", dwError);
  return str;
}

void QVTempLogFile(CVELKApp* pApp, LPCSTR pszFolder, LPCSTR pszFile, DWORD dwError) {
  pApp->log.Write(CString(pszFolder) + "\\" + pszFile + " " + QVTempSystemError(dwError));
}

// The names of the files "*.dat" of a folder.
std::vector<CString> QVTempDatFiles(LPCSTR pszFolder) {
  std::vector<CString> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(CString(pszFolder) + "\\*.dat", &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

BOOL QVTempIsFolder(LPCSTR pszPath) {
  const DWORD dw = GetFileAttributesA(pszPath);
  return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
}

// Copies the "*.dat" files of one folder into another; a failed copy of the master header
// is skipped when bSkipHeader (it is the mapped one), any other stops. FALSE with the log.
BOOL QVTempCopyDat(CVELKApp* pApp, LPCSTR pszFrom, LPCSTR pszTo, BOOL bLeaveHeader) {
  for (const CString& strName : QVTempDatFiles(pszFrom)) {
    if (bLeaveHeader && strName.CompareNoCase(kQVTempMasterHeader) == 0) continue;
    if (CopyFileA(CString(pszFrom) + "\\" + strName, CString(pszTo) + "\\" + strName, FALSE)) continue;
    const DWORD dwError = GetLastError();
    if (strName.CompareNoCase(kQVTempMasterHeader) == 0) continue;
    QVTempLogFile(pApp, pszFrom, strName, dwError);
    return FALSE;
  }
  return TRUE;
}

// Empties and removes a working folder when it is there.
BOOL QVTempClear(CVELKApp* pApp, LPCSTR pszFolder) {
  return !QVTempIsFolder(pszFolder) || QVTempRemoveFolder(pApp, pszFolder);
}

void QVTempLogResult(CVELKApp* pApp, UINT nMessage, LPCSTR pszName) {
  pApp->log.Write(QVLoadText(nMessage) + pszName);
}

BOOL QVTempBusy() {
  if (!QVBusyScope::IsBusy()) return FALSE;
  AfxMessageBox(IDS_QV_SAVE_BUSY, MB_OK | MB_ICONEXCLAMATION);
  return TRUE;
}

// Reads the first bytes of a file; FALSE when it cannot be read or is shorter.
BOOL QVTempReadHead(LPCSTR pszPath, void* pBuffer, DWORD cb) {
  HANDLE h = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  DWORD cbRead = 0;
  const BOOL bOk = ReadFile(h, pBuffer, cb, &cbRead, NULL) && cbRead == cb;
  CloseHandle(h);
  return bOk;
}

BOOL QVTempWriteHead(LPCSTR pszPath, const void* pBuffer, DWORD cb) {
  HANDLE h = CreateFileA(pszPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  DWORD cbWritten = 0;
  const BOOL bOk = WriteFile(h, pBuffer, cb, &cbWritten, NULL) && cbWritten == cb;
  CloseHandle(h);
  return bOk;
}

// The swap of the staged files into the data folder, undone when asked.
struct QVTempSwap {
  CString strData, strStage, strBack;
  std::vector<CString> moved;  // names now in the data folder from the stage
  std::vector<CString> kept;   // names moved from the data folder into the back folder

  BOOL Run() {
    for (const CString& strName : QVTempDatFiles(strStage)) {
      const CString strLive = strData + "\\" + strName;
      if (GetFileAttributesA(strLive) != INVALID_FILE_ATTRIBUTES) {
        if (!MoveFileA(strLive, strBack + "\\" + strName)) return FALSE;
        kept.push_back(strName);
      }
      if (!MoveFileA(strStage + "\\" + strName, strLive)) return FALSE;
      moved.push_back(strName);
    }
    return TRUE;
  }
  void Undo() {
    for (const CString& strName : moved) MoveFileExA(strData + "\\" + strName, strStage + "\\" + strName, MOVEFILE_REPLACE_EXISTING);
    for (const CString& strName : kept) MoveFileExA(strBack + "\\" + strName, strData + "\\" + strName, MOVEFILE_REPLACE_EXISTING);
  }
};

void QVTempMarkRestored(CVELKDoc* pDoc) {
  CQShmTableBase* const plans[] = {&pDoc->m_plan.m_job, &pDoc->m_plan.m_assignresource, &pDoc->m_plan.m_resourceplan,
                                   &pDoc->m_plan.m_itemplan, &pDoc->m_plan.m_stocksubinf};
  for (CQShmTableBase* p : plans)
    if (p->m_pModified) *p->m_pModified = 1;
  for (int i = QVM_ITEM; i <= QVM_SCHEDULEPARAM; ++i) {
    if (i == QVM_TABLESIZE) continue;
    CQShmTableBase* p = pDoc->m_master.GetTable(i);
    if (p && p->m_pModified) *p->m_pModified = 1;
  }
  CQShmTable<_updatestatus>& status = pDoc->m_master.m_updatestatus;
  if (status.m_pModified) *status.m_pModified = 1;
  const __time64_t tNow = _time64(NULL);
  for (int i = 0; i < status.GetCount(); ++i) status.GetAt(i)->UDATE = tNow;
}

}  // namespace

CString QVTempDataFolder(CVELKApp* pApp) {
  CString str = pApp->log.GetFolder();
  while (str.Replace("\\\\", "\\")) {
  }
  return str;
}

int QVTempCountDat(LPCSTR pszFolder) { return static_cast<int>(QVTempDatFiles(pszFolder).size()); }

BOOL QVTempRemoveFolder(CVELKApp* pApp, LPCSTR pszFolder) {
  // A temporaries folder that is a link leads elsewhere: nothing in it is deleted.
  const CString strFolder = pszFolder;
  const int nSlash = strFolder.ReverseFind('\\');
  if (nSlash > 0 && !QVIsOwnEntry(strFolder.Left(nSlash), strFolder.Mid(nSlash + 1))) {
    QVTempLogFile(pApp, pszFolder, "", ERROR_CANT_ACCESS_FILE);
    return FALSE;
  }
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(CString(pszFolder) + "\\*", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      if (!QVDeleteFolderFile(pszFolder, fd.cFileName)) {  // a link out of the folder is refused
        QVTempLogFile(pApp, pszFolder, fd.cFileName, GetLastError());
        FindClose(h);
        return FALSE;
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  if (!RemoveDirectoryA(pszFolder)) {
    QVTempLogFile(pApp, pszFolder, "", GetLastError());
    return FALSE;
  }
  return TRUE;
}

UINT QVTempCreate(CVELKApp* pApp, LPCSTR pszName, BOOL bOverwrite) {
  if (QVTempBusy()) return 0;
  QVBusyScope busy;
  const CString strData = QVTempDataFolder(pApp);
  const CString strTarget = strData + "\\" + pszName;
  const CString strNew = strData + "\\" + kQVTempNewFolder;
  const CString strOld = strData + "\\" + kQVTempOldFolder;
  UINT nResult = IDS_QV_TEMP_CREATED;
  if (!QVTempClear(pApp, strNew) || !QVTempClear(pApp, strOld)) {
    nResult = IDS_QV_TEMP_DELETE_FAILED;
  } else if (!CreateDirectoryA(strNew, NULL)) {
    nResult = IDS_QV_TEMP_FOLDER_FAILED;
  } else if (!QVTempCopyDat(pApp, strData, strNew, FALSE)) {
    nResult = IDS_QV_TEMP_COPY_FAILED;
  } else if (QVTempIsFolder(strTarget) && !bOverwrite) {
    nResult = IDS_QV_TEMP_FOLDER_FAILED;  // the dialog asked; someone made it since
  } else if (QVTempIsFolder(strTarget) && !MoveFileA(strTarget, strOld)) {
    QVTempLogFile(pApp, strTarget, "", GetLastError());
    nResult = IDS_QV_TEMP_DELETE_FAILED;
  } else if (!MoveFileA(strNew, strTarget)) {
    QVTempLogFile(pApp, strNew, "", GetLastError());
    MoveFileA(strOld, strTarget);
    nResult = IDS_QV_TEMP_FOLDER_FAILED;
  } else if (QVTempIsFolder(strOld) && !QVTempRemoveFolder(pApp, strOld)) {
    nResult = IDS_QV_TEMP_DELETE_FAILED;
  }
  if (nResult != IDS_QV_TEMP_CREATED) QVTempClear(pApp, strNew);
  QVTempLogResult(pApp, nResult, pszName);
  return nResult;
}

BOOL QVTempRestore(CVELKApp* pApp, CVELKDoc* pDoc, LPCSTR pszName) {
  const CString strData = QVTempDataFolder(pApp);
  const CString strTemp = strData + "\\" + pszName;
  if (QVTempCountDat(strTemp) != QV_TEMP_FILE_COUNT) {
    QVTempLogResult(pApp, IDS_QV_TEMP_NONE, pszName);
    return FALSE;
  }
  if (QVTempBusy()) return FALSE;
  QVBusyScope busy;
  auto fail = [&](UINT nMessage, LPCSTR pszFolder, LPCSTR pszFile) {
    CString strLine = QVLoadText(nMessage) + pszName;
    if (pszFolder) strLine += CString(" ") + pszFolder + "\\" + pszFile;
    pApp->log.Write(strLine);
    return FALSE;
  };
  // The temporary's master header gives the table slots (everything before the session
  // block); a header too short to hold them is refused before anything changes.
  std::vector<char> head(QV_VELKM_SESSION_OFFSET), liveHead(QV_VELKM_SESSION_OFFSET);
  const CString strLiveHeader = strData + "\\" + kQVTempMasterHeader;
  if (!QVTempReadHead(strTemp + "\\" + kQVTempMasterHeader, head.data(), QV_VELKM_SESSION_OFFSET))
    return fail(IDS_QV_TEMP_OPEN_FAILED, strTemp, kQVTempMasterHeader);
  if (!QVTempReadHead(strLiveHeader, liveHead.data(), QV_VELKM_SESSION_OFFSET))
    return fail(IDS_QV_TEMP_OPEN_FAILED, strData, kQVTempMasterHeader);
  // Stage the other files beside the live ones.
  QVTempSwap swap;
  swap.strData = strData;
  swap.strStage = strData + "\\" + kQVTempStageFolder;
  swap.strBack = strData + "\\" + kQVTempBackFolder;
  if (!QVTempClear(pApp, swap.strStage) || !QVTempClear(pApp, swap.strBack) ||
      !CreateDirectoryA(swap.strStage, NULL) || !CreateDirectoryA(swap.strBack, NULL) ||
      !QVTempCopyDat(pApp, strTemp, swap.strStage, TRUE)) {
    QVTempClear(pApp, swap.strStage);
    QVTempClear(pApp, swap.strBack);
    return fail(IDS_QV_TEMP_COPY_FAILED, NULL, NULL);
  }
  // Close, swap, reopen; undo everything when the sets do not open on the new files. The
  // request poll waits meanwhile: it reads the request byte of the header being replaced.
  CString strError;
  BOOL bOk;
  {
    CSingleLock mapping(&pApp->mappingLock, TRUE);
    pDoc->m_plan.CloseAll();
    pDoc->m_master.CloseAll();
    bOk = swap.Run() && QVTempWriteHead(strLiveHeader, head.data(), QV_VELKM_SESSION_OFFSET) &&
          pDoc->ReopenSets(strError);
    if (!bOk) {
      swap.Undo();
      QVTempWriteHead(strLiveHeader, liveHead.data(), QV_VELKM_SESSION_OFFSET);
      CString strAgain;
      if (!pDoc->ReopenSets(strAgain)) pApp->log.Write(strAgain);
      if (!strError.IsEmpty()) pApp->log.Write(strError);
    }
  }
  QVTempClear(pApp, swap.strStage);
  QVTempClear(pApp, swap.strBack);
  if (!bOk) {
    QVSendHint(pDoc, HINT_RELOAD);
    return fail(IDS_QV_TEMP_COPY_FAILED, NULL, NULL);
  }
  pApp->masterSet = &pDoc->m_master;
  pApp->planSet = &pDoc->m_plan;
  VelkSetupResume(pDoc->m_master.GetHeader(), pDoc->m_plan.GetHeader());
  QVSendHint(pDoc, HINT_RELOAD);
  QVHookReloadParamView();
  if (!pApp->noProcessParameters) QVHookReloadProcessParamView();
  QVTempMarkRestored(pDoc);
  QVTempLogResult(pApp, IDS_QV_TEMP_RESTORED, pszName);
  return TRUE;
}
