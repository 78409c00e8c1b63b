// The definition-file reader over a master set: the grammar, the bounds it keeps on an
// editable file, the process binder with its defaults file, and the missing-file messages.
#include <gtest/gtest.h>

#include <string>

#include "CQParamDefReader.h"
#include "ParamTestSupport.h"
#include "QvMasterFixture.h"

using mastertest::ProcessParam;
using mastertest::ScheduleParam;
using paramtest::Outline;
using paramtest::Prompts;
using paramtest::TempFile;

namespace {

// Runs planning definition texts through the reader against a small master set. Read returns the
// tree as an outline string and keeps copies of KP_A's label and value, because the tree is gone
// by the time a test checks them.
class ParamDefReaderTest : public mastertest::MasterSetTest {
protected:
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    // The third argument is the data type. KP_NOTYPE has an empty one, so its rows are dropped
    // just like rows of a key with no record. KP_A's data carries blanks so that trimming shows.
    r.scheduleParams = {ScheduleParam("KP_A", " 5 "), ScheduleParam("KP_B", "x", "S"),
                        ScheduleParam("KP_NOTYPE", "1", ""), ScheduleParam("GT_FONTNM", "Arial", "S")};
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
  }

  // Reads the text as a planning definition file; the outline of the tree.
  std::string Read(const std::string& text, QVParamDefResult* result = nullptr) {
    // Must outlive ReadFile, which opens it by path.
    TempFile file(text);
    CQParamNode root;
    map_.RemoveAll();
    CQScheduleParamBinder binder(keys_);
    CQParamDefReader reader;
    EXPECT_TRUE(reader.ReadFile(file.Path(), root, map_, binder, IDS_QVP_PLAN_DEF_MISSING, result));
    EXPECT_TRUE(root.CheckInvariants());
    EXPECT_TRUE(map_.CheckInvariants());
    const std::string s = Outline(root);
    // Copied into strings while the rows still exist; a key missing from the map gives "" instead
    // of a null dereference.
    labelOfA_ = map_.Lookup("KP_A") ? (LPCSTR)map_.Lookup("KP_A")->GetLabel() : "";
    valueOfA_ = map_.Lookup("KP_A") ? (LPCSTR)map_.Lookup("KP_A")->GetValue() : "";
    // The tree owns the rows and the map merely points at them, so the map is emptied right after
    // the rows are deleted and no stale pointer reaches the next Read.
    root.DeleteChildren();
    map_.RemoveAll();
    return s;
  }

  CQParamMap map_;
  std::string labelOfA_, valueOfA_;
};

// The range a row has when its definition gives no bounds. A row with just a lower bound keeps
// kMax as its upper one.
const std::string kMax = "2147483647", kMin = "-2147483648";

TEST_F(ParamDefReaderTest, Grammar) {
  // The literal "R,a,KP_A,SPIN,1,5,," is 19 bytes, so the padding fills the line to exactly 1023
  // bytes, and the next byte read starts a new row.
  const std::string pad1(1023 - 19, 'x');  // the first 1023 bytes of a 2,000-byte line
  // The second literal is 18 bytes, so 1023 + 18 + 959 makes 2000. The runs of x and y land in a
  // field after the bounds, which the outline doesn't show.
  const std::string longLine = "R,a,KP_A,SPIN,1,5,," + pad1 + "R,b,KP_B,SPIN,2,3," + std::string(2000 - 1023 - 18, 'y');
  // An outline writes a group as [label#number rows subgroups] and a row as key:label type
  // low..high, so an empty type leaves two blanks in a row. The separator rule explains the empty
  // label case: "R,,KP_A,SPIN" splits into R, KP_A, SPIN, which makes SPIN the key, and with no
  // such record the row is dropped.
  struct Case {
    const char* what;
    std::string text, outline;
  } cases[] = {
      {"only a fifth field 1", "N,g\n{\nR,a,KP_A,SPIN,1\n}\n", "[g#1 KP_A:a SPIN 1.." + kMax + "]"},
      {"bounds 10,1", "N,g\n{\nR,a,KP_A,SPIN,10,1\n}\n", "[g#1 KP_A:a SPIN 1..10]"},
      {"no bounds", "N,g\n{\nR,a,KP_A\n}\n", "[g#1 KP_A:a  " + kMin + ".." + kMax + "]"},
      {"a font row", "N,g\n{\nR,f,GT_FONTNM,FONT,GT_FONT%s,5\n}\n",
       "[g#1 GT_FONTNM:f FONT " + kMin + ".." + kMax + " font=GT_FONT%s]"},
      {"an empty label field", "N,g\n{\nR,,KP_A,SPIN\n}\n", "[g#1]"},
      {"blanks then #", "N,g\n{\n   # R,a,KP_A\nR,b,KP_B\n}\n", "[g#1 KP_B:b  " + kMin + ".." + kMax + "]"},
      {"} at top level ends the file", "N,g\n{\n}\n}\nN,h\n{\nR,a,KP_A\n}\n", "[g#1]"},
      {"group, comment, stray line, {", "N,g\n# c\nR,a,KP_A\n{\nR,b,KP_B\n}\n",
       "[g#1 KP_B:b  " + kMin + ".." + kMax + "]"},
      {"groups number in line order", "N,a\n{\nN,b\n{\n}\nN,c\n{\n}\n}\nN,d\n{\n}\n", "[a#1 [b#2] [c#3]] [d#4]"},
      {"separators = and TAB, runs as one", "N=g\n{\nR=a\t\tKP_A,,=SPIN,2,,3\n}\n", "[g#1 KP_A:a SPIN 2..3]"},
      {"a blank before the key", "N,g\n{\nR,a, KP_A\n}\n", "[g#1]"},
      {"a record without a data type", "N,g\n{\nR,a,KP_NOTYPE\nR,b,KP_NONE\n}\n", "[g#1]"},
      {"any first field is a row", "N,g\n{\nX,a,KP_A,SPIN,-1,1\n}\n", "[g#1 KP_A:a SPIN -1..1]"},
      {"bounds without leading digits read 0", "N,g\n{\nR,a,KP_A,SPIN,abc,nan\n}\n", "[g#1 KP_A:a SPIN 0..0]"},
      {"a 2,000-byte line reads as two", "N,g\n{\n" + longLine + "\n}\n",
       "[g#1 KP_A:a SPIN 1..5 KP_B:b SPIN 2..3]"},
      {"CR LF lines", "N,g\r\n{\r\nR,a,KP_A,SPIN,1,2\r\n}\r\n", "[g#1 KP_A:a SPIN 1..2]"},
      {"a file ending inside a group", "N,g\n{\nN,h\n{\nR,a,KP_A\n", "[g#1 [h#2 KP_A:a  " + kMin + ".." + kMax + "]]"},
  };
  // EXPECT rather than ASSERT, so one failing case doesn't hide the later ones.
  for (const Case& c : cases) EXPECT_EQ(c.outline, Read(c.text)) << c.what;
  // Guards the hand-counted 19: if the first literal changes length, the split no longer falls
  // just before "R,b" and the long-line case tests something else.
  ASSERT_EQ(1023u, ("R,a,KP_A,SPIN,1,5,," + pad1).size());
}

// Both rows of a repeated key stay in the tree, while the map answers with the second.
TEST_F(ParamDefReaderTest, RowsTakeRecordValuesAndTheMapTheLaterRow) {
  EXPECT_EQ("[g#1 KP_A:first  " + kMin + ".." + kMax + "] [h#2 KP_A:second  " + kMin + ".." + kMax + "]",
            Read("N,g\n{\nR,first,KP_A\n}\nN,h\n{\nR,second,KP_A\n}\n"));
  EXPECT_EQ("second", labelOfA_);
  EXPECT_EQ("5", valueOfA_);  // DATA " 5 " trimmed
  // Each file numbers its groups from 1.
  EXPECT_EQ("[x#1]", Read("N,x\n{\n}\n"));
}

TEST_F(ParamDefReaderTest, NestingPastFiveGroupsIsDroppedAndLogged) {
  std::string text;
  // Each group opens inside the previous one and holds one row, giving seven levels.
  for (int i = 1; i <= 7; ++i) text += "N,g" + std::to_string(i) + "\n{\nR,r" + std::to_string(i) + ",KP_A\n";
  for (int i = 1; i <= 7; ++i) text += "}\n";
  // Shows that the closing braces of dropped groups are still matched: if they were not, this
  // group would not come out at top level.
  text += "N,after\n{\nR,b,KP_B\n}\n";
  QVParamDefResult r;
  const std::string s = Read(text, &r);
  const std::string row = "  " + kMin + ".." + kMax;
  // g6 and g7 use up no number, so the group after them is number 6.
  EXPECT_EQ("[g1#1 KP_A:r1" + row + " [g2#2 KP_A:r2" + row + " [g3#3 KP_A:r3" + row + " [g4#4 KP_A:r4" + row +
                " [g5#5 KP_A:r5" + row + "]]]]] [after#6 KP_B:b" + row + "]",
            s);
  // g6 and g7, and below them the rows r6 and r7.
  EXPECT_EQ(2, r.nDroppedGroups);
  EXPECT_EQ(2, r.nDroppedRows);
  EXPECT_TRUE(r.bBalanced);
  // One note covers the whole dropped branch and names its outermost group; g7 gets none of its
  // own.
  ASSERT_EQ(1, r.notes.GetSize());
  EXPECT_NE(-1, r.notes[0].Find("\"g6\"")) << (LPCSTR)r.notes[0];
  ASSERT_EQ(1u, storetest::LoggedLines().size());  // the day log got the same line
}

TEST_F(ParamDefReaderTest, RowsOutsideEveryGroupAreDroppedAndLogged) {
  QVParamDefResult r;
  // One stray row comes before the first group and one after the last is closed; each gets its own
  // note quoting the line.
  EXPECT_EQ("[g#1 KP_B:b  " + kMin + ".." + kMax + "]", Read("R,a,KP_A\nN,g\n{\nR,b,KP_B\n}\nR,c,KP_A\n", &r));
  EXPECT_EQ(2, r.nDroppedRows);
  ASSERT_EQ(2, r.notes.GetSize());
  EXPECT_NE(-1, r.notes[0].Find("R,a,KP_A"));
  EXPECT_EQ(2u, storetest::LoggedLines().size());
}

TEST_F(ParamDefReaderTest, MissingFilesShowTheirMessages) {
  CQParamNode root;
  CQScheduleParamBinder binder(keys_);
  CQParamDefReader reader;
  // Collects the message texts so the test can compare them; the message id passed to ReadFile
  // selects the wording and the path is filled in.
  Prompts prompts;
  EXPECT_FALSE(reader.ReadFile("C:\\nowhere\\ParamSched7.qvd", root, map_, binder, IDS_QVP_PLAN_DEF_MISSING));
  EXPECT_FALSE(reader.ReadFile("C:\\nowhere\\ParamProc7.qvd", root, map_, binder, IDS_QVP_PROC_DEF_MISSING));
  ASSERT_EQ(2u, prompts.texts.size());
  EXPECT_EQ("計画パラメータ定義[C:\\nowhere\\ParamSched7.qvd]がありません。", prompts.texts[0]);
  EXPECT_EQ("工程パラメータ定義[C:\\nowhere\\ParamProc7.qvd]がありません。", prompts.texts[1]);
  EXPECT_EQ(0, root.GetChildCount());
}

// ---- the process binder and its defaults file ------------------------------------------

TEST(InitParamProcFile, LinesAndLookups) {
  // All three are longer than their record fields, which keep 32, 128 and 32 characters.
  const std::string longName(40, 'N'), longData(200, 'D'), longComment(100, 'C');
  // Fields are code, name, data, type, minimum, maximum and comment. The comment takes the rest of
  // the line, commas included, and the last line stops after its name.
  TempFile file("X,PP_A,1,I,9,2,seven,eight\n"
                "Y,PP_A,2,I,0,0,\n"
                "Z," + longName + ",3,I,0,0\n"
                "W,PP_LONG," + longData + ",S,0,0," + longComment + "\n"
                "V,PP_SHORT\n");
  CQInitParamProcFile defaults(file.Path());
  _processparam rec;
  // The part after '$' selects the line. The C1 before it is not matched, and the record comes
  // back with the file's own code X.
  ASSERT_TRUE(defaults.Lookup("C1$PP_A", rec));
  EXPECT_STREQ("X", rec.PROCESSPARAMCODE);  // the first match wins
  EXPECT_STREQ("PP_A", rec.DATANAME);
  EXPECT_STREQ("1", rec.DATA);
  EXPECT_STREQ("I", rec.DATATYPE);
  // Lookup hands back 9 and 2 as written; bounds are put in order when a default is stored, not
  // here.
  EXPECT_EQ(9, rec.DATAMIN);
  EXPECT_EQ(2, rec.DATAMAX);
  EXPECT_STREQ("seven,eight", rec.COMMENTS);

  EXPECT_FALSE(defaults.Lookup("PP_A", rec));      // no '$': no NAME to look for
  EXPECT_FALSE(defaults.Lookup("C1$", rec));       // nothing after it
  EXPECT_FALSE(defaults.Lookup("C1$PP_NONE", rec));
  // An over-long NAME is compared whole, and matches only itself.
  EXPECT_FALSE(defaults.Lookup(("$" + longName.substr(0, 32)).c_str(), rec));
  // Found by its full 40 characters, although the record's name is cut to 32.
  ASSERT_TRUE(defaults.Lookup(("$" + longName).c_str(), rec));
  EXPECT_EQ(32u, strlen(rec.DATANAME));
  ASSERT_TRUE(defaults.Lookup("$PP_LONG", rec));
  EXPECT_EQ(128u, strlen(rec.DATA));
  EXPECT_EQ(32u, strlen(rec.COMMENTS));
  ASSERT_TRUE(defaults.Lookup("$PP_SHORT", rec));
  EXPECT_STREQ("", rec.DATATYPE);

  CQInitParamProcFile missing("C:\\nowhere\\InitParamProc7.qvd");
  EXPECT_FALSE(missing.Lookup("$PP_A", rec));
}

// PP_A has both a record (7) and a default (1), so the value read tells which source was used.
// PP_B's default has reversed bounds and PP_C's has no type.
class ProcessBinderTest : public mastertest::MasterSetTest {
protected:
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    r.processParams = {ProcessParam("C1", "PP_A", "7")};
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
  }
  // A member, so the defaults file exists for the whole test body.
  TempFile defaults_{"X,PP_A,1,I,0,9,a\nX,PP_B,2,I,9,0,b\nX,PP_C,3,,0,0,c\n", "InitParamProc7.qvd"};
};

TEST_F(ProcessBinderTest, RecordsThenDefaultsStoredForTheCode) {
  // The second group repeats PP_A and PP_B to show that a default already stored is not added
  // again.
  TempFile def("N,g\n{\nR,a,PP_A,SPIN\nR,b,PP_B\nR,c,PP_C\nR,d,PP_D\n}\nN,h\n{\nR,a,PP_A\nR,b,PP_B\n}\n");
  CQParamNode root;
  CQParamMap map;
  CQProcessParamBinder binder(keys_, "C1", defaults_.Path());
  CQParamDefReader reader;
  QVParamDefResult r;
  ASSERT_TRUE(reader.ReadFile(def.Path(), root, map, binder, IDS_QVP_PROC_DEF_MISSING, &r));
  EXPECT_TRUE(root.CheckInvariants());
  EXPECT_TRUE(map.CheckInvariants());
  EXPECT_EQ("[g#1 PP_A:a SPIN " + kMin + ".." + kMax + " PP_B:b  " + kMin + ".." + kMax + "] [h#2 PP_A:a  " + kMin +
                ".." + kMax + " PP_B:b  " + kMin + ".." + kMax + "]",
            Outline(root));
  EXPECT_STREQ("7", map.Lookup("PP_A")->GetValue());  // the stored record, not the default
  EXPECT_STREQ("2", map.Lookup("PP_B")->GetValue());
  // Counts the rows kept in h alone, not the four in the tree.
  EXPECT_EQ(2, r.nLastTopGroupRows);
  // PP_B's default was stored once for C1 (min and max ordered); PP_C's too, though its
  // row was dropped for its empty data type; PP_D has no default and stores nothing.
  void* p = nullptr;
  ASSERT_TRUE(keys_.Lookup(QVM_PROCESSPARAM, "C1$PP_B", p));
  const _processparam& b = *static_cast<_processparam*>(p);
  // The stored copy takes the binder's code, not the X written in the defaults file.
  EXPECT_STREQ("C1", b.PROCESSPARAMCODE);
  EXPECT_EQ(0, b.DATAMIN);
  EXPECT_EQ(9, b.DATAMAX);
  // One record from SetUp plus the defaults of PP_B and PP_C.
  EXPECT_EQ(3, master_.m_processparam.GetCount());
  root.DeleteChildren();
}

// The row still gets its default value 2, but the table keeps its single record from SetUp.
TEST_F(ProcessBinderTest, AnEmptyCodeStoresNothing) {
  TempFile def("N,g\n{\nR,b,PP_B\n}\n");
  CQParamNode root;
  CQParamMap map;
  CQProcessParamBinder binder(keys_, "", defaults_.Path());
  CQParamDefReader reader;
  ASSERT_TRUE(reader.ReadFile(def.Path(), root, map, binder, IDS_QVP_PROC_DEF_MISSING));
  EXPECT_STREQ("2", map.Lookup("PP_B")->GetValue());
  EXPECT_EQ(1, master_.m_processparam.GetCount());
  root.DeleteChildren();
}

TEST_F(ProcessBinderTest, StoringADefaultReportsItsFailures) {
  CQProcessParamBinder binder(keys_, "C2", defaults_.Path());
  Prompts prompts;
  // The empty key fails without a message, which is why one prompt is expected after two failing
  // calls.
  EXPECT_FALSE(binder.AddDefaultProcessParam("", "C2"));
  EXPECT_FALSE(binder.AddDefaultProcessParam("C2$PP_NONE", "C2"));
  ASSERT_EQ(1u, prompts.texts.size());
  EXPECT_EQ("パラメータのデフォルト値[C2$PP_NONE]が存在しません。\n", prompts.texts[0]);
  EXPECT_EQ(UINT(MB_OK | MB_ICONINFORMATION), prompts.types[0]);

  // A full table whose growth fails: the store's error text is shown, nothing is added.
  FillToCapacity(master_.m_processparam, ProcessParam("F", "PP_F", "0"));
  // Taken after the table is filled, so the filler records don't count as an addition.
  const int before = master_.m_processparam.GetCount();
  FailNextGrowth();
  EXPECT_FALSE(binder.AddDefaultProcessParam("C2$PP_A", "C2"));
  ASSERT_EQ(2u, prompts.texts.size());
  // Position 0 means the text starts with this; the rest of the message is left unchecked.
  EXPECT_EQ(0u, prompts.texts[1].find("Creation of temporary file[")) << prompts.texts[1];
  EXPECT_EQ(before, master_.m_processparam.GetCount());
  void* p = nullptr;
  // The failed add must leave no index entry either, or a later lookup would find a record that
  // was never stored.
  EXPECT_FALSE(keys_.Lookup(QVM_PROCESSPARAM, "C2$PP_A", p));

  // Growth works again: the table grows and the record is found through index 26.
  QVResetMapFileApi();
  EXPECT_TRUE(binder.AddDefaultProcessParam("C2$PP_A", "C2"));
  EXPECT_EQ(before + 1, master_.m_processparam.GetCount());
  EXPECT_TRUE(keys_.Lookup(QVM_PROCESSPARAM, "C2$PP_A", p));
}

}  // namespace
