// VelkRes.h - the engine's message table: every string id of the engine library under one name,
// used by the string table (VelkStrings.rc) and by the code. Ids are fixed: the host's message
// files and older logs refer to them.
#pragma once

// The assignment driver and the lot pass: start and end, the lot visit, fixed jobs, re-placement
// requests and the direction switch; capability rows unusable for a manufacturing time; the
// product structure.
#define IDS_VELK_NOTHING_TO_PLAN           1000  // "割付計画数が 0です。"
#define IDS_VELK_NO                        1001  // "しない"
#define IDS_VELK_YES                       1002  // "する"
#define IDS_VELK_PASS_START                1003  // "開始 計画期間【%s - %s】, 計画数【%d】, 在庫量計算%s, 原料在庫量制約%..."
#define IDS_VELK_LOT_MISSING               1004  // "計画【%s(%d)】が見つかりません。"
#define IDS_VELK_RELATED_UNPLANNED         1005  // "【%s】が未割付です(関連計画(ロット開始制約含む)未割付)。ロット内残りジョブも未割付です。"
#define IDS_VELK_SWITCHED                  1006  // "バックワードからフォワードへ切替ました。【%s(%d)】"
#define IDS_VELK_OUTSIDE_PERIOD            1007  // "【%s】が未割付です(計画期間外[%s])。ロット内残りジョブも未割付です。"
#define IDS_VELK_NO_CANDIDATE              1008  // "【%s】が未割付です(割付可能資源候補なし)。ロット内残りジョブも未割付です。"
#define IDS_VELK_FIXED_NO_ROW              1009  // "資源確定ジョブ【%s】が未割付です(割付資源データなし(主資源))。ロット内残りジョブも..."
#define IDS_VELK_FIXED_NO_RESOURCE         1010  // "資源確定ジョブ【%s】が未割付です(資源なし[%s])。ロット内残りジョブも未割付です。"
#define IDS_VELK_FIXED_NO_ABILITY          1011  // "資源確定ジョブ【%s】が未割付です(品目資源能力なし[%s, %s])。ロット内残りジョ..."
#define IDS_VELK_FIXED_NO_SUBRES           1012  // "資源確定ジョブ【%s】が未割付です(資源[%s]なし)。ロット内残りジョブも未割付です。"
#define IDS_VELK_BAD_RESTYPE               1013  // "資源種別【%s】が不正です。[%s]"
#define IDS_VELK_FORCED                    1014  // "【%s】を強制割付しました。"
#define IDS_VELK_NOT_PLACED                1015  // "【%s】は未割付です(割付試行後)。ロット内残りジョブも未割付です。"
#define IDS_VELK_PLAN_ROWS                 1016  // "資源計画数【%d】/ 品目計画数【%d】"
#define IDS_VELK_PASS_END                  1017  // "終了【%.3f】秒 / %u"
#define IDS_VELK_WAIT_FIXED                1018  // "【%s】は確定計画のため、待ち時間制約による再割付ができません。"
#define IDS_VELK_RACK_FIXED                1019  // "【%s】は確定計画のため、ラック上限制約による再割付ができません。"
#define IDS_VELK_ABILITY_MISSING           1020  // "品目資源能力が見つかりません。[%s][%s]"
#define IDS_VELK_CAPACITY_BAD              1021  // "不正な能力値【%f】です。品目資源能力[%s][%s]"
#define IDS_VELK_ABILITY_QTY_BAD           1022  // "不正な必要資源量【%f】です。品目資源能力[%s][%s]"
#define IDS_VELK_FACTOR_BAD                1023  // "不正な製造効率【%f】です。品目資源能力[%s][%s]"
#define IDS_VELK_UNIT_BAD                  1024  // "不正な能力単位【%s】です。品目資源能力[%s][%s]"
#define IDS_VELK_FIXED_UNIT_ON_F           1025  // "複数主資源に固定能力【%s】は設定できません。品目資源能力[%s][%s]"
#define IDS_VELK_MINIMUM_BAD               1026  // "不正な最小製造時間【%s】です。品目資源能力[%s][%s]"
#define IDS_VELK_MINIMUM_ON_F              1027  // "複数主資源の最小製造時間【%s】は設定は無効です。品目資源能力[%s][%s]"
#define IDS_VELK_NO_STRUCTURE              1028  // "品目【%s】を出力とする製品構成表が見つかりません。[%s]"
#define IDS_VELK_CHILD_NOT_ITEM            1029  // "製品構成表の子品目【%s】が品目に定義されていません。"
#define IDS_VELK_NO_LOT_JOBS               1030  // "BW-FW 再配置対象計画データの検索に失敗しました。 受注[%s] ﾛｯﾄ通番[%d]"
#define IDS_VELK_NO_JOB_RESOURCES          1031  // "BW-FW 再配置対象割付資源データの検索に失敗しました。 JOB[%s]"

// Division and undivision of a job.
#define IDS_VELK_DIV_NO_LOT                1400  // "[分割] 分割対象ロットの検索に失敗しました。 ﾛｯﾄ[%s], ﾛｯﾄ通番[%d]"
#define IDS_VELK_DIV_NO_JOB                1401  // "[分割] 分割対象ジョブの検索に失敗しました。 JOB[%s]"
#define IDS_VELK_DIV_NO_ASR                1403  // "[分割] 割付け資源データの検索に失敗しました。 JOB[%s]"
#define IDS_VELK_DIV_LINK_PARENT           1405  // "親ジョブと連続分割しますか?"
#define IDS_VELK_DIV_CONFIRM               1406  // "確認"
#define IDS_VELK_DIV_LINK_CHILD            1407  // "子ジョブと連続分割しますか?"
#define IDS_VELK_DIV_NO_ITEM               1408  // "[分割] 品目が存在しません。品目コード[%s]"
#define IDS_VELK_UNDIV_NO_LOT              1409  // "[分割] 分割対象ロットの検索に失敗しました。 ﾛｯﾄ[%s], ﾛｯﾄ通番[%d]"
#define IDS_VELK_UNDIV_NO_ASR              1410  // "[分割] 割付資源データの検索に失敗しました。 JOB[%s]"
#define IDS_VELK_UNDIV_NO_JOB              1411  // "[分割] 分割対象ジョブの検索に失敗しました。 JOB[%s]"
#define IDS_VELK_DIV_NO_LOT_JOBS           1413  // "[分割] 分割対象計画データの検索に失敗しました。 受注[%s] ﾛｯﾄ通番[%d]"
#define IDS_VELK_DIV_NO_JOB_ASR            1414  // "[分割] 分割対象割付資源データの検索に失敗しました。 Job[%s]"
#define IDS_VELK_RELOCATION_RESTORED       1032  // "BW-FW 再配置データを元に戻しました。"
#define IDS_VELK_WAITING_LOT               1034  // "【%s:%03d】が未割付です(ロット開始制約)。"
#define IDS_VELK_NO_LOT                    1035  // "ロット【%s:%03d】が見つかりません。"
#define IDS_VELK_SERIAL_FIXED              1036  // "【%s】は確定計画のため、副資源連続占有による再割付ができません。"
#define IDS_VELK_SERIAL_SETTING            1037  // "副資源連続占有の設定が不正です。[%d] [%s][%s]"

// Fixed jobs laid on their recorded times.
#define IDS_VELK_NO_TIMELINE               1600  // "資源計画がありません 【%s】"
#define IDS_VELK_FIXED_NO_CAPABILITY       1601  // "確定ジョブ【%s】の品目資源能力が見つかりません。[%s][%s][%s]"
#define IDS_VELK_BAD_RESULT_START          1603  // "実績【%s】の開始時刻が無効です。(計画開始より後）"
#define IDS_VELK_FIXED_NOT_PLACED          1604  // "確定ジョブ【%s】が未割付です。"
#define IDS_VELK_ITEM_MISSING              1606  // "品目が見つかりません。【%s】"

// Relative waits, items and late lots.
#define IDS_VELK_BAD_RELATIVE_WAIT         1800  // "相対待ち時間【%s】の設定が不正です."
#define IDS_VELK_NO_ITEM_CODE              1900  // "品目コードが見つかりません。"
#define IDS_VELK_LATE_LOTS                 1901  // "納期遅れロット数【%d】"

// Lot keys and process parameters.
#define IDS_VELK_BAD_CUSTOMER              2000  // "顧客コード【%s】が不正です。(%s)"
#define IDS_VELK_PROCPARAM_MISSING         2001  // "工程パラメータコード【%s】が見つかりません。[%s]"
#define IDS_VELK_LOT_NO_JOB                2002  // "計画【%s(%d)】が見つかりません。"

// Data creation (MRP): progress, failures, the time parameters, calendars, lots, results and the
// product structure; the job collection.
#define IDS_VELK_MRP_CALENDAR              2100  // "[MRP]カレンダー作成中..."
#define IDS_VELK_MRP_LOTS                  2102  // "[MRP]ロットデータ作成中..."
#define IDS_VELK_MRP_REFLECT               2103  // "[MRP]確定、実績データによる計画データ更新中..."
#define IDS_VELK_MRP_PLAN_DATA             2104  // "[MRP]計画データ作成中..."
#define IDS_VELK_MRP_NEW_FAILED            2105  // "[MRP]新規MRP作成処理に失敗しました。"
#define IDS_VELK_MRP_COLLECT               2106  // "[MRP]ロットまとめ処理実行中..."
#define IDS_VELK_MRP_COLLECT_FAILED        2107  // "[MRP]ロットまとめ作成処理に失敗しました。"
#define IDS_VELK_PLAN_COPY_FAILED          2110  // "計画データコピー処理に失敗しました。"
#define IDS_VELK_MRP_STOCK                 2111  // "[MRP]中間在庫引当作成中..."
#define IDS_VELK_MRP_STOCK_FAILED          2112  // "[MRP] 中間在庫引き当て処理に失敗しました。"
#define IDS_VELK_STOCK_COPY_FAILED         2113  // "在庫引当て情報データコピー処理に失敗しました。"
#define IDS_VELK_PLAN_ASR_COPY_FAILED      2114  // "計画データ、割付資源データコピー処理に失敗しました。"
#define IDS_VELK_MRP_NO_NEW_DATA           2115  // "[MRP]パラメータ指定により、新規ロットデータ・計画データ作成なし"
#define IDS_VELK_RESPLAN_COPY_FAILED       2116  // "資源計画データコピー処理に失敗しました。"
#define IDS_VELK_ITEMPLAN_COPY_FAILED      2117  // "品目計画データコピー処理に失敗しました。"
#define IDS_VELK_MRP_INIT                  2118  // "[MRP]初期化処理中..."
#define IDS_VELK_TIME_PLAN_START           2119  // "計画開始絶対時刻"
#define IDS_VELK_TIME_DISPLAY_START        2120  // "表示開始絶対時刻"
#define IDS_VELK_TIME_PLAN_END             2121  // "計画終了絶対時刻"
#define IDS_VELK_TIME_DUE_FROM             2122  // "納期指定開始絶対時刻"
#define IDS_VELK_TIME_DUE_TO               2123  // "納期指定終了絶対時刻"
#define IDS_VELK_TIME_PLAN_ORIGIN          2124  // "計画起点絶対時刻"
#define IDS_VELK_BAD_DATE_TIME             2125  // "[%s]の日付時刻の変換に失敗しました。 日時[%s] "
#define IDS_VELK_BASECAL_NO_SHIFT          2126  // "[基本カレンダー作成] 勤務パターンが見つかりません。勤務パターン[%s] "
#define IDS_VELK_BASECAL_NO_RESOURCE       2127  // "[基本カレンダー作成] 資源コードが見つかりません。資源[%s] "
#define IDS_VELK_WEEKDAY_SUN               2128  // "日"
#define IDS_VELK_WEEKDAY_MON               2129  // "月"
#define IDS_VELK_WEEKDAY_TUE               2130  // "火"
#define IDS_VELK_WEEKDAY_WED               2131  // "水"
#define IDS_VELK_WEEKDAY_THU               2132  // "木"
#define IDS_VELK_WEEKDAY_FRI               2133  // "金"
#define IDS_VELK_WEEKDAY_SAT               2134  // "土"
#define IDS_VELK_DETAILCAL_NO_SHIFT        2135  // "[詳細カレンダー作成] 勤務パターンが見つかりません。勤務パターン[%s] "
#define IDS_VELK_DETAILCAL_NO_RESOURCE     2136  // "[詳細カレンダー作成] 資源コードが見つかりません。資源[%s] "
#define IDS_VELK_NO_RESOURCE_PLANS         2139  // "資源計画データが1件も存在しません "
#define IDS_VELK_LOT_ITEM_MISSING          2140  // "ロットデータ作成時、品目が見つかりません。受注[%s] 品目[%s]"
#define IDS_VELK_RESULT_LOT_KEPT           2141  // "[MRP] 実績データが存在するため、割付対象外にできません。Lot[%s]"
#define IDS_VELK_LOT_DATA_MISSING          2142  // "ロットデータが存在しません。Lot[%s] "
#define IDS_VELK_ORDER_DATA_MISSING        2143  // "受注データが存在しません。Order[%s] "
#define IDS_VELK_ASR_DATA_MISSING          2144  // "割付資源データが存在しません。Job[%s] "
#define IDS_VELK_RESULT_NO_ABILITY         2145  // "実績データの資源コードが、品目資源能力マスタに存在しません ｼﾞｮﾌﾞ[%s] 品目[%..."
#define IDS_VELK_RESULT_NO_RESOURCE        2146  // "実績データの資源コードが、資源マスタに存在しません ｼﾞｮﾌﾞ[%s] 資源[%s]"
#define IDS_VELK_RESULT_NO_ASR             2147  // "[MRP] 割付資源データが存在しません(実績含む計画データ) ｼﾞｮﾌﾞ[%s]"
#define IDS_VELK_FIXED_NO_ASR              2148  // "[MRP] 割付資源データが存在しません(確定された計画データ) ｼﾞｮﾌﾞ[%s]"
#define IDS_VELK_REFLECT_COPY_FAILED       2149  // "前工程実績反映データコピー処理に失敗しました。"
#define IDS_VELK_FIXED_COPY_FAILED         2150  // "確定計画データコピー処理に失敗しました。"
#define IDS_VELK_RESULT_RECOVERY           2151  // "実績リカバリ"
#define IDS_VELK_REFLECT_QTY_NO_LOT        2152  // "後工程実績数量反映、ロットデータが存在しません。ﾛｯﾄ[%s] ﾛｯﾄ通番[%d]"
#define IDS_VELK_PLANDATA_COPY_FAILED      2153  // "計画データコピー処理に失敗しました。"
#define IDS_VELK_NEW_LOT_SEARCH_FAILED     2154  // "[MRP] 新規ロットデータ検索に失敗しました"
#define IDS_VELK_NO_PLAN_DATA              2155  // "計画データが１件も存在しません "
#define IDS_VELK_NO_ASR_DATA               2156  // "割付資源データが１件も存在しません "
#define IDS_VELK_NO_ORDER_STRUCTURE        2157  // "受注品の製品構成表が存在しません。 ﾛｯﾄ[%s] 完成品[%s]"
#define IDS_VELK_STRUCTURE_ITEM_MISSING    2158  // "製品構成表内の品目コードが、品目マスタに存在しません。 ﾛｯﾄ[%s] 品目ｺｰﾄﾞ[%s]"
#define IDS_VELK_STRUCTURE_CHILD_MISSING   2159  // "製品構成表内の子品目コードが、品目マスタに存在しません。  ﾛｯﾄ[%s] 品目ｺｰﾄﾞ..."
#define IDS_VELK_STRUCTURE_CYCLE           2160  // "製品構成表が循環している恐れがあります。 ﾛｯﾄ[%s] 完成品[%s]"
#define IDS_VELK_NO_MAIN_ABILITY           2161  // "品目資源能力に主資源が 1件も存在しません JOB[%s] 品目[%s]"
#define IDS_VELK_NO_ABILITY_FOR_JOB        2162  // "品目資源能力が存在しないか、品目コードまたは資源コードが定義されていません。JOB[%s..."
#define IDS_VELK_LOTS_MERGED_NO_PERIOD     2163  // "[MRP] 品目[%s]をまとめました。(品目期間指定無し) ﾛｯﾄ[%s]..."
#define IDS_VELK_LOTS_MERGED_PLAN_START    2164  // "[MRP] 品目[%s]をまとめました。(計画開始基準) ﾛｯﾄ[%s]..."
#define IDS_VELK_LOTS_MERGED_DUE_DATE      2165  // "[MRP] 品目[%s]をまとめました。(納期基準) ﾛｯﾄ[%s]..."
#define IDS_VELK_MRP_STACKING_FAILED       2166  // "[MRP] 中間在庫引き当て前計画処理(山積み計画)に失敗しました。"
#define IDS_VELK_MRP_PRIORITY_FAILED       2167  // "[MRP] 中間在庫引き当て前計画処理(優先順位計画)に失敗しました。"
#define IDS_VELK_STOCK_FIXED_COPY_FAILED   2169  // "確定計画データコピー処理に失敗しました。"
#define IDS_VELK_STOCK_PLAN_COPY_FAILED    2170  // "計画データコピー処理に失敗しました。"
#define IDS_VELK_STOCK_INFO_COPY_FAILED    2171  // "在庫引当て情報データコピー処理に失敗しました。"
#define IDS_VELK_STOCK_ITEMPLAN_COPY_FAILED 2172  // "品目計画データコピー処理に失敗しました。"
#define IDS_VELK_NO_ISSUE_JOBS             2173  // "出庫データによる増加ジョブが存在しません。(出庫データ以前)"
#define IDS_VELK_EDITION_MISSING           2174  // "受注データの品目構成コードが製品構成表に登録されていません。 ロットコード[%s] 品目..."
#define IDS_VELK_COLLECTED                 2175  // "品目[%s]をまとめました。ジョブ[%s] 合計数量[%.2f]"
#define IDS_VELK_COLLECTED_MEMBER          2176  // "           内訳 ジョブ[%s] 数量[%.2f] 納期[%s]"

// Log labels: the elapsed time, the categories (2402 - 2408 and 2425) and the operations
// (2409 - 2424, in the order of VelkOperation).
#define IDS_VELK_ELAPSED                   2400  // "終了【%.3f】秒"
#define IDS_VELK_CAT_PRIORITY              2402  // "優先順位割 : "
#define IDS_VELK_CAT_STACKING              2403  // "山積み割付 : "
#define IDS_VELK_CAT_OPTIMISE              2404  // "最適割付   : "
#define IDS_VELK_CAT_LEVELLING             2405  // "山崩し割付 : "
#define IDS_VELK_CAT_CHART                 2406  // "ガント操作 : "
#define IDS_VELK_CAT_DATACREATE            2407  // "データ作成 : "
#define IDS_VELK_CAT_OTHER                 2408  // "その他     : "
#define IDS_VELK_OP_MRP                    2409  // "[ ＭＲＰ ] "
#define IDS_VELK_OP_ASSIGN                 2410  // "[ 割  付 ] "
#define IDS_VELK_OP_PEGGING                2411  // "[引当計画] "
#define IDS_VELK_OP_RIGHT                  2412  // "[ 右寄せ ] "
#define IDS_VELK_OP_LEFT                   2413  // "[ 左寄せ ] "
#define IDS_VELK_OP_UPDATE                 2414  // "[計画更新] "
#define IDS_VELK_OP_MOVE                   2415  // "[計画移動] "
#define IDS_VELK_OP_SPAN                   2416  // "[拡大縮小] "
#define IDS_VELK_OP_SUBMOVE                2417  // "[ 副移動 ] "
#define IDS_VELK_OP_RESULT                 2418  // "[実績更新] "
#define IDS_VELK_OP_DIVIDE                 2419  // "[計画分割] "
#define IDS_VELK_OP_UNDIVIDE               2420  // "[分割解除] "
#define IDS_VELK_OP_INSERTLEFT             2421  // "[計画左挿入] "
#define IDS_VELK_OP_INSERTRIGHT            2422  // "[計画右挿入] "
#define IDS_VELK_OP_RESCHEDULE             2423  // "[ﾘｽｹｼﾞｭｰﾙ] "
#define IDS_VELK_OP_CALENDAR               2424  // "[詳細ｶﾚﾝﾀﾞｰ] "
#define IDS_VELK_CAT_STOCKDEMAND           2425  // "在庫需要作成 : "

// The levelling pass: its start, the recorded resources of a job, its totals.
#define IDS_VELK_LEVEL_RELOCATE_FAILED     2600  // "受注データによる計画データの再配置に失敗しました。"
#define IDS_VELK_LEVEL_INIT_FAILED         2601  // "資源計画データ・品目計画データの初期化に失敗しました。"
#define IDS_VELK_LEVEL_RELATED_UNPLANNED   2603  // "【%s】が未割付です(関連計画未割付[%s])。ロット内残りジョブも未割付です。"
#define IDS_VELK_LEVEL_NO_ROW              2604  // "【%s】が未割付です(割付資源データなし(主資源))。ロット内残りジョブも未割付です。"
#define IDS_VELK_LEVEL_NO_RESOURCE         2605  // "【%s】が未割付です(資源なし[%s])。ロット内残りジョブも未割付です。"
#define IDS_VELK_LEVEL_NO_ABILITY          2606  // "【%s】が未割付です(品目資源能力なし[%s, %s])。ロット内残りジョブも未割付です。"
#define IDS_VELK_LEVEL_NO_SUBRES           2607  // "【%s】が未割付です(資源[%s]なし)。ロット内残りジョブも未割付です。"
#define IDS_VELK_LEVEL_END                 2608  // "終了【%.3f】秒"
#define IDS_VELK_LEVEL_PLAN_ROWS           2609  // "資源計画数【%d/(Max)%d】/ 品目計画数【%d/(Max)%d】"
// The plan edits.
#define IDS_VELK_EDIT_BAD_TIME             2703  // "指定された時刻に誤りがあります。"
#define IDS_VELK_EDIT_OUT_OF_PERIOD        2704  // "指定された時刻が計画期間外です。"
#define IDS_VELK_EDIT_CONFIRM              2706  // "確認"
#define IDS_VELK_EDIT_JOB_ERROR            2707  // "計画データエラー[%s]"
#define IDS_VELK_EDIT_LOT_ERROR            2708  // "ロットデータエラー[%s:%03d]"
#define IDS_VELK_EDIT_ASR_ERROR            2709  // "割付資源データエラー[%s]"
#define IDS_VELK_EDIT_DATA_ERROR           2710  // "データエラー"
#define IDS_VELK_EDIT_NOT_CAPABLE          2711  // "指定された資源[%s]は割付対象外です。"
#define IDS_VELK_EDIT_NO_COMBINATION       2712  // "指定された資源と現在の副資源の組合せが存在しません。\n副資源を再割付しますか？"
#define IDS_VELK_EDIT_CHOOSE_COMBINATION   2713  // "資源組合せ選択  [ %d / %d ]"
#define IDS_VELK_EDIT_COMBINATION_OK       2714  // "上記の組合せでよろしいですか？"
#define IDS_VELK_EDIT_CANCEL_JOB           2715  // "キャンセル [%s]"
#define IDS_VELK_EDIT_NO_TIMELINE          2716  // "資源計画がありません [%s]"
#define IDS_VELK_EDIT_TIME_NOT_PLACEABLE   2717  // "指定された時刻には割付け不可能です｡[%s][%s]"
#define IDS_VELK_EDIT_CANCEL               2719  // "キャンセル"
#define IDS_VELK_EDIT_SUB_ASR_ERROR        2720  // "割付資源データエラー[%s][%s]"
#define IDS_VELK_EDIT_NO_TARGET_RESOURCE   2721  // "移動先資源マスタなし[%s]"
#define IDS_VELK_EDIT_SUB_NOT_PLACEABLE    2722  // "指定された資源[%s]には割付け不可能です。"
#define IDS_VELK_EDIT_SUB_CALENDAR         2723  // "指定された資源[%s]には割付け不可能です。(カレンダ)"
#define IDS_VELK_EDIT_POSITION_NOT_PLACEABLE 2724  // "指定された位置には割付け不可能です。"
#define IDS_VELK_EDIT_PILE_UP_QUESTION     2725  // "資源に空きがありません。\n山積みしますか？"
#define IDS_VELK_EDIT_JOB_DATA             2726  // "データエラー(JOB)"
#define IDS_VELK_EDIT_NO_ORDER             2727  // "受注[%s]がありません。 "
#define IDS_VELK_EDIT_LOT_DATA             2728  // "データエラー(LOT)"
#define IDS_VELK_EDIT_PLAN_DATA            2729  // "データエラー(RESOURCEPLAN)"
#define IDS_VELK_EDIT_NO_LEFT_ROOM         2730  // "変更はありません。(左空きなし)[%s]"
#define IDS_VELK_EDIT_LEFT_REFUSED         2731  // "左寄せはできません。(割付位置なし)"
#define IDS_VELK_EDIT_WAIT_NOT_KEPT        2732  // "[%s](待ち時間が守れませんでした)"
#define IDS_VELK_EDIT_NO_RIGHT_ROOM        2733  // "変更はありません。(右空きなし)[%s]"
#define IDS_VELK_EDIT_RIGHT_REFUSED        2734  // "右寄せはできません。(割付場所なし)"
#define IDS_VELK_EDIT_COMMIT_ERROR         2735  // "データエラー(割付2)"
#define IDS_VELK_EDIT_NO_JOB               2736  // "計画データが見つかりません。【%s】"
#define IDS_VELK_EDIT_NO_ASR               2737  // "割付資源データが見つかりません。【%s】"
#define IDS_VELK_EDIT_NO_RESOURCE          2738  // "資源が見つかりません。【%s】"
#define IDS_VELK_EDIT_NO_ABILITY           2739  // "品目資源能力が見つかりません。【%s】【%s】"
#define IDS_VELK_EDIT_RESULT_UPDATED       2740  // "実績更新 [%s]"
#define IDS_VELK_EDIT_SUBS_NOT_PLACEABLE   2741  // "指定された資源[%s]:[%s]には割付け不可能です。[%s]"
#define IDS_VELK_EDIT_SUBS_CALENDAR        2742  // "指定された資源[%s]には割付け不可能です。(カレンダ)[%s]"
#define IDS_VELK_EDIT_JOB_NOT_PLACEABLE    2743  // "指定された位置には割付け不可能です。[%s]"
#define IDS_VELK_EDIT_NOT_CAPABLE_JOB      2744  // "指定された資源[%s]は割付対象外です。[%s]"
#define IDS_VELK_EDIT_SHIFT_OUT_OF_PERIOD  2745  // "移動先時刻が計画期間外です。[%s]"
#define IDS_VELK_EDIT_UPDATED              2746  // "更新"
#define IDS_VELK_DEMAND_CREATED            2747  // "在庫需要を作成しました。[%s] [%s] 数量[%7.1f] 納期[%s] 優先度[%d]"

// Stacking rules, set-up room, quantities and stock.
#define IDS_VELK_BAD_STACK_SPEC            3200  // "資源.段積仕様に無効な文字指定されています。[%s][%s]"
#define IDS_VELK_NO_POST_SETUP_ROOM        3500  // "後段取の空きがありません。[%s]"
#define IDS_VELK_NO_PRE_SETUP_ROOM         3501  // "前段取の空きがありません。[%s]"
#define IDS_VELK_BAD_QUANTITY              3600  // "必要量【%f】が不正です。[%s][%s]"
#define IDS_VELK_REQUESTQTY_BAD            3850  // "必要資源量【%f】が不正です。[%s][%s][%d]"
#define IDS_VELK_ITEM_NOT_FOUND            3900  // "品目が見つかりません。[%s]"
#define IDS_VELK_MATERIAL_SHORT            3901  // "【%s】が未割付です。(原料在庫不足[%s])"
#define IDS_VELK_PRODUCT_SHORT             3902  // "【%s】が未割付です。(製品(中間)在庫[%s]不足)"

// Quantities of the data creation changed by stock.
#define IDS_VELK_QTY_DOWN_BY_RECEIPT_BEFORE 4000  // "[入庫による製造数量減少(前)]        品目[%s] ロット[%s][%d] ..."
#define IDS_VELK_QTY_DOWN_BY_RECEIPT_AFTER 4001  // "[入庫による製造数量減少(後)]        品目[%s] ロット[%s][%d] 工..."
#define IDS_VELK_QTY_UP_BY_ISSUE           4002  // "[出庫による製造数量増加(直前)]      品目[%s] ロット[%s][%d] 工程..."
#define IDS_VELK_QTY_DOWN_BY_SAFETY_BEFORE 4003  // "[安全在庫による製造数量減少(前)]    品目[%s] ロット[%s][%d] 工程通..."
#define IDS_VELK_QTY_DOWN_BY_SAFETY_AFTER  4004  // "[安全在庫による製造数量減少(後)]    品目[%s] ロット[%s][%d] 工程通..."
#define IDS_VELK_QTY_UP_BY_SAFETY_BEFORE   4005  // "[安全在庫による製造数量増加(前)]    品目[%s] ロット[%s][%d] 工程通..."
#define IDS_VELK_QTY_BY_PARENT             4006  // "[    親による製造数量変更]          品目[%s] ロット[%s][%d]..."

// Candidates, set-ups on sub-resources, time buckets and interruption tolerance.
#define IDS_VELK_RESOURCE_NOT_FOUND        4100  // "資源コード【%s】が見つかりません。(品目資源能力に存在)"
#define IDS_VELK_TOO_MANY_CANDIDATES       4101  // "割付可能資源候補が%d件を超えた為、列挙を中止しました。[%s]"
#define IDS_VELK_SETUP_NO_ROOM             4102  // "段取割付不可(%c) [%s] [%s]%s"
#define IDS_VELK_SETUP_NO_ROOM_ON          4103  // "段取割付不可(%c) [%s] [%s][%s]%s"
#define IDS_VELK_BAD_TIME_BUCKET           4400  // "タイムバケット【%s】が不正です。[%s]"
#define IDS_VELK_BAD_INTERRUPT_TOLERANCE   4500  // "中断許容時間【%s】が不正です。[%s]"

// Dialogs of the plan edits (VelkDialogs.rc) and their controls; the ids are the ones a
// language library's templates use.
#define IDD_VELK_CONFIRM                   3011
#define IDI_VELK_CONFIRM                   3012
#define IDD_VELK_SELECT                    3013
#define IDD_VELK_PROCPARAM                 3016
#define IDC_VELK_PROCPARAM_LIST            3000
#define IDC_VELK_DONT_SHOW                 3132
#define IDC_VELK_PILEUP                    3133
#define IDC_VELK_LEVEL                     3134
#define IDC_VELK_INSERT_LEFT               3135
#define IDC_VELK_INSERT_RIGHT              3136
#define IDC_VELK_BACKWARD                  3137
#define IDC_VELK_FORWARD                   3138
#define IDC_VELK_RESELECT                  3139

// The optimiser (engine/opt) and its complete scheduling.
#define IDS_VELK_OPT_TERM_DUEDATE          2300  // "納期"
#define IDS_VELK_OPT_TERM_LEADTIME         2301  // "ﾘｰﾄﾞﾀｲﾑ"
#define IDS_VELK_OPT_TERM_SETUP            2302  // "段取り"
#define IDS_VELK_OPT_TERM_STAY             2303  // "滞留"
#define IDS_VELK_OPT_TERM_OUTSOURCING      2304  // "外注"
#define IDS_VELK_OPT_PRE_START             2305  // "前処理開始"
#define IDS_VELK_OPT_PRE_TEXT              2306  // "前処理中！！ しばらくお待ちください。"
#define IDS_VELK_OPT_INITIAL_TEXT          2307  // "初期個体計画中！！ しばらくお待ちください。"
#define IDS_VELK_OPT_ELAPSED_FORMAT        2308  // "%H時間 %M分 %S秒"
#define IDS_VELK_OPT_PRE_END               2309  // "前処理終了[%s]"
#define IDS_VELK_OPT_GA_START              2310  // "最適アルゴリズム開始"
#define IDS_VELK_OPT_GA_END                2311  // "最適アルゴリズム終了[%s]"
#define IDS_VELK_OPT_NO_JOBS               2312  // "計画データが 0件です"
#define IDS_VELK_OPT_NO_LOTS               2313  // "ロットデータが 0件です"
#define IDS_VELK_OPT_PLAN_COPY_FAILED      2314  // "資源計画データがコピーできませんでした。"
#define IDS_VELK_OPT_RESELECT_FAILED       2315  // "[%s]優先順位計画後、割付資源再設定失敗 Job[%s]"
#define IDS_VELK_OPT_ORDER_LIST_FAILED     2316  // "[%s]初期最適計画ｼﾞｮﾌﾞﾘｽﾄが作成できませんでした。"
#define IDS_VELK_OPT_HEURISTIC_EMPTY       2317  // "[%s]ﾋｭｰﾘｽﾃｨｯｸ初期個体作成時、最適計画ﾃﾞｰﾀが作成できませんでした。"
#define IDS_VELK_OPT_RANDOM_GENES_FAILED   2318  // "[%s]ﾗﾝﾀﾞﾑ初期個体作成時、遺伝子配列ﾃﾞｰﾀが作成できませんでした。"
#define IDS_VELK_OPT_RANDOM_EMPTY          2319  // "[%s]ﾗﾝﾀﾞﾑ初期個体作成時、最適計画ﾃﾞｰﾀが作成できませんでした。"
#define IDS_VELK_OPT_NO_LOT_DATA           2320  // "初期個体作成時、ロットデータが存在しません。 ﾛｯﾄ[%s]"
#define IDS_VELK_OPT_NO_LOT_JOBS           2321  // "初期個体作成時、計画元データが存在しません。 ﾛｯﾄ[%s] 通番[%d]"
#define IDS_VELK_OPT_NO_FIXED_ROWS         2322  // "確定済の割付資源データが存在しません Job[%s]"
#define IDS_VELK_OPT_HEURISTIC_NO_CANDIDATE 2323  // "ﾋｭｰﾘｽﾃｨｯｸ資源選択時主資源候補が存在しません。品目[%s]"
#define IDS_VELK_OPT_NO_CANDIDATE_LIST     2324  // "資源選択時主資源候補が存在しません。品目[%s]"
#define IDS_VELK_OPT_NEXTRES_NO_ABILITY    2325  // "次資源制約再設定時、品目資源能力が存在しません。品目[%s]"
#define IDS_VELK_OPT_NEXTRES_NOT_CAPABLE   2326  // "次資源制約資源コードが品目資源能力に存在しません。品目[%s]"
#define IDS_VELK_OPT_NO_ITEM               2327  // "品目データの取得に失敗しました。品目[%s]"
#define IDS_VELK_OPT_NO_RESOURCE           2328  // "資源データの取得に失敗しました。資源[%s]"
#define IDS_VELK_OPT_RESTORE_FAILED        2500  // "資源計画ﾃﾞｰﾀがｺﾋﾟｰできませんでした。"
#define IDS_VELK_OPT_WRITE_FAILED          2502  // "計画データ、割付資源データがコピーできませんでした。"
#define IDS_VELK_OPT_MUTATION              2504  // "突然変異実行"
#define IDS_VELK_OPT_END_TEXT              2505  // "終了処理中！！ しばらくお待ちください。"
#define IDS_VELK_OPT_RANDOM_NO_CANDIDATE   2506  // "ﾗﾝﾀﾞﾑ資源選択時主資源候補が存在しません。品目[%s]"
#define IDS_VELK_OPT_RANDOM_NO_LIST        2507  // "資源選択時主資源候補が存在しません。品目[%s]"
#define IDS_VELK_OPT_ANNEAL_STEPS          2508  // "SA実行回数"
#define IDS_VELK_FULL_LOT_MISSING          2800  // "ロット【%s(%d)】が見つかりません。"
#define IDS_VELK_FULL_NO_ROW               2803  // "割付資源データが見つかりません【%s】"
#define IDS_VELK_FULL_NO_RESOURCE          2804  // "【%s】が未割付です(資源なし[%s]）。"
#define IDS_VELK_FULL_NO_ABILITY           2805  // "【%s】が未割付です（品目資源能力なし[%s, %s]）。"
#define IDS_VELK_FULL_WAIT_FAILED          2806  // "【%s】は未割付です(待ち時間制約)。ロット内残りジョブも未割付です。"
#define IDS_VELK_FULL_RACK_FAILED          2807  // "【%s】は未割付です(ラック上限制約)。ロット内残りジョブも未割付です。"
#define IDS_VELK_OPT_PARAM_MISSING         2200  // "ﾊﾟﾗﾒｰﾀ[%s] が見つかりません\n"

// The optimisation dialog, its progress box and the annealing settings (engine/opt), their
// controls and texts. The figure texts of the statistics (3080-3129) are named by number in
// the dialog's tables.
#define IDD_VELK_OPT                       3002
#define IDD_VELK_OPT_PROGRESS              3006
#define IDD_VELK_OPT_ANNEAL                3007
#define IDC_VELK_OPT_GROUP_PARAMS          3007
#define IDC_VELK_OPT_GENERATIONS           3006
#define IDC_VELK_OPT_POPULATION            3018
#define IDC_VELK_OPT_MUTATION_RATE         3013
#define IDC_VELK_OPT_ANNEALING             3016
#define IDC_VELK_OPT_GENERATION            3008
#define IDC_VELK_OPT_MUTATION_TEXT         3017
#define IDC_VELK_OPT_ANNEAL_TEXT           3019
#define IDC_VELK_OPT_ELAPSED               3012
#define IDC_VELK_OPT_WGT_DUEDATE           3036
#define IDC_VELK_OPT_WGT_LEADTIME          3037
#define IDC_VELK_OPT_WGT_SETUP             3039
#define IDC_VELK_OPT_WGT_STAY              3040
#define IDC_VELK_OPT_WGT_OUTSOURCING       3038
#define IDC_VELK_OPT_INNER_DUEDATE         3041
#define IDC_VELK_OPT_INNER_LEADTIME        3042
#define IDC_VELK_OPT_INNER_SETUP           3043
#define IDC_VELK_OPT_INNER_STAY            3044
#define IDC_VELK_OPT_OUTSOURCING_DIR       3045
#define IDC_VELK_OPT_GRAPH_TOTAL           3067
#define IDC_VELK_OPT_GRAPH_DUEDATE         3060
#define IDC_VELK_OPT_GRAPH_LEADTIME        3064
#define IDC_VELK_OPT_GRAPH_SETUP           3065
#define IDC_VELK_OPT_GRAPH_STAY            3066
#define IDC_VELK_OPT_GRAPH_OUTSOURCING     3076
#define IDC_VELK_OPT_SA_SETTINGS           3130
#define IDC_VELK_OPT_PROGRESS_TEXT         3122
#define IDC_VELK_OPT_PROGRESS_BAR          3123
#define IDC_VELK_OPT_TEMPERATURE           3086
#define IDC_VELK_OPT_CYCLE                 3127
#define IDC_VELK_OPT_STEPS                 3128
#define IDS_VELK_OPT_INNER_DUEDATE         3700  // "遅れ回数[%.2f] 平均[%.2f] σ[%.2f]"
#define IDS_VELK_OPT_INNER_LEADTIME        3701  // "平均[%.2f] 理論差σ[%.2f]"
#define IDS_VELK_OPT_INNER_SETUP           3702  // "回数[%.2f] 平均[%.2f] 重なり回数[%.2f]"
#define IDS_VELK_OPT_INNER_STAY            3703  // "平均[%.2f] σ[%.2f]"
#define IDS_VELK_OPT_MAXIMISE              3704  // "最大化"
#define IDS_VELK_OPT_MINIMISE              3705  // "最小化"
#define IDS_VELK_OPT_SHOW_TOTAL            3706  // "ﾄｰﾀﾙ評価値 [%.3f] [%.3f - %.3f]"
#define IDS_VELK_OPT_SHOW_DUEDATE          3707  // "納期評価値 [%.3f] [%.3f - %.3f]"
#define IDS_VELK_OPT_SHOW_LATE_COUNT       3708  // "遅れ回数 [%.0f]"
#define IDS_VELK_OPT_SHOW_SLACK_AVERAGE    3709  // "余裕平均値(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_SLACK_SIGMA      3710  // "余裕σ(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_LEADTIME         3711  // "ﾘｰﾄﾞﾀｲﾑ評価値 [%.3f] [%.3f - %.3f]"
#define IDS_VELK_OPT_SHOW_LT_AVERAGE       3712  // "平均値(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_LT_DIFF_SIGMA    3713  // "理論差σ(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_SETUP            3714  // "段取り時間評価値 [%.3f] [%.3f - %.3f]"
#define IDS_VELK_OPT_SHOW_SETUP_COUNT      3715  // "回数 [%.0f]"
#define IDS_VELK_OPT_SHOW_SETUP_AVERAGE    3716  // "平均値(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_SETUP_OVERLAP    3717  // "重なり回数 [%.0f]"
#define IDS_VELK_OPT_SHOW_STAY             3718  // "滞留時間評価値 [%.3f] [%.3f - %.3f]"
#define IDS_VELK_OPT_SHOW_STAY_AVERAGE     3719  // "平均値(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_STAY_SIGMA       3720  // "σ(分) [%.0f]"
#define IDS_VELK_OPT_SHOW_OUTSOURCING      3721  // "外注依頼評価値 [%.3f] [%.3f - %.3f]"
#define IDS_VELK_OPT_SHOW_OUTSOURCED       3722  // "依頼回数 [%.0f]"
#define IDS_VELK_OPT_BAD_TEMPERATURE       3800  // "焼きなまし温度定数 : 0.01～1.00の数字を入力してください。"
#define IDS_VELK_OPT_ANNEAL_CAPTION        3801  // "SA設定変更"
#define IDS_VELK_OPT_BAD_CYCLE             3802  // "焼きなまし周期 : 2以上の数字を入力してください。"
#define IDS_VELK_OPT_BAD_STEPS             3803  // "焼きなまし回数 : 10以上の数字を入力してください。"
