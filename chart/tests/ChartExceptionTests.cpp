// ChartExceptionTests.cpp - chart exception codes, their message ids and texts.
#include "ChartTestSupport.h"

// Codes 0 to 23 each have an id of their own, while 24 and the out-of-range -1 share 53517, which
// is also the id of an exception made without a code. Loading each string shows that the resource
// is really there.
TEST(ChartException, CodesMapToTheirMessageIds) {
  const struct {
    int nCode;
    UINT nID;
  } cases[] = {{0, 53512},  {1, 53560},  {2, 53561},  {3, 53562},  {4, 53563},  {5, 53564},  {6, 53513},
               {7, 53524},  {8, 53565},  {9, 53566},  {10, 53567}, {11, 53511}, {12, 53568}, {13, 53569},
               {14, 53570}, {15, 53514}, {16, 53515}, {17, 53516}, {18, 53519}, {19, 53520}, {20, 53518},
               {21, 53521}, {22, 53522}, {23, 53523}, {24, 53517}, {-1, 53517}};
  for (const auto& c : cases) {
    SRGraphException e(c.nCode);
    EXPECT_EQ(c.nID, e.GetMessageId()) << "code " << c.nCode;
    CString s;
    EXPECT_TRUE(s.LoadString(c.nID)) << "string " << c.nID;
  }
  EXPECT_EQ(53517u, SRGraphException().GetDefaultMessageId());
  // These strings belong to no code in the table, so their presence is checked separately.
  for (UINT nID : {53571u, 21604u, 21605u, 21606u}) {
    CString s;
    EXPECT_TRUE(s.LoadString(nID)) << "string " << nID;
  }
}

TEST(ChartException, ErrorMessageFillsHelpIdAndTruncatesWithoutSplittingCharacters) {
  SRGraphException e(3);
  CString strFull;
  ASSERT_TRUE(strFull.LoadString(53562));
  char sz[256];
  // A value that is no message id, so the check below proves that the call wrote it.
  UINT nHelp = 99;
  ASSERT_TRUE(e.GetErrorMessage(sz, sizeof sz, &nHelp));
  EXPECT_STREQ(strFull, sz);
  EXPECT_EQ(53562u, nHelp);

  // Ten bytes hold at most nine and the terminator; a double-byte character is never cut.
  char small[10];
  memset(small, 'x', sizeof small);
  ASSERT_TRUE(e.GetErrorMessage(small, sizeof small, NULL));
  size_t n = strlen(small);
  EXPECT_LE(n, 9u);
  // Nine bytes are copied, or eight when the ninth would be a lead byte without its trail.
  EXPECT_GE(n, 8u);
  EXPECT_EQ(0, strncmp(strFull, small, n));
  size_t i = 0;
  while (i < n) i += IsDBCSLeadByteEx(932, (BYTE)small[i]) ? 2 : 1;
  // Stepping over whole characters lands exactly on n; a cut character would make i end at n + 1.
  EXPECT_EQ(n, i) << "a lead byte without its trail byte";
  // "X-Yグラフ..." ends a character at byte nine: nine bytes are copied.
  SRGraphException xy(23);
  ASSERT_TRUE(xy.GetErrorMessage(small, sizeof small, NULL));
  CString strXY;
  strXY.LoadString(53523);
  // "X-Y" takes three bytes and the three kana two each: 3 + 3 * 2 = 9.
  EXPECT_EQ(CString(strXY.Left(9)), CString(small));
}

TEST(ChartException, CodeZeroAndMissingBufferGiveNoMessage) {
  SRGraphException e(0);
  char sz[64] = "old";
  UINT nHelp = 7;
  EXPECT_FALSE(e.GetErrorMessage(sz, sizeof sz, &nHelp));
  EXPECT_STREQ("", sz);
  EXPECT_EQ(0u, nHelp);
  // Code 3 does have a message, so the failure comes from the missing buffer.
  EXPECT_FALSE(SRGraphException(3).GetErrorMessage(NULL, 10, &nHelp));
}

TEST(ChartException, RaiseThrowsAHeapExceptionAndReportShowsTheMessage) {
  EXPECT_EQ(13, ChartCode([] { RaiseChartException(13); }));
  // Must exist before ReportMessage, since it answers the message box.
  CPromptScript script(IDOK);
  SRGraphException e(19);
  e.ReportMessage();
  ASSERT_EQ(1, script.GetCount());
  CString strText;
  strText.LoadString(53520);
  EXPECT_EQ(strText, script.GetText(0));
  // The icon values share bits (0x30 contains 0x10 and 0x20), so the masked result is compared
  // with the whole value; a test for non-zero would accept other icons.
  EXPECT_TRUE((script.GetRecord(0).nType & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION);
}
