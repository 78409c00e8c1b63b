// ChartPropertiesTests.cpp - the component property sheet: its pages by kind, the copies of a
// component's and a data style's values in and back, and the sheet run for real from the chart
// editor (pages switched, edits typed and OK or Cancel pressed by a timer inside its loop).
#include <afxext.h>

#include <functional>
#include <string>
#include <vector>

#include "ChartEditHost.h"
#include "ChartTestSupport.h"
#include "QvTestImage.h"
#include "SRGraphComponentProperties.h"
#include "SRGraphDisplay.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"
#include "SRGTextPanel.h"

namespace {

// Reads the runtime class name of each page in sheet order, so a comparison with a list checks
// which pages there are and also their order. It needs no window, only the page objects the sheet
// holds.
std::vector<std::string> PageClasses(SRGraphComponentProperties& sheet) {
  std::vector<std::string> out;
  for (int i = 0; i < sheet.GetPageCount(); i++) out.push_back(sheet.GetPage(i)->GetRuntimeClass()->m_lpszClassName);
  return out;
}

// Shows page nPage of the sheet and types the texts into its controls.
void TypeOnPage(HWND hSheet, int nPage, std::vector<std::pair<int, const char*>> edits) {
  ::SendMessageA(hSheet, PSM_SETCURSEL, (WPARAM)nPage, 0);
  // The page window has to be asked for after the switch: a property sheet creates a page's window
  // when that page is first shown, and before the switch this would return the previous page.
  HWND hPage = (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  for (auto& e : edits) ::SetDlgItemTextA(hPage, e.first, e.second);
}

// Posted, not sent: the step that presses the button can return before the sheet acts on it, so
// the sheet does not close underneath the running step.
void Press(HWND hSheet, int nButton) { ::PostMessageA(hSheet, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), 0); }

}  // namespace

// Component kinds start with the same four pages, then those of their kind, and the font page
// comes last when the flag is 1. The two data style kinds have pages of their own and none of the
// common four. A label block has the label page class twice.
TEST(ChartProperties, PagesFollowTheKindAndTheFontFlag) {
  const std::string tp = "SRGCTypeAndPos", fi = "SRGCFillStyle", bo = "SRGCBorderStyle", sh = "SRGCShadowStyle";
  struct Case {
    int nKind;
    int nWithFont;
    std::vector<std::string> pages;
  } cases[] = {
      {SRG_TYPE_BACKGROUND, 0, {tp, fi, bo, sh}},
      {SRG_TYPE_DISPLAY, 1, {tp, fi, bo, sh, "SRGCDisplayStyle", "SRGCFontStyle"}},
      {SRG_TYPE_LEGEND, 1, {tp, fi, bo, sh, "SRGCLegendEdit", "SRGCFontStyle"}},
      {SRG_TYPE_LABEL, 0, {tp, fi, bo, sh, "SRGCLabelStyle"}},
      {SRG_TYPE_LABELBLOCK, 1, {tp, fi, bo, sh, "SRGCLabelStyle", "SRGCLabelStyle", "SRGCFontStyle"}},
      {SRG_PROPERTIES_DATA_GROUP, 0, {"SRGObjStyle", "SRGInteriorEdit"}},
      {SRG_PROPERTIES_DATA_ITEM, 0, {"SRGObjStyle", "SRGInteriorEdit"}},
  };
  for (const Case& c : cases) {
    // The sheet is only constructed, not run, so the page list must be complete once the
    // constructor returns.
    SRGraphComponentProperties sheet(NULL, c.nWithFont, c.nKind);
    EXPECT_EQ(c.pages, PageClasses(sheet)) << c.nKind;
  }
}

// The answer depends on the object and not on its class alone: two labels of the same block
// differ, 1 for the one added as an object of its own and 0 for the one that shares the block's
// style.
TEST(ChartProperties, FontPageForDisplaysTitlesLegendsBlocksAndLabelsWithTheirOwnFont) {
  SRGraphLabelBlock block;
  SRGraphLabel* shared = block.AddLabel("a");  // a block's label without a style of its own
  SRGraphLabel* own = block.AddLabelObject(new SRGraphLabel, 1);
  SRGraphDisplay display;
  SRGraphTitle title;
  SRGraphLegend legend;
  SRGraphLabel plain;
  SRGraphBackground background;
  SRGTextPanel panel;
  struct Case {
    SRGraphComponent* c;
    int nWithFont;
  } cases[] = {{&display, 1}, {&title, 1}, {&legend, 1}, {&block, 1}, {&plain, 1},
               {own, 1},      {shared, 0}, {&background, 0}, {&panel, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(c.nWithFont, SRGraphComponentProperties::WithFontFor(c.c)) << c.c->GetRuntimeClass()->m_lpszClassName;
}

// Ties each check of the display page to one bit of the flags word, in both directions. The tables
// are indexed by check, and the loops run to kSwitchCount, so a new switch needs an entry in both
// of them.
TEST(ChartProperties, DisplaySwitchesShowTheirFlagsBitsInvertedOrNot) {
  // Check order of the page: 21518, 21535, 21536, 21537, 21568, 21566, 21567, 21569, 21570, 21565.
  const int bits[] = {27, 13, 23, 24, 22, 16, 15, 14, 12, 8};
  // An inverted check is on while its bit is clear. With only bit 13 set (i = 1), check 1 shows 0,
  // check 2 shows 1 because its bit 23 is clear, and check 0, which is not inverted, shows 0.
  const bool inverted[] = {false, true, true, true, true, true, true, true, true, false};
  for (int i = 0; i < SRGCDisplayStyle::kSwitchCount; i++) {
    SRGraphDisplay d;
    d.GetStyle()->m_nFlagsWord = 1 << bits[i];
    SRGraphComponentProperties sheet(NULL, 1, SRG_TYPE_DISPLAY);
    sheet.LoadComponent(&d);
    for (int j = 0; j < SRGCDisplayStyle::kSwitchCount; j++)
      EXPECT_EQ((j == i) != inverted[j] ? 1 : 0, sheet.m_display.m_nSwitch[j]) << "bit " << bits[i] << " check " << j;
    // Every check turned over stores the complement of each bit, and only those bits.
    for (int& n : sheet.m_display.m_nSwitch) n = !n;
    sheet.StoreComponent(&d);
    // Turning all checks over clears the one bit that was set and sets the others in the table.
    // The whole word is compared, so a store that touched a bit outside the table would fail too.
    int expected = 0;
    for (int j = 0; j < SRGCDisplayStyle::kSwitchCount; j++)
      if (j != i) expected |= 1 << bits[j];
    EXPECT_EQ(expected, d.GetStyle()->m_nFlagsWord) << "bit " << bits[i];
  }
}

// Loading and storing without an edit must not alter the component, because pressing OK on an
// untouched sheet does just that. The values are chosen to differ from each other so that swapped
// fields show up.
TEST(ChartProperties, ComponentCopiedInAndBackIsUnchanged) {
  SRGraph g;
  SRGraphDisplay* d = new SRGraphDisplay;
  g.AddComponent(d);
  SRGraphStyle& s = *d->GetStyle();
  s.m_nStyleWord = (0x2d << 16) | (0x0b << 24) | 0x112;
  s.m_nObjectWord = 0x1050;
  // Bit 3 belongs to none of the ten switches of the display page, so it shows that a store keeps
  // bits without a check.
  s.m_nFlagsWord = (1 << 27) | (1 << 13) | (1 << 8) | (1 << 3);
  s.m_nFrameWord = 0x523;
  s.m_crColour1 = RGB(1, 2, 3);
  s.m_dDisplayAngle = 45.0;
  d->GetRectObject()->SetPosition(10, 20, 300, 200);
  d->SetDataRange(1, 5, 0, 2);
  d->SetFont(-14, SRG_FONT_BOLD | SRG_FONT_FIT, "Courier New");
  d->SetJustification(1);
  // A copy is needed here: s refers to the component's live style, which StoreComponent writes to,
  // and comparing s with itself would prove nothing.
  const SRGraphStyle before = s;
  SRGraphComponentProperties sheet(NULL, 1, SRG_TYPE_DISPLAY);
  sheet.LoadComponent(d);
  // The page holds the size as a magnitude and a separate sign flag: -14 is shown as 14 with the
  // flag at 1, and storing puts the two together as -14 again.
  EXPECT_EQ(14, sheet.m_font.m_nSize);
  EXPECT_EQ(1, sheet.m_font.m_nSizeSign);
  sheet.StoreComponent(d);
  EXPECT_EQ(before.m_nStyleWord, s.m_nStyleWord);
  EXPECT_EQ(before.m_nObjectWord, s.m_nObjectWord);
  EXPECT_EQ(before.m_nFlagsWord, s.m_nFlagsWord);
  EXPECT_EQ(before.m_nFrameWord, s.m_nFrameWord);
  EXPECT_EQ(before.m_crColour1, s.m_crColour1);
  EXPECT_EQ(45.0, s.m_dDisplayAngle);
  int r[4];
  d->GetDataRange(r);
  EXPECT_EQ((std::vector<int>{1, 5, 0, 2}), std::vector<int>(r, r + 4));
  EXPECT_EQ(-14, d->GetPointSize());
  EXPECT_EQ(SRG_FONT_BOLD | SRG_FONT_FIT, d->GetFontFlags());
  EXPECT_EQ("Courier New", std::string(d->GetFaceName()));
  EXPECT_EQ(1, d->GetJustification());
  EXPECT_EQ(300.0, d->GetRectObject()->m_dRight);
}

// The font page carries the low five flag bits only, so a store drops the others even when nothing
// was edited: 0xFF comes back as 0x1F. The sign of the size survives, as -9 shows.
TEST(ChartProperties, StoringTheFontKeepsOnlyThePageBitsAndTheSign) {
  struct Case {
    int nFlags;
    int nSize;
    int nStoredFlags;
  } cases[] = {
      {SRG_FONT_RAISED | SRG_FONT_SUNKEN | SRG_FONT_NOWRAP | SRG_FONT_ITALIC, 12, SRG_FONT_ITALIC},
      {0xFF, -9, 0x1F},
      {0, 10, 0},
  };
  for (const Case& c : cases) {
    SRGraphTitle t;
    t.SetFont(c.nSize, c.nFlags, "Arial");
    SRGraphComponentProperties sheet(NULL, 1, SRG_TYPE_TITLE);
    sheet.LoadComponent(&t);
    sheet.StoreComponent(&t);
    EXPECT_EQ(c.nStoredFlags, t.GetFontFlags()) << c.nFlags;
    EXPECT_EQ(c.nSize, t.GetPointSize()) << c.nFlags;
  }
}

// The legend's kind and key style share their words with other bits, and a store may replace only
// its own part: 0x1203 with kind 2 becomes 0x1202, and 0x4011 with key style 0x2000 becomes
// 0x2011.
TEST(ChartProperties, LegendAndLabelValuesGoBothWays) {
  SRGraphLegend legend;
  legend.GetStyle()->m_nStateWord = 0x1203;
  legend.GetStyle()->m_nObjectWord = 0x4011;
  SRGraphComponentProperties ls(NULL, 1, SRG_TYPE_LEGEND);
  ls.LoadComponent(&legend);
  EXPECT_EQ(3, ls.m_legend.m_nLegendKind);
  EXPECT_EQ(0x4000, ls.m_legend.m_nKeyStyle);
  ls.m_legend.m_nLegendKind = 2;
  ls.m_legend.m_nKeyStyle = 0x2000;
  ls.m_legend.m_nFirstGroup = -7;  // any negative bound means no limit
  ls.StoreComponent(&legend);
  EXPECT_EQ(0x1202, legend.GetStyle()->m_nStateWord);
  EXPECT_EQ(0x2011, legend.GetStyle()->m_nObjectWord);
  int r[4];
  legend.GetDataRange(r);
  EXPECT_EQ(-1, r[2]);

  SRGraphLabel label;
  label.SetAnchor(SRG_ANCHOR_CENTRE);
  label.SetRotation(30.0);
  SRGraphComponentProperties lab(NULL, 1, SRG_TYPE_LABEL);
  lab.LoadComponent(&label);
  // The page works with the plain anchor number, so the centre anchor appears as 8 and the 3 typed
  // below is stored unchanged.
  EXPECT_EQ(8, lab.m_label.m_nAnchor);
  EXPECT_EQ(30.0, lab.m_label.m_dRotation);
  lab.m_label.m_nAnchor = 3;
  lab.m_label.m_dRotation = 90.0;
  lab.m_label.m_dX = 40.0;
  lab.m_label.m_dY = 50.0;
  lab.StoreComponent(&label);
  EXPECT_EQ(3, label.GetAnchor());
  EXPECT_EQ(90.0, label.GetRotation());
  EXPECT_EQ(40.0, label.GetX());
  EXPECT_EQ(50.0, label.GetY());
}

TEST(ChartProperties, RadioGroupLeftWithoutAChoiceKeepsTheStoredStyle) {
  SRGraphBackground b;
  b.GetStyle()->m_nFrameWord = 0x9F7;  // interior 9, shadow 15, border 7: beyond the radio groups
  SRGraphComponentProperties sheet(NULL, 0, SRG_TYPE_BACKGROUND);
  sheet.LoadComponent(&b);
  // MFC's radio button exchange yields -1 for a group in which no button is selected. A store must
  // take that as no choice and leave the matching four bits alone, instead of writing -1 into the
  // word.
  sheet.m_fill.m_nInterior = sheet.m_border.m_nChoice = sheet.m_shadow.m_nChoice = -1;
  sheet.StoreComponent(&b);
  EXPECT_EQ(0x9F7, b.GetStyle()->m_nFrameWord);
}

// A kind the page cannot show appears as 0, and storing writes that 0 back, so an untouched OK
// does change such a style.
TEST(ChartProperties, DataStyleShowsUnknownKindsAsZeroAndStoresWhatItShows) {
  struct Case {
    int nDecoration, nFill, nLine;      // stored
    int nShownDecoration, nShownFill, nShownLine;
  } cases[] = {
      {7, 7, 3, 0, 0, 0},    {8, 8, 4, 0, 8, 4},     {9, 6, 2, 0, 6, 2},
      {10, 5, 1, 10, 5, 1},  {11, 0, 0, 11, 0, 0},   {12, 9, 5, 0, 0, 0},  // beyond the tables
  };
  for (const Case& c : cases) {
    SRGraphStyle s;
    // The kinds take four bits each: decoration from bit 8, fill from bit 4, line from bit 0. The
    // first case packs to 0x2b0773 and is stored as 0x2b0000, while 10, 5, 1 packs to 0x2b0a51 and
    // stays. The 0x2b above them must survive in each case.
    s.m_nStyleWord = (0x2b << 16) | (c.nDecoration << 8) | (c.nFill << 4) | c.nLine;
    SRGraphComponentProperties sheet(NULL, 0, SRG_PROPERTIES_DATA_ITEM);
    sheet.LoadDataStyle(s);
    EXPECT_EQ(c.nShownDecoration, sheet.m_dataStyle.m_nDecoration) << c.nDecoration;
    EXPECT_EQ(c.nShownFill, sheet.m_interior.m_nFillKind) << c.nFill;
    EXPECT_EQ(c.nShownLine, sheet.m_dataStyle.m_nLineKind) << c.nLine;
    sheet.StoreDataStyle(s);
    EXPECT_EQ((0x2b << 16) | (c.nShownDecoration << 8) | (c.nShownFill << 4) | c.nShownLine, s.m_nStyleWord);
  }
}

TEST(ChartProperties, DataStyleValuesAndANewImageNameDropTheCachedImage) {
  SRGraphStyle s;
  s.m_strImageName = "a.bmp";
  // The ready flag is set by hand and no picture is loaded, so the test watches only whether a
  // store keeps or clears the flag.
  s.m_nStateWord |= SRG_STATE_IMAGE_READY;
  SRGraphComponentProperties sheet(NULL, 0, SRG_PROPERTIES_DATA_ITEM);
  sheet.LoadDataStyle(s);
  sheet.StoreDataStyle(s);
  EXPECT_TRUE(s.m_nStateWord & SRG_STATE_IMAGE_READY);  // same name: the image stays
  sheet.m_interior.m_strImage = "b.bmp";
  sheet.m_interior.m_strTag = "TAILA";
  sheet.m_interior.m_nPlacement = 1;
  sheet.m_dataStyle.m_nExplicitSizes = 1;
  sheet.m_dataStyle.m_dMarkerWidth = 7.5;
  sheet.StoreDataStyle(s);
  EXPECT_FALSE(s.m_nStateWord & SRG_STATE_IMAGE_READY);
  EXPECT_EQ("b.bmp", std::string(s.m_strImageName));
  EXPECT_EQ("TAILA", std::string(s.m_strTag));
  // The placement and the explicit size choice are kept as single bits, one in the frame word and
  // one in the flags word, so they are tested with masks and not by comparing whole words.
  EXPECT_TRUE(s.m_nFrameWord & (1 << 31));
  EXPECT_TRUE(s.m_nFlagsWord & (1 << 30));
  EXPECT_EQ(7.5, s.m_dMarkerWidth);
}

// ---- the sheet run for real -----------------------------------------------------------------

TEST(ChartPropertiesSheet, OKStoresTypedValuesAndCancelChangesNothing) {
  for (bool bOK : {true, false}) {
    SRGraph g;
    SRGraphDisplay* d = new SRGraphDisplay;
    g.AddComponent(d);
    d->GetRectObject()->SetPosition(10, 20, 300, 200);
    EditHost host(&g);
    // The steps must be in place before the double click, which returns only after the sheet has
    // closed. The lambda captures by reference, which is fine because the locals outlive that
    // call.
    SheetSteps steps(host.dlg.m_hWnd, {{true, [&](HWND h) {
                                          TypeOnPage(h, 0, {{21511, "15"}, {21503, "90"}});
                                          // Page 4 is the display style page, after the four
                                          // common ones. Going there leaves page 0, so the values
                                          // typed first must also survive a page change.
                                          TypeOnPage(h, 4, {{21501, "2"}, {21504, "8"}});
                                          Press(h, bOK ? IDOK : IDCANCEL);
                                        }}});
    host.DoubleClick(host.ComponentItem(0));
    // Shows that the step really ran. Without it the Cancel round would pass even if no sheet had
    // opened, since it expects the starting values.
    EXPECT_EQ(1u, steps.Done());
    int r[4];
    d->GetDataRange(r);
    EXPECT_EQ(bOK ? 15.0 : 10.0, d->GetRectObject()->m_dLeft);
    EXPECT_EQ(bOK ? 90.0 : 0.0, d->GetStyle()->m_dRotation);
    EXPECT_EQ(bOK ? 2 : -1, r[2]);  // first group
    EXPECT_EQ(bOK ? 8 : -1, r[1]);  // last index
  }
}

TEST(ChartPropertiesSheet, AnAngleOutOfRangeKeepsTheUserOnThePage) {
  SRGraph g;
  SRGraphBackground* b = new SRGraphBackground;
  g.AddComponent(b);
  EditHost host(&g);
  HWND hPageSeen = NULL;
  // Three windows in turn: OK on the sheet with a bad angle, the message box about the range, then
  // the same sheet again. Reaching the third step proves that OK did not close the sheet.
  SheetSteps steps(host.dlg.m_hWnd,
                   {{true, [](HWND h) {
                       TypeOnPage(h, 0, {{21501, "400"}});
                       Press(h, IDOK);
                     }},
                    {false, [](HWND h) { ::PostMessageA(h, WM_COMMAND, IDOK, 0); }},  // the range message
                    {true, [&](HWND h) {
                       hPageSeen = (HWND)::SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0);
                       Press(h, IDCANCEL);
                     }}});
  host.DoubleClick(host.ComponentItem(0));
  EXPECT_EQ(3u, steps.Done());
  EXPECT_NE((HWND)NULL, hPageSeen);
  // 30 is the angle the background started with, so neither the refused 400 nor the Cancel changed
  // it.
  EXPECT_EQ(30.0, b->GetStyle()->m_dDisplayAngle);
}

TEST(ChartPropertiesSheet, GroupStyleAppliedToAllItemsWhenAsked) {
  for (bool bAll : {true, false}) {
    SRGraph g;
    g.SetValue(0, 0, 1.0, 0);
    g.SetValue(1, 0, 2.0, 0);
    // Gives one item a colour of its own, so the test can tell a copy of the group's whole style
    // from a copy of just the edited line width.
    g.GetData(1, 0)->GetStyle()->m_crColour2 = RGB(9, 9, 9);
    EditHost host(&g);
    SheetSteps steps(host.dlg.m_hWnd, {{true, [&](HWND h) {
                                          TypeOnPage(h, 0, {{21510, "4"}});
                                          HWND hPage = (HWND)::SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0);
                                          ::CheckDlgButton(hPage, 21518, bAll ? BST_CHECKED : BST_UNCHECKED);
                                          Press(h, IDOK);
                                        }}});
    // The groups follow the header item as its siblings in the tree, so the first group is the
    // header's next sibling.
    HTREEITEM hGroup = host.Tree().GetNextSiblingItem(host.dlg.m_hHeader);
    ASSERT_NE((HTREEITEM)NULL, hGroup);
    host.DoubleClick(hGroup);
    EXPECT_EQ(1u, steps.Done());
    SRGraphStyle* gs = g.GetGroup(0, 0)->GetStyle();
    // The group itself takes the new width in both rounds; the check box decides only about its
    // items, which otherwise keep their width of 1.
    EXPECT_EQ(4, gs->m_nLineWidth);
    EXPECT_EQ(bAll ? 4 : 1, g.GetData(0, 0)->GetStyle()->m_nLineWidth);
    EXPECT_EQ(bAll ? gs->m_crColour2 : RGB(9, 9, 9), g.GetData(1, 0)->GetStyle()->m_crColour2);
  }
}

TEST(ChartPropertiesSheet, GoldenDisplayAndDataStylePages) {
  struct Case {
    const char* name;
    int nPage;
    bool bDataItem;
  } cases[] = {{"properties-display", 4, false}, {"properties-data-style", 0, true}};
  for (const Case& c : cases) {
    SRGraph g;
    SRGraphDisplay* d = new SRGraphDisplay;
    g.AddComponent(d);
    d->GetStyle()->m_nStyleWord = (0x03 << 16) | (0x02 << 24) | 0x112;
    d->SetDataRange(0, 9, 0, 3);
    g.SetValue(0, 0, 1.0, 0);
    g.GetData(0, 0)->GetStyle()->m_nLineWidth = 3;
    EditHost host(&g);
    QvImage image;
    SheetSteps steps(host.dlg.m_hWnd, {{true, [&](HWND h) {
                                          ::SendMessageA(h, PSM_SETCURSEL, (WPARAM)c.nPage, 0);
                                          // The picture has to be taken inside the step, while the
                                          // sheet's windows exist; Cancel is pressed only
                                          // afterwards.
                                          QvDrawWindow(h, image, true);
                                          Press(h, IDCANCEL);
                                        }}});
    HTREEITEM hGroup = host.Tree().GetNextSiblingItem(host.dlg.m_hHeader);
    // The two cases open different sheets: the group's first child is the data item, the component
    // item is the display.
    host.DoubleClick(c.bDataItem ? host.Tree().GetChildItem(hGroup) : host.ComponentItem(0));
    ASSERT_EQ(1u, steps.Done()) << c.name;
    EXPECT_TRUE(QvMatchesGolden(image, std::string(QV_CHART_TEST_DATA "/") + c.name + ".bmp")) << c.name;
  }
}
