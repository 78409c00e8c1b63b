// Target "shortcut-drop": the drag block of the shortcut icon list (a process identifier, then
// an item description) dropped into a list through its drop target. A block of another
// process, a short block or data without the format must be refused; an accepted block adds
// exactly one item whose image index lies within the list's images. The item's text pointer
// is meaningful only inside the dragging process, which the identifier guards: the target
// points it at its own text whenever it forges this process's identifier.
#include "QvFuzz.h"

#include <afxwin.h>

#include "SECShortcutListCtrl.h"

namespace {

const char kText[] = "項目";

struct DropHost {
  CWnd parent;
  SECShortcutListCtrl list;
  CImageList images;
  bool ok = false;
  DropHost() {
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    if (!parent.CreateEx(WS_EX_TOOLWINDOW, cls, "fuzz", WS_POPUP, 0, 0, 200, 300, NULL, NULL)) return;
    if (!list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 300), &parent, 1)) return;
    images.Create(16, 16, ILC_COLOR24, 3, 0);
    for (int i = 0; i < 3; ++i) {
      HBITMAP h = ::CreateBitmap(16, 16, 1, 32, NULL);
      images.Add(CBitmap::FromHandle(h), (CBitmap*)NULL);
      ::DeleteObject(h);
    }
    list.SetImageList(&images, 0);
    ok = true;
  }
};

DropHost& Host() {
  static DropHost* s_pHost = new DropHost;  // lives for the whole run
  return *s_pHost;
}

void MakeSeeds(std::vector<QvFuzzBytes>& seeds) {
  SECShortcutDragData block;
  memset(&block, 0, sizeof(block));
  block.idProcess.Data1 = 1;  // odd first byte: the identifier is forged to this process's
  block.item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  block.item.iImage = 2;
  block.item.lParam = 77;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&block);
  seeds.push_back(QvFuzzBytes(p, p + sizeof(block)));
  block.item.iImage = 9;
  seeds.push_back(QvFuzzBytes(p, p + sizeof(block)));
  seeds.push_back(QvFuzzBytes(p, p + 20));
  block.idProcess.Data1 = 2;  // another process
  seeds.push_back(QvFuzzBytes(p, p + sizeof(block)));
}

QvFuzzVerdict Run(const unsigned char* data, size_t size, std::string& why) {
  DropHost& host = Host();
  if (!host.ok) {
    why = "no list window";
    return QVFUZZ_FAILED;
  }
  if (host.list.GetItemCount() > 200) host.list.DeleteAllItems();
  // An even first byte keeps the input's identifier (another process); odd forges ours.
  const bool bForge = size > 0 && (data[0] & 1);
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
  unsigned char* pBlock = static_cast<unsigned char*>(::GlobalLock(h));
  memcpy(pBlock, data, size);
  if (bForge && size >= sizeof(SECShortcutDragData)) {
    SECShortcutDragData* pData = reinterpret_cast<SECShortcutDragData*>(pBlock);
    pData->idProcess = SECShortcutListCtrl::GetProcessId();
    pData->item.pszText = const_cast<LPSTR>(kText);
  }
  ::GlobalUnlock(h);
  COleDataSource src;
  src.CacheGlobalData(SECShortcutListCtrl::GetClipFormat(), h);
  const int nBefore = host.list.GetItemCount();
  CPoint pt(40, 5);  // the top gap
  host.list.ClientToScreen(&pt);
  const POINTL ptl = {pt.x, pt.y};
  IDropTarget* pTarget = host.list.GetDropTarget()->GetInterface();
  DWORD dwEffect = DROPEFFECT_MOVE;
  pTarget->DragEnter(src.GetInterface(), MK_LBUTTON, ptl, &dwEffect);
  dwEffect = DROPEFFECT_MOVE;
  pTarget->DragOver(MK_LBUTTON, ptl, &dwEffect);
  dwEffect = DROPEFFECT_MOVE;
  pTarget->Drop(src.GetInterface(), 0, ptl, &dwEffect);
  const int nAdded = host.list.GetItemCount() - nBefore;
  const bool bOurs = bForge && size >= sizeof(SECShortcutDragData);
  if (!bOurs && (nAdded != 0 || dwEffect != DROPEFFECT_NONE)) {
    why = "a block of another process or a short block was accepted";
    return QVFUZZ_FAILED;
  }
  if (nAdded < 0 || nAdded > 1) {
    why = "a drop added " + std::to_string(nAdded) + " items";
    return QVFUZZ_FAILED;
  }
  if (nAdded == 1) {
    LVITEMA lvi;
    memset(&lvi, 0, sizeof(lvi));
    lvi.mask = LVIF_IMAGE;
    lvi.iItem = 0;
    host.list.GetItem(&lvi, FALSE, FALSE);
    if (lvi.iImage >= host.images.GetImageCount()) {
      why = "a dropped image index " + std::to_string(lvi.iImage) + " lies past the images";
      return QVFUZZ_FAILED;
    }
  }
  return QVFUZZ_OK;
}

}  // namespace

QVFUZZ_TARGET(shortcut_drop, "shortcut-drop", nullptr, MakeSeeds, Run);
