// CQFamilyForm.h - what the master-table forms of a family share beyond the grid form: the
// choice lists their cells offer (built from the master set when the form opens or when
// another view's edits change the codes), the jump entries found by column title and the
// extras (date-time cells, tips) of their columns. A form states them in its constructor;
// its own code is then the building of its lists.
//
// Design note
//   A choice column names a list string of the form; LoadCellStyle hands that same string to
//   every cell of the columns (no copy per cell: CString shares its characters).
//   Invariants:
//   FF1. A list built with a limit (ItemCodeList, ResourceCodeList, LimitedCodeList) is empty
//        while its source table holds as many records as the code-list limit or more, and
//        empty without a master set.
//   FF2. A hint 1001 from one of the list sources rebuilds the lists and nothing else; every
//        other hint goes to the grid form.
//   FF3. The choice columns lie inside the form's columns (checked as they are added).
#pragma once

#include <initializer_list>
#include <vector>

#include "CQGridForm.h"
#include "QVFormCellExtras.h"
#include "QVFormLists.h"

class CQFamilyForm : public CQGridForm {
  DECLARE_DYNAMIC(CQFamilyForm)
public:
  void OnInitialUpdate() override;
  BOOL LoadCellStyle(DWORD nRow, DWORD nCol, CGXStyle& style, int mt, int nType) override;
  void GetJumpCommand(DWORD nRow, DWORD nCol) override;

  // The item codes (and item groups) the filter keeps (CQGridForm::BuildItemCodeSet), after
  // the lead text when one is given; FF1 with the item table's count.
  CString ItemCodeList(LPCSTR pszFilter, BOOL bGroups, LPCSTR pszLead = NULL);
  // The same over the resources (CQGridForm::BuildResourceCodeSet).
  CString ResourceCodeList(LPCSTR pszFilter, BOOL bGroups, LPCSTR pszLead = NULL);
  // The codes of one field of a table, limited by that table's count (FF1).
  template <class T, size_t N>
  CString LimitedCodeList(QVCodeSet& set, const CQShmTable<T>* pTable, char (T::*field)[N]) {
    if (pTable == NULL || !BelowComboLimit(pTable->GetCount())) return CString();
    return QVTableCodeList(set, pTable, field);
  }

protected:
  CQFamilyForm() = default;
  // The view kinds whose edits (hint 1001) rebuild the lists (FF2).
  void SetListSources(std::initializer_list<UINT> ids) { m_listSources.assign(ids); }
  void SetJumpRules(const QVJumpRule* pRules, int nRules) {
    m_pJumpRules = pRules;
    m_nJumpRules = nRules;
  }
  // The extras of the columns (ended by column 0), set when the grid exists.
  void SetCellExtras(const QVCellExtra* pExtras) { m_pCellExtras = pExtras; }
  // Columns nFirst..nLast offer the list (a member string of the form); with bDataRowsOnly
  // the header cells carry none.
  void AddChoiceColumns(DWORD nFirst, DWORD nLast, const CString& strList, BOOL bDataRowsOnly = FALSE);
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

private:
  // The code and group sets of one table (items or resources) and how the base builds them.
  struct CodeSource {
    void (CQGridForm::*pfnCodes)(LPCSTR);
    void (CQGridForm::*pfnGroups)(LPCSTR);
    int nCodeSet, nGroupSet;
  };
  CString CodeList(int nRecords, const CodeSource& src, LPCSTR pszFilter, BOOL bGroups, LPCSTR pszLead);
  struct ChoiceColumns {
    DWORD nFirst, nLast;
    const CString* pList;
    BOOL bDataRowsOnly;
  };
  std::vector<ChoiceColumns> m_choices;
  std::vector<UINT> m_listSources;
  const QVJumpRule* m_pJumpRules = NULL;
  int m_nJumpRules = 0;
  const QVCellExtra* m_pCellExtras = NULL;
};
