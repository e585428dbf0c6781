#include "core/GestureBase.h"

#include "mfc/mfc.h"

#include "core/Wnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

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

namespace
{
// The system's side of gestures, faked: each handle stands for one prepared GESTUREINFO, and every close is
// counted per handle. Installed for the life of the object, the bound functions restored afterwards.
class CFakeGestureSystem
{
public:
    CFakeGestureSystem() : m_saved(CKVXPGestureSupport::Get().GetFunctions())
    {
        s_pCurrent = this;
        CKVXPGestureSupport::CFunctions functions;
        functions.pfnGetGestureInfo = &GetInfo;
        functions.pfnCloseGestureInfoHandle = &Close;
        CKVXPGestureSupport::Get().SetFunctions(functions);
    }
    ~CFakeGestureSystem()
    {
        CKVXPGestureSupport::Get().SetFunctions(m_saved);
        s_pCurrent = nullptr;
    }
    CFakeGestureSystem(const CFakeGestureSystem&) = delete;
    CFakeGestureSystem& operator=(const CFakeGestureSystem&) = delete;

    // A new handle for a message with these contents.
    LPARAM Prepare(DWORD dwID, ULONGLONG ullArguments, DWORD dwFlags = 0)
    {
        GESTUREINFO info = {};
        info.cbSize = sizeof(info);
        info.dwID = dwID;
        info.ullArguments = ullArguments;
        info.dwFlags = dwFlags;
        const auto nHandle = static_cast<LPARAM>(0x5000 + m_infos.size());
        m_infos[nHandle] = info;
        return nHandle;
    }
    int Closes(LPARAM nHandle) const
    {
        const auto it = m_closes.find(nHandle);
        return it == m_closes.end() ? 0 : it->second;
    }

private:
    static BOOL WINAPI GetInfo(HGESTUREINFO hInfo, PGESTUREINFO pInfo)
    {
        const auto it = s_pCurrent->m_infos.find(reinterpret_cast<LPARAM>(hInfo));
        if (it == s_pCurrent->m_infos.end())
            return FALSE;
        *pInfo = it->second;
        return TRUE;
    }
    static BOOL WINAPI Close(HGESTUREINFO hInfo)
    {
        ++s_pCurrent->m_closes[reinterpret_cast<LPARAM>(hInfo)];
        return TRUE;
    }

    static CFakeGestureSystem* s_pCurrent;
    CKVXPGestureSupport::CFunctions m_saved;
    std::map<LPARAM, GESTUREINFO> m_infos;
    std::map<LPARAM, int> m_closes;
};
CFakeGestureSystem* CFakeGestureSystem::s_pCurrent = nullptr;

// A library window that handles pans and records the rotations it is given.
class CGestureWnd : public CKVXPWnd
{
public:
    BOOL HandlePanGesture(const CPoint&, const CPoint&, CSize&) override { return TRUE; }
    BOOL HandleRotateGesture(const CPoint&, double dAngle) override
    {
        m_angles.push_back(dAngle);
        return TRUE;
    }
    std::vector<double> m_angles;
};

class GestureDecoding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"gestures", WS_POPUP, CRect(0, 0, 80, 80), nullptr,
                                   0));
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    LRESULT Send(LPARAM nHandle) { return m_wnd.SendMessage(WM_GESTURE, 0, nHandle); }

    CFakeGestureSystem m_system;
    CGestureWnd m_wnd;
};
} // namespace

// A handle is closed by whoever ends its message: the part when it handled the gesture, default processing when the
// message is passed on. Never both.
TEST_F(GestureDecoding, EachHandleIsClosedAtMostOnce)
{
    const struct
    {
        DWORD dwID;
        LRESULT lAnswer;
        int nCloses;
    } cases[] = {
        {GID_BEGIN, -1, 0},
        {GID_PAN, 0, 1},
        {GID_TWOFINGERTAP, -1, 0},
        {GID_END, -1, 0},
    };
    for (const auto& c : cases)
    {
        const LPARAM nHandle = m_system.Prepare(c.dwID, 0);
        const LRESULT lAnswer = Send(nHandle);
        if (c.lAnswer == 0)
        {
            EXPECT_EQ(lAnswer, 0) << c.dwID;
        }
        EXPECT_EQ(m_system.Closes(nHandle), c.nCloses) << c.dwID;
    }

    // Direct calls tell "passed on" (TRUE) from "handled" (FALSE).
    const LPARAM nBegin = m_system.Prepare(GID_BEGIN, 0);
    EXPECT_TRUE(m_wnd.ProcessGestureEvent(&m_wnd, 0, nBegin));
    EXPECT_EQ(m_system.Closes(nBegin), 0);
    const LPARAM nPan = m_system.Prepare(GID_PAN, 0);
    EXPECT_FALSE(m_wnd.ProcessGestureEvent(&m_wnd, 0, nPan));
    EXPECT_EQ(m_system.Closes(nPan), 1);
}

// The angle is the signed step of the 16-bit argument, 4 pi over its range: small turns stay small either way.
TEST_F(GestureDecoding, RotationStepsAreSignedAndSmall)
{
    constexpr double kStep = 4 * 3.14159265358979 / 65535;
    // The first message of a rotation only sets the base.
    Send(m_system.Prepare(GID_ROTATE, 1000, GF_BEGIN));
    EXPECT_TRUE(m_wnd.m_angles.empty());
    Send(m_system.Prepare(GID_ROTATE, 999));
    Send(m_system.Prepare(GID_ROTATE, 1001));
    Send(m_system.Prepare(GID_ROTATE, 0xFFFF));
    Send(m_system.Prepare(GID_ROTATE, 0));
    ASSERT_EQ(m_wnd.m_angles.size(), 4u);
    const double expected[] = {kStep, -2 * kStep, 1002 * kStep, -kStep};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(m_wnd.m_angles[i], expected[i], 1e-7) << i;
    EXPECT_NEAR(m_wnd.m_angles[0], 1.9e-4, 0.05e-4);
}
