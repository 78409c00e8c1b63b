// CQCEditorBases.h - the bases of the editors' property pages, property sheets, form views
// and grid windows. Each is its framework base with a fixed set of empty work strings that
// the derived windows fill from the string table (captions, labels, messages, name lists).
//
// Design note
//   The bases hold no other state, handle no message of their own and change no framework
//   behaviour. (The dialog base, CQCDialog, lives with the shell's dialogs and the message
//   text base, CQCMessstr, with the store, since lower layers derive from them.)
//   Invariants:
//   B1. Every work string exists and is empty when the base is constructed; the bases never
//       read or write them afterwards.
//   B2. The counts are fixed: page 6, sheet 6, grid window 15, form view 6 plus an array of
//       50; derived windows address them by position.
#pragma once

#include <afxwin.h>
#include <afxext.h>
#include <afxdlgs.h>

#include "GXGridWnd.h"

class CQCPropertyPage : public CPropertyPage {
public:
  enum { WORK_STRINGS = 6 };
  // nIDCaption 0: the caption of the template.
  explicit CQCPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0)
      : CPropertyPage(nIDTemplate, nIDCaption, sizeof(PROPSHEETPAGE)) {}
  ~CQCPropertyPage() override;
  CString m_strWork[WORK_STRINGS];
};

class CQCPropertySheet : public CPropertySheet {
public:
  enum { WORK_STRINGS = 6 };
  CQCPropertySheet() {}
  ~CQCPropertySheet() override;
  CString m_strWork[WORK_STRINGS];
};

class CQCFormView : public CFormView {
public:
  enum { WORK_STRINGS = 6, WORK_ARRAY = 50 };
  ~CQCFormView() override;
  // Read-only views of the work strings, for those who check the bases' counts and contents.
  const CString (&WorkStrings() const)[WORK_STRINGS] { return m_strWork; }
  const CString (&WorkArray() const)[WORK_ARRAY] { return m_strWorkArray; }

protected:
  explicit CQCFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}
  CString m_strWork[WORK_STRINGS];
  CString m_strWorkArray[WORK_ARRAY];
};

class CQCGXGridWnd : public CGXGridWnd {
public:
  enum { WORK_STRINGS = 15 };
  CQCGXGridWnd() {}
  ~CQCGXGridWnd() override;
  CString m_strWork[WORK_STRINGS];
};
