// Every common dialog opens and closes with its result; the find/replace dialog reports
// to its owner through the registered message and deletes itself.
#include <gtest/gtest.h>

#include "CtlTestSupport.h"

#include <dlgs.h>
#include <string>

namespace {

// Opens the system's common dialogs for real and answers them from timer-driven scripts, because
// DoModal does not return until its dialog closes. A script step fills in fields and posts a
// button command, and the test then checks the result code and what the dialog object reports. One
// test replaces the dialogs with queued answers instead. The find/replace tests need no script,
// since that dialog is modeless: they send it commands directly, and the owner window records each
// notification as a string.
const int kFileNameCombo = cmb13;   // the file name box of the file dialogs
const int kFileNameEdit = edt1;     // the same in the old-style dialog; the find text

CString TempDir()
{
    char buf[MAX_PATH];
    ::GetTempPathA(sizeof(buf), buf);
    // The system returns the path with a trailing backslash, so callers append the file name
    // directly.
    return CString(buf);
}

// The click is posted, not sent, so the script step returns to its timer callback before the
// dialog starts to close. The result is always true, which marks the step as done and prevents a
// retry.
bool PostButton(HWND h, int nID)
{
    ::PostMessage(h, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(h, nID));
    return true;
}

class CommonDialogTest : public ::testing::Test
{
protected:
    ctltest::CHostWnd host;
    ctltest::CModalScript script;
    void SetUp() override { ASSERT_TRUE(host.CreateHost()); }
    // The script has to start before DoModal, whose message loop delivers the timer ticks. Done()
    // then proves that every step ran, so a dialog that closed early fails here. A stuck script
    // cancels the dialog after 400 ticks of 30 ms, about 12 seconds.
    template <class D> INT_PTR Run(D& dlg)
    {
        script.Start();
        INT_PTR r = dlg.DoModal();
        script.Stop();
        EXPECT_TRUE(script.Done());
        return r;
    }
    // Types a file name into the dialog and presses OK.
    ctltest::CModalScript::Step EnterFileName(const CString& path)
    {
        // The path is captured by value because the step runs later, from the timer, when the
        // caller's string may be gone.
        return [path](HWND h) {
            if (::GetDlgItem(h, kFileNameCombo) != NULL) ::SetDlgItemTextA(h, kFileNameCombo, path);
            else ::SetDlgItemTextA(h, kFileNameEdit, path);
            return PostButton(h, IDOK);
        };
    }
};

TEST_F(CommonDialogTest, SaveDialogTakesANewFileEvenWithFileMustExist)
{
    // A full path is typed in, so the folder the dialog happens to open in does not matter.
    CString path = TempDir() + "新規ファイル.bmp";
    ::DeleteFileA(path);
    // The flags the chart's image export passes, "file must exist" included.
    CFileDialog dlg(FALSE, "bmp", NULL, 0x281806, "Dib bitmap files(*.bmp)|*.bmp|All(*.*)|*.*||", &host);
    script.Add(EnterFileName(path));
    ASSERT_EQ(Run(dlg), IDOK);
    EXPECT_STRCASEEQ((LPCSTR)dlg.GetPathName(), (LPCSTR)path);
    EXPECT_STREQ((LPCSTR)dlg.GetFileName(), "新規ファイル.bmp");
    EXPECT_STREQ((LPCSTR)dlg.GetFileExt(), "bmp");
    // The name is split at the extension: GetFileExt gives "bmp" without the dot and GetFileTitle
    // gives the part before it.
    EXPECT_STREQ((LPCSTR)dlg.GetFileTitle(), "新規ファイル");
}

TEST_F(CommonDialogTest, OpenDialogReturnsTheChosenFileAndCancelReturnsCancel)
{
    CString path = TempDir() + "layout.txt";
    // The file only has to exist so that it can be chosen. It is opened without sharing, so the
    // handle must be closed before the dialog runs.
    HANDLE hFile = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
    CFileDialog open(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Layout Files(*.txt)|*.txt | All Files(*.*)|*.*||", &host);
    script.Add(EnterFileName(path));
    ASSERT_EQ(Run(open), IDOK);
    EXPECT_STRCASEEQ((LPCSTR)open.GetPathName(), (LPCSTR)path);
    // GetFolderPath comes without a trailing backslash, so the separator is added here.
    EXPECT_STRCASEEQ((LPCSTR)(open.GetFolderPath() + "\\layout.txt"), (LPCSTR)path);

    // Start does not rewind a script, and the fixture's one has already used up its step, so the
    // second dialog gets a script of its own.
    ctltest::CModalScript cancel;
    cancel.Add([](HWND h) { return PostButton(h, IDCANCEL); });
    CFileDialog again(TRUE, NULL, path, 0, NULL, &host);
    cancel.Start();
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    cancel.Stop();
    ::DeleteFileA(path);
}

TEST_F(CommonDialogTest, ColorDialogStartsFromAndReturnsTheColour)
{
    CColorDialog dlg(RGB(10, 20, 30), CC_SOLIDCOLOR | CC_FULLOPEN, &host);
    script.Add([](HWND h) { return PostButton(h, IDOK); });
    ASSERT_EQ(Run(dlg), IDOK);
    // The script only presses OK, so the colour given to the constructor must come back unchanged.
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
}

TEST_F(CommonDialogTest, FontDialogStartsFromTheLogFontAndReturnsAFont)
{
    LOGFONT lf = {};
    // A negative height asks for a character height of 16 units; a positive one would mean the
    // cell height, including internal leading.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lstrcpyA(lf.lfFaceName, "Arial");
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, NULL, &host);
    script.Add([](HWND h) { return PostButton(h, IDOK); });
    ASSERT_EQ(Run(dlg), IDOK);
    EXPECT_FALSE(dlg.GetFaceName().IsEmpty());
    EXPECT_GT(dlg.GetSize(), 0);
    LOGFONT out = {};
    dlg.GetCurrentFont(&out);
    // The face is not compared with "Arial"; the two ways of asking for the chosen font only have
    // to agree.
    EXPECT_STREQ(out.lfFaceName, (LPCSTR)dlg.GetFaceName());

    ctltest::CModalScript cancel;
    cancel.Add([](HWND h) { return PostButton(h, IDCANCEL); });
    CFontDialog again(&lf, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, NULL, &host);
    cancel.Start();
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    cancel.Stop();
}

TEST_F(CommonDialogTest, PrintDialogsCloseWithAResult)
{
    // Without an installed printer the system refuses the dialogs; either way they end
    // with an answer and GetDefaults says whether there is a default printer.
    CPrintDialog probe(TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE);
    BOOL bPrinter = probe.GetDefaults();
    if (bPrinter) {
        EXPECT_FALSE(probe.GetDeviceName().IsEmpty());
    }

    CPrintDialog setup(TRUE, PD_NOSELECTION | PD_NOPAGENUMS, &host);
    script.Add([](HWND h) { return PostButton(h, IDCANCEL); });
    EXPECT_EQ(Run(setup), IDCANCEL);

    ctltest::CModalScript pageScript;
    pageScript.Add([](HWND h) { return PostButton(h, IDCANCEL); });
    CPageSetupDialog page(PSD_MARGINS | PSD_INWININIINTLMEASURE, &host);
    // This script is started directly and not through Run, so only the IDCANCEL result counts, not
    // whether the step was reached.
    pageScript.Start();
    EXPECT_EQ(page.DoModal(), IDCANCEL);
    pageScript.Stop();
}

TEST_F(CommonDialogTest, ScriptedAnswerReplacesEveryDialog)
{
    CPromptScript prompts(IDCANCEL);
    prompts.Answer(IDOK);
    prompts.Answer(IDOK);
    prompts.Answer(IDCANCEL);
    CFileDialog file(FALSE, "txt", "plan.txt");
    CColorDialog color(RGB(1, 2, 3));
    CPrintDialog print(FALSE);
    // Each DoModal takes the next queued answer: OK for the file, OK for the colour, Cancel for
    // the printer. No window needs clicking, yet the file name and colour given to the
    // constructors can still be read afterwards.
    EXPECT_EQ(file.DoModal(), IDOK);
    EXPECT_STREQ((LPCSTR)file.GetFileName(), "plan.txt");
    EXPECT_EQ(color.DoModal(), IDOK);
    EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(print.DoModal(), IDCANCEL);
    ASSERT_EQ(prompts.GetCount(), 3);
    // The text recorded for each replaced dialog is its class name, in the order of the calls.
    EXPECT_STREQ((LPCSTR)prompts.GetText(0), "CFileDialog");
    EXPECT_STREQ((LPCSTR)prompts.GetText(1), "CColorDialog");
    EXPECT_STREQ((LPCSTR)prompts.GetText(2), "CPrintDialog");
}

// ---- find and replace -------------------------------------------------------------------

UINT g_msgFind = AfxGetFindReplaceMessage();

class CFindOwner : public ctltest::CHostWnd
{
public:
    std::vector<std::string> m_events;
    // Only good for comparing addresses once the dialog has closed, because the dialog deletes
    // itself.
    CFindReplaceDialog* m_pLastNotifier = NULL;
    afx_msg LRESULT OnFind(WPARAM, LPARAM lParam)
    {
        CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
        m_pLastNotifier = pDlg;
        // Each notification adds exactly one entry, and the first matching test decides which.
        // Searching down for "工程" with matching case gives "next:工程:down:case". Anything that is
        // neither closing, replace-all nor find-next, such as a single replace, is recorded with
        // its raw flags.
        if (pDlg->IsTerminating()) m_events.push_back("term");
        else if (pDlg->ReplaceAll()) m_events.push_back("all:" + std::string(pDlg->GetFindString()) + ">" +
                                                       std::string(pDlg->GetReplaceString()));
        else if (pDlg->FindNext()) m_events.push_back(std::string("next:") + (LPCSTR)pDlg->GetFindString() +
                                                      (pDlg->SearchDown() ? ":down" : ":up") +
                                                      (pDlg->MatchCase() ? ":case" : ""));
        else m_events.push_back("flags:" + std::to_string(pDlg->m_fr.Flags));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFindOwner, ctltest::CHostWnd)
    ON_REGISTERED_MESSAGE(g_msgFind, OnFind)
END_MESSAGE_MAP()

class CCountedFind : public CFindReplaceDialog
{
public:
    // Counts the living dialogs, so a test can tell that one has deleted itself without touching
    // the freed object.
    static int s_nAlive;
    CCountedFind() { ++s_nAlive; }
    ~CCountedFind() override { --s_nAlive; }
};
int CCountedFind::s_nAlive = 0;

TEST(FindReplaceDialog, ReportsToItsOwnerAndDeletesItselfWhenClosed)
{
    CFindOwner owner;
    ASSERT_TRUE(owner.CreateHost());
    // The dialog must come from new and must not be deleted by the test, since it deletes itself
    // when its window goes away.
    auto* pFind = new CCountedFind;
    ASSERT_TRUE(pFind->Create(TRUE, "工程", NULL, FR_DOWN | FR_MATCHCASE, &owner));
    ASSERT_NE(pFind->m_hWnd, (HWND)NULL);
    EXPECT_EQ(CWnd::FromHandlePermanent(pFind->m_hWnd), pFind);
    char text[64] = "";
    ::GetDlgItemTextA(pFind->m_hWnd, kFileNameEdit, text, sizeof(text));
    EXPECT_STREQ(text, "工程");

    HWND hFindNext = ::GetDlgItem(pFind->m_hWnd, IDOK);
    ASSERT_NE(hFindNext, (HWND)NULL);
    // A disabled button would ignore the click below and no event would arrive.
    EXPECT_TRUE(::IsWindowEnabled(hFindNext));
    ::SendMessage(hFindNext, BM_CLICK, 0, 0);
    ctltest::Pump();
    ASSERT_EQ(owner.m_events.size(), 1u);
    EXPECT_EQ(owner.m_events[0], "next:工程:down:case");
    EXPECT_EQ(owner.m_pLastNotifier, pFind);

    ::SendMessage(pFind->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ctltest::Pump();
    ASSERT_EQ(owner.m_events.size(), 2u);
    EXPECT_EQ(owner.m_events[1], "term");
    // The destructor has run, so pFind is no longer valid here.
    EXPECT_EQ(CCountedFind::s_nAlive, 0);
}

TEST(FindReplaceDialog, ReplaceAllCarriesBothTexts)
{
    CFindOwner owner;
    ASSERT_TRUE(owner.CreateHost());
    auto* pDlg = new CCountedFind;
    ASSERT_TRUE(pDlg->Create(FALSE, "old", "new", FR_DOWN, &owner));
    ::SendMessage(pDlg->m_hWnd, WM_COMMAND, MAKEWPARAM(psh2, BN_CLICKED), 0);   // "Replace All"
    // No pumping is needed, because the owner has already been notified when SendMessage returns.
    ASSERT_EQ(owner.m_events.size(), 1u);
    EXPECT_EQ(owner.m_events[0], "all:old>new");
    // Destroying the window directly, without Cancel, must also free the object.
    pDlg->DestroyWindow();
    EXPECT_EQ(CCountedFind::s_nAlive, 0);
}

}  // namespace
