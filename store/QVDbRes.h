// QVDbRes.h - string-table ids of the texts the database start-up loads. The texts are in
// QVDbStrings.rci, which every program linking the store includes in its resources.
#pragma once

#define IDS_QV_OWNER_NOT_FOUND 2950     // the command line named an owner no candidate has
#define IDS_QV_SCHEME_JAPANESE 2967     // owner-dialog line prefix, naming mode 0
#define IDS_QV_SCHEME_ENGLISH 2968      // naming mode 1
#define IDS_QV_SCHEME_ENGLISH_NEW 2969  // naming mode 2
