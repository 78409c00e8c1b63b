// ChartWizardStepsTests.cpp - the chart wizard run for real: the three steps driven by its
// buttons (a timer inside the sheet's modal loop acts on it), the layout page's paging and the
// layouts it applies, the standard graph type, OK before the end, the copy back, a chart with
// components (whose edit pages are not available), and a picture of the layout step.
#include <afxext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChartEditHost.h"
#include "ChartTestSupport.h"
#include "QvTestImage.h"
#include "SRGWizRes.h"
#include "SRGWizSheet.h"
#include "SRGWizView.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphDynamicData.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"
#include "SRGraphView.h"
#include "SRGraphRes.h"
#include "WinPump.h"

namespace {

// The message is sent, not posted, so the step change is complete when this returns and the caller
// can read the new caption or page at once.
void Click(HWND hSheet, int nID) { ::SendMessageA(hSheet, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }

std::string Caption(HWND h) {
  char sz[256] = "";
  ::GetWindowTextA(h, sz, sizeof sz);
  return sz;
}

// Expected texts are read from the string resources, so the tests compare with what the wizard
// itself would load and do not depend on the wording.
std::string Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return (LPCSTR)s;
}

// Gives the class names in list order, so one comparison covers both which components exist and
// how they are ordered.
std::vector<std::string> Kinds(SRGraph& g) {
  std::vector<std::string> v;
  CObList* p = g.GetComponentList();
  for (POSITION pos = p->GetHeadPosition(); pos != NULL;)
    v.push_back(static_cast<SRGraphComponent*>(p->GetNext(pos))->GetRuntimeClass()->m_lpszClassName);
  return v;
}

// Selects the list entry whose data is the graph type's code and tells the page.
void ChooseType(HWND hSheet, int nType) {
  HWND hPage = (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  // The item data holds the type code in its high word, so type 3 is looked for as 3 << 16 =
  // 196608. LB_SETCURSEL sends no notification of its own, which is why LBN_SELCHANGE is sent to
  // the page afterwards. If no entry matches, the selection stays and the notification still goes
  // out.
  HWND hList = ::GetDlgItem(hPage, IDC_SRG_WIZ_GRAPH_TYPES);
  const int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++)
    if ((int)::SendMessageA(hList, LB_GETITEMDATA, i, 0) == (nType << 16)) ::SendMessageA(hList, LB_SETCURSEL, i, 0);
  ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_SRG_WIZ_GRAPH_TYPES, LBN_SELCHANGE), (LPARAM)hList);
}

}  // namespace

TEST(ChartWizardSteps, ThreeStepsThenOKAndTheComponentsComeBack) {
  SRGraph target;
  // The sheet works on a chart of its own, reached by GetChart(). The target gets the result when
  // CopyBack is called after DoModal.
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::vector<std::string> captions;
  int nListed = -1, nShownType = -1;
  bool bBackShownOnStandard = false;
  // The step has to be set up before DoModal, which returns only when the sheet has closed. What
  // the step sees is therefore kept in locals that outlive the sheet and is checked afterwards.
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             captions.push_back(Caption(h));
                             Click(h, IDC_SRG_WIZ_NEXT);  // to the standard chart step
                             captions.push_back(Caption(h));
                             bBackShownOnStandard = ::IsWindowVisible(::GetDlgItem(h, IDC_SRG_WIZ_BACK)) != FALSE;
                             HWND hPage = (HWND)::SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0);
                             nListed = (int)::SendDlgItemMessageA(hPage, IDC_SRG_WIZ_GRAPH_TYPES, LB_GETCOUNT, 0, 0);
                             ChooseType(h, 0x03);
                             // The display is read before the next click, to show that choosing a
                             // type changes the wizard's chart at once and not on leaving the
                             // step. Without a display the result stays -1 and the check below
                             // fails.
                             SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(sheet.GetChart()->FindComponent(0, SRG_TYPE_DISPLAY));
                             nShownType = d != NULL ? d->GetGraphType() : -1;
                             Click(h, IDC_SRG_WIZ_NEXT);  // to the finish step
                             captions.push_back(Caption(h));
                             // On the last step the Next button closes the sheet, and DoModal
                             // returns IDOK.
                             Click(h, IDC_SRG_WIZ_NEXT);  // done
                           }}});
  ASSERT_EQ(IDOK, sheet.DoModal());
  // Shows that the step ran; if it had not, the checks inside it would have been skipped without a
  // sign.
  EXPECT_EQ(1u, steps.Done());
  EXPECT_EQ((std::vector<std::string>{Text(IDS_SRG_WIZ_CAPTION_LAYOUT), Text(IDS_SRG_WIZ_CAPTION_STANDARD),
                                      Text(IDS_SRG_WIZ_CAPTION_FINISH)}),
            captions);
  EXPECT_TRUE(bBackShownOnStandard);
  EXPECT_EQ(49, nListed);  // the 51 graph types but 0 and 25
  EXPECT_EQ(0x03, nShownType);
  // Only the components come back: the sample data stays in the wizard.
  sheet.CopyBack(FALSE);
  EXPECT_FALSE(Kinds(target).empty());
  // The target had no data before, so a group here could only have come from the wizard's sample
  // data.
  EXPECT_EQ(0, target.GetGroupCount());
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(target.FindComponent(0, SRG_TYPE_DISPLAY));
  ASSERT_TRUE(d != NULL);
  EXPECT_EQ(0x03, d->GetGraphType());
  // A copied component has to point to the chart it now belongs to, not to the wizard's chart it
  // was copied from.
  EXPECT_EQ(target.GetComponentList()->GetHead() != NULL ? &target : NULL,
            static_cast<SRGraphComponent*>(target.GetComponentList()->GetHead())->GetGraph());
}

TEST(ChartWizardSteps, BackReturnsAndOKBeforeTheLastStepCancels) {
  SRGraph target;
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::string back;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             Click(h, IDC_SRG_WIZ_NEXT);
                             Click(h, IDC_SRG_WIZ_BACK);  // the layout step again, Back hidden
                             back = Caption(h);
                             EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, IDC_SRG_WIZ_BACK)));
                             // The closing message after this line is posted, so it is handled
                             // when the step has returned and the sheet's windows still exist
                             // while the step uses them.
                             EXPECT_EQ(&sheet.GetLayoutPage(), sheet.GetActivePage());
                             ::PostMessageA(h, WM_COMMAND, IDOK, 0);  // Enter on the layout step
                           }}});
  // OK on a step before the last counts as a cancel, so pressing Enter early does not accept a
  // half-made chart.
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  EXPECT_EQ(Text(IDS_SRG_WIZ_CAPTION_LAYOUT), back);
  EXPECT_TRUE(Kinds(target).empty());  // nothing copied back by the sheet itself
}

TEST(ChartWizardSteps, LayoutPagePagesBySixAndAppliesLayoutsWithInteriorOne) {
  SRGraph target;
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             CLayoutPage& page = sheet.GetLayoutPage();
                             std::vector<SRGLayout>& layouts = sheet.GetLayouts();
                             ASSERT_GE(layouts.size(), 2u);
                             // The copy is needed because assign replaces the very elements that a
                             // reference into the vector would read from.
                             SRGLayout one = layouts[0];
                             // Eight layouts make one full set of six and a rest of two, which
                             // covers both ends of the paging however many layouts were loaded.
                             layouts.assign(8, one);
                             layouts[7] = {SRGLayoutEntry{"Background", 3, 0, 0, 5, 0, 0, 100, 100},
                                           SRGLayoutEntry{"Display", 3, 1, 0, 0, 10, 10, 90, 90}};
                             sheet.m_nFirstLayout = 0;
                             // Changing the vector and the first index does not touch the windows;
                             // ShowLayouts brings the previews and the two paging buttons in line
                             // with them.
                             page.ShowLayouts();
                             // Counts the previews that are visible on screen. IsWindowVisible
                             // also looks at the parents, so the page itself has to be showing.
                             auto shown = [&] {
                               int n = 0;
                               for (int k = 0; k < CLayoutPage::kPreviews; k++) n += page.m_previews[k].IsWindowVisible() ? 1 : 0;
                               return n;
                             };
                             EXPECT_EQ(6, shown());
                             EXPECT_FALSE(page.GetDlgItem(IDC_SRG_WIZ_PREV_SIX)->IsWindowEnabled());
                             EXPECT_TRUE(page.GetDlgItem(IDC_SRG_WIZ_NEXT_SIX)->IsWindowEnabled());
                             Click((HWND)page.m_hWnd, IDC_SRG_WIZ_NEXT_SIX);
                             // The first index goes from 0 to 6. Of eight layouts 8 - 6 = 2 are
                             // left to show, so there is no further six and that button is
                             // disabled. The second preview then stands for index 6 + 1 = 7.
                             EXPECT_EQ(6, sheet.m_nFirstLayout);
                             EXPECT_EQ(2, shown());
                             EXPECT_TRUE(page.GetDlgItem(IDC_SRG_WIZ_PREV_SIX)->IsWindowEnabled());
                             EXPECT_FALSE(page.GetDlgItem(IDC_SRG_WIZ_NEXT_SIX)->IsWindowEnabled());
                             // A click on the second preview applies layout 7.
                             ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SRG_WIZ_PREVIEW1 + 1, STN_CLICKED),
                                            (LPARAM)page.m_previews[1].m_hWnd);
                             // Applying a layout replaces the components the chart had with one
                             // for each entry, in the order of the entries.
                             EXPECT_EQ((std::vector<std::string>{"SRGraphBackground", "SRGraphDisplay"}), Kinds(*sheet.GetChart()));
                             SRGraphComponent* b = static_cast<SRGraphComponent*>(sheet.GetChart()->GetComponentList()->GetHead());
                             // The background gets interior kind 1 both in the chart and in the
                             // stored entry, while the display's entry keeps 0. Applying a layout
                             // thus changes the sheet's layout list as well as the chart.
                             EXPECT_EQ(1, SRGInteriorKind(*b->GetStyle()));
                             EXPECT_EQ(1, layouts[7][0].nInterior);  // written back
                             EXPECT_EQ(0, layouts[7][1].nInterior);
                             Click((HWND)page.m_hWnd, IDC_SRG_WIZ_PREV_SIX);
                             EXPECT_EQ(0, sheet.m_nFirstLayout);
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  EXPECT_EQ(1u, steps.Done());
}

// Answers every message box with one button and counts them; dialogs run as they are.
struct BoxAnswers {
  // The hook keeps a pointer to this object, so it must live as long as questions may come up and
  // must not be moved. The destructor puts back the earlier hook with its own context.
  explicit BoxAnswers(int nAnswer) : nAnswer(nAnswer) {
    pfnOld = AfxSetPromptHook(
        [](const AFX_PROMPT& prompt, void* pContext) -> int {
          BoxAnswers* self = static_cast<BoxAnswers*>(pContext);
          // This comes before the count, so a dialog or sheet neither adds to nAsked nor gets the
          // fixed button as its result.
          if (prompt.nKind == AFX_PROMPT_DIALOG) return AFX_PROMPT_DEFAULT;
          self->nAsked++;
          return self->nAnswer;
        },
        this, &pPrev);
  }
  ~BoxAnswers() { AfxSetPromptHook(pfnOld, pPrev); }
  int nAnswer, nAsked = 0;
  AFX_PROMPT_HOOK pfnOld;
  void* pPrev = NULL;
};

// Reads a combo, or a list box if bList is set, since the two need different messages. The
// messages that fetch a text take no buffer size, so an entry has to fit into 128 characters with
// its closing null. With no entries the result is empty.
std::vector<std::string> ComboTexts(HWND hCombo, bool bList = false) {
  std::vector<std::string> v;
  const int n = (int)::SendMessageA(hCombo, bList ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    char sz[128] = "";
    ::SendMessageA(hCombo, bList ? LB_GETTEXT : CB_GETLBTEXT, i, (LPARAM)sz);
    v.push_back(sz);
  }
  return v;
}

// Switches the sheet to the page before looking for the control, because a property page has no
// window until it is first shown. The switch remains in force after the call. Handles from pages
// shown earlier stay usable, as the sheet hides such pages and does not destroy them.
HWND PageControl(HWND hSheet, int nPage, int nID) {
  ::SendMessageA(hSheet, PSM_SETCURSEL, (WPARAM)nPage, 0);
  HWND hPage = (HWND)::SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
  return ::GetDlgItem(hPage, nID);
}

TEST(ChartWizardEdit, AChartWithComponentsOpensOnTheEditPagesInListOrder) {
  SRGraph target;
  target.AddComponent(new SRGraphBackground);
  target.AddComponent(new SRGraphTitle);
  target.AddComponent(new SRGraphDisplay);
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::vector<std::string> main, order;
  std::string tip;
  // The start value -2 cannot be mistaken for the expected index 0, nor for a -1 that might mean
  // no component.
  int nPages = 0, nCurrent = -2;
  bool bTabShown = false;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             nPages = sheet.GetPageCount();
                             nCurrent = sheet.m_nCurrent;
                             EXPECT_EQ(1, sheet.GetPreview()->m_settings.nLayoutEditing);
                             bTabShown = ::IsWindowVisible(::FindWindowExA(h, NULL, "SysTabControl32", NULL)) != FALSE;
                             main = ComboTexts(PageControl(h, 0, 21776));
                             HWND hOrder = PageControl(h, 3, 21814);
                             order = ComboTexts(hOrder, true);
                             // The last entry carries the data 0, the mark of the end entry, which
                             // stands for no component.
                             EXPECT_EQ(0, (int)::SendMessageA(hOrder, LB_GETITEMDATA, (WPARAM)(order.size() - 1), 0));
                             // The measurement combo carries its tip.
                             HWND hUnit = PageControl(h, 0, 21722);
                             HWND hTips = NULL;
                             // A tooltip is a top-level window and not a child of the sheet, so
                             // the search runs over all tooltip windows and picks the one that the
                             // sheet owns.
                             for (HWND w = ::FindWindowExA(NULL, NULL, TOOLTIPS_CLASSA, NULL); w != NULL;
                                  w = ::FindWindowExA(NULL, w, TOOLTIPS_CLASSA, NULL))
                               if (::GetWindow(w, GW_OWNER) == h) hTips = w;
                             char szTip[128] = "";
                             TOOLINFOA ti = {};
                             ti.cbSize = sizeof ti;
                             // With this flag the tool is identified by the control's handle in
                             // uId together with the parent in hwnd. Both have to match the way
                             // the tool was added, or no text comes back.
                             ti.uFlags = TTF_IDISHWND;
                             ti.hwnd = ::GetParent(hUnit);
                             ti.uId = (UINT_PTR)hUnit;
                             ti.lpszText = szTip;
                             ::SendMessageA(hTips, TTM_GETTEXTA, sizeof szTip, (LPARAM)&ti);
                             tip = szTip;
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  EXPECT_EQ(4, nPages);
  EXPECT_EQ(0, nCurrent);
  EXPECT_TRUE(bTabShown);
  // One run of suffixes serves all kinds: the second component is a title and gets _B, not an _A
  // of its own.
  const std::vector<std::string> names = {Text(SRG_TYPE_BACKGROUND) + "_A", Text(SRG_TYPE_TITLE) + "_B",
                                          Text(SRG_TYPE_DISPLAY) + "_C"};
  EXPECT_EQ(names, main);
  // The order list shows the same names as the main page plus the blank end entry, which gives a
  // place to move behind the last component.
  std::vector<std::string> withEnd = names;
  withEnd.push_back(" ");
  EXPECT_EQ(withEnd, order);
  EXPECT_EQ(Text(53624), tip);
}

TEST(ChartWizardEdit, MainPageStoresNegativeEdgesAsMinusOneAndKeySizeFive) {
  SRGraph target;
  target.AddComponent(new SRGraphBackground);
  SRGraphLegend* pLegendSeen = NULL;
  target.AddComponent(new SRGraphLegend);
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::string left, keySize;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             // The legend was added second, so it is index 1. Setting the
                             // selection of a combo sends no notification, so CBN_SELCHANGE has to
                             // follow before the fields are filled, or the page would still be
                             // showing the background.
                             HWND hCombo = PageControl(h, 0, 21776);
                             ::SendMessageA(hCombo, CB_SETCURSEL, 1, 0);  // the legend
                             ::SendMessageA(::GetParent(hCombo), WM_COMMAND, MAKEWPARAM(21776, CBN_SELCHANGE), (LPARAM)hCombo);
                             HWND hPage = ::GetParent(hCombo);
                             ::SetDlgItemTextA(hPage, 21723, "-7");
                             ::SetDlgItemTextA(hPage, 21774, "-4");
                             ::SendMessageA(h, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
                             // The fields are read again after Apply to see the corrected values:
                             // -7 for the left edge comes back as -1 and -4 for the key size as 5.
                             // The component must hold the same numbers as the fields.
                             char sz[32] = "";
                             ::GetDlgItemTextA(hPage, 21723, sz, sizeof sz);
                             left = sz;
                             ::GetDlgItemTextA(hPage, 21774, sz, sizeof sz);
                             keySize = sz;
                             // This points into the wizard's own chart. After DoModal it is merely
                             // compared with NULL, and the copied-back legend is looked up in the
                             // target instead.
                             pLegendSeen = dynamic_cast<SRGraphLegend*>(sheet.ComponentAt(1));
                             if (pLegendSeen != NULL) {
                               EXPECT_EQ(-1.0, pLegendSeen->GetRectObject()->m_dLeft);
                               EXPECT_EQ(5.0, pLegendSeen->GetKeySizeValue());
                             }
                             ::PostMessageA(h, WM_COMMAND, IDOK, 0);
                           }}});
  EXPECT_EQ(IDOK, sheet.DoModal());
  ASSERT_TRUE(pLegendSeen != NULL);
  EXPECT_EQ("-1", left);
  EXPECT_EQ("5", keySize);
  sheet.CopyBack(FALSE);
  SRGraphComponent* back = static_cast<SRGraphComponent*>(target.GetComponentList()->GetTail());
  // The edge has to survive the copy back as -1. The legend is the target's last component because
  // it was added last.
  EXPECT_EQ(-1.0, back->GetRectObject()->m_dLeft);
}

TEST(ChartWizardEdit, AdvancedPageMovesAddsAndDeletesButNeverTheEndEntry) {
  SRGraph target;
  target.AddComponent(new SRGraphBackground);
  target.AddComponent(new SRGraphTitle);
  target.AddComponent(new SRGraphDisplay);
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  BoxAnswers yes(IDYES);
  std::vector<std::string> kinds;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             // The order starts as background, title, display, end. Moving the
                             // first down gives title, background, display; deleting index 0
                             // leaves background, display; the new legend goes behind them and
                             // before the end entry.
                             HWND hOrder = PageControl(h, 3, 21814);
                             HWND hPage = ::GetParent(hOrder);
                             ::SendMessageA(hOrder, LB_SETCURSEL, 0, 0);  // the background one step down
                             ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(21816, BN_CLICKED), 0);
                             // The selection moves along with the component, so another press
                             // would move the same one further.
                             EXPECT_EQ(1, (int)::SendMessageA(hOrder, LB_GETCURSEL, 0, 0));
                             ::SendMessageA(hOrder, LB_SETCURSEL, 3, 0);  // the end entry: nothing to delete
                             ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(21791, BN_CLICKED), 0);
                             // Four entries are still there: the three components and the end
                             // entry, whose deletion is passed over without a question.
                             EXPECT_EQ(4, (int)::SendMessageA(hOrder, LB_GETCOUNT, 0, 0));
                             ::SendMessageA(hOrder, LB_SETCURSEL, 0, 0);  // the title: deleted
                             ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(21791, BN_CLICKED), 0);
                             ::SendDlgItemMessageA(hPage, 21788, CB_SETCURSEL, 3, 0);  // a legend: added before the end
                             ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(21787, BN_CLICKED), 0);
                             std::vector<std::string> order = ComboTexts(hOrder, true);
                             EXPECT_EQ(" ", order.back());
                             EXPECT_EQ(4u, order.size());
                             // The main page's combo has no end entry, so it shows three names
                             // where the order list shows four. The added legend is there too, so
                             // both pages follow the same change.
                             EXPECT_EQ(3u, ComboTexts(PageControl(h, 0, 21776)).size());
                             // Read inside the step, because this is the wizard's chart; the
                             // target is checked separately below.
                             kinds = Kinds(*sheet.GetChart());
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  EXPECT_EQ(1u, steps.Done());
  EXPECT_EQ((std::vector<std::string>{"SRGraphBackground", "SRGraphDisplay", "SRGraphLegend"}), kinds);
  // Three button presses could have asked, but the one on the end entry raises no question.
  EXPECT_EQ(2, yes.nAsked);  // the delete and the add
  EXPECT_EQ(3, target.GetComponentList()->GetCount());  // Cancel: the caller's chart untouched
}

TEST(ChartWizardEdit, CustomiseOnTheFinishPageShowsTheEditPages) {
  SRGraph target;
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  int nPages = 0;
  std::string caption;
  size_t nListed = 0;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             Click(h, IDC_SRG_WIZ_NEXT);
                             Click(h, IDC_SRG_WIZ_NEXT);
                             HWND hPage = (HWND)::SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0);
                             ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_SRG_WIZ_SHOW_ALL, BN_CLICKED), 0);
                             // The three steps have been replaced by the four edit pages at this
                             // point, within the same open sheet.
                             nPages = sheet.GetPageCount();
                             caption = Caption(h);
                             nListed = ComboTexts(PageControl(h, 0, 21776)).size();
                             EXPECT_TRUE(sheet.m_bPreviewEditing);
                             EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, IDC_SRG_WIZ_NEXT)));
                             ::PostMessageA(h, WM_COMMAND, IDOK, 0);
                           }}});
  // Once the edit pages are showing, OK is accepted, unlike on a step before the last, where it
  // ends in IDCANCEL.
  EXPECT_EQ(IDOK, sheet.DoModal());
  EXPECT_EQ(4, nPages);
  EXPECT_EQ(Text(IDS_SRG_WIZ_CAPTION_EDIT), caption);
  // The combo lists one name for each component that the steps put into the wizard's chart, so the
  // edit pages go on with that same chart.
  EXPECT_EQ(sheet.GetChart()->GetComponentList()->GetCount(), (int)nListed);
  EXPECT_GT(nListed, 0u);
}

TEST(ChartWizardEdit, GoldenMainPageOfADisplay) {
  SRGraph target;
  SRGraphDisplay* d = new SRGraphDisplay;
  d->SetMeasurement(SRGraphRect::UNIT_PERCENT);
  d->SetLogicalRect(5, 5, 95, 95);
  d->SetGraphKind(0x03, 0x02);
  target.AddComponent(d);
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  QvImage image;
  // The seed is set before DoModal so that numbers taken from rand() while the sheet opens are the
  // same in each run and the picture can be compared.
  srand(7);
  // The real pointer stays off the sheet: a tab under it is drawn hot.
  MoveCursorSettled(1200, 1000);
  // The redraw uses RDW_UPDATENOW, so the sheet and its children are painted before the call
  // returns and the picture is taken of a finished window.
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             ::RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                             QvDrawWindow(h, image, true);
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  // Stops here if the step did not run, since the image would then be empty and the comparison
  // would say nothing useful.
  ASSERT_EQ(1u, steps.Done());
  EXPECT_TRUE(QvMatchesGolden(image, QV_CHART_TEST_DATA "/wizard-edit-main.bmp"));
}

TEST(ChartWizardSteps, GoldenLayoutStep) {
  SRGraph target;
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  QvImage image;
  srand(7);  // the sample data
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             ::RedrawWindow(h, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                             QvDrawWindow(h, image, true);
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  ASSERT_EQ(1u, steps.Done());
  EXPECT_TRUE(QvMatchesGolden(image, QV_CHART_TEST_DATA "/wizard-layout-step.bmp"));
}

TEST(ChartWizardSteps, TheViewsWizardCommandTakesTheComponentsBackAfterOK) {
  // Runs the command once to the end and once cancelled, on a fresh view each time, so that
  // components in the view's chart can only come from a finished wizard.
  for (bool bFinish : {true, false}) {
    CFrameWnd* frame = new CFrameWnd;
    frame->Create(NULL, "chart view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 420, 340));
    SRGraphView* view = new SRGraphView;
    view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, AFX_IDW_PANE_FIRST, NULL);
    view->GetGraph()->SetValue(0, 0, 42.0, 0);
    SheetSteps steps(frame->m_hWnd, {{true, [&](HWND h) {
                                        if (!bFinish) {
                                          ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                                          return;
                                        }
                                        // Two clicks lead through the steps and the third closes
                                        // the sheet with OK.
                                        for (int k = 0; k < 3; k++) Click(h, IDC_SRG_WIZ_NEXT);
                                      }}});
    // The command opens the sheet as a modal one, so SendMessage returns after the sheet has
    // closed and the results can be checked right away.
    view->SendMessage(WM_COMMAND, ID_SRG_WIZARD);
    EXPECT_EQ(1u, steps.Done());
    EXPECT_EQ(bFinish, !view->GetGraph()->GetComponentList()->IsEmpty());
    EXPECT_EQ(42.0, view->GetGraph()->GetData(0, 0)->GetValue(0));  // the view's data stays its own
    // Destroying the frame destroys the view's window with it, and both MFC objects delete
    // themselves at that point, so no delete follows.
    frame->DestroyWindow();
  }
}

TEST(ChartWizardEdit, FillChoicesOfImagesWaitForANameOthersApplyAtOnce) {
  SRGraph target;
  SRGraphBackground* b = new SRGraphBackground;
  // The component starts with a name so that an empty name field later is a change made by the
  // page and not the state it opened with.
  b->SetImageName("old.bmp");
  target.AddComponent(b);
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  int nAfterImageChoice = -1, nAfterGradient = -1;
  std::string shownName;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             HWND hPage = ::GetParent(PageControl(h, 1, 21776));
                             // This is the wizard's copy of the background. The object b belongs
                             // to the target, which a cancelled sheet leaves alone, so checking b
                             // would show nothing.
                             SRGraphComponent* c = sheet.ComponentAt(0);
                             // CheckRadioButton sets the marks in the group but sends no
                             // notification, so the click has to be reported to the page as well.
                             auto choose = [&](int nID) {
                               ::CheckRadioButton(hPage, 21729, 21737, nID);
                               ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hPage, nID));
                             };
                             choose(21733);  // a named image: the name is emptied, nothing applied yet
                             nAfterImageChoice = SRGInteriorKind(*c->GetStyle());
                             // The buffer starts with "x", so an empty result shows that the field
                             // was read and held nothing.
                             char sz[64] = "x";
                             ::GetDlgItemTextA(hPage, 21739, sz, sizeof sz);
                             shownName = sz;
                             choose(21735);  // a gradient: applied at once
                             nAfterGradient = SRGInteriorKind(*c->GetStyle());
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  EXPECT_EQ(1u, steps.Done());
  EXPECT_EQ(1, nAfterImageChoice);  // the background's interior as it was
  EXPECT_EQ("", shownName);
  EXPECT_EQ(3, nAfterGradient);
}

// The sheet's hooks, recorded with what the list or combo they are given holds by then.
class HookedWizSheet : public SRGWizSheet {
public:
  using SRGWizSheet::SRGWizSheet;
  // Each entry is the hook's name and the count at the time of the call, such as "types listed
  // 49". The count proves that the list was filled before the hook was called.
  std::vector<std::string> calls;
  int nTypeCode = -1;

  void OnGraphTypesListed(CListBox* p) override { Record("types listed", p->GetCount()); }
  void OnLayoutsLoaded(std::vector<SRGLayout>& layouts) override { Record("layouts", (int)layouts.size()); }
  void OnGraphTypeChanged(SRGComboBox* p, int nCode) override {
    nTypeCode = nCode;
    // A count of -1 would mean that the hook was called without a combo, or with one whose window
    // does not exist.
    Record("type changed", p != NULL && p->m_hWnd != NULL ? p->GetCount() : -1);
  }
  void OnGraphTypeComboFilled(SRGComboBox* p) override { Record("type combo", p->GetCount()); }
  void OnKindListFilled(SRGComboBox* p) override { Record("kinds", p->GetCount()); }

private:
  void Record(const char* pszWhat, int n) { calls.push_back(std::string(pszWhat) + " " + std::to_string(n)); }
};

TEST(ChartWizardSteps, HooksFollowTheLayoutsAndTheGraphTypeList) {
  SRGraph target;
  HookedWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::vector<std::string> opened;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             // The calls made while the sheet opened are put aside and the record
                             // is emptied, so what follows belongs to the step change alone.
                             opened = sheet.calls;
                             sheet.calls.clear();
                             Click(h, IDC_SRG_WIZ_NEXT);  // the standard chart step fills its list
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  ASSERT_EQ(1u, steps.Done());
  // Comparing the whole vector shows that opening the wizard calls just one hook, once, with all
  // the layouts already loaded.
  EXPECT_EQ(std::vector<std::string>{"layouts " + std::to_string(sheet.GetLayouts().size())}, opened);
  EXPECT_GT(sheet.GetLayouts().size(), 0u);
  ASSERT_FALSE(sheet.calls.empty());
  // The list may be filled more than once, so the number of calls is left open; each call must
  // find all 49 types in place.
  for (const std::string& c : sheet.calls) EXPECT_EQ("types listed 49", c);
}

TEST(ChartWizardEdit, HooksFollowTheEditTablesAndTheFamilyCombo) {
  SRGraph target;
  target.AddComponent(new SRGraphDisplay);
  HookedWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::vector<std::string> opened, changed;
  int nFamilies = -1, nCodeSeen = -1;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             opened = sheet.calls;
                             sheet.calls.clear();
                             SRGComboBox& types = sheet.m_mainPage.m_graphType;
                             // The key is the type code in the high word, here 3 << 16 = 196608.
                             // Selecting an entry from code tells nobody, so the message to the
                             // sheet has to follow it.
                             types.SelectByKey(3 << 16);
                             ::SendMessageA(h, SRG_WM_WIZ_TYPE_CHANGED, 0, 0);
                             changed = sheet.calls;
                             // The count is kept because the families depend on the type. It is
                             // compared with what the hook saw and is needed again for the unknown
                             // type.
                             nFamilies = sheet.m_mainPage.m_family.GetCount();
                             nCodeSeen = sheet.nTypeCode;
                             // A type beyond 0 to 50 leaves the families but still calls the hook.
                             sheet.calls.clear();
                             // Type 60 has no families of its own, so the combo keeps its
                             // nFamilies entries. The hook still receives the code as given, 60 <<
                             // 16 = 3932160.
                             SRGTableEntry unknown = {60 << 16, "FAMILY_BAR", "?"};
                             sheet.FillFamilyCombo(&sheet.m_mainPage.m_family, &unknown);
                             EXPECT_EQ(std::vector<std::string>{"type changed " + std::to_string(nFamilies)},
                                       sheet.calls);
                             EXPECT_EQ(60 << 16, sheet.nTypeCode);
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  ASSERT_EQ(1u, steps.Done());
  // With components present the sheet opens on the edit pages, so the layouts hook is not called.
  // The combo here holds all 51 types, two more than the list of the standard chart step.
  EXPECT_EQ((std::vector<std::string>{"type combo 51", "kinds 5"}), opened);
  EXPECT_GT(nFamilies, 0);
  EXPECT_EQ(std::vector<std::string>{"type changed " + std::to_string(nFamilies)}, changed);
  EXPECT_EQ(3 << 16, nCodeSeen);
}

namespace {

// A group whose values live in a dynamic buffer, appended to a plain chart.
void AddDynamicGroup(SRGraph& chart) {
  SRGraphDataList* pGroup = new SRGraphDataList;
  SRGraphDynamicData* pBuffer = new SRGraphDynamicData;
  pBuffer->Allocate(10);
  pGroup->AddTail(pBuffer);
  pGroup->SetDynamic(1);
  // AddTail also has a form that takes a list and appends that list's elements one by one. The
  // cast picks the form that adds the group itself as a single element.
  chart.GetGroupList()->AddTail(static_cast<CObject*>(pGroup));
}

}  // namespace

// The whole chart travels into the wizard only when none of its data are dynamic; otherwise the
// wizard shows its sample data (4 groups) and gives back the components alone.
TEST(ChartWizardEdit, WholeCopyOnlyForChartsWithoutDynamicData) {
  struct Case {
    const char* pszName;
    // The chart is made by a function because its class differs from row to row and each run needs
    // a new one.
    std::function<SRGraph*()> make;
    int nGroupsInWizard;
  } cases[] = {
      {"plain data", [] { return new SRGraph; }, 1},
      {"a dynamic group",
       [] {
         SRGraph* g = new SRGraph;
         // Group 0 holds plain data and the group added next is dynamic, so this row shows that a
         // single dynamic group is enough to keep the whole chart from being copied.
         g->SetValue(0, 0, 7.0, 0);
         AddDynamicGroup(*g);
         return g;
       },
       4},
      {"a dynamic chart", [] { return new SRDynamicGraph; }, 4},
  };
  for (const Case& c : cases) {
    // Declared before the sheet, so the chart is deleted after the sheet that was given its
    // address.
    std::unique_ptr<SRGraph> target(c.make());
    const bool bPlainFirst = !target->IsDynamic();
    if (bPlainFirst) target->SetValue(0, 0, 7.0, 0);
    target->AddComponent(new SRGraphDisplay);
    // The count is taken before the wizard runs. If the four sample groups were copied back into a
    // chart with dynamic data, the count after CopyBack would differ.
    const int nGroups = target->GetGroupCount();
    // TRUE asks for the data to be copied as well as the components; the sheet still falls back to
    // components alone when it finds dynamic data.
    SRGWizSheet sheet(target.get(), "wizard", NULL, 0, 0, 0, TRUE);
    int nSeen = -1;
    SheetSteps steps(NULL, {{true, [&](HWND h) {
                               nSeen = sheet.GetChart()->GetGroupCount();
                               ::PostMessageA(h, WM_COMMAND, IDOK, 0);
                             }}});
    // The chart has a component, so the sheet opens on the edit pages, where OK is accepted at
    // once.
    EXPECT_EQ(IDOK, sheet.DoModal()) << c.pszName;
    EXPECT_EQ(c.nGroupsInWizard, nSeen) << c.pszName;
    sheet.CopyBack(TRUE);
    EXPECT_EQ(nGroups, target->GetGroupCount()) << c.pszName;
    if (bPlainFirst) {
      EXPECT_EQ(7.0, target->GetValue(0, 0)) << c.pszName;
    }
    EXPECT_EQ(1, target->GetComponentList()->GetCount()) << c.pszName;
  }
}

// Every tick of the title timer shows the next of the five texts after "Chart Wizard: "; the
// position runs on from one sheet to the next. Only edit mode runs the timer.
TEST(ChartWizardEdit, TitleTimerCyclesItsTextsAcrossSheets) {
  std::vector<std::string> texts;
  for (UINT n = IDS_SRG_WIZ_TITLE_TEXT1; n < IDS_SRG_WIZ_TITLE_TEXT1 + 5; n++)
    texts.push_back("Chart Wizard: " + Text(n));
  std::vector<std::string> captions;
  std::vector<bool> running;
  // Opens one sheet, sends it the given number of ticks and closes it again. The captions and the
  // timer states of all runs are gathered in the two vectors outside.
  auto run = [&](bool bComponents, int nTicks) {
    SRGraph target;
    if (bComponents) target.AddComponent(new SRGraphBackground);
    SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
    SheetSteps steps(NULL, {{true, [&](HWND h) {
                               for (int i = 0; i < nTicks; i++) {
                                 ::SendMessageA(h, WM_TIMER, 101, 0);
                                 captions.push_back(Caption(h));
                               }
                               const std::string before = Caption(h);
                               ::SendMessageA(h, WM_TIMER, 102, 0);  // another timer: no change
                               EXPECT_EQ(before, Caption(h));
                               // KillTimer succeeds only if the window has a timer with that id,
                               // so its answer tells whether the sheet had started one itself. The
                               // ticks above are sent by hand and would arrive either way.
                               running.push_back(::KillTimer(h, 101) != FALSE);
                               ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                             }}});
    sheet.DoModal();
  };
  // Four and three ticks give seven captions for five texts, so the run crosses from one sheet to
  // the next and also wraps around. The last sheet has no components and gets no tick.
  run(true, 4);
  run(true, 3);
  run(false, 0);
  ASSERT_EQ(7u, captions.size());
  // The position is shared by all sheets of the process, so its start depends on what ran before.
  // The first caption fixes the start, and the rest must follow from it.
  const size_t first = std::find(texts.begin(), texts.end(), captions[0]) - texts.begin();
  ASSERT_LT(first, texts.size()) << captions[0];
  // With a start of 2, for example, caption 3 has to be text (2 + 3) % 5 = 0.
  for (size_t i = 0; i < captions.size(); i++) EXPECT_EQ(texts[(first + i) % 5], captions[i]) << i;
  EXPECT_EQ((std::vector<bool>{true, true, false}), running);
}

// The sheet decides which pages may edit the chosen component: the font page never a
// background; a derived sheet may close the main page to a kind.
class TitleLockedWizSheet : public SRGWizSheet {
public:
  using SRGWizSheet::SRGWizSheet;
  BOOL IsMainPageEnabled(SRGraphComponent* c) override { return c->GetTypeCode() != SRG_TYPE_TITLE; }
};

TEST(ChartWizardEdit, PagesAreEnabledAsTheSheetDecidesForTheChosenComponent) {
  SRGraph target;
  target.AddComponent(new SRGraphBackground);
  target.AddComponent(new SRGraphTitle);
  TitleLockedWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  struct Seen {
    bool bMain, bFill, bFont;
    bool operator==(const Seen& o) const { return bMain == o.bMain && bFill == o.bFill && bFont == o.bFont; }
  };
  std::vector<Seen> seen;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             // The background is chosen again at the end to show that a page
                             // closed for one component opens again for the next.
                             for (int n : {0, 1, 0}) {
                               // Setting the index does not change the pages by itself; the
                               // message makes the sheet take up the component and decide anew
                               // which pages are enabled.
                               sheet.m_nCurrent = n;
                               ::SendMessageA(h, SRG_WM_WIZ_SELECT, 0, 0);
                               // The same control id is present on the first three pages, and its
                               // enabled state stands for the whole page. Asking also switches to
                               // that page.
                               auto on = [&](int nPage) {
                                 return ::IsWindowEnabled(PageControl(h, nPage, 21776)) != FALSE;
                               };
                               seen.push_back({on(0), on(1), on(2)});
                             }
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  ASSERT_EQ(1u, steps.Done());
  // The background closes the font page, and the title closes the main page through the override
  // above. The third row equals the first.
  EXPECT_TRUE((std::vector<Seen>{{true, true, false}, {false, true, true}, {true, true, false}}) == seen);
}

// A derived wizard makes the chart it works on; the caller's components are copied into it.
class DynamicWizSheet : public SRGWizSheet {
public:
  using SRGWizSheet::SRGWizSheet;
  // A virtual call from the base constructor would not reach this override, so the sheet has to
  // make its chart after construction.
  SRGraph* CreateChart() override { return new SRDynamicGraph; }
};

TEST(ChartWizardEdit, TheSheetsChartIsTheOneCreateChartMakes) {
  SRGraph target;
  target.AddComponent(new SRGraphTitle);
  DynamicWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  int nDynamic = -1;
  std::vector<std::string> kinds;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             // Read from the sheet's chart while it is open: a dynamic chart shows
                             // that the override was used, since the target is a plain SRGraph.
                             nDynamic = sheet.GetChart()->IsDynamic();
                             kinds = Kinds(*sheet.GetChart());
                             ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                           }}});
  sheet.DoModal();
  ASSERT_EQ(1u, steps.Done());
  EXPECT_EQ(1, nDynamic);
  EXPECT_EQ(std::vector<std::string>{"SRGraphTitle"}, kinds);
}
