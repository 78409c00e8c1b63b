// Tests of the prompt seam: a scripted sheet answers message boxes and dialogs, records
// their text, and nests; an application handler sits in front of the default box.
#include <afx.h>
#include <gtest/gtest.h>

#include <thread>

#include "CoreTestIds.h"

namespace {

TEST(CorePrompt, ScriptAnswersAndRecordsBoxes) {
  CPromptScript script(IDCANCEL);
  script.Answer(IDYES);
  script.Answer(IDNO);
  EXPECT_EQ(IDYES, AfxMessageBox("続行しますか？", MB_YESNO));
  EXPECT_EQ(IDNO, AfxMessageBox(IDS_CORE_TEST_PROMPT, MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(IDCANCEL, AfxMessageBox("三つ目"));  // the queue is empty
  ASSERT_EQ(3, script.GetCount());
  EXPECT_STREQ("続行しますか？", script.GetText(0));
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), script.GetRecord(0).nType);  // default icon added
  EXPECT_STREQ("保存しますか？", script.GetText(1));
  EXPECT_EQ(IDNO, script.GetRecord(1).nAnswer);
  EXPECT_EQ((UINT)MB_OK | MB_ICONEXCLAMATION, script.GetRecord(2).nType);
  try {
    script.GetRecord(3);
    ADD_FAILURE();
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

TEST(CorePrompt, DialogsAndNestedScripts) {
  CPromptScript outer(AFX_PROMPT_DEFAULT);
  {
    CPromptScript inner(IDOK);
    EXPECT_EQ(IDOK, AfxPromptDialog(NULL, MAKEINTRESOURCE(3011), 0));
    ASSERT_EQ(1, inner.GetCount());
    EXPECT_EQ(AFX_PROMPT_DIALOG, inner.GetRecord(0).nKind);
    EXPECT_EQ(3011u, inner.GetRecord(0).nIDTemplate);
    EXPECT_STREQ("#3011", inner.GetText(0));
  }
  // The inner sheet is gone: the outer one sees the next prompt and lets it through.
  EXPECT_EQ(AFX_PROMPT_DEFAULT, AfxPromptDialog(NULL, "NAMED_DIALOG", 0));
  ASSERT_EQ(1, outer.GetCount());
  EXPECT_STREQ("NAMED_DIALOG", outer.GetText(0));
}

TEST(CorePrompt, PromptsFromWorkerThreadsReachTheScript) {
  CPromptScript script(IDOK);
  std::thread worker([] { AfxMessageBox("ワーカーから"); });
  worker.join();
  ASSERT_EQ(1, script.GetCount());
  EXPECT_STREQ("ワーカーから", script.GetText(0));
}

int g_appCalls = 0;
int AppBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  g_appCalls++;
  CString text(lpszText);
  text += "（アプリ）";
  return AfxDefaultMessageBox(text, nType | MB_TASKMODAL, nIDHelp);
}

TEST(CorePrompt, ApplicationHandlerRunsBeforeTheSeam) {
  CPromptScript script(IDOK);
  AfxSetAppMessageBoxProc(&AppBox);
  EXPECT_EQ(IDOK, AfxMessageBox("本文"));
  AfxSetAppMessageBoxProc(NULL);
  EXPECT_EQ(1, g_appCalls);
  ASSERT_EQ(1, script.GetCount());
  EXPECT_STREQ("本文（アプリ）", script.GetText(0));
}

TEST(CorePrompt, ReportErrorShowsTheExceptionText) {
  CPromptScript script(IDOK);
  CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "計画.dat");
  e.m_bAutoDelete = FALSE;
  e.ReportError();
  ASSERT_EQ(1, script.GetCount());
  EXPECT_NE(-1, script.GetText(0).Find("計画.dat"));
  CString s;
  AfxFormatString2(s, IDS_CORE_TEST_FORMAT, "x", "y");
  EXPECT_STREQ("%s は %d 件です", s);  // no %1/%2 inserts in this text
  LPCSTR args[] = {"一", "二"};
  AfxFormatStrings(s, "%2・%1・%3", args, 2);
  EXPECT_STREQ("二・一・", s);
}

}  // namespace
