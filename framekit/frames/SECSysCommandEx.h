// SECSysCommandEx.h - the extended system commands: a document window moves between an MDI
// child (minimised, maximised, restored), a frame docked at a side of the main window and a
// floating frame. The caption button, the caption right-double-click and the caption menu
// send one registered message ("Talvoro::WM_SYSCOMMANDEX") with a request record to the
// window; its filter tree hands it to ScxMsgFilter, which asks the document template
// (SECMultiDocTemplate) to carry the change out.
//
// Design note
//   Requests (wParam & 0xFFF0): 0xC000 change to a target state (-1: toggle), 0xC010 build
//   the state menu, 0xC020 show the state menu and apply the choice.
//   States: 1 MDI child, 2 minimised, 3 maximised, 4 restored (class 1); 5 docked, 6 left,
//   7 top, 8 right, 9 bottom (class 5); 10 floating (class 10).
//   Invariants:
//   1. Without an SECMultiDocTemplate holding the window's document nothing changes:
//      0xC000 and 0xC010 answer 0 and 0xC020 shows no menu.
//   2. 0xC000 and 0xC020 run on a clone of the handler, so a change that destroys the
//      window (and its filters) leaves nothing half-deleted behind.
//   3. The extension button of a maximised MDI child lives in the MDI frame's menu line;
//      on the child it is invisible and inert.
#pragma once

#include <afxext.h>

#include "SECCaptionFilter.h"

#define SCX_CHANGE_STATE 0xC000
#define SCX_BUILD_STATE_MENU 0xC010
#define SCX_SHOW_STATE_MENU 0xC020

#include "SECDockBar.h"

// The size record of a docking request: the share of the row and the length.
struct SECDockSize {
  float fPct;
  int nLength;
  int nReserved;
};

// The document template that converts frames between the forms. The library needs of it
// only these operations; the defaults change nothing.
class SECMultiDocTemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(SECMultiDocTemplate)
public:
  SECMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass)
      : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
  // 0 top, 1 left, 2 bottom, 3 right, 4 floating, -1 unknown.
  virtual int GetDockingSide(CFrameWnd*) { return -1; }
  // The frame that now holds the view, or NULL.
  virtual CFrameWnd* ToggleDockedForm(CFrameWnd*) { return NULL; }
  virtual CFrameWnd* DockMDIChild(CFrameWnd*, UINT /*nDockBarID*/, const SECDockPos*, const void* /*pSize*/) {
    return NULL;
  }
};

namespace nsSysCommandEx {

typedef SECDockSize ScxSize;

// lParam of the registered message; zero-filled before use.
struct ScxRequest {
  HWND hWnd;
  int nFlags;  // 1: x, y given; 2: cx, cy given
  int x, y;
  int cx, cy;
  RECT rectButton;
  INT_PTR hMenu;
  int nTargetState;
  SECDockPos* pPos;
  ScxSize* pSize;
  BYTE reserved[52];
};

int StateClass(int nState);

class ScxMsgFilter : public SECMsgFilter {
  DECLARE_DYNCREATE(ScxMsgFilter)
public:
  explicit ScxMsgFilter(CWnd* pWnd = NULL, int nID = -1) : SECMsgFilter(pWnd, nID), m_bBusy(FALSE) {}
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  virtual int OnShowStateMenu(ScxRequest* pRequest, LRESULT* pResult);
  virtual int OnBuildStateMenu(ScxRequest* pRequest, LRESULT* pResult);
  virtual int OnChangeState(ScxRequest* pRequest, LRESULT* pResult);
  virtual HMENU GetStateMenu(ScxRequest* pRequest);
  virtual UINT TrackStateMenu(HMENU hMenu, ScxRequest* pRequest);
  virtual BOOL ApplyState(UINT nCommand, ScxRequest* pRequest);
  virtual HMENU BuildStateMenu(CFrameWnd* pFrame, int nState);
  virtual HMENU BuildMenuFor(ScxRequest* pRequest);
  virtual CFrameWnd* SetMDIState(SECMultiDocTemplate* pTemplate, CFrameWnd* pFrame, int nCurrent, int nTarget,
                                 ScxRequest* pRequest);
  virtual CFrameWnd* SetDockedState(CFrameWnd* pFrame, int nCurrent, int nTarget, ScxRequest* pRequest,
                                    SECMultiDocTemplate* pTemplate);
  virtual CFrameWnd* SetFloatingState(CFrameWnd* pFrame, int nCurrent, int nTarget, ScxRequest* pRequest,
                                      SECMultiDocTemplate* pTemplate);
  virtual CFrameWnd* ToggleTemplateForm(CFrameWnd* pFrame, SECMultiDocTemplate* pTemplate, ScxRequest* pRequest);
  virtual CFrameWnd* ToggleFloating(CFrameWnd* pFrame, ScxRequest* pRequest, SECMultiDocTemplate* pTemplate);
  virtual CFrameWnd* DockAtSide(CFrameWnd* pFrame, UINT nSide, const SECDockPos* pPos, const ScxSize* pSize,
                                SECMultiDocTemplate* pTemplate);
  virtual int NextState(CFrameWnd* pFrame, int nCurrent);
  virtual int GetState(CFrameWnd* pFrame, SECMultiDocTemplate* pTemplate, ScxRequest* pRequest);
  virtual CDocTemplate* FindTemplate(ScxRequest* pRequest, CRuntimeClass* pClass);
  virtual BOOL IsRequestOnCopy(UINT nCode) { return nCode == SCX_CHANGE_STATE || nCode == SCX_SHOW_STATE_MENU; }

  BOOL m_bBusy;

protected:
  void CopyFrom(const SECMsgFilter& src) override;
  CFrameWnd* FrameOf(ScxRequest* pRequest) const;
};

class ScxButtonMsgFilter : public SECCaptionControlMsgFilter {
  DECLARE_DYNCREATE(ScxButtonMsgFilter)
public:
  explicit ScxButtonMsgFilter(CWnd* pWnd = NULL, int nID = -1);
  void Draw() override;
  BOOL IsVisible(BOOL* pbDisabled) const override;
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL GetCommand(int nAction, int x, int y, HWND& hWnd, UINT& message, WPARAM& wParam, LPARAM& lParam) override;
  void SendCommand(int nAction, int x, int y) override;

protected:
  // The window the commands go to (the maximised child for the MDI frame's button).
  virtual CWnd* GetTargetWnd() const { return GetWnd(); }
  ScxRequest m_request;  // the record GetCommand fills (SendCommand sends a copy)
};

class ScxButtonMDIChildMsgFilter : public ScxButtonMsgFilter {
  DECLARE_DYNCREATE(ScxButtonMDIChildMsgFilter)
public:
  explicit ScxButtonMDIChildMsgFilter(CWnd* pWnd = NULL, int nID = -1) : ScxButtonMsgFilter(pWnd, nID) {}
  BOOL IsVisible(BOOL* pbDisabled) const override;
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ScxButtonMDIMaxChildMsgFilter : public ScxButtonMsgFilter {
  DECLARE_DYNCREATE(ScxButtonMDIMaxChildMsgFilter)
public:
  explicit ScxButtonMDIMaxChildMsgFilter(CWnd* pWnd = NULL, int nID = -1) : ScxButtonMsgFilter(pWnd, nID) {}
  virtual CMDIChildWnd* GetMaxChild() const;
  BOOL IsVisible(BOOL* pbDisabled) const override;
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
  CWnd* GetTargetWnd() const override;
  // The maximised child reacts only while its own filter nID is there and on.
  BOOL ChildFilterOn(int nID) const;
};

class ScxCaptionNCRDBLClkFilter : public SECNcMsgFilter {
  DECLARE_DYNCREATE(ScxCaptionNCRDBLClkFilter)
public:
  explicit ScxCaptionNCRDBLClkFilter(CWnd* pWnd = NULL, int nID = -1) : SECNcMsgFilter(pWnd, nID) {}
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ScxNCRDBLClkMDIMaxChildMsgFilter : public SECNcMsgFilter {
  DECLARE_DYNCREATE(ScxNCRDBLClkMDIMaxChildMsgFilter)
public:
  explicit ScxNCRDBLClkMDIMaxChildMsgFilter(CWnd* pWnd = NULL, int nID = -1) : SECNcMsgFilter(pWnd, nID) {}
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ScxContextMenuFilter : public SECNcMsgFilter {
  DECLARE_DYNCREATE(ScxContextMenuFilter)
public:
  explicit ScxContextMenuFilter(CWnd* pWnd = NULL, int nID = -1) : SECNcMsgFilter(pWnd, nID) {}
  int OnFilter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Sends a request for hWnd: code, target state, point (nFlags bit 1 when given).
LRESULT SendRequest(HWND hWnd, UINT nCode, int nTarget, int nFlags = 0, int x = 0, int y = 0);

}  // namespace nsSysCommandEx

// The message handling a window with a filter root gives the extended system commands
// (DefWindowProc of the library's frames): the root answers through a result variable.
LRESULT SECFilterSysCommandEx(SECMsgFilter* pRoot, WPARAM wParam, LPARAM lParam);
