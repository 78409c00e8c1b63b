// ChartWizardControlsTests.cpp - the item-data lists of the chart pages: combo operations as a
// table, the order list's drops and Shift+arrow moves around its end entry (announced to the
// parent), and tooltips added for a control.
#include <afxwin.h>

#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "SRGWizardControls.h"

namespace {

// The window procedure is a plain function without a context, so it keeps the notices in a global
// list, which each new host empties.
std::vector<std::pair<int, int>> g_wizardControlsMoves;

LRESULT CALLBACK WizardControlsParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == SRG_WM_ORDER_MOVED) g_wizardControlsMoves.push_back({(int)w, (int)l});
  return ::DefWindowProcA(h, m, w, l);
}

class WizardControlsHost {
 public:
  WizardControlsHost() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WizardControlsParentProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    // Each host registers this name again. After the first time the call fails because the class
    // exists, and the window is made from the first registration.
    wc.lpszClassName = "QvWizardControlsHost";
    ::RegisterClassA(&wc);
    hWnd = ::CreateWindowExA(0, "QvWizardControlsHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, NULL,
                             NULL, wc.hInstance, NULL);
    g_wizardControlsMoves.clear();
  }
  ~WizardControlsHost() { ::DestroyWindow(hWnd); }
  HWND hWnd;
};

// Writes each entry as text=data with a star behind the selected one, so one string comparison
// covers texts, data, order and selection. The end entry reads " =0 ".
std::string WizardControlsItems(const SRGItemList& list) {
  std::string s;
  for (int i = 0; i < list.Count(); i++) {
    s += (LPCSTR)list.Text(i);
    s += "=" + std::to_string((int)list.Data(i)) + (i == list.Selection() ? "* " : " ");
  }
  return s;
}

TEST(ChartWizardControls, ComboOperations) {
  WizardControlsHost host;
  SRGComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), CWnd::FromHandle(host.hWnd), 1));
  const SRGItemList items(combo.m_hWnd, TRUE);
  // The steps share one combo and build on each other: the items a row leaves are the ones the
  // next row starts from, so rows cannot be reordered alone.
  struct Step {
    const char* what;
    std::function<int()> run;
    // For a move this is the item's new index, with the target counted before the item is taken
    // out. MoveItem(0, 2) on a B c puts a before c, at index 1. MoveItem(1, 2) would leave the
    // item where it is and answers -1.
    int answer;
    const char* after;
  } steps[] = {
      {"add", [&] { combo.AddItem("a", 1); combo.AddItem("b", 2); return combo.AddItem("c", 3); }, 2, "a=1 b=2 c=3 "},
      {"no selection", [&] { return (int)combo.GetSelectedData(); }, -1, "a=1 b=2 c=3 "},
      {"select by data", [&] { return combo.SelectByData(2); }, 1, "a=1 b=2* c=3 "},
      {"unknown data selects 0", [&] { return combo.SelectByData(9); }, 0, "a=1* b=2 c=3 "},
      {"rename keeps data", [&] { return combo.RenameItem(1, "B"); }, 1, "a=1* B=2 c=3 "},
      {"rename to a taken text", [&] { return combo.RenameItem(1, "c"); }, 0, "a=1* B=2 c=3 "},
      {"rename out of range", [&] { return combo.RenameItem(3, "x"); }, 0, "a=1* B=2 c=3 "},
      {"move down lands before to", [&] { return combo.MoveItem(0, 2); }, 1, "B=2 a=1* c=3 "},
      {"move to the end", [&] { return combo.MoveItem(0, 3); }, 2, "a=1* c=3 B=2 "},
      {"move onto itself", [&] { return combo.MoveItem(1, 2); }, -1, "a=1* c=3 B=2 "},
      {"move up", [&] { return combo.MoveItem(2, 0); }, 0, "B=2 a=1* c=3 "},
      {"replace data", [&] { return combo.ReplaceItemData(3, 7); }, 1, "B=2 a=1* c=7 "},
      {"delete by data", [&] { return combo.DeleteByData(2); }, 1, "a=1* c=7 "},
      {"delete unknown", [&] { return combo.DeleteByData(2); }, 0, "a=1* c=7 "},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.answer, s.run());
    EXPECT_EQ(s.after, WizardControlsItems(items));
  }
  // SelectByKey reads the item data as a pointer and compares the first int there, so both entries
  // must point to a record before it is called. A key that is not found answers 0.
  int records[][1] = {{0x10}, {0x20}};
  combo.ReplaceItemData(1, (DWORD_PTR)records[0]);
  combo.ReplaceItemData(7, (DWORD_PTR)records[1]);
  EXPECT_EQ(1, combo.SelectByKey(0x20));
  EXPECT_EQ(0, combo.SelectByKey(0x30));
}

// An order list of three components and the end entry " ".
class WizardOrderList {
 public:
  explicit WizardOrderList(HWND hParent) {
    HWND h = ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 120, 200, hParent,
                               (HMENU)2, NULL, NULL);
    // From here on messages to the list box pass through the SRGDragListBox object, and AddItem
    // has a window to fill.
    list.SubclassWindow(h);
    list.AddItem("first", 11);
    list.AddItem("second", 12);
    list.AddItem("third", 13);
    list.AddItem(" ", 0);
  }
  // The list's Dropped takes its point in screen coordinates, hence the conversion from the client
  // area.
  CPoint ScreenPointOf(int nIndex) {
    CRect rc;
    list.GetItemRect(nIndex, &rc);
    CPoint pt(rc.left + 5, rc.top + 2);
    list.ClientToScreen(&pt);
    return pt;
  }
  SRGDragListBox list;
};

TEST(ChartWizardControls, OrderListDrops) {
  struct Case {
    int from;
    int onto;
    const char* after;
    // A drop that changes nothing is not announced: the third entry is already the last before the
    // end entry, and the end entry itself cannot be dragged.
    int notices;
  } cases[] = {
      {0, 3, "second=12 third=13 first=11*  =0 ", 1},
      {2, 3, "first=11 second=12 third=13  =0 ", 0},
      {3, 0, "first=11 second=12 third=13  =0 ", 0},
      {2, 0, "third=13* first=11 second=12  =0 ", 1},
      {1, 1, "first=11 second=12 third=13  =0 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.onto);
    WizardControlsHost host;
    WizardOrderList order(host.hWnd);
    order.list.Dropped(c.from, order.ScreenPointOf(c.onto));
    EXPECT_EQ(c.after, WizardControlsItems(SRGItemList(order.list.m_hWnd, FALSE)));
    ASSERT_EQ((size_t)c.notices, g_wizardControlsMoves.size());
    if (c.notices) {
      // The notice carries the entry dropped onto, not the final index: for 0 onto 3 it says 3,
      // though "first" ends up at index 2.
      EXPECT_EQ(std::make_pair(c.from, c.onto), g_wizardControlsMoves[0]);
    }
  }
}

TEST(ChartWizardControls, OrderListShiftArrows) {
  struct Case {
    int selected;
    UINT key;
    const char* after;
  } cases[] = {
      {0, VK_DOWN, "second=12 first=11* third=13  =0 "},
      // nothing moves behind the end entry; the selection steps on as the list does
      {2, VK_DOWN, "first=11 second=12 third=13  =0* "},
      {2, VK_UP, "first=11 third=13* second=12  =0 "},
      {0, VK_UP, "first=11* second=12 third=13  =0 "},
  };
  BYTE keys[256];
  ::GetKeyboardState(keys);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected * 1000 + c.key);
    WizardControlsHost host;
    WizardOrderList order(host.hWnd);
    order.list.SetCurSel(c.selected);
    BYTE shifted[256];
    memcpy(shifted, keys, sizeof(shifted));
    // The high bit marks a key as held down for GetKeyState in this thread.
    shifted[VK_SHIFT] = 0x80;
    ::SetKeyboardState(shifted);
    // SendMessage returns after the list has handled the key, so the real keyboard state can be
    // put back on the next line.
    order.list.SendMessage(WM_KEYDOWN, c.key, 0);
    ::SetKeyboardState(keys);
    EXPECT_EQ(c.after, WizardControlsItems(SRGItemList(order.list.m_hWnd, FALSE)));
  }
  WizardControlsHost host;
  WizardOrderList order(host.hWnd);
  // The end entry at index 3 refuses a new text, while the last component before it accepts one.
  EXPECT_FALSE(order.list.RenameItem(3, "end"));
  EXPECT_TRUE(order.list.RenameItem(2, "renamed"));
}

TEST(ChartWizardControls, TooltipForAControl) {
  WizardControlsHost host;
  HWND hButton = ::CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, host.hWnd, (HMENU)3,
                                   NULL, NULL);
  SRGToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(CWnd::FromHandle(host.hWnd)));
  EXPECT_TRUE(tips.AddWindowTool(CWnd::FromHandle(hButton), "Order of drawing"));
  CRect rc(0, 0, 40, 40);
  EXPECT_TRUE(tips.AddRectTool(CWnd::FromHandle(host.hWnd), "Area", &rc, 7));
  EXPECT_EQ(2, tips.GetToolCount());
  CString text;
  // A window tool is found by the control's own handle as its id, unlike the rectangle tool, which
  // has the number 7.
  tips.GetText(text, CWnd::FromHandle(hButton), (UINT_PTR)hButton);
  EXPECT_STREQ("Order of drawing", text);
  tips.DestroyWindow();
}

}  // namespace
