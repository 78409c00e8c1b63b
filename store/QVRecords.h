// QVRecords.h - the 33 record types of the plan data store (28 master, 5 plan).
//
// A record is a byte image shared by the main program, the engine library and the map files
// on disk, so every field sits at a fixed offset and every record has a fixed size; both are
// pinned below by static_assert. The layouts come from QVTableDefs.inc, where each field is
// written with its offset. Each field is emitted as its own small struct (a filler of
// `offset` bytes, then the field) and all of them overlay each other in one union with a
// byte array of the record size. The record thus has exactly the stated size with no
// rounding (167, 117, 278, ... are kept), and a field's place does not depend on the order
// of the lines, which follow the database column order. Fields are used by name as in any
// struct: job.QTY, item.ITEMCODE; `_item rec = {}` zeroes the whole record.
//
// Types: text fields are char[width] holding zero-terminated CP932 text; int32 is int (4 bytes
// on Windows); double is IEEE 64-bit; a time is __time64_t seconds since 1970-01-01 UTC, 0 for
// none. Fields are naturally aligned inside a record, but record i of an array starts at
// i * size bytes, so a record (and its doubles) may lie on any byte boundary.
#pragma once

#include <stddef.h>
#include <time.h>

#define QV_MEMBER_TXT(field, width) char field[width]
#define QV_MEMBER_I32(field, width) int field
#define QV_MEMBER_DBL(field, width) double field
#define QV_MEMBER_TIM(field, width) __time64_t field

#pragma pack(push, 1)

#define QV_TABLE(rec, KEY, size, ...) \
  struct rec {                        \
    union {                           \
      unsigned char qvRecordBytes_[size];
#define QV_COL(rec, field, kind, width, offset, ...) \
      struct {                                      \
        unsigned char qvAt_##field[offset];         \
        QV_MEMBER_##kind(field, width);             \
      };
#define QV_END(rec) \
    };              \
  };
#define QV_SERVICE(...)
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END

#pragma pack(pop)

// Every size and every field offset and width, as the table files and the engine expect them.
#define QV_TABLE(rec, KEY, size, ...) \
  static_assert(sizeof(rec) == (size), "size of " #rec);
#define QV_COL(rec, field, kind, width, offset, ...)                                     \
  static_assert(offsetof(rec, field) == (offset) && sizeof(rec::field) == (width), \
                "place of " #rec "." #field);
#define QV_END(rec)
#include "QVTableDefs.inc"
#undef QV_TABLE
#undef QV_COL
#undef QV_END
#undef QV_SERVICE
