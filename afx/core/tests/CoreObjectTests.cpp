// Tests of the object model (run-time classes, the class registry, dynamic creation),
// the exceptions (Delete protocol, TRY/CATCH release, cause texts) and thread-local state.
#include <afx.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Has run-time class information but no factory, so it can serve as a named base while
// CreateObject on it must give null.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
  DECLARE_SERIAL(CCircle)
public:
  // The constructor sets this 3, so reading it back from an object made by CreateObject proves
  // that a real CCircle was constructed.
  int m_nRadius = 3;
};
// The schema combines version 2 with a flag bit, and the run-time class is expected to keep both
// in m_wSchema.
IMPLEMENT_SERIAL(CCircle, CShape, 2 | VERSIONABLE_SCHEMA)

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(CoreObject, RuntimeClassesKnowTheirBases) {
  CCircle circle;
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));
  EXPECT_STREQ("CCircle", circle.GetRuntimeClass()->m_lpszClassName);
  EXPECT_EQ((UINT)(2 | VERSIONABLE_SCHEMA), RUNTIME_CLASS(CCircle)->m_wSchema);
  EXPECT_TRUE(circle.IsSerializable());
  EXPECT_FALSE(CSquare().IsSerializable());
  EXPECT_EQ((int)sizeof(CCircle), RUNTIME_CLASS(CCircle)->m_nObjectSize);
}

TEST(CoreObject, RegistryCreatesByName) {
  // Pointers are compared because the lookup must return the class's own CRuntimeClass object, not
  // an equal copy.
  EXPECT_EQ(RUNTIME_CLASS(CCircle), CRuntimeClass::FromName("CCircle"));
  EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("ccircle"));  // names are exact
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoSuchClass"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName(NULL));

  // The caller owns the object that CreateObject returns, hence the delete after the checks.
  CObject* p = CRuntimeClass::CreateObject("CSquare");
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CSquare)));
  delete p;
  CObject* c = RUNTIME_CLASS(CCircle)->CreateObject();
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(3, static_cast<CCircle*>(c)->m_nRadius);
  delete c;
  // Declared without a factory: no object, no exception.
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());
  // The layer's own serialisable classes are registered too.
  EXPECT_EQ(RUNTIME_CLASS(CStringArray), CRuntimeClass::FromName("CStringArray"));
  AfxClassInit(RUNTIME_CLASS(CCircle));  // registering again changes nothing
  EXPECT_EQ(RUNTIME_CLASS(CCircle), CRuntimeClass::FromName("CCircle"));
}

// Counts destructor runs of CCountedException. Two tests share it, so both clear it first; within
// a test it keeps growing from block to block.
int g_deleted = 0;
class CCountedException : public CException {
public:
  ~CCountedException() override { g_deleted++; }
};

TEST(CoreException, DeleteFreesOnlyHeapExceptions) {
  g_deleted = 0;
  CCountedException* p = new CCountedException;
  p->Delete();
  EXPECT_EQ(1, g_deleted);
  {
    CCountedException onStack;
    // With the flag left on, Delete would free an object that is not on the heap. With it off, the
    // count stays at 1 through the call.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete();
    EXPECT_EQ(1, g_deleted);
  }
  EXPECT_EQ(2, g_deleted);  // by its own destructor
}

TEST(CoreException, CatchMacrosReleaseUnlessRethrown) {
  g_deleted = 0;
  TRY { throw new CCountedException; }
  // CCountedException declares no run-time class, so it reports the one inherited from CException
  // and this check holds.
  CATCH(CException, e) { EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException))); }
  END_CATCH
  EXPECT_EQ(1, g_deleted);

  bool bOuter = false;
  // The inner handler rethrows the same object, so leaving it must not release the exception. The
  // count is still 1 in the outer handler and becomes 2 once that one ends.
  TRY {
    TRY { throw new CCountedException; }
    CATCH_ALL(e) { THROW_LAST(); }
    END_CATCH_ALL
  }
  CATCH_ALL(e) {
    bOuter = true;
    EXPECT_EQ(1, g_deleted);  // still alive after the inner handler
  }
  END_CATCH_ALL
  EXPECT_TRUE(bOuter);
  EXPECT_EQ(2, g_deleted);

  // A handler that releases the exception itself does not have it released again.
  TRY { throw new CCountedException; }
  // The count must go from 2 to 3 here; 4 would mean that the macro had released the object a
  // second time.
  CATCH_ALL(e) { e->Delete(); }
  END_CATCH_ALL
  EXPECT_EQ(3, g_deleted);

  TRY { AfxThrowUserException(); }
  CATCH(CMemoryException, e) { ADD_FAILURE(); }
  AND_CATCH(CUserException, e) { SUCCEED(); }
  END_CATCH
}

TEST(CoreException, ThrowFunctionsRaiseTheirClasses) {
  struct {
    // Lambdas without captures convert to this plain pointer, which lets throw functions with
    // different parameters share one table.
    void (*pfn)();
    CRuntimeClass* pClass;
  } cases[] = {
      {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
      {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
      {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
      {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
      {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
      {[] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "a.txt"); },
       RUNTIME_CLASS(CFileException)},
      {[] { AfxThrowArchiveException(CArchiveException::badSchema, "b.dat"); }, RUNTIME_CLASS(CArchiveException)},
  };
  for (auto& c : cases) {
    try {
      c.pfn();
      ADD_FAILURE();
    } catch (CException* e) {
      // Compares the exact class, where IsKindOf would also accept a derived one.
      EXPECT_EQ(c.pClass, e->GetRuntimeClass());
      char buf[256];
      BOOL bText = e->GetErrorMessage(buf, sizeof(buf));
      // CUserException must give no text and the other classes must give one, so the two
      // conditions have to agree for each row.
      EXPECT_EQ(c.pClass != RUNTIME_CLASS(CUserException), bText != FALSE) << c.pClass->m_lpszClassName;
      e->Delete();
    }
  }
}

TEST(CoreException, FileAndArchiveCauses) {
  // The numbers are pinned because inserting or reordering a cause would silently shift the values
  // after it.
  EXPECT_EQ(0, CFileException::none);
  EXPECT_EQ(14, CFileException::endOfFile);
  EXPECT_EQ(7, CArchiveException::badSchema);
  EXPECT_EQ(6, CArchiveException::badClass);
  EXPECT_EQ(3, CArchiveException::endOfFile);
  struct {
    LONG err;
    int cause;
  } os[] = {{ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
            {ERROR_PATH_NOT_FOUND, CFileException::badPath},
            {ERROR_ACCESS_DENIED, CFileException::accessDenied},
            {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
            {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
            {ERROR_DISK_FULL, CFileException::diskFull},
            {ERROR_HANDLE_EOF, CFileException::endOfFile},
            {12345, CFileException::genericException}};
  // The last row, 12345, stands for a system error without a cause of its own and must fall back
  // to genericException.
  for (auto& c : os) EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.err)) << c.err;

  CFileException fe(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\予定表.csv");
  char buf[256];
  ASSERT_TRUE(fe.GetErrorMessage(buf, sizeof(buf)));
  EXPECT_NE(nullptr, strstr(buf, "C:\\予定表.csv"));
  // Five bytes hold four of text and the terminating zero. Cutting the text still counts as
  // success.
  char tiny[5];
  ASSERT_TRUE(fe.GetErrorMessage(tiny, sizeof(tiny)));
  EXPECT_EQ(4u, strlen(tiny));  // cut, always terminated
  CArchiveException bogus(99);
  EXPECT_TRUE(bogus.GetErrorMessage(buf, sizeof(buf)));  // an unknown cause still reads
}

struct CCounterState : public CNoTrackObject {
  int nValue = 0;
  static LONG s_nLive;
  // The count is interlocked because the main thread and the worker create their objects against
  // the same counter.
  CCounterState() { InterlockedIncrement(&s_nLive); }
  ~CCounterState() override { InterlockedDecrement(&s_nLive); }
};
LONG CCounterState::s_nLive = 0;
THREAD_LOCAL(CCounterState, g_threadCounter)
PROCESS_LOCAL(CCounterState, g_processCounter)

TEST(CoreThreadState, CreatedOnFirstUseAndFreedWithTheThread) {
  // This first use creates the main thread's object before the live count is read, so it is
  // already part of the baseline. In a first run the baseline is 1, the worker raises it to 3, and
  // its end leaves 2.
  g_threadCounter->nValue = 5;
  LONG before = CCounterState::s_nLive;
  int seenInThread = -1;
  CCounterState* pProcessInThread = nullptr;
  std::thread worker([&] {
    seenInThread = g_threadCounter->nValue;  // its own, fresh object
    g_threadCounter->nValue = 9;
    pProcessInThread = g_processCounter.GetData();
  });
  // The join makes the worker's results readable here, and the thread's end frees its own counter
  // object before the live count is checked.
  worker.join();
  EXPECT_EQ(0, seenInThread);
  EXPECT_EQ(5, g_threadCounter->nValue);
  EXPECT_EQ(pProcessInThread, g_processCounter.GetData());
  // The worker's object is gone; only the process object was added.
  EXPECT_EQ(before + (pProcessInThread ? 1 : 0), CCounterState::s_nLive);
}

}  // namespace
