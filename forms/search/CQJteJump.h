// CQJteJump.h - the grid context menu of the forms (menu 106) and its reference submenu
// "参照": the jump entries offered for the code in a clicked cell, by the kind of code, the
// form's identity and, for the lists, the clicked column.
//
// Design note
//   The menu is built into HMENUs the caller owns (QVContextMenu destroys them), so that the
//   choice of entries can be read back without tracking the menu. Both form grid controls
//   build through QVBuildFormContextMenu / QVBuildListContextMenu and then track the result;
//   the chosen command goes to the main window, which routes jumps (CMainFrame::OnJump) and
//   the form commands.
//   Invariants:
//   J1. Kind 0 adds nothing: the context menu is then exactly the first popup of menu 106.
//   J2. Every jump entry carries the text of its id (GetJumpText); no group is left empty.
//   J3. An entry left out for a form identity or column text never appears, in or out of a
//       group.
#pragma once

#include <afxwin.h>

#include <vector>

// The mixin of both form grid controls: the texts and items of the jump entries.
class CQJteJump {
public:
  virtual ~CQJteJump() = default;
  // The menu text of a jump id; "" for an id without one.
  static CString GetJumpText(UINT nJump);
  // Appends one enabled item with the id and its text.
  static void AppendJumpMenuItem(HMENU hMenu, UINT nJump);
};

// A context menu and the popups made for it; all destroyed with it.
class QVContextMenu {
public:
  QVContextMenu() = default;
  ~QVContextMenu();
  QVContextMenu(const QVContextMenu&) = delete;
  QVContextMenu& operator=(const QVContextMenu&) = delete;
  HMENU Popup() const { return m_hPopup; }
  // Loads the first popup of menu 106 (FALSE when the resource is missing).
  BOOL LoadBase();
  HMENU NewPopup();

  HMENU m_hMenu = NULL;   // the loaded resource
  HMENU m_hPopup = NULL;  // its first popup: the context menu itself
  std::vector<HMENU> m_made;
};

// Editable forms: adds "参照" for the jump kind (0: nothing) with the form's text and table
// index, then the extra entries (code change, deletion with related records).
void QVAddFormJumps(QVContextMenu& menu, int nKind, LPCSTR pszText, int nTableIndex);
// Browser forms: the jump kind of a column title in a list kind (0 when none).
int QVListJumpKind(int nListKind, LPCSTR pszTitle);
// Browser forms: adds "参照" for the kind; bUnassigned marks the unassigned plan data list,
// pszTitle is the clicked column's title.
void QVAddListJumps(QVContextMenu& menu, int nKind, int nListKind, BOOL bUnassigned, LPCSTR pszTitle);

// The menu read back for tests and the log: one line per entry, "text=id", a separator "-",
// a submenu "text:" followed by its entries indented by two blanks; "(grey)" after a greyed
// entry.
CString QVDescribeMenu(HMENU hMenu, int nDepth = 0);
