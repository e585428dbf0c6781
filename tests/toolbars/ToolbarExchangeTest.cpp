// Buttons leaving and entering bars: clipboard data, XML attributes, the customization drag's OLE objects,
// command usage statistics, the button content dialog and the menu sound worker.
#include "tests/toolbars/ToolbarTestSupport.h"

#include <chrono>
#include <functional>
#include <thread>

#include "core/XmlDom.h"
#include "toolbars/ButtonContentDialog.h"
#include "toolbars/CommandUsage.h"
#include "toolbars/MenuSounds.h"
#include "toolbars/ToolbarDragDrop.h"

namespace
{
// A derived kind with data of its own, recording whether its archive was read or written while pasting.
class CExchangeTestButton : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CExchangeTestButton)
public:
    CExchangeTestButton() = default;
    void Serialize(CArchive& ar) override
    {
        CKVXPToolbarButton::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nExtra;
        else
            ar >> m_nExtra;
        m_bSawPasting = m_bPasting;
    }
    BOOL CanDrag() const override { return m_bDraggable; }

    DWORD m_nExtra = 0;
    BOOL m_bSawPasting = FALSE;
    BOOL m_bDraggable = TRUE;
};
IMPLEMENT_SERIAL(CExchangeTestButton, CKVXPToolbarButton, 1)

LPDATAOBJECT DataObjectOf(COleDataSource* pSource)
{
    return static_cast<LPDATAOBJECT>(static_cast<void*>(pSource->GetInterface(&IID_IDataObject)));
}

// Global memory holding an archive written by the callback, as another program could put it under the format.
HGLOBAL ArchiveGlobal(const std::function<void(CArchive&)>& write)
{
    CSharedFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Detach();
}

CKVXPToolbarButton* ButtonFromGlobal(HGLOBAL hGlobal)
{
    auto pSource = new COleDataSource;
    pSource->CacheGlobalData(CKVXPToolbarButton::GetClipboardFormat(), hGlobal);
    CKVXPToolbarButton* pButton = nullptr;
    {
        COleDataObject dataObject;
        dataObject.Attach(DataObjectOf(pSource), FALSE);
        pButton = CKVXPToolbarButton::CreateFromOleData(&dataObject);
    }
    pSource->ExternalRelease();
    return pButton;
}

void ClearClipboard()
{
    ::OleSetClipboard(nullptr);
    if (::OpenClipboard(nullptr))
    {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}
} // namespace

TEST(ToolbarExchange, ClipboardFormatIsNamedAfterTheInstance)
{
    const CLIPFORMAT cf = CKVXPToolbarButton::GetClipboardFormat();
    ASSERT_NE(cf, 0);
    EXPECT_EQ(CKVXPToolbarButton::GetClipboardFormat(), cf);

    WCHAR szName[128] = {};
    ASSERT_GT(::GetClipboardFormatNameW(cf, szName, 128), 0);
    CString strExpected;
    strExpected.Format(L"KVXToolbarButton%lx",
                       static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
    EXPECT_EQ(CString(szName), strExpected);
}

TEST(ToolbarExchange, ButtonRoundTripsThroughTheClipboard)
{
    CExchangeTestButton button;
    button.m_nID = 40123;
    button.m_strText = L"&Paste special";
    button.m_nStyle = TBBS_CHECKBOX;
    button.m_nExtra = 0xC0FFEE;

    auto pSource = new COleDataSource;
    ASSERT_TRUE(button.PutIntoDataSource(pSource));
    EXPECT_TRUE(button.m_bSawPasting);
    EXPECT_FALSE(button.m_bPasting);
    pSource->SetClipboard();

    CKVXPToolbarButton* pPasted = nullptr;
    {
        COleDataObject dataObject;
        ASSERT_TRUE(dataObject.AttachClipboard());
        pPasted = CKVXPToolbarButton::CreateFromOleData(&dataObject);
    }
    ClearClipboard();

    ASSERT_NE(pPasted, nullptr);
    auto* pCopy = DYNAMIC_DOWNCAST(CExchangeTestButton, pPasted);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_nID, 40123u);
    EXPECT_EQ(pCopy->m_strText, CString(L"&Paste special"));
    EXPECT_EQ(pCopy->m_nStyle & TBBS_CHECKBOX, static_cast<UINT>(TBBS_CHECKBOX));
    EXPECT_EQ(pCopy->m_nExtra, 0xC0FFEEu);
    // Read with the pasting flag up, cleared afterwards.
    EXPECT_TRUE(pCopy->m_bSawPasting);
    EXPECT_FALSE(pCopy->m_bPasting);
    delete pPasted;
}

TEST(ToolbarExchange, ButtonThatRefusesDraggingOffersNothing)
{
    CExchangeTestButton button;
    button.m_nID = 40124;
    button.m_bDraggable = FALSE;
    auto pSource = new COleDataSource;
    EXPECT_TRUE(button.PutIntoDataSource(pSource));
    {
        COleDataObject dataObject;
        dataObject.Attach(DataObjectOf(pSource), FALSE);
        EXPECT_FALSE(dataObject.IsDataAvailable(CKVXPToolbarButton::GetClipboardFormat()));
        EXPECT_EQ(CKVXPToolbarButton::CreateFromOleData(&dataObject), nullptr);
    }
    pSource->ExternalRelease();
}

TEST(ToolbarExchange, ForeignDataUnderTheButtonFormatIsRefused)
{
    const struct
    {
        const char* pszWhat;
        std::function<void(CArchive&)> write;
    } cases[] = {
        // A real, creatable class that is not a button: refused before it is created.
        {"string list",
         [](CArchive& ar) {
             ar.WriteClass(RUNTIME_CLASS(CStringList));
             CStringList list;
             list.AddTail(L"not a button");
             list.Serialize(ar);
         }},
        // A class name nobody registered.
        {"unknown class",
         [](CArchive& ar) {
             ar << static_cast<WORD>(0xFFFF) << static_cast<WORD>(1) << static_cast<WORD>(12);
             ar.Write("CForgedClass", 12);
         }},
        {"object tag instead of a class", [](CArchive& ar) { ar << static_cast<WORD>(1); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonFromGlobal(ArchiveGlobal(c.write)), nullptr) << c.pszWhat;

    // A button's archive cut short: no half-read button is left behind.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CExchangeTestButton button;
        button.m_strText = L"A label long enough to be cut";
        ar.WriteClass(button.GetRuntimeClass());
        button.Serialize(ar);
    }
    const UINT nHalf = static_cast<UINT>(file.GetLength() / 2);
    std::vector<BYTE> bytes(nHalf);
    file.SeekToBegin();
    ASSERT_EQ(file.Read(bytes.data(), nHalf), nHalf);
    HGLOBAL hHalf = ::GlobalAlloc(GMEM_MOVEABLE, nHalf);
    memcpy(::GlobalLock(hHalf), bytes.data(), nHalf);
    ::GlobalUnlock(hHalf);
    EXPECT_EQ(ButtonFromGlobal(hHalf), nullptr);

    // The same road accepts a real button.
    CKVXPToolbarButton* pButton = ButtonFromGlobal(ArchiveGlobal([](CArchive& ar) {
        CExchangeTestButton button;
        button.m_nID = 777;
        ar.WriteClass(button.GetRuntimeClass());
        button.Serialize(ar);
    }));
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_nID, 777u);
    delete pButton;
}

class ToolbarExchangeXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_doc.Create(nullptr, L"ToolBar"));
        m_root = m_doc.GetDocumentElement();
        ASSERT_FALSE(m_root.IsEmpty());
        CKVXPToolbarButton::s_mapCommandCategories.RemoveAll();
    }
    void TearDown() override { CKVXPToolbarButton::s_mapCommandCategories.RemoveAll(); }

    CKVXPXmlElement Write(CKVXPToolbarButton& button)
    {
        CKVXPXmlElement elem;
        button.CreateXmlElement(elem, m_doc, L"Button", m_root);
        return elem;
    }

    CKVXPXmlDocument m_doc;
    CKVXPXmlElement m_root;
};

TEST_F(ToolbarExchangeXmlTest, AttributesAreWrittenOnlyWhenSet)
{
    CKVXPToolbarButton::s_mapCommandCategories.SetAt(501, L"Edit");
    const struct
    {
        UINT nID;
        LPCWSTR lpszText;
        int iImage;
        UINT nStyle;
        LPCWSTR lpszXml;
    } cases[] = {
        {501, L"Cu&t", 3, 0, L"<Button id=\"501\" text=\"Cu&amp;t\" image=\"3\" category=\"Edit\"/>"},
        {502, L"", 0, 0, L"<Button id=\"502\" image=\"0\"/>"},
        {503, L"Text only", -1, 0, L"<Button id=\"503\" text=\"Text only\"/>"},
        {0, L"", -1, 0, L"<Button/>"},
        {501, L"Sep", 2, TBBS_SEPARATOR, L"<Button/>"},
    };
    for (const auto& c : cases)
    {
        CKVXPToolbarButton button;
        button.m_nID = c.nID;
        button.m_strText = c.lpszText;
        button.m_iImage = c.iImage;
        button.m_nStyle = c.nStyle;
        CString strXml;
        ASSERT_TRUE(Write(button).GetXml(strXml));
        EXPECT_EQ(strXml, CString(c.lpszXml)) << c.nID;
    }
    EXPECT_EQ(m_root.GetChildNodes().GetLength(), static_cast<long>(std::size(cases)));
}

TEST_F(ToolbarExchangeXmlTest, ReadingAppliesDefaultsAndFillsTheCategoryMap)
{
    ASSERT_TRUE(m_doc.LoadXml(L"<ToolBar>"
                              L"<Button id=\"601\" text=\"Open\"/>"
                              L"<Button id=\"602\" image=\"4\" category=\"File\"/>"
                              L"<Button/>"
                              L"<Button id=\"-1\" text=\"Menu\" category=\"Lost\"/>"
                              L"</ToolBar>"));
    const struct
    {
        UINT nID;
        LPCWSTR lpszText;
        int iImage;
        BOOL bText;
        BOOL bImage;
    } expected[] = {
        {601, L"Open", -1, TRUE, FALSE},
        {602, L"", 4, FALSE, TRUE},
        {0, L"", -1, FALSE, FALSE},
        {static_cast<UINT>(-1), L"Menu", -1, TRUE, FALSE},
    };
    CKVXPXmlNodeList children = m_doc.GetDocumentElement().GetChildNodes();
    ASSERT_EQ(children.GetLength(), static_cast<long>(std::size(expected)));
    for (long i = 0; i < children.GetLength(); i++)
    {
        CKVXPXmlElement elem = children.GetItem(i);
        CKVXPToolbarButton button;
        button.m_bText = !expected[i].bText;
        button.ReadXmlAttributes(elem);
        EXPECT_EQ(button.m_nID, expected[i].nID) << i;
        EXPECT_EQ(button.m_strText, CString(expected[i].lpszText)) << i;
        EXPECT_EQ(button.m_iImage, expected[i].iImage) << i;
        EXPECT_EQ(button.m_bText, expected[i].bText) << i;
        EXPECT_EQ(button.m_bImage, expected[i].bImage) << i;
    }
    CString strCategory;
    EXPECT_TRUE(CKVXPToolbarButton::s_mapCommandCategories.Lookup(602, strCategory));
    EXPECT_EQ(strCategory, CString(L"File"));
    EXPECT_FALSE(CKVXPToolbarButton::s_mapCommandCategories.Lookup(static_cast<UINT>(-1), strCategory));
    EXPECT_EQ(CKVXPToolbarButton::s_mapCommandCategories.GetCount(), 1);
}

// --- Command usage statistics ---

class CommandUsageTest : public ::testing::Test
{
protected:
    void SetUp() override { m_usage.Reset(); }
    void TearDown() override
    {
        CKVXPToolBar::SetCustomizeMode(FALSE);
        CKVXPCommandUsage::SetFrequencyThreshold(5);
        CKVXPCommandUsage::SetMinimumTotal(0);
    }
    void Use(UINT nID, int nTimes)
    {
        for (int i = 0; i < nTimes; i++)
            m_usage.AddCommandUsage(nID);
    }
    CKVXPCommandUsage m_usage;
};

TEST_F(CommandUsageTest, FrequencyIsAShareAboveTheThreshold)
{
    EXPECT_FALSE(m_usage.IsFrequentlyUsed(100));
    Use(100, 17);
    Use(200, 2);
    Use(300, 1);
    ASSERT_EQ(m_usage.GetTotal(), 20u);

    const struct
    {
        UINT nThreshold;
        UINT nID;
        BOOL bFrequent;
    } cases[] = {
        {5, 200, TRUE},   // 10 percent
        {5, 300, FALSE},  // 5 percent is not above 5
        {5, 100, TRUE},
        {5, 400, FALSE},  // never used
        {10, 200, FALSE}, // 10 is not above 10
        {0, 300, TRUE},   // used at all
        {0, 400, FALSE},
    };
    for (const auto& c : cases)
    {
        CKVXPCommandUsage::SetFrequencyThreshold(c.nThreshold);
        EXPECT_EQ(m_usage.IsFrequentlyUsed(c.nID), c.bFrequent) << c.nThreshold << " " << c.nID;
    }
}

TEST_F(CommandUsageTest, ReservedCommandsAndCustomizationAreNotCounted)
{
    for (UINT nID : {0u, static_cast<UINT>(-1), static_cast<UINT>(ID_FILE_MRU_FILE1),
                     static_cast<UINT>(ID_OLE_VERB_FIRST), static_cast<UINT>(SC_CLOSE), 0xFF00u})
        m_usage.AddCommandUsage(nID);
    EXPECT_EQ(m_usage.GetTotal(), 0u);

    CKVXPToolBar::SetCustomizeMode(TRUE);
    m_usage.AddCommandUsage(100);
    EXPECT_EQ(m_usage.GetTotal(), 0u);
    CKVXPToolBar::SetCustomizeMode(FALSE);
    m_usage.AddCommandUsage(100);
    EXPECT_EQ(m_usage.GetTotal(), 1u);
    EXPECT_EQ(m_usage.GetCount(100), 1u);

    CKVXPToolBar::s_lstBasicCommands.AddTail(150);
    m_usage.AddCommandUsage(150);
    CKVXPToolBar::s_lstBasicCommands.RemoveAt(CKVXPToolBar::s_lstBasicCommands.Find(150));
    EXPECT_EQ(m_usage.GetCount(150), 0u);
    EXPECT_EQ(m_usage.GetTotal(), 1u);
}

TEST_F(CommandUsageTest, EnoughDataFollowsTheMinimumTotal)
{
    EXPECT_TRUE(m_usage.HasEnoughData());
    CKVXPCommandUsage::SetMinimumTotal(3);
    Use(100, 2);
    EXPECT_FALSE(m_usage.HasEnoughData());
    Use(101, 1);
    EXPECT_TRUE(m_usage.HasEnoughData());
    m_usage.Reset();
    EXPECT_EQ(m_usage.GetTotal(), 0u);
    EXPECT_EQ(m_usage.GetCount(100), 0u);
    EXPECT_FALSE(m_usage.HasEnoughData());
}

TEST_F(CommandUsageTest, ArchiveHoldsTheTotalThenTheMap)
{
    Use(100, 3);
    Use(200, 1);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_usage.Serialize(ar);
    }
    ASSERT_EQ(file.GetLength(), 4u + 2u + 2u * 8u);
    file.SeekToBegin();
    DWORD dwTotal = 0;
    WORD wCount = 0;
    file.Read(&dwTotal, sizeof(dwTotal));
    file.Read(&wCount, sizeof(wCount));
    EXPECT_EQ(dwTotal, 4u);
    EXPECT_EQ(wCount, 2u);
    std::map<DWORD, DWORD> entries;
    for (int i = 0; i < 2; i++)
    {
        DWORD dwID = 0;
        DWORD dwUses = 0;
        file.Read(&dwID, sizeof(dwID));
        file.Read(&dwUses, sizeof(dwUses));
        entries[dwID] = dwUses;
    }
    EXPECT_EQ(entries, (std::map<DWORD, DWORD>{{100, 3}, {200, 1}}));

    file.SeekToBegin();
    CKVXPCommandUsage loaded;
    loaded.AddCommandUsage(999);
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(loaded.GetTotal(), 4u);
    EXPECT_EQ(loaded.GetCount(100), 3u);
    EXPECT_EQ(loaded.GetCount(999), 0u);
}

// --- Menu sounds ---

namespace
{
// The worker polls every 5 ms; a second is far beyond any state change here.
bool WaitForSoundState(const std::function<bool(int)>& pred)
{
    for (int i = 0; i < 400; i++)
    {
        if (pred(GetMenuSoundState()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred(GetMenuSoundState());
}

void StopMenuSoundWorker()
{
    PlayMenuSound(KVXP_MENUSOUND_STOP);
    ASSERT_TRUE(WaitForSoundState([](int n) { return n == KVXP_MENUSOUND_NO_WORKER; }));
}
} // namespace

TEST(MenuSounds, DisabledSoundsStartNoWorker)
{
    StopMenuSoundWorker();
    EnableMenuSounds(FALSE);
    PlayMenuSound(KVXP_MENUSOUND_POPUP);
    PlayMenuSound(KVXP_MENUSOUND_COMMAND);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(GetMenuSoundState(), KVXP_MENUSOUND_NO_WORKER);
    EnableMenuSounds(TRUE);
    EXPECT_TRUE(IsMenuSoundsEnabled());
}

TEST(MenuSounds, WorkerRestartsAfterAStop)
{
    StopMenuSoundWorker();
    for (int nRound = 0; nRound < 3; nRound++)
    {
        PlayMenuSound(nRound % 2 == 0 ? KVXP_MENUSOUND_POPUP : KVXP_MENUSOUND_COMMAND);
        EXPECT_NE(GetMenuSoundState(), KVXP_MENUSOUND_NO_WORKER) << nRound;
        // Without a sound device the request is still taken and the worker goes idle.
        EXPECT_TRUE(WaitForSoundState([](int n) { return n == KVXP_MENUSOUND_IDLE; })) << nRound;
        PlayMenuSound(KVXP_MENUSOUND_STOP);
        EXPECT_TRUE(WaitForSoundState([](int n) { return n == KVXP_MENUSOUND_NO_WORKER; })) << nRound;
    }
    // A stop without a worker changes nothing.
    PlayMenuSound(KVXP_MENUSOUND_STOP);
    EXPECT_EQ(GetMenuSoundState(), KVXP_MENUSOUND_NO_WORKER);
}

TEST(MenuSounds, RequestThatReplacesAStopKeepsTheWorker)
{
    StopMenuSoundWorker();
    PlayMenuSound(KVXP_MENUSOUND_COMMAND);
    ASSERT_TRUE(WaitForSoundState([](int n) { return n == KVXP_MENUSOUND_IDLE; }));
    PlayMenuSound(KVXP_MENUSOUND_STOP);
    PlayMenuSound(KVXP_MENUSOUND_POPUP);
    // Whichever the worker saw last, a request is served: the word never stays on a sound without a worker.
    EXPECT_TRUE(WaitForSoundState([](int n) { return n == KVXP_MENUSOUND_IDLE || n == KVXP_MENUSOUND_NO_WORKER; }));
    StopMenuSoundWorker();
}

// --- Customize drag and drop ---

namespace
{
// Records what its drop target forwards; accepts everything it is offered.
class CDropRecordingToolBar : public CKVXPToolBar
{
public:
    DROPEFFECT OnDragEnterButton(COleDataObject*, DWORD, CPoint point) override
    {
        m_calls.push_back("enter");
        m_ptLast = point;
        return DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragOverButton(COleDataObject*, DWORD dwKeyState, CPoint) override
    {
        m_calls.push_back("over");
        return (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    void OnDragLeaveButton() override { m_calls.push_back("leave"); }
    BOOL OnDropButton(COleDataObject* pDataObject, DROPEFFECT, CPoint) override
    {
        m_calls.push_back("drop");
        CKVXPToolbarButton* pButton = CKVXPToolbarButton::CreateFromOleData(pDataObject);
        if (pButton == nullptr)
            return FALSE;
        InsertButtonObject(pButton, -1);
        return TRUE;
    }
    std::vector<std::string> m_calls;
    CPoint m_ptLast;
};
} // namespace

class ToolbarDragDropTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pBar = AddToolbar<CDropRecordingToolBar>(AFX_IDW_TOOLBAR + 1, {{100, -1, L"One"}});
        m_target.Register(m_pBar);

        CExchangeTestButton button;
        button.m_nID = 4321;
        button.m_strText = L"Dragged";
        m_pButtonSource = new COleDataSource;
        ASSERT_TRUE(button.PutIntoDataSource(m_pButtonSource));
        m_pTextSource = new COleDataSource;
        const WCHAR szText[] = L"plain text";
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(szText));
        memcpy(::GlobalLock(hText), szText, sizeof(szText));
        ::GlobalUnlock(hText);
        m_pTextSource->CacheGlobalData(CF_UNICODETEXT, hText);
    }
    void TearDown() override
    {
        CKVXPToolBar::SetCustomizeMode(FALSE);
        m_target.Revoke();
        m_pButtonSource->ExternalRelease();
        m_pTextSource->ExternalRelease();
        ToolbarFrameTest::TearDown();
    }

    CDropRecordingToolBar* m_pBar = nullptr;
    CKVXPToolbarDropTarget m_target;
    COleDataSource* m_pButtonSource = nullptr;
    COleDataSource* m_pTextSource = nullptr;
};

TEST_F(ToolbarDragDropTest, DropTargetAnswersOnlyButtonsInCustomizeMode)
{
    const struct
    {
        BOOL bCustomize;
        bool bButtonData;
        DROPEFFECT enter;
        DROPEFFECT drop;
    } cases[] = {
        {FALSE, true, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {FALSE, false, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {TRUE, false, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {TRUE, true, DROPEFFECT_MOVE, DROPEFFECT_COPY},
    };
    EXPECT_EQ(m_target.GetOwner(), m_pBar);
    for (const auto& c : cases)
    {
        CKVXPToolBar::SetCustomizeMode(c.bCustomize);
        m_pBar->m_calls.clear();
        const int nButtonsBefore = m_pBar->GetButtonCount();
        COleDataObject dataObject;
        dataObject.Attach(DataObjectOf(c.bButtonData ? m_pButtonSource : m_pTextSource), FALSE);

        EXPECT_EQ(m_target.OnDragEnter(m_pBar, &dataObject, 0, CPoint(3, 4)), c.enter);
        EXPECT_EQ(m_target.OnDragOver(m_pBar, &dataObject, MK_CONTROL, CPoint(5, 4)),
                  c.enter == DROPEFFECT_NONE ? DROPEFFECT_NONE : DROPEFFECT_COPY);
        EXPECT_EQ(m_target.OnDropEx(m_pBar, &dataObject, DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE,
                                    CPoint(5, 4)),
                  c.drop);
        m_target.OnDragLeave(m_pBar);

        const bool bForwarded = c.enter != DROPEFFECT_NONE;
        const std::vector<std::string> expected =
            bForwarded ? std::vector<std::string>{"enter", "over", "drop", "leave"} : std::vector<std::string>{"leave"};
        EXPECT_EQ(m_pBar->m_calls, expected);
        EXPECT_EQ(m_pBar->GetButtonCount(), nButtonsBefore + (bForwarded ? 1 : 0));
    }
    EXPECT_EQ(m_pBar->m_ptLast, CPoint(3, 4));
}

TEST(ToolbarDragDrop, DropSourceRecordsEscapeAndKeepsMfcDecisions)
{
    CKVXPToolbarDropSource source;
    EXPECT_TRUE(source.m_bShowDeleteCursor);
    source.m_bDragStarted = TRUE;
    const struct
    {
        BOOL bEscape;
        DWORD dwKeys;
        SCODE sc;
    } cases[] = {
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, 0, DRAGDROP_S_DROP},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(source.QueryContinueDrag(c.bEscape, c.dwKeys), c.sc);
        EXPECT_EQ(source.m_bEscapePressed, c.bEscape);
    }
    // Before the first drag the cursors are not loaded: every effect falls back on the system's.
    for (DROPEFFECT effect : {DROPEFFECT_NONE, DROPEFFECT_COPY, DROPEFFECT_MOVE})
        EXPECT_EQ(source.GiveFeedback(effect), DRAGDROP_S_USEDEFAULTCURSORS) << effect;
    EXPECT_EQ(GetToolbarDropSource(), GetToolbarDropSource());
}

namespace
{
class CCursorLoadingDropSource : public CKVXPToolbarDropSource
{
public:
    using CKVXPToolbarDropSource::LoadCursors;
};
} // namespace

TEST(ToolbarDragDrop, DropSourceShowsTheLibraryCursorForEachEffect)
{
    CCursorLoadingDropSource source;
    source.LoadCursors();
    ASSERT_NE(source.m_hcurDelete, nullptr);
    ASSERT_NE(source.m_hcurMove, nullptr);
    ASSERT_NE(source.m_hcurCopy, nullptr);
    const struct
    {
        DROPEFFECT effect;
        HCURSOR hCursor;
    } cases[] = {
        {DROPEFFECT_COPY, source.m_hcurCopy},
        {DROPEFFECT_MOVE, source.m_hcurMove},
        {DROPEFFECT_NONE, source.m_hcurDelete},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(source.GiveFeedback(c.effect), S_OK) << c.effect;
        EXPECT_EQ(::GetCursor(), c.hCursor) << c.effect;
    }
}

// --- Button content dialog ---

namespace
{
// A control button whose content is an edit window; the script posts what the user would do.
class CContentTestButton : public CKVXPToolbarButton
{
public:
    CContentTestButton(UINT nID, LPCWSTR lpszText) : CKVXPToolbarButton(nID, -1, lpszText) {}

    BOOL CanShowInContentDialog() const override { return TRUE; }
    void GetContentSize(CSize& size, CWnd* pDialog, DWORD_PTR) override
    {
        m_pDialogSeen = pDialog;
        m_bDialogMemberSet = m_pContentDialog == pDialog;
        if (auto* pDlg = dynamic_cast<CKVXPToolbarButtonContentDlg*>(pDialog); pDlg != nullptr)
        {
            m_strTitleSeen = pDlg->GetTitle();
            m_strContentSeen = pDlg->GetContentText();
            m_bCancelSeen = pDlg->HasCancelButton();
        }
        size = m_bMakeControl ? CSize(120, 22) : CSize(0, 0);
        // Replayed through the dialog's queue once it runs modally.
        for (UINT nCommand : m_script)
            ::PostMessageW(AfxGetSafeHwnd(pDialog), WM_COMMAND, MAKEWPARAM(nCommand, BN_CLICKED), 0);
    }
    CWnd* CreateContentControl(CWnd* pDialog, const CRect& rect) override
    {
        m_bCreatingSeen = m_bCreatingForDialog;
        auto pEdit = new CEdit;
        pEdit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rect, pDialog, 1001);
        return pEdit;
    }
    void InitContentControl(CWnd*, CWnd* pControl) override { pControl->SetWindowText(m_strValue); }
    BOOL AcceptContentValue(CWnd* pControl) override
    {
        m_nAccepts++;
        if (pControl == nullptr)
        {
            m_bNullControl = TRUE;
            return TRUE;
        }
        if (m_nAccepts <= m_nRejects)
            return FALSE;
        pControl->GetWindowText(m_strValue);
        return TRUE;
    }
    void ReleaseContent() override { m_nReleases++; }

    std::vector<UINT> m_script;
    BOOL m_bMakeControl = TRUE;
    int m_nRejects = 0;
    int m_nAccepts = 0;
    int m_nReleases = 0;
    BOOL m_bNullControl = FALSE;
    BOOL m_bCreatingSeen = FALSE;
    BOOL m_bDialogMemberSet = FALSE;
    CWnd* m_pDialogSeen = nullptr;
    CString m_strTitleSeen;
    CString m_strContentSeen;
    BOOL m_bCancelSeen = FALSE;
    CString m_strValue = L"initial";
};

// Records the control notifications that reach the dialog's own command routing.
class CRecordingContentDlg : public CKVXPToolbarButtonContentDlg
{
public:
    using CKVXPToolbarButtonContentDlg::CKVXPToolbarButtonContentDlg;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == 1001)
            m_codes.push_back(static_cast<UINT>(nCode));
        return CKVXPToolbarButtonContentDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> m_codes;
};

// Sends the control's notifications, then closes the dialog.
class CNotifyingButton : public CContentTestButton
{
public:
    using CContentTestButton::CContentTestButton;
    void InitContentControl(CWnd* pDialog, CWnd* pControl) override
    {
        for (UINT nCode : {static_cast<UINT>(CBN_SELCHANGE), static_cast<UINT>(EN_CHANGE),
                           static_cast<UINT>(CBN_SELENDOK), static_cast<UINT>(EN_UPDATE)})
            ::PostMessageW(AfxGetSafeHwnd(pDialog), WM_COMMAND, MAKEWPARAM(1001, nCode),
                           reinterpret_cast<LPARAM>(AfxGetSafeHwnd(pControl)));
        ::PostMessageW(AfxGetSafeHwnd(pDialog), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
};

// A button of a toolbar that records whether its own dialog opened.
class CTwinContentButton : public CContentTestButton
{
public:
    using CContentTestButton::CContentTestButton;
    BOOL ShowContentDialog(int& nResult) override
    {
        m_bAllowedSeen = m_bContentDialogAllowed;
        const BOOL bShown = CContentTestButton::ShowContentDialog(nResult);
        m_bShown = bShown;
        return bShown;
    }
    BOOL m_bAllowedSeen = FALSE;
    BOOL m_bShown = FALSE;
};
} // namespace

class ButtonContentDialogTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        CKVXPToolBar::EnableContentDialogs(TRUE, 0, nullptr);
    }
    void TearDown() override
    {
        CKVXPToolBar::EnableContentDialogs(FALSE, 0, nullptr);
        ToolbarFrameTest::TearDown();
    }
};

TEST_F(ButtonContentDialogTest, OkHandsTheValueBackAndCancelKeepsIt)
{
    const struct
    {
        const char* pszWhat;
        std::vector<UINT> script;
        BOOL bMakeControl;
        int nRejects;
        int nResult;
        int nAccepts;
    } cases[] = {
        {"ok", {IDOK}, TRUE, 0, 0, 1},
        // The first OK is refused and the dialog stays open for the second.
        {"rejected then ok", {IDOK, IDOK}, TRUE, 1, 0, 2},
        {"cancel", {IDCANCEL}, TRUE, 0, 1, 0},
        // No control: nothing is handed back, and never a NULL control.
        {"ok without a control", {IDOK}, FALSE, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        CContentTestButton button(901, L"Zoom");
        button.m_script = c.script;
        button.m_bMakeControl = c.bMakeControl;
        button.m_nRejects = c.nRejects;
        int nResult = -5;
        EXPECT_TRUE(button.ShowContentDialog(nResult)) << c.pszWhat;
        EXPECT_EQ(nResult, c.nResult) << c.pszWhat;
        EXPECT_EQ(button.m_nAccepts, c.nAccepts) << c.pszWhat;
        EXPECT_FALSE(button.m_bNullControl) << c.pszWhat;
        EXPECT_EQ(button.m_nReleases, 1) << c.pszWhat;
        EXPECT_TRUE(button.m_bDialogMemberSet) << c.pszWhat;
        EXPECT_EQ(button.m_bCreatingSeen, c.bMakeControl) << c.pszWhat;
        EXPECT_FALSE(button.m_bCreatingForDialog) << c.pszWhat;
        EXPECT_EQ(button.m_pContentDialog, nullptr) << c.pszWhat;
    }
}

TEST_F(ButtonContentDialogTest, TitleDropsSingleAmpersandsAndCancelFollowsTheButton)
{
    const struct
    {
        LPCWSTR lpszLabel;
        BOOL bCancel;
        LPCWSTR lpszTitle;
    } cases[] = {
        {L"Zoo&m && pan", TRUE, L"Zoom && pan"},
        {L"&Font", FALSE, L"Font"},
        // No label and no string resource: an empty title.
        {L"", TRUE, L""},
    };
    for (const auto& c : cases)
    {
        CContentTestButton button(903, c.lpszLabel);
        button.m_bContentDialogCancel = c.bCancel;
        button.m_script = {IDCANCEL};
        int nResult = 0;
        EXPECT_TRUE(button.ShowContentDialog(nResult));
        EXPECT_EQ(button.m_strTitleSeen, CString(c.lpszTitle));
        EXPECT_TRUE(button.m_strContentSeen.IsEmpty());
        EXPECT_EQ(button.m_bCancelSeen, c.bCancel);
    }
}

TEST_F(ButtonContentDialogTest, ControlNotificationsStayInsideExceptEditChanges)
{
    CNotifyingButton button(904, L"Find");
    button.m_nRejects = 0;
    CRecordingContentDlg dlg(&button, L"Find", L"", TRUE, m_pFrame);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_codes, (std::vector<UINT>{static_cast<UINT>(EN_CHANGE), static_cast<UINT>(EN_UPDATE)}));
}

TEST_F(ButtonContentDialogTest, RestrictiveModeLetsATwinShowTheDialog)
{
    CKVXPToolBar::EnableContentDialogs(TRUE, 2, nullptr);
    CKVXPToolBar* pBar1 = AddToolbar(AFX_IDW_TOOLBAR + 1, {});
    CKVXPToolBar* pBar2 = AddToolbar(AFX_IDW_TOOLBAR + 2, {});
    auto pFirst = new CTwinContentButton(905, L"Size");
    auto pTwin = new CTwinContentButton(905, L"Size");
    pBar1->InsertButtonObject(pFirst);
    pBar2->InsertButtonObject(pTwin);
    CKVXPToolBar::AddContentDialogCommand(905);
    ASSERT_TRUE(CKVXPToolBar::IsContentDialogCommand(905));
    pTwin->m_script = {IDOK};

    int nResult = -1;
    // Neither button may open the dialog itself, and the first does not lend its twins the right.
    EXPECT_FALSE(pFirst->ShowContentDialogForCommand(nResult));
    EXPECT_FALSE(pTwin->m_bShown);

    pFirst->m_bContentDialogForTwins = TRUE;
    EXPECT_TRUE(pFirst->ShowContentDialogForCommand(nResult));
    EXPECT_FALSE(pFirst->m_bShown);
    EXPECT_TRUE(pTwin->m_bShown);
    EXPECT_TRUE(pTwin->m_bAllowedSeen);
    EXPECT_FALSE(pTwin->m_bContentDialogAllowed);
    EXPECT_EQ(nResult, 0);

    // Off, nothing opens.
    CKVXPToolBar::EnableContentDialogs(FALSE, 0, nullptr);
    pTwin->m_bShown = FALSE;
    EXPECT_FALSE(pFirst->ShowContentDialogForCommand(nResult));
    EXPECT_FALSE(pTwin->m_bShown);
}
