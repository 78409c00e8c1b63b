// The Parameter View as a window on the private display: the dialog bar made from template
// 167 in a frame, its panes and grid over the fixture definitions and master set, the groups
// of the view kinds, edits through the grid's cell editor, Apply, the close question and the
// reload.
#include <gtest/gtest.h>

#include <string>

#include "CParamWnd.h"
#include "CQHint.h"
#include "CVELKDoc.h"
#include "QVShell.h"
#include "GXControl.h"
#include "GXGridParam.h"
#include "ParamTestSupport.h"
#include "ParamViewFixture.h"
#include "QVGridStart.h"
#include "QvTestImage.h"
#include "WinPump.h"

namespace {

class CTestParamWnd : public CParamWnd {
public:
  COLORREF m_crAnswer = RGB(0, 128, 255);
  BOOL m_bColorOk = TRUE;
  int m_nColorAsked = 0;
  int m_nFontAsked = 0;
  LOGFONT m_lfAsked = {};
  BOOL ChooseFont(LOGFONT& lf) override {
    ++m_nFontAsked;
    m_lfAsked = lf;
    lf.lfHeight = -16;  // 12 points at 96 pixels per inch
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 0;
    strcpy(lf.lfFaceName, "Times New Roman");
    return TRUE;
  }
  BOOL ChooseColor(COLORREF crInit, COLORREF& crChosen) override {
    ++m_nColorAsked;
    crChosen = m_crAnswer;
    return m_bColorOk;
  }
};

// The views of the document record the hints they get.
class CHintView : public CView {
public:
  std::vector<std::pair<LPARAM, int>> hints;  // lHint and the hint's kind
  void OnDraw(CDC*) override {}
  void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
    CQHint* p = QVHintOf(lHint, pHint);
    hints.emplace_back(lHint, p != nullptr ? p->kind : -1);
  }
};

// A frame that is the view's shell: its document is the one the hints go to.
class CShellFrame : public CFrameWnd, public QVShell {
public:
  CVELKDoc doc;
  BOOL RunPlanning(int, QVPlanOrigin) override { return FALSE; }
  CFrameWnd* OpenView(UINT) override { return nullptr; }
  QVJumpResult JumpToView(UINT, LPCSTR) override { return QVJUMP_NONE; }
  void FindJob(UINT, LPCSTR) override {}
  void ShowInTimeView(UINT, LPCSTR, __time64_t) override {}
  BOOL ShowIn(UINT, const QVShowInWhat&) override { return FALSE; }
  BOOL NotAvailable(LPCSTR) override { return FALSE; }
  CVELKDoc* Document() override { return &doc; }
  BOOL IsExtensionContextOn() override { return FALSE; }
};

class ParamViewWndTest : public mastertest::MasterSetTest {
protected:
  static void SetUpTestSuite() { QVStartGridComponent(); }
  void SetUp() override {
    mastertest::MasterSetTest::SetUp();
    mastertest::MasterRecords r;
    r.scheduleParams = paramviewtest::Records();
    ASSERT_NO_FATAL_FAILURE(OpenMaster(r));
    ASSERT_TRUE(paramviewtest::WriteDefs(folder_, paramviewtest::kSched, paramviewtest::kGantt, paramviewtest::kGraph));
    frame_ = new CShellFrame;
    frame_->doc.m_bAutoDelete = FALSE;  // a member of the frame, never deleted on its own
    frame_->doc.AddView(&hintView_);
    ASSERT_TRUE(frame_->Create(NULL, "ParamViewTest", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    ASSERT_TRUE(view_.Create(frame_, IDD_QVP_PARAM_VIEW, 0x40001424 | WS_VISIBLE, 0x10F61, AFX_IDW_CONTROLBAR_FIRST + 32));
    view_.SetMaster(&master_, &keys_);
    ASSERT_EQ(0, view_.InitParamView(folder_.c_str()))
        << "panes " << (view_.Panes().GetSafeHwnd() != NULL) << " tree " << (view_.Tree(2).GetSafeHwnd() != NULL)
        << " frame " << (view_.GetDlgItem(IDC_QVP_GRID_FRAME) != NULL) << " grid " << (view_.Grid().GetSafeHwnd() != NULL);
    view_.MoveWindow(0, 0, 700, 500);
    frame_->ShowWindow(SW_SHOW);
    PumpUntil([] { return false; }, 50);
  }
  void TearDown() override {
    if (view_.GetSafeHwnd() != NULL) view_.DestroyWindow();
    if (frame_ != nullptr) frame_->doc.RemoveView(&hintView_);
    if (frame_ != nullptr && frame_->GetSafeHwnd() != NULL) frame_->DestroyWindow();
    mastertest::MasterSetTest::TearDown();
  }

  CQParamGrid& Grid() { return view_.Grid(); }
  int RowOf(const char* key) { return view_.Model().RowOfKey(key); }
  std::string Data(const char* key) {
    void* p = nullptr;
    if (!keys_.Lookup(QVM_SCHEDULEPARAM, key, p) || !p) return "<none>";
    return static_cast<_scheduleparam*>(p)->DATA;
  }
  // Types a text into a value cell's editor and leaves the cell, as the user does; FALSE
  // when the grid kept the cell (the check refused the text).
  BOOL Edit(const char* key, const char* text) {
    const DWORD r = static_cast<DWORD>(RowOf(key));
    Grid().SetCurrentCell(r, 2);
    CGXControl* p = Grid().GetControl(r, 2);
    if (p == nullptr) return FALSE;
    p->SetActive(TRUE);
    p->SetValue(text);
    p->SetModify(TRUE);
    return Grid().SetCurrentCell(r == 1 ? 2 : 1, 2);
  }
  std::vector<int> ShownRows() {
    std::vector<int> rows;
    for (DWORD r = 1; r <= Grid().GetRowCount(); ++r)
      if (!Grid().IsRowHidden(r)) rows.push_back(static_cast<int>(r));
    return rows;
  }

  CShellFrame* frame_ = nullptr;
  CHintView hintView_;
  CTestParamWnd view_;
};

TEST_F(ParamViewWndTest, ViewKindsOpenTheirPaneAndGroup) {
  EXPECT_EQ(static_cast<DWORD>(view_.Model().RowCount()), Grid().GetRowCount());
  view_.ShowViewParameters(2);
  EXPECT_EQ(1, view_.ActivePane());
  EXPECT_EQ(1, view_.Panes().GetActiveIndex());
  EXPECT_EQ(std::vector<int>{RowOf("GT_LOTWIDTH")}, ShownRows());
  for (int kind : {0, 13}) {
    SCOPED_TRACE(kind);
    view_.ShowViewParameters(kind);
    EXPECT_EQ(0, view_.ActivePane());
    EXPECT_TRUE(ShownRows().empty()) << "計画基点設定 holds only a group of its own";
  }
  // Keys 1, 2, 3 in a tree switch panes; the tree's selection shows its group.
  view_.OnTreeKeyUp('3');
  EXPECT_EQ(2, view_.ActivePane());
  view_.OnTreeKeyUp(VK_NUMPAD2);
  EXPECT_EQ(1, view_.ActivePane());
  EXPECT_FALSE(ShownRows().empty());
  // Layout commands never count as edits.
  EXPECT_FALSE(view_.HasPendingEdits());
}

TEST_F(ParamViewWndTest, EditsApplyAndTheCloseQuestion) {
  view_.OnTreeKeyUp('1');
  CQParamTreeCtrl& tree = view_.Tree(0);
  HTREEITEM hJob = tree.GetNextSiblingItem(tree.GetRootItem());
  ASSERT_TRUE(hJob != NULL);
  tree.SelectItem(hJob);
  view_.ShowSelectedGroup(0);
  ASSERT_FALSE(Grid().IsRowHidden(RowOf("KP_ANY")));
  {
    paramtest::Prompts prompts;
    EXPECT_FALSE(Edit("KP_COUNT", "abc"));
    // The grid shows the check's warning and keeps the cell.
    ASSERT_EQ(1u, prompts.texts.size());
    EXPECT_EQ("パラメータに誤りがあります。", prompts.texts[0]);
    EXPECT_EQ("5", std::string(view_.Model().Map().Lookup("KP_COUNT")->GetValue()));
    Grid().GetCurrentCellControl()->SetValue("5");
    Grid().ResetCurrentCell(FALSE);
  }
  EXPECT_TRUE(Edit("KP_ANY", "42"));
  EXPECT_EQ("42", std::string(view_.Model().Map().Lookup("KP_ANY")->GetValue()));
  EXPECT_TRUE(view_.HasPendingEdits());
  EXPECT_EQ("7", Data("KP_ANY"));
  // Cancel keeps the edits; No undoes every edit.
  {
    paramtest::Prompts prompts;
    prompts.answer = IDCANCEL;
    EXPECT_EQ(0, view_.ConfirmClose());
    ASSERT_EQ(1u, prompts.texts.size());
    EXPECT_EQ("パラメータが変更されています。\n保存して閉じますか？", prompts.texts[0]);
    EXPECT_TRUE(view_.HasPendingEdits());
  }
  {
    paramtest::Prompts prompts;
    prompts.answer = IDNO;
    EXPECT_EQ(1, view_.ConfirmClose());
    EXPECT_FALSE(view_.HasPendingEdits());
    EXPECT_EQ("7", std::string(view_.Model().Map().Lookup("KP_ANY")->GetValue()));
    EXPECT_EQ("7", Data("KP_ANY"));
  }
  // An edit applied writes the record, empties the undo list; Close then asks nothing.
  EXPECT_TRUE(Edit("KP_ANY", "43"));
  *master_.m_scheduleparam.m_pModified = 0;
  {
    paramtest::Prompts prompts;
    EXPECT_EQ(1, view_.Apply());
    EXPECT_TRUE(prompts.texts.empty());
  }
  EXPECT_EQ("43", Data("KP_ANY"));
  EXPECT_EQ(1, *master_.m_scheduleparam.m_pModified);
  ASSERT_EQ(1u, hintView_.hints.size()) << "one hint to the document's views";
  EXPECT_EQ(LPARAM(777), hintView_.hints[0].first);
  EXPECT_EQ(1004, hintView_.hints[0].second);
  EXPECT_FALSE(view_.HasPendingEdits());
  paramtest::Prompts prompts;
  EXPECT_EQ(1, view_.ConfirmClose());
  EXPECT_TRUE(prompts.texts.empty());
  EXPECT_TRUE(view_.Model().CheckInvariants());
}

// Yes on the close question whose Apply fails keeps the view open with its edits.
TEST_F(ParamViewWndTest, YesWithAFailingApplyKeepsTheView) {
  view_.ShowViewParameters(5);
  CQParamTreeCtrl& tree = view_.Tree(2);
  HTREEITEM hScale = tree.GetChildItem(tree.GetRootItem());
  ASSERT_TRUE(hScale != NULL);
  tree.SelectItem(hScale);
  view_.ShowSelectedGroup(2);
  ASSERT_FALSE(Grid().IsRowHidden(RowOf("GR_LSTTMSCUPUNITSEL")));
  // Positions of the unit lists count from 1: "3" is hour over a lower unit of week.
  const DWORD nUp = RowOf("GR_LSTTMSCUPUNITSEL"), nDown = RowOf("GR_LSTTMSCDOWNUNITSEL");
  Grid().SetValueRange(CGXRange(nUp, 2, nUp, 2), "3");
  view_.StoreParamCell(RowOf("GR_LSTTMSCUPUNITSEL"), 2);
  Grid().SetValueRange(CGXRange(nDown, 2, nDown, 2), "1");
  view_.StoreParamCell(RowOf("GR_LSTTMSCDOWNUNITSEL"), 2);
  ASSERT_TRUE(view_.HasPendingEdits());
  paramtest::Prompts prompts;
  prompts.answer = IDYES;
  EXPECT_EQ(0, view_.ConfirmClose());
  ASSERT_EQ(2u, prompts.texts.size());
  EXPECT_NE(std::string::npos, prompts.texts[1].find("納期評価ｸﾞﾗﾌ"));
  EXPECT_TRUE(view_.HasPendingEdits());
  EXPECT_EQ("1", Data("GR_LSTTMSCUPUNITSEL"));
  EXPECT_TRUE(hintView_.hints.empty()) << "a failed check sends no hint";
}

TEST_F(ParamViewWndTest, ReloadRebuildsTreesMapAndUndo) {
  view_.ShowViewParameters(1);
  EXPECT_TRUE(Edit("GT_RSCCOLOR", "65280"));
  ASSERT_TRUE(view_.HasPendingEdits());
  ASSERT_TRUE(paramviewtest::WriteDefs(folder_, paramviewtest::kSched,
                                       "N,資源ガントチャート\n{\nR,色,GT_RSCCOLOR,COLOR\n}\n", paramviewtest::kGraph));
  view_.ReloadParameters();
  EXPECT_FALSE(view_.HasPendingEdits());
  EXPECT_TRUE(view_.Model().Map().Lookup("GT_LOTWIDTH") == nullptr);
  EXPECT_EQ(-1, view_.FindRowByKey("GT_LOTWIDTH"));
  EXPECT_EQ(static_cast<DWORD>(view_.Model().RowCount()), Grid().GetRowCount());
  CQParamTreeCtrl& tree = view_.Tree(1);
  EXPECT_TRUE(tree.GetNextSiblingItem(tree.GetRootItem()) == NULL) << "the Gantt tree lost its second group";
  EXPECT_TRUE(view_.Model().CheckInvariants());
}

// A click on a colour cell opens the colour dialog; its answer is stored as an edit.
TEST_F(ParamViewWndTest, ColourCellTakesTheDialogsAnswer) {
  view_.ShowViewParameters(1);
  const DWORD r = static_cast<DWORD>(RowOf("GT_RSCCOLOR"));
  view_.OnValueCellClick(r, 2);
  EXPECT_EQ(1, view_.m_nColorAsked);
  EXPECT_EQ(std::to_string(RGB(0, 128, 255)), std::string(view_.Model().Map().Lookup("GT_RSCCOLOR")->GetValue()));
  view_.m_bColorOk = FALSE;
  view_.OnValueCellClick(r, 2);
  EXPECT_EQ(std::to_string(RGB(0, 128, 255)), std::string(view_.Model().Map().Lookup("GT_RSCCOLOR")->GetValue()));
}

// F6 goes from a tree to the first shown row's value cell and back; a paste that the spin
// cell cannot take is ignored.
TEST_F(ParamViewWndTest, F6AndPasteIntoASpinCell) {
  view_.OnTreeKeyUp('1');
  CQParamTreeCtrl& tree = view_.Tree(0);
  tree.SelectItem(tree.GetNextSiblingItem(tree.GetRootItem()));
  view_.ShowSelectedGroup(0);
  view_.OnTreeKeyUp(VK_F6);
  DWORD nRow = 0, nCol = 0;
  ASSERT_TRUE(Grid().GetCurrentCell(nRow, nCol));
  EXPECT_EQ(static_cast<DWORD>(RowOf("KP_JOBSEPSTR")), nRow);
  EXPECT_EQ(2u, nCol);
  view_.OnGridF6();
  EXPECT_EQ(view_.Tree(0).m_hWnd, ::GetFocus());

  auto putClipboard = [](const char* text) {
    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    strcpy(static_cast<char*>(::GlobalLock(h)), text);
    ::GlobalUnlock(h);
    ::SetClipboardData(CF_TEXT, h);
    ::CloseClipboard();
  };
  const DWORD r = static_cast<DWORD>(RowOf("KP_COUNT"));
  Grid().SetCurrentCell(r, 2);
  putClipboard("abc");
  EXPECT_FALSE(Grid().Paste());
  EXPECT_EQ("5", std::string(Grid().GetValueRowCol(r, 2)));
  EXPECT_FALSE(view_.HasPendingEdits());
  // "0" fits the spin editor; the value check then refuses it (below 1) and the cell gets
  // its value back. "12" is stored like a typed value.
  {
    putClipboard("0");
    paramtest::Prompts prompts;
    EXPECT_TRUE(Grid().Paste());
    ASSERT_EQ(1u, prompts.texts.size());
    EXPECT_EQ("パラメータに誤りがあります。", prompts.texts[0]);
    EXPECT_EQ("5", std::string(Grid().GetValueRowCol(r, 2)));
    EXPECT_EQ("5", std::string(view_.Model().Map().Lookup("KP_COUNT")->GetValue()));
  }
  putClipboard("12");
  EXPECT_TRUE(Grid().Paste());
  EXPECT_EQ("12", std::string(view_.Model().Map().Lookup("KP_COUNT")->GetValue()));
  EXPECT_TRUE(view_.HasPendingEdits());
}

// The font dialog starts from the face, size and style rows of the clicked row's font and
// hands its answer back to them; it opens only when all three rows are shown.
TEST_F(ParamViewWndTest, FontRowsTakeTheDialogsAnswer) {
  view_.ShowViewParameters(1);
  CQParamTreeCtrl& tree = view_.Tree(1);
  HTREEITEM h = tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetRootItem()));
  ASSERT_TRUE(h != NULL);
  tree.SelectItem(h);
  view_.ShowSelectedGroup(1);
  view_.OnValueCellClick(static_cast<DWORD>(RowOf("GT_FONT")), 2);
  ASSERT_EQ(1, view_.m_nFontAsked);
  EXPECT_STREQ("Arial", view_.m_lfAsked.lfFaceName);
  EXPECT_EQ(-12, view_.m_lfAsked.lfHeight) << "9 points at 96 pixels per inch";
  EXPECT_EQ("Times New Roman", std::string(view_.Model().Map().Lookup("GT_FONTNM")->GetValue()));
  EXPECT_EQ("12", std::string(view_.Model().Map().Lookup("GT_FONTSIZE")->GetValue()));
  EXPECT_EQ("2", std::string(view_.Model().Map().Lookup("GT_FONTSTYLE")->GetValue()));
  EXPECT_TRUE(view_.HasPendingEdits());
  // A font whose rows are not shown: no dialog, nothing written anywhere. Its font key,
  // "GT_NOFONT%s%n%s%d" from the definition file, only ever names rows; it is no format.
  view_.OnValueCellClick(static_cast<DWORD>(RowOf("GT_XFONT")), 2);
  EXPECT_EQ(1, view_.m_nFontAsked);
  EXPECT_TRUE(view_.Model().CheckInvariants());
}

}  // namespace

namespace {

// Pictures: the view on the Gantt pane with the lot Gantt group, and the value grid with the
// choice list of the origin selection (stored 2: "絶対日時") dropped down.
TEST_F(ParamViewWndTest, Pictures) {
  view_.ShowViewParameters(2);
  view_.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  PumpUntil([] { return false; }, 100);
  QvImage pane;
  ASSERT_TRUE(QvDrawWindow(view_.m_hWnd, pane, true));
  EXPECT_TRUE(QvMatchesGolden(pane, std::string(QV_PARAM_GOLDEN) + "/param-view-gantt.bmp", 8, 40));

  view_.OnTreeKeyUp('1');
  CQParamTreeCtrl& tree = view_.Tree(0);
  tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
  view_.ShowSelectedGroup(0);
  const DWORD r = static_cast<DWORD>(RowOf("KP_KITENSEL"));
  Grid().SetCurrentCell(r, 2);
  Grid().SetFocus();
  CRect rc = Grid().CalcRectFromRowCol(r, 2);
  // Alt+Down opens the list of the current cell's combo box.
  Grid().SendMessage(WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
  PumpUntil([] { return false; }, 300);
  CRect rcView;
  view_.GetWindowRect(&rcView);
  HDC hScreen = ::GetDC(NULL);
  QvImage dropped;
  ASSERT_TRUE(QvCaptureDC(hScreen, rcView.left, rcView.top, rcView.Width(), rcView.Height(), dropped));
  ::ReleaseDC(NULL, hScreen);
  EXPECT_TRUE(QvMatchesGolden(dropped, std::string(QV_PARAM_GOLDEN) + "/param-grid-combo.bmp", 8, 40));
  Grid().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  (void)rc;
}

}  // namespace
