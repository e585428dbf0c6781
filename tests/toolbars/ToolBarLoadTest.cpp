#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CommandManager.h"
#include "tests/toolbars/ToolbarResourceModule.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"
#include "toolbars/controls/ToolbarLabel.h"

namespace
{
constexpr UINT kPlainBar = 7101;       // toolbar + bitmap: 101, 102, separator, 103
constexpr UINT kNoImagesBar = 7102;    // toolbar without a bitmap
constexpr UINT kXmlBar = 7103;         // toolbar + bitmap + XML description
constexpr UINT kXmlImagesBar = 7104;   // toolbar whose XML names its image resources
constexpr UINT kXmlHot = 7201;         // 2 images
constexpr UINT kXmlCold = 7202;        // 3 images
constexpr UINT kCallerHot = 7203;      // 4 images
constexpr UINT kBrokenXmlBar = 7105;   // toolbar + bitmap + XML that does not parse
constexpr UINT kMissingBar = 7199;

const char kXmlDescription[] =
    "<Toolbar name=\"Formatting\"><ToolbarButtons>"
    "<button id=\"101\" image=\"1\" text=\"Bold\"/>"
    "<separator/>"
    "<label id=\"104\" text=\"Size:\"/>"
    "<comboBox id=\"105\" width=\"80\"/>"
    "<gizmo id=\"106\"/>"
    "<gizmo rtc=\"CKVXPToolbarLabel\" id=\"107\" text=\"By class\"/>"
    "<button rtc=\"CKVXPToolBar\" id=\"108\"/>"
    "<gizmo rtc=\"CKVXPToolBar\" id=\"109\"/>"
    "</ToolbarButtons></Toolbar>";

const char kXmlImages[] =
    "<Toolbar coldResID=\"7202\" hotResID=\"7201\" disabledResID=\"0\"><ToolbarButtons>"
    "<button id=\"301\" image=\"0\"/></ToolbarButtons></Toolbar>";

CToolbarResourceModule* g_pModule = nullptr;
} // namespace

class ToolBarLoadTest : public ToolbarFrameTest
{
protected:
    static void SetUpTestSuite()
    {
        g_pModule = new CToolbarResourceModule;
        g_pModule->AddToolbar(kPlainBar, 16, 15, {101, 102, 0, 103});
        g_pModule->AddBitmap(kPlainBar, 3, 16, 15);
        g_pModule->AddToolbar(kNoImagesBar, 16, 15, {111, 112});
        g_pModule->AddToolbar(kXmlBar, 16, 15, {101, 102});
        g_pModule->AddBitmap(kXmlBar, 2, 16, 15);
        g_pModule->AddXml(kXmlBar, kXmlDescription);
        g_pModule->AddToolbar(kXmlImagesBar, 16, 15, {301});
        g_pModule->AddXml(kXmlImagesBar, kXmlImages);
        g_pModule->AddBitmap(kXmlHot, 2, 16, 15);
        g_pModule->AddBitmap(kXmlCold, 3, 16, 15);
        g_pModule->AddBitmap(kCallerHot, 4, 16, 15);
        g_pModule->AddToolbar(kBrokenXmlBar, 16, 15, {121, 122});
        g_pModule->AddBitmap(kBrokenXmlBar, 2, 16, 15);
        g_pModule->AddXml(kBrokenXmlBar, "<Toolbar><ToolbarButtons><button id=\"1\"");
        ASSERT_TRUE(g_pModule->Activate());
    }
    static void TearDownTestSuite()
    {
        delete g_pModule;
        g_pModule = nullptr;
    }

    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        g_pModule->Use();
        m_recorder.Attach(m_pFrame->GetSafeHwnd());
        m_sizeButton = CKVXPToolBar::GetDefaultButtonSize();
        m_sizeImage = CKVXPToolBar::GetDefaultImageSize();
    }
    void TearDown() override
    {
        m_recorder.Detach();
        g_pModule->Unuse();
        CKVXPToolBar::SetSizes(m_sizeButton, m_sizeImage);
        // Loads fill the image collections and the command images that every bar shares.
        for (CKVXPImageStrip* pStrip : {&CKVXPToolBar::s_Images, &CKVXPToolBar::s_ColdImages,
                                        &CKVXPToolBar::s_DisabledImages, &CKVXPToolBar::s_MenuImages,
                                        &CKVXPToolBar::s_DisabledMenuImages})
            pStrip->Clear();
        GetCommandManager()->CleanUp();
        ToolbarFrameTest::TearDown();
    }

    static std::vector<UINT> Ids(const CKVXPToolBar* pBar)
    {
        std::vector<UINT> ids;
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
            ids.push_back(pBar->GetButtonAt(i)->IsSeparator() ? 0 : pBar->GetButtonIdAt(i));
        return ids;
    }

    CResetToolbarRecorder m_recorder;
    CSize m_sizeButton;
    CSize m_sizeImage;
};

TEST_F(ToolBarLoadTest, ResourceFillsButtonsImagesAndSendsResetOnce)
{
    CKVXPToolBar* pBar = AddToolbar(1, {});
    ASSERT_TRUE(pBar->LoadToolbarResource(kPlainBar));

    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{101, 102, 0, 103}));
    EXPECT_EQ(pBar->m_uiOriginalResID, kPlainBar);
    EXPECT_EQ(CKVXPToolBar::GetDefaultButtonSize(), CSize(22, 21));
    EXPECT_EQ(CKVXPToolBar::GetDefaultImageSize(), CSize(16, 15));

    // The shared strip took the three images at the bar's offset, and every command maps to its image.
    const int iOffset = pBar->m_iImagesOffset;
    ASSERT_GE(iOffset, 0);
    EXPECT_GE(CKVXPToolBar::s_Images.GetCount(), iOffset + 3);
    const UINT ids[] = {101, 102, 103};
    for (int i = 0; i < 3; ++i)
    {
        int iImage = -1;
        EXPECT_TRUE(CKVXPToolBar::LookupDefaultImage(ids[i], iImage));
        EXPECT_EQ(iImage, iOffset + i);
        EXPECT_EQ(pBar->FindButtonById(ids[i])->m_iImage, iOffset + i);
    }

    ASSERT_EQ(m_recorder.m_records.size(), 1u);
    EXPECT_EQ(m_recorder.m_records[0].wParam, kPlainBar);
    EXPECT_EQ(m_recorder.m_records[0].lParam, reinterpret_cast<LPARAM>(pBar));
    EXPECT_EQ(pBar->m_lstOrigButtons.GetCount(), 4);
    EXPECT_EQ(pBar->m_lstResetButtons.GetCount(), pBar->GetButtonCount());

    // A second load keeps the images already loaded: a toolbar id without a bitmap of its own now loads.
    const int nImages = CKVXPToolBar::s_Images.GetCount();
    EXPECT_TRUE(pBar->LoadToolbarResource(kNoImagesBar));
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{111, 112}));
    EXPECT_EQ(CKVXPToolBar::s_Images.GetCount(), nImages);
    EXPECT_EQ(m_recorder.m_records.size(), 2u);
}

TEST_F(ToolBarLoadTest, FailuresAnswerFalseAndKeepTheButtons)
{
    struct Case
    {
        UINT nResID;
        const char* pszWhat;
    };
    const Case cases[] = {{kNoImagesBar, "image resource missing"}, {kMissingBar, "toolbar resource missing"}};
    for (const Case& c : cases)
    {
        CKVXPToolBar* pBar = AddToolbar(2, {{501, 0, nullptr}, {502, 1, nullptr}});
        EXPECT_FALSE(pBar->LoadToolbarResource(c.nResID, 0, 0, TRUE)) << c.pszWhat;
        EXPECT_EQ(Ids(pBar), (std::vector<UINT>{501, 502})) << c.pszWhat;
        EXPECT_EQ(pBar->m_uiOriginalResID, 0u) << c.pszWhat;
        DestroyToolbar(pBar);
    }
    EXPECT_TRUE(m_recorder.m_records.empty());
}

TEST_F(ToolBarLoadTest, LockedLoadSizesTheBarOnly)
{
    const CSize sizeGlobal = CKVXPToolBar::GetDefaultButtonSize();
    CKVXPToolBar* pBar = AddToolbar(3, {});
    ASSERT_TRUE(pBar->LoadToolbarResource(kPlainBar, 0, 0, TRUE));
    EXPECT_TRUE(pBar->IsLocked());
    EXPECT_EQ(pBar->m_sizeButtonLocked, CSize(22, 21));
    EXPECT_EQ(pBar->m_Images.GetCount(), 3);
    EXPECT_EQ(CKVXPToolBar::GetDefaultButtonSize(), sizeGlobal);
    EXPECT_EQ(pBar->FindButtonById(103)->m_iImage, 2);
}

TEST_F(ToolBarLoadTest, XmlDescriptionReplacesButtonsByElementAndClass)
{
    CKVXPToolBar* pBar = AddToolbar(4, {});
    ASSERT_TRUE(pBar->LoadToolbarResource(kXmlBar, 0, 0, TRUE));

    CString strName;
    pBar->GetWindowText(strName);
    EXPECT_EQ(strName, L"Formatting");
    // "gizmo" makes nothing; an "rtc" that is not a toolbar button falls back on the element name.
    ASSERT_EQ(Ids(pBar), (std::vector<UINT>{101, 0, 104, 105, 107, 108}));
    EXPECT_EQ(pBar->GetButtonAt(0)->m_strText, L"Bold");
    EXPECT_EQ(pBar->GetButtonAt(0)->m_iImage, 1);
    EXPECT_EQ(pBar->GetButtonAt(1)->m_nStyle, static_cast<UINT>(TBBS_SEPARATOR));
    EXPECT_TRUE(pBar->GetButtonAt(2)->IsKindOf(RUNTIME_CLASS(CKVXPToolbarLabel)));
    EXPECT_TRUE(pBar->GetButtonAt(3)->IsKindOf(RUNTIME_CLASS(CKVXPToolbarComboBoxButton)));
    EXPECT_TRUE(pBar->GetButtonAt(4)->IsKindOf(RUNTIME_CLASS(CKVXPToolbarLabel)));
    EXPECT_EQ(pBar->GetButtonAt(5)->GetRuntimeClass(), RUNTIME_CLASS(CKVXPToolbarButton));

    // The reset notification came after the description was applied: the reset list holds its buttons.
    ASSERT_EQ(m_recorder.m_records.size(), 1u);
    ASSERT_EQ(pBar->m_lstResetButtons.GetCount(), 6);
    EXPECT_TRUE(static_cast<CObject*>(pBar->m_lstResetButtons.GetAt(pBar->m_lstResetButtons.FindIndex(3)))
                    ->IsKindOf(RUNTIME_CLASS(CKVXPToolbarComboBoxButton)));
}

TEST_F(ToolBarLoadTest, XmlRootSuppliesImageIdsUnlessTheCallerGivesThem)
{
    CKVXPToolBar* pBar = AddToolbar(5, {});
    ASSERT_TRUE(pBar->LoadToolbarResource(kXmlImagesBar, 0, 0, TRUE));
    EXPECT_EQ(pBar->m_Images.GetCount(), 2);
    EXPECT_EQ(pBar->m_ColdImages.GetCount(), 3);
    DestroyToolbar(pBar);

    pBar = AddToolbar(5, {});
    ASSERT_TRUE(pBar->LoadToolbarResource(kXmlImagesBar, 0, 0, TRUE, 0, 0, kCallerHot));
    EXPECT_EQ(pBar->m_Images.GetCount(), 4);
    EXPECT_EQ(pBar->m_ColdImages.GetCount(), 0);
}

TEST_F(ToolBarLoadTest, XmlThatDoesNotParseKeepsTheResourceButtons)
{
    CKVXPToolBar* pBar = AddToolbar(6, {});
    ASSERT_TRUE(pBar->LoadToolbarResource(kBrokenXmlBar, 0, 0, TRUE));
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{121, 122}));

    EXPECT_FALSE(pBar->LoadFromXml(L"<Toolbar><ToolbarButtons><button id=\"9\"></Toolbar>"));
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{121, 122}));
    EXPECT_FALSE(pBar->LoadFromXmlResource(kMissingBar));

    // A root with another name holds the buttons itself.
    EXPECT_TRUE(pBar->LoadFromXml(L"<Bar><button id=\"9\"/><separator/><button id=\"10\"/></Bar>"));
    EXPECT_EQ(Ids(pBar), (std::vector<UINT>{9, 0, 10}));
}

TEST_F(ToolBarLoadTest, ToolbarResourceBytesAreCheckedBeforeUse)
{
    struct Case
    {
        std::vector<WORD> words;
        BOOL bValid;
        std::vector<UINT> ids;
    };
    const Case cases[] = {
        {{1, 16, 15, 3, 10, 0, 11}, TRUE, {10, 0, 11}},
        {{1, 24, 24, 0}, TRUE, {}},
        {{1, 16, 15, 4, 10, 0, 11}, FALSE, {}},  // the count runs past the data
        {{1, 16, 15}, FALSE, {}},                // no count
    };
    for (const Case& c : cases)
    {
        CSize sizeImage;
        CArray<UINT, UINT> ids;
        EXPECT_EQ(CKVXPToolBar::ParseToolbarResource(c.words.data(),
                                                     static_cast<DWORD>(c.words.size() * sizeof(WORD)), sizeImage,
                                                     ids),
                  c.bValid);
        std::vector<UINT> got(ids.GetData(), ids.GetData() + ids.GetSize());
        EXPECT_EQ(got, c.ids);
        if (c.bValid)
        {
            EXPECT_EQ(sizeImage, CSize(c.words[1], c.words[2]));
        }
    }
}
