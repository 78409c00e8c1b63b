// SRGWizSheet.cpp - the chart wizard's operations on its chart.
#include "SRGWizSheet.h"

#include <afxwin.h>

#include "SRGDisplayBase.h"
#include "SRGraph.h"
#include "SRGraphComponent.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"

SRGWizSheet::SRGWizSheet() : m_pChart(new SRGraph), m_strSuffix(CString((char)64)) {}

SRGWizSheet::~SRGWizSheet() { delete m_pChart; }

CString SRGWizSheet::NextSuffix() {
  if (!m_strSuffix.IsEmpty() && m_strSuffix[0] == 'Z') {
    m_strSuffix = "A" + m_strSuffix;
  } else {
    CString s = m_strSuffix;
    s.SetAt(0, (char)(s[0] + 1));
    m_strSuffix = s;
  }
  return m_strSuffix;
}

CString SRGWizSheet::GetComponentName(SRGraphComponent* pComponent, CString& strStored) {
  CString name = strStored;
  name.TrimRight();
  bool bTaken = false;
  for (const CString& e : m_entries) bTaken = bTaken || e == name;
  if (name.IsEmpty() || bTaken) {
    CString base = strStored;
    if (base.IsEmpty()) base.LoadString(pComponent->GetTypeCode());
    name = base + "_" + NextSuffix();
    strStored = name;
  }
  return name;
}

void SRGWizSheet::AddComponentEntry(SRGraphComponent* pComponent, LPCSTR lpszName) {
  m_pChart->AddComponent(pComponent);
  m_entries.push_back(lpszName);
  if (m_nCurrent < 0) m_nCurrent = 0;
}

void SRGWizSheet::TagArrowBlocks() {
  const int nGroups = m_pChart->GetGroupCount();
  for (int first = 0; first + 4 <= nGroups; first += 4) {
    SRGraphDataList* head = m_pChart->GetGroup(first, 0);
    const int nItems = head != NULL ? head->GetCount() : 0;
    for (int i = 0; i < nItems; i++)
      for (int g = first; g < first + 4; g++) {
        SRGraphDataList* list = m_pChart->GetGroup(g, 0);
        if (list == NULL || i >= list->GetCount()) continue;
        list->GetAt(i, 0)->GetStyle()->m_strTag = "TAILA|ARROWA";
      }
  }
}

int SRGWizSheet::ApplyGraphType(SRGraphComponent* c, int nType) {
  if (nType < 0 || nType > 50) {
    OnUnknownGraphType(c, nType);
    return -1;
  }
  SRGraphStyle* s = c->GetStyle();
  const int nOld = SRGGraphType(*s);
  if ((nType == 28 || nType == 46) && nOld != 28 && nOld != 46) {
    if (AfxMessageBox(IDS_SRG_WIZ_ASK_TYPE28, MB_YESNO) != IDYES) nType = 36;
  } else if (nType == 29 && nOld != 29) {
    if (AfxMessageBox(IDS_SRG_WIZ_ASK_TYPE29, MB_YESNO) != IDYES) nType = 36;
  }
  SRGSetGraphKind(*s, nType, SRGGraphFamily(*s));
  s->m_nChanged = 1;
  if (nType >= 43 && nType <= 45) TagArrowBlocks();
  return nType;
}

BOOL SRGWizSheet::ApplyGraphFamily(SRGraphComponent* c, int nFamily) {
  if (nFamily < 0 || nFamily > 27) {
    OnUnknownFamily(c, nFamily);
    return FALSE;
  }
  SRGraphStyle* s = c->GetStyle();
  SRGSetGraphKind(*s, SRGGraphType(*s), nFamily);
  s->m_nChanged = 1;
  return TRUE;
}

void SRGWizSheet::MoveComponent(int nFrom, int nTo) {
  CObList* pList = m_pChart->GetComponentList();
  const int n = (int)pList->GetCount();
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo > n || nFrom == nTo) return;
  POSITION posFrom = pList->FindIndex(nFrom);
  CObject* moved = pList->GetAt(posFrom);
  POSITION posTo = nTo < n ? pList->FindIndex(nTo) : NULL;
  pList->RemoveAt(posFrom);
  if (posTo != NULL) pList->InsertBefore(posTo, moved);
  else pList->AddTail(moved);
  // The entries move the same way; the end entry stands after the last.
  CString name = m_entries[nFrom];
  m_entries.erase(m_entries.begin() + nFrom);
  m_entries.insert(m_entries.begin() + (nTo > nFrom ? nTo - 1 : nTo), name);
  m_pChart->InvalidateLayout();
}

void SRGWizSheet::CopyChart(SRGraph* pSource, SRGraph* pTarget, BOOL bWhole) {
  CMemFile file(1024);
  {
    CArchive ar(&file, CArchive::store, 4096);
    if (bWhole) pSource->Serialize(ar);
    else pSource->SerializeComponents(ar);
    ar.Close();
  }
  file.SeekToBegin();
  if (bWhole) pTarget->Clear();
  else pTarget->RemoveAllComponents();
  CArchive ar(&file, CArchive::load, 4096);
  if (bWhole) pTarget->Serialize(ar);
  else pTarget->SerializeComponents(ar);
  ar.Close();
  CObList* pList = pTarget->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(pList->GetNext(pos))->SetGraph(pTarget);
}
