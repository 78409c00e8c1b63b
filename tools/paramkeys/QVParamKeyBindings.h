// QVParamKeyBindings.h - the parameter keys the views bind, as the views bind them: each view
// kind is created once while the parameter-access trace is set, so the constructors' reads of
// their defaults report every key with its type and default. The developer tool
// qv_param_keys prints the listing; the key-listing test compares it with
// data/param/README.md.
//
// Invariants:
//   B1. One entry per key and type, sorted by key; a key bound with two types keeps both
//       entries (the test reports such a key).
//   B2. Every view kind that reads its settings is made (and a view kind whose constructor
//       leaves its own settings for later reads their defaults); an entry names every view
//       kind that read the key, comma-separated, in the order they were made.
//   B3. A Gantt view's base reads its time-scale defaults before the view has its prefix: such
//       a read names no parameter (no KP_/GT_/GR_/PP_ key); the listing leaves it out and the
//       test checks the same view reads the key with its prefix too.
#pragma once

#include <string>
#include <vector>

struct QVParamKeyBinding {
  std::string key;
  std::string type;   // QVParamKeyTypeName of the binding's type
  std::string def;    // the default as the binding gives it
  std::string view;   // the view kinds that read it, comma-separated
};

// A parameter's name: KP_, GT_, GR_ or PP_ followed by the name, or TMSCALECHGMETHOD.
bool QVIsParamKeyName(const std::string& key);

// The listing's name of a binding type (QV_KP_INT ... QV_KP_TEXT); "?" for an unknown one.
const char* QVParamKeyTypeName(int nType);

std::vector<QVParamKeyBinding> QVCollectParamKeyBindings();

// One line a binding of a parameter's name (B3): key, type, default and view, separated by TAB (UTF-8).
std::string QVParamKeyBindingListing(const std::vector<QVParamKeyBinding>& bindings);
