// The array transfer's date-time texts and the statement texts the transfer builds.
#include <gtest/gtest.h>

#include <time.h>

#include "CQStrTime.h"
#include "AfxDateText.h"
#include "CQVelkd.h"
#include "CQVelkm.h"
#include "QVDbTransfer.h"

namespace {

__time64_t Local(int y, int mo, int d, int h, int mi, int s) {
  return AfxLocalTime64(y, mo, d, h, mi, s);
}

}  // namespace

TEST(TransferText, DateTimeTextsGiveLocalTimesZeroOrMinusOne) {
  struct Case {
    const char* text;
    __time64_t expected;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"2023/02/27 09:58:14", Local(2023, 2, 27, 9, 58, 14)},
      {"  2023/02/27 09:58:14 ", Local(2023, 2, 27, 9, 58, 14)},
      {"2010/02/30 10:00:00", Local(2010, 3, 2, 10, 0, 0)},  // the day carries
      {"2023/2/7 9:05:00", Local(2023, 2, 7, 9, 5, 0)},      // the locale's parser
      {"1970/01/01 09:00:00", 0},                            // the zone is nine hours east
      {"1970/01/01 00:00:00", 0},                            // before 1970 in universal time
      {"1969/12/31 23:59:59", -1},
      {"3000/12/31 23:59:59", Local(3000, 12, 31, 23, 59, 59)},
      {"3001/01/01 00:00:00", -1},
      {"2023/13/01 00:00:00", -1},
      {"2023/02/27 24:00:00", -1},
      {"2023/02/27 23:60:00", -1},
      {"2023-02-27 09:58:14", -1},
      {"2023/02/27T09:58:14", -1},
      {"2O23/02/27 09:58:14", -1},
      {"2023/2/7", -1},
      {"not a date at all", -1},
  };
  for (const Case& c : cases) {
    CQStrTime parser;
    EXPECT_EQ(c.expected, parser.ParseText(c.text)) << "[" << c.text << "]";
  }
  char sz[20];
  QVFormatDbTime(0, sz);
  EXPECT_STREQ("1970/01/01 09:00:00", sz);
  QVFormatDbTime(-100, sz);
  EXPECT_STREQ("1970/01/01 09:00:00", sz);
  QVFormatDbTime(Local(2010, 3, 2, 10, 0, 0), sz);
  EXPECT_STREQ("2010/03/02 10:00:00", sz);
}

// A column's values one after another give what each value gives alone, in whatever order
// the hours come: the same hour again, its last second and the next hour's first, back to an
// earlier hour, the carried day, the edges of the years counted, forms the parser reads.
TEST(TransferText, ColumnReadersAndWritersAnswerAsEachValueAlone) {
  const char* texts[] = {
      "2023/11/15 08:00:00", "2023/11/15 08:59:59", "2023/11/15 08:17:03", "2023/11/15 09:00:00",
      "2023/11/15 08:30:00", "2023/11/15 23:59:59", "2023/11/16 00:00:00", "2010/02/30 10:00:00",
      "2010/03/02 10:30:00", "2010/02/30 10:59:59", "1970/01/01 08:59:59", "1970/01/01 09:00:00",
      "1970/01/01 09:00:01", "1970/01/01 08:00:00", "1969/12/31 23:59:59", "3000/12/31 23:00:00",
      "3000/12/31 23:59:59", "3001/01/01 00:00:00", "2023/11/15 08:60:00", "2023/11/15 24:00:00",
      " 2023/11/15 08:10:00", "2023/11/15 08:10:00 ", "2023/2/7 9:05:00", "", "2023-11-15 08:10:00",
      "2023/11/15 08:10:0x", "2023/11/15 08:10:00",
  };
  CQDbTimeReader reader;
  CQDbTimeFormatter formatter;
  for (const char* text : texts) {
    CQStrTime alone;
    const __time64_t expected = alone.ParseText(text);
    EXPECT_EQ(expected, reader.Read(text)) << "[" << text << "]";
    char szAlone[20], szColumn[20];
    QVFormatDbTime(expected, szAlone);
    formatter.Format(expected, szColumn);
    EXPECT_STREQ(szAlone, szColumn) << "[" << text << "]";
  }
  const __time64_t times[] = {0, 1, 3599, 3600, -5, 1700000000, 1700000000 + 3599, 1700000000 - 1,
                              1700003599, 1700003600, 32535215999LL, 32535216000LL, 1700000000 + 59};
  for (const __time64_t t : times) {
    char szAlone[20], szColumn[20];
    QVFormatDbTime(t, szAlone);
    formatter.Format(t, szColumn);
    EXPECT_STREQ(szAlone, szColumn) << t;
  }
  // Three days of a column, a little over seven minutes apart: written and read back.
  for (__time64_t t = 1700000000 - 86400; t < 1700000000 + 2 * 86400; t += 433) {
    char szAlone[20], szColumn[20];
    QVFormatDbTime(t, szAlone);
    formatter.Format(t, szColumn);
    ASSERT_STREQ(szAlone, szColumn) << t;
    ASSERT_EQ(t, reader.Read(szColumn)) << szColumn;
  }
}

TEST(TransferText, StatementsFollowTheCatalog) {
  CQVelkm masters;
  CQVelkd plans;
  CQDBAccess access("DS", "o'user", "pw", "", 1);
  CString err;
  ASSERT_EQ(1, access.BuildTableCatalog(nullptr, masters, plans, err, 1));
  auto table = [&](const char* key) {
    for (int i = 0; i < access.GetTableCount(); ++i)
      if (strcmp(access.GetTable(i)->key, key) == 0) return access.GetTable(i);
    return access.GetTable(0);
  };
  const CString item = QVBuildSelect(access, *table("ITEM"), FALSE);
  EXPECT_EQ(0, item.Find("Select QV_ITEM.ITEMCODE,QV_ITEM_E3.ITEMGROUPCODE,QV_ITEM.ITEMNAME,")) << (LPCSTR)item;
  const char* tail =
      " From { oj QV_ITEM LEFT OUTER JOIN QV_ITEM_E3 ON QV_ITEM.ITEMCODE = QV_ITEM_E3.ITEMCODE  }  Order by "
      "QV_ITEM.ITEMCODE";
  EXPECT_EQ(item.GetLength() - static_cast<int>(strlen(tail)), item.Find(tail)) << (LPCSTR)item;

  EXPECT_EQ(CString("insert into QV_STOREHOUSE ( ID,ITEMCODE,TYPE,SCHEDULEDATETIME,RESULTDATETIME,QTY,COMMENTS,"
                    "EXTEND,RESERVE1,RESERVE2 )  values( ?,?,?,?,?,?,?,?,?,? ) "),
            QVBuildInsert(access, *table("STOREHOUSE"), 0));
  EXPECT_EQ(0, QVBuildSelect(access, *table("STOREHOUSE"), FALSE).Find("Select ID,ITEMCODE,"));
  EXPECT_NE(-1, QVBuildSelect(access, *table("STOREHOUSE"), FALSE).Find("From QV_STOREHOUSE  Order by QV_STOREHOUSE.ID "));
  // The extension insert carries the key and the extension's own columns.
  EXPECT_EQ(CString("insert into QV_ITEM_E3 ( ITEMCODE,ITEMGROUPCODE"),
            QVBuildInsert(access, *table("ITEM"), 1).Left(static_cast<int>(strlen("insert into QV_ITEM_E3 ( ITEMCODE,ITEMGROUPCODE"))));
  // The user's quote is doubled; other users' and the view parameters stay out.
  EXPECT_EQ(CString("Select USERNAME,NAME,DATA,DATATYPE,DATAMIN,DATAMAX,COMMENTS From QV_SCHEDULEPARAM  Where "
                    "USERNAME = 'o''user' AND NAME NOT LIKE 'PP%'  AND NAME NOT LIKE 'GT_LDTCOLWIDTH%' "),
            QVBuildSelect(access, *table("SCHEDULEPARAM"), TRUE));
  EXPECT_EQ(CString("Delete From QV_SCHEDULEPARAM  Where USERNAME = 'o''user' "), QVBuildParamDelete(access));
  EXPECT_EQ(CString("Insert Into QV_UPDATESTATUS  ( TABLENAME, USERNAME, UDATE, RECEIVE ) Values ( 'QV_ITEM', 'PC', "
                    "'2023/02/27 09:58:14', '2023/02/27 09:58:14') "),
            QVBuildStatusInsert(access, "QV_ITEM", "PC", "2023/02/27 09:58:14"));
  access.m_strOwner = "own";
  EXPECT_EQ(CString("Select count(*) From own.QV_JOB"), QVBuildCount(access, "QV_JOB"));
  EXPECT_EQ(CString("SELECT UDATE FROM own.QV_UPDATESTATUS WHERE TABLENAME = 'QV_JOB'"),
            QVBuildUpdateTimeSelect(access, "QV_JOB"));
}

TEST(TransferText, TrimmingKeepsDoubleByteTextsWhole) {
  char field[12];
  memcpy(field, "  日本 x\t  ", 12);  // unterminated: the field ends at its last byte
  EXPECT_EQ(6, QVTrimField(field, sizeof(field), TRUE));
  EXPECT_STREQ("日本 x", field);
  EXPECT_EQ(0, field[11]);
  char kept[8] = " a ";
  EXPECT_EQ(2, QVTrimField(kept, sizeof(kept), FALSE));
  EXPECT_STREQ(" a", kept);
  char stored[5];
  QVStoreText(stored, sizeof(stored), "   日本語  ", TRUE);
  EXPECT_STREQ("日本", stored);  // cut at a character boundary after the trim
}
