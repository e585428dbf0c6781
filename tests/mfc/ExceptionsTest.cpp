#include "mfc/mfc.h"

#include <gtest/gtest.h>

namespace
{
CString MessageOf(const CException* e)
{
    TCHAR text[256];
    return e->GetErrorMessage(text, 256) ? CString(text) : CString();
}
}

TEST(Exceptions, CaughtAsPointersAndDeleted)
{
    bool caught = false;
    try
    {
        AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, _T("data.bin"));
    }
    catch (CException* e)
    {
        caught = true;
        auto pFileException = DYNAMIC_DOWNCAST(CFileException, e);
        ASSERT_NE(nullptr, pFileException);
        EXPECT_EQ(CFileException::fileNotFound, pFileException->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, pFileException->m_lOsError);
        EXPECT_EQ(CString(_T("data.bin was not found.")), MessageOf(e));
        e->Delete();
    }
    EXPECT_TRUE(caught);
}

TEST(Exceptions, MacrosCatchByClassInOrder)
{
    int handledBy = 0;
    TRY
    {
        AfxThrowArchiveException(CArchiveException::badClass);
    }
    CATCH(CFileException, e)
    {
        handledBy = 1;
    }
    AND_CATCH(CArchiveException, e)
    {
        handledBy = e->m_cause == CArchiveException::badClass ? 2 : 3;
    }
    END_CATCH
    EXPECT_EQ(2, handledBy);
}

TEST(Exceptions, ThrowLastPassesTheExceptionOn)
{
    CException* pOuter = nullptr;
    try
    {
        TRY
        {
            AfxThrowInvalidArgException();
        }
        CATCH_ALL(e)
        {
            THROW_LAST();
        }
        END_CATCH_ALL
    }
    catch (CInvalidArgException* e)
    {
        pOuter = e;
    }
    ASSERT_NE(nullptr, pOuter);
    EXPECT_EQ(CString(_T("Encountered an improper argument.")), MessageOf(pOuter));
    pOuter->Delete();
}

TEST(Exceptions, StaticExceptionsSurviveDelete)
{
    try
    {
        AfxThrowMemoryException();
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        EXPECT_EQ(CString(_T("Out of memory.")), MessageOf(e));
    }
}

TEST(Exceptions, OsErrorsMapToCauses)
{
    struct Case
    {
        LONG error;
        int cause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {12345, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.error)) << c.error;
}
