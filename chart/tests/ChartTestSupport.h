// ChartTestSupport.h - helpers of the chart tests: expected archive bytes built by hand,
// archives over memory, and the code of a chart exception.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "SRGraphLib.h"

typedef std::vector<BYTE> Bytes;

// Builds an expected stream byte by byte, little-endian, independently of CArchive.
class ByteBuilder {
public:
  ByteBuilder& u8(unsigned v) { b.push_back((BYTE)v); return *this; }
  ByteBuilder& u16(unsigned v) { u8(v & 0xFF); return u8((v >> 8) & 0xFF); }
  ByteBuilder& u32(unsigned long v) { u16(v & 0xFFFF); return u16((v >> 16) & 0xFFFF); }
  ByteBuilder& i32(int v) { return u32((unsigned long)(unsigned)v); }
  ByteBuilder& f64(double d) {
    unsigned long long v;
    memcpy(&v, &d, 8);
    u32((unsigned long)(v & 0xFFFFFFFF));
    return u32((unsigned long)(v >> 32));
  }
  ByteBuilder& raw(const void* p, size_t n) {
    b.insert(b.end(), (const BYTE*)p, (const BYTE*)p + n);
    return *this;
  }
  ByteBuilder& str8(const char* s) { u8((unsigned)strlen(s)); return raw(s, strlen(s)); }
  // A new-class record: tag, schema, name length, name.
  ByteBuilder& newClass(unsigned schema, const char* name) {
    u16(0xFFFF).u16(schema).u16((unsigned)strlen(name));
    return raw(name, strlen(name));
  }
  Bytes b;
};

inline Bytes StoreObject(CObject& ob) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ob.Serialize(ar);
    ar.Close();
  }
  Bytes out((size_t)file.GetLength());
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), (UINT)out.size());
  return out;
}

inline void LoadObject(CObject& ob, const Bytes& bytes) {
  Bytes copy = bytes;
  CMemFile file(copy.empty() ? NULL : copy.data(), (UINT)copy.size());
  CArchive ar(&file, CArchive::load);
  ob.Serialize(ar);
}

// Code of the chart exception fn raises; -1 when none, -2 for another exception.
inline int ChartCode(const std::function<void()>& fn) {
  try {
    fn();
  } catch (SRGraphException* e) {
    int n = e->m_nCode;
    e->Delete();
    return n;
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return -1;
}

// Cause of the archive exception fn raises; -1 when none, -2 for another exception.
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

// The default style's stored form (owner kind as given).
inline ByteBuilder& DefaultStyleBytes(ByteBuilder& b, int nObjectWord) {
  b.i32(0x112).i32(0).i32(1).i32(0x100).u32(0xFFFFFF).u32(0).u32(0);
  b.f64(0.0).f64(10000000.0).f64(10000000.0).f64(10000000.0);
  b.i32(1).str8("").str8("");
  b.i32(nObjectWord).u32(0x808000);
  return b.f64(30.0).f64(0.0).f64(0.0);
}
