// CalendarSheetTestRes.h - the page template of the calendar sheet tests' recording
// detailed-calendar page (EditorsTests.rc).
#pragma once

#define IDD_QVT_DETAIL_PAGE 2199
