// The update hint between the document and its views: a close query (1002) is answered by
// the view it names and no other; a hint object that does not come with the number 777 is
// never read as a CQHint; QVSendHint reaches every view with the kind it was given.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "CQHint.h"

namespace {

class HintTestDoc : public CDocument {};

class HintTestView : public CView {
public:
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    ++updates;
    CQHint* p = QVHintOf(lHint, pHint);
    if (!p) return;  // not a CQHint: only a repaint would follow
    lastKind = p->kind;
    if (p->kind == HINT_QUERY_CLOSE && p->target == this) p->answer = refuse ? 0 : 1;
  }
  int updates = 0;
  int lastKind = 0;
  bool refuse = false;
};

// An object that is not a CQHint; reading it as one would see these bytes, a kind that no
// hint has and that the view has not seen before.
enum { kHintTestForeignKind = 0x4D3C };
class HintTestOther : public CObject {
public:
  int fill[8] = {kHintTestForeignKind, kHintTestForeignKind, kHintTestForeignKind, kHintTestForeignKind,
                 kHintTestForeignKind, kHintTestForeignKind, kHintTestForeignKind, kHintTestForeignKind};
};

}  // namespace

TEST(ShellHint, TheCloseQueryIsAnsweredByItsTargetAlone) {
  HintTestDoc doc;
  doc.m_bAutoDelete = FALSE;
  HintTestView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  for (bool refuse : {false, true}) {
    b.refuse = refuse;
    CQHint hint;
    EXPECT_EQ(0, hint.answer);
    EXPECT_EQ(nullptr, hint.target);
    hint.kind = HINT_QUERY_CLOSE;
    hint.target = &b;
    hint.answer = refuse ? 1 : 0;  // whatever it was, the target decides
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
    EXPECT_EQ(refuse ? 0 : 1, hint.answer);
  }
  HintTestOther other;
  const int nBefore = a.updates;
  doc.UpdateAllViews(NULL, 776, &other);
  EXPECT_EQ(nBefore + 1, a.updates);
  EXPECT_EQ(HINT_QUERY_CLOSE, a.lastKind) << "the other object was not read";
  // The same object under the hint number is read as a hint: the bytes above are what a
  // wrong reading would have seen.
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &other);
  EXPECT_EQ(kHintTestForeignKind, a.lastKind);
  QVSendHint(&doc, HINT_RELOAD);
  EXPECT_EQ(HINT_RELOAD, a.lastKind);
  EXPECT_EQ(HINT_RELOAD, b.lastKind);
  doc.RemoveView(&a);
  doc.RemoveView(&b);
}
