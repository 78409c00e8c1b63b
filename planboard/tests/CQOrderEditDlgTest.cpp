// The order and lot edit dialog: shared values of several records, the rules of writing
// (quantities, colours, codes with one and with several lots), and the real dialog opened on
// two lots of different quantity, on one lot with a preset time, and read-only.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "AfxPrompt.h"
#include "CQOrderEditDlg.h"
#include "QVDialogRes.h"
#include "QvTestImage.h"

namespace {

template <size_t N>
void OePut(char (&field)[N], const char* text) {
  memset(field, 0, N);
  const size_t n = strlen(text);
  memcpy(field, text, n < N ? n : N - 1);
}

_order OeOrder(const char* code, double qty) {
  _order o = {};
  OePut(o.LOTCODE, code);
  OePut(o.ITEMCODE, "P");
  o.QTY = qty;
  OePut(o.LOTTYPE, "F");
  OePut(o.CUSTOMERCODE, "C1");
  OePut(o.SPECCODE1, "S1");
  o.NUMSPEC1 = 5;
  o.COLOR = 0x123456;
  return o;
}

_lot OeLot(const char* code, int number, double qty) {
  _lot l = {};
  OePut(l.LOTCODE, code);
  l.LOTNUMBER = number;
  l.QTY = qty;
  OePut(l.LOTTYPE, "F");
  OePut(l.ENABLEDLOT, "Y");
  return l;
}

std::string OeItem(CWnd& dlg, UINT id) {
  CString s;
  dlg.GetDlgItemText(id, s);
  return static_cast<LPCSTR>(s);
}

}  // namespace

TEST(OrderEditValuesTest, SharedValuesAndTheRulesOfWriting) {
  _order o1 = OeOrder("O1", 10), o2 = OeOrder("O2", 20);
  _lot l1 = OeLot("O1", 1, 4), l2 = OeLot("O1", 2, 6);
  QVOrderEditShown shown;
  QVOrderEdit::CommonValues({&o1, &o2}, {&l1, &l2}, shown);
  EXPECT_FALSE(shown.lotQty.shown);
  EXPECT_FALSE(shown.lotNumber.shown);
  EXPECT_TRUE(shown.lotCode.shown);
  EXPECT_FALSE(shown.qty.shown);
  EXPECT_TRUE(shown.customer.shown);
  EXPECT_EQ(CString("C1"), shown.customer.value);

  // Colour texts: one colour however written; 0 and nonsense write nothing.
  struct ColorCase {
    const char* text;
    int want;
  } colors[] = {{"255", 255}, {"0xff", 255}, {"0377", 255}, {"0", 0x123456}, {"", 0x123456}, {"zz", 0x123456}};
  for (const ColorCase& c : colors) {
    _order o = OeOrder("O1", 10);
    QVOrderEditInput in;
    in.color = c.text;
    std::vector<_order*> orders = {&o};
    const BOOL bChanged = QVOrderEdit::ApplyToOrders(in, orders, 2);  // empty codes stay
    EXPECT_EQ(c.want, o.COLOR) << c.text;
    EXPECT_EQ(c.want != 0x123456, bChanged != FALSE) << c.text;
  }

  // Empty codes and 0 numbers: written with one lot, "no change" with several.
  for (int nLots : {1, 2}) {
    _order o = OeOrder("O1", 10);
    QVOrderEditInput in;
    in.customer = "";
    for (int i = 0; i < 8; ++i) in.spec[i] = "";
    std::vector<_order*> orders = {&o};
    QVOrderEdit::ApplyToOrders(in, orders, nLots);
    EXPECT_EQ(nLots == 1 ? "" : "C1", std::string(o.CUSTOMERCODE)) << nLots;
    EXPECT_EQ(nLots == 1 ? "" : "S1", std::string(o.SPECCODE1)) << nLots;
    EXPECT_EQ(nLots == 1 ? 0.0 : 5.0, static_cast<double>(o.NUMSPEC1)) << nLots;
  }
  // A customer code is cut to 16 characters and loses trailing blanks.
  _order o = OeOrder("O1", 10);
  QVOrderEditInput in;
  in.customer = "ABCDEFGHIJKLMNOPQRS";
  in.spec[0] = "X1   ";
  std::vector<_order*> orders = {&o};
  QVOrderEdit::ApplyToOrders(in, orders, 2);
  EXPECT_STREQ("ABCDEFGHIJKLMNOP", o.CUSTOMERCODE);
  EXPECT_STREQ("X1", o.SPECCODE1);

  // Lots: an empty quantity keeps each lot's own; a type is written by its first letter.
  QVOrderEditInput lotIn;
  lotIn.lotType = "B";
  std::vector<_lot*> lots = {&l1, &l2};
  EXPECT_TRUE(QVOrderEdit::ApplyToLots(lotIn, lots));
  EXPECT_EQ(4, l1.QTY);
  EXPECT_EQ(6, l2.QTY);
  EXPECT_STREQ("B", l2.LOTTYPE);
  EXPECT_FALSE(QVOrderEdit::ApplyToLots(lotIn, lots));  // nothing left to change
}

TEST(OrderEditDialogTest, TwoLotsOfDifferentQuantityKeepTheirOwn) {
  _order o = OeOrder("O1", 10);
  _lot l1 = OeLot("O1", 1, 4), l2 = OeLot("O1", 2, 6);
  _order* orders[] = {&o, &o};
  _lot* lots[] = {&l1, &l2};
  CQOrderEditDlg dlg(2, orders, lots);
  ASSERT_TRUE(dlg.Create(IDD_QOE_ORDEREDIT, NULL));
  CString caption;
  dlg.GetWindowText(caption);
  EXPECT_EQ("受注/ロットデータ変更  1 Order(s)/ 2 Lot(s)", std::string(caption));
  EXPECT_EQ("", OeItem(dlg, IDC_QOE_LOT_QTY));
  EXPECT_EQ("", OeItem(dlg, IDC_QOE_LOTNUMBER));
  EXPECT_EQ("O1", OeItem(dlg, IDC_QOE_LOTCODE));
  EXPECT_EQ("10", OeItem(dlg, IDC_QOE_ORD_QTY));
  EXPECT_EQ("0x123456", OeItem(dlg, IDC_QOE_COLOR));

  {  // Cancel at the question about several records keeps the dialog and the records.
    CPromptScript prompts(IDCANCEL);
    dlg.SetDlgItemText(IDC_QOE_ORD_QTY, "12");
    dlg.OnOK();
    ASSERT_EQ(1, prompts.GetCount());
    EXPECT_EQ(10, o.QTY);
    EXPECT_TRUE(dlg.GetSafeHwnd() != NULL);
  }
  {  // A quantity out of range is refused by the range check.
    CPromptScript prompts(IDOK);
    dlg.SetDlgItemText(IDC_QOE_LOT_QTY, "200000000");
    dlg.OnOK();
    EXPECT_EQ(1, prompts.GetCount());
    EXPECT_FALSE(dlg.m_bLotsChanged);
    dlg.SetDlgItemText(IDC_QOE_LOT_QTY, "");
  }
  CPromptScript prompts(IDOK);
  dlg.SetDlgItemText(IDC_QOE_COLOR, "255");
  dlg.OnOK();
  ASSERT_EQ(1, prompts.GetCount());
  CString want;
  want.LoadString(8603);
  EXPECT_EQ(want, prompts.GetText(0));
  EXPECT_EQ(4, l1.QTY);
  EXPECT_EQ(6, l2.QTY);
  EXPECT_FALSE(dlg.m_bLotsChanged);
  EXPECT_TRUE(dlg.m_bOrdersChanged);
  EXPECT_EQ(12, o.QTY);
  EXPECT_EQ(255, o.COLOR);
  if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
}

TEST(OrderEditDialogTest, PresetTimesAndReadOnly) {
  _order o = OeOrder("O1", 10);
  _lot l = OeLot("O1", 1, 4);
  l.SST = 1700000000;
  {
    CQOrderEditDlg dlg(&o, &l);
    dlg.SetDateValue(0, 1800000000);  // lot SST
    dlg.SetDateValue(1, 0);           // 0 keeps the shared value
    ASSERT_TRUE(dlg.Create(IDD_QOE_ORDEREDIT, NULL));
    const QVOrderEditInput in = dlg.ReadInput();
    EXPECT_TRUE(in.hasLotSst);
    EXPECT_EQ(1800000000, in.lotSst);
    EXPECT_FALSE(in.hasLotEst);  // the record's EST of 0 is no time: nothing to write
    EXPECT_FALSE(dlg.GetDlgItem(IDC_QOE_LOT_QTY)->GetStyle() & ES_READONLY);
    dlg.DestroyWindow();
  }
  CQOrderEditDlg dlg(&o, &l);
  dlg.m_bReadOnly = TRUE;
  ASSERT_TRUE(dlg.Create(IDD_QOE_ORDEREDIT, NULL));
  EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(IDC_QOE_COLOR_BUTTON)->IsWindowEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(IDC_QOE_LOT_QTY)->GetStyle() & ES_READONLY);
  dlg.SetDlgItemText(IDC_QOE_ORD_QTY, "99");
  dlg.OnOK();
  EXPECT_EQ(10, o.QTY);
  EXPECT_FALSE(dlg.m_bLotsChanged);
  EXPECT_FALSE(dlg.m_bOrdersChanged);
  dlg.DestroyWindow();
}

namespace {
// The colour a control's background shows near its right edge, inside the border.
COLORREF OeBackOf(CWnd& dlg, const QvImage& img, UINT id) {
  CRect r;
  dlg.GetDlgItem(id)->GetWindowRect(&r);
  dlg.ScreenToClient(&r);
  return img.ColorAt(r.right - 4, r.top + r.Height() / 2);
}
}  // namespace

TEST(OrderEditDialogTest, LotFieldsAndTheColourFieldArePainted) {
  _order o = OeOrder("O1", 10);
  _lot l = OeLot("O1", 1, 4);
  l.SST = l.LOTSTARTDATETIME = 1778050800;  // 2026/05/06 16:00:00 in Tokyo
  l.LOTENDDATETIME = 1778137200;
  o.ORDERDATETIME = 1777600000;
  const struct {
    BOOL readOnly;
    const char* golden;
  } cases[] = {{FALSE, "orderedit"}, {TRUE, nullptr}};
  for (const auto& c : cases) {
    CQOrderEditDlg dlg(&o, &l);
    dlg.m_bReadOnly = c.readOnly;
    ASSERT_TRUE(dlg.Create(IDD_QOE_ORDEREDIT, NULL));
    dlg.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    QvImage img;
    ASSERT_TRUE(QvDrawWindow(dlg.m_hWnd, img, true));
    EXPECT_EQ(RGB(0x56, 0x34, 0x12), OeBackOf(dlg, img, IDC_QOE_COLOR)) << c.readOnly;  // 0x123456 as COLORREF
    const COLORREF lotBack = OeBackOf(dlg, img, IDC_QOE_LOT_QTY);
    EXPECT_EQ(!c.readOnly, lotBack == static_cast<COLORREF>(0xFFFFDF)) << c.readOnly;
    EXPECT_NE(static_cast<COLORREF>(0xFFFFDF), OeBackOf(dlg, img, IDC_QOE_ORD_QTY)) << c.readOnly;
    if (c.golden) {
      EXPECT_TRUE(QvMatchesGolden(img, QvWindowsPath(std::string(QV_PLANBOARD_GOLDEN) + "/" + c.golden + ".bmp"), 8, 40));
    }
    dlg.DestroyWindow();
  }
}
