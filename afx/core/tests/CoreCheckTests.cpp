// Tests of the invariant checks: QV_CHECK answers its condition, reports a false one once with
// the condition as written, its file and line to the installed handler, and recorders nest.
#include <afx.h>
#include <gtest/gtest.h>

#include <string>

#include "AfxCheck.h"

namespace {

struct CheckSeen {
  int nCalls = 0;
  std::string strCondition;
  int nLine = 0;
};

// The condition is copied into a std::string, so the test can compare it after the handler has
// returned.
void CountingHandler(LPCSTR lpszCondition, LPCSTR, int nLine, void* pContext) {
  CheckSeen* p = static_cast<CheckSeen*>(pContext);
  ++p->nCalls;
  p->strCondition = lpszCondition;
  p->nLine = nLine;
}

}  // namespace

TEST(CoreCheck, AFalseConditionReachesTheHandlerOnceAndTheExpressionIsFalse) {
  CheckSeen seen;
  void* pPrevContext = NULL;
  // Both the previous handler and its context are kept, since the pair is needed to put the
  // earlier state back at the end.
  AFX_CHECK_HANDLER pfnPrev = AfxSetCheckHandler(&CountingHandler, &seen, &pPrevContext);
  int nEvaluated = 0;
  EXPECT_TRUE(QV_CHECK(++nEvaluated == 1));
  EXPECT_EQ(0, seen.nCalls);
  // This must stay directly above the check: a line added between them would make the expected
  // number wrong.
  const int nLine = __LINE__ + 1;
  // The counter goes from 1 to 2 here, so 2 == 5 is false; a second evaluation would leave it at
  // 3.
  const bool bResult = QV_CHECK(++nEvaluated == 5);
  EXPECT_FALSE(bResult);
  EXPECT_EQ(2, nEvaluated) << "the condition is evaluated once";
  EXPECT_EQ(1, seen.nCalls);
  EXPECT_EQ("++nEvaluated == 5", seen.strCondition);
  EXPECT_EQ(nLine, seen.nLine);
  // Restoring returns the handler being replaced, which also shows that CountingHandler was still
  // installed.
  EXPECT_EQ(&CountingHandler, AfxSetCheckHandler(pfnPrev, pPrevContext));
}

TEST(CoreCheck, RecordersNestAndPutThePreviousHandlerBack) {
  CheckSeen seen;
  void* pPrevContext = NULL;
  AFX_CHECK_HANDLER pfnPrev = AfxSetCheckHandler(&CountingHandler, &seen, &pPrevContext);
  {
    CCheckRecorder outer;
    {
      CCheckRecorder inner;
      EXPECT_FALSE(QV_CHECK(1 + 1 == 3));
      ASSERT_EQ(1, inner.GetCount());
      EXPECT_STREQ("1 + 1 == 3", inner.GetFailure(0).strCondition);
      EXPECT_NE(-1, inner.GetFailure(0).strFile.Find("CoreCheckTests.cpp"));
    }
    EXPECT_EQ(0, outer.GetCount()) << "only the innermost recorder records";
    EXPECT_FALSE(QV_CHECK(false));
    EXPECT_EQ(1, outer.GetCount());
    outer.Clear();
    EXPECT_EQ(0, outer.GetCount());
  }
  // Both failures above went to a recorder, so the handler installed beneath them has seen none.
  EXPECT_EQ(0, seen.nCalls);
  EXPECT_FALSE(QV_CHECK(2 < 1));
  EXPECT_EQ(1, seen.nCalls) << "the handler before the recorders is back";
  AfxSetCheckHandler(pfnPrev, pPrevContext);
}
