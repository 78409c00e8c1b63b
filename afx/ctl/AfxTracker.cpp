// AfxTracker.cpp - CRectTracker drawing, hit testing and the modal tracking loop.
#include "AfxTracker.h"

#include <windowsx.h>
#include <algorithm>
#include <cstdlib>

namespace {

// The in-place border width the system configures for embedded objects; the tracker's
// handles follow it so that they match what the user sees elsewhere.
int SystemHandleSize()
{
    // Zero means not read yet. The value is read once and cached, so a later change of the setting
    // has no effect in a running process.
    static int s_size = 0;
    if (s_size == 0) {
        s_size = (int)::GetProfileIntA("windows", "oleinplaceborderwidth", 4);
        // Values outside 1 to 64 fall back to 4, which also keeps the cache from staying zero.
        if (s_size <= 0 || s_size > 64) s_size = 4;
    }
    return s_size;
}

// Works on a copy because the sign of m_rect's width and height records an inversion, which
// NormalizeHit still needs.
CRect Normalized(const CRect& rc)
{
    CRect r(rc);
    r.NormalizeRect();
    return r;
}

void FillHatch(HDC hdc, const RECT& rc)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top) return;
    HBRUSH br = ::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    HGDIOBJ old = ::SelectObject(hdc, br);
    ::PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATCOPY);
    ::SelectObject(hdc, old);
    ::DeleteObject(br);
}

// Which edge of the rectangle a handle moves on each axis (0 none, -1 left/top, +1 right/bottom).
void HandleEdges(int nHandle, int* pxEdge, int* pyEdge)
{
    // Both tables are indexed by hit code: four corners clockwise from top left, then top, right,
    // bottom, left, and last the middle. The middle counts as left and top; MoveHandle then
    // rebuilds right and bottom from the kept size.
    static const signed char kX[9] = { -1, +1, +1, -1, 0, +1, 0, -1, -1 };
    static const signed char kY[9] = { -1, -1, +1, +1, -1, 0, +1, 0, -1 };
    if (nHandle < 0 || nHandle > 8) { *pxEdge = *pyEdge = 0; return; }
    *pxEdge = kX[nHandle];
    *pyEdge = kY[nHandle];
}

// Releases the capture and the last feedback however the loop ends.
struct CaptureGuard {
    // Releases only a capture this window still holds, so one taken over by another window is left
    // alone. The guard is gone before TrackHandle erases the feedback, on the normal path and in
    // the catch block alike.
    HWND hwnd;
    explicit CaptureGuard(HWND h) : hwnd(h) { ::SetCapture(h); }
    ~CaptureGuard() { if (::GetCapture() == hwnd) ::ReleaseCapture(); }
};

}  // namespace

CRectTracker::CRectTracker()
{
    Construct();
}

// Construct runs first to set the defaults; a null rectangle leaves m_rect empty.
CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle)
{
    Construct();
    if (lpSrcRect != NULL) m_rect.CopyRect(lpSrcRect);
    m_nStyle = (int)nStyle;
}

CRectTracker::~CRectTracker()
{
}

void CRectTracker::Construct()
{
    m_rect.SetRectEmpty();
    m_nStyle = 0;
    m_nHandleSize = SystemHandleSize();
    // Two handles must fit on each axis: with handles of 4 pixels the minimum is 8 by 8.
    // AdjustRect enforces it during a drag.
    m_sizeMin.cx = m_sizeMin.cy = m_nHandleSize * 2;
    m_bAllowInvert = FALSE;
    m_rectLast.SetRectEmpty();
    // A zero m_sizeLast tells DrawTrackerRect that no feedback is on screen to erase.
    m_sizeLast.cx = m_sizeLast.cy = 0;
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
}

// Handles outside the rectangle keep their full size. Inside ones shrink to half the shorter side:
// a rectangle 6 pixels wide and 20 high with 4-pixel handles gets 3-pixel ones, and an empty
// rectangle gets 0.
int CRectTracker::GetHandleSize(LPCRECT lpRect) const
{
    CRect rc = lpRect != NULL ? CRect(lpRect) : m_rect;
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        // Inside handles of opposite corners must not overlap on a small rectangle.
        int sizeMax = std::min(std::abs(rc.Width()), std::abs(rc.Height()));
        if (size * 2 > sizeMax) size = sizeMax / 2;
    }
    return size;
}

UINT CRectTracker::GetHandleMask() const
{
    // Corners always; side handles only where the side is long enough to hold them apart.
    UINT mask = 0x0F;
    // With 4-pixel handles room is 12, so a side needs at least 17 pixels. Width governs the top
    // and bottom handles (bits 4 and 6), height the right and left ones (bits 5 and 7). Draw and
    // HitTestHandles share this mask, so a handle that is not drawn cannot be hit.
    int room = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - room > 4) mask |= 0x50;
    if (std::abs(m_rect.Height()) - room > 4) mask |= 0xA0;
    return mask;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    CRect rc = Normalized(m_rect);
    // The border line lies one pixel outside the rectangle, so the handles are placed against the
    // line's outer edge.
    if (m_nStyle & (solidLine | dottedLine)) rc.InflateRect(1, 1);
    int size = GetHandleSize();
    int xL, xR, yT, yB;
    if (m_nStyle & resizeOutside) {
        xL = rc.left - size; xR = rc.right; yT = rc.top - size; yB = rc.bottom;
    } else {
        xL = rc.left; xR = rc.right - size; yT = rc.top; yB = rc.bottom - size;
    }
    // Centres a side handle: left 10, right 50 and size 4 give 10 + (40 - 4) / 2 = 28, so it
    // covers 28 to 32 around 30.
    int xM = rc.left + (rc.Width() - size) / 2;
    int yM = rc.top + (rc.Height() - size) / 2;
    int x = xM, y = yM;
    switch (nHandle) {
    case hitTopLeft: x = xL; y = yT; break;
    case hitTopRight: x = xR; y = yT; break;
    case hitBottomRight: x = xR; y = yB; break;
    case hitBottomLeft: x = xL; y = yB; break;
    case hitTop: y = yT; break;
    case hitRight: x = xR; break;
    case hitBottom: y = yB; break;
    case hitLeft: x = xL; break;
    default: break;
    }
    pHandleRect->SetRect(x, y, x + size, y + size);
}

// Finds the outset that covers everything Draw can paint around the rectangle. The decorations
// overlap, so the largest counts and not their sum, except that outside handles sit beyond the
// line: solidLine with resizeOutside and 4-pixel handles gives 4 + 1 = 5, matching GetHandleRect.
void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect rc = Normalized(m_rect);
    int size = GetHandleSize();
    int n = (m_nStyle & (solidLine | dottedLine)) ? 1 : 0;
    if (m_nStyle & hatchedBorder) n = std::max(n, size);
    if (m_nStyle & resizeOutside) n = std::max(n, size + ((m_nStyle & (solidLine | dottedLine)) ? 1 : 0));
    rc.InflateRect(n, n);
    *lpTrueRect = rc;
}

void CRectTracker::Draw(CDC* pDC) const
{
    HDC hdc = pDC != NULL ? pDC->GetSafeHdc() : NULL;
    if (hdc == NULL) return;
    // The rectangle is in pixels: draw in device units whatever mapping the caller set.
    int saved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_TEXT);
    ::SetViewportOrgEx(hdc, 0, 0, NULL);
    ::SetWindowOrgEx(hdc, 0, 0, NULL);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetROP2(hdc, R2_COPYPEN);

    CRect rc = Normalized(m_rect);
    int size = GetHandleSize();
    if (m_nStyle & (solidLine | dottedLine)) {
        // A solid line wins when both line styles are set. The pen stays 1 pixel wide because
        // PS_DOT works only at that width.
        HPEN pen = ::CreatePen((m_nStyle & solidLine) ? PS_SOLID : PS_DOT, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hdc, rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1);
        ::SelectObject(hdc, oldBrush);
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(pen);
    }
    if (m_nStyle & hatchInside) FillHatch(hdc, rc);
    if ((m_nStyle & hatchedBorder) && size > 0) {
        CRect out(rc);
        out.InflateRect(size, size);
        // The top and bottom strips take the corners and the side strips run only between them, so
        // no area is hatched twice.
        FillHatch(hdc, CRect(out.left, out.top, out.right, rc.top));
        FillHatch(hdc, CRect(out.left, rc.bottom, out.right, out.bottom));
        FillHatch(hdc, CRect(out.left, rc.top, rc.left, rc.bottom));
        FillHatch(hdc, CRect(rc.right, rc.top, out.right, rc.bottom));
    }
    // Handles come last so that they show on top of the hatching.
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            CRect h;
            GetHandleRect(i, &h);
            ::FillRect(hdc, &h, (HBRUSH)::GetStockObject(BLACK_BRUSH));
        }
    }
    ::RestoreDC(hdc, saved);
}

int CRectTracker::HitTestHandles(CPoint point) const
{
    CRect rcTrue;
    GetTrueRect(&rcTrue);
    // A cheap rejection: nothing is painted outside the true rectangle, so a point beyond it
    // cannot hit.
    if (!rcTrue.PtInRect(point)) return hitNothing;
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        // Handles are tested before the middle because inside handles lie over it. The lower index
        // wins, so a corner has priority over a side handle.
        for (int i = 0; i < 8; ++i) {
            if (!(mask & (1u << i))) continue;
            CRect h;
            GetHandleRect(i, &h);
            if (h.PtInRect(point)) return i;
        }
    }
    // Off the handles: the rectangle (and a hatched border, which moves the object) is the middle.
    if (!(m_nStyle & hatchedBorder)) {
        CRect rc = Normalized(m_rect);
        if (m_nStyle & (solidLine | dottedLine)) rc.InflateRect(1, 1);
        if (!rc.PtInRect(point)) return hitNothing;
    }
    return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const
{
    return HitTestHandles(point);
}

// Turns the handle seen on screen into the edge stored in m_rect. With left 50 and right 10, a hit
// on the visible top left becomes hitTopRight, since m_rect.right is the edge at 10 and must be
// the one that moves. If both axes are inverted, the swaps chain and top left becomes
// hitBottomRight. Misses and the middle pass through, which also keeps the table index in range.
int CRectTracker::NormalizeHit(int nHandle) const
{
    if (nHandle < 0 || nHandle == hitMiddle) return nHandle;
    // An inverted rectangle shows its logical left edge on the right: swap the handle codes.
    static const signed char kSwapX[8] = { hitTopRight, hitTopLeft, hitBottomLeft, hitBottomRight,
                                           hitTop, hitLeft, hitBottom, hitRight };
    static const signed char kSwapY[8] = { hitBottomLeft, hitBottomRight, hitTopRight, hitTopLeft,
                                           hitBottom, hitRight, hitTop, hitLeft };
    if (m_rect.Width() < 0) nHandle = kSwapX[nHandle];
    if (m_rect.Height() < 0) nHandle = kSwapY[nHandle];
    return nHandle;
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    HWND hwnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    // FALSE means no cursor was set, so the caller can go on with its default handling; this
    // covers non-client areas and points off the tracker.
    if (hwnd == NULL || nHitTest != HTCLIENT) return FALSE;
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(hwnd, &pt);
    int nHandle = HitTestHandles(CPoint(pt.x, pt.y));
    if (nHandle < 0) return FALSE;
    nHandle = NormalizeHit(nHandle);
    LPCTSTR id = IDC_SIZEALL;
    switch (nHandle) {
    case hitTopLeft: case hitBottomRight: id = IDC_SIZENWSE; break;
    case hitTopRight: case hitBottomLeft: id = IDC_SIZENESW; break;
    case hitTop: case hitBottom: id = IDC_SIZENS; break;
    case hitLeft: case hitRight: id = IDC_SIZEWE; break;
    default: id = IDC_SIZEALL; break;
    }
    ::SetCursor(::LoadCursor(NULL, id));
    return TRUE;
}

// Takes a rectangle in pWnd's coordinates, converts it to those of pWndClipTo and lets
// DrawDragRect remove the previous frame and draw the new one in one step. m_rectLast and
// m_sizeLast must therefore describe exactly what is on screen, in the clip window's coordinates.
void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRect rect = Normalized(CRect(lpRect));
    if (pWndClipTo != NULL && pWnd != NULL && pWndClipTo != pWnd)
        ::MapWindowPoints(pWnd->GetSafeHwnd(), pWndClipTo->GetSafeHwnd(), (LPPOINT)&rect, 2);
    // On the final erase the size stays zero: the old frame is removed, no new one appears, and
    // the zero stored in m_sizeLast marks the screen as free of feedback.
    CSize size(0, 0);
    if (!m_bFinalErase) {
        if (m_nStyle & hatchedBorder) {
            // The frame is one pixel thinner than the handles but at least 1, and the rectangle
            // grows by the same amount so the frame lies around the object.
            size.cx = size.cy = std::max(1, GetHandleSize(rect) - 1);
            rect.InflateRect(size.cx, size.cy);
        } else {
            size.cx = size.cy = 1;
        }
    }
    BOOL bHaveLast = m_sizeLast.cx != 0 || m_sizeLast.cy != 0;
    pDC->DrawDragRect(rect, size, bHaveLast ? (LPCRECT)m_rectLast : NULL, m_sizeLast);
    m_rectLast = rect;
    m_sizeLast = size;
}

// Enforces the minimum size by moving the dragged edge and keeping the opposite one fixed. With a
// minimum of 8 and left at 10, a right edge dragged to 13 becomes 18. If inversion is allowed,
// dragging it to 5 gives 2, because the sign keeps the rectangle on the side the mouse crossed to;
// without inversion it becomes 18 again. A plain move keeps its size and is skipped.
void CRectTracker::AdjustRect(int nHandle, LPRECT lpRect)
{
    if (nHandle == hitMiddle) return;
    int xEdge, yEdge;
    HandleEdges(nHandle, &xEdge, &yEdge);
    if (xEdge != 0) {
        int w = lpRect->right - lpRect->left;
        int aw = m_bAllowInvert ? std::abs(w) : w;
        if (aw < m_sizeMin.cx) {
            int sign = (m_bAllowInvert && w < 0) ? -1 : 1;
            if (xEdge < 0) lpRect->left = lpRect->right - sign * m_sizeMin.cx;
            else lpRect->right = lpRect->left + sign * m_sizeMin.cx;
        }
    }
    if (yEdge != 0) {
        int h = lpRect->bottom - lpRect->top;
        int ah = m_bAllowInvert ? std::abs(h) : h;
        if (ah < m_sizeMin.cy) {
            int sign = (m_bAllowInvert && h < 0) ? -1 : 1;
            if (yEdge < 0) lpRect->top = lpRect->bottom - sign * m_sizeMin.cy;
            else lpRect->bottom = lpRect->top + sign * m_sizeMin.cy;
        }
    }
}

// Hook called by TrackHandle with the previous rectangle after every change, and once more when a
// cancelled drag is undone. m_rect already holds the new value.
void CRectTracker::OnChangedRect(const CRect& /*rectOld*/)
{
}

// Points ppx and ppy at the edges of m_rect that the handle moves, or sets them to NULL for an
// axis it leaves alone. px and py are optional and receive the current coordinates, 0 for an
// unmoved axis. The pointers go into this object, so writing through them changes m_rect.
void CRectTracker::GetModifyPointers(int nHandle, LONG** ppx, LONG** ppy, int* px, int* py)
{
    int xEdge, yEdge;
    HandleEdges(nHandle, &xEdge, &yEdge);
    *ppx = xEdge < 0 ? &m_rect.left : xEdge > 0 ? &m_rect.right : NULL;
    *ppy = yEdge < 0 ? &m_rect.top : yEdge > 0 ? &m_rect.bottom : NULL;
    if (px != NULL) *px = *ppx != NULL ? **ppx : 0;
    if (py != NULL) *py = *ppy != NULL ? **ppy : 0;
}

// A point off the tracker answers FALSE without starting a drag. The inversion flag must be set
// before TrackHandle, as AdjustRect reads it on each mouse move.
BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    int nHandle = HitTestHandles(point);
    if (nHandle < 0) return FALSE;
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(NormalizeHit(nHandle), pWnd, point, pWndClipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert)
{
    m_bAllowInvert = bAllowInvert;
    CRect rectSave = m_rect;
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    // The band starts as an empty rectangle at the point and is pulled by its bottom-right corner;
    // AdjustRect raises it to the minimum size on the first move.
    BOOL bMoved = TrackHandle(hitBottomRight, pWnd, point, NULL);
    if (!bMoved) {
        // TrackHandle restores only the empty starting rectangle, so the caller's own one is put
        // back here.
        m_rect = rectSave;
        return FALSE;
    }
    // Normalised first, because IsRectEmpty reports a band dragged up or to the left as empty.
    return !Normalized(m_rect).IsRectEmpty();
}

void CRectTracker::MoveHandle(int nHandle, CPoint pt, CPoint diff, CSize sizeKeep)
{
    LONG* px;
    LONG* py;
    GetModifyPointers(nHandle, &px, &py, NULL, NULL);
    // Subtracting diff keeps the grab offset so the edge does not jump to the mouse: an edge at 50
    // grabbed at 53 has diff 3, and a mouse at 60 puts it at 57.
    if (px != NULL) *px = pt.x - diff.x;
    if (py != NULL) *py = pt.y - diff.y;
    if (nHandle == hitMiddle) {
        m_rect.right = m_rect.left + sizeKeep.cx;
        m_rect.bottom = m_rect.top + sizeKeep.cy;
    }
}

void CRectTracker::DrawFeedback(CWnd* pWnd, CWnd* pWndClipTo, BOOL bErase, BOOL bFinal)
{
    HWND hClip = pWndClipTo != NULL ? pWndClipTo->GetSafeHwnd() : pWnd->GetSafeHwnd();
    // A cached DC comes with default settings, independent of a private DC the window class may
    // have.
    HDC hdc = ::GetDCEx(hClip, NULL, DCX_CACHE);
    if (hdc == NULL) return;
    CDC dc;
    dc.Attach(hdc);
    m_bErase = bErase;
    m_bFinalErase = bFinal;
    CRect rect(m_rect);
    DrawTrackerRect(&rect, pWndClipTo, &dc, pWnd);
    m_bErase = m_bFinalErase = FALSE;
    // Detach first, since the CDC destructor would otherwise delete a handle that has to go back
    // through ReleaseDC.
    dc.Detach();
    ::ReleaseDC(hClip, hdc);
}

// Runs the drag as its own message loop and returns when it ends. Each mouse position goes through
// MoveHandle and AdjustRect, and a changed rectangle is drawn as feedback and reported to
// OnChangedRect. TRUE means the button was released after at least one change and m_rect holds the
// result; every other ending restores m_rect and answers FALSE.
BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo)
{
    HWND hwnd = pWnd != NULL ? pWnd->GetSafeHwnd() : NULL;
    if (hwnd == NULL || !::IsWindow(hwnd) || nHandle < 0 || nHandle > hitMiddle) return FALSE;
    // Another drag (or a menu) owns the mouse: do not steal it.
    if (::GetCapture() != NULL) return FALSE;

    // Paint first: the feedback is XOR-drawn over what the window shows now.
    ::UpdateWindow(hwnd);
    if (pWndClipTo != NULL) ::UpdateWindow(pWndClipTo->GetSafeHwnd());

    // Kept for every ending that does not commit, exceptions included.
    const CRect rectSave = m_rect;
    LONG* px;
    LONG* py;
    int xStart, yStart;
    GetModifyPointers(nHandle, &px, &py, &xStart, &yStart);
    const CPoint diff(point.x - xStart, point.y - yStart);
    // The extents are signed, so moving an inverted rectangle keeps it inverted.
    const CSize sizeKeep(m_rect.Width(), m_rect.Height());

    m_rectLast.SetRectEmpty();
    m_sizeLast.cx = m_sizeLast.cy = 0;
    BOOL bMoved = FALSE, bCommit = FALSE, bDrawn = FALSE;
    try {
        CaptureGuard capture(hwnd);
        for (;;) {
            MSG msg;
            BOOL got = ::GetMessage(&msg, NULL, 0, 0);
            // WM_QUIT is posted again so that the outer message loop sees it too; the drag itself
            // counts as cancelled.
            if (got == 0) {
                ::PostQuitMessage((int)msg.wParam);
                break;
            }
            // Losing the capture, for instance to a window opened by a dispatched message, cancels
            // the drag.
            if (got < 0 || ::GetCapture() != hwnd) break;
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
                // The signed macros matter: with the mouse captured, positions left of or above
                // the window are negative.
                POINT pt = { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
                if (msg.hwnd != hwnd && msg.hwnd != NULL) ::MapWindowPoints(msg.hwnd, hwnd, &pt, 1);
                CRect rectOld = m_rect;
                MoveHandle(nHandle, CPoint(pt.x, pt.y), diff, sizeKeep);
                AdjustRect(nHandle, &m_rect);
                // Mouse moves that leave the rectangle unchanged, such as those held at the
                // minimum size, cause no redraw and no callback.
                if (m_rect != rectOld) {
                    bMoved = TRUE;
                    DrawFeedback(pWnd, pWndClipTo, FALSE, FALSE);
                    bDrawn = TRUE;
                    OnChangedRect(rectOld);
                }
                if (msg.message == WM_LBUTTONUP) {
                    // A click without movement also gets here, but bMoved stays FALSE and the
                    // result is still FALSE.
                    bCommit = TRUE;
                    break;
                }
            } else if (msg.message == WM_KEYDOWN) {
                if (msg.wParam == VK_ESCAPE) break;
            } else if (msg.message == WM_RBUTTONDOWN) {
                break;
            } else {
                ::DispatchMessage(&msg);
            }
        }
    } catch (...) {
        // A handler run by DispatchMessage or OnChangedRect may throw. The frame is erased and
        // m_rect restored before the exception goes on.
        if (bDrawn) DrawFeedback(pWnd, pWndClipTo, TRUE, TRUE);
        m_rect = rectSave;
        throw;
    }
    // Erase before OnChangedRect runs again: the frame is XOR-drawn, so a repaint underneath it
    // would leave traces when it is removed.
    if (bDrawn) DrawFeedback(pWnd, pWndClipTo, TRUE, TRUE);
    if (!bCommit || !bMoved) {
        CRect rectShown = m_rect;
        m_rect = rectSave;
        // Whoever followed the feedback through OnChangedRect sees the rectangle restored.
        if (bMoved) OnChangedRect(rectShown);
        return FALSE;
    }
    return TRUE;
}
