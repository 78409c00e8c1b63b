// CQParamDefReader.cpp - the definition-file parser and the planning binder.
#include "CQParamDefReader.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "CQMapKeyM.h"
#include "CQStoreSettings.h"
#include "CQTextFile.h"

namespace {

// A record text field as a string, never reading past the field.
CString FieldText(const char* pField, size_t cbField) {
  const void* pEnd = memchr(pField, 0, cbField);
  const size_t n = pEnd ? static_cast<const char*>(pEnd) - pField : cbField;
  return CString(pField, static_cast<int>(n));
}

bool IsSeparator(char ch) { return ch == ',' || ch == '=' || ch == '\t'; }

}  // namespace

BOOL CQScheduleParamBinder::Bind(LPCSTR pszKey, CString& strData, CString& strDataType) {
  void* p = NULL;
  if (!pszKey || !m_keys.Lookup(QVM_SCHEDULEPARAM, pszKey, p) || !p) return FALSE;
  const _scheduleparam& rec = *static_cast<const _scheduleparam*>(p);
  strData = FieldText(rec.DATA, sizeof(rec.DATA));
  strDataType = FieldText(rec.DATATYPE, sizeof(rec.DATATYPE));
  return TRUE;
}

void CQParamDefReader::SplitFields(LPCSTR pszLine, CStringArray& fields) {
  fields.RemoveAll();
  const char* p = pszLine ? pszLine : "";
  while (*p) {
    while (*p && IsSeparator(*p)) ++p;
    const char* pStart = p;
    while (*p && !IsSeparator(*p)) ++p;
    if (p > pStart) fields.Add(CString(pStart, static_cast<int>(p - pStart)));
  }
}

double CQParamDefReader::ReadBound(LPCSTR pszField) {
  // Only a field with leading digits is a number: "inf", "nan" and hex forms read as 0,
  // as a plain decimal conversion would take them.
  const char* p = pszField;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  if (*p == '+' || *p == '-') ++p;
  if (*p == '.') ++p;
  if (*p < '0' || *p > '9') return 0.0;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return 0.0;
  const double d = strtod(pszField, NULL);
  return isfinite(d) ? d : (d < 0 ? CQParameter::DEFAULT_MIN : CQParameter::DEFAULT_MAX);
}

void QVParamDefResult::Reset() {
  nGroups = nRows = nDroppedRows = nDroppedGroups = nLastTopGroupRows = 0;
  bBalanced = 1;
  notes.RemoveAll();
}

void CQParamDefReader::Note(QVParamDefResult& r, LPCSTR pszText) {
  r.notes.Add(pszText);
  if (QVStoreSettings().pfnWriteLog) QVStoreSettings().pfnWriteLog(pszText);
}

BOOL CQParamDefReader::ReadFile(LPCSTR pszPath, CQParamNode& root, CQParamMap& map, IQParamBinder& binder,
                                UINT nMissingId, QVParamDefResult* pResult) {
  QVParamDefResult local;
  QVParamDefResult& r = pResult ? *pResult : local;
  r.Reset();
  CQTextFile file;
  if (!file.Open(pszPath, "r")) {
    CString strText;
    strText.Format(LoadMessageText(nMissingId), pszPath);
    AfxMessageBox(strText, MB_OK);
    return FALSE;
  }
  // open[d] is the group at depth d (d = 0 .. MAX_TREE_DEPTH - 1); depth counts every open
  // group, those dropped for nesting too deep included, so that their "}" close them.
  CQParamNode* open[CQParamNode::MAX_TREE_DEPTH] = {};
  int nDepth = 0;
  int nNextId = 1;
  CString strLine;
  CStringArray fields;
  while (file.ReadLine(strLine)) {
    if (strLine.IsEmpty() || strLine[0] == '#') continue;
    if (strLine[0] == '}') {
      if (nDepth == 0) break;  // a "}" at top level ends the file
      --nDepth;
      continue;
    }
    SplitFields(strLine, fields);
    const CString strType = fields.GetSize() > 0 && (fields[0] == "N" || fields[0] == "R") ? fields[0] : CString();
    const CString strLabel = fields.GetSize() > 1 ? fields[1] : CString();
    if (strType == "N") {
      // Lines up to and including the "{" belong to the group line.
      CString strSkip;
      while (file.ReadLine(strSkip) && !(strSkip.GetLength() > 0 && strSkip[0] == '{')) {
      }
      const bool bDropped = nDepth >= CQParamNode::MAX_TREE_DEPTH || (nDepth > 0 && !open[nDepth - 1]);
      if (bDropped) {
        if (nDepth < CQParamNode::MAX_TREE_DEPTH) open[nDepth] = NULL;
        ++r.nDroppedGroups;
        CString strNote;
        strNote.Format("Parameter definition %s: group \"%s\" nests deeper than %d groups; dropped with its rows",
                       pszPath, (LPCSTR)strLabel, static_cast<int>(CQParamNode::MAX_TREE_DEPTH));
        // Only the outermost dropped group is logged; its body goes with it.
        if (nDepth == CQParamNode::MAX_TREE_DEPTH) Note(r, strNote);
        ++nDepth;
        continue;
      }
      CQParamNode* pGroup = new CQParamNode;
      pGroup->SetLabel(strLabel, nNextId++);
      (nDepth > 0 ? open[nDepth - 1] : &root)->AddChild(pGroup);
      open[nDepth++] = pGroup;
      ++r.nGroups;
      continue;
    }
    // A row line.
    CQParamNode* pGroup = nDepth > 0 && nDepth <= CQParamNode::MAX_TREE_DEPTH ? open[nDepth - 1] : NULL;
    if (nDepth == 0) {
      ++r.nDroppedRows;
      CString strNote;
      strNote.Format("Parameter definition %s: row \"%s\" stands outside every group; dropped", pszPath,
                     (LPCSTR)strLine.Left(200));
      Note(r, strNote);
      continue;
    }
    if (!pGroup) {  // inside a group dropped for nesting too deep
      ++r.nDroppedRows;
      continue;
    }
    const CString strKey = fields.GetSize() > 2 ? fields[2] : CString();
    const CString strKind = fields.GetSize() > 3 ? fields[3] : CString();
    const bool bFont = strKind.Find("FONT") >= 0;
    CString strFontKey;
    double dLow = CQParameter::DEFAULT_MIN, dHigh = CQParameter::DEFAULT_MAX;
    if (bFont) {
      if (fields.GetSize() > 4) strFontKey = fields[4];
    } else {
      if (fields.GetSize() > 4) dLow = ReadBound(fields[4]);
      if (fields.GetSize() > 5) dHigh = ReadBound(fields[5]);
    }
    CString strData, strDataType;
    if (strKey.IsEmpty() || !binder.Bind(strKey, strData, strDataType) || strLabel.IsEmpty() ||
        strDataType.IsEmpty()) {
      ++r.nDroppedRows;
      continue;
    }
    CQParameter* pParam = new CQParameter;
    pParam->SetInfo(strKey, strDataType, strLabel);
    pParam->SetValue(strData);
    pParam->SetRange(dLow, dHigh);
    pParam->SetKind(strKind);
    if (!strFontKey.IsEmpty()) pParam->SetFontKey(strFontKey);
    pParam->ResetChanged();
    pGroup->AddParameter(pParam);
    map.Add(pParam);
    ++r.nRows;
  }
  file.Close();
  r.bBalanced = nDepth == 0;
  // The rows one process-parameter code needs: those of the file's last top-level group.
  CQParamNode* pLast = NULL;
  for (POSITION pos = root.GetFirstChildPosition(); pos;) pLast = root.GetNextChild(pos);
  r.nLastTopGroupRows = pLast ? static_cast<int>(pLast->GetParameterCount()) : 0;
  return TRUE;
}
