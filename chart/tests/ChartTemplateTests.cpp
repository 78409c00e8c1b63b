// ChartTemplateTests.cpp - chart templates: line ends, comments, keywords, label blocks and
// annotations, malformed and failing lines, editor files with CR LF and LF, and a resource
// that wins over a file of the same name.
#include <afxwin.h>

#include <fstream>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "SRGraph.h"
#include "SRGraphLabelBlock.h"

#ifndef QV_CHART_TEST_DATA
#error QV_CHART_TEST_DATA must name the data folder of the chart tests
#endif

namespace {

// A chart that records malformed lines and error reports; message boxes are counted.
class TemplateChart : public SRGraph {
public:
  std::vector<std::string> badLines, errors;
  int OnTemplateLineError(LPCSTR lpszLine) override {
    badLines.push_back(lpszLine);
    return 0;
  }
  void ShowError(LPCSTR lpszText) override { errors.push_back(lpszText); }
  int Count() { return (int)GetComponentList()->GetCount(); }
  SRGraphComponent* At(int n) { return static_cast<SRGraphComponent*>(GetComponentList()->GetAt(GetComponentList()->FindIndex(n))); }
  void Read(const std::string& text) { ReadTemplateText(text.data(), text.size()); }
};

struct TemplateBoxes {
  TemplateBoxes() {
    pfnOld = AfxSetPromptHook(
        [](const AFX_PROMPT& prompt, void* pContext) -> int {
          static_cast<TemplateBoxes*>(pContext)->types.push_back(prompt.nType);
          return IDOK;
        },
        this, &pPrev);
  }
  ~TemplateBoxes() { AfxSetPromptHook(pfnOld, pPrev); }
  std::vector<UINT> types;
  AFX_PROMPT_HOOK pfnOld;
  void* pPrev = NULL;
};

const char kTplLabel[] = "label 5 5 20 10 0 0 0 0 0 0 0 \"Arial\" 10 0 0";
const char kTplTitle[] = "title 10 2 90 10 0 0 0 0 0 0 0 \"Arial\" 14 1 0";
const char kTplBack[] = "background 0 0 100 100 0 0 0 0";

CString TplLabelText(SRGraphComponent* p, int nKey) {
  SRGraphLabel* pLabel = dynamic_cast<SRGraphLabel*>(p);
  return pLabel != NULL ? pLabel->GetText(nKey) : CString("(not a label)");
}

}  // namespace

TEST(ChartTemplate, StatementsCommentsAndMalformedLines) {
  struct Case {
    std::string text;
    int nComponents;
    const char* pszBadLine;  // the line OnTemplateLineError gets, or NULL
  } cases[] = {
      {"// only a comment\r\n\r\n// and another\n", 0, NULL},
      {"surface 1 2 3\n", 0, NULL},
      {std::string(kTplBack) + "\nrect 1 2 3 4\n" + kTplBack + "\n", 1, "rect 1 2 3 4"},
      {"font \"Arial\"\n", 0, "font \"Arial\""},
      {"Background 0 0 1 1 0 0 0 0\n", 0, "Background 0 0 1 1 0 0 0 0"},
      {"   \n", 0, "   "},
      {std::string(kTplTitle) + "\nannotation 1 Sales\n", 1, "annotation 1 Sales"},  // not after a label
      {"labelblock 0 0 1 1 0 0 0 0 0 0 0 \"Arial\" 10 0 0\nendblock\nannotation 1 Sales\n", 1, "annotation 1 Sales"},
      {std::string(kTplLabel) + "\nannotation one Sales\n", 1, "annotation one Sales"},
      {std::string(kTplBack) + "\n" + kTplBack + std::string(260, ' ') + "\n", 1, NULL},  // long: malformed whole
  };
  for (const Case& c : cases) {
    TemplateChart chart;
    chart.Read(c.text);
    EXPECT_EQ(c.nComponents, chart.Count()) << c.text;
    if (c.pszBadLine == NULL && c.text.size() < 300) {
      EXPECT_TRUE(chart.badLines.empty()) << c.text;
    } else {
      ASSERT_EQ(1u, chart.badLines.size()) << c.text;
      if (c.pszBadLine != NULL) {
        EXPECT_EQ(c.pszBadLine, chart.badLines[0]);
      }
    }
    EXPECT_TRUE(chart.errors.empty()) << c.text;
  }
}

TEST(ChartTemplate, LabelBlocksAnnotationsAndLineEnds) {
  for (const char* pszEnd : {"\r\n", "\n", "\r"}) {
    const std::string e = pszEnd;
    TemplateChart chart;
    chart.Read("labelblock 0 0 100 100 0 0 0 0 0 0 0 \"Arial\" 10 0 0" + e + kTplLabel + e + "annotation 1 Sales" + e +
               kTplLabel + e + "endblock" + e + kTplLabel + e + "annotation 2 \t Plan");  // no end: keeps its last character
    ASSERT_EQ(2, chart.Count()) << (int)e.size();
    SRGraphLabelBlock* pBlock = dynamic_cast<SRGraphLabelBlock*>(chart.At(0));
    ASSERT_TRUE(pBlock != NULL);
    ASSERT_EQ(2, pBlock->GetLabelCount());
    EXPECT_EQ(CString("Sales"), pBlock->GetLabel(0)->GetText(1));  // a label in a block takes it
    EXPECT_EQ(CString("Plan"), TplLabelText(chart.At(1), 2));
    EXPECT_TRUE(chart.badLines.empty());
  }
}

TEST(ChartTemplate, FailingLineKeepsEarlierComponents) {
  TemplateBoxes boxes;
  TemplateChart chart;
  chart.Read(std::string(kTplBack) + "\ntitle 1 2\n" + kTplBack + "\n");
  EXPECT_EQ(1, chart.Count());
  ASSERT_EQ(1u, chart.errors.size());
  EXPECT_EQ("title 1 2", chart.errors[0]);
  ASSERT_EQ(1u, boxes.types.size());  // the exception's own message first
  EXPECT_EQ((UINT)MB_ICONEXCLAMATION, boxes.types[0] & MB_ICONMASK);
}

TEST(ChartTemplate, EditorFilesResourcesAndMissingFiles) {
  for (const char* pszName : {"/templates/chart-crlf.sgt", "/templates/chart-lf.sgt"}) {
    TemplateChart chart;
    chart.LoadTemplate((std::string(QV_CHART_TEST_DATA) + pszName).c_str());
    EXPECT_EQ(8, chart.Count()) << pszName;  // every component line but the two in the block
    EXPECT_TRUE(chart.badLines.empty()) << pszName;
    EXPECT_TRUE(chart.errors.empty()) << pszName;
    SRGraphLabelBlock* pBlock = dynamic_cast<SRGraphLabelBlock*>(chart.At(4));
    ASSERT_TRUE(pBlock != NULL) << pszName;
    EXPECT_EQ(CString("Costs"), pBlock->GetLabel(1)->GetText(1));
    EXPECT_EQ(CString("Plan"), TplLabelText(chart.At(5), 1));
  }
  {  // a file of the resource's name with three components: the resource's one wins
    std::ofstream("QVCHARTTPL", std::ios::binary) << kTplBack << "\n" << kTplBack << "\n" << kTplBack << "\n";
    TemplateChart chart;
    chart.LoadTemplate("QVCHARTTPL");
    EXPECT_EQ(1, chart.Count());
    ::DeleteFileA("QVCHARTTPL");
  }
  {  // a missing file: message 21602 with the stop icon
    TemplateBoxes boxes;
    TemplateChart chart;
    chart.LoadTemplate("no-such-template.sgt");
    EXPECT_EQ(0, chart.Count());
    ASSERT_EQ(1u, boxes.types.size());
    EXPECT_EQ((UINT)MB_ICONSTOP, boxes.types[0] & MB_ICONMASK);
  }
}
