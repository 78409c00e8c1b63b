// AfxTracker.h - CRectTracker: a rectangle the user moves and resizes with the mouse.
//
// Design note
//   The tracker draws a rectangle with an outline, a hatched border or hatched interior and
//   resize handles, answers which part of it lies under a point and sets the matching cursor,
//   and runs a modal mouse loop (Track, TrackRubberBand) in which the user moves one edge, one
//   corner or the whole rectangle. The loop captures the mouse on the given window, reads the
//   thread's queue itself and draws XOR feedback with the drag-rectangle drawing of the device
//   context; it ends on button up (commit), Esc, the right button or lost capture (cancel).
//   Derived trackers hook in through the virtual operations, declared in this order:
//   DrawTrackerRect, AdjustRect, OnChangedRect, GetHandleMask, the destructor, GetHandleSize.
//
//   Invariants
//   1. m_rect is in client pixels of the tracked window; it may be inverted (right < left)
//      only after a track that allowed inversion.
//   2. A cancelled Track leaves m_rect exactly as it was before the call.
//   3. AdjustRect is called for every proposed rectangle before it is accepted; the default
//      keeps each moving edge at least m_sizeMin away from its opposite edge.
//   4. Every message the loop does not consume is dispatched, so other windows keep painting;
//      a WM_QUIT seen by the loop ends it and is posted again for the caller's loop.
//   5. Handle bit n of the mask enables hit code n (hitTopLeft .. hitLeft).
//
//   States: idle -> tracking (Track/TrackRubberBand, capture held) -> idle.
#pragma once

#include <afxwin.h>

class CRectTracker
{
public:
    enum StyleFlags {
        solidLine = 1, dottedLine = 2, hatchedBorder = 4,
        resizeInside = 8, resizeOutside = 16, hatchInside = 32
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0, hitTopRight = 1, hitBottomRight = 2, hitBottomLeft = 3,
        hitTop = 4, hitRight = 5, hitBottom = 6, hitLeft = 7, hitMiddle = 8
    };

    CRectTracker();
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle);

    CRect m_rect;        // current rectangle, client pixels
    CSize m_sizeMin;     // smallest width and height a resize may leave
    int m_nStyle;        // StyleFlags
    int m_nHandleSize;   // handle edge in pixels

    void Draw(CDC* pDC) const;
    void GetTrueRect(LPRECT lpTrueRect) const;
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = NULL);
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    int HitTest(CPoint point) const;
    int NormalizeHit(int nHandle) const;

    virtual void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker();
    virtual int GetHandleSize(LPCRECT lpRect = NULL) const;

protected:
    BOOL m_bAllowInvert;   // set by the running track
    CRect m_rectLast;      // feedback drawn last (clip-window coordinates)
    CSize m_sizeLast;      // its frame thickness
    BOOL m_bErase;         // DrawTrackerRect is erasing the feedback
    BOOL m_bFinalErase;    // ... for the last time in this track

    void Construct();
    int HitTestHandles(CPoint point) const;
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    void GetModifyPointers(int nHandle, LONG** ppx, LONG** ppy, int* px, int* py);
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);

private:
    void DrawFeedback(CWnd* pWnd, CWnd* pWndClipTo, BOOL bErase, BOOL bFinal);
    void MoveHandle(int nHandle, CPoint pt, CPoint diff, CSize sizeKeep);
};
