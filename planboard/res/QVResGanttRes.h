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
// Commands of the chart.
#define IDS_QRG_RESULT_CAPTION 6554   // 実績ﾃﾞｰﾀ変更
#define IDS_QRG_RESULT_WAIT 6555      // 実績ﾃﾞｰﾀを変更しています。
#define IDS_QRG_LEFT_CAPTION 6560     // 計画左寄せ
#define IDS_QRG_LEFT_WAIT 6561
#define IDS_QRG_RIGHT_CAPTION 6562    // 計画右寄せ
#define IDS_QRG_RIGHT_WAIT 6563
#define IDS_QRG_UNSPLIT_CAPTION 6565  // 分割戻し
#define IDS_QRG_UNSPLIT_WAIT 6566
#define IDS_QRG_SPLIT_CAPTION 6567    // 分割
#define IDS_QRG_SPLIT_WAIT 6568
#define IDS_QRG_ASK_ALL_PLANS 6569    // 全計画を%sします。\nよろしいですか？
#define IDS_QRG_ALL_CONFIRM 6570      // 確定
#define IDS_QRG_ALL_UNCONFIRM 6571    // 未確定に
#define IDS_QRG_ALL_CAPTION 6572      // 全計画 確定/未確定 確認
#define IDS_QRG_NO_PROCESS_PARAMS 8310  // 工程パラメータがありません。
