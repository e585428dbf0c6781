#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "themes/DrawHelper.h"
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

class CNoticeWnd : public CWnd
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
        return CWnd::WindowProc(message, wParam, lParam);
    }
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
