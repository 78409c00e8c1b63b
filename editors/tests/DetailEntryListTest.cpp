// The detailed-calendar entry list over the month model: the selected days' records, an
// addition for three resources through the entry dialog, a failed growth kept in the entry
// dialog, removal of chosen rows, the cut of over-long texts and the list's picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxDateText.h"
#include "CQDetailCalModel.h"
#include "CQDlgMultiDetail.h"
#include "CalendarTestSupport.h"
#include "QVCalendarRes.h"
#include "QvTestImage.h"
#include "WinModalScript.h"

namespace detaillist {

using caltest::BoxRecord;
using caltest::BoxTexts;

_optioncalendar Detail(const char* res, __time64_t start, __time64_t end, const char* comment = "") {
  _optioncalendar r = {};
  storetest::SetText(r.RESCODE, res);
  storetest::SetText(r.COMMENTS, comment);
  r.STARTDATETIME = start;
  r.ENDDATETIME = end;
  r.QTY = 1;
  return r;
}

const char kListCaption[] = "詳細カレンダー設定";

class DetailEntryList : public caltest::CalendarTest {
protected:
  void Open(const std::vector<_optioncalendar>& details) {
    mastertest::MasterRecords r;
    r.resources = {mastertest::Resource("R1"), mastertest::Resource("R2"), mastertest::Resource("R3")};
    r.optionCalendars = details;
    ASSERT_NO_FATAL_FAILURE(OpenWritable(r));
    model_.m_pMaster = &master_;
    model_.m_pKeys = &keys_;
    model_.FillEntries("");
    model_.LayoutMonth(AfxLocalTime64(2009, 5, 1));
  }

  void Choose(const std::vector<BOOL>& resources, int nFromDay, int nToDay) {
    model_.ApplyPaneSelection(TRUE, resources, FALSE);
    model_.AttachEntries();
    model_.SelectRange(Cell(nFromDay), Cell(nToDay));
  }

  int Cell(int nDay) const {
    for (int i = 0; i < CQDetailCalModel::CELLS; ++i)
      if (model_.m_cells[i].bHasDay && model_.m_cells[i].tDate == AfxLocalTime64(2009, 5, nDay)) return i;
    return -1;
  }

  // The codes of the list's rows, in order.
  static std::vector<std::string> Rows(const CQDlgMultiDetail& dlg) {
    std::vector<std::string> rows;
    for (const _optioncalendar* p : dlg.m_list.m_entries) rows.push_back(QVFieldString(p->RESCODE) + "/" + QVFieldString(p->COMMENTS));
    return rows;
  }

  std::vector<std::string> TableCodes() const {
    std::vector<std::string> codes;
    for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i) codes.push_back(QVFieldString(master_.m_optioncalendar.GetAt(i)->RESCODE));
    return codes;
  }

  CQDetailCalModel model_;
};

// The selected days' records, each once although it spans several of them; Edit and Delete
// enabled with rows, Add while the choice is not the undefined entry.
TEST_F(DetailEntryList, ListsTheSelectedDaysRecordsOnce) {
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", AfxLocalTime64(2009, 5, 10), AfxLocalTime64(2009, 5, 13), "span"),
                                Detail("R2", AfxLocalTime64(2009, 5, 11), AfxLocalTime64(2009, 5, 12), "one"),
                                Detail("R3", AfxLocalTime64(2009, 5, 11), AfxLocalTime64(2009, 5, 12), "other")}));
  Choose({TRUE, TRUE}, 10, 12);
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgMultiDetail dlg(&model_);
  BOOL bEdit = FALSE, bDelete = FALSE, bAdd = FALSE;
  RunModalScript(kListCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
    bEdit = IsWindowEnabled(GetDlgItem(h, IDC_QV_MULTI_EDIT));
    bDelete = IsWindowEnabled(GetDlgItem(h, IDC_QV_MULTI_DELETE));
    bAdd = IsWindowEnabled(GetDlgItem(h, IDC_QV_MULTI_ADD));
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{"R1/span", "R2/one"}), Rows(dlg));
  EXPECT_EQ(AfxLocalTime64(2009, 5, 10), dlg.m_tFirstDay);
  EXPECT_EQ(AfxLocalTime64(2009, 5, 12), dlg.m_tLastDay);
  EXPECT_TRUE(bEdit && bDelete && bAdd);
}

// Add is enabled for a choice of one, several or every entry, and disabled with nothing
// chosen (there is no code to write an entry for) and for the undefined-resource entry.
TEST_F(DetailEntryList, AddNeedsAChoice) {
  ASSERT_NO_FATAL_FAILURE(Open({Detail("GONE", AfxLocalTime64(2009, 5, 3), AfxLocalTime64(2009, 5, 4))}));
  model_.UpdateUndefinedEntry(FALSE);
  const struct {
    const char* name;
    std::vector<BOOL> resources;
    BOOL root;
    BOOL add;
  } cases[] = {{"nothing", {}, FALSE, FALSE},
               {"one", {TRUE}, FALSE, TRUE},
               {"two", {TRUE, TRUE}, FALSE, TRUE},
               {"every resource", {}, TRUE, TRUE},
               {"undefined", {FALSE, FALSE, FALSE, TRUE}, FALSE, FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model_.FillEntries("");
    model_.UpdateUndefinedEntry(FALSE);
    if (!c.resources.empty() || c.root) model_.ApplyPaneSelection(TRUE, c.resources, c.root);
    model_.AttachEntries();
    model_.SelectRange(Cell(3), Cell(3));
    CPromptScript prompts(IDCANCEL);  // the entry dialog, when it opens, is cancelled
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgMultiDetail dlg(&model_);
    BOOL bAdd = !c.add;
    RunModalScript(kListCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
      bAdd = IsWindowEnabled(GetDlgItem(h, IDC_QV_MULTI_ADD));
      dlg.OnAdd();  // a disabled Add opens nothing even when asked
      ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ(c.add, bAdd);
    EXPECT_EQ(c.add ? 2 : 1, prompts.GetCount()) << "the list, and the entry dialog when Add may open it";
    EXPECT_EQ(1, master_.m_optioncalendar.GetCount());
  }
}

// Add with three resources chosen: the entry dialog opens on the selected days, one OK writes
// three records.
TEST_F(DetailEntryList, AddingForThreeResources) {
  ASSERT_NO_FATAL_FAILURE(Open({}));
  Choose({TRUE, TRUE, TRUE}, 1, 2);
  CPromptScript prompts(IDOK);
  for (int i = 0; i < 3; ++i) prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgMultiDetail dlg(&model_);
  RunModalScript(kListCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
    {
      RunModalScript("詳細カレンダー設定 : [複数選択(R1)]", [&]() -> INT_PTR {
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_QV_MULTI_ADD, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_QV_MULTI_ADD));
        return 0;
      }, [&](HWND hSet) {
        SetDlgItemTextA(hSet, IDC_QV_DETAIL_QTY, "2");
        ClickDialogButton(hSet, IDOK);
        if (IsWindowVisible(hSet)) ClickDialogButton(hSet, IDCANCEL);
      });
    }
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_EQ((std::vector<std::string>{"R1", "R2", "R3"}), TableCodes());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AfxLocalTime64(2009, 5, 1), master_.m_optioncalendar.GetAt(i)->STARTDATETIME);
    EXPECT_DOUBLE_EQ(2, master_.m_optioncalendar.GetAt(i)->QTY);
  }
  EXPECT_TRUE(BoxTexts(prompts).empty());
  EXPECT_EQ(3u, dlg.m_list.m_entries.size()) << "the list is refilled after the addition";
}

// A table that cannot grow: the store's error text is shown over the entry dialog, which
// stays open; nothing is written.
TEST_F(DetailEntryList, AFailedGrowthKeepsTheEntryDialogOpen) {
  ASSERT_NO_FATAL_FAILURE(Open({}));
  FillToCapacity(master_.m_optioncalendar, Detail("R3", AfxLocalTime64(2009, 4, 1), AfxLocalTime64(2009, 4, 2)));
  const int nBefore = master_.m_optioncalendar.GetCount();
  Choose({TRUE}, 5, 6);
  FailNextGrowth();
  CPromptScript prompts(IDOK);
  for (int i = 0; i < 2; ++i) prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgMultiDetail dlg(&model_);
  bool bStillOpen = false;
  RunModalScript(kListCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
    RunModalScript("詳細カレンダー設定 : [R1]", [&]() -> INT_PTR {
      SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_QV_MULTI_ADD, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_QV_MULTI_ADD));
      return 0;
    }, [&](HWND hSet) {
      ClickDialogButton(hSet, IDOK);
      bStillOpen = IsWindowVisible(hSet) != FALSE;
      if (bStillOpen) ClickDialogButton(hSet, IDCANCEL);
    });
    ClickDialogButton(h, IDCANCEL);
  });
  EXPECT_TRUE(bStillOpen);
  const std::vector<std::string> boxes = BoxTexts(prompts);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find("Creation of temporary file[")) << boxes[0];
  EXPECT_STREQ("詳細カレンダー設定", BoxRecord(prompts, 0).strCaption);
  EXPECT_EQ(nBefore, master_.m_optioncalendar.GetCount());
}

// Rows whose records sit at table indexes 5 and 3, chosen together and deleted: exactly those
// two records go. Read-only, Delete is disabled and removes nothing.
TEST_F(DetailEntryList, DeletingChosenRows) {
  std::vector<_optioncalendar> details;
  for (int i = 0; i < 7; ++i)
    details.push_back(Detail("R1", AfxLocalTime64(2009, 5, 1 + i), AfxLocalTime64(2009, 5, 2 + i), std::to_string(i).c_str()));
  ASSERT_NO_FATAL_FAILURE(Open(details));
  Choose({TRUE}, 1, 7);
  for (BOOL bWritable : {FALSE, TRUE}) {
    SCOPED_TRACE(bWritable ? "writable" : "read-only");
    SetWritable(bWritable);
    CPromptScript prompts(IDOK);
    prompts.Answer(AFX_PROMPT_DEFAULT);
    CQDlgMultiDetail dlg(&model_);
    BOOL bDelete = TRUE;
    RunModalScript(kListCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
      bDelete = IsWindowEnabled(GetDlgItem(h, IDC_QV_MULTI_DELETE));
      dlg.m_list.m_selection = {5, 3};
      dlg.OnDelete();
      ClickDialogButton(h, IDCANCEL);
    });
    EXPECT_EQ(bWritable, bDelete);
    if (!bWritable) {
      EXPECT_EQ(7, master_.m_optioncalendar.GetCount());
      EXPECT_EQ(0, prompts.GetCount() - 1) << "no question while read-only";
      continue;
    }
    EXPECT_EQ(std::vector<std::string>{"該当データを削除しますか？"}, BoxTexts(prompts));
    std::vector<std::string> comments;
    for (int i = 0; i < master_.m_optioncalendar.GetCount(); ++i) comments.push_back(QVFieldString(master_.m_optioncalendar.GetAt(i)->COMMENTS));
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "4", "6"}), comments);
    EXPECT_EQ(5u, dlg.m_list.m_entries.size());
  }
}

// A text too wide for its column is cut at a character boundary and ends in "..."; a text
// that fits is kept.
TEST(DetailTruncateText, CutsWholeCharacters) {
  HDC hScreen = GetDC(NULL);
  CDC dc;
  dc.Attach(CreateCompatibleDC(hScreen));
  ReleaseDC(NULL, hScreen);
  CFont font;
  font.CreatePointFont(90, "ＭＳ Ｐゴシック");
  CFont* pOld = dc.SelectObject(&font);
  const std::string kanji = "資源資源資源資源資源資源資源資源";
  const int nFull = dc.GetTextExtent(kanji.c_str(), static_cast<int>(kanji.size())).cx;
  for (int nWidth : {nFull + 12, nFull / 2, nFull / 3 + 1, 20, 0}) {
    SCOPED_TRACE(nWidth);
    const CString s = QVTruncateText(&dc, kanji.c_str(), nWidth, 12);
    if (nWidth >= nFull + 12) {
      EXPECT_EQ(kanji, std::string(s));
      continue;
    }
    ASSERT_GE(s.GetLength(), 3);
    EXPECT_EQ("...", std::string(s.Right(3)));
    const std::string head(s.Left(s.GetLength() - 3));
    EXPECT_EQ(0u, head.size() % 2) << "no half of a double-byte character";
    EXPECT_EQ(0u, kanji.find(head));
  }
  dc.SelectObject(pOld);
  DeleteDC(dc.Detach());
}

// The list of two records of a day, the first chosen: the picture as the planner sees it.
TEST_F(DetailEntryList, Picture) {
  ASSERT_NO_FATAL_FAILURE(Open({Detail("R1", AfxLocalTime64(2009, 5, 10, 8, 0, 0), AfxLocalTime64(2009, 5, 10, 17, 0, 0), "保守"),
                                Detail("R2", AfxLocalTime64(2009, 5, 10), AfxLocalTime64(2009, 5, 11), "休日")}));
  Choose({TRUE, TRUE}, 10, 10);
  CPromptScript prompts(IDOK);
  prompts.Answer(AFX_PROMPT_DEFAULT);
  CQDlgMultiDetail dlg(&model_);
  QvImage img;
  bool bDrawn = false;
  RunModalScript(kListCaption, [&] { return dlg.DoModal(); }, [&](HWND h) {
    UpdateWindow(h);
    bDrawn = QvDrawWindow(h, img, true);
    ClickDialogButton(h, IDCANCEL);
  });
  ASSERT_TRUE(bDrawn);
  EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_EDITORS_GOLDEN) + "/detail_list.bmp"), 8, 60));
}

}  // namespace detaillist
