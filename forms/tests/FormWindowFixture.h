// FormWindowFixture.h - the master-data forms in real windows over a master set of the test's
// own: each form opened in a frame of its own over one document that hands the set to its
// forms; the frames, then the sets, closed at the end of every test. Shared by the tests of
// the item .. set-up name forms, the order and customer forms and the calendar forms.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CQCalendarForms.h"
#include "CQCompositionArpF.h"
#include "CQCustomerForms.h"
#include "CQGridCtl.h"
#include "CQHint.h"
#include "CQItemF.h"
#include "CQOrderForms.h"
#include "CQResourceForms.h"
#include "CQRoutingForms.h"
#include "CQSpecForms.h"
#include "QVFormApply.h"
#include "QVGridStart.h"
#include "QvGridTyping.h"
#include "QvMasterFixture.h"

namespace formwindowtest {

// The runtime class of each form class (the class macro cannot take a template parameter).
template <class F>
CRuntimeClass* FormClass();
#define QV_FORM_CLASS(F) \
  template <>            \
  inline CRuntimeClass* FormClass<F>() { return RUNTIME_CLASS(F); }
QV_FORM_CLASS(CQItemF)
QV_FORM_CLASS(CQNameGroupF)
QV_FORM_CLASS(CQSpecF)
QV_FORM_CLASS(CQResourceF)
QV_FORM_CLASS(CQSelectSpecF)
QV_FORM_CLASS(CQAbilityF)
QV_FORM_CLASS(CQSubcontractF)
QV_FORM_CLASS(CQProcessF)
QV_FORM_CLASS(CQArrangementF)
QV_FORM_CLASS(CQArrangeName)
QV_FORM_CLASS(CQNextResource)
QV_FORM_CLASS(CQBatchQty)
QV_FORM_CLASS(CQOrderF)
QV_FORM_CLASS(CQResultF)
QV_FORM_CLASS(CQLotStartConstrainF)
QV_FORM_CLASS(CQCustomerF)
QV_FORM_CLASS(CQSupplyF)
QV_FORM_CLASS(CQStoreHouseF)
QV_FORM_CLASS(CQCompositionArpF)
QV_FORM_CLASS(CQShiftF)
QV_FORM_CLASS(CQBaseCalendarF)
QV_FORM_CLASS(CQOptionCalendarF)
#undef QV_FORM_CLASS

// A document that hands the test's sets to its forms.
class CFormTestDoc : public CDocument, public QVFormStoreSource {
public:
  QVFormStore store;
  QVFormStore FormStore() override { return store; }
};

class FormWindowTest : public mastertest::MasterSetTest {
public:
  template <class F>
  static CQGridForm* OpenAs(FormWindowTest* p) {
    return p->Open<F>();
  }
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void TearDown() override {
    for (CFrameWnd* f : frames_) f->DestroyWindow();
    frames_.clear();
    CloseBoth();
    mastertest::MasterSetTest::TearDown();
  }

  // Opens the master set with write access; the document hands it to the forms.
  void OpenSet(const mastertest::MasterRecords& r) {
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
    _velksession session;
    master_.GetSessionBlock(&session);
    session.nWriteAccess = 1;
    master_.SetSessionBlock(&session);
    doc_.m_bAutoDelete = FALSE;
    doc_.store.pMaster = &master_;
    doc_.store.pMasterKeys = &keys_;
  }

  // The form of the class in a frame of its own over the document.
  template <class F>
  F* Open() {
    CFrameWnd* frame = new CFrameWnd;
    EXPECT_TRUE(frame->Create(NULL, "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 400)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc_;
    context.m_pNewViewClass = FormClass<F>();
    F* form = static_cast<F*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    frame->SetActiveView(form);
    frame->RecalcLayout();
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    frames_.push_back(frame);
    EXPECT_TRUE(form->CheckInvariants());
    return form;
  }

protected:
  void Hint(int kind, int viewId) {
    CQHint h;
    h.kind = kind;
    h.viewId = viewId;
    doc_.UpdateAllViews(NULL, QV_HINT_NUMBER, &h);
  }
  // The choice list of a cell.
  static CString ListOf(CQGridForm* form, DWORD r, DWORD c) {
    return form->GetGrid()->LookupStyleRowCol(r, c).GetChoiceList();
  }

  CFormTestDoc doc_;
  std::vector<CFrameWnd*> frames_;
};

// The lines of a list text (none for an empty text).
inline std::vector<std::string> Lines(const CString& s) {
  std::vector<std::string> v;
  if (s.IsEmpty()) return v;
  std::string t(static_cast<LPCSTR>(s));
  size_t start = 0;
  for (;;) {
    const size_t n = t.find('\n', start);
    v.push_back(t.substr(start, n == std::string::npos ? std::string::npos : n - start));
    if (n == std::string::npos) break;
    start = n + 1;
  }
  return v;
}

// The lines from..to (exclusive) as a set.
inline std::set<std::string> AsSet(const std::vector<std::string>& v, size_t from = 0,
                                   size_t to = std::string::npos) {
  std::set<std::string> s;
  for (size_t i = from; i < v.size() && i < to; ++i) s.insert(v[i]);
  return s;
}

inline _item Itm(const char* code, const char* type, const char* group = "") {
  _item r = mastertest::Item(code, type);
  storetest::SetText(r.ITEMGROUPCODE, group);
  return r;
}

}  // namespace formwindowtest
