// afxole.h - the OLE part of the framework layer that the programs use: drag and drop.
#pragma once

#include "AfxOle.h"
