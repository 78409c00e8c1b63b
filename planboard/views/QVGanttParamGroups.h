// QVGanttParamGroups.h - the binding tables of the settings groups that every view over the
// Gantt time scale reads alike: the display period of the whole program (KP_..., no prefix),
// any group of offset texts under a key stem (the display, end and plan-start offsets; a
// view's print period and data range under its prefix), the scale's heights and font, the
// five text columns and the print period under the view's prefix; and the reading of one scale
// number within the values the scale can take (QVReadScaleSetting). Each table reads its keys
// with one type and one default wherever a view binds it; what differs from view to view (a
// default, where a value is kept) is handed in, never a key.
#pragma once

#include <afx.h>

#include "QVGanttTime.h"

class CQGanttView;
class CVELKDoc;
struct QVKpValueDesc;

// A whole-number scale setting (an int) read under the prefix and kept within [nLow, nHigh]:
// a stored value outside (a unit code outside its list, an interval the editor never gives,
// a number beyond an int) is read as the default, and the day log names the setting and value
// once. Nonzero when the value changed (always with bDefaults).
int QVReadScaleSetting(BOOL bDefaults, CVELKDoc* pDoc, const QVKpValueDesc& desc, int nLow, int nHigh,
                       LPCSTR pszPrefix);

// One text column's look and title.
struct QVGanttTextColumn {
  CString strFace;
  COLORREF crHeader = 8;
  int nStyle = 1;
  int nSize = 9;
  int nWidth = 150;
  CString strTitle;
};

// A group of offset texts under a key stem: stem + "MM", "WW", "DD" (and "HH" with four
// units) into pTargets[0 ..], under the prefix (NULL: none); with bDefaults the defaults ("")
// only. Nonzero when one changed.
int QVBindOffsetTexts(BOOL bDefaults, CVELKDoc* pDoc, LPCSTR pszStem, CString* pTargets, int nUnits, LPCSTR pszPrefix);

// The display period's settings of the whole program into the view: the date and pattern
// separators (KP_TIMEBKTDATESEP, KP_TIMEBKTPATSEP), the offsets of the display start, the end
// and the plan start (KP_DSPSTARTOFST*, KP_ENDOFST*, KP_STARTOFST*: months, weeks, days,
// hours), the base time's and each side's selection and absolute time (KP_KITEN*,
// KP_DSPSTART*, KP_START*, KP_END*). Nonzero when one changed.
int QVBindPeriodParams(BOOL bDefaults, CVELKDoc* pDoc, CQGanttView& view);

// Where a view keeps its scale's look.
struct QVScaleLookTargets {
  int* pUpHeight;          // USCALEHEIGHT: 16
  int* pLowHeight;         // LSCALEHEIGHT: 16
  int* pRowHeight;         // ROWHEIGHT: 110
  CString* pFace;          // TMSCFONTNM: the font handed in
  int* pStyle;             // TMSCFONTSTYLE: 1
  int* pSize;              // TMSCFONTSIZE: 9
  COLORREF* pCellColour;   // TMSCFONTCOLOR: the colour handed in
};
// The scale's look under the prefix, the scale cells' colour read as nCellColourType (a
// colour or a system colour index). Nonzero when one changed.
int QVBindScaleLook(BOOL bDefaults, CVELKDoc* pDoc, const QVScaleLookTargets& targets, LPCSTR pszFont,
                    int nCellColour, int nCellColourType, LPCSTR pszPrefix);

// Where a view keeps the settings of its five text columns (arrays of five; the look and,
// unless pTitles is given, the title in pCols).
struct QVTextColumnTargets {
  QVGanttTextColumn* pCols;
  CString* pTitles;     // NULL: the columns' own titles
  CString* pFormats;    // CLMFMTSTR
  CString* pFinds;      // CLMNMFINDCD
  int* pSels;           // CLMNMSEL
  int* pSortKinds;      // CLMSORTKIND
};
// The defaults a view reads its text columns with: the font name, the selections (five), the
// sort kinds (five; NULL: 0) and the header colour's system colour index.
struct QVTextColumnDefaults {
  LPCSTR pszFont;
  const int* pSels;
  const int* pSortKinds;
  int nHeaderSysColor;
};
// The five text columns under the prefix: CLMTITLEn, CLMFMTSTRn, CLMNMFINDCDn (""),
// CLMSTRFONTNMn (the font), COLWIDTHn (150), CLMNMSELn, CLMSTRFONTSTYLEn (1), CLMSORTKINDn,
// CLMSTRFONTSIZEn (9) and CLMSTRBKCOLORn (a system colour), n from 1. Nonzero when one changed.
int QVBindTextColumns(BOOL bDefaults, CVELKDoc* pDoc, const QVTextColumnTargets& targets,
                      const QVTextColumnDefaults& defaults, LPCSTR pszPrefix);

// Where a view keeps its print period's settings.
struct QVPrintRangeTargets {
  int* pRange;               // PRINTRANGE: 1 prints the print period
  int* pStartSel;            // PRINTRANGESTARTSEL
  int* pEndSel;              // PRINTRANGEENDSEL
  QVGanttTime* pStart;       // PRINTRANGESTARTABSDTM
  QVGanttTime* pEnd;         // PRINTRANGEENDABSDTM
  CString* pStartOfs;        // PRINTRANGESTARTOFST MM, WW, DD
  CString* pEndOfs;          // PRINTRANGEENDOFST MM, WW, DD
};
// The print period under the prefix (the switch and selections 0, the times now, the
// offsets ""). Nonzero when one changed.
int QVBindPrintRange(BOOL bDefaults, CVELKDoc* pDoc, const QVPrintRangeTargets& targets, LPCSTR pszPrefix);
