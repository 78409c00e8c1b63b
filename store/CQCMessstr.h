// CQCMessstr.h - base of the data sets and the database access object: a few message
// strings and the loader that fills the first one from the string table.
//
// The loader reads from the current resource module (AfxGetResourceHandle), so a program
// that carries the store's strings (QVStoreStrings.rci) in its resources gets the texts;
// an id without a text gives "LoadStringError (id=<id>)" instead of an empty message.
#pragma once

#include <afx.h>

class CQCMessstr {
public:
  enum { MESSAGE_STRINGS = 6 };

  CQCMessstr() {}
  ~CQCMessstr() {}

  // Loads string nID into the first message string and returns it; the reference stays
  // valid until the next call on the same object.
  const CString& LoadMessageText(UINT nID);

  CString m_strMessage[MESSAGE_STRINGS];

private:
  CQCMessstr(const CQCMessstr&) = delete;
  CQCMessstr& operator=(const CQCMessstr&) = delete;
};
