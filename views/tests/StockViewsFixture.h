// StockViewsFixture.h - the frame, document and test views that put the stock flow view and
// the stock graph in real windows over a small plan: the frame is the views' shell and
// records what they ask of it; the views read their settings from the test and record what
// they write; their host (buckettest::Host) gives the parameters and records, and records the
// menus they show and hands them the file.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BucketHostFixture.h"
#include "GXGridParam.h"
#include "QVShell.h"
#include "StockFixture.h"

namespace stockfx {

class CStockDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CStockFrame : public CFrameWnd, public QVShell {
public:
  std::vector<std::string> m_calls;
  BOOL RunPlanning(int, QVPlanOrigin) override { return FALSE; }
  CFrameWnd* OpenView(UINT) override { return NULL; }
  QVJumpResult JumpToView(UINT, LPCSTR) override { return QVJUMP_NONE; }
  void FindJob(UINT, LPCSTR) override {}
  void ShowInTimeView(UINT, LPCSTR, __time64_t) override {}
  BOOL ShowIn(UINT nKind, const QVShowInWhat& what) override {
    m_calls.push_back("column " + std::to_string(nKind) + " " + std::to_string(what.nLeftCol));
    return TRUE;
  }
  BOOL NotAvailable(LPCSTR) override { return FALSE; }
  CVELKDoc* Document() override { return NULL; }
  BOOL IsExtensionContextOn() override { return FALSE; }
};

// What a test view keeps of the test: the plan, the settings, the parameters; and what it
// records: the written settings, the menu, the scale dialog's title.
template <class V>
class CStockTestView : public V {
public:
  typedef V Base;
  Plan* m_pPlan = nullptr;
  std::function<void(V&)> m_settings;
  std::map<std::string, std::string> m_written;
  CString m_strScaleTitle;
  buckettest::Host m_host;

  CStockTestView() {
    m_host.stockSource = [this](QVStockSource& src) {
      if (m_pPlan == nullptr) return FALSE;
      src = m_pPlan->Src();
      return TRUE;
    };
    this->SetHost(&m_host);
  }
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CStockDoc*>(this->GetDocument())) this->SetParam(&pDoc->m_param, FALSE);
    V::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  int BindParams(BOOL) override {
    V::BindParams(TRUE);
    if (m_settings) m_settings(*this);
    return 1;
  }
  void WriteSetting(LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszPrefix) override {
    m_written[std::string(pszPrefix ? pszPrefix : "") + pszKey] = pszValue;
  }
  INT_PTR RunScaleDialog(QVGanttScaleDialogValues& values) override {
    m_strScaleTitle = values.strTitle;
    return IDCANCEL;
  }
};

// Hourly scale over 2024-05-15 with 30-pixel columns and no other text column than the key.
template <class V>
void HourlyDay(V& v) {
  buckettest::HourlyScaleOver15May(v.GanttScale(), 30);
  v.GanttScale().bHideNonWork = 0;
  for (int c = 1; c < 5; ++c) v.BucketSettings().nClmnSel[c] = 0;
  v.GanttScale().textCols[0].nWidth = 60;
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Opens a test view of class V in a new frame over the document.
template <class V>
V* OpenStockView(CStockFrame*& pFrame, CStockDoc& doc, CRuntimeClass* pClass, const CRect& rc, Plan& plan,
                 std::function<void(typename V::Base&)> settings) {
  doc.m_bAutoDelete = FALSE;
  pFrame = new CStockFrame;
  if (!pFrame->Create(NULL, "stock", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc)) return NULL;
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pClass;
  V* v = static_cast<V*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  if (v == NULL) return NULL;
  v->m_pPlan = &plan;
  v->m_settings = settings;
  pFrame->SetActiveView(v);
  pFrame->RecalcLayout();
  v->OnInitialUpdate();
  return v;
}

}  // namespace stockfx
