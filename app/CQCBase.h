// CQCBase.h - the program's bases for its application object and its document:
// each is the framework class with a few work texts, used as scratch space for texts loaded
// from the string table.
#pragma once

#include <afxwin.h>
#include <afxext.h>

#include "CQCDialog.h"

class CQCWinApp : public CWinApp {
public:
  explicit CQCWinApp(LPCSTR lpszAppName = NULL) : CWinApp(lpszAppName) {}
  CString m_strMess[6];
};

class QVShell;

class CQCDocument : public CDocument {
  DECLARE_DYNAMIC(CQCDocument)
public:
  CString m_strMess[6];
  // The shell the document's views and edits reach (QVShell.h): the one set here, else the
  // program's shell (the main window registers itself).
  QVShell* GetShell() const;
  void SetShell(QVShell* pShell) { m_pShell = pShell; }

private:
  QVShell* m_pShell = NULL;
};

// A string-table text of the current resource module.
CString QVLoadText(UINT nID);
