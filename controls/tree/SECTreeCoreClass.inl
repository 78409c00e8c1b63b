// SECTreeCoreClass.inl - the tree's class, declared once for each list it is built on:
// SECTreeBaseC on the list control (SECTreeCtrl.h) and SECTreeBaseV on the list view
// (SECTreeView.h). The includer names the class (SEC_TREE_CORE) and its list base
// (SEC_TREE_CORE_BASE); the tree's sources are compiled once for each.
class SEC_TREE_CORE : public SEC_TREE_CORE_BASE {
public:
  SEC_TREE_CORE();
  ~SEC_TREE_CORE() override;

  // ---- creation
  using SEC_TREE_CORE_BASE::Create;
  BOOL Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
              CCreateContext* pContext = NULL) override;
  virtual BOOL ReplaceDlgItem(UINT nID, CWnd* pDialog);

  // ---- items (SECTreeItems.cpp)
  HTREEITEM InsertItem(const TVINSERTSTRUCTA* pInsert);
  HTREEITEM InsertTextItem(LPCSTR lpszText, HTREEITEM hParent = TVI_ROOT, HTREEITEM hAfter = TVI_LAST);
  HTREEITEM InsertImageItem(LPCSTR lpszText, int nImage, int nSelImage, HTREEITEM hParent = TVI_ROOT,
                            HTREEITEM hAfter = TVI_LAST);
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems() override;
  virtual BOOL GetTreeItem(TVITEMA* pItem, BOOL bCopyText = TRUE, BOOL bAskOwner = TRUE);
  BOOL SetTreeItem(const TVITEMA* pItem);
  BOOL SetItemLabel(HTREEITEM hItem, LPCSTR lpszText);
  BOOL SetTreeItemState(HTREEITEM hItem, UINT nState, UINT nMask);
  UINT GetTreeItemState(HTREEITEM hItem, UINT nMask);
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(HTREEITEM hItem);
  CString GetItemText(HTREEITEM hItem, int nCol = 0);
  virtual BOOL SetTreeItemText(HTREEITEM hItem, int nCol, LPCSTR lpszText);
  virtual BOOL SetTreeItemStateEx(HTREEITEM hItem, const SECListStateEx* pStateEx);
  virtual BOOL GetTreeItemStateEx(HTREEITEM hItem, SECListStateEx* pStateEx, BOOL bAskOwner = TRUE);
  BOOL IsSelected(HTREEITEM hItem);
  virtual BOOL EnableSubItemTextStorage(BOOL bEnable = TRUE);
  virtual BOOL IsSubItemTextStorageEnabled() const { return m_pStorage != NULL; }
  SECSubItemTextStorage* GetSubItemTextStorage() const { return m_pStorage; }
  virtual BOOL NeedsDispInfo(int nItem) override;
  virtual int CompareItems(HTREEITEM hA, HTREEITEM hB);

  // ---- navigation (SECTreeItems.cpp)
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode);
  HTREEITEM GetRootItem(HTREEITEM hItem = NULL);
  HTREEITEM GetChildItem(HTREEITEM hItem);
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem);
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem);
  HTREEITEM GetParentItem(HTREEITEM hItem);
  HTREEITEM GetFirstVisibleItem();
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem);
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem);
  HTREEITEM GetDropHilightItem();
  HTREEITEM GetCaretItem();
  HTREEITEM GetSelectedItem() { return GetCaretItem(); }
  HTREEITEM GetFirstSelectedItem();
  HTREEITEM GetNextSelectedItem(HTREEITEM hItem);
  HTREEITEM GetPrevSelectedItem(HTREEITEM hItem);
  HTREEITEM ItemFromRow(int nRow) const;
  HTREEITEM GetItemAt(int nRow) const { return ItemFromRow(nRow); }
  int RowFromItem(HTREEITEM hItem, int nStart = 0);
  int RowFromNode(const _Node* pNode, int nStart = 0);
  BOOL HasRow(HTREEITEM hItem) { return RowFromItem(hItem, 0) != -1; }
  BOOL ItemHasChildren(HTREEITEM hItem);
  BOOL HasVirtualChildren(HTREEITEM hItem);
  BOOL IsItemExpanded(HTREEITEM hItem);
  BOOL IsItemHidden(HTREEITEM hItem);
  BOOL IsItemShown(HTREEITEM hItem);
  int CountItems(HTREEITEM hItem, BOOL bRecursive, BOOL bExpandedOnly);
  int GetCount() { return CountItems(NULL, TRUE, FALSE); }
  _Node* GetNode(HTREEITEM hItem) const;
  _Node* GetRoot() const { return m_pRoot; }

  // ---- expansion (SECTreeExpand.cpp)
  virtual BOOL Expand(HTREEITEM hItem, UINT nCode, BOOL bRedraw = TRUE, BOOL bKeep = FALSE);
  BOOL ExpandAll(HTREEITEM hItem, BOOL bRedraw = TRUE);
  BOOL EnsureItemVisible(HTREEITEM hItem, BOOL bWithBranch = FALSE);
  BOOL ScrollItemToTop(HTREEITEM hItem);
  BOOL SyncRows();

  // ---- selection (SECTreeSelect.cpp)
  BOOL Select(HTREEITEM hItem, UINT nCode);
  BOOL SelectItem(HTREEITEM hItem);
  BOOL SelectDropTarget(HTREEITEM hItem, BOOL bEnsureVisible = TRUE);
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = NULL);
  using SEC_TREE_CORE_BASE::HitTest;
  using SEC_TREE_CORE_BASE::Select;

  // ---- styles and appearance (SECTreeExpand.cpp)
  virtual BOOL GetTreeStyles(DWORD& dwStyle, DWORD& dwStyleEx) const;
  virtual BOOL SetTreeStyles(DWORD dwStyle, DWORD dwStyleEx, BOOL bRedraw = TRUE);
  virtual DWORD GetTreeStyle() const;
  virtual DWORD GetTreeStyleEx() const { return m_dwTreeStyleEx; }
  virtual BOOL SetTreeStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
  virtual BOOL SetTreeStyleEx(DWORD dwStyleEx, BOOL bRedraw = TRUE);
  virtual BOOL ModifyTreeStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
  virtual BOOL ModifyTreeStyleEx(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
  virtual BOOL ModifyTreeStyles(DWORD dwRemove, DWORD dwAdd, DWORD dwRemoveEx, DWORD dwAddEx, BOOL bRedraw = TRUE);
  void SetIndent(int cx) { m_cxIndent = cx + (cx % 2 != 0 ? 1 : 0); }
  int GetIndent() const { return m_cxIndent; }
  CImageList* SetImageList(CImageList* pList, int nKind) override;
  void EnableLabelWrap(BOOL bEnable) override;
  void EnableItemTips(BOOL bEnable) override;
  void EnableMultiSelect(BOOL bEnable) override;
  void ShowHeader(BOOL bShow, BOOL bPush = TRUE) override;
  void SetHoverExpandDelay(UINT nMs) { m_nHoverDelay = nMs; }
  UINT GetHoverExpandDelay() const { return m_nHoverDelay; }
  BOOL IsHoverTimerRunning() const { return m_nHoverTimer != 0; }
  void SetScrollAfterExpand(BOOL b) { m_bScrollAfterExpand = b; }
  virtual BOOL RedrawTreeItem(HTREEITEM hItem, BOOL bLabelOnly = FALSE, BOOL bErase = FALSE, BOOL bToBottom = FALSE,
                              BOOL bNow = FALSE);

  // ---- columns (SECTreeExpand.cpp)
  using SEC_TREE_CORE_BASE::InsertColumn;
  int InsertColumn(int nCol, LPCSTR lpszText, int nFormat = LVCFMT_LEFT, int cx = -1, int nSubItem = -1,
                   int nImage = -1, BOOL bRedraw = TRUE) override;
  BOOL DeleteColumn(int nCol) override;
  BOOL DeleteColumnByName(LPCSTR lpszName) override;
  void OnColumnMoved(int nFrom, int nTo) override;

  // ---- the core's item operations, redirected to the nodes for column 0
  using SEC_TREE_CORE_BASE::SetItem;
  BOOL SetItem(const LVITEMA* pItem, BOOL bRedraw = TRUE) override;
  BOOL GetItem(LVITEMA* pItem, BOOL bCopyText = TRUE, BOOL bAskOwner = TRUE) override;
  BOOL SetItemStateEx(const LVITEMA* pItem, const SECListStateEx* pStateEx) override;
  BOOL GetItemStateEx(const LVITEMA* pItem, SECListStateEx* pStateEx, BOOL bAskOwner = TRUE) override;
  LPARAM GetItemParam(const SECListItem* pItem) const override;
  LRESULT NotifyGetDispInfo(LVITEMA* pItem) override;
  void OnSetDispInfo(const LVITEMA* pItem) override;
  UINT GetTipItemState(int nItem, UINT nMask) const override;
  void PreCreateListStyles(CREATESTRUCTA& cs) override;
  LRESULT OnThemeChanged() override;

  // ---- drawing (SECTreePaint.cpp)
  void PrepareFont(SECListPaintContext* pc) override;
  void MeasureItem(SECListItem* pItem, int nItem, SECListPaintContext* pc) override;
  int MeasureCell(SECListPaintContext* pc) override;
  void PrepareCell(SECListPaintContext* pc) override;
  SECListPaintContext* NewPaintContext(CDC* pDC) override;
  void DrawCell(SECListPaintContext* pc) override;
  virtual int CalcLabelRect(CDC* pDC, _Node* pNode, LPCSTR lpszText, CRect& rect);
  virtual void DrawLines(SECTreePaintContext* pc);
  virtual void DrawButton(SECTreePaintContext* pc);
  virtual void DrawHorzDottedLine(CDC* pDC, BOOL bSelected, int x1, int x2, int y);
  virtual void DrawVertDottedLine(CDC* pDC, BOOL bSelected, int x, int y1, int y2);
  virtual void GetButtonRect(CRect& rect, int nRow, const CRect& rcRow);
  virtual CImageList* CreateDragImage(HTREEITEM hItem);
  virtual CBitmap* CreateTextBitmap(CDC* pDC, LPCSTR lpszText);
  virtual CImageList* CreateTextDragImage(CDC* pDC, LPCSTR lpszText);
  virtual CImageList* CreateIconDragImage(CImageList* pList, int nImage);
  virtual CImageList* MergeDragImages(CImageList* pIcons, CImageList* pText);

  // ---- keys, mouse, label editing and drags (SECTreeInput.cpp)
  void OnLeftKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) override;
  void OnBackKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) override;
  void OnRightKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) override;
  void OnMultiplyKey(int nItem, int nSubItem, BOOL bShift, BOOL bCtrl, UINT nRep, UINT nFlags) override;
  void OnBeginDrag(int nItem, int x, int y) override;
  void OnBeginRDrag(int nItem, int x, int y) override;
  LRESULT NotifyBeginLabelEdit(int nItem, int nSubItem) override;
  BOOL NotifyEndLabelEdit(int nItem, int nSubItem, CString& strText, BOOL bSave) override;
  void OnLabelChanged(int nItem, int nSubItem) override;
  void OnSelectionChanged(int nItem, int nOldFocus, BOOL bByMouse) override;
  BOOL OnSelectionChanging(int nItem, int nOldFocus, BOOL bByMouse) override;
  LRESULT NotifyKeyDown(UINT nVKey) override;

  // ---- notifications
  virtual LRESULT NotifyTreeGetDispInfo(TVITEMA* pItem);
  virtual LRESULT NotifyItemExpanded(HTREEITEM hItem, UINT nCode);
  virtual LRESULT NotifyItemExpanding(HTREEITEM hItem, UINT nCode);
  virtual LRESULT NotifyTreeSetDispInfo(TVITEMA* pItem);
  virtual void OnGetTreeStateEx(TVITEMA* pItem) {}
  virtual BOOL DeleteTreeItem(HTREEITEM hItem);
  virtual void OnDeleteItem(HTREEITEM hItem);
  virtual _Node* NewNode() { return new _Node; }

  // ---- message handlers (bound by SECTreeCtrl)
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
  void CreateRoot();
  BOOL ApplyItem(const TVITEMA* pItem, _Node* pNode, UINT* pCallbackParts);
  SECListItem* NewRowRecord(_Node* pNode);
  BOOL InsertRowOfItem(_Node* pNode);
  BOOL DeleteRowOfItem(_Node* pNode);
  void InsertChildRows(_Node* pNode, int& nRow);
  void DeleteChildRows(_Node* pNode, int nRow);
  BOOL DeleteLeafNode(_Node* pNode, BOOL bRemoveRow);
  BOOL SelectRowOfItem(_Node* pNode);
  void UpdateTreeItem(_Node* pNode);
  int CollectShownChildren(_Node* pNode, CPtrArray& rows);
  LRESULT SendTreeNotify(NMHDR* pHdr, UINT nCode);

public:
  // An item's description as the notifications carry it (selected and drop-highlighted
  // state from its row).
  void FillNotifyItem(TVITEMA& item, const _Node* pNode);

protected:
  void StopHoverTimer();
  void NotifyBeginDrag(int nItem, int x, int y, UINT nCode);
  int RootShift() const;
  int InheritedStateEx(const _Node* pNode) const;
  BOOL IsNodeShown(const _Node* pNode) const;
  _Node* NodeOfRow(int nRow) const;

  SECSubItemTextStorage* m_pStorage;
  _Node* m_pRoot;
  int m_cxIndent;
  DWORD m_dwTreeStyle;
  DWORD m_dwTreeStyleEx;
  UINT_PTR m_nHoverTimer;
  UINT m_nHoverDelay;
  int m_nAnimDivisor;
  int m_nAnimCount;
  BOOL m_bScrollAfterExpand;
  HTHEME m_hButtonTheme;
  int m_nRowCache;
};
