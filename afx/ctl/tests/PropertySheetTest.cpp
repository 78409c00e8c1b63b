// Property sheets, modal and wizard: they open, exchange their pages' data, refuse bad
// values, close with the button pressed and follow pages added and removed while shown.
#include <gtest/gtest.h>

#include "CtlTestSupport.h"

#include <string>

namespace {

// Runs sheets through DoModal while queued script steps act as the user. A test adds lambdas to
// script, Run starts the script and blocks in DoModal until a step closes the sheet, and the
// results are checked afterwards. The pages write their calls into one shared vector, so a test
// can compare the order of activation, validation and applying across pages. The last test calls
// DoModal directly, because a scripted answer takes the place of the window.
const UINT kPageNumber = 2001, kPageCheck = 2002, kPageExtra = 2003;
const int kEditValue = 1001, kCheckEnabled = 1002;

// Every page notes the calls it receives in one shared log.
class CLoggedPage : public CPropertyPage
{
public:
    CLoggedPage(UINT nID, const char* name, std::vector<std::string>* pLog)
        : CPropertyPage(nID), m_name(name), m_pLog(pLog) {}
    std::string m_name;
    // Not owned: the vector has to outlive the page.
    std::vector<std::string>* m_pLog;
    DWORD m_dwWizButtons = 0;   // set on activation in wizard mode
    // Returned by OnWizardNext: 0 lets the wizard go on, -1 keeps it on this page.
    LRESULT m_nNextAnswer = 0;

    void Note(const char* what) { m_pLog->push_back(m_name + "." + what); }
    BOOL OnSetActive() override
    {
        Note("SetActive");
        // Skipped while the mask is 0, so the same page class also serves sheets that are not
        // wizards.
        if (m_dwWizButtons != 0) GetSheet()->SetWizardButtons(m_dwWizButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override { Note("KillActive"); return CPropertyPage::OnKillActive(); }
    BOOL OnApply() override { Note("Apply"); return CPropertyPage::OnApply(); }
    void OnReset() override { Note("Reset"); CPropertyPage::OnReset(); }
    // The base class is not asked, so m_nNextAnswer alone decides whether the wizard moves.
    LRESULT OnWizardNext() override { Note("WizardNext"); return m_nNextAnswer; }
    BOOL OnWizardFinish() override { Note("WizardFinish"); return TRUE; }
};

class CNumberPage : public CLoggedPage
{
public:
    explicit CNumberPage(std::vector<std::string>* pLog) : CLoggedPage(kPageNumber, "number", pLog) {}
    int m_nValue = 7;
    // The range check directly follows the exchange of its value. On saving, "abc" already fails
    // in DDX_Text, while "500" converts and is refused by the limits; 0 and 100 themselves are
    // accepted.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEditValue, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 100);
    }
};

class CCheckPage : public CLoggedPage
{
public:
    explicit CCheckPage(std::vector<std::string>* pLog) : CLoggedPage(kPageCheck, "check", pLog) {}
    int m_nEnabled = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, kCheckEnabled, m_nEnabled); }
};

HWND CurrentPage(HWND hSheet)
{
    return PropSheet_GetCurrentPageHwnd(hSheet);
}

// Posted, not sent: the script step returns before the sheet handles the button, so the sheet does
// not close underneath the running lambda.
void Press(HWND hSheet, int nButton)
{
    ::PostMessage(hSheet, PSM_PRESSBUTTON, (WPARAM)nButton, 0);
}

class PropertySheetTest : public ::testing::Test
{
protected:
    ctltest::CHostWnd host;
    // Declared before the pages, which keep its address; members are destroyed in reverse order,
    // so the log outlives them.
    std::vector<std::string> log;
    CNumberPage number{ &log };
    CCheckPage check{ &log };
    ctltest::CModalScript script;

    void SetUp() override { ASSERT_TRUE(host.CreateHost()); }
    // The script must start before DoModal, which does not return until the sheet is closed. The
    // checks afterwards hold for every way of closing, so tests with different buttons share them.
    INT_PTR Run(CPropertySheet& sheet)
    {
        script.Start();
        INT_PTR r = sheet.DoModal();
        script.Stop();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(host.IsWindowEnabled());   // the owner is given back
        EXPECT_EQ(sheet.m_hWnd, (HWND)NULL);
        EXPECT_EQ(number.m_hWnd, (HWND)NULL);
        return r;
    }
};

// Typing 42 changes just the edit control. The member still holds 7 until the page is deactivated
// by OK, which is why KillActive comes before Apply in the expected log.
TEST_F(PropertySheetTest, OkReadsAndAppliesTheShownPagesWithTheStandardButtons)
{
    CPropertySheet sheet("設定", &host);
    sheet.AddPage(&number);
    sheet.AddPage(&check);
    script.Add([&](HWND h) {
        EXPECT_EQ(CWnd::FromHandlePermanent(h), &sheet);
        EXPECT_EQ(CurrentPage(h), number.m_hWnd);
        EXPECT_FALSE(host.IsWindowEnabled());   // modal: the owner waits
        for (int id : { IDOK, IDCANCEL, ID_APPLY_NOW }) EXPECT_NE(::GetDlgItem(h, id), (HWND)NULL) << id;
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, ID_APPLY_NOW)));
        number.SetModified();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, ID_APPLY_NOW)));
        // GetDlgItemInt returns a UINT even for a signed read, hence the unsigned 7u.
        EXPECT_EQ(::GetDlgItemInt(number.m_hWnd, kEditValue, NULL, TRUE), 7u);   // loaded by OnInitDialog
        ::SetDlgItemTextA(number.m_hWnd, kEditValue, "42");
        Press(h, PSBTN_OK);
        return true;
    });
    EXPECT_EQ(Run(sheet), IDOK);
    EXPECT_EQ(number.m_nValue, 42);
    // The check page was never shown, so it was neither read nor applied.
    const std::vector<std::string> expected = { "number.SetActive", "number.KillActive", "number.Apply" };
    EXPECT_EQ(log, expected);
}

// The third constructor argument is the zero-based start page. Page 0 is never activated, so the
// log holds entries of the check page alone, and the ticked box does not reach m_nEnabled because
// Cancel saves nothing.
TEST_F(PropertySheetTest, CancelKeepsTheDataAndResetsThePages)
{
    CPropertySheet sheet("設定", &host, 1);
    sheet.AddPage(&number);
    sheet.AddPage(&check);
    script.Add([&](HWND h) {
        EXPECT_EQ(CurrentPage(h), check.m_hWnd);   // the chosen start page
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(sheet.GetActivePage(), &check);
        ::CheckDlgButton(check.m_hWnd, kCheckEnabled, BST_CHECKED);
        Press(h, PSBTN_CANCEL);
        return true;
    });
    EXPECT_EQ(Run(sheet), IDCANCEL);
    EXPECT_EQ(check.m_nEnabled, 0);
    const std::vector<std::string> expected = { "check.SetActive", "check.Reset" };
    EXPECT_EQ(log, expected);
}

TEST_F(PropertySheetTest, RefusedValueKeepsTheSheetOpenUntilCorrected)
{
    // The sheet itself is shown; the validation messages are answered OK.
    CPromptScript prompts(IDOK);
    // Queued for the first prompt, which is the sheet itself. An IDOK there would end DoModal
    // without a window, as in the last test.
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CPropertySheet sheet("設定", &host);
    sheet.AddPage(&number);
    sheet.AddPage(&check);
    // Builds a step that types a text and presses OK. The pointer text is captured by value
    // because the returned lambda runs after this call has ended, when a reference to the
    // parameter would dangle.
    auto enter = [&](const char* text) {
        return [&, text](HWND h) {
            ::SetDlgItemTextA(number.m_hWnd, kEditValue, text);
            Press(h, PSBTN_OK);
            return true;
        };
    };
    script.Add(enter("abc"));
    script.Add([&](HWND h) {
        EXPECT_EQ(CurrentPage(h), number.m_hWnd);   // still open on the page
        // Record 0 is the sheet and record 1 the message for "abc". "500" adds a third record and
        // "5" adds none, so the count ends at 3.
        EXPECT_EQ(prompts.GetCount(), 2);
        EXPECT_EQ(prompts.GetRecord(1).nKind, AFX_PROMPT_MESSAGEBOX);
        EXPECT_STREQ((LPCSTR)prompts.GetText(1), AFX_TEXT_PARSE_INT);
        // The refused field gets the focus back, ready for correction.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(number.m_hWnd, kEditValue));
        return true;
    });
    script.Add(enter("500"));
    script.Add([&](HWND h) {
        EXPECT_NE(CurrentPage(h), (HWND)NULL);
        EXPECT_EQ(prompts.GetCount(), 3);   // out of range
        return true;
    });
    script.Add(enter("5"));
    EXPECT_EQ(Run(sheet), IDOK);
    EXPECT_EQ(number.m_nValue, 5);
    EXPECT_EQ(prompts.GetCount(), 3);
}

// Leaving a page forward asks OnWizardNext first and deactivates it only after consent, so
// WizardNext precedes KillActive in the log. The number 12 is saved on that way out, before the
// second page appears.
TEST_F(PropertySheetTest, WizardGoesNextThenFinishes)
{
    CPropertySheet sheet("ウィザード", &host);
    sheet.SetWizardMode();
    EXPECT_TRUE(sheet.IsWizard());
    number.m_dwWizButtons = PSWIZB_NEXT;
    check.m_dwWizButtons = PSWIZB_BACK | PSWIZB_FINISH;
    sheet.AddPage(&number);
    sheet.AddPage(&check);
    script.Add([&](HWND h) {
        EXPECT_EQ(CurrentPage(h), number.m_hWnd);
        HWND hNext = ::GetDlgItem(h, ID_WIZNEXT);
        EXPECT_TRUE(hNext != NULL && ::IsWindowEnabled(hNext));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, ID_WIZBACK)));
        ::SetDlgItemTextA(number.m_hWnd, kEditValue, "12");
        Press(h, PSBTN_NEXT);
        return true;
    });
    script.Add([&](HWND h) {
        // The Next button was merely posted, so this step may run before the page has changed; it
        // then returns false without pressing Finish.
        if (CurrentPage(h) != check.m_hWnd) return false;
        HWND hFinish = ::GetDlgItem(h, ID_WIZFINISH);
        EXPECT_TRUE(hFinish != NULL && ::IsWindowVisible(hFinish) && ::IsWindowEnabled(hFinish));
        Press(h, PSBTN_FINISH);
        return true;
    });
    EXPECT_EQ(Run(sheet), ID_WIZFINISH);
    EXPECT_EQ(number.m_nValue, 12);
    // Stops the test before the indexing below could run past the end. Entries after the fifth are
    // deliberately left unchecked.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0], "number.SetActive");
    EXPECT_EQ(log[1], "number.WizardNext");
    EXPECT_EQ(log[2], "number.KillActive");
    EXPECT_EQ(log[3], "check.SetActive");
    EXPECT_EQ(log[4], "check.WizardFinish");
}

TEST_F(PropertySheetTest, WizardPageCanRefuseToGoNext)
{
    CPropertySheet sheet("ウィザード", &host);
    sheet.SetWizardMode();
    number.m_dwWizButtons = PSWIZB_NEXT;
    number.m_nNextAnswer = -1;
    sheet.AddPage(&number);
    sheet.AddPage(&check);
    script.Add([&](HWND h) { Press(h, PSBTN_NEXT); return true; });
    script.Add([&](HWND h) {
        EXPECT_EQ(CurrentPage(h), number.m_hWnd);
        // 77 is no button's result here, so getting it back from DoModal shows that the value
        // given to EndDialog is passed through.
        sheet.EndDialog(77);
        return true;
    });
    EXPECT_EQ(Run(sheet), 77);
    // A page's window is made when the page is first shown, and the refusal kept this one from
    // being shown.
    EXPECT_EQ(check.m_hWnd, (HWND)NULL);
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedWhileShown)
{
    CPropertySheet sheet("設定", &host);
    CLoggedPage extra(kPageExtra, "extra", &log);
    sheet.AddPage(&number);
    sheet.AddPage(&check);
    script.Add([&](HWND h) {
        HWND hTab = PropSheet_GetTabControl(h);
        sheet.AddPage(&extra);
        EXPECT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(TabCtrl_GetItemCount(hTab), 3);
        EXPECT_TRUE(sheet.SetActivePage(&extra));
        EXPECT_NE(extra.m_hWnd, (HWND)NULL);
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        // Removing page 0 while page 2 is active moves the others down: check goes from 1 to 0 and
        // extra from 2 to 1.
        sheet.RemovePage(&number);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(TabCtrl_GetItemCount(hTab), 2);
        EXPECT_EQ(sheet.GetPageIndex(&extra), 1);
        EXPECT_EQ(sheet.GetPage(0), &check);
        EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
        Press(h, PSBTN_CANCEL);
        return true;
    });
    EXPECT_EQ(Run(sheet), IDCANCEL);
}

TEST_F(PropertySheetTest, ScriptedAnswerReplacesTheSheet)
{
    // The fallback IDCANCEL differs from the queued IDOK, so the result below proves that the
    // queued answer was used.
    CPromptScript prompts(IDCANCEL);
    prompts.Answer(IDOK);
    CPropertySheet sheet("設定", &host);
    sheet.AddPage(&number);
    // Not through Run: no window appears, so there is nothing for script steps to act on.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(log.empty());   // no page was made
    ASSERT_EQ(prompts.GetCount(), 1);
    EXPECT_EQ(prompts.GetRecord(0).nKind, AFX_PROMPT_DIALOG);
    EXPECT_STREQ((LPCSTR)prompts.GetText(0), "設定");
}

}  // namespace
