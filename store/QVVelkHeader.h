// QVVelkHeader.h - the headers of the two data sets: the master header `_velkmheader`
// (file "VELKMHed.dat", mapping "<pid>:VELKM") and the plan header `_velkdheader` (file
// "VELKDHed.dat", mapping "<pid>:VELKD"), with the table slots and the session, control
// and status blocks. This one definition is shared by the store, the engine library and the
// progress program; none of them may lay the headers out on its own.
//
// Why the headers are wider than the record layouts
// -------------------------------------------------
// The programs are 64-bit. A header carries addresses that are meaningful only inside the
// process that mapped it: the record address in every table slot, the addresses of the three
// blocks at the head of the master header, and the growth routine of each set. A 4-byte field
// cannot hold a 64-bit address, so:
//   1. Every address field of a header is a pointer, 8 bytes wide. A slot is therefore
//      24 bytes {records, capacity, count, modified, reserved}, not 16, and everything after
//      the slots moves accordingly.
//   2. Nobody writes a header offset as a number. The store, the engine and the progress
//      program take every place from this file with offsetof (QV_VELKM_STATUS_OFFSET and the
//      like) and size the header files with sizeof; the static_asserts below pin the results
//      so that a change shows up as a compile error in all three programs at once.
//   3. The three blocks keep their own layouts byte for byte (session 172, control 24,
//      status 216 bytes, every field at its place inside its block), since they hold plain
//      values and are copied as a whole (the session block through a 172-byte buffer).
//   4. The record layouts do not change at all (QVRecords.h): no record holds an address.
//      Where an address would have to be kept inside a stored row (the job link of a
//      time-line entry), it is kept as a 32-bit row index plus one, 0 meaning none, so the
//      row keeps its size.
//   5. The growth routine is a plain function pointer taking the table key as const char*
//      and a row count, returning 0 when the table now holds that many rows. Nothing of the
//      framework layer (strings, window objects) crosses between the program and the engine.
//   6. Both headers are naturally aligned (no packing); the master header ends in 4 reserved
//      bytes so that its size, 1120, has no hidden padding. Map files written by a 32-bit
//      build are not compatible; they are rebuilt from the database anyway.
#pragma once

#include <stddef.h>

// Grows the named table of a set to hold at least `rows` records; 0 on success.
typedef int (*QVGROWTABLEPROC)(const char* key, int rows);

enum {
  QV_VELKM_TABLES = 28,  // slots of the master header
  QV_VELKD_TABLES = 5    // slots of the plan header
};

// One table's slot. The record address is valid only in the process that mapped the table.
struct _velkslot {
  void* pRecords;   // record 0 of the table's view; null while not mapped
  int nCapacity;    // records the file can hold
  int nCount;       // records in use, 0 <= nCount <= nCapacity
  int nModified;    // QV_MODIFIED_*: whether the table changed since it was last loaded or saved
  int nReserved;
};

// The modified flag of a slot. A save writes every table whose flag is not 0; only a change
// by the user (1) counts as unsaved work, which the close asks about and which holds back the
// automatic update. A change the program makes on its own (2: the automatic bar colours a
// Gantt chart writes) is saved with the next save but asks nothing and holds nothing back.
enum { QV_MODIFIED_NONE = 0, QV_MODIFIED_USER = 1, QV_MODIFIED_PROGRAM = 2 };

// Session block: who is logged on to which data source; written by the application shell,
// read by the engine (log folder, language library).
struct _velksession {
  char szUser[36];        // database logon user
  int nWriteAccess;       // 1 when the database accepted the write probe; views edit only then
  char szDataSource[33];  // data source name
  char szOwner[33];       // owner (schema)
  char szDataLang[21];    // data-language folder name
  char szLangId[6];       // user-interface language id as decimal text ("1041", ...)
  char szMapType[6];      // map-file type: five characters and a zero
  char szSubFolder[33];   // data sub-folder, empty when none
};

// Flags-and-request block.
struct _velkcontrol {
  int nFlags;           // bit 0: data changed since the engine last built its indexes
  signed char cRequest; // 1..8 names the external request being handled; anything else none
  // 1 while the host carries out an outside program's request: nobody is at the screen, so
  // the engine opens no dialog of its own (the optimiser runs without its dialog).
  char cUnattended;
  char reserved[18];
};

enum { QV_FLAG_DATACHANGED = 0x1 };

// Status block, read by the progress program through the "<pid>:VELKM" mapping.
struct _velkstatus {
  char szProgress[128];   // progress text (engine)
  char szTracePoint[64];  // main-program entry point being run, at most 63 characters
  int nProgressCount;     // engine
  int nRunFlag;           // '1' (0x31) while a command runs, '0' (0x30) otherwise
  int nReserved1;
  int nProgressPercent;   // engine: percentage; load and save: the current position
  int nCommandId;         // id of the command being run, 0 when idle
  int nReserved2;
};

struct _velkmheader {
  _velksession* pSession;  // = &session, rewritten at every open of the header
  _velkcontrol* pControl;  // = &control
  _velkstatus* pStatus;    // = &status
  _velkslot slot[QV_VELKM_TABLES];  // in slot order (QVTableDef::slot)
  QVGROWTABLEPROC pfnGrow;  // master growth routine; null until the shell installs it
  _velksession session;
  _velkcontrol control;
  _velkstatus status;
  int nReserved;
};

struct _velkdheader {
  _velkslot slot[QV_VELKD_TABLES];  // JOB, ASSIGNRESOURCE, RESOURCEPLAN, ITEMPLAN, STOCKSUBINF
  QVGROWTABLEPROC pfnGrow;           // plan growth routine
};

// Places inside the headers, for code that works on a raw mapping.
enum {
  QV_VELKM_HEADER_BYTES = sizeof(_velkmheader),
  QV_VELKD_HEADER_BYTES = sizeof(_velkdheader),
  QV_VELKM_SLOT0_OFFSET = offsetof(_velkmheader, slot),
  QV_VELKM_GROW_OFFSET = offsetof(_velkmheader, pfnGrow),
  QV_VELKM_SESSION_OFFSET = offsetof(_velkmheader, session),
  QV_VELKM_CONTROL_OFFSET = offsetof(_velkmheader, control),
  QV_VELKM_STATUS_OFFSET = offsetof(_velkmheader, status),
  QV_VELKD_GROW_OFFSET = offsetof(_velkdheader, pfnGrow),
  QV_SLOT_BYTES = sizeof(_velkslot),
  QV_SLOT_CAPACITY_OFFSET = offsetof(_velkslot, nCapacity),
  QV_SLOT_COUNT_OFFSET = offsetof(_velkslot, nCount),
  QV_SLOT_MODIFIED_OFFSET = offsetof(_velkslot, nModified)
};

// Byte offset of master slot n (or plan slot n) from the start of its header.
inline constexpr int QVMasterSlotOffset(int n) { return QV_VELKM_SLOT0_OFFSET + n * QV_SLOT_BYTES; }
inline constexpr int QVPlanSlotOffset(int n) { return n * QV_SLOT_BYTES; }

// The blocks keep their layouts exactly.
static_assert(sizeof(_velksession) == 172, "session block");
static_assert(offsetof(_velksession, nWriteAccess) == 36 && offsetof(_velksession, szDataSource) == 40 &&
                  offsetof(_velksession, szOwner) == 73 && offsetof(_velksession, szDataLang) == 106 &&
                  offsetof(_velksession, szLangId) == 127 && offsetof(_velksession, szMapType) == 133 &&
                  offsetof(_velksession, szSubFolder) == 139,
              "session block fields");
static_assert(sizeof(_velkcontrol) == 24 && offsetof(_velkcontrol, cRequest) == 4 &&
                  offsetof(_velkcontrol, cUnattended) == 5,
              "control block");
static_assert(sizeof(_velkstatus) == 216 && offsetof(_velkstatus, szTracePoint) == 128 &&
                  offsetof(_velkstatus, nProgressCount) == 192 && offsetof(_velkstatus, nRunFlag) == 196 &&
                  offsetof(_velkstatus, nProgressPercent) == 204 && offsetof(_velkstatus, nCommandId) == 208,
              "status block");
// The 64-bit headers (design note above).
static_assert(sizeof(void*) == 8, "the header layout below is the 64-bit one");
static_assert(sizeof(_velkslot) == 24 && QV_SLOT_CAPACITY_OFFSET == 8 && QV_SLOT_COUNT_OFFSET == 12 &&
                  QV_SLOT_MODIFIED_OFFSET == 16,
              "table slot");
static_assert(QV_VELKM_SLOT0_OFFSET == 24 && QV_VELKM_GROW_OFFSET == 696 && QV_VELKM_SESSION_OFFSET == 704 &&
                  QV_VELKM_CONTROL_OFFSET == 876 && QV_VELKM_STATUS_OFFSET == 900 &&
                  QV_VELKM_HEADER_BYTES == 1120,
              "master header");
static_assert(QV_VELKD_GROW_OFFSET == 120 && QV_VELKD_HEADER_BYTES == 128, "plan header");
