// SRGraphTemplateOutput.cpp - writing a chart's components as a template, and replacing them
// by a template's without losing them to a template that cannot be read.
#include <afx.h>

#include "ChartArchive.h"
#include "SRGraph.h"
#include "SRGraphLabelBlock.h"

void SRGraph::SaveTemplate(LPCSTR lpszPath) {
  CStdioFile file(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
  file.WriteString("//SRGraph template output system V1.0\n\n");
  for (POSITION pos = m_components.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphComponent*>(m_components.GetNext(pos))->WriteTemplateLine(&file);
  // The end mark carries the two characters "/n" twice, not line ends.
  file.WriteString("// End of template/n/n");
  file.Close();
}

BOOL SRGraph::ReplaceFromTemplate(LPCSTR lpszName, SRGTemplateFault* pFault) {
  CObList kept;
  kept.AddTail(&m_components);
  m_components.RemoveAll();
  BOOL bRead = FALSE;
  try {
    bRead = ReadTemplate(lpszName, pFault);
  } catch (...) {
    ChartDeleteAll(m_components);
    m_components.AddTail(&kept);
    InvalidateLayout();
    throw;
  }
  if (bRead) {
    ChartDeleteAll(kept);
  } else {
    ChartDeleteAll(m_components);
    m_components.AddTail(&kept);
  }
  InvalidateLayout();
  return bRead;
}

void SRGraphLabelBlock::WriteTemplateLine(CStdioFile* pFile) {
  if (GetTypeCode() != SRG_TYPE_LABELBLOCK) return SRGraphLabel::WriteTemplateLine(pFile);
  pFile->WriteString("labelblock ");
  WritePlacement(pFile);
  WriteTitleText(pFile);
  WriteOwnText(pFile);
  pFile->WriteString("\n");
  for (POSITION pos = m_labels.GetHeadPosition(); pos != NULL;)
    static_cast<SRGraphLabel*>(m_labels.GetNext(pos))->WriteTemplateLine(pFile);
  pFile->WriteString("endblock\n");
}
