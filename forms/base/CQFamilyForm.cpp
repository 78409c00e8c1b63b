// CQFamilyForm.cpp - the choice lists, jump entries and column extras of the family's forms.
#include "CQFamilyForm.h"

#include "GXStyle.h"

// Extends the grid form with choice lists, jumps by column title and column extras, all driven by
// tables that a derived form registers. The extras are applied once the base has done its initial
// update, the lists are handed out each time a cell's style is loaded, and an edit hint from a
// registered source has them rebuilt. The registered entries point at the derived form's strings,
// so a rebuild assigns to those same strings.
IMPLEMENT_DYNAMIC(CQFamilyForm, CQGridForm)

void CQFamilyForm::OnInitialUpdate() {
  CQGridForm::OnInitialUpdate();
  if (m_pCellExtras != NULL) QVApplyCellExtras(this, m_pCellExtras);
}

void CQFamilyForm::AddChoiceColumns(DWORD nFirst, DWORD nLast, const CString& strList, BOOL bDataRowsOnly) {
  QV_CHECK(nFirst >= 1 && nFirst <= nLast && nLast <= static_cast<DWORD>(m_model.ColumnCount()));  // FF3
  // Only the address of strList is stored, so the string must live as long as the form; a
  // temporary would leave a dangling pointer.
  m_choices.push_back({nFirst, nLast, &strList, bDataRowsOnly});
}

BOOL CQFamilyForm::LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) {
  const BOOL b = CQGridForm::LoadCellStyle(nRow, nCol, style, mt, nType);
  for (const ChoiceColumns& c : m_choices) {
    if (nCol < c.nFirst || nCol > c.nLast) continue;
    if (nRow > 0 || !c.bDataRowsOnly) style.SetChoiceList(*c.pList);
    // The first range that covers the column decides, even when it withholds the list from the
    // header in row 0.
    break;
  }
  return b;
}

void CQFamilyForm::GetJumpCommand(DWORD, DWORD nCol) { SetJumpByTitle(nCol, m_pJumpRules, m_nJumpRules); }

void CQFamilyForm::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  const UINT* pIds = m_listSources.empty() ? NULL : m_listSources.data();
  if (IsEditedHintFrom(lHint, pHint, pIds, static_cast<int>(m_listSources.size()))) RefreshCodeLists();  // FF2
  else CQGridForm::OnUpdate(pSender, lHint, pHint);
}

CString CQFamilyForm::ItemCodeList(LPCSTR pszFilter, BOOL bGroups, LPCSTR pszLead) {
  CQVelkm* p = GetMaster();
  const CodeSource items = {&CQGridForm::BuildItemCodeSet, &CQGridForm::BuildItemGroupSet, SET_ITEM, SET_ITEMGROUP};
  return p != NULL ? CodeList(p->m_item.GetCount(), items, pszFilter, bGroups, pszLead) : CString();  // FF1
}

CString CQFamilyForm::ResourceCodeList(LPCSTR pszFilter, BOOL bGroups, LPCSTR pszLead) {
  CQVelkm* p = GetMaster();
  const CodeSource resources = {&CQGridForm::BuildResourceCodeSet, &CQGridForm::BuildResourceGroupSet, SET_RESOURCE,
                                SET_RESOURCEGROUP};
  return p != NULL ? CodeList(p->m_resource.GetCount(), resources, pszFilter, bGroups, pszLead) : CString();  // FF1
}

CString CQFamilyForm::CodeList(int nRecords, const CodeSource& src, LPCSTR pszFilter, BOOL bGroups, LPCSTR pszLead) {
  // Tested before any set is built, so a large table costs nothing here. The lead text is dropped
  // too.
  if (!BelowComboLimit(nRecords)) return CString();  // FF1
  CString str(pszLead != NULL ? pszLead : "");
  (this->*src.pfnCodes)(pszFilter);
  QVAppendCodes(str, QVJoinCodes(m_codeSets[src.nCodeSet]));
  if (bGroups) {
    (this->*src.pfnGroups)(pszFilter);
    QVAppendCodes(str, QVJoinCodes(m_codeSets[src.nGroupSet]));
  }
  return str;
}
