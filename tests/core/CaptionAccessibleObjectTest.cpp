// The accessible title bar of a drawn caption, over a plain window and a list of caption buttons.
#include "mfc/mfc.h"

#include "core/CaptionAccessibleObject.h"
#include "core/GlobalData.h"
#include "frames/CaptionButton.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
VARIANT CaptionChild(LONG lChild, VARTYPE vt = VT_I4)
{
    VARIANT var;
    ::VariantInit(&var);
    var.vt = vt;
    var.lVal = lChild;
    return var;
}

// The text and result of a string getter; a NULL result reads as "<null>".
struct CCaptionText
{
    HRESULT hr;
    CString strText;
};

template <class TGetter>
CCaptionText AskCaptionText(TGetter getter)
{
    BSTR bstrStale = ::SysAllocString(L"stale");
    BSTR bstr = bstrStale;
    CCaptionText answer{getter(&bstr), L"<null>"};
    if (bstr == bstrStale)
        answer.strText = L"<unwritten>";
    else if (bstr != nullptr)
    {
        answer.strText = bstr;
        ::SysFreeString(bstr);
    }
    ::SysFreeString(bstrStale);
    return answer;
}

// A window at (100, 100) of 300 x 120 with a 24-pixel caption and the three frame buttons, close first, as the
// frame helper lists them; the rectangles are the window's own coordinates.
class CaptionAccessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"Drawn caption", WS_POPUP, CRect(100, 100, 400, 220),
                                     nullptr, 0));
        const int arKinds[] = {KVXP_CAPTION_BUTTON_CLOSE, KVXP_CAPTION_BUTTON_MAXIMIZE, KVXP_CAPTION_BUTTON_MINIMIZE};
        for (int i = 0; i < 3; ++i)
        {
            auto* pButton = new CKVXPFrameCaptionButton(arKinds[i], FALSE, &m_owner);
            pButton->SetRect(CRect(276 - 24 * i, 2, 298 - 24 * i, 22));
            m_buttons.AddTail(pButton);
        }
        m_pCaption = new CKVXPCaptionAccessibleObject;
        m_pCaption->m_pOwnerWnd = &m_owner;
        m_pCaption->m_pCaptionButtons = &m_buttons;
        m_pCaption->m_rectCaption = CRect(0, 0, 300, 24);
    }

    void TearDown() override
    {
        CKVXPCaptionAccessibleObject::ReleaseForOwner(m_pCaption);
        while (!m_buttons.IsEmpty())
            delete m_buttons.RemoveHead();
        m_owner.DestroyWindow();
    }

    CKVXPFrameCaptionButton* Button(int nChild) const
    {
        return static_cast<CKVXPFrameCaptionButton*>(m_pCaption->GetButton(nChild - 1));
    }

    // The screen centre of child n's button.
    CPoint ButtonCentre(int nChild) const
    {
        return m_pCaption->GetButton(nChild - 1)->GetRect().CenterPoint() + CPoint(100, 100);
    }

    LONG State(const VARIANT& varChild)
    {
        VARIANT var;
        ::VariantInit(&var);
        EXPECT_EQ(m_pCaption->AccGetState(varChild, &var), S_OK);
        EXPECT_EQ(var.vt, VT_I4);
        return var.lVal;
    }

    CKeep<BOOL> m_keepSwitch{GetGlobalData()->m_bEnableAccessibility, TRUE};
    CWnd m_owner;
    CObList m_buttons;
    CKVXPCaptionAccessibleObject* m_pCaption = nullptr;
};
}  // namespace

// Hidden buttons keep their numbers but are never hit; the caption answers between the buttons; elsewhere nothing.
TEST_F(CaptionAccessibility, HitTestNumbersTheButtonsAsListed)
{
    Button(2)->m_bHidden = TRUE;
    const struct
    {
        CPoint pt;
        VARTYPE vt;
        LONG lChild;
        HRESULT hr;
    } cases[] = {
        {ButtonCentre(3), VT_I4, 3, S_OK},
        {ButtonCentre(1), VT_I4, 1, S_OK},
        {ButtonCentre(2), VT_I4, CHILDID_SELF, S_OK},
        {CPoint(150, 110), VT_I4, CHILDID_SELF, S_OK},
        {CPoint(150, 180), VT_EMPTY, 0, S_FALSE},
        {CPoint(20, 20), VT_EMPTY, 0, S_FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        VARIANT var = CaptionChild(99);
        EXPECT_EQ(m_pCaption->AccHitTest(c.pt.x, c.pt.y, &var), c.hr);
        EXPECT_EQ(var.vt, c.vt);
        if (c.vt == VT_I4)
        {
            EXPECT_EQ(var.lVal, c.lChild);
        }
    }
    EXPECT_EQ(m_pCaption->AccHitTest(0, 0, nullptr), E_INVALIDARG);
}

// Three buttons are three children; a fourth is refused by every getter that names one.
TEST_F(CaptionAccessibility, ChildrenBeyondTheButtonListAreRefused)
{
    long nCount = 0;
    ASSERT_EQ(m_pCaption->AccGetChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);

    for (const VARIANT& bad : {CaptionChild(4), CaptionChild(-1), CaptionChild(0, VT_BSTR)})
    {
        SCOPED_TRACE(testing::Message() << bad.vt << " " << bad.lVal);
        const CCaptionText name = AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetName(bad, p); });
        EXPECT_EQ(name.hr, E_INVALIDARG);
        EXPECT_STREQ(name.strText, L"<null>");
        VARIANT var = CaptionChild(5);
        EXPECT_EQ(m_pCaption->AccGetState(bad, &var), E_INVALIDARG);
        EXPECT_EQ(var.vt, VT_EMPTY);
        long x = 7, y = 7, cx = 7, cy = 7;
        EXPECT_EQ(m_pCaption->AccLocation(&x, &y, &cx, &cy, bad), E_INVALIDARG);
        EXPECT_EQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetDescription(bad, p); }).hr, E_INVALIDARG);
    }
}

TEST_F(CaptionAccessibility, NamesRolesValuesAndLocations)
{
    const VARIANT self = CaptionChild(CHILDID_SELF);
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetName(self, p); }).strText, L"Title bar");
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetDescription(self, p); }).strText,
                 L"Window title bar");
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetName(CaptionChild(1), p); }).strText,
                 L"Close");
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetDescription(CaptionChild(1), p); }).strText,
                 L"Closes the window");

    // The value of the title bar is the window's title, whatever the type of a zero child; children have none.
    for (const VARIANT& zero : {self, CaptionChild(0, VT_EMPTY)})
    {
        const CCaptionText value = AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetValue(zero, p); });
        EXPECT_EQ(value.hr, S_OK);
        EXPECT_STREQ(value.strText, L"Drawn caption");
    }
    const CCaptionText childValue = AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetValue(CaptionChild(2), p); });
    EXPECT_EQ(childValue.hr, S_FALSE);
    EXPECT_STREQ(childValue.strText, L"<null>");

    const CCaptionText selfAction =
        AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetDefaultAction(self, p); });
    EXPECT_EQ(selfAction.hr, S_FALSE);
    EXPECT_STREQ(selfAction.strText, L"<null>");
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetDefaultAction(CaptionChild(3), p); }).strText,
                 L"Press");

    VARIANT role;
    ::VariantInit(&role);
    ASSERT_EQ(m_pCaption->AccGetRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TITLEBAR);
    ASSERT_EQ(m_pCaption->AccGetRole(CaptionChild(2), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);

    const struct
    {
        LONG lChild;
        CRect rect;
    } locations[] = {{CHILDID_SELF, CRect(100, 100, 400, 124)}, {2, CRect(352, 102, 374, 122)}};
    for (const auto& c : locations)
    {
        long x = 0, y = 0, cx = 0, cy = 0;
        ASSERT_EQ(m_pCaption->AccLocation(&x, &y, &cx, &cy, CaptionChild(c.lChild)), S_OK);
        EXPECT_EQ(CRect(x, y, x + cx, y + cy), c.rect) << c.lChild;
    }
}

// A button without a name of its own is still named and described.
TEST_F(CaptionAccessibility, ButtonsWithoutTheirOwnNameGetGenericOnes)
{
    auto* pPlain = new CKVXPCaptionButton(0, FALSE, &m_owner);
    m_buttons.AddTail(pPlain);
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetName(CaptionChild(4), p); }).strText,
                 L"Caption button");
    EXPECT_STREQ(AskCaptionText([&](BSTR* p) { return m_pCaption->AccGetDescription(CaptionChild(4), p); }).strText,
                 L"Window caption button");
}

TEST_F(CaptionAccessibility, StatesOfButtonsAndOwner)
{
    Button(1)->m_bEnabled = FALSE;
    Button(2)->m_bPushed = TRUE;
    Button(3)->m_bHidden = TRUE;
    const struct
    {
        LONG lChild;
        LONG lState;
    } cases[] = {{CHILDID_SELF, 0}, {1, STATE_SYSTEM_UNAVAILABLE}, {2, STATE_SYSTEM_PRESSED}, {3, STATE_SYSTEM_INVISIBLE}};
    for (const auto& c : cases)
        EXPECT_EQ(State(CaptionChild(c.lChild)), c.lState) << c.lChild;

    // A button laid out beyond the window, as a narrow frame does with the ones that do not fit.
    Button(3)->m_bHidden = FALSE;
    Button(3)->SetRect(CRect(-60, 2, -38, 22));
    EXPECT_EQ(State(CaptionChild(3)), STATE_SYSTEM_INVISIBLE);

    m_owner.EnableWindow(FALSE);
    for (const auto& c : cases)
        EXPECT_EQ(State(CaptionChild(c.lChild)), (c.lChild == 3 ? STATE_SYSTEM_INVISIBLE : c.lState) |
                                                     STATE_SYSTEM_UNAVAILABLE)
            << c.lChild;
}

// A client that still holds the title bar after its owner let it go finds no window behind it.
TEST_F(CaptionAccessibility, ClientsOutlivingTheOwnerFindNoWindow)
{
    CKVXPCaptionAccessibleObject* pCaption = m_pCaption;
    pCaption->ExternalAddRef();
    CKVXPCaptionAccessibleObject::ReleaseForOwner(m_pCaption);
    EXPECT_EQ(m_pCaption, nullptr);

    VARIANT var;
    ::VariantInit(&var);
    EXPECT_EQ(pCaption->AccGetState(CaptionChild(CHILDID_SELF), &var), E_FAIL);
    EXPECT_EQ(pCaption->AccHitTest(150, 110, &var), E_FAIL);
    long nCount = 5;
    EXPECT_EQ(pCaption->AccGetChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(AskCaptionText([&](BSTR* p) { return pCaption->AccGetName(CaptionChild(1), p); }).hr, E_INVALIDARG);
    pCaption->ExternalRelease();
}
