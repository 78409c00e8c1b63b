// FormsOnSampleFixture.h - the master-data forms in the program started on the sample
// factory, used the way a planner uses them: forms opened from their menu commands, cells
// typed with the keyboard, Apply clicked, the plan saved, data creation and priority planning
// run from the menu, and the resource Gantt chart read for the bars of a lot.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "QVFormsRes.h"
#include "QVMasterForms.h"
#include "QvGridTyping.h"
#include "ResGanttSampleFixture.h"

class FormsOnSample : public ResGanttOnSample {
protected:
  void TearDown() override {
    ResGanttOnSample::TearDown();
    QVRegisterMasterForms([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
  }
  // The program on the sample with its forms registered and its window at a fixed size.
  bool StartWithForms() {
    std::string dsn;
    if (!StartSample(dsn)) return false;
    QVRegisterMasterForms(&CMainFrame::SetViewClass);
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->MoveWindow(0, 0, 1280, 1024);
    return true;
  }
  // The form of the view kind opened from its menu command; NULL when it did not open.
  CQGridForm* OpenFromMenu(UINT nKind) {
    Frame()->SendMessage(WM_COMMAND, nKind, 0);
    _viewkind* pKind = Frame()->GetViewInf(nKind);
    if (pKind == NULL || pKind->frame == NULL) return NULL;
    return dynamic_cast<CQGridForm*>(pKind->frame->GetActiveView());
  }
  // Delivers what the keys posted (a cell's editor starts on the first key and takes it from
  // its own queue).
  static void Pump() { QvDispatchWaiting(); }
  // Types the text (CP932 bytes, a double-byte character as its two bytes) into the cell and
  // ends the edit with Enter, as at the keyboard.
  static void Type(CQGridCtl* grid, DWORD r, DWORD c, const char* text) {
    QvTypeIntoCell(grid, r, c, text, true, QvKeyPace::Pumped);
  }
  // The Apply button's click, every box answered OK; the form must have written its rows.
  static void ClickApply(CQGridForm* form) {
    CPromptScript prompts(IDOK);
    ASSERT_TRUE(form->ApplyButton().IsWindowEnabled()) << "the edit enabled Apply";
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QV_FORM_APPLY, BN_CLICKED),
                      reinterpret_cast<LPARAM>(form->ApplyButton().m_hWnd));
    EXPECT_FALSE(form->Model().IsModified()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
  }
  void Save() {
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
  }
  // Data creation, then priority planning, from their menu commands; each question answered Yes.
  void PlanFromTheMenu() {
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_QV_SCHEME_MRP, 0);
    Frame()->SendMessage(WM_COMMAND, ID_QV_SCHEME_PRIORITY, 0);
    EXPECT_LE(2, prompts.GetCount()) << "both runs asked first";
  }
  // The job codes and quantities of the lot in the plan.
  std::map<std::string, double> LotJobs(const std::string& lot) {
    std::map<std::string, double> m;
    const CQShmTable<_job>& t = app_->planSet->m_job;
    for (int i = 0; i < t.GetCount(); ++i)
      if (ResGanttSampleField(t.GetAt(i)->LOTCODE, sizeof(t.GetAt(i)->LOTCODE)) == lot)
        m[ResGanttSampleField(t.GetAt(i)->JOBCODE, sizeof(t.GetAt(i)->JOBCODE))] = t.GetAt(i)->QTY;
    return m;
  }
  std::string FirstLotJob(const std::string& lot) {
    const CQShmTable<_job>& t = app_->planSet->m_job;
    for (int i = 0; i < t.GetCount(); ++i)
      if (ResGanttSampleField(t.GetAt(i)->LOTCODE, sizeof(t.GetAt(i)->LOTCODE)) == lot)
        return ResGanttSampleField(t.GetAt(i)->JOBCODE, sizeof(t.GetAt(i)->JOBCODE));
    return "";
  }
  // True when the plan assigned the job to the resource.
  bool Assigned(const std::string& job, const std::string& res) {
    const CQShmTable<_assignresource>& a = app_->planSet->m_assignresource;
    for (int k = 0; k < a.GetCount(); ++k)
      if (ResGanttSampleField(a.GetAt(k)->JOBCODE, sizeof(a.GetAt(k)->JOBCODE)) == job &&
          ResGanttSampleField(a.GetAt(k)->RESCODE, sizeof(a.GetAt(k)->RESCODE)) == res)
        return true;
    return false;
  }
  // The chart's bars of the lot: each labelled "<lot> <item>" on the row of a resource the
  // plan assigned the job to; the job quantities they stand for, the resources they lie on.
  int LotBars(CQResGanttV* v, const std::string& lot, std::map<std::string, double>& qtys,
              std::map<std::string, int>* pPerResource = NULL) {
    int n = 0;
    for (INT_PTR i = 0; i < v->Model().Rows().GetSize(); ++i) {
      CQResGanttObj* pRow = v->Model().Rows()[i];
      for (int b = 0; b < pRow->m_nBars; ++b) {
        const CQResourceLst& bar = pRow->m_pBars[b];
        if (bar.m_pJob == NULL || ResGanttSampleField(bar.m_pJob->LOTCODE, sizeof(bar.m_pJob->LOTCODE)) != lot) continue;
        ++n;
        EXPECT_EQ(lot + " " + ResGanttSampleField(bar.m_pJob->ITEMCODE, sizeof(bar.m_pJob->ITEMCODE)),
                  std::string(bar.m_strText));
        const std::string job = ResGanttSampleField(bar.m_pJob->JOBCODE, sizeof(bar.m_pJob->JOBCODE));
        qtys[job] = bar.m_pJob->QTY;
        EXPECT_TRUE(Assigned(job, std::string(pRow->GetCode()))) << job << " on " << pRow->GetCode();
        if (pPerResource != NULL) ++(*pPerResource)[std::string(pRow->GetCode())];
      }
    }
    return n;
  }
  // True when the chart has selected a bar of the job.
  static bool JobSelected(CQResGanttV* v, const std::string& job) {
    for (INT_PTR i = 0; i < v->Model().SelBars().GetSize(); ++i)
      if (v->Model().SelBars()[i]->m_pJob != NULL &&
          ResGanttSampleField(v->Model().SelBars()[i]->m_pJob->JOBCODE, sizeof(_job().JOBCODE)) == job)
        return true;
    return false;
  }
  // A picture of the window beside the build's programs (<build>\run), for a look by eye.
  void Picture(HWND hWnd, const char* name) {
    QvImage img;
    if (!QvDrawWindow(hWnd, img, false)) return;
    char szExe[MAX_PATH] = {};
    GetModuleFileNameA(NULL, szExe, MAX_PATH);
    std::string dir = szExe;
    dir = dir.substr(0, dir.rfind('\\')) + "\\..\\run";
    CreateDirectoryA(dir.c_str(), NULL);
    QvWriteBmp(dir + "\\" + name, img);
  }
};
