// ChartEditDialogTests.cpp - the chart editing dialog driven by messages: the tree built from
// a chart, the order commands, deleting, adding components and annotations through the small
// dialogs (answered by a timer inside their modal loops), value and switch editing, the
// pop-up menu chosen by the clicked item, and the scroll view's editing command.
#include <afxext.h>

#include <dlgs.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ChartEditHost.h"
#include "ChartTestSupport.h"
#include "SRGScrollView.h"
#include "SRGraphDisplay.h"
#include "SRGraphEditDialog.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphLegend.h"
#include "SRGraphRes.h"
#include "SRGraphTitle.h"

namespace {

// Fills a dialog's edits and presses a button of it.
std::function<void(HWND)> Answer(int nButton, std::vector<std::pair<int, const char*>> edits = {},
                                 int nComboSel = -2) {
  // The answer runs later, from a ModalAnswer timer inside the modal loop, so the lambda holds
  // copies of its arguments. The edit texts are copied as pointers, which is enough for the string
  // literals passed here.
  return [=](HWND h) {
    for (auto& e : edits) ::SetDlgItemTextA(h, e.first, e.second);
    // CB_SETCURSEL takes -1 to clear the selection, so -2 is the value that means "leave the combo
    // box alone". Dialogs without such a combo box rely on that default.
    if (nComboSel != -2) ::SendDlgItemMessageA(h, IDC_SRG_CHOICE_COMBO, CB_SETCURSEL, (WPARAM)nComboSel, 0);
    ::PostMessageA(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), (LPARAM)::GetDlgItem(h, nButton));
  };
}

// The text is copied into the std::string before the CString is destroyed. An id without a string
// gives an empty text.
std::string Text(UINT nID) {
  CString s;
  s.LoadString(nID);
  return (LPCSTR)s;
}

// Gives the chart's own component pointers from head to tail, so that tests can compare identity
// and not just kind. The pointers say nothing about ownership, and one taken before a delete or a
// template load may be stale afterwards.
std::vector<SRGraphComponent*> Order(SRGraph& g) {
  std::vector<SRGraphComponent*> v;
  CObList* p = g.GetComponentList();
  // GetNext returns the current element and moves pos on to the next one; pos becomes NULL after
  // the tail, which ends the loop.
  for (POSITION pos = p->GetHeadPosition(); pos != NULL;) v.push_back(static_cast<SRGraphComponent*>(p->GetNext(pos)));
  return v;
}

}  // namespace

TEST(ChartEditDialog, EmptyChartShowsTheRootAndTheHeaderOnly) {
  SRGraph g;
  EditHost host(&g);
  // Outline writes one dot per level, the image number, a colon and the item's text. "1:" is
  // therefore a root with image 1 and no text, since this chart has no header text, and ".3:" is
  // the component header one level below it.
  std::vector<std::string> expected = {"1:", ".3:" + Text(IDS_SRG_TREE_COMPONENTS)};
  EXPECT_EQ(expected, host.Outline());
}

TEST(ChartEditDialog, TreeShowsAnnotationsComponentsBlockLabelsAndData) {
  SRGraph g;
  // This text shows up twice in the outline: as the root's own name, and as an annotation item
  // "Sales [ 1]" whose bracket holds the index given here.
  g.GetHeaderList()->SetText(1, "Sales");
  g.AddComponent(new SRGraphBackground);
  SRGraphLabel* label = new SRGraphLabel;
  label->GetTextList()->SetText(1, "note");
  g.AddComponent(label);
  // The labels of a block are listed at the same depth as the block, directly after it, and not as
  // its children. Code that counts component items has to count them too.
  SRGraphLabelBlock* block = new SRGraphLabelBlock;
  block->AddLabel("a");
  block->AddLabel("b");
  block->AddLabel("c");
  g.AddComponent(block);
  // The first argument is the item and the second the group: the two calls give one group holding
  // two items. The values are shown in short form, 1.5 as "[1.5]" and 2.0 as "[2]".
  g.SetValue(0, 0, 1.5, 0);
  g.SetValue(1, 0, 2.0, 0);
  g.GetData(1, 0)->AddAnnotation(2, "peak");
  EditHost host(&g);
  const std::string v = Text(IDS_SRG_TREE_VALUE);
  // As an example, "...7:peak [ 2]" is an item at depth three with image 7, the annotation "peak"
  // stored at index 2. It follows the value of the second item because Outline walks in pre-order.
  std::vector<std::string> expected = {
      "1:Sales", ".7:Sales [ 1]", ".3:" + Text(IDS_SRG_TREE_COMPONENTS), "..5:" + Text(SRG_TYPE_BACKGROUND),
      "..5:" + Text(SRG_TYPE_LABEL), "...7:note [ 1]", "..5:" + Text(SRG_TYPE_LABELBLOCK),
      "..5:" + Text(SRG_TYPE_LABEL), "...7:a [ 1]", "..5:" + Text(SRG_TYPE_LABEL), "...7:b [ 1]",
      "..5:" + Text(SRG_TYPE_LABEL), "...7:c [ 1]", ".9:" + Text(IDS_SRG_TREE_GROUP),
      "..11:" + Text(IDS_SRG_TREE_ITEM), "...13:" + v + " [1.5]", "..11:" + Text(IDS_SRG_TREE_ITEM),
      "...13:" + v + " [2]", "...7:peak [ 2]"};
  EXPECT_EQ(expected, host.Outline());
}

TEST(ChartEditDialog, OrderCommandsMoveTheClickedComponent) {
  struct Case {
    int nItem;
    UINT nCommand;
    std::vector<int> order;
  } cases[] = {
      {0, ID_SRG_STEP_BACK, {0, 1, 2}},     // the first one step back: unchanged
      {2, ID_SRG_STEP_FORWARD, {0, 1, 2}},  // the last one step forward: unchanged
      {0, ID_SRG_STEP_FORWARD, {1, 0, 2}},
      {2, ID_SRG_STEP_BACK, {0, 2, 1}},
      {0, ID_SRG_BRING_FRONT, {1, 2, 0}},
      {2, ID_SRG_SEND_BACK, {2, 0, 1}},
  };
  // Each case gets a new chart and editor, so an order left by one command cannot affect the next.
  for (const Case& c : cases) {
    SRGraph g;
    SRGraphComponent* made[3] = {new SRGraphBackground, new SRGraphTitle, new SRGraphLegend};
    for (SRGraphComponent* p : made) g.AddComponent(p);
    EditHost host(&g);
    HTREEITEM hItem = host.ComponentItem(c.nItem);
    // The click selects the item first, because the order commands carry no item of their own.
    host.Click(hItem);
    host.Command(c.nCommand);
    std::vector<SRGraphComponent*> want;
    // The order holds indices into made. For bringing item 0 to the front it is {1, 2, 0}: title,
    // legend, background. The front is thus the tail of the list and the back its head.
    for (int k : c.order) want.push_back(made[k]);
    EXPECT_EQ(want, Order(g)) << "command " << c.nCommand << " on item " << c.nItem;
    // The tree follows the list; an unchanged order keeps the clicked item as it was.
    std::string names[3] = {Text(SRG_TYPE_BACKGROUND), Text(SRG_TYPE_TITLE), Text(SRG_TYPE_LEGEND)};
    // No label block is in this chart, so the k-th component item is the k-th component of the
    // list.
    for (int k = 0; k < 3; k++) EXPECT_EQ(names[c.order[k]], (LPCSTR)host.Tree().GetItemText(host.ComponentItem(k)));
    // The same handle after the command shows that the tree was not rebuilt. The other cases make
    // no claim about handles, only about texts.
    if (c.order == std::vector<int>{0, 1, 2}) {
      EXPECT_EQ(hItem, host.ComponentItem(c.nItem));
    }
  }
}

TEST(ChartEditDialog, DeleteTakesOnlyComponentsOfTheChartsList) {
  SRGraph g;
  g.AddComponent(new SRGraphBackground);
  SRGraphLabelBlock* block = new SRGraphLabelBlock;
  block->AddLabel("a");
  g.AddComponent(block);
  EditHost host(&g);
  // The header, and a label of the block (a component item outside the chart's list), stay.
  host.Click(host.dlg.m_hHeader);
  host.Command(ID_SRG_DELETE);
  // Items 0 and 1 are the background and the block; item 2 is the block's label "a", listed beside
  // its block in the tree.
  host.Click(host.ComponentItem(2));
  host.Command(ID_SRG_DELETE);
  EXPECT_EQ(2u, Order(g).size());
  EXPECT_EQ(1, block->GetLabelCount());
  host.Click(host.ComponentItem(0));
  host.Command(ID_SRG_DELETE);
  // An ASSERT, because the next line indexes the list and must not run if it is empty.
  ASSERT_EQ(1u, Order(g).size());
  EXPECT_EQ(block, Order(g)[0]);
  EXPECT_EQ(Text(SRG_TYPE_LABELBLOCK), (LPCSTR)host.Tree().GetItemText(host.ComponentItem(0)));
}

TEST(ChartEditDialog, AddComponentAppendsTheChosenKindAndCancelAddsNothing) {
  SRGraph g;
  g.AddComponent(new SRGraphBackground);
  EditHost host(&g);
  host.Click(host.dlg.m_hHeader);
  {
    // The editor is itself a visible #32770 window, so it is excluded or the timer would answer it
    // instead of the small dialog. A kind is selected even here, so that nothing being added is
    // due to Cancel and not to an empty choice. The braces end this answer before the next begins,
    // as there is just one current ModalAnswer.
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", Answer(IDCANCEL, {}, 2));
    host.Command(ID_SRG_ADD_COMPONENT);
  }
  EXPECT_EQ(1u, Order(g).size());
  {
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", Answer(IDOK, {}, 2));
    // Command sends the message and returns after the modal dialog has closed. The answer must
    // therefore be set up before this call, and the result can be checked right after it.
    host.Command(ID_SRG_ADD_COMPONENT);
  }
  ASSERT_EQ(2u, Order(g).size());
  // Entry 2 of the choice is the legend, and the new component goes to the end of the list.
  EXPECT_TRUE(Order(g)[1]->IsKindOf(RUNTIME_CLASS(SRGraphLegend)));
  EXPECT_EQ(Text(SRG_TYPE_LEGEND), (LPCSTR)host.Tree().GetItemText(host.ComponentItem(1)));
}

TEST(ChartEditDialog, AddAnnotationGoesToTheClickedItemUnlessCancelled) {
  SRGraph g;
  SRGraphLabelBlock* block = new SRGraphLabelBlock;
  g.AddComponent(block);
  g.SetValue(0, 0, 3.0, 0);
  EditHost host(&g);
  host.Click(host.ComponentItem(0));
  {
    // The text is filled in before Cancel, so the count below shows that entered data is dropped.
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", Answer(IDCANCEL, {{IDC_SRG_EDIT_TEXT, "lost"}}));
    host.Command(ID_SRG_ADD_ANNOTATION);
  }
  EXPECT_EQ(0, block->GetLabelCount());
  {
    // On a label block the annotation becomes a new label. The number is the index of the text
    // inside it: 3 here, so "north" is read back with GetText(3).
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", Answer(IDOK, {{IDC_SRG_EDIT_TEXT, "north"}, {IDC_SRG_EDIT_NUMBER, "3"}}));
    host.Command(ID_SRG_ADD_ANNOTATION);
  }
  ASSERT_EQ(1, block->GetLabelCount());
  EXPECT_STREQ("north", block->GetLabel(0)->GetTextList()->GetText(3));
  // On a data item the annotation goes to the item.
  HTREEITEM hGroup = host.Tree().GetNextSiblingItem(host.dlg.m_hHeader);
  // The first group is the sibling after the component header, and its first child is the first
  // data item.
  HTREEITEM hData = host.Tree().GetChildItem(hGroup);
  host.Click(hData);
  {
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", Answer(IDOK, {{IDC_SRG_EDIT_TEXT, "top"}, {IDC_SRG_EDIT_NUMBER, "2"}}));
    // Data items have an annotation command of their own, a different id from the one used for
    // components.
    host.Command(ID_SRG_ADD_ANNOTATION2);
  }
  EXPECT_STREQ("top", g.GetData(0, 0)->GetAnnotations()->GetText(2));
}

TEST(ChartEditDialog, ValueEditStoresAndRenamesWithoutRebuilding) {
  SRGraph g;
  g.SetValue(0, 0, 1.0, 0);
  EditHost host(&g);
  HTREEITEM hGroup = host.Tree().GetNextSiblingItem(host.dlg.m_hHeader);
  // Goes down from the group to its first item and from there to the item's value, which is the
  // node that opens the value dialog.
  HTREEITEM hValue = host.Tree().GetChildItem(host.Tree().GetChildItem(hGroup));
  {
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", Answer(IDOK, {{IDC_SRG_EDIT_TEXT, "42.5"}}));
    host.DoubleClick(hValue);
  }
  // 42.5 is exact in binary, so comparing without a tolerance is sound.
  EXPECT_EQ(42.5, g.GetValue(0, 0));
  // The text is read through the handle taken before the edit. Together with the unchanged group
  // handle below, this shows that the item was renamed in place.
  EXPECT_EQ(Text(IDS_SRG_TREE_VALUE) + " [42.5]", (LPCSTR)host.Tree().GetItemText(hValue));
  EXPECT_EQ(hGroup, host.Tree().GetNextSiblingItem(host.dlg.m_hHeader));
}

TEST(ChartEditDialog, ChartItemEditsTheTwoSwitches) {
  SRGraph g;
  // Both switches start opposite to what the answer sets, so each must really be written for the
  // test to pass.
  g.SetBuffered(1);
  g.SetFeedback(0);
  EditHost host(&g);
  {
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", [](HWND h) {
      ::CheckDlgButton(h, IDC_SRG_BUFFERED, BST_UNCHECKED);
      ::CheckDlgButton(h, IDC_SRG_FEEDBACK, BST_CHECKED);
      ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    host.DoubleClick(host.dlg.m_hRoot);
  }
  EXPECT_EQ(0, g.GetBuffered());
  EXPECT_EQ(1, g.GetFeedback());
}

TEST(ChartEditDialog, RightClickShowsTheSubmenuOfTheItemsKind) {
  SRGraph g;
  g.AddComponent(new SRGraphBackground);
  g.AddComponent(new SRGraphLabel);
  g.AddComponent(new SRGraphLabelBlock);
  g.SetValue(0, 0, 1.0, 0);
  EditHost host(&g);
  HTREEITEM hGroup = host.Tree().GetNextSiblingItem(host.dlg.m_hHeader);
  struct Case {
    HTREEITEM h;
    UINT nFirst;  // first command of the submenu shown; 0 for no menu
  } cases[] = {{host.dlg.m_hHeader, ID_SRG_ADD_COMPONENT}, {host.ComponentItem(0), ID_SRG_PROPERTIES},
               {host.ComponentItem(1), ID_SRG_PROPERTIES}, {host.ComponentItem(2), ID_SRG_PROPERTIES},
               {hGroup, ID_SRG_EDIT_NOTHING}, {host.dlg.m_hRoot, 0}};
  // The second command tells apart submenus that begin with the same one: background and label
  // both start with the properties, but differ in deleting and adding an annotation. A 0 means
  // that the second entry is not checked.
  UINT nSecond[] = {0, ID_SRG_DELETE, ID_SRG_ADD_ANNOTATION, ID_SRG_ADD_ANNOTATION, ID_SRG_ADD_ANNOTATION2, 0};
  for (int k = 0; k < 6; k++) {
    // Both stay 0 when no menu opens, which is what the root case expects. They are declared
    // outside the inner braces because the answer writes to them by reference.
    UINT nShownFirst = 0, nShownSecond = 0;
    {
      // No window needs excluding, since the menu class #32768 cannot match the editor. Ending the
      // menu in the answer lets its modal loop, and with it the click, return.
      ModalAnswer a(NULL, "#32768", [&](HWND h) {
        HMENU m = (HMENU)::SendMessageA(h, MN_GETHMENU, 0, 0);
        nShownFirst = ::GetMenuItemID(m, 0);
        nShownSecond = ::GetMenuItemID(m, 1);
        ::EndMenu();
      });
      // The control reports the right click (NM_RCLICK) itself.
      host.Click(cases[k].h, true);
    }
    EXPECT_EQ(cases[k].nFirst, nShownFirst) << "case " << k;
    if (nSecond[k] != 0) {
      EXPECT_EQ(nSecond[k], nShownSecond) << "case " << k;
    }
  }
}

TEST(ChartEditDialog, ScrollViewCommandOpensTheEditorOnItsChart) {
  SRGraph g;
  g.AddComponent(new SRGraphBackground);
  g.AddComponent(new SRGraphTitle);
  // A CFrameWnd deletes itself once its window is destroyed. It is therefore made with new and
  // ended by DestroyWindow, without a delete.
  CFrameWnd* frame = new CFrameWnd;
  frame->Create(NULL, "edit host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200));
  SREScrollView* view = new SREScrollView;
  view->SetGraph(&g);
  view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 180), frame, AFX_IDW_PANE_FIRST, NULL);
  UINT nItems = 0;
  {
    // Nothing is excluded here, because the editor itself is the dialog to be answered. Its items
    // are counted before OK closes it and the tree is gone.
    ModalAnswer a(NULL, "#32770", [&](HWND h) {
      nItems = (UINT)::SendDlgItemMessageA(h, IDC_SRG_EDIT_TREE, TVM_GETCOUNT, 0, 0);
      ::PostMessageA(h, WM_COMMAND, IDOK, 0);
    });
    view->SendMessage(WM_COMMAND, ID_SRG_EDIT_CHART, 0);
  }
  EXPECT_EQ(4u, nItems);  // root, header, two components
  frame->DestroyWindow();
}

namespace {

// Answers every message box with OK and counts them.
struct BoxCounter {
  BoxCounter() {
    // The hook is given the address of m_nBoxes, so the object must stay where it is while the
    // hook is set. The previous hook and its context are kept so that the destructor can put both
    // back.
    m_pfnOld = AfxSetPromptHook([](const AFX_PROMPT&, void* p) -> int { return ++*static_cast<int*>(p), IDOK; },
                                &m_nBoxes, &m_pPrev);
  }
  ~BoxCounter() { AfxSetPromptHook(m_pfnOld, m_pPrev); }
  int m_nBoxes = 0;
  AFX_PROMPT_HOOK m_pfnOld;
  void* m_pPrev = NULL;
};

// Records the text of every message box (answered OK); dialogs run as they are.
struct BoxTexts {
  BoxTexts() {
    m_pfnOld = AfxSetPromptHook(
        [](const AFX_PROMPT& prompt, void* p) -> int {
          // Leaving dialogs to their default lets the file dialog really open, so that a
          // ModalAnswer can fill it in while this hook handles the message boxes.
          if (prompt.nKind == AFX_PROMPT_DIALOG) return AFX_PROMPT_DEFAULT;
          // A null text is stored as an empty one, since a std::string must not be built from a
          // null pointer.
          static_cast<std::vector<std::string>*>(p)->push_back(prompt.lpszText != NULL ? prompt.lpszText : "");
          return IDOK;
        },
        &m_texts, &m_pPrev);
  }
  ~BoxTexts() { AfxSetPromptHook(m_pfnOld, m_pPrev); }
  std::vector<std::string> m_texts;
  AFX_PROMPT_HOOK m_pfnOld;
  void* m_pPrev = NULL;
};

std::string TempFile(const char* name) {
  char path[MAX_PATH];
  ::GetTempPathA(MAX_PATH, path);
  // GetTempPathA ends the folder with a backslash, so the name can follow directly.
  return std::string(path) + name;
}

// Types a path into the file dialog's name box and confirms it.
std::function<void(HWND)> ChooseFile(const std::string& path) {
  // The path is captured by value because the answer runs later. Both control ids are set, as the
  // name box can be the combo box cmb13 or the edit edt1; setting one that the dialog lacks has no
  // effect.
  return [path](HWND h) {
    ::SetDlgItemTextA(h, cmb13, path.c_str());
    ::SetDlgItemTextA(h, edt1, path.c_str());
    ::PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(h, IDOK));
  };
}

}  // namespace

TEST(ChartEditDialog, TemplateSaveAndLoadThroughTheFileDialogs) {
  const std::string saved = TempFile("qv_edit_saved.sgt"), bad = TempFile("qv_edit_bad.sgt");
  ::DeleteFileA(saved.c_str());
  FILE* f = fopen(bad.c_str(), "wb");
  // A readable line comes before the bad one, so the test also shows that components read ahead of
  // an error do not reach the chart.
  fputs("background 0 0 100 100 3 0 1 0 255 255 255 \r\nnot a template line\r\n", f);
  fclose(f);
  SRGraph g;
  g.AddComponent(new SRGraphBackground);
  g.AddComponent(new SRGraphTitle);
  EditHost host(&g);
  host.Click(host.dlg.m_hHeader);
  {
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", ChooseFile(saved));
    host.Command(ID_SRG_SAVE_TEMPLATE);
  }
  // Binary mode keeps the "\r\n" pairs as they were written, which the comparison below depends
  // on.
  std::ifstream in(saved, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(0u, text.find("//SRGraph template output system V1.0\r\n\r\nbackground "));
  // A bad template is reported and leaves the components as they were.
  SRGraphComponent* first = Order(g)[0];
  {
    // Set up before the load so that its error boxes are answered at once and do not wait for a
    // user.
    BoxTexts boxes;
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", ChooseFile(bad));
    host.Command(ID_SRG_LOAD_TEMPLATE);
    EXPECT_EQ(
        (std::vector<std::string>{Text(IDS_SRG_ERR_TEMPLATE_LINE), Text(IDS_SRG_SHOW_ERROR) + "not a template line"}),
        boxes.m_texts);
  }
  ASSERT_EQ(2u, Order(g).size());
  EXPECT_EQ(first, Order(g)[0]);
  // The saved template replaces the components with those it holds.
  {
    ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", ChooseFile(saved));
    host.Command(ID_SRG_LOAD_TEMPLATE);
  }
  // The count is two before and after the load, so it is the changed address below that shows the
  // replacement.
  ASSERT_EQ(2u, Order(g).size());
  EXPECT_NE(first, Order(g)[0]);
  EXPECT_TRUE(Order(g)[0]->IsKindOf(RUNTIME_CLASS(SRGraphBackground)));
  EXPECT_EQ(Text(SRG_TYPE_TITLE), (LPCSTR)host.Tree().GetItemText(host.ComponentItem(1)));
  ::DeleteFileA(saved.c_str());
  ::DeleteFileA(bad.c_str());
}

// Templates that fail on one line, through the load command: the malformed lines (which the
// reader itself keeps quiet about) are told as the reader tells a line whose values cannot be
// read, and the chart keeps its components either way.
TEST(ChartEditDialog, LoadTellsTheLineThatEndedTheTemplate) {
  // 46 characters that begin like a well-formed title line, then 240 nines: 286 in all. Its length
  // is what sets it apart from the good title line written to the file.
  const std::string longLine = "title 10 2 90 10 0 0 0 0 0 0 0 \"Arial\" 14 1 0 " + std::string(240, '9');
  struct Case {
    const char* pszName;
    std::string strBadLine;
    std::vector<std::string> boxes;  // beyond the error box of the line itself
  } cases[] = {
      {"over-long", longLine, {Text(IDS_SRG_ERR_TEMPLATE_LINE)}},
      {"unknown word", "rect 1 2 3 4", {Text(IDS_SRG_ERR_TEMPLATE_LINE)}},
      {"annotation after a title", "annotation 1 Sales", {Text(IDS_SRG_ERR_TEMPLATE_LINE)}},
      {"placement unreadable", "legend 1 2", {Text(IDS_SRG_ERR_PLACEMENT_LINE)}},
  };
  // One chart serves all cases, because a failed load must leave it as it was; the list is
  // compared with the first state after each case.
  SRGraph g;
  g.AddComponent(new SRGraphBackground);
  g.AddComponent(new SRGraphTitle);
  const std::vector<SRGraphComponent*> before = Order(g);
  EditHost host(&g);
  const std::string path = TempFile("qv_edit_line.sgt");
  for (const Case& c : cases) {
    // Mode "wb" empties the file left by the previous case. The bad line comes third, after two
    // lines that can be read.
    FILE* f = fopen(path.c_str(), "wb");
    fprintf(f,
            "background 0 0 100 100 3 0 1 0 255 255 255\r\ntitle 10 2 90 10 0 0 0 0 0 0 0 \"Arial\" 14 1 0\r\n%s\r\n",
            c.strBadLine.c_str());
    fclose(f);
    // A new recorder per case keeps the texts apart. It stands outside the inner braces because
    // the texts are still needed after the load.
    BoxTexts boxes;
    {
      ModalAnswer a(host.dlg.GetSafeHwnd(), "#32770", ChooseFile(path));
      host.Command(ID_SRG_LOAD_TEMPLATE);
    }
    std::vector<std::string> expected = c.boxes;
    // The box that quotes the line comes last. For "legend 1 2" the expected texts are the
    // placement error and then the prefix followed by "legend 1 2".
    expected.push_back(Text(IDS_SRG_SHOW_ERROR) + c.strBadLine);
    EXPECT_EQ(expected, boxes.m_texts) << c.pszName;
    EXPECT_EQ(before, Order(g)) << c.pszName;
  }
  ::DeleteFileA(path.c_str());
}
