// The host a bucket view asks the program through: a view answers through its program host
// until a test gives its own, and a stock or subcontract view's extended host is its bucket
// host too; giving no host gives the program's back. Each view writes its update lines,
// named after its class, to its own log through the host.
#include <gtest/gtest.h>

#include <memory>

#include "BucketHostFixture.h"
#include "CQHint.h"
#include "CQItemGanttV.h"
#include "CQResLoadV.h"
#include "CQStockFlowV.h"
#include "CQStockV.h"
#include "CQSubconEvalV.h"
#include "QVGridStart.h"

namespace {

class BucketViewHost : public ::testing::Test {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
};

// The host a view asks after each SetHost: its program host (no document: no source), the
// test's host (its parameters and trace), and the program's again.
template <class V>
void CheckHostSwaps(V& v, buckettest::Host& host) {
  IQVBucketViewHost* pProgram = &v.Host();
  QVResGanttSource src;
  EXPECT_FALSE(pProgram->GetSource(src)) << "the program's host of a view without a document";
  v.SetHost(&host);
  EXPECT_EQ(static_cast<IQVBucketViewHost*>(&host), &v.Host());
  host.params["GT_TEST"] = "7";
  CString str;
  EXPECT_TRUE(v.Host().ReadParamText("GT_TEST", str));
  EXPECT_STREQ("7", str);
  v.Host().TraceLine("line");
  EXPECT_EQ(std::vector<std::string>{"line"}, host.log);
  v.SetHost(nullptr);
  EXPECT_EQ(pProgram, &v.Host());
}

TEST_F(BucketViewHost, AViewAsksTheHostItIsGivenAndElseTheProgramsOwn) {
  buckettest::Host itemHost, flowHost, subconHost;
  CQItemGanttV item;
  CheckHostSwaps(item, itemHost);
  CQStockFlowV flow;
  CheckHostSwaps(flow, flowHost);
  CQSubconEvalV subcon;
  CheckHostSwaps(subcon, subconHost);
}

// A stock view refreshed without a window reads the stock source of the host it was given.
TEST_F(BucketViewHost, TheStockSourceComesFromTheGivenHost) {
  buckettest::Host host;
  int nReads = 0;
  host.stockSource = [&nReads](QVStockSource&) { return ++nReads, FALSE; };
  CQStockFlowV flow;
  flow.SetHost(&host);
  flow.Refresh(FALSE, TRUE);
  EXPECT_EQ(1, nReads);
  EXPECT_TRUE(flow.Model().CheckInvariants());
  flow.SetHost(nullptr);
  flow.Refresh(FALSE, TRUE);
  EXPECT_EQ(1, nReads) << "the program's host again";
}

// A view of class V without a window that asks the host h.
template <class V>
std::unique_ptr<CQBucketGanttView> MakeWithHost(buckettest::Host& h) {
  std::unique_ptr<V> p(new V);
  p->SetHost(&h);
  return std::unique_ptr<CQBucketGanttView>(p.release());
}

// The update lines around a close query: the item Gantt, the load graph and the subcontract
// graph write them to the trace, the two stock views to the day log; each answers the query
// that names it.
TEST_F(BucketViewHost, EachViewWritesItsUpdateLinesToItsOwnLog) {
  const struct {
    std::unique_ptr<CQBucketGanttView> (*make)(buckettest::Host&);
    const char* pszLines;  // the prefix of both lines
  } views[] = {
      {MakeWithHost<CQItemGanttV>, "CQItemGanttV"},
      {MakeWithHost<CQResLoadV>, "CQResLoadV"},
      {MakeWithHost<CQSubconEvalV>, "CQSubconEvalV"},
      {MakeWithHost<CQStockV>, "day log: CQStockV"},
      {MakeWithHost<CQStockFlowV>, "day log: CQStockFlowV"},
  };
  for (const auto& c : views) {
    buckettest::Host host;
    std::unique_ptr<CQBucketGanttView> v = c.make(host);
    CQHint hint;
    hint.kind = HINT_QUERY_CLOSE;
    hint.target = v.get();
    v->OnUpdate(NULL, QV_HINT_NUMBER, &hint);
    EXPECT_EQ(1, hint.answer) << c.pszLines;
    const std::vector<std::string> expected = {std::string(c.pszLines) + "::OnUpdate 1",
                                               std::string(c.pszLines) + "::OnUpdate End"};
    EXPECT_EQ(expected, host.log);
    EXPECT_TRUE(v->CheckInvariants()) << c.pszLines;
  }
}

}  // namespace
