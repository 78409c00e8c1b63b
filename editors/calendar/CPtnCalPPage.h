// CPtnCalPPage.h - page 0 of the calendar sheet (template 135 "勤務形態"): the shift-pattern
// grid over the SHIFTS table of the master set.
//
// The sheet's opener sets the master set and its key maps before the sheet is shown; the
// page hands them to its grid, attaches the stored layout "CALLAYOUT1" and fills the grid.
// Everything else is the grid's (CQPtnGridWnd.h).
#pragma once

#include <afxdlgs.h>

#include "CQPtnGridWnd.h"

class CPtnCalPPage : public CPropertyPage {
  DECLARE_DYNCREATE(CPtnCalPPage)
public:
  CPtnCalPPage();
  ~CPtnCalPPage() override;

  CQPtnGridWnd m_grid;
  CQVelkm* m_pMaster = NULL;
  CQMapKeyM* m_pKeys = NULL;

protected:
  BOOL OnInitDialog() override;
};
