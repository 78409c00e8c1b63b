// The made-to-order walk before a planning run on the sample, with the program's own
// duplication dialog (its opener as the program registers it): two orders whose items are
// unknown each ask for a source item. "計画中止" abandons the run, Cancel with "以降、表示しない"
// skips the order and ends the walk while the run goes on, OK without a chosen item keeps the
// dialog open, OK with one duplicates the item's masters for the order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppDbFixture.h"
#include "CQMapKeyM.h"
#include "CVELKDoc.h"
#include "QVDialogsRes.h"
#include "QVFormDialogs.h"
#include "QVHooks.h"
#include "QVParamAccess.h"
#include "QVAppRes.h"
#include "QVShell.h"
#include "WinModalScript.h"

namespace {

const char kDupCaption[] = "関連マスタ複製 品目選択";

// Drives each dialog of the caption that shows during a call with the next script, from
// inside its modal loop; a dialog beyond the scripts is cancelled. Counts the dialogs shown.
class DialogSeries {
public:
  explicit DialogSeries(std::vector<std::function<void(HWND)>> scripts) : m_scripts(std::move(scripts)) {}
  int Run(const std::function<void()>& call) {
    s_pThis = this;
    const UINT_PTR timer = ::SetTimer(NULL, 0, 30, &Tick);
    call();
    ::KillTimer(NULL, timer);
    s_pThis = nullptr;
    return m_nShown;
  }

private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogSeries* p = s_pThis;
    HWND h = p != nullptr ? ::FindWindowA("#32770", kDupCaption) : NULL;
    if (h == NULL || !::IsWindowVisible(h) || h == p->m_hLast) return;
    p->m_hLast = h;
    const size_t n = static_cast<size_t>(p->m_nShown++);
    ::UpdateWindow(h);
    if (n < p->m_scripts.size()) p->m_scripts[n](h);
    else ClickDialogButton(h, IDCANCEL);
  }
  static DialogSeries* s_pThis;
  std::vector<std::function<void(HWND)>> m_scripts;
  HWND m_hLast = NULL;
  int m_nShown = 0;
};
DialogSeries* DialogSeries::s_pThis = nullptr;

class DupOrderWalkOnSample : public ShellAppOnDb {
protected:
  void TearDown() override {
    QVRegisterDialog(QVDLG_DUP_ORDER, NULL);
    QVRegisterDialog(QVDLG_EXPORT_LINK, NULL);
    ShellAppOnDb::TearDown();
  }
  std::string ItemOf(const char* pszLot) {
    CQVelkm& m = QVGetAppDoc()->m_master;
    for (int i = 0; i < m.m_order.GetCount(); ++i) {
      const _order* p = m.m_order.GetAt(i);
      if (std::string(p->LOTCODE, strnlen(p->LOTCODE, sizeof p->LOTCODE)) == pszLot)
        return std::string(p->ITEMCODE, strnlen(p->ITEMCODE, sizeof p->ITEMCODE));
    }
    return "(no order)";
  }
  // The MRP run asked from the menu (its question answered Yes), the walk's dialogs driven.
  int RunMrp(std::vector<std::function<void(HWND)>> scripts) {
    // Yes to the run's question, then each dialog of the walk shows.
    CPromptScript prompts(IDYES);
    prompts.Answer(IDYES);
    for (size_t i = 0; i < scripts.size(); ++i) prompts.Answer(AFX_PROMPT_DEFAULT);
    DialogSeries series(std::move(scripts));
    app_->requestResult = -1;
    const int n = series.Run([&] { Frame()->SchemeProc(app_->mainDb, ID_QV_SCHEME_MRP); });
    boxes_.clear();
    for (int i = 0; i < prompts.GetCount(); ++i) boxes_ += std::string((LPCSTR)prompts.GetText(i)) + " | ";
    return n;
  }
  std::string boxes_;
};

TEST_F(DupOrderWalkOnSample, StopSkipAndDuplicateThroughTheProgramsDialog) {
  std::string dsn;
  ASSERT_TRUE(StartSample(dsn)) << "the program started on the sample factory's database";
  CVELKDoc* pDoc = QVGetAppDoc();
  ASSERT_NE(nullptr, pDoc);
  QVRegisterFormDialogs();
  // The parameter that turns made-to-order production on (the sample has none).
  CQVelkm& m = pDoc->m_master;
  CString strError;
  ASSERT_EQ(0, m.GrowTable("SCHEDULEPARAM", m.m_scheduleparam.GetCount() + 2, strError)) << (LPCSTR)strError;
  ASSERT_LT(0, m.m_scheduleparam.GetCount());
  _scheduleparam param = {};
  memcpy(param.USERNAME, m.m_scheduleparam.GetAt(0)->USERNAME, sizeof param.USERNAME);
  strcpy(param.NAME, "KP_ORDERMADEMODE");
  strcpy(param.DATA, "1");
  m.m_scheduleparam.Add(param);
  pDoc->m_masterKeys.Rebuild(-1);
  CString strMode;
  ASSERT_TRUE(QVParamText(pDoc, "KP_ORDERMADEMODE", strMode));
  ASSERT_EQ("1", std::string((LPCSTR)strMode));
  // Two orders of unknown items, copies of the sample's first order.
  ASSERT_LT(0, pDoc->m_master.m_order.GetCount());
  const _order first = pDoc->m_master.m_order.CopyOut(0);
  for (const char* lot : {"WALK1", "WALK2"}) {
    _order o = first;
    memset(o.LOTCODE, 0, sizeof o.LOTCODE);
    memset(o.ITEMCODE, 0, sizeof o.ITEMCODE);
    memset(o.EXTEND, 0, sizeof o.EXTEND);
    strcpy(o.LOTCODE, lot);
    strcpy(o.ITEMCODE, std::string(lot).replace(0, 4, "NEWITEM").c_str());
    ASSERT_EQ(0, pDoc->m_masterKeys.AddOrderRecord(o, strError)) << (LPCSTR)strError;
  }
  const int nItems = pDoc->m_master.m_item.GetCount();

  // "計画中止": one dialog, the run abandoned, nothing duplicated.
  EXPECT_EQ(1, RunMrp({[](HWND h) { ClickDialogButton(h, IDC_DO_STOP); }})) << boxes_;
  EXPECT_EQ(-1, app_->requestResult) << "the run did not start";
  EXPECT_EQ(nItems, pDoc->m_master.m_item.GetCount());

  // Cancel with "以降、表示しない": one dialog, both orders skipped, the run goes on.
  EXPECT_EQ(1, RunMrp({[](HWND h) {
              CheckDlgButton(h, IDC_DO_NOASK, BST_CHECKED);
              ClickDialogButton(h, IDCANCEL);
            }}));
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  EXPECT_EQ(nItems, pDoc->m_master.m_item.GetCount());
  EXPECT_EQ("NEWITEM1", ItemOf("WALK1"));

  // OK without a chosen item stays open; with the first entry chosen the first order gets
  // a copy of its masters; the second order is cancelled.
  bool bStayed = false;
  std::string source;
  EXPECT_EQ(2, RunMrp({[&](HWND h) {
                         ClickDialogButton(h, IDOK);
                         bStayed = ::IsWindowVisible(h) != FALSE;
                         HWND hList = ::GetDlgItem(h, IDC_DO_LIST);
                         ::SendMessageA(hList, LB_SETCURSEL, 0, 0);
                         ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_DO_LIST, LBN_SELCHANGE), (LPARAM)hList);
                         char sz[256] = "";
                         ::SendMessageA(hList, LB_GETTEXT, 0, (LPARAM)sz);
                         source = sz;
                         ClickDialogButton(h, IDOK);
                       },
                       [](HWND h) { ClickDialogButton(h, IDCANCEL); }}));
  EXPECT_TRUE(bStayed) << "OK without a chosen item keeps the dialog";
  EXPECT_FALSE(source.empty());
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  const std::string made = ItemOf("WALK1");
  void* p = NULL;
  EXPECT_NE("NEWITEM1", made) << "the order names the duplicated item";
  EXPECT_TRUE(pDoc->m_masterKeys.Lookup(QVM_ITEM, made.c_str(), p)) << made << " is an item";
  EXPECT_LT(nItems, pDoc->m_master.m_item.GetCount()) << "masters duplicated from " << source;
  EXPECT_NE(std::string::npos, Log().find("[WALK1]")) << "the duplication is in the day log";
  EXPECT_EQ("NEWITEM2", ItemOf("WALK2"));
}

}  // namespace
