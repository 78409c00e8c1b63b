// CSelectQuery.h - the question a rubber-band zoom asks when the display under it has both an
// index axis and a group axis: which of them the zoom changes.
#pragma once

#include <afxwin.h>

class CSelectQuery : public CDialog {
public:
  explicit CSelectQuery(CWnd* pParent = NULL);
  // 0 the index axis only, 1 the group axis only, 2 both; -1 until set.
  int m_nChoice = -1;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
