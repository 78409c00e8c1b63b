// CQOrderEditDlg.h - the order and lot edit dialog (188). It shows the values that all given
// orders and all given lots share (a value they do not share is shown empty), lets the
// planner change them, and on OK writes every changed value into the order and lot records
// in place. The caller reads which kinds changed, marks the tables modified and refreshes.
//
// Rules of writing (QVOrderEdit::Apply...): an empty or 0 quantity, an unselected type or
// flag, a date-time control without a time, a colour text that is empty or parses to 0 are
// "no change". With several lots an empty CUSTOMERCODE or SPECCODE and a 0 NUMSPEC are
// "no change" too; with one lot they are written as they stand.
#pragma once

#include <time.h>

#include <afxcmn.h>

#include <vector>

#include "CQCDialog.h"
#include "QVRecords.h"
#include "SECDateTimeCtrl.h"

// A value the given records share: shown is false once two records differ.
template <class T>
struct QVShared {
  T value{};
  bool shown = false;
  bool seen = false;
  void Meet(const T& v) {
    if (!seen) {
      value = v;
      shown = seen = true;
    } else if (shown && !(value == v)) {
      shown = false;
    }
  }
};

struct QVOrderEditShown {
  QVShared<CString> lotCode, lotType, lotEnabled;
  QVShared<int> lotNumber;
  QVShared<double> lotQty;
  QVShared<__time64_t> lotSst, lotEst, lotStart, lotEnd;
  QVShared<CString> item, edition, customer, type, enabled, spec[8];
  QVShared<double> qty, num[8];
  QVShared<int> priority, color;
  QVShared<__time64_t> orderDate, sst, est;
};

// What the controls hold when OK is pressed.
struct QVOrderEditInput {
  double lotQty = 0;
  CString lotType, lotEnabled;  // empty: nothing selected
  bool hasLotSst = false, hasLotEst = false;
  __time64_t lotSst = 0, lotEst = 0;
  double qty = 0;
  int priority = 0;
  CString color;
  CString type, enabled, customer, spec[8];
  bool hasOrderDate = false, hasSst = false, hasEst = false;
  __time64_t orderDate = 0, sst = 0, est = 0;
  double num[8] = {};
};

namespace QVOrderEdit {
void CommonValues(const std::vector<_order*>& orders, const std::vector<_lot*>& lots, QVOrderEditShown& shown);
// strtoul with base detection ("0x" hexadecimal, a leading 0 octal, else decimal).
unsigned long ParseColor(LPCSTR pszText);
// TRUE when a record changed.
BOOL ApplyToLots(const QVOrderEditInput& in, const std::vector<_lot*>& lots);
BOOL ApplyToOrders(const QVOrderEditInput& in, const std::vector<_order*>& orders, int nLots);
}  // namespace QVOrderEdit

class CQOrderEditDlg : public CQCDialog {
public:
  enum { PRESET_TIMES = 14 };
  CQOrderEditDlg(_order* pOrder, _lot* pLot, CWnd* pParent = NULL);
  CQOrderEditDlg(int nCount, _order* const* ppOrders, _lot* const* ppLots, CWnd* pParent = NULL);
  ~CQOrderEditDlg() override;

  // The codes the CUSTOMERCODE combo and the SPECCODE combos offer.
  void SetCodeLists(const CStringArray& customers, const CStringArray& specs);
  // Index 0 lot SST, 1 lot EST, 2 order SST, 3 order EST; other indexes are ignored.
  void SetDateValue(int nIndex, __time64_t tValue);

  BOOL m_bReadOnly = FALSE;
  BOOL m_bLotsChanged = FALSE;
  BOOL m_bOrdersChanged = FALSE;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Reads the controls (after a successful UpdateData).
  QVOrderEditInput ReadInput();
  int OrderCount() const { return static_cast<int>(m_orders.size()); }
  int LotCount() const { return static_cast<int>(m_lots.size()); }

protected:
  std::vector<_order*> m_orders;  // one per order code, in the order given
  std::vector<_lot*> m_lots;      // one per "%s@%03d" of lot code and number
  CMapStringToPtr m_mapOrders, m_mapLots;
  CStringArray m_customers, m_specs;
  __time64_t m_preset[PRESET_TIMES] = {};
  COLORREF m_crColor = 0;
  CBrush m_brLot, m_brColor;
  SECDateTimeCtrl m_dt[5];  // 1285, 1286, 1289, 1290, 1291
  double m_dNumbers[11] = {};  // work values of the number fields

  void Add(_order* pOrder, _lot* pLot);
  void SetupDateTime();
  void ShowValues();
  void ApplyReadOnly();
  SECDateTimeCtrl* DateCtrl(UINT nId);
  void ShowTime(UINT nId, const QVShared<__time64_t>& value);
  void SetColor(COLORREF cr);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnColorKillFocus();
  afx_msg void OnColorButton();
  DECLARE_MESSAGE_MAP()
};
