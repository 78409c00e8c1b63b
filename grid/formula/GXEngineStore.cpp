// GXEngineStore.cpp - engine sheets, cell pages and lists, position table, use counters,
// names and changed ranges.
#include "GXEngine.h"

#include "GXStyle.h"

#include <cstring>
#include <algorithm>
#include <memory>

namespace {

// A sheet's handle is its index here plus one. Destroyed sheets leave a null slot, so the handles
// of the others stay valid.
std::vector<GXEngineSheet*>& GXEngineStoreRegistry() {
  static std::vector<GXEngineSheet*> sheets;
  return sheets;
}

// Chain index: (row + column x K + K) modulo the chain count, in unsigned 32-bit arithmetic.
// K is 8,388,607 for the first table; a grown table takes an odd K near 0.618 of its size so
// that the columns of a block still fall apart, while a column's rows stay in neighbouring
// chains.
size_t GXEngineStoreHash(int row, int col, size_t size) {
  // With a table of 1001 chains k is 618 | 1 = 619; row 2, column 3 gives 2 + 1857 + 619 = 2478,
  // chain 476, and row 3 of that column lands in chain 477.
  DWORD k = size == (size_t)GX_ENGINE_HASH ? 8388607u : ((DWORD)(size * 0.6180339887) | 1u);
  DWORD v = (DWORD)row + (DWORD)col * k + k;
  return (size_t)(v % (DWORD)size);
}

// Relinks the existing cells into a new table without moving them, so cell pointers held elsewhere
// stay good. The chain index depends on the table size, which is why every cell has to be placed
// again.
void GXEngineStoreRehash(GXEngineSheet* s, size_t size) {
  std::vector<GXEngineCell*> table(size, nullptr);
  for (GXEngineCell* head : s->table) {
    while (head) {
      // Read before head->next is overwritten, or the rest of the old chain would be lost.
      GXEngineCell* next = head->next;
      size_t k = GXEngineStoreHash(head->row, head->col, size);
      head->next = table[k];
      table[k] = head;
      head = next;
    }
  }
  s->table.swap(table);
}

// A saved cell of the undo chain has no page and so gives nullptr.
GXEngineCellList* GXEngineStoreListOf(GXEngineCell* c) { return c->page ? c->page->list : nullptr; }

// Detaches the page without freeing it or changing the list's cell count. The page must belong to
// l, because a missing neighbour is taken to mean that it is the first or last page there.
void GXEngineStoreUnlinkPage(GXEngineCellList* l, GXEngineCellPage* p) {
  if (p->prev) p->prev->next = p->next; else l->first = p->next;
  if (p->next) p->next->prev = p->prev; else l->last = p->prev;
  p->next = p->prev = nullptr;
}

// The page must not be linked at this moment, since its old neighbours are not updated.
void GXEngineStoreLinkFront(GXEngineCellList* l, GXEngineCellPage* p) {
  p->prev = nullptr;
  p->next = l->first;
  if (l->first) l->first->prev = p; else l->last = p;
  l->first = p;
}

void GXEngineStoreLinkBack(GXEngineCellList* l, GXEngineCellPage* p) {
  p->next = nullptr;
  p->prev = l->last;
  if (l->last) l->last->next = p; else l->first = p;
  l->last = p;
}

// The first request is met exactly; later ones add an eighth of the capacity, held between 4 and
// 1024. A capacity of 16 grows to 20, 100 to 112 and 80000 to 81024, or straight to needed if that
// is larger. New counters start at 0, which the use counting relies on.
void GXEngineStoreGrow(std::vector<int>& v, int& cap, int needed) {
  if (needed <= cap) return;
  int newCap;
  if (cap == 0) {
    newCap = needed;
  } else {
    int more = cap / 8;
    if (more < 4) more = 4;
    if (more > 1024) more = 1024;
    newCap = cap + more;
    if (newCap < needed) newCap = needed;
  }
  v.resize((size_t)newCap, 0);
  cap = newCap;
}

// Frees the style and formula of each occupied slot along with the pages, then puts a fresh list
// in place. Cells are not taken out of the position table, so the caller has to clear that as
// well.
void GXEngineStoreFreeList(GXEngineCellList& l) {
  GXEngineCellPage* p = l.first;
  while (p) {
    for (int i = 0; i < GX_ENGINE_PAGE_CELLS; ++i) {
      if (p->used & (1u << i)) {
        GXEngineCell& c = p->cells[i];
        delete c.style;
        c.style = nullptr;
        GXFreeFormula(c.formula);
        c.formula = nullptr;
      }
    }
    GXEngineCellPage* n = p->next;
    delete p;
    p = n;
  }
  l = GXEngineCellList();
}

// Moves a bound inward after its counter reached 0.
void GXEngineStoreShrink(GXEngineSheet* s) {
  // Row counters are indexed from row 1 and column counters from column 0, hence the - 1 for rows
  // alone. Each side walks inward past empty rows or columns; if two sides cross, no entered cell
  // is left and the bounds become invalid.
  int r1 = s->bounds.FirstRow(), r2 = s->bounds.LastRow();
  int c1 = s->bounds.FirstCol(), c2 = s->bounds.LastCol();
  while (r1 <= r2 && s->rowUse[(size_t)r1 - 1] == 0) ++r1;
  while (r2 >= r1 && s->rowUse[(size_t)r2 - 1] == 0) --r2;
  while (c1 <= c2 && s->colUse[(size_t)c1] == 0) ++c1;
  while (c2 >= c1 && s->colUse[(size_t)c2] == 0) --c2;
  if (r1 > r2 || c1 > c2) {
    s->boundsValid = false;
    return;
  }
  s->bounds = GXMakeRange(r1, c1, r2, c2);
}

}  // namespace

// One outcome is shared by all sheets, and each GXEvaluateRoot call resets it, so read it before
// evaluating anything else.
GXEngineOutcome& GXGetOutcome() {
  static GXEngineOutcome o;
  return o;
}

// Returns a reference to the pointer itself, so a caller installs a table by assigning to the
// result. It starts out null.
GXFunctionTable*& GXFunctionTableSlot() {
  static GXFunctionTable* t = nullptr;
  return t;
}

// The first free slot is reused, so the handle of a destroyed sheet can later name a new one. Do
// not keep a handle after GXDestroyEngineSheet.
int GXCreateEngineSheet() {
  auto& reg = GXEngineStoreRegistry();
  GXEngineSheet* s = new GXEngineSheet();
  for (size_t i = 0; i < reg.size(); ++i) {
    if (!reg[i]) {
      reg[i] = s;
      return (int)i + 1;
    }
  }
  reg.push_back(s);
  return (int)reg.size();
}

// A bad or destroyed handle throws instead of returning null, which is why callers use the result
// without a test.
GXEngineSheet* GXGetEngineSheet(int h) {
  auto& reg = GXEngineStoreRegistry();
  if (h < 1 || (size_t)h > reg.size() || !reg[(size_t)h - 1]) AfxThrowInvalidArgException();
  return reg[(size_t)h - 1];
}

// Empties the sheet but keeps its handle and its settings, such as the recalculation mode and
// iteration limit. All pointers to its cells, names and saved cells are dead afterwards.
void GXResetEngineSheet(int h) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXClearChangedRanges(h);
  s->rowUse.clear();
  s->colUse.clear();
  s->rowUse.shrink_to_fit();
  s->colUse.shrink_to_fit();
  s->rowCap = s->colCap = 0;
  // This leaves dangling pointers in the position table until the assign below, so nothing may
  // look up a cell in between.
  for (auto& l : s->lists) GXEngineStoreFreeList(l);
  s->table.assign(GX_ENGINE_HASH, nullptr);
  s->table.shrink_to_fit();
  s->entered = 0;
  s->boundsValid = false;
  for (GXNameRecord* n = s->names; n;) {
    GXNameRecord* nx = n->next;
    delete n;
    n = nx;
  }
  s->names = nullptr;
  delete s->deletedName;
  s->deletedName = nullptr;
  GXFreeSavedChain(s->saved);
  s->saved = nullptr;
}

void GXDestroyEngineSheet(int h) {
  // Also checks the handle: a bad one throws here, before the registry is indexed.
  GXResetEngineSheet(h);
  auto& reg = GXEngineStoreRegistry();
  delete reg[(size_t)h - 1];
  reg[(size_t)h - 1] = nullptr;
}

// The value is tested before the handle is looked up, so a bad value returns FALSE whatever the
// handle is, while a bad handle with a good value throws. The setters below work the same way.
BOOL GXSetRecalcMode(int h, int v) {
  if (v != 0 && v != 1) return FALSE;
  GXGetEngineSheet(h)->recalcMode = v;
  return TRUE;
}
BOOL GXSetRecalcMethod(int h, int v) {
  if (v != 0 && v != 1) return FALSE;
  GXGetEngineSheet(h)->recalcMethod = v;
  return TRUE;
}
BOOL GXSetConstraintCheck(int h, int v) {
  if (v != 0 && v != 1) return FALSE;
  GXGetEngineSheet(h)->constraintCheck = v;
  return TRUE;
}
BOOL GXSetBlanksAreZeros(int h, int v) {
  if (v != 0 && v != 1) return FALSE;
  GXGetEngineSheet(h)->blanksAreZeros = v;
  return TRUE;
}
BOOL GXSetIterationLimit(int h, int v) {
  if (v < 0 || v > 100) return FALSE;
  GXGetEngineSheet(h)->iterationLimit = v;
  return TRUE;
}

// Finds entered cells alone; a cell fresh from GXAllocCell is invisible here until GXEnterCell
// links it. Positions outside the limits give nullptr.
GXEngineCell* GXFindCell(int h, int row, int col) {
  if (row < 1 || row > GX_ENGINE_MAXROW || col < 0 || col > GX_ENGINE_MAXCOL) return nullptr;
  GXEngineSheet* s = GXGetEngineSheet(h);
  for (GXEngineCell* c = s->table[GXEngineStoreHash(row, col, s->table.size())]; c; c = c->next)
    if (c->row == row && c->col == col) return c;
  return nullptr;
}

// In an unlocked list, full pages are moved to the back and pages with room to the front, so
// looking at the first page is enough. A locked list keeps its page order, so it has to be
// searched. The returned cell has no position and is not in the table; the caller sets row and
// column and then enters it.
GXEngineCell* GXAllocCell(GXEngineCellList* l) {
  GXEngineCellPage* p = nullptr;
  if (l->locked) {
    for (GXEngineCellPage* q = l->first; q; q = q->next)
      if (q->used != 0xFFFFFFFFu && !q->marked) {
        p = q;
        break;
      }
  } else if (l->first && l->first->used != 0xFFFFFFFFu) {
    p = l->first;
  }
  if (!p) {
    p = new GXEngineCellPage();
    p->list = l;
    GXEngineStoreLinkFront(l, p);
  }
  int slot = 0;
  while (p->used & (1u << slot)) ++slot;
  p->used |= 1u << slot;
  GXEngineCell& c = p->cells[slot];
  // The slot may hold leftovers of a released cell, so it is reset before the page pointer and
  // slot number are set.
  c = GXEngineCell();
  c.page = p;
  // The slot number lives in six flag bits from bit 9 up: slot 5 is stored as 0xA00. GXReleaseCell
  // needs it to clear the right bit of the page.
  c.flags = (DWORD)slot << 9;
  ++l->count;
  if (p->used == 0xFFFFFFFFu && p != l->last) {
    // Moving a page would upset a walk in progress, so under a lock the move is just noted for
    // GXUnlockCellLists.
    if (l->locked) {
      l->compactPending = true;
    } else {
      GXEngineStoreUnlinkPage(l, p);
      GXEngineStoreLinkBack(l, p);
    }
  }
  return &c;
}

// Row and column must be set beforehand and must not change while the cell is entered, because its
// chain and use counters are derived from them. Nothing here checks for another cell at the
// position; GXReplaceCell removes that one first.
void GXEnterCell(int h, GXEngineCell* c) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  // Growing once the cells outnumber the chains keeps the average chain at one cell or less; 1001
  // chains become 4005. It has to come before the hash below, which depends on the size.
  if (++s->entered > s->table.size()) GXEngineStoreRehash(s, s->table.size() * 4 + 1);
  size_t k = GXEngineStoreHash(c->row, c->col, s->table.size());
  c->next = s->table[k];
  s->table[k] = c;
  c->flags |= gxCellEntered;
  GXEngineStoreGrow(s->rowUse, s->rowCap, c->row);
  // Columns count from 0, so column 3 needs four counters.
  GXEngineStoreGrow(s->colUse, s->colCap, c->col + 1);
  ++s->rowUse[(size_t)c->row - 1];
  ++s->colUse[(size_t)c->col];
  if (!s->boundsValid) {
    s->bounds = GXMakeRange(c->row, c->col, c->row, c->col);
    s->boundsValid = true;
  } else {
    s->bounds = GXMakeRange(std::min(s->bounds.FirstRow(), c->row), std::min(s->bounds.FirstCol(), c->col),
                            std::max(s->bounds.LastRow(), c->row), std::max(s->bounds.LastCol(), c->col));
  }
}

// The cell keeps its storage and contents; GXReleaseCell frees them. Calling this for null or for
// a cell that is not entered does nothing.
void GXRemoveCellFromTable(int h, GXEngineCell* c) {
  if (!c || !(c->flags & gxCellEntered)) return;
  GXEngineSheet* s = GXGetEngineSheet(h);
  // Following the address of each link lets the chain head and inner cells be unlinked by the same
  // assignment.
  GXEngineCell** pp = &s->table[GXEngineStoreHash(c->row, c->col, s->table.size())];
  while (*pp && *pp != c) pp = &(*pp)->next;
  if (*pp) *pp = c->next;
  c->next = nullptr;
  c->flags &= ~(DWORD)gxCellEntered;
  --s->entered;
  --s->rowUse[(size_t)c->row - 1];
  --s->colUse[(size_t)c->col];
  // The bounds can change just when a border row or column runs empty. With cells in rows 2, 5 and
  // 9, removing row 5 leaves the bounds alone; removing row 9 after that moves the last row to 2.
  if (s->boundsValid && ((s->rowUse[(size_t)c->row - 1] == 0 &&
                          (c->row == s->bounds.FirstRow() || c->row == s->bounds.LastRow())) ||
                         (s->colUse[(size_t)c->col] == 0 &&
                          (c->col == s->bounds.FirstCol() || c->col == s->bounds.LastCol()))))
    GXEngineStoreShrink(s);
}

// Frees what the cell owns and gives its slot back. An entered cell must go through
// GXRemoveCellFromTable first, or its chain would still point at the slot.
void GXReleaseCell(GXEngineCell* c) {
  if (!c) return;
  delete c->style;
  c->style = nullptr;
  int kind = c->CellKind();
  GXFreeFormula(c->formula);
  c->formula = nullptr;
  c->text.clear();
  c->text.shrink_to_fit();
  c->errorExtra.clear();
  GXEngineCellPage* p = c->page;
  if (!p) {  // a saved cell of an undo chain lives on its own
    delete c;
    return;
  }
  GXEngineCellList* l = p->list;
  p->used &= ~(1u << c->Slot());
  --l->count;
  // Under a lock the page is neither freed nor moved, even when empty, so a walk that stands on it
  // can go on.
  if (l->locked) {
    l->compactPending = true;
    if (kind == gxCellFormula || kind == gxCellConstFormula) p->marked = true;
    return;
  }
  if (p->used == 0) {
    GXEngineStoreUnlinkPage(l, p);
    delete p;
  } else if (p != l->first) {
    GXEngineStoreUnlinkPage(l, p);
    GXEngineStoreLinkFront(l, p);
  }
}

void GXDeleteCell(int h, GXEngineCell* c) {
  if (!c) return;
  GXRemoveCellFromTable(h, c);
  GXReleaseCell(c);
}

void GXSetCellNumber(GXEngineCell* c, double d) {
  c->text.clear();
  c->number = d;
  c->SetValueKind(gxValNumber);
}

// Longer text is cut at GX_FORMULA_MAXTEXT. Eight characters still count as short text and nine as
// heap text, yet both are held in c->text and are read the same way during evaluation.
void GXSetCellText(GXEngineCell* c, const std::string& s) {
  c->text = s.size() > GX_FORMULA_MAXTEXT ? s.substr(0, GX_FORMULA_MAXTEXT) : s;
  c->SetValueKind(c->text.size() <= 8 ? gxValShortText : gxValHeapText);
}

// The copy owns its own formula, is not entered, and gets no style; GXCloneCell adds a cloned
// style and GXRestoreSavedChain moves one over.
GXEngineCell* GXCopyCell(GXEngineCellList* list, const GXEngineCell* src) {
  GXEngineCell* c = GXAllocCell(list);
  GXEngineCellPage* page = c->page;
  DWORD slotBits = c->flags & (0x3Fu << 9);
  c->row = src->row;
  c->col = src->col;
  c->number = src->number;
  c->text = src->text;
  c->errorCode = src->errorCode;
  c->errorExtra = src->errorExtra;
  c->formula = GXCopyFormula(src->formula);
  c->tick = src->tick;
  // The slot bits must be those of the new cell, not of the source, or releasing the copy would
  // free a wrong slot. The entered flag is dropped because the copy is in no chain yet.
  c->flags = (src->flags & ~((0x3Fu << 9) | gxCellEntered)) | slotBits;
  c->page = page;
  return c;
}

// The copy goes to the source's own list, so the source must live on a page; a saved undo cell
// does not qualify.
GXEngineCell* GXCloneCell(const GXEngineCell* src) {
  GXEngineCell* c = GXCopyCell(GXEngineStoreListOf(const_cast<GXEngineCell*>(src)), src);
  c->style = src->style ? src->style->Clone() : nullptr;
  return c;
}

// Ownership passes to the caller. Clearing the pointer keeps a later GXReleaseCell from deleting
// the style.
CGXStyle* GXDetachCellStyle(GXEngineCell* c) {
  CGXStyle* st = c->style;
  c->style = nullptr;
  return st;
}

// List 2 holds placeholders, list 1 formulas with references, and list 0 all other kinds, constant
// formulas included.
GXEngineCellList* GXListForKind(GXEngineSheet* s, int kind) {
  if (kind == gxCellPlaceholder) return &s->lists[2];
  if (kind == gxCellFormula) return &s->lists[1];
  return &s->lists[0];
}

void GXSaveCellCopy(int h, const GXEngineCell* c) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  // The saved chain keeps its own copies: pages of the live lists may be compacted.
  GXEngineCell* copy = new GXEngineCell();
  copy->row = c->row;
  copy->col = c->col;
  copy->number = c->number;
  copy->text = c->text;
  copy->errorCode = c->errorCode;
  copy->errorExtra = c->errorExtra;
  copy->formula = GXCopyFormula(c->formula);
  copy->tick = c->tick;
  // The copy has no page, so its slot bits are cleared, and it is not in the position table; its
  // next link is used for the saved chain instead.
  copy->flags = c->flags & ~((0x3Fu << 9) | gxCellEntered);
  copy->style = c->style ? c->style->Clone() : nullptr;
  // Newest first: when a position was saved twice, GXRestoreSavedChain reaches the older copy
  // last, and that one stays.
  copy->next = s->saved;
  s->saved = copy;
}

void GXSaveOrRelease(int h, GXEngineCell* c) {
  if (!c) return;
  GXRemoveCellFromTable(h, c);
  if (GXGetEngineSheet(h)->undoRecording) GXSaveCellCopy(h, c);
  GXReleaseCell(c);
}

// Consumes the chain, so it must be detached from the sheet's saved pointer beforehand. If
// recording is on, the cells replaced here are saved in turn by GXSaveOrRelease.
void GXRestoreSavedChain(int h, GXEngineCell* chain) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  while (chain) {
    GXEngineCell* next = chain->next;
    chain->next = nullptr;
    GXEngineCell* c = GXCopyCell(GXListForKind(s, chain->CellKind()), chain);
    // The style is moved rather than cloned, so releasing the saved cell below does not delete it.
    c->style = GXDetachCellStyle(chain);
    c->flags |= gxCellChanged;
    if (c->CellKind() == gxCellFormula) c->flags |= gxCellDirty;
    // The saved cell brings its own style, so the style of the cell it replaces is not taken over.
    GXReplaceCell(h, c, false);
    GXReleaseCell(chain);
    chain = next;
  }
}

void GXFreeSavedChain(GXEngineCell* chain) {
  while (chain) {
    GXEngineCell* next = chain->next;
    GXReleaseCell(chain);
    chain = next;
  }
}

// Keeps the table at one cell per position: the old cell is saved or released before the new one
// is entered. With keepStyle the old style moves over, but a style the new cell already has wins.
void GXReplaceCell(int h, GXEngineCell* c, bool keepStyle) {
  GXEngineCell* old = GXFindCell(h, c->row, c->col);
  if (old && old != c) {
    if (keepStyle && !c->style) c->style = GXDetachCellStyle(old);
    GXSaveOrRelease(h, old);
  }
  if (!(c->flags & gxCellEntered)) GXEnterCell(h, c);
}

namespace {
bool GXEngineStoreInLimits(int row, int col) {
  return row >= 1 && row <= GX_ENGINE_MAXROW && col >= 0 && col <= GX_ENGINE_MAXCOL;
}
}  // namespace

// A position outside the limits returns FALSE before anything is allocated. The position's
// existing style is kept, as in the other store functions.
BOOL GXStoreNumber(int h, int row, int col, double d) {
  if (!GXEngineStoreInLimits(row, col)) return FALSE;
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXEngineCell* c = GXAllocCell(GXListForKind(s, gxCellNumber));
  c->row = row;
  c->col = col;
  c->SetCellKind(gxCellNumber);
  GXSetCellNumber(c, d);
  GXReplaceCell(h, c, true);
  return TRUE;
}

BOOL GXStoreText(int h, int row, int col, const char* text) {
  if (!GXEngineStoreInLimits(row, col)) return FALSE;
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXEngineCell* c = GXAllocCell(GXListForKind(s, gxCellText));
  c->row = row;
  c->col = col;
  c->SetCellKind(gxCellText);
  GXSetCellText(c, GXDecodeEscapes(text, std::strlen(text)));
  GXReplaceCell(h, c, true);
  return TRUE;
}

namespace {
// One such node anywhere in the formula is enough. A function call counts as a reference even if
// its arguments are constants.
bool GXEngineStoreHasReference(const GXFormulaRecord& f) {
  for (const GXFormulaNode& n : f.nodes) {
    int k = n.Kind();
    if (k == gxNodeCell || k == gxNodeRange || k == gxNodeNamedCell || k == gxNodeNamedRange ||
        k == gxNodeFunction || k == gxNodeRelative || k == gxNodeName)
      return true;
  }
  return false;
}
}  // namespace

BOOL GXStoreFormula(int h, int row, int col, const char* text) {
  if (!GXEngineStoreInLimits(row, col)) return FALSE;
  std::unique_ptr<GXFormulaRecord> f(new GXFormulaRecord());
  // Parsing comes before any change to the sheet, so text that fails leaves the old cell in place,
  // and the unique_ptr frees the record.
  if (!GXParseFormula(h, text, *f)) return FALSE;
  GXEngineSheet* s = GXGetEngineSheet(h);
  // A formula that is nothing but a number is stored as a plain number cell. A hex literal,
  // constraint, dependency part or comment keeps it a formula, since a number cell could not hold
  // these.
  if (f->nodes.size() == 1 && f->mainRoot == 0 && f->nodes[0].Kind() == gxNodeNumber &&
      !(f->nodes[0].flags & gxNodeHex) && f->constraintRoot < 0 && f->depRoot < 0 && !f->hasComment)
    return GXStoreNumber(h, row, col, f->nodes[0].number);
  bool refs = GXEngineStoreHasReference(*f);
  int kind = refs ? gxCellFormula : gxCellConstFormula;
  GXEngineCell* c = GXAllocCell(GXListForKind(s, kind));
  c->row = row;
  c->col = col;
  c->SetCellKind(kind);
  // From here the cell owns the record, and GXReleaseCell frees it.
  c->formula = f.release();
  c->tick = s->tick;
  GXReplaceCell(h, c, true);
  // A formula such as 6*7 depends on no cell, so it gets its value right away. Formulas with
  // references are not evaluated here.
  if (!refs) GXEvaluateFormulaCell(h, c);
  return TRUE;
}

// Whatever stood at the position is replaced and just its style survives, so look with GXFindCell
// first if contents must be kept.
GXEngineCell* GXAddPlaceholder(int h, int row, int col) {
  if (!GXEngineStoreInLimits(row, col)) return nullptr;
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXEngineCell* c = GXAllocCell(GXListForKind(s, gxCellPlaceholder));
  c->row = row;
  c->col = col;
  GXReplaceCell(h, c, true);
  return c;
}

GXEngineCell* GXFirstCell(GXEngineCellList* list, GXEngineCellPage*& page, int& slot) {
  page = list->first;
  // One before the first slot, because GXNextCell advances before it tests.
  slot = -1;
  return GXNextCell(page, slot);
}

// The cursor points into a page, so that page must survive the walk; lock the list if cells are
// released or added meanwhile. Cells that are allocated but not entered are returned too.
GXEngineCell* GXNextCell(GXEngineCellPage*& page, int& slot) {
  while (page) {
    for (++slot; slot < GX_ENGINE_PAGE_CELLS; ++slot)
      if (page->used & (1u << slot)) return &page->cells[slot];
    page = page->next;
    slot = -1;
  }
  return nullptr;
}

// Appends to out. A caller can then change the list while going through the collected pointers, as
// long as it does not use those it has released.
void GXCollectList(GXEngineCellList* list, std::vector<GXEngineCell*>& out, bool enteredOnly) {
  GXEngineCellPage* p;
  int slot;
  for (GXEngineCell* c = GXFirstCell(list, p, slot); c; c = GXNextCell(p, slot))
    if (!enteredOnly || (c->flags & gxCellEntered)) out.push_back(c);
}

// Picks the cheaper of two ways: a lookup for each position, or a walk of the chosen lists. An
// area of 100 positions against 5000 cells is looked up; 50000 positions against 3000 cells walks
// the lists. The order of the results differs between the two, so callers must not rely on it. Bit
// i of bits selects list i.
void GXCollectRegion(int h, const GXEngineRange& r0, int bits, std::vector<GXEngineCell*>& out) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXEngineRange r = r0;
  if (!GXClipToUsedRange(h, r)) return;
  long long count = 0;
  for (int i = 0; i < 3; ++i)
    if (bits & (1 << i)) count += s->lists[i].count;
  // Widened before multiplying, since rows times columns could exceed an int.
  long long area = (long long)(r.LastRow() - r.FirstRow() + 1) * (r.LastCol() - r.FirstCol() + 1);
  if (area < count) {
    for (int col = r.FirstCol(); col <= r.LastCol(); ++col)
      for (int row = r.FirstRow(); row <= r.LastRow(); ++row) {
        GXEngineCell* c = GXFindCell(h, row, col);
        if (!c) continue;
        for (int i = 0; i < 3; ++i)
          if ((bits & (1 << i)) && c->page->list == &s->lists[i]) out.push_back(c);
      }
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (!(bits & (1 << i))) continue;
    GXEngineCellPage* p;
    int slot;
    for (GXEngineCell* c = GXFirstCell(&s->lists[i], p, slot); c; c = GXNextCell(p, slot))
      if ((c->flags & gxCellEntered) && GXCellInRange(r, c->row, c->col)) out.push_back(c);
  }
}

// FALSE means that the sheet has no entered cells; r is then left as it was.
BOOL GXGetUsedRange(int h, GXEngineRange& r) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  if (!s->boundsValid) return FALSE;
  r = s->bounds;
  return TRUE;
}

// A used range of B2..D10 cuts A1..C5 down to B2..C5. Without any overlap r stays unchanged.
BOOL GXClipToUsedRange(int h, GXEngineRange& r) {
  GXEngineRange u;
  if (!GXGetUsedRange(h, u) || !GXRangesIntersect(u, r)) return FALSE;
  r = GXMakeRange(std::max(u.FirstRow(), r.FirstRow()), std::max(u.FirstCol(), r.FirstCol()),
                  std::min(u.LastRow(), r.LastRow()), std::min(u.LastCol(), r.LastCol()));
  return TRUE;
}

// Returns just the lists this call locked. Passing that result to GXUnlockCellLists lets calls
// nest: with list 0 already locked, bits 3 returns 2, and the outer lock on list 0 survives the
// inner unlock.
int GXLockCellLists(int h, int bits) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  int taken = 0;
  for (int i = 0; i < 3; ++i)
    if ((bits & (1 << i)) && !s->lists[i].locked) {
      s->lists[i].locked = true;
      taken |= 1 << i;
    }
  return taken;
}

// Makes up for the page moves and deletions put off during the lock, so that pages with room stand
// in front again for GXAllocCell.
void GXUnlockCellLists(int h, int bits) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  for (int i = 0; i < 3; ++i) {
    if (!(bits & (1 << i))) continue;
    GXEngineCellList& l = s->lists[i];
    l.locked = false;
    if (!l.compactPending) continue;
    l.compactPending = false;
    GXEngineCellPage* p = l.first;
    while (p) {
      // Taken before the page is deleted or moved. Moved pages go to the front, behind the walk,
      // so none is handled twice.
      GXEngineCellPage* n = p->next;
      p->marked = false;
      if (p->used == 0) {
        GXEngineStoreUnlinkPage(&l, p);
        delete p;
      } else if (p->used != 0xFFFFFFFFu && p != l.first) {
        GXEngineStoreUnlinkPage(&l, p);
        GXEngineStoreLinkFront(&l, p);
      }
      p = n;
    }
  }
}

// Equal positions are recorded once, whatever their $ flags; ranges that overlap or contain each
// other stay separate. When the loop ends, pp is the empty link at the tail, where the new record
// goes.
void GXAddChangedRange(int h, const GXEngineRange& r) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  GXChangedRange** pp = &s->changed;
  for (; *pp; pp = &(*pp)->next)
    if (GXSameRange((*pp)->range, r)) return;
  *pp = new GXChangedRange();
  (*pp)->range = r;
}

void GXClearChangedRanges(int h) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  while (s->changed) {
    GXChangedRange* n = s->changed->next;
    delete s->changed;
    s->changed = n;
  }
}

namespace {
bool GXEngineStoreNameStart(char ch) { return isalpha((unsigned char)ch) || ch == '_' || ch == '$'; }
bool GXEngineStoreNameChar(char ch) {
  return isalnum((unsigned char)ch) || ch == '_' || ch == '$' || ch == '.';
}
}  // namespace

// The name is cut to 31 characters before it is checked. Redefining a name changes its record in
// place, so formula nodes that point to the record see the new range at their next evaluation.
BOOL GXDefineName(int h, const char* name, const GXEngineRange& r) {
  std::string n(name ? name : "");
  if (n.size() > 31) n.resize(31);
  if (n.empty() || !GXEngineStoreNameStart(n[0])) return FALSE;
  for (char ch : n)
    if (!GXEngineStoreNameChar(ch)) return FALSE;
  GXEngineSheet* s = GXGetEngineSheet(h);
  if (GXNameRecord* rec = GXLookupName(h, n.c_str())) {
    rec->range = r;
    return TRUE;
  }
  GXNameRecord** pp = &s->names;
  while (*pp) pp = &(*pp)->next;
  *pp = new GXNameRecord();
  (*pp)->name = n;
  (*pp)->range = r;
  return TRUE;
}

// Case does not matter, so Rate and RATE are one name. out may be null and is left alone when
// nothing is found.
GXNameRecord* GXLookupName(int h, const char* name, GXEngineRange* out) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  for (GXNameRecord* n = s->names; n; n = n->next)
    if (_stricmp(n->name.c_str(), name) == 0) {
      if (out) *out = n->range;
      return n;
    }
  return nullptr;
}

// Relinks the record itself, not a copy, so pointers to it stay good. The sheet owns it
// afterwards, and it must not still be in the list.
void GXRestoreName(int h, GXNameRecord* rec) {
  GXEngineSheet* s = GXGetEngineSheet(h);
  rec->next = s->names;
  s->names = rec;
}
