// The grid as a document view: a second split pane starts where the first one is, losing
// the focus never deactivates a view while its frame's activation does, the print dialog
// replaces the view's printer only on OK, and a grid in a dialog's data exchange.
#include "GXGridTestSupport.h"
#include "GXGridView.h"
#include "GXGridWnd.h"
#include "WinPump.h"

#include <afxdlgs.h>

namespace {

// A document whose views share one parameter object, as the program's grid documents do.
class CGridTestDoc : public CDocument {
public:
  CGXGridParam m_param;
};

class CTestGridView : public CGXGridView {
  DECLARE_DYNCREATE(CTestGridView)
public:
  void OnInitialUpdate() override {
    if (auto* pDoc = dynamic_cast<CGridTestDoc*>(GetDocument())) SetParam(&pDoc->m_param, FALSE);
    CGXGridView::OnInitialUpdate();
  }
  void GetFontMetrics(CDC*, int& nWidth, int& nHeight) override {
    nWidth = 8;
    nHeight = 16;
  }
  void OnPrinterChanged() override { ++m_nPrinterChanged; }
  int m_nPrinterChanged = 0;
};
IMPLEMENT_DYNCREATE(CTestGridView, CGXGridView)

class GridViewTest : public GridCoreTest {
protected:
  void SetUp() override {
    GridCoreTest::SetUp();
    m_doc.m_bAutoDelete = FALSE;
  }
  void TearDown() override {
    if (m_pFrame != NULL) m_pFrame->DestroyWindow();
    delete m_pSplitter;
    GridCoreTest::TearDown();
  }
  // A frame with a dynamic splitter of up to two rows whose first pane is a grid view.
  CTestGridView* MakeSplitView() {
    m_pFrame = new CFrameWnd;
    EXPECT_TRUE(m_pFrame->Create(NULL, "grid view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 500)));
    CCreateContext context;
    context.m_pCurrentDoc = &m_doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestGridView);
    m_pSplitter = new CSplitterWnd;
    EXPECT_TRUE(m_pSplitter->Create(m_pFrame, 2, 1, CSize(10, 10), &context));
    m_pFrame->RecalcLayout();
    auto* pView = static_cast<CTestGridView*>(m_pSplitter->GetPane(0, 0));
    pView->OnInitialUpdate();
    m_doc.m_param.GetData()->StoreRowCount(300);
    m_doc.m_param.GetData()->StoreColCount(30);
    return pView;
  }
  CGridTestDoc m_doc;
  CFrameWnd* m_pFrame = NULL;
  CSplitterWnd* m_pSplitter = NULL;
};

TEST_F(GridViewTest, ASecondSplitPaneStartsAtTheFirstPanesTopRowAndLeftColumn) {
  CTestGridView* pFirst = MakeSplitView();
  ASSERT_TRUE(pFirst->IsInitialized());
  EXPECT_EQ(pFirst->GetScrollBarMode(SB_VERT), 12);  // the splitter's shared bars, with filling
  EXPECT_EQ(pFirst->GetScrollBarMode(SB_HORZ), 12);
  EXPECT_EQ(pFirst->GetPrintDevice(), m_doc.m_param.GetPrintDevice());  // taken, not owned
  EXPECT_FALSE(pFirst->m_bOwnsPD);
  pFirst->SetTopRow(50, GX_INVALIDATE);
  pFirst->SetLeftCol(6, GX_INVALIDATE);
  CRect rc;
  m_pSplitter->GetClientRect(&rc);
  ASSERT_TRUE(m_pSplitter->SplitRow(rc.Height() / 2));
  auto* pSecond = static_cast<CTestGridView*>(m_pSplitter->GetPane(1, 0));
  ASSERT_NE(pSecond, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return pSecond->IsInitialized(); }, 2000));
  EXPECT_EQ(pSecond->GetTopRow(), 50u);
  EXPECT_EQ(pSecond->GetLeftCol(), 6u);
  EXPECT_FALSE(pSecond->m_bFirstPaneRow);
  EXPECT_TRUE(pFirst->m_bFirstPaneRow);
  EXPECT_EQ(pSecond->m_nSplitterRow, 1);
}

TEST_F(GridViewTest, LosingTheFocusKeepsAViewActiveAndItsFrameDeactivatesIt) {
  CTestGridView* pView = MakeSplitView();
  ::SetForegroundWindow(m_pFrame->m_hWnd);
  pView->SetFocus();
  pView->ActivateGrid(TRUE);
  ASSERT_TRUE(pView->IsActiveFrame());
  m_pFrame->SetFocus();  // the focus leaves the view
  EXPECT_TRUE(pView->IsActiveFrame());
  EXPECT_FALSE(pView->m_bLockFocus);  // the lock is the handler's, for the call only
  pView->OnActivateView(FALSE, NULL, pView);
  EXPECT_FALSE(pView->IsActiveFrame());
  pView->OnActivateView(TRUE, pView, NULL);
  EXPECT_TRUE(pView->IsActiveFrame());
}

// A made-up printer: the blocks a print dialog would return.
void FakePrinter(std::vector<BYTE>& names, std::vector<BYTE>& mode, short nOrientation) {
  const char* parts[] = {"winspool", "Quorvane Test", "FILE:"};
  names.assign(sizeof(DEVNAMES), 0);
  auto* dn = reinterpret_cast<DEVNAMES*>(names.data());
  WORD* offsets[] = {&dn->wDriverOffset, &dn->wDeviceOffset, &dn->wOutputOffset};
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = (WORD)names.size();
    names.insert(names.end(), parts[i], parts[i] + strlen(parts[i]) + 1);
    dn = reinterpret_cast<DEVNAMES*>(names.data());
    offsets[0] = &dn->wDriverOffset, offsets[1] = &dn->wDeviceOffset, offsets[2] = &dn->wOutputOffset;
  }
  mode.assign(sizeof(DEVMODEA), 0);
  auto* dm = reinterpret_cast<DEVMODEA*>(mode.data());
  strcpy(reinterpret_cast<char*>(dm->dmDeviceName), "Quorvane Test");
  dm->dmSize = sizeof(DEVMODEA);
  dm->dmFields = DM_ORIENTATION;
  dm->dmOrientation = nOrientation;
}

// A print dialog in which the user turns the page to landscape and presses OK (or cancels).
class CLandscapeDialog : public CPrintDialog {
public:
  explicit CLandscapeDialog(INT_PTR nAnswer) : CPrintDialog(TRUE), m_nAnswer(nAnswer) {}
  INT_PTR DoModal() override {
    m_bHadPrinter = m_pd.hDevNames != NULL && m_pd.hDevMode != NULL;
    if (m_nAnswer != IDOK || !m_bHadPrinter) return m_nAnswer;
    const SIZE_T n = ::GlobalSize(m_pd.hDevMode);
    HGLOBAL hNew = ::GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(::GlobalLock(hNew), ::GlobalLock(m_pd.hDevMode), n);
    static_cast<DEVMODEA*>(::GlobalLock(hNew))->dmOrientation = DMORIENT_LANDSCAPE;
    ::GlobalUnlock(hNew), ::GlobalUnlock(hNew), ::GlobalUnlock(m_pd.hDevMode);
    m_pd.hDevMode = hNew;  // the application frees its old block and keeps this one
    return IDOK;
  }
  INT_PTR m_nAnswer;
  BOOL m_bHadPrinter = FALSE;
};

TEST_F(GridViewTest, ThePrintDialogReplacesTheViewsPrinterOnlyOnOk) {
  CTestGridView view;
  CGXPrintDevice device;
  std::vector<BYTE> names, mode;
  FakePrinter(names, mode, DMORIENT_PORTRAIT);
  device.SetDeviceInfo(names.data(), (DWORD)names.size(), mode.data(), (DWORD)mode.size());
  view.SetPrintDevice(&device, FALSE);
  struct { INT_PTR nAnswer; short nOrientation; int nChanged; } cases[] = {
      {IDCANCEL, DMORIENT_PORTRAIT, 0},
      {IDOK, DMORIENT_LANDSCAPE, 1},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.nAnswer);
    device.m_hPrintDC = ::CreateCompatibleDC(NULL);  // a DC made for the old blocks
    const HDC hOld = device.m_hPrintDC;
    CLandscapeDialog dlg(k.nAnswer);
    EXPECT_EQ(view.DoPrintDialog(&dlg), k.nAnswer);
    EXPECT_TRUE(dlg.m_bHadPrinter);  // the dialog started on the view's printer
    ASSERT_EQ(device.m_devMode.size(), sizeof(DEVMODEA));
    EXPECT_EQ(reinterpret_cast<const DEVMODEA*>(device.m_devMode.data())->dmOrientation, k.nOrientation);
    EXPECT_EQ(device.m_devNames, names);
    EXPECT_EQ(view.m_nPrinterChanged, k.nChanged);
    if (k.nAnswer == IDOK) {
      EXPECT_EQ(device.m_hPrintDC, (HDC)NULL);  // dropped with the old blocks
    } else {
      EXPECT_EQ(device.m_hPrintDC, hOld);
      device.ResetPrintDC();
    }
  }
  view.SetPrintDevice(NULL, FALSE);
}

TEST_F(GridViewTest, ASetupOkWithoutAnyPrinterKeepsTheDevice) {
  CTestGridView view;
  CGXPrintDevice* pDevice = new CGXPrintDevice;
  std::vector<BYTE> names, mode;
  FakePrinter(names, mode, DMORIENT_PORTRAIT);
  pDevice->SetDeviceInfo(names.data(), (DWORD)names.size(), mode.data(), (DWORD)mode.size());
  view.SetPrintDevice(pDevice, TRUE);  // owned: deleted with the view
  class CNoPrinterOk : public CPrintDialog {
  public:
    CNoPrinterOk() : CPrintDialog(TRUE) {}
    INT_PTR DoModal() override {
      m_pd.hDevNames = m_pd.hDevMode = NULL;  // a scripted OK of a dialog with no printer
      return IDOK;
    }
  } ok;
  EXPECT_EQ(view.DoPrintDialog(&ok), IDOK);
  EXPECT_EQ(pDevice->m_devNames, names);
  EXPECT_EQ(view.m_nPrinterChanged, 0);
}

// A dialog holding a grid window: saving stores the edited cell, a refused cell fails it.
class CRefusingGrid : public CGXGridWnd {
public:
  BOOL CanDeactivateCurrentCell(BOOL) override { return m_bAllow; }
  BOOL TransferCurrentCell(BOOL bSave, UINT flags, BOOL bHint) override {
    ++m_nTransfers;
    return CGXGridWnd::TransferCurrentCell(bSave, flags, bHint);
  }
  BOOL m_bAllow = TRUE;
  int m_nTransfers = 0;
};

TEST_F(GridViewTest, DataExchangeStoresTheCellOrFailsWhenItRefusesToBeLeft) {
  CGXGridWnd::EnableClass();
  CWnd host;
  host.CreateEx(0, AfxRegisterWndClass(0), "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, NULL, NULL);
  CRefusingGrid grid;
  ASSERT_TRUE(grid.CreateGridWnd(WS_VISIBLE, CRect(0, 0, 200, 150), &host, 100));
  grid.Initialize();
  CDataExchange load(&host, FALSE);
  GXDDX_Grid(&load, &grid);
  EXPECT_EQ(grid.m_nTransfers, 0);  // loading does nothing
  CDataExchange save(&host, TRUE);
  GXDDX_Grid(&save, &grid);
  EXPECT_EQ(grid.m_nTransfers, 1);
  grid.m_bAllow = FALSE;
  bool bFailed = false;
  try {
    GXDDX_Grid(&save, &grid);
  } catch (CUserException* e) {
    bFailed = true;
    e->Delete();
  }
  EXPECT_TRUE(bFailed);
  EXPECT_EQ(grid.m_nTransfers, 1);
  EXPECT_EQ(::GetFocus(), grid.m_hWnd);  // the exchange leaves the focus on the grid
  grid.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
