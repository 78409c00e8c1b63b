// QVParamChoiceListing.h - the listing of a built choice table, one line per key and
// position: key, list, position, string id, text and stored value, tab-separated, in UTF-8.
// The parameter tests compare it with the committed listing; the tool qv_param_choices
// prints it.
#pragma once

#include <string>

class CQParamAssist;

// Keys in building order (each list's keys, then its text-only key), positions in order.
// The string id column holds "a:b" for a joined text and "-" for a literal or weekday name;
// the value column holds "-" for a key without a value list.
std::string QVParamChoiceListing(const CQParamAssist& assist);
