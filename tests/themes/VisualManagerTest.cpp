#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalData.h"
#include "docking/BaseControlBar.h"
#include "docking/DockManager.h"
#include "frames/FrameHelper.h"
#include "themes/DrawHelper.h"
#include "themes/ImageStrip.h"
#include "themes/VisualManager.h"
#include "themes/classic/WinXPVisualManager.h"
#include "themes/flat/VisualManager2013.h"
#include "themes/flat/VisualManager2016.h"
#include "themes/flat/VisualManagerVS2012.h"
#include "themes/flat/VisualManagerVS2026.h"
#include "themes/office/VisualManager2007.h"
#include "themes/office/VisualManager2010.h"

namespace
{
int g_nCreated = 0;
int g_nDestroyed = 0;
int g_nRefreshed = 0;
}  // namespace

// Counts its objects and colour refreshes; also shows the installed manager without creating one.
class CProbeManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CProbeManager)
public:
    explicit CProbeManager(BOOL bTemporary = FALSE) : CKVXPVisualManager(bTemporary) { ++g_nCreated; }
    ~CProbeManager() override { ++g_nDestroyed; }
    void RefreshSystemColors() override { ++g_nRefreshed; }
    static CKVXPVisualManager* PeekCurrent() { return s_pCurrent; }
};
IMPLEMENT_DYNCREATE(CProbeManager, CKVXPVisualManager)

class CProbeManager2013 : public CKVXPVisualManager2013
{
    DECLARE_DYNCREATE(CProbeManager2013)
public:
    explicit CProbeManager2013(BOOL bTemporary = FALSE) : CKVXPVisualManager2013(bTemporary) {}
    void RefreshSystemColors() override { ++g_nRefreshed; }
};
IMPLEMENT_DYNCREATE(CProbeManager2013, CKVXPVisualManager2013)

namespace
{
// Records each change notice and which manager the handler found current at that moment.
class CNoticeDialog : public CDialog
{
public:
    int m_nNotices = 0;
    CRuntimeClass* m_pClassSeen = nullptr;

protected:
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM)
    {
        ++m_nNotices;
        m_pClassSeen = CKVXPVisualManager::GetCurrent()->GetRuntimeClass();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoticeDialog, CDialog)
    ON_REGISTERED_MESSAGE(KVXM_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

// Counts the look's change notices and the paints a window receives.
template <class TBase> class CNoticeCounter : public TBase
{
public:
    int m_nNotices = 0;
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_CHANGEVISUALMANAGER)
            ++m_nNotices;
        else if (message == WM_PAINT)
            ++m_nPaints;
        return TBase::WindowProc(message, wParam, lParam);
    }
};

using CNoticeWnd = CNoticeCounter<CWnd>;

// A frame kept by the test, not deleted when its window goes.
class CNoticeFrame : public CNoticeCounter<CFrameWnd>
{
protected:
    void PostNcDestroy() override {}
};

// An empty modeless dialog template, with the WORD-aligned menu, class and title fields after the header.
struct EmptyDialogTemplate
{
    DLGTEMPLATE dlg;
    WORD wMenu;
    WORD wClass;
    WORD wTitle;
};

BOOL CreateEmptyDialog(CDialog& dlg)
{
    alignas(DWORD) EmptyDialogTemplate tmpl = {};
    tmpl.dlg.style = WS_POPUP | WS_CAPTION;
    tmpl.dlg.cx = 100;
    tmpl.dlg.cy = 50;
    return dlg.CreateIndirect(&tmpl.dlg);
}

class VisualManagerTest : public testing::Test
{
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }

    static void ResetState()
    {
        CKVXPVisualManager::SetDefaultManager(nullptr);
        CKVXPVisualManager::DestroyInstance(FALSE);
        CKVXPVisualManagerVS2012::Style = CKVXPVisualManagerVS2012::VS2012_Light;
        CKVXPVisualManager2013::Style = CKVXPVisualManager2013::Office2013_White;
        CKVXPVisualManager2016::Style = CKVXPVisualManager2016::Office2016_Colorful;
        CKVXPVisualManagerVS2026::Theme = 0;
        CKVXPVisualManager2007::Style = CKVXPVisualManager2007::Office2007_LunaBlue;
        CKVXPVisualManager2007::StyleResourceHandle = nullptr;
        CKVXPVisualManager2010::Style = CKVXPVisualManager2010::Office2010_Silver;
        CKVXPWinXPVisualManager::ThemedTabs = FALSE;
        g_nCreated = g_nDestroyed = g_nRefreshed = 0;
    }
};
}  // namespace

TEST_F(VisualManagerTest, GetCurrentCreatesTheBaseOnceAndMarksItAutoCreated)
{
    ASSERT_EQ(CProbeManager::PeekCurrent(), nullptr);
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(pManager->GetRuntimeClass(), RUNTIME_CLASS(CKVXPVisualManager));
    EXPECT_TRUE(pManager->m_bAutoCreated);
    EXPECT_FALSE(pManager->m_bTemporary);
    EXPECT_TRUE(CKVXPVisualManager::s_bInstalled);
    EXPECT_EQ(CKVXPVisualManager::GetCurrent(), pManager);
}

TEST_F(VisualManagerTest, GetCurrentCreatesTheDefaultClassAndRefreshesItOnce)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CProbeManager));
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CProbeManager));
    EXPECT_EQ(CProbeManager::PeekCurrent(), nullptr);

    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    EXPECT_EQ(pManager->GetRuntimeClass(), RUNTIME_CLASS(CProbeManager));
    EXPECT_TRUE(pManager->m_bAutoCreated);
    EXPECT_EQ(CKVXPVisualManager::GetCurrent(), pManager);
    EXPECT_EQ(g_nCreated, 1);
    EXPECT_EQ(g_nRefreshed, 1);
}

TEST_F(VisualManagerTest, SetDefaultManagerReplacesTheManagerEvenForTheSameClass)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CProbeManager));
    CKVXPVisualManager::GetCurrent();
    ASSERT_EQ(g_nCreated, 1);

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CProbeManager));
    EXPECT_EQ(g_nDestroyed, 1);
    EXPECT_EQ(CProbeManager::PeekCurrent(), nullptr);
    EXPECT_EQ(CKVXPVisualManager::GetCurrent()->GetRuntimeClass(), RUNTIME_CLASS(CProbeManager));
    EXPECT_EQ(g_nCreated, 2);
}

TEST_F(VisualManagerTest, SetDefaultManagerPutsBarsBackToOutlineDragging)
{
    CKVXPBaseControlBar::SetDefaultDragMode(1);
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager));
    EXPECT_EQ(CKVXPDockManager::m_nDockMode, 2u);
}

TEST_F(VisualManagerTest, SetDefaultManagerWithNullChoosesTheBaseClass)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManagerVS2026));
    EXPECT_TRUE(CKVXPVisualManager::GetCurrent()->IsKindOf(RUNTIME_CLASS(CKVXPVisualManager2016)));

    CKVXPVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), nullptr);
    EXPECT_EQ(CKVXPVisualManager::GetCurrent()->GetRuntimeClass(), RUNTIME_CLASS(CKVXPVisualManager));
}

TEST_F(VisualManagerTest, ANonManagerClassChangesNothing)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2010));
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    for (CRuntimeClass* pClass : {RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CDialog), RUNTIME_CLASS(CObject)})
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        CKVXPVisualManager::SetDefaultManager(pClass);
        EXPECT_EQ(CKVXPVisualManager::GetDefaultManagerClass(), RUNTIME_CLASS(CKVXPVisualManager2010));
        EXPECT_EQ(CProbeManager::PeekCurrent(), pManager);
    }
}

TEST_F(VisualManagerTest, EveryLookIsCreatableAndInstallsItself)
{
    const CRuntimeClass* const classes[] = {RUNTIME_CLASS(CKVXPVisualManagerXP), RUNTIME_CLASS(CKVXPWinXPVisualManager),
        RUNTIME_CLASS(CKVXPVisualManagerVS2012), RUNTIME_CLASS(CKVXPVisualManager2016),
        RUNTIME_CLASS(CKVXPVisualManagerVS2026), RUNTIME_CLASS(CKVXPVisualManager2007),
        RUNTIME_CLASS(CKVXPVisualManager2010)};
    for (const CRuntimeClass* pClass : classes)
    {
        SCOPED_TRACE(pClass->m_lpszClassName);
        CKVXPVisualManager::SetDefaultManager(const_cast<CRuntimeClass*>(pClass));
        CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
        EXPECT_EQ(pManager->GetRuntimeClass(), pClass);
        EXPECT_EQ(CRuntimeClass::FromName(pClass->m_lpszClassName), pClass);
    }
    EXPECT_TRUE(RUNTIME_CLASS(CKVXPVisualManagerVS2026)->IsDerivedFrom(RUNTIME_CLASS(CKVXPVisualManagerVS2012)));
    EXPECT_TRUE(RUNTIME_CLASS(CKVXPVisualManager2010)->IsDerivedFrom(RUNTIME_CLASS(CKVXPVisualManager2003)));
}

TEST_F(VisualManagerTest, ADialogMainWindowGetsOneNoticePerSwitch)
{
    CWinApp app(_T("ThemesTest"));
    CNoticeDialog dlg;
    ASSERT_TRUE(CreateEmptyDialog(dlg));
    app.m_pMainWnd = &dlg;

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2007));
    EXPECT_EQ(dlg.m_nNotices, 1);
    // The old manager is gone by then: the handler's request creates the new one.
    EXPECT_EQ(dlg.m_pClassSeen, RUNTIME_CLASS(CKVXPVisualManager2007));

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2007));
    EXPECT_EQ(dlg.m_nNotices, 2);
    CKVXPVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(dlg.m_nNotices, 3);
    EXPECT_EQ(dlg.m_pClassSeen, RUNTIME_CLASS(CKVXPVisualManager));

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CWnd));
    EXPECT_EQ(dlg.m_nNotices, 3);

    app.m_pMainWnd = nullptr;
    dlg.DestroyWindow();
}

TEST_F(VisualManagerTest, AMainWindowThatIsNoDialogGetsNoNoticeButIsRedrawn)
{
    CWinApp app(_T("ThemesTest"));
    CNoticeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), _T("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200,
        100, nullptr, nullptr));
    wnd.UpdateWindow();
    app.m_pMainWnd = &wnd;
    const int nPaints = wnd.m_nPaints;

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManagerVS2012));
    EXPECT_EQ(wnd.m_nNotices, 0);
    EXPECT_EQ(wnd.m_nPaints, nPaints + 1);

    CNoticeWnd wndHidden;
    ASSERT_TRUE(wndHidden.CreateEx(0, AfxRegisterWndClass(0), _T("Hidden"), WS_OVERLAPPEDWINDOW, 20, 20, 200, 100,
        nullptr, nullptr));
    app.m_pMainWnd = &wndHidden;
    CKVXPVisualManager::RedrawAll(TRUE);
    EXPECT_EQ(wndHidden.m_nPaints, 0);

    app.m_pMainWnd = nullptr;
    wndHidden.DestroyWindow();
    wnd.DestroyWindow();
}

TEST_F(VisualManagerTest, ListedFramesGetOneNoticeAndOneRedrawEvenWhenOneIsTheMainWindow)
{
    CWinApp app(_T("ThemesTest"));
    CNoticeFrame frameMain;
    CNoticeFrame frameOther;
    ASSERT_TRUE(frameMain.Create(nullptr, _T("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 220, 120)));
    ASSERT_TRUE(frameOther.Create(nullptr, _T("Other"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 240, 140)));
    frameMain.UpdateWindow();
    frameOther.UpdateWindow();
    app.m_pMainWnd = &frameMain;
    CKVXPFrameHelper::AddFrame(&frameMain);
    CKVXPFrameHelper::AddFrame(&frameOther);
    CKVXPFrameHelper::AddFrame(&frameOther);
    const int nMainPaints = frameMain.m_nPaints;
    const int nOtherPaints = frameOther.m_nPaints;

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager));
    EXPECT_EQ(frameMain.m_nNotices, 1);
    EXPECT_EQ(frameOther.m_nNotices, 1);
    EXPECT_EQ(frameMain.m_nPaints, nMainPaints + 1);
    EXPECT_EQ(frameOther.m_nPaints, nOtherPaints + 1);

    CKVXPVisualManager::BroadcastChange(FALSE);
    EXPECT_EQ(frameMain.m_nNotices, 2);
    EXPECT_EQ(frameOther.m_nNotices, 2);

    CKVXPFrameHelper::RemoveFrame(&frameOther);
    CKVXPFrameHelper::RemoveFrame(&frameMain);
    EXPECT_TRUE(CKVXPFrameHelper::GetFrameList().IsEmpty());
    app.m_pMainWnd = nullptr;
    frameOther.DestroyWindow();
    frameMain.DestroyWindow();
}

TEST_F(VisualManagerTest, DestroyInstanceKeepsAManagerTheApplicationCreated)
{
    CKVXPVisualManager* pOwn = new CProbeManager;
    EXPECT_EQ(CKVXPVisualManager::GetCurrent(), pOwn);
    EXPECT_FALSE(pOwn->m_bAutoCreated);
    CKVXPVisualManager::DestroyInstance(TRUE);
    EXPECT_EQ(CProbeManager::PeekCurrent(), pOwn);
    EXPECT_EQ(g_nDestroyed, 0);
    delete pOwn;
    EXPECT_EQ(CProbeManager::PeekCurrent(), nullptr);

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CProbeManager));
    CKVXPVisualManager::GetCurrent();
    CKVXPVisualManager::DestroyInstance(TRUE);
    EXPECT_EQ(g_nDestroyed, 2);
    EXPECT_EQ(CProbeManager::PeekCurrent(), nullptr);
}

TEST_F(VisualManagerTest, ATemporaryManagerLeavesTheCurrentOneAlone)
{
    CKVXPVisualManager* pCurrent = CKVXPVisualManager::GetCurrent();
    CKVXPVisualManagerVS2012::Style = CKVXPVisualManagerVS2012::VS2012_Dark;
    {
        CKVXPVisualManager2013 temporary(TRUE);
        EXPECT_EQ(CKVXPVisualManager::GetCurrent(), pCurrent);
        EXPECT_EQ(CKVXPVisualManagerVS2012::Style, CKVXPVisualManagerVS2012::VS2012_Dark);
    }
    EXPECT_EQ(CProbeManager::PeekCurrent(), pCurrent);

    // A non-temporary one of the Office 2013 line turns the family style light.
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2013));
    CKVXPVisualManager::GetCurrent();
    EXPECT_EQ(CKVXPVisualManagerVS2012::Style, CKVXPVisualManagerVS2012::VS2012_Light);
}

TEST_F(VisualManagerTest, Office2016SchemeSetsTheUnderlyingStyles)
{
    struct Case
    {
        int nScheme;
        int nVS2012Style;
        int n2013Style;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}, {3, 1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nScheme);
        CKVXPVisualManager2016::SetStyle(c.nScheme);
        EXPECT_EQ(CKVXPVisualManager2016::Style, c.nScheme);
        EXPECT_EQ(CKVXPVisualManagerVS2012::Style, c.nVS2012Style);
        EXPECT_EQ(CKVXPVisualManager2013::Style, c.n2013Style);
    }
}

TEST_F(VisualManagerTest, FamilySettersRefreshOnlyAManagerOfTheirFamily)
{
    struct Case
    {
        CRuntimeClass* pClass;
        int nRefreshes;
    };
    const Case cases[] = {{RUNTIME_CLASS(CProbeManager), 0}, {RUNTIME_CLASS(CProbeManager2013), 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        CKVXPVisualManager::SetDefaultManager(c.pClass);
        CKVXPVisualManager::GetCurrent();
        g_nRefreshed = 0;
        CKVXPVisualManagerVS2012::SetStyle(CKVXPVisualManagerVS2012::VS2012_Blue);
        CKVXPVisualManager2013::SetStyle(CKVXPVisualManager2013::Office2013_LightGray);
        CKVXPVisualManager2016::SetStyle(CKVXPVisualManager2016::Office2016_Black);
        EXPECT_EQ(g_nRefreshed, c.nRefreshes);
    }
}

TEST_F(VisualManagerTest, VS2026ThemeChoosesTheOffice2016SchemeByItsBaseDarkness)
{
    struct Case
    {
        int nTheme;
        COLORREF clrBase;
        BOOL bDark;
    };
    const Case cases[] = {{0, RGB(238, 238, 238), FALSE}, {1, RGB(28, 28, 28), TRUE}, {2, RGB(69, 35, 114), TRUE},
        {3, RGB(167, 198, 219), FALSE}, {5, RGB(15, 43, 72), TRUE}, {9, RGB(43, 52, 65), TRUE},
        {10, RGB(249, 188, 211), FALSE}, {12, RGB(240, 227, 225), FALSE}, {13, RGB(255, 255, 255), FALSE},
        {14, static_cast<COLORREF>(-1), FALSE}, {-1, static_cast<COLORREF>(-1), FALSE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nTheme);
        CKVXPVisualManagerVS2026::SetTheme(c.nTheme);
        EXPECT_EQ(CKVXPVisualManagerVS2026::Theme, c.nTheme);
        EXPECT_EQ(CKVXPVisualManagerVS2026::GetThemeBaseColor(), c.clrBase);
        EXPECT_EQ(CKVXPVisualManagerVS2026::IsThemeBaseDark(), c.bDark);
        EXPECT_EQ(CKVXPVisualManager2016::Style, c.bDark ? 3 : 2);
        EXPECT_EQ(CKVXPVisualManagerVS2012::Style, c.bDark ? 1 : 0);
        EXPECT_EQ(CKVXPVisualManager2013::Style, c.bDark ? 2 : 0);
    }
}

TEST_F(VisualManagerTest, DarknessTestsFollowTheLuminance)
{
    struct Case
    {
        COLORREF clr;
        int nLuminance;
        BOOL bDark;
        BOOL bLight;
        BOOL bVeryLight;
    };
    const Case cases[] = {{RGB(255, 255, 255), 255, FALSE, TRUE, TRUE}, {RGB(0, 0, 255), 29, TRUE, FALSE, FALSE},
        {RGB(128, 128, 128), 128, TRUE, FALSE, FALSE}, {RGB(142, 142, 142), 142, TRUE, FALSE, FALSE},
        {RGB(143, 143, 143), 143, FALSE, FALSE, FALSE}, {RGB(178, 178, 178), 178, FALSE, FALSE, FALSE},
        {RGB(179, 179, 179), 179, FALSE, TRUE, FALSE}, {RGB(229, 229, 229), 229, FALSE, TRUE, FALSE},
        {RGB(230, 230, 230), 230, FALSE, TRUE, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nLuminance);
        EXPECT_EQ(CKVXPDrawHelper::GetLuminance(c.clr), c.nLuminance);
        EXPECT_EQ(CKVXPDrawHelper::IsDarkColor(c.clr), c.bDark);
        EXPECT_EQ(CKVXPDrawHelper::IsLightColor(c.clr), c.bLight);
        EXPECT_EQ(CKVXPDrawHelper::IsVeryLightColor(c.clr), c.bVeryLight);
    }
}

TEST_F(VisualManagerTest, Office2007StyleIsKeptUntilAnOffice2007ManagerIsCurrent)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2016));
    EXPECT_TRUE(CKVXPVisualManager2007::SetStyle(CKVXPVisualManager2007::Office2007_ObsidianBlack));
    EXPECT_EQ(CKVXPVisualManager2007::Style, CKVXPVisualManager2007::Office2007_ObsidianBlack);
    EXPECT_EQ(CKVXPVisualManager2007::StyleResourceHandle, nullptr);
}

TEST_F(VisualManagerTest, Office2007StyleNeedsItsDocumentWhileAnOffice2007ManagerIsCurrent)
{
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2007));
    CKVXPVisualManager2007::Style = CKVXPVisualManager2007::Office2007_Aqua;

    // No black document exists anywhere.
    EXPECT_FALSE(CKVXPVisualManager2007::SetStyle(CKVXPVisualManager2007::Office2007_ObsidianBlack));
    EXPECT_EQ(CKVXPVisualManager2007::Style, CKVXPVisualManager2007::Office2007_Aqua);
    EXPECT_EQ(CKVXPVisualManager2007::StyleResourceHandle, nullptr);

    // The test program holds a silver one.
    EXPECT_TRUE(CKVXPVisualManager2007::SetStyle(CKVXPVisualManager2007::Office2007_Silver));
    EXPECT_EQ(CKVXPVisualManager2007::Style, CKVXPVisualManager2007::Office2007_Silver);
    EXPECT_EQ(CKVXPVisualManager2007::StyleResourceHandle, AfxGetResourceHandle());
    EXPECT_TRUE(CKVXPVisualManager2007::SetStyle(CKVXPVisualManager2007::Office2007_Silver));

    EXPECT_FALSE(CKVXPVisualManager2007::SetStyle(CKVXPVisualManager2007::Office2007_LunaBlue));
    EXPECT_EQ(CKVXPVisualManager2007::Style, CKVXPVisualManager2007::Office2007_Silver);
    EXPECT_EQ(CKVXPVisualManager2007::StyleResourceHandle, AfxGetResourceHandle());
}

TEST_F(VisualManagerTest, StyleDocumentNames)
{
    struct Case
    {
        int nStyle;
        LPCTSTR lpsz2007;
        LPCTSTR lpsz2010;
    };
    const Case cases[] = {{0, _T("BLUE_IDX_KVX_OFFICE2007_STYLE"), _T("BLUE_IDX_KVX_OFFICE2010_STYLE")},
        {1, _T("BLACK_IDX_KVX_OFFICE2007_STYLE"), _T("SILVER_IDX_KVX_OFFICE2010_STYLE")},
        {2, _T("AQUA_IDX_KVX_OFFICE2007_STYLE"), _T("BLACK_IDX_KVX_OFFICE2010_STYLE")},
        {3, _T("SILVER_IDX_KVX_OFFICE2007_STYLE"), _T("IDX_KVX_OFFICE2010_STYLE")},
        {-1, _T("IDX_KVX_OFFICE2007_STYLE"), _T("IDX_KVX_OFFICE2010_STYLE")}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nStyle);
        EXPECT_EQ(CKVXPVisualManager2007::GetStyleResourceID(c.nStyle), c.lpsz2007);
        EXPECT_EQ(CKVXPVisualManager2010::GetStyleResourceID(c.nStyle), c.lpsz2010);
    }
}

TEST_F(VisualManagerTest, Office2010StyleChecksOnlyAnOffice2010Manager)
{
    // An Office 2007 manager is not of the Office 2010 class: the style is only stored.
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2007));
    EXPECT_TRUE(CKVXPVisualManager2010::SetStyle(CKVXPVisualManager2010::Office2010_Black));
    EXPECT_EQ(CKVXPVisualManager2010::Style, CKVXPVisualManager2010::Office2010_Black);

    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKVXPVisualManager2010));
    // The Office 2007 setter counts an Office 2010 manager as one of its own.
    EXPECT_FALSE(CKVXPVisualManager2007::SetStyle(CKVXPVisualManager2007::Office2007_ObsidianBlack));
    EXPECT_FALSE(CKVXPVisualManager2010::SetStyle(CKVXPVisualManager2010::Office2010_Silver));
    EXPECT_EQ(CKVXPVisualManager2010::Style, CKVXPVisualManager2010::Office2010_Black);

    EXPECT_TRUE(CKVXPVisualManager2010::SetStyle(CKVXPVisualManager2010::Office2010_Blue));
    EXPECT_EQ(CKVXPVisualManager2010::Style, CKVXPVisualManager2010::Office2010_Blue);
    EXPECT_EQ(CKVXPVisualManager2007::StyleResourceHandle, AfxGetResourceHandle());
}

namespace
{
// Sets the display state the managers classify and puts the real one back afterwards.
class CDisplayState
{
public:
    CDisplayState(int nBitsPerPixel, BOOL bBlack, BOOL bWhite)
        : m_pData(GetGlobalData()), m_nBits(m_pData->m_nBitsPerPixel), m_bBlack(m_pData->m_bBlackHighContrast),
          m_bWhite(m_pData->m_bWhiteHighContrast), m_bShadows(m_pData->m_bShadowsAllowed),
          m_bRemote(m_pData->m_bRemoteSession)
    {
        m_pData->m_nBitsPerPixel = nBitsPerPixel;
        m_pData->m_bBlackHighContrast = bBlack;
        m_pData->m_bWhiteHighContrast = bWhite;
    }
    ~CDisplayState()
    {
        m_pData->m_nBitsPerPixel = m_nBits;
        m_pData->m_bBlackHighContrast = m_bBlack;
        m_pData->m_bWhiteHighContrast = m_bWhite;
        m_pData->m_bShadowsAllowed = m_bShadows;
        m_pData->m_bRemoteSession = m_bRemote;
    }
    CDisplayState(const CDisplayState&) = delete;
    CDisplayState& operator=(const CDisplayState&) = delete;

private:
    CKVXPGlobalData* m_pData;
    int m_nBits;
    BOOL m_bBlack;
    BOOL m_bWhite;
    BOOL m_bShadows;
    BOOL m_bRemote;
};

// A look that sets its own toolbar borders before the base rebuilds, and can be told to fail releasing.
class CBorderLook : public CKVXPVisualManager
{
public:
    CBorderLook() : CKVXPVisualManager(TRUE) {}
    BOOL m_bThrowOnRelease = FALSE;
    BOOL m_bOwnerDrawnCaption = FALSE;
    BOOL m_bLook2000Supported = TRUE;

    void RefreshSystemColors() override
    {
        m_clrToolbarBorderLight = RGB(1, 2, 3);
        m_clrToolbarBorderDark = RGB(4, 5, 6);
        CKVXPVisualManager::RefreshSystemColors();
    }
    void ReleaseImages() override
    {
        if (m_bThrowOnRelease)
            throw 1;
        CKVXPVisualManager::ReleaseImages();
    }
    BOOL IsOwnerDrawnCaption() override { return m_bOwnerDrawnCaption; }
    BOOL IsLook2000Supported() override { return m_bLook2000Supported; }
};

// Counts colour changes, change notices and paints.
class CBroadcastWnd : public CWnd
{
public:
    int m_nSysColorChanges = 0;
    int m_nNotices = 0;
    int m_nPaints = 0;

    BOOL CreateTop(LPCTSTR lpszName, DWORD dwStyle)
    {
        return CreateEx(0, AfxRegisterWndClass(0), lpszName, dwStyle, 20, 20, 200, 100, nullptr, nullptr);
    }
    BOOL CreateChild(CWnd* pParent, UINT nID)
    {
        return Create(AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 40), pParent, nID);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KVXM_CHANGEVISUALMANAGER)
            ++m_nNotices;
        else if (message == WM_SYSCOLORCHANGE)
            ++m_nSysColorChanges;
        else if (message == WM_PAINT)
            ++m_nPaints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

int CountZoomImages(const CKVXPVisualManager& manager)
{
    return static_cast<int>(manager.m_mapZoomImages.GetCount());
}

void FillCachedImages(CKVXPVisualManager& manager)
{
    manager.m_mapZoomImages.SetAt(96, new CKVXPImageStrip);
    manager.m_mapZoomImages.SetAt(144, new CKVXPImageStrip);
    manager.m_pSwitchOnImage = new CKVXPImageStrip;
    manager.m_pSwitchOffImage = new CKVXPImageStrip;
    manager.m_pBadgeImages = new CKVXPImageStrip;
    manager.m_pBadgeImagesColored = new CKVXPImageStrip;
    manager.m_pScrollArrows = new CKVXPImageStrip;
    manager.m_pScrollArrowsInverted = new CKVXPImageStrip;
    manager.m_clrSwitchOn = RGB(0, 128, 0);
    manager.m_clrSwitchOff = RGB(128, 0, 0);
}

// The pixels of an image list's bitmap, top-down, as 32-bit values.
std::vector<DWORD> ReadImageListPixels(const CImageList& images, CSize& size)
{
    IMAGEINFO info = {};
    if (!images.GetImageInfo(0, &info))
        return {};
    BITMAP bm = {};
    ::GetObject(info.hbmImage, sizeof(bm), &bm);
    size = CSize(bm.bmWidth, bm.bmHeight);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = -bm.bmHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC hdc = ::GetDC(nullptr);
    ::GetDIBits(hdc, info.hbmImage, 0, bm.bmHeight, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    return pixels;
}
}  // namespace

TEST_F(VisualManagerTest, ANewManagerTakesItsColoursFromTheGlobalData)
{
    CKVXPGlobalData* pData = GetGlobalData();
    CKVXPVisualManager manager(TRUE);
    EXPECT_EQ(manager.m_clrSelectionFocused, pData->m_clrHilite);
    EXPECT_EQ(manager.m_clrSelectionTextFocused, pData->m_clrTextHilite);
    EXPECT_EQ(manager.m_clrGridRowHeader, pData->m_clrHilite);
    EXPECT_EQ(manager.m_clrSliderTick, pData->m_clrBarShadow);
    EXPECT_EQ(manager.m_clrSliderSelection, pData->m_clrBarText);
    ASSERT_NE(manager.m_brButtonsArea.GetSafeHandle(), nullptr);
    LOGBRUSH lb = {};
    ASSERT_NE(manager.m_brButtonsArea.GetLogBrush(&lb), 0);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, pData->m_clrBarShadow);
    EXPECT_EQ(manager.m_clrSwitchOn, 0xFF000000u);
    EXPECT_EQ(manager.m_clrToolbarBorderLight, static_cast<COLORREF>(-1));
    EXPECT_EQ(manager.m_nEditGlyphsResId, 17319u);
}

TEST_F(VisualManagerTest, UnfocusedSelectionIsLighterOnlyOutsideLowColourAndHighContrast)
{
    struct Case
    {
        int nBits;
        BOOL bBlack;
        BOOL bWhite;
        BOOL bSameAsFocused;
    };
    const Case cases[] = {{8, FALSE, FALSE, TRUE}, {4, FALSE, FALSE, TRUE}, {32, TRUE, FALSE, TRUE},
                          {32, FALSE, TRUE, TRUE}, {32, FALSE, FALSE, FALSE}};
    CKVXPGlobalData* pData = GetGlobalData();
    const COLORREF clrOldHilite = pData->m_clrHilite;
    const COLORREF clrOldText = pData->m_clrTextHilite;
    pData->m_clrHilite = RGB(0, 90, 180);
    pData->m_clrTextHilite = RGB(100, 200, 240);
    for (const Case& c : cases)
    {
        CDisplayState display(c.nBits, c.bBlack, c.bWhite);
        CKVXPVisualManager manager(TRUE);
        SCOPED_TRACE(testing::Message() << c.nBits << " bits, black " << c.bBlack << ", white " << c.bWhite);
        EXPECT_EQ(manager.m_clrSelectionFocused, RGB(0, 90, 180));
        EXPECT_EQ(manager.m_clrSelectionTextFocused, RGB(100, 200, 240));
        if (c.bSameAsFocused)
        {
            EXPECT_EQ(manager.m_clrSelectionUnfocused, manager.m_clrSelectionFocused);
            EXPECT_EQ(manager.m_clrSelectionTextUnfocused, manager.m_clrSelectionTextFocused);
        }
        else
        {
            EXPECT_GT(CKVXPDrawHelper::GetLuminance(manager.m_clrSelectionUnfocused),
                      CKVXPDrawHelper::GetLuminance(manager.m_clrSelectionFocused));
            EXPECT_EQ(manager.m_clrSelectionTextUnfocused, RGB(110, 220, 255));
        }
    }
    pData->m_clrHilite = clrOldHilite;
    pData->m_clrTextHilite = clrOldText;
}

TEST_F(VisualManagerTest, PlannerColoursFollowTheWindows10HighContrastMode)
{
    CKVXPGlobalData* pData = GetGlobalData();
    {
        CDisplayState display(32, FALSE, FALSE);
        CKVXPVisualManager manager(TRUE);
        EXPECT_FALSE(CKVXPVisualManager::IsHighContrastWin10());
        EXPECT_EQ(manager.m_clrPlannerBack, RGB(255, 255, 0));
        EXPECT_EQ(manager.m_clrPlannerSelection, RGB(128, 128, 128));
    }
    {
        CDisplayState display(32, TRUE, FALSE);
        CKVXPVisualManager manager(TRUE);
        EXPECT_EQ(CKVXPVisualManager::IsHighContrastWin10(), pData->m_bIsWin10OrLater);
        if (pData->m_bIsWin10OrLater)
        {
            EXPECT_EQ(manager.m_clrPlannerBack, pData->m_clrWindow);
            EXPECT_EQ(manager.m_clrPlannerSelection, pData->m_clrWindowFrame);
        }
    }
    {
        CDisplayState display(8, TRUE, FALSE);
        EXPECT_FALSE(CKVXPVisualManager::IsHighContrastWin10());
    }
}

TEST_F(VisualManagerTest, TheBaseRefreshResetsTheToolbarBordersALookSetBefore)
{
    CBorderLook look;
    look.m_pSwitchOnImage = new CKVXPImageStrip;
    look.m_clrSwitchOn = RGB(0, 128, 0);
    look.m_mapActiveStates.SetAt(::GetDesktopWindow(), TRUE);
    look.m_fontCaption.CreateStockObject(DEFAULT_GUI_FONT);
    look.RefreshSystemColors();
    EXPECT_EQ(look.m_clrToolbarBorderLight, static_cast<COLORREF>(-1));
    EXPECT_EQ(look.m_clrToolbarBorderDark, static_cast<COLORREF>(-1));
    EXPECT_EQ(look.m_pSwitchOnImage, nullptr);
    EXPECT_EQ(look.m_clrSwitchOn, 0xFF000000u);
    EXPECT_EQ(look.m_mapActiveStates.GetCount(), 0);
    EXPECT_EQ(look.m_fontCaption.GetSafeHandle(), nullptr);
}

TEST_F(VisualManagerTest, TheActiveStatesSurviveARefreshOnlyWhileKept)
{
    CKVXPVisualManager manager(TRUE);
    manager.m_mapActiveStates.SetAt(::GetDesktopWindow(), TRUE);
    manager.m_bKeepActiveStateMap = TRUE;
    manager.RefreshSystemColors();
    EXPECT_EQ(manager.m_mapActiveStates.GetCount(), 1);
    manager.m_bKeepActiveStateMap = FALSE;
    manager.RefreshSystemColors();
    EXPECT_EQ(manager.m_mapActiveStates.GetCount(), 0);
}

TEST_F(VisualManagerTest, ResetResourcesKeepsTheZoomImagesAndRefreshDiscardsThem)
{
    CKVXPVisualManager manager(TRUE);
    FillCachedImages(manager);
    manager.ResetResources();
    EXPECT_EQ(CountZoomImages(manager), 2);
    EXPECT_FALSE(manager.m_bKeepZoomImages);
    for (CKVXPImageStrip* pStrip : {manager.m_pSwitchOnImage, manager.m_pSwitchOffImage, manager.m_pBadgeImages,
                                    manager.m_pBadgeImagesColored, manager.m_pScrollArrows,
                                    manager.m_pScrollArrowsInverted})
        EXPECT_EQ(pStrip, nullptr);
    EXPECT_EQ(manager.m_clrSwitchOn, 0xFF000000u);
    EXPECT_EQ(manager.m_clrSwitchOff, 0xFF000000u);

    manager.RefreshSystemColors();
    EXPECT_EQ(CountZoomImages(manager), 0);

    // Released directly, the zoom images go too; the destructor frees whatever is still cached.
    FillCachedImages(manager);
    manager.ReleaseImages();
    EXPECT_EQ(CountZoomImages(manager), 0);
    FillCachedImages(manager);
}

TEST_F(VisualManagerTest, ResetResourcesRestoresTheZoomFlagWhenReleasingThrows)
{
    CBorderLook look;
    look.m_bThrowOnRelease = TRUE;
    EXPECT_THROW(look.ResetResources(), int);
    EXPECT_FALSE(look.m_bKeepZoomImages);
}

TEST_F(VisualManagerTest, DarkThemeImagesByCategoryAndContrastScheme)
{
    struct Case
    {
        BOOL bBlack;
        BOOL bWhite;
        int nCategory;
        BOOL bExpected;
    };
    const Case cases[] = {
        {FALSE, FALSE, 0, FALSE}, {FALSE, FALSE, 1, FALSE}, {FALSE, FALSE, 8, FALSE}, {FALSE, FALSE, 16, TRUE},
        {TRUE, FALSE, 0, FALSE},  {TRUE, FALSE, 1, TRUE},   {TRUE, FALSE, 16, TRUE},  {FALSE, TRUE, 1, FALSE},
        {FALSE, TRUE, 16, FALSE},
    };
    CKVXPVisualManager manager(TRUE);
    for (const Case& c : cases)
    {
        CDisplayState display(32, c.bBlack, c.bWhite);
        EXPECT_EQ(manager.UsesDarkThemeImages(c.nCategory), c.bExpected)
            << "black " << c.bBlack << ", white " << c.bWhite << ", category " << c.nCategory;
    }
}

TEST_F(VisualManagerTest, FrameShadowWindowsNeedAnOwnerDrawnCaption)
{
    struct Case
    {
        BOOL bOwnerDrawn;
        BOOL bOption;
        BOOL bRemote;
        BOOL bHighContrast;
        BOOL bExpected;
    };
    const Case cases[] = {{FALSE, TRUE, FALSE, FALSE, FALSE}, {TRUE, TRUE, FALSE, FALSE, TRUE},
                          {TRUE, FALSE, FALSE, FALSE, FALSE}, {TRUE, TRUE, TRUE, FALSE, FALSE},
                          {TRUE, TRUE, FALSE, TRUE, FALSE}};
    CKVXPGlobalData* pData = GetGlobalData();
    for (const Case& c : cases)
    {
        CDisplayState display(32, c.bHighContrast, FALSE);
        pData->m_bShadowsAllowed = c.bOption;
        pData->m_bRemoteSession = c.bRemote;
        CBorderLook look;
        look.m_bOwnerDrawnCaption = c.bOwnerDrawn;
        EXPECT_EQ(look.UsesFrameShadowWindows(), c.bExpected)
            << "owner-drawn " << c.bOwnerDrawn << ", option " << c.bOption << ", remote " << c.bRemote
            << ", high contrast " << c.bHighContrast;
    }
}

TEST_F(VisualManagerTest, FillCheckBoxImageListRefusesWithoutStatesOrList)
{
    CKVXPVisualManager manager(TRUE);
    CArray<int, int> arStates;
    arStates.Add(1);
    EXPECT_FALSE(manager.FillCheckBoxImageList(nullptr, 0xFF000000, arStates, FALSE));
    CImageList unmade;
    EXPECT_FALSE(manager.FillCheckBoxImageList(&unmade, 0xFF000000, arStates, FALSE));

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 0, 4));
    images.SetImageCount(2);
    arStates.RemoveAll();
    EXPECT_FALSE(manager.FillCheckBoxImageList(&images, 0xFF000000, arStates, FALSE));
    EXPECT_EQ(images.GetImageCount(), 2);
}

TEST_F(VisualManagerTest, FillCheckBoxImageListDrawsOneOpaqueCellPerState)
{
    CKVXPVisualManager* pManager = CKVXPVisualManager::GetCurrent();
    CImageList images;
    ASSERT_TRUE(images.Create(20, 16, ILC_COLOR32, 0, 4));
    images.SetImageCount(5);
    CArray<int, int> arStates;
    for (int nState : {0, 1, 2})
        arStates.Add(nState);

    const COLORREF clrBack = RGB(10, 20, 30);
    ASSERT_TRUE(pManager->FillCheckBoxImageList(&images, clrBack, arStates, FALSE));
    EXPECT_FALSE(pManager->m_bOwnCheckDrawing);
    EXPECT_EQ(images.GetImageCount(), 3);

    CSize size;
    const std::vector<DWORD> pixels = ReadImageListPixels(images, size);
    ASSERT_GE(size.cx, 60);
    ASSERT_GE(size.cy, 16);
    auto cell = [&](int nCell) {
        std::vector<DWORD> cellPixels;
        for (int y = 0; y < 16; y++)
        {
            const auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * size.cx + nCell * 20;
            cellPixels.insert(cellPixels.end(), row, row + 20);
        }
        return cellPixels;
    };
    int nBackground = 0;
    for (int y = 0; y < 16; y++)
    {
        for (int x = 0; x < 60; x++)
        {
            const DWORD dw = pixels[static_cast<size_t>(y) * size.cx + x];
            EXPECT_EQ(dw >> 24, 0xFFu) << x << "," << y;
            if ((dw & 0xFFFFFF) == 0x0A141E)
                ++nBackground;
        }
    }
    // The cells show the background around the box, and the mixed state its own mark.
    EXPECT_GT(nBackground, 0);
    EXPECT_NE(cell(0), cell(2));
}

TEST_F(VisualManagerTest, SetLook2000RedrawsOnlyOnAChange)
{
    CWinApp app(_T("ThemesTest"));
    CBroadcastWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(_T("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    wnd.UpdateWindow();
    app.m_pMainWnd = &wnd;

    CBorderLook look;
    int nPaints = wnd.m_nPaints;
    look.SetLook2000(TRUE);
    EXPECT_TRUE(look.m_bLook2000);
    EXPECT_GT(wnd.m_nPaints, nPaints);
    nPaints = wnd.m_nPaints;
    look.SetLook2000(2);
    EXPECT_EQ(wnd.m_nPaints, nPaints);
    look.SetLook2000(FALSE);
    EXPECT_FALSE(look.m_bLook2000);
    EXPECT_GT(wnd.m_nPaints, nPaints);

    // A look without the option reports it on, whatever was asked, and redraws nothing.
    look.m_bLook2000Supported = FALSE;
    nPaints = wnd.m_nPaints;
    look.SetLook2000(FALSE);
    EXPECT_TRUE(look.m_bLook2000);
    EXPECT_EQ(wnd.m_nPaints, nPaints);

    app.m_pMainWnd = nullptr;
    wnd.DestroyWindow();
}

TEST_F(VisualManagerTest, BroadcastChangeTellsTheMainWindowTreeAndRedrawsItsChildren)
{
    CWinApp app(_T("ThemesTest"));
    CBroadcastWnd wnd;
    CBroadcastWnd child;
    CBroadcastWnd grandChild;
    ASSERT_TRUE(wnd.CreateTop(_T("Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ASSERT_TRUE(child.CreateChild(&wnd, 1));
    ASSERT_TRUE(grandChild.CreateChild(&child, 2));
    wnd.UpdateWindow();
    app.m_pMainWnd = &wnd;
    const int nChildPaints = grandChild.m_nPaints;

    CKVXPVisualManager::BroadcastChange(TRUE);
    EXPECT_EQ(wnd.m_nSysColorChanges, 1);
    EXPECT_EQ(wnd.m_nNotices, 1);
    EXPECT_EQ(child.m_nSysColorChanges, 1);
    EXPECT_EQ(grandChild.m_nSysColorChanges, 1);
    EXPECT_EQ(child.m_nNotices, 0);
    EXPECT_GT(grandChild.m_nPaints, nChildPaints);

    CKVXPVisualManager::BroadcastChange(FALSE);
    EXPECT_EQ(wnd.m_nSysColorChanges, 1);
    EXPECT_EQ(grandChild.m_nSysColorChanges, 1);
    EXPECT_EQ(wnd.m_nNotices, 2);

    // A window without a permanent object is not told.
    app.m_pMainWnd = nullptr;
    CKVXPVisualManager::BroadcastChange(TRUE);
    EXPECT_EQ(wnd.m_nNotices, 2);

    wnd.DestroyWindow();
}
