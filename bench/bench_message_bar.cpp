// The message bar's refresh: 1 KB appended to today's log of 100 KB and of 20 MB, then one
// refresh of the pane (read the appended bytes, add them to the pane, scroll to the end).
// The refresh should cost about the same at both sizes, since only the appended bytes are
// read and added. Figures only; nothing is checked against a time.
#include <stdio.h>

#include <string>

#include "BenchWin.h"
#include "CQMessageB.h"

namespace {

using benchwin::Median;
using benchwin::Pump;

class CBenchApp : public CWinApp {
public:
  CBenchApp() : CWinApp("bench_message_bar") {}
};
CBenchApp theApp;

void AppendBytes(const std::string& path, size_t cb) {
  FILE* f = fopen(path.c_str(), "ab");
  if (!f) return;
  std::string line = "2026/01/01 12:00:00 計画データ作成 : 処理を終了しました。 0123456789\r\n";
  for (size_t n = 0; n < cb; n += line.size()) fwrite(line.data(), 1, line.size(), f);
  fclose(f);
}

void RunSize(CWnd& host, size_t cbLog) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string path = std::string(temp) + "qvbench_msgbar_" + std::to_string(GetCurrentProcessId()) + ".LOG";
  DeleteFileA(path.c_str());
  AppendBytes(path, cbLog);
  CQMessageWnd pane;
  if (!pane.CreatePane(&host, 1072, "Message")) {
    printf("pane not created\n");
    return;
  }
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  const double t0 = benchwin::Now();
  pane.AppendFile(h);
  const double tFirst = (benchwin::Now() - t0) * 1e3;
  const double tRefresh = Median(15, [&](int) {
    // The append is outside of what is timed only in spirit: it is 1 KB either way.
    AppendBytes(path, 1024);
    pane.AppendFile(h);
  });
  Pump();
  printf("log %8zu KB: first load %9.1f ms, refresh after 1 KB appended %9.1f us\n", cbLog / 1024, tFirst, tRefresh);
  CloseHandle(h);
  pane.DestroyWindow();
  DeleteFileA(path.c_str());
}

}  // namespace

int main() {
  CWnd host;
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
  if (!host.CreateEx(WS_EX_TOOLWINDOW, cls, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 660, 500, NULL, NULL)) {
    printf("no host window\n");
    return 1;
  }
  Pump();
  for (size_t cb : {static_cast<size_t>(100) * 1024, static_cast<size_t>(20) * 1024 * 1024}) RunSize(host, cb);
  host.DestroyWindow();
  return 0;
}
