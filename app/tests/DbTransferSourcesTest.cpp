// The shell's read and save against the store's transfer sources, SQLite and PostgreSQL in
// naming mode 1: a save and a full read bring back what was saved, a choice left by a
// cancelled table choice does not limit a later save, and the connection and transfer
// failures of both are told the same way.
#include <gtest/gtest.h>

#include <string>

#include "AppDbFixture.h"
#include "CQDBAccess.h"
#include "CQVelkm.h"
#include "CSaveSelTableDlg.h"
#include "QVTableCatalog.h"
#include "StoreDbSources.h"
#include "TransferSupport.h"
#include "QVShell.h"

namespace {

class ShellTransferSources : public ShellAppOnDb {
protected:
  // The application works on the source from now on (the map files stay the SQLite start's).
  void Use(const XferSource& s) {
    app_->dataSource = s.dsn.c_str();
    app_->userName = s.user.c_str();
    app_->password = s.password.c_str();
    app_->owner = s.owner.c_str();
    app_->dataLanguage = s.mode;
    src_ = s;
  }
  CString ItemTable() const {
    CQDBAccess a(app_->dataSource, app_->userName, app_->password, app_->owner, src_.mode);
    return a.QualifiedName(QVFindTable("ITEM")->GetName(src_.mode));
  }
  CString Scalar(const CString& strSQL) { return DbText(src_.Connect().c_str(), strSQL); }
  void Exec(const CString& strSQL) { DbExec(src_.Connect().c_str(), strSQL); }
  CString DbItemName(LPCSTR pszItem) {
    return Scalar("SELECT ITEMNAME FROM " + ItemTable() + " WHERE ITEMCODE = " + CQDBAccess::QuoteLiteral(pszItem));
  }
  // One item in memory, modified.
  void PutItem(LPCSTR pszCode, LPCSTR pszName) {
    CQShmTable<_item>& t = app_->masterSet->m_item;
    t.RemoveAll();
    _item rec = {};
    strcpy(rec.ITEMCODE, pszCode);
    strcpy(rec.ITEMNAME, pszName);
    t.Add(rec);
    *t.m_pModified = 1;
  }
  void External(int nRequest) {
    Frame()->externalRun = nRequest ? 1 : 0;
    Frame()->externalRequest = nRequest;
  }
  XferSource src_;
};

}  // namespace

TEST_F(ShellTransferSources, SaveAndReadOnBothDatabases) {
  REQUIRE_STORE_DB(lite, "SQLite");
  ASSERT_NE(nullptr, Start(lite.strDsn));
  QvTestDbMissing missing;
  for (const char* pszDb : {"SQLite", "PostgreSQL"}) {
    XferSource s;
    if (!XferFind(pszDb, 1, s, missing)) continue;
    SCOPED_TRACE(s.name);
    Use(s);
    CVELKDoc* doc = QVGetAppDoc();
    // A cancelled table choice leaves 0; the save on close still writes the modified item.
    CSaveSelTableDlg::WriteSaveTables(0);
    PutItem("QVAPP-ITEM", "SAVED");
    app_->closing = 1;
    {
      CPromptScript prompts(IDYES);
      doc->SaveToDatabase(app_->mainDb);
      EXPECT_EQ(0, prompts.GetCount()) << (prompts.GetCount() ? (LPCSTR)prompts.GetText(0) : "") << Log();
    }
    app_->closing = 0;
    EXPECT_EQ(CString("SAVED"), DbItemName("QVAPP-ITEM"));
    // A full read (request 7) brings the database's row back over the memory's.
    strcpy(app_->masterSet->m_item.GetAt(0)->ITEMNAME, "MEMORY");
    External(7);
    app_->LoadFromDatabase(app_->mainDb, 1);
    EXPECT_EQ(0, app_->requestResult) << (LPCSTR)app_->requestMessage;
    ASSERT_LE(1, app_->masterSet->m_item.GetCount());
    EXPECT_STREQ("SAVED", app_->masterSet->m_item.GetAt(0)->ITEMNAME);
    // The failures: a wrong password, then a table the transfer cannot reach.
    struct Case {
      bool bSave;
      int nRequest;
      bool bConnect;
      const char* text;
    } const cases[] = {
        {false, 0, true, "データベースに接続できません。\n"}, {false, 7, true, "データベース読込み"},
        {true, 0, true, "データベースに接続できません。\n"},  {true, 8, true, "データベースに接続できません。"},
        {false, 0, false, "データベースの読込みに失敗しました。\n"}, {false, 7, false, "データベース読込み失敗。"},
        {true, 0, false, "データベースへの保存に失敗しました。\n"}, {true, 8, false, "データベース保存失敗。"},
    };
    const CString strItemTable = QVFindTable("ITEM")->GetName(s.mode);
    Exec("ALTER TABLE " + ItemTable() + " RENAME TO " + strItemTable + "_AWAY");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      PutItem("QVAPP-ITEM", "FAILED");
      app_->password = c.bConnect && s.password.size() ? "wrong-pw" : s.password.c_str();
      if (c.bConnect && s.password.empty()) app_->dataSource = "QvNoSuchSource";
      CPromptScript prompts(c.bSave ? IDYES : IDOK);
      External(c.nRequest);
      app_->masterSet->m_updatestatus.RemoveAll();  // every table counts as never read
      if (c.bSave) {
        doc->SaveToDatabase(app_->mainDb);
      } else {
        app_->LoadFromDatabase(app_->mainDb, 1);
      }
      if (c.nRequest) {
        EXPECT_EQ(1, app_->requestResult);
        EXPECT_EQ(CString(c.text), app_->requestMessage);
      } else {
        ASSERT_LE(1, prompts.GetCount());
        EXPECT_EQ(0, prompts.GetText(prompts.GetCount() - 1).Find(c.text))
            << (LPCSTR)prompts.GetText(prompts.GetCount() - 1);
      }
      EXPECT_FALSE(QVBusyScope::IsBusy());
      Use(s);
    }
    External(0);
    CQDBAccess a(app_->dataSource, app_->userName, app_->password, app_->owner, s.mode);
    Exec("ALTER TABLE " + a.QualifiedName(strItemTable + "_AWAY") + " RENAME TO " + strItemTable);
    EXPECT_EQ(CString("SAVED"), DbItemName("QVAPP-ITEM")) << "no failed save changed the database";
    Exec("DELETE FROM " + ItemTable() + " WHERE ITEMCODE = 'QVAPP-ITEM'");
  }
  QV_REPORT_MISSING_TEST_DBS(missing);
}

TEST_F(ShellTransferSources, ASaveWritesTheWeekdayCodesAndKeepsTheNamesInMemory) {
  REQUIRE_STORE_DB(lite, "SQLite");
  REQUIRE_XFER(s, "SQLite", 1);
  ASSERT_NE(nullptr, Start(lite.strDsn));
  Use(s);
  app_->uiLanguage = 1;
  CQShmTable<_basecalendar>& t = app_->masterSet->m_basecalendar;
  CString strError;
  ASSERT_EQ(0, app_->masterSet->GrowTable("BASECALENDAR", 2, strError));
  t.RemoveAll();
  _basecalendar rec = {};
  strcpy(rec.RESCODE, "QVAPP-RES");
  strcpy(rec.SHIFTCODE, "S1");
  strcpy(rec.STARTDAYOFWEEK, "SU");
  strcpy(rec.ENDDAYOFWEEK, "SA");
  t.Add(rec);
  app_->ConvertWeekdayCodes();
  ASSERT_STREQ("日", t.GetAt(0)->STARTDAYOFWEEK);
  *t.m_pModified = 1;
  app_->closing = 1;
  CPromptScript prompts(IDYES);
  QVGetAppDoc()->SaveToDatabase(app_->mainDb);
  app_->closing = 0;
  EXPECT_EQ(0, prompts.GetCount());
  CQDBAccess a(app_->dataSource, app_->userName, app_->password, app_->owner, 1);
  const CString strTable = a.QualifiedName(QVFindTable("BASECALENDAR")->GetName(1));
  EXPECT_EQ(CString("SU"), Scalar("SELECT STARTDAYOFWEEK FROM " + strTable + " WHERE RESCODE = 'QVAPP-RES'"));
  EXPECT_EQ(CString("SA"), Scalar("SELECT ENDDAYOFWEEK FROM " + strTable + " WHERE RESCODE = 'QVAPP-RES'"));
  EXPECT_STREQ("日", t.GetAt(0)->STARTDAYOFWEEK) << "the interface keeps its names";
  EXPECT_STREQ("土", t.GetAt(0)->ENDDAYOFWEEK);
  Exec("DELETE FROM " + strTable + " WHERE RESCODE = 'QVAPP-RES'");
}
