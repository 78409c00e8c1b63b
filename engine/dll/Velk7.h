// Velk7.h - the engine library's exported functions.
//
// Every export takes the master and plan headers of the host's two data sets first and
// returns an int: 0 success, -1 failure, -2/-3 from the edits when no free capacity was
// found and the planner chose insertion left/right, -2 from the lot queries for an unknown
// lot, -5 from the four reserved variants, a count from the candidate queries.
// Times cross as two 32-bit halves, low word first. Ordinals and undecorated names are
// fixed by Velk7.def.
#pragma once

// Gives a host a flat C interface to the planning engine in which the headers and the result
// record are known only by name, so a caller needs no engine layouts to compile. Edits come in
// families: the plain form takes the job and its new place, the Ex form adds a changed buffer, and
// the Ex2 form adds a comb. Queries write their values through pointers and keep the int answer
// for the status or a count.
struct _velkmheader;
struct _velkdheader;
struct _result;

#ifdef VELK7_BUILD
// The engine's own source defines VELK7_BUILD before it includes this header and so exports the
// functions; a source without the macro imports them.
#define VELKAPI extern "C" __declspec(dllexport) int __stdcall
#else
#define VELKAPI extern "C" __declspec(dllimport) int __stdcall
#endif

// Number of bytes of the caller-owned changed-resource buffer: 1024 entries of 17 bytes, the
// codes up to an empty entry. When every entry is used, codes may have been left out: the
// caller then takes every resource as changed.
enum { VELK_CHANGED_RES_ENTRIES = 1024, VELK_CHANGED_RES_CODE_BYTES = 17, VELK_CHANGED_RES_BYTES = 0x4400 };

VELKAPI VelkOptimization(_velkmheader* m, _velkdheader* d);  // @2
VELKAPI VelkAssign(_velkmheader* m, _velkdheader* d);  // @3
VELKAPI VelkUnlimitedAssign(_velkmheader* m, _velkdheader* d);  // @4
VELKAPI VelkMakeLevel(_velkmheader* m, _velkdheader* d);  // @5
// Only a start is passed; the end reaches the engine as 0. VelkUpdateJobTimeSpan is the reverse,
// with an end and no start or resource.
VELKAPI VelkMoveJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, double qty);  // @6
VELKAPI VelkUpdateJobTimeSpan(_velkmheader* m, _velkdheader* d, const char* job, int endLo, int endHi, double qty);  // @7
VELKAPI VelkDivideJob(_velkmheader* m, _velkdheader* d, const char* job, const double* qtys, int count);  // @8
VELKAPI VelkUnDivideJob(_velkmheader* m, _velkdheader* d, const char* job);  // @9
VELKAPI VelkMoveLeftJob(_velkmheader* m, _velkdheader* d, const char* job);  // @10
VELKAPI VelkMoveRightJob(_velkmheader* m, _velkdheader* d, const char* job);  // @11
VELKAPI VelkUpdateResult(_velkmheader* m, _velkdheader* d, _result* result);  // @12
VELKAPI VelkUpdateJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, int endLo, int endHi, double qty);  // @13
// The int is a status, so the time comes back through the pointer; a caller tests the answer
// before it uses the value.
VELKAPI VelkGetLotLateTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* lateness);  // @14
VELKAPI VelkGetLeadTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* theoretical, long long* actual);  // @15
VELKAPI VelkGetStayTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* stay);  // @16
VELKAPI VelkGetDandori(_velkmheader* m, _velkdheader* d, int* count, int* avgMinutes, int* crowded);  // @17
// The three forms of this query differ only in how many result arrays they fill: codes, then
// combs, then comments.
VELKAPI VelkGetEnableResource(_velkmheader* m, _velkdheader* d, const char* job, char* codes);  // @18
VELKAPI VelkNewIndex(_velkmheader* m, _velkdheader* d);  // @19
VELKAPI VelkDeleteIndex(_velkmheader* m, _velkdheader* d);  // @20
VELKAPI VelkGetEnableSubResource(_velkmheader* m, _velkdheader* d, const char* job, const char* res, const char* kind, char* result);  // @21
// Here changed stands before newSub; the other exports that have a changed buffer take it last.
VELKAPI VelkMoveSubJob(_velkmheader* m, _velkdheader* d, const char* job, const char* curSub, char* changed, const char* newSub);  // @22
// Runs the job data step by itself. VelkAssign and VelkUnlimitedAssign run that step as part of
// their own work.
VELKAPI VelkJobDataCreate(_velkmheader* m, _velkdheader* d);  // @23
VELKAPI VelkSetupResume(_velkmheader* m, _velkdheader* d);  // @24
// The changed buffer needs VELK_CHANGED_RES_BYTES bytes: 1024 entries of 17 bytes are 17408, which
// is 0x4400.
VELKAPI VelkMoveJobEx(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, double qty, char* changed);  // @25
VELKAPI VelkUpdateJobTimeSpanEx(_velkmheader* m, _velkdheader* d, const char* job, int endLo, int endHi, double qty, char* changed);  // @26
VELKAPI VelkMoveLeftJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed);  // @27
VELKAPI VelkMoveRightJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed);  // @28
VELKAPI VelkUpdateResultEx(_velkmheader* m, _velkdheader* d, _result* result, char* changed);  // @29
VELKAPI VelkUpdateJobEx(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, int endLo, int endHi, double qty, char* changed);  // @30
VELKAPI VelkDivideJobEx(_velkmheader* m, _velkdheader* d, const char* job, const double* qtys, int count, char* changed);  // @31
VELKAPI VelkUnDivideJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed);  // @32
// The comb sits between the resource and the start halves. The forms without one pass 0 in its
// place.
VELKAPI VelkUpdateJobEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int startLo, int startHi, int endLo, int endHi, double qty, char* changed);  // @33
VELKAPI VelkGetEnableResourceEx(_velkmheader* m, _velkdheader* d, const char* job, char* codes, int* combs);  // @34
VELKAPI VelkMoveJobEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int startLo, int startHi, double qty, char* changed);  // @35
VELKAPI VelkUpdateJobTimeSpanEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int endLo, int endHi, double qty, char* changed);  // @36
// The shift is a single int, not a pair of halves like the times of the single-job edits.
VELKAPI VelkMoveMultiJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, int shift, const char* res, int direction, char* changed);  // @37
VELKAPI VelkMoveMultiSubJob(_velkmheader* m, _velkdheader* d, const char* jobs, const char* texts, int count, const char* curSub, const char* newSub);  // @38
VELKAPI VelkGetEnableResourceEx2(_velkmheader* m, _velkdheader* d, const char* job, char* codes, int* combs, char* comments);  // @39
VELKAPI VelkGetJobQtyCapacity(_velkmheader* m, _velkdheader* d, const char* job, double* qty);  // @40
// The side chooses left (2) or right for the log line and is also handed to the engine as it came.
VELKAPI VelkInsertJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int unused, int timeLo, int timeHi, int side, char* changed);  // @41
VELKAPI VelkInsertMultiJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, int shift, const char* res, int side, char* changed);  // @42
// The unnamed ints hold the place of arguments. With __stdcall on 32-bit Windows the callee clears
// the stack, here 14 arguments of 4 bytes or 56 bytes, so adding or removing one breaks hosts
// already built against it.
VELKAPI VelkUpdateJobEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int, int, int);  // @43
VELKAPI VelkMoveJobEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int);  // @44
// Has the same ten ints as VelkMoveJobEx3, which is what lets both names lead to one body; the two
// lists must stay equal.
VELKAPI VelkUpdateJobTimeSpanEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int);  // @45
VELKAPI VelkGetEnableResourceEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int);  // @46
VELKAPI VelkReSchedule_ResDate(_velkmheader* m, _velkdheader* d, const char* res, int timeLo, int timeHi, char* changed);  // @47
// VelkReSchedule_Kobetsu, VelkUnAssignJob and VelkRenumJobLevel take this same list of arguments.
// The compiler cannot notice a mix-up between them; only the name chooses what happens to the
// jobs.
VELKAPI VelkReSchedule(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed);  // @48
VELKAPI VelkCreateStockDemand(_velkmheader* m, _velkdheader* d);  // @49
VELKAPI VelkGetJobCapacity(_velkmheader* m, _velkdheader* d, const char* job, double* capacity);  // @50
VELKAPI VelkReSchedule_Kobetsu(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed);  // @51
VELKAPI VelkUnAssignJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed);  // @52
VELKAPI VelkRenumJobLevel(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed);  // @53
