// ChartWizSheetTests.cpp - the wizard's operations on its chart: name suffixes and unique
// names, graph types with their questions and the arrow tags of blocks of four groups,
// moving components, and copying components between charts.
#include <afx.h>

#include <string>

#include "ChartTestSupport.h"
#include "SRGWizSheet.h"
#include "SRGraphDisplay.h"
#include "SRGraphTitle.h"

namespace {

// Answers every question with one button and counts them.
struct Answering {
  // The hook gets this object's address as its context, so the object has to stay in place until
  // its destructor has put the earlier hook back.
  explicit Answering(int nAnswer) : m_nAnswer(nAnswer) {
    // The call returns the hook that was set before and hands out its context through m_pPrev; the
    // destructor needs both.
    m_pfnOld = AfxSetPromptHook(
        [](const AFX_PROMPT&, void* p) -> int {
          Answering* self = static_cast<Answering*>(p);
          self->m_nAsked++;
          return self->m_nAnswer;
        },
        this, &m_pPrev);
  }
  ~Answering() { AfxSetPromptHook(m_pfnOld, m_pPrev); }
  int m_nAnswer;
  int m_nAsked = 0;
  AFX_PROMPT_HOOK m_pfnOld;
  void* m_pPrev = NULL;
};

void FillGroups(SRGraph* g, int nGroups) {
  for (int grp = 0; grp < nGroups; grp++)
    for (int i = 0; i < 3; i++) g->SetValue(i, grp, 1.0 + i, 0);
}

}  // namespace

TEST(ChartWizSheet, SuffixesRunAThroughZThenGrowAtTheFront) {
  SRGWizSheet sheet;
  std::string seq;
  // Call 26 gives Z, call 27 AZ and call 28 BZ: the front letter starts again at A while the Z
  // stays behind it.
  for (int k = 0; k < 28; k++) seq += std::string((LPCSTR)sheet.NextSuffix()) + ",";
  EXPECT_EQ("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z,AZ,BZ,", seq);
}

TEST(ChartWizSheet, UnnamedAndTakenNamesGetTheNextSuffix) {
  SRGWizSheet sheet;
  SRGraphTitle a, b, c;
  CString sa, sb, sc = "Main";
  CString kind;
  kind.LoadString(SRG_TYPE_TITLE);
  sheet.m_entries.push_back(sheet.GetComponentName(&a, sa));
  sheet.m_entries.push_back(sheet.GetComponentName(&b, sb));
  EXPECT_EQ(kind + "_A", sheet.m_entries[0]);
  EXPECT_EQ(kind + "_B", sheet.m_entries[1]);
  EXPECT_EQ(kind + "_B", sb);
  EXPECT_EQ(CString("Main"), sheet.GetComponentName(&c, sc));
  sheet.m_entries.push_back("Main");
  // The blank at the end does not make this a new name: it counts as the taken "Main", yet stays
  // in the result. The suffix is C because A and B went to the two unnamed titles, while the free
  // name "Main" used none.
  CString again = "Main ";
  EXPECT_EQ(CString("Main _C"), sheet.GetComponentName(&c, again));
}

TEST(ChartWizSheet, ArrowTypesTagWholeBlocksOfFourGroups) {
  struct Case {
    int nGroups, nType;
    // Only full blocks count: 9 groups hold two blocks, so groups 0 to 7 are tagged and group 8 is
    // not, while 3 groups hold no block. Type 12 tags nothing even with 9 groups.
    int nTaggedGroups;
  } cases[] = {{9, 45, 8}, {3, 45, 0}, {4, 43, 4}, {8, 44, 8}, {9, 12, 0}};
  for (const Case& k : cases) {
    SRGWizSheet sheet;
    SRGraphDisplay* d = new SRGraphDisplay;
    sheet.AddComponentEntry(d, "d");
    FillGroups(sheet.GetChart(), k.nGroups);
    EXPECT_EQ(k.nType, sheet.ApplyGraphType(d, k.nType));
    EXPECT_EQ(k.nType, d->GetGraphType());
    for (int grp = 0; grp < k.nGroups; grp++)
      for (int i = 0; i < 3; i++)
        EXPECT_STREQ(grp < k.nTaggedGroups ? "TAILA|ARROWA" : "",
                     sheet.GetChart()->GetData(i, grp)->GetStyle()->m_strTag)
            << k.nGroups << " groups, type " << k.nType << ", group " << grp;
  }
}

TEST(ChartWizSheet, QuestionedTypesFallBackTo36WhenDeclined) {
  struct Case {
    // Coming from type 1, the types 28, 29 and 46 each raise one question, and IDNO turns the
    // choice into 36. Going from 28 to 46, or from 29 to itself, raises none, so the IDNO of those
    // rows is not used and the wanted type stands.
    int nOld, nType, nAnswer, nWant, nAsked;
  } cases[] = {{1, 28, IDNO, 36, 1},  {1, 28, IDYES, 28, 1}, {1, 46, IDNO, 36, 1},
               {28, 46, IDNO, 46, 0}, {1, 29, IDNO, 36, 1},  {29, 29, IDNO, 29, 0}};
  for (const Case& k : cases) {
    SRGWizSheet sheet;
    SRGraphDisplay* d = new SRGraphDisplay;
    sheet.AddComponentEntry(d, "d");
    d->SetGraphKind(k.nOld, 1);
    Answering answer(k.nAnswer);
    EXPECT_EQ(k.nWant, sheet.ApplyGraphType(d, k.nType));
    EXPECT_EQ(k.nWant, d->GetGraphType());
    EXPECT_EQ(k.nAsked, answer.m_nAsked);
  }
}

TEST(ChartWizSheet, UnknownTypesAndFamiliesChangeNothing) {
  SRGWizSheet sheet;
  SRGraphDisplay* d = new SRGraphDisplay;
  sheet.AddComponentEntry(d, "d");
  d->SetGraphKind(3, 2);
  // Type 51 and family 28 are refused, and the display keeps the 3 and 2 it had. Family 27 is
  // still taken below.
  EXPECT_EQ(-1, sheet.ApplyGraphType(d, 51));
  EXPECT_FALSE(sheet.ApplyGraphFamily(d, 28));
  EXPECT_EQ(3, d->GetGraphType());
  EXPECT_EQ(2, d->GetGraphFamily());
  EXPECT_TRUE(sheet.ApplyGraphFamily(d, 27));
  EXPECT_EQ(27, d->GetGraphFamily());
}

TEST(ChartWizSheet, MoveComponentToTheEndEntryAppends) {
  struct Case {
    // The target is the entry to insert before, counted while the moved one is still in the list.
    // So 0 to 2 puts a before c and gives "bac", and 3, one past the last entry, appends. A target
    // of 5 is out of range and changes nothing.
    int from, to;
    const char* want;
  } cases[] = {{0, 3, "bca"}, {2, 0, "cab"}, {0, 2, "bac"}, {1, 1, "abc"}, {0, 5, "abc"}};
  for (const Case& k : cases) {
    SRGWizSheet sheet;
    SRGraphComponent* made[3] = {new SRGraphBackground, new SRGraphTitle, new SRGraphDisplay};
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; i++) sheet.AddComponentEntry(made[i], names[i]);
    sheet.MoveComponent(k.from, k.to);
    // One string is read from the chart's components, the other from the sheet's names. A move has
    // to change both lists alike, since they are matched by position.
    std::string order, entries;
    CObList* p = sheet.GetChart()->GetComponentList();
    for (POSITION pos = p->GetHeadPosition(); pos != NULL;) {
      CObject* o = p->GetNext(pos);
      for (int i = 0; i < 3; i++)
        if (o == made[i]) order += names[i];
    }
    for (const CString& e : sheet.m_entries) entries += (LPCSTR)e;
    EXPECT_EQ(k.want, order) << k.from << "->" << k.to;
    EXPECT_EQ(k.want, entries) << k.from << "->" << k.to;
  }
}

TEST(ChartWizSheet, CopyingComponentsReplacesTheTargetsAndKeepsItsData) {
  SRGraph source, target;
  source.AddComponent(new SRGraphBackground);
  SRGraphDisplay* d = new SRGraphDisplay;
  d->SetGraphKind(12, 3);
  source.AddComponent(d);
  target.AddComponent(new SRGraphTitle);
  target.SetValue(0, 0, 7.0, 0);
  // With FALSE only the components travel: the target's title gives way to the two copies, while
  // its own value 7.0 stays.
  SRGWizSheet::CopyChart(&source, &target, FALSE);
  CObList* p = target.GetComponentList();
  ASSERT_EQ(2, (int)p->GetCount());
  EXPECT_TRUE(p->GetHead()->IsKindOf(RUNTIME_CLASS(SRGraphBackground)));
  SRGraphDisplay* copied = static_cast<SRGraphDisplay*>(p->GetTail());
  EXPECT_EQ(12, copied->GetGraphType());
  EXPECT_EQ(3, copied->GetGraphFamily());
  EXPECT_EQ(&target, copied->GetGraph());
  EXPECT_EQ(7.0, target.GetValue(0, 0));
}

TEST(ChartWizSheet, StandardTypeSetsTheFirstDisplayAndItsTags) {
  {  // no data display: the choice is only kept for the next layout
    SRGWizSheet sheet;
    sheet.SetStandardType(3);
    EXPECT_EQ(3, sheet.GetStandardType());
  }
  SRGWizSheet sheet;
  SRGraphDisplay* d = new SRGraphDisplay;
  sheet.GetChart()->AddComponent(d);
  FillGroups(sheet.GetChart(), 4);
  sheet.SetStandardType(45);
  EXPECT_EQ(45, d->GetGraphType());
  EXPECT_EQ(1, SRGGraphFamily(*d->GetStyle()));
  // Group 3 is the last of the single block made by groups 0 to 3, so its tag shows that the block
  // was tagged to its end.
  EXPECT_EQ(std::string("TAILA|ARROWA"), (LPCSTR)sheet.GetChart()->GetData(0, 3)->GetStyle()->m_strTag);
  sheet.SetStandardType(3);  // any other type clears every tag
  EXPECT_EQ(std::string(""), (LPCSTR)sheet.GetChart()->GetData(0, 3)->GetStyle()->m_strTag);
}
