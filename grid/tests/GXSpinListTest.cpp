// The spin edit (steps, bounds, wrap-around, start value; a real click on its arrow) and the
// list-box cell (a key opens it, Tab stores, read-only discards, the inactive cell shows the
// value's entry inverted) in a real grid window.
#include "GXInPlaceTestSupport.h"
#include "GXButtons.h"
#include "GXListBox.h"
#include "GXSpinEdit.h"

namespace {

class SpinListTest : public InPlaceTest {
protected:
  void SetUp() override {
    InPlaceTest::SetUp();
    GXRegisterEditVariants();
    GXRegisterListBoxControl();
  }
};

struct SpinCase {
  const char* pszMin;
  const char* pszMax;
  const char* pszWrap;
  const char* pszStart;
  const char* pszText;
  BOOL bUp;
  long nExpected;
};

TEST_F(SpinListTest, SpinStepsKeepTheBoundsAndWrapOnlyWhenAsked) {
  const SpinCase cases[] = {
      {"1", "5", "1", "", "5", TRUE, 1},    // wrap: up on the maximum gives the minimum
      {"1", "5", "1", "", "1", FALSE, 5},   // wrap: down on the minimum gives the maximum
      {"1", "5", "0", "", "5", TRUE, 5},    // no wrap: up on the maximum stays
      {"", "", "0", "10", "", TRUE, 10},    // empty with a start value: the start value
      {"", "", "0", "", "", TRUE, 1},       // empty without one: 0 + 1
      {"", "3", "1", "", "3", TRUE, 3},     // wrap without a minimum: stays on the maximum
      {"1", "5", "0", "", "9", TRUE, 5},    // typed above the maximum: clamped
      {"1", "5", "1", "", "9", TRUE, 1},    // with wrap and a minimum: the minimum
      {"1", "5", "0", "", "3", FALSE, 2},
  };
  MakeGrid();
  auto* p = static_cast<CGXSpinEdit*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_SPINEDIT));
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pszMin << ".." << c.pszMax << " wrap " << c.pszWrap << " start "
                                    << c.pszStart << " on '" << c.pszText << "' " << (c.bUp ? "up" : "down"));
    m_pGrid->SetStyleRange(CGXRange(1, 1, 1, 1), CGXStyle()
                                                     .SetControl(GX_IDS_CTRL_SPINEDIT)
                                                     .SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, c.pszMin)
                                                     .SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, c.pszMax)
                                                     .SetUserAttribute(GX_IDS_UA_SPINBOUND_WRAP, c.pszWrap)
                                                     .SetUserAttribute(GX_IDS_UA_SPINSTART, c.pszStart));
    p->Init(1, 1);
    p->ReadSpinValues();
    EXPECT_EQ(p->StepValue(c.pszText, c.bUp), c.nExpected);
  }
}

TEST_F(SpinListTest, AClickOnTheUpArrowWrapsTheCellAndStoresOnLeaving) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(2, 1, 2, 1), CGXStyle()
                                                   .SetControl(GX_IDS_CTRL_SPINEDIT)
                                                   .SetValue("5")
                                                   .SetUserAttribute(GX_IDS_UA_SPINBOUND_MIN, "1")
                                                   .SetUserAttribute(GX_IDS_UA_SPINBOUND_MAX, "5")
                                                   .SetUserAttribute(GX_IDS_UA_SPINBOUND_WRAP, "1"));
  Click(2, 1);
  auto* p = static_cast<CGXSpinEdit*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_SPINEDIT));
  p->OnInitChildren(2, 1, p->GetCellRect(2, 1));
  const CPoint up = p->m_pUpButton->GetRect().CenterPoint();
  ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(up.x, up.y));
  ::PostMessageA(m_pGrid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
  Pump();
  EXPECT_TRUE(p->IsActive());
  EXPECT_EQ(Text(), "1");
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(2, 1), "1");
}

TEST_F(SpinListTest, AKeyOpensTheListAndTabStoresTheSelectedEntry) {
  MakeGrid();
  m_pGrid->SetStyleRange(CGXRange(3, 1, 3, 2), CGXStyle().SetControl(GX_IDS_CTRL_LISTBOX).SetChoiceList("red\ngreen\nblue").SetValue("red"));
  m_pGrid->SetRowHeight(3, 3, 60);
  m_pGrid->GetParam()->m_bLockReadOnly = TRUE;
  m_pGrid->SetStyleRange(CGXRange(3, 2, 3, 2), CGXStyle().SetReadOnly(TRUE));
  auto* p = static_cast<CGXListBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_LISTBOX));
  Click(2, 1);
  Key(VK_DOWN);
  EXPECT_FALSE(p->IsActive());
  Key(VK_DOWN);  // the first key opens the list
  EXPECT_TRUE(p->IsActive());
  EXPECT_EQ(::GetFocus(), p->m_hWnd);
  EXPECT_EQ(::SendMessageA(p->m_hWnd, LB_GETCURSEL, 0, 0), 0);
  Key(VK_DOWN);  // the list moves its selection
  Key(VK_DOWN);
  Key(VK_TAB);
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 1), "blue");
  EXPECT_EQ(Col(), 2u);
  // The read-only neighbour opens too, but a changed selection is never stored.
  Key(VK_DOWN);
  ASSERT_TRUE(p->IsActive());
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(m_pGrid->GetValueRowCol(3, 2), "red");
}

TEST_F(SpinListTest, AnInactiveCellShowsTheValuesEntryInverted) {
  EXPECT_EQ(CGXListBox::FirstVisibleEntry(9, 4), 6);
  EXPECT_EQ(CGXListBox::FirstVisibleEntry(2, 4), 0);
  EXPECT_EQ(CGXListBox::FirstVisibleEntry(-1, 4), 0);
  MakeGrid();
  CString sList;
  for (int i = 1; i <= 12; ++i) sList.AppendFormat("entry %d\n", i);
  CGXStyle style;
  m_pGrid->ComposeStyleRowCol(4, 1, &style, TRUE);
  style.SetControl(GX_IDS_CTRL_LISTBOX).SetChoiceList(sList).SetValue("entry 10").SetInterior(RGB(255, 255, 255));
  auto* p = static_cast<CGXListBox*>(m_pGrid->GetRegisteredControl(GX_IDS_CTRL_LISTBOX));
  CClientDC screen(m_pGrid);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 120, 200);
  CBitmap* pOldBmp = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 120, 200, RGB(255, 255, 255));
  // Measure the line height as the control does.
  CFont* pOld = m_pGrid->LookupOrCreateFont(&dc, style, NULL);
  TEXTMETRICA tm;
  ::GetTextMetricsA(dc.m_hDC, &tm);
  if (pOld != NULL) dc.SelectObject(pOld);
  const int nLine = tm.tmHeight + tm.tmExternalLeading;
  const CRect cell(0, 0, 120, 4 * nLine + nLine / 2);
  p->Draw(&dc, cell, 4, 1, style, NULL);
  const CRect text = p->GetCellRect(4, 1, const_cast<CRect*>(&cell), &style);
  const int x = text.left + 3;
  // Lines 1..3 show entries 7..9 on white, line 4 shows entry 10 inverted.
  int nDarkLast = 0, nDarkFirst = 0;
  for (int xx = x; xx < text.right - 2; ++xx) {
    nDarkLast += dc.GetPixel(xx, text.top + 3 * nLine + 1) == RGB(0, 0, 0);
    nDarkFirst += dc.GetPixel(xx, text.top + 1) == RGB(0, 0, 0);
  }
  EXPECT_GT(nDarkLast, (text.right - 2 - x) / 2);
  EXPECT_EQ(nDarkFirst, 0);
  dc.SelectObject(pOldBmp);
}

}  // namespace
