// QVGanttParamGroups.h - the binding tables of the settings groups that every view over the
// Gantt time scale reads alike: the display period of the whole program (KP_..., no prefix)
// and any group of offset texts under a key stem (the display, end and plan-start offsets;
// a view's print period and data range under its prefix). Each table reads its keys with one
// type and one default wherever a view binds it.
#pragma once

#include <afx.h>

class CQGanttView;
class CVELKDoc;

// A group of offset texts under a key stem: stem + "MM", "WW", "DD" (and "HH" with four
// units) into pTargets[0 ..], under the prefix (NULL: none); with bDefaults the defaults ("")
// only. Nonzero when one changed.
int QVBindOffsetTexts(BOOL bDefaults, CVELKDoc* pDoc, LPCSTR pszStem, CString* pTargets, int nUnits, LPCSTR pszPrefix);

// The display period's settings of the whole program into the view: the date and pattern
// separators (KP_TIMEBKTDATESEP, KP_TIMEBKTPATSEP), the offsets of the display start, the end
// and the plan start (KP_DSPSTARTOFST*, KP_ENDOFST*, KP_STARTOFST*: months, weeks, days,
// hours), the base time's and each side's selection and absolute time (KP_KITEN*,
// KP_DSPSTART*, KP_START*, KP_END*). Nonzero when one changed.
int QVBindPeriodParams(BOOL bDefaults, CVELKDoc* pDoc, CQGanttView& view);
