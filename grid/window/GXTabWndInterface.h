// GXTabWndInterface.h - how the grid engine reads and changes the tab name of a sheet
// without knowing the tab window: the first tab window installs a CGXTabWndInterface as the
// module data's sheet-naming service (CGXAppData::m_pSheetNaming).
#pragma once

#include <afxwin.h>

class CGXAbstractTabWndInterface : public CObject {
public:
  ~CGXAbstractTabWndInterface() override {}
  // With bSet the sheet's tab gets the name; else the name receives the tab's label.
  virtual void SheetName(CWnd* pSheet, CString& sName, BOOL bSet) = 0;
  // The label of tab nTab in the tab window that holds pSheet, or an empty string.
  virtual CString& GetTabName(CString& sName, CWnd* pSheet, int nTab) = 0;
};

class CGXTabWndInterface : public CGXAbstractTabWndInterface {
public:
  void SheetName(CWnd* pSheet, CString& sName, BOOL bSet) override;
  CString& GetTabName(CString& sName, CWnd* pSheet, int nTab) override;
};

// The installed sheet-naming service, or null before a tab window was made.
CGXAbstractTabWndInterface* AFXAPI GXGetTabWndInterface();
