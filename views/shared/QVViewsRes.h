// QVViewsRes.h - string ids of the item Gantt chart and the load graph.
#pragma once

#define IDS_QVV_LOAD_TITLE 6601        // 資源負荷グラフ (first line of the load graph's CSV file)
#define IDS_QVV_READING 6602           // データ読込中...
#define IDS_QVV_FONT 6603              // ＭＳ ゴシック
#define IDS_QVV_KEY_RESOURCE 6604      // key titles of the load graph's column 1: 6604 + kind - 1
#define IDS_QVV_RES_FIELD0 6606        // title of resource field n (1 .. 42): 6606 + n
#define IDS_QVV_KIND 6649              // 種別
#define IDS_QVV_LINE_CAPACITY 6650     // line labels 6650 .. 6653
#define IDS_QVV_UNIT_TIME 6654         // 時間
#define IDS_QVV_UNIT_LOAD 6655         // 負荷
#define IDS_QVV_ITEM_FIELD0 7100       // title of item field n (1 .. 28): 7100 + n
#define IDS_QVV_TOTAL 7208             // 総合計
#define IDS_QVV_CSV_FAILED 7449        // このファイル( %s )は保存することが出来ません。 - %d
#define IDS_QVV_KEY_ITEM 5852          // 品目ｺｰﾄﾞ
#define IDS_QVV_KEY_ITEMGROUP 5853     // 品目ｸﾞﾙｰﾌﾟｺｰﾄﾞ
#define IDS_QVV_KEY_LOT 33091          // ロットコード
#define IDS_QVV_KEY_LOTNUMBER 5101     // ロットコード / ロット通番
#define IDS_QVV_KEY_JOB 33072          // ジョブコード
#define IDS_QVV_RESGANTT_LINK 7130     // 資源ガントチャート連動
#define IDS_QVV_EXTENSION 32884        // the extension command (the board's string)
#define IDS_QVV_PRODUCTION_TITLE 8500  // 製造数量集計データ (the shell's string)
#define IDS_QVV_LOAD_CAPTION 7738      // 資源負荷グラフ (the shell's string)

// Commands of the two views.
#define ID_QVV_TIME_SCALE 32839
#define ID_QVV_CSV 33148
#define ID_QVV_SHOW_IN_RESGANTT 33147
#define ID_QVV_RESGANTT_COLUMN 32143
#define ID_QVV_EXTENSION 32884
#define ID_QVV_HELP 57670
