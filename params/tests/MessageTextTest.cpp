// Message texts by id: the fallback text of a missing id and its replacement.
#include <gtest/gtest.h>

#include "CQCMessstr.h"
#include "QVParamsRes.h"

namespace {

TEST(MessageText, MissingIdGivesTheFallbackUntilTheNextCall) {
  CQCMessstr m;
  for (const CString& s : m.m_strMessage) EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ("LoadStringError (id=65000)", m.LoadMessageText(65000));
  const CString& text = m.LoadMessageText(IDS_QVP_PLAN_DEF_MISSING);
  EXPECT_STREQ("計画パラメータ定義[%s]がありません。", text);
  EXPECT_EQ(&m.m_strMessage[0], &text);  // the first work string, overwritten by each call
  EXPECT_STREQ("LoadStringError (id=4294967295)", m.LoadMessageText(0xFFFFFFFFu));
}

}  // namespace
