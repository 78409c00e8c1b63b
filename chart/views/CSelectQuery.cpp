// CSelectQuery.cpp - the zoom axis question of the chart view.
#include "CSelectQuery.h"

#include "SRGraphRes.h"

CSelectQuery::CSelectQuery(CWnd* pParent) : CDialog(IDD_SRG_SELECT_QUERY, pParent) {}

void CSelectQuery::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_SRG_ZOOM_INDEX, m_nChoice);
}
