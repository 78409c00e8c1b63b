// FormWindowFixture.h - the master-data forms in real windows over a master set of the test's
// own: each form opened in a frame of its own over one document that hands the set to its
// forms; the frames, then the sets, closed at the end of every test. Shared by the tests of
// the item .. set-up name forms, the order and customer forms and the calendar forms.
#pragma once

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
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
#include "GXControl.h"
#include "AfxPrompt.h"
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

class FormWindowTest;

// One form's opening: its columns, their titles (strings from nTitleBase unless the column is
// listed with a string of its own; none empty; the grid's and the column table's), the hidden
// ones and what a new row holds (the defaults in their columns, zeros elsewhere).
struct OpeningCase {
  const char* name;
  CQGridForm* (*open)(FormWindowTest*);
  int nColumns;
  UINT nTitleBase;
  std::vector<int> hidden;
  std::vector<std::pair<int, const char*>> defaults;  // column, text of a new row
  std::vector<std::pair<int, UINT>> titleIds = {};    // column, string of its title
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

  // Opens the form of the case, checks its columns and hidden columns, appends a row and
  // checks the row's fields.
  void CheckOpening(const OpeningCase& c) {
    SCOPED_TRACE(c.name);
    CQGridForm* form = c.open(this);
    CQGridCtl* grid = form->GetGrid();
    ASSERT_EQ(c.nColumns, form->Model().ColumnCount());
    ASSERT_EQ(static_cast<DWORD>(c.nColumns), grid->GetColCount());
    for (int col = 1; col <= c.nColumns; ++col) {
      UINT nTitle = c.nTitleBase + static_cast<UINT>(col) - 1;
      for (const auto& t : c.titleIds)
        if (t.first == col) nTitle = t.second;
      const CString strTitle = CFormView0::LoadText(nTitle);
      EXPECT_FALSE(strTitle.IsEmpty()) << col;
      EXPECT_EQ(strTitle, grid->GetValueRowCol(0, static_cast<DWORD>(col))) << col;
      EXPECT_EQ(strTitle, form->Model().Column(col)->title) << col;
      const bool bHidden = std::find(c.hidden.begin(), c.hidden.end(), col) != c.hidden.end();
      EXPECT_EQ(bHidden, grid->IsColHidden(static_cast<DWORD>(col)) != FALSE) << "hidden " << col;
    }
    form->RunCommand(QVCMD_APPEND_RECORD);
    ASSERT_EQ(1u, grid->GetRowCount());
    const BYTE* pRec = static_cast<const BYTE*>(form->Model().RecordOfRow(1));
    for (int col = 1; col <= c.nColumns; ++col) {
      const auto it = std::find_if(c.defaults.begin(), c.defaults.end(),
                                   [col](const std::pair<int, const char*>& d) { return d.first == col; });
      if (it != c.defaults.end()) {
        EXPECT_EQ(CString(it->second), form->Model().CellText(1, static_cast<DWORD>(col))) << "default " << col;
        continue;
      }
      const _formcolumn* pCol = form->Model().Column(col);
      const int nBytes = pCol->type == QVCOL_TEXT                                    ? pCol->width + 1
                         : pCol->type == QVCOL_INT32 || pCol->type == QVCOL_COLOR ? 4
                                                                                    : 8;
      EXPECT_EQ(std::string(static_cast<size_t>(nBytes), '\0'),
                std::string(reinterpret_cast<const char*>(pRec + pCol->offset), static_cast<size_t>(nBytes)))
          << "empty " << col;
    }
    EXPECT_TRUE(form->CheckInvariants());
  }

  // A fixed choice of row 1: picking its text stores its value, and the cell shows the text.
  static void CheckFixedChoice(CQGridForm* form, DWORD nCol, const char* value, const char* text) {
    CQGridCtl* grid = form->GetGrid();
    CGXControl* pControl = grid->GetControl(1, nCol);
    ASSERT_TRUE(pControl != NULL);
    ASSERT_TRUE(pControl->SetControlText(1, nCol, text));
    EXPECT_EQ(CString(value), form->Model().CellText(1, nCol)) << "stored";
    CString strShown;
    pControl->GetControlText(strShown, 1, nCol, NULL, grid->LookupStyleRowCol(1, nCol));
    EXPECT_EQ(CString(text), strShown) << "shown";
  }

  // Types the text into row 1, column nCol: with no refusal the cell takes it without a word;
  // otherwise the one prompt is the refusal, and the planner then empties the cell that kept
  // the focus.
  static void CheckTypedValue(CQGridForm* form, DWORD nCol, const char* text, const char* refusal) {
    CQGridCtl* grid = form->GetGrid();
    CPromptScript prompts(IDOK);
    QvTypeIntoCell(grid, 1, nCol, text);
    if (refusal == NULL) {
      EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "");
      EXPECT_EQ(CString(text), form->Model().CellText(1, nCol).Left(static_cast<int>(strlen(text))));
    } else {
      ASSERT_EQ(1, prompts.GetCount());
      EXPECT_EQ(CString(refusal), prompts.GetText(0));
      grid->GetCurrentCellControl()->SetValue(form->Model().Column(static_cast<int>(nCol))->type == QVCOL_TEXT ? "" : "0");
      grid->GetCurrentCellControl()->SetModify(TRUE);
      CPromptScript quiet(IDOK);
      grid->TransferCurrentCell(TRUE);
    }
    EXPECT_TRUE(form->CheckInvariants());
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
