// OLE drag and drop of the framework layer over ole32: the data a source offers read back
// through a data object, drop targets registered once and answering in client coordinates
// within the allowed effects, and a drag run by ole32's own loop ending in a drop.
#include <gtest/gtest.h>

#include <afxole.h>
#include <WinPump.h>

#include <string>
#include <vector>

namespace {

// Handles the messages already queued and returns without waiting for more.
void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// The block includes the terminating zero, so "first" takes 6 bytes. The tests pass the result to
// CacheGlobalData, which takes ownership, and so do not free it themselves.
HGLOBAL GlobalText(const char* psz) {
  const size_t cb = strlen(psz) + 1;
  HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, cb);
  memcpy(::GlobalLock(h), psz, cb);
  ::GlobalUnlock(h);
  return h;
}

// Copies up to the first zero byte, so spare bytes that GlobalAlloc may add at the end do not
// matter. The block stays with the caller.
std::string ReadText(HGLOBAL h) {
  std::string s((const char*)::GlobalLock(h));
  ::GlobalUnlock(h);
  return s;
}

// A small visible popup that serves as the drop window. It is shown without being activated, and
// its destructor destroys the window while the derived object is still whole.
class CHost : public CWnd {
public:
  BOOL CreateHost() {
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, "ole host", WS_POPUP, 100, 100, 200, 150, NULL, NULL)) return FALSE;
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    // Lets the messages from creating and showing the window be handled before a test uses it.
    Pump();
    return TRUE;
  }
  ~CHost() override {
    if (m_hWnd != NULL) DestroyWindow();
  }
};

// A target that records what reaches it and answers a fixed effect.
class CRecordingTarget : public COleDropTarget {
public:
  DROPEFFECT m_answer = DROPEFFECT_COPY;
  BOOL m_bAccept = TRUE;
  std::vector<std::string> m_events;
  CPoint m_ptLast;
  std::string m_text;
  // Does not call the base version, which would forward to OnDragOver, so entering records "enter"
  // alone.
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint pt) override {
    m_events.push_back("enter");
    m_ptLast = pt;
    return pData->IsDataAvailable(CF_TEXT) ? m_answer : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint pt) override {
    m_events.push_back("over");
    m_ptLast = pt;
    return pData->IsDataAvailable(CF_TEXT) ? m_answer : DROPEFFECT_NONE;
  }
  BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint pt) override {
    m_events.push_back("drop");
    m_ptLast = pt;
    // The block returned is the target's own and is freed after reading. The text is stored even
    // when m_bAccept is FALSE, so a refused drop still shows what reached the target.
    HGLOBAL h = pData->GetGlobalData(CF_TEXT);
    if (h != NULL) {
      m_text = ReadText(h);
      ::GlobalFree(h);
    }
    return m_bAccept;
  }
  void OnDragLeave(CWnd*) override { m_events.push_back("leave"); }
};

// Takes the data through the whole path: cached in the source, requested over IDataObject, and
// read back as a block of the reader's own.
TEST(OleDataTest, CachedBlocksReadBackAsCopiesAndMissingFormatsAreNotOffered) {
  ASSERT_TRUE(AfxOleInit());
  COleDataSource src;
  src.CacheGlobalData(CF_TEXT, GlobalText("first"));
  src.CacheGlobalData(CF_TEXT, GlobalText("second"));  // replaces the first
  EXPECT_EQ(src.GetFormatCount(), 1);
  COleDataObject data;
  // Attach with TRUE will release one reference, so one is added for it; without this the source's
  // own reference would be used up.
  src.GetInterface()->AddRef();
  data.Attach(src.GetInterface(), TRUE);
  EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
  EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
  EXPECT_EQ(data.GetGlobalData(CF_BITMAP), (HGLOBAL)NULL);
  HGLOBAL h = data.GetGlobalData(CF_TEXT);
  ASSERT_NE(h, (HGLOBAL)NULL);
  EXPECT_NE(h, src.FindGlobalData(CF_TEXT));  // the reader's own copy
  EXPECT_EQ(ReadText(h), "second");
  ::GlobalFree(h);
  // Reading and freeing the copy left the cached block intact.
  EXPECT_EQ(ReadText(src.FindGlobalData(CF_TEXT)), "second");
  // The formats as ole32's enumerator lists them.
  IEnumFORMATETC* pEnum = NULL;
  ASSERT_EQ(src.GetInterface()->EnumFormatEtc(DATADIR_GET, &pEnum), S_OK);
  FORMATETC fe;
  ULONG n = 0;
  ASSERT_EQ(pEnum->Next(1, &fe, &n), S_OK);
  EXPECT_EQ(fe.cfFormat, CF_TEXT);
  // One format was cached although two blocks were passed in, so a second Next has nothing to
  // return and answers S_FALSE.
  EXPECT_EQ(pEnum->Next(1, &fe, &n), S_FALSE);
  pEnum->Release();
  data.Release();
  src.Empty();
  EXPECT_EQ(src.GetFormatCount(), 0);
}

// Calls the interface directly, in the order ole32 would, so each mix of answer, allowed effects
// and acceptance can be set exactly.
TEST(OleDropTargetTest, RegistersOnceAndAnswersWithinTheAllowedEffects) {
  ASSERT_TRUE(AfxOleInit());
  CHost host;
  ASSERT_TRUE(host.CreateHost());
  // Declared after the host, so both targets are destroyed, and thereby revoked, before the window
  // they refer to.
  CRecordingTarget target, second;
  ASSERT_TRUE(target.Register(&host));
  EXPECT_FALSE(second.Register(&host));  // one target per window
  // Refused by the target's own m_bRegistered flag, whereas the call above fails in
  // RegisterDragDrop because the window already has a target.
  EXPECT_FALSE(target.Register(&host));
  COleDataSource src;
  src.CacheGlobalData(CF_TEXT, GlobalText("payload"));
  IDropTarget* pTarget = target.GetInterface();
  CPoint client(30, 40);
  // The drop target expects screen coordinates and converts them back, so the handlers should see
  // (30, 40) again.
  host.ClientToScreen(&client);
  const POINTL pt = {client.x, client.y};
  struct Case {
    DROPEFFECT answer;
    DWORD allowed;
    BOOL accept;
    DWORD result;
  } cases[] = {
      {DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY},
      {DROPEFFECT_MOVE, DROPEFFECT_COPY, TRUE, DROPEFFECT_NONE},  // not allowed
      {DROPEFFECT_COPY, DROPEFFECT_COPY, FALSE, DROPEFFECT_NONE},  // refused at the drop
  };
  // In the second case MOVE (2) & COPY (1) is 0, so the drop ends in OnDragLeave without OnDrop.
  // In the third, entering still answers COPY, and only the FALSE from OnDrop turns the result
  // into NONE.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.answer << " " << c.allowed << " " << c.accept);
    target.m_events.clear();
    target.m_answer = c.answer;
    target.m_bAccept = c.accept;
    DWORD dwEffect = c.allowed;
    ASSERT_EQ(pTarget->DragEnter(src.GetInterface(), MK_LBUTTON, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, c.answer & c.allowed);
    EXPECT_EQ(target.m_ptLast, CPoint(30, 40));
    // DragEnter overwrote the variable with its answer, so the allowed effects must be set again
    // before the drop.
    dwEffect = c.allowed;
    ASSERT_EQ(pTarget->Drop(src.GetInterface(), 0, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, c.result);
  }
  EXPECT_EQ(target.m_text, "payload");
  target.Revoke();
  // Works now because Revoke freed the window for another target.
  EXPECT_TRUE(second.Register(&host));
  second.Revoke();
}

// Runs the real loop, with the source, the default drop source and the registered target joined by
// ole32.
TEST(OleDropTargetTest, ADragRunByOle32DropsOnTheWindowUnderThePointer) {
  ASSERT_TRUE(AfxOleInit());
  CHost host;
  ASSERT_TRUE(host.CreateHost());
  CRecordingTarget target;
  ASSERT_TRUE(target.Register(&host));
  CPoint client(50, 60);
  host.ClientToScreen(&client);
  // ole32 picks the target from the window under the real pointer, so the pointer must be over the
  // host before the drag starts.
  ASSERT_TRUE(MoveCursorSettled(client.x, client.y));
  COleDataSource src;
  src.CacheGlobalData(CF_TEXT, GlobalText("dragged"));
  // No button is held: ole32's loop drops at once where the pointer is.
  const DROPEFFECT effect = src.DoDragDrop(DROPEFFECT_COPY);
  EXPECT_EQ(effect, (DROPEFFECT)DROPEFFECT_COPY);
  EXPECT_EQ(target.m_text, "dragged");
  ASSERT_FALSE(target.m_events.empty());
  // Only the first and last events are checked, because the number of "over" calls in between
  // depends on the loop.
  EXPECT_EQ(target.m_events.front(), "enter");
  EXPECT_EQ(target.m_events.back(), "drop");
  EXPECT_EQ(target.m_ptLast, CPoint(50, 60));
  // A refused drop reports no effect to the source.
  target.m_bAccept = FALSE;
  // The loop still ends in a drop here; NONE comes from the target, which leaves the effect unset
  // when OnDrop returns FALSE.
  EXPECT_EQ(src.DoDragDrop(DROPEFFECT_COPY), (DROPEFFECT)DROPEFFECT_NONE);
  // Esc cancels.
  COleDropSource source;
  // Asked directly, without a loop: Escape cancels although the button is held, a held button
  // continues the drag, and a released one drops.
  EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
  EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
  EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
  target.Revoke();
  ::SetCursorPos(1200, 1000);
}

}  // namespace
