// CQGridFormCmds.cpp - the commands of the editable grid form and their enabling.
#include <vector>

#include "CQGridCtl.h"
#include "CQGridForm.h"
#include "QVProgram.h"
#include "GXGridParam.h"
#include "QVFormHooks.h"
#include "QVFormsRes.h"

BEGIN_MESSAGE_MAP(CQGridForm, CFormView0)
  ON_COMMAND_RANGE(QVCMD_DELETE, QVCMD_SORT, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_DELETE, QVCMD_SORT, OnUpdateCommandState)
  ON_COMMAND_RANGE(QVCMD_SELECT_ALL, QVCMD_SELECT_ALL, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_SELECT_ALL, QVCMD_SELECT_ALL, OnUpdateCommandState)
  ON_COMMAND_RANGE(QVCMD_CHANGE_ITEM_CODE, QVCMD_CHANGE_ITEM_CODE, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_CHANGE_ITEM_CODE, QVCMD_CHANGE_ITEM_CODE, OnUpdateCommandState)
  ON_COMMAND_RANGE(QVCMD_DELETE_RESOURCE, QVCMD_DELETE_ORDER, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_DELETE_RESOURCE, QVCMD_DELETE_ORDER, OnUpdateCommandState)
  ON_COMMAND_RANGE(QVCMD_COPY, QVCMD_REDO, OnCommandRange)
  ON_UPDATE_COMMAND_UI_RANGE(QVCMD_COPY, QVCMD_REDO, OnUpdateEditCommand)
  ON_COMMAND_RANGE(QVCMD_HELP, QVCMD_HELP, OnCommandRange)
END_MESSAGE_MAP()

BOOL CQGridForm::IsSingleSelection() { return m_pGrid->IsSingleSelection(); }

void CQGridForm::OnCommandRange(UINT nId) { RunCommand(nId); }

void CQGridForm::RunCommand(UINT nId) {
  if (nId != QVCMD_UNDO && nId != QVCMD_REDO && nId != QVCMD_HELP && nId != QVCMD_APPLY && nId != QVCMD_CLOSE &&
      !IsCommandEnabledNow(nId))
    return;
  switch (nId) {
    case QVCMD_UNDO: m_pGrid->Undo(); break;
    case QVCMD_REDO: m_pGrid->Redo(); break;
    case QVCMD_COPY: m_pGrid->Copy(); break;
    case QVCMD_PASTE: m_pGrid->Paste(); break;
    case QVCMD_CUT:
      if (IsSingleSelection()) m_pGrid->Cut();
      break;
    case QVCMD_DELETE: m_pGrid->Clear(TRUE); break;
    case QVCMD_INSERT_RECORD: {
      DWORD nRow = 0, nCol = 0;
      if (m_pGrid->GetCurrentCell(nRow, nCol) && nRow > 0) m_pGrid->InsertRows(nRow, 1, NULL, NULL, NULL, 0, GX_UPDATENOW);
      break;
    }
    case QVCMD_APPEND_RECORD: {
      const DWORD nNew = static_cast<DWORD>(m_model.RowCount()) + 1;
      m_pGrid->SetRowCount(nNew, GX_UPDATENOW);
      // The new row is where the planner types next: brought into view with its first cell
      // current, however far down the table ends.
      if (m_model.RowCount() == static_cast<int>(nNew)) m_pGrid->SetCurrentCell(nNew, 1, GX_SCROLLINVIEW | GX_UPDATENOW);
      break;
    }
    case QVCMD_REMOVE_RECORDS: {
      const std::vector<QVRowRun> ranges = SelectedRowRanges();
      // Under a filter only the rows it shows go.
      std::function<bool(DWORD)> isHidden;
      if (m_model.FilterColumn() != 0) isHidden = [this](DWORD p) { return m_pGrid->IsRowHidden(p) != FALSE; };
      const std::vector<QVRowRun> runs = QVRemovalRuns(ranges, isHidden);
      // The selection named the rows and goes with them: dropped first, so that no removal has
      // to carry the other ranges along. The grid's drawing is held while the runs go (a
      // redraw per run would cost a whole screen each) and done once afterwards.
      m_pGrid->SetSelection(NULL);
      if (m_hWnd != NULL) LockWindowUpdate();
      const BOOL bLocked = m_pGrid->GetParam()->m_bLockUpdate;
      m_pGrid->GetParam()->m_bLockUpdate = TRUE;
      for (const QVRowRun& run : runs) m_pGrid->RemoveRows(run.first, run.second, GX_INVALIDATE);
      m_pGrid->GetParam()->m_bLockUpdate = bLocked;
      if (m_hWnd != NULL) UnlockWindowUpdate();
      m_pGrid->UpdateScrollbars(FALSE, FALSE);
      m_pGrid->Redraw();
      break;
    }
    case QVCMD_SELECT_ALL: m_pGrid->SelectAllRows(); break;
    case QVCMD_HELP: QVShowHelpTopic(m_model.IsEditable() ? "Jump_DataEdit" : "Jump_DataDisp"); break;
    case QVCMD_APPLY: OnApply(); break;
    case QVCMD_CLOSE: OnClose(); break;
    case QVCMD_SEARCH: OnSearch(); break;
    case QVCMD_FILTER: OnFilter(); break;
    case QVCMD_SORT: OnSort(); break;
    default: QVFormHookCommand(this, nId); break;
  }
}

