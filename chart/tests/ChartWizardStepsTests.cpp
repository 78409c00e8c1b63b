// ChartWizardStepsTests.cpp - the chart wizard run for real: the three steps driven by its
// buttons (a timer inside the sheet's modal loop acts on it), the layout page's paging and the
// layouts it applies, the standard graph type, OK before the end, the copy back, a chart with
// components (whose edit pages are not available), and a picture of the layout step.
#include <afxext.h>

#include <string>
#include <vector>

#include "ChartEditHost.h"
#include "ChartTestSupport.h"
#include "QvTestImage.h"
#include "SRGWizRes.h"
#include "SRGWizSheet.h"
#include "SRGWizView.h"
#include "SRGraphDisplay.h"
#include "SRGraphTitle.h"

namespace {

void Click(HWND hSheet, int nID) { ::SendMessageA(hSheet, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }

std::string Caption(HWND h) {
  char sz[256] = "";
  ::GetWindowTextA(h, sz, sizeof sz);
  return sz;
}

std::string Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return (LPCSTR)s;
}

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
  HWND hList = ::GetDlgItem(hPage, IDC_SRG_WIZ_GRAPH_TYPES);
  const int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++)
    if ((int)::SendMessageA(hList, LB_GETITEMDATA, i, 0) == (nType << 16)) ::SendMessageA(hList, LB_SETCURSEL, i, 0);
  ::SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_SRG_WIZ_GRAPH_TYPES, LBN_SELCHANGE), (LPARAM)hList);
}

}  // namespace

TEST(ChartWizardSteps, ThreeStepsThenOKAndTheComponentsComeBack) {
  SRGraph target;
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  std::vector<std::string> captions;
  int nListed = -1, nShownType = -1;
  bool bBackShownOnStandard = false;
  SheetSteps steps(NULL, {{true, [&](HWND h) {
                             captions.push_back(Caption(h));
                             Click(h, IDC_SRG_WIZ_NEXT);  // to the standard chart step
                             captions.push_back(Caption(h));
                             bBackShownOnStandard = ::IsWindowVisible(::GetDlgItem(h, IDC_SRG_WIZ_BACK)) != FALSE;
                             HWND hPage = (HWND)::SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0);
                             nListed = (int)::SendDlgItemMessageA(hPage, IDC_SRG_WIZ_GRAPH_TYPES, LB_GETCOUNT, 0, 0);
                             ChooseType(h, 0x03);
                             SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(sheet.GetChart()->FindComponent(0, SRG_TYPE_DISPLAY));
                             nShownType = d != NULL ? d->GetGraphType() : -1;
                             Click(h, IDC_SRG_WIZ_NEXT);  // to the finish step
                             captions.push_back(Caption(h));
                             Click(h, IDC_SRG_WIZ_NEXT);  // done
                           }}});
  ASSERT_EQ(IDOK, sheet.DoModal());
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
  EXPECT_EQ(0, target.GetGroupCount());
  SRGDisplayBase* d = dynamic_cast<SRGDisplayBase*>(target.FindComponent(0, SRG_TYPE_DISPLAY));
  ASSERT_TRUE(d != NULL);
  EXPECT_EQ(0x03, d->GetGraphType());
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
                             EXPECT_EQ(&sheet.GetLayoutPage(), sheet.GetActivePage());
                             ::PostMessageA(h, WM_COMMAND, IDOK, 0);  // Enter on the layout step
                           }}});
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
                             SRGLayout one = layouts[0];
                             layouts.assign(8, one);
                             layouts[7] = {SRGLayoutEntry{"Background", 3, 0, 0, 5, 0, 0, 100, 100},
                                           SRGLayoutEntry{"Display", 3, 1, 0, 0, 10, 10, 90, 90}};
                             sheet.m_nFirstLayout = 0;
                             page.ShowLayouts();
                             auto shown = [&] {
                               int n = 0;
                               for (int k = 0; k < CLayoutPage::kPreviews; k++) n += page.m_previews[k].IsWindowVisible() ? 1 : 0;
                               return n;
                             };
                             EXPECT_EQ(6, shown());
                             EXPECT_FALSE(page.GetDlgItem(IDC_SRG_WIZ_PREV_SIX)->IsWindowEnabled());
                             EXPECT_TRUE(page.GetDlgItem(IDC_SRG_WIZ_NEXT_SIX)->IsWindowEnabled());
                             Click((HWND)page.m_hWnd, IDC_SRG_WIZ_NEXT_SIX);
                             EXPECT_EQ(6, sheet.m_nFirstLayout);
                             EXPECT_EQ(2, shown());
                             EXPECT_TRUE(page.GetDlgItem(IDC_SRG_WIZ_PREV_SIX)->IsWindowEnabled());
                             EXPECT_FALSE(page.GetDlgItem(IDC_SRG_WIZ_NEXT_SIX)->IsWindowEnabled());
                             // A click on the second preview applies layout 7.
                             ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SRG_WIZ_PREVIEW1 + 1, STN_CLICKED),
                                            (LPARAM)page.m_previews[1].m_hWnd);
                             EXPECT_EQ((std::vector<std::string>{"SRGraphBackground", "SRGraphDisplay"}), Kinds(*sheet.GetChart()));
                             SRGraphComponent* b = static_cast<SRGraphComponent*>(sheet.GetChart()->GetComponentList()->GetHead());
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

TEST(ChartWizardSteps, AChartWithComponentsSaysTheEditPagesAreNotAvailable) {
  SRGraph target;
  target.AddComponent(new SRGraphTitle);
  SRGWizSheet sheet(&target, "wizard", NULL, 0, 0, 0, FALSE);
  int nBoxes = 0;
  void* pPrev = NULL;
  AFX_PROMPT_HOOK pfnOld = AfxSetPromptHook(
      [](const AFX_PROMPT& prompt, void* pContext) -> int {
        if (prompt.nKind != AFX_PROMPT_DIALOG) ++*static_cast<int*>(pContext);
        return prompt.nKind == AFX_PROMPT_DIALOG ? AFX_PROMPT_DEFAULT : IDOK;
      },
      &nBoxes, &pPrev);
  EXPECT_EQ(IDCANCEL, sheet.DoModal());
  AfxSetPromptHook(pfnOld, pPrev);
  EXPECT_EQ(1, nBoxes);
  EXPECT_EQ(1, target.GetComponentList()->GetCount());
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
