// SRGraphValueLabel.cpp - value labels of the component base: the value or annotation text of
// a data item beside its mark, drawn at once, handed to the chart as a temporary component,
// or collected into the chart's one label block, as the chart's style decides.
#include <cstdio>

#include "ChartArchive.h"

#include "SRGraph.h"
#include "SRGraphData.h"
#include "SRGraphLabelBlock.h"

namespace {

// Angles of the position codes 1-7 (0 and 8 up: 0 degrees), and back.
int PositionAngle(int nCode) { return nCode >= 1 && nCode <= 7 ? 360 - 45 * nCode : 0; }
int PositionCode(int nAngle) { return nAngle == 0 ? 0 : (360 - nAngle) / 45; }

}  // namespace

CObject* SRGraphComponent::CreateValueLabel() { return new SRGraphLabel; }

void SRGraphComponent::ApplyLabelStyle(SRGraphStyle* pStyle, CObject* pObject) {
  SRGraphLabel* pLabel = dynamic_cast<SRGraphLabel*>(pObject);
  if (pStyle == NULL || pLabel == NULL) return;
  const int nPosition = (pStyle->m_nObjectWord >> 20) & 0xF, nTurn = (pStyle->m_nObjectWord >> 24) & 0xF;
  const int nTurnAngle = nTurn >= 1 && nTurn <= 7 ? 45 * nTurn : 0;
  int nAngle = PositionAngle(nPosition) - nTurnAngle;
  if (nAngle < 0) nAngle += 360;
  // The label reads the turned position code; the item's style keeps its own.
  SRGraphStyle turned(*pStyle);
  turned.m_nObjectWord = (turned.m_nObjectWord & ~0xF00000) | (PositionCode(nAngle) << 20);
  pLabel->ApplyDataStyle(&turned);
}

void SRGraphComponent::DrawValueLabel(int x, int y, SRGraphData* pData) {
  if (!IsDrawing() || pData == NULL || m_pGraph == NULL) return;
  SRGraphStyle* ds = pData->GetStyle();
  const int nKind = (ds->m_nObjectWord >> 4) & 0xF;
  if (nKind != 2 && nKind != 5 && nKind != 6) return;
  if (m_pValueLabel == NULL) m_pValueLabel = CreateValueLabel();
  SRGraphLabel* pLabel = dynamic_cast<SRGraphLabel*>(m_pValueLabel);
  if (pLabel == NULL) return;
  pLabel->SetGraph(m_pGraph);
  pLabel->BeginDrawing(m_pDC, m_pWnd);
  const bool bPrinting = SRGraphIsPrinting(m_pDC) != 0;
  const int ox = bPrinting ? ChartTruncToInt(10 * GetPrintScaleX(m_pDC)) : 10;
  const int oy = bPrinting ? ChartTruncToInt(10 * GetPrintScaleY(m_pDC)) : 10;
  ApplyLabelStyle(ds, pLabel);
  CString strText;
  const CString strNote = pData->GetAnnotation(GetChartAnnotationKey());
  if (nKind == 2)
    strText.Format("%g", pData->GetValue(0));
  else if (nKind == 5)
    strText.Format("%s", (LPCSTR)strNote);
  else
    strText.Format("%s (%g)", (LPCSTR)strNote, pData->GetValue(0));
  pLabel->SetText(strText);
  const int nPosition = (ds->m_nObjectWord >> 20) & 0xF;
  if (nPosition == 0) pLabel->SetPosition(x - ox, y);
  else if (nPosition <= 3) pLabel->SetPosition(x, y - oy);
  else if (nPosition == 4) pLabel->SetPosition(x + ox, y);
  else if (nPosition <= 7) pLabel->SetPosition(x, y + oy);
  else if (nPosition == 8) pLabel->SetPosition(x, y);
  pLabel->RebuildFont();
  const int nHandling = (m_pGraph->GetStyle()->m_nObjectWord >> 28) & 3;
  if (nHandling == 2) {
    pLabel->GetStyle()->m_strTag = SRG_TAG_TEMPORARY;
    pLabel->SetCompoundOwned(1);  // placed in the chart's own coordinates already
    m_pGraph->AddComponent(pLabel);
    m_pValueLabel = NULL;
  } else if (nHandling == 3) {
    SRGraphLabelBlock* pBlock = dynamic_cast<SRGraphLabelBlock*>(m_pGraph->FindTaggedComponent(SRG_TAG_BLOCK));
    if (pBlock == NULL) {
      pBlock = new SRGraphLabelBlock;
      *pBlock->GetStyle() = *ds;
      pBlock->GetStyle()->m_strTag = SRG_TAG_BLOCK;
      pBlock->SetAvoidOverlap(1);
      pBlock->GetStyle()->m_nObjectWord = (pBlock->GetStyle()->m_nObjectWord & ~0xF0) | (SRG_OVERLAP_PUSH << 4);
      pBlock->GetStyle()->m_nStateWord = (pBlock->GetStyle()->m_nStateWord & ~(1 << 26)) | (m_style.m_nStateWord & (1 << 26));
      m_pGraph->AddComponent(pBlock);
    }
    static const double dirs[9][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {1, 0}, {-1, 1}, {1, -1}};
    if (nPosition <= 8) pLabel->SetDirectionVector(dirs[nPosition][0], dirs[nPosition][1]);
    pBlock->AddLabelObject(pLabel, 1);
    m_pValueLabel = NULL;
  } else if (m_nDrawingPass != 0) {
    pLabel->SetDrawingPass(m_nDrawingPass);
    pLabel->Draw(m_pDC, m_pWnd);
  }
}
