// CtlTestSupport.h - shared pieces of the controls tests: a host window, message pumping
// and a scripted driver that acts on the dialogs a modal call puts up.
#pragma once

#include <afxwin.h>
#include "afxcmn.h"
#include "afxdlgs.h"

#include <functional>
#include <vector>

namespace ctltest {

// Pumps the thread's queue until it is empty.
inline void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// A plain top-level window of the layer at a fixed place, away from the pointer so that
// no real mouse message reaches it during a test.
class CHostWnd : public CWnd
{
public:
    BOOL CreateHost(int cx = 400, int cy = 300)
    {
        ::SetCursorPos(1200, 1000);
        LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW),
                                         (HBRUSH)::GetStockObject(WHITE_BRUSH));
        if (!CreateEx(WS_EX_TOOLWINDOW, cls, "ctl host", WS_POPUP | WS_CLIPCHILDREN, 0, 0, cx, cy, NULL, NULL))
            return FALSE;
        // Shown without activation: without a window manager, taking the activation away
        // from a window again (when it is destroyed) waits for the display.
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        Pump();
        return TRUE;
    }
    ~CHostWnd() override
    {
        if (m_hWnd != NULL) DestroyWindow();
    }
};

// Runs steps, one per timer tick, while a modal call is running on this thread. Each step
// sees the thread's active window (the dialog or sheet the call put up). A step that
// returns false is tried again on the next tick (the window is not there yet).
class CModalScript
{
public:
    typedef std::function<bool(HWND hActive)> Step;

    explicit CModalScript(UINT nMs = 30) : m_nTimer(0), m_nMs(nMs), m_nNext(0), m_nTicks(0) {}
    ~CModalScript() { Stop(); }

    void Add(Step step) { m_steps.push_back(step); }
    void Start()
    {
        s_pActive = this;
        m_nTimer = ::SetTimer(NULL, 0, m_nMs, &CModalScript::TimerProc);
    }
    void Stop()
    {
        if (m_nTimer != 0) ::KillTimer(NULL, m_nTimer);
        m_nTimer = 0;
        if (s_pActive == this) s_pActive = NULL;
    }
    bool Done() const { return m_nNext >= m_steps.size(); }

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalScript* self = s_pActive;
        if (self == NULL) return;
        // A script that cannot proceed ends the modal call instead of hanging the test.
        if (++self->m_nTicks > 400) {
            HWND h = FindDialog();
            if (h != NULL) ::PostMessage(h, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        if (self->Done()) return;
        HWND hActive = FindDialog();
        if (hActive == NULL) return;
        if (self->m_steps[self->m_nNext](hActive)) ++self->m_nNext;
    }
    // The top-level dialog window of this thread that is enabled and visible.
    static HWND FindDialog()
    {
        struct Find {
            HWND found = NULL;
            static BOOL CALLBACK Proc(HWND h, LPARAM lp)
            {
                char cls[32] = "";
                ::GetClassNameA(h, cls, sizeof(cls));
                if (lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
                    reinterpret_cast<Find*>(lp)->found = h;
                    return FALSE;
                }
                return TRUE;
            }
        } f;
        ::EnumThreadWindows(::GetCurrentThreadId(), &Find::Proc, (LPARAM)&f);
        return f.found;
    }

    static inline CModalScript* s_pActive = NULL;
    UINT_PTR m_nTimer;
    UINT m_nMs;
    size_t m_nNext;
    int m_nTicks;
    std::vector<Step> m_steps;
};

}  // namespace ctltest
