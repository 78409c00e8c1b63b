// DocViewTests.cpp - documents, views and templates in an MDI application: opening,
// titles and window numbers, command routing and updates, hints between views, the
// status line, and a form view from a dialog template.
#include "DocTestSupport.h"

TEST(DocTemplate, DocStringFieldsSplitAtNewlines) {
  AfxResetDocManager();
  CMultiDocTemplate* pTemplate =
      new CMultiDocTemplate(IDR_NOTETYPE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CNoteFrame), NULL);
  AfxAddDocTemplate(pTemplate);
  struct Case {
    CDocTemplate::DocStringIndex index;
    const char* expected;
  };
  const Case cases[] = {
      {CDocTemplate::windowTitle, ""},          {CDocTemplate::docName, "Note"},
      {CDocTemplate::fileNewName, "メモ"},       {CDocTemplate::filterName, "メモ (*.nte)"},
      {CDocTemplate::filterExt, ".nte"},         {CDocTemplate::regFileTypeId, "Note.Document"},
      {CDocTemplate::regFileTypeName, "メモ文書"},
  };
  for (const Case& c : cases) {
    CString str("x");
    EXPECT_TRUE(pTemplate->GetDocString(str, c.index));
    EXPECT_STREQ((LPCSTR)str, c.expected) << (int)c.index;
  }
  // The template loaded its shared menu and accelerators with the string.
  EXPECT_NE(pTemplate->m_hMenuShared, (HMENU)NULL);
  EXPECT_NE(pTemplate->m_hAccelTable, (HACCEL)NULL);
  // A template whose string has fewer fields answers them empty.
  CMultiDocTemplate* pShort = new CMultiDocTemplate(IDR_FORMTYPE, RUNTIME_CLASS(CNoteDoc), RUNTIME_CLASS(CMDIChildWnd),
                                                    RUNTIME_CLASS(CNoteForm));
  AfxAddDocTemplate(pShort);
  CString str("x");
  EXPECT_FALSE(pShort->GetDocString(str, CDocTemplate::filterExt));
  EXPECT_TRUE(str.IsEmpty());
  // The manager lists both, in order.
  POSITION pos = AfxGetDocManager()->GetFirstDocTemplatePosition();
  EXPECT_EQ(AfxGetDocManager()->GetNextDocTemplate(pos), pTemplate);
  EXPECT_EQ(AfxGetDocManager()->GetNextDocTemplate(pos), pShort);
  EXPECT_EQ(pos, (POSITION)NULL);
  AfxResetDocManager();
}

using MdiDocuments = CMdiAppFixture;

TEST_F(MdiDocuments, TwoDocumentsOpenWithTheirOwnFramesViewsAndTitles) {
  CNoteDoc* pDoc1 = OpenNote();
  CNoteDoc* pDoc2 = OpenNote();
  ASSERT_NE(pDoc1, nullptr);
  ASSERT_NE(pDoc2, nullptr);
  EXPECT_EQ(pDoc1->m_nNewCalls, 1);
  EXPECT_STREQ((LPCSTR)pDoc1->GetTitle(), "Note1");
  EXPECT_STREQ((LPCSTR)pDoc2->GetTitle(), "Note2");
  EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 2);
  // Each document has one view in its own child frame (the frame made the view).
  CNoteView* pView1 = FirstView(pDoc1);
  CNoteView* pView2 = FirstView(pDoc2);
  ASSERT_NE(pView1, nullptr);
  ASSERT_NE(pView2, nullptr);
  EXPECT_TRUE(pView1->IsKindOf(RUNTIME_CLASS(CNoteView)));
  EXPECT_EQ(pView1->m_nInitialUpdates, 1);
  CFrameWnd* pFrame1 = pView1->GetParentFrame();
  CFrameWnd* pFrame2 = pView2->GetParentFrame();
  ASSERT_NE(pFrame1, pFrame2);
  EXPECT_TRUE(pFrame1->IsKindOf(RUNTIME_CLASS(CNoteFrame)));
  CString strTitle;
  pFrame1->GetWindowText(strTitle);
  EXPECT_STREQ((LPCSTR)strTitle, "Note1");
  // The second child is the active one; the frame shows the template's shared menu.
  EXPECT_EQ(m_pMainFrame->MDIGetActive(), pFrame2);
  EXPECT_EQ(m_pMainFrame->GetActiveFrame()->GetActiveView(), pView2);
  EXPECT_EQ(::GetMenu(m_pMainFrame->m_hWnd), m_pTemplate->m_hMenuShared);
  EXPECT_EQ(static_cast<CMDIChildWnd*>(pFrame1)->m_hMenuShared, m_pTemplate->m_hMenuShared);
  // Iteration over the template's documents and a document's views.
  int nDocs = 0;
  for (POSITION pos = m_pTemplate->GetFirstDocPosition(); pos != NULL; nDocs++) m_pTemplate->GetNextDoc(pos);
  EXPECT_EQ(nDocs, 2);
}

TEST_F(MdiDocuments, ANewWindowOnADocumentNumbersBothFrames) {
  CNoteDoc* pDoc = OpenNote();
  ASSERT_NE(pDoc, nullptr);
  m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
  PumpIdle();
  CPtrArray frames;
  for (POSITION pos = pDoc->GetFirstViewPosition(); pos != NULL;) {
    CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame();
    if (frames.GetSize() == 0 || frames[frames.GetSize() - 1] != pFrame) frames.Add(pFrame);
  }
  ASSERT_EQ(frames.GetSize(), 2);
  CString str1, str2;
  static_cast<CFrameWnd*>(frames[0])->GetWindowText(str1);
  static_cast<CFrameWnd*>(frames[1])->GetWindowText(str2);
  EXPECT_STREQ((LPCSTR)str1, "Note1:1");
  EXPECT_STREQ((LPCSTR)str2, "Note1:2");
  // Closing one frame leaves the document open with the plain title back.
  static_cast<CFrameWnd*>(frames[1])->SendMessage(WM_CLOSE);
  PumpIdle();
  static_cast<CFrameWnd*>(frames[0])->GetWindowText(str1);
  EXPECT_STREQ((LPCSTR)str1, "Note1");
  EXPECT_EQ(AfxGetDocManager()->GetOpenDocumentCount(), 1);
}

TEST_F(MdiDocuments, CommandsRouteViewDocumentFrameApplicationAndUpdateMenus) {
  CNoteDoc* pDoc = OpenNote();
  CNoteView* pView = FirstView(pDoc);
  ASSERT_NE(pView, nullptr);
  // Sent to the main frame: the active child's view, its document, the application.
  m_pMainFrame->SendMessage(WM_COMMAND, ID_EDIT_NOTE);
  m_pMainFrame->SendMessage(WM_COMMAND, ID_DOC_NOTE);
  int nAppBefore = theDocTestApp.m_nAppCommands;
  m_pMainFrame->SendMessage(WM_COMMAND, ID_APP_NOTE);
  EXPECT_EQ(pView->m_nViewCommands, 1);
  EXPECT_EQ(pDoc->m_nDocCommands, 1);
  EXPECT_EQ(theDocTestApp.m_nAppCommands, nAppBefore + 1);
  // The template's accelerator (Ctrl+T) reaches the view through the child frame.
  MSG msg = {pView->m_hWnd, WM_KEYDOWN, 'T', 0};
  BYTE keys[256];
  ::GetKeyboardState(keys);
  BYTE keysCtrl[256];
  memcpy(keysCtrl, keys, sizeof(keys));
  keysCtrl[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keysCtrl);
  BOOL bTaken = AfxPreTranslateMessage(&msg);
  ::SetKeyboardState(keys);
  EXPECT_TRUE(bTaken);
  PumpPending();
  EXPECT_EQ(pView->m_nViewCommands, 2);
  // Menu updates: handled items checked, items without handler disabled.
  CMenu* pEdit = CMenu::FromHandle(::GetSubMenu(m_pTemplate->m_hMenuShared, 1));
  m_pMainFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)pEdit->m_hMenu, MAKELPARAM(1, FALSE));
  EXPECT_TRUE(pEdit->GetMenuState(ID_EDIT_NOTE, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(pEdit->GetMenuState(ID_APP_NOTE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(pEdit->GetMenuState(ID_NO_HANDLER, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MdiDocuments, AHintFromOneViewReachesTheOtherWithItsObject) {
  CNoteDoc* pDoc = OpenNote();
  m_pMainFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
  PumpIdle();
  POSITION pos = pDoc->GetFirstViewPosition();
  CNoteView* pView1 = static_cast<CNoteView*>(pDoc->GetNextView(pos));
  CNoteView* pView2 = static_cast<CNoteView*>(pDoc->GetNextView(pos));
  ASSERT_NE(pView2, nullptr);
  int nBefore1 = pView1->m_nUpdates;
  CNoteHint hint;
  hint.m_nValue = 5;
  pDoc->UpdateAllViews(pView1, 777, &hint);
  EXPECT_EQ(pView1->m_nUpdates, nBefore1);  // the sender is left out
  EXPECT_EQ(pView2->m_lLastHint, 777);
  EXPECT_EQ(pView2->m_pLastHint, &hint);
  EXPECT_EQ(pView2->m_pLastSender, pView1);
}

TEST_F(MdiDocuments, TheStatusLineShowsPromptsAndTheIdlePrompt) {
  CNoteDoc* pDoc = OpenNote();
  ASSERT_NE(pDoc, nullptr);
  CString strText;
  m_pMainFrame->SendMessage(WM_SETMESSAGESTRING, ID_EDIT_NOTE);
  m_pMainFrame->m_wndStatusBar.GetWindowText(strText);
  EXPECT_STREQ((LPCSTR)strText, "メモを書きます");  // the text up to '\n'
  m_pMainFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM) "自由な文");
  EXPECT_STREQ((LPCSTR)m_pMainFrame->m_wndStatusBar.GetPaneText(0), "自由な文");
  m_pMainFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
  EXPECT_STREQ((LPCSTR)m_pMainFrame->m_wndStatusBar.GetPaneText(0), "準備完了");
  // A child frame's status line is the main frame's.
  CFrameWnd* pChild = m_pMainFrame->GetActiveFrame();
  ASSERT_NE(pChild, m_pMainFrame);
  pChild->SetMessageText(ID_APP_NOTE);
  EXPECT_STREQ((LPCSTR)m_pMainFrame->m_wndStatusBar.GetPaneText(0), "アプリのコマンド");
  // Fly-by: a bar item under the mouse shows its prompt.
  EXPECT_TRUE(m_pMainFrame->m_wndBarTwo.SetStatusText(ID_EDIT_NOTE));
  EXPECT_STREQ((LPCSTR)m_pMainFrame->m_wndStatusBar.GetPaneText(0), "メモを書きます");
  m_pMainFrame->m_wndBarTwo.ResetStatusText();
  EXPECT_STREQ((LPCSTR)m_pMainFrame->m_wndStatusBar.GetPaneText(0), "準備完了");
}

TEST(FormView, AFormViewIsMadeFromItsDialogTemplate) {
  AfxResetDocManager();
  CMultiDocTemplate* pTemplate = new CMultiDocTemplate(IDR_FORMTYPE, RUNTIME_CLASS(CNoteDoc),
                                                       RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CNoteForm));
  AfxAddDocTemplate(pTemplate);
  CTestMainFrame* pMain = new CTestMainFrame;
  ASSERT_TRUE(pMain->LoadFrame(IDR_MAINFRAME));
  theDocTestApp.m_pMainWnd = pMain;
  pMain->ShowWindow(SW_SHOW);
  CDocument* pDoc = pTemplate->OpenDocumentFile(NULL);
  ASSERT_NE(pDoc, nullptr);
  PumpIdle();
  POSITION pos = pDoc->GetFirstViewPosition();
  CView* pView = pDoc->GetNextView(pos);
  ASSERT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CNoteForm)));
  // The template's control is a child of the view, filled by the initial update.
  CString strText;
  pView->GetDlgItemText(IDC_FORM_EDIT, strText);
  EXPECT_STREQ((LPCSTR)strText, "初期値");
  EXPECT_TRUE(pView->GetStyle() & WS_CHILD);
  EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  pMain->DestroyWindow();
  PumpPending();
  theDocTestApp.m_pMainWnd = NULL;
  AfxResetDocManager();
}
