// CVELKAppAbout.cpp - the About box: the product and the program's file version, and one
// line per component library with its file version.
#include "CVELKApp.h"

#include "QVAppRes.h"

namespace {

// The libraries named in the box, the engine first.
const char* const kCVELKAppAboutLibraries[] = {"Velk7.DLL"};

// Shows a modal box whose two texts are complete before its window exists. OnAppAbout passes the
// results of AboutTitleText and AboutLibraryText to the constructor, the members hold them, and
// OnInitDialog puts them into the controls, which exist only from then on.
class CVELKAppAboutDlg : public CDialog {
public:
  CVELKAppAboutDlg(const CString& strTitle, const CString& strLibraries)
      : CDialog(IDD_QV_ABOUT), m_strTitle(strTitle), m_strLibraries(strLibraries) {}

protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_QV_ABOUT_TITLE, m_strTitle);
    SetDlgItemText(IDC_QV_ABOUT_LIBRARIES, m_strLibraries);
    return TRUE;
  }

private:
  CString m_strTitle, m_strLibraries;
};

}  // namespace

CString CVELKApp::AboutTitleText() const {
  CString strProduct, str;
  strProduct.LoadString(IDS_QV_PRODUCT);
  char szPath[MAX_PATH] = {};
  GetModuleFileNameA(NULL, szPath, sizeof(szPath));
  const CString strVersion = QVModuleFileVersion(GetModuleHandleA(NULL), true);
  // Without a version the title ends in the bare file name: "C:\App\Prog.exe" gives "Prog.exe",
  // and a path without a backslash is used whole.
  if (strVersion.IsEmpty()) {
    const char* pszName = strrchr(szPath, '\\');
    str.Format("%s  %s", (LPCSTR)strProduct, pszName ? pszName + 1 : szPath);
  } else {
    str.Format("%s   %s  %s", (LPCSTR)strProduct, "Version", (LPCSTR)strVersion);
  }
  return str;
}

CString CVELKApp::AboutLibraryText() {
  CString strLabel, strText;
  strLabel.LoadString(IDS_QV_ABOUT_VERSION);
  for (const char* pszLibrary : kCVELKAppAboutLibraries) {
    // The break precedes each line but the first, so the text has no empty last line.
    if (!strText.IsEmpty()) strText += "\r\n";
    strText += CString(pszLibrary) + strLabel + QVModuleFileVersion(GetModuleHandleA(pszLibrary), true);
  }
  return strText;
}

void CVELKApp::OnAppAbout() {
  CVELKAppAboutDlg dlg(AboutTitleText(), AboutLibraryText());
  dlg.DoModal();
}
