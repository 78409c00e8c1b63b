// QVStockRes.h - string and command ids of the stock views and the radar chart.
#pragma once

#define IDS_QVS_READING 7129         // データ読込中...
#define IDS_QVS_GRAPH_TITLE 7131     // 在庫グラフ (time-scale dialog of the stock graph)
#define IDS_QVS_GRAPH_CAPTION 7739   // 在庫グラフ (the shell's string)
#define IDS_QVS_FLOW_TITLE 8600      // 在庫データ (the shell's string)
#define IDS_QVS_CLEAR_NARROW 8602    // 絞込解除
#define IDS_QVS_RADAR_ITEM0 6400     // name of radar item k: 6400 + 2k, its unit 6401 + 2k
#define IDS_QVS_RADAR_READING 6422   // データ読込中...
#define IDS_QVS_PAGE_FONT 6200       // ＭＳ ゴシック (the page labels' face)

#define ID_QVS_TIME_SCALE 32839
#define ID_QVS_CSV 33148
#define ID_QVS_CLEAR_NARROW 33160
#define ID_QVS_RESGANTT_COLUMN 33081
#define ID_QVS_HELP 57670
