// FileTestSupport.h - shared pieces of the file and archive tests: a byte builder for
// hand-made archive streams, archives over memory, exception catchers and a scratch folder.
#pragma once

#include <afx.h>

#include <functional>
#include <string>
#include <vector>

typedef std::vector<BYTE> Bytes;

// Builds an expected stream byte by byte, little-endian, independently of CArchive.
class ByteBuilder {
public:
  ByteBuilder& u8(unsigned v) { b.push_back((BYTE)v); return *this; }
  ByteBuilder& u16(unsigned v) { u8(v & 0xFF); return u8((v >> 8) & 0xFF); }
  ByteBuilder& u32(unsigned long v) { u16(v & 0xFFFF); return u16((v >> 16) & 0xFFFF); }
  ByteBuilder& u64(unsigned long long v) { u32((unsigned long)(v & 0xFFFFFFFF)); return u32((unsigned long)(v >> 32)); }
  ByteBuilder& raw(const char* s) { return raw(s, strlen(s)); }
  ByteBuilder& raw(const void* p, size_t n) {
    b.insert(b.end(), (const BYTE*)p, (const BYTE*)p + n);
    return *this;
  }
  // A narrow string with a one-byte length.
  ByteBuilder& str8(const char* s) { u8((unsigned)strlen(s)); return raw(s); }
  // A new-class record: tag, schema, name length, name.
  ByteBuilder& newClass(unsigned schema, const char* name) {
    u16(0xFFFF).u16(schema).u16((unsigned)strlen(name));
    return raw(name);
  }
  ByteBuilder& append(const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); return *this; }
  Bytes b;
};

// Runs the store callback on an archive over a memory file and returns the bytes written.
inline Bytes StoreToBytes(const std::function<void(CArchive&)>& fn) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    fn(ar);
    ar.Close();
  }
  Bytes out((size_t)file.GetLength());
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), (UINT)out.size());
  return out;
}

// Runs the load callback on an archive over the given bytes (attached, not copied).
inline void LoadFromBytes(const Bytes& bytes, const std::function<void(CArchive&)>& fn) {
  Bytes copy = bytes;
  CMemFile file(copy.empty() ? NULL : copy.data(), (UINT)copy.size());
  CArchive ar(&file, CArchive::load);
  fn(ar);
}

// Cause of the CArchiveException raised by fn; -1 when nothing was raised, -2 when another
// exception was.
inline int ArchiveCause(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CArchiveException* e) {
    int n = e->m_cause;
    e->Delete();
    return n;
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return -1;
}

// As ArchiveCause for CFileException; m_lOsError is returned through pOsError.
inline int FileCause(const std::function<void()>& fn, LONG* pOsError = NULL) {
  try {
    fn();
  } catch (CFileException* e) {
    int n = e->m_cause;
    if (pOsError) *pOsError = e->m_lOsError;
    e->Delete();
    return n;
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return -1;
}

// True when fn raised a CMemoryException.
inline bool RaisesMemoryException(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CMemoryException* e) {
    e->Delete();
    return true;
  } catch (CException* e) {
    e->Delete();
  }
  return false;
}

// A fresh folder under the temp folder, removed with everything in it at the end.
class ScratchFolder {
public:
  ScratchFolder() {
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    static int s_nSerial = 0;
    m_strPath.Format("%sqv-file-%lu-%d", szTemp, GetCurrentProcessId(), ++s_nSerial);
    CreateDirectoryA(m_strPath, NULL);
  }
  ~ScratchFolder() { RemoveTree(m_strPath); }
  CString Path(LPCSTR lpszName) const { return m_strPath + "\\" + lpszName; }
  const CString& Root() const { return m_strPath; }

  static void WriteBytes(LPCSTR lpszPath, const std::string& data) {
    HANDLE h = CreateFileA(lpszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD n = 0;
    if (!data.empty()) WriteFile(h, data.data(), (DWORD)data.size(), &n, NULL);
    CloseHandle(h);
  }
  static std::string ReadBytes(LPCSTR lpszPath) {
    std::string data;
    HANDLE h = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) return data;
    char buf[4096];
    DWORD n;
    while (ReadFile(h, buf, sizeof(buf), &n, NULL) && n > 0) data.append(buf, n);
    CloseHandle(h);
    return data;
  }

private:
  static void RemoveTree(const CString& strDir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(strDir + "\\*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        CString name = fd.cFileName;
        if (name == "." || name == "..") continue;
        CString full = strDir + "\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(full);
        else
          DeleteFileA(full);
      } while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    RemoveDirectoryA(strDir);
  }
  CString m_strPath;
};
