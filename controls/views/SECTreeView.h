// SECTreeView.h - the tree control as a document view: SECTreeBaseV is the tree's code on
// the list view, SECTreeView its dynamically creatable class, printing the shown rows with
// the list view's printing and preview.
//
// Design note
//   The tree's sources are compiled a second time for SECTreeBaseV (SECTreeViewCore*.cpp),
//   so the view behaves as the tree control in insertion, expansion, selection, keys, mouse
//   and notifications; it has no themed border of its own. Printing is the list view's: the
//   rows printed are the shown rows, that is the expanded branches only.
#pragma once

#include "SECListView.h"
#include "SECTreeCtrl.h"

#define SEC_TREE_CORE SECTreeBaseV
#define SEC_TREE_CORE_BASE SECListView
#include "SECTreeCoreClass.inl"
#undef SEC_TREE_CORE
#undef SEC_TREE_CORE_BASE

class SECTreeView : public SECTreeBaseV {
  DECLARE_DYNCREATE(SECTreeView)
public:
  SECTreeView() {}
  // A frame makes its views through CWnd::Create: the tree's creation runs as well.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = NULL) override;
  using SECTreeBaseV::Create;

protected:
  DECLARE_MESSAGE_MAP()
};
