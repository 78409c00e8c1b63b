// SRGraphEditDialog.h - the chart's structure editor and its four small dialogs.
//
// Design note
//   What it offers
//     SRGraphEditDialog shows one chart as a tree (title, annotations, components, data) and
//     changes the chart in place: adding, deleting and reordering components, editing
//     annotations, switches and values, saving the components as a template and replacing
//     them from one. The chart views open it with their chart-editing command.
//   Invariants
//     E1. The tree is rebuilt from the chart after every change that alters its structure;
//         a value edit only renames its own item.
//     E2. The current item of every command is the item under the tree's last button press;
//         a command whose item is not of the kind it works on changes nothing.
//     E3. The dialog never owns the chart; there is no undo (closing keeps every change).
//     E4. A cancelled or failed small dialog changes nothing.
//     E5. Loading a template replaces the components only when the template was read whole.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "SRGTreeCtrl.h"
#include "SRGraphEditRes.h"

class SRGraph;
class SRGraphComponent;

// Which component to add: a combo box of the six kinds; -1 when nothing is chosen.
class SRGComponentChoice : public CDialog {
public:
  explicit SRGComponentChoice(CWnd* pParent = NULL) : CDialog(IDD_SRG_COMPONENT_CHOICE, pParent) {}
  int m_nChoice = 0;

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// The chart's buffered-drawing switch (21518) and feedback switch (21535).
class SRGraphItemEdit : public CDialog {
public:
  explicit SRGraphItemEdit(CWnd* pParent = NULL) : CDialog(IDD_SRG_ITEM_EDIT, pParent) {}
  int m_nBuffered = 0;
  int m_nFeedback = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// One annotation: its text and its number (1 to 99).
class SRGraphAnnotationEdit : public CDialog {
public:
  explicit SRGraphAnnotationEdit(CWnd* pParent = NULL) : CDialog(IDD_SRG_ANNOTATION_EDIT, pParent) {}
  CString m_strText;
  int m_nKey = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// One value, as a double.
class SRGraphValueEdit : public CDialog {
public:
  explicit SRGraphValueEdit(CWnd* pParent = NULL) : CDialog(IDD_SRG_VALUE_EDIT, pParent) {}
  double m_dValue = 0.0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class SRGraphEditDialog : public CDialog {
public:
  // Kinds of tree items, told by their image index (selected image = image - 1).
  enum ItemKind {
    kindNone = -1, kindChart = 1, kindHeader = 3, kindComponent = 5, kindAnnotation = 7,
    kindGroup = 9, kindData = 11, kindValue = 13
  };

  explicit SRGraphEditDialog(CWnd* pParent = NULL);

  SRGraph* m_pGraph = NULL;
  SRGTreeCtrl m_tree;
  HTREEITEM m_hHeader = NULL;
  HTREEITEM m_hRoot = NULL;
  CImageList m_images;

  virtual void EditDataStyle();
  virtual void OnAddOtherComponent(int nChoice) {}
  virtual void RebuildTree();

  // The kind of a tree item; kindNone for NULL.
  int GetItemKind(HTREEITEM hItem) const;
  // Moves a component of the chart's list (the four order commands); FALSE when nothing moved.
  BOOL MoveComponent(SRGraphComponent* pComponent, UINT nCommand);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  HTREEITEM Current() const { return m_tree.GetClickedItem(); }
  SRGraphComponent* CurrentComponent() const;
  HTREEITEM AddItem(HTREEITEM hParent, LPCSTR lpszText, int nKind, DWORD_PTR data);
  void AddAnnotationItems(HTREEITEM hParent, CObList* pList);
  void AddComponentItem(SRGraphComponent* pComponent);
  void AddGroupItems();
  void LoadText(UINT nID);
  void EditChartSwitches();
  void EditAnnotation(HTREEITEM hItem);
  void EditValue(HTREEITEM hItem);
  void ShowProperties();

  afx_msg void OnDblClkTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRClickTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLoadTemplate();
  afx_msg void OnSaveTemplate();
  afx_msg void OnProperties();
  afx_msg void OnDelete();
  afx_msg void OnAddComponent();
  afx_msg void OnAddAnnotation();
  afx_msg void OnNothing() {}
  afx_msg void OnOrder(UINT nID);
  DECLARE_MESSAGE_MAP()

  CString m_strText;  // the text buffer of the current rebuild
};
