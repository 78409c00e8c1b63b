// The job confirm letter: both conversions over every character, the counters (with the
// normalisation of '0' and '8'), the allowed move of a selection, the command rewrites, the
// kind toggles with their one decision per selection, the modes of the select dialog, and the
// keep/set byte of an edit.
#include "QVJobConfirm.h"

#include <string.h>

#include <gtest/gtest.h>

#include <string>

namespace {
const char kConfirmAlphabet[] = "U9ABCDEF1234567";

_job ConfirmJobWith(char ch) {
  _job j;
  memset(&j, 0, sizeof j);
  j.FIXEDFLAG[0] = ch;
  return j;
}

bool IsConfirmLetter(char ch) { return ch == 'U' || (ch >= '1' && ch <= '7') || ch == '9' || (ch >= 'A' && ch <= 'F'); }
}  // namespace

TEST(JobConfirmTest, ConversionsOverEveryCharacter) {
  for (int i = 0; i < 256; ++i) {
    char ch = (char)i;
    int nWant = 0;
    if (ch >= '0' && ch <= '9') nWant = ch - '0';
    if (ch >= 'A' && ch <= 'F') nWant = ch - 'A' + 10;
    if (ch == 'U') nWant = 8;
    EXPECT_EQ(ConfirmFlagsFromChar(ch), nWant) << i;
  }
  EXPECT_EQ(std::string(1, ConfirmCharFromFlags(0)), "U");
  const char kByValue[] = "U1234567U9ABCDEF";
  for (int v = 0; v < 16; ++v) EXPECT_EQ(ConfirmCharFromFlags(v), kByValue[v]) << v;
  // Every kept letter reads back as itself; the unkept '0' and '8' read back as 'U'.
  for (const char* p = kConfirmAlphabet; *p; ++p) EXPECT_EQ(ConfirmCharFromFlags(ConfirmFlagsFromChar(*p)), *p) << *p;
  EXPECT_EQ(ConfirmCharFromFlags(ConfirmFlagsFromChar('0')), 'U');
  EXPECT_EQ(ConfirmCharFromFlags(ConfirmFlagsFromChar('8')), 'U');
  // Values outside a nibble never give a letter outside the alphabet.
  for (int v : {16, 23, -1, 255}) EXPECT_TRUE(IsConfirmLetter(ConfirmCharFromFlags(v))) << v;
}

TEST(JobConfirmTest, CountsAndTheRewriteOfUnkeptLetters) {
  struct Case {
    char ch;
    int ext, unconf, notTime, time, res, qty, full;
    char after;
  } cases[] = {
      {'U', 0, 1, 1, 0, 0, 0, 0, 'U'}, {'0', 0, 1, 1, 0, 0, 0, 0, 'U'}, {'8', 0, 1, 1, 0, 0, 0, 0, 'U'},
      {'9', 0, 0, 1, 0, 0, 1, 0, '9'}, {'A', 0, 0, 1, 0, 1, 0, 0, 'A'}, {'B', 0, 0, 1, 0, 1, 1, 0, 'B'},
      {'C', 0, 0, 0, 1, 0, 0, 0, 'C'}, {'D', 0, 0, 0, 1, 0, 1, 0, 'D'}, {'E', 0, 0, 0, 1, 1, 0, 0, 'E'},
      {'F', 0, 0, 0, 1, 1, 1, 1, 'F'}, {'1', 1, 0, 0, 0, 0, 0, 0, '1'}, {'7', 1, 0, 0, 0, 0, 0, 0, '7'},
      {'Z', 0, 0, 0, 0, 0, 0, 0, 'Z'}, {'a', 0, 0, 0, 0, 0, 0, 0, 'a'}, {'\0', 0, 0, 0, 0, 0, 0, 0, '\0'},
  };
  for (const Case& c : cases) {
    _job j = ConfirmJobWith(c.ch);
    QVConfirmCounts n;
    CountJobConfirm(n, &j);
    EXPECT_EQ(n.nSelected, 1) << c.ch;
    EXPECT_EQ(n.nExternal, c.ext) << c.ch;
    EXPECT_EQ(n.nUnconfirmed, c.unconf) << c.ch;
    EXPECT_EQ(n.nNotTimeFixed, c.notTime) << c.ch;
    EXPECT_EQ(n.nTimeFixed, c.time) << c.ch;
    EXPECT_EQ(n.nResourceFixed, c.res) << c.ch;
    EXPECT_EQ(n.nQuantityFixed, c.qty) << c.ch;
    EXPECT_EQ(n.nFullyFixed, c.full) << c.ch;
    EXPECT_EQ(j.FIXEDFLAG[0], c.after) << c.ch;
  }
  // A bar without a job counts as selected and nothing else; counts add up over a selection.
  QVConfirmCounts n;
  CountJobConfirm(n, NULL);
  _job a = ConfirmJobWith('F'), b = ConfirmJobWith('8');
  CountJobConfirm(n, &a);
  CountJobConfirm(n, &b);
  EXPECT_EQ(n.nSelected, 3);
  EXPECT_EQ(n.nFullyFixed, 1);
  EXPECT_EQ(n.nUnconfirmed, 1);
  n.Reset();
  EXPECT_EQ(n.nSelected + n.nFullyFixed + n.nUnconfirmed, 0);
}

TEST(JobConfirmTest, AllowedMoveOfASelection) {
  struct Case {
    const char* letters;
    int kind;
  } cases[] = {
      {"U", 1},  {"9", 1},  {"U9", 1},  // nothing fixed but quantity: free
      {"A", 2},  {"BU", 2},             // resource fixed: time only
      {"C", 3},  {"DU", 3},             // time fixed: resource only
      {"CA", 0}, {"E", 0},              // time and resource fixed: no move
      {"F", 0},  {"UF", 0},             // fully fixed
      {"5", 0},  {"U3", 0},             // external
  };
  for (const Case& c : cases) {
    QVConfirmCounts n;
    for (const char* p = c.letters; *p; ++p) {
      _job j = ConfirmJobWith(*p);
      CountJobConfirm(n, &j);
    }
    EXPECT_EQ(AllowedMoveKind(n), c.kind) << c.letters;
  }
}

TEST(JobConfirmTest, CommandRewritesKeepExternalLetters) {
  struct Case {
    char ch;
    char confirm, unconfirm;      // 32820 / 32821
    char allKinds, noKinds;       // all kinds confirmed / cancelled
    char planAssigned, planFree;  // confirm all plans with ASSIGNFLAG "1" / "0"
  } cases[] = {
      {'U', 'F', 'U', 'F', 'U', 'F', 'U'}, {'0', 'F', 'U', '0', '0', 'F', '0'}, {'8', 'F', 'U', 'F', 'U', 'F', '8'},
      {'C', 'F', 'U', 'F', 'U', 'F', 'C'}, {'F', 'F', 'U', 'F', 'U', 'F', 'F'}, {'3', '3', '3', '3', '3', '3', '3'},
      {'7', '7', '7', '7', '7', '7', '7'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfirmSelectionChar(c.ch, TRUE), c.confirm) << c.ch;
    EXPECT_EQ(ConfirmSelectionChar(c.ch, FALSE), c.unconfirm) << c.ch;
    EXPECT_EQ(ConfirmAllKindsChar(c.ch, TRUE), c.allKinds) << c.ch;
    EXPECT_EQ(ConfirmAllKindsChar(c.ch, FALSE), c.noKinds) << c.ch;
    EXPECT_EQ(ConfirmAllPlansChar(c.ch, '1', TRUE), c.planAssigned) << c.ch;
    EXPECT_EQ(ConfirmAllPlansChar(c.ch, '0', TRUE), c.planFree) << c.ch;
    // Unconfirming all plans does not look at the assignment.
    EXPECT_EQ(ConfirmAllPlansChar(c.ch, '0', FALSE), c.unconfirm) << c.ch;
  }
}

// One decision per selection, taken from the counter before the command.
TEST(JobConfirmTest, KindTogglesOverASelection) {
  struct Case {
    int bit;
    const char* before;
    BOOL external;  // external operation allowed
    const char* after;
  } cases[] = {
      {QV_CONFIRM_TIME, "CU", FALSE, "UU"},  // a time-confirmed job in it: clear on both
      {QV_CONFIRM_TIME, "UA", FALSE, "CE"},  // none time-confirmed: set on both
      {QV_CONFIRM_QTY, "U", FALSE, "9"},
      {QV_CONFIRM_QTY, "9", FALSE, "U"},
      {QV_CONFIRM_RES, "B9", FALSE, "99"},
      {QV_CONFIRM_TIME, "U3", FALSE, "C3"},   // external letters are skipped
      {QV_CONFIRM_INTERNAL, "F", TRUE, "7"},  // no external job selected: becomes external
      {QV_CONFIRM_INTERNAL, "7", TRUE, "F"},  // an external job selected: internal again
      {QV_CONFIRM_INTERNAL, "5", TRUE, "D"},
      {QV_CONFIRM_INTERNAL, "5C", FALSE, "5C"},  // without the external operation nothing moves
      {QV_CONFIRM_INTERNAL, "U", TRUE, "U"},     // 0 is written as 'U'
  };
  for (const Case& c : cases) {
    std::string letters = c.before;
    QVConfirmCounts n;
    for (char& ch : letters) {
      _job j = ConfirmJobWith(ch);
      CountJobConfirm(n, &j);
    }
    int nCounter = c.bit == QV_CONFIRM_TIME  ? n.nTimeFixed
                   : c.bit == QV_CONFIRM_RES ? n.nResourceFixed
                   : c.bit == QV_CONFIRM_QTY ? n.nQuantityFixed
                                             : n.nExternal;
    QVConfirmToggle t = MakeConfirmToggle(c.bit, nCounter);
    for (char& ch : letters) ch = ToggleConfirmChar(ch, t, c.external);
    EXPECT_EQ(letters, c.after) << c.before << " bit " << c.bit;
  }
}

TEST(JobConfirmTest, SelectDialogModes) {
  struct Case {
    char ch, mode, want;
  } cases[] = {
      {'U', 'Q', '9'}, {'C', 'Q', 'D'}, {'3', 'Q', '3'}, {'9', 'Q', '9'},  // quantity already confirmed stays so (a
                                                                           // bit, not an addition)
      {'9', 'R', 'B'}, {'A', 'T', 'E'}, {'0', 'T', 'C'}, {'Z', 'R', 'A'}, {'U', 'F', 'F'},
      {'D', 'U', 'U'}, {'6', 'U', '6'}, {'C', 'X', 'C'},
  };
  for (const Case& c : cases) EXPECT_EQ(ConfirmByModeChar(c.ch, c.mode), c.want) << c.ch << c.mode;
}

TEST(JobConfirmTest, KeepSetByteOfAnEdit) {
  // Dialog boxes (time, resource, quantity) and the letter they make of a job.
  struct Case {
    int time, res, qty;
    BYTE byte;
    char old, want;
  } cases[] = {
      {BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, 0x44, 'U', 'C'},
      {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, 0x64, 'A', 'E'},  // resource kept
      {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, 0x64, 'U', 'C'},
      {BST_INDETERMINATE, BST_INDETERMINATE, BST_INDETERMINATE, 0x70, 'B', 'B'},
      {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, 0x00, 'F', 'U'},
      {BST_CHECKED, BST_CHECKED, BST_CHECKED, 0x77, 'U', 'F'},
  };
  for (const Case& c : cases) {
    BYTE by = ConfirmByteFromBoxes(c.time, c.res, c.qty);
    EXPECT_EQ(by, c.byte) << c.old;
    EXPECT_EQ(ApplyConfirmByte(c.old, by), c.want) << c.old;
  }
  // Without the dialog: 'w' confirms fully, 0 unconfirms; external letters stay when confirming.
  EXPECT_EQ(ConfirmByteWithoutDialog('0', TRUE), 'w');
  EXPECT_EQ(ConfirmByteWithoutDialog('5', TRUE), '5');
  EXPECT_EQ(ConfirmByteWithoutDialog('C', FALSE), 0);
  EXPECT_EQ(ApplyConfirmByte('U', (BYTE)'w'), 'F');
  EXPECT_EQ(ApplyConfirmByte('E', 0), 'U');
  // A high nibble with bit 8 or a low nibble with bit 8 cannot push the value out of range.
  for (const char* p = kConfirmAlphabet; *p; ++p) EXPECT_TRUE(IsConfirmLetter(ApplyConfirmByte(*p, 0xFF))) << *p;
}

// Every rewrite leaves a letter as it was or writes a letter of the alphabet, never '0' or '8'.
TEST(JobConfirmTest, RewritesNeverWriteUnkeptLetters) {
  const int bits[] = {QV_CONFIRM_QTY, QV_CONFIRM_RES, QV_CONFIRM_TIME, QV_CONFIRM_INTERNAL};
  for (int i = 0; i < 256; ++i) {
    char ch = (char)i;
    std::vector<char> outs = {ConfirmSelectionChar(ch, TRUE),     ConfirmSelectionChar(ch, FALSE),
                              ConfirmAllKindsChar(ch, TRUE),      ConfirmAllKindsChar(ch, FALSE),
                              ConfirmAllPlansChar(ch, '1', TRUE), ApplyConfirmByte(ch, (BYTE)i)};
    for (char m : {'F', 'Q', 'R', 'T', 'U'}) outs.push_back(ConfirmByModeChar(ch, m));
    for (int b : bits)
      for (int n : {0, 1}) outs.push_back(ToggleConfirmChar(ch, MakeConfirmToggle(b, n), TRUE));
    for (char o : outs) EXPECT_TRUE(o == ch || IsConfirmLetter(o)) << i << " -> " << (int)o;
  }
}

TEST(JobConfirmTest, SetReportsOnlyAChange) {
  _job j = ConfirmJobWith('U');
  EXPECT_FALSE(SetJobConfirm(&j, 'U'));
  EXPECT_TRUE(SetJobConfirm(&j, 'F'));
  EXPECT_EQ(j.FIXEDFLAG[0], 'F');
  EXPECT_EQ(j.FIXEDFLAG[1], '\0');
  EXPECT_FALSE(SetJobConfirm(NULL, 'F'));
}
