// SECTreeCtrl.h - the tree control: items in a node tree, shown as the rows of the owner-drawn
// list control, with the system tree-view programming interface and notifications.
//
// Design note
//   SECTreeBaseC keeps every item as a _Node under an invisible, always expanded root. The
//   list core's rows are exactly the shown items (no hidden item or ancestor, every ancestor
//   expanded) in pre-order; a row record carries its node in its application value and the
//   node points back at its row record. Expanding inserts the newly shown descendants'
//   rows after the item's row as one block; collapsing removes them in one step. Column 0
//   (text, images, state, value) lives in the node; columns 1 and up are the core's
//   sub-items or, when enabled, SECSubItemTextStorage. Descriptions use the SDK's TVITEM,
//   TVITEMEX, TVINSERTSTRUCT, NMTREEVIEW and NMTVDISPINFO; notifications go to the core's
//   notification target. SECTreeCtrl adds the message map and the themed border.
//   The tree's class is written once (SECTreeCoreClass.inl) and its sources are compiled
//   twice: SECTreeBaseC on the list control here, SECTreeBaseV on the list view (views/).
//   Invariants:
//   1. An item has a row exactly while it is shown, except after a change of the hidden
//      bit, which takes effect at the next SyncRows or expansion of an ancestor.
//   2. The rows are in pre-order; a node's m_pRow is its row record or null.
//   3. The selected and drop-highlighted state of an item with a row is that of its row.
//   4. Finding a node's row costs the one-entry cache or the core's row numbering, never a
//      walk over all rows; collapsing or expanding touches only the rows that change.
//   5. Texts handed to the owner or a caller are cut on a CP932 character boundary and
//      zero-terminated.
//   Timers: 4 expands the drop target after the hover delay (the core keeps 1 to 3).
#pragma once

#include "SECListCtrl.h"
#include "SECTreeNode.h"

#include <uxtheme.h>

// Insert position of a descending sort, sign-extended as the system's TVI_ values are.
#define SEC_TVI_SORTDESC ((HTREEITEM)(ULONG_PTR)-0xFFF0)

// Tree style bits kept in the tree style word; the others map to list styles.
#define SEC_TVS_STYLEMASK 0x0417
#define SEC_TVS_CREATEMASK 0x043F

// Extended tree style word.
#define SEC_TVS_EX_MULTISELECT 0x00100000
#define SEC_TVS_EX_WRAPLABELS 0x00200000
#define SEC_TVS_EX_HEADER 0x00400000
#define SEC_TVS_EX_ITEMTIPS 0x00800000
#define SEC_TVS_EX_ANIMATE 0x01000000
#define SEC_TVS_EX_HOVEREXPAND 0x02000000
#define SEC_TVS_EX_HEADERBUTTONS 0x04000000
#define SEC_TVS_EX_HEADERDRAG 0x08000000
#define SEC_TVS_EX_CREATEMASK 0x03F00000

// Extended item state bits of the tree (inherited by the descendants).
#define SEC_TVIS_EX_DISABLED 0x100
#define SEC_TVIS_EX_HIDDEN 0x200

// Navigation codes beyond the system's TVGN_ values.
#define SEC_TVGN_FIRSTSELECTED 0x20
#define SEC_TVGN_NEXTSELECTED 0x21
#define SEC_TVGN_PREVSELECTED 0x22

// Selection causes of the selection notifications.
enum { SEC_TREE_BYKEY = 0, SEC_TREE_BYMOUSE = 1, SEC_TREE_BYCODE = 2 };

enum { SEC_TREE_TIMER_HOVER = 4 };

class SECTreePaintContext : public SECListPaintContext {
public:
  SECTreePaintContext() : m_pNode(NULL) {
    memset(&tvi, 0, sizeof(tvi));
    memset(&m_stateEx, 0, sizeof(m_stateEx));
  }
  TVITEMA tvi;
  SECListStateEx m_stateEx;
  _Node* m_pNode;
};

#define SEC_TREE_CORE SECTreeBaseC
#define SEC_TREE_CORE_BASE SECListCtrl
#include "SECTreeCoreClass.inl"
#undef SEC_TREE_CORE
#undef SEC_TREE_CORE_BASE

class SECTreeCtrl : public SECTreeBaseC {
  DECLARE_DYNAMIC(SECTreeCtrl)
public:
  SECTreeCtrl() : m_hBorderTheme(NULL) {}
  ~SECTreeCtrl() override;
  LRESULT OnThemeChanged() override { return 0; }
  virtual BOOL DrawThemedBorder(HRGN hUpdate);

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HTHEME m_hBorderTheme;
  DECLARE_MESSAGE_MAP()
};
