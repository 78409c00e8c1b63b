// The product-structure editor form in a real window over a small master set: saving the
// working copy (rows written, process orders, growth first and its failure, indexes, the
// hint), the update hints and the close question, the component grid's cell checks and
// double click, the editing commands with their enable rules, clipboards and deletability,
// the splitter, the code combo and the dump file.
#include <gtest/gtest.h>

#include <direct.h>
#include <string.h>

#include <fstream>
#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CQCompositionF.h"
#include "CQHint.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "GXStyle.h"
#include "CompositionFixtures.h"
#include "QvMasterFixture.h"
#include "QVCompositionRes.h"
#include "QVGridStart.h"
#include "QvTestImage.h"

namespace comptest {
namespace form_cases {

// The form over the test's master set and write access.
class CTestCompositionF : public CQCompositionF {
  // CreateView builds the form through RUNTIME_CLASS, which needs this pair of macros; without
  // them the class could not be handed to the frame by its runtime class.
  DECLARE_DYNCREATE(CTestCompositionF)
public:
  // These are static because the frame constructs the form itself, so a test has no constructor
  // through which to pass them. Open sets all three before CreateView. The overrides read them at
  // each call, so a test may also switch s_writable while the form is open.
  static CQVelkm* s_master;
  static CQMapKeyM* s_keys;
  static BOOL s_writable;
  // Calls the command with the selected node and its row directly, past the enable check, so that
  // a test can reach the refusal inside the command itself.
  void TreeVariantForTest(UINT nKind) { TreeVariant(nKind, Tree().GetSelectedItem(), Tree().GetSelectionRow(), FALSE); }

protected:
  CQVelkm* MasterSet() override { return s_master; }
  CQMapKeyM* MasterKeys() override { return s_keys; }
  BOOL IsWritable() override { return s_writable; }
};
IMPLEMENT_DYNCREATE(CTestCompositionF, CQCompositionF)
CQVelkm* CTestCompositionF::s_master = NULL;
CQMapKeyM* CTestCompositionF::s_keys = NULL;
BOOL CTestCompositionF::s_writable = TRUE;

// A view that records the update hints of the document.
class CHintSpy : public CView {
public:
  void OnDraw(CDC*) override {}
  // A hint that QVHintOf does not recognise gives NULL and is not recorded. The tests count the
  // recorded entries, so an update of another kind must not add one.
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    CQHint* p = QVHintOf(lHint, pHint);
    if (p != NULL) kinds.push_back({p->kind, p->viewId});
    (void)pSender;
  }
  // Pairs of hint kind and sending view id, in order of arrival. Open attaches the spy after the
  // form's first update, so a test starts with what happens from then on.
  std::vector<std::pair<int, int>> kinds;
};

std::vector<_item> FormItems() {
  return {Item("A", "P", "製品A"), Item("B", "P", "製品B"), Item("C", "P"),  Item("X", "I", "部品X"),
          Item("Y", "I"),          Item("W", "I"),          Item("Z", "I"),  Item("M1", "M", "鋼材"),
          Item("M2", "M"),         Item("M3", "M"),         Item("M4", "M")};
}

// A: A <- X <- M1, A <- Y <- M2, M3 (and M4 under code V1); B: B <- A (a final item used
// as a component), B <- W; C: C <- Z <- B.
std::vector<_composition> FormRows() {
  // Every row has process order 3 and none has 1, so a save, paste or delete that resets the order
  // to 1 shows up in the values. M4 is the one row with a code of its own, which makes it the
  // probe for whatever must leave other codes alone.
  return {Row("A", "A", "X", "", 3),  Row("A", "X", "M1", "", 3), Row("A", "A", "Y", "", 3),
          Row("A", "Y", "M2", "", 3), Row("A", "Y", "M3", "", 3), Row("A", "Y", "M4", "V1", 3),
          Row("B", "B", "A", "", 3),  Row("B", "B", "W", "", 3),  Row("C", "C", "Z", "", 3),
          Row("C", "Z", "B", "", 3)};
}

class CompositionForm : public mastertest::MasterSetTest {
protected:
  // Runs once before the first test of the suite, because the grid component must be started
  // before a form that contains a grid is created.
  static void SetUpTestSuite() { QVStartGridComponent(); }
  // Builds the chain in the order it is needed: master records, the form's statics, the frame, the
  // view, then the first update that loads the working rows. It contains fatal assertions, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a NULL form.
  void Open(std::vector<_composition> rows = FormRows(), BOOL bWritable = TRUE, bool bFull = false,
            std::vector<_item> items = FormItems(),
            std::vector<_process> processes = {Process("P1", "切断"), Process("P2", "溶接")}) {
    mastertest::MasterRecords rec;
    rec.items = items;
    rec.processes = processes;
    rec.compositions = rows;
    ASSERT_NO_FATAL_FAILURE(OpenMaster(rec));
    // The filler rows have a child equal to their final item. They take up space in the table and
    // are loaded as working rows, but a save does not write them back, so they do not disturb the
    // expected row count.
    if (bFull) FillToCapacity(master_.m_composition, Row("A", "A", "A"));
    CTestCompositionF::s_master = &master_;
    CTestCompositionF::s_keys = &keys_;
    CTestCompositionF::s_writable = bWritable;
    // The document is a member of the fixture, not a heap object. By default CDocument deletes
    // itself when its last view goes, which would here be a delete of memory that new did not
    // supply.
    doc.m_bAutoDelete = FALSE;
    // CFrameWnd deletes itself when its window is destroyed, so it must come from new and is
    // released through DestroyWindow in TearDown, not by delete.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(NULL, "製品構成表エディタ", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 520)));
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestCompositionF);
    form = static_cast<CTestCompositionF*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(form != NULL);
    frame->SetActiveView(form);
    frame->RecalcLayout();
    form->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
    doc.AddView(&spy);
    ASSERT_TRUE(form->CheckInvariants());
  }
  // The frame goes first because destroying it also destroys the form, which still needs the
  // document and the master set. Only then is the spy detached and the master set closed. The
  // frame is still NULL when a test stopped before creating it.
  void TearDown() override {
    if (frame != NULL) frame->DestroyWindow();
    doc.RemoveView(&spy);
    MasterSetTest::TearDown();
  }
  CQTreeCtlComposition& Tree() { return form->Tree(); }
  CQCompositionData& Model() { return form->Model(); }
  // Looks the final item up in the tree's own map instead of walking the nodes; NULL when the tree
  // has no top node for it.
  HTREEITEM Top(const char* f) {
    HTREEITEM h = NULL;
    return Tree().m_topNodes.Lookup(f, h) ? h : NULL;
  }
  // A node's text is the code alone or the code followed by a bracket. Comparing the prefix is not
  // enough: for the code "X" the texts "X" and "X(" with a name match, but "X1" must not, so the
  // character after the code is checked too. Only direct children are searched.
  HTREEITEM Child(HTREEITEM h, const char* code) {
    for (HTREEITEM c = Tree().GetChildItem(h); c != NULL; c = Tree().GetNextSiblingItem(c))
      if (Tree().GetItemText(c).Left((int)strlen(code)) == code &&
          (Tree().GetItemText(c).GetLength() == (int)strlen(code) || Tree().GetItemText(c)[(int)strlen(code)] == '('))
        return c;
    return NULL;
  }
  // Selects the node with the focus in the tree.
  void SelectInTree(HTREEITEM h) {
    // Selecting alone is not enough, because the form decides by the focus whether a command is
    // meant for the tree or for the grid.
    Tree().SelectItem(h);
    Tree().SetFocus();
  }
  // Returns the first working row with this final item, item and child, or -1. The code is not
  // compared, so rows that differ only in their code cannot be told apart here.
  int FindRow(const char* f, const char* i, const char* c) {
    for (int k = 0; k < Model().GetRowCount(); ++k)
      if (QVCOMP_IS(Model().Row(k), FINALITEMCODE, f) && QVCOMP_IS(Model().Row(k), OUTITEMCODE, i) &&
          QVCOMP_IS(Model().Row(k), INITEMCODE, c))
        return k;
    return -1;
  }
  // Each prompt text is followed by a bar, so an empty result means no prompt at all, and two
  // prompts cannot be mistaken for one longer text.
  static std::string Said(const CPromptScript& prompts) {
    std::string s;
    for (int i = 0; i < prompts.GetCount(); ++i) s += std::string(prompts.GetText(i)) + "|";
    return s;
  }

  CDocument doc;
  CHintSpy spy;
  CFrameWnd* frame = NULL;
  CTestCompositionF* form = NULL;
};

// ---- saving ---------------------------------------------------------------------------------

TEST_F(CompositionForm, SaveWritesTheValidRowsWithOrderOneGrowsFirstAndTellsTheViewsOnce) {
  std::vector<_composition> rows = FormRows();
  rows.push_back(Row("A", "A", "A"));          // child equals final item: never written
  rows.push_back(Row("", "", "", ""));         // blank row
  rows.push_back(Row("D", "D", "", ""));       // root row of a final item without components
  ASSERT_NO_FATAL_FAILURE(Open(rows, TRUE, true));
  // One row more than the full table holds: the save must grow the table first.
  ASSERT_GE(Model().InsertComposition(Row("B", "W", "M2"), 1, FALSE, -1), 0);
  // The count includes the filler rows, since they were loaded into the working copy as well. The
  // table was full, so the one inserted row makes it capacity + 1.
  const int n = Model().GetRowCount();
  ASSERT_EQ(master_.m_composition.GetCapacity() + 1, n);
  CPromptScript prompts(IDYES);
  ASSERT_TRUE(form->SaveComposition());
  // Growth is sized by all working rows, including those that are then left out: the capacity
  // becomes n although far fewer rows may be written.
  EXPECT_EQ(n, master_.m_composition.GetCapacity());
  // Ten rows come from FormRows and one is the inserted B, W, M2, which makes 11. The row A, A, A,
  // the blank row, the root row of D and the fillers are dropped.
  ASSERT_EQ((int)FormRows().size() + 1, master_.m_composition.GetCount());
  for (int i = 0; i < master_.m_composition.GetCount(); ++i) {
    const _composition* p = master_.m_composition.GetAt(i);
    EXPECT_EQ(1, p->PROCESSORDER) << i;
    EXPECT_FALSE(QVCOMP_EMPTY(*p, INITEMCODE)) << i;
    EXPECT_FALSE(QVCOMP_TEXT(*p, INITEMCODE) == QVCOMP_TEXT(*p, FINALITEMCODE)) << i;
    // The key index finds the rewritten row itself.
    CQKeyText key;
    // The key is built from the row as it now stands in the table, and the address found is
    // compared, not the contents. An index entry still pointing at a row's place from before the
    // save would fail here even if the data looked the same.
    CQMapKeyM::KeyOf(QVM_COMPOSITION, p, key);
    void* pFound = NULL;
    EXPECT_TRUE(keys_.Lookup(QVM_COMPOSITION, key.c_str(), pFound)) << i;
    EXPECT_EQ((void*)p, pFound) << i;
  }
  // The structure indexes by produced and by consumed item reach the new row in the table.
  const _composition* pNew = master_.m_composition.GetAt(master_.m_composition.GetCount() - 1);
  ASSERT_STREQ("M2", QVCOMP_TEXT(*pNew, INITEMCODE));
  // Each index maps an item code to an array of row pointers. The new row is found under "W" as
  // the produced item and under "M2" as the consumed one. M2 is also used by A's Y, so the array
  // can hold other rows and has to be searched.
  for (auto* pMap : {&keys_.m_mapCompositionByItem, &keys_.m_mapCompositionByChild}) {
    void* pList = NULL;
    ASSERT_TRUE(pMap->Lookup(pMap == &keys_.m_mapCompositionByItem ? "W" : "M2", pList));
    const CPtrArray* pArray = static_cast<const CPtrArray*>(pList);
    bool bFound = false;
    for (INT_PTR k = 0; k < pArray->GetSize(); ++k) bFound |= pArray->GetAt(k) == pNew;
    EXPECT_TRUE(bFound);
  }
  // One save must send exactly one hint, because each data-edited hint can make other views
  // reload. The id 32799 is the one the form recognises as its own further down.
  ASSERT_EQ(1u, spy.kinds.size());
  EXPECT_EQ(HINT_DATA_EDITED, spy.kinds[0].first);
  EXPECT_EQ(32799, spy.kinds[0].second);
  EXPECT_TRUE(master_.GetControlBlock()->nFlags & QV_FLAG_DATACHANGED);
  EXPECT_EQ(0, Model().m_modified);
  EXPECT_EQ(0, prompts.GetCount());
  // The form's own hint reloads nothing: an edit made now survives it.
  Model().m_modified = 1;
  CQHint hint;
  hint.kind = HINT_DATA_EDITED;
  hint.viewId = 32799;
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  // A reload would have set the modified mark back to 0, so a 1 that is still there proves that
  // the form skipped its own hint.
  EXPECT_EQ(1, Model().m_modified);
}

TEST_F(CompositionForm, FailedGrowthKeepsTheTableTheEditsAndTheViewOpen) {
  ASSERT_NO_FATAL_FAILURE(Open(FormRows(), TRUE, true));
  const int nCount = master_.m_composition.GetCount();
  // A copy of the table as it was, taken before any edit, so that the comparison after the failed
  // save can be made byte for byte.
  const std::vector<_composition> before(master_.m_composition.GetData(), master_.m_composition.GetData() + nCount);
  // Two kinds of edit are made: a changed quantity in an existing row and an added row. The
  // changed one shows afterwards that the edits were kept, the added one forces the growth.
  _composition rec = Model().Row(0);
  rec.REQUIREDVALUE = 7;
  Model().ReplaceRow(0, rec);
  ASSERT_GE(Model().InsertComposition(Row("B", "W", "M2"), 1, FALSE, -1), 0);  // needs growth
  // Yes on the close question runs the save; its growth fails.
  CPromptScript prompts(IDYES);
  // Set right before the hint that starts the save, so that the growth which fails is the one
  // inside the save and not one during the preparation.
  FailNextGrowth();
  CQHint hint;
  hint.kind = HINT_QUERY_CLOSE;
  hint.target = form;
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  EXPECT_EQ(0, hint.answer);  // the view stays open
  ASSERT_EQ(nCount, master_.m_composition.GetCount());
  // The growth comes before the first row is written, so a failure leaves the table exactly as it
  // was, not half rewritten.
  EXPECT_EQ(0, memcmp(before.data(), master_.m_composition.GetData(), before.size() * sizeof(_composition)));
  ASSERT_EQ(2, prompts.GetCount());  // the close question, then the store's error text
  EXPECT_EQ(0, std::string(prompts.GetText(1)).find("Creation of temporary file[")) << prompts.GetText(1);
  for (const auto& k : spy.kinds) EXPECT_NE(HINT_DATA_EDITED, k.first);  // no data-edited hint
  EXPECT_EQ(1, Model().m_modified);
  EXPECT_EQ(7.0, Model().Row(0).REQUIREDVALUE);
}

// ---- hints ----------------------------------------------------------------------------------

TEST_F(CompositionForm, DataEditedHintsReloadOnlyFromTheStructureMasters) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const struct {
    int nSender;
    bool bReload;
  } cases[] = {{32785, true}, {32793, true}, {32891, true}, {32799, false}, {32800, false}, {0, false}};
  // Every pass edits row 0 again, so the cases do not depend on each other. After a reload the
  // quantity is back at the 1.0 of the master row and the modified mark is 0; without one the 5
  // and the mark remain.
  for (const auto& c : cases) {
    _composition rec = Model().Row(0);
    rec.REQUIREDVALUE = 5;
    Model().ReplaceRow(0, rec);
    CQHint hint;
    hint.kind = HINT_DATA_EDITED;
    hint.viewId = c.nSender;
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
    EXPECT_EQ(c.bReload ? 0 : 1, Model().m_modified) << c.nSender;
    EXPECT_EQ(c.bReload ? 1.0 : 5.0, Model().Row(0).REQUIREDVALUE) << c.nSender;
    EXPECT_TRUE(form->CheckInvariants()) << c.nSender;
  }
}

TEST_F(CompositionForm, CloseQuestionOnlyWithEditsAndCancelKeepsThem) {
  ASSERT_NO_FATAL_FAILURE(Open());
  {
    CPromptScript prompts(IDCANCEL);
    CQHint hint;
    hint.kind = HINT_QUERY_CLOSE;
    hint.target = form;
    doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
    // An answer of 1 lets the view close. Without edits it is given at once, so the scripted
    // cancel is not used and no prompt is counted.
    EXPECT_EQ(1, hint.answer);
    EXPECT_EQ(0, prompts.GetCount());
  }
  _composition rec = Model().Row(0);
  rec.REQUIREDVALUE = 5;
  Model().ReplaceRow(0, rec);
  CPromptScript prompts(IDCANCEL);
  CQHint hint;
  hint.kind = HINT_QUERY_CLOSE;
  hint.target = form;
  doc.UpdateAllViews(NULL, QV_HINT_NUMBER, &hint);
  // Cancel gives 0, which keeps the view open. The edit stays in the working copy, still marked as
  // modified, so the user can go on from there.
  EXPECT_EQ(0, hint.answer);
  ASSERT_EQ(1, prompts.GetCount());
  EXPECT_STREQ(Text(IDS_QCMP_ASK_SAVE_CLOSE), prompts.GetText(0));
  EXPECT_EQ(1, Model().m_modified);
}

// ---- the component grid ---------------------------------------------------------------------

TEST_F(CompositionForm, GridChecksEachColumnAndWritesTheWorkingRow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tree().SelectItem(Top("A"));
  CQGXGridComposition& g = form->Grid();
  ASSERT_EQ(2u, g.GetRowCount());
  // Grid rows and working rows are numbered separately. RowIndexOf gives the working row behind
  // grid row 1, and the checks below read the model through that index.
  const int nX = g.RowIndexOf(1);
  ASSERT_EQ(FindRow("A", "A", "X"), nX);
  // Types the text into row 1 and leaves the cell: accepted, the text shown afterwards.
  auto enter = [&](DWORD c, const char* text, CString& shown) {
    g.SetCurrentCell(1, c);
    CGXControl* ctl = g.GetCurrentCellControl();
    ctl->SetActive(TRUE);
    ctl->SetValue(text);
    ctl->SetModify(TRUE);
    ctl->OnModifyCell();
    const BOOL b = ctl->OnValidate();
    ctl->GetCurrentText(shown);
    return b;
  };
  // Acceptance and beeps are separate results. A quantity of "0" is refused without a beep and its
  // text stays, "abc" is refused and shown as "0". For the relative wait "H" the text is emptied
  // with a beep, yet the cell may be left. "12abc" keeps its leading number 12.
  const struct {
    DWORD col;
    const char* text;
    bool accepted;
    const char* shown;
    int beeps;
  } cases[] = {
      {5, "0", false, "0", 0},         {5, "-1", false, "-1", 0},      {5, "abc", false, "0", 0},
      {5, "1e3", true, "1000", 0},     {9, "1000000", false, "1000000", 0}, {9, "-5", false, "-5", 0},
      {9, "12abc", true, "12", 0},     {10, "H1.5", true, "H1.5", 0},  {10, "X1", false, "", 1},
      {10, "H", true, "", 1},          {10, "P1a", true, "", 1},       {5, "", false, "", 1},
  };
  for (const auto& c : cases) {
    const _composition before = Model().Row(nX);
    const int nBeeps = g.m_beeps;
    CString shown;
    EXPECT_EQ(c.accepted, enter(c.col, c.text, shown) != FALSE) << c.col << " " << c.text;
    EXPECT_STREQ(c.shown, shown) << c.col << " " << c.text;
    EXPECT_EQ(c.beeps, g.m_beeps - nBeeps) << c.col << " " << c.text;
    const _composition& after = Model().Row(nX);
    if (c.col == 5) {
      // A refused quantity must leave the working row as it was. Only "1e3" is accepted in this
      // column, which is why the accepted value can be the constant 1000; in the same way 12 is
      // the only one for column 9.
      EXPECT_EQ(c.accepted ? 1000.0 : before.REQUIREDVALUE, after.REQUIREDVALUE) << c.text;
    } else if (c.col == 9) {
      EXPECT_EQ(c.accepted ? 12 : before.OVERLAPTIME, after.OVERLAPTIME) << c.text;
    } else if (c.col == 10) {
      EXPECT_STREQ(c.shown, QVCOMP_TEXT(after, OVERLAPTIME2)) << c.text;
    }
    // Ends the edit, so that the next case starts in a fresh cell instead of one still active with
    // the text just refused.
    g.GetCurrentCellControl()->SetActive(FALSE);
  }
  // A chosen process names itself in column 4 at once.
  CString shown;
  enter(3, "P2", shown);
  EXPECT_STREQ("溶接", g.GetValueRowCol(1, 4));
  EXPECT_STREQ("P2", QVCOMP_TEXT(Model().Row(nX), PROCESSCODE));
  g.GetCurrentCellControl()->SetActive(FALSE);
}

// Typing into a cell at the keyboard: the first character starts the edit in the cell's
// editor, Enter ends it (the grid stores the cell and records its undo).
void TypeIntoCell(CQGXGridComposition& g, DWORD r, DWORD c, const char* text) {
  g.SetCurrentCell(r, c);
  g.SetFocus();
  // The focus is asked for again at each character because the first one starts the edit and can
  // move the focus from the grid to the cell's editor. The cast keeps bytes above 0x7F, as in
  // Japanese text, from being sign-extended into a wrong character code.
  for (const char* p = text; *p != '\0'; ++p) ::SendMessage(::GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
  // The window is kept for both messages, since the key press can end the edit and move the focus
  // before the key is released. The release carries the bits Windows sets for a key that was down
  // and is now going up.
  HWND h = ::GetFocus();
  ::SendMessage(h, WM_KEYDOWN, VK_RETURN, 1);
  ::SendMessage(h, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// Puts the text on the clipboard as the program's other windows do.
bool PutOnClipboard(HWND hOwner, const char* text) {
  if (!::OpenClipboard(hOwner)) return false;
  ::EmptyClipboard();
  // CF_TEXT data must end with a zero byte, so the terminator is counted and copied too.
  const size_t n = strlen(text) + 1;
  // SetClipboardData requires movable memory. Once it has succeeded the block belongs to the
  // system, which is why it is not freed here.
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
  memcpy(::GlobalLock(h), text, n);
  ::GlobalUnlock(h);
  const bool bOk = ::SetClipboardData(CF_TEXT, h) != NULL;
  ::CloseClipboard();
  return bOk;
}

TEST_F(CompositionForm, GridUndoPutsBackTheCellAndTheWorkingRow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tree().SelectItem(Top("A"));
  CQGXGridComposition& g = form->Grid();
  const int nX = g.RowIndexOf(1);
  ASSERT_EQ(FindRow("A", "A", "X"), nX);
  // Two cells are edited so that the order of undo can be seen: the wait typed last goes back
  // first, while the quantity of 25 must still stand after the first undo.
  TypeIntoCell(g, 1, CQGXGridComposition::COL_QUANTITY, "25");
  ASSERT_EQ(25.0, Model().Row(nX).REQUIREDVALUE);
  TypeIntoCell(g, 1, CQGXGridComposition::COL_WAIT, "40");
  ASSERT_EQ(40, Model().Row(nX).OVERLAPTIME);
  g.SetFocus();
  // Each undo from the program's command puts one cell back, in the grid and in the working row.
  form->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  // The grid and the working row are both checked, because an undo that restored only the cell's
  // text would leave the old value in the row to be saved.
  EXPECT_STREQ("0", g.GetValueRowCol(1, CQGXGridComposition::COL_WAIT));
  EXPECT_EQ(0, Model().Row(nX).OVERLAPTIME);
  EXPECT_EQ(25.0, Model().Row(nX).REQUIREDVALUE);
  g.SetFocus();
  form->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_STREQ("1", g.GetValueRowCol(1, CQGXGridComposition::COL_QUANTITY));
  EXPECT_EQ(1.0, Model().Row(nX).REQUIREDVALUE);
  EXPECT_TRUE(form->CheckInvariants());
  EXPECT_TRUE(Model().CheckInvariants());
}

TEST_F(CompositionForm, CellPasteRunsTheChecksOfATypedValue) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tree().SelectItem(Top("A"));
  CQGXGridComposition& g = form->Grid();
  const int nX = g.RowIndexOf(1);
  ASSERT_EQ(FindRow("A", "A", "X"), nX);
  // The cases run in order on the same row, and a refused quantity or wait leaves what was there:
  // "-5" shows "12" because "12abc" was pasted before it. The relative wait differs, as "X1"
  // clears the "H1.5" of the case before. Unlike a typed value, a pasted "abc" or "-1" in the
  // quantity beeps.
  const struct {
    DWORD col;
    const char* text;
    const char* shown;  // the cell afterwards
    int beeps;
  } cases[] = {
      {CQGXGridComposition::COL_QUANTITY, "abc", "1", 1},  {CQGXGridComposition::COL_QUANTITY, "-1", "1", 1},
      {CQGXGridComposition::COL_QUANTITY, "1e3", "1000", 0}, {CQGXGridComposition::COL_WAIT, "1000000", "0", 1},
      {CQGXGridComposition::COL_WAIT, "12abc", "12", 0},    {CQGXGridComposition::COL_REL_WAIT, "H1.5", "H1.5", 0},
      {CQGXGridComposition::COL_REL_WAIT, "X1", "", 1},    {CQGXGridComposition::COL_WAIT, "-5", "12", 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(PutOnClipboard(g.m_hWnd, c.text));
    g.SetCurrentCell(1, c.col);
    g.SetFocus();
    const int nBeeps = g.m_beeps;
    form->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    const CString shown = g.GetValueRowCol(1, c.col);
    EXPECT_STREQ(c.shown, shown) << c.col << " '" << c.text << "'";
    EXPECT_EQ(c.beeps, g.m_beeps - nBeeps) << c.col << " '" << c.text << "'";
    // What the cell shows is what the working row holds.
    const _composition& r = Model().Row(nX);
    if (c.col == CQGXGridComposition::COL_QUANTITY) {
      // The shown text is turned back into a number, so the check holds for accepted and refused
      // values alike without a second table of expected ones.
      EXPECT_EQ(strtod(shown, NULL), r.REQUIREDVALUE) << c.text;
    } else if (c.col == CQGXGridComposition::COL_WAIT) {
      EXPECT_EQ(atoi(shown), r.OVERLAPTIME) << c.text;
    } else {
      EXPECT_STREQ(shown, QVCOMP_TEXT(r, OVERLAPTIME2)) << c.text;
    }
  }
  // The grey rows of another final item take nothing.
  Tree().SelectItem(Child(Top("B"), "A"));
  // All working rows are compared byte for byte, not just the ones shown. The grey rows belong to
  // A while the node is under B, so a stray write could land in a row that is not on view.
  const int nRows = Model().GetRowCount();
  std::vector<_composition> before(Model().m_rows.GetData(), Model().m_rows.GetData() + nRows);
  ASSERT_TRUE(PutOnClipboard(g.m_hWnd, "7"));
  g.SetCurrentCell(1, CQGXGridComposition::COL_QUANTITY);
  g.SetFocus();
  form->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
  EXPECT_STRNE("7", g.GetValueRowCol(1, CQGXGridComposition::COL_QUANTITY));
  for (int i = 0; i < nRows; ++i) EXPECT_EQ(0, memcmp(&before[(size_t)i], &Model().Row(i), sizeof(_composition))) << i;
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(CompositionForm, RowsOfAnotherFinalItemAreGreyReadOnlyWithoutIndex) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // B's copy of A: the rows shown there belong to A.
  HTREEITEM hCopy = Child(Top("B"), "A");
  ASSERT_TRUE(hCopy != NULL);
  Tree().SelectItem(hCopy);
  CQGXGridComposition& g = form->Grid();
  ASSERT_EQ(2u, g.GetRowCount());
  for (DWORD r = 1; r <= 2; ++r) {
    // Column 12 holds the index of the working row behind the grid row. It is empty for a row of
    // another final item, so the grid has no row of the model to write to.
    EXPECT_STREQ("", g.GetValueRowCol(r, 12));
    for (DWORD c = 2; c <= 12; ++c) {
      // The include test comes first because a style has a read-only value of its own only when
      // that attribute is set in it.
      const CGXStyle& st = g.LookupStyleRowCol(r, c);
      EXPECT_TRUE(st.GetIncludeReadOnly() && st.GetReadOnly()) << r << "," << c;
      EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), st.GetInterior().GetColor()) << r << "," << c;
    }
  }
  EXPECT_FALSE(g.HasWorkingRows());
  // B's own rows stay editable with their indexes.
  Tree().SelectItem(Top("B"));
  ASSERT_EQ(2u, g.GetRowCount());
  EXPECT_TRUE(g.HasWorkingRows());
  EXPECT_FALSE(g.LookupStyleRowCol(1, 5).GetReadOnly());
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(CompositionForm, DoubleClickSelectsTheMatchingChild) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Tree().SelectItem(Top("A"));
  CQGXGridComposition& g = form->Grid();
  DWORD rY = 0;
  // The row is searched by its item code, so the test does not rely on the order in which the grid
  // lists the components. Row 0 is the header, which makes 0 usable as "not found".
  for (DWORD r = 1; r <= g.GetRowCount(); ++r)
    if (g.ItemCodeOf(r) == "Y") rY = r;
  ASSERT_NE(0u, rY);
  g.OnLButtonDblClkRowCol(rY, 2, 0, CPoint(0, 0));
  EXPECT_EQ(Child(Top("A"), "Y"), Tree().GetSelectedItem());
  // The selection moved the grid to Y's components. M4 is a child of Y as well, but under the code
  // V1, so it is not counted.
  EXPECT_EQ(2u, g.GetRowCount());  // M2 and M3 under Y
}

// ---- commands -------------------------------------------------------------------------------

TEST_F(CompositionForm, TreeEnableRulesByNodeKindAndWriteAccess) {
  // The digits of each expected text follow the order of these ids. For "B/A" the text "011101110"
  // reads: no new child, edit, copy and cut allowed, no paste, then delete, redisplay and new
  // final item allowed, no undo.
  const UINT kinds[] = {32826, 32828, 57634, 57635, 57637, 32771, 32827, 32859, 57643};
  struct Case {
    const char* node;  // "root", "A" (final), "A/X", "A/X/M1", "B/A" (final used), "B/A/X" (copied)
    BOOL writable;
    bool clip;
    const char* expect;  // new child, edit, copy, cut, paste, delete, redisplay, new final, undo
  } const cases[] = {
      {"root", TRUE, false, "000000110"},  {"A", TRUE, false, "100001110"},   {"A/X", TRUE, false, "111101110"},
      {"A/X/M1", TRUE, false, "011101110"}, {"B/A", TRUE, false, "011101110"}, {"B/A/X", TRUE, false, "000000110"},
      {"A/X", TRUE, true, "111111110"},    {"A/X/M1", TRUE, true, "011101110"}, {"root", TRUE, true, "000010110"},
      {"A/X", FALSE, true, "000000000"},   {"root", FALSE, false, "000000000"},
  };
  ASSERT_NO_FATAL_FAILURE(Open());
  for (const Case& c : cases) {
    CTestCompositionF::s_writable = c.writable;
    HTREEITEM h = Tree().m_root;
    std::string path = c.node;
    if (path != "root") {
      size_t start = 0;
      // Walks the path one part at a time. The first part is looked up among the final items and
      // each later one among the children of the node before: "A/X/M1" goes from top node A to X
      // and then to M1.
      while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        h = h == Tree().m_root ? Top(part.c_str()) : Child(h, part.c_str());
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    ASSERT_TRUE(h != NULL) << c.node;
    // Sets the mark of the row clipboard directly, so the paste rule is tested on its own without
    // a copy command, which itself depends on the enable rules.
    Model().m_rowClipValid = c.clip ? 1 : 0;
    SelectInTree(h);
    ASSERT_EQ(CQCompositionF::FOCUS_TREE, form->GetFocusKind());
    std::string got;
    for (UINT k : kinds) got += form->GetCommandEnable(k) ? '1' : '0';
    EXPECT_EQ(c.expect, got) << c.node << " writable " << c.writable << " clip " << c.clip;
  }
}

TEST_F(CompositionForm, TreeKeysObeyTheEnableRules) {
  ASSERT_NO_FATAL_FAILURE(Open());
  for (BOOL bWritable : {TRUE, FALSE}) {
    CTestCompositionF::s_writable = bWritable;
    // M1 is a node on which delete and copy are both enabled with write access, so any difference
    // between the two passes comes from the access alone. The answer No keeps the node in place
    // for the second pass.
    SelectInTree(Child(Child(Top("A"), "X"), "M1"));
    CPromptScript prompts(IDNO);
    Tree().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(bWritable ? 1 : 0, prompts.GetCount()) << bWritable;
    EXPECT_EQ(0, Model().m_modified);
    // Ctrl+C copies only where copy is enabled.
    Model().m_rowClipValid = 0;
    // A sent WM_KEYDOWN does not change the key state of the thread, so Ctrl has to be entered in
    // the state table, where the high bit 0x80 means held down.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    Tree().SendMessage(WM_KEYDOWN, 'C', 0);
    // Ctrl must be released again, or the Delete key of the next pass and the keys of later tests
    // would arrive as if it were still held.
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(bWritable ? 1 : 0, Model().m_rowClipValid) << bWritable;
  }
}

TEST_F(CompositionForm, CopiedMaterialPastedOnARowNodeTakesTheTargetsCodes) {
  ASSERT_NO_FATAL_FAILURE(Open());
  SelectInTree(Child(Child(Top("A"), "Y"), "M3"));
  form->OnEditCommand(57634);
  ASSERT_EQ(1, Model().m_rowClipValid);
  const int nTarget = FindRow("B", "B", "W");
  SelectInTree(Child(Top("B"), "W"));
  const int nRows = Model().GetRowCount();
  CPromptScript prompts(IDYES);
  form->OnEditCommand(57637);
  EXPECT_EQ("", Said(prompts));
  // The new row takes final item B and item W from the node pasted on and only the child M3 from
  // the copied row. A row still carrying A and Y would not be found here.
  const int k = FindRow("B", "W", "M3");
  ASSERT_GE(k, 0);
  EXPECT_EQ(nRows + 1, Model().GetRowCount());
  EXPECT_EQ(Model().Row(nTarget).PROCESSORDER, Model().Row(k).PROCESSORDER);
  EXPECT_TRUE(Child(Child(Top("B"), "W"), "M3") != NULL);
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(CompositionForm, SubtreePasteChecksAndResetsProcessOrders) {
  // The first target already has X as a component. In the second, Z contains B, so putting it
  // under B would make B part of itself. The last one is legal and adds W from Y, and Y from M2
  // and from M3, to the rows of B.
  const struct {
    const char* source;  // the branch copied
    const char* target;  // where it is pasted
    const char* said;    // the message ("" when pasted)
  } cases[] = {
      {"A/X", "A", "同一の親子関係が既に存在しています。|"},
      {"C/Z", "B", "循環参照になるのでここには貼り付けできません。|"},
      // B already holds the relation X <- M1 (a row without a parent in B): the branch's
      // second row breaks the insert rules, so not even its first row stays.
      {"A/X", "B/W", "貼り付け出来ません。\n\n同一の親子関係が既に存在しています。|"},
      {"A/Y", "B/W", ""},
  };
  std::vector<_composition> rows = FormRows();
  rows.push_back(Row("B", "X", "M1"));
  ASSERT_NO_FATAL_FAILURE(Open(rows));
  for (const auto& c : cases) {
    // Brings back the master rows, so that a paste in one case cannot affect the next. The nodes
    // are looked up after it, because a reload may give the tree new handles.
    form->ReloadAll();
    // Takes a path of one or two parts. Without a slash find gives npos, and substr(0, npos) is
    // then the whole path.
    auto node = [&](const std::string& path) {
      const size_t n = path.find('/');
      HTREEITEM h = Top(path.substr(0, n).c_str());
      if (n != std::string::npos) h = Child(h, path.substr(n + 1).c_str());
      return h;
    };
    SelectInTree(node(c.source));
    form->OnEditCommand(57634);
    // Copying a node that has components fills the subtree clipboard; a single material goes to
    // the row clipboard instead, as in the test before.
    ASSERT_EQ(1, Model().m_subtreeClipValid) << c.source;
    const int nRows = Model().GetRowCount();
    SelectInTree(node(c.target));
    CPromptScript prompts(IDYES);
    form->OnEditCommand(57637);
    EXPECT_EQ(c.said, Said(prompts)) << c.source << " -> " << c.target;
    if (c.said[0] != '\0') {
      // A refused paste must not leave some of the branch's rows behind, so the row count is
      // compared with the one taken just before.
      EXPECT_EQ(nRows, Model().GetRowCount()) << c.target;
    } else {
      EXPECT_GE(FindRow("B", "W", "Y"), 0);
      EXPECT_GE(FindRow("B", "Y", "M2"), 0);
      EXPECT_GE(FindRow("B", "Y", "M3"), 0);
      EXPECT_TRUE(Child(Child(Child(Top("B"), "W"), "Y"), "M2") != NULL);
      // Every row the reset reaches under B has process order 1.
      for (const char* ic : {"W", "Y", "M2", "M3"}) {
        // The loaded rows had order 3, so a 1 here was set by the paste. W is included although
        // its row was there before, since the reset also covers the branch pasted into.
        for (int k = 0; k < Model().GetRowCount(); ++k) {
          if (QVCOMP_IS(Model().Row(k), FINALITEMCODE, "B") && QVCOMP_IS(Model().Row(k), INITEMCODE, ic)) {
            EXPECT_EQ(1, Model().Row(k).PROCESSORDER) << ic;
          }
        }
      }
    }
    EXPECT_TRUE(form->CheckInvariants()) << c.target;
  }
}

TEST_F(CompositionForm, DeletingAnItemUsedUnderAnotherCodeReportsItAndDeletesTheRest) {
  ASSERT_NO_FATAL_FAILURE(Open());
  SelectInTree(Child(Top("A"), "Y"));
  CPromptScript prompts(IDYES);
  form->OnEditCommand(32771);
  // The first prompt is the delete question, the second the report that the item is still in use.
  // The report does not stop the command: the rows for M2 and M3 are deleted all the same.
  ASSERT_EQ(2, prompts.GetCount());
  CString expected;
  expected.Format(Text(IDS_QCMP_DELETE_IN_USE), "Y");
  EXPECT_STREQ(expected, prompts.GetText(1));
  EXPECT_LT(FindRow("A", "Y", "M2"), 0);
  EXPECT_LT(FindRow("A", "Y", "M3"), 0);
  // The row that places Y under A has to stay, since the V1 row for M4 still hangs on Y; without
  // it that row would have no parent.
  EXPECT_GE(FindRow("A", "A", "Y"), 0);
  EXPECT_GE(FindRow("A", "Y", "M4"), 0);  // the row under code V1 stays
  for (int k = 0; k < Model().GetRowCount(); ++k) {
    // The remaining rows of A go from order 3 to 1. The V1 row is left out of the check because it
    // belongs to a code other than the one being edited, and rows that are no longer valid are
    // skipped.
    if (Model().IsValidRow(k) && QVCOMP_IS(Model().Row(k), FINALITEMCODE, "A") &&
        !QVCOMP_IS(Model().Row(k), EDITIONCODE, "V1")) {
      EXPECT_EQ(1, Model().Row(k).PROCESSORDER) << k;
    }
  }
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(CompositionForm, CutWithoutARowAndRedisplayAnswers) {
  ASSERT_NO_FATAL_FAILURE(Open());
  {
    SelectInTree(Top("A"));
    CPromptScript prompts(IDYES);
    EXPECT_FALSE(form->GetCommandEnable(57635));  // the menu greys it ...
    form->TreeVariantForTest(57635);               // ... and the command itself refuses
    EXPECT_EQ(Text(IDS_QCMP_CUT_TOP) + "|", CString(Said(prompts).c_str()));
  }
  // No comes first: the edit stays at 9 and is still marked. Yes then discards it and reloads,
  // which brings back the quantity of 1.0 and clears the mark.
  for (int nAnswer : {IDNO, IDYES}) {
    _composition rec = Model().Row(0);
    rec.REQUIREDVALUE = 9;
    Model().ReplaceRow(0, rec);
    CPromptScript prompts(nAnswer);
    form->SendMessage(WM_COMMAND, 32827);  // as the menu and the toolbar send it
    EXPECT_EQ(1, prompts.GetCount());
    EXPECT_EQ(nAnswer == IDYES ? 0 : 1, Model().m_modified);
    EXPECT_EQ(nAnswer == IDYES ? 1.0 : 9.0, Model().Row(0).REQUIREDVALUE);
  }
}

// ---- the form -------------------------------------------------------------------------------

TEST_F(CompositionForm, SplitterStaysInsideTheClientArea) {
  ASSERT_NO_FATAL_FAILURE(Open());
  CRect rc;
  form->GetClientRect(rc);
  const int W = rc.Width();
  // The moves are relative, so each case starts where the one before ended. With W = 880 the
  // second case stops at 879; the third moves by -879 + 293 + 10 = -576 and ends at 303, which is
  // W / 3 + 10. The first two show the limits 1 and W - 1.
  const struct {
    int delta;
    int split;
  } cases[] = {{-100000, 1}, {100000 + W, W - 1}, {-(W - 1) + W / 3 + 10, W / 3 + 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(1, form->MoveSplitter(c.delta));
    EXPECT_EQ(c.split, form->GetSplitPosition(W)) << c.delta;
  }
}

TEST_F(CompositionForm, CodeComboListsEachCodeOnceAndFallsBackOnUnknownText) {
  std::vector<_composition> rows = FormRows();
  rows.push_back(Row("B", "W", "M2", "V1"));
  rows.push_back(Row("B", "W", "M3", "*"));
  rows.push_back(Row("C", "Z", "M1", "V2"));
  ASSERT_NO_FATAL_FAILURE(Open(rows));
  CComboBox& combo = form->CodeCombo();
  std::vector<std::string> texts;
  for (int k = 0; k < combo.GetCount(); ++k) {
    CString s;
    combo.GetLBText(k, s);
    texts.push_back((LPCSTR)s);
  }
  // V1 is used by two rows but listed once, and the rows with an empty code add no entry. The
  // order matters too, since the next line picks V1 by its index 1.
  EXPECT_EQ((std::vector<std::string>{"*", "V1", "V2"}), texts);
  combo.SetCurSel(1);
  form->SelectCode(FALSE);
  EXPECT_STREQ("V1", form->CurrentCode());
  // Text that is not in the list is dropped when the combo loses the focus. Both the current code
  // and the selected entry must be V1 again, or the list would show a different code from the one
  // being edited.
  for (const char* typed : {"V9", ""}) {
    combo.SetWindowText(typed);
    form->OnCodeComboLostFocus();
    EXPECT_STREQ("V1", form->CurrentCode()) << typed;
    CString s;
    combo.GetLBText(combo.GetCurSel(), s);
    EXPECT_STREQ("V1", s) << typed;
  }
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(CompositionForm, DumpOfTheWorkingRowsMatchesTheCommittedFile) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The dump goes to a "dump" folder below the current directory, so the test moves to a folder of
  // its own and has to remember the way back.
  char szOld[MAX_PATH] = {0};
  ASSERT_TRUE(_getcwd(szOld, MAX_PATH) != NULL);
  char szTemp[MAX_PATH] = {0};
  ::GetTempPathA(MAX_PATH, szTemp);
  // The process id in the name keeps two test runs on the same machine from writing into each
  // other's folder.
  std::string dir = std::string(szTemp) + "qvcompdump" + std::to_string(::GetCurrentProcessId());
  _mkdir(dir.c_str());
  ASSERT_EQ(0, _chdir(dir.c_str()));
  _mkdir("dump");
  {
    CPromptScript prompts(IDYES);
    form->DumpCompositionTree();
    EXPECT_EQ(2, prompts.GetCount());
  }
  // Both files are opened in binary, so line ends are not translated and a difference in them
  // counts as a difference.
  std::ifstream got("dump\\mComp.txt", std::ios::binary), want(QV_COMPOSITION_FIXTURES "/mComp.txt", std::ios::binary);
  ASSERT_TRUE(got.good());
  ASSERT_TRUE(want.good());
  std::string a, b;
  int nLine = 0;
  while (std::getline(want, b)) {
    ++nLine;
    ASSERT_TRUE((bool)std::getline(got, a)) << nLine;
    EXPECT_EQ(b, a) << nLine;
  }
  // The loop above ends with the committed file, so this catches a dump that has extra lines at
  // its end.
  EXPECT_FALSE((bool)std::getline(got, a));
  // Windows does not delete a file's name while this stream still has it open, and a folder can be
  // removed only when it is empty. So the stream is closed first, then the files go, then the
  // folder.
  got.close();
  for (const char* f : {"dump\\TreeHdl.txt", "dump\\TreeHdlroot.txt", "dump\\TreeIdx.txt", "dump\\mComp.txt"})
    ::DeleteFileA(f);
  _rmdir("dump");
  // The current directory of a process cannot be removed, so the test has to leave it before the
  // last _rmdir.
  _chdir(szOld);
  _rmdir(dir.c_str());
}

TEST_F(CompositionForm, GridEnableRulesByShownNodeAndCell) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const UINT kinds[] = {32826, 32828, 57634, 57635, 32771, 57643};
  struct Case {
    const char* node;  // "root" (the final-item list), "A" (its components), "B/A" (copied rows)
    DWORD row, col;
    BOOL writable;
    const char* expect;  // new child, edit, copy, cut, delete, undo
  } const cases[] = {
      {"A", 1, 2, TRUE, "111110"},  {"A", 0, 2, TRUE, "100000"},  {"root", 1, 2, TRUE, "000010"},
      {"B/A", 1, 2, TRUE, "000000"}, {"A", 1, 2, FALSE, "000000"},
  };
  // On a component row everything but undo is allowed, on the header row 0 only a new child. In
  // the list of final items only delete remains, and copied rows or missing write access switch
  // everything off.
  for (const Case& c : cases) {
    CTestCompositionF::s_writable = c.writable;
    HTREEITEM h = Tree().m_root;
    if (strcmp(c.node, "A") == 0) h = Top("A");
    if (strcmp(c.node, "B/A") == 0) h = Child(Top("B"), "A");
    Tree().SelectItem(h);
    form->Grid().SetCurrentCell(c.row, c.col);
    form->Grid().SetFocus();
    // Makes sure the rules asked for next are those of the grid; with the focus in the tree the
    // same ids would be judged by the selected node.
    ASSERT_EQ(CQCompositionF::FOCUS_GRID, form->GetFocusKind()) << c.node;
    std::string got;
    for (UINT k : kinds) got += form->GetCommandEnable(k) ? '1' : '0';
    EXPECT_EQ(c.expect, got) << c.node << " " << c.row << "," << c.col << " writable " << c.writable;
  }
}

TEST_F(CompositionForm, WaitModeChoicesAreCutToTheirBuffer) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_STREQ(Text(IDS_QCMP_WAIT_MODE_CHOICES), CQGXGridComposition::WaitModeChoices());
  const std::string longText(200, 'E');
  CQGXGridComposition::SetWaitModeChoices(longText.c_str());
  EXPECT_EQ(std::string(127, 'E'), CQGXGridComposition::WaitModeChoices());
  // The choices are static and shared by all grids, so the original text is put back for the tests
  // that follow.
  CQGXGridComposition::SetWaitModeChoices(Text(IDS_QCMP_WAIT_MODE_CHOICES));
}

TEST_F(CompositionForm, JumpSelectsTheFinalItemOrNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Starts from a known selection, so that the failed jump can be shown to leave it unchanged.
  Tree().SelectItem(Tree().m_root);
  QVJumpKey key;
  key.strKey = "ZZ";  // not an item
  EXPECT_FALSE(form->Locate(key));
  EXPECT_EQ(Tree().m_root, Tree().GetSelectedItem());
  key.strKey = "B";
  EXPECT_TRUE(form->Locate(key));
  EXPECT_EQ(Top("B"), Tree().GetSelectedItem());
  // The grid's title follows the selection, which shows that the jump also refreshed the grid and
  // did not only move the mark in the tree.
  EXPECT_STREQ("B", form->Grid().m_title);
}

// ---- picture ---------------------------------------------------------------------------------

namespace {
// The fields of one line of a sample table (no quoting in these files), as CP932 texts.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  // The added comma closes the last field: "a,b" becomes "a,b," and gives "a" and "b". An empty
  // last field is kept as an empty text. Splitting before the conversion is sound because in UTF-8
  // a comma byte does not occur inside another character.
  for (char ch : line + ",") {
    if (ch == ',') {
      // With a length of -1 the count includes the terminating zero, so the wide text carries its
      // own end into the second conversion.
      int nWide = MultiByteToWideChar(CP_UTF8, 0, field.c_str(), -1, NULL, 0);
      std::wstring w(static_cast<size_t>(nWide), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, field.c_str(), -1, &w[0], nWide);
      // The buffer is zeroed and one byte is held back from the conversion, so the text put into
      // the result ends inside the buffer.
      char sz[256] = {0};
      WideCharToMultiByte(932, 0, w.c_str(), -1, sz, sizeof(sz) - 1, NULL, NULL);
      out.push_back(sz);
      field.clear();
    } else if (ch != '\r') {
      field += ch;
    }
  }
  return out;
}
std::vector<std::vector<std::string>> ReadSample(const char* pszTable) {
  // A file that cannot be opened gives an empty table, not an error, so the caller has to check
  // that rows arrived.
  std::ifstream in(QvWindowsPath(std::string(QV_COMPOSITION_SAMPLE) + "/" + pszTable + ".csv"));
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool bHeader = true;
  while (std::getline(in, line)) {
    // Blank and comment lines are skipped before the header is looked for, so comments may stand
    // above it; the first other line is taken as the header and dropped.
    if (line.empty() || line[0] == '#') continue;
    if (bHeader) {
      bHeader = false;
      continue;
    }
    rows.push_back(CsvFields(line));
  }
  return rows;
}
}  // namespace

TEST_F(CompositionForm, PictureOfTheEditorOnTheSampleFactory) {
  std::vector<_item> items;
  for (const auto& f : ReadSample("ITEM")) items.push_back(Item(f[0].c_str(), f[3].c_str(), f[2].c_str()));
  std::vector<_process> processes;
  for (const auto& f : ReadSample("PROCESS")) processes.push_back(Process(f[0].c_str(), f[1].c_str()));
  std::vector<_composition> rows;
  for (const auto& f : ReadSample("COMPOSITION")) {
    // The columns of the sample stand in a different order from Row's parameters: the item is
    // field 4 and its child field 3. Each line needs at least eleven fields, since the indexes up
    // to 10 are read without a check.
    _composition r = Row(f[0].c_str(), f[4].c_str(), f[3].c_str(), f[5].c_str(), atoi(f[1].c_str()));
    SetText(r.PROCESSCODE, sizeof(r.PROCESSCODE), f[2].c_str());
    r.REQUIREDVALUE = atof(f[6].c_str());
    SetText(r.OVERLAPMETHOD, sizeof(r.OVERLAPMETHOD), f[7].c_str());
    SetText(r.OVERLAPMODE, sizeof(r.OVERLAPMODE), f[8].c_str());
    r.OVERLAPTIME = atoi(f[9].c_str());
    SetText(r.RESERVE1, sizeof(r.RESERVE1), f[10].c_str());
    rows.push_back(r);
  }
  // Stops the test when the sample was not found or is nearly empty; otherwise an empty editor
  // would be drawn and compared.
  ASSERT_GT(rows.size(), 10u);
  ASSERT_NO_FATAL_FAILURE(Open(rows, TRUE, false, items, processes));
  HTREEITEM hFirst = Tree().GetChildItem(Tree().m_root);
  ASSERT_TRUE(hFirst != NULL);
  Tree().Expand(hFirst, TVE_EXPAND);
  Tree().SelectItem(hFirst);
  // A tree control draws its selected node differently without the focus, so the focus is fixed
  // before the picture is taken.
  Tree().SetFocus();
  QvImage img;
  ASSERT_TRUE(QvDrawWindow(form->m_hWnd, img, true));
  EXPECT_TRUE(QvMatchesGolden(img, std::string(QV_COMPOSITION_GOLDEN) + "/composition-editor.bmp", 8, 200));
}

}  // namespace form_cases
}  // namespace comptest
