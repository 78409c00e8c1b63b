// QVStoreRes.h - string-table ids of the texts the plan data store loads. The texts are in
// QVStoreStrings.rci, which every program linking the store includes in its resources.
#pragma once

#define IDS_QV_PLANFILE_FAILED 5205        // header file of the plan set cannot be created
#define IDS_QV_PLANMAP_FAILED 5206         // header mapping of the plan set
#define IDS_QV_PLANTABLEFILE_FAILED 5207   // a plan table's file, with its size in KB
#define IDS_QV_PLANTABLEMAP_FAILED 5208    // a plan table's mapping, with its size in KB
#define IDS_QV_MASTERFILE_FAILED 5326      // header file of the master set
#define IDS_QV_MASTERMAP_FAILED 5327       // header mapping of the master set
#define IDS_QV_MASTERTABLEFILE_FAILED 5328 // a master table's file, with its size in KB
#define IDS_QV_MASTERTABLEMAP_FAILED 5329  // a master table's mapping, with its size in KB
#define IDS_QV_MAPFILE_NOT_OWN 5209        // a map file's name in the data folder is a link or not a plain file
