#include "mfc/mfc.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

Bytes AsBytes(const char* psz)
{
    return Bytes(psz, psz + std::strlen(psz));
}

// Runs the call and returns the cause of the CFileException it throws (-1: none thrown).
template <typename Fn>
int FileCause(Fn fn)
{
    try
    {
        fn();
    }
    catch (CFileException* e)
    {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}
}

TEST(FileTest, OpenModesCreateTruncateAndKeep)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("modes.bin"));
    struct Case
    {
        UINT nFlags;
        BOOL bExpectOpen;
        int cause;
        Bytes expectedAfterWrite;  // the file after writing "xy" at the start
    };
    const Case cases[] = {
        {CFile::modeWrite, FALSE, CFileException::fileNotFound, {}},
        {CFile::modeCreate | CFile::modeWrite, TRUE, CFileException::none, AsBytes("xy")},
        {CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite, TRUE, CFileException::none, AsBytes("xyZZ")},
        {CFile::modeWrite | CFile::shareDenyNone, TRUE, CFileException::none, AsBytes("xyZZ")},
        {CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, TRUE, CFileException::none, AsBytes("xy")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFlags);
        DeleteFile(strPath);
        if ((c.bExpectOpen && !(c.nFlags & CFile::modeCreate)) || (c.nFlags & CFile::modeNoTruncate))
        {
            EXPECT_TRUE(WriteFileBytes(strPath, AsBytes("abZZ")));
        }
        CFile file;
        CFileException error;
        BOOL bOpened = file.Open(strPath, c.nFlags, &error);
        EXPECT_EQ(bOpened, c.bExpectOpen);
        EXPECT_EQ(error.m_cause, c.cause);
        if (!bOpened)
        {
            EXPECT_EQ(file.m_hFile, CFile::hFileNull);
            EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
            continue;
        }
        file.Write("xy", 2);
        file.Close();
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
        EXPECT_EQ(ReadFileBytes(strPath), c.expectedAfterWrite);
    }
}

TEST(FileTest, ConstructorAndOperationsThrowFileExceptions)
{
    CTestFolder folder;
    CString strMissing = folder.File(_T("missing.txt"));
    EXPECT_EQ(FileCause([&] { CFile file(strMissing, CFile::modeRead); }), CFileException::fileNotFound);
    EXPECT_EQ(FileCause([&] { CFile file(folder.File(_T("no\\such\\dir.txt")), CFile::modeRead); }), CFileException::badPath);
    EXPECT_EQ(FileCause([&] { CFile::Remove(strMissing); }), CFileException::fileNotFound);
    EXPECT_EQ(FileCause([&] { CFile::Rename(strMissing, folder.File(_T("other.txt"))); }), CFileException::fileNotFound);

    // Writing through a read-only handle is an OS error, reported as a CFileException.
    CString strPath = folder.File(_T("ro.bin"));
    EXPECT_TRUE(WriteFileBytes(strPath, AsBytes("data")));
    {
        CFile file(strPath, CFile::modeRead | CFile::shareDenyNone);
        EXPECT_EQ(FileCause([&] { file.Write("x", 1); }), CFileException::accessDenied);
    }
    // Exclusive access (shareCompat is exclusive too): a second open is a sharing violation.
    CFileException error;
    CFile second;
    CFile exclusive(strPath, CFile::modeRead | CFile::shareExclusive);
    EXPECT_FALSE(second.Open(strPath, CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
}

TEST(FileTest, ReadWriteSeekAndLength)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("data.bin"));
    CFile file(strPath, CFile::modeCreate | CFile::modeReadWrite);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 4u);
    EXPECT_STREQ(buf, "6789");
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Seek(3, CFile::current), 3u);
    file.Write("ab", 2);
    file.SetLength(7);
    EXPECT_EQ(file.GetLength(), 7u);
    file.SetLength(9);
    EXPECT_EQ(file.SeekToEnd(), 9u);
    file.Flush();
    file.Close();
    EXPECT_EQ(ReadFileBytes(strPath), (Bytes{'0', '1', '2', 'a', 'b', '5', '6', 0, 0}));
}

TEST(FileTest, NamesAndFileSystemOperations)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("report.final.txt"));
    {
        CFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        file.Write("hello", 5);
        EXPECT_EQ(file.GetFileName(), CString(_T("report.final.txt")));
        EXPECT_EQ(file.GetFileTitle(), CString(_T("report.final")));
        EXPECT_EQ(file.GetFilePath().CompareNoCase(strPath), 0);

        CFileStatus status;
        ASSERT_TRUE(file.GetStatus(status));
        EXPECT_EQ(status.m_size, 5u);
        EXPECT_EQ(CString(status.m_szFullName).CompareNoCase(strPath), 0);
        EXPECT_NE(status.m_mtime.GetTime(), 0);
    }
    CString strNew = folder.File(_T("renamed.txt"));
    CFile::Rename(strPath, strNew);
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(strPath, status));
    ASSERT_TRUE(CFile::GetStatus(strNew, status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    ASSERT_TRUE(CFile::GetStatus(folder.Path(), status));
    EXPECT_NE(status.m_attribute & CFile::directory, 0);
    CFile::Remove(strNew);
    EXPECT_EQ(GetFileAttributes(strNew), INVALID_FILE_ATTRIBUTES);
}

TEST(FileTest, RawHandleIsNotClosedAndAbortNeverThrows)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("handle.bin"));
    HANDLE h = CreateFile(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    {
        CFile file(h);
        EXPECT_EQ(static_cast<HANDLE>(file), h);
        file.Write("abc", 3);
    }
    // Still open: the CFile did not own it.
    DWORD dwSize = GetFileSize(h, nullptr);
    EXPECT_EQ(dwSize, 3u);
    EXPECT_TRUE(CloseHandle(h));

    CFile file(strPath, CFile::modeRead);
    file.Abort();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    file.Abort();

    // A handle closed behind the file's back: Close reports the error, Abort swallows it.
    for (bool bAbort : {false, true})
    {
        HANDLE hStale = CreateFile(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hStale, INVALID_HANDLE_VALUE);
        CFile stale(hStale);
        CloseHandle(hStale);
        if (bAbort)
            stale.Abort();
        else
            EXPECT_NE(FileCause([&] { stale.Close(); }), -1);
        EXPECT_EQ(stale.m_hFile, CFile::hFileNull);
    }
}

namespace
{
// Exposes the buffer bookkeeping and counts the allocator calls.
class CCountingMemFile : public CMemFile
{
public:
    using CMemFile::CMemFile;
    SIZE_T BufferSize() const { return m_nBufferSize; }
    int m_nAllocs = 0;
    int m_nReallocs = 0;

protected:
    BYTE* Alloc(SIZE_T nBytes) override
    {
        ++m_nAllocs;
        return CMemFile::Alloc(nBytes);
    }
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override
    {
        ++m_nReallocs;
        return CMemFile::Realloc(lpMem, nBytes);
    }
};
}

TEST(FileTest, MemFileGrowsInMultiplesOfTheGrowBytes)
{
    struct Case
    {
        UINT nGrowBytes;
        UINT nWrite;
        SIZE_T nExpectedBuffer;
    };
    const Case cases[] = {
        {1024, 1, 1024},
        {1024, 1024, 1024},
        {1024, 1025, 2048},
        {100, 250, 300},
        {4096, 10000, 12288},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nWrite);
        CCountingMemFile file(c.nGrowBytes);
        Bytes data(c.nWrite);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<BYTE>(i * 7);
        file.Write(data.data(), c.nWrite);
        EXPECT_EQ(file.BufferSize(), c.nExpectedBuffer);
        EXPECT_EQ(file.m_nAllocs, 1);
        EXPECT_EQ(file.GetLength(), c.nWrite);
        Bytes back(c.nWrite + 10);
        file.SeekToBegin();
        EXPECT_EQ(file.Read(back.data(), static_cast<UINT>(back.size())), c.nWrite);
        back.resize(c.nWrite);
        EXPECT_EQ(back, data);
    }

    // Growing again reallocates; a seek past the end then a write leaves zeros in the gap.
    CCountingMemFile file;
    file.Write("ab", 2);
    file.Seek(1500, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.m_nReallocs, 1);
    EXPECT_EQ(file.BufferSize(), 2048u);
    EXPECT_EQ(file.GetLength(), 1501u);
    BYTE* p = file.Detach();
    EXPECT_EQ(p[0], 'a');
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[1499], 0);
    EXPECT_EQ(p[1500], 'z');
    EXPECT_EQ(file.GetLength(), 0u);
    free(p);
}

TEST(FileTest, FixedMemFileCannotGrow)
{
    BYTE buffer[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    CMemFile file(buffer, sizeof(buffer));
    EXPECT_EQ(file.GetLength(), 8u);
    char got[4] = {};
    EXPECT_EQ(file.Read(got, 3), 3u);
    EXPECT_EQ(std::string(got, 3), "123");
    file.Write("xy", 2);
    EXPECT_EQ(buffer[3], 'x');
    EXPECT_EQ(buffer[4], 'y');
    file.SeekToEnd();
    try
    {
        file.Write("!", 1);
        ADD_FAILURE() << "a fixed buffer grew";
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    EXPECT_EQ(file.GetLength(), 8u);
    EXPECT_EQ(file.Seek(0, CFile::current), 8u);
    EXPECT_EQ(FileCause([&] { file.Seek(-9, CFile::end); }), CFileException::badSeek);
    file.Close();
    // The caller's buffer is still the caller's.
    EXPECT_EQ(buffer[0], '1');
}

TEST(FileTest, AttachedGrowableBufferStartsEmptyAndMovesWhenOutgrown)
{
    BYTE* pOwn = static_cast<BYTE*>(malloc(4));
    CMemFile file;
    file.Attach(pOwn, 4, 16);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("abcd", 4);
    EXPECT_EQ(std::memcmp(pOwn, "abcd", 4), 0);
    file.Write("ef", 2);
    BYTE* pGrown = file.Detach();
    ASSERT_NE(pGrown, nullptr);
    EXPECT_NE(pGrown, pOwn);
    EXPECT_EQ(std::memcmp(pGrown, "abcdef", 6), 0);
    free(pGrown);
    free(pOwn);
}

TEST(FileTest, SharedFileHandsOverGlobalMemory)
{
    HGLOBAL hMem;
    {
        CSharedFile file;
        file.Write("clipboard", 9);
        hMem = file.Detach();
        EXPECT_EQ(file.GetLength(), 0u);
    }
    ASSERT_NE(hMem, nullptr);
    EXPECT_GE(GlobalSize(hMem), 9u);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hMem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, "clipboard", 9), 0);
    GlobalUnlock(hMem);

    // Read back through another shared file, which takes over the block.
    {
        CSharedFile reader;
        reader.SetHandle(hMem, FALSE);
        EXPECT_EQ(reader.GetLength(), GlobalSize(hMem));
        char buf[9];
        EXPECT_EQ(reader.Read(buf, 9), 9u);
        EXPECT_EQ(std::memcmp(buf, "clipboard", 9), 0);
        reader.SeekToEnd();
        try
        {
            reader.Write("more", 4);
            ADD_FAILURE() << "a block without growth grew";
        }
        catch (CMemoryException* e)
        {
            e->Delete();
        }
        hMem = reader.Detach();
    }
    SIZE_T nOldSize = GlobalSize(hMem);
    {
        CSharedFile grower;
        grower.SetHandle(hMem);
        grower.SeekToEnd();
        grower.Write("more", 4);
        EXPECT_EQ(grower.GetLength(), nOldSize + 4);
        hMem = grower.Detach();
    }
    EXPECT_GE(GlobalSize(hMem), nOldSize + 4);
    p = static_cast<const BYTE*>(GlobalLock(hMem));
    EXPECT_EQ(std::memcmp(p, "clipboard", 9), 0);
    EXPECT_EQ(std::memcmp(p + nOldSize, "more", 4), 0);
    GlobalUnlock(hMem);
    EXPECT_EQ(GlobalFree(hMem), nullptr);
}

TEST(FileTest, StdioTextModeTranslatesLineEnds)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("text.txt"));
    {
        CStdioFile file(strPath, CFile::modeCreate | CFile::modeWrite);
        file.WriteString(_T("first\nsecond\n"));
        file.WriteString(_T("third"));
    }
    EXPECT_EQ(ReadFileBytes(strPath), AsBytes("first\r\nsecond\r\nthird"));

    CStdioFile file(strPath, CFile::modeRead);
    CString strLine;
    EXPECT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, CString(_T("first")));
    // Stops after the newline and keeps it; a short buffer splits the line.
    TCHAR sz[4];
    EXPECT_NE(file.ReadString(sz, 4), nullptr);
    EXPECT_STREQ(sz, _T("sec"));
    EXPECT_NE(file.ReadString(sz, 4), nullptr);
    EXPECT_STREQ(sz, _T("ond"));
    EXPECT_NE(file.ReadString(sz, 4), nullptr);
    EXPECT_STREQ(sz, _T("\n"));
    EXPECT_EQ(file.GetPosition(), 15u);
    EXPECT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, CString(_T("third")));
    EXPECT_FALSE(file.ReadString(strLine));
    EXPECT_TRUE(strLine.IsEmpty());
    EXPECT_EQ(file.ReadString(sz, 4), nullptr);
}

TEST(FileTest, StdioBinaryModeKeepsBytes)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("binary.txt"));
    {
        CStdioFile file(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString(_T("a\nb\r\n"));
    }
    EXPECT_EQ(ReadFileBytes(strPath), AsBytes("a\nb\r\n"));
    CStdioFile file(strPath, CFile::modeRead | CFile::typeBinary);
    CString strLine;
    EXPECT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, CString(_T("a")));
    EXPECT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, CString(_T("b\r")));
    EXPECT_FALSE(file.ReadString(strLine));
}

TEST(FileTest, StdioPassesUtf8ThroughByteForByte)
{
    CTestFolder folder;
    CString strIn = folder.File(_T("utf8-in.txt"));
    CString strOut = folder.File(_T("utf8-out.txt"));
    // "héllo €" and a 4-byte character, in UTF-8, with a lone CR inside the line.
    const Bytes utf8 = {'h', 0xC3, 0xA9, 'l', 'l', 'o', ' ', 0xE2, 0x82, 0xAC, '\r', 0xF0, 0x9F, 0x98, 0x80, '\r', '\n',
        0xFF, 0x80, '\r', '\n'};
    EXPECT_TRUE(WriteFileBytes(strIn, utf8));

    CStdioFile in(strIn, CFile::modeRead | CFile::typeText);
    CStdioFile out(strOut, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    CString strLine;
    EXPECT_TRUE(in.ReadString(strLine));
    ASSERT_EQ(strLine.GetLength(), 15);
    // Each byte is one character of the same value.
    EXPECT_EQ(strLine[1], static_cast<TCHAR>(0xC3));
    EXPECT_EQ(strLine[9], static_cast<TCHAR>(0xAC));
    EXPECT_EQ(strLine[10], _T('\r'));
    EXPECT_EQ(strLine[14], static_cast<TCHAR>(0x80));
    out.WriteString(strLine + _T("\n"));
    EXPECT_TRUE(in.ReadString(strLine));
    EXPECT_EQ(strLine, CString(_T("\xFF\x80")));
    out.WriteString(strLine + _T("\n"));
    EXPECT_FALSE(in.ReadString(strLine));
    out.Close();
    EXPECT_EQ(ReadFileBytes(strOut), utf8);

    // The UTF-8 decodes to the text it stands for.
    CStringA strBytes;
    for (BYTE b : Bytes(utf8.begin(), utf8.begin() + 10))
        strBytes += static_cast<char>(b);
    EXPECT_EQ(AfxMultiByteToWide(strBytes, -1, CP_UTF8), CString(L"h\u00E9llo \u20AC"));

    // Characters above 255 have no byte.
    CStdioFile bad(folder.File(_T("wide.txt")), CFile::modeCreate | CFile::modeWrite);
    EXPECT_NE(FileCause([&] { bad.WriteString(L"\u20AC"); }), -1);
}

TEST(FileTest, StdioAppendsAndMixesReadsAndWrites)
{
    CTestFolder folder;
    CString strPath = folder.File(_T("append.txt"));
    EXPECT_TRUE(WriteFileBytes(strPath, AsBytes("one\r\n")));
    {
        // Create without truncation appends, wherever the position is.
        CStdioFile file(strPath, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.SeekToBegin();
        file.WriteString(_T("two\n"));
    }
    EXPECT_EQ(ReadFileBytes(strPath), AsBytes("one\r\ntwo\r\n"));

    CStdioFile file(strPath, CFile::modeReadWrite);
    CString strLine;
    EXPECT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(file.GetPosition(), 5u);
    // A write goes where the reading stopped, not where the read-ahead did.
    file.WriteString(_T("TWO"));
    EXPECT_EQ(file.GetPosition(), 8u);
    EXPECT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(strLine, CString(_T("")));
    file.Close();
    EXPECT_EQ(ReadFileBytes(strPath), AsBytes("one\r\nTWO\r\n"));
}

TEST(FileTest, FileFindVisitsEveryEntryIncludingTheLast)
{
    CTestFolder folder;
    EXPECT_TRUE(WriteFileBytes(folder.File(_T("a.txt")), AsBytes("12345")));
    EXPECT_TRUE(WriteFileBytes(folder.File(_T("b.dat")), AsBytes("")));
    EXPECT_TRUE(WriteFileBytes(folder.File(_T("hidden.txt")), AsBytes("h")));
    CreateDirectory(folder.File(_T("sub")), nullptr);
    SetFileAttributes(folder.File(_T("hidden.txt")), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributes(folder.File(_T("b.dat")), FILE_ATTRIBUTE_READONLY);
    HANDLE h = CreateFile(folder.File(_T("a.txt")), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME ftSet;
    ftSet.dwLowDateTime = 0x12345600;
    ftSet.dwHighDateTime = 0x01D00000;
    SetFileTime(h, nullptr, nullptr, &ftSet);
    CloseHandle(h);

    CFileFind finder;
    std::vector<CString> names;
    BOOL bWorking = finder.FindFile(folder.File(_T("*")));
    ASSERT_TRUE(bWorking);
    EXPECT_EQ(finder.GetRoot().CompareNoCase(folder.Path() + _T("\\")), 0);
    while (bWorking)
    {
        bWorking = finder.FindNextFile();
        CString strName = finder.GetFileName();
        names.push_back(strName);
        EXPECT_EQ(finder.GetFilePath().CompareNoCase(folder.File(strName)), 0);
        if (strName == _T(".") || strName == _T(".."))
        {
            EXPECT_TRUE(finder.IsDots());
            EXPECT_TRUE(finder.IsDirectory());
        }
        else
        {
            EXPECT_FALSE(finder.IsDots());
        }
        if (strName == _T("a.txt"))
        {
            EXPECT_EQ(finder.GetLength(), 5u);
            EXPECT_EQ(finder.GetFileTitle(), CString(_T("a")));
            EXPECT_FALSE(finder.IsReadOnly());
            EXPECT_FALSE(finder.IsHidden());
            FILETIME ft;
            ASSERT_TRUE(finder.GetLastWriteTime(&ft));
            EXPECT_EQ(CompareFileTime(&ft, &ftSet), 0);
        }
        if (strName == _T("b.dat"))
        {
            EXPECT_TRUE(finder.IsReadOnly());
        }
        if (strName == _T("hidden.txt"))
        {
            EXPECT_TRUE(finder.IsHidden());
        }
        if (strName == _T("sub"))
        {
            EXPECT_TRUE(finder.IsDirectory());
            EXPECT_TRUE(finder.MatchesMask(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
            EXPECT_FALSE(finder.IsDots());
        }
    }
    // Past the last entry the finder stays on it.
    EXPECT_FALSE(finder.FindNextFile());
    finder.Close();
    EXPECT_TRUE(finder.GetFileName().IsEmpty());

    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    std::vector<CString> expected = {_T("."), _T(".."), _T("a.txt"), _T("b.dat"), _T("hidden.txt"), _T("sub")};
    EXPECT_EQ(names, expected);

    // A pattern that matches one file; one that matches nothing.
    EXPECT_TRUE(finder.FindFile(folder.File(_T("*.dat"))));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), CString(_T("b.dat")));
    EXPECT_FALSE(finder.FindFile(folder.File(_T("*.none"))));
    EXPECT_FALSE(finder.FindNextFile());

    // No pattern: everything in the current directory.
    TCHAR szOldDir[MAX_PATH];
    GetCurrentDirectory(MAX_PATH, szOldDir);
    SetCurrentDirectory(folder.File(_T("sub")));
    EXPECT_TRUE(finder.FindFile());
    int nEntries = 0;
    for (BOOL bMore = TRUE; bMore;)
    {
        bMore = finder.FindNextFile();
        ++nEntries;
        EXPECT_TRUE(finder.IsDots());
    }
    EXPECT_EQ(nEntries, 2);
    finder.Close();
    SetCurrentDirectory(szOldDir);
    SetFileAttributes(folder.File(_T("b.dat")), FILE_ATTRIBUTE_NORMAL);
}
