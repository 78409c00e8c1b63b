// SECDockingRes.h - resource ids of the control bars, dock bars and drag tracker: the
// texts of the context menu, strip-button tool tips and drag prompt, the bar commands and
// the splitter cursors. The texts live in SECDocking.rc, which programs include.
#pragma once

#define IDS_SEC_DRAG_PROMPT 20535     // "Press the Ctrl key to prevent docking."
#define IDS_SEC_HIDE_DOCKED 20655     // close button tool tip
#define IDS_SEC_EXPAND_DOCKED 20657   // expand button tool tip
#define IDS_SEC_CONTRACT_DOCKED 20658 // expand button tool tip of an expanded bar
#define IDS_SEC_ALLOW_DOCKING 20660
#define IDS_SEC_HIDE 20661
#define IDS_SEC_FLOAT_IN_MAIN 20662
#define IDS_SEC_FLOAT_IN_MAIN_NA 20663 // the MDI frame that floats bars in it is not there
#define IDS_SEC_MDI_FLOAT_NA 20664      // a saved layout's bars floating in MDI child windows

#define ID_SEC_ALLOW_DOCKING 43040
#define ID_SEC_HIDE 43041
#define ID_SEC_FLOAT_IN_MAIN 43042

#define IDC_SEC_SPLITTER_VERT 30980
#define IDC_SEC_SPLITTER_HORZ 30981
