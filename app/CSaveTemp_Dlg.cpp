// CSaveTemp_Dlg.cpp - the temporaries dialog.
#include "CSaveTemp_Dlg.h"

#include <time.h>

#include "CQCBase.h"
#include "CVELKApp.h"
#include "QVAppRes.h"
#include "QVTemporaries.h"

// Lets the user pick or type the name of a folder below parentFolder. parentFolder and createMode
// must be set before the dialog runs, because OnInitDialog lists the sub-folders and words the
// caption from them. Each change of the selection goes through OnSelChange to ShowCreated. OnOK
// creates nothing itself: it leaves the name in tempName and the consent to replace a folder in
// overwrite.
BEGIN_MESSAGE_MAP(CSaveTemp_Dlg, CDialog)
  ON_CBN_SELCHANGE(IDC_SAVETEMP_NAME, OnSelChange)
  ON_BN_CLICKED(IDC_SAVETEMP_DELETE, OnDelete)
END_MESSAGE_MAP()

CSaveTemp_Dlg::CSaveTemp_Dlg(CWnd* pParent) : CDialog(IDD_QV_SAVETEMP, pParent), createMode(1), overwrite(0) {}

// Barring the dot along with the separators refuses both ".." and "a\b", so an accepted name lies
// directly below parentFolder.
BOOL CSaveTemp_Dlg::IsValidName(const CString& strName) {
  return !strName.IsEmpty() && strName.FindOneOf(".<>:\"/\\|*?") < 0;
}

BOOL CSaveTemp_Dlg::Ask(UINT nType, LPCSTR pszText) {
  return AfxPromptMessageBox(m_hWnd, pszText, QVLoadText(IDS_QV_PRODUCT), nType) == IDYES;
}

BOOL CSaveTemp_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  nameCombo.SubclassDlgItem(IDC_SAVETEMP_NAME, this);
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(parentFolder + "\\*", &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      // The test for a leading dot drops "." and "..", and with them any folder whose name starts
      // with a dot.
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != '.') nameCombo.AddString(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  CString strCaption;
  GetWindowText(strCaption);
  SetWindowText(strCaption + QVLoadText(createMode ? IDS_QV_TEMP_CREATE_TITLE : IDS_QV_TEMP_RESTORE_TITLE));
  if (createMode) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVETEMP_DELETE), FALSE);
  // Restoring needs an existing folder, so an empty list ends the dialog at once; creating goes on
  // with an empty box to type in.
  if (nameCombo.GetCount() == 0) {
    if (!createMode) {
      AfxPromptMessageBox(m_hWnd, QVLoadText(IDS_QV_TEMP_NONE), QVLoadText(IDS_QV_PRODUCT), MB_OK);
      EndDialog(IDCANCEL);
    }
    return TRUE;
  }
  // SetCurSel sends no CBN_SELCHANGE, so the creation time has to be refreshed by a direct call.
  nameCombo.SetCurSel(0);
  OnSelChange();
  return TRUE;
}

void CSaveTemp_Dlg::ShowCreated(const CString& strName) {
  // Emptied first, so that a folder whose attributes cannot be read shows a blank and not the time
  // of the folder before it.
  createdText.Empty();
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExA(parentFolder + "\\" + strName, GetFileExInfoStandard, &data)) {
    FILETIME ftLocal;
    SYSTEMTIME st;
    FileTimeToLocalFileTime(&data.ftCreationTime, &ftLocal);
    FileTimeToSystemTime(&ftLocal, &st);
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    char sz[64] = {};
    strftime(sz, sizeof(sz), "%x %H:%M:%S", &t);
    createdText = sz;
  }
  SetDlgItemText(IDC_SAVETEMP_CREATED, createdText);
}

void CSaveTemp_Dlg::OnSelChange() {
  const int n = nameCombo.GetCurSel();
  if (n < 0) return;
  CString str;
  nameCombo.GetLBText(n, str);
  ShowCreated(str);
}

void CSaveTemp_Dlg::OnOK() {
  char sz[256] = {};
  ::GetWindowTextA(nameCombo.m_hWnd, sz, sizeof(sz));
  CString strName = sz;
  strName.TrimLeft();
  strName.TrimRight();
  if (!IsValidName(strName)) return;
  const DWORD dw = GetFileAttributesA(parentFolder + "\\" + strName);
  // Only a directory counts as existing, so in restore mode a plain file of that name also leads
  // to the no-folder message.
  const BOOL bExists = dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY);
  if (bExists && createMode) {
    if (!Ask(MB_YESNO, QVLoadText(IDS_QV_TEMP_EXISTS))) return;
    overwrite = 1;
  } else if (!bExists && !createMode) {
    AfxPromptMessageBox(m_hWnd, QVLoadText(IDS_QV_TEMP_NO_FOLDER), QVLoadText(IDS_QV_PRODUCT), MB_OK);
    return;
  }
  tempName = strName;
  EndDialog(IDOK);
}

void CSaveTemp_Dlg::OnDelete() {
  char sz[256] = {};
  ::GetWindowTextA(nameCombo.m_hWnd, sz, sizeof(sz));
  const CString strName = sz;
  const LPCSTR pszCaption = "Quorvane";
  if (strName.IsEmpty()) {
    AfxPromptMessageBox(m_hWnd, "Text is not selected.", pszCaption, MB_OK | MB_ICONERROR);
    return;
  }
  // The text alone is not enough: the index is needed below to take the entry out of the list once
  // the folder is gone.
  const int nSel = nameCombo.GetCurSel();
  if (nSel < 0) {
    AfxPromptMessageBox(m_hWnd, "Index is not selected.", pszCaption, MB_OK | MB_ICONERROR);
    return;
  }
  if (!Ask(MB_YESNO | MB_ICONEXCLAMATION, "Are you sure you want to delete this folder?")) return;
  // Only a plain name of the list is removed, never a path the text could point elsewhere.
  if (!IsValidName(strName) || !QVTempRemoveFolder(QVGetApp(), parentFolder + "\\" + strName)) {
    AfxPromptMessageBox(m_hWnd, "Remove failed.", pszCaption, MB_OK | MB_ICONERROR);
    return;
  }
  nameCombo.DeleteString(nSel);
  if (nameCombo.GetCount() > 0) {
    // The entry above the deleted one is selected, or the new first one: deleting entry 3 selects
    // 2, deleting entry 0 selects 0.
    nameCombo.SetCurSel(nSel > 0 ? nSel - 1 : 0);
    OnSelChange();
  } else {
    SetDlgItemText(IDC_SAVETEMP_CREATED, "");
  }
}
