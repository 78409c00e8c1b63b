// IQVDayWorkPattern.h - a board's working pattern of one resource on one day, as the
// individual work-pattern dialog of the calendar editors reads and writes it. The resource
// Gantt hands one to the dialog's opener (QVBoardHookWorkPattern); the editors never see the
// board behind it, and their tests give their own.
#pragma once

#include <afx.h>

#include <vector>

#include "CQCalendarEdit.h"

class IQVDayWorkPattern {
public:
  virtual ~IQVDayWorkPattern() = default;
  // The slices of the resource on the day (none when it has no row or no working time).
  virtual int GetDayWorkPattern(__time64_t tDay, LPCSTR pszResource, std::vector<QVWorkPatternEntry>& slices) = 0;
  // Replaces the day; 0 done, -1 nothing changed with the reason in strError.
  virtual int SetDayWorkPattern(__time64_t tDay, LPCSTR pszResource, const QVWorkPatternEntry* pSlices, int nCount,
                                CString& strError) = 0;
  // The resource codes of the board's rows, in row order (the dialog's resource choices).
  virtual std::vector<CString> RowCodes() const = 0;
};
