// The date/time control: its parts and options, the value and its range, the text it reports, the layout, and
// editing by digits, letters, arrows and the check box, each change reported to the parent as WM_COMMAND.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Utilities.h"
#include "docking/BaseControlBar.h"
#include "tests/TestSupport.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/DateTimeCtrl.h"

namespace
{
constexpr UINT kDateTimeId = 5123;

// A parent window that counts the control's WM_COMMAND notifications.
class CDateTimeHost : public CWnd
{
public:
    BOOL CreateHost()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"Date/time host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(0, 0, 700, 300), nullptr, 0);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kDateTimeId && HIWORD(wParam) == BN_CLICKED && lParam != 0)
            m_nCommands++;
        return CWnd::OnCommand(wParam, lParam);
    }

    int m_nCommands = 0;
};

COleDateTime At(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
}

class DateTimeCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_host.CreateHost()); }
    void TearDown() override
    {
        if (m_ctrl.GetSafeHwnd() != nullptr)
            m_ctrl.DestroyWindow();
        m_host.DestroyWindow();
    }

    // A control with day-month-year order, a 24-hour clock and seconds, unless the test sets other options first.
    void CreateControl(DWORD dwExStyle = 0)
    {
        if (m_bPinOptions)
        {
            m_ctrl.m_nDateOrder = 1;
            m_ctrl.m_nMonthFormat = 2;
            m_ctrl.SetState(CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::kSeconds,
                            CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::k24HourByLocale |
                                CKVXPDateTimeCtrl::kSeconds);
        }
        ASSERT_TRUE(m_ctrl.CreateEx(dwExStyle, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                    CRect(10, 10, 300, 40), &m_host, kDateTimeId));
        PumpPendingMessages();
    }

    int IndexOfKind(int nKind) const
    {
        for (int i = 0; i < m_ctrl.GetPartCount(); i++)
        {
            if (m_ctrl.GetPartKind(i) == nKind)
                return i;
        }
        return -1;
    }

    // Makes the part of that kind current by clicking it.
    void ClickPart(int nKind)
    {
        const int nIndex = IndexOfKind(nKind);
        ASSERT_GE(nIndex, 0);
        const CPoint pt = CRect(m_ctrl.GetPartRect(nIndex)).CenterPoint();
        m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        ASSERT_EQ(nKind, m_ctrl.GetCurrentPartKind());
    }

    void PressKey(UINT nKey) { m_ctrl.SendMessage(WM_KEYDOWN, nKey, 1); }

    void TypeKeys(const char* pszKeys)
    {
        for (const char* p = pszKeys; *p != '\0'; p++)
            PressKey(static_cast<UINT>(*p));
    }

    CDateTimeHost m_host;
    CKVXPDateTimeCtrl m_ctrl;
    BOOL m_bPinOptions = TRUE;
};

TEST_F(DateTimeCtrlTest, TwelveHourYearFirstWithSecondsMakesEightParts)
{
    m_bPinOptions = FALSE;
    m_ctrl.m_nDateOrder = 2;
    m_ctrl.SetState(CKVXPDateTimeCtrl::kSeconds,
                    CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::k24HourByLocale | CKVXPDateTimeCtrl::kSeconds);
    CreateControl();
    const std::vector<int> expected = {CKVXPDateTimeCtrl::kPartCheckBox, CKVXPDateTimeCtrl::kPartYear,
                                       CKVXPDateTimeCtrl::kPartMonth,    CKVXPDateTimeCtrl::kPartDay,
                                       CKVXPDateTimeCtrl::kPartHour,     CKVXPDateTimeCtrl::kPartMinute,
                                       CKVXPDateTimeCtrl::kPartSecond,   CKVXPDateTimeCtrl::kPartAmPm};
    ASSERT_EQ(static_cast<int>(expected.size()), m_ctrl.GetPartCount());
    for (int i = 0; i < m_ctrl.GetPartCount(); i++)
        EXPECT_EQ(expected[i], m_ctrl.GetPartKind(i)) << "part " << i;
}

TEST_F(DateTimeCtrlTest, OptionsWordRoundTripsAndAlwaysShowsDateOrTime)
{
    m_ctrl.SetState(CKVXPDateTimeCtrl::kDropDownList, 0x3FF);
    const WORD wState = m_ctrl.GetState();
    EXPECT_TRUE(wState & CKVXPDateTimeCtrl::kDropDownList);
    EXPECT_TRUE(wState & CKVXPDateTimeCtrl::kDropDown) << "the list needs the drop-down button";
    EXPECT_EQ(CKVXPDateTimeCtrl::kDate | CKVXPDateTimeCtrl::kTime,
              wState & (CKVXPDateTimeCtrl::kDate | CKVXPDateTimeCtrl::kTime));
    EXPECT_FALSE(wState & CKVXPDateTimeCtrl::kSpin);

    m_ctrl.SetState(CKVXPDateTimeCtrl::kTime, CKVXPDateTimeCtrl::kDate | CKVXPDateTimeCtrl::kTime);
    EXPECT_EQ(CKVXPDateTimeCtrl::kTime, m_ctrl.GetState() & (CKVXPDateTimeCtrl::kDate | CKVXPDateTimeCtrl::kTime));
}

TEST_F(DateTimeCtrlTest, NullDateUnchecksAndDisablesTheSpin)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30));
    ASSERT_TRUE(m_ctrl.GetSpinButton().IsWindowEnabled());
    m_ctrl.SetDate(GetUtilities()->GetNullDate());
    EXPECT_FALSE(m_ctrl.IsChecked());
    EXPECT_FALSE(m_ctrl.GetState() & CKVXPDateTimeCtrl::kChecked);
    EXPECT_FALSE(m_ctrl.GetSpinButton().IsWindowEnabled());
    EXPECT_EQ(0.0, m_ctrl.GetDate());
    EXPECT_EQ(0, m_host.m_nCommands) << "SetDate does not notify";
}

TEST_F(DateTimeCtrlTest, GetDateDropsTheSecondsThatAreNotShown)
{
    m_bPinOptions = FALSE;
    m_ctrl.SetState(CKVXPDateTimeCtrl::k24Hour,
                    CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::k24HourByLocale | CKVXPDateTimeCtrl::kSeconds);
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30, 45));
    EXPECT_EQ(static_cast<DATE>(At(2026, 5, 17, 8, 30)), m_ctrl.GetDate());
}

TEST_F(DateTimeCtrlTest, MidnightMaximumEndsTheRangeAMinuteEarlierAndLowersTheValue)
{
    CreateControl();
    m_ctrl.SetDate(At(2038, 3, 1, 12));
    EXPECT_TRUE(m_ctrl.SetMaxDate(At(2037, 12, 31)));
    EXPECT_EQ(At(2037, 12, 30, 23, 59), m_ctrl.GetMaxDate());
    EXPECT_EQ(At(2037, 12, 30, 23, 59), m_ctrl.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
}

TEST_F(DateTimeCtrlTest, BoundsThatLeaveNoRangeAreRefused)
{
    CreateControl();
    ASSERT_TRUE(m_ctrl.SetMinDate(At(2020, 1, 1)));
    ASSERT_TRUE(m_ctrl.SetMaxDate(At(2030, 1, 1, 12)));
    EXPECT_FALSE(m_ctrl.SetMaxDate(At(2020, 1, 1)));
    EXPECT_FALSE(m_ctrl.SetMinDate(At(2030, 1, 1, 12)));
    EXPECT_FALSE(m_ctrl.SetMinDate(At(2031, 1, 1)));
    EXPECT_EQ(At(2020, 1, 1), m_ctrl.GetMinDate());
    EXPECT_EQ(At(2030, 1, 1, 12), m_ctrl.GetMaxDate());
}

TEST_F(DateTimeCtrlTest, RaisingTheMinimumRaisesTheValueWithOneNotification)
{
    CreateControl();
    m_ctrl.SetDate(At(2001, 1, 1));
    EXPECT_TRUE(m_ctrl.SetMinDate(At(2010, 6, 1)));
    EXPECT_EQ(At(2010, 6, 1), m_ctrl.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
}

TEST_F(DateTimeCtrlTest, ZeroMaximumMeansTheLastSupportedSecondAfterLayout)
{
    CreateControl();
    m_ctrl.SetState(0, 0);
    EXPECT_EQ(At(9998, 12, 31, 23, 59, 59), m_ctrl.GetMaxDate());
    EXPECT_EQ(At(100, 1, 1), m_ctrl.GetMinDate());
}

TEST_F(DateTimeCtrlTest, GetTextFillsSmallBuffersWithATerminatedPrefix)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 7, 9, 5, 3));
    CString strFull;
    m_ctrl.GetDisplayText(strFull);
    ASSERT_GT(strFull.GetLength(), 5);
    EXPECT_EQ(strFull.GetLength(), m_ctrl.SendMessage(WM_GETTEXTLENGTH));

    WCHAR szBuffer[8];
    wmemset(szBuffer, L'#', 8);
    EXPECT_EQ(4, m_ctrl.SendMessage(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(szBuffer)));
    EXPECT_EQ(strFull.Left(4), CString(szBuffer));
    EXPECT_EQ(L'#', szBuffer[5]);
    EXPECT_EQ(0, m_ctrl.SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(szBuffer)));
    EXPECT_EQ(0, m_ctrl.SendMessage(WM_GETTEXT, 5, 0));
}

TEST_F(DateTimeCtrlTest, DisplayTextUsesTheLocaleSeparators)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 7, 9, 5, 3));
    WCHAR szDate[100] = {};
    WCHAR szTime[100] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, szDate, 100);
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, szTime, 100);
    CString strExpected;
    strExpected.Format(L"07%s05%s2026 09%s05%s03", szDate, szDate, szTime, szTime);
    CString strText;
    m_ctrl.GetDisplayText(strText);
    EXPECT_EQ(strExpected, strText);
}

struct StepCase
{
    const char* pszName;
    int nKind;
    COleDateTime dateFrom;
    UINT nKey;
    COleDateTime dateTo;
};

TEST_F(DateTimeCtrlTest, ArrowKeysStepOnePartAndWrap)
{
    CreateControl();
    const StepCase cases[] = {
        {"day 1 down", CKVXPDateTimeCtrl::kPartDay, At(2026, 2, 1), VK_DOWN, At(2026, 2, 28)},
        {"last day up", CKVXPDateTimeCtrl::kPartDay, At(2024, 2, 29), VK_UP, At(2024, 2, 1)},
        {"December up", CKVXPDateTimeCtrl::kPartMonth, At(2026, 12, 31), VK_UP, At(2026, 1, 31)},
        {"last day stays last", CKVXPDateTimeCtrl::kPartMonth, At(2026, 4, 30), VK_UP, At(2026, 5, 31)},
        {"long day cut", CKVXPDateTimeCtrl::kPartMonth, At(2026, 3, 30), VK_DOWN, At(2026, 2, 28)},
        {"leap year left", CKVXPDateTimeCtrl::kPartYear, At(2024, 2, 29), VK_UP, At(2025, 2, 28)},
        {"hour wraps", CKVXPDateTimeCtrl::kPartHour, At(2026, 1, 1, 23), VK_UP, At(2026, 1, 1, 0)},
        {"minute wraps", CKVXPDateTimeCtrl::kPartMinute, At(2026, 1, 1, 5, 0), VK_DOWN, At(2026, 1, 1, 5, 59)},
        {"home", CKVXPDateTimeCtrl::kPartMonth, At(2026, 7, 31), VK_HOME, At(2026, 1, 31)},
        {"end", CKVXPDateTimeCtrl::kPartDay, At(2026, 2, 3), VK_END, At(2026, 2, 28)},
    };
    for (const StepCase& c : cases)
    {
        m_ctrl.SetDate(c.dateFrom);
        ClickPart(c.nKind);
        const int nCommands = m_host.m_nCommands;
        PressKey(c.nKey);
        EXPECT_EQ(c.dateTo, m_ctrl.GetValue()) << c.pszName;
        EXPECT_EQ(nCommands + 1, m_host.m_nCommands) << c.pszName;
    }
}

TEST_F(DateTimeCtrlTest, YearStopsAtTheLastSupportedYear)
{
    CreateControl();
    m_ctrl.SetDate(At(9998, 6, 1));
    ClickPart(CKVXPDateTimeCtrl::kPartYear);
    PressKey(VK_UP);
    EXPECT_EQ(9998, m_ctrl.GetValue().GetYear());
    EXPECT_EQ(0, m_host.m_nCommands);
}

TEST_F(DateTimeCtrlTest, SteppingPastTheMaximumLandsOnItThenStops)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 19, 15));
    ASSERT_TRUE(m_ctrl.SetMaxDate(At(2026, 5, 20, 12)));
    ClickPart(CKVXPDateTimeCtrl::kPartDay);
    PressKey(VK_UP);
    EXPECT_EQ(At(2026, 5, 20, 12), m_ctrl.GetValue());
    PressKey(VK_UP);
    EXPECT_EQ(At(2026, 5, 20, 12), m_ctrl.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
}

TEST_F(DateTimeCtrlTest, UncheckedControlOnlyAnswersSpace)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30));
    ClickPart(CKVXPDateTimeCtrl::kPartDay);
    m_ctrl.SetDate(GetUtilities()->GetNullDate());
    PressKey('5');
    PressKey(VK_UP);
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(0, m_host.m_nCommands);
    EXPECT_EQ(0.0, m_ctrl.GetDate());

    PressKey(VK_SPACE);
    EXPECT_TRUE(m_ctrl.IsChecked());
    EXPECT_TRUE(m_ctrl.GetSpinButton().IsWindowEnabled());
    EXPECT_EQ(1, m_host.m_nCommands);
    const COleDateTime dateNow = COleDateTime::GetCurrentTime();
    EXPECT_LT(std::abs(static_cast<DATE>(dateNow) - m_ctrl.GetDate()), 1.0)
        << "checking a value of DATE 0 takes the current date and time";
}

struct DigitCase
{
    const char* pszName;
    int nKind;
    COleDateTime dateFrom;
    const char* pszKeys;
    COleDateTime dateTo;
    int nKindAfter;
};

TEST_F(DateTimeCtrlTest, DigitsFillTheCurrentPart)
{
    CreateControl();
    const COleDateTime dateStart = At(2026, 5, 17, 8, 30, 10);
    const DigitCase cases[] = {
        {"month 3", CKVXPDateTimeCtrl::kPartMonth, dateStart, "3", At(2026, 3, 17, 8, 30, 10),
         CKVXPDateTimeCtrl::kPartYear},
        {"month 12", CKVXPDateTimeCtrl::kPartMonth, dateStart, "12", At(2026, 12, 17, 8, 30, 10),
         CKVXPDateTimeCtrl::kPartYear},
        {"day 35 refused", CKVXPDateTimeCtrl::kPartDay, dateStart, "35", At(2026, 5, 3, 8, 30, 10),
         CKVXPDateTimeCtrl::kPartDay},
        {"day 3 then 31", CKVXPDateTimeCtrl::kPartDay, dateStart, "351", At(2026, 5, 31, 8, 30, 10),
         CKVXPDateTimeCtrl::kPartMonth},
        {"year 95", CKVXPDateTimeCtrl::kPartYear, dateStart, "95", At(1995, 5, 17, 8, 30, 10),
         CKVXPDateTimeCtrl::kPartHour},
        {"year 50", CKVXPDateTimeCtrl::kPartYear, dateStart, "50", At(2050, 5, 17, 8, 30, 10),
         CKVXPDateTimeCtrl::kPartHour},
        {"minute 45", CKVXPDateTimeCtrl::kPartMinute, dateStart, "45", At(2026, 5, 17, 8, 45, 10),
         CKVXPDateTimeCtrl::kPartSecond},
    };
    for (const DigitCase& c : cases)
    {
        m_ctrl.SetDate(c.dateFrom);
        ClickPart(c.nKind);
        TypeKeys(c.pszKeys);
        EXPECT_EQ(c.dateTo, m_ctrl.GetValue()) << c.pszName;
        EXPECT_EQ(c.nKindAfter, m_ctrl.GetCurrentPartKind()) << c.pszName;
    }
}

TEST_F(DateTimeCtrlTest, TwelveHourClockDigits)
{
    m_bPinOptions = FALSE;
    m_ctrl.m_nDateOrder = 1;
    m_ctrl.SetState(0, CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::k24HourByLocale);
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30));
    ClickPart(CKVXPDateTimeCtrl::kPartHour);
    TypeKeys("5");
    EXPECT_EQ(5, m_ctrl.GetValue().GetHour());
    EXPECT_EQ(CKVXPDateTimeCtrl::kPartHour, m_ctrl.GetCurrentPartKind());
    TypeKeys("12");
    EXPECT_EQ(12, m_ctrl.GetValue().GetHour()) << "12 typed in the morning is noon";
    EXPECT_EQ(CKVXPDateTimeCtrl::kPartMinute, m_ctrl.GetCurrentPartKind());
}

TEST_F(DateTimeCtrlTest, RightAndLeftWalkThePartsAndWrap)
{
    CreateControl();
    ClickPart(CKVXPDateTimeCtrl::kPartSecond);
    PressKey(VK_RIGHT);
    EXPECT_EQ(CKVXPDateTimeCtrl::kPartCheckBox, m_ctrl.GetCurrentPartKind());
    PressKey(VK_LEFT);
    EXPECT_EQ(CKVXPDateTimeCtrl::kPartSecond, m_ctrl.GetCurrentPartKind());
}

TEST_F(DateTimeCtrlTest, WheelStepsOncePerNotchTowardsTheUserUp)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17));
    ClickPart(CKVXPDateTimeCtrl::kPartDay);
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(19, m_ctrl.GetValue().GetDay());
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(18, m_ctrl.GetValue().GetDay());
}

TEST_F(DateTimeCtrlTest, ClientEdgeMakesTheAutoSizedWindowTwoPixelsLarger)
{
    CreateControl();
    CRect rectPlain;
    m_ctrl.GetWindowRect(rectPlain);
    CKVXPDateTimeCtrl ctrlEdged;
    ctrlEdged.m_nDateOrder = 1;
    ctrlEdged.m_nMonthFormat = 2;
    ctrlEdged.SetState(CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::kSeconds,
                       CKVXPDateTimeCtrl::k24Hour | CKVXPDateTimeCtrl::k24HourByLocale | CKVXPDateTimeCtrl::kSeconds);
    ASSERT_TRUE(ctrlEdged.CreateEx(WS_EX_CLIENTEDGE, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, CRect(10, 60, 300, 90),
                                   &m_host, kDateTimeId + 1));
    CRect rectEdged;
    ctrlEdged.GetWindowRect(rectEdged);
    EXPECT_EQ(rectPlain.Width() + 2, rectEdged.Width());
    EXPECT_EQ(rectPlain.Height() + 2, rectEdged.Height());
    ctrlEdged.DestroyWindow();
}

TEST_F(DateTimeCtrlTest, FixedSizePartsStopAtTheDropButton)
{
    m_ctrl.SetAutoSize(FALSE);
    CreateControl();
    m_ctrl.MoveWindow(10, 10, 90, 30);
    PumpPendingMessages();
    CRect rectWindow;
    m_ctrl.GetWindowRect(rectWindow);
    EXPECT_EQ(90, rectWindow.Width()) << "without auto-size the window keeps its size";
    const CRect& rectButton = m_ctrl.GetDropButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    EXPECT_LT(m_ctrl.GetEditRect().right, rectButton.left);
    EXPECT_GT(CRect(m_ctrl.GetPartRect(m_ctrl.GetPartCount() - 1)).right, rectButton.left)
        << "the parts are wider than the room before the button";
}

TEST_F(DateTimeCtrlTest, DropButtonOpensTheCalendarUnderTheControlOnTheValue)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30));
    const CPoint pt = m_ctrl.GetDropButtonRect().CenterPoint();
    m_ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    CKVXPCalendar* pCalendar = m_ctrl.GetDroppedCalendar();
    ASSERT_NE(nullptr, pCalendar);
    EXPECT_TRUE(m_ctrl.IsDropButtonPressed());
    EXPECT_TRUE(m_ctrl.SendMessage(KVXM_IS_CONTROL_ACTIVE));
    EXPECT_EQ(At(2026, 5, 17), pCalendar->GetDate());
    CRect rectCtrl;
    CRect rectCalendar;
    m_ctrl.GetWindowRect(rectCtrl);
    pCalendar->GetWindowRect(rectCalendar);
    EXPECT_EQ(rectCtrl.bottom, rectCalendar.top);
    m_ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(m_ctrl.IsDropButtonPressed());

    EXPECT_FALSE(m_ctrl.OnDropDown(TRUE)) << "one drop-down at a time";
    const HWND hCalendar = pCalendar->GetSafeHwnd();
    m_ctrl.CloseCalendar(GetUtilities()->GetNullDate());
    PumpPendingMessages();
    EXPECT_FALSE(::IsWindow(hCalendar));
    EXPECT_EQ(nullptr, m_ctrl.GetDroppedCalendar());
    EXPECT_EQ(At(2026, 5, 17, 8, 30), m_ctrl.GetValue());
    EXPECT_EQ(0, m_host.m_nCommands);
}

TEST_F(DateTimeCtrlTest, ChosenCalendarDateKeepsTheTimeAndNotifiesOnce)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30, 15));
    ASSERT_TRUE(m_ctrl.OnDropDown(FALSE));
    CKVXPCalendar* pCalendar = m_ctrl.GetDroppedCalendar();
    ASSERT_NE(nullptr, pCalendar);
    pCalendar->PassDateToOwner(At(2026, 6, 3));
    PumpPendingMessages();
    EXPECT_EQ(At(2026, 6, 3, 8, 30, 15), m_ctrl.GetValue());
    EXPECT_EQ(1, m_host.m_nCommands);
    EXPECT_EQ(nullptr, m_ctrl.GetDroppedCalendar());
}

TEST_F(DateTimeCtrlTest, NoCalendarWhileUncheckedOrForTimeOnly)
{
    CreateControl();
    m_ctrl.SetDate(GetUtilities()->GetNullDate());
    EXPECT_FALSE(m_ctrl.OnDropDown(TRUE));
    m_ctrl.SetDate(At(2026, 5, 17));
    m_ctrl.SetState(CKVXPDateTimeCtrl::kTime, CKVXPDateTimeCtrl::kDate | CKVXPDateTimeCtrl::kTime);
    EXPECT_TRUE(m_ctrl.GetDropButtonRect().IsRectEmpty());
    EXPECT_FALSE(m_ctrl.OnDropDown(TRUE));
    EXPECT_EQ(nullptr, m_ctrl.GetDroppedCalendar());
}

TEST_F(DateTimeCtrlTest, DestroyingTheControlClosesItsCalendar)
{
    CreateControl();
    ASSERT_TRUE(m_ctrl.OnDropDown(FALSE));
    const HWND hCalendar = m_ctrl.GetDroppedCalendar()->GetSafeHwnd();
    m_ctrl.DestroyWindow();
    PumpPendingMessages();
    EXPECT_FALSE(::IsWindow(hCalendar));
}

// Paints the control as its parent's WM_DRAWITEM would, into a surface of the client size.
void PaintInto(CKVXPDateTimeCtrl& ctrl, CTestSurface& surface)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ctrl.IsWindowEnabled() ? 0 : ODS_DISABLED;
    item.hwndItem = ctrl.GetSafeHwnd();
    item.hDC = surface.m_dc.GetSafeHdc();
    item.rcItem = CRect(0, 0, surface.Width(), surface.Height());
    ctrl.DrawItem(&item);
}

TEST_F(DateTimeCtrlTest, FocusedControlHighlightsOnlyTheCurrentPart)
{
    CreateControl();
    m_ctrl.SetVisualManagerMode(FALSE);
    m_ctrl.SetBackgroundColor(RGB(10, 200, 30), FALSE);
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30));
    ClickPart(CKVXPDateTimeCtrl::kPartMonth);
    ASSERT_EQ(&m_ctrl, CWnd::GetFocus());
    CRect rectClient;
    m_ctrl.GetClientRect(rectClient);
    CTestSurface surface(rectClient.Width(), rectClient.Height());
    PaintInto(m_ctrl, surface);

    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int nMonth = m_ctrl.GetCurrentPartIndex();
    EXPECT_GT(surface.Count(m_ctrl.GetPartRect(nMonth), clrHighlight), 0);
    EXPECT_EQ(0, surface.Count(m_ctrl.GetPartRect(nMonth + 1), clrHighlight));
    EXPECT_EQ(RGB(10, 200, 30), surface.Pixel(m_ctrl.GetEditRect().right - 1, 1));

    m_ctrl.SetDate(GetUtilities()->GetNullDate());
    m_ctrl.SetEmptyText(L"No date", FALSE);
    PaintInto(m_ctrl, surface);
    EXPECT_EQ(0, surface.Count(m_ctrl.GetPartRect(nMonth), clrHighlight)) << "an unchecked control selects nothing";
    EXPECT_GT(surface.Count(m_ctrl.GetEditRect(), ::GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(DateTimeCtrlTest, SpinButtonStepsTheCurrentPart)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17));
    ClickPart(CKVXPDateTimeCtrl::kPartDay);
    EXPECT_TRUE(m_ctrl.GetSpinButton().IsDateTimeOwned());
    NMUPDOWN notify{};
    notify.hdr.hwndFrom = m_ctrl.GetSpinButton().GetSafeHwnd();
    notify.hdr.idFrom = CKVXPDateTimeCtrl::kSpinId;
    notify.hdr.code = UDN_DELTAPOS;
    notify.iDelta = -1;
    m_ctrl.SendMessage(WM_NOTIFY, CKVXPDateTimeCtrl::kSpinId, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(18, m_ctrl.GetValue().GetDay());
    notify.iDelta = 1;
    m_ctrl.SendMessage(WM_NOTIFY, CKVXPDateTimeCtrl::kSpinId, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(17, m_ctrl.GetValue().GetDay());
    EXPECT_EQ(2, m_host.m_nCommands);
}

TEST_F(DateTimeCtrlTest, SystemKeysStopAtTheFocusedControl)
{
    CreateControl();
    m_ctrl.SetFocus();
    MSG msg{m_ctrl.GetSafeHwnd(), WM_SYSKEYDOWN, VK_F4, 0, 0, {}};
    EXPECT_TRUE(m_ctrl.PreTranslateMessage(&msg));
    EXPECT_TRUE(::IsWindow(m_host.GetSafeHwnd()));
    EXPECT_EQ(nullptr, m_ctrl.GetDroppedCalendar());

    msg.wParam = VK_DOWN;
    EXPECT_TRUE(m_ctrl.PreTranslateMessage(&msg));
    EXPECT_NE(nullptr, m_ctrl.GetDroppedCalendar()) << "Alt+Down drops the calendar";
}

TEST_F(DateTimeCtrlTest, DroppedCalendarTakesTheControlFontAndSitsUnderItsRightEdge)
{
    m_host.MoveWindow(200, 150, 700, 300);
    CreateControl();
    LOGFONT lf{};
    lf.lfHeight = -18;
    lf.lfWeight = FW_BOLD;
    ::wcscpy_s(lf.lfFaceName, L"Tahoma");
    CFont fontBold;
    ASSERT_TRUE(fontBold.CreateFontIndirect(&lf));
    m_ctrl.SetFont(&fontBold);
    m_ctrl.SetDropDownOffset(CPoint(4, 2));

    const struct
    {
        BOOL bNormalWeight;
        LONG lWeight;
    } cases[] = {{FALSE, FW_BOLD}, {TRUE, FW_NORMAL}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bNormalWeight);
        m_ctrl.m_bNormalWeightDropDownFont = c.bNormalWeight;
        ASSERT_TRUE(m_ctrl.OnDropDown(FALSE));
        CKVXPCalendar* pCalendar = m_ctrl.GetDroppedCalendar();
        ASSERT_NE(nullptr, pCalendar);
        const auto hFont = reinterpret_cast<HFONT>(pCalendar->SendMessage(WM_GETFONT));
        LOGFONT lfCalendar{};
        ASSERT_NE(0, ::GetObjectW(hFont, sizeof(lfCalendar), &lfCalendar));
        EXPECT_EQ(c.lWeight, lfCalendar.lfWeight);
        EXPECT_EQ(-18, lfCalendar.lfHeight);
        EXPECT_STREQ(L"Tahoma", lfCalendar.lfFaceName);
        if (!c.bNormalWeight)
        {
            EXPECT_EQ(static_cast<HFONT>(fontBold.GetSafeHandle()), hFont);
        }

        CRect rectCtrl;
        CRect rectCalendar;
        m_ctrl.GetWindowRect(rectCtrl);
        pCalendar->GetWindowRect(rectCalendar);
        EXPECT_EQ(rectCtrl.right + 4, rectCalendar.right);
        EXPECT_EQ(rectCtrl.bottom + 2, rectCalendar.top);
        m_ctrl.CloseCalendar(GetUtilities()->GetNullDate());
        PumpPendingMessages();
    }
    m_ctrl.DestroyWindow();
}

TEST_F(DateTimeCtrlTest, DroppedCalendarHandlesPressesOnItselfAtOnce)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17));
    ASSERT_TRUE(m_ctrl.OnDropDown(FALSE));
    CKVXPCalendar* pCalendar = m_ctrl.GetDroppedCalendar();
    ASSERT_NE(nullptr, pCalendar);
    const CPoint pt = pCalendar->GetNextButtonRect().CenterPoint();
    MSG msg{pCalendar->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y), 0, {}};
    EXPECT_TRUE(pCalendar->PreTranslateMessage(&msg));
    EXPECT_EQ(6, pCalendar->GetFirstMonth());
    pCalendar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pCalendar, m_ctrl.GetDroppedCalendar()) << "scrolling does not close the drop-down";
    EXPECT_EQ(0, m_host.m_nCommands);
    m_ctrl.CloseCalendar(GetUtilities()->GetNullDate());
    PumpPendingMessages();
}

// A control that records every date its calendars hand to it.
class CRecordingDateTimeCtrl : public CKVXPDateTimeCtrl
{
public:
    void CloseCalendar(const COleDateTime& date) override
    {
        if (!CKVXPCalendar::IsNullDate(date))
            m_handed.push_back(date);
        CKVXPDateTimeCtrl::CloseCalendar(date);
    }

    std::vector<COleDateTime> m_handed;
};

TEST_F(DateTimeCtrlTest, MultipleSelectionDraggedInADropDownHandsItsFirstDateToTheOwner)
{
    CRecordingDateTimeCtrl ctrl;
    ASSERT_TRUE(ctrl.CreateEx(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 300, 40), &m_host, kDateTimeId));
    auto* pCalendar = new CKVXPCalendar;
    pCalendar->SetFirstDayOfWeek(1);
    pCalendar->SetDate(At(2026, 5, 1));
    pCalendar->EnableMultipleSelection(TRUE);
    ASSERT_TRUE(pCalendar->Create(WS_POPUP | WS_VISIBLE, CRect(20, 60, 20, 60), &ctrl, 0));
    CRect rectFrom;
    CRect rectTo;
    ASSERT_TRUE(pCalendar->GetDayRect(2026, 5, 5, rectFrom));
    ASSERT_TRUE(pCalendar->GetDayRect(2026, 5, 7, rectTo));
    const CPoint ptFrom = rectFrom.CenterPoint();
    const CPoint ptTo = rectTo.CenterPoint();
    pCalendar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptFrom.x, ptFrom.y));
    pCalendar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    pCalendar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
    EXPECT_EQ(3, pCalendar->GetSelectedCount());
    ASSERT_EQ(1u, ctrl.m_handed.size());
    EXPECT_EQ(At(2026, 5, 5), ctrl.m_handed.front());
    pCalendar->DestroyWindow();
    ctrl.DestroyWindow();
    PumpPendingMessages();
}

TEST_F(DateTimeCtrlTest, WheelOverTheControlScrollsItsOpenCalendar)
{
    CreateControl();
    m_ctrl.SetDate(At(2026, 5, 17, 8, 30));
    ASSERT_TRUE(m_ctrl.OnDropDown(FALSE));
    CKVXPCalendar* pCalendar = m_ctrl.GetDroppedCalendar();
    ASSERT_NE(nullptr, pCalendar);
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(6, pCalendar->GetFirstMonth());
    EXPECT_EQ(At(2026, 5, 17, 8, 30), m_ctrl.GetValue());
    EXPECT_EQ(0, m_host.m_nCommands);
    m_ctrl.CloseCalendar(GetUtilities()->GetNullDate());
    PumpPendingMessages();
}
}  // namespace
