// WinDialogTests.cpp - dialogs from templates: data exchange and validation, modal and
// modeless use, the prompt seam, and a dialog that lives in a library.
#include "WinTestApp.h"
#include "WinTestIds.h"
#include "WinTestUtil.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Starts the next script step. OnInitDialog posts the first one, and a step that needs another
// posts it through PostCommandThenStep.
const UINT WM_TEST_STEP = WM_APP + 20;

// A dialog driven by a script: each step runs from a posted message inside the dialog's
// own modal loop.
class CScriptedDialog : public CDialog {
public:
  explicit CScriptedDialog(UINT nIDTemplate) : CDialog(nIDTemplate) {}
  // Run in order, one for each WM_TEST_STEP. A modal script has to end the dialog in one of its
  // steps, or DoModal does not return.
  std::vector<std::function<void(CScriptedDialog&)>> m_steps;
  size_t m_nStep = 0;
  // Nonzero ends the dialog from OnInitDialog with this result, and no step is posted.
  int m_nEndInInit = 0;

  BOOL OnInitDialog() override {
    // The base class comes first: it copies the members into the controls, so the first step
    // already sees the initial values.
    BOOL bResult = CDialog::OnInitDialog();
    if (m_nEndInInit != 0) EndDialog(m_nEndInInit);
    else PostMessage(WM_TEST_STEP);
    return bResult;
  }
  afx_msg LRESULT OnStep(WPARAM, LPARAM) {
    // The index moves on before the step runs, so a message handled inside a step cannot start the
    // same step again. A surplus message after the last step does nothing.
    if (m_nStep < m_steps.size()) m_steps[m_nStep++](*this);
    return 0;
  }
  // Posts a command and then the next step, which runs after the command was handled.
  void PostCommandThenStep(UINT nID) {
    PostMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, nID));
    PostMessage(WM_TEST_STEP);
  }
  CString Text(int nID) {
    CString s;
    GetDlgItemText(nID, s);
    return s;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScriptedDialog, CDialog)
  ON_MESSAGE(WM_TEST_STEP, OnStep)
END_MESSAGE_MAP()

class CDataDialog : public CScriptedDialog {
public:
  CDataDialog() : CScriptedDialog(IDD_DDX) {}
  CString m_strName = "初期値";
  int m_nCount = 5;
  double m_dRatio = 0.25;
  // 2 is the indeterminate state of a three-state check box.
  int m_nCheck = 2;
  // Zero-based position in the radio group: 1 selects IDC_RADIO2, and IDC_RADIO3 comes back as 2.
  int m_nRadio = 1;
  int m_nComboIndex = 1;
  CString m_strComboEdit = "いちご";
  CWnd m_wndBound;

  BOOL OnInitDialog() override {
    // The lists are filled before the base class runs the first exchange. An empty list would have
    // no entry 1 for m_nComboIndex to select.
    for (LPCSTR lpsz : {"赤", "緑", "青"}) SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)lpsz);
    for (LPCSTR lpsz : {"りんご", "いちご"}) SendDlgItemMessage(IDC_COMBOEDIT, CB_ADDSTRING, 0, (LPARAM)lpsz);
    return CScriptedDialog::OnInitDialog();
  }
  // Fields are exchanged in this order and the first refusal stops the rest, so earlier members
  // may already hold new values. Keep each DDV call directly after the DDX call of its field,
  // because a refusal puts the focus on the control exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_NAME, m_strName);
    // The limit counts bytes of code page 932: five kana take 10 bytes and pass, six take 12 and
    // are refused.
    DDV_MaxChars(pDX, m_strName, 10);
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 1, 99);
    DDX_Text(pDX, IDC_RATIO, m_dRatio);
    DDV_MinMaxDouble(pDX, m_dRatio, 0.0, 1.0);
    DDX_Check(pDX, IDC_CHECK3, m_nCheck);
    DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
    DDX_CBIndex(pDX, IDC_COMBO, m_nComboIndex);
    DDX_CBString(pDX, IDC_COMBOEDIT, m_strComboEdit);
    // Binds the member to the control as a permanent object, so FromHandlePermanent finds
    // m_wndBound until the dialog window is destroyed.
    DDX_Control(pDX, IDC_BOUND, m_wndBound);
  }
};

TEST(Dialogs, DataGoesIntoTheControlsAndComesBackOnOk) {
  CDataDialog dlg;
  dlg.m_steps.push_back([](CScriptedDialog& d) {
    CDataDialog& dd = static_cast<CDataDialog&>(d);
    EXPECT_EQ(dd.Text(IDC_NAME), CString("初期値"));
    EXPECT_EQ(dd.Text(IDC_COUNT), CString("5"));
    EXPECT_EQ(dd.Text(IDC_RATIO), CString("0.25"));
    EXPECT_EQ(dd.IsDlgButtonChecked(IDC_CHECK3), (UINT)BST_INDETERMINATE);
    EXPECT_EQ(dd.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO2);
    EXPECT_EQ(dd.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL), 1);
    EXPECT_EQ(dd.Text(IDC_COMBOEDIT), CString("いちご"));
    EXPECT_EQ(dd.m_wndBound.m_hWnd, ::GetDlgItem(dd.m_hWnd, IDC_BOUND));
    EXPECT_EQ(CWnd::FromHandlePermanent(dd.m_wndBound.m_hWnd), &dd.m_wndBound);
    // A static text from the UTF-8 resource script arrives as code page 932.
    EXPECT_EQ(dd.Text(IDC_CAPTION), CString("名前"));

    dd.SetDlgItemText(IDC_NAME, "新しい名前");
    // Blanks around the number are accepted, and the member becomes 42.
    dd.SetDlgItemText(IDC_COUNT, " 42 ");
    dd.SetDlgItemText(IDC_RATIO, "5e-1");
    dd.CheckDlgButton(IDC_CHECK3, BST_CHECKED);
    dd.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
    dd.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 2);
    // This text is not in the list, which shows that the edit part accepts free text.
    dd.SetDlgItemText(IDC_COMBOEDIT, "ぶどう");
    dd.PostCommandThenStep(IDOK);
  });
  // OK has copied the controls into the members before the window goes, so they can be checked
  // after DoModal returns.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
  EXPECT_EQ(dlg.m_strName, CString("新しい名前"));
  EXPECT_EQ(dlg.m_nCount, 42);
  EXPECT_DOUBLE_EQ(dlg.m_dRatio, 0.5);
  EXPECT_EQ(dlg.m_nCheck, 1);
  EXPECT_EQ(dlg.m_nRadio, 2);
  EXPECT_EQ(dlg.m_nComboIndex, 2);
  EXPECT_EQ(dlg.m_strComboEdit, CString("ぶどう"));
  EXPECT_EQ(dlg.m_wndBound.m_hWnd, (HWND)NULL);  // unbound when the dialog ended
}

TEST(Dialogs, ARefusedValueKeepsTheDialogOpenAndFocusesTheField) {
  // Each row types a bad value, expects the message, then types a good one. The good values often
  // sit on a limit, such as 99, 1 or exactly 10 bytes. The eleven-digit number does not fit an int
  // and has to be refused as no integer, not wrapped round.
  struct Case {
    int nIDC;
    const char* lpszBad;
    const char* lpszMessage;
    const char* lpszGood;
  } cases[] = {
      {IDC_COUNT, "abc", "整数を入力してください。", "7"},
      {IDC_COUNT, "99999999999", "整数を入力してください。", "7"},
      {IDC_COUNT, "100", "1 から 99 までの整数を入力してください。", "99"},
      {IDC_COUNT, "0", "1 から 99 までの整数を入力してください。", "1"},
      {IDC_RATIO, "1,5", "数値を入力してください。", "0.5"},
      {IDC_RATIO, "inf", "数値を入力してください。", "0.5"},
      {IDC_RATIO, "1.5", "0 から 1 までの数値を入力してください。", "1"},
      {IDC_NAME, "12345678901", "半角 10 文字以内で入力してください。", "1234567890"},
      {IDC_NAME, "あいうえおか", "半角 10 文字以内で入力してください。", "あいうえお"},
  };
  for (const Case& c : cases) {
    CBoxRecorder boxes;
    CDataDialog dlg;
    bool bOpenAfterRefusal = false, bFocused = false, bSelected = false;
    dlg.m_steps.push_back([&](CScriptedDialog& d) {
      d.SetDlgItemText(c.nIDC, c.lpszBad);
      // Moves the focus away first, so finding it on the field later proves that the refusal put
      // it there.
      d.GetDlgItem(IDC_BOUND)->SetFocus();
      d.PostCommandThenStep(IDOK);
    });
    // Runs after the refused OK. Had the dialog closed, this step would not run and the three
    // flags would stay false.
    dlg.m_steps.push_back([&](CScriptedDialog& d) {
      bOpenAfterRefusal = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
      HWND hField = ::GetDlgItem(d.m_hWnd, c.nIDC);
      bFocused = ::GetFocus() == hField;
      DWORD dwStart = 0, dwEnd = 0;
      ::SendMessageA(hField, EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
      // The wide length is used because the selection counts characters: 6 for the six kana, where
      // the byte length would be 12.
      bSelected = dwStart == 0 && dwEnd == (DWORD)::GetWindowTextLengthW(hField);  // in characters
      d.SetDlgItemText(c.nIDC, c.lpszGood);
      d.PostCommandThenStep(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK) << c.lpszBad;
    EXPECT_TRUE(bOpenAfterRefusal) << c.lpszBad;
    EXPECT_TRUE(bFocused) << c.lpszBad;
    EXPECT_TRUE(bSelected) << c.lpszBad;
    // One refusal gives one message, and the good value adds none. The assertion also guards the
    // index below.
    ASSERT_EQ(boxes.m_texts.size(), 1u) << c.lpszBad;
    EXPECT_EQ(boxes.m_texts[0], c.lpszMessage);
  }
}

TEST(Dialogs, ExchangeStopsAtTheFirstRefusedField) {
  CBoxRecorder boxes;
  CDataDialog dlg;
  BOOL bResult = TRUE;
  dlg.m_steps.push_back([&](CScriptedDialog& d) {
    d.SetDlgItemText(IDC_NAME, "読まれる");
    d.SetDlgItemText(IDC_COUNT, "x");
    d.SetDlgItemText(IDC_RATIO, "0.75");
    // The refusal comes back as FALSE and does not leave UpdateData as an exception, so the step
    // can go on to close the dialog.
    bResult = d.UpdateData(TRUE);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(bResult);
  EXPECT_EQ(dlg.m_strName, CString("読まれる"));  // before the refused field
  EXPECT_EQ(dlg.m_nCount, 5);
  EXPECT_DOUBLE_EQ(dlg.m_dRatio, 0.25);  // after it: not read
}

TEST(Dialogs, CancelLeavesTheMembersAlone) {
  CDataDialog dlg;
  dlg.m_steps.push_back([](CScriptedDialog& d) {
    d.SetDlgItemText(IDC_COUNT, "77");
    d.PostCommandThenStep(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_nCount, 5);
}

TEST(Dialogs, EndDialogDuringInitialisationEndsBeforeTheLoop) {
  CDataDialog dlg;
  dlg.m_nEndInInit = 3;
  EXPECT_EQ(dlg.DoModal(), 3);
  EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
}

TEST(Dialogs, ThePromptSeamCanAnswerAModalDialog) {
  CPromptScript script;
  // Queued before DoModal. The dialog has no steps, so nothing else would end it.
  script.Answer(IDYES);
  CDataDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDYES);
  ASSERT_EQ(script.GetCount(), 1);
  EXPECT_EQ(script.GetRecord(0).nKind, AFX_PROMPT_DIALOG);
  EXPECT_EQ(script.GetRecord(0).nIDTemplate, (UINT)IDD_DDX);
}

// A quit posted while a modal dialog runs ends the dialog and is posted again with its exit
// code, so the loop outside (the application's) ends with that code. The thread that runs
// the application object and a plain thread without a thread object both keep it.
int RunDialogThatSeesAQuit(int nExitCode, MSG& quit) {
  CDataDialog dlg;
  dlg.m_steps.push_back([nExitCode](CScriptedDialog&) { ::PostQuitMessage(nExitCode); });
  int nResult = (int)dlg.DoModal();
  // Cleared so that a missing WM_QUIT shows up as message 0. Taking the message out of the queue
  // also keeps it from ending a later loop on this thread.
  quit = MSG();
  ::PeekMessageA(&quit, NULL, WM_QUIT, WM_QUIT, PM_REMOVE);
  return nResult;
}

// Carries the results out of the thread. It lives on the stack of the test, which waits for the
// thread before reading it.
struct QuitOnPlainThread {
  int nResult = 0;
  MSG quit = MSG();
  static DWORD WINAPI Run(LPVOID pv) {
    QuitOnPlainThread* p = static_cast<QuitOnPlainThread*>(pv);
    p->nResult = RunDialogThatSeesAQuit(57, p->quit);
    return 0;
  }
};

TEST(Dialogs, AQuitDuringTheModalLoopEndsItAndKeepsItsExitCode) {
  MSG quit;
  // -1 is the result of a modal loop cut short by a quit. The exit code travels in the reposted
  // message, and 42 and 57 keep the two runs apart.
  EXPECT_EQ(RunDialogThatSeesAQuit(42, quit), -1);
  EXPECT_EQ(quit.message, (UINT)WM_QUIT);
  EXPECT_EQ(quit.wParam, (WPARAM)42);

  QuitOnPlainThread plain;
  HANDLE hThread = ::CreateThread(NULL, 0, QuitOnPlainThread::Run, &plain, 0, NULL);
  ASSERT_NE(hThread, (HANDLE)NULL);
  ASSERT_EQ(::WaitForSingleObject(hThread, 30000), WAIT_OBJECT_0);
  ::CloseHandle(hThread);
  EXPECT_EQ(plain.nResult, -1);
  EXPECT_EQ(plain.quit.message, (UINT)WM_QUIT);
  EXPECT_EQ(plain.quit.wParam, (WPARAM)57);
}

TEST(Dialogs, AMissingTemplateFailsWithMinusOne) {
  CScriptedDialog dlg(4321);
  EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(Dialogs, AModelessDialogExchangesDataAndHidesOnOk) {
  CDataDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_DDX));
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(dlg.Text(IDC_COUNT), CString("5"));
  dlg.SetDlgItemText(IDC_COUNT, "12");
  // Sent, not posted, so the exchange is complete when the next line checks the member.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dlg.m_hWnd, IDOK));
  EXPECT_EQ(dlg.m_nCount, 12);
  // OK only hides a modeless dialog. The window still exists, and the caller has to destroy it.
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(dlg.DestroyWindow());
}

TEST(Dialogs, ADialogInsideALibraryLoadsFromTheLibrarysResources) {
  // The program itself has no such template.
  EXPECT_EQ(::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDD_DLLDLG), (LPCSTR)RT_DIALOG), (HRSRC)NULL);
  HMODULE hDll = ::LoadLibraryA("AfxWinTestDll.dll");
  ASSERT_NE(hDll, (HMODULE)NULL);
  // Must match the calling convention and parameters of the exported function, since
  // GetProcAddress checks neither.
  typedef int(__cdecl * PFN_RUN)(HWND, char*, int, int*);
  PFN_RUN pfnRun = (PFN_RUN)(void*)::GetProcAddress(hDll, "WinTestDll_RunDialog");
  ASSERT_NE(pfnRun, (PFN_RUN)NULL);

  CWnd owner;
  // Visible and enabled, so the check after the call can tell whether the modal dialog enabled its
  // owner again.
  ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
  HINSTANCE hResBefore = AfxGetResourceHandle();
  char szLabel[64] = "";
  int nValue = 0;
  EXPECT_EQ(pfnRun(owner.m_hWnd, szLabel, sizeof(szLabel), &nValue), IDOK);
  EXPECT_STREQ(szLabel, "ライブラリの資源");
  EXPECT_EQ(nValue, 12);
  EXPECT_TRUE(owner.IsWindowEnabled());  // the owner is given back
  // Running a dialog from the library must leave the program's own resource handle in place.
  EXPECT_EQ(AfxGetResourceHandle(), hResBefore);
  owner.DestroyWindow();
  // The library stays loaded, as the engine library does for the life of the program:
  // the core's per-thread slots of its copy of the layer outlive the library otherwise.
}

}  // namespace
