// CQDlgPrnSet.h - the page setup (dialog 130 "ページ設定"): zoom in percent with a spin of
// steps of 5 between 5 and 995, six header and footer texts, colour printing, and four
// margins in whole millimetres. The caller fills it from the print settings and stores the
// values back after OK (the zoom factor is the percentage as typed, divided by 100).
#pragma once

#include <afxwin.h>

class CQDlgPrnSet : public CDialog {
public:
  enum { ZOOM_MIN = 5, ZOOM_MAX = 995, ZOOM_STEP = 5 };

  explicit CQDlgPrnSet(CWnd* pParent = NULL);

  // Zoom factor x 100 truncated, rounded down to a multiple of 5, kept within 5 .. 995.
  static int ZoomPercentOf(double dZoom);
  // The spin's answer to a move from nCurrent to nWanted: a multiple of 5 stays, any other
  // value becomes one step below or above the current value; kept within 5 .. 995.
  static int SpinStep(int nCurrent, int nWanted);
  void Fill(double dZoom, const CString* pTexts, int nColour, const double* pMargins);
  double GetZoomFactor() const { return zoomPercent / 100.0; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  int zoomPercent;
  CString texts[6];  // header left, centre, right, footer left, centre, right
  int colourPrinting;
  int margins[4];    // top, left, right, bottom

protected:
  afx_msg void OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  void ShowZoom();
};
