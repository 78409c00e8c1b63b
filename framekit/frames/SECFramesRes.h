// SECFramesRes.h - resource ids of the library frames: the texts of the state menu of the
// extended system commands and the id the floating MDI child frame loads. The texts live
// in SECFrames.rc, which programs include.
#pragma once

#define IDR_SEC_MDIFLOAT_FRAME 20514  // 0x5022: the MDI child that holds a bar floated in the main window

#define IDS_SCX_DOCKED 20720
#define IDS_SCX_FLOATING 20721
#define IDS_SCX_MDICHILD 20722
#define IDS_SCX_DOCKED_TO 20723
#define IDS_SCX_TOP 20724
#define IDS_SCX_LEFT 20725
#define IDS_SCX_BOTTOM 20726
#define IDS_SCX_RIGHT 20727
#define IDS_SCX_MDICHILD_AS 20728
#define IDS_SCX_MINIMIZED 20729
#define IDS_SCX_MAXIMIZED 20730
#define IDS_SCX_RESTORED 20731
