// Date/time pickers hosted on toolbars: twins that follow each other with one command to the frame per change, the
// library picker's options and range, the value as VARIANT and for accessibility, the vertical bar, the archive,
// XML and the button-content dialog.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Accessibility.h"
#include "core/Utilities.h"
#include "core/Workspace.h"
#include "core/XmlDom.h"
#include "docking/DockBar.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/controls/Calendar.h"
#include "toolbars/controls/DateTimeCtrl.h"
#include "toolbars/controls/DateTimeCtrlWin.h"
#include "toolbars/controls/ToolbarDateTimeCtrl.h"
#include "toolbars/controls/ToolbarDateTimeCtrl2.h"

namespace
{
constexpr UINT kDateId = 32831;

COleDateTime DateAt(int nYear, int nMonth, int nDay, int nHour = 0, int nMinute = 0, int nSecond = 0)
{
    return COleDateTime(nYear, nMonth, nDay, nHour, nMinute, nSecond);
}

// The picker's value as a date, or the null date when it shows none.
COleDateTime ShownDate(CKVXPToolbarDateTimeCtrl* pButton)
{
    if (CKVXPDateTimeCtrl* pLibrary = pButton->GetLibraryPicker())
    {
        const DATE date = pLibrary->GetDate();
        return date == 0 ? GetUtilities()->GetNullDate() : COleDateTime(date);
    }
    COleDateTime date;
    if (pButton->GetSystemPicker() == nullptr || !pButton->GetSystemPicker()->GetTime(date))
        return GetUtilities()->GetNullDate();
    return date;
}

class ToolbarDateTimeTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
        m_bSavedUseLibrary = CKVXPToolbarDateTimeCtrl::UseLibraryControl;
        CKVXPToolbarDateTimeCtrl::UseLibraryControl = TRUE;
    }

    void TearDown() override
    {
        ToolbarFrameTest::TearDown();
        CKVXPToolbarDateTimeCtrl::UseLibraryControl = m_bSavedUseLibrary;
    }

    // A toolbar docked at the given site holding the button after a plain one; answers the hosted button.
    template <class TButton>
    TButton* AddHostToolbar(UINT nBarID, TButton* pButton, UINT nDockBar = KVXP_IDW_DOCKBAR_TOP)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {{32850, 0, L"Plain"}}, FALSE);
        pBar->InsertButtonObject(pButton, -1);
        m_pDockManager->DockBarToSite(pBar, nDockBar);
        m_pDockManager->RecalcLayout();
        pBar->UpdateLayout();
        return static_cast<TButton*>(pBar->GetButtonAt(pBar->GetButtonCount() - 1));
    }

    int CommandsFor(UINT nID) const
    {
        int nCount = 0;
        for (const auto& rec : m_pFrame->m_commands)
            nCount += rec.nID == nID && rec.nCode == 0 ? 1 : 0;
        return nCount;
    }

    static int IndexOfKind(CKVXPDateTimeCtrl* pPicker, int nKind)
    {
        for (int i = 0; i < pPicker->GetPartCount(); i++)
        {
            if (pPicker->GetPartKind(i) == nKind)
                return i;
        }
        return -1;
    }

    // The user clicks the part of that kind and presses the key.
    static void PressKeyInPart(CKVXPDateTimeCtrl* pPicker, int nKind, UINT nKey)
    {
        const int nIndex = IndexOfKind(pPicker, nKind);
        ASSERT_GE(nIndex, 0);
        const CPoint pt = CRect(pPicker->GetPartRect(nIndex)).CenterPoint();
        pPicker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        pPicker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        pPicker->SendMessage(WM_KEYDOWN, nKey, 1);
    }

    BOOL m_bSavedUseLibrary = FALSE;
};
} // namespace

TEST_F(ToolbarDateTimeTest, TwinsOnTwoToolbarsStayEqualWithOneCommandPerChange)
{
    const struct
    {
        BOOL bLibrary;
        UINT nBarBase;
    } cases[] = {{TRUE, 0xE930}, {FALSE, 0xE932}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bLibrary ? "library picker" : "system picker");
        CKVXPToolbarDateTimeCtrl::UseLibraryControl = c.bLibrary;
        const CTime timeStart(2026, 5, 17, 8, 30, 0);
        auto* pFirst = AddHostToolbar(c.nBarBase, new CKVXPToolbarDateTimeCtrl(kDateId, -1, 0, 0, &timeStart));
        auto* pSecond = AddHostToolbar(c.nBarBase + 1, new CKVXPToolbarDateTimeCtrl(kDateId, -1, 0, 0, &timeStart));
        ASSERT_NE(nullptr, pFirst->GetControlHwnd());
        ASSERT_NE(nullptr, pSecond->GetControlHwnd());
        EXPECT_EQ(c.bLibrary, pFirst->GetLibraryPicker() != nullptr);
        EXPECT_EQ(!c.bLibrary, pFirst->GetSystemPicker() != nullptr);
        EXPECT_EQ(17, ShownDate(pSecond).GetDay());
        PumpMessages();
        m_pFrame->m_commands.clear();

        // A change in the first picker, as the user makes it.
        if (c.bLibrary)
        {
            PressKeyInPart(pFirst->GetLibraryPicker(), CKVXPDateTimeCtrl::kPartDay, VK_UP);
        }
        else
        {
            SYSTEMTIME st{};
            COleDateTime(2026, 5, 18, 8, 30, 0).GetAsSystemTime(st);
            pFirst->GetSystemPicker()->SetTime(&st);
            NMDATETIMECHANGE change{};
            change.nmhdr = {pFirst->GetControlHwnd(), kDateId, DTN_DATETIMECHANGE};
            change.st = st;
            ::SendMessageW(::GetParent(pFirst->GetControlHwnd()), WM_NOTIFY, kDateId,
                           reinterpret_cast<LPARAM>(&change));
        }
        PumpMessages();
        EXPECT_EQ(18, pFirst->GetTime().GetDay());
        EXPECT_EQ(18, pSecond->GetTime().GetDay());
        EXPECT_EQ(18, ShownDate(pSecond).GetDay());
        EXPECT_EQ(1, CommandsFor(kDateId));

        // The application's value reaches every twin without a command.
        const CTime timeSet(2027, 1, 9, 0, 0, 0);
        EXPECT_TRUE(pSecond->SetValue(&timeSet));
        PumpMessages();
        EXPECT_EQ(timeSet, pFirst->GetTime());
        EXPECT_EQ(2027, ShownDate(pFirst).GetYear());
        EXPECT_EQ(1, CommandsFor(kDateId));

        DestroyToolbar(static_cast<CKVXPToolBar*>(pFirst->GetParentWnd()));
        DestroyToolbar(static_cast<CKVXPToolBar*>(pSecond->GetParentWnd()));
    }
}

TEST_F(ToolbarDateTimeTest, SystemPickerReportsCalendarChangesOnlyWhenItCloses)
{
    CKVXPToolbarDateTimeCtrl::UseLibraryControl = FALSE;
    auto* pButton = AddHostToolbar(0xE934, new CKVXPToolbarDateTimeCtrl(kDateId, -1));
    CKVXPDateTimeCtrlWin* pPicker = pButton->GetSystemPicker();
    ASSERT_NE(nullptr, pPicker);
    PumpMessages();
    m_pFrame->m_commands.clear();
    const HWND hBar = ::GetParent(pPicker->GetSafeHwnd());
    const auto notify = [&](UINT nCode) {
        NMHDR hdr{pPicker->GetSafeHwnd(), kDateId, nCode};
        ::SendMessageW(hBar, WM_NOTIFY, kDateId, reinterpret_cast<LPARAM>(&hdr));
        PumpMessages();
    };
    notify(DTN_DROPDOWN);
    EXPECT_TRUE(pPicker->IsDroppedDown());
    notify(DTN_DATETIMECHANGE);
    notify(DTN_DATETIMECHANGE);
    EXPECT_EQ(0, CommandsFor(kDateId));
    notify(DTN_CLOSEUP);
    EXPECT_FALSE(pPicker->IsDroppedDown());
    EXPECT_EQ(1, CommandsFor(kDateId));
}

TEST_F(ToolbarDateTimeTest, TimeStyleLibraryPickerShowsHourMinuteSecondAndNoDropButton)
{
    auto* pButton = AddHostToolbar(0xE935, new CKVXPToolbarDateTimeCtrl(kDateId, -1, DTS_TIMEFORMAT, 150));
    CKVXPDateTimeCtrl* pPicker = pButton->GetLibraryPicker();
    ASSERT_NE(nullptr, pPicker);
    for (int nKind : {CKVXPDateTimeCtrl::kPartHour, CKVXPDateTimeCtrl::kPartMinute, CKVXPDateTimeCtrl::kPartSecond})
        EXPECT_GE(IndexOfKind(pPicker, nKind), 0) << "kind " << nKind;
    for (int nKind : {CKVXPDateTimeCtrl::kPartDay, CKVXPDateTimeCtrl::kPartMonth, CKVXPDateTimeCtrl::kPartYear,
                      CKVXPDateTimeCtrl::kPartCheckBox})
        EXPECT_LT(IndexOfKind(pPicker, nKind), 0) << "kind " << nKind;
    EXPECT_TRUE(pPicker->GetDropButtonRect().IsRectEmpty());
    EXPECT_EQ(0, pPicker->GetState() & CKVXPDateTimeCtrl::kDropDown);
    // The spin bit is part of the time style.
    EXPECT_NE(0, pPicker->GetState() & CKVXPDateTimeCtrl::kSpin);

    // The plain date style drops down and shows no spin; the list-only bit and the check box are passed on.
    auto* pDate = AddHostToolbar(0xE936, new CKVXPToolbarDateTimeCtrl(kDateId + 1, -1, DTS_SHOWNONE | 0x1000));
    ASSERT_NE(nullptr, pDate->GetLibraryPicker());
    const WORD wState = pDate->GetLibraryPicker()->GetState();
    EXPECT_NE(0, wState & CKVXPDateTimeCtrl::kDropDown);
    EXPECT_NE(0, wState & CKVXPDateTimeCtrl::kDropDownList);
    EXPECT_NE(0, wState & CKVXPDateTimeCtrl::kCheckBox);
    EXPECT_EQ(0, wState & CKVXPDateTimeCtrl::kSpin);
}

TEST_F(ToolbarDateTimeTest, CTimePickerRefusesDatesOutsideWhatACTimeHolds)
{
    auto* pButton = AddHostToolbar(0xE937, new CKVXPToolbarDateTimeCtrl(kDateId, -1));
    ASSERT_NE(nullptr, pButton->GetLibraryPicker());
    const struct
    {
        CTime time;
        BOOL bTaken;
    } cases[] = {{CTime(1970, 1, 1, 23, 59, 59), FALSE},
                 {CTime(1970, 1, 2, 0, 0, 0), TRUE},
                 {CTime(2037, 12, 31, 23, 59, 59), TRUE},
                 {CTime(2038, 1, 1, 0, 0, 0), FALSE}};
    // A date picker shows no time of day: the button keeps the day it shows, at midnight.
    const CTime timeBefore(2026, 3, 3, 0, 0, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<long long>(c.time.GetTime()));
        ASSERT_TRUE(pButton->SetValue(&timeBefore));
        EXPECT_EQ(c.bTaken, pButton->SetValue(&c.time));
        const CTime timeDay(c.time.GetYear(), c.time.GetMonth(), c.time.GetDay(), 0, 0, 0);
        EXPECT_EQ(c.bTaken ? timeDay : timeBefore, pButton->GetTime());
    }

    // The user cannot step past either end.
    const CTime timeFirst(1970, 1, 2, 0, 0, 0);
    ASSERT_TRUE(pButton->SetValue(&timeFirst));
    PressKeyInPart(pButton->GetLibraryPicker(), CKVXPDateTimeCtrl::kPartDay, VK_DOWN);
    EXPECT_GE(ShownDate(pButton), DateAt(1970, 1, 2));
    const CTime timeLast(2037, 12, 31, 23, 59, 59);
    ASSERT_TRUE(pButton->SetValue(&timeLast));
    PressKeyInPart(pButton->GetLibraryPicker(), CKVXPDateTimeCtrl::kPartYear, VK_UP);
    EXPECT_LE(ShownDate(pButton), DateAt(2037, 12, 31, 23, 59, 59));

    // The COleDateTime kind has the picker's whole range.
    auto* pWide = AddHostToolbar(0xE938, new CKVXPToolbarDateTimeCtrl2(kDateId + 1, -1));
    EXPECT_TRUE(pWide->SetValue(DateAt(1960, 6, 1, 9, 0, 0)));
    EXPECT_EQ(DateAt(1960, 6, 1), pWide->GetDate());
}

TEST_F(ToolbarDateTimeTest, UncheckedButtonAnswersItsLastValueButNoAccessibleValue)
{
    const CTime timeStart(2026, 8, 4, 16, 45, 0);
    auto* pButton = AddHostToolbar(0xE939, new CKVXPToolbarDateTimeCtrl(kDateId, -1, DTS_SHOWNONE, 0, &timeStart));
    CKVXPDateTimeCtrl* pPicker = pButton->GetLibraryPicker();
    ASSERT_NE(nullptr, pPicker);

    CKVXPAccessibilityData data;
    EXPECT_TRUE(pButton->FillAccessibilityInfo(pButton->GetParentWnd(), data));
    CString strShown;
    pPicker->GetDisplayText(strShown);
    EXPECT_FALSE(strShown.IsEmpty());
    EXPECT_EQ(strShown, data.m_strItemValue);
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWN, data.m_nItemRole);

    EXPECT_TRUE(pButton->SetValue(nullptr));
    EXPECT_FALSE(pPicker->IsChecked());
    EXPECT_TRUE(pButton->HasNoValue());
    VARIANT var;
    pButton->GetValueAsVariant(&var, VT_DATE);
    ASSERT_EQ(VT_DATE, var.vt);
    EXPECT_EQ(DateAt(2026, 8, 4, 16, 45, 0), COleDateTime(var.date));
    CKVXPAccessibilityData dataUnchecked;
    EXPECT_TRUE(pButton->FillAccessibilityInfo(pButton->GetParentWnd(), dataUnchecked));
    EXPECT_TRUE(dataUnchecked.m_strItemValue.IsEmpty());

    // Other types: the locale's text, or nothing.
    pButton->GetValueAsVariant(&var, VT_BSTR);
    ASSERT_EQ(VT_BSTR, var.vt);
    EXPECT_EQ(DateAt(2026, 8, 4, 16, 45, 0).Format(0, LANG_USER_DEFAULT), CString(var.bstrVal));
    ::VariantClear(&var);
    pButton->GetValueAsVariant(&var, VT_I4);
    EXPECT_EQ(VT_EMPTY, var.vt);

    // A picker without a check box cannot show "no value".
    auto* pPlain = AddHostToolbar(0xE93A, new CKVXPToolbarDateTimeCtrl(kDateId + 1, -1, DTS_UPDOWN));
    EXPECT_FALSE(pPlain->SetValue(nullptr));
    EXPECT_FALSE(pPlain->HasNoValue());
    CKVXPAccessibilityData dataSpin;
    EXPECT_TRUE(pPlain->FillAccessibilityInfo(pPlain->GetParentWnd(), dataSpin));
    EXPECT_EQ(ROLE_SYSTEM_SPLITBUTTON, dataSpin.m_nItemRole);
}

TEST_F(ToolbarDateTimeTest, OnAVerticalToolbarThePickerIsHiddenAndTheButtonIsPlain)
{
    auto* pHorz = AddHostToolbar(0xE93B, new CKVXPToolbarDateTimeCtrl(kDateId, -1, 0, 120));
    auto* pVert = AddHostToolbar(0xE93C, new CKVXPToolbarDateTimeCtrl(kDateId, -1, 0, 120), KVXP_IDW_DOCKBAR_LEFT);
    ASSERT_NE(nullptr, pVert->GetControlHwnd());
    EXPECT_FALSE(::IsWindowVisible(pVert->GetControlHwnd()));
    EXPECT_TRUE(pVert->IsShownAsPlainButton());
    EXPECT_TRUE(pVert->ShowsHighlightBorder());
    EXPECT_FALSE(pVert->ProcessClick(pVert->GetParentWnd(), FALSE));

    EXPECT_TRUE(::IsWindowVisible(pHorz->GetControlHwnd()));
    EXPECT_FALSE(pHorz->IsShownAsPlainButton());
    EXPECT_TRUE(pHorz->ProcessClick(pHorz->GetParentWnd(), FALSE));
    EXPECT_EQ(120, pHorz->m_rect.Width());
    // The picker sits inside its button, 3 pixels in from each side at 96 DPI.
    CRect rectPicker;
    ::GetWindowRect(pHorz->GetControlHwnd(), &rectPicker);
    pHorz->GetParentWnd()->ScreenToClient(rectPicker);
    const int nPad = GetUtilities()->ScaleByDpi(3, pHorz->GetParentWnd());
    EXPECT_EQ(pHorz->m_rect.left + nPad, rectPicker.left);
    EXPECT_EQ(pHorz->m_rect.right - nPad, rectPicker.right);
    EXPECT_GE(rectPicker.top, pHorz->m_rect.top);
    EXPECT_LE(rectPicker.bottom, pHorz->m_rect.bottom);

    // A hidden button takes no room and hides its picker.
    CWindowDC dc(m_pFrame);
    pHorz->m_bVisible = FALSE;
    EXPECT_EQ(CSize(0, 0), pHorz->ComputeButtonSize(&dc, CSize(23, 22), TRUE));
    EXPECT_FALSE(::IsWindowVisible(pHorz->GetControlHwnd()));
    pHorz->m_bVisible = TRUE;
}

TEST_F(ToolbarDateTimeTest, ArchiveKeepsWidthStyleAndValueOfEachKind)
{
    const CTime time(2029, 11, 23, 7, 15, 42);
    auto* pTime = AddHostToolbar(0xE93D, new CKVXPToolbarDateTimeCtrl(kDateId, -1, DTS_SHOWNONE, 140));
    ASSERT_TRUE(pTime->SetValue(&time));
    auto* pDate = AddHostToolbar(0xE93E, new CKVXPToolbarDateTimeCtrl2(kDateId + 1, -1, DTS_LONGDATEFORMAT, 170));
    ASSERT_TRUE(pDate->SetValue(DateAt(1955, 4, 12, 18, 5, 0)));
    auto* pUnchecked = AddHostToolbar(0xE93F, new CKVXPToolbarDateTimeCtrl2(kDateId + 2, -1, DTS_SHOWNONE, 110));
    ASSERT_TRUE(pUnchecked->SetValue(GetUtilities()->GetNullDate()));

    const struct
    {
        CKVXPToolbarDateTimeCtrl* pSource;
        CRuntimeClass* pClass;
    } cases[] = {{pTime, RUNTIME_CLASS(CKVXPToolbarDateTimeCtrl)},
                 {pDate, RUNTIME_CLASS(CKVXPToolbarDateTimeCtrl2)},
                 {pUnchecked, RUNTIME_CLASS(CKVXPToolbarDateTimeCtrl2)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pSource->m_nID);
        CObject* pObject = ArchiveRoundTrip(c.pSource, c.pClass);
        ASSERT_NE(nullptr, pObject);
        ASSERT_EQ(c.pClass, pObject->GetRuntimeClass());
        auto* pLoaded = static_cast<CKVXPToolbarDateTimeCtrl*>(pObject);
        EXPECT_EQ(c.pSource->GetWidth(), pLoaded->GetWidth());
        EXPECT_EQ(c.pSource->GetPickerStyle(), pLoaded->GetPickerStyle());
        EXPECT_EQ(c.pSource->GetTime(), pLoaded->GetTime());
        EXPECT_EQ(c.pSource->HasNoValue(), pLoaded->HasNoValue());
        if (auto* pLoadedDate = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl2, pObject))
        {
            EXPECT_EQ(static_cast<CKVXPToolbarDateTimeCtrl2*>(c.pSource)->GetDate(), pLoadedDate->GetDate());
        }

        // On a bar of its own the loaded button shows its value.
        auto* pShown = AddHostToolbar(0xE940 + c.pSource->m_nID - kDateId, pLoaded);
        EXPECT_EQ(ShownDate(c.pSource), ShownDate(pShown));
        EXPECT_EQ(c.pSource->GetWidth(), pShown->m_rect.Width());
    }
    EXPECT_EQ(CTime(2029, 11, 23, 0, 0, 0), pTime->GetTime());
    EXPECT_TRUE(CKVXPCalendar::IsNullDate(pUnchecked->GetDate()));
}

TEST_F(ToolbarDateTimeTest, UncheckingADateKindTwinUnchecksTheOther)
{
    auto* pFirst = AddHostToolbar(0xE944, new CKVXPToolbarDateTimeCtrl2(kDateId, -1, DTS_SHOWNONE));
    auto* pSecond = AddHostToolbar(0xE945, new CKVXPToolbarDateTimeCtrl2(kDateId, -1, DTS_SHOWNONE));
    ASSERT_TRUE(pFirst->SetValue(DateAt(2026, 2, 3, 4, 5, 0)));
    EXPECT_EQ(DateAt(2026, 2, 3), ShownDate(pSecond));
    PumpMessages();
    m_pFrame->m_commands.clear();

    // The user clears the check box.
    CKVXPDateTimeCtrl* pPicker = pFirst->GetLibraryPicker();
    const CPoint pt = pPicker->GetCheckBoxRect().CenterPoint();
    pPicker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    pPicker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_FALSE(pFirst->GetLibraryPicker()->IsChecked());
    PumpMessages();
    EXPECT_FALSE(pSecond->GetLibraryPicker()->IsChecked());
    EXPECT_TRUE(CKVXPCalendar::IsNullDate(pSecond->GetDate()));
    EXPECT_EQ(1, CommandsFor(kDateId));
}

TEST_F(ToolbarDateTimeTest, XmlAndCopyCarryWidthStyleAndAGivenValue)
{
    CKVXPToolbarDateTimeCtrl2 source(kDateId, -1, DTS_UPDOWN | DTS_SHOWNONE, 130, DateAt(2031, 1, 2, 3, 4, 5));
    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated());
    CKVXPXmlElement root = doc.CreateElement(L"ToolBar");
    ASSERT_TRUE(doc.AppendChild(root));
    CKVXPXmlElement elem;
    source.CreateXmlElement(elem, doc, L"dateTime", root);
    ASSERT_FALSE(elem.IsEmpty());
    EXPECT_EQ(130, elem.GetIntAttribute(L"width", -1));
    EXPECT_EQ(static_cast<int>(source.GetPickerStyle()), elem.GetIntAttribute(L"style", -1));

    CKVXPToolbarDateTimeCtrl2 read;
    read.ReadXmlAttributes(elem);
    EXPECT_EQ(130, read.GetWidth());
    EXPECT_EQ(source.GetPickerStyle(), read.GetPickerStyle());

    // A given value travels with a copy; a button without one keeps the copy's own.
    CKVXPToolbarDateTimeCtrl2 copy;
    copy.CopyButtonFrom(source);
    EXPECT_EQ(DateAt(2031, 1, 2, 3, 4, 5), copy.GetDate());
    EXPECT_EQ(source.GetPickerStyle(), copy.GetPickerStyle());
    const COleDateTime dateOwn = read.GetDate();
    CKVXPToolbarDateTimeCtrl2 unset(kDateId + 1, -1);
    read.CopyButtonFrom(unset);
    EXPECT_EQ(dateOwn, read.GetDate());

    // The XML description makes this class.
    CKVXPToolBar* pBar = AddToolbar(0xE946, {});
    ASSERT_TRUE(pBar->LoadFromXml(L"<Toolbar><ToolbarButtons><dateTime id=\"32831\" width=\"90\" style=\"2\"/>"
                                  L"</ToolbarButtons></Toolbar>"));
    auto* pLoaded = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl2, pBar->FindButtonById(kDateId));
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(90, pLoaded->GetWidth());
    EXPECT_EQ(static_cast<DWORD>(DTS_SHOWNONE), pLoaded->GetPickerStyle());

    // The system picker of such a style is still a child of its bar.
    CKVXPToolbarDateTimeCtrl::UseLibraryControl = FALSE;
    pLoaded->RecreateControl(nullptr, 0);
    ASSERT_NE(nullptr, pLoaded->GetSystemPicker());
    EXPECT_EQ(pBar->GetSafeHwnd(), ::GetParent(pLoaded->GetControlHwnd()));
    EXPECT_NE(0u, pLoaded->GetSystemPicker()->GetStyle() & WS_CHILD);
}

TEST_F(ToolbarDateTimeTest, ContentDialogPickerHandsItsValueToTheButtonAndItsTwins)
{
    auto* pFirst = AddHostToolbar(0xE947, new CKVXPToolbarDateTimeCtrl(kDateId, -1));
    auto* pSecond = AddHostToolbar(0xE948, new CKVXPToolbarDateTimeCtrl(kDateId, -1));
    const CTime timeStart(2026, 4, 1, 9, 0, 0);
    ASSERT_TRUE(pFirst->SetValue(&timeStart));
    EXPECT_TRUE(pFirst->CanShowInContentDialog());
    CSize size;
    pFirst->GetContentSize(size, m_pFrame, 0);
    EXPECT_GE(size.cx, GetUtilities()->ScaleByDpi(150, m_pFrame));

    CWnd* pControl = pFirst->CreateContentControl(m_pFrame, CRect(CPoint(0, 0), size));
    ASSERT_NE(nullptr, pControl);
    auto* pContent = DYNAMIC_DOWNCAST(CKVXPDateTimeCtrl, pControl);
    ASSERT_NE(nullptr, pContent);
    EXPECT_NE(0u, pContent->GetStyle() & WS_TABSTOP);
    EXPECT_EQ(DateAt(2026, 4, 1), COleDateTime(pContent->GetDate()));

    pContent->SetDate(DateAt(2026, 9, 30, 9, 0, 0));
    EXPECT_EQ(4, pFirst->GetTime().GetMonth()) << "nothing changes before the dialog accepts";
    EXPECT_TRUE(pFirst->AcceptContentValue(pContent));
    EXPECT_EQ(9, pFirst->GetTime().GetMonth());
    EXPECT_EQ(30, ShownDate(pFirst).GetDay());
    EXPECT_EQ(30, ShownDate(pSecond).GetDay());
    pContent->DestroyWindow();
    delete pContent;
}

TEST_F(ToolbarDateTimeTest, SystemPickerAccessibleValueIsTheDateOrTheTimeInFixedForm)
{
    CKVXPToolbarDateTimeCtrl::UseLibraryControl = FALSE;
    const CTime time(2026, 5, 17, 8, 30, 15);
    const struct
    {
        DWORD dwStyle;
        LPCWSTR lpszValue;
        int nRole;
    } cases[] = {{0, L"17.05.26", ROLE_SYSTEM_BUTTONDROPDOWN}, {DTS_TIMEFORMAT, L"08:30:15", ROLE_SYSTEM_SPLITBUTTON}};
    UINT nBarID = 0xE949;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lpszValue);
        auto* pButton = AddHostToolbar(nBarID++, new CKVXPToolbarDateTimeCtrl(kDateId, -1, c.dwStyle, 0, &time));
        ASSERT_NE(nullptr, pButton->GetSystemPicker());
        CKVXPAccessibilityData data;
        EXPECT_TRUE(pButton->FillAccessibilityInfo(pButton->GetParentWnd(), data));
        EXPECT_EQ(CString(c.lpszValue), data.m_strItemValue);
        EXPECT_EQ(c.nRole, data.m_nItemRole);
        DestroyToolbar(static_cast<CKVXPToolBar*>(pButton->GetParentWnd()));
    }
}

TEST_F(ToolbarDateTimeTest, LabelUnderThePickerTakesRoomAndIsDrawnBelowIt)
{
    auto* pButton = AddHostToolbar(0xE94B, new CKVXPToolbarDateTimeCtrl(kDateId, -1, 0, 120));
    pButton->m_strText = L"Date";
    CWindowDC dcFrame(m_pFrame);
    const CSize sizePlain = pButton->ComputeButtonSize(&dcFrame, CSize(23, 22), TRUE);
    pButton->m_bTextBelow = TRUE;
    const CSize sizeLabelled = pButton->ComputeButtonSize(&dcFrame, CSize(23, 22), TRUE);
    EXPECT_EQ(sizePlain.cx, sizeLabelled.cx);
    EXPECT_EQ(sizePlain.cy + pButton->m_sizeLabel.cy, sizeLabelled.cy);
    ASSERT_GT(pButton->m_sizeLabel.cy, 0);

    pButton->m_rect.bottom = pButton->m_rect.top + sizeLabelled.cy;
    pButton->RepositionControl();
    CRect rectPicker;
    ::GetWindowRect(pButton->GetControlHwnd(), &rectPicker);
    pButton->GetParentWnd()->ScreenToClient(rectPicker);
    EXPECT_EQ(pButton->m_rect.top + GetUtilities()->ScaleByDpi(3, pButton->GetParentWnd()) / 2, rectPicker.top);

    CRect rectClient;
    pButton->GetParentWnd()->GetClientRect(rectClient);
    CTestSurface surface(std::max<int>(rectClient.Width(), pButton->m_rect.right),
                         std::max<int>(rectClient.Height(), pButton->m_rect.bottom));
    pButton->DrawButton(&surface.m_dc, pButton->m_rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    const COLORREF clrWhite = RGB(255, 255, 255);
    const CRect rectAbove(pButton->m_rect.left, pButton->m_rect.top, pButton->m_rect.right, rectPicker.bottom);
    const CRect rectBelow(pButton->m_rect.left, rectPicker.bottom, pButton->m_rect.right, pButton->m_rect.bottom);
    EXPECT_EQ(rectAbove.Width() * rectAbove.Height(), surface.Count(rectAbove, clrWhite)) << "the picker draws itself";
    EXPECT_LT(surface.Count(rectBelow, clrWhite), rectBelow.Width() * rectBelow.Height()) << "the label is drawn";
}

TEST_F(ToolbarDateTimeTest, SavedToolbarStateKeepsWidthStyleAndValue)
{
    constexpr LPCWSTR kStateRoot = L"Software\\PaneforgeTests\\ToolbarDateTime";
    constexpr LPCWSTR kStateProfile = L"Software\\PaneforgeTests\\ToolbarDateTime\\KVXToolBars\\";
    constexpr UINT kStateBarId = 0xE94C;
    CKVXPWorkspace workspace(TRUE);
    const CTime time(2030, 6, 15, 0, 0, 0);
    auto* pButton = AddHostToolbar(kStateBarId, new CKVXPToolbarDateTimeCtrl(kDateId, -1, DTS_SHOWNONE, 135));
    ASSERT_TRUE(pButton->SetValue(&time));
    auto* pBar = static_cast<CKVXPToolBar*>(pButton->GetParentWnd());
    ASSERT_TRUE(pBar->SaveBarState(kStateProfile));
    const int nWidth = pButton->GetWidth();
    const DWORD dwStyle = pButton->GetPickerStyle();
    DestroyToolbar(pBar);

    pBar = AddToolbar(kStateBarId, {{32850, 0, L"Plain"}});
    ASSERT_TRUE(pBar->LoadBarState(kStateProfile));
    pBar->UpdateLayout();
    auto* pLoaded = DYNAMIC_DOWNCAST(CKVXPToolbarDateTimeCtrl, pBar->FindButtonById(kDateId));
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(nWidth, pLoaded->GetWidth());
    EXPECT_EQ(dwStyle, pLoaded->GetPickerStyle());
    EXPECT_EQ(time, pLoaded->GetTime());
    ASSERT_NE(nullptr, pLoaded->GetLibraryPicker());
    EXPECT_EQ(DateAt(2030, 6, 15), ShownDate(pLoaded));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStateRoot);
}
