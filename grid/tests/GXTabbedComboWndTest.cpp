// The tabbed Windows combo box (52539 editable, 52540 drop-down list): entries built from a
// tab-separated choice list, the key column stored and the text column shown.
#include "GXInPlaceTestSupport.h"
#include "GXButtons.h"
#include "GXGridCombo.h"
#include "GXTabbedComboBoxWnd.h"
#include "GXTextControls.h"

namespace {

const char* const kTabbedWndList = "0\tNo Validation\n1\tTime";

class TabbedComboWndTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterTextControls();
  }
  CGXTabbedComboBoxWnd* Setup(UINT nId, LPCSTR pszList, LPCSTR pszValue, int nTextCol = 1) {
    MakeGrid();
    CGXStyle st;
    st.SetControl(nId).SetChoiceList(pszList).SetValue(pszValue);
    st.SetUserAttribute(GX_IDS_UA_TABLIST_KEYCOL, "0").SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, CString(char('0' + nTextCol), 1));
    m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), st);
    return static_cast<CGXTabbedComboBoxWnd*>(m_pGrid->GetRegisteredControl(nId));
  }
  CString EditText(CGXTabbedComboBoxWnd* p) {
    CString s;
    const int n = ::GetWindowTextLengthA(p->m_edit.m_hWnd);
    ::GetWindowTextA(p->m_edit.m_hWnd, s.GetBuffer(n + 1), n + 1);
    s.ReleaseBuffer();
    return s;
  }
};

TEST_F(TabbedComboWndTest, FactoryMakesOwnerDrawnCombosOfBothKinds) {
  MakeGrid();
  struct Case {
    UINT nId;
    DWORD dwKind;
    BOOL bDropOnClick;
  } cases[] = {{GX_IDS_CTRL_TABBED_CBS_DROPDOWN, CBS_DROPDOWN, FALSE},
               {GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST, CBS_DROPDOWNLIST, TRUE}};
  for (const Case& c : cases) {
    auto* p = dynamic_cast<CGXTabbedComboBoxWnd*>(m_pGrid->GetRegisteredControl(c.nId));
    ASSERT_NE(p, nullptr) << c.nId;
    ASSERT_NE(p->m_hWnd, (HWND)NULL);
    const DWORD dw = (DWORD)::GetWindowLongA(p->m_hWnd, GWL_STYLE);
    EXPECT_EQ(dw & 3, c.dwKind) << c.nId;
    EXPECT_NE(dw & CBS_OWNERDRAWVARIABLE, 0u) << c.nId;
    EXPECT_NE(dw & CBS_HASSTRINGS, 0u) << c.nId;
    EXPECT_EQ(p->m_bDropOnClick, c.bDropOnClick) << c.nId;
  }
}

TEST_F(TabbedComboWndTest, KeyIsStoredAndTextColumnShown) {
  auto* p = Setup(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST, kTabbedWndList, "1");
  CString s;
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(2, 1, &style);
  EXPECT_TRUE(p->GetControlText(s, 2, 1, NULL, style));
  EXPECT_EQ(s, "Time");
  Click(2, 1);
  ASSERT_TRUE(p->IsInit());
  p->GetCurrentText(s);
  EXPECT_EQ(s, "Time");
  // The click dropped the list; choosing No Validation stores its key when the cell is left.
  ASSERT_TRUE(p->IsDropped());
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_FALSE(p->IsDropped());
  EXPECT_TRUE(p->GetValue(s));
  EXPECT_EQ(s, "0");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "0");
}

TEST_F(TabbedComboWndTest, TypingCompletesFromTheTextColumn) {
  auto* p = Setup(GX_IDS_CTRL_TABBED_CBS_DROPDOWN, kTabbedWndList, "0");
  Click(2, 1);
  p->SetActive(TRUE);
  m_pGrid->RedrawRowCol(CGXRange(2, 1, 2, 1));
  Pump();
  ::SetFocus(p->m_edit.m_hWnd);
  ::SendMessageA(p->m_edit.m_hWnd, EM_SETSEL, 0, -1);
  Type("ti");
  EXPECT_EQ(EditText(p), "Time");
  DWORD a = 0, b = 0;
  ::SendMessageA(p->m_edit.m_hWnd, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
  EXPECT_EQ(a, 2u);
  EXPECT_EQ(b, 4u);
  // A character no entry begins with is refused.
  ::SendMessageA(p->m_edit.m_hWnd, EM_SETSEL, 4, 4);
  Type("x");
  EXPECT_EQ(EditText(p), "Time");
  CString s;
  EXPECT_TRUE(p->GetValue(s));
  EXPECT_EQ(s, "1");
}

TEST_F(TabbedComboWndTest, TitlesAndColumnWidths) {
  MakeGrid();
  CGXStyle st;
  st.SetControl(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST)
      .SetChoiceList("Key\tName\tNote\n0\tNo Validation\tx\n1\tTime\ty")
      .SetValue("1");
  st.SetUserAttribute(GX_IDS_UA_TABLIST_TITLES, "1").SetUserAttribute(GX_IDS_UA_TABLIST_COLWIDTHS, "40,0,80");
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), st);
  auto* p = static_cast<CGXTabbedComboBoxWnd*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST));
  Click(2, 1);
  ASSERT_TRUE(p->IsInit());
  EXPECT_EQ(::SendMessageA(p->m_hWnd, CB_GETCOUNT, 0, 0), 2);  // the title line is no entry
  EXPECT_EQ(p->m_sTitles, "Key\tName\tNote");
  ASSERT_EQ(p->m_nColumnCount, 2);
  EXPECT_EQ(p->m_anPositions[0], 40);
  EXPECT_EQ(p->m_anPositions[1], 40);  // the second column is hidden
  EXPECT_EQ(p->m_nTotalWidth, 120 + ::GetSystemMetrics(SM_CXVSCROLL));
  CString s;
  p->GetCurrentText(s);
  EXPECT_EQ(s, "1");
  // The list the click dropped is as wide as all its columns, wider than the cell.
  ASSERT_TRUE(p->IsDropped());
  COMBOBOXINFO cbi = {sizeof(cbi)};
  ASSERT_TRUE(::GetComboBoxInfo(p->m_hWnd, &cbi));
  CRect rList;
  ::GetWindowRect(cbi.hwndList, &rList);
  EXPECT_GE(rList.Width(), p->m_nTotalWidth);
  CRect rCombo;
  ::GetWindowRect(p->m_hWnd, &rCombo);
  EXPECT_GT(rList.Width(), rCombo.Width());
  Press(VK_ESCAPE);
  CString sKey = "Key";
  EXPECT_FALSE(p->ConvertTextToValue(sKey, 2, 1, NULL));
}

TEST_F(TabbedComboWndTest, TheButtonOfTheEditableKindDropsTheList) {
  auto* p = Setup(GX_IDS_CTRL_TABBED_CBS_DROPDOWN, kTabbedWndList, "1");
  m_pGrid->SetCurrentCell(2, 1, GX_UPDATENOW);
  Pump();
  ASSERT_FALSE(p->IsActive());
  ASSERT_NE(p->m_pButton, nullptr);
  // The dropped list closes when the frame loses the foreground: take it back first.
  ::SetForegroundWindow(m_frame.m_hWnd);
  ::SetFocus(m_pGrid->m_hWnd);
  Pump();
  p->OnClickedButton(p->m_pButton);  // as the grid reports a click on the drop-down button
  Pump();
  EXPECT_TRUE(p->IsActive());
  EXPECT_TRUE(p->IsDropped());
  Press(VK_ESCAPE);
}

// The drop-down list kind drops its list on a click in the cell: the click activates the
// cell and the list drops once the combo box has the focus. While it is open the grid's
// drop-down-open flag is set.
TEST_F(TabbedComboWndTest, AClickDropsTheListOfTheDropDownListKind) {
  auto* p = Setup(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST, kTabbedWndList, "1");
  m_pGrid->SetCurrentCell(2, 1, GX_UPDATENOW);
  ::SetForegroundWindow(m_frame.m_hWnd);
  ::SetFocus(m_pGrid->m_hWnd);
  Pump();
  ASSERT_FALSE(p->IsActive());
  EXPECT_FALSE(m_pGrid->m_bDropDownOpen);
  Click(2, 1);
  EXPECT_TRUE(p->IsActive());
  EXPECT_TRUE(p->IsDropped());
  EXPECT_FALSE(p->m_bDropPending);
  EXPECT_TRUE(m_pGrid->m_bDropDownOpen);
  Press(VK_ESCAPE);
  EXPECT_FALSE(p->IsDropped());
  EXPECT_FALSE(m_pGrid->m_bDropDownOpen);
}

// With column titles the dropped list gets the titles in a header window directly above
// it; closing the list hides them.
TEST_F(TabbedComboWndTest, TheTitlesSitAboveTheDroppedList) {
  MakeGrid();
  CGXStyle st;
  st.SetControl(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST).SetChoiceList("Key\tName\n0\tNo Validation\n1\tTime").SetValue("1");
  st.SetUserAttribute(GX_IDS_UA_TABLIST_TITLES, "1").SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1");
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), st);
  auto* p = static_cast<CGXTabbedComboBoxWnd*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST));
  m_pGrid->SetCurrentCell(2, 1, GX_UPDATENOW);
  ::SetForegroundWindow(m_frame.m_hWnd);
  ::SetFocus(m_pGrid->m_hWnd);
  Pump();
  AltPress(VK_DOWN);
  Pump();
  ASSERT_TRUE(p->IsDropped());
  ASSERT_NE(p->m_pHeader, nullptr);
  ASSERT_TRUE(::IsWindowVisible(p->m_pHeader->m_hWnd));
  EXPECT_EQ(p->m_pHeader->m_strTitles, "Key\tName");
  COMBOBOXINFO cbi = {sizeof(cbi)};
  ASSERT_TRUE(::GetComboBoxInfo(p->m_hWnd, &cbi));
  CRect rList, rHeader, rCombo;
  ::GetWindowRect(cbi.hwndList, &rList);
  ::GetWindowRect(p->m_pHeader->m_hWnd, &rHeader);
  ::GetWindowRect(p->m_hWnd, &rCombo);
  EXPECT_EQ(rHeader.bottom, rList.top);
  EXPECT_EQ(rHeader.left, rList.left);
  EXPECT_EQ(rHeader.Width(), rList.Width());
  EXPECT_GT(rHeader.Height(), 4);
  // Opening below the field, the titles take the list's first place and the list moves down.
  EXPECT_GE(rHeader.top, rCombo.top + p->m_nTextHeight);
  Press(VK_ESCAPE);
  EXPECT_FALSE(p->IsDropped());
  EXPECT_FALSE(::IsWindowVisible(p->m_pHeader->m_hWnd));
}

// The size a cell needs: one text line tall, as wide as the widest choice (the text column
// for the tabbed kind, the title line left out), plus the borders.
TEST_F(TabbedComboWndTest, CalcSizeFitsTheWidestChoice) {
  MakeGrid();
  CClientDC dc(m_pGrid);
  struct Case {
    UINT nId;
    const char* pszList;
    const char* pszWidest;
    BOOL bTitles;
  } cases[] = {
      {GX_IDS_CTRL_CBS_DROPDOWNLIST, "a\nA much longer entry\nbb", "A much longer entry", FALSE},
      {GX_IDS_CTRL_TABBED_CBS_DROPDOWNLIST, "A very long title\tx\n0\tShort\n1\tLonger text", "Longer text", TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nId);
    CGXStyle st;
    st.SetControl(c.nId).SetChoiceList(c.pszList);
    st.SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, "1").SetUserAttribute(GX_IDS_UA_TABLIST_TITLES, c.bTitles ? "1" : "0");
    m_pGrid->SetStyleRange(CGXRange(3, 2, 3, 2), st);
    const CGXStyle& style = m_pGrid->LookupStyleRowCol(3, 2);
    CGXControl* pControl = m_pGrid->GetRegisteredControl(c.nId);
    CFont* pOld = m_pGrid->LookupOrCreateFont(&dc, style, NULL);
    CSize ext = dc.GetTextExtent(c.pszWidest, (int)strlen(c.pszWidest));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(dc.m_hDC, &tm);
    if (pOld) dc.SelectObject(pOld);
    const CSize across = pControl->CalcSize(&dc, 3, 2, style, &m_pGrid->GetStandardStyle(), FALSE);
    const CSize down = pControl->CalcSize(&dc, 3, 2, style, &m_pGrid->GetStandardStyle(), TRUE);
    EXPECT_GE(across.cx, ext.cx);
    EXPECT_LT(across.cx, ext.cx + 40);  // the widest choice decides, not the title
    EXPECT_GE(down.cy, tm.tmHeight + 1);
    EXPECT_LT(down.cy, tm.tmHeight + 12);
  }
}

}  // namespace
