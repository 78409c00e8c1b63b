// BenchView.h - a view of the given class on a document, in a visible 1280 x 900 frame of its
// own, initialised as the program's frames initialise their views. The caller destroys the
// frame (the view goes with it).
#pragma once

#include <afxext.h>

template <class V>
V* BenchOpenView(CDocument& doc, CRuntimeClass* pViewClass, CFrameWnd*& pFrame) {
  pFrame = new CFrameWnd;
  pFrame->Create(NULL, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 900));
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  context.m_pNewViewClass = pViewClass;
  V* v = static_cast<V*>(pFrame->CreateView(&context, AFX_IDW_PANE_FIRST));
  pFrame->SetActiveView(v);
  pFrame->RecalcLayout();
  v->OnInitialUpdate();
  return v;
}
