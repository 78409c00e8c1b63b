// SRGraphAnnotation.h - texts attached to an item, a group, a label or a chart, each under an
// integer annotation key.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CStdioFile;

class SRGraphAnnotation : public CObject {
  DECLARE_SERIAL(SRGraphAnnotation)
public:
  SRGraphAnnotation() = default;
  SRGraphAnnotation(int nKey, LPCSTR lpszText) : m_nKey(nKey), m_strText(lpszText) {}

  void Serialize(CArchive& ar) override;

  int m_nKey = 1;
  CString m_strText;
};

// An owning list of annotations; a key appears at most once (SetText keeps it so).
class SRGraphAnnotationList : public CObList {
  DECLARE_SERIAL(SRGraphAnnotationList)
public:
  SRGraphAnnotationList() = default;
  ~SRGraphAnnotationList() override;

  void Serialize(CArchive& ar) override;
  // One line "annotation <key> <text>\n" per annotation, in list order.
  virtual void WriteText(CStdioFile* pFile);
  // The text under the key; a missing key gives the list's spare string, emptied.
  virtual CString& GetText(int nKey);

  void SetText(int nKey, LPCSTR lpszText);
  void RemoveAll();

private:
  CString m_strSpare;
};
