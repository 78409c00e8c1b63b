// AfxRecordset.h - CRecordset (forward-only, read-only result of a statement or of the
// table catalog), CDBVariant (one value of a column), CODBCFieldInfo and the text field
// exchange of derived recordsets. See afxdb.h for the design note of the area.
#pragma once

#include "AfxDatabase.h"

// Kinds of value held by a CDBVariant (m_dwType).
#define DBVT_NULL 0
#define DBVT_BOOL 1
#define DBVT_UCHAR 2
#define DBVT_SHORT 3
#define DBVT_LONG 4
#define DBVT_SINGLE 5
#define DBVT_DOUBLE 6
#define DBVT_DATE 7
#define DBVT_STRING 8

// GetFieldValue's request for "the type that suits the column".
#define DEFAULT_FIELD_TYPE SQL_TYPE_NULL
#define AFX_DB_USE_DEFAULT_TYPE (0xFFFFFFFF)

class CDBVariant {
public:
  CDBVariant();
  CDBVariant(const CDBVariant& other);
  CDBVariant& operator=(const CDBVariant& other);
  ~CDBVariant() { Clear(); }

  // Back to DBVT_NULL, releasing a text or date.
  void Clear();

  DWORD m_dwType;
  union {
    BOOL m_boolVal;
    unsigned char m_chVal;
    short m_iVal;
    long m_lVal;
    float m_fltVal;
    double m_dblVal;
    TIMESTAMP_STRUCT* m_pdate;  // DBVT_DATE
    CString* m_pstring;         // DBVT_STRING, code page 932
  };
};

struct CODBCFieldInfo {
  CString m_strName;
  SWORD m_nSQLType;
  SQLULEN m_nPrecision;  // column size
  SWORD m_nScale;        // decimal digits
  SWORD m_nNullability;
};

class CFieldExchange {
public:
  enum RFX_Operation {
    Fixup,         // load the fields from the current row
    SetFieldNull,  // empty the fields (no current row)
  };
  enum FieldType { noFieldType = -1, outputColumn = 0 };

  CFieldExchange(UINT nOperation, CRecordset* prs) : m_nOperation(nOperation), m_prs(prs) {}
  void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }

  UINT m_nOperation;
  CRecordset* m_prs;
  UINT m_nFieldType = outputColumn;
  UINT m_nFields = 0;  // fields exchanged so far; the next one is column m_nFields + 1
};

// Text field nMaxLength bytes at most (cut at a character boundary); NULL gives "".
void AFXAPI RFX_Text(CFieldExchange* pFX, LPCSTR szName, CString& value, int nMaxLength = 255,
                     int nColumnType = SQL_VARCHAR, short nScale = 0);

struct CRecordsetState;  // columns and the values read from the current row

class CRecordset : public CObject {
  DECLARE_DYNAMIC(CRecordset)
public:
  explicit CRecordset(CDatabase* pDatabase = NULL);
  ~CRecordset() override;

  enum OpenType { dynaset, snapshot, forwardOnly, dynamic };
  enum OpenOptions {
    none = 0x0,
    readOnly = 0x0004,
    appendOnly = 0x0008,
    skipDeletedRecords = 0x0010,
    noDirtyFieldCheck = 0x0020,
    useBookmarks = 0x0100,
    useMultiRowFetch = 0x0200,
    userAllocMultiRowBuffers = 0x0400,
    useExtendedFetch = 0x0800,
    executeDirect = 0x2000,
  };

  // Runs the statement (GetDefaultSQL() when lpszSQL is NULL) and moves to its first row.
  // Every open type reads forward only and read-only. Raises CDBException on failure
  // (the recordset is then closed).
  virtual BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCSTR lpszSQL = NULL,
                    DWORD dwOptions = none);
  virtual void Close();
  BOOL IsOpen() const { return m_hstmt != SQL_NULL_HSTMT; }
  BOOL CanUpdate() const { return FALSE; }
  BOOL CanScroll() const { return FALSE; }

  // Both are TRUE right after opening an empty result; IsBOF is FALSE once a row is current.
  BOOL IsEOF() const { return m_bEOF; }
  BOOL IsBOF() const { return m_bBOF; }
  // Fetches the next row; past the last one IsEOF becomes TRUE. Moving again after that
  // raises CDBException (AFX_SQL_ERROR_NO_DATA_FOUND).
  void MoveNext();

  short GetODBCFieldCount() const;
  void GetODBCFieldInfo(short nIndex, CODBCFieldInfo& fieldinfo);
  void GetODBCFieldInfo(LPCSTR lpszName, CODBCFieldInfo& fieldinfo);

  // A value of the current row. nFieldType asks for a C type: SQL_C_CHAR (text), SQL_C_SLONG,
  // SQL_C_DOUBLE, SQL_C_SSHORT, SQL_C_FLOAT, SQL_C_BIT, SQL_C_UTINYINT, SQL_C_TIMESTAMP, or
  // DEFAULT_FIELD_TYPE for the type that suits the column's SQL type (text for character,
  // decimal and 64-bit integer columns). NULL gives DBVT_NULL. Columns may be read in any
  // order and more than once. Names match exactly, else ignoring ASCII letter case.
  void GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType = DEFAULT_FIELD_TYPE);
  void GetFieldValue(LPCSTR lpszName, CDBVariant& varValue, short nFieldType = DEFAULT_FIELD_TYPE);
  // As text; NULL gives "".
  void GetFieldValue(short nIndex, CString& strValue);
  void GetFieldValue(LPCSTR lpszName, CString& strValue);

  const CString& GetSQL() const { return m_strSQL; }
  virtual CString GetDefaultSQL();
  // Exchanges the bound fields of a derived recordset (RFX_Text) after every fetch.
  virtual void DoFieldExchange(CFieldExchange* pFX);

  HSTMT m_hstmt;
  CDatabase* m_pDatabase;
  UINT m_nFields;  // fields bound by DoFieldExchange
  UINT m_nParams;  // always 0: statements take their values as text
  UINT m_nDefaultType;

protected:
  // For a recordset over the table catalog: FALSE when the driver does not offer the
  // catalog function; otherwise runs SQLTables with the four texts (NULL passes an absent
  // argument), moves to the first row and returns TRUE. Raises CDBException on failure.
  BOOL OpenCatalogTables(UINT nOpenType, LPCSTR lpszQualifier, LPCSTR lpszOwner,
                         LPCSTR lpszTableName, LPCSTR lpszTableType);

private:
  friend class CDatabase;
  friend void AFXAPI RFX_Text(CFieldExchange*, LPCSTR, CString&, int, int, short);

  void PrepareStatement();
  void FinishOpen();
  void Fetch();
  void ExchangeFields(UINT nOperation);
  void CheckCurrentRecord() const;
  short FindColumn(LPCSTR lpszName) const;
  void ReadValue(short nIndex, CDBVariant& varValue, DWORD dwKind);
  void ReadFromDriver(short nIndex, CDBVariant& varValue, DWORD dwKind);
  DWORD DefaultKind(short nIndex) const;

  CString m_strSQL;
  BOOL m_bEOF;
  BOOL m_bBOF;
  CRecordsetState* m_pState;
  CRecordset* m_pNextInDatabase;  // chain of the open recordsets of m_pDatabase
};
