// ChartArchive.h - archive helpers shared by the chart classes: owning object lists in the
// framework's list form, and counts checked against the bytes an archive still holds.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// Reads a stored count and refuses it (endOfFile) when that many items of at least
// nMinBytesEach bytes cannot follow in the archive, before anything is allocated for it.
ULONGLONG ChartReadCheckedCount(CArchive& ar, ULONGLONG nMinBytesEach);
// Refuses (endOfFile) nBytes of data that the archive cannot hold any more.
void ChartCheckBytesLeft(CArchive& ar, ULONGLONG nBytes);
// Refuses a stored field whose value no object of the class can hold.
[[noreturn]] void ChartThrowBadValue(CArchive& ar);

// An owning list of objects of one class in the framework's list form: the count, then each
// object with its class reference. Loading appends objects of pClass only, each one new
// (never null, never an object the archive handed out before).
void ChartSerializeOwnedList(CObList& list, CArchive& ar, const CRuntimeClass* pClass);
// Deletes every object of an owning list and empties it.
void ChartDeleteAll(CObList& list);

// Truncates toward zero into an int; NaN gives 0 and values beyond the int range the
// nearest end, so stored or computed coordinates never overflow a conversion.
int ChartTruncToInt(double d);
