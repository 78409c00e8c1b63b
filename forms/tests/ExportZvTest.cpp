// The linked-system CSV export: the default files byte for byte, the separators of every
// line, quoting, the job filters, marking only what was written, refused process codes,
// failures reported, and the dialog that runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CDlgExportZv.h"
#include "CQZvExport.h"
#include "DialogsTestSupport.h"
#include "QVDialogsRes.h"
#include "QvTestImage.h"
#include "WinModalScript.h"

namespace zvtest {

using dlgtest::Field;
using dlgtest::Job;
using dlgtest::Res;
using storetest::Asr;
using storetest::SetText;

const __time64_t kNow = AfxLocalTime64(2026, 12, 1, 10, 0, 0);
const __time64_t kTomorrow = AfxLocalTime64(2026, 12, 2);

std::string Golden(const char* name) { return QvWindowsPath(std::string(QV_FORMS_GOLDEN) + "/" + name); }

// Commas outside double quotes.
int Separators(const std::string& line) {
  int n = 0;
  bool bQuoted = false;
  for (char c : line) {
    if (c == '"') bQuoted = !bQuoted;
    else if (c == ',' && !bQuoted) ++n;
  }
  return n;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  size_t b = 0;
  for (size_t e; (e = text.find("\r\n", b)) != std::string::npos; b = e + 2) v.push_back(text.substr(b, e - b));
  return v;
}

class ExportZv : public dlgtest::DialogDataTest {
protected:
  void SetUp() override {
    dlgtest::DialogDataTest::SetUp();
    records_.master.resources = {Res("R1"), Res("R2"), Res("S1", "S")};
    records_.master.processes = {Process("P10"), Process("P20")};
  }

  static _process Process(const char* code) {
    _process p = {};
    SetText(p.PROCESSCODE, code);
    return p;
  }

  QVZvOptions Options() const {
    QVZvOptions o;
    CQZvExport::DefaultMasks(o.masks);
    o.strUser = "2";
    o.strWorkflow = "N";
    o.strFolder = folder_.c_str();
    o.strImportPrefix = "REM ";
    o.tNow = kNow;
    return o;
  }

  QVZvResult Run(const QVZvOptions& o) {
    CQZvExport x;
    x.CheckInvariants();
    return x.Run(o, plan_, planKeys_, master_, keys_);
  }

  std::string Read(const char* file) const { return storetest::ReadFileBytes(Path(file)); }

public:
  CQVelkd& Plan() { return plan_; }
  CQMapKeyD& PlanKeys() { return planKeys_; }
  CQVelkm& Master() { return master_; }
  CQMapKeyM& MasterKeys() { return keys_; }
  const std::string& Folder() const { return folder_; }

protected:
  dlgtest::DialogRecords records_;
};

// One job on a main resource of P10 and, beside it, a sub-resource row; a job of P20 on a
// sub-resource only. P10.csv is the golden file byte for byte (a result comment holding a
// comma and a quote is quoted); the batch file names P10 once; P20 gets nothing.
TEST_F(ExportZv, DefaultFilesMatchGolden) {
  records_.jobs = {Job("L1:P10:1", "L1", "P10", "I1", AfxLocalTime64(2026, 12, 1, 8, 0, 0)),
                   Job("L2:P20:1", "L2", "P20", "I1", AfxLocalTime64(2026, 12, 1, 8, 0, 0))};
  SetText(records_.jobs[0].EXTEND, "x");
  records_.rows = {Asr("L1:P10:1", "R1"), Asr("L1:P10:1", "S1"), Asr("L2:P20:1", "S1")};
  _result r = {};
  SetText(r.JOBCODE, "L1:P10:1");
  SetText(r.RESOURCECODE, "R1");
  r.RESULTQTY = 1.5;
  r.RESULTSTART = AfxLocalTime64(2026, 12, 1, 8, 5, 0);
  SetText(r.COMMENTS, "ok, \"fine\"");
  records_.results = {r};
  ASSERT_NO_FATAL_FAILURE(Open(records_));

  const QVZvResult res = Run(Options());
  EXPECT_EQ(1, res.nLines);
  EXPECT_EQ(0, res.nMarked);
  EXPECT_EQ("", std::string(res.strError));
  ASSERT_EQ(1, (int)res.files.size());
  const std::string csv = Read("P10.csv");
  EXPECT_EQ(storetest::ReadFileBytes(Golden("zv-P10.csv")), csv);
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(27, Separators(lines[0]));
  for (const std::string& l : lines) {
    EXPECT_EQ(Separators(lines[0]), Separators(l)) << l;
  }
  EXPECT_EQ(",2,N", lines[1].substr(lines[1].size() - 4));
  EXPECT_EQ("REM 2 %1 P10.csv P10\r\n", Read("IMP-CSV.bat"));
  EXPECT_FALSE(storetest::FileExists(Path("P20.csv")));
}

// Which jobs pass: period 0 takes a job at tomorrow 00:00 and not one a second later;
// period 2 covers the 24 hours from the start's time of day; the confirm-state targets.
TEST_F(ExportZv, Filters) {
  records_.jobs = {Job("A", "L1", "P10", "I1", kTomorrow), Job("B", "L2", "P10", "I1", kTomorrow + 1),
                   Job("C", "L3", "P10", "I1", kNow - 10 * 86400)};
  SetText(records_.jobs[2].FIXEDFLAG, "Y");
  for (const char* j : {"A", "B", "C"}) records_.rows.push_back(Asr(j, "R1"));
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  const struct {
    int period, target;
    __time64_t start, end;
    const char* jobs;  // first characters of the exported lines
  } cases[] = {
      {0, 0, 0, 0, "AC"},
      {1, 0, 0, 0, "ABC"},
      {0, 1, 0, 0, "C"},
      {0, 2, 0, 0, "A"},
      {2, 0, kTomorrow, kTomorrow, "AB"},
      {2, 0, kTomorrow + 1, kTomorrow, "B"},
      {2, 0, kNow - 20 * 86400, kTomorrow - 86400, "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " target " << c.target);
    QVZvOptions o = Options();
    o.nPeriod = c.period;
    o.nTarget = c.target;
    o.tPeriodStart = c.start;
    o.tPeriodEnd = c.end;
    Run(o);
    std::string got;
    for (const std::string& l : Lines(Read("P10.csv"))) got += l.substr(0, 1) == "T" ? "" : l.substr(0, 1);
    EXPECT_EQ(c.jobs, got);
  }
}

// Marking: only jobs with a written line are confirmed and flagged; a second run with the
// extension flag skips them; a run that passes no job leaves an empty batch file.
TEST_F(ExportZv, MarksOnlyWrittenJobs) {
  records_.jobs = {Job("A", "L1", "P10", "I1", kNow), Job("S", "L2", "P10", "I1", kNow),
                   Job("N", "L3", "P10", "I1", kNow)};
  records_.rows = {Asr("A", "R1"), Asr("S", "S1")};
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  QVZvOptions o = Options();
  o.bConfirm = TRUE;
  o.bUseExtend = TRUE;
  *plan_.m_job.m_pModified = 0;
  QVZvResult res = Run(o);
  EXPECT_EQ(1, res.nLines);
  EXPECT_EQ(1, res.nMarked);
  EXPECT_EQ("7", Field(plan_.m_job.GetAt(0)->FIXEDFLAG));
  EXPECT_EQ("1", Field(plan_.m_job.GetAt(0)->EXTEND));
  for (int i : {1, 2}) {
    EXPECT_EQ("U", Field(plan_.m_job.GetAt(i)->FIXEDFLAG));
    EXPECT_EQ("", Field(plan_.m_job.GetAt(i)->EXTEND));
  }
  EXPECT_EQ(1, *plan_.m_job.m_pModified);

  res = Run(o);  // the first run's job is skipped now
  EXPECT_EQ(0, res.nLines);
  EXPECT_EQ(0, (int)res.files.size());
  EXPECT_TRUE(res.bBatchWritten);
  EXPECT_EQ("", Read("IMP-CSV.bat"));
}

// Process codes that cannot name a file or stand in the batch file get no file and no
// line and are reported; their jobs stay unmarked.
TEST_F(ExportZv, RefusesUnsafeProcessCodes) {
  const char* bad[] = {"..", "A/B", "A\\B", "C:", "A&B", "A B", "A|B", "A^B", "%P%", "CON", "nul", "COM1",
                       "LPT9.x", "A*", "A?", "A<", "A\"", "", "AUX"};
  for (const char* code : bad) EXPECT_FALSE(CQZvExport::IsSafeFileCode(code)) << code;
  for (const char* code : {"P10", "COM", "COM0", "CONX", "LPT10", "工程１", "表", "A.B", "A-B_C"})
    EXPECT_TRUE(CQZvExport::IsSafeFileCode(code)) << code;  // "表" ends in the byte of a backslash

  records_.jobs = {Job("A", "L1", "..\\x", "I1", kNow), Job("B", "L2", "CON", "I1", kNow),
                   Job("C", "L3", "P10", "I1", kNow)};
  records_.rows = {Asr("A", "R1"), Asr("B", "R1"), Asr("C", "R1")};
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  QVZvOptions o = Options();
  o.bConfirm = TRUE;
  const QVZvResult res = Run(o);
  ASSERT_EQ(2, (int)res.refused.size());
  EXPECT_EQ("..\\x", std::string(res.refused[0]));
  EXPECT_EQ("CON", std::string(res.refused[1]));
  EXPECT_EQ(1, res.nMarked);
  EXPECT_EQ("U", Field(plan_.m_job.GetAt(0)->FIXEDFLAG));
  EXPECT_EQ("7", Field(plan_.m_job.GetAt(2)->FIXEDFLAG));
  EXPECT_EQ("REM 2 %1 P10.csv P10\r\n", Read("IMP-CSV.bat"));
}

// A folder that cannot take the files: the first error is reported and no job is marked.
TEST_F(ExportZv, ReportsFailureAndMarksNothing) {
  records_.jobs = {Job("A", "L1", "P10", "I1", kNow)};
  records_.rows = {Asr("A", "R1")};
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  QVZvOptions o = Options();
  o.bConfirm = TRUE;
  o.strFolder = (folder_ + "\\missing").c_str();
  const QVZvResult res = Run(o);
  EXPECT_NE(std::string::npos, std::string(res.strError).find("P10.csv")) << std::string(res.strError);
  EXPECT_EQ(0, res.nMarked);
  EXPECT_FALSE(res.bBatchWritten);
  EXPECT_EQ("U", Field(plan_.m_job.GetAt(0)->FIXEDFLAG));
}

// Field values: quoting, a negative time and time 0 left empty, doubles with six decimals.
TEST(ExportZvField, Values) {
  _job j = {};
  SetText(j.JOBCODE, "a\"b");
  SetText(j.LOTCODE, "x\r\ny");
  SetText(j.ITEMCODE, "plain");
  j.JOBSTART = -5;
  j.JOBEND = 0;
  j.QTY = 2.5;
  CQZvExport x;
  CString line;
  const std::vector<CExportColumn*>& cols = x.Columns(ZV_PLAN);
  for (int i : {0, 1, 7, 11, 12, 10}) CQZvExport::AppendField(&j, line, *cols[i], i == 0);
  CQZvExport::AppendField(NULL, line, *cols[0], FALSE);
  // Time 0 is "not set" (a job without set-up times): empty, like a negative time.
  EXPECT_EQ("\"a\"\"b\",\"x\r\ny\",plain,,,2.500000,", std::string(line));
}

// The dialog as the menu command sets it up, over the fixture's sets and folder.
void SetUpDialog(CDlgExportZv& dlg, ExportZv& t) {
  CQZvExport::DefaultMasks(dlg.m_masks);
  dlg.m_strUser = "2";
  dlg.m_strWorkflow = "N";
  dlg.m_pPlan = &t.Plan();
  dlg.m_pPlanKeys = &t.PlanKeys();
  dlg.m_pMaster = &t.Master();
  dlg.m_pMasterKeys = &t.MasterKeys();
  dlg.m_strFolder = t.Folder().c_str();
  dlg.m_strImportPrefix = "REM ";
  dlg.m_tNow = kNow;
  dlg.m_dtEnd = COleDateTime(2026, 12, 1, 10, 0, 0);
  dlg.m_dtStart = COleDateTime(2025, 12, 1, 10, 0, 0);
}

// The dialog: the lists show the opener's masks, a check taken off leaves its column out of
// the file, OK shows the summary once, naming the folder, and ends with IDOK; the picture of
// the dialog.
TEST_F(ExportZv, DialogRunsTheExport) {
  records_.jobs = {Job("A", "L1", "P10", "I1", kNow)};
  records_.rows = {Asr("A", "R1")};
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CDlgExportZv dlg;
  SetUpDialog(dlg, *this);
  int nChecked = -1;
  QvImage shot;
  const INT_PTR n = RunModalScript("Zv連携用CSV出力 ", [&] { return dlg.DoModal(); }, [&](HWND h) {
    const HWND hPlan = GetDlgItem(h, IDC_ZV_LIST_PLAN);
    nChecked = 0;
    for (int i = 0; i < 30; ++i) nChecked += dlg.m_lists[ZV_PLAN].GetCheck(i) == 1;
    SendMessageA(hPlan, LB_SETTOPINDEX, 0, 0);
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    dlg.m_lists[ZV_PLAN].SetCheck(0, 0);  // "ジョブコード" off
    ClickDialogButton(h, IDOK);
  });
  ASSERT_EQ(IDOK, n);
  EXPECT_EQ(20, nChecked);
  EXPECT_TRUE(dlg.m_bRan);
  EXPECT_EQ(0ULL, dlg.m_masks[ZV_PLAN] & 1);
  const std::vector<std::string> boxes = dlgtest::BoxTexts(prompts);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("1 行を 1 個のファイルに出力しました。\n出力先 : " + folder_, boxes[0]);
  const std::vector<std::string> lines = Lines(Read("P10.csv"));
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("T:ロットコード", lines[0].substr(0, lines[0].find(',')));
  EXPECT_TRUE(QvMatchesGolden(shot, QvWindowsPath(std::string(QV_FORMS_GOLDEN) + "/dlg-export-zv.bmp"), 8, 200));
}

// The period the planner clicks is the period exported, with the confirmation ticked: 全て
// every job, 指定 only the range (one that holds no job exports and confirms nothing),
// 本日以前 the jobs up to tomorrow 00:00.
TEST_F(ExportZv, PeriodRadiosExportWhatTheyName) {
  records_.jobs = {Job("A", "L1", "P10", "I1", kNow - 10 * 86400), Job("B", "L2", "P10", "I1", kTomorrow + 3600)};
  records_.rows = {Asr("A", "R1"), Asr("B", "R1")};
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  const struct {
    const char* what;
    int nRadio;
    const char* jobs;  // the exported and confirmed jobs
  } cases[] = {
      {"全て", IDC_ZV_PERIOD_ALL, "AB"},
      {"指定, a range without jobs", IDC_ZV_PERIOD_RANGE, ""},
      {"本日以前", IDC_ZV_PERIOD_TODAY, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 2; ++i) SetText(plan_.m_job.GetAt(i)->FIXEDFLAG, "U");
    DeleteFileA(Path("P10.csv").c_str());
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CDlgExportZv dlg;
    SetUpDialog(dlg, *this);
    dlg.m_dtStart = COleDateTime(2026, 6, 1, 10, 0, 0);
    dlg.m_dtEnd = COleDateTime(2026, 6, 2, 10, 0, 0);
    const INT_PTR n = RunModalScript("Zv連携用CSV出力 ", [&] { return dlg.DoModal(); }, [&](HWND h) {
      ClickDialogButton(h, c.nRadio);
      ClickDialogButton(h, IDC_ZV_CONFIRM);
      ClickDialogButton(h, IDOK);
    });
    ASSERT_EQ(IDOK, n);
    std::string exported, confirmed;
    for (const std::string& l : Lines(Read("P10.csv"))) exported += l.substr(0, 1) == "T" ? "" : l.substr(0, 1);
    for (int i = 0; i < 2; ++i)
      if (Field(plan_.m_job.GetAt(i)->FIXEDFLAG) == "7") confirmed += Field(plan_.m_job.GetAt(i)->JOBCODE);
    EXPECT_EQ(c.jobs, exported);
    EXPECT_EQ(c.jobs, confirmed);
  }
}

// Names of the folder that are links of the host file system: a CSV file's name linking to a
// file elsewhere and the batch file's name linking to nowhere. Neither is written through:
// the export reports the refusal, the file elsewhere keeps its bytes, the link's target is not
// made, and no job is marked for lines that were not written.
TEST_F(ExportZv, LinksInTheFolderAreNeverWrittenThrough) {
  records_.jobs = {Job("A", "L1", "P10", "I1", kNow), Job("B", "L2", "P20", "I1", kNow)};
  records_.rows = {Asr("A", "R1"), Asr("B", "R1")};
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  const std::string outside = folder_ + "-outside";
  CreateDirectoryA(outside.c_str(), NULL);
  {
    FILE* f = fopen((outside + "\\target.csv").c_str(), "wb");
    ASSERT_TRUE(f != NULL);
    fputs("outside\r\n", f);
    fclose(f);
  }
  std::string why;
  ASSERT_TRUE(storetest::MakeHostLink(outside + "\\target.csv", Path("P10.csv"), why)) << why;
  ASSERT_TRUE(storetest::MakeHostLink(outside + "\\missing.bat", Path("IMP-CSV.bat"), why)) << why;
  QVZvOptions o = Options();
  o.bConfirm = TRUE;
  const QVZvResult res = Run(o);
  EXPECT_EQ(Path("P10.csv") + " : a link or not a plain file of the folder, not written", std::string(res.strError));
  EXPECT_EQ("outside\r\n", storetest::ReadFileBytes(outside + "\\target.csv"));
  EXPECT_FALSE(storetest::FileExists(outside + "\\missing.bat"));
  EXPECT_FALSE(res.bBatchWritten);
  EXPECT_EQ(2u, Lines(Read("P20.csv")).size()) << "the folder's own files are written as ever";
  EXPECT_EQ("U", Field(plan_.m_job.GetAt(0)->FIXEDFLAG));
  EXPECT_EQ("7", Field(plan_.m_job.GetAt(1)->FIXEDFLAG));
  storetest::RemoveHostLink(Path("P10.csv"));
  storetest::RemoveHostLink(Path("IMP-CSV.bat"));
  DeleteFileA((outside + "\\target.csv").c_str());
  RemoveDirectoryA(outside.c_str());
}

// Process codes holding cmd's argument separators: their files are written under their own
// names and the batch line quotes file and code, so that the importer gets each whole.
TEST_F(ExportZv, CodesWithCommandSeparatorsAreQuotedInTheBatchFile) {
  records_.jobs = {Job("A", "L1", "PR,ESS", "I1", kNow), Job("B", "L2", "A;B", "I1", kNow),
                   Job("C", "L3", "C=D", "I1", kNow), Job("D", "L4", "P10", "I1", kNow)};
  for (const char* j : {"A", "B", "C", "D"}) records_.rows.push_back(Asr(j, "R1"));
  ASSERT_NO_FATAL_FAILURE(Open(records_));
  const QVZvResult res = Run(Options());
  EXPECT_EQ("", std::string(res.strError));
  EXPECT_EQ(0, (int)res.refused.size());
  for (const char* f : {"PR,ESS.csv", "A;B.csv", "C=D.csv", "P10.csv"}) EXPECT_EQ(2u, Lines(Read(f)).size()) << f;
  EXPECT_EQ("REM 2 %1 \"PR,ESS.csv\" \"PR,ESS\"\r\n"
            "REM 2 %1 \"A;B.csv\" \"A;B\"\r\n"
            "REM 2 %1 \"C=D.csv\" \"C=D\"\r\n"
            "REM 2 %1 P10.csv P10\r\n",
            Read("IMP-CSV.bat"));
}

}  // namespace zvtest
