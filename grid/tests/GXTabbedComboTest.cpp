// The tabbed combo box in a real grid window: key and text columns, choosing from the
// drop-down, completion of typed text, column widths, the title line, shared lookup maps of
// a unique id, and duplicate keys.
#include "GXComboBox.h"
#include "GXGridCombo.h"
#include "GXInPlaceTestSupport.h"
#include "GXTabbedComboBox.h"
#include "GXTextControls.h"

namespace {

const char kValidation[] = "0\tNo Validation\n1\tTime";

class TabbedTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterTextControls();
  }
  CGXStyle Tabbed(LPCSTR pszChoices, int nKey, int nText) {
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_TABBED_COMBOBOX).SetChoiceList(pszChoices);
    CString s;
    s.Format("%d", nKey);
    style.SetUserAttribute(GX_IDS_UA_TABLIST_KEYCOL, s);
    s.Format("%d", nText);
    style.SetUserAttribute(GX_IDS_UA_TABLIST_TEXTCOL, s);
    return style;
  }
  CGXTabbedComboBox* Combo() {
    return static_cast<CGXTabbedComboBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_TABBED_COMBOBOX));
  }
  CString Shown(DWORD nRow, DWORD nCol) {
    CString s;
    Combo()->GetControlText(s, nRow, nCol, NULL, m_pGrid->LookupStyleRowCol(nRow, nCol));
    return s;
  }
  HWND List() {
    CGXGridCombo* p = Combo()->GetPopup();
    return p != NULL && p->m_pListBox != NULL ? p->m_pListBox->m_hWnd : NULL;
  }
};

TEST_F(TabbedTest, TheKeyIsStoredAndTheTextShownChosenOrCompleted) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(1, 1, 2, 1), Tabbed(kValidation, 0, 1));
  m_pGrid->SetValueRange(CGXRange(1, 1, 1, 1), "1");
  EXPECT_EQ(Shown(1, 1), "Time");
  // Choosing "No Validation" from the list stores its key.
  Click(1, 1);
  AltPress(VK_DOWN);
  ASSERT_TRUE(Combo()->IsPopupShown());
  EXPECT_EQ(::SendMessageA(List(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(::SendMessageA(List(), LB_GETCURSEL, 0, 0), 1);
  Press(VK_UP);
  Press(VK_RETURN);
  EXPECT_EQ(Text(), "No Validation");
  Key(VK_DOWN);
  EXPECT_EQ(m_pGrid->GetValueRowCol(1, 1), "0");
  // Typing "ti" completes to "Time" with the rest selected.
  Type("ti");
  EXPECT_EQ(Text(), "Time");
  DWORD s = 0, e = 0;
  ::SendMessageA(Edit()->m_hWnd, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
  EXPECT_EQ(s, 2u);
  EXPECT_EQ(e, 4u);
  Key(VK_DOWN);
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "1");
}

TEST_F(TabbedTest, ColumnWidthsHideAZeroColumnAndTheTitleLineIsNoEntry) {
  MakeGrid();
  CGXStyle style = Tabbed("Code\tName\tNote\nA\tAlpha\tfirst\nB\tBeta\tsecond", 0, 1);
  style.SetUserAttribute(GX_IDS_UA_TABLIST_COLWIDTHS, "40,0,80").SetUserAttribute(GX_IDS_UA_TABLIST_TITLES, "1");
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 1), style);
  Click(3, 1);
  AltPress(VK_DOWN);
  CGXTabbedComboBox* p = Combo();
  ASSERT_TRUE(p->IsPopupShown());
  EXPECT_EQ(::SendMessageA(List(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(p->m_sTitles, "Code\tName\tNote");
  // The titles show in their own window directly above the list.
  ASSERT_NE(p->m_pHeader, nullptr);
  EXPECT_TRUE(::IsWindowVisible(p->m_pHeader->m_hWnd));
  CRect header, host;
  ::GetWindowRect(p->m_pHeader->m_hWnd, &header);
  ::GetWindowRect(p->GetPopup()->m_hWnd, &host);
  EXPECT_EQ(header.bottom, host.top);
  EXPECT_EQ(header.left, host.left);
  ASSERT_EQ(p->m_nColumnCount, 2);
  EXPECT_EQ(p->m_anPositions[0], 40);
  EXPECT_EQ(p->m_anPositions[1], 40);  // the second column is 0 wide
  EXPECT_EQ(p->m_nTotalWidth, 120 + ::GetSystemMetrics(SM_CXVSCROLL));
  Press(VK_ESCAPE);
  EXPECT_FALSE(::IsWindowVisible(p->m_pHeader->m_hWnd));
  // The title line is never a key.
  CString sValue = "Name";
  EXPECT_FALSE(p->ConvertTextToValue(sValue, 3, 1, NULL));
  EXPECT_EQ(Shown(3, 1), "");
  m_pGrid->SetValueRange(CGXRange(3, 1, 3, 1), "Code");
  EXPECT_EQ(Shown(3, 1), "");

  int widths[4] = {10, 20, 30, -1};
  EXPECT_EQ(CGXTabbedComboBox::ApplyColumnWidths("", widths, 4, FALSE, 1), 3);
  EXPECT_EQ(widths[0], 0);  // only the text column is shown
  EXPECT_EQ(widths[1], 24);
  EXPECT_EQ(widths[2], 0);
}

TEST_F(TabbedTest, CellsWithOneUniqueIdShareMapsAndDuplicateKeysResolveByTheId) {
  MakeGrid();
  const char* pszDup = "1\tfirst\n2\tother\n1\tlast";
  CGXStyle shared = Tabbed(pszDup, 0, 1);
  shared.SetUserAttribute(GX_IDS_UA_TABLIST_UNIQUEID, "5");
  m_pGrid->SetStyleRange(CGXRange(4, 1, 4, 2), shared);
  m_pGrid->SetStyleRange(CGXRange(5, 1, 5, 1), Tabbed(pszDup, 0, 1));
  m_pGrid->SetValueRange(CGXRange(4, 1, 5, 2), "1");
  EXPECT_EQ(Shown(4, 1), "last");   // with an id: the last line of the key
  EXPECT_EQ(Shown(5, 1), "first");  // without: the first
  CGXGridParam* pParam = m_pGrid->GetParam();
  ASSERT_GT(pParam->m_apKeyMaps.GetSize(), 5);
  void* pMap = pParam->m_apKeyMaps[5];
  ASSERT_NE(pMap, nullptr);
  EXPECT_EQ(Shown(4, 2), "last");
  EXPECT_EQ(pParam->m_apKeyMaps[5], pMap);  // the second cell uses the same map
  EXPECT_EQ(pParam->m_apKeyMaps.GetSize(), 6);
  // The validity test leaves the shared maps alone: "ot" is acceptable while typing, but
  // afterwards it is still not a text of the list.
  Click(4, 1);
  CGXTabbedComboBox* p = Combo();
  EXPECT_TRUE(p->IsTextAcceptable("ot"));
  CString sText = "ot";
  EXPECT_FALSE(p->ConvertTextToValue(sText, 4, 1, NULL));
  CString sLine;
  EXPECT_FALSE(static_cast<CMapStringToString*>(pParam->m_apTextMaps[5])->Lookup("ot", sLine));
  // Changing the current cell's choice list drops the shared maps.
  const DWORD nCounter = pParam->m_nChoiceMapCounter;
  m_pGrid->SetStyleRange(CGXRange(4, 1, 4, 1), CGXStyle().SetChoiceList("1\tnew"));
  EXPECT_GT(pParam->m_nChoiceMapCounter, nCounter);
  EXPECT_EQ(pParam->m_apKeyMaps[5], nullptr);
}

TEST_F(TabbedTest, TheDropDownIsKeptAndCellsSharingAnIdDoNotRefill) {
  MakeGrid();
  CGXStyle shared = Tabbed("1\tfirst\n2\tother\n3\tlast", 0, 1);
  shared.SetUserAttribute(GX_IDS_UA_TABLIST_UNIQUEID, "7");
  m_pGrid->SetStyleRange(CGXRange(4, 1, 4, 2), shared);
  m_pGrid->SetStyleRange(CGXRange(5, 1, 5, 1), Tabbed("1\tfirst\n2\tother\n3\tlast", 0, 1));
  Click(4, 1);
  AltPress(VK_DOWN);
  ASSERT_TRUE(Combo()->IsPopupShown());
  const HWND hHost = Combo()->GetPopup()->m_hWnd;
  const HWND hList = List();
  ASSERT_EQ(::SendMessageA(hList, LB_GETCOUNT, 0, 0), 3);
  // A marker entry shows whether a later drop-down fills the list again.
  ::SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM) "marker");
  Press(VK_ESCAPE);
  EXPECT_FALSE(Combo()->IsPopupShown());
  EXPECT_TRUE(::IsWindow(hHost));
  EXPECT_FALSE(::IsWindowVisible(hHost));
  // The same cell again, then the other cell of the id: the kept list, not refilled.
  AltPress(VK_DOWN);
  ASSERT_TRUE(Combo()->IsPopupShown());
  EXPECT_EQ(Combo()->GetPopup()->m_hWnd, hHost);
  EXPECT_EQ(List(), hList);
  EXPECT_EQ(::SendMessageA(hList, LB_GETCOUNT, 0, 0), 4);
  Press(VK_ESCAPE);
  Click(4, 2);
  AltPress(VK_DOWN);
  ASSERT_TRUE(Combo()->IsPopupShown());
  EXPECT_EQ(List(), hList);
  EXPECT_EQ(::SendMessageA(hList, LB_GETCOUNT, 0, 0), 4);
  Press(VK_ESCAPE);
  // A cell without the id fills the list anew.
  Click(5, 1);
  AltPress(VK_DOWN);
  ASSERT_TRUE(Combo()->IsPopupShown());
  EXPECT_EQ(List(), hList);
  EXPECT_EQ(::SendMessageA(hList, LB_GETCOUNT, 0, 0), 3);
  Press(VK_ESCAPE);
  // Back to the id after its maps were dropped by a change of the current cell's list: refilled.
  Click(4, 1);
  AltPress(VK_DOWN);
  ::SendMessageA(List(), LB_ADDSTRING, 0, (LPARAM) "marker");
  Press(VK_ESCAPE);
  m_pGrid->SetStyleRange(CGXRange(4, 1, 4, 1), CGXStyle().SetChoiceList("1\tfirst\n2\tother"));
  AltPress(VK_DOWN);
  ASSERT_TRUE(Combo()->IsPopupShown());
  EXPECT_EQ(::SendMessageA(List(), LB_GETCOUNT, 0, 0), 2);
}

TEST_F(TabbedTest, ACellWhoseTextNamesAPooledBitmapShowsTheBitmap) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(3, 2, 4, 2), Tabbed("7\t#BMP(130)\n8\tplain", 0, 1));
  m_pGrid->SetValueRange(CGXRange(3, 2, 3, 2), "7");
  m_pGrid->SetValueRange(CGXRange(4, 2, 4, 2), "8");
  // Pixels of the bitmap's frame colour drawn into an inactive cell.
  auto framePixels = [&](DWORD nRow) {
    CGXStyle style;
    m_pGrid->ComposeStyleRowCol(nRow, 2, &style);
    style.SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER);
    const CRect rect(0, 0, 80, 24);
    CClientDC screen(m_pGrid);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height());
    CBitmap* pOld = dc.SelectObject(&bmp);
    Combo()->Draw(&dc, rect, nRow, 2, style, NULL);
    int n = 0;
    for (int y = 0; y < rect.Height(); ++y)
      for (int x = 0; x < rect.Width(); ++x) n += dc.GetPixel(x, y) == RGB(0, 60, 200);
    dc.SelectObject(pOld);
    return n;
  };
  EXPECT_GT(framePixels(3), 40);
  EXPECT_EQ(framePixels(4), 0);
}

}  // namespace
