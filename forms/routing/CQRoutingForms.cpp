// CQRoutingForms.cpp - the process, set-up, next-resource, batch quantity and set-up name
// forms: column tables, cell rules, choice lists, update hints and jump entries.
#include "CQRoutingForms.h"

#include <stddef.h>
#include <string.h>

#include "CQGridCtl.h"
#include "CQHint.h"
#include "GXRes.h"
#include "GXStyle.h"
#include "QVRecords.h"

namespace {

#define QV_RT_COL(rec, field, type, width, key, req, hidden, defKind, defNum, defText) \
  {"", key, hidden, type, req, static_cast<int>(offsetof(rec, field)), width, defKind, defNum, defText}
#define QV_RT_PLAIN(rec, field, type, width, hidden) QV_RT_COL(rec, field, type, width, 0, 0, hidden, QVDEF_NONE, 0, "")
#define QV_RT_KEY(rec, field, width, key) QV_RT_COL(rec, field, QVCOL_TEXT, width, key, 1, 0, QVDEF_NONE, 0, "")
#define QV_RT_END {"@", 0, 0, 0, 0, 0, 0, 0, 0, ""}
#define QV_RT_LIST(c) {c, GX_IDS_CTRL_COMBOBOX, NULL, NULL, NULL, NULL}
#define QV_RT_RULES_END {0, 0, NULL, NULL, NULL, NULL}
#define QV_RT_COUNT(a) static_cast<int>(sizeof(a) / sizeof((a)[0]))

// ---- processes

_formcolumn g_processColumns[] = {
    QV_RT_KEY(_process, PROCESSCODE, 16, QVKEY_START),
    QV_RT_PLAIN(_process, PROCESSNAME, QVCOL_TEXT, 32, 0),
    QV_RT_COL(_process, PROCESSNECK, QVCOL_TEXT, 1, 0, 0, 0, QVDEF_TEXT, 0, "N"),
    QV_RT_PLAIN(_process, COLOR, QVCOL_COLOR, 4, 0),
    QV_RT_PLAIN(_process, RESERVE1, QVCOL_TEXT, 16, 0),
    QV_RT_PLAIN(_process, RESERVE2, QVCOL_TEXT, 16, 0),
    QV_RT_PLAIN(_process, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_RT_PLAIN(_process, EXTEND, QVCOL_TEXT, 32, 1),
    QV_RT_END,
};
static_assert(QV_RT_COUNT(g_processColumns) == CQProcessF::COLUMNS + 1, "8 columns");

const QVCellRule g_processRules[] = {
    {3, GX_IDS_CTRL_TABBED_COMBOBOX, "Y\nN", NULL, NULL, NULL},
    QV_RT_LIST(6),
    QV_RT_RULES_END,
};
const QVJumpRule g_processJumps[] = {{8119, "工程ｺｰﾄﾞ", 32988, 0, NULL}};
_process g_processBuffer;

// ---- set-up times

_formcolumn g_arrangementColumns[] = {
    QV_RT_KEY(_dandori, RESCODE, 16, QVKEY_APPEND),
    QV_RT_KEY(_dandori, KIND, 3, QVKEY_APPEND),
    QV_RT_KEY(_dandori, PREVCODE, 32, QVKEY_APPEND),
    QV_RT_KEY(_dandori, NEXTCODE, 32, QVKEY_APPEND),
    QV_RT_PLAIN(_dandori, BTIME, QVCOL_INT32, 4, 0),
    QV_RT_PLAIN(_dandori, FTIME, QVCOL_INT32, 4, 0),
    QV_RT_PLAIN(_dandori, BDANDORICODE, QVCOL_TEXT, 8, 0),
    QV_RT_PLAIN(_dandori, DANDORICODE, QVCOL_TEXT, 8, 0),
    QV_RT_PLAIN(_dandori, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_RT_PLAIN(_dandori, EXTEND, QVCOL_TEXT, 32, 1),
    QV_RT_PLAIN(_dandori, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_RT_PLAIN(_dandori, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_RT_END,
};
static_assert(QV_RT_COUNT(g_arrangementColumns) == CQArrangementF::COLUMNS + 1, "12 columns");

const char kRtOut[] = "値が範囲外です。";

const QVCellRule g_arrangementRules[] = {
    QV_RT_LIST(1),
    {2, GX_IDS_CTRL_TABBED_COMBOBOX,
     "R=資源\nRS=副資源\nRL=ロット\nI=品目コード\nS1=仕様コード１\nS2=仕様コード２\nS3=仕様コード３\nS4=仕様コード４\n"
     "S5=仕様コード５\nS6=仕様コード６\nS7=仕様コード７\nS8=仕様コード８",
     NULL, NULL, NULL},
    QV_RT_LIST(3),
    QV_RT_LIST(4),
    {5, 0, NULL, "-999999999", "999999999", kRtOut},
    {6, 0, NULL, "-999999999", "999999999", kRtOut},
    QV_RT_LIST(7),
    QV_RT_LIST(8),
    QV_RT_RULES_END,
};
_dandori g_arrangementBuffer;

// ---- set-up names

_formcolumn g_arrangeNameColumns[] = {
    QV_RT_KEY(_dandoriName, DANDORICODE, 8, QVKEY_START),
    QV_RT_PLAIN(_dandoriName, DANDORINAME, QVCOL_TEXT, 16, 0),
    QV_RT_PLAIN(_dandoriName, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_RT_PLAIN(_dandoriName, EXTEND, QVCOL_TEXT, 32, 1),
    QV_RT_PLAIN(_dandoriName, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_RT_PLAIN(_dandoriName, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_RT_END,
};
static_assert(QV_RT_COUNT(g_arrangeNameColumns) == CQArrangeName::COLUMNS + 1, "6 columns");
const QVJumpRule g_arrangeNameJumps[] = {{8114, "段取ｺｰﾄﾞ", 33022, 0, NULL}};
_dandoriName g_arrangeNameBuffer;

// ---- next-resource constraints

_formcolumn g_nextResourceColumns[] = {
    QV_RT_KEY(_nextresconstrain, ITEMCODE, 32, QVKEY_APPEND),
    QV_RT_KEY(_nextresconstrain, RESCODE, 16, QVKEY_APPEND),
    QV_RT_KEY(_nextresconstrain, NEXTRESCODE, 16, QVKEY_APPEND),
    QV_RT_PLAIN(_nextresconstrain, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_RT_PLAIN(_nextresconstrain, EXTEND, QVCOL_TEXT, 32, 1),
    QV_RT_PLAIN(_nextresconstrain, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_RT_PLAIN(_nextresconstrain, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_RT_END,
};
static_assert(QV_RT_COUNT(g_nextResourceColumns) == CQNextResource::COLUMNS + 1, "7 columns");
const QVCellRule g_nextResourceRules[] = {QV_RT_LIST(1), QV_RT_LIST(2), QV_RT_LIST(3), QV_RT_RULES_END};
const QVJumpRule g_nextResourceJumps[] = {
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
    {8102, "資源ｺｰﾄﾞ", 32930, 8102, "資源ｺｰﾄﾞ"},
    {8103, "次資源ｺｰﾄﾞ", 32930, 8103, "次資源ｺｰﾄﾞ"},
};
_nextresconstrain g_nextResourceBuffer;

// ---- batch quantities

_formcolumn g_batchQtyColumns[] = {
    QV_RT_KEY(_batchqty, LOTCODE, 16, QVKEY_APPEND),
    QV_RT_KEY(_batchqty, ITEMCODE, 32, QVKEY_APPEND),
    QV_RT_PLAIN(_batchqty, BATCHQTY, QVCOL_DOUBLE, 2, 0),
    QV_RT_PLAIN(_batchqty, COMMENTS, QVCOL_TEXT, 32, 0),
    QV_RT_PLAIN(_batchqty, EXTEND, QVCOL_TEXT, 32, 1),
    QV_RT_PLAIN(_batchqty, RESERVE1, QVCOL_TEXT, 16, 1),
    QV_RT_PLAIN(_batchqty, RESERVE2, QVCOL_TEXT, 16, 1),
    QV_RT_END,
};
static_assert(QV_RT_COUNT(g_batchQtyColumns) == CQBatchQty::COLUMNS + 1, "7 columns");
const QVCellRule g_batchQtyRules[] = {
    QV_RT_LIST(1),
    QV_RT_LIST(2),
    {3, 0, NULL, "0", "99999999.99", "値が範囲外です｡"},
    QV_RT_RULES_END,
};
const QVJumpRule g_batchQtyJumps[] = {
    {8120, "ﾛｯﾄｺｰﾄﾞ", 32940, 0, NULL},
    {8101, "品目ｺｰﾄﾞ", 32929, 0, NULL},
};
_batchqty g_batchQtyBuffer;

}  // namespace

// ---- CQProcessF ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQProcessF, CQGridForm)
BEGIN_MESSAGE_MAP(CQProcessF, CQGridForm)
END_MESSAGE_MAP()

CQProcessF::CQProcessF() {
  LoadColumnTitles(g_processColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_processColumns, static_cast<int>(sizeof(_process)), &g_processBuffer, "LQPROCESSF", TABLE_INDEX,
            "PROCESS", VIEW_KIND);
  SetCellRules(g_processRules);
}

_formcolumn* CQProcessF::ColumnTable() { return g_processColumns; }
QV_FORM_TABLE_IMPL(CQProcessF, _process, m_process, g_processBuffer)

void CQProcessF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  const CQHint* pQ = QVHintOf(lHint, pHint);
  if (pQ != NULL && pQ->kind == HINT_PROCESS_PARAM_CODES) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

void CQProcessF::BuildCodeLists() {
  CQVelkm* p = GetMaster();
  // No limit on the process parameter names.
  m_strParamNameList = QVTableCodeList(m_paramNameSet, p != NULL ? &p->m_processparamname : NULL,
                                       &_processparamname::PROCESSPARAMCODE);
}

BOOL CQProcessF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 6) style.SetChoiceList(m_strParamNameList);
  return b;
}

void CQProcessF::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, g_processJumps, QV_RT_COUNT(g_processJumps)); }

// ---- CQArrangementF ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQArrangementF, CQGridForm)
BEGIN_MESSAGE_MAP(CQArrangementF, CQGridForm)
END_MESSAGE_MAP()

CQArrangementF::CQArrangementF() : m_strStar("*") {
  LoadColumnTitles(g_arrangementColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_arrangementColumns, static_cast<int>(sizeof(_dandori)), &g_arrangementBuffer, "LQARRANGEMENTF",
            TABLE_INDEX, "DANDORI", VIEW_KIND);
  SetCellRules(g_arrangementRules);
}

_formcolumn* CQArrangementF::ColumnTable() { return g_arrangementColumns; }
QV_FORM_TABLE_IMPL(CQArrangementF, _dandori, m_dandori, g_arrangementBuffer)

void CQArrangementF::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  static const UINT kSources[] = {32785, 32787, 32788, 32865};
  if (IsEditedHintFrom(lHint, pHint, kSources, 4)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

void CQArrangementF::BuildCodeLists() {
  m_strAllResources.Empty();
  m_strMainResources.Empty();
  m_strSubResources.Empty();
  m_strSpecs.Empty();
  m_strItems.Empty();
  CQVelkm* p = GetMaster();
  if (p != NULL && BelowComboLimit(p->m_resource.GetCount())) {
    BuildResourceCodeSet("");
    BuildResourceGroupSet("");
    m_strAllResources = "*";
    QVAppendCodes(m_strAllResources, QVJoinCodes(m_codeSets[SET_RESOURCE]));
    QVAppendCodes(m_strAllResources, QVJoinCodes(m_codeSets[SET_RESOURCEGROUP]));
    BuildResourceCodeSet("M");
    BuildResourceGroupSet("M");
    m_strMainResources = QVJoinCodes(m_codeSets[SET_RESOURCE]);
    QVAppendCodes(m_strMainResources, QVJoinCodes(m_codeSets[SET_RESOURCEGROUP]));
    BuildResourceCodeSet("S");
    BuildResourceGroupSet("S");
    m_strSubResources = QVJoinCodes(m_codeSets[SET_RESOURCE]);
    QVAppendCodes(m_strSubResources, QVJoinCodes(m_codeSets[SET_RESOURCEGROUP]));
    m_strSpecs = QVTableCodeList(m_specSet, &p->m_spec, &_spec::SPECCODE);
    if (BelowComboLimit(p->m_item.GetCount())) {
      BuildItemCodeSet("I");
      BuildItemGroupSet("I");
      m_strItems = QVJoinCodes(m_codeSets[SET_ITEM]);
      QVAppendCodes(m_strItems, QVJoinCodes(m_codeSets[SET_ITEMGROUP]));
    }
  }
  m_strSetupCodes = QVTableCodeList(m_setupCodeSet, p != NULL ? &p->m_dandoriName : NULL, &_dandoriName::DANDORICODE);
  // The lists of columns 3 and 4, one per kind of set-up; "R" is the resource kind and takes
  // the main resources, "RS" the sub-resource kind and takes the sub-resources.
  m_strKindI = m_strStar;
  QVAppendCodes(m_strKindI, m_strItems);
  m_strKindR = m_strStar;
  QVAppendCodes(m_strKindR, m_strMainResources);
  m_strKindRS = m_strStar;
  QVAppendCodes(m_strKindRS, m_strSubResources);
  m_strKindS = m_strStar;
  QVAppendCodes(m_strKindS, m_strSpecs);
  m_strKindOther = m_strStar;
  QVAppendCodes(m_strKindOther, m_strItems);
  QVAppendCodes(m_strKindOther, m_strSubResources);
  QVAppendCodes(m_strKindOther, m_strSpecs);
}

const CString& CQArrangementF::ProcessCodeList(const CString& strKind) const {
  if (strKind == "I") return m_strKindI;
  if (strKind == "R") return m_strKindR;
  if (strKind == "RS") return m_strKindRS;
  if (strKind == "RL") return m_strStar;
  if (!strKind.IsEmpty() && strKind[0] == 'S') return m_strKindS;
  return m_strKindOther;
}

BOOL CQArrangementF::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nType < 0 || nRow == 0) return TRUE;
  if (nCol == 1) style.SetChoiceList(m_strAllResources);
  else if (nCol == 3 || nCol == 4) style.SetChoiceList(ProcessCodeList(m_model.CellText(nRow, 2)));
  else if (nCol == 7 || nCol == 8) style.SetChoiceList(m_strSetupCodes);
  return b;
}

void CQArrangementF::GetJumpCommand(DWORD nRow, DWORD nCol) {
  const CString strBack = LoadText(8108, "後段取ｺｰﾄﾞ");
  const CString strFront = LoadText(8107, "前段取ｺｰﾄﾞ");
  if (m_pGrid->CompareColumnTitle(nCol, LoadText(8102, "資源ｺｰﾄﾞ")) == 0) {
    m_pGrid->SetJumpCommand(32930, "");
  } else if (m_pGrid->CompareColumnTitle(nCol, LoadText(8105, "前回処理ｺｰﾄﾞ")) == 0 ||
             m_pGrid->CompareColumnTitle(nCol, LoadText(8106, "今回処理ｺｰﾄﾞ")) == 0) {
    // The row's set-up kind decides by its first character.
    const CString strKind = nRow > 0 ? m_model.CellText(nRow, 2) : CString();
    const char c = strKind.IsEmpty() ? '\0' : strKind[0];
    m_pGrid->SetJumpCommand(c == 'R' ? 32930 : c == 'I' ? 32929 : c == 'S' ? 32992 : 0, "");
  } else if (m_pGrid->CompareColumnTitle(nCol, strBack) == 0) {
    m_pGrid->SetJumpCommand(33022, strBack);
  } else if (m_pGrid->CompareColumnTitle(nCol, strFront) == 0) {
    m_pGrid->SetJumpCommand(33022, strFront);
  } else {
    m_pGrid->SetJumpCommand(0, "");
  }
}

// ---- CQNextResource ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQNextResource, CQGridForm)
BEGIN_MESSAGE_MAP(CQNextResource, CQGridForm)
END_MESSAGE_MAP()

CQNextResource::CQNextResource() {
  LoadColumnTitles(g_nextResourceColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_nextResourceColumns, static_cast<int>(sizeof(_nextresconstrain)), &g_nextResourceBuffer,
            "LQNEXTRESOURCE", TABLE_INDEX, "NEXTRESCONSTRAIN", VIEW_KIND);
  SetCellRules(g_nextResourceRules);
}

_formcolumn* CQNextResource::ColumnTable() { return g_nextResourceColumns; }
QV_FORM_TABLE_IMPL(CQNextResource, _nextresconstrain, m_nextresconstrain, g_nextResourceBuffer)

void CQNextResource::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  static const UINT kSources[] = {32785, 32787, 32788};
  if (IsEditedHintFrom(lHint, pHint, kSources, 3)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

void CQNextResource::BuildCodeLists() {
  m_strItemList.Empty();
  m_strResourceList.Empty();
  CQVelkm* p = GetMaster();
  if (p == NULL) return;
  if (BelowComboLimit(p->m_item.GetCount())) {
    BuildItemCodeSet("");
    BuildItemGroupSet("");
    m_strItemList = "*";
    QVAppendCodes(m_strItemList, QVJoinCodes(m_codeSets[SET_ITEM]));
    QVAppendCodes(m_strItemList, QVJoinCodes(m_codeSets[SET_ITEMGROUP]));
  }
  if (BelowComboLimit(p->m_resource.GetCount())) {
    BuildResourceCodeSet("");
    BuildResourceGroupSet("");
    m_strResourceList = QVJoinCodes(m_codeSets[SET_RESOURCE]);
    QVAppendCodes(m_strResourceList, QVJoinCodes(m_codeSets[SET_RESOURCEGROUP]));
  }
}

BOOL CQNextResource::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 1) style.SetChoiceList(m_strItemList);
  else if (nCol == 2 || nCol == 3) style.SetChoiceList(m_strResourceList);
  return b;
}

void CQNextResource::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_nextResourceJumps, QV_RT_COUNT(g_nextResourceJumps));
}

// ---- CQBatchQty ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQBatchQty, CQGridForm)
BEGIN_MESSAGE_MAP(CQBatchQty, CQGridForm)
END_MESSAGE_MAP()

CQBatchQty::CQBatchQty() {
  LoadColumnTitles(g_batchQtyColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_batchQtyColumns, static_cast<int>(sizeof(_batchqty)), &g_batchQtyBuffer, "LQBATCHQTY", TABLE_INDEX,
            "BATCHQTY", VIEW_KIND);
  SetCellRules(g_batchQtyRules);
}

_formcolumn* CQBatchQty::ColumnTable() { return g_batchQtyColumns; }
QV_FORM_TABLE_IMPL(CQBatchQty, _batchqty, m_batchqty, g_batchQtyBuffer)

void CQBatchQty::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  static const UINT kSources[] = {32785, 32796};
  if (IsEditedHintFrom(lHint, pHint, kSources, 2)) RefreshCodeLists();
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

void CQBatchQty::BuildCodeLists() {
  m_strLotList.Empty();
  m_strItemList.Empty();
  CQVelkm* p = GetMaster();
  if (p == NULL) return;
  if (BelowComboLimit(p->m_order.GetCount())) m_strLotList = QVTableCodeList(m_lotSet, &p->m_order, &_order::LOTCODE);
  if (BelowComboLimit(p->m_item.GetCount())) {
    BuildItemCodeSet("");
    m_strItemList = QVJoinCodes(m_codeSets[SET_ITEM]);
  }
}

BOOL CQBatchQty::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  if (nCol == 1) style.SetChoiceList(m_strLotList);
  else if (nCol == 2) style.SetChoiceList(m_strItemList);
  return b;
}

void CQBatchQty::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, g_batchQtyJumps, QV_RT_COUNT(g_batchQtyJumps)); }

// ---- CQArrangeName -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQArrangeName, CQGridForm)
BEGIN_MESSAGE_MAP(CQArrangeName, CQGridForm)
END_MESSAGE_MAP()

CQArrangeName::CQArrangeName() {
  LoadColumnTitles(g_arrangeNameColumns, TITLE_BASE, m_astrTitles);
  BindTable(g_arrangeNameColumns, static_cast<int>(sizeof(_dandoriName)), &g_arrangeNameBuffer, "LQARRANGENAME",
            TABLE_INDEX, "DANDORINAME", VIEW_KIND);
}

_formcolumn* CQArrangeName::ColumnTable() { return g_arrangeNameColumns; }
QV_FORM_TABLE_IMPL(CQArrangeName, _dandoriName, m_dandoriName, g_arrangeNameBuffer)

void CQArrangeName::GetJumpCommand(DWORD, DWORD nCol) {
  SetJumpByTitle(nCol, g_arrangeNameJumps, QV_RT_COUNT(g_arrangeNameJumps));
}
