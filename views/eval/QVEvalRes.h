// QVEvalRes.h - string ids of the evaluation views (due date, lead time, stay time and
// subcontract graphs).
#pragma once

// Due-date view (and the shared texts of the three histograms).
#define IDS_QVE_READING 3001        // データ読込中...
#define IDS_QVE_FONT 3002           // ＭＳ ゴシック
#define IDS_QVE_TITLE 3003          // 納期評価 ｸﾞﾗﾌ
#define IDS_QVE_HEAD_ITEM 3004      // headings of selections 1 .. 5: 3004 + selection - 1
#define IDS_QVE_HEAD_AVERAGE 3006   // 平均値
#define IDS_QVE_HEAD_SIGMA 3007     // σ
#define IDS_QVE_UNIT_HOURS 3009     // (時間)
#define IDS_QVE_UNIT_DAYS 3010      // (日)
#define IDS_QVE_UNIT_WEEKS 3011     // (週)
#define IDS_QVE_TOTAL 3012          // 全体
#define IDS_QVE_NAME_HOUR 3013      // 時間
#define IDS_QVE_NAME_DAY 3014       // 日
#define IDS_QVE_NAME_WEEK 3015      // 週
#define IDS_QVE_PIECES 3016         // 個
// Lead-time and stay-time views.
#define IDS_QVE_LT_FONT 4901
#define IDS_QVE_LT_TITLE 4902
#define IDS_QVE_STAY_FONT 7001
#define IDS_QVE_STAY_TITLE 7002
// Subcontract view (its total-row text 7208 comes with the bucket views' strings).
#define IDS_QVE_GAI_TITLE 7201      // 外注評価 ｸﾞﾗﾌ
#define IDS_QVE_GAI_READING 7202    // データ読込中...
#define IDS_QVE_GAI_FONT 7203       // ＭＳ ゴシック
#define IDS_QVE_GAI_HEAD1 7204      // headings of selections 1 .. 4: 7204 + selection - 1
#define IDS_QVE_GAI_HEAD_COUNT 7207 // 合計回数
#define IDS_QVE_GAI_TOTAL 7208      // 総合計
#define IDS_QVE_GAI_PIECES 7209     // 個
#define IDS_QVE_GAI_LIMIT_NAME 7743 // 外注評価グラフ (the shell's string)

// Commands.
#define ID_QVE_TIME_SCALE 32839
#define ID_QVE_HELP 57670
