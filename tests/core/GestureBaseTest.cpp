#include "core/GestureBase.h"

#include "mfc/mfc.h"

#include <gtest/gtest.h>

namespace
{
constexpr DWORD kAllPan = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                          GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;

struct PanCase
{
    BOOL bEnable;
    DWORD dwOptions;
    DWORD dwWant;
    DWORD dwBlock;
};

// Counts the handler calls a decoded gesture would make.
class CCountingGestures : public CKVXPGestureBase
{
public:
    BOOL HandlePanGesture(const CPoint&, const CPoint&, CSize&) override
    {
        ++m_nHandled;
        return TRUE;
    }
    int m_nHandled = 0;
};
} // namespace

TEST(GestureConfigTest, NewConfigurationWantsVerticalPanAndBlocksRotation)
{
    CKVXPGestureConfig config;
    ASSERT_EQ(config.GetCount(), 5);
    const struct
    {
        DWORD dwID, dwWant, dwBlock;
    } expected[] = {
        {GID_ZOOM, GC_ZOOM, 0},
        {GID_PAN, 26, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY},
        {GID_ROTATE, 0, GC_ROTATE},
        {GID_TWOFINGERTAP, GC_TWOFINGERTAP, 0},
        {GID_PRESSANDTAP, GC_PRESSANDTAP, 0},
    };
    for (int i = 0; i < 5; ++i)
    {
        const GESTURECONFIG& entry = config.GetEntries()[i];
        EXPECT_EQ(entry.dwID, expected[i].dwID) << i;
        EXPECT_EQ(entry.dwWant, expected[i].dwWant) << i;
        EXPECT_EQ(entry.dwBlock, expected[i].dwBlock) << i;
    }
}

TEST(GestureConfigTest, PanOptions)
{
    const PanCase cases[] = {
        {TRUE, GC_PAN, kAllPan, 0},
        {TRUE, 31, kAllPan, 0},
        {TRUE, 0, 0, kAllPan},
        {FALSE, 31, 0, kAllPan},
        {TRUE, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA, 28,
         GC_PAN_WITH_SINGLE_FINGER_VERTICALLY},
    };
    for (const PanCase& c : cases)
    {
        CKVXPGestureConfig config;
        EXPECT_TRUE(config.EnablePan(c.bEnable, c.dwOptions));
        const GESTURECONFIG* pPan = config.Find(GID_PAN);
        ASSERT_NE(pPan, nullptr);
        EXPECT_EQ(pPan->dwWant, c.dwWant) << c.bEnable << " " << c.dwOptions;
        EXPECT_EQ(pPan->dwBlock, c.dwBlock) << c.bEnable << " " << c.dwOptions;
    }
}

TEST(GestureConfigTest, ModifyRefusesUnknownIdsAndCancelsABitGivenBothWays)
{
    CKVXPGestureConfig config;
    EXPECT_FALSE(config.Modify(GID_BEGIN, 1, 0));
    EXPECT_FALSE(config.Modify(8, 1, 0));
    EXPECT_TRUE(config.Modify(GID_ZOOM, GC_ZOOM, GC_ZOOM));
    EXPECT_EQ(config.Find(GID_ZOOM)->dwWant, 0u);
    EXPECT_EQ(config.Find(GID_ZOOM)->dwBlock, 0u);
    EXPECT_TRUE(config.EnableRotate(TRUE));
    EXPECT_EQ(config.Find(GID_ROTATE)->dwWant, static_cast<DWORD>(GC_ROTATE));
    EXPECT_EQ(config.Find(GID_ROTATE)->dwBlock, 0u);
}

TEST(GestureSupportTest, ConfiguredWindowsAreMarkedAndBadHandlesPassOn)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"gestures", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CKVXPGestureSupport& support = CKVXPGestureSupport::Get();
    CKVXPGestureConfig config;
    if (support.SetGestureConfig(wnd.GetSafeHwnd(), &config, TRUE))
    {
        EXPECT_TRUE(CKVXPGestureSupport::IsLegacyWindow(wnd.GetSafeHwnd()));
        ASSERT_TRUE(support.SetGestureConfig(wnd.GetSafeHwnd(), &config, FALSE));
    }
    EXPECT_FALSE(CKVXPGestureSupport::IsLegacyWindow(wnd.GetSafeHwnd()));

    // A handle the system does not know: nothing is decoded and the message goes on to default processing.
    CCountingGestures gestures;
    EXPECT_TRUE(gestures.ProcessGestureEvent(&wnd, 0, 0x1234));
    EXPECT_EQ(gestures.m_nHandled, 0);

    // A legacy window is never decoded.
    ::SetPropW(wnd.GetSafeHwnd(), L"KVQZGestureLegacy", reinterpret_cast<HANDLE>(1));
    EXPECT_TRUE(gestures.ProcessGestureEvent(&wnd, 0, 0x1234));
    ::RemovePropW(wnd.GetSafeHwnd(), L"KVQZGestureLegacy");
    wnd.DestroyWindow();
}
