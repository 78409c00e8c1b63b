// QVProgramParts.cpp - the program's registrations at start (see QVProgramParts.h).
#include "QVProgramParts.h"

#include "CQCompositionF.h"
#include "CParamWnd.h"
#include "CProcessParamWnd.h"
#include "CQListViews.h"
#include "CQLotGanttV.h"
#include "CQResGanttV.h"
#include "CZPropertySeet.h"
#include "QVBoardDialogs.h"
#include "QVCalendarDialogs.h"
#include "QVEvalViews.h"
#include "QVFormDialogs.h"
#include "QVItemLoadViews.h"
#include "QVMasterForms.h"
#include "QVRefactorCommands.h"
#include "QVShell.h"
#include "QVStockViews.h"

void QVRegisterProgramParts() {
  // The views by view kind.
  QVRegisterViewClass(CQResGanttV::VIEW_KIND, RUNTIME_CLASS(CQResGanttV));
  QVRegisterItemLoadViews(&QVRegisterViewClass);
  QVRegisterListViews(&QVRegisterViewClass);
  QVRegisterStockViews(&QVRegisterViewClass);
  QVRegisterViewClass(CQLotGanttV::VIEW_KIND, RUNTIME_CLASS(CQLotGanttV));
  QVRegisterEvalViews(&QVRegisterViewClass);
  QVRegisterMasterForms(&QVRegisterViewClass);
  QVRegisterCompositionEditor(&QVRegisterViewClass);
  // The dialogs opened on other folders' behalf.
  QVRegisterCalendarDialogs();
  QVRegisterBoardDialogs();
  QVRegisterFormDialogs();
  // The calendar sheet (main frame and board) with its detailed-calendar page, and the
  // individual shift-pattern dialog.
  QVRegisterCalendarSheet();
  // The two parameter panes.
  QVRegisterParamView();
  QVRegisterProcessParamView();
  // The forms' code changes and deletions with related records, and the main frame's
  // related-master removal (33209).
  QVRegisterRefactorCommands();
}
