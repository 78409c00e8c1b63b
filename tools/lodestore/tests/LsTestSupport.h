// LsTestSupport.h - shared pieces of the database utility's tests: where the installed
// definition files are, scratch installation folders with a definition file of the test's
// own, a recorder that answers message boxes, and a driver for modal dialogs.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// The folder of the test program (bin\, beside the installed Jpn\ folder), with a closing
// backslash: the installation folder the tests give the catalogue.
CString LsBinFolder();

// A scratch installation folder in the temp folder; Write puts a definition file into its
// language folder. Removed with the object.
class CLsScratchRoot {
public:
  CLsScratchRoot();
  ~CLsScratchRoot();
  CLsScratchRoot(const CLsScratchRoot&) = delete;
  CLsScratchRoot& operator=(const CLsScratchRoot&) = delete;

  const CString& Root() const { return m_strRoot; }  // ends with a backslash
  // Writes <root>Jpn\<file> (CP932 text as given).
  void Write(LPCSTR lpszFile, const std::string& strText);
  CString PathOf(LPCSTR lpszFile) const { return m_strRoot + "Jpn\\" + lpszFile; }

private:
  CString m_strRoot;
};

// Answers every message box from a queue of answers (nWhenEmpty once it is used up) and
// records the texts; modal dialogs are shown.
class CLsPromptRecorder {
public:
  explicit CLsPromptRecorder(int nWhenEmpty = IDOK);
  ~CLsPromptRecorder();
  CLsPromptRecorder(const CLsPromptRecorder&) = delete;
  CLsPromptRecorder& operator=(const CLsPromptRecorder&) = delete;

  void Answer(int nAnswer) { m_answers.push_back(nAnswer); }
  std::vector<std::string> m_texts;
  std::vector<UINT> m_types;

private:
  static int Hook(const AFX_PROMPT& prompt, void* pContext);
  std::deque<int> m_answers;
  int m_nWhenEmpty;
  AFX_PROMPT_HOOK m_pfnPrev;
  void* m_pPrev;
};

// Runs steps, one per timer tick, while a modal call runs on this thread. Each step gets
// the active dialog of the thread (NULL while none is up) and returns false to be tried
// again on the next tick.
class CLsModalDriver {
public:
  typedef std::function<bool(HWND hDialog)> Step;
  CLsModalDriver();
  ~CLsModalDriver();
  void Add(Step step) { m_steps.push_back(step); }
  void Start();
  bool Done() const { return m_nNext >= m_steps.size(); }

private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nID, DWORD);
  std::vector<Step> m_steps;
  size_t m_nNext = 0;
  UINT_PTR m_nTimer = 0;
  int m_nTicks = 0;
  bool m_bRunning = false;
};

// Helpers on dialog controls.
std::string LsGetText(HWND hDlg, int nID);
void LsSetText(HWND hDlg, int nID, LPCSTR lpszText);
void LsClick(HWND hDlg, int nID);  // posts BN_CLICKED as a button press would

// Texts of the string table, CP932.
std::string LsString(UINT nID);
// A string-table text formatted with one insert.
std::string LsFormat(UINT nID, const char* pszInsert);
std::string LsFormat(UINT nID, int nInsert);

// The area of the build tree the fixture prepared (the folder of ODBCINI), as a Windows
// path with a closing backslash; "" when ODBCINI is not set.
CString LsTestArea();
