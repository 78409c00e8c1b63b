// GXUserAttribute.h - typed values a style carries under 16-bit ids, and their sorted map.
//
// Design note
//   CGXAbstractUserAttribute is the value interface (text, number, equality, copy);
//   CGXUserAttribute stores a number, a short text in place, a long text on the heap, a double
//   or eight raw bytes (its kind); CGXEllipseUserAttribute stores the kind of ellipsis drawn
//   in a cut-off text. CGXUserAttributeMap owns the values of one style, sorted by id.
//   Invariants:
//   1. A map holds at most one value per id, in ascending id order (after every change that
//      adds an id; a loaded map keeps its stored order).
//   2. The map owns its values: replacing or deleting an id deletes its old value.
//   3. Kind 4 texts are owned copies; kind 3 texts are at most 8 bytes and never split a
//      double-byte character.
//   4. GetValue answers one module-wide string: copy it before asking the next value.
//   5. A stored map never has a count that does not fit its 16-bit count field.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CGXAbstractUserAttribute : public CObject {
  DECLARE_SERIAL(CGXAbstractUserAttribute)
public:
  CGXAbstractUserAttribute() : m_nId(0) {}
  ~CGXAbstractUserAttribute() override {}
  void Serialize(CArchive& ar) override;

  virtual CGXAbstractUserAttribute& SetValue(LPCSTR pszValue);
  virtual CGXAbstractUserAttribute& SetValue(const CString& strValue);
  virtual const CString& GetValue() const;
  virtual LONG GetLongValue() const;
  virtual DWORD GetDWordValue() const;
  virtual double GetDoubleValue() const;
  virtual CGXAbstractUserAttribute* Clone() const;
  virtual BOOL IsEqual(const CGXAbstractUserAttribute& other) const;
  virtual BOOL IsEmpty() const;

  LPCSTR GetValueText() const { return GetValue(); }
  WORD GetId() const { return (WORD)m_nId; }

  DWORD m_nId;  // set by the map that files the value

protected:
  static CString& SharedText();

private:
  CGXAbstractUserAttribute(const CGXAbstractUserAttribute&) = delete;
};

enum GXUserAttributeKind {
  GX_UA_EMPTY = 0, GX_UA_DWORD = 1, GX_UA_LONG = 2, GX_UA_SHORTTEXT = 3, GX_UA_LONGTEXT = 4,
  GX_UA_DOUBLE = 5, GX_UA_BINARY = 6
};

class CGXUserAttribute : public CGXAbstractUserAttribute {
  DECLARE_SERIAL(CGXUserAttribute)
public:
  CGXUserAttribute();
  explicit CGXUserAttribute(double d);
  explicit CGXUserAttribute(LPCSTR pszValue);
  explicit CGXUserAttribute(const CString& strValue);
  CGXUserAttribute(const CGXUserAttribute& other);
  ~CGXUserAttribute() override;
  void Serialize(CArchive& ar) override;

  using CGXAbstractUserAttribute::SetValue;
  CGXAbstractUserAttribute& SetValue(LPCSTR pszValue) override;
  const CString& GetValue() const override;
  LONG GetLongValue() const override;
  DWORD GetDWordValue() const override;
  double GetDoubleValue() const override;
  CGXAbstractUserAttribute* Clone() const override;
  BOOL IsEqual(const CGXAbstractUserAttribute& other) const override;

  int GetKind() const { return m_nKind; }

private:
  void FreeText();
  void SetText(LPCSTR psz, bool bEmptyIsText);

  int m_nKind;
  union {
    DWORD dw;
    LONG l;
    double d;
    char sz[8];
    char* psz;
    BYTE raw[8];
  } m_value;
};

enum GXEllipseKind { GX_ELLIPSE_NONE = 0, GX_ELLIPSE_DOTS = 1, GX_ELLIPSE_POUND = 2 };

class CGXEllipseUserAttribute : public CGXAbstractUserAttribute {
  DECLARE_SERIAL(CGXEllipseUserAttribute)
public:
  CGXEllipseUserAttribute() : m_nEllipse(GX_ELLIPSE_NONE) {}
  explicit CGXEllipseUserAttribute(int nKind) : m_nEllipse(nKind) {}
  CGXEllipseUserAttribute(const CGXEllipseUserAttribute& other) : m_nEllipse(other.m_nEllipse) {}
  void Serialize(CArchive& ar) override;

  using CGXAbstractUserAttribute::SetValue;
  CGXAbstractUserAttribute& SetValue(LPCSTR) override { return *this; }
  const CString& GetValue() const override;
  LONG GetLongValue() const override { return m_nEllipse; }
  DWORD GetDWordValue() const override { return (DWORD)m_nEllipse; }
  double GetDoubleValue() const override { return m_nEllipse; }
  CGXAbstractUserAttribute* Clone() const override;
  BOOL IsEqual(const CGXAbstractUserAttribute& other) const override;
  BOOL IsEmpty() const override { return TRUE; }

  virtual CGXEllipseUserAttribute& SetEllipse(int nKind) { m_nEllipse = nKind; return *this; }
  virtual int GetEllipse() const { return m_nEllipse; }

private:
  int m_nEllipse;
};

class CGXUserAttributeMap : public CObArray {
  DECLARE_SERIAL(CGXUserAttributeMap)
public:
  CGXUserAttributeMap() {}
  CGXUserAttributeMap(const CGXUserAttributeMap&) = delete;
  ~CGXUserAttributeMap() override;
  void Serialize(CArchive& ar) override;

  CGXAbstractUserAttribute* GetAttributeAt(INT_PTR i) const {
    return static_cast<CGXAbstractUserAttribute*>(GetAt(i));
  }
  void SetAttributePtr(WORD nId, CGXAbstractUserAttribute* pValue);
  void SetAttribute(WORD nId, const CGXAbstractUserAttribute& value);
  const CGXAbstractUserAttribute* GetAttribute(WORD nId) const;
  INT_PTR FindAttribute(WORD nId) const;
  void DeleteAttribute(WORD nId);
  BOOL IsEmpty() const { return GetSize() == 0; }
  void Empty();
  void ChangeMap(const CGXUserAttributeMap& other, int mt);
  void WriteProfile(LPCSTR pszSection) const;

private:
  void SortById();
};
