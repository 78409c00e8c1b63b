// CQResGanttV.cpp - construction of the resource Gantt view, its settings, the text-column
// kinds and texts, sizing by the user, the bar font, the tooltip, the saved scroll position
// and the time rounding of a new entry.
#include "CQResGanttV.h"

IMPLEMENT_DYNCREATE(CQResGanttV, CQGanttView)

CString CQResGanttV::s_kindTitles[CQResGanttV::KIND_TITLES];

BEGIN_MESSAGE_MAP(CQResGanttV, CQGanttView)
END_MESSAGE_MAP()

CQResGanttV::CQResGanttV() {
  memset(m_changedRes, 0, sizeof(m_changedRes));
  m_strPrefix = "GT_RSC";
}

CQResGanttV::~CQResGanttV() {}
