// VelkPlaceMGap.cpp - what one free gap of a machine's time line gives a job with its own
// set-ups and its neighbours' new set-ups: take the position, go to the next gap, or shift
// by the seconds a set-up is missing.
#include "VelkPlaceFrame.h"

int TypeMGapMove(bool bForward, long long freeBefore, long long freeAfter, long long frontFree, const CGapSetups& s,
                 long long t, bool bTakeUnshifted, long long* pShift) {
  const long long after = (long long)s.post + s.np + t;  // what must follow S
  long long room;
  if (frontFree > 0) {
    if (bForward && freeAfter < after) return VELK_GAP_NEXT;
    long long front = frontFree - s.pp;
    room = freeBefore + (front < 0 ? front : 0) - s.pre;
  } else {
    if (freeBefore + freeAfter < (long long)s.pp + s.pre + after) return VELK_GAP_NEXT;
    room = freeBefore - s.pp - s.pre;
  }
  const long long shortage = after - freeAfter;
  if (bForward) {
    if (shortage > 0) return VELK_GAP_NEXT;
    if (room >= 0) return VELK_GAP_TAKE;
    if (freeAfter - after < -room) return VELK_GAP_NEXT;
    if (bTakeUnshifted) return VELK_GAP_TAKE;
    *pShift = -room;
    return VELK_GAP_SHIFT;
  }
  if (room < 0) return VELK_GAP_BEFORE;
  if (shortage > 0) {
    if (room < shortage) return VELK_GAP_BEFORE;
    *pShift = shortage;
    return VELK_GAP_SHIFT;
  }
  return VELK_GAP_TAKE;
}
