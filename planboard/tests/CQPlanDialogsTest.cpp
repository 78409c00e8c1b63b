// The plan edit dialogs shown modally for real and driven from inside their modal loop by
// messages to their controls: the confirm boxes and the keep/set byte, the refusals of OK,
// the candidate limit, the locks of external and read-only jobs, the quantity text rule and
// the take-over of the plannable quantity, the split remainder and rounding, and the result
// dialog's refusal and rounding.
#include "AfxPrompt.h"
#include "CQPlanEditDlg.h"
#include "CQPlanQtyEditDlg.h"
#include "CQResPlanSplitDlg.h"
#include "CQResResultEditDlg.h"
#include "QVJobConfirm.h"
#include "QVPlanBoardRes.h"
#include "QVPlanDialogRules.h"
#include "QvTestImage.h"
#include "WinModalScript.h"

#include <stdio.h>
#include <string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The two captions tell RunModalScript which dialog to drive. The tests use this one when the
// first argument of DoModalForJob is 1, and the next one when it is 0; a wrong pairing leaves the
// script waiting on a title that does not come up.
const char kMoveCaption[] = "計画データ移動";
const char kChangeCaption[] = "計画データ変更";

// Candidate buffers as the view keeps them: 17-byte codes, counts, 33-byte names.
struct PlanDlgCandidates {
  // Each buffer gets one spare zeroed entry past the n real ones, and the callers pass n + 1 as
  // the count (4 for 3 machines, 1501 for 1500). Keep the size and that count in step, or the
  // dialog is told of an entry that the buffers do not hold.
  explicit PlanDlgCandidates(int n) : codes((size_t)n * 17 + 17, 0), counts(n + 1, 0), names((size_t)n * 33 + 33, 0) {
    for (int i = 0; i < n; ++i) {
      // Codes and names count from 1 while the index counts from 0, and the number is the index
      // modulo 7. Index 6 therefore gives "R0007", 6 and "Machine 7", which is the combo text
      // expected further down.
      snprintf(&codes[(size_t)i * 17], 17, "R%04d", i + 1);
      counts[i] = i % 7;
      snprintf(&names[(size_t)i * 33], 33, "Machine %d", i + 1);
    }
  }
  // The tests hand raw pointers into these vectors to the dialog, so they declare the candidates
  // before the dialog; destruction in reverse order then keeps the buffers valid for the dialog's
  // whole life.
  std::vector<char> codes;
  std::vector<int> counts;
  std::vector<char> names;
};

// Times go in with slashes and colons here, but come back as 14 plain digits once OK is accepted.
// The resource has only a code and a count, so a machine name in a result must come from the
// candidates.
void PlanDlgFillJob(CQPlanEditDlg& d) {
  d.m_strJobCode = "L001:001:P1:10:0000";
  d.m_strLotCode = "L001";
  d.m_strItemCode = "ITEM-A";
  d.m_strProcessCode = "P1";
  d.m_strProductTime = "02:00:00";
  d.m_strStart = "2026/12/01 10:00:00";
  d.m_strEnd = "2026/12/01 12:00:00";
  d.m_strResource = "R0002 | 1";
}

// GetDlgItem gives NULL for an unknown id and IsWindowEnabled(NULL) is FALSE, so a control that is
// absent reads as locked too.
bool PlanDlgEnabled(HWND h, int nId) { return IsWindowEnabled(GetDlgItem(h, nId)) != FALSE; }
int PlanDlgBox(HWND h, int nId) { return (int)IsDlgButtonChecked(h, nId); }

// Each prompt of the script after the dialog itself (prompt 0 lets the dialog show).
std::vector<std::string> PlanDlgBoxTexts(const CPromptScript& prompts) {
  // An empty result means that the dialog was shown and no message box followed. A refusal adds
  // one text per box, in the order they appeared.
  std::vector<std::string> texts;
  for (int i = 1; i < prompts.GetCount(); ++i) texts.push_back((LPCSTR)prompts.GetText(i));
  return texts;
}

std::string PlanDlgGolden(const char* pszName) {
  return QvWindowsPath(std::string(QV_PLANBOARD_GOLDEN) + "/" + pszName);
}

// Expected messages are read from the string table by id, so rewording a resource does not break
// the comparisons.
std::string PlanDlgText(UINT nId) {
  CString str;
  str.LoadString(nId);
  return (LPCSTR)str;
}
}  // namespace

// Runs a move from opening to OK: the time box is ticked, and the result must hold the confirm
// byte, the compact times, the full combo entry and the quantity passed in, without a message box.
TEST(PlanEditDialogTest, MoveWithTheTimeBoxConfirmsTheTime) {
  CPromptScript prompts(IDOK);
  // The first prompt is the dialog itself and must get the default answer so that it really opens;
  // later message boxes fall back to the IDOK given above. This has to be set before DoModal runs.
  prompts.Answer(AFX_PROMPT_DEFAULT);
  PlanDlgCandidates cands(3);
  CQPlanEditDlg d;
  PlanDlgFillJob(d);
  d.SetResourceCandidates(cands.codes.data(), cands.counts.data(), cands.names.data(), 4);
  // Goes in as the job's confirm letter and, after OK, comes out as a keep/set byte in the same
  // variable. The old letter must be kept elsewhere, as ApplyConfirmByte needs it again.
  char chConfirm = 'U';
  CString strEntry;
  std::string start, end;
  QvImage picture;
  // The first lambda blocks in the modal loop while the second works on the open window. Control
  // texts and the picture are copied into locals there, because the window is gone when this call
  // returns; n is the dialog's own result.
  INT_PTR n = RunModalScript(
      kMoveCaption, [&] { return d.DoModalForJob(1, &chConfirm, 5, NULL, &strEntry, FALSE); },
      [&](HWND h) {
        // Drawn before the first click, so the golden picture shows the dialog as it opens.
        QvDrawWindow(h, picture, true);  // the client area: the caption's colour follows the activation
        EXPECT_EQ(PlanDlgBox(h, IDC_QPB_PE_TIMEFIX), BST_UNCHECKED);
        EXPECT_EQ(PlanDlgBox(h, IDC_QPB_PE_RESFIX), BST_UNCHECKED);
        EXPECT_EQ(PlanDlgBox(h, IDC_QPB_PE_QTYFIX), BST_UNCHECKED);
        EXPECT_TRUE(PlanDlgEnabled(h, IDC_QPB_PE_START));
        EXPECT_FALSE(PlanDlgEnabled(h, IDC_QPB_PE_END)) << "a move keeps its end locked";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_QPB_PE_FORWARD)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_QPB_PE_PLANNABLE)));
        start = DialogItemText(h, IDC_QPB_PE_START);
        end = DialogItemText(h, IDC_QPB_PE_END);
        ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
        EXPECT_EQ(PlanDlgBox(h, IDC_QPB_PE_TIMEFIX), BST_CHECKED);
        EXPECT_FALSE(PlanDlgEnabled(h, IDC_QPB_PE_START)) << "the start follows the time box";
        ClickDialogButton(h, IDOK);
      });
  ASSERT_EQ(n, IDOK);
  EXPECT_EQ(start, "2026/12/01 10:00:00");
  EXPECT_EQ(end, "2026/12/01 12:00:00");
  // The high digit holds the kinds whose old state is kept, the low digit the kinds to set, and 4
  // stands for the time. A ticked box contributes to both digits, a clear one to neither, so only
  // the time appears here.
  EXPECT_EQ((BYTE)chConfirm, 0x44) << "keep 4, set 4";
  EXPECT_EQ(ApplyConfirmByte('U', (BYTE)chConfirm), 'C');
  EXPECT_EQ(d.m_strStart, "20261201100000");
  EXPECT_EQ(d.m_strEnd, "20261201120000");
  // The job named only "R0002 | 1"; the machine name was added from the candidate with that code.
  EXPECT_EQ(strEntry, "R0002 | 1 | Machine 2");
  EXPECT_DOUBLE_EQ(d.m_dQty, 5);
  EXPECT_EQ(PlanDlgBoxTexts(prompts).size(), 0u);
  EXPECT_TRUE(QvMatchesGolden(picture, PlanDlgGolden("plan_edit_move_119.bmp")));
}

TEST(PlanEditDialogTest, AnIndeterminateBoxKeepsItsKind) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQPlanEditDlg d;
  PlanDlgFillJob(d);
  // In this mode all three boxes open indeterminate, although the letter 'A' alone would mean a
  // confirmed resource, and the allocation radios become visible.
  d.SetSubJobMode(TRUE);
  char chConfirm = 'A';
  INT_PTR n = RunModalScript(
      kChangeCaption, [&] { return d.DoModalForJob(0, &chConfirm, 5, NULL, NULL, FALSE); },
      [&](HWND h) {
        for (int id : {IDC_QPB_PE_TIMEFIX, IDC_QPB_PE_RESFIX, IDC_QPB_PE_QTYFIX})
          EXPECT_EQ(PlanDlgBox(h, id), BST_INDETERMINATE) << id;
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_QPB_PE_FORWARD)));
        // Three-state: indeterminate -> clear -> checked.
        ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
        // One click would leave the box clear, which removes the time confirmation; the second is
        // needed to reach checked.
        ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
        EXPECT_EQ(PlanDlgBox(h, IDC_QPB_PE_TIMEFIX), BST_CHECKED);
        ClickDialogButton(h, IDOK);
      });
  ASSERT_EQ(n, IDOK);
  // The high digit 7 keeps all three kinds (4 + 2 + 1) and the low digit 4 sets the time. The same
  // byte thus gives different letters depending on the job: 'A' gains the time and becomes 'E',
  // while 'U' becomes 'C'.
  EXPECT_EQ((BYTE)chConfirm, 0x74);
  EXPECT_EQ(ApplyConfirmByte('A', (BYTE)chConfirm), 'E') << "the resource bit stays";
  EXPECT_EQ(ApplyConfirmByte('U', (BYTE)chConfirm), 'C');
}

TEST(PlanEditDialogTest, StartEqualToEndIsRefusedInAChange) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQPlanEditDlg d;
  PlanDlgFillJob(d);
  // Both times are now 10:00:00. A plan must end after it starts, whereas the result dialog
  // accepts equal times.
  d.m_strEnd = d.m_strStart;
  char chConfirm = 'U';
  bool stillOpen = false, focusOnEnd = false;
  INT_PTR n = RunModalScript(
      kChangeCaption, [&] { return d.DoModalForJob(0, &chConfirm, 5, NULL, NULL, FALSE); },
      [&](HWND h) {
        ClickDialogButton(h, IDOK);
        stillOpen = IsWindow(h) && IsWindowVisible(h);
        focusOnEnd = GetFocus() == GetDlgItem(h, IDC_QPB_PE_END);
        // The refused OK leaves the modal loop running, so the script has to cancel or
        // DoModalForJob would not return.
        ClickDialogButton(h, IDCANCEL);
      });
  EXPECT_EQ(n, IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(focusOnEnd);
  EXPECT_EQ(PlanDlgBoxTexts(prompts), std::vector<std::string>{PlanDlgText(IDS_QPB_PE_END_ORDER)});
  // Record 0 is the dialog, so record 1 is the refusal, which carries the caption of the dialog
  // that raised it.
  EXPECT_EQ(prompts.GetRecord(1).strCaption, kChangeCaption);
  EXPECT_EQ(chConfirm, 'U') << "a cancelled dialog leaves the letter";
}

TEST(PlanEditDialogTest, TheComboListsAtMost1024Candidates) {
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  PlanDlgCandidates cands(1500);
  CQPlanEditDlg d;
  PlanDlgFillJob(d);
  // Only the code is given. It lies within the first 1024 candidates, so its full entry can still
  // be found and shown after the list is cut.
  d.m_strResource = "R0007";
  d.SetResourceCandidates(cands.codes.data(), cands.counts.data(), cands.names.data(), 1501);
  char chConfirm = 'U';
  int nCount = 0;
  std::string shown;
  RunModalScript(
      kMoveCaption, [&] { return d.DoModalForJob(1, &chConfirm, 5, NULL, NULL, FALSE); },
      [&](HWND h) {
        nCount = (int)SendDlgItemMessageA(h, IDC_QPB_PE_RESOURCE, CB_GETCOUNT, 0, 0);
        shown = DialogItemText(h, IDC_QPB_PE_RESOURCE);
        ClickDialogButton(h, IDCANCEL);
      });
  EXPECT_EQ(nCount, 1024);
  EXPECT_EQ(shown, "R0007 | 6 | Machine 7");
}

// Opens the dialog once per confirm letter and read-only flag and checks which controls are
// usable. The combo and times are judged by their enabled state, the quantity by its edit style.
TEST(PlanEditDialogTest, ExternalAndReadOnlyJobsOpenLocked) {
  struct Case {
    char letter;
    BOOL readOnly;
    bool ok, start, combo, qtyReadOnly;
  } cases[] = {
      {'U', FALSE, true, true, true, false},   {'5', FALSE, false, false, false, false},  // external: nothing editable
      {'U', TRUE, false, false, false, false},                                            // read-only plan
      {'C', FALSE, true, false, true, false},  // time confirmed: times locked
      {'9', FALSE, true, true, true, true},    // quantity confirmed: quantity read-only
      {'A', FALSE, true, true, false, false},  // resource confirmed: combo locked
  };
  for (const Case& c : cases) {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQPlanEditDlg d;
    PlanDlgFillJob(d);
    char chConfirm = c.letter;
    RunModalScript(
        kChangeCaption, [&] { return d.DoModalForJob(0, &chConfirm, 5, NULL, NULL, c.readOnly); },
        [&](HWND h) {
          EXPECT_EQ(PlanDlgEnabled(h, IDOK), c.ok) << c.letter << c.readOnly;
          EXPECT_EQ(PlanDlgEnabled(h, IDC_QPB_PE_START), c.start) << c.letter << c.readOnly;
          EXPECT_EQ(PlanDlgEnabled(h, IDC_QPB_PE_RESOURCE), c.combo) << c.letter << c.readOnly;
          // A read-only edit control is still enabled, so the style bit has to be read. For a
          // wholly locked job the bit stays off, which is why those cases expect false here.
          bool bReadOnly = (GetWindowLongA(GetDlgItem(h, IDC_QPB_PE_QTY), GWL_STYLE) & ES_READONLY) != 0;
          EXPECT_EQ(bReadOnly, c.qtyReadOnly) << c.letter;
          ClickDialogButton(h, IDCANCEL);
        });
  }
}

TEST(PlanQtyDialogTest, QuantityTextRuleAndTakeOver) {
  // The span is two days, one hour and five seconds: 48 + 1 hours and 5 seconds, matching the 49 *
  // 3600 + 5 passed to SetUp. It exceeds a day on purpose, to show that hours run past 24.
  CTime start(2026, 12, 1, 10, 0, 0), end(2026, 12, 3, 11, 0, 5);
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQPlanQtyEditDlg q;
    q.SetUp("J1", "L1", "I1", "P1", "R01", start.GetTime(), end.GetTime(), 49 * 3600 + 5, 100, 120);
    std::vector<std::string> after;
    std::string shownStart, shownTime;
    QvImage picture;
    INT_PTR n = RunModalScript(
        "計画数量変更", [&] { return q.DoModal(); },
        [&](HWND h) {
          QvDrawWindow(h, picture, true);  // the client area: the caption's colour follows the activation
          shownStart = DialogItemText(h, IDC_QPB_PQ_START);
          shownTime = DialogItemText(h, IDC_QPB_PQ_PRODTIME);
          // The text is checked when the field loses the focus, so each round enters the field,
          // writes and moves on. "-1" and "1.2.3" each raise the range message and bring back 100;
          // "1.5" stays.
          for (const char* text : {"-1", "1.2.3", "1.5"}) {
            FocusDialogControl(h, IDC_QPB_PQ_QTY);
            SetDlgItemTextA(h, IDC_QPB_PQ_QTY, text);
            FocusDialogControl(h, IDC_QPB_PQ_TAKEOVER);  // the field loses the focus
            after.push_back(DialogItemText(h, IDC_QPB_PQ_QTY));
          }
          ClickDialogButton(h, IDOK);
        });
    ASSERT_EQ(n, IDOK);
    EXPECT_EQ(shownStart, "2026/12/01 10:00:00");
    EXPECT_EQ(shownTime, "49:00:05") << "hours are not folded into days";
    EXPECT_EQ(after, (std::vector<std::string>{"100", "100", "1.5"}));
    EXPECT_EQ(PlanDlgBoxTexts(prompts),
              (std::vector<std::string>{PlanDlgText(IDS_QPB_PQ_RANGE), PlanDlgText(IDS_QPB_PQ_RANGE)}));
    EXPECT_DOUBLE_EQ(q.GetQuantity(), 1.5);
    // Changing the quantity marks it as fixed, just as taking over the plannable one does; an
    // untouched dialog answers FALSE, as the cases below show.
    EXPECT_TRUE(q.IsQtyFixed());
    EXPECT_TRUE(QvMatchesGolden(picture, PlanDlgGolden("plan_qty_183.bmp")));
  }
  struct Case {
    bool takeOver;
    double qty;
    BOOL fixed;
  } cases[] = {{true, 120, TRUE}, {false, 100, FALSE}};
  // Taking over replaces the planned 100 with the plannable 120 and fixes it; plain OK returns 100
  // unfixed.
  for (const Case& c : cases) {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQPlanQtyEditDlg q;
    q.SetUp("J1", "L1", "I1", "P1", "R01", start.GetTime(), end.GetTime(), 60, 100, 120);
    INT_PTR n = RunModalScript(
        "計画数量変更", [&] { return q.DoModal(); },
        [&](HWND h) {
          if (c.takeOver) ClickDialogButton(h, IDC_QPB_PQ_TAKEOVER);
          ClickDialogButton(h, IDOK);
        });
    ASSERT_EQ(n, IDOK);
    EXPECT_DOUBLE_EQ(q.GetQuantity(), c.qty);
    EXPECT_EQ(q.IsQtyFixed(), c.fixed) << c.takeOver;
  }
}

TEST(PlanSplitDialogTest, RemainderRoundingAndNegativeParts) {
  // Part 1 is what the other parts leave of 100. 30 and 30 leave 40; 33.3333 is rounded to 33.333
  // and leaves 66.667, and the zero part is not passed on; 70 and 40 leave -10, so OK is refused.
  struct Case {
    const char* part2;
    const char* part3;
    std::string remainderShown;  // part 1 after leaving part 3
    INT_PTR result;
    std::vector<double> parts;  // passed to the engine after OK
    std::string message;
  } cases[] = {
      {"30", "30", "40.000", IDOK, {40, 30, 30}, ""},
      {"33.3333", "0", "66.667", IDOK, {66.667, 33.333}, ""},
      {"70", "40", "-10.000", IDCANCEL, {}, PlanDlgText(IDS_QPB_SP_NEGATIVE)},
  };
  for (const Case& c : cases) {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQResPlanSplitDlg d;
    d.m_strJob = "L001:001:P1:10:0000";
    d.m_dPlan = 100;
    d.m_dParts[0] = 100;
    std::string remainder, part2After;
    QvImage picture;
    INT_PTR n = RunModalScript(
        "計画ﾃﾞｰﾀ分割", [&] { return d.DoModal(); },
        [&](HWND h) {
          // PartControl counts from 0, so 1 is part 2. The focus starts there because part 1 is
          // derived rather than typed.
          EXPECT_EQ(GetFocus(), GetDlgItem(h, CQResPlanSplitDlg::PartControl(1)));
          SetDlgItemTextA(h, CQResPlanSplitDlg::PartControl(1), c.part2);
          // Leaving a part is what brings part 1 up to date, so the focus must move on after each
          // text, including after part 3, before the remainder is read.
          FocusDialogControl(h, CQResPlanSplitDlg::PartControl(2));
          SetDlgItemTextA(h, CQResPlanSplitDlg::PartControl(2), c.part3);
          FocusDialogControl(h, CQResPlanSplitDlg::PartControl(3));
          remainder = DialogItemText(h, CQResPlanSplitDlg::PartControl(0));
          if (std::string(c.part2) == "30")
            QvDrawWindow(h, picture, true);  // the client area: the caption's colour follows the activation
          ClickDialogButton(h, IDOK);
          // Still readable after an accepted OK, because the window is destroyed only once the
          // modal loop has returned.
          part2After = DialogItemText(h, CQResPlanSplitDlg::PartControl(1));
          if (c.result != IDOK) ClickDialogButton(h, IDCANCEL);  // a refusal keeps it open
        });
    EXPECT_EQ(n, c.result) << c.part2;
    EXPECT_EQ(remainder, c.remainderShown) << c.part2;
    if (c.result == IDOK) {
      // The vectors are compared exactly, so the parts must really be rounded to three decimals;
      // 66.6667 would fail against 66.667.
      EXPECT_EQ(d.GetEngineParts(), c.parts) << c.part2;
      EXPECT_TRUE(PlanDlgBoxTexts(prompts).empty());
    } else {
      EXPECT_EQ(PlanDlgBoxTexts(prompts), std::vector<std::string>{c.message});
    }
    if (std::string(c.part2) == "30") {
      EXPECT_TRUE(QvMatchesGolden(picture, PlanDlgGolden("plan_split_124.bmp")));
    }
    if (std::string(c.part2) == "33.3333") {
      EXPECT_EQ(part2After, "33.333");
    }
  }
}

TEST(ResultEditDialogTest, EndBeforeStartIsRefusedAndTheQuantityKeepsTwoDecimals) {
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQResResultEditDlg d;
    d.m_strUpdate = "20261201090000";
    // One second after the end time, the smallest step that must be refused. Here the focus goes
    // to the start field, unlike the plan dialog, which sends it to the end.
    d.m_strStart = "20261201100001";
    d.m_strEnd = "20261201100000";
    bool focusOnStart = false;
    INT_PTR n = RunModalScript(
        "実績ﾃﾞｰﾀ変更", [&] { return d.DoModal(); },
        [&](HWND h) {
          ClickDialogButton(h, IDOK);
          focusOnStart = GetFocus() == GetDlgItem(h, IDC_QPB_RE_START);
          ClickDialogButton(h, IDCANCEL);
        });
    EXPECT_EQ(n, IDCANCEL);
    EXPECT_TRUE(focusOnStart);
    EXPECT_EQ(PlanDlgBoxTexts(prompts), std::vector<std::string>{PlanDlgText(IDS_QPB_RE_END_ORDER)});
  }
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQResResultEditDlg d;
  d.m_strStatus = "C";
  d.m_strUpdate = "20261201090000";
  d.m_strStart = "20261201100000";
  d.m_strEnd = "20261201100000";  // start equal to end is accepted
  std::string status;
  QvImage picture;
  INT_PTR n = RunModalScript(
      "実績ﾃﾞｰﾀ変更", [&] { return d.DoModal(); },
      [&](HWND h) {
        QvDrawWindow(h, picture, true);  // the client area: the caption's colour follows the activation
        // The field shows the wording for the status code, while m_strStatus must still hold the
        // bare "C" after OK.
        status = DialogItemText(h, IDC_QPB_RE_STATUS);
        SetDlgItemTextA(h, IDC_QPB_RE_QTY, "1.234");
        SetDlgItemTextA(h, IDC_QPB_RE_COMMENT, "checked");
        ClickDialogButton(h, IDOK);
      });
  ASSERT_EQ(n, IDOK);
  EXPECT_EQ(status, PlanDlgText(IDS_QPB_RE_STATUS_C));
  EXPECT_EQ(d.m_strStatus, "C");
  // Two decimals are kept, so the typed 1.234 comes back as 1.23; the split dialog keeps three.
  EXPECT_DOUBLE_EQ(d.m_dResultQty, 1.23);
  EXPECT_EQ(d.m_strStart, "20261201100000");
  EXPECT_EQ(d.m_strEnd, "20261201100000");
  EXPECT_EQ(d.m_strComment, "checked");
  EXPECT_TRUE(QvMatchesGolden(picture, PlanDlgGolden("result_edit_121.bmp")));
}

// The boxes and radios steer the fields while the dialog is open.
TEST(PlanEditDialogTest, BoxesAndRadiosSteerTheFields) {
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQPlanEditDlg d;
    PlanDlgFillJob(d);
    d.SetResourceChangeable(TRUE);
    char chConfirm = 'U';
    std::vector<bool> combo, qtyReadOnly;
    RunModalScript(
        kChangeCaption, [&] { return d.DoModalForJob(0, &chConfirm, 5, NULL, NULL, FALSE); },
        [&](HWND h) {
          // Reads the style afresh on every call, since the quantity box switches it while the
          // dialog is open.
          auto readOnly = [&] { return (GetWindowLongA(GetDlgItem(h, IDC_QPB_PE_QTY), GWL_STYLE) & ES_READONLY) != 0; };
          ClickDialogButton(h, IDC_QPB_PE_RESFIX);  // checked: the resource is kept
          combo.push_back(PlanDlgEnabled(h, IDC_QPB_PE_RESOURCE));
          ClickDialogButton(h, IDC_QPB_PE_RESFIX);  // indeterminate: not checked
          combo.push_back(PlanDlgEnabled(h, IDC_QPB_PE_RESOURCE));
          ClickDialogButton(h, IDC_QPB_PE_QTYFIX);
          qtyReadOnly.push_back(readOnly());
          ClickDialogButton(h, IDC_QPB_PE_QTYFIX);
          qtyReadOnly.push_back(readOnly());
          // In a change the time box locks both times; in a move the end is locked from the start.
          ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
          EXPECT_FALSE(PlanDlgEnabled(h, IDC_QPB_PE_START));
          EXPECT_FALSE(PlanDlgEnabled(h, IDC_QPB_PE_END));
          ClickDialogButton(h, IDCANCEL);
        });
    EXPECT_EQ(combo, (std::vector<bool>{false, true}));
    EXPECT_EQ(qtyReadOnly, (std::vector<bool>{true, false}));
  }
  {
    // Sub-resource jobs: the allocation radios pick which time the planner sets.
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQPlanEditDlg d;
    PlanDlgFillJob(d);
    d.SetSubJobMode(TRUE);
    char chConfirm = 'U';
    std::vector<bool> start, end;
    INT_PTR n = RunModalScript(
        kChangeCaption, [&] { return d.DoModalForJob(0, &chConfirm, 5, NULL, NULL, FALSE); },
        [&](HWND h) {
          start.push_back(PlanDlgEnabled(h, IDC_QPB_PE_START));
          end.push_back(PlanDlgEnabled(h, IDC_QPB_PE_END));
          // The dialog opens with the start editable and the end locked; choosing backward swaps
          // the two and is returned as m_nAllocation 1.
          ClickDialogButton(h, IDC_QPB_PE_BACKWARD);
          start.push_back(PlanDlgEnabled(h, IDC_QPB_PE_START));
          end.push_back(PlanDlgEnabled(h, IDC_QPB_PE_END));
          ClickDialogButton(h, IDOK);
        });
    ASSERT_EQ(n, IDOK);
    EXPECT_EQ(start, (std::vector<bool>{true, false}));
    EXPECT_EQ(end, (std::vector<bool>{false, true}));
    EXPECT_EQ(d.m_nAllocation, 1);
    // No box was touched: the high digit 7 keeps all three kinds and the low digit 0 sets none, so
    // OK leaves the job's confirmation as it was.
    EXPECT_EQ((BYTE)chConfirm, 0x70) << "indeterminate boxes keep every kind";
  }
}
