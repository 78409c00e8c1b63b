// Target "paramcheck": the checks on Apply over edited parameter values. The input's lines
// are "group label" lines (starting with '#') and "KEY=value" rows; the rows form the groups
// of one root, checked with every box answered. A relative date is empty or a date-time text
// that reads back as one; the walk answers 0 or 1 and shows at most one box.
#include "QvFuzz.h"

#include <string.h>

#include <afx.h>

#include <algorithm>
#include <string>

#include "CQParamCheck.h"
#include "CQParamNode.h"

namespace {

// Counts through the int whose address is passed as the hook's context, and answers IDOK so that
// no box waits for a user.
int CountBox(const AFX_PROMPT&, void* context) {
  ++*static_cast<int*>(context);
  return IDOK;
}

// The length is tested too: a full text such as "2010/04/15 10:00:00" has 10 + 1 + 8 = 19
// characters.
bool ReadsBack(const CString& s) { return s.IsEmpty() || (s.GetLength() == 19 && CQParamCheck::IsDateTimeText(s)); }

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // The lines are handed on through c_str(), which would end at a zero byte and hide the rest of
  // the line.
  std::replace(text.begin(), text.end(), '\0', ' ');
  CQParamNode root;
  CQParamNode* group = nullptr;
  std::string offsets[5];
  int nLine = 0;
  size_t start = 0;
  // With <=, empty input still gives one empty line; at the last line end equals the size, so
  // start passes it and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // The first five lines serve twice: they are the arguments of CalcRelativeDate and still go
    // through the label and row tests below. Lines the input lacks stay empty strings.
    if (nLine < 5) offsets[nLine] = line;
    ++nLine;
    if (!line.empty() && line[0] == '#') {
      group = new CQParamNode;
      group->SetLabel(line.c_str() + 1, nLine);
      root.AddChild(group);
    } else if (group != nullptr && line.find('=') != std::string::npos) {
      // The split is at the first '=', so "KP_A=b=c" gives the name KP_A and the value "b=c". Rows
      // before the first label have no group and are dropped.
      const size_t eq = line.find('=');
      CQParameter* p = new CQParameter;
      p->SetInfo(line.substr(0, eq).c_str(), "S", "");
      p->SetValue(line.c_str() + eq + 1);
      group->AddParameter(p);
    }
    start = end + 1;
  }
  QvFuzzVerdict verdict = QVFUZZ_OK;
  const CString rel = CQParamCheck::CalcRelativeDate(offsets[0].c_str(), offsets[1].c_str(), offsets[2].c_str(),
                                                     offsets[3].c_str(), offsets[4].c_str());
  if (!ReadsBack(rel)) {
    why = "a relative date that is no date-time text";
    verdict = QVFUZZ_FAILED;
  }
  int nBoxes = 0;
  void* prevContext = nullptr;
  // The hook holds the address of a local counter, so every path from here must reach the call
  // that puts the previous hook back.
  AFX_PROMPT_HOOK prev = AfxSetPromptHook(&CountBox, &nBoxes, &prevContext);
  {
    // The inner scope destroys the check while the hook and the tree it walked still exist.
    CQParamCheck check;
    const int result = check.CheckGroups(&root);
    // Testing the verdict first keeps the earliest reason in why.
    if (verdict == QVFUZZ_OK && !((result == 1 && nBoxes == 0) || (result == 0 && nBoxes == 1))) {
      why = "the walk's answer and its boxes disagree";
      verdict = QVFUZZ_FAILED;
    }
    if (verdict == QVFUZZ_OK && (!check.CheckInvariants() || !ReadsBack(check.GetPlanEnd()))) {
      why = "the check's state breaks its invariants";
      verdict = QVFUZZ_FAILED;
    }
  }
  AfxSetPromptHook(prev, prevContext);
  root.DeleteChildren();
  return verdict;
}

void Seeds(std::vector<QvFuzzBytes>& seeds) {
  const char* inputs[] = {
      "2010/04/15 10:00:00\n1\n0\n1\n0\n#計画起点設定\nKP_KITENSEL=2\nKP_KITENABSDTM=2010/04/01 08:30:00\n"
      "#計画開始設定\nKP_STARTSEL=1\nKP_STARTOFSTDD=1\nKP_STARTOFSTHH=8\n#計画終了設定\nKP_ENDSEL=1\nKP_ENDOFSTMM=1\n"
      "#自動確定終了設定\nKP_CNFRMENB=1\nKP_CNFRMSEL=2\nKP_CNFRMABSDTM=2010/04/10 00:00:00\n",
      "2010/01/31 23:59:59\n-13\n2\n-3\n25\n#計画対象選択\nKP_OBJSELLSTENB=1\nKP_OBJSELPRIENB=1\n#ﾛｯﾄ納期開始選択\n"
      "KP_OBJSELLSTSEL_S=1\nKP_OBJSELLSTOFSTWW_S=1\n#ﾛｯﾄ納期終了選択\nKP_OBJSELLSTSEL_E=1\nKP_OBJSELLSTOFSTDD_E=0\n"
      "#ﾛｯﾄ優先度種類選択\nKP_OBJSELPRILOTS=5\nKP_OBJSELPRILOTE=5\n",
      "\n\n\n\n\n#ﾀｲﾑｽｹｰﾙ\nGT_ITEMTMSCUPUNITSEL=3\nGT_ITEMTMSCUPINT=1\nGT_ITEMTMSCDOWNUNITSEL=3\nGT_ITEMTMSCDOWNINT=2\n"
      "#集計期間設定\nGR_PASTARTSEL=0\nGR_PAENDSEL=1\n#制約条件設定\nKP_STOCKCNDENB=1\nKP_STOCKCALENB=0\n#計画データ生成\nKP_PEGGING=1\n",
  };
  for (const char* s : inputs) seeds.push_back(QvFuzzBytes(s, s + strlen(s)));
}

}  // namespace

QVFUZZ_TARGET(paramcheck, "paramcheck", nullptr, Seeds, Run);
