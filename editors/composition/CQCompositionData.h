// CQCompositionData.h - the product-structure editor's working copy of the COMPOSITION rows,
// with copies of the item and process masters, the rules that keep a product structure sound
// and the row operations of the editor (insert into a chain, remove from it, replace, rename,
// shift process orders). No window: the tree, the item dialog, the grid and the commands read
// and change it, and only the editor's save writes it back into the shared table.
//
// Design note
//   Rows. A row says: within the structure of final item F (FINALITEMCODE), item I
//   (OUTITEMCODE) is made from child C (INITEMCODE) under composition code E (EDITIONCODE).
//   A root row has I = F and C empty (a final item without components); a valid row has F, C
//   and I not all empty and F differing from C (IsValidRow); a blank row has F, C, I and E
//   empty. The empty code and the wildcard (entry 0 of the fixed code table) belong to every
//   variant of a structure.
//   States: loaded (Load: caches and rows replaced, modified flag 0) -> edited (any row
//   operation that changes a row sets the flag to 1) -> saved (the editor's save clears the
//   flag; MarkSaved) -> edited ... ; a new Load starts over.
//   A refused rule check returns FALSE (InsertComposition -1) and leaves the reason, a text of
//   the string table, in m_message; nothing in the rows has changed then.
//   Invariants (CheckInvariants checks them with QV_CHECK):
//   C1. Working indexes stay valid until the next load: removals blank a row in place, the row
//       array never shrinks between two loads, so a row index that the tree, the grid or a
//       clipboard holds names the same slot until Load runs again.
//   C2. Only valid rows are shown and saved; blank rows and rows with F equal to C take part in
//       no tree and are never written back.
//   C3. m_modified is 0 or 1: Load and MarkSaved clear it, every operation here that changes
//       a row sets it, lookups and refused checks leave it alone.
//   C4. Every code field of every row ends inside its field (texts are cut at a character
//       boundary when they are stored, never written past the field).
//   C5. The row indexes held by m_finalItems, m_nodeRows (or -1 for a final item's node) and
//       the clipboard, delete and renumbering lists lie inside the row array.
//   C6. The cycle test refuses any row that would let a final item's structure reach the
//       final item itself through the structures of the final items it uses, however many
//       steps that takes (a full reachability test, not a fixed depth).
//   C7. Process-order shifting stops after QVCOMP_SHIFT_LIMIT calls of one run, answers FALSE
//       and keeps what it shifted so far; it runs without recursion on the call stack.
//   A removal leaves no component behind below the removed child: the components the child's
//   order and code select move up to its parent, and so does any other component of the child
//   (a coded row that kept its order, a row below it through the wildcard) that no other use of
//   the child still holds.
#pragma once

#include <afxtempl.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "QVFieldText.h"
#include "QVRecords.h"
#include "CQCMessstr.h"

enum { QVCOMP_SHIFT_LIMIT = 10240 };

// One entry of a fixed code table: the text shown and the value stored.
struct QVCodeDefault {
  LPCSTR text;
  LPCSTR value;
};
// The fixed composition-code table: entry 0 is the wildcard ("*" shown, "*" stored).
extern const QVCodeDefault g_qvCompositionCodeDefaults[];

// One entry of the subtree clipboard and of the delete list.
struct _qvclipdata {
  HTREEITEM node;
  int row;
  int depth;  // -1 for the node cut or copied, 0 for its children, ...
  _composition composition;
};

// One entry of the renumbering list.
struct _qvrenumdata {
  int row;
  int level;
  _composition composition;
};

class CQCompositionData : public CQCMessstr {
public:
  CQCompositionData();
  ~CQCompositionData();

  // ---- loading (the editor form fills the model from the master set) ----------------------
  // Replaces the item and process caches, the process list text (one line "code\tname\n" per
  // process in table order) and the rows (in table order, so a row's index is its position at
  // load time); clears the modified flag and empties the tree maps and clipboards.
  void Load(const _item* pItems, int nItems, const _process* pProcesses, int nProcesses,
            const _composition* pRows, int nRows);
  void MarkSaved() { m_modified = 0; }
  int GetRowCount() const { return (int)m_rows.GetSize(); }
  const _composition& Row(int nRow) const { return m_rows.GetAt(nRow); }

  // ---- lookups and tests --------------------------------------------------------------------
  void InitComposition(_composition& rec) const;
  int GetComposition(int nRow, _composition& rec) const;
  BOOL IsValidRow(int nRow) const;
  BOOL HasStructure(LPCSTR pszCode) const;
  BOOL IsChildWithStructure(int nRow) const;
  int FindRootRow(LPCSTR pszCode) const;
  int FindComposition(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, int nOrder, LPCSTR pszCode) const;
  int FindConflictingRow(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, int nOrder, LPCSTR pszCode,
                         int nExclude) const;
  int CountRelations(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszCode, int nExclude) const;
  int CountChildrenAtOrder(LPCSTR pszFinal, LPCSTR pszItem, int n) const;
  int NextProcessOrder(LPCSTR pszFinal) const;
  BOOL IsEditionCodeConsistent(LPCSTR pszFinal, LPCSTR pszItem, LPCSTR pszCode, int nExclude) const;
  BOOL CanBeFinishedItem(LPCSTR pszCode, LPCSTR pszItem) const;
  CString GetItemType(LPCSTR pszCode) const;
  CString GetItemTypeText(LPCSTR pszCode);
  COLORREF GetItemTypeColor(LPCSTR pszCode) const;
  CString GetItemName(LPCSTR pszCode, BOOL bParenthesised) const;
  CString GetProcessName(LPCSTR pszCode, BOOL bParenthesised) const;
  BOOL IsMaterial(LPCSTR pszCode) const { return GetItemType(pszCode) == "M"; }
  static BOOL IsNextOrder(int n, int nOrder) { return n == nOrder + 1; }
  BOOL IsCircular(int nExclude, LPCSTR pszFinal, LPCSTR pszChild) const;
  // The wildcard composition code (entry 0 of the fixed code table).
  LPCSTR Wildcard() const { return m_codeDefaults[0].value; }

  // ---- rule checks --------------------------------------------------------------------------
  BOOL CheckEditionCode(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, LPCSTR pszCode, LPCSTR pszUpperCode,
                        LPCSTR pszLowerCode, int nExclude);
  BOOL CheckInsert(const _composition& rec, int n, BOOL bInsert);
  BOOL CheckChildChange(LPCSTR pszFinal, LPCSTR pszChild, LPCSTR pszItem, LPCSTR pszCode, int nExclude);

  // ---- row operations -----------------------------------------------------------------------
  int InsertComposition(const _composition& rec, int n, BOOL bInsert, int nRow);
  int ReplaceRow(int nRow, const _composition& rec);
  void ClearRow(int nRow);
  int RemoveComposition(int nRow);
  // Removes the rows in the order given, as RemoveComposition on each in turn would.
  int RemoveCompositions(const int* pRows, int nCount);
  int RemoveItemFromStructure(LPCSTR pszCode, int nAll, LPCSTR pszCode2);
  BOOL RenameItemCode(LPCSTR pszOld, LPCSTR pszNew);
  int ResetProcessOrder(LPCSTR pszFinal);
  void ResetAllProcessOrders();
  int ClearRootRows();
  BOOL ShiftProcessOrdersFrom(LPCSTR pszFinal, LPCSTR pszItem, int n, BOOL bDown);
  // The calls that the last ShiftProcessOrdersFrom made (C7).
  int GetLastShiftCalls() const { return m_nShiftCalls; }

  // Checks C1-C5 (C6 and C7 are properties of the operations); false when one fails.
  bool CheckInvariants() const;

  // ---- members ------------------------------------------------------------------------------
  int m_modified;
  int m_rowClipValid;
  CString m_rowClipCode;
  _composition m_rowClip;
  CString m_processList;
  CMap<CString, LPCSTR, _item, const _item&> m_items;
  CMap<CString, LPCSTR, _process, const _process&> m_processes;
  CArray<_composition, const _composition&> m_rows;
  CMap<CString, LPCSTR, int, int> m_finalItems;
  CMap<HTREEITEM, HTREEITEM, int, int> m_nodeRows;
  CString m_message;
  CMap<int, int, int, int> m_visited;
  int m_subtreeClipValid;
  CArray<_qvclipdata, const _qvclipdata&> m_clipboard;
  CArray<_qvclipdata, const _qvclipdata&> m_deleteList;
  CArray<_qvrenumdata, const _qvrenumdata&> m_renumber;
  const QVCodeDefault* const m_codeDefaults;

private:
  struct ShiftIndex;
  std::vector<std::string> CodesOfOtherUses(LPCSTR pszFinal, LPCSTR pszChild, int nRow) const;
  BOOL IsLeftWithoutParent(const std::string& strCode, const std::string& strParent,
                        const std::vector<std::string>& others) const;
  void Refuse(UINT nID);
  _composition& RowRef(int nRow) { return m_rows.ElementAt(nRow); }
  BOOL ShiftProcessOrders(const ShiftIndex& index, LPCSTR pszFinal, LPCSTR pszItem, int n, BOOL bDown,
                          int& nCounter);
  int m_nShiftCalls;
  int m_nLoadedRows;  // high-water mark of the row array since the last load (C1)

  CQCompositionData(const CQCompositionData&) = delete;
  CQCompositionData& operator=(const CQCompositionData&) = delete;
};

// Helpers over the fixed code fields of the records, shared by the editor's classes.
// The text of a field, bounded by the field (a field without terminator ends at its size).
#define QVCOMP_TEXT(rec, FIELD) QVFieldString<CString>((rec).FIELD)
// The field holds exactly the text.
bool QVCompFieldIs(const char* pField, size_t cbField, LPCSTR pszText);
#define QVCOMP_IS(rec, FIELD, text) QVCompFieldIs((rec).FIELD, sizeof((rec).FIELD), (text))
#define QVCOMP_EMPTY(rec, FIELD) ((rec).FIELD[0] == '\0')
// Stores a text in a field, cut at a character boundary and terminated.
void QVCompSet(char* pField, size_t cbField, LPCSTR pszText);
#define QVCOMP_SET(rec, FIELD, text) QVCompSet((rec).FIELD, sizeof((rec).FIELD), (text))
