// ChartTemplateOutputTests.cpp - template files written from a chart: the exact text of an
// empty chart, a full chart that reads back to the same components and text, and loads that
// replace the components only when the template is read whole.
#include <afxwin.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "SRGraph.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphTitle.h"

namespace {

// Runs without dialogs: malformed lines are counted and error reports swallowed, so a test can
// look at the outcome afterwards.
class OutputChart : public SRGraph {
public:
  int badLines = 0;
  // The comma expression counts the line first and then yields 0, so the reader gets the same
  // answer however many lines were bad.
  int OnTemplateLineError(LPCSTR) override { return ++badLines, 0; }
  void ShowError(LPCSTR) override {}
  int Count() { return (int)GetComponentList()->GetCount(); }
  // n must be less than Count(): FindIndex returns NULL past the end of the list, and GetAt needs
  // a valid position.
  SRGraphComponent* At(int n) {
    return static_cast<SRGraphComponent*>(GetComponentList()->GetAt(GetComponentList()->FindIndex(n)));
  }
  std::vector<int> Types() {
    std::vector<int> v;
    for (int i = 0; i < Count(); i++) v.push_back(At(i)->GetTypeCode());
    return v;
  }
};

// Binary mode keeps CR LF pairs as they are on disk, so line ends take part in the comparison. A
// file that cannot be opened gives an empty string.
std::string OutputFileText(const char* pszPath) {
  std::ifstream in(pszPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Message boxes of the template reader are answered without showing them.
struct OutputBoxes {
  OutputBoxes() {
    // The hook counts through the address of this object's count, so the object must stay where it
    // is while the hook is set. The lambda captures nothing, as the hook has to be a plain
    // function pointer.
    pfnOld = AfxSetPromptHook([](const AFX_PROMPT&, void* p) -> int { return ++*static_cast<int*>(p), IDOK; },
                              &count, &pPrev);
  }
  // Puts back the hook that was active before, so nested objects have to end in the reverse order
  // of their creation.
  ~OutputBoxes() { AfxSetPromptHook(pfnOld, pPrev); }
  int count = 0;
  AFX_PROMPT_HOOK pfnOld;
  void* pPrev = NULL;
};

// Twelve lines that make six components in the chart's list: the two labels belong to the block
// and the annotations to the label before them. "Costs" and "Kosten" are texts 1 and 2 of the same
// label.
const char kOutputFull[] =
    "background 0 0 100 100 0 0 1 0 250 240 230\n"
    "title 10 2 90 10 0 0 0 0 0 0 128 \"Arial\" 14 1 0\n"
    "legend 10 82 90 95 0 0 0 0 0 0 0 \"Arial\" 10 0 0 1 20.0 3 1\n"
    "data 10 12 90 80 0 0 0 0 0 0 0 \"Arial\" 10 0 0 2 3 0 0\n"
    "labelblock 0 0 100 100 0 0 0 0 0 0 0 \"Arial\" 10 0 0\n"
    "label 5 5 20 10 0 0 0 0 0 0 0 \"Arial\" 10 0 0\n"
    "annotation 1 Sales\n"
    "label 25 5 40 10 0 0 0 0 0 0 0 \"Arial\" 10 0 0\n"
    "annotation 1 Costs\n"
    "annotation 2 Kosten\n"
    "endblock\n"
    "datawatcher 10 12 90 80 0 0 0 0\n";

}  // namespace

TEST(ChartTemplateOutput, EmptyChartWritesHeaderAndEndMarkOnly) {
  OutputChart chart;
  chart.SaveTemplate("tpl-empty.sgt");
  EXPECT_EQ("//SRGraph template output system V1.0\r\n\r\n// End of template/n/n", OutputFileText("tpl-empty.sgt"));
  OutputChart back;  // the header and end mark are comments to the reader
  EXPECT_TRUE(back.ReplaceFromTemplate("tpl-empty.sgt"));
  EXPECT_EQ(0, back.Count());
  EXPECT_EQ(0, back.badLines);
}

TEST(ChartTemplateOutput, FullChartReadsBackToTheSameComponentsAndText) {
  OutputBoxes boxes;
  OutputChart chart;
  // The size leaves out the terminating zero of the array, which is not template text.
  ASSERT_TRUE(chart.ReadTemplateText(kOutputFull, sizeof(kOutputFull) - 1));
  ASSERT_EQ(0, chart.badLines);
  // The list keeps the order of the template lines, so the label block is at index 4; the checks
  // below rely on these positions.
  const std::vector<int> types = {SRG_TYPE_BACKGROUND, SRG_TYPE_TITLE,      SRG_TYPE_LEGEND,
                                  SRG_TYPE_DISPLAY,    SRG_TYPE_LABELBLOCK, SRG_TYPE_WATCHER};
  ASSERT_EQ(types, chart.Types());
  chart.SaveTemplate("tpl-full.sgt");
  const std::string first = OutputFileText("tpl-full.sgt");
  EXPECT_NE(std::string::npos, first.find("\r\nlabelblock "));
  EXPECT_NE(std::string::npos, first.find("\r\nendblock\r\n"));

  OutputChart back;
  ASSERT_TRUE(back.ReplaceFromTemplate("tpl-full.sgt"));
  EXPECT_EQ(0, back.badLines);
  EXPECT_EQ(types, back.Types());
  SRGraphLabelBlock* pBlock = dynamic_cast<SRGraphLabelBlock*>(back.At(4));
  ASSERT_TRUE(pBlock != NULL);
  ASSERT_EQ(2, pBlock->GetLabelCount());
  EXPECT_EQ(CString("Sales"), pBlock->GetLabel(0)->GetText(1));
  EXPECT_EQ(CString("Kosten"), pBlock->GetLabel(1)->GetText(2));
  EXPECT_EQ(14, static_cast<SRGraphTitle*>(back.At(1))->GetPointSize());
  EXPECT_EQ(90.0, back.At(1)->GetRectObject()->m_dRight);
  EXPECT_EQ(RGB(250, 240, 230), back.At(0)->GetStyle()->m_crColour1);
  back.SaveTemplate("tpl-full2.sgt");  // every setting written came back
  // Comparing the two texts covers settings that have no check of their own. A setting missing
  // from both texts would go unnoticed here, which is why the components are also checked
  // directly.
  EXPECT_EQ(first, OutputFileText("tpl-full2.sgt"));
  EXPECT_EQ(0, boxes.count);
}

TEST(ChartTemplateOutput, LoadReplacesComponentsOnlyWhenTheTemplateIsReadWhole) {
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded. Its first line is good and the second breaks off, so the load fails after
  // a component has already been read.
  std::ofstream("tpl-bad.sgt", std::ios::binary) << "background 0 0 100 100 0 0 0 0\ntitle 1 2\n";
  std::ofstream("tpl-good.sgt", std::ios::binary) << "title 10 2 90 10 0 0 0 0 0 0 0 \"Arial\" 14 1 0\n";
  struct Case {
    const char* pszFile;
    BOOL bRead;
  } cases[] = {{"tpl-bad.sgt", FALSE}, {"tpl-missing.sgt", FALSE}, {"tpl-good.sgt", TRUE}};
  for (const Case& c : cases) {
    OutputBoxes boxes;
    OutputChart chart;
    ASSERT_TRUE(chart.ReadTemplateText(kOutputFull, sizeof(kOutputFull) - 1));
    // Kept to compare identity: equal components rebuilt after a failed load would have other
    // addresses. After a successful load the pointer is not used again.
    SRGraphComponent* pFirst = chart.At(0);
    EXPECT_EQ(c.bRead, chart.ReplaceFromTemplate(c.pszFile)) << c.pszFile;
    if (c.bRead) {
      EXPECT_EQ(std::vector<int>{SRG_TYPE_TITLE}, chart.Types());
      EXPECT_EQ(0, boxes.count);
    } else {  // the chart is as it was, with its own objects
      EXPECT_EQ(6, chart.Count()) << c.pszFile;
      EXPECT_EQ(pFirst, chart.At(0)) << c.pszFile;
      EXPECT_EQ(&chart, chart.At(0)->GetGraph()) << c.pszFile;
    }
  }
}

// SaveTemplate lets the CFileException reach its caller. MFC exceptions are caught by pointer and
// have to be released with Delete.
TEST(ChartTemplateOutput, FileThatCannotBeCreatedRaisesTheFileException) {
  OutputChart chart;
  bool bRaised = false;
  try {
    chart.SaveTemplate("no-such-folder\\x.sgt");
  } catch (CFileException* e) {
    bRaised = true;
    e->Delete();
  }
  EXPECT_TRUE(bRaised);
}
