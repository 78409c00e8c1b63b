// Test support for the grid core: a grid in a hidden window with injected font metrics
// (character height 16, so the size-unit factor is 1000 div 16 = 62), a fixture that starts
// the grid library and leaves the module data empty afterwards, and feature doubles for the
// slots whose real features are built elsewhere.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <vector>

#include "GXAppData.h"
#include "GXCommand.h"
#include "GXControl.h"
#include "GXControlFactory.h"
#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXLongOperation.h"
#include "GXProperties.h"
#include "GXStylesMap.h"

class CTestGrid : public CGXGridCore {
public:
  CTestGrid(int nWidth = 400, int nHeight = 300) {
    m_wnd.CreateEx(0, "GXWND", "", WS_POPUP, 0, 0, nWidth, nHeight, NULL, NULL);
    SetGridWnd(&m_wnd);
  }
  ~CTestGrid() override {
    m_wnd.DestroyWindow();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = m_nCharWidth;
    nHeight = m_nCharHeight;
  }
  // A grid of nRows x nCols made ready for use.
  void Init(DWORD nRows = 20, DWORD nCols = 10) {
    OnGridInitialUpdate();
    GetParam()->GetData()->StoreRowCount(nRows);
    GetParam()->GetData()->StoreColCount(nCols);
  }

  int m_nCharHeight = 16;
  int m_nCharWidth = 8;
  CWnd m_wnd;
};

// Starts the grid library for each test and empties the module data afterwards, so that
// every test sees the same start (no application features left over, an empty profile).
class GridCoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseEmptyProfile();
    GXInitGrid();
  }
  static void UseEmptyProfile();
  void TearDown() override {
    GXGetAppData()->DeleteAll();
    GXResetRegistrations();
  }
};

// A hide-cells feature keeping one flag per row and column, as the real feature does.
class CTestHideCells : public CGXAbstractGridHideCellsImp {
public:
  std::vector<BYTE> rows, cols;
  static BOOL Get(const std::vector<BYTE>& v, DWORD n) { return n < v.size() && v[n]; }
  static BOOL Set(std::vector<BYTE>& v, DWORD n, BOOL b) {
    if (n >= v.size()) v.resize(n + 1);
    BOOL bOld = v[n];
    v[n] = (BYTE)(b ? 1 : 0);
    return bOld != (b ? 1 : 0);
  }
  static void Insert(std::vector<BYTE>& v, DWORD n, DWORD c) {
    if (n < v.size()) v.insert(v.begin() + n, c, 0);
  }
  static void Remove(std::vector<BYTE>& v, DWORD f, DWORD l) {
    if (f >= v.size()) return;
    v.erase(v.begin() + f, v.begin() + std::min<size_t>(v.size(), (size_t)l + 1));
  }
  BOOL HideRows(CGXGridCore* g, DWORD f, DWORD t, BOOL b, CByteArray*, UINT flags, int) override {
    for (DWORD r = f; r <= t; ++r) Set(rows, r, b);
    g->UpdateChangedRowHeights(f, t, NULL, flags, FALSE);
    return TRUE;
  }
  BOOL HideCols(CGXGridCore* g, DWORD f, DWORD t, BOOL b, CByteArray*, UINT flags, int) override {
    for (DWORD c = f; c <= t; ++c) Set(cols, c, b);
    g->UpdateChangedColWidths(f, t, NULL, flags, FALSE);
    return TRUE;
  }
  BOOL IsRowHidden(CGXGridCore*, DWORD r) override { return Get(rows, r); }
  BOOL IsColHidden(CGXGridCore*, DWORD c) override { return Get(cols, c); }
  BOOL StoreHideRow(CGXGridCore*, DWORD r, BOOL b) override { return Set(rows, r, b); }
  BOOL StoreHideCol(CGXGridCore*, DWORD c, BOOL b) override { return Set(cols, c, b); }
  void StoreInsertRows(CGXGridCore*, DWORD n, DWORD c) override { Insert(rows, n, c); }
  void StoreInsertCols(CGXGridCore*, DWORD n, DWORD c) override { Insert(cols, n, c); }
  void StoreRemoveRows(CGXGridCore*, DWORD f, DWORD l) override { Remove(rows, f, l); }
  void StoreRemoveCols(CGXGridCore*, DWORD f, DWORD l) override { Remove(cols, f, l); }
  void StoreMoveRows(CGXGridCore*, DWORD, DWORD, DWORD) override {}
  void StoreMoveCols(CGXGridCore*, DWORD, DWORD, DWORD) override {}
};

// A cell control that can be made active and modified, as an edit control with an unsaved
// edit is.
class CTestEditControl : public CGXControl {
public:
  CTestEditControl(CGXGridCore* pGrid, WORD nId) : CGXControl(pGrid, nId) {}
  BOOL IsActive() override { return m_bActive; }
  void SetActive(BOOL b) override { m_bActive = b; }
  BOOL GetModify() override { return m_bModified; }
  void SetModify(BOOL b) override { m_bModified = b; }
  void Init(DWORD nRow, DWORD nCol) override {
    CGXControl::Init(nRow, nCol);
    m_bModified = FALSE;
    ++m_nInits;
  }
  BOOL m_bActive = FALSE;
  BOOL m_bModified = FALSE;
  int m_nInits = 0;
};

// Points the application's profile at an INI file (registry key off) or at its registry key
// under HKCU\Software\<key>\GridTests; restores the INI file on destruction.
class CTestProfile {
public:
  static void UseIni(LPCSTR pszPath) {
    CWinApp* pApp = AfxGetApp();
    free((void*)pApp->m_pszRegistryKey);
    pApp->m_pszRegistryKey = NULL;
    free((void*)pApp->m_pszProfileName);
    pApp->m_pszProfileName = _strdup(pszPath);
  }
  static void UseRegistry(LPCSTR pszKey) { AfxGetApp()->SetRegistryKey(pszKey); }
  // An empty INI file in the temporary folder: every test starts from an empty profile.
  static CString EmptyIni(LPCSTR pszName) {
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    // Per process: ctest runs test cases of this program side by side.
    CString path;
    path.Format("%s%lu_%s", szDir, (unsigned long)::GetCurrentProcessId(), pszName);
    ::DeleteFileA(path);
    ::WritePrivateProfileStringA(NULL, NULL, NULL, path);
    return path;
  }
};

inline void GridCoreTest::UseEmptyProfile() { CTestProfile::UseIni(CTestProfile::EmptyIni("qvgrid_empty.ini")); }
