// AfxDialog.h - CDialog (modal and modeless dialogs from templates) and dialog data
// exchange (CDataExchange, DDX_ and DDV_ functions).
//
// Design note
//   A dialog object is built without touching any window (some are built while a library
//   loads); the window exists between Create/DoModal and EndDialog/DestroyWindow.
//   Templates come from the current resource module (AfxGetResourceHandle), so a dialog
//   of a DLL loads from that DLL once the DLL's module state is current.
//
//   States of a modal dialog (DoModal):
//     constructed -> [prompt seam answers?] -> returns the scripted answer, no window
//     constructed -> created (WM_INITDIALOG -> OnInitDialog -> UpdateData(FALSE))
//                 -> running (own message loop; owner disabled)
//                 -> ended (EndDialog: loop stops) -> destroyed, owner re-enabled
//                 -> DoModal returns the EndDialog result (-1 when no window was made)
//   Data exchange: UpdateData(FALSE) moves member values into the controls, UpdateData
//   (TRUE) reads and validates them. A refused value shows the standard message through
//   AfxMessageBox, puts the focus into the field (selecting the text of an edit field)
//   and makes UpdateData return FALSE, so OnOK keeps the dialog open.
//   Invariants:
//   1. The CDialog constructors call no window or resource API.
//   2. UpdateData(TRUE) either accepts every field or returns FALSE with the focus in
//      the first refused field; fields after it are not read.
//   3. DDX_Check stores 0, 1 or 2 (indeterminate) and sets the same states.
//   4. DDX_Radio's nIDC is the first button of a group (WS_GROUP); the value is the
//      index of the checked button in the group, -1 when none.
//   5. Text of an int or double that does not parse, or a value outside a DDV range,
//      is refused with the standard message; texts are CP932.
#pragma once

#include "AfxWnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
public:
  CDialog();
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  ~CDialog() override;

  // Modeless.
  virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = NULL);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
  virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);

  // Modal.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
  BOOL InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
  void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
  void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1L); }
  void SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
  DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
  void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
  void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }

  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont) {}
  virtual void OnOK();
  virtual void OnCancel();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCSTR m_lpszTemplateName;   // name or MAKEINTRESOURCE id
  UINT m_nIDHelp;
  LPCDLGTEMPLATE m_lpDialogTemplate;  // indirect template (InitModalIndirect)
  HGLOBAL m_hDialogTemplate;
  void* m_lpDialogInit;
  CWnd* m_pParentWnd;
  HWND m_hWndTop;              // owner disabled by DoModal

protected:
  HWND PreModal();
  void PostModal();
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
  // Finds the template in the current resource module; NULL when missing.
  LPCDLGTEMPLATE LoadTemplate(HINSTANCE* phInst) const;

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------
class CDataExchange {
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;   // TRUE: controls -> members
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl;    // the field being exchanged (focused by Fail)
  BOOL m_bEditLastControl;   // it is an edit field (its text is selected by Fail)

  // The control's handle; a missing control raises CNotSupportedException (a template
  // and its exchange code disagree).
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focuses the last control and abandons the exchange (throws CUserException).
  [[noreturn]] void Fail();
};

// Text fields.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen);

// Buttons, lists, scroll bars and controls.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
// Binds rControl to the dialog's control once (subclassing it).
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation of the value just exchanged (effective when saving).
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);

// The standard validation texts (invariant 5), exposed so that programs and tests can
// recognise them.
extern const char* const AFX_TEXT_PARSE_INT;       // not an integer
extern const char* const AFX_TEXT_PARSE_UINT;      // not a non-negative integer
extern const char* const AFX_TEXT_PARSE_REAL;      // not a number
extern const char* const AFX_TEXT_RANGE_INT;       // %1, %2: bounds
extern const char* const AFX_TEXT_RANGE_REAL;      // %1, %2: bounds
extern const char* const AFX_TEXT_MAXCHARS;        // %1: the limit in bytes (half-width characters)
