// The shell's small dialogs shown for real: the question before a read (155), the page
// setup (130), the apply question of the forms (164) and the lot search (175), driven by
// messages to their controls, with a golden picture of each.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "AppDialogsRes.h"
#include "CQDlgOpenSel.h"
#include "CQDlgPrnSet.h"
#include "CQSaveDataChk.h"
#include "CResSearch.h"
#include "QvTestImage.h"

namespace {

std::string DialogGolden(const char* pszName) {
  return QvWindowsPath(std::string(QV_APP_TEST_DATA) + "/" + pszName);
}

// Runs the dialog modally; once its window with that caption shows, act is called on it
// (once) from inside the modal loop.
struct DialogScript {
  // The timer callback is a plain function with no context argument, so the script and the caption
  // are kept in function-local statics. Only one script can therefore be pending at a time.
  static std::function<void(HWND)>& Act() {
    static std::function<void(HWND)> act;
    return act;
  }
  static std::string& Caption() {
    static std::string caption;
    return caption;
  }
  // Polls for a visible top-level window of the standard dialog class with the awaited caption. A
  // tick that finds none simply returns and leaves the timer running for the next try.
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hDlg = FindWindowA("#32770", Caption().c_str());
    if (!hDlg || !IsWindowVisible(hDlg)) return;
    // The timer ends before the script runs, because the script may dispatch messages and a
    // further tick would then start it a second time.
    KillTimer(NULL, id);
    // Paints what is still pending, so the script meets a completely drawn dialog.
    UpdateWindow(hDlg);
    Act()(hDlg);
  }
  // doModal blocks until the dialog closes, and its own message loop delivers the timer ticks that
  // start act. The script must therefore end the dialog itself, or this call never returns. The
  // result is whatever doModal gave.
  static INT_PTR Run(const char* pszCaption, const std::function<INT_PTR()>& doModal, std::function<void(HWND)> act) {
    Caption() = pszCaption;
    Act() = std::move(act);
    const UINT_PTR timer = SetTimer(NULL, 0, 30, &OnTimer);
    const INT_PTR n = doModal();
    // Covers a doModal that returned before the dialog was ever found; otherwise the callback has
    // already ended the timer.
    KillTimer(NULL, timer);
    return n;
  }
};

// The picture of a dialog with its caption drawn inactive: whether the dialog has become the
// active window by then depends on what the process showed before (the first window of a
// process starts inactive under the virtual desktop), not on the dialog.
void DrawDialog(HWND hDlg, QvImage& picture) {
  const bool active = GetForegroundWindow() == hDlg;
  // Redraws the caption as inactive without changing which window is active; the state is put back
  // below only if the dialog was in the foreground.
  SendMessageA(hDlg, WM_NCACTIVATE, FALSE, 0);
  QvDrawWindow(hDlg, picture);
  if (active) SendMessageA(hDlg, WM_NCACTIVATE, TRUE, 0);
}

// The click is sent, not posted, so the dialog has handled it when this returns and the next line
// can check the effect.
void DialogClick(HWND hDlg, int nId) { SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0); }

std::string DialogText(HWND hDlg, int nId) {
  char sz[512] = {};
  GetDlgItemTextA(hDlg, nId, sz, sizeof(sz));
  return sz;
}

// Logs each search as text and direction in one string, so a single comparison checks the number,
// order and direction of the calls.
class FakeSearchView : public CQSearchTarget {
public:
  void SearchNext(LPCSTR pszText, BOOL bUp) override {
    calls += std::string(pszText) + (bUp ? "/up;" : "/down;");
  }
  std::string calls;
};

}  // namespace

TEST(ShellDialogs, TheReadQuestionStartsUncheckedAndReportsTheCheckBox) {
  CQDlgOpenSel dlg;
  // Set beforehand to show that an earlier answer does not tick the box: it must open unchecked,
  // and the 1 expected afterwards comes from the click.
  dlg.readAll = 1;
  QvImage picture;
  INT_PTR n = DialogScript::Run("更新確認", [&] { return dlg.DoModal(); }, [&](HWND h) {
    EXPECT_EQ(BST_UNCHECKED, static_cast<int>(IsDlgButtonChecked(h, IDC_OPENSEL_READALL)));
    DrawDialog(h, picture);
    DialogClick(h, IDC_OPENSEL_READALL);
    DialogClick(h, IDOK);
  });
  EXPECT_EQ(IDOK, n);
  EXPECT_EQ(1, dlg.readAll);
  EXPECT_TRUE(QvMatchesGolden(picture, DialogGolden("open_sel_155.bmp")));
  n = DialogScript::Run("更新確認", [&] { return dlg.DoModal(); }, [&](HWND h) { DialogClick(h, IDCANCEL); });
  EXPECT_EQ(IDCANCEL, n) << "いいえ";
}

TEST(ShellDialogs, PageSetupZoomSpinAndTypedValue) {
  struct Zoom {
    double factor;
    int percent;
  } const zooms[] = {{0.03, 5}, {10.0, 995}, {1.23, 120}, {1.0, 100}, {0.0, 5}, {-3.0, 5}, {1e300, 995}};
  // The percentage goes down to a multiple of five and stays within 5 to 995: 1.23 gives 123 and
  // then 120, 0.03 gives 3 and then 5, 10.0 gives 1000 and then 995.
  for (const Zoom& z : zooms) EXPECT_EQ(z.percent, CQDlgPrnSet::ZoomPercentOf(z.factor)) << z.factor;
  struct Spin {
    int current, wanted, result;
  } const spins[] = {{100, 101, 105}, {100, 99, 95}, {100, 110, 110}, {5, 4, 5}, {995, 996, 995}};
  // One unit up or down from 100 lands on the next multiple of five, 105 or 95, while a wanted 110
  // is kept. At the ends 5 and 995 the value stays put.
  for (const Spin& s : spins) EXPECT_EQ(s.result, CQDlgPrnSet::SpinStep(s.current, s.wanted)) << s.wanted;

  const CString texts[6] = {"左ヘッダー", "&D", "", "", "&P / &N", "右"};
  const double margins[4] = {20.9, 20.0, 10.0, 10.5};
  CQDlgPrnSet dlg;
  dlg.Fill(1.0, texts, 1, margins);
  EXPECT_EQ(20, dlg.margins[0]) << "millimetres are truncated";
  QvImage picture;
  std::string shownAfterSpin;
  INT_PTR n = DialogScript::Run("ページ設定", [&] { return dlg.DoModal(); }, [&](HWND h) {
    EXPECT_EQ("100", DialogText(h, IDC_PRNSET_ZOOM));
    DrawDialog(h, picture);
    // A click on the spin's upper arrow.
    HWND hSpin = GetDlgItem(h, IDC_PRNSET_SPIN);
    RECT rc;
    GetClientRect(hSpin, &rc);
    // Halfway across and two pixels from the top, which lies in the upper arrow.
    const LPARAM at = MAKELPARAM(rc.right / 2, 2);
    SendMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The release ends the control's mouse capture and auto-repeat, so the click counts as one
    // step.
    SendMessageA(hSpin, WM_LBUTTONUP, 0, at);
    // Read now, because the next line overwrites the field.
    shownAfterSpin = DialogText(h, IDC_PRNSET_ZOOM);
    // 101 is no multiple of five, so it shows that a typed value is not rounded as a spin step is.
    SetDlgItemTextA(h, IDC_PRNSET_ZOOM, "101");
    // The control ids run in the order of the texts, so the offset 2 is the field that comes back
    // as texts[2].
    SetDlgItemTextA(h, IDC_PRNSET_HEADER_L + 2, "新しい右");
    DialogClick(h, IDOK);
  });
  EXPECT_EQ(IDOK, n);
  EXPECT_EQ("105", shownAfterSpin) << "spin up from 100";
  EXPECT_EQ(101, dlg.zoomPercent) << "the typed value as it stands";
  EXPECT_DOUBLE_EQ(1.01, dlg.GetZoomFactor());
  EXPECT_EQ(CString("新しい右"), dlg.texts[2]);
  EXPECT_EQ(1, dlg.colourPrinting);
  EXPECT_TRUE(QvMatchesGolden(picture, DialogGolden("page_setup_130.bmp")));
}

TEST(ShellDialogs, TheApplyQuestionAnswersByButton) {
  const struct {
    int id;
    int result;
  } buttons[] = {{IDC_SAVECHK_ALLYES, 0}, {IDC_SAVECHK_YES, 1}, {IDC_SAVECHK_NO, 2}, {IDC_SAVECHK_ALLNO, 3}, {IDCANCEL, 2}};
  QvImage picture;
  for (const auto& b : buttons) {
    CQSaveDataChk dlg("品目");
    const INT_PTR n = DialogScript::Run("警告", [&] { return dlg.DoModal(); }, [&](HWND h) {
      EXPECT_EQ("品目", DialogText(h, IDC_SAVECHK_NAME));
      // The dialog looks the same in each round, so one picture from the first is enough.
      if (b.id == IDC_SAVECHK_ALLYES) DrawDialog(h, picture);
      if (b.id == IDCANCEL) {
        // Sends the cancel command directly, as Escape does; it must give the same result 2 as the
        // No button.
        SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
      } else {
        DialogClick(h, b.id);
      }
    });
    EXPECT_EQ(b.result, n) << b.id;
  }
  EXPECT_TRUE(QvMatchesGolden(picture, DialogGolden("apply_question_164.bmp")));
  // The 255 single-byte letters put the first double-byte character at offset 255, so a plain cut
  // at 256 bytes would keep only half of it.
  const std::string longName = std::string(255, 'a') + "品目";
  CQSaveDataChk cut(longName.c_str());
  EXPECT_EQ(255, cut.name.GetLength()) << "cut before the double-byte character that does not fit";
}

TEST(ShellDialogs, TheLotSearchAsksItsViewAndStaysOpen) {
  FakeSearchView view;
  CResSearch dlg;
  QvImage picture;
  // The direction argument 1 preselects the upward search, and the lot text fills the field before
  // the dialog shows.
  INT_PTR n = DialogScript::Run("ロット検索", [&] { return dlg.DoModalForResGantt(&view, 1, "LOT-1"); }, [&](HWND h) {
    EXPECT_EQ("LOT-1", DialogText(h, IDC_RESSEARCH_TEXT));
    EXPECT_EQ(BST_CHECKED, static_cast<int>(IsDlgButtonChecked(h, IDC_RESSEARCH_UP)));
    EXPECT_EQ(GetDlgItem(h, IDC_RESSEARCH_TEXT), GetFocus());
    DrawDialog(h, picture);
    DialogClick(h, IDC_RESSEARCH_NEXT);
    EXPECT_TRUE(IsWindow(h)) << "the dialog stays open";
    SetDlgItemTextA(h, IDC_RESSEARCH_TEXT, "ロットB");
    DialogClick(h, IDC_RESSEARCH_DOWN);
    DialogClick(h, IDC_RESSEARCH_NEXT);
    DialogClick(h, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, n);
  EXPECT_EQ("LOT-1/up;ロットB/down;", view.calls);
  EXPECT_TRUE(QvMatchesGolden(picture, DialogGolden("lot_search_175.bmp")));
  // Emptied so that the last comparison sees only the calls of the second dialog.
  view.calls.clear();
  CResSearch lot;
  // This form hides the direction choice, so the argument 0 alone decides, and the search goes
  // down.
  n = DialogScript::Run("ロット検索", [&] { return lot.DoModalForLotGantt(&view, 0, "X"); }, [&](HWND h) {
    for (int id : {IDC_RESSEARCH_GROUP, IDC_RESSEARCH_UP, IDC_RESSEARCH_DOWN})
      EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, id))) << id;
    DialogClick(h, IDC_RESSEARCH_NEXT);
    DialogClick(h, IDCANCEL);
  });
  EXPECT_EQ("X/down;", view.calls);
}
