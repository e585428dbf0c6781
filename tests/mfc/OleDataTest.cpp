#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
int g_nLivingSources = 0;

// Counts its instances and its delayed renderings.
class CCountedSource : public COleDataSource
{
public:
    CCountedSource() { ++g_nLivingSources; }
    ~CCountedSource() override { --g_nLivingSources; }

    int m_nGlobalRenders = 0;
    int m_nFileRenders = 0;
    std::string m_strRendered = "rendered late";

    BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override
    {
        if (lpFormatEtc->cfFormat == CF_TEXT)
            return FALSE;  // left to OnRenderFileData
        ++m_nGlobalRenders;
        *phGlobal = MakeGlobal(m_strRendered.data(), m_strRendered.size());
        return *phGlobal != nullptr;
    }
    BOOL OnRenderFileData(LPFORMATETC, CFile* pFile) override
    {
        ++m_nFileRenders;
        pFile->Write(m_strRendered.data(), static_cast<UINT>(m_strRendered.size()));
        return TRUE;
    }

    static HGLOBAL MakeGlobal(const void* pData, size_t nBytes)
    {
        HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, nBytes);
        if (hGlobal != nullptr)
        {
            memcpy(GlobalLock(hGlobal), pData, nBytes);
            GlobalUnlock(hGlobal);
        }
        return hGlobal;
    }
};

std::vector<BYTE> GlobalBytes(HGLOBAL hGlobal)
{
    std::vector<BYTE> bytes(GlobalSize(hGlobal));
    memcpy(bytes.data(), GlobalLock(hGlobal), bytes.size());
    GlobalUnlock(hGlobal);
    return bytes;
}

std::vector<BYTE> FileBytes(CFile* pFile)
{
    std::vector<BYTE> bytes(static_cast<size_t>(pFile->GetLength()));
    pFile->SeekToBegin();
    EXPECT_EQ(pFile->Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
}

LPDATAOBJECT DataObjectOf(COleDataSource* pSource)
{
    return static_cast<LPDATAOBJECT>(static_cast<void*>(pSource->GetInterface(&IID_IDataObject)));
}

class OleDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nLivingSources = 0;
        m_cfTest = static_cast<CLIPFORMAT>(RegisterClipboardFormat(_T("PaneforgeTestFormat")));
        m_cfUnused = static_cast<CLIPFORMAT>(RegisterClipboardFormat(_T("PaneforgeUnusedFormat")));
        ASSERT_NE(m_cfTest, 0);
    }
    void TearDown() override
    {
        OleSetClipboard(nullptr);
        if (OpenClipboard(nullptr))
        {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    CLIPFORMAT m_cfTest = 0;
    CLIPFORMAT m_cfUnused = 0;
    const std::vector<BYTE> m_testBytes{0x01, 0x00, 0xFE, 0x42, 0x7F, 0x10, 0x20, 0x30};
    const std::wstring m_strText = L"Paneforge clipboard";
};

TEST_F(OleDataTest, ClipboardRoundTripOfRegisteredAndUnicodeFormats)
{
    auto pSource = new CCountedSource;
    pSource->CacheGlobalData(m_cfTest, CCountedSource::MakeGlobal(m_testBytes.data(), m_testBytes.size()));
    const size_t nTextBytes = (m_strText.size() + 1) * sizeof(WCHAR);
    pSource->CacheGlobalData(CF_UNICODETEXT, CCountedSource::MakeGlobal(m_strText.c_str(), nTextBytes));
    pSource->SetClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), pSource);

    {
        COleDataObject dataObject;
        ASSERT_TRUE(dataObject.AttachClipboard());
        EXPECT_TRUE(dataObject.IsDataAvailable(m_cfTest));
        EXPECT_TRUE(dataObject.IsDataAvailable(CF_UNICODETEXT));
        EXPECT_FALSE(dataObject.IsDataAvailable(m_cfUnused));

        HGLOBAL hGlobal = dataObject.GetGlobalData(m_cfTest);
        ASSERT_NE(hGlobal, nullptr);
        std::vector<BYTE> bytes = GlobalBytes(hGlobal);
        ASSERT_GE(bytes.size(), m_testBytes.size());
        bytes.resize(m_testBytes.size());
        EXPECT_EQ(bytes, m_testBytes);
        GlobalFree(hGlobal);

        hGlobal = dataObject.GetGlobalData(CF_UNICODETEXT);
        ASSERT_NE(hGlobal, nullptr);
        EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(GlobalLock(hGlobal))), m_strText);
        GlobalUnlock(hGlobal);
        GlobalFree(hGlobal);
        EXPECT_EQ(dataObject.GetGlobalData(m_cfUnused), nullptr);

        CFile* pFile = dataObject.GetFileData(m_cfTest);
        ASSERT_NE(pFile, nullptr);
        bytes = FileBytes(pFile);
        ASSERT_GE(bytes.size(), m_testBytes.size());
        bytes.resize(m_testBytes.size());
        EXPECT_EQ(bytes, m_testBytes);
        delete pFile;

        std::vector<CLIPFORMAT> formats;
        FORMATETC formatEtc;
        dataObject.BeginEnumFormats();
        while (dataObject.GetNextFormat(&formatEtc))
            formats.push_back(formatEtc.cfFormat);
        EXPECT_NE(std::find(formats.begin(), formats.end(), m_cfTest), formats.end());
        EXPECT_NE(std::find(formats.begin(), formats.end(), CF_UNICODETEXT), formats.end());
    }

    // The clipboard held the last reference: flushing renders the data and deletes the source.
    EXPECT_EQ(g_nLivingSources, 1);
    COleDataSource::FlushClipboard();
    EXPECT_EQ(g_nLivingSources, 0);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);

    COleDataObject dataObject;
    ASSERT_TRUE(dataObject.AttachClipboard());
    HGLOBAL hGlobal = dataObject.GetGlobalData(m_cfTest);
    ASSERT_NE(hGlobal, nullptr);
    std::vector<BYTE> bytes = GlobalBytes(hGlobal);
    ASSERT_GE(bytes.size(), m_testBytes.size());
    bytes.resize(m_testBytes.size());
    EXPECT_EQ(bytes, m_testBytes);
    GlobalFree(hGlobal);
}

TEST_F(OleDataTest, ReplacingTheClipboardDeletesTheSource)
{
    auto pSource = new CCountedSource;
    pSource->CacheGlobalData(m_cfTest, CCountedSource::MakeGlobal(m_testBytes.data(), m_testBytes.size()));
    pSource->SetClipboard();
    EXPECT_EQ(g_nLivingSources, 1);
    ASSERT_EQ(OleSetClipboard(nullptr), S_OK);
    EXPECT_EQ(g_nLivingSources, 0);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
}

TEST_F(OleDataTest, DelayedFormatsRenderOnlyWhenAsked)
{
    auto pSource = new CCountedSource;
    pSource->DelayRenderData(m_cfTest);
    pSource->DelayRenderFileData(CF_TEXT);
    COleDataObject dataObject;
    dataObject.Attach(DataObjectOf(pSource), FALSE);

    EXPECT_TRUE(dataObject.IsDataAvailable(m_cfTest));
    EXPECT_TRUE(dataObject.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(dataObject.IsDataAvailable(m_cfUnused));
    EXPECT_EQ(pSource->m_nGlobalRenders, 0);
    EXPECT_EQ(pSource->m_nFileRenders, 0);

    const std::vector<BYTE> expected(pSource->m_strRendered.begin(), pSource->m_strRendered.end());
    HGLOBAL hGlobal = dataObject.GetGlobalData(m_cfTest);
    ASSERT_NE(hGlobal, nullptr);
    EXPECT_EQ(GlobalBytes(hGlobal), expected);
    GlobalFree(hGlobal);
    EXPECT_EQ(pSource->m_nGlobalRenders, 1);

    // Each request renders anew.
    CFile* pFile = dataObject.GetFileData(m_cfTest);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(FileBytes(pFile), expected);
    delete pFile;
    EXPECT_EQ(pSource->m_nGlobalRenders, 2);

    // A file rendering reaches both global memory and stream readers.
    pFile = dataObject.GetFileData(CF_TEXT);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(FileBytes(pFile), expected);
    delete pFile;
    FORMATETC streamOnly = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    pFile = dataObject.GetFileData(CF_TEXT, &streamOnly);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(FileBytes(pFile), expected);
    delete pFile;
    EXPECT_EQ(pSource->m_nFileRenders, 2);

    dataObject.Release();
    EXPECT_EQ(pSource->ExternalRelease(), 0u);
    EXPECT_EQ(g_nLivingSources, 0);
}

TEST_F(OleDataTest, CachedDataIsCopiedForEachRequest)
{
    auto pSource = new CCountedSource;
    pSource->CacheGlobalData(m_cfTest, CCountedSource::MakeGlobal(m_testBytes.data(), m_testBytes.size()));
    LPDATAOBJECT lpDataObject = DataObjectOf(pSource);

    FORMATETC formatEtc = {m_cfTest, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM first = {}, second = {};
    ASSERT_EQ(lpDataObject->GetData(&formatEtc, &first), S_OK);
    ASSERT_EQ(lpDataObject->GetData(&formatEtc, &second), S_OK);
    EXPECT_NE(first.hGlobal, second.hGlobal);
    EXPECT_EQ(first.pUnkForRelease, nullptr);
    ReleaseStgMedium(&first);
    EXPECT_EQ(GlobalBytes(second.hGlobal), m_testBytes);
    ReleaseStgMedium(&second);

    // Into the caller's block, when it is large enough.
    STGMEDIUM here = {};
    here.tymed = TYMED_HGLOBAL;
    here.hGlobal = GlobalAlloc(GMEM_MOVEABLE, m_testBytes.size());
    EXPECT_EQ(lpDataObject->GetDataHere(&formatEtc, &here), S_OK);
    EXPECT_EQ(GlobalBytes(here.hGlobal), m_testBytes);
    GlobalFree(here.hGlobal);
    here.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 2);
    EXPECT_EQ(lpDataObject->GetDataHere(&formatEtc, &here), STG_E_MEDIUMFULL);
    GlobalFree(here.hGlobal);

    formatEtc.tymed = TYMED_ISTREAM;
    EXPECT_EQ(lpDataObject->QueryGetData(&formatEtc), DV_E_FORMATETC);

    pSource->Empty();
    formatEtc.tymed = TYMED_HGLOBAL;
    EXPECT_EQ(lpDataObject->QueryGetData(&formatEtc), DV_E_FORMATETC);
    EXPECT_EQ(pSource->ExternalRelease(), 0u);
    EXPECT_EQ(g_nLivingSources, 0);
}

TEST(OleDataExceptionTest, ProcessMapsExceptionsToScodes)
{
    COleException oleException(STG_E_MEDIUMFULL);
    CMemoryException memoryException;
    CNotSupportedException notSupportedException;
    CUserException userException;
    const struct
    {
        const CException* pException;
        SCODE sc;
    } cases[] = {
        {&oleException, STG_E_MEDIUMFULL},
        {&memoryException, E_OUTOFMEMORY},
        {&notSupportedException, E_NOTIMPL},
        {&userException, E_UNEXPECTED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COleException::Process(c.pException), c.sc);

    try
    {
        AfxThrowOleException(E_ACCESSDENIED);
    }
    catch (CException* pException)
    {
        ASSERT_TRUE(pException->IsKindOf(RUNTIME_CLASS(COleException)));
        EXPECT_EQ(static_cast<COleException*>(pException)->m_sc, E_ACCESSDENIED);
        pException->Delete();
    }
}

TEST(OleDropSourceTest, QueryContinueDragAndFeedback)
{
    const struct
    {
        BOOL bEscape;
        DWORD dwKeyState;
        BOOL bStarted;
        SCODE sc;
    } cases[] = {
        {FALSE, MK_LBUTTON, TRUE, S_OK},
        {TRUE, MK_LBUTTON, TRUE, DRAGDROP_S_CANCEL},
        {FALSE, MK_LBUTTON | MK_RBUTTON, TRUE, DRAGDROP_S_CANCEL},
        {FALSE, 0, TRUE, DRAGDROP_S_DROP},
        {FALSE, MK_SHIFT, TRUE, DRAGDROP_S_DROP},
        {FALSE, 0, FALSE, DRAGDROP_S_CANCEL},
        {FALSE, MK_LBUTTON | MK_CONTROL, TRUE, S_OK},
    };
    COleDropSource dropSource;
    auto pDropSource = static_cast<IDropSource*>(static_cast<void*>(dropSource.GetInterface(&IID_IDropSource)));
    ASSERT_NE(pDropSource, nullptr);
    for (const auto& c : cases)
    {
        dropSource.m_bDragStarted = c.bStarted;
        EXPECT_EQ(dropSource.QueryContinueDrag(c.bEscape, c.dwKeyState), c.sc)
            << "escape " << c.bEscape << " keys " << c.dwKeyState;
        EXPECT_EQ(pDropSource->QueryContinueDrag(c.bEscape, c.dwKeyState), c.sc);
    }

    // A drag started with the right button drops on its release and is cancelled by the left one.
    dropSource.m_bDragStarted = TRUE;
    dropSource.m_dwButtonDrop = MK_RBUTTON;
    dropSource.m_dwButtonCancel = MK_LBUTTON;
    EXPECT_EQ(dropSource.QueryContinueDrag(FALSE, MK_RBUTTON), S_OK);
    EXPECT_EQ(dropSource.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(dropSource.QueryContinueDrag(FALSE, MK_RBUTTON | MK_LBUTTON), DRAGDROP_S_CANCEL);

    for (DWORD dwEffect : {DROPEFFECT_NONE, DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        EXPECT_EQ(pDropSource->GiveFeedback(dwEffect), DRAGDROP_S_USEDEFAULTCURSORS);
}

class OleDropWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Drop"), WS_POPUP, 40, 30, 200, 150,
            nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_wnd.GetSafeHwnd() != nullptr)
            m_wnd.DestroyWindow();
    }

    CWnd m_wnd;
};

TEST_F(OleDropWindowTest, BeginDragWaitsForMoveDelayOrRelease)
{
    COleDropSource dropSource;
    dropSource.m_rectStartDrag.SetRect(-100000, -100000, 100000, 100000);

    // Released before the drag starts.
    m_wnd.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(dropSource.OnBeginDrag(&m_wnd));
    m_wnd.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(dropSource.OnBeginDrag(&m_wnd));

    // Held still inside the rectangle: the delay starts the drag.
    const DWORD dwStart = GetTickCount();
    EXPECT_TRUE(dropSource.OnBeginDrag(&m_wnd));
    EXPECT_GE(GetTickCount() - dwStart + 20, COleDropSource::nDragDelay);

    // Moved out of the rectangle: at once.
    CPoint origin(0, 0);
    m_wnd.ClientToScreen(&origin);
    dropSource.m_rectStartDrag.SetRect(origin.x, origin.y, origin.x + 4, origin.y + 4);
    m_wnd.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_TRUE(dropSource.OnBeginDrag(&m_wnd));
    EXPECT_NE(GetCapture(), m_wnd.GetSafeHwnd());
}

// Records what the framework passes to the drop virtuals.
class CRecordingTarget : public COleDropTarget
{
public:
    struct Call
    {
        CString strName;
        CWnd* pWnd;
        DWORD dwKeyState;
        CPoint point;
        BOOL bHasData;
        DROPEFFECT dropEffect;
    };
    std::vector<Call> m_calls;
    CLIPFORMAT m_cfWanted = 0;
    DROPEFFECT m_dropAnswer = DROPEFFECT_COPY;
    DROPEFFECT m_dropExAnswer = static_cast<DROPEFFECT>(-1);
    BOOL m_bDropResult = TRUE;

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        m_calls.push_back({_T("enter"), pWnd, dwKeyState, point, pData->IsDataAvailable(m_cfWanted), 0});
        return m_dropAnswer;
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        m_calls.push_back({_T("over"), pWnd, dwKeyState, point, pData->IsDataAvailable(m_cfWanted), 0});
        return m_dropAnswer;
    }
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pData, DROPEFFECT dropDefault, DROPEFFECT, CPoint point) override
    {
        m_calls.push_back({_T("dropex"), pWnd, 0, point, pData->IsDataAvailable(m_cfWanted), dropDefault});
        return m_dropExAnswer;
    }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point) override
    {
        m_calls.push_back({_T("drop"), pWnd, 0, point, pData->IsDataAvailable(m_cfWanted), dropEffect});
        return m_bDropResult;
    }
    void OnDragLeave(CWnd* pWnd) override { m_calls.push_back({_T("leave"), pWnd, 0, CPoint(), FALSE, 0}); }
};

TEST_F(OleDropWindowTest, RegisteredTargetAnswersDragCalls)
{
    const CLIPFORMAT cfTest = static_cast<CLIPFORMAT>(RegisterClipboardFormat(_T("PaneforgeTestFormat")));
    auto pSource = new CCountedSource;
    const BYTE data[] = {1, 2, 3};
    pSource->CacheGlobalData(cfTest, CCountedSource::MakeGlobal(data, sizeof(data)));
    LPDATAOBJECT lpDataObject = DataObjectOf(pSource);

    CRecordingTarget target;
    target.m_cfWanted = cfTest;
    ASSERT_TRUE(target.Register(&m_wnd));
    EXPECT_EQ(target.GetRegisteredHwnd(), m_wnd.GetSafeHwnd());
    EXPECT_FALSE(target.Register(&m_wnd));

    IDropTarget* pDropTarget = nullptr;
    ASSERT_EQ(target.GetControllingUnknown()->QueryInterface(IID_IDropTarget, reinterpret_cast<void**>(&pDropTarget)),
        S_OK);

    CPoint screen(15, 25);
    m_wnd.ClientToScreen(&screen);
    const POINTL pt = {screen.x, screen.y};

    // The answer is kept within the effects the source allows; copy and move stand in for each other.
    const struct
    {
        DROPEFFECT answer;
        DWORD dwAllowed;
        DWORD dwResult;
    } effects[] = {
        {DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {DROPEFFECT_LINK, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {DROPEFFECT_NONE, DROPEFFECT_COPY, DROPEFFECT_NONE},
    };
    for (const auto& e : effects)
    {
        target.m_dropAnswer = e.answer;
        target.m_calls.clear();
        DWORD dwEffect = e.dwAllowed;
        ASSERT_EQ(pDropTarget->DragEnter(lpDataObject, MK_LBUTTON | MK_SHIFT, pt, &dwEffect), S_OK);
        EXPECT_EQ(dwEffect, e.dwResult);
        dwEffect = e.dwAllowed;
        ASSERT_EQ(pDropTarget->DragOver(MK_LBUTTON, pt, &dwEffect), S_OK);
        EXPECT_EQ(dwEffect, e.dwResult);
        ASSERT_EQ(pDropTarget->DragLeave(), S_OK);

        ASSERT_EQ(target.m_calls.size(), 3u);
        EXPECT_EQ(target.m_calls[0].strName, _T("enter"));
        EXPECT_EQ(target.m_calls[0].dwKeyState, static_cast<DWORD>(MK_LBUTTON | MK_SHIFT));
        EXPECT_EQ(target.m_calls[1].strName, _T("over"));
        EXPECT_EQ(target.m_calls[1].dwKeyState, static_cast<DWORD>(MK_LBUTTON));
        EXPECT_EQ(target.m_calls[2].strName, _T("leave"));
        for (const auto& call : target.m_calls)
            EXPECT_EQ(call.pWnd, &m_wnd);
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(target.m_calls[i].point, CPoint(15, 25));
            EXPECT_TRUE(target.m_calls[i].bHasData);
        }
    }

    // A drop: the default effect goes through OnDropEx to OnDrop.
    const struct
    {
        DROPEFFECT answer;
        DROPEFFECT dropExAnswer;
        BOOL bDropResult;
        DWORD dwResult;
        const TCHAR* pszLast;
    } drops[] = {
        {DROPEFFECT_COPY, static_cast<DROPEFFECT>(-1), TRUE, DROPEFFECT_COPY, _T("drop")},
        {DROPEFFECT_COPY, static_cast<DROPEFFECT>(-1), FALSE, DROPEFFECT_NONE, _T("drop")},
        {DROPEFFECT_COPY, DROPEFFECT_MOVE, TRUE, DROPEFFECT_MOVE, _T("dropex")},
        {DROPEFFECT_NONE, static_cast<DROPEFFECT>(-1), TRUE, DROPEFFECT_NONE, _T("leave")},
    };
    for (const auto& d : drops)
    {
        target.m_dropAnswer = d.answer;
        target.m_dropExAnswer = d.dropExAnswer;
        target.m_bDropResult = d.bDropResult;
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(pDropTarget->DragEnter(lpDataObject, MK_LBUTTON, pt, &dwEffect), S_OK);
        target.m_calls.clear();
        dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        ASSERT_EQ(pDropTarget->Drop(lpDataObject, 0, pt, &dwEffect), S_OK);
        EXPECT_EQ(dwEffect, d.dwResult);
        ASSERT_GE(target.m_calls.size(), 2u);
        EXPECT_EQ(target.m_calls[1].strName, _T("dropex"));
        EXPECT_EQ(target.m_calls[1].dropEffect, d.answer);
        EXPECT_EQ(target.m_calls[1].point, CPoint(15, 25));
        EXPECT_TRUE(target.m_calls[1].bHasData);
        EXPECT_EQ(target.m_calls.back().strName, d.pszLast);
    }

    pDropTarget->Release();
    EXPECT_EQ(RegisterDragDrop(m_wnd.GetSafeHwnd(), pDropTarget), DRAGDROP_E_ALREADYREGISTERED);
    target.Revoke();
    EXPECT_EQ(target.GetRegisteredHwnd(), nullptr);
    EXPECT_EQ(RevokeDragDrop(m_wnd.GetSafeHwnd()), DRAGDROP_E_NOTREGISTERED);

    // The target let go of the drag's data object.
    EXPECT_EQ(pSource->ExternalRelease(), 0u);
    EXPECT_EQ(g_nLivingSources, 0);
}
}  // namespace
