// CFormView0.h - the common base of the two grid forms (CQGridForm and CQBrowserForm): a form
// view over template 117 (Apply 1001, Close 1002 and the grid's place 1000) with the column
// table, the message text, the view id and the column titles.
//
// The grid's place in the template is a custom control of class "GXWND"; the class is
// registered (a plain window) before a form is created, and the form subclasses the control
// as its grid.
#pragma once

#include <afxext.h>

#include "CQFormModel.h"
#include "QVFormColumn.h"

class CFormView0 : public CFormView {
  DECLARE_DYNAMIC(CFormView0)
public:
  ~CFormView0() override;

  const _formcolumn* m_pColumns = NULL;  // first entry of the form's column table
  CString m_strMess;                     // messages, captions and progress texts before use
  int m_nViewId = 0;                     // view-kind command id, 0 when none
  CString m_astrTitles[QV_FORM_MAX_COLUMNS];

  // Copies the titles of string ids nFirst .. into the column table until its end marker
  // (the table is the form class's own, shared by its instances).
  static void LoadColumnTitles(_formcolumn* pTable, UINT nFirst, CString* pTitles);
  // Registers the window class of the grid's place in the form template (once).
  static void RegisterGridPlaceClass();
  // A string of the table, or the fallback when the resource lacks it.
  static CString LoadText(UINT nId, LPCSTR pszFallback = "");
  // The parent frame's title without the "*" of unsaved edits.
  CString FrameTitle();

  // Keys for the grid (or the editor of its current cell) skip the form's dialog keys.
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  CFormView0();
  // Places the grid and the Close and Apply buttons where the model's layout puts them for a
  // client area of cx by cy (the buttons hidden where the form has none).
  void PlaceControls(const CQFormModel& model, CWnd* pGrid, CButton& btnClose, CButton& btnApply, int cx, int cy);
};
