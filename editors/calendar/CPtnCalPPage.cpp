// CPtnCalPPage.cpp - the shift-pattern page (see CPtnCalPPage.h).
#include "CPtnCalPPage.h"

#include "GXDocSerialize.h"
#include "GXGridParam.h"
#include "QVCalendarRes.h"

IMPLEMENT_DYNCREATE(CPtnCalPPage, CPropertyPage)

CPtnCalPPage::CPtnCalPPage() : CPropertyPage(IDD_QV_PTNCAL, 0, sizeof(PROPSHEETPAGE)) {}

CPtnCalPPage::~CPtnCalPPage() {}

BOOL CPtnCalPPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_grid.m_pMaster = m_pMaster;
  m_grid.m_pKeys = m_pKeys;
  m_grid.SubclassDlgItem(IDC_QV_PTN_GRID, this);
  CGXGridParam* pParam = LoadGridLayout("CALLAYOUT1");
  const BOOL bStored = pParam != NULL;
  if (pParam == NULL) pParam = new CGXGridParam;
  m_grid.SetParam(pParam, TRUE);
  m_grid.Initialize();
  if (!bStored) {
    // Without the stored layout: the two-day ruler of 48 hour columns with its header row.
    m_grid.SetColCount(48);
    m_grid.SetFrozenRows(1, 1);
  }
  m_grid.FillGrid();
  return TRUE;
}
