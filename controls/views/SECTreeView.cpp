// SECTreeView.cpp - the tree view's class and message map: the tree's handlers over the list
// view's map.
#include "SECTreeView.h"

IMPLEMENT_DYNCREATE(SECTreeView, SECListView)

BEGIN_MESSAGE_MAP(SECTreeView, SECListView)
  ON_WM_DESTROY()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_TIMER()
  ON_WM_CHAR()
END_MESSAGE_MAP()

BOOL SECTreeView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                         CCreateContext* pContext) {
  return SECTreeBaseV::Create(dwStyle, 0, rect, pParentWnd, nID, pContext);
}
