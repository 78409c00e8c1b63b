// CQOrderEditValues.cpp - the shared values of the order and lot edit dialog and the writing
// of the planner's changes into the records (see CQOrderEditDlg.h).
#include "CQOrderEditDlg.h"

#include <stddef.h>
#include <stdlib.h>

#include "QVFieldText.h"

namespace {

#define QOE_TEXT(field) QVFieldString<CString>(field)

// The text cut to nMax characters with trailing blanks removed.
CString OrderEditCode(const CString& str, int nMax) {
  // Cutting comes before trimming, because the cut can itself leave a blank at the end: "ABCDEFG
  // XY" cut to 8 is "ABCDEFG " and ends as "ABCDEFG".
  CString s = str.Left(nMax);
  s.TrimRight(" ");
  return s;
}

// Writes the text only if it differs and tells whether it did, which is how the Apply functions
// know that a record changed. At most N - 1 characters fit, as the last byte holds the terminator.
template <size_t N>
bool OrderEditSetText(char (&field)[N], const CString& str) {
  if (QOE_TEXT(field) == str) return false;
  // Clearing the whole field first keeps the tail of a longer old text out of the record.
  memset(field, 0, N);
  lstrcpynA(field, str, static_cast<int>(N));
  return true;
}

// An empty text means nothing was selected and leaves the field alone; otherwise the first
// character is the flag.
template <size_t N>
bool OrderEditSetFlag(char (&field)[N], const CString& str) {
  return !str.IsEmpty() && OrderEditSetText(field, str.Left(1));
}

// Records are packed: fields are assigned by value, never bound to references.
#define QOE_SET(field, newValue)  \
  if ((field) != (newValue)) {    \
    (field) = (newValue);         \
    bChanged = true;              \
  }

}  // namespace

void QVOrderEdit::CommonValues(const std::vector<_order*>& orders, const std::vector<_lot*>& lots,
                               QVOrderEditShown& v) {
  // Meet folds the records one by one: quantities 5, 5 and 5 stay shown, whereas 5, 7 and 5 are
  // hidden from the second lot on and do not come back.
  for (const _lot* p : lots) {
    v.lotCode.Meet(QOE_TEXT(p->LOTCODE));
    v.lotNumber.Meet(p->LOTNUMBER);
    v.lotQty.Meet(p->QTY);
    v.lotType.Meet(QOE_TEXT(p->LOTTYPE));
    v.lotEnabled.Meet(QOE_TEXT(p->ENABLEDLOT));
    v.lotSst.Meet(p->SST);
    v.lotEst.Meet(p->EST);
    v.lotStart.Meet(p->LOTSTARTDATETIME);
    v.lotEnd.Meet(p->LOTENDDATETIME);
  }
  // Without a lot the function ends here, so the order values stay unshown too.
  if (lots.empty()) return;
  for (const _order* p : orders) {
    v.item.Meet(QOE_TEXT(p->ITEMCODE));
    v.edition.Meet(QOE_TEXT(p->RESERVE1));
    v.qty.Meet(p->QTY);
    v.priority.Meet(p->LOTPRIORITY);
    v.color.Meet(p->COLOR);
    v.type.Meet(QOE_TEXT(p->LOTTYPE));
    v.enabled.Meet(QOE_TEXT(p->ENABLEDLOT));
    v.customer.Meet(QOE_TEXT(p->CUSTOMERCODE));
    v.orderDate.Meet(p->ORDERDATETIME);
    v.sst.Meet(p->SST);
    v.est.Meet(p->EST);
    // The array turns the eight separate fields into a loop. As pointers carry no size, the width
    // of SPECCODE1 is passed below for all eight.
    const char* specs[8] = {p->SPECCODE1, p->SPECCODE2, p->SPECCODE3, p->SPECCODE4,
                            p->SPECCODE5, p->SPECCODE6, p->SPECCODE7, p->SPECCODE8};
    const double nums[8] = {p->NUMSPEC1, p->NUMSPEC2, p->NUMSPEC3, p->NUMSPEC4,
                            p->NUMSPEC5, p->NUMSPEC6, p->NUMSPEC7, p->NUMSPEC8};
    for (int i = 0; i < 8; ++i) {
      v.spec[i].Meet(QVFieldString<CString>(specs[i], sizeof(p->SPECCODE1)));
      v.num[i].Meet(nums[i]);
    }
  }
}

// Null gives 0, and so does a text without a leading number. "0x0000ff", "255" and "0377" all give
// 255.
unsigned long QVOrderEdit::ParseColor(LPCSTR pszText) { return pszText ? strtoul(pszText, NULL, 0) : 0; }

// Compares before it writes, so pressing OK on untouched values returns FALSE and the lots are not
// reported as changed.
BOOL QVOrderEdit::ApplyToLots(const QVOrderEditInput& in, const std::vector<_lot*>& lots) {
  bool bChanged = false;
  for (_lot* p : lots) {
    if (in.lotQty > 0) QOE_SET(p->QTY, in.lotQty);
    if (OrderEditSetFlag(p->LOTTYPE, in.lotType)) bChanged = true;
    if (OrderEditSetFlag(p->ENABLEDLOT, in.lotEnabled)) bChanged = true;
    if (in.hasLotSst) QOE_SET(p->SST, in.lotSst);
    if (in.hasLotEst) QOE_SET(p->EST, in.lotEst);
  }
  return bChanged ? TRUE : FALSE;
}

BOOL QVOrderEdit::ApplyToOrders(const QVOrderEditInput& in, const std::vector<_order*>& orders, int nLots) {
  bool bChanged = false;
  // With one lot an empty field is what the planner left there, so it clears the code. With
  // several it may just mean that the values differ, so it must not overwrite them.
  const bool bOne = nLots == 1;
  const CString strCustomer = OrderEditCode(in.customer, 16);
  const unsigned long ulColor = in.color.IsEmpty() ? 0 : ParseColor(in.color);
  for (_order* p : orders) {
    if (in.qty > 0) QOE_SET(p->QTY, in.qty);
    if (in.priority != 0) QOE_SET(p->LOTPRIORITY, in.priority);
    if (ulColor != 0) QOE_SET(p->COLOR, static_cast<int>(ulColor));
    if (OrderEditSetFlag(p->LOTTYPE, in.type)) bChanged = true;
    if (OrderEditSetFlag(p->ENABLEDLOT, in.enabled)) bChanged = true;
    if ((bOne || !strCustomer.IsEmpty()) && OrderEditSetText(p->CUSTOMERCODE, strCustomer)) bChanged = true;
    if (in.hasOrderDate) QOE_SET(p->ORDERDATETIME, in.orderDate);
    if (in.hasSst) QOE_SET(p->SST, in.sst);
    if (in.hasEst) QOE_SET(p->EST, in.est);
    char* pBytes = reinterpret_cast<char*>(p);
    for (int i = 0; i < 8; ++i) {
      // Reaches the eight codes by offset, which relies on SPECCODE1 to SPECCODE8 lying next to
      // each other with 9 bytes apiece: for i = 2 the offset is 18, SPECCODE3. A change to that
      // layout in _order has to be carried over here.
      char(&spec)[9] = *reinterpret_cast<char(*)[9]>(pBytes + offsetof(_order, SPECCODE1) + 9 * i);
      const CString strSpec = OrderEditCode(in.spec[i], 8);
      if ((bOne || !strSpec.IsEmpty()) && OrderEditSetText(spec, strSpec)) bChanged = true;
      double d;
      char* pNum = pBytes + offsetof(_order, NUMSPEC1) + sizeof(double) * i;
      // NUMSPEC1 to NUMSPEC8 are likewise taken as adjacent, 8 bytes apart. memcpy is used because
      // a double in a packed record may not be aligned.
      memcpy(&d, pNum, sizeof(d));
      if ((bOne || in.num[i] != 0) && d != in.num[i]) {
        memcpy(pNum, &in.num[i], sizeof(d));
        bChanged = true;
      }
    }
  }
  return bChanged ? TRUE : FALSE;
}

#undef QOE_TEXT
#undef QOE_SET
