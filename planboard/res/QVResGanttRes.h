// QVResGanttRes.h - string ids of the resource Gantt chart.
#pragma once
#define IDS_QRG_KIND_TITLE0 6499      // title of column kind n: 6499 + n (1 .. 42)
#define IDS_QRG_MARK_FIRST 6542       // 6542-6549: 未 中 終 外 確 数 資 時
#define IDS_QRG_MARK_SIZE 6550        // 確: measures a mark
#define IDS_QRG_FONT 6551             // ＭＳ ゴシック
#define IDS_QRG_BEFORE_SETUP 6552     // 前段
#define IDS_QRG_AFTER_SETUP 6553      // 後段
#define IDS_QRG_READING 6558          // データ読込中...
#define IDS_QRG_SCALE_CAPTION 6559    // 資源ガント
#define IDS_QRG_VIEW_NAME 7736        // 資源ガントチャート (the program's view-kind names)
