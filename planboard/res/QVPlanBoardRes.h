// QVPlanBoardRes.h - string ids of the planning board.
#pragma once
#define IDS_QPB_PAGE_FONT 2407        // face of the page header and footer
#define IDS_QPB_SCALE_FONT 4600       // face of the scale and text columns
#define IDS_QPB_COLUMN_LIMIT 4850     // "[%s]  ... 32767 ..."
