// QVStore.h - public header of the plan data store.
//
// What the store offers
//   While the main program runs, every master, order and plan table is an array of
//   fixed-size records in a memory-mapped file, grouped in two data sets (master: 28 tables,
//   plan: 5) whose headers hold one slot per table (record address, capacity, count,
//   modified flag). The engine library works on the same records in place through the
//   headers it is handed. The store moves each table between its map file and an ODBC
//   database under one of three naming modes.
//   This header brings in:
//   - QVRecords.h: the 33 record types (_item ... _processparamname, _job ... _stocksubinf),
//     each of exactly the size and field offsets the map files and the engine share;
//   - QVVelkHeader.h: the master and plan headers with their slots and the session,
//     control and status blocks (the 64-bit header layout is explained there);
//   - CQShmTable.h: CQShmTable<T>, the view over one mapped table;
//   - QVTableCatalog.h: every table's names in the three naming modes, its columns, sort
//     keys, save number, extension table and "ID" column, and where its data set keeps it.
//   - CQVelkm.h, CQVelkd.h: the master set (28 tables) and the plan set (5 tables) with
//     their header files "VELKMHed.dat" and "VELKDHed.dat", one map file per table, mappings
//     named "<pid>:<key>", the two-stage open, close, delete and probe of the files, the
//     load-time reset, growth (capacity 1.1 x the count asked for) and the guarded adds
//     (count + 100); CQVelkSet.h holds what the two share, QVMapFile.h the file routines;
//   - CQMapKeyD.h, CQMapKeyM.h: the key indexes over the plan and master sets, with the
//     composition indexes, the indexed adds, renames and the removal of a lot's plan data;
//     the master maintenance (removing, renaming, copying and duplicating items and
//     resources, unused codes) is part of CQMapKeyM;
//   - CData2Str.h: the display text of record fields from label templates, and the
//     wildcard match of the views' filters;
//   - CQStoreSettings.h: what the store needs of the application object (data folder
//     settings, the registered sets, the table-size reader, the daily-log writer) and the
//     growth routines the headers carry for the engine;
//   - CQDBAccess.h: the database access object (logon, connection text, naming mode and
//     the table catalog of the transfer; start-up discovery of owner and naming scheme, the
//     write probe, the table-size and update-status reads) and the ODBC tuning values;
//     CQDBOdbc.h the raw ODBC handles of the array transfer; CTables.h the table-catalog
//     recordset; CQTableSizeCheck.h the update check; the database load and save
//     (CQDBAccess::WriteMemFromDB[Array], WriteDBFromMem[Array]: row by row or with row and
//     parameter arrays, invariants X1 .. X6 of CQDBAccess.h) with CQStrTime.h, the array
//     mode's date-time texts, and QVDbTransfer.h, what load and save share;
//   - CQPlanLog.h (the daily log), CQRegistry.h (registry key with create-on-read),
//     CQTextFile.h, CQTime.h, CQDebugTrace.h (small services).
//   Record layouts and database columns are written once, in QVTableDefs.inc, and both the
//   record types and the catalog are expanded from it.
//
// Opening the sets (the document's order):
//   CQVelkm::OpenHeader -> write the session block -> CQVelkd::Open -> CQVelkm::OpenTables
//   -> CQMapKeyM::Attach(-1), CQMapKeyD::Attach(-1) -> install QVGrowMasterTable and
//   QVGrowPlanTable with SetGrowRoutine. On any failure close both sets. At the end
//   CQVelkd::CloseAll, CQVelkm::CloseAll.
//
// Starting on a data source (the shell's order):
//   QVSetOwnerChooser(the shell's dialog 166) once -> CQDBAccess::InitCheck (logon) ->
//   CQDBAccess::InitStart (owner and naming mode into QVStoreSettings()) -> open the sets ->
//   load (an access object with BuildTableCatalog, then WriteMemFromDBArray or
//   WriteMemFromDB by "ReadArrayMode") -> CQDBAccess::CheckAccessMode (write access into the
//   session block). A save is WriteDBFromMemArray or WriteDBFromMem by "WriteArrayMode". Texts for
//   the start-up come from QVDbStrings.rci, which the program's resources include.
//
// Invariants
//   S1. Each record type has the size and field offsets of its table file format; the build
//       fails otherwise (static_assert in QVRecords.h, layout checks in QVTableCatalog.cpp).
//   S2. Records lie back to back: record i of a table starts i * sizeof(T) bytes after
//       record 0, with no rounding of sizes such as 167 or 117.
//   S3. No record holds an address; an address that has to live in a stored row is a 32-bit
//       row index plus one (0 for none).
//   S4. The count, capacity and modified flag of a table live only in its header slot;
//       table objects read and write them there (invariants T1 .. T6 of CQShmTable.h).
//   S5. Header places are taken with offsetof/sizeof from QVVelkHeader.h, never written as
//       numbers, by the store, the engine and the progress program alike.
//   S6. Every catalog name is CP932 text; naming mode values other than 0 and 1 mean mode 2
//       (invariants C1 .. C5 of QVTableCatalog.h).
//   S7. A table grows only through its data set, which maps the larger view before it
//       lets go of the old one; a failed growth leaves the table as it was (V1 .. V5 of
//       CQVelkSet.h, M1 .. M3 of QVMapFile.h).
//   S8. Key indexes never hold an address of a moved or released record (D1 .. D5 of
//       CQMapKeyD.h, K1 .. K9 of CQMapKeyM.h).
//   S9. No logon, owner or value reaches SQL or a connection text unescaped, and the
//       password never reaches a log (A1, A2 of CQDBAccess.h).
//   S10. Database catalog names are matched without regard to ASCII letter case (A3).
//   S11. Log lines never interleave and logging never stops the program (L1 .. L3 of
//       CQPlanLog.h).
//   S12. A partial copy of a table is never counted as read nor written back over the
//       database's rows, and a save either completes or leaves the database as it was
//       (X1 .. X3 of CQDBAccess.h).
//   S13. Label templates and filter patterns are user text: no spec reaches a formatter
//       unchecked, no read leaves the template, and a match is linear (F1 .. F4 of
//       CData2Str.h).
#pragma once

#include "QVRecords.h"
#include "QVVelkHeader.h"
#include "CQShmTable.h"
#include "QVTableCatalog.h"
#include "CQStoreSettings.h"
#include "CQVelkm.h"
#include "CQVelkd.h"
#include "CQMapKeyM.h"
#include "CQMapKeyD.h"
#include "CQDBAccess.h"
#include "CQDBOdbc.h"
#include "CQPlanLog.h"
#include "CQRegistry.h"
#include "CQTableSizeCheck.h"
#include "CTables.h"
