// Search, filter and sort of the form grids and their dialogs, the wildcard rules they match
// by, the text histories, and the grid context menu with its reference entries: the item form
// in a real window, the dialogs driven inside their modal loops, messages through the prompt
// seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxPrompt.h"
#include "CData2Str.h"
#include "CQDlgRows.h"
#include "CQJteJump.h"
#include "GXCommand.h"
#include "ItemFormTestSupport.h"
#include "QVDialogsRes.h"
#include "QVFormSearch.h"
#include "QvTestImage.h"
#include "WinModalScript.h"

namespace {

// ---- the wildcard rules ----------------------------------------------------------------------

TEST(FormWildcard, PercentIsTheOnlyWildcardAndEveryOtherCharacterMatchesItself) {
  const struct {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"A%", "ABC", true},     {"A%", "A", true},       {"A%", "BA", false},     {"%A%", "BAC", true},
      {"%A%", "BC", false},    {"A", "A", true},        {"A", "AB", false},      {"a", "A", false},
      {"1.5", "1.5", true},    {"1.5", "125", false},   {"(A)", "(A)", true},    {"(A)", "A", false},
      {"?", "?", true},        {"?", "x", false},       {"*", "*", true},        {"*", "xy", false},
      {"_", "_", true},        {"_", "x", false},       {"A\\", "A\\", true},    {"A\\", "A", false},
      {"{2}", "{2}", true},    {"x{2}", "xx", false},   {"A|B", "A", false},     {"A|B", "A|B", true},
      {"[A]", "A", false},     {"^A$", "^A$", true},    {"", "", true},          {"", "A", false},
      {"%", "", true},         {"%", "any text", true}, {"%%", "x", true},       {"A\nB", "A\nB", true},
      {"AB", "A\nB", false},   {"部品%", "部品A", true}, {"%品A", "部品A", true}, {"%%%x", "abc", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.match, MatchWildcardWhole(c.pattern, c.text)) << c.pattern << " / " << c.text;
  // A long cell against runs of wildcards is matched in one linear pass.
  const std::string cell(1024, 'a');
  EXPECT_FALSE(MatchWildcardWhole("%%%x", cell.c_str()));
  EXPECT_TRUE(MatchWildcardWhole("%%%a", cell.c_str()));
  EXPECT_FALSE(MatchWildcardWhole("%a%a%a%a%a%a%a%a%b%", cell.c_str()));
}

TEST(FormTextHistory, KeepsTwentyTextsNewestFirstWithoutDuplicates) {
  QVTextHistory h;
  for (int i = 0; i < 25; ++i) {
    CString s;
    s.Format("T%d", i);
    h.Add(s);
  }
  ASSERT_EQ(20u, h.Texts().size());
  EXPECT_EQ(CString("T24"), h.Texts().front());
  EXPECT_EQ(CString("T5"), h.Texts().back());
  h.Add("T10");
  h.Add("");
  EXPECT_EQ(20u, h.Texts().size());
  EXPECT_EQ(CString("T10"), h.Texts().front());
  EXPECT_EQ(CString("T24"), h.Texts()[1]);
  EXPECT_TRUE(h.CheckInvariants());
  // One dialog set per form kind, shared by every form of that kind.
  EXPECT_EQ(&QVRowDialogsOf(0), &QVRowDialogsOf(0));
  EXPECT_NE(&QVRowDialogsOf(0), &QVRowDialogsOf(1));
}

TEST(FormSortKeys, NoneEntriesAreSkippedAndTheKeysPacked) {
  const int cols[3] = {0, 4, 2}, orders[3] = {1, 1, 0};
  int outCols[3], outOrders[3];
  EXPECT_EQ(2, QVPackSortKeys(cols, orders, outCols, outOrders));
  EXPECT_EQ(4, outCols[0]);
  EXPECT_EQ(1, outOrders[0]);
  EXPECT_EQ(2, outCols[1]);
  EXPECT_EQ(0, outOrders[1]);
  EXPECT_EQ(0, outCols[2]);
}

// ---- the item form -------------------------------------------------------------------------

class RowsOnItemForm : public ItemFormWindow {
protected:
  std::string Code(DWORD nRow) { return std::string(grid->GetValueRowCol(nRow, 1)); }
  // The codes of the shown rows in grid order.
  std::vector<std::string> Shown() {
    std::vector<std::string> v;
    for (DWORD r = 1; r <= grid->GetRowCount(); ++r)
      if (!grid->IsRowHidden(r)) v.push_back(Code(r));
    return v;
  }
  static std::vector<std::string> Boxes(const CPromptScript& p) {
    std::vector<std::string> v;
    for (int i = 0; i < p.GetCount(); ++i)
      if (p.GetRecord(i).nKind == AFX_PROMPT_MESSAGEBOX)
        v.push_back(std::string(p.GetRecord(i).strCaption) + "|" + std::string(p.GetRecord(i).strText));
    return v;
  }
  // Runs a form command whose dialog has the caption; the script acts on it.
  INT_PTR RunDialog(UINT nCommand, const char* pszCaption, CPromptScript& prompts, const std::function<void(HWND)>& script) {
    prompts.Answer(AFX_PROMPT_DEFAULT);
    return RunModalScript(pszCaption, [&] {
      form->RunCommand(nCommand);
      return static_cast<INT_PTR>(0);
    }, script);
  }
  void CheckUndoEmpty() {
    EXPECT_TRUE(grid->GetParam()->GetUndoList().IsEmpty());
    EXPECT_TRUE(grid->GetParam()->GetRedoList().IsEmpty());
  }
};

void SetCombo(HWND h, int nId, int n) { ::SendDlgItemMessageA(h, nId, CB_SETCURSEL, static_cast<WPARAM>(n), 0); }

TEST_F(RowsOnItemForm, SearchDialogChecksItsInputWrapsAndStaysOpen) {
  CPromptScript prompts(IDOK);
  // column index (-1 none), text, direction (-1 none), button, expected row (0: a message),
  // expected message.
  struct Step {
    int col;
    const char* text;
    int dir;
    int button;
    DWORD row;
    const char* message;
  };
  const Step steps[] = {
      {-1, "%0%", 1, IDC_QV_SEARCH_TOP, 0, "検索対象の項目が選択されていません。"},
      {0, "", 1, IDC_QV_SEARCH_TOP, 0, "検索データが指定されていません。"},
      {-1, "", -1, IDC_QV_SEARCH_TOP, 0, "検索方向が選択されていません。"},
      {0, "%0%", 1, IDC_QV_SEARCH_TOP, 1, NULL},
      {0, "%0%", 1, IDC_QV_SEARCH_NEXT, 2, NULL},
      {0, "%00%", 1, IDC_QV_SEARCH_NEXT, 3, NULL},
      {0, "X%", 1, IDC_QV_SEARCH_NEXT, 7, NULL},
      {0, "%0%", 1, IDC_QV_SEARCH_NEXT, 1, NULL},  // the last match wraps to the first
      {0, "P002", 1, IDC_QV_SEARCH_NEXT, 6, NULL},
      {0, "P002", 1, IDC_QV_SEARCH_NEXT, 6, NULL},  // a single match is found again
      {0, "%0%", 0, IDC_QV_SEARCH_TOP, 7, NULL},    // upward from the top starts at the last row
      {0, "%0%", 0, IDC_QV_SEARCH_NEXT, 6, NULL},
      {0, "ZZZ", 1, IDC_QV_SEARCH_TOP, 0, "見つかりません。"},
      {2, "部品%", 1, IDC_QV_SEARCH_TOP, 3, NULL},
  };
  RunDialog(QVCMD_SEARCH, "検索", prompts, [&](HWND h) {
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.text) + " button " + std::to_string(s.button) + " row " + std::to_string(s.row));
      SetCombo(h, IDC_QV_ROWS_COLUMN, s.col);
      ::SetDlgItemTextA(h, IDC_QV_ROWS_TEXT, s.text);
      SetCombo(h, IDC_QV_SEARCH_DIRECTION, s.dir);
      const size_t nBefore = Boxes(prompts).size();
      ClickDialogButton(h, s.button);
      const std::vector<std::string> boxes = Boxes(prompts);
      if (s.message != NULL) {
        ASSERT_EQ(nBefore + 1, boxes.size());
        EXPECT_EQ(std::string("検索|") + s.message, boxes.back());
      } else {
        EXPECT_EQ(nBefore, boxes.size());
        DWORD r = 0, c = 0;
        ASSERT_TRUE(grid->GetCurrentCell(r, c));
        EXPECT_EQ(s.row, r);
        EXPECT_EQ(static_cast<DWORD>(s.col + 1), c);
        EXPECT_TRUE(grid->GetParam()->m_SelRects.IsRowInList(s.row));
      }
      EXPECT_TRUE(::IsWindowVisible(h));
    }
    ClickDialogButton(h, IDCANCEL);
  });
  // The texts searched went into the history, newest first.
  const QVTextHistory& history = QVRowDialogsOf(0).search.m_history;
  ASSERT_FALSE(history.Texts().empty());
  EXPECT_EQ(CString("部品%"), history.Texts().front());
  EXPECT_TRUE(history.CheckInvariants());
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(RowsOnItemForm, RowsHiddenByAFilterAreNeverFound) {
  form->TakeFilter(1, "P%", FALSE);
  ASSERT_EQ((std::vector<std::string>{"P001", "P002"}), Shown());
  EXPECT_EQ(5, form->FindRow(-1, 1, 1, "%0%"));
  EXPECT_EQ(6, form->FindRow(5, 1, 1, NULL));  // the stored pattern
  EXPECT_EQ(5, form->FindRow(6, 1, 1, NULL));
  EXPECT_EQ(-1, form->FindRow(-1, 1, 1, "M001"));
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(RowsOnItemForm, FilterDialogNeedsATextClearsAndKeepsEarlierHiddenRows) {
  CPromptScript prompts(IDOK);
  // A column without a text: the message, and the dialog stays; "（フィルタ解除）" with an empty
  // text closes and shows every row.
  form->TakeFilter(2, "G2", FALSE);
  ASSERT_EQ((std::vector<std::string>{"I001", "I002", "P001", "P002"}), Shown());
  RunDialog(QVCMD_FILTER, "フィルター", prompts, [&](HWND h) {
    EXPECT_EQ(2, static_cast<int>(::SendDlgItemMessageA(h, IDC_QV_ROWS_COLUMN, CB_GETCURSEL, 0, 0)));
    char sz[64] = {0};
    ::SendDlgItemMessageA(h, IDC_QV_ROWS_COLUMN, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(sz));
    EXPECT_STREQ("（フィルタ解除）", sz);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, IDC_QV_FILTER_KEEP)));
    SetCombo(h, IDC_QV_ROWS_COLUMN, 1);
    ::SetDlgItemTextA(h, IDC_QV_ROWS_TEXT, "");
    ClickDialogButton(h, IDOK);
    EXPECT_TRUE(::IsWindowVisible(h));
    SetCombo(h, IDC_QV_ROWS_COLUMN, 0);
    ClickDialogButton(h, IDOK);
  });
  EXPECT_EQ((std::vector<std::string>{"フィルタ|フィルタデータが指定されていません。"}), Boxes(prompts));
  EXPECT_EQ(0, form->FilterColumn());
  EXPECT_EQ(7u, Shown().size());
  CheckUndoEmpty();

  // With the check box, an earlier filter's hidden rows stay hidden; without it they return.
  const struct {
    int col;
    const char* text;
    int keep;
    std::vector<std::string> shown;
  } runs[] = {
      {2, "G2", 0, {"I001", "I002", "P001", "P002"}},
      {3, "%", 1, {"I001", "I002", "P001", "P002"}},
      {3, "部品%", 1, {"I001", "I002"}},
      {3, "%", 0, {"M001", "M002", "I001", "I002", "P001", "P002", "X001"}},
      {1, "%0%2", 0, {"M002", "I002", "P002"}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.text);
    CPromptScript p(IDOK);
    RunDialog(QVCMD_FILTER, "フィルター", p, [&](HWND h) {
      SetCombo(h, IDC_QV_ROWS_COLUMN, run.col);
      ::SetDlgItemTextA(h, IDC_QV_ROWS_TEXT, run.text);
      ::SendDlgItemMessageA(h, IDC_QV_FILTER_KEEP, BM_SETCHECK, run.keep ? BST_CHECKED : BST_UNCHECKED, 0);
      ClickDialogButton(h, IDOK);
    });
    EXPECT_EQ(run.shown, Shown());
    EXPECT_EQ(run.col, form->FilterColumn());
    EXPECT_EQ(CString(run.text), form->FilterText());
    EXPECT_TRUE(Model().IsLayoutChanged());
    CheckUndoEmpty();
  }
  EXPECT_EQ(CString("%0%2"), QVRowDialogsOf(0).filter.m_history.Texts().front());
  EXPECT_TRUE(form->CheckInvariants());
}

TEST_F(RowsOnItemForm, SortDialogPacksItsKeysAndTheSortIsNumericAndStable) {
  CPromptScript prompts(IDOK);
  RunDialog(QVCMD_SORT, "ソート", prompts, [&](HWND h) {
    SetCombo(h, IDC_QV_SORT_KEY1, 0);
    SetCombo(h, IDC_QV_SORT_KEY2, 4);
    ::CheckRadioButton(h, IDC_QV_SORT_ASC2, IDC_QV_SORT_DESC2, IDC_QV_SORT_DESC2);
    SetCombo(h, IDC_QV_SORT_KEY3, 2);
    ClickDialogButton(h, IDOK);
  });
  int cols[3], orders[3];
  form->GetSortKeys(cols, orders);
  EXPECT_EQ(4, cols[0]);
  EXPECT_EQ(1, orders[0]);
  EXPECT_EQ(2, cols[1]);
  EXPECT_EQ(0, orders[1]);
  EXPECT_EQ(0, cols[2]);
  CheckUndoEmpty();
  EXPECT_TRUE(Model().IsLayoutChanged());

  // The priority column holds -1 .. 100: a numeric order; then by group, equal keys keep
  // the order they had.
  const struct {
    int cols[3];
    int orders[3];
    std::vector<std::string> codes;
  } sorts[] = {
      {{5, 0, 0}, {0, 0, 0}, {"I002", "X001", "P001", "P002", "I001", "M002", "M001"}},
      {{2, 0, 0}, {0, 0, 0}, {"X001", "M002", "M001", "I002", "P001", "P002", "I001"}},
      {{2, 5, 0}, {1, 1, 0}, {"I001", "P002", "P001", "I002", "M001", "M002", "X001"}},
  };
  for (const auto& s : sorts) {
    form->TakeSort(s.cols, s.orders);
    EXPECT_EQ(s.codes, Shown());
  }
  // Under a filter only the kept rows show, in the sorted order.
  form->TakeFilter(2, "G2", FALSE);
  const int byPriority[3] = {5, 0, 0}, desc[3] = {1, 0, 0};
  form->TakeSort(byPriority, desc);
  EXPECT_EQ((std::vector<std::string>{"I001", "P002", "P001", "I002"}), Shown());
  // "リセット" drops the keys; the editable form keeps its present order.
  CPromptScript reset(IDOK);
  RunDialog(QVCMD_SORT, "ソート", reset, [&](HWND h) { ClickDialogButton(h, IDC_QV_SORT_RESET); });
  form->GetSortKeys(cols, orders);
  EXPECT_EQ(0, cols[0]);
  EXPECT_EQ((std::vector<std::string>{"I001", "P002", "P001", "I002"}), Shown());
  EXPECT_TRUE(form->CheckInvariants());
}

// The search dialog as it shows after a search: the column, the text with its history, the
// direction and the buttons.
TEST_F(RowsOnItemForm, PictureOfTheSearchDialog) {
  CPromptScript prompts(IDOK);
  QvImage shot;
  RunDialog(QVCMD_SEARCH, "検索", prompts, [&](HWND h) {
    SetCombo(h, IDC_QV_ROWS_COLUMN, 0);
    ::SetDlgItemTextA(h, IDC_QV_ROWS_TEXT, "P%");
    SetCombo(h, IDC_QV_SEARCH_DIRECTION, 1);
    ClickDialogButton(h, IDC_QV_SEARCH_TOP);
    ::UpdateWindow(h);
    QvDrawWindow(h, shot, true);  // the client area: the caption's activation colour depends on the desktop
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_TRUE(QvMatchesGolden(shot, QvWindowsPath(std::string(QV_FORMS_GOLDEN) + "/dlg-search.bmp"), 8, 200));
}

// ---- jumps into and out of the form ----------------------------------------------------------

TEST_F(RowsOnItemForm, LocateSelectsTheRowOfTheKeyAndTheKeyIsTheOneSelectedCell) {
  const struct {
    const char* column;
    const char* key;
    DWORD row;
    DWORD col;
  } cases[] = {
      {"品目ｺｰﾄﾞ", "P001", 5, 1}, {"品目ｺｰﾄﾞ", "X001", 7, 1}, {"品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ", "G2", 3, 2},
      {"品目ｺｰﾄﾞ", "NONE", 0, 0}, {"no such column", "P001", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.key);
    grid->SetSelection(NULL);
    QVJumpKey key;
    key.strColumn = c.column;
    key.strKey = c.key;
    EXPECT_EQ(c.row != 0, form->Locate(key) != FALSE);
    if (c.row == 0) {
      for (DWORD r = 1; r <= grid->GetRowCount(); ++r) EXPECT_FALSE(grid->GetParam()->m_SelRects.IsRowInList(r));
      continue;
    }
    DWORD r = 0, col = 0;
    ASSERT_TRUE(grid->GetCurrentCell(r, col));
    EXPECT_EQ(c.row, r);
    EXPECT_EQ(c.col, col);
    EXPECT_TRUE(grid->GetParam()->m_SelRects.IsRowInList(c.row));
    CheckUndoEmpty();
  }
  // The key a menu jump takes: the current cell's text with one cell selected, else none.
  grid->SetSelection(NULL);
  grid->SetCurrentCell(3, 1);
  EXPECT_EQ(CString("I001"), form->GetJumpKey());
  grid->SelectRange(CGXRange(3, 1, 4, 1), TRUE);
  EXPECT_EQ(CString(), form->GetJumpKey());
}

// ---- the context menu ------------------------------------------------------------------------

TEST_F(RowsOnItemForm, ContextMenuShowsJumpsForOneCellOnlyAndNothingOutsideTheSelection) {
  const std::string fixed =
      "検索...=32775\nフィルタ...=32776\nソート...=32777\n-\nレコード挿入=32772\nレコード追加=32773\nレコード削除=32774\n-\n"
      "切り取り=57635\nコピー=57634\n貼り付け=57637\n削除=32771\n全選択=33078\n";
  {
    grid->SetSelection(NULL);
    grid->SetCurrentCell(2, 1);
    QVContextMenu menu;
    ASSERT_TRUE(grid->BuildContextMenu(2, 1, menu));
    const std::string s = static_cast<LPCSTR>(QVDescribeMenu(menu.Popup()));
    EXPECT_EQ(0u, s.find(fixed));
    EXPECT_NE(std::string::npos, s.find("参照:\n"));
    EXPECT_EQ(std::string::npos, s.find("  品目:\n")) << s;  // the item form's own group
    EXPECT_NE(std::string::npos, s.find("  製品構成表:\n"));
    EXPECT_NE(std::string::npos, s.find("\nコードの変更=33195\n"));
  }
  {
    // Two cells: the fixed commands only.
    grid->SelectRange(CGXRange(2, 1, 3, 1), TRUE);
    QVContextMenu menu;
    ASSERT_TRUE(grid->BuildContextMenu(2, 1, menu));
    EXPECT_EQ(fixed, std::string(QVDescribeMenu(menu.Popup())));
  }
  {
    // A click outside the selection shows nothing.
    QVContextMenu menu;
    EXPECT_FALSE(grid->BuildContextMenu(6, 3, menu));
    EXPECT_EQ(NULL, menu.Popup());
  }
}

// The reference menu by jump kind, form identity and column text (editable forms) or list kind
// and column title (lists): lines that must be in it and lines that must not.
TEST(FormJumpMenus, EntriesFollowTheKindTheFormAndTheColumn) {
  const struct {
    const char* name;
    bool bList;
    int nKind;        // editable: the jump kind; lists: 0, worked out from the title
    int nIdentity;    // table index or list kind
    bool bUnassigned;
    const char* text; // editable: the form's text; lists: the column title
    std::vector<std::string> has;
    std::vector<std::string> lacks;
  } cases[] = {
      {"item code in the item form", false, 32929, 0, false, "", {"  製品構成表:", "    子品目ｺｰﾄﾞ=32962", "コードの変更=33195"}, {"  品目:"}},
      {"item code in the capability form", false, 32929, 6, false, "", {"  品目:", "    品目ｸﾞﾙｰﾌﾟ=32924"}, {"  品目資源能力=32945"}},
      {"item code in the structure's child column", false, 32929, 7, false, "子品目ｺｰﾄﾞ", {"    完成品目ｺｰﾄﾞ=32961"}, {"    子品目ｺｰﾄﾞ=32962"}},
      {"resource code in the set-up form", false, 32930, 17, false, "", {"  資源:", "コードの変更=33205 (grey)"}, {"  段取:", "レコード削除(関連含む)=33204 (grey)"}},
      {"resource group in the resource form", false, 32930, 3, false, "GROUP", {"レコード削除(関連含む)=33204 (grey)"}, {"コードの変更=33205 (grey)", "  資源:"}},
      {"resource code in the resource form", false, 32930, 3, false, "", {"コードの変更=33205 (grey)", "レコード削除(関連含む)=33204 (grey)"}, {}},
      {"next resource column", false, 32930, 22, false, "次資源ｺｰﾄﾞ", {"    資源ｺｰﾄﾞ=32970"}, {"    次資源ｺｰﾄﾞ=33025"}},
      {"lot code in the order form", false, 32940, 14, false, "", {"コードの変更=33206 (grey)", "レコード削除(関連含む)=33208 (grey)", "  ロットガントチャート=32949"}, {"  受注データ=32937"}},
      {"spec code in the item form", false, 32992, 0, false, "", {"  資源選択仕様:", "    仕様ｺｰﾄﾞ8=33008", "  仕様=32918", "  受注データ:"}, {"  品目:"}},
      {"selectable spec code", false, 32919, 3, false, "", {"  資源選択仕様=32919"}, {}},
      {"destination code", false, 33018, 9, false, "", {"  納付先=33018"}, {}},
      {"job code in the plan data list", true, 0, 0, false, "ｼﾞｮﾌﾞｺｰﾄﾞ", {"    親ｼﾞｮﾌﾞｺｰﾄﾞ=33036", "    子ｼﾞｮﾌﾞｺｰﾄﾞ=33037", "  資源ガントチャート=32948", "  割付資源データ=32932"}, {"    ｼﾞｮﾌﾞｺｰﾄﾞ=32936"}},
      {"parent job code in the plan data list", true, 0, 0, false, "親ｼﾞｮﾌﾞｺｰﾄﾞ", {"    ｼﾞｮﾌﾞｺｰﾄﾞ=32936"}, {"    親ｼﾞｮﾌﾞｺｰﾄﾞ=33036"}},
      {"job code in the unassigned list", true, 0, 0, true, "ｼﾞｮﾌﾞｺｰﾄﾞ", {"    ｼﾞｮﾌﾞｺｰﾄﾞ=32936", "    親ｼﾞｮﾌﾞｺｰﾄﾞ=33036", "    子ｼﾞｮﾌﾞｺｰﾄﾞ=33037", "  実績=32933"},
       {"  資源ガントチャート=32948", "  ロットガントチャート=32950", "  割付資源データ=32932", "  品目計画データ=32935", "  資源計画データ=32934", "  未割付計画ﾃﾞｰﾀ=32974"}},
      {"lot code in the lot list", true, 0, 15, false, "ﾛｯﾄｺｰﾄﾞ", {"  受注データ=32937", "  計画データ=32976"}, {"  ロットデータ=32938"}},
      {"process code in the process totals", true, 0, 6, false, "工程ｺｰﾄﾞ", {"  計画データ=32990"}, {"  工程集計ﾃﾞｰﾀ=32991"}},
      {"customer code in the delayed lots", true, 0, 4, false, "顧客ｺｰﾄﾞ", {"  顧客=33020", "  受注データ=33019"}, {"  納期遅れロット=33033"}},
      {"a column without code", true, 0, 1, false, "数量", {}, {"参照:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVContextMenu menu;
    ASSERT_TRUE(menu.LoadBase());
    if (c.bList) {
      QVAddListJumps(menu, QVListJumpKind(c.nIdentity, c.text), c.nIdentity, c.bUnassigned, c.text);
    } else {
      QVAddFormJumps(menu, c.nKind, c.text, c.nIdentity);
    }
    const std::string s = "\n" + std::string(QVDescribeMenu(menu.Popup()));
    for (const std::string& line : c.has) EXPECT_NE(std::string::npos, s.find("\n" + line + "\n")) << line << "\n" << s;
    for (const std::string& line : c.lacks) EXPECT_EQ(std::string::npos, s.find("\n" + line + "\n")) << line << "\n" << s;
  }
  // The jump kinds of the list columns.
  const struct {
    int nList;
    const char* title;
    int nKind;
  } kinds[] = {{15, "ﾛｯﾄｺｰﾄﾞ", 32941}, {0, "前段取ｺｰﾄﾞ", 33022}, {0, "品目ｺｰﾄﾞ", 32946}, {7, "後工程コード", 32988},
               {5, "ﾛｯﾄｺｰﾄﾞ", 32952}, {1, "品目ｺｰﾄﾞ", 0},     {3, "ｼﾞｮﾌﾞｺｰﾄﾞ", 32942}};
  for (const auto& k : kinds) EXPECT_EQ(k.nKind, QVListJumpKind(k.nList, k.title)) << k.title;
  // The texts of the kinds offered alone.
  EXPECT_EQ(CString("資源選択仕様"), CQJteJump::GetJumpText(32919));
  EXPECT_EQ(CString("資源"), CQJteJump::GetJumpText(32984));
  EXPECT_EQ(CString("顧客"), CQJteJump::GetJumpText(33017));
  EXPECT_EQ(CString("納付先"), CQJteJump::GetJumpText(33018));
  EXPECT_EQ(CString(), CQJteJump::GetJumpText(32923));
}

}  // namespace
