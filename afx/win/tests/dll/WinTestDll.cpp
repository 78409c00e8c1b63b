// WinTestDll.cpp - a library with its own copy of the window layer, its own application
// object and a dialog template of its own, as the engine library has.
#include <afxwin.h>

#include "../WinTestIds.h"

namespace {

// An application object without a name or start-up of its own.
class CTestDllApp : public CWinApp {};
CTestDllApp theDllApp;

const UINT WM_DLL_STEP = WM_APP + 30;

class CLibraryDialog : public CDialog {
public:
  explicit CLibraryDialog(CWnd* pParent) : CDialog(IDD_DLLDLG, pParent) {}
  int m_nValue = 7;
  CString m_strLabel;

  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_DLLEDIT, m_nValue); }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    PostMessage(WM_DLL_STEP);
    return TRUE;
  }
  afx_msg LRESULT OnStep(WPARAM, LPARAM) {
    GetDlgItemText(IDC_DLLTEXT, m_strLabel);
    SetDlgItemText(IDC_DLLEDIT, "12");
    PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, IDOK));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLibraryDialog, CDialog)
  ON_MESSAGE(WM_DLL_STEP, OnStep)
END_MESSAGE_MAP()

// Built while the library loads: the dialog constructor must not reach the window system.
CLibraryDialog g_dialogBuiltAtLoad(NULL);

}  // namespace

// Runs the library's dialog owned by the host's window; returns DoModal's result.
extern "C" __declspec(dllexport) int __cdecl WinTestDll_RunDialog(HWND hWndOwner, char* pszLabel, int nLabel,
                                                                  int* pnValue) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  try {
    CLibraryDialog dlg(CWnd::FromHandle(hWndOwner));
    int nResult = (int)dlg.DoModal();
    lstrcpynA(pszLabel, dlg.m_strLabel, nLabel);
    *pnValue = dlg.m_nValue;
    return nResult;
  } catch (CException* e) {
    // Exceptions stay inside the module that raised them.
    e->Delete();
    return -2;
  }
}
