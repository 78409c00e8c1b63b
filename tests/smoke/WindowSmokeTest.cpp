// A window on the virtual display paints into a memory bitmap and the pixel reads back.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Paints a window's client area in one colour and reads a pixel back from a memory bitmap.
// SmokeProc routes both WM_PAINT and WM_PRINTCLIENT to PaintClient, so the test can hand over its
// own device context and get the same drawing.
const COLORREF kFill = RGB(200, 30, 60);

void PaintClient(HWND hwnd, HDC dc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH br = CreateSolidBrush(kFill);
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

LRESULT CALLBACK SmokeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PRINTCLIENT:
        PaintClient(hwnd, (HDC)wp);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it WM_PAINT would keep coming and the
        // test's PeekMessageA loop would not end.
        HDC dc = BeginPaint(hwnd, &ps);
        PaintClient(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

TEST(WindowSmoke, PaintsIntoMemoryBitmap)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SmokeProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvSmokeWindow";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, "QvSmokeWindow", "スモーク", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                                150, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

    HDC screen = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the window's context, since a new memory context holds a monochrome bitmap and
    // would yield another one.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(mem, bmp);
    SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)mem, PRF_CLIENT);
    EXPECT_EQ(GetPixel(mem, 20, 20), kFill);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);

    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(hwnd, screen);
    DestroyWindow(hwnd);
    UnregisterClassA("QvSmokeWindow", wc.hInstance);
}
