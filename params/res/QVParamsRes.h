// QVParamsRes.h - string ids of the parameter settings.
#pragma once

#define IDS_QVP_PLAN_DEF_MISSING 7817
#define IDS_QVP_PROC_DEF_MISSING 8304
#define IDS_QVP_DEFAULT_MISSING 8312

// Group names that choose a check on Apply.
#define IDS_QVP_GRP_ORIGIN 5900       // 計画起点設定
#define IDS_QVP_GRP_PLANSTART 5901    // 計画開始設定
#define IDS_QVP_GRP_PLANEND 5902      // 計画終了設定
#define IDS_QVP_GRP_CONFIRMEND 5903   // 自動確定終了設定
#define IDS_QVP_GRP_TIMEBUCKET 5904   // 計画単位指定
#define IDS_QVP_GRP_STOCK 5905        // 制約条件設定
#define IDS_QVP_GRP_TARGET 5906       // 計画対象選択
#define IDS_QVP_GRP_LOTSTART 5907     // ﾛｯﾄ納期開始選択
#define IDS_QVP_GRP_LOTEND 5908       // ﾛｯﾄ納期終了選択
#define IDS_QVP_GRP_LOTPRIORITY 5909  // ﾛｯﾄ優先度種類選択
#define IDS_QVP_GRP_TIMESCALE 5910    // ﾀｲﾑｽｹｰﾙ
#define IDS_QVP_GRP_SUMPERIOD 5930    // 集計期間設定
#define IDS_QVP_GRP_PEGGING 5932      // 計画データ生成

// Messages of the checks on Apply.
#define IDS_QVP_PLANEND_NOOFFSET 5911
#define IDS_QVP_PLANEND_ORDER 5912
#define IDS_QVP_CONFIRM_NOOFFSET 5913
#define IDS_QVP_CONFIRM_OUTSIDE 5914
#define IDS_QVP_TIMEBUCKET_NOSEP 5915
#define IDS_QVP_STOCK_NOCALC 5916
#define IDS_QVP_LOTEND_NOOFFSET 5917
#define IDS_QVP_LOTEND_ORDER 5918
#define IDS_QVP_LOTPRIORITY_ORDER 5919
#define IDS_QVP_TIMESCALE_UNIT 5928
#define IDS_QVP_TIMESCALE_INTERVAL 5929
#define IDS_QVP_SUMPERIOD_NOSTART 5931
#define IDS_QVP_PEGGING_NOCALC 5933
