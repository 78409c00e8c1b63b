// SECDialogBar.h - a library control bar whose content is a modeless dialog made from a
// dialog template: the template's controls become the bar's children, keep their layout
// proportionally when BARX_SCALE_CHILDREN is set, and are enabled and disabled by the
// frame's command updates.
//
// Design note
//   Invariants:
//   1. The three remembered sizes start as the template's size.
//   2. A bar created without WS_VISIBLE stays hidden at (0, 0) until the frame shows it.
//   3. The child snapshot is taken at creation whatever the extended style says, so that
//      switching BARX_SCALE_CHILDREN on later scales from the template's layout.
#pragma once

#include "SECControlBar.h"

class SECDialogBar : public SECControlBar {
  DECLARE_DYNCREATE(SECDialogBar)
public:
  SECDialogBar();
  ~SECDialogBar() override;

  virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, DWORD dwStyle, DWORD dwExStyle, UINT nID);
  virtual BOOL Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, DWORD dwStyle, DWORD dwExStyle, UINT nID);
  using SECControlBar::Create;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // The record also keeps the template id, so that a missing bar can be made again.
  void GetBarInfoEx(SECControlBarInfo* pInfo) override;

  CSize m_sizeTemplate;
  UINT m_nTemplateID;
  void* m_pOccDialogInfo;  // dialogs with embedded controls: never filled here
  LPCSTR m_lpszTemplateName;

protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};
