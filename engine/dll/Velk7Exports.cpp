// Velk7Exports.cpp - the export table of the engine library.
// Bodies answer -1 until the engine object behind them exists; the four reserved
// variants answer -5 and touch nothing.
#define VELK7_BUILD
#include "Velk7.h"


VELKAPI VelkOptimization(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkAssign(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkUnlimitedAssign(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkMakeLevel(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkMoveJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, double qty) { return -1; }
VELKAPI VelkUpdateJobTimeSpan(_velkmheader* m, _velkdheader* d, const char* job, int endLo, int endHi, double qty) { return -1; }
VELKAPI VelkDivideJob(_velkmheader* m, _velkdheader* d, const char* job, const double* qtys, int count) { return -1; }
VELKAPI VelkUnDivideJob(_velkmheader* m, _velkdheader* d, const char* job) { return -1; }
VELKAPI VelkMoveLeftJob(_velkmheader* m, _velkdheader* d, const char* job) { return -1; }
VELKAPI VelkMoveRightJob(_velkmheader* m, _velkdheader* d, const char* job) { return -1; }
VELKAPI VelkUpdateResult(_velkmheader* m, _velkdheader* d, _result* result) { return -1; }
VELKAPI VelkUpdateJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, int endLo, int endHi, double qty) { return -1; }
VELKAPI VelkGetLotLateTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* lateness) { return -1; }
VELKAPI VelkGetLeadTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* theoretical, long long* actual) { return -1; }
VELKAPI VelkGetStayTime(_velkmheader* m, _velkdheader* d, const char* lot, int lotNo, long long* stay) { return -1; }
VELKAPI VelkGetDandori(_velkmheader* m, _velkdheader* d, int* count, int* avgMinutes, int* crowded) { return -1; }
VELKAPI VelkGetEnableResource(_velkmheader* m, _velkdheader* d, const char* job, char* codes) { return -1; }
VELKAPI VelkNewIndex(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkDeleteIndex(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkGetEnableSubResource(_velkmheader* m, _velkdheader* d, const char* job, const char* res, const char* kind, char* result) { return -1; }
VELKAPI VelkMoveSubJob(_velkmheader* m, _velkdheader* d, const char* job, const char* curSub, char* changed, const char* newSub) { return -1; }
VELKAPI VelkJobDataCreate(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkSetupResume(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkMoveJobEx(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, double qty, char* changed) { return -1; }
VELKAPI VelkUpdateJobTimeSpanEx(_velkmheader* m, _velkdheader* d, const char* job, int endLo, int endHi, double qty, char* changed) { return -1; }
VELKAPI VelkMoveLeftJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed) { return -1; }
VELKAPI VelkMoveRightJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed) { return -1; }
VELKAPI VelkUpdateResultEx(_velkmheader* m, _velkdheader* d, _result* result, char* changed) { return -1; }
VELKAPI VelkUpdateJobEx(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int startLo, int startHi, int endLo, int endHi, double qty, char* changed) { return -1; }
VELKAPI VelkDivideJobEx(_velkmheader* m, _velkdheader* d, const char* job, const double* qtys, int count, char* changed) { return -1; }
VELKAPI VelkUnDivideJobEx(_velkmheader* m, _velkdheader* d, const char* job, char* changed) { return -1; }
VELKAPI VelkUpdateJobEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int startLo, int startHi, int endLo, int endHi, double qty, char* changed) { return -1; }
VELKAPI VelkGetEnableResourceEx(_velkmheader* m, _velkdheader* d, const char* job, char* codes, int* combs) { return -1; }
VELKAPI VelkMoveJobEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int startLo, int startHi, double qty, char* changed) { return -1; }
VELKAPI VelkUpdateJobTimeSpanEx2(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int comb, int endLo, int endHi, double qty, char* changed) { return -1; }
VELKAPI VelkMoveMultiJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, int shift, const char* res, int direction, char* changed) { return -1; }
VELKAPI VelkMoveMultiSubJob(_velkmheader* m, _velkdheader* d, const char* jobs, const char* texts, int count, const char* curSub, const char* newSub) { return -1; }
VELKAPI VelkGetEnableResourceEx2(_velkmheader* m, _velkdheader* d, const char* job, char* codes, int* combs, char* comments) { return -1; }
VELKAPI VelkGetJobQtyCapacity(_velkmheader* m, _velkdheader* d, const char* job, double* qty) { return -1; }
VELKAPI VelkInsertJob(_velkmheader* m, _velkdheader* d, const char* job, const char* res, int unused, int timeLo, int timeHi, int side, char* changed) { return -1; }
VELKAPI VelkInsertMultiJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, int shift, const char* res, int side, char* changed) { return -1; }
VELKAPI VelkUpdateJobEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int, int, int) { return -5; }
VELKAPI VelkMoveJobEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int, int, int, int, int, int) { return -5; }
VELKAPI VelkGetEnableResourceEx3(_velkmheader* m, _velkdheader* d, int, int, int, int, int) { return -5; }
VELKAPI VelkReSchedule_ResDate(_velkmheader* m, _velkdheader* d, const char* res, int timeLo, int timeHi, char* changed) { return -1; }
VELKAPI VelkReSchedule(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) { return -1; }
VELKAPI VelkCreateStockDemand(_velkmheader* m, _velkdheader* d) { return -1; }
VELKAPI VelkGetJobCapacity(_velkmheader* m, _velkdheader* d, const char* job, double* capacity) { return -1; }
VELKAPI VelkReSchedule_Kobetsu(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) { return -1; }
VELKAPI VelkUnAssignJob(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) { return -1; }
VELKAPI VelkRenumJobLevel(_velkmheader* m, _velkdheader* d, const char* jobs, int count, char* changed) { return -1; }
