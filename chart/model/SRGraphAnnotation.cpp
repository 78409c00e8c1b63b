// SRGraphAnnotation.cpp - annotation texts and their lists.
#include "SRGraphAnnotation.h"

#include <afx.h>

#include "ChartArchive.h"

// Keeps texts under integer keys in a list searched from the head, and stores them in an archive
// or writes them as text lines. Setting a text replaces the one under its key or appends a new
// entry.
IMPLEMENT_SERIAL(SRGraphAnnotation, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(SRGraphAnnotationList, CObList, VERSIONABLE_SCHEMA | 1)

void SRGraphAnnotation::Serialize(CArchive& ar) {
  // Key before text in both branches: the archive holds no field names, so the two orders must
  // match.
  if (ar.IsStoring())
    ar << m_nKey << m_strText;
  else
    ar >> m_nKey >> m_strText;
}

SRGraphAnnotationList::~SRGraphAnnotationList() { RemoveAll(); }

void SRGraphAnnotationList::Serialize(CArchive& ar) {
  ChartSerializeOwnedList(*this, ar, RUNTIME_CLASS(SRGraphAnnotation));
}

void SRGraphAnnotationList::WriteText(CStdioFile* pFile) {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    SRGraphAnnotation* p = static_cast<SRGraphAnnotation*>(GetNext(pos));
    CString strLine;
    // Key 1 with the text Sales gives "annotation 1 Sales".
    strLine.Format("annotation %d %s\n", p->m_nKey, (LPCSTR)p->m_strText);
    pFile->WriteString(strLine);
  }
}

CString& SRGraphAnnotationList::GetText(int nKey) {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    SRGraphAnnotation* p = static_cast<SRGraphAnnotation*>(GetNext(pos));
    if (p->m_nKey == nKey) return p->m_strText;
  }
  // All misses share this string, so text written through the returned reference never enters the
  // list and the next miss empties it.
  m_strSpare.Empty();
  return m_strSpare;
}

void SRGraphAnnotationList::SetText(int nKey, LPCSTR lpszText) {
  for (POSITION pos = GetHeadPosition(); pos != NULL;) {
    SRGraphAnnotation* p = static_cast<SRGraphAnnotation*>(GetNext(pos));
    if (p->m_nKey == nKey) {
      p->m_strText = lpszText;
      return;
    }
  }
  AddTail(new SRGraphAnnotation(nKey, lpszText));
}

void SRGraphAnnotationList::RemoveAll() { ChartDeleteAll(*this); }
