// QVGanttParamGroups.cpp - the binding tables of the Gantt views' settings groups.
#include "QVGanttParamGroups.h"

#include <stdio.h>

#include <set>
#include <string>

#include "CQGanttView.h"
#include "CQStoreSettings.h"
#include "QVParamAccess.h"

namespace {
// A stored value the time scale cannot take would have every build run over it for minutes
// (an interval of years of columns) or show what the planner never chose: it is read as the
// default, and the day log says so once per key and value.
void QVTakeScaleSettingInRange(int& nValue, const QVKpValueDesc& desc, int nLow, int nHigh, LPCSTR pszPrefix) {
  // Both limits belong to the range, so a value equal to nLow or nHigh is kept.
  if (nValue >= nLow && nValue <= nHigh) return;
  // The finished line itself is the key and the set lasts as long as the program runs. Another bad
  // value for the same setting makes a different line and is logged as well.
  static std::set<std::string> s_logged;
  CString strLine;
  strLine.Format("タイムスケール設定 [%s%s] の値 [%d] は範囲 %d～%d の外にあるため既定値 [%d] を使います。",
                 pszPrefix != NULL ? pszPrefix : "", desc.keyName, nValue, nLow, nHigh, desc.defaultValue);
  if (s_logged.insert((LPCSTR)strLine).second && QVStoreSettings().pfnWriteLog != NULL)
    QVStoreSettings().pfnWriteLog(strLine);
  nValue = desc.defaultValue;
}
}  // namespace

int QVReadScaleSetting(BOOL bDefaults, CVELKDoc* pDoc, const QVKpValueDesc& desc, int nLow, int nHigh,
                       LPCSTR pszPrefix) {
  // The cast does not look at the desc's value type, so valuePtr must point to an int.
  int& nValue = *static_cast<int*>(desc.valuePtr);
  const int nBefore = nValue;
  ReadKpValue(bDefaults, pDoc, desc, pszPrefix);
  // The range check comes before the comparison with nBefore, so a bad stored value counts by what
  // it ends as. With 5 in use, a default of 5 and a stored 900 over a limit of 100, the value ends
  // as 5 and the function reports no change.
  QVTakeScaleSettingInRange(nValue, desc, nLow, nHigh, pszPrefix);
  return bDefaults || nValue != nBefore ? 1 : 0;
}

int QVBindOffsetTexts(BOOL bDefaults, CVELKDoc* pDoc, LPCSTR pszStem, CString* pTargets, int nUnits, LPCSTR pszPrefix) {
  static const char* const kUnits[4] = {"MM", "WW", "DD", "HH"};
  int nChanged = 0;
  // The second limit keeps the index inside kUnits. With nUnits 3 the HH key is not read and
  // pTargets needs three texts only.
  for (int unit = 0; unit < nUnits && unit < 4; ++unit) {
    const CString strKey = CString(pszStem) + kUnits[unit];
    // The results are joined with |= and not with ||, which would stop reading the remaining keys
    // after the first change. The other tables here do the same.
    nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{strKey, &pTargets[unit], ""}, pszPrefix);
  }
  return nChanged;
}

int QVBindPeriodParams(BOOL bDefaults, CVELKDoc* pDoc, CQGanttView& view) {
  int nChanged = 0;
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"KP_TIMEBKTDATESEP", &view.m_strDateSep, ""}, NULL);
  nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{"KP_TIMEBKTPATSEP", &view.m_strPatternSep, ""}, NULL);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "KP_DSPSTARTOFST", view.m_strDspOfs, 4, NULL);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "KP_ENDOFST", view.m_strEndOfs, 4, NULL);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "KP_STARTOFST", view.m_strStartOfs, 4, NULL);
  // A reference, so the pointers in the table below lead into the view's own scale; with a copy
  // the values read would be lost on return.
  QVGanttPeriod& period = view.GanttScale().period;
  const QVKpValueDesc nums[] = {
      {"KP_KITENSEL", &period.nBaseSel, 1, QV_KP_INT},
      {"KP_KITENABSDTM", &period.tmBaseAbs, 0, QV_KP_DATETIME},
      {"KP_DSPSTARTSEL", &period.dspStart.nSel, 1, QV_KP_INT},
      {"KP_DSPSTARTABSDTM", &period.dspStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_STARTSEL", &period.planStart.nSel, 1, QV_KP_INT},
      {"KP_STARTABSDTM", &period.planStart.tmAbs, 0, QV_KP_DATETIME},
      {"KP_ENDSEL", &period.end.nSel, 1, QV_KP_INT},
      {"KP_ENDABSDTM", &period.end.tmAbs, 0, QV_KP_DATETIME},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, NULL);
  return nChanged;
}

int QVBindScaleLook(BOOL bDefaults, CVELKDoc* pDoc, const QVScaleLookTargets& targets, LPCSTR pszFont,
                    int nCellColour, int nCellColourType, LPCSTR pszPrefix) {
  // The font name is a text and goes through ReadKpString; its result starts the sum of changes
  // that the numbers below add to.
  int nChanged = ReadKpString(bDefaults, pDoc, QVKpStringDesc{"TMSCFONTNM", targets.pFace, pszFont}, pszPrefix);
  const QVKpValueDesc nums[] = {
      {"USCALEHEIGHT", targets.pUpHeight, 16, QV_KP_INT},
      {"LSCALEHEIGHT", targets.pLowHeight, 16, QV_KP_INT},
      {"ROWHEIGHT", targets.pRowHeight, 110, QV_KP_INT},
      {"TMSCFONTSTYLE", targets.pStyle, 1, QV_KP_INT},
      {"TMSCFONTSIZE", targets.pSize, 9, QV_KP_INT},
      {"TMSCFONTCOLOR", targets.pCellColour, nCellColour, nCellColourType},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, pszPrefix);
  return nChanged;
}

int QVBindTextColumns(BOOL bDefaults, CVELKDoc* pDoc, const QVTextColumnTargets& targets,
                      const QVTextColumnDefaults& defaults, LPCSTR pszPrefix) {
  int nChanged = 0;
  char szKey[32];
  // The arrays count from 0 and the keys from 1: k = 0 reads COLWIDTH1 into pCols[0], and k = 4
  // reads COLWIDTH5. Each array handed in therefore needs five elements.
  for (int k = 0; k < 5; ++k) {
    QVGanttTextColumn& col = targets.pCols[k];
    const struct {
      LPCSTR fmt;
      CString* target;
      LPCSTR def;
    } texts[] = {
        {"CLMTITLE%d", targets.pTitles != NULL ? &targets.pTitles[k] : &col.strTitle, ""},
        {"CLMFMTSTR%d", &targets.pFormats[k], ""},
        {"CLMNMFINDCD%d", &targets.pFinds[k], ""},
        {"CLMSTRFONTNM%d", &col.strFace, defaults.pszFont},
    };
    for (const auto& t : texts) {
      // One buffer serves all keys in turn. The longest, CLMSTRFONTSTYLE with its digit and the
      // end mark, takes 17 of the 32 bytes; a longer key stem must still fit.
      snprintf(szKey, sizeof szKey, t.fmt, k + 1);
      nChanged |= ReadKpString(bDefaults, pDoc, QVKpStringDesc{szKey, t.target, t.def}, pszPrefix);
    }
    // The key names in this table are patterns with %d and not keys yet, so its rows cannot be
    // handed to ReadKpValue as they are.
    const QVKpValueDesc nums[] = {
        {"COLWIDTH%d", &col.nWidth, 150, QV_KP_INT},
        {"CLMNMSEL%d", &targets.pSels[k], defaults.pSels[k], QV_KP_INT},
        {"CLMSTRFONTSTYLE%d", &col.nStyle, 1, QV_KP_INT},
        {"CLMSORTKIND%d", &targets.pSortKinds[k], defaults.pSortKinds != NULL ? defaults.pSortKinds[k] : 0, QV_KP_INT},
        {"CLMSTRFONTSIZE%d", &col.nSize, 9, QV_KP_INT},
        {"CLMSTRBKCOLOR%d", &col.crHeader, defaults.nHeaderSysColor, QV_KP_SYSCOLOR},
    };
    for (const QVKpValueDesc& n : nums) {
      snprintf(szKey, sizeof szKey, n.keyName, k + 1);
      // A new desc carries the finished key and takes pointer, default and type from the pattern
      // row. Passing n itself would look for a key that literally contains %d.
      nChanged |= ReadKpValue(bDefaults, pDoc, QVKpValueDesc{szKey, n.valuePtr, n.defaultValue, n.valueType}, pszPrefix);
    }
  }
  return nChanged;
}

int QVBindPrintRange(BOOL bDefaults, CVELKDoc* pDoc, const QVPrintRangeTargets& targets, LPCSTR pszPrefix) {
  int nChanged = 0;
  // Three units, so months, weeks and days: pStartOfs and pEndOfs need three texts each, and no HH
  // key exists for the print period.
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "PRINTRANGESTARTOFST", targets.pStartOfs, 3, pszPrefix);
  nChanged |= QVBindOffsetTexts(bDefaults, pDoc, "PRINTRANGEENDOFST", targets.pEndOfs, 3, pszPrefix);
  const QVKpValueDesc nums[] = {
      {"PRINTRANGE", targets.pRange, 0, QV_KP_INT},
      {"PRINTRANGESTARTSEL", targets.pStartSel, 0, QV_KP_INT},
      {"PRINTRANGEENDSEL", targets.pEndSel, 0, QV_KP_INT},
      {"PRINTRANGESTARTABSDTM", targets.pStart, 0, QV_KP_DATETIME},
      {"PRINTRANGEENDABSDTM", targets.pEnd, 0, QV_KP_DATETIME},
  };
  for (const QVKpValueDesc& d : nums) nChanged |= ReadKpValue(bDefaults, pDoc, d, pszPrefix);
  return nChanged;
}
