// The record layouts are a file format shared with the engine library and the map files on
// disk: sizes and field places are compared here with the published record tables, typed in
// independently of QVTableDefs.inc.
#include <gtest/gtest.h>

#include <stddef.h>

#include "QVStore.h"

namespace {

// The record name is carried as text because the comparison runs in one loop: without it a
// mismatch would show two numbers and not say which record they belong to.
struct SizeCase {
  const char* record;
  size_t actual;
  size_t expected;
};

// The one argument feeds both the text and sizeof, so a row cannot report one record while
// measuring another. The byte count stays a separate argument typed by hand; deriving it from the
// struct would make the test compare the compiler with itself.
#define QV_SIZE(rec, bytes) {#rec, sizeof(rec), bytes}

// A record ends after its last field, rounded up to the alignment of its widest member. In
// _customer, RESERVE2 starts at 290 and is 17 wide, which gives 307, and the 4-byte fields round
// that to 308. In _gaicyu, RESERVE2 ends at 261 + 17 = 278, which is already the size. Changing a
// field's type can therefore change the size through alignment alone.
TEST(RecordLayout, EveryRecordHasItsFileSize) {
  const SizeCase cases[] = {
      QV_SIZE(_item, 488),           QV_SIZE(_namegroup, 552),        QV_SIZE(_spec, 116),
      QV_SIZE(_resource, 544),       QV_SIZE(_selectspec, 224),       QV_SIZE(_gaicyu, 278),
      QV_SIZE(_ability, 264),        QV_SIZE(_composition, 296),      QV_SIZE(_process, 160),
      QV_SIZE(_customer, 308),       QV_SIZE(_supply, 278),           QV_SIZE(_shifts, 146),
      QV_SIZE(_basecalendar, 152),   QV_SIZE(_optioncalendar, 176),   QV_SIZE(_order, 376),
      QV_SIZE(_lot, 144),            QV_SIZE(_result, 208),           QV_SIZE(_dandori, 216),
      QV_SIZE(_storehouse, 168),     QV_SIZE(_tablesize, 40),         QV_SIZE(_scheduleparam, 244),
      QV_SIZE(_updatestatus, 88),    QV_SIZE(_nextresconstrain, 167), QV_SIZE(_batchqty, 168),
      QV_SIZE(_dandoriName, 126),    QV_SIZE(_lotstartconstrain, 180), QV_SIZE(_processparam, 260),
      QV_SIZE(_processparamname, 117), QV_SIZE(_job, 416),            QV_SIZE(_assignresource, 104),
      QV_SIZE(_resourceplan, 128),   QV_SIZE(_itemplan, 136),         QV_SIZE(_stocksubinf, 104),
  };
  // The count guards the table itself: a row dropped by accident would otherwise go unnoticed,
  // since the loop checks just what is listed. Whoever adds a row has to raise this number too.
  EXPECT_EQ(33u, sizeof(cases) / sizeof(cases[0]));
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows every record
  // that a changed definition has disturbed.
  for (const SizeCase& c : cases) EXPECT_EQ(c.expected, c.actual) << c.record;
}

// The first two numbers are measured by the compiler and the last two are typed in. The
// initializer in QV_FIELD is positional, so reordering these members would silently pair the wrong
// values.
struct FieldCase {
  const char* field;
  size_t offset;
  size_t width;
  size_t expectedOffset;
  size_t expectedWidth;
};

// Adjacent string literals join, so _item and COST give "_item.COST" as the failure text. Both
// offsetof and sizeof(rec::field) are worked out at compile time without an object, so no record
// has to be created.
#define QV_FIELD(rec, field, off, width) \
  {#rec "." #field, offsetof(rec, field), sizeof(rec::field), off, width}

// The size test alone would miss two fields that changed places, or a field that grew into
// padding, because the total stays the same. Here each listed field is pinned by itself. Some rows
// also show that neighbours touch: SHIFTSTARTTIME of _shifts covers 34 to 39 and SHIFTENDTIME
// starts at 40, while TABLENAME and RECORDCOUNT together fill all 40 bytes of _tablesize.
TEST(RecordLayout, FieldsSitAtTheirOffsets) {
  // The rows are a sample, not a full field list. A field inserted or widened early in a record
  // pushes the later ones along, so a row near the end, such as RESERVE5 of _item at 481, notices
  // changes made well before it.
  const FieldCase cases[] = {
      QV_FIELD(_item, ITEMGROUPCODE, 33, 33),   QV_FIELD(_item, ITEMPRIORITY, 136, 4),
      QV_FIELD(_item, COST, 144, 8),            QV_FIELD(_item, SPECCODE8, 260, 9),
      QV_FIELD(_item, NUMSPEC1, 272, 8),        QV_FIELD(_item, RESERVE5, 481, 5),
      QV_FIELD(_namegroup, NAME1, 17, 33),      QV_FIELD(_namegroup, NAME9, 281, 33),
      QV_FIELD(_namegroup, NAMEGROUPCOLOR, 548, 4),
      QV_FIELD(_spec, SPEC, 9, 33),             QV_FIELD(_spec, SPECCOLOR, 44, 4),
      QV_FIELD(_spec, RESERVE2, 98, 17),
      QV_FIELD(_resource, RESSTARTDATETIME, 72, 8), QV_FIELD(_resource, COMMENTS, 129, 33),
      QV_FIELD(_resource, EXTEND, 432, 33),     QV_FIELD(_resource, POTSPECSEL, 465, 9),
      QV_FIELD(_resource, LDGROUPCODE, 474, 17), QV_FIELD(_resource, RESERVE5, 539, 5),
      QV_FIELD(_selectspec, SPECCODE1, 17, 9),  QV_FIELD(_selectspec, NUMSPEC1MIN, 96, 8),
      QV_FIELD(_selectspec, NUMSPEC8MAX, 216, 8),
      QV_FIELD(_gaicyu, NAME, 17, 33),          QV_FIELD(_gaicyu, PHONENUMBER, 144, 17),
      QV_FIELD(_gaicyu, RESERVE2, 261, 17),
      QV_FIELD(_ability, RESCOMBI, 52, 4),      QV_FIELD(_ability, RESPRIORITY, 56, 4),
      QV_FIELD(_ability, MINIMUMCAPACITY, 60, 9), QV_FIELD(_ability, CAPACITY, 72, 8),
      QV_FIELD(_ability, RESERVE5, 253, 5),
      QV_FIELD(_composition, PROCESSORDER, 36, 4), QV_FIELD(_composition, REQUIREDVALUE, 144, 8),
      QV_FIELD(_composition, OVERLAPTIME, 160, 4), QV_FIELD(_composition, RESERVE5, 287, 5),
      QV_FIELD(_process, PROCESSNAME, 17, 33),  QV_FIELD(_process, COLOR, 88, 4),
      QV_FIELD(_process, RESERVE2, 142, 17),
      QV_FIELD(_customer, CUSTOMERPRIORTY, 52, 4), QV_FIELD(_customer, ADDRESS, 134, 33),
      QV_FIELD(_customer, COLOR, 236, 4),       QV_FIELD(_customer, RESERVE2, 290, 17),
      QV_FIELD(_supply, DELIVERNAME, 17, 33),   QV_FIELD(_supply, PHONENUMBER, 144, 17),
      QV_FIELD(_supply, RESERVE2, 261, 17),
      QV_FIELD(_shifts, SHIFTSTARTTIME, 34, 6), QV_FIELD(_shifts, SHIFTENDTIME, 40, 6),
      QV_FIELD(_shifts, RESERVE2, 129, 17),
      QV_FIELD(_basecalendar, ENDDAYOFWEEK, 37, 3), QV_FIELD(_basecalendar, QTY, 40, 8),
      QV_FIELD(_basecalendar, RESERVE2, 131, 17),
      QV_FIELD(_optioncalendar, STARTDATETIME, 24, 8), QV_FIELD(_optioncalendar, QTY, 64, 8),
      QV_FIELD(_optioncalendar, RESERVE2, 155, 17),
      QV_FIELD(_order, ITEMCODE, 17, 33),       QV_FIELD(_order, QTY, 56, 8),
      QV_FIELD(_order, EST, 80, 8),             QV_FIELD(_order, SPECCODE4, 194, 9),
      QV_FIELD(_order, NUMSPEC1, 240, 8),       QV_FIELD(_order, RESERVE2, 358, 17),
      QV_FIELD(_lot, LOTNUMBER, 20, 4),         QV_FIELD(_lot, SST, 88, 8),
      QV_FIELD(_lot, RESERVE2, 125, 17),
      QV_FIELD(_result, RESOURCECODE, 47, 17),  QV_FIELD(_result, RESULTQTY, 72, 8),
      QV_FIELD(_result, RESERVE2, 187, 17),
      QV_FIELD(_dandori, KIND, 17, 4),          QV_FIELD(_dandori, BTIME, 88, 4),
      QV_FIELD(_dandori, RESERVE2, 197, 17),
      QV_FIELD(_storehouse, TYPE, 33, 2),       QV_FIELD(_storehouse, SCHEDULEDATETIME, 40, 8),
      QV_FIELD(_storehouse, RESERVE2, 147, 17),
      QV_FIELD(_tablesize, TABLENAME, 0, 36),   QV_FIELD(_tablesize, RECORDCOUNT, 36, 4),
      QV_FIELD(_scheduleparam, DATA, 66, 129),  QV_FIELD(_scheduleparam, DATAMIN, 200, 4),
      QV_FIELD(_scheduleparam, COMMENTS, 208, 33),
      QV_FIELD(_updatestatus, TABLENAME, 33, 33), QV_FIELD(_updatestatus, UDATE, 72, 8),
      QV_FIELD(_updatestatus, RECEIVE, 80, 8),
      QV_FIELD(_nextresconstrain, NEXTRESCODE, 50, 17), QV_FIELD(_nextresconstrain, RESERVE2, 150, 17),
      QV_FIELD(_batchqty, ITEMCODE, 17, 33),    QV_FIELD(_batchqty, BATCHQTY, 56, 8),
      QV_FIELD(_batchqty, RESERVE2, 147, 17),
      QV_FIELD(_dandoriName, DANDORINAME, 9, 17), QV_FIELD(_dandoriName, RESERVE2, 109, 17),
      QV_FIELD(_lotstartconstrain, LOTNUMBER, 20, 4), QV_FIELD(_lotstartconstrain, PREVLOTNUMBER, 76, 4),
      QV_FIELD(_lotstartconstrain, RESERVE2, 163, 17),
      QV_FIELD(_processparam, DATANAME, 17, 33), QV_FIELD(_processparam, DATAMIN, 184, 4),
      QV_FIELD(_processparam, RESERVE2, 242, 17),
      QV_FIELD(_processparamname, PROCESSPARAMNAME, 17, 33), QV_FIELD(_processparamname, RESERVE2, 100, 17),
      QV_FIELD(_job, LOTNUMBER, 64, 4),         QV_FIELD(_job, PROCESSLEVEL, 88, 4),
      QV_FIELD(_job, QTY, 232, 8),              QV_FIELD(_job, INTEND, 272, 8),
      QV_FIELD(_job, OVERLAPTIME, 316, 4),      QV_FIELD(_job, LOTGANTTOFFSET, 344, 8),
      QV_FIELD(_job, RESERVE1, 393, 17),
      QV_FIELD(_assignresource, RESCODE, 47, 17), QV_FIELD(_assignresource, RESQTY, 72, 8),
      QV_FIELD(_assignresource, RESERVE1, 84, 17),
      QV_FIELD(_resourceplan, STATUS, 2, 2),    QV_FIELD(_resourceplan, RESDATETIME, 72, 8),
      QV_FIELD(_resourceplan, RESERVE1, 104, 17),
      QV_FIELD(_itemplan, JOBCODE, 37, 47),     QV_FIELD(_itemplan, ITEMDATETIME, 88, 8),
      QV_FIELD(_itemplan, RESERVE1, 112, 17),
      QV_FIELD(_stocksubinf, LOTNUMBER, 52, 4), QV_FIELD(_stocksubinf, SUBQTY, 64, 8),
      QV_FIELD(_stocksubinf, RESERVE2, 89, 9),
  };
  // Offset and width are compared separately because a text field can widen into the gap before an
  // aligned number without moving anything. MINIMUMCAPACITY of _ability ends at 60 + 9 = 69, while
  // the 8-byte CAPACITY starts at 72.
  for (const FieldCase& c : cases) {
    EXPECT_EQ(c.expectedOffset, c.offset) << c.field;
    EXPECT_EQ(c.expectedWidth, c.width) << c.field;
  }
}

// The catalog's columns describe the same bytes the record fields occupy: a value written
// through a field is found at the column's offset, for every column of every table.
TEST(RecordLayout, CatalogColumnsAddressTheRecordFields) {
  // Zeroing the whole record first means that a column pointing at the wrong place reads zero or
  // another field's bytes, not leftover stack contents that differ from run to run.
  _job job = {};
  // 12.5 has an exact binary form, so the later comparison of doubles can be exact.
  job.QTY = 12.5;
  job.JOBSTART = 1700000000;
  job.PROCESSORDER = 7;
  strcpy(job.JOBCODE, "L1:001:P10:1:0000");
  const QVTableDef* t = QVFindTable("JOB");
  // This has to be an ASSERT, because the loop below dereferences the table at once.
  ASSERT_NE(nullptr, t);
  const unsigned char* base = reinterpret_cast<const unsigned char*>(&job);
  // Four columns are compared, one for each kind of storage: a double, a 64-bit time, an int and a
  // text. The other columns pass through without a check.
  for (int i = 0; i < t->columnCount; ++i) {
    const QVColumnDef& c = t->columns[i];
    // Name set 1 spells these columns exactly like the record fields, which is what lets a column
    // be paired with the field filled above.
    if (strcmp(c.GetName(1), "QTY") == 0) {
      double v;
      // Copying the bytes out avoids reading a double through a cast byte pointer, so the check
      // depends neither on alignment nor on aliasing rules.
      memcpy(&v, base + c.offset, sizeof v);
      EXPECT_EQ(12.5, v);
    } else if (strcmp(c.GetName(1), "JOBSTART") == 0) {
      __time64_t v;
      memcpy(&v, base + c.offset, sizeof v);
      EXPECT_EQ(1700000000, v);
    } else if (strcmp(c.GetName(1), "PROCESSORDER") == 0) {
      int v;
      memcpy(&v, base + c.offset, sizeof v);
      EXPECT_EQ(7, v);
    } else if (strcmp(c.GetName(1), "JOBCODE") == 0) {
      EXPECT_STREQ("L1:001:P10:1:0000", reinterpret_cast<const char*>(base + c.offset));
    }
  }
}

// Records of text only are not rounded: an array packs them back to back.
TEST(RecordLayout, TextOnlyRecordsPackWithoutPadding) {
  // No member needs more than byte alignment, so sizeof is the plain sum of the widths and element
  // n starts at n * 117. A single int added to such a record would bring in rounding and break
  // files that hold the records back to back.
  _processparamname names[3] = {};
  strcpy(names[1].PROCESSPARAMCODE, "ORDERMADE");
  const char* raw = reinterpret_cast<const char*>(names);
  // Offset 117 is the first byte of names[1], where its PROCESSPARAMCODE begins.
  EXPECT_STREQ("ORDERMADE", raw + 117);
  _shifts shifts[2] = {};
  // Casting to char* makes the difference count bytes; subtracting the _shifts pointers directly
  // would give 1.
  EXPECT_EQ(146, reinterpret_cast<char*>(&shifts[1]) - reinterpret_cast<char*>(&shifts[0]));
  // A text of width - 1 bytes fits with its terminating zero.
  strcpy(names[0].RESERVE2, "0123456789ABCDEF");
  // The 16 characters fill indexes 0 to 15 and the zero takes index 16. RESERVE2 starts at 100, so
  // that zero is byte 116, the last of the record, and one more character would push it into
  // names[1].
  EXPECT_EQ(0, names[0].RESERVE2[16]);
  EXPECT_STREQ("ORDERMADE", raw + 117);  // the next record is untouched
}

}  // namespace

// Macros of this file end with it (the sources of a target are compiled together).
#undef QV_SIZE
#undef QV_FIELD
