// QVResGanttMenuRes.h - the context menu of the resource Gantt chart and the texts its
// keyboard and menu handling add to it.
#pragma once
#define IDR_QRG_CONTEXT 120                 // the view's context menu (first submenu)
#define ID_QRG_EXTENSION 32884              // extension command appended to it
#define IDS_QRG_MENU_REFERENCE 6574         // 参照
#define IDS_QRG_MENU_REFERENCE2 5151        // 参照
#define IDS_QRG_MENU_EXTENSION 32884        // 拡張コマンド
#define IDS_QRG_MENU_DELETE_RECORD 32774    // レコード削除
#define IDS_QRG_MENU_DETAIL_CALENDAR 4706   // 詳細カレンダー
