// CGenDialog - the controls of a dialog template created inside another window: a page shows
// one group of settings at a time by creating each group's template at the spot of a
// placeholder control and showing or hiding the group as a whole.
//
// Invariants:
//   1. Template bytes are read within their size: a template whose header or controls run past
//      its end is refused whole (no records are kept), never read beyond.
//   2. Control rectangles are in the parent's client pixels: the template's dialog units
//      converted by the parent dialog's own conversion (or the system's dialog base units when
//      the parent is no dialog), then moved by the placeholder's top-left corner.
//   3. The group never destroys the windows it created; they belong to the parent.
//
// States: no records -> records (LoadTemplate) -> created (CreateControls); ShowControls moves
// the texts between the windows and the records as the group is hidden and shown.
#pragma once
#include <afxwin.h>

struct CGenDialogControl {
  HWND hWnd;           // none until created
  CString strClass;    // window class ("BUTTON", "EDIT", ... for ordinal classes)
  CString strText;
  DWORD dwStyle;
  DWORD dwExStyle;
  CRect rect;          // pixels, parent client coordinates
  int nID;
  int nHelpID;         // -1 for a plain template
};

class CGenDialog : public CObject {
  DECLARE_DYNCREATE(CGenDialog)

 public:
  CGenDialog();
  CGenDialog(UINT nTemplate, int nPlaceholder, CWnd* pParent);
  ~CGenDialog() override;

  virtual BOOL LoadTemplate();
  virtual BOOL CreateControls();
  BOOL ShowControls(BOOL bShow);

  void SetParent(CWnd* pParent) { m_pParent = pParent; }
  // Reads template bytes into control records (replacing any); FALSE, with no records, for
  // bytes that do not hold a whole template.
  BOOL ParseTemplate(const BYTE* pData, size_t nSize);
  void RemoveRecords();

  int GetRecordCount() const { return (int)m_records.GetCount(); }
  CGenDialogControl* GetRecord(int n) const;
  BOOL IsExtended() const { return m_bExtended; }
  BOOL IsCreated() const { return m_bCreated; }
  const CString& GetFaceName() const { return m_strFaceName; }
  int GetPointSize() const { return m_nPointSize; }
  CPoint GetOffset() const { return m_ptOffset; }

 protected:
  // Dialog units to parent client pixels (without the offset).
  void MapToPixels(CRect& rect) const;
  HWND CreateOne(CGenDialogControl& control, HFONT hFont);

  int m_nWeight;
  BOOL m_bItalic;
  int m_nCharSet;
  int m_nControlCount;
  BOOL m_bExtended;
  CPoint m_ptOffset;
  CString m_strFaceName;
  int m_nPointSize;
  BOOL m_bHasFont;
  UINT m_nTemplate;
  int m_nPlaceholder;
  CWnd* m_pParent;
  BOOL m_bCreated;
  int m_nReserved;
  CPtrList m_records;
};
