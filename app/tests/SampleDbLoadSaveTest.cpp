// Database read and save of the shell on the sample factory's database: which tables a read
// takes (start option /Sr2, requests 6 and 7), what a save writes (modified flags, the
// table choice 190, a later "Yes"), the ODBC settings a first read leaves in the registry,
// and a transfer failure that leaves the database as it was.
#include <gtest/gtest.h>

#include <string>

#include "AppDbFixture.h"
#include "CQDBAccess.h"
#include "CQVelkm.h"
#include "QVTableCatalog.h"
#include "QvPrivateUserKey.h"
#include "StoreDbSources.h"
#include "QVShell.h"
#include "CQListViews.h"
#include "CQResGanttV.h"

namespace {

class ShellSampleDb : public ShellAppOnDb {
protected:
  // Table and column of the ORDER table in the application's naming mode.
  CString OrderTable() const { return TableName("ORDER"); }
  CString OrderColumn(const char* pszField) const { return ColumnName("ORDER", pszField); }
  // The quantity of the lot in the database, and in memory (-1 when absent).
  double DbQty(const char* pszLot) {
    return atof(Scalar("SELECT " + OrderColumn("QTY") + " FROM " + OrderTable() + " WHERE " + OrderColumn("LOTCODE") +
                       " = " + CQDBAccess::QuoteLiteral(pszLot)));
  }
  void SetDbQty(const char* pszLot, double d) {
    CString strSQL;
    strSQL.Format("UPDATE %s SET %s = %g WHERE %s = %s", (LPCSTR)OrderTable(), (LPCSTR)OrderColumn("QTY"), d,
                  (LPCSTR)OrderColumn("LOTCODE"), (LPCSTR)CQDBAccess::QuoteLiteral(pszLot));
    Exec(strSQL);
  }
  _order* MemOrder(const char* pszLot) {
    CQShmTable<_order>& t = app_->masterSet->m_order;
    for (int i = 0; i < t.GetCount(); ++i)
      if (strcmp(t.GetAt(i)->LOTCODE, pszLot) == 0) return t.GetAt(i);
    return nullptr;
  }
  double MemQty(const char* pszLot) {
    _order* p = MemOrder(pszLot);
    return p ? p->QTY : -1;
  }
  void External(int nRequest) {
    Frame()->externalRun = nRequest ? 1 : 0;
    Frame()->externalRequest = nRequest;
  }
  std::string FirstLot() { return app_->masterSet->m_order.GetCount() ? app_->masterSet->m_order.GetAt(0)->LOTCODE : ""; }
};

std::string& SavedSelection() {
  static std::string s;
  return s;
}

int ReadOdbcValue(const char* pszName) {
  CQRegistry reg;
  DWORD dw = 0x7777;
  HKEY hKey = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, QV_ODBC_REGKEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return -999;
  DWORD cb = sizeof(dw);
  const LONG r = RegQueryValueExA(hKey, pszName, NULL, NULL, reinterpret_cast<BYTE*>(&dw), &cb);
  RegCloseKey(hKey);
  return r == ERROR_SUCCESS ? static_cast<int>(dw) : -999;
}

}  // namespace

TEST_F(ShellSampleDb, AFullReadTakesEveryTableAndAnUpdateReadOnlyNewerOnes) {
  REQUIRE_STORE_DB(sample, "Sample");
  CQvPrivateUserKey userKey;  // no ODBC settings yet, and none written to the shared key
  ASSERT_NE(nullptr, Start(sample.strDsn));
  // The first read left every ODBC setting with its default.
  const struct {
    const char* name;
    int value;
  } settings[] = {{"ReadArrayMode", 1}, {"ReadArraySize", 1000}, {"WriteArrayMode", 1}, {"TruncateExec", 0},
                  {"WriteArraySize", 100}};
  for (const auto& s : settings) EXPECT_EQ(s.value, ReadOdbcValue(s.name)) << s.name;
  ASSERT_LT(0, app_->masterSet->m_item.GetCount()) << "the sample's items are read at start-up";
  const CString strItem = app_->masterSet->m_item.GetAt(0)->ITEMCODE;
  const CString strName = app_->masterSet->m_item.GetAt(0)->ITEMNAME;
  auto memName = [&]() { return CString(app_->masterSet->m_item.GetAt(0)->ITEMNAME); };
  auto setDbName = [&](LPCSTR pszName) {
    const QVTableDef* t = QVFindTable("ITEM");
    CQDBAccess a(app_->dataSource, app_->userName, app_->password, app_->owner, app_->dataLanguage);
    Exec("UPDATE " + a.QualifiedName(t->GetName(app_->dataLanguage)) + " SET " +
         t->columns[2].GetName(app_->dataLanguage) + " = " + CQDBAccess::QuoteLiteral(pszName) + " WHERE " +
         t->columns[0].GetName(app_->dataLanguage) + " = " + CQDBAccess::QuoteLiteral(strItem));
  };
  // A change behind the update status is not seen by a read of newer tables only ...
  setDbName("CHANGED-1");
  External(6);
  app_->LoadFromDatabase(app_->mainDb, 1);
  EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
  EXPECT_EQ(strName, memName()) << "request 6 reads only tables the database marks newer";
  // ... but by a full read.
  External(7);
  app_->LoadFromDatabase(app_->mainDb, 1);
  EXPECT_EQ(CString("CHANGED-1"), memName()) << "request 7 reads every table";
  External(0);
  // The start option /Sr2 makes the first read full; without it the kept map files stay.
  setDbName("CHANGED-2");
  TearDownApp();
  ASSERT_NE(nullptr, Start(sample.strDsn));
  EXPECT_EQ(CString("CHANGED-1"), memName()) << "without /S the first read takes newer tables only";
  TearDownApp();
  ASSERT_NE(nullptr, StartLine("/D" + sample.strDsn + "/Uplanner/Sr2"));
  EXPECT_EQ(CString("CHANGED-2"), memName()) << "/Sr2 reads every table";
  setDbName(strName);
}

TEST_F(ShellSampleDb, ASaveWritesWhatTheFlagsOrTheChoiceSay) {
  REQUIRE_STORE_DB(sample, "Sample");
  ASSERT_NE(nullptr, Start(sample.strDsn));
  CVELKDoc* doc = QVGetAppDoc();
  const std::string lot = FirstLot();
  ASSERT_FALSE(lot.empty());
  const double dOld = DbQty(lot.c_str());
  int* pModified = app_->masterSet->m_order.m_pModified;
  // "No", then the choice 190 with nothing selected: SaveTables -1, nothing saved.
  MemOrder(lot.c_str())->QTY = dOld + 5;
  *pModified = 1;
  {
    CPromptScript prompts(IDNO);
    prompts.Answer(IDNO);
    prompts.Answer(AFX_PROMPT_DEFAULT);  // the dialog itself runs
    UINT_PTR timer = SetTimer(NULL, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND hDlg = FindWindowA("#32770", "保存 テーブル選択");
      if (!hDlg) return;
      KillTimer(NULL, id);
      // The modified orders (entry 17) come preselected, the unchanged items (entry 0) not.
      SavedSelection() = std::to_string(SendDlgItemMessageA(hDlg, 1330, LB_GETCOUNT, 0, 0)) + ":" +
                         std::to_string(SendDlgItemMessageA(hDlg, 1330, LB_GETSEL, 0, 0) > 0) +
                         std::to_string(SendDlgItemMessageA(hDlg, 1330, LB_GETSEL, 17, 0) > 0);
      SendDlgItemMessageA(hDlg, 1331, BM_CLICK, 0, 0);  // 全選択
      SavedSelection() += ":" + std::to_string(SendDlgItemMessageA(hDlg, 1330, LB_GETSELCOUNT, 0, 0));
      SendDlgItemMessageA(hDlg, 1332, BM_CLICK, 0, 0);  // 全選択解除
      SendDlgItemMessageA(hDlg, IDOK, BM_CLICK, 0, 0);
    });
    doc->SaveToDatabase(app_->mainDb);
    KillTimer(NULL, timer);
    EXPECT_EQ(2, prompts.GetCount());
  }
  EXPECT_EQ("31:01:31", SavedSelection());
  EXPECT_EQ(-1, ReadOdbcValue("SaveTables"));
  EXPECT_EQ(dOld, DbQty(lot.c_str())) << "nothing selected: nothing saved";
  // Cancel in 190 writes 0 and saves nothing.
  {
    CPromptScript prompts(IDNO);
    prompts.Answer(IDNO);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    UINT_PTR timer = SetTimer(NULL, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND hDlg = FindWindowA("#32770", "保存 テーブル選択");
      if (!hDlg) return;
      KillTimer(NULL, id);
      SendDlgItemMessageA(hDlg, IDCANCEL, BM_CLICK, 0, 0);
    });
    doc->SaveToDatabase(app_->mainDb);
    KillTimer(NULL, timer);
  }
  EXPECT_EQ(0, ReadOdbcValue("SaveTables"));
  EXPECT_EQ(dOld, DbQty(lot.c_str()));
  EXPECT_EQ(1, *pModified);
  // A later "Yes" saves every modified table, whatever the last choice was.
  {
    CPromptScript prompts(IDYES);
    doc->SaveToDatabase(app_->mainDb);
    EXPECT_EQ(1, prompts.GetCount()) << "only the question 7504";
  }
  EXPECT_EQ(dOld + 5, DbQty(lot.c_str()));
  EXPECT_EQ(0, *pModified);
  // The choice 190 with only the orders selected (the modified flag is not set) saves them.
  MemOrder(lot.c_str())->QTY = dOld;
  {
    CPromptScript prompts(IDNO);
    prompts.Answer(IDNO);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    UINT_PTR timer = SetTimer(NULL, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND hDlg = FindWindowA("#32770", "保存 テーブル選択");
      if (!hDlg) return;
      KillTimer(NULL, id);
      SendDlgItemMessageA(hDlg, 1330, LB_SETSEL, TRUE, 17);  // 受注
      SendDlgItemMessageA(hDlg, IDOK, BM_CLICK, 0, 0);
    });
    doc->SaveToDatabase(app_->mainDb);
    KillTimer(NULL, timer);
  }
  EXPECT_EQ(dOld, DbQty(lot.c_str()));
}

// The save command of the menu and the toolbar saves to the database whatever window is
// active: the command reaches the active view's document before the application, and the
// document must not take it for a file save (a file name dialog, nothing in the database).
TEST_F(ShellSampleDb, TheSaveCommandSavesToTheDatabaseWhateverWindowIsActive) {
  REQUIRE_STORE_DB(sample, "Sample");
  ASSERT_NE(nullptr, Start(sample.strDsn));
  CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV));
  QVRegisterListViews(&CMainFrame::SetViewClass);
  const std::string lot = FirstLot();
  ASSERT_FALSE(lot.empty());
  const double dOld = DbQty(lot.c_str());
  const struct {
    const char* pszWhat;
    UINT nKind;
  } cases[] = {{"no view open", 0}, {"the resource Gantt chart", CQResGanttV::VIEW_KIND}, {"the lot list", QVKIND_LOTDATA}};
  double dQty = dOld;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    if (c.nKind) {
      ASSERT_NE(nullptr, Frame()->OpenNewView(c.nKind, FALSE));
      ASSERT_EQ(c.nKind, Frame()->GetViewIDAct(Frame()->GetActiveFrame()->GetActiveView())) << "active";
    }
    dQty += 1;
    MemOrder(lot.c_str())->QTY = dQty;
    *app_->masterSet->m_order.m_pModified = 1;
    CPromptScript prompts(IDYES);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    ASSERT_EQ(1, prompts.GetCount()) << "only the question 7504, no file dialog";
    EXPECT_EQ(AFX_PROMPT_MESSAGEBOX, prompts.GetRecord(0).nKind);
    EXPECT_EQ(0, prompts.GetText(0).Find("更新されたテーブルを保存します")) << (LPCSTR)prompts.GetText(0);
    EXPECT_EQ(dQty, DbQty(lot.c_str())) << "saved to the database";
    EXPECT_EQ(0, *app_->masterSet->m_order.m_pModified);
  }
  SetDbQty(lot.c_str(), dOld);
  MemOrder(lot.c_str())->QTY = dOld;
  *app_->masterSet->m_order.m_pModified = 0;
  TearDownApp();
  CMainFrame::SetViewClass(CQResGanttV::VIEW_KIND, NULL);
  QVRegisterListViews([](UINT nKind, CRuntimeClass*) { CMainFrame::SetViewClass(nKind, NULL); });
}

TEST_F(ShellSampleDb, AFailedTransferLeavesTheDatabaseAndIsTold) {
  REQUIRE_STORE_DB(sample, "Sample");
  ASSERT_NE(nullptr, Start(sample.strDsn));
  CVELKDoc* doc = QVGetAppDoc();
  const std::string lot = FirstLot();
  ASSERT_FALSE(lot.empty());
  const double dOld = DbQty(lot.c_str());
  const CString strCount = Scalar("SELECT count(*) FROM " + OrderTable());
  MemOrder(lot.c_str())->QTY = dOld + 3;
  *app_->masterSet->m_order.m_pModified = 1;
  // A table the transfer cannot reach: the orders are renamed away for the time of the case.
  const QVTableDef* t = QVFindTable("ORDER");
  const CString strAway = CString(t->GetName(app_->dataLanguage)) + "_AWAY";
  Exec("ALTER TABLE " + OrderTable() + " RENAME TO " + strAway);
  // The copy in memory is older than every table, so a load reads them all (a table whose
  // stamp matches the database's is not read again).
  CQShmTable<_updatestatus>& status = app_->masterSet->m_updatestatus;
  for (int i = 0; i < status.GetCount(); ++i) {
    _updatestatus rec = status.CopyOut(i);
    rec.UDATE = 1;
    status.SetAt(i, rec);
  }
  struct Case {
    bool bSave;
    int nRequest;
    const char* text;
  } const cases[] = {{false, 0, "データベースの読込みに失敗しました。\n"},
                     {false, 7, "データベース読込み失敗。"},
                     {true, 0, "データベースへの保存に失敗しました。\n"},
                     {true, 8, "データベース保存失敗。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CPromptScript prompts(c.bSave ? IDYES : IDOK);
    External(c.nRequest);
    if (c.bSave) {
      doc->SaveToDatabase(app_->mainDb);
    } else {
      app_->LoadFromDatabase(app_->mainDb, 1);
    }
    if (c.nRequest) {
      // The short text, then the reason where there is one (a save over a newer database).
      EXPECT_EQ(1, app_->requestResult);
      EXPECT_EQ(0, app_->requestMessage.Find(c.text)) << (LPCSTR)app_->requestMessage;
    } else {
      ASSERT_LE(1, prompts.GetCount());
      EXPECT_EQ(0, prompts.GetText(prompts.GetCount() - 1).Find(c.text)) << (LPCSTR)prompts.GetText(prompts.GetCount() - 1);
    }
    EXPECT_FALSE(QVBusyScope::IsBusy());
  }
  External(0);
  Exec("ALTER TABLE " + app_->owner + (app_->owner.IsEmpty() ? "" : ".") + strAway + " RENAME TO " +
       t->GetName(app_->dataLanguage));
  EXPECT_EQ(dOld, DbQty(lot.c_str())) << "the failed save changed nothing";
  EXPECT_EQ(strCount, Scalar("SELECT count(*) FROM " + OrderTable()));
}
