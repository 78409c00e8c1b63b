// CQParamViewModel.cpp - the Parameter View's trees, rows, cell checks and conversions,
// groups by view kind, layout and Apply's writing.
#include "CQParamViewModel.h"

#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <afxdisp.h>

#include "CQMapKeyM.h"
#include "CQParamCheck.h"
#include "CQVelkm.h"
#include "QVTextChecks.h"

namespace {

const char* const kPaneFiles[QVPARAM_PANES] = {"ParamSched7.qvd", "ParamGantt7.qvd", "ParamGraph7.qvd"};

// A bound left at its default means "no range" for the checks.
bool IsDefaultBound(double dMin, double dMax) {
  // One default bound is enough to switch the range check off: a parameter given only a lower or
  // only an upper bound is not range-checked at all.
  return dMin == CQParameter::DEFAULT_MIN || dMax == CQParameter::DEFAULT_MAX;
}

// Every full-width space (two bytes of code page 932) replaced by two blanks, walking by
// characters so that a trail byte is never taken for the start of one.
CString WidenSpaces(LPCSTR psz) {
  CString s;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p;) {
    // A lead byte that is the last byte of the text is copied alone by the other branch. Taking it
    // as a pair would move p past the terminating zero.
    if (IsDBCSLeadByteEx(932, *p) && p[1] != 0) {
      if (p[0] == 0x81 && p[1] == 0x40) s += "  ";
      else s += CString(reinterpret_cast<const char*>(p), 2);
      p += 2;
    } else {
      s += static_cast<char>(*p++);
    }
  }
  return s;
}

// The text read as a whole number when it is one ("" reads as 0); the sign and digits only.
bool ReadWholeText(LPCSTR psz, long long& n) {
  if (!IsNumberText(psz, TRUE, FALSE)) return false;
  const char* p = psz;
  bool bNeg = false;
  if (*p == '+' || *p == '-') bNeg = *p++ == '-';
  n = 0;
  for (; *p; ++p) {
    // Digits are dropped once n reaches 10000000000, so n never exceeds 99999999999 and cannot
    // overflow however long the text is. "123456789012345" ends as 12345678901, which is still far
    // above INT_MAX, so an int range refuses it.
    if (n < 10000000000LL) n = n * 10 + (*p - '0');
  }
  if (bNeg) n = -n;
  return true;
}

// The node itself counts as well as everything below it, so for a root the result covers the whole
// pane.
int CountShown(const CQParamNode* pNode) {
  int n = pNode->IsShown() ? 1 : 0;
  for (POSITION pos = pNode->GetFirstChildPosition(); pos != NULL;) n += CountShown(pNode->GetNextChild(pos));
  return n;
}

}  // namespace

// Each pane gets an empty root at once, because Clear, FindTopGroup and ShowGroup use the roots
// without a NULL test.
CQParamViewModel::CQParamViewModel() : m_roots{NULL, NULL, NULL}, m_dRatio(0.5) {
  for (CQParamNode*& p : m_roots) p = new CQParamNode;
}

CQParamViewModel::~CQParamViewModel() {
  // Clear puts a fresh empty root in every pane, and the loop below frees those.
  Clear();
  for (CQParamNode* p : m_roots) delete p;
}

LPCSTR CQParamViewModel::PaneFile(int nPane) {
  return nPane >= 0 && nPane < QVPARAM_PANES ? kPaneFiles[nPane] : "";
}

void CQParamViewModel::Clear() {
  // Rows and map hold bare pointers to parameters the trees own, so both are emptied before the
  // trees are freed.
  m_rows.clear();
  m_map.RemoveAll();
  for (CQParamNode*& p : m_roots) {
    p->DeleteChildren();
    p->DeleteParameters();
    delete p;
    p = new CQParamNode;
  }
}

void CQParamViewModel::Load(LPCSTR pszFolder, IQParamBinder& binder) {
  Clear();
  CString strFolder = pszFolder != NULL ? pszFolder : "";
  // An empty folder gets no separator, so the bare file names are used and not a path starting at
  // the root of the drive.
  if (!strFolder.IsEmpty() && strFolder.Right(1) != "\\" && strFolder.Right(1) != "/") strFolder += "\\";
  for (int i = 0; i < QVPARAM_PANES; ++i) {
    CQParamDefReader reader;
    reader.ReadFile(strFolder + kPaneFiles[i], *m_roots[i], m_map, binder, IDS_QVP_PLAN_DEF_MISSING);
  }
  m_bProcess = FALSE;
  // This must stand between reading and filling: the choices are built from the map that all three
  // files have filled, and FillRow asks m_assist for them.
  m_assist.BuildBatchPeriodChoices(m_map);
  // Row numbers run on from pane to pane: the first row of pane 1 follows the last row of pane 0.
  for (int i = 0; i < QVPARAM_PANES; ++i) FillRows(m_roots[i], i);
}

BOOL CQParamViewModel::LoadProcess(LPCSTR pszPath, LPCSTR pszCode, IQParamBinder& binder, QVParamDefResult* pResult) {
  Clear();
  // Set before the rows are filled, because ChoiceKey works differently in the process form.
  m_bProcess = TRUE;
  CQParamDefReader reader;
  const BOOL b = reader.ReadFile(pszPath, *m_roots[0], m_map, binder, IDS_QVP_PROC_DEF_MISSING, pResult);
  FillRows(m_roots[0], 0);
  // The rows belong to the code: each key becomes the record's index key, the code, '$' and
  // the NAME of the definition row.
  m_map.RemoveAll();
  // The keys change only now, after FillRows, and the map is filled again from the rows so that it
  // answers the new keys. Type and label are handed back to SetInfo as they were.
  for (QVParamRow& row : m_rows) {
    CString strKey;
    strKey.Format("%s%c%s", pszCode != NULL ? pszCode : "", '$', (LPCSTR)row.pParam->GetKey());
    const CString strType = row.pParam->GetDataType(), strLabel = row.pParam->GetLabel();
    row.pParam->SetInfo(strKey, strType, strLabel);
    m_map.Add(row.pParam);
  }
  return b;
}

CString CQParamViewModel::ChoiceKey(const CQParameter& param) const {
  if (!m_bProcess) return param.GetKey();
  // While LoadProcess fills the rows the key is still the bare NAME and is normally returned
  // whole. After the keys are changed, "A1$SPEED" gives "SPEED", so the same choice list is found
  // in both states.
  const int n = param.GetKey().ReverseFind('$');
  return n >= 0 ? param.GetKey().Mid(n + 1) : param.GetKey();
}

// Rows of every group below the node, in list order, then its child groups.
void CQParamViewModel::FillRows(CQParamNode* pNode, int nPane) {
  for (POSITION pos = pNode->GetFirstChildPosition(); pos != NULL;) {
    CQParamNode* pGroup = pNode->GetNextChild(pos);
    // The range is measured around the group's own parameters and before its child groups are
    // filled, so rows of children never count as the parent's. With 4 rows present, a group of 3
    // parameters gets 5 to 7. A group without parameters would get 5 to 4 and is stored as 0 and
    // 0.
    const int nFirst = RowCount() + 1;
    for (POSITION pp = pGroup->GetFirstParameterPosition(); pp != NULL;) FillRow(pGroup->GetNextParameter(pp), pGroup, nPane);
    const int nLast = RowCount();
    FillRows(pGroup, nPane);
    pGroup->SetFirstRow(nLast >= nFirst ? nFirst : 0);
    pGroup->SetLastRow(nLast >= nFirst ? nLast : 0);
  }
}

void CQParamViewModel::FillRow(CQParameter* pParam, CQParamNode* pGroup, int nPane) {
  QVParamRow row;
  row.pParam = pParam;
  row.pGroup = pGroup;
  row.nPane = nPane;
  row.strShown = pParam->GetValue();
  double dMin = 0, dMax = 0;
  pParam->GetRange(dMin, dMax);
  const CString& kind = pParam->GetKind();
  if (kind == "COMBO") {
    // A COMBO row needs both bounds and the key's value list; without them it is a row of
    // text like any other (it keeps its own grid row).
    const CString strChoiceKey = ChoiceKey(*pParam);
    if (!IsDefaultBound(dMin, dMax) && m_assist.GetValueData(strChoiceKey) != NULL) {
      const int nLow = static_cast<int>(dMin), nHigh = static_cast<int>(dMax);
      row.editor = nLow == 0 ? QVPE_COMBO_ZERO : QVPE_COMBO_ONE;
      for (int p = nLow; p <= nHigh; ++p) {
        const CString s = m_assist.GetChoiceText(strChoiceKey, p);
        if (s.IsEmpty()) continue;
        if (p > nLow) row.strChoices += "\n";
        row.strChoices += s;
      }
      // The cell of a drop-down row carries the position in the list, not the stored value.
      // StoreCell and UndoRedoCell turn it back through ComboValue.
      row.strShown = ComboPositionText(*pParam);
    }
  } else if (kind == "SPIN") {
    row.editor = QVPE_SPIN;
  } else if (kind == "DATETIME") {
    row.editor = QVPE_DATETIME;
  } else if (kind == "TIME") {
    row.editor = QVPE_TIME;
  } else if (kind == "TIMES") {
    row.editor = QVPE_TIMES;
  } else if (kind == "COLOR") {
    row.editor = QVPE_COLOR;
  }
  m_rows.push_back(row);
}

int CQParamViewModel::RowOfKey(LPCSTR pszKey) const {
  for (int r = 1; r <= RowCount(); ++r)
    if (Row(r).pParam->GetKey() == pszKey) return r;
  return -1;
}

int CQParamViewModel::RowOfParam(const CQParameter* pParam) const {
  for (int r = 1; r <= RowCount(); ++r)
    if (Row(r).pParam == pParam) return r;
  return -1;
}

// ---- cells -------------------------------------------------------------------------------

BOOL CQParamViewModel::ValidateText(const CQParameter& param, LPCSTR pszText, CString& strMessage) {
  strMessage.Empty();
  const CString strText = pszText != NULL ? pszText : "";
  const CString& kind = param.GetKind();
  // These kinds pass here without a message. For rows with a drop-down or date editor, StoreCell
  // does the refusing when it converts the cell text.
  if (kind == "COMBO" || kind == "DATETIME" || kind == "TIME") return TRUE;
  double dMin = 0, dMax = 0;
  param.GetRange(dMin, dMax);
  if (kind == "TIMES") {
    // Converting a double above INT_MAX to int is undefined, so the bound is capped first.
    const int nMax = dMax >= INT_MAX ? INT_MAX : static_cast<int>(dMax);
    return CheckTimeList(strText, nMax, strMessage) ? TRUE : FALSE;
  }
  const CString& type = param.GetDataType();
  if (type == "I") {
    long long n = 0;
    // An empty text counts as 0: with the range 1 to 5 it is refused, with 0 to 5 or without a
    // range it passes.
    if (ReadWholeText(strText, n) && (IsDefaultBound(dMin, dMax) || (n >= dMin && n <= dMax))) return TRUE;
    strMessage = LoadMessageText(m_bProcess ? IDS_QVP_PROC_BAD_INTEGER : IDS_QVP_BAD_INTEGER);
    return FALSE;
  }
  if (type == "D") {
    const double d = atof(strText);
    if (IsNumberText(strText, TRUE, TRUE) && (IsDefaultBound(dMin, dMax) || (d >= dMin && d <= dMax))) return TRUE;
    strMessage = LoadMessageText(m_bProcess ? IDS_QVP_PROC_BAD_DOUBLE : IDS_QVP_BAD_DOUBLE);
    return FALSE;
  }
  if (!m_bProcess && param.GetKey() == "KP_JOBSEPSTR") {
    // The test runs on a copy, since Trim is to see full-width spaces as blanks too. A separator
    // made of blanks only is refused, while an accepted one is stored with the blanks it was typed
    // with.
    CString s = WidenSpaces(strText);
    s.Trim();
    if (s.IsEmpty()) {
      strMessage = LoadMessageText(IDS_QVP_JOBSEP_EMPTY);
      return FALSE;
    }
  }
  return TRUE;
}

CString CQParamViewModel::ComboPositionText(const CQParameter& param) const {
  double dMin = 0, dMax = 0;
  param.GetRange(dMin, dMax);
  const int nPos = m_assist.FindChoice(ChoiceKey(param), param.GetValue(), static_cast<int>(dMin));
  CString s;
  if (nPos >= 0) s.Format("%d", nPos);
  return s;
}

BOOL CQParamViewModel::ComboValue(const CQParameter& param, LPCSTR pszPosition, CString& strValue) const {
  long long n = 0;
  // The empty text is refused explicitly because ReadWholeText would read it as 0 and so pick
  // position 0. The upper limit keeps the cast to int below exact.
  if (pszPosition == NULL || *pszPosition == '\0' || !ReadWholeText(pszPosition, n) || n < 0 || n > INT_MAX)
    return FALSE;
  return m_assist.ChoiceValueText(ChoiceKey(param), static_cast<int>(n), strValue);
}

BOOL CQParamViewModel::NormaliseDateTime(LPCSTR pszText, BOOL bTimeOnly, CString& strOut) {
  COleDateTime t;
  CString strText = pszText != NULL ? pszText : "";
  strText.Trim();
  if (strText.IsEmpty()) return FALSE;
  // Date text is tried first, and only what cannot be parsed is read as a number. If "45000.25"
  // gets that far, its fraction is a quarter of a day, which gives "06:00:00" with bTimeOnly.
  if (!t.ParseDateTime(strText)) {
    // A number of days since 30 December 1899, the fraction the time of day.
    char* pEnd = NULL;
    const double d = strtod(strText, &pEnd);
    // The number must take up the whole text, and strtod also accepts "inf" and "nan", which are
    // no dates.
    if (pEnd == NULL || *pEnd != '\0' || !isfinite(d)) return FALSE;
    t = COleDateTime(d);
  }
  // A finite number can still lie outside the range of COleDateTime, and the status then tells so.
  if (t.GetStatus() != COleDateTime::valid) return FALSE;
  if (bTimeOnly) strOut.Format("%02d:%02d:%02d", t.GetHour(), t.GetMinute(), t.GetSecond());
  else
    strOut.Format("%04d/%02d/%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                  t.GetMinute(), t.GetSecond());
  return TRUE;
}

BOOL CQParamViewModel::StoreCell(int nRow, LPCSTR pszCell, CString& strCellBack) {
  strCellBack.Empty();
  if (nRow < 1 || nRow > RowCount()) return FALSE;
  const QVParamRow& row = Row(nRow);
  CQParameter& param = *row.pParam;
  CString strNew = pszCell != NULL ? pszCell : "";
  if (row.editor == QVPE_COMBO_ZERO || row.editor == QVPE_COMBO_ONE) {
    // A position outside the list stores nothing (the old value stays).
    if (!ComboValue(param, strNew, strNew)) return FALSE;
  }
  CString strTrimmed = strNew;
  strTrimmed.Trim();
  // Blanks typed around an unchanged value that has none of its own are no edit. The trimmed copy
  // serves this comparison only; strNew keeps its blanks.
  if (strTrimmed == param.GetValue()) return FALSE;
  if (row.editor == QVPE_DATETIME || row.editor == QVPE_TIME) {
    CString strOut;
    if (!NormaliseDateTime(strNew, row.editor == QVPE_TIME, strOut)) {
      strCellBack = param.GetValue();
      return FALSE;
    }
    strNew = strOut;
    // The second comparison is needed because different texts can mean the same time: "8:05" typed
    // over "08:05:00" becomes equal only after the conversion.
    if (strNew == param.GetValue()) return FALSE;
  }
  param.SetValue(strNew);
  // The count is what IsChanged goes by and so what makes WriteNode write the parameter. An undo
  // counts it down again in UndoRedoCell.
  param.CountChange(1);
  return TRUE;
}

void CQParamViewModel::UndoRedoCell(int nRow, LPCSTR pszCell, BOOL bRedo) {
  if (nRow < 1 || nRow > RowCount()) return;
  const QVParamRow& row = Row(nRow);
  CString strValue = pszCell != NULL ? pszCell : "";
  if (row.editor == QVPE_COMBO_ZERO || row.editor == QVPE_COMBO_ONE) {
    CString s;
    if (ComboValue(*row.pParam, strValue, s)) strValue = s;
  }
  row.pParam->SetValue(strValue);
  // An undo takes back the count StoreCell added and a redo adds it again, so a parameter stored
  // once and then undone is not written by Apply.
  row.pParam->CountChange(bRedo ? 1 : 0);
}

// ---- panes and groups ----------------------------------------------------------------------

void CQParamViewModel::ViewKindTarget(int nKind, int& nPane, CString& strLabel) {
  UINT nId = IDS_QVP_KIND_PLANBASE;
  nPane = 0;
  if (nKind >= 1 && nKind <= 4) {
    nPane = 1;
    // Kinds 1 to 9 take consecutive message ids from IDS_QVP_KIND_RESGANTT on: kind 1 adds 0, kind
    // 4 adds 3 and kind 5, already in pane 2, adds 4. These ids must stay in that order without
    // gaps.
    nId = IDS_QVP_KIND_RESGANTT + (nKind - 1);
  } else if (nKind >= 5 && nKind <= 9) {
    nPane = 2;
    nId = IDS_QVP_KIND_RESGANTT + (nKind - 1);
  } else if (nKind == 10) {
    nPane = 2;
    nId = IDS_QVP_PROCESS_TOTALS;
  } else if (nKind == 11) {
    nPane = 2;
    nId = IDS_QVP_PRODUCTION_TOTALS;
  } else if (nKind == 12) {
    nPane = 2;
    nId = IDS_QVP_STOCK_DATA;
  }
  strLabel = LoadMessageText(nId);
  // A command text holds the prompt and its tip joined by a line break: the label is the
  // prompt (a definition line can never hold a line break).
  const int n = strLabel.Find('\n');
  if (n >= 0) strLabel = strLabel.Left(n);
}

CQParamNode* CQParamViewModel::FindTopGroup(int nPane, LPCSTR pszLabel) const {
  CQParamNode* pFirst = NULL;
  for (POSITION pos = m_roots[nPane]->GetFirstChildPosition(); pos != NULL;) {
    CQParamNode* p = m_roots[nPane]->GetNextChild(pos);
    if (pFirst == NULL) pFirst = p;
    // The comparison is exact, case included. A label that differs in any way from the one in the
    // definition file leads to the first group.
    if (p->Label() == pszLabel) return p;
  }
  return pFirst;
}

CQParamNode* CQParamViewModel::ShowGroup(int nPane, int nGroupId) {
  if (nPane < 0 || nPane >= QVPARAM_PANES) return NULL;
  CQParamNode* pGroup = m_roots[nPane]->FindById(nGroupId);
  if (pGroup == NULL) return NULL;
  // The group is looked up before anything is hidden, so an unknown number leaves the pane as it
  // was. Hiding the root and all its descendants first keeps V4.
  m_roots[nPane]->SetShown(FALSE);
  m_roots[nPane]->SetDescendantsShown(FALSE);
  pGroup->SetShown(TRUE);
  return pGroup;
}

BOOL CQParamViewModel::IsRowShown(int nRow, int nPane) const {
  if (nRow < 1 || nRow > RowCount()) return FALSE;
  const QVParamRow& row = Row(nRow);
  return row.nPane == nPane && row.pGroup->IsShown();
}

// ---- layout --------------------------------------------------------------------------------

QVParamLayout CQParamViewModel::Layout(int cx, int cy, int nFontHeight, double dRatio) {
  QVParamLayout l;
  // Smaller client areas are laid out as 250 by 200, so the rectangles keep a usable size and may
  // reach beyond the window.
  if (cx < 250) cx = 250;
  if (cy < 200) cy = 200;
  // A font height may be negative, as in a LOGFONT, so only its size counts; 0 means 16. A height
  // of -16 gives buttons 19 high (19.2 cut) and 67 wide (67.2 cut).
  const int h = nFontHeight == 0 ? 16 : abs(nFontHeight);
  const int nButtonH = static_cast<int>(h * 1.2);
  const int nButtonW = static_cast<int>(h * 1.2 * 3.5);
  l.dRatio = dRatio;
  l.nSplitter = static_cast<int>(cx * dRatio);
  // A splitter pushed to a limit also corrects the ratio handed back, so the two agree. With cx
  // 1000 and ratio 0.05 the splitter moves from 50 to 100 and the ratio becomes 0.1.
  if (l.nSplitter < cx / 10) {
    l.nSplitter = cx / 10;
    l.dRatio = 0.1;
  } else if (l.nSplitter > cx * 9 / 10) {
    l.nSplitter = cx * 9 / 10;
    l.dRatio = 0.9;
  }
  // Placed from the bottom right corner. For 1000 by 600 and font height 16, Apply spans x 928 to
  // 995 and y 576 to 595, Close spans x 856 to 923, and panes and frame end at y 571.
  l.rcApply = CRect(cx - 5 - nButtonW, cy - 5 - nButtonH, cx - 5, cy - 5);
  l.rcClose = CRect(l.rcApply.left - 5 - nButtonW, l.rcApply.top, l.rcApply.left - 5, l.rcApply.bottom);
  l.rcPanes = CRect(18, 20, l.nSplitter, l.rcApply.top - 5);
  l.rcFrame = CRect(l.nSplitter + 5, 20, cx - 5, l.rcApply.top - 5);
  return l;
}

int CQParamViewModel::ClampDragX(int x, int cx) {
  // The same whole-number limits as in Layout: a width of 1000 allows 100 to 900.
  const int nMin = cx / 10, nMax = cx * 9 / 10;
  return x < nMin ? nMin : (x > nMax ? nMax : x);
}

void CQParamViewModel::SetRatio(double d) { m_dRatio = d < 0.1 ? 0.1 : (d > 0.9 ? 0.9 : d); }

// ---- Apply ---------------------------------------------------------------------------------

int CQParamViewModel::CheckAll() {
  CQParamCheck check;
  for (CQParamNode* pRoot : m_roots)
    if (check.CheckGroups(pRoot) != 1) return 0;
  return 1;
}

int CQParamViewModel::WriteNode(CQParamNode* pNode, CQVelkm& master, const CQMapKeyM& keys) {
  int nWritten = 0;
  for (POSITION pos = pNode->GetFirstChildPosition(); pos != NULL;) {
    CQParamNode* pGroup = pNode->GetNextChild(pos);
    for (POSITION pp = pGroup->GetFirstParameterPosition(); pp != NULL;) {
      CQParameter* p = pGroup->GetNextParameter(pp);
      if (!p->IsChanged()) continue;
      void* pRec = NULL;
      // A changed parameter without a record is passed over and keeps its change count, so
      // HasChangedParams goes on reporting it.
      if (!keys.Lookup(m_bProcess ? QVM_PROCESSPARAM : QVM_SCHEDULEPARAM, p->GetKey(), pRec) || pRec == NULL) continue;
      // Both records hold DATA as 129 bytes: at most 128 bytes of text, never ending inside a
      // two-byte character.
      char* pData = m_bProcess ? static_cast<_processparam*>(pRec)->DATA : static_cast<_scheduleparam*>(pRec)->DATA;
      // One length is used for both record types below, so the build must stop if their DATA
      // fields ever differ in size.
      static_assert(sizeof(_processparam().DATA) == sizeof(_scheduleparam().DATA), "one DATA size");
      const int cbData = static_cast<int>(sizeof(_scheduleparam().DATA));
      const CString& v = p->GetValue();
      int n = 0;
      const int nLimit = cbData - 1;
      while (n < v.GetLength()) {
        const int nChar = IsDBCSLeadByteEx(932, static_cast<BYTE>(v[n])) && n + 1 < v.GetLength() ? 2 : 1;
        // A character that does not fit whole is left out: after 127 single bytes a two-byte
        // character would need 129, so the text ends at 127 bytes. A lead byte without a partner
        // counts as one byte.
        if (n + nChar > nLimit) break;
        n += nChar;
      }
      // Clearing the whole field removes the rest of a longer old text and supplies the
      // terminating zero, which memcpy does not write.
      memset(pData, 0, static_cast<size_t>(cbData));
      memcpy(pData, static_cast<LPCSTR>(v), static_cast<size_t>(n));
      p->CountChange(0);
      ++nWritten;
    }
    nWritten += WriteNode(pGroup, master, keys);
  }
  return nWritten;
}

int CQParamViewModel::WriteChanged(CQVelkm& master, const CQMapKeyM& keys) {
  int n = 0;
  for (CQParamNode* pRoot : m_roots) n += WriteNode(pRoot, master, keys);
  // The next save writes the table (the whole table's flag of its header slot). The process
  // parameters' table is marked only when a record was written.
  int* pModified = m_bProcess ? master.m_processparam.m_pModified : master.m_scheduleparam.m_pModified;
  if (pModified != NULL && (!m_bProcess || n > 0)) *pModified = 1;
  return n;
}

BOOL CQParamViewModel::HasChangedParams() const {
  for (const QVParamRow& r : m_rows)
    if (r.pParam->IsChanged()) return TRUE;
  return FALSE;
}

// ---- invariants ----------------------------------------------------------------------------

bool CQParamViewModel::CheckNode(const CQParamNode* pNode, int nPane, std::vector<const CQParameter*>& seen) const {
  bool ok = true;
  for (POSITION pos = pNode->GetFirstChildPosition(); pos != NULL;) {
    const CQParamNode* pGroup = pNode->GetNextChild(pos);
    int nFirst = 0, nLast = 0;
    pGroup->GetRowRange(nFirst, nLast);
    const INT_PTR nCount = pGroup->GetParameterCount();
    // QV_CHECK stands before "&& ok" so that each check still runs after an earlier one failed.
    // The literal "V2" is always true and only names the invariant in the condition.
    ok = QV_CHECK(((nFirst == 0 && nLast == 0 && nCount == 0) || (nLast - nFirst + 1 == nCount && nFirst >= 1)) &&
                  "V2") && ok;
    int r = nFirst;
    // r advances with the parameter list because FillRows numbers a group's rows in list order.
    for (POSITION pp = pGroup->GetFirstParameterPosition(); pp != NULL; ++r) {
      const CQParameter* p = pGroup->GetNextParameter(pp);
      seen.push_back(p);
      ok = QV_CHECK(r >= 1 && r <= RowCount() && Row(r).pParam == p && Row(r).pGroup == pGroup && Row(r).nPane == nPane &&
                    "V1") && ok;
    }
    ok = CheckNode(pGroup, nPane, seen) && ok;
  }
  return ok;
}

bool CQParamViewModel::CheckInvariants() const {
  std::vector<const CQParameter*> seen;
  bool ok = true;
  for (int i = 0; i < QVPARAM_PANES; ++i) {
    ok = CheckNode(m_roots[i], i, seen) && ok;
    ok = m_roots[i]->CheckInvariants() && ok;
  }
  // CheckNode proved that each tree parameter has its row; equal counts then rule out rows that
  // belong to no tree.
  ok = QV_CHECK(seen.size() == m_rows.size() && "V1") && ok;
  // V3: every key the map answers is a row's parameter.
  for (const QVParamRow& r : m_rows) {
    const CQParameter* p = m_map.Lookup(r.pParam->GetKey());
    ok = QV_CHECK(p != NULL && "V3") && ok;
  }
  int nInMap = 0;
  for (const QVParamRow& r : m_rows)
    if (m_map.Lookup(r.pParam->GetKey()) == r.pParam) ++nInMap;
  ok = QV_CHECK(nInMap == m_map.GetCount() && "V3") && ok;
  // The root is counted too, so a shown root together with a shown group would break V4.
  for (int i = 0; i < QVPARAM_PANES; ++i) ok = QV_CHECK(CountShown(m_roots[i]) <= 1 && "V4") && ok;
  ok = QV_CHECK(m_dRatio >= 0.1 && m_dRatio <= 0.9 && "V5") && ok;
  return ok;
}
