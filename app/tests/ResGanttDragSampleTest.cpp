// Editing the planned sample by mouse on the resource Gantt, with the program's own engine,
// document and database: a drag of about two hours through the move dialog (the job's start
// and confirm letter, the rows rebuilt, the selection, and the same in the database after a
// save), the same drag without the dialog, and drops at random on the board's model without a
// window that either succeed with sound time lines or leave every table and modified word as
// they were.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "AfxCheck.h"
#include "CQDBAccess.h"
#include "CQResGanttDocHost.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "CVELKDoc.h"
#include "QVJobDragRules.h"
#include "QVParamAccess.h"
#include "QVPlanBoardRes.h"
#include "QVPlanDialogRules.h"
#include "QVTableCatalog.h"
#include "ResGanttSampleFixture.h"
#include "WinModalScript.h"
#include "WinMouseInput.h"
#include "WinPump.h"

namespace {

// Problems of the time lines in RESOURCEPLAN ("" when none), by the rules the engine's time
// lines keep: each resource's entries in time order, TOTALQTY the running total, working
// periods opening and closing in turn around every job entry, and each job's entries of one
// type running S (U R)* E.
std::string DragSampleTimelineProblems(const _resourceplan* pRows, int nCount) {
  std::string out;
  for (int i = 0; i < nCount;) {
    int j = i + 1;
    while (j < nCount && strncmp(pRows[j].RESCODE, pRows[i].RESCODE, 17) == 0) ++j;
    const std::string res(pRows[i].RESCODE, strnlen(pRows[i].RESCODE, 17));
    double dTotal = 0;
    bool bOpen = false;
    std::map<std::string, char> last;
    for (int k = i; k < j; ++k) {
      const _resourceplan& r = pRows[k];
      if (k > i && r.RESDATETIME < pRows[k - 1].RESDATETIME) out += res + ":order@" + std::to_string(k) + " ";
      dTotal += r.RESQTY;
      if (fabs(r.TOTALQTY - dTotal) > 1e-6) out += res + ":total@" + std::to_string(k) + " ";
      if (r.TYPE[0] == 'W') {
        const bool bStart = r.STATUS[0] == 'S';
        if (bStart == bOpen) out += res + ":alternation@" + std::to_string(k) + " ";
        bOpen = bStart;
        continue;
      }
      if (!bOpen) out += res + ":outside@" + std::to_string(k) + " ";
      const std::string key = std::string(r.JOBCODE, strnlen(r.JOBCODE, 47)) + "/" + r.TYPE[0];
      const char prev = last.count(key) ? last[key] : 'E', s = r.STATUS[0];
      const bool ok = (s == 'S' && prev == 'E') || (s == 'U' && (prev == 'S' || prev == 'R')) ||
                      (s == 'R' && prev == 'U') || (s == 'E' && (prev == 'S' || prev == 'R'));
      if (!ok) out += res + ":status@" + std::to_string(k) + " ";
      last[key] = s;
    }
    if (pRows[i].TYPE[0] != 'W' || pRows[j - 1].TYPE[0] != 'W' || bOpen) out += res + ":ends ";
    for (auto& kv : last)
      if (kv.second != 'E') out += res + ":unfinished " + kv.first + " ";
    i = j;
  }
  return out;
}

// The digits of a date-time text (the database may separate them its own way).
std::string DragSampleDigits(const CString& str) {
  std::string out;
  for (int i = 0; i < str.GetLength(); ++i)
    if (str[i] >= '0' && str[i] <= '9') out += str[i];
  return out;
}

// Bytes and modified words of every table an edit may touch.
std::string DragSampleImage(CQVelkm& m, CQVelkd& d) {
  std::string out;
  auto add = [&](CQShmTableBase& t) {
    const int n = t.GetCount();
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out += t.m_pModified != NULL ? static_cast<char>('0' + *t.m_pModified) : '-';
    if (t.m_pRecords != NULL) out.append(static_cast<const char*>(t.m_pRecords), static_cast<size_t>(n) * t.m_nRecordSize);
  };
  add(d.m_job);
  add(d.m_assignresource);
  add(d.m_resourceplan);
  add(d.m_itemplan);
  add(d.m_stocksubinf);
  add(m.m_lot);
  add(m.m_order);
  add(m.m_result);
  add(m.m_storehouse);
  add(m.m_ability);
  return out;
}

class ResGanttDragOnSample : public ResGanttOnSample {
protected:
  // The sample planned, the engine asking nothing when it finds no free capacity (it inserts
  // on its default side). The sample's own periods (planning and shown) stay: the planning
  // period bounds the edits.
  bool PlanQuietly() {
    if (!Plan()) return false;
    CQShmTable<_scheduleparam>& params = app_->masterSet->m_scheduleparam;
    if (params.GetCount() > 0) {
      _scheduleparam row = *params.GetAt(0);
      memset(row.NAME, 0, sizeof row.NAME);
      strcpy(row.NAME, "GT_SELECTDLGSHOW");
      memset(row.DATA, 0, sizeof row.DATA);
      strcpy(row.DATA, "0");
      params.Add(row);
    }
    return true;
  }
  // The planned sample's chart from the first plan day, the engine asking nothing when it finds
  // no free capacity (it inserts on its default side).
  CQResGanttV* OpenPlanned() {
    if (!PlanQuietly()) return NULL;
    QVGanttSetClock(&ResGanttSampleClock);
    CQResGanttV* v = OpenChart();
    if (v != NULL) {
      v->SetTopRow(QVGANTT_FIRST_DATA_ROW);
      v->SetLeftCol(QVGANTT_FIRST_TIME_COL + 6);
      v->RedrawWindow();
      EXPECT_TRUE(PumpUntilReadyForInput(v->m_hWnd)) << "the chart is shown, active and painted";
    }
    return v;
  }
  // An unconfirmed job's bar on a main-resource row in view, starting between 07:00 and
  // 12:00 of the first day, with two hours of working columns after its start.
  CQResourceLst* PickBar(CQResGanttV* v, CQResGanttObj** ppRow) {
    const QVGanttTime tFrom = QVGanttMakeLocal(2027, 1, 4, 7, 0, 0), tTo = QVGanttMakeLocal(2027, 1, 4, 12, 0, 0);
    CRect rcClient;
    v->GetClientRect(rcClient);
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      if (pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] != 'M') continue;
      for (int b = 0; b < pRow->m_nBars; ++b) {
        CQResourceLst* p = &pRow->m_pBars[b];
        if (!p->m_bDrawn || p->m_pJob == NULL || p->m_pJob->FIXEDFLAG[0] != 'U') continue;
        if (p->m_pJob->JOBSTART < tFrom || p->m_pJob->JOBSTART > tTo) continue;
        if (p->m_nRight - p->m_nLeft < 30 || p->m_nBottom > rcClient.bottom - 10 ||
            (p->m_nLeft + p->m_nRight) / 2 + 140 > rcClient.right)
          continue;
        *ppRow = pRow;
        return p;
      }
    }
    return NULL;
  }
  void DragBar(CQResGanttV* v, CQResourceLst* p, int dx) {
    CPoint pt((p->m_nLeft + p->m_nRight) / 2, (p->m_nTop + p->m_nBottom) / 2);
    v->ClientToScreen(&pt);
    ASSERT_EQ(::WindowFromPoint(pt), v->m_hWnd) << "the chart is what the screen shows at the bar";
    QvMouseScript s;
    s.Place(pt.x, pt.y).Press().Hold(200).Glide(pt.x + dx, pt.y).Hold(120).Release();
    ASSERT_TRUE(s.Play(20000));  // returns once the release (the drop) was dispatched
    EXPECT_TRUE(v->Model().CheckInvariants()) << "after the drop";
  }
  _job* FindJob(const std::string& code) {
    CQShmTable<_job>& t = app_->planSet->m_job;
    for (int i = 0; i < t.GetCount(); ++i)
      if (code == t.GetAt(i)->JOBCODE) return t.GetAt(i);
    return NULL;
  }
  // A field of a job in the database, as text.
  CString DbJobField(const std::string& job, const char* pszField) {
    CQDBAccess a(app_->dataSource, app_->userName, app_->password, app_->owner, app_->dataLanguage);
    const QVTableDef* t = QVFindTable("JOB");
    CString strCol, strKey;
    for (int i = 0; i < t->columnCount; ++i) {
      if (strcmp(t->columns[i].name[1], pszField) == 0) strCol = t->columns[i].GetName(app_->dataLanguage);
      if (strcmp(t->columns[i].name[1], "JOBCODE") == 0) strKey = t->columns[i].GetName(app_->dataLanguage);
    }
    CDatabase db;
    if (!db.OpenEx(CQDBAccess::BuildConnect(app_->dataSource, app_->userName, app_->password), CDatabase::noOdbcDialog))
      return "<no connection>";
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly,
            "SELECT " + strCol + " FROM " + a.QualifiedName(t->GetName(app_->dataLanguage)) + " WHERE " + strKey +
                " = " + CQDBAccess::QuoteLiteral(job.c_str()),
            CRecordset::readOnly | CRecordset::executeDirect);
    CString str = "<none>";
    if (!rs.IsEOF()) rs.GetFieldValue(static_cast<short>(0), str);
    rs.Close();
    db.Close();
    return str.Trim();
  }
};

}  // namespace

// Pressing a bar, holding, moving about two hours and releasing opens dialog 119 "計画データ移動";
// OK with the time box ticked moves JOBSTART by the snapped amount and makes 'U' 'C'; only the
// rows the engine reported are rebuilt; the job stays selected; a save writes the same.
TEST_F(ResGanttDragOnSample, ADragThroughTheMoveDialogReachesTheDatabase) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CQResGanttV* v = OpenPlanned();
  ASSERT_NE(nullptr, v);
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = PickBar(v, &pRow);
  ASSERT_NE(nullptr, pBar) << "an unconfirmed bar in view";
  const std::string job = ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
  const __time64_t tOld = pBar->m_pJob->JOBSTART;
  const int nRows = static_cast<int>(v->Model().Rows().GetSize());
  int* pJobModified = app_->planSet->m_job.m_pModified;
  *pJobModified = 0;
  std::string start;
  {
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);  // the plan edit dialog runs
    RunModalScript(
        "計画データ移動", [&] { DragBar(v, pBar, 120); return (INT_PTR)0; },
        [&](HWND h) {
          start = DialogItemText(h, IDC_QPB_PE_START);
          ClickDialogButton(h, IDC_QPB_PE_TIMEFIX);
          if (IsDlgButtonChecked(h, IDC_QPB_PE_RESFIX) != BST_UNCHECKED) CheckDlgButton(h, IDC_QPB_PE_RESFIX, BST_UNCHECKED);
          if (IsDlgButtonChecked(h, IDC_QPB_PE_QTYFIX) != BST_UNCHECKED) CheckDlgButton(h, IDC_QPB_PE_QTYFIX, BST_UNCHECKED);
          ClickDialogButton(h, IDOK);
        });
  }
  ASSERT_FALSE(start.empty()) << "dialog 119 opened";
  const __time64_t tWanted = Time14ToTime(DateTimeTextTo14(start.c_str()));
  EXPECT_EQ(tWanted, CQResGanttV::RoundNewEntryTime(tWanted, v->GanttScale().nLowUnit, v->GanttScale().nLowInt, v->GanttScale().nTimeColWidth))
      << "a snapped start";
  EXPECT_LE(llabs(tWanted - tOld - 7200), 600) << "about two hours later";
  ASSERT_EQ(0, v->Model().LastEditResult());
  _job* pJob = FindJob(job);
  ASSERT_NE(nullptr, pJob);
  EXPECT_EQ(tWanted, pJob->JOBSTART);
  EXPECT_EQ('C', pJob->FIXEDFLAG[0]);
  EXPECT_EQ(1, *pJobModified);
  ASSERT_LT(0, v->Model().LastReported().GetSize());
  EXPECT_EQ(static_cast<int>(v->Model().LastReported().GetSize()), v->Model().LastRebuilt()) << "the reported rows only";
  EXPECT_EQ(nRows - v->Model().LastRebuilt(), v->Model().LastRefreshed());
  ASSERT_EQ(1, v->Model().SelBars().GetSize());
  EXPECT_EQ(job, ResGanttSampleField(v->Model().SelBars()[0]->m_pJob->JOBCODE, 47)) << "the job stays selected";
  {
    CPromptScript prompts(IDYES);
    QVGetAppDoc()->SaveToDatabase(app_->mainDb);
  }
  EXPECT_EQ(DragSampleDigits(TimeTo14(tWanted)), DragSampleDigits(DbJobField(job, "JOBSTART")).substr(0, 14));
  EXPECT_EQ(CString("C"), DbJobField(job, "FIXEDFLAG"));
}

// Without the dialog and with confirming edits, the same drag makes the job 'F'.
TEST_F(ResGanttDragOnSample, WithoutTheDialogAConfirmingDragMakesTheJobF) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CQResGanttV* v = OpenPlanned();
  ASSERT_NE(nullptr, v);
  v->ViewSettings().nBarMoveMes = 0;
  v->ViewSettings().nBarCnfrm = 1;
  CQResGanttObj* pRow = NULL;
  CQResourceLst* pBar = PickBar(v, &pRow);
  ASSERT_NE(nullptr, pBar);
  const std::string job = ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
  CPromptScript prompts(IDOK);
  DragBar(v, pBar, 120);
  EXPECT_EQ(0, prompts.GetCount()) << "no dialog";
  ASSERT_EQ(0, v->Model().LastEditResult());
  EXPECT_EQ('F', FindJob(job)->FIXEDFLAG[0]);
}

// A bar that runs on past the window's edge moves by the time it was dragged: the new start
// comes from the job's times, not from the part of the bar the window shows. A drag of 90
// pixels (one and a half hourly columns) to the right, the bar cut by the right edge, then
// by the left edge.
TEST_F(ResGanttDragOnSample, ABarCutByTheWindowEdgeMovesByTheDraggedTime) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CQResGanttV* v = OpenPlanned();
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(3600, v->TimeStep()) << "the hourly scale";
  ASSERT_EQ(60, v->GanttScale().nTimeColWidth);
  v->ViewSettings().nBarMoveMes = 0;
  v->ViewSettings().nBarCnfrm = 0;
  CRect rcClient, rcCells;
  v->GetClientRect(rcClient);
  v->GetVisibleCellsRect(rcCells);
  const long long nVisible = static_cast<long long>(v->GetLastVisibleCol()) - v->GetLeftCol();
  ASSERT_LT(8, nVisible);
  // The longest unconfirmed job of a main resource (at least five hours, so that its bar can
  // be cut by either edge with room to press and drag).
  auto longest = [&](CQResGanttObj** ppRow) {
    CQResourceLst* pBest = NULL;
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      if (pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] != 'M') continue;
      for (int b = 0; b < pRow->m_nBars; ++b) {
        CQResourceLst* p = &pRow->m_pBars[b];
        if (p->m_pJob == NULL || p->m_pJob->FIXEDFLAG[0] != 'U' || p->m_pJob->JOBSTART < v->TimeColumn(2).tmStart) continue;
        if (pBest == NULL || p->m_pJob->JOBEND - p->m_pJob->JOBSTART > pBest->m_pJob->JOBEND - pBest->m_pJob->JOBSTART) {
          pBest = p;
          *ppRow = pRow;
        }
      }
    }
    return pBest;
  };
  const struct {
    const char* pszEdge;
    bool bRight;
  } cases[] = {{"cut by the right edge", true}, {"cut by the left edge", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszEdge);
    CQResGanttObj* pRow = NULL;
    CQResourceLst* pBar = longest(&pRow);
    ASSERT_NE(nullptr, pBar);
    const std::string job = ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
    const __time64_t tOld = pBar->m_pJob->JOBSTART, tOldEnd = pBar->m_pJob->JOBEND;
    ASSERT_LE(5 * 3600, tOldEnd - tOld) << job;
    // The row in view; the start four columns before the last visible one, or the end four
    // columns after the first.
    const long long nStartCol = (tOld - v->TimeColumn(0).tmStart) / v->TimeStep();
    const long long nEndCol = (tOldEnd - 1 - v->TimeColumn(0).tmStart) / v->TimeStep();
    const long long nLeft = c.bRight ? nStartCol - (nVisible - 4) : nEndCol - 3;
    v->SetTopRow(static_cast<DWORD>(v->GridRowOf(pRow)));
    v->SetLeftCol(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + (nLeft < 0 ? 0 : nLeft)));
    v->RedrawWindow();
    ASSERT_TRUE(PumpUntilReadyForInput(v->m_hWnd));
    ASSERT_TRUE(pBar->m_bDrawn);
    if (c.bRight)
      ASSERT_GE(pBar->m_nRight, rcClient.right - 2) << "the bar runs on past the right edge";
    else
      ASSERT_LE(pBar->m_nLeft, rcCells.left + 1) << "the bar starts before the left edge";
    ASSERT_LT(pBar->m_nLeft + 150, rcClient.right);
    CPoint pt(pBar->m_nLeft + 20, (pBar->m_nTop + pBar->m_nBottom) / 2);
    v->ClientToScreen(&pt);
    ASSERT_EQ(::WindowFromPoint(pt), v->m_hWnd);
    CPromptScript prompts(IDOK);
    QvMouseScript s;
    s.Place(pt.x, pt.y).Press().Hold(200).Glide(pt.x + 90, pt.y).Hold(120).Release();
    ASSERT_TRUE(s.Play(20000));
    EXPECT_TRUE(v->Model().CheckInvariants());
    EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
    EXPECT_EQ(0, v->Model().LastEditResult());
    _job* pJob = FindJob(job);
    ASSERT_NE(nullptr, pJob);
    EXPECT_LE(llabs(pJob->JOBSTART - tOld - 5400), 1800)
        << "moved by about one and a half hours: " << (LPCSTR)TimeTo14(tOld) << " -> " << (LPCSTR)TimeTo14(pJob->JOBSTART);
  }
}

// The move dialog's times are the ones the placement keeps, on bars whose length is not a
// multiple of the ten-minute grid: a bar taken straight down or up to the other machine of its
// group shows its own start and end (nothing moved in time, so nothing is snapped), and a bar
// dragged about two hours later shows a snapped start (never before the end of the jobs feeding
// it) and that start plus the bar's length as its end. OK places the job at the shown start.
TEST_F(ResGanttDragOnSample, TheMoveDialogShowsTheTimesThePlacementKeeps) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CQResGanttV* v = OpenPlanned();
  ASSERT_NE(nullptr, v);
  ASSERT_EQ(3600, v->TimeStep()) << "the hourly scale";
  CRect rcClient;
  v->GetClientRect(rcClient);
  // The machines that stand in for each other (each group's two rows).
  const char* const kPairs[][2] = {{"L1", "L2"}, {"MC1", "MC2"}};
  auto partner = [&](const CQResGanttObj* pRow) -> CQResGanttObj* {
    for (const auto& pair : kPairs)
      for (int k = 0; k < 2; ++k)
        if (strcmp(pRow->GetCode(), pair[k]) == 0)
          for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i)
            if (strcmp(v->Model().Rows()[i]->GetCode(), pair[1 - k]) == 0) return v->Model().Rows()[i];
    return NULL;
  };
  // An unconfirmed bar off the grid in its length, on a machine with a partner when asked,
  // brought into view (with the partner's row) and wide enough to grab, with room to its right.
  auto pick = [&](bool bPartner, CQResGanttObj** ppRow) -> CQResourceLst* {
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      if (pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] != 'M') continue;
      CQResGanttObj* pOther = partner(pRow);
      if (bPartner && pOther == NULL) continue;
      for (int b = 0; b < pRow->m_nBars; ++b) {
        const _job* pJob = pRow->m_pBars[b].m_pJob;
        if (pJob == NULL || pJob->FIXEDFLAG[0] != 'U' || (pJob->JOBEND - pJob->JOBSTART) % 600 == 0) continue;
        const std::string job = ResGanttSampleField(pJob->JOBCODE, sizeof pJob->JOBCODE);
        if (pJob->JOBSTART < v->TimeColumn(2).tmStart) continue;
        const long long nCol = (pJob->JOBSTART - v->TimeColumn(0).tmStart) / v->TimeStep();
        long nTop = v->GridRowOf(pRow);
        if (pOther != NULL && v->GridRowOf(pOther) < nTop) nTop = v->GridRowOf(pOther);
        v->SetTopRow(static_cast<DWORD>(nTop));
        v->SetLeftCol(static_cast<DWORD>(QVGANTT_FIRST_TIME_COL + nCol - 1));
        v->RedrawWindow();
        EXPECT_TRUE(PumpUntilReadyForInput(v->m_hWnd));
        // The bars were laid out again for the new place: the job's bar found anew.
        CQResourceLst* p = pRow->FindBar(job.c_str());
        if (p == NULL || !p->m_bDrawn || p->m_nRight - p->m_nLeft < 24 || p->m_nBottom > rcClient.bottom - 10 ||
            (p->m_nLeft + p->m_nRight) / 2 + 140 > rcClient.right)
          continue;
        *ppRow = pRow;
        return p;
      }
    }
    return NULL;
  };
  const struct {
    const char* pszName;
    bool bStraight;
  } cases[] = {{"straight to the partner machine", true}, {"about two hours later", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    CQResGanttObj* pRow = NULL;
    CQResourceLst* pBar = pick(c.bStraight, &pRow);
    ASSERT_NE(nullptr, pBar) << "a bar off the grid in view";
    const std::string job = ResGanttSampleField(pBar->m_pJob->JOBCODE, sizeof pBar->m_pJob->JOBCODE);
    const __time64_t tStart = pBar->m_pJob->JOBSTART, tEnd = pBar->m_pJob->JOBEND;
    CPoint ptFrom((pBar->m_nLeft + pBar->m_nRight) / 2, (pBar->m_nTop + pBar->m_nBottom) / 2), ptTo = ptFrom;
    if (c.bStraight) {
      CQResGanttObj* pOther = partner(pRow);
      const DWORD nCol = v->GetLeftCol();
      const CRect rcOther = v->CalcRectFromRowCol(static_cast<DWORD>(v->GridRowOf(pOther)), nCol);
      ptTo.y = ptFrom.y + (rcOther.top - v->CalcRectFromRowCol(static_cast<DWORD>(v->GridRowOf(pRow)), nCol).top);
      ASSERT_NE(ptFrom.y, ptTo.y);
      ASSERT_LT(ptTo.y, rcClient.bottom - 4) << "the partner's row in view";
    } else {
      ptTo.x += 120;
    }
    v->ClientToScreen(&ptFrom);
    v->ClientToScreen(&ptTo);
    ASSERT_EQ(::WindowFromPoint(ptFrom), v->m_hWnd) << "the chart is what the screen shows at the bar";
    std::string strStart, strEnd;
    {
      CPromptScript prompts(IDOK);
      prompts.Answer(AFX_PROMPT_DEFAULT);  // the plan edit dialog runs
      RunModalScript(
          "計画データ移動",
          [&] {
            QvMouseScript s;
            s.Place(ptFrom.x, ptFrom.y).Press().Hold(200).Glide(ptTo.x, ptTo.y).Hold(120).Release();
            EXPECT_TRUE(s.Play(20000));
            return (INT_PTR)0;
          },
          [&](HWND h) {
            strStart = DialogItemText(h, IDC_QPB_PE_START);
            strEnd = DialogItemText(h, IDC_QPB_PE_END);
            ClickDialogButton(h, IDOK);
          });
    }
    ASSERT_FALSE(strStart.empty()) << "dialog 119 opened";
    const __time64_t tShownStart = Time14ToTime(DateTimeTextTo14(strStart.c_str()));
    const __time64_t tShownEnd = Time14ToTime(DateTimeTextTo14(strEnd.c_str()));
    EXPECT_EQ(tEnd - tStart, tShownEnd - tShownStart)
        << "the end is the start plus the bar's length: " << strStart << " - " << strEnd;
    if (c.bStraight) {
      EXPECT_EQ(tStart, tShownStart) << "not snapped: " << (LPCSTR)TimeTo14(tStart) << " shown " << strStart;
    } else {
      EXPECT_LE(llabs(tShownStart - tStart - 7200), 600) << "about two hours later";
      EXPECT_EQ(0, tShownStart % 600) << "on the grid: " << strStart;
    }
    EXPECT_TRUE(v->Model().CheckInvariants());
    ASSERT_EQ(0, v->Model().LastEditResult());
    _job* pJob = FindJob(job);
    ASSERT_NE(nullptr, pJob);
    EXPECT_EQ(tShownStart, pJob->JOBSTART) << "placed at the shown start";
    EXPECT_EQ(tShownEnd, pJob->JOBEND) << "and ends at the shown end";
  }
}

// Drops at random (seeded) on the board's model alone, with the program's document and engine
// and no window: every edit either succeeds and leaves sound time lines, or leaves every table
// and its modified word byte for byte as it was; the model's invariants hold after every step.
TEST_F(ResGanttDragOnSample, RandomDropsSucceedSoundlyOrChangeNothing) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  ASSERT_TRUE(PlanQuietly()) << "the sample planned";
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  CCheckRecorder checks;  // a broken invariant fails the case with its condition
  CQResGanttModel model;
  CQResGanttDocHost host(pDoc, &model);
  model.SetHost(&host);
  model.EditSettings().nBarMoveMes = 0;
  model.EditSettings().nBarCnfrm = 0;  // the jobs stay unconfirmed, so every one may be dragged again
  ASSERT_TRUE(model.Build());
  ASSERT_TRUE(model.CheckInvariants()) << checks.GetText();
  ASSERT_LT(0, model.RowCount());
  CQShmTable<_resourceplan>& lines = app_->planSet->m_resourceplan;
  ASSERT_EQ("", DragSampleTimelineProblems(lines.GetData(), lines.GetCount())) << "the planned sample";
  std::mt19937 rng(20261213);
  CPromptScript prompts(IDOK);
  int nDone = 0, nRefused = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    // A bar on a main-resource row, alone selected, dropped on a row of its resource type
    // with a shift of up to six hours either way.
    std::vector<std::pair<CQResGanttObj*, CQResourceLst*>> bars;
    for (INT_PTR i = 0; i < model.Rows().GetSize(); ++i) {
      CQResGanttObj* pRow = model.Rows()[i];
      if (pRow->m_pResource == NULL || pRow->m_pResource->RESTYPE[0] == 'S') continue;
      for (int b = 0; b < pRow->m_nBars; ++b)
        if (pRow->m_pBars[b].m_pJob != NULL && !IsExternalConfirm(pRow->m_pBars[b].m_pJob->FIXEDFLAG[0]))
          bars.push_back({pRow, &pRow->m_pBars[b]});
    }
    ASSERT_FALSE(bars.empty());
    auto pick = bars[rng() % bars.size()];
    std::vector<CQResGanttObj*> targets;
    for (INT_PTR i = 0; i < model.Rows().GetSize(); ++i)
      if (model.Rows()[i]->m_pResource != NULL &&
          model.Rows()[i]->m_pResource->RESTYPE[0] == pick.first->m_pResource->RESTYPE[0])
        targets.push_back(model.Rows()[i]);
    CQResGanttObj* pTarget = targets[rng() % targets.size()];
    const long long nShift = (static_cast<long long>(rng() % 73) - 36) * 600;
    model.ClearSelection();
    ASSERT_TRUE(model.CheckInvariants());
    CQResGanttModel::ToggleBar(pick.second, pick.second->GetSegment(0));
    model.RecountSelection();
    ASSERT_TRUE(model.CheckInvariants());
    model.QueryDragCandidates(pick.second, pick.first);
    model.CollectCandidates();
    ASSERT_TRUE(model.CheckInvariants());
    // Every modified word cleared, so that a refused edit shows any mark it left.
    for (CQShmTableBase* t : std::vector<CQShmTableBase*>{&app_->planSet->m_job, &app_->planSet->m_assignresource,
                                                          &lines, &app_->planSet->m_itemplan, &app_->planSet->m_stocksubinf,
                                                          &app_->masterSet->m_lot, &app_->masterSet->m_order,
                                                          &app_->masterSet->m_result, &app_->masterSet->m_storehouse,
                                                          &app_->masterSet->m_ability})
      if (t->m_pModified != NULL) *t->m_pModified = 0;
    const std::string before = DragSampleImage(*app_->masterSet, *app_->planSet);
    QVResGanttDrop drop;
    drop.nState = QV_DRAG_FREE;
    drop.pPressed = pick.second;
    drop.pPressedRow = pick.first;
    drop.pTarget = pTarget;
    drop.tmStart = pick.second->m_pJob->JOBSTART;
    drop.tmEnd = pick.second->m_pJob->JOBEND;
    drop.nStartShift = drop.nEndShift = nShift;
    const int n = model.EditByDrag(drop);
    ASSERT_TRUE(model.CheckInvariants()) << "result " << n;
    EXPECT_EQ(0, model.GetChangedResourceCount()) << "the build after the edit used the list up";
    if (n == 0) {
      ++nDone;
      EXPECT_EQ("", DragSampleTimelineProblems(lines.GetData(), lines.GetCount()));
      EXPECT_EQ(1, *app_->planSet->m_job.m_pModified);
      EXPECT_EQ(1, model.SelCount()) << "the dropped job stays selected";
    } else {
      ++nRefused;
      EXPECT_TRUE(before == DragSampleImage(*app_->masterSet, *app_->planSet)) << "result " << n;
    }
  }
  EXPECT_LT(0, nDone);
  printf("random drops: %d done, %d refused\n", nDone, nRefused);
}
