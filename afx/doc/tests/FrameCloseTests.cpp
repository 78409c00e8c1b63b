// FrameCloseTests.cpp - the standard close sequence of the main frame and of a child
// frame: modified documents are asked about through the prompt seam; Cancel keeps
// everything open; otherwise every document closes and the program's loop is told to end.
#include "DocTestSupport.h"

using FrameClose = CMdiAppFixture;

namespace {
bool QuitPosted() {
  MSG msg;
  return ::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}
}  // namespace

TEST_F(FrameClose, CancelAtTheSaveQuestionKeepsTheApplicationOpen) {
  CNoteDoc* pDoc1 = OpenNote();
  CNoteDoc* pDoc2 = OpenNote();
  pDoc1->SetModifiedFlag(TRUE);
  CPromptScript script(IDCANCEL);
  script.Answer(IDCANCEL);
  m_pMainFrame->SendMessage(WM_CLOSE);
  PumpIdle();
  ASSERT_EQ(script.GetCount(), 1);
  EXPECT_NE(script.GetText(0).Find("Note1"), -1) << (LPCSTR)script.GetText(0);
  EXPECT_EQ(script.GetRecord(0).nType & 0xF, (UINT)MB_YESNOCANCEL);
  EXPECT_TRUE(::IsWindow(m_pMainFrame->m_hWnd));
  EXPECT_TRUE(m_pMainFrame->IsWindowVisible());
  EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 2);
  EXPECT_NE(FirstView(pDoc2), nullptr);
}

TEST_F(FrameClose, NoAtTheSaveQuestionClosesEveryDocumentAndEndsTheLoop) {
  CNoteDoc* pDoc1 = OpenNote();
  OpenNote();
  pDoc1->SetModifiedFlag(TRUE);
  int nDeletedBefore = CNoteDoc::s_nDeleted;
  CPromptScript script(IDCANCEL);
  script.Answer(IDNO);
  HWND hWndMain = m_pMainFrame->m_hWnd;
  QuitPosted();  // nothing left over from earlier tests
  m_pMainFrame->SendMessage(WM_CLOSE);
  // Only the modified document asked; both documents went; the main window too.
  EXPECT_EQ(script.GetCount(), 1);
  EXPECT_EQ(CNoteDoc::s_nDeleted, nDeletedBefore + 2);
  EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 0);
  EXPECT_FALSE(::IsWindow(hWndMain));
  EXPECT_EQ(theDocTestApp.m_pMainWnd, (CWnd*)NULL);
  EXPECT_TRUE(QuitPosted());
}

TEST_F(FrameClose, ClosingTheLastChildOfAModifiedDocumentAsksAndClosesTheDocument) {
  CNoteDoc* pDoc = OpenNote();
  pDoc->SetModifiedFlag(TRUE);
  CFrameWnd* pChild = m_pMainFrame->GetActiveFrame();
  ASSERT_NE(pChild, m_pMainFrame);
  {
    CPromptScript script(IDCANCEL);
    script.Answer(IDCANCEL);
    pChild->SendMessage(WM_CLOSE);
    PumpIdle();
    EXPECT_EQ(script.GetCount(), 1);
    EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 1);
  }
  {
    CPromptScript script(IDCANCEL);
    script.Answer(IDNO);
    pChild->SendMessage(WM_CLOSE);
    PumpIdle();
    EXPECT_EQ(script.GetCount(), 1);
    EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 0);
  }
  // With no child left the frame shows its own menu again.
  EXPECT_EQ(::GetMenu(m_pMainFrame->m_hWnd), m_pMainFrame->m_hMenuDefault);
  EXPECT_TRUE(::IsWindow(m_pMainFrame->m_hWnd));
}

TEST_F(FrameClose, ADocumentWithoutAutoDeleteSurvivesItsFrames) {
  // The program's single document is made with automatic deletion off.
  CNoteDoc* pDoc = static_cast<CNoteDoc*>(m_pTemplate->CreateNewDocument());
  ASSERT_NE(pDoc, nullptr);
  pDoc->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = m_pTemplate->CreateNewFrame(pDoc, NULL);
  ASSERT_NE(pFrame, nullptr);
  m_pTemplate->SetDefaultTitle(pDoc);
  ASSERT_TRUE(pDoc->OnNewDocument());
  m_pTemplate->InitialUpdateFrame(pFrame, pDoc);
  PumpIdle();
  int nDeletedBefore = CNoteDoc::s_nDeleted;
  m_pTemplate->CloseAllDocuments(FALSE);
  PumpIdle();
  EXPECT_EQ(CNoteDoc::s_nDeleted, nDeletedBefore);
  EXPECT_EQ(pDoc->GetFirstViewPosition(), (POSITION)NULL);
  // Still listed by its template until deleted.
  POSITION pos = m_pTemplate->GetFirstDocPosition();
  ASSERT_NE(pos, (POSITION)NULL);
  EXPECT_EQ(m_pTemplate->GetNextDoc(pos), pDoc);
  delete pDoc;
  EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), (POSITION)NULL);
}
