// QVParamsRes.h - string ids of the parameter settings.
#pragma once

#define IDS_QVP_PLAN_DEF_MISSING 7817
#define IDS_QVP_PROC_DEF_MISSING 8304
#define IDS_QVP_DEFAULT_MISSING 8312
