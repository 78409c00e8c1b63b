// SRGraphEditDialog.cpp - the chart's structure editor: tree building, the pop-up menus, the
// component order commands, annotation and value editing, template load and save.
#include "SRGraphEditDialog.h"

#include <afxdlgs.h>

#include "SRGraph.h"
#include "SRGraphComponent.h"
#include "SRGraphComponentProperties.h"
#include "SRGraphData.h"
#include "SRGraphDataList.h"
#include "SRGraphDisplay.h"
#include "SRGraphDynamicData.h"
#include "SRGraphException.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "SRGraphLegend.h"
#include "SRGraphTitle.h"

namespace {

// Open and save dialogs of templates: hide read-only, overwrite prompt.
const DWORD kSRGEditTemplateFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}  // namespace

// ---- the small dialogs ----------------------------------------------------------------------

BOOL SRGComponentChoice::OnInitDialog() {
  CDialog::OnInitDialog();
  // The six kinds in the order of the choice: background, data display, legend, title, label,
  // label block.
  static const UINT kKinds[] = {SRG_TYPE_BACKGROUND, SRG_TYPE_DISPLAY, SRG_TYPE_LEGEND,
                                SRG_TYPE_TITLE, SRG_TYPE_LABEL, SRG_TYPE_LABELBLOCK};
  // The position of each entry is the number that OnAddComponent switches on, so the array and
  // that switch must change together, and the combo box must not sort its entries.
  for (UINT nID : kKinds) {
    CString s;
    // If a string is missing, an empty entry is still added, which keeps the later positions
    // right.
    s.LoadString(nID);
    SendDlgItemMessage(IDC_SRG_CHOICE_COMBO, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)s);
  }
  // Has to wait until the entries exist, since selecting in an empty list fails.
  SendDlgItemMessage(IDC_SRG_CHOICE_COMBO, CB_SETCURSEL, (WPARAM)m_nChoice, 0);
  return TRUE;
}

void SRGComponentChoice::OnOK() {
  // Read before the base call ends the dialog, because the caller looks at m_nChoice after the
  // window is gone. With nothing selected this is CB_ERR (-1), which lands in the default case of
  // OnAddComponent.
  m_nChoice = (int)SendDlgItemMessage(IDC_SRG_CHOICE_COMBO, CB_GETCURSEL, 0, 0);
  CDialog::OnOK();
}

void SRGraphItemEdit::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_SRG_BUFFERED, m_nBuffered);
  DDX_Check(pDX, IDC_SRG_FEEDBACK, m_nFeedback);
}

void SRGraphAnnotationEdit::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_SRG_EDIT_TEXT, m_strText);
  DDX_Text(pDX, IDC_SRG_EDIT_NUMBER, m_nKey);
  // Must directly follow the exchange of the same field, as a failed check puts the focus on the
  // control exchanged last. On OK, a key outside 1 to 99 keeps the dialog open.
  DDV_MinMaxInt(pDX, m_nKey, 1, 99);
}

// Text that is not a number fails the exchange on OK, so the dialog stays open and EditValue never
// sees a half-read value.
void SRGraphValueEdit::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_SRG_EDIT_TEXT, m_dValue); }

// ---- the editor -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(SRGraphEditDialog, CDialog)
  ON_NOTIFY(NM_DBLCLK, IDC_SRG_EDIT_TREE, OnDblClkTree)
  ON_NOTIFY(NM_RCLICK, IDC_SRG_EDIT_TREE, OnRClickTree)
  ON_COMMAND(ID_SRG_LOAD_TEMPLATE, OnLoadTemplate)
  ON_COMMAND(ID_SRG_SAVE_TEMPLATE, OnSaveTemplate)
  ON_COMMAND(ID_SRG_PROPERTIES, OnProperties)
  ON_COMMAND(ID_SRG_DELETE, OnDelete)
  ON_COMMAND(ID_SRG_ADD_COMPONENT, OnAddComponent)
  ON_COMMAND(ID_SRG_ADD_ANNOTATION, OnAddAnnotation)
  ON_COMMAND(ID_SRG_ADD_ANNOTATION2, OnAddAnnotation)
  ON_COMMAND(ID_SRG_EDIT_NOTHING, OnNothing)
  ON_COMMAND_RANGE(ID_SRG_BRING_FRONT, ID_SRG_STEP_BACK, OnOrder)
END_MESSAGE_MAP()

SRGraphEditDialog::SRGraphEditDialog(CWnd* pParent) : CDialog(IDD_SRG_EDIT_DIALOG, pParent) {}

void SRGraphEditDialog::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_SRG_EDIT_TREE, m_tree); }

BOOL SRGraphEditDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_tree to its window; the tree cannot be
  // used before that.
  CDialog::OnInitDialog();
  // The handle test lets the same dialog object be shown again without creating its image list
  // twice.
  if (m_images.GetSafeHandle() == NULL) m_images.Create(IDB_SRG_TREE_IMAGES, 16, 1, RGB(255, 255, 255));
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  RebuildTree();
  return TRUE;
}

int SRGraphEditDialog::GetItemKind(HTREEITEM hItem) const {
  // The normal image index of an item is its kind; nothing else in the tree records it. AddItem
  // passes the kind as that index, so changing an item's image would change how its data is cast.
  int nImage = kindNone, nSelected = kindNone;
  if (hItem == NULL || !m_tree.GetItemImage(hItem, nImage, nSelected)) return kindNone;
  return nImage;
}

SRGraphComponent* SRGraphEditDialog::CurrentComponent() const {
  HTREEITEM h = Current();
  // The kind must be tested before the cast, as the data of other items is a group, an annotation
  // or even a plain number. A block's label passes too, although it is not in the chart's own
  // list.
  if (GetItemKind(h) != kindComponent) return NULL;
  return reinterpret_cast<SRGraphComponent*>(m_tree.GetItemData(h));
}

void SRGraphEditDialog::LoadText(UINT nID) {
  // A missing string leaves the buffer as it was: the item shows the previous text.
  CString s;
  if (s.LoadString(nID)) m_strText = s;
}

HTREEITEM SRGraphEditDialog::AddItem(HTREEITEM hParent, LPCSTR lpszText, int nKind, DWORD_PTR data) {
  // Each kind uses two neighbouring images: kind 3 would draw image 3 normally and image 2 when
  // selected. TVI_LAST keeps the items in the order of the calls.
  HTREEITEM h = m_tree.InsertItem(lpszText, nKind, nKind - 1, hParent, TVI_LAST);
  m_tree.SetItemData(h, data);
  return h;
}

void SRGraphEditDialog::AddAnnotationItems(HTREEITEM hParent, CObList* pList) {
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;) {
    SRGraphAnnotation* a = static_cast<SRGraphAnnotation*>(pList->GetNext(pos));
    CString s;
    // The key is padded to two places: text Sales with key 5 reads "Sales [ 5]".
    s.Format("%s [%2d]", (LPCSTR)a->m_strText, a->m_nKey);
    AddItem(hParent, s, kindAnnotation, (DWORD_PTR)a);
  }
}

void SRGraphEditDialog::AddComponentItem(SRGraphComponent* c) {
  LoadText(c->GetTypeCode());
  HTREEITEM h = AddItem(m_hHeader, m_strText, kindComponent, (DWORD_PTR)c);
  m_tree.EnsureVisible(h);
  // The type code alone does not prove the class; the IsKindOf test is what makes the static_cast
  // valid.
  if (c->GetTypeCode() == SRG_TYPE_LABEL && c->IsKindOf(RUNTIME_CLASS(SRGraphLabel)))
    AddAnnotationItems(h, static_cast<SRGraphLabel*>(c)->GetTextList());
  if (c->GetTypeCode() == SRG_TYPE_LABELBLOCK && c->IsKindOf(RUNTIME_CLASS(SRGraphLabelBlock))) {
    SRGraphLabelBlock* b = static_cast<SRGraphLabelBlock*>(c);
    // A block's labels are added beside the block, under the header, not below it. They can be
    // edited like any component, but deletion and ordering look in the chart's list and do not
    // find them there.
    for (int k = 0; k < b->GetLabelCount(); k++) {
      SRGraphLabel* l = b->GetLabel(k);
      LoadText(l->GetTypeCode());
      HTREEITEM hl = AddItem(m_hHeader, m_strText, kindComponent, (DWORD_PTR)l);
      AddAnnotationItems(hl, l->GetTextList());
    }
  }
}

void SRGraphEditDialog::AddGroupItems() {
  // Counts along with the position, because GetValue wants the number of the group and not its
  // pointer.
  int nGroup = 0;
  for (POSITION gp = m_pGraph->GetFirstGroupPosition(); gp != NULL; nGroup++) {
    SRGraphDataList* g = m_pGraph->GetNextGroup(gp);
    LoadText(IDS_SRG_TREE_GROUP);
    HTREEITEM hg = AddItem(m_hRoot, m_strText, kindGroup, (DWORD_PTR)g);
    m_tree.EnsureVisible(hg);
    int nIndex = 0;
    for (POSITION dp = g->GetHeadPosition(); dp != NULL; nIndex++) {
      SRGraphData* d = static_cast<SRGraphData*>(g->GetNext(dp));
      LoadText(IDS_SRG_TREE_ITEM);
      HTREEITEM hd = AddItem(hg, m_strText, kindData, (DWORD_PTR)d);
      LoadText(IDS_SRG_TREE_VALUE);
      CString s;
      if (d->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData))) {
        // One dynamic data object stands for a whole series: with three values it gets three
        // leaves whose item data is 0, 1 and 2. EditValue later uses that number as the read and
        // write position.
        UINT n = static_cast<SRGraphDynamicData*>(d)->GetCount();
        for (UINT p = 0; p < n; p++) {
          s.Format("%s [%g]", (LPCSTR)m_strText, m_pGraph->GetValue((int)p, nGroup));
          AddItem(hd, s, kindValue, (DWORD_PTR)p);
        }
      } else {
        s.Format("%s [%g]", (LPCSTR)m_strText, d->GetValue(0));
        // Here the item data is the item's index in its group; EditValue does not use it as a
        // position unless the data is dynamic.
        AddItem(hd, s, kindValue, (DWORD_PTR)nIndex);
      }
      AddAnnotationItems(hd, d->GetAnnotations());
    }
    AddAnnotationItems(hg, g->GetAnnotations());
  }
}

void SRGraphEditDialog::RebuildTree() {
  // Invalidates every item handle and drops the selection, so callers rebuild last and fetch
  // anything they need from the tree beforehand.
  m_tree.DeleteAllItems();
  m_hRoot = m_hHeader = NULL;
  if (m_pGraph == NULL) return;
  // LoadText keeps the old text when a string is missing; emptying the buffer stops text from an
  // earlier build showing up.
  m_strText.Empty();
  // The heading with key 1 names the root, and the same heading appears again among the
  // annotations below it.
  m_hRoot = AddItem(TVI_ROOT, m_pGraph->GetHeaderList()->GetText(1), kindChart, (DWORD_PTR)m_pGraph);
  AddAnnotationItems(m_hRoot, m_pGraph->GetHeaderList());
  LoadText(IDS_SRG_TREE_COMPONENTS);
  m_hHeader = AddItem(m_hRoot, m_strText, kindHeader, (DWORD_PTR)m_pGraph->GetComponentList());
  CObList* pList = m_pGraph->GetComponentList();
  for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    AddComponentItem(static_cast<SRGraphComponent*>(pList->GetNext(pos)));
  // The groups hang directly from the root, after the component header, since items are appended
  // in call order.
  AddGroupItems();
}

// ---- mouse ----------------------------------------------------------------------------------

void SRGraphEditDialog::OnRClickTree(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  HTREEITEM h = Current();
  int nSub = -1;
  switch (GetItemKind(h)) {
    // The numbers are positions of submenus in IDR_SRG_EDIT_MENU: 0 header, 1 other components, 2
    // label, 3 label block, 4 group or data. Reordering that menu means changing them here.
    case kindHeader: nSub = 0; break;
    case kindGroup: case kindData: nSub = 4; break;
    case kindComponent: {
      const int nType = reinterpret_cast<SRGraphComponent*>(m_tree.GetItemData(h))->GetTypeCode();
      nSub = nType == SRG_TYPE_LABELBLOCK ? 3 : nType == SRG_TYPE_LABEL ? 2 : 1;
      break;
    }
    // The chart, annotations, values and an empty selection have no menu.
    default: return;
  }
  // A menu that cannot be loaded shows nothing.
  CMenu menu;
  if (!menu.LoadMenu(IDR_SRG_EDIT_MENU)) return;
  CMenu* pSub = menu.GetSubMenu(nSub);
  POINT pt = m_tree.GetLastMouse();
  // The point must be in screen coordinates. Passing this dialog as owner brings the chosen
  // command to its message map, where the handlers look up the current item again.
  if (pSub != NULL) pSub->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void SRGraphEditDialog::OnDblClkTree(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  HTREEITEM h = Current();
  switch (GetItemKind(h)) {
    case kindChart: EditChartSwitches(); break;
    case kindComponent: ShowProperties(); break;
    case kindAnnotation: EditAnnotation(h); break;
    case kindGroup: case kindData: EditDataStyle(); break;
    case kindValue: EditValue(h); break;
    default: break;
  }
}

void SRGraphEditDialog::EditChartSwitches() {
  SRGraphItemEdit dlg(this);
  // The dialog edits copies, so Cancel leaves both switches of the chart alone.
  dlg.m_nBuffered = m_pGraph->GetBuffered();
  dlg.m_nFeedback = m_pGraph->GetFeedback();
  if (dlg.DoModal() != IDOK) return;
  m_pGraph->SetBuffered(dlg.m_nBuffered);
  m_pGraph->SetFeedback(dlg.m_nFeedback);
}

void SRGraphEditDialog::EditAnnotation(HTREEITEM h) {
  SRGraphAnnotation* a = reinterpret_cast<SRGraphAnnotation*>(m_tree.GetItemData(h));
  HTREEITEM hParent = m_tree.GetParentItem(h);
  SRGraphAnnotationList* pList = NULL;
  DWORD_PTR owner = m_tree.GetItemData(hParent);
  // The annotation is changed through its list, and the kind of the parent item tells which object
  // owns that list.
  switch (GetItemKind(hParent)) {
    case kindChart: pList = m_pGraph->GetHeaderList(); break;
    case kindComponent: {
      CObject* c = reinterpret_cast<CObject*>(owner);
      if (c->IsKindOf(RUNTIME_CLASS(SRGraphLabel))) pList = static_cast<SRGraphLabel*>(c)->GetTextList();
      break;
    }
    case kindGroup: pList = reinterpret_cast<SRGraphDataList*>(owner)->GetAnnotations(); break;
    case kindData: pList = reinterpret_cast<SRGraphData*>(owner)->GetAnnotations(); break;
    default: break;
  }
  // The parent is of a kind without annotations, or a component that is not a label.
  if (pList == NULL) return;
  SRGraphAnnotationEdit dlg(this);
  dlg.m_strText = a->m_strText;
  dlg.m_nKey = a->m_nKey;
  if (dlg.DoModal() != IDOK) return;
  pList->SetText(dlg.m_nKey, dlg.m_strText);
  // Key and text are both part of the item's label, and h is no longer valid after this call.
  RebuildTree();
}

void SRGraphEditDialog::EditValue(HTREEITEM h) {
  // Value items are created only below data items, so the parent's data can be cast without
  // testing its kind.
  SRGraphData* d = reinterpret_cast<SRGraphData*>(m_tree.GetItemData(m_tree.GetParentItem(h)));
  const UINT nPos = (UINT)m_tree.GetItemData(h);
  SRGraphDynamicData* dyn = d->IsKindOf(RUNTIME_CLASS(SRGraphDynamicData)) ? static_cast<SRGraphDynamicData*>(d) : NULL;
  // Dynamic data is read at a position set beforehand; without this, GetValue would not be tied to
  // the clicked value. The write position is set in the same way before SetValue.
  if (dyn != NULL) dyn->SetReadPosition(nPos);
  SRGraphValueEdit dlg(this);
  dlg.m_dValue = d->GetValue(0);
  if (dlg.DoModal() != IDOK) return;
  if (dyn != NULL) dyn->SetWritePosition(nPos);
  d->SetValue(dlg.m_dValue);
  CString strLabel, s;
  strLabel.LoadString(IDS_SRG_TREE_VALUE);
  s.Format("%s [%g]", (LPCSTR)strLabel, dlg.m_dValue);
  // Only this label changes, so the tree is not rebuilt and keeps its expanded branches and
  // selection.
  m_tree.SetItemText(h, s);
}

void SRGraphEditDialog::ShowProperties() {
  SRGraphComponent* c = CurrentComponent();
  if (c == NULL) return;
  // The type code selects the pages, and WithFontFor decides whether the font page joins them.
  SRGraphComponentProperties sheet(this, SRGraphComponentProperties::WithFontFor(c), c->GetTypeCode());
  sheet.LoadComponent(c);
  if (sheet.DoModal() != IDOK) return;
  sheet.StoreComponent(c);
  // Comes after the store, so the next layout works from the new values.
  m_pGraph->InvalidateLayout();
}

void SRGraphEditDialog::EditDataStyle() {
  HTREEITEM h = Current();
  const int nKind = GetItemKind(h);
  if (nKind != kindGroup && nKind != kindData) return;
  SRGraphDataList* pGroup = nKind == kindGroup ? reinterpret_cast<SRGraphDataList*>(m_tree.GetItemData(h)) : NULL;
  // A group and a data item each have a style of their own, and the rest of the method works on
  // whichever this is.
  SRGraphStyle* pStyle = pGroup != NULL ? pGroup->GetStyle() : reinterpret_cast<SRGraphData*>(m_tree.GetItemData(h))->GetStyle();
  SRGraphComponentProperties sheet(this, 0, pGroup != NULL ? SRG_PROPERTIES_DATA_GROUP : SRG_PROPERTIES_DATA_ITEM);
  sheet.LoadDataStyle(*pStyle);
  if (sheet.DoModal() != IDOK) return;
  sheet.StoreDataStyle(*pStyle);
  // Runs after StoreDataStyle, so the items receive the edited style. For a single data item the
  // choice has no effect.
  if (pGroup != NULL && sheet.m_dataStyle.m_nApplyToGroup) {
    for (POSITION pos = pGroup->GetHeadPosition(); pos != NULL;) {
      SRGraphData* d = static_cast<SRGraphData*>(pGroup->GetNext(pos));
      // Assigns the whole style, so settings of the item that the pages never showed are replaced
      // as well. Empty list entries are skipped.
      if (d != NULL) *d->GetStyle() = *pStyle;
    }
  }
  m_pGraph->InvalidateLayout();
}

// ---- commands -------------------------------------------------------------------------------

void SRGraphEditDialog::OnProperties() { ShowProperties(); }

void SRGraphEditDialog::OnDelete() {
  // Only an item that stands for a component of the chart's own list is deleted; a label of a
  // block, or any other kind of item, is left alone.
  SRGraphComponent* c = CurrentComponent();
  CObList* pList = m_pGraph->GetComponentList();
  POSITION pos = c != NULL ? pList->Find(c) : NULL;
  if (pos == NULL) return;
  // Unlinked before it is freed, as the list holds a bare pointer. The tree also still holds it
  // until RebuildTree, so nothing may read the item's data in between.
  pList->RemoveAt(pos);
  delete c;
  m_pGraph->InvalidateLayout();
  RebuildTree();
}

void SRGraphEditDialog::OnAddComponent() {
  SRGComponentChoice dlg(this);
  dlg.m_nChoice = 0;
  if (dlg.DoModal() != IDOK) return;
  SRGraphComponent* c = NULL;
  switch (dlg.m_nChoice) {
    // Components are made with new because OnDelete frees a listed one with delete.
    case 0: c = new SRGraphBackground; break;
    case 1: c = new SRGraphDisplay; break;
    case 2: c = new SRGraphLegend; break;
    case 3: c = new SRGraphTitle; break;
    case 4: c = new SRGraphLabel; break;
    case 5: c = new SRGraphLabelBlock; break;
    // Reached for a choice outside 0 to 5, including -1 for no selection; c stays NULL, so nothing
    // is added here.
    default: OnAddOtherComponent(dlg.m_nChoice); break;
  }
  if (c != NULL) m_pGraph->AddComponent(c);
  RebuildTree();
}

void SRGraphEditDialog::OnAddAnnotation() {
  // The target is taken before the dialog opens, and the tree is not rebuilt until its data has
  // been used.
  HTREEITEM h = Current();
  const int nKind = GetItemKind(h);
  SRGraphAnnotationEdit dlg(this);
  dlg.m_nKey = 1;
  // A cancelled dialog, or one that could not be made, adds nothing.
  if (dlg.DoModal() != IDOK) return;
  DWORD_PTR data = m_tree.GetItemData(h);
  if (nKind == kindComponent) {
    SRGraphComponent* c = reinterpret_cast<SRGraphComponent*>(data);
    // On a label block the text does not go to an existing label: a new one is added and the text
    // is set under the chosen key. On a plain label it goes into that label's own list.
    if (c->GetTypeCode() == SRG_TYPE_LABELBLOCK && c->IsKindOf(RUNTIME_CLASS(SRGraphLabelBlock)))
      static_cast<SRGraphLabelBlock*>(c)->AddLabel(dlg.m_strText)->SetTextForKey(dlg.m_nKey, dlg.m_strText);
    else if (c->GetTypeCode() == SRG_TYPE_LABEL && c->IsKindOf(RUNTIME_CLASS(SRGraphLabel)))
      static_cast<SRGraphLabel*>(c)->GetTextList()->SetText(dlg.m_nKey, dlg.m_strText);
  } else if (nKind == kindGroup) {
    reinterpret_cast<SRGraphDataList*>(data)->AddAnnotation(dlg.m_nKey, dlg.m_strText);
  } else if (nKind == kindData) {
    reinterpret_cast<SRGraphData*>(data)->AddAnnotation(dlg.m_nKey, dlg.m_strText);
  }
  RebuildTree();
}

BOOL SRGraphEditDialog::MoveComponent(SRGraphComponent* c, UINT nCommand) {
  CObList* pList = m_pGraph->GetComponentList();
  POSITION pos = c != NULL ? pList->Find(c) : NULL;
  if (pos == NULL) {
    // A step needs a neighbour, so an unlisted component is an error for the two step commands,
    // while the front and back commands just report that nothing moved. OnOrder tests for this
    // first.
    if (nCommand == ID_SRG_STEP_FORWARD || nCommand == ID_SRG_STEP_BACK) AfxThrowInvalidArgException();
    return FALSE;
  }
  POSITION other = pos;
  switch (nCommand) {
    // The tail of the list is the front. From A, B, C, bringing A to the front gives B, C, A,
    // while one step forward gives B, A, C.
    case ID_SRG_BRING_FRONT: pList->RemoveAt(pos); pList->AddTail(c); break;
    case ID_SRG_SEND_BACK: pList->RemoveAt(pos); pList->AddHead(c); break;
    case ID_SRG_STEP_BACK:
      // GetPrev moves the position passed to it, so other becomes the neighbour, or NULL when the
      // component is already first.
      pList->GetPrev(other);
      if (other == NULL) return FALSE;
      // The two pointers trade places and the list nodes stay. The neighbour has to be copied over
      // before c overwrites it.
      pList->SetAt(pos, pList->GetAt(other));
      pList->SetAt(other, c);
      break;
    case ID_SRG_STEP_FORWARD:
      pList->GetNext(other);
      if (other == NULL) return FALSE;
      pList->SetAt(pos, pList->GetAt(other));
      pList->SetAt(other, c);
      break;
    default: return FALSE;
  }
  return TRUE;
}

void SRGraphEditDialog::OnOrder(UINT nID) {
  // The message map passes a whole range of ids, so any id in it that is not an order command is
  // dropped here.
  if (nID != ID_SRG_BRING_FRONT && nID != ID_SRG_SEND_BACK && nID != ID_SRG_STEP_FORWARD && nID != ID_SRG_STEP_BACK) return;
  SRGraphComponent* c = CurrentComponent();
  // A current item that is not a component of the chart moves nothing (E2).
  if (c == NULL || m_pGraph->GetComponentList()->Find(c) == NULL) return;
  // A step at the end of the list changes nothing, so the layout and the tree, with its selection,
  // are left as they are.
  if (!MoveComponent(c, nID)) return;
  m_pGraph->InvalidateLayout();
  RebuildTree();
}

void SRGraphEditDialog::OnLoadTemplate() {
  CFileDialog dlg(TRUE, "sgt", NULL, kSRGEditTemplateFlags, NULL, this);
  if (dlg.DoModal() == IDOK) {
    try {
      // Read beside the current components; a bad template leaves the chart as it was. The
      // reader reports what it could not read, except a malformed line: that one is told here,
      // as the reader tells the other faults of a line.
      SRGTemplateFault fault;
      if (!m_pGraph->ReplaceFromTemplate(dlg.GetPathName(), &fault) && fault.bMalformed) {
        SRGraphException(13).ReportMessage();
        m_pGraph->ShowError(fault.strLine);
      }
    } catch (CException* e) {
      e->ReportError();
      // MFC exceptions are thrown as pointers and released with Delete, which knows whether the
      // object came from the heap.
      e->Delete();
    }
  }
  // Loading can replace the components whose addresses the items hold, so the tree is built anew.
  // This also happens after Cancel or a fault.
  RebuildTree();
}

void SRGraphEditDialog::OnSaveTemplate() {
  CFileDialog dlg(FALSE, "sgt", NULL, kSRGEditTemplateFlags, NULL, this);
  if (dlg.DoModal() != IDOK) return;
  try {
    m_pGraph->SaveTemplate(dlg.GetPathName());
  } catch (CException* e) {
    // A failed save is reported and goes no further; saving does not touch the tree.
    e->ReportError();
    e->Delete();
  }
}
