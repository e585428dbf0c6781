// The calculator: its arithmetic and error state, keyboard mapping, key grid, and the popup that drops under an
// edit control and writes the result back.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controls/Edit.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "themes/VisualManager.h"
#include "toolbars/controls/Calculator.h"
#include "toolbars/controls/CalculatorKeys.h"
#include "toolbars/controls/CalculatorPopup.h"

namespace
{
constexpr UINT kCalculatorId = 721;
constexpr UINT kCalcEditId = 722;

CCalculatorButton* FindCalculatorKey(CKVXPCalculator* pCalc, const CString& strLabel)
{
    for (int i = 0; i < pCalc->GetButtonCount(); i++)
    {
        auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, pCalc->GetButtonAt(i));
        if (pKey != nullptr && pKey->m_strText == strLabel)
            return pKey;
    }
    return nullptr;
}

// Presses the keys of a space-separated list of labels.
void PressCalculatorKeys(CKVXPCalculator* pCalc, const std::wstring& strKeys)
{
    std::wistringstream stream(strKeys);
    std::wstring strLabel;
    while (stream >> strLabel)
    {
        CCalculatorButton* pKey = FindCalculatorKey(pCalc, strLabel.c_str());
        ASSERT_NE(pKey, nullptr) << "no key " << CStringA(strLabel.c_str()).GetString();
        EXPECT_TRUE(pCalc->HandleButtonClick(pKey));
    }
}

class CalculatorTest : public ToolbarFrameTest
{
protected:
    void TearDown() override
    {
        ReleaseModifiers();
        if (m_pCalc != nullptr && m_pCalc->GetSafeHwnd() != nullptr)
            m_pCalc->DestroyWindow();
        m_pCalc.reset();
        ToolbarFrameTest::TearDown();
    }

    CKVXPCalculator* MakeCalculator(const CRect& rect = CRect(10, 10, 250, 260),
                                    const std::vector<UINT>& extended = {},
                                    const std::vector<LPCWSTR>& additional = {})
    {
        m_pCalc = std::make_unique<CKVXPCalculator>();
        CList<UINT, UINT> lstExtended;
        for (UINT uiCmd : extended)
            lstExtended.AddTail(uiCmd);
        CStringList lstAdditional;
        for (LPCWSTR lpszLabel : additional)
            lstAdditional.AddTail(lpszLabel);
        m_pCalc->SetExtendedCommands(lstExtended);
        m_pCalc->SetAdditionalCommands(lstAdditional);
        EXPECT_TRUE(m_pCalc->CreateControl(m_pFrame, rect, kCalculatorId));
        return m_pCalc.get();
    }

    static CString Shown(CKVXPCalculator* pCalc)
    {
        auto* pDisplay = DYNAMIC_DOWNCAST(CCalculatorDisplay, pCalc->GetButtonAt(0));
        return pDisplay != nullptr ? pDisplay->m_strText : CString(L"<no display>");
    }

    static BOOL MemoryShown(CKVXPCalculator* pCalc)
    {
        auto* pDisplay = DYNAMIC_DOWNCAST(CCalculatorDisplay, pCalc->GetButtonAt(0));
        return pDisplay != nullptr && pDisplay->m_bMem;
    }

    static void HoldModifiers(BOOL bCtrl, BOOL bShift)
    {
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        state[VK_CONTROL] = bCtrl ? 0x80 : 0;
        state[VK_SHIFT] = bShift ? 0x80 : 0;
        state[VK_MENU] = 0;
        ::SetKeyboardState(state);
    }

    static void ReleaseModifiers() { HoldModifiers(FALSE, FALSE); }

    std::unique_ptr<CKVXPCalculator> m_pCalc;
};

struct CalculatorCase
{
    const wchar_t* keys;
    const wchar_t* shown;
};

TEST_F(CalculatorTest, KeySequencesShowTheirResult)
{
    const CalculatorCase cases[] = {
        {L"2 + 3 =", L"5"},
        {L"2 + 3 = =", L"8"},
        {L"1 0 - 4 = =", L"2"},
        {L"2 + 3 * 4 =", L"20"},
        {L"5 + + 3 =", L"8"},
        {L"2 0 0 + 1 0 %", L"20"},
        {L"2 0 0 + 1 0 % =", L"220"},
        {L"1 / 3 =", L"0.333333"},
        {L"2 . 5", L"2.5"},
        {L"9 / 3 =", L"3"},
        {L"1 / 0 =", L"Error"},
        {L"0 1/x", L"Error"},
        {L"4 +/- Sqrt", L"Error"},
        {L"1 / 0 = 5 + 2", L"Error"},
        {L"1 / 0 = C 5", L"5"},
        {L"1 / 0 = CE 7", L"7"},
        {L"7 <-", L"0"},
        {L"1 2 3 <-", L"12"},
        {L"1 2 + <-", L"12"},
        {L"5 M+ MC MR", L"0"},
        {L"2 + 3 M+ C MR", L"5"},
    };
    for (const CalculatorCase& c : cases)
    {
        CKVXPCalculator* pCalc = MakeCalculator();
        PressCalculatorKeys(pCalc, c.keys);
        EXPECT_STREQ(Shown(pCalc), c.shown) << CStringA(c.keys).GetString();
        pCalc->DestroyWindow();
    }
}

TEST_F(CalculatorTest, NonFiniteResultsAreErrorsWhateverTheRunTimePrints)
{
    const std::vector<UINT> extended = {CKVXPCalculator::CommandLn, CKVXPCalculator::CommandExp};
    const CalculatorCase cases[] = {
        {L"5 +/- Ln", L"Error"},
        {L"1 0 0 0 Exp", L"Error"},
        {L"0 Ln", L"Error"},
        {L"1 Exp", L"2.718282"},
    };
    for (const CalculatorCase& c : cases)
    {
        CKVXPCalculator* pCalc = MakeCalculator(CRect(10, 10, 250, 300), extended);
        PressCalculatorKeys(pCalc, c.keys);
        EXPECT_STREQ(Shown(pCalc), c.shown) << CStringA(c.keys).GetString();
        EXPECT_EQ(pCalc->IsError(), CString(c.shown) == L"Error") << CStringA(c.keys).GetString();
        pCalc->DestroyWindow();
    }

    CKVXPCalculator* pCalc = MakeCalculator();
    pCalc->SetValue(1e200);
    PressCalculatorKeys(pCalc, L"* =");
    EXPECT_STREQ(Shown(pCalc), L"Error");
    EXPECT_TRUE(std::isfinite(pCalc->GetValue()));
}

TEST_F(CalculatorTest, LargeValuesUseTheExponentForm)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    pCalc->SetValue(1e22);
    EXPECT_STREQ(Shown(pCalc), L"10000000000000000000000");
    pCalc->SetValue(1e23);
    CString strExponent;
    strExponent.Format(L"%le", 1e23);
    EXPECT_STREQ(Shown(pCalc), strExponent);
    EXPECT_EQ(strExponent.Left(9), L"1.000000e");
    pCalc->SetDisplayFormat(L"%.2lf");
    pCalc->SetValue(2.0 / 3.0);
    EXPECT_STREQ(Shown(pCalc), L"0.67");
}

TEST_F(CalculatorTest, CommandLabelsAndIdsMatchBothWays)
{
    EXPECT_STREQ(CKVXPCalculator::GetCommandName(CKVXPCalculator::CommandTenPower), L"10^x");
    EXPECT_STREQ(CKVXPCalculator::GetCommandName(77), L"");
    EXPECT_EQ(CKVXPCalculator::GetCommandByName(L"sqrt"), (UINT)CKVXPCalculator::CommandSqrt);
    EXPECT_EQ(CKVXPCalculator::GetCommandByName(L"nothing"), 0u);
}

TEST_F(CalculatorTest, MemoryIndicatorFollowsTheMemory)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    EXPECT_FALSE(MemoryShown(pCalc));
    PressCalculatorKeys(pCalc, L"4 M+");
    EXPECT_TRUE(MemoryShown(pCalc));
    PressCalculatorKeys(pCalc, L"MC");
    EXPECT_FALSE(MemoryShown(pCalc));
}

TEST_F(CalculatorTest, MemoryShortcutsNeedCtrlAlone)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    PressCalculatorKeys(pCalc, L"4 M+");
    ASSERT_EQ(pCalc->GetMemory(), 4.0);

    HoldModifiers(FALSE, FALSE);
    EXPECT_FALSE(pCalc->ProcessCalcKey('L', TRUE));
    HoldModifiers(TRUE, TRUE);
    EXPECT_FALSE(pCalc->ProcessCalcKey('L', TRUE));
    EXPECT_EQ(pCalc->GetMemory(), 4.0);
    HoldModifiers(TRUE, FALSE);
    EXPECT_TRUE(pCalc->ProcessCalcKey('L', TRUE));
    EXPECT_EQ(pCalc->GetMemory(), 0.0);

    struct ShortcutCase
    {
        UINT uiKey;
        const wchar_t* shown;
        double dblMemory;
    };
    // Memory starts at 3 and the display at 2: recalling shows 3, adding makes 5.
    const ShortcutCase cases[] = {{VK_F3, L"3", 3.0}, {'R', L"3", 3.0}, {VK_F1, L"2", 5.0}, {'P', L"2", 5.0}};
    for (const ShortcutCase& c : cases)
    {
        ReleaseModifiers();
        PressCalculatorKeys(pCalc, L"C 3 M+ MC 3 M+ 2");
        HoldModifiers(TRUE, FALSE);
        EXPECT_TRUE(pCalc->ProcessCalcKey(c.uiKey, TRUE)) << c.uiKey;
        EXPECT_STREQ(Shown(pCalc), c.shown) << c.uiKey;
        EXPECT_EQ(pCalc->GetMemory(), c.dblMemory) << c.uiKey;
        HoldModifiers(FALSE, FALSE);
        PressCalculatorKeys(pCalc, L"MC");
    }
}

TEST_F(CalculatorTest, TypedCharactersPressKeys)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    ReleaseModifiers();
    for (UINT uiChar : {'1', '2', ',', '5', '*', '2'})
        EXPECT_TRUE(pCalc->ProcessCalcKey(uiChar, FALSE)) << uiChar;
    EXPECT_TRUE(pCalc->ProcessCalcKey('=', FALSE));
    EXPECT_STREQ(Shown(pCalc), L"25");
    EXPECT_TRUE(pCalc->ProcessCalcKey(VK_F9, TRUE));
    EXPECT_STREQ(Shown(pCalc), L"-25");
    EXPECT_TRUE(pCalc->ProcessCalcKey(VK_DELETE, TRUE));
    EXPECT_STREQ(Shown(pCalc), L"0");
    EXPECT_FALSE(pCalc->ProcessCalcKey('l', FALSE));
    // A key pressed from the keyboard shows pressed until its timer runs out.
    EXPECT_GE(pCalc->GetPressedKeyIndex(), 0);
    pCalc->ReleasePressedKey();
    EXPECT_EQ(pCalc->GetPressedKeyIndex(), -1);
}

TEST_F(CalculatorTest, EscapeClearsAStandAloneCalculator)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    ReleaseModifiers();
    PressCalculatorKeys(pCalc, L"7 + 8");
    EXPECT_TRUE(pCalc->ProcessCalcKey(VK_ESCAPE, TRUE));
    PressCalculatorKeys(pCalc, L"=");
    EXPECT_STREQ(Shown(pCalc), L"0");
}

TEST_F(CalculatorTest, MarginsFollowTheSize)
{
    struct MarginCase
    {
        int cx;
        int cy;
        int nMargin;
    };
    const MarginCase cases[] = {{140, 200, 1}, {200, 140, 1}, {140, 140, 1}, {150, 150, 3}, {220, 260, 3}};
    for (const MarginCase& c : cases)
    {
        CKVXPCalculator* pCalc = MakeCalculator(CRect(CPoint(10, 10), CSize(c.cx, c.cy)));
        pCalc->LayoutButtons();
        EXPECT_EQ(pCalc->GetHorzMargin(), c.nMargin) << c.cx << "x" << c.cy;
        EXPECT_EQ(pCalc->GetVertMargin(), c.nMargin) << c.cx << "x" << c.cy;
        pCalc->DestroyWindow();
    }
}

TEST_F(CalculatorTest, KeyGridGrowsWithExtraKeys)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    EXPECT_EQ(pCalc->GetButtonCount(), 27);
    EXPECT_EQ(pCalc->GetRows(), 5);
    EXPECT_EQ(pCalc->GetColumns(), 5);
    pCalc->DestroyWindow();

    pCalc = MakeCalculator(CRect(10, 10, 250, 320), {}, {L"&Total", L"Ta&x", L"Net"});
    EXPECT_EQ(pCalc->GetButtonCount(), 30);
    EXPECT_EQ(pCalc->GetRows(), 6);
    auto* pTax = FindCalculatorKey(pCalc, L"Ta&x");
    ASSERT_NE(pTax, nullptr);
    EXPECT_EQ(pTax->m_nCommand, 101);
    EXPECT_EQ(pTax->m_uiKey, (UINT)'x');
    EXPECT_EQ(FindCalculatorKey(pCalc, L"Net")->m_uiKey, 0u);

    // The keys lie in the client area, the display and "<-" side by side on the top row.
    CRect rectClient;
    pCalc->GetClientRect(rectClient);
    const CRect rectDisplay = pCalc->GetButtonAt(0)->m_rect;
    const CRect rectBack = pCalc->GetButtonAt(1)->m_rect;
    EXPECT_LT(rectDisplay.right, rectBack.left);
    EXPECT_EQ(rectDisplay.top, rectBack.top);
    const CRect rectLast = pCalc->GetButtonAt(pCalc->GetButtonCount() - 1)->m_rect;
    EXPECT_GT(rectLast.top, rectDisplay.bottom);
    EXPECT_TRUE(rectClient.PtInRect(CPoint(rectLast.right - 1, rectLast.bottom - 1)));
}

TEST_F(CalculatorTest, ControlGivesItsNameAndValueToAccessibility)
{
    CKVXPCalculator* pCalc = MakeCalculator();
    PressCalculatorKeys(pCalc, L"1 . 5");
    VARIANT varSelf = {};
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    BSTR bstr = nullptr;
    ASSERT_EQ(pCalc->AccGetName(varSelf, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Calculator");
    ::SysFreeString(bstr);
    ASSERT_EQ(pCalc->AccGetValue(varSelf, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"1.500000");
    ::SysFreeString(bstr);
    EXPECT_EQ(pCalc->AccGetHelp(varSelf, nullptr), E_INVALIDARG);
    VARIANT varEmpty = {};
    EXPECT_EQ(pCalc->AccGetName(varEmpty, &bstr), E_INVALIDARG);
}

// ---- The popup under an edit control ----

namespace
{
// A look whose calculator keys have green digits and brown operations.
class CGreenKeysManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CGreenKeysManager)
public:
    COLORREF GetCalculatorButtonTextColor(BOOL bIsUserCommand, int nKind) override
    {
        return bIsUserCommand ? RGB(255, 0, 255) : nKind == 0 || nKind == 11 ? kDigits : kOperations;
    }
    static constexpr COLORREF kDigits = RGB(0, 160, 0);
    static constexpr COLORREF kOperations = RGB(128, 64, 0);
};
IMPLEMENT_DYNCREATE(CGreenKeysManager, CKVXPVisualManager)

// Pixels of the key's face in a colour (within a small tolerance) after the key is drawn on white.
int KeyPixelsOfColour(CCalculatorButton* pKey, COLORREF clr)
{
    CTestSurface surface(40, 30);
    pKey->DrawButton(&surface.m_dc, CRect(5, 5, 35, 27), nullptr);
    int nCount = 0;
    for (int y = 0; y < 30; y++)
    {
        for (int x = 0; x < 40; x++)
        {
            const COLORREF clrPixel = surface.Pixel(x, y);
            if (std::abs(GetRValue(clrPixel) - GetRValue(clr)) <= 8 && std::abs(GetGValue(clrPixel) - GetGValue(clr)) <= 8 &&
                std::abs(GetBValue(clrPixel) - GetBValue(clr)) <= 8)
                nCount++;
        }
    }
    return nCount;
}
} // namespace

TEST_F(CalculatorTest, KeysShowTheirLabelImagesInTheKeyColours)
{
    // The base look comes back however the test ends.
    struct CBaseLookAtEnd
    {
        ~CBaseLookAtEnd() { CKVXPVisualManager::SetDefaultManager(nullptr); }
    } baseLookAtEnd;
    CKVXPVisualManager::SetDefaultManager(RUNTIME_CLASS(CGreenKeysManager));
    CKVXPCalculator* pCalc = MakeCalculator(CRect(10, 10, 250, 260), {CKVXPCalculator::CommandSin});
    CKVXPImageStrip* pDigits = pCalc->GetKeyImages(FALSE, CKVXPCalculator::CommandDigit);
    ASSERT_NE(pDigits, nullptr);
    EXPECT_EQ(pDigits->GetCount(), 36);
    EXPECT_EQ(pCalc->GetKeyImages(FALSE, CKVXPCalculator::CommandSeparator), pDigits);
    EXPECT_NE(pCalc->GetKeyImages(FALSE, CKVXPCalculator::CommandAdd), pDigits);

    // The label is the image, not the text: a key without text still shows it, in the colour of its kind.
    const struct
    {
        const wchar_t* pszLabel;
        COLORREF clr;
    } cases[] = {{L"7", CGreenKeysManager::kDigits},
                 {L".", CGreenKeysManager::kDigits},
                 {L"+", CGreenKeysManager::kOperations},
                 {L"Sqrt", CGreenKeysManager::kOperations},
                 {L"Sin", CGreenKeysManager::kOperations}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CStringA(c.pszLabel).GetString());
        CCalculatorButton* pKey = FindCalculatorKey(pCalc, c.pszLabel);
        ASSERT_NE(pKey, nullptr);
        pKey->m_strText.Empty();
        EXPECT_GT(KeyPixelsOfColour(pKey, c.clr), 0);
        EXPECT_EQ(KeyPixelsOfColour(pKey, RGB(0, 0, 0)), 0);
    }

    // A new look recolours the labels.
    CKVXPVisualManager::SetDefaultManager(nullptr);
    pCalc->SendMessage(KVXM_CHANGEVISUALMANAGER);
    CCalculatorButton* pSeven = FindCalculatorKey(pCalc, L"");
    ASSERT_NE(pSeven, nullptr);
    EXPECT_EQ(KeyPixelsOfColour(pSeven, CGreenKeysManager::kDigits), 0);
    EXPECT_GT(KeyPixelsOfColour(pSeven, CKVXPVisualManager::GetCurrent()->GetCalculatorButtonTextColor(FALSE, 0)), 0);
}

class CalculatorEditTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        ToolbarFrameTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 20, 200, 44), m_pFrame, kCalcEditId));
        m_edit.EnableCalculatorButton();
        m_edit.SetWindowText(L"12");
    }

    void TearDown() override
    {
        if (CKVXPCalculatorPopup* pPopup = m_edit.GetCalculatorPopup())
            pPopup->SendMessage(WM_CLOSE);
        PumpMessages();
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        ToolbarFrameTest::TearDown();
    }

    CKVXPCalculator* OpenCalculator()
    {
        m_edit.OnBrowse();
        PumpMessages();
        CKVXPCalculatorPopup* pPopup = m_edit.GetCalculatorPopup();
        m_pFrame->m_commands.clear();
        return pPopup != nullptr ? &pPopup->GetCalculator() : nullptr;
    }

    size_t CountChanges() const
    {
        size_t nChanges = 0;
        for (const auto& record : m_pFrame->m_commands)
            nChanges += record.nID == kCalcEditId && record.nCode == EN_CHANGE ? 1 : 0;
        return nChanges;
    }

    CKVXPEdit m_edit;
};

TEST_F(CalculatorEditTest, DropsUnderTheEditAndWritesTheResultBack)
{
    CKVXPCalculator* pCalc = OpenCalculator();
    ASSERT_NE(pCalc, nullptr);
    EXPECT_EQ(pCalc->GetValue(), 12.0);
    EXPECT_EQ(pCalc->GetOwnerEdit(), &m_edit);
    CRect rectEdit;
    m_edit.GetWindowRect(rectEdit);
    CRect rectPopup;
    m_edit.GetCalculatorPopup()->GetWindowRect(rectPopup);
    EXPECT_GE(rectPopup.top, rectEdit.bottom - 1);

    PressCalculatorKeys(pCalc, L"+ 3 =");
    PumpMessages();
    CString strText;
    m_edit.GetWindowText(strText);
    EXPECT_STREQ(strText, L"15");
    EXPECT_EQ(m_edit.GetCalculatorPopup(), nullptr);
    EXPECT_GT(CountChanges(), 0u);
}

TEST_F(CalculatorEditTest, FailedResultNeitherWritesNorCloses)
{
    CKVXPCalculator* pCalc = OpenCalculator();
    ASSERT_NE(pCalc, nullptr);
    PressCalculatorKeys(pCalc, L"/ 0 =");
    PumpMessages();
    CString strText;
    m_edit.GetWindowText(strText);
    EXPECT_STREQ(strText, L"12");
    ASSERT_NE(m_edit.GetCalculatorPopup(), nullptr);
    EXPECT_TRUE(pCalc->IsError());
    EXPECT_EQ(CountChanges(), 0u);
}

TEST_F(CalculatorEditTest, TypedEqualsKeepsThePopupOpenAndEscapeClosesIt)
{
    CKVXPCalculator* pCalc = OpenCalculator();
    ASSERT_NE(pCalc, nullptr);
    EXPECT_TRUE(pCalc->ProcessCalcKey('*', FALSE));
    EXPECT_TRUE(pCalc->ProcessCalcKey('2', FALSE));
    EXPECT_TRUE(pCalc->ProcessCalcKey('=', FALSE));
    PumpMessages();
    CString strText;
    m_edit.GetWindowText(strText);
    EXPECT_STREQ(strText, L"24");
    ASSERT_NE(m_edit.GetCalculatorPopup(), nullptr);

    EXPECT_TRUE(pCalc->ProcessCalcKey(VK_ESCAPE, TRUE));
    PumpMessages();
    EXPECT_EQ(m_edit.GetCalculatorPopup(), nullptr);
}
}  // namespace

namespace
{
TEST_F(CalculatorEditTest, TornOffCalculatorKeepsValueMemoryAndKeys)
{
    CKVXPCalculator* pCalc = OpenCalculator();
    ASSERT_NE(pCalc, nullptr);
    PressCalculatorKeys(pCalc, L"M+ + 7");
    CWnd* pTornOff = m_edit.GetCalculatorPopup()->CreateTearOffBar(m_pFrame, 741, L"Sums");
    auto* pCopy = DYNAMIC_DOWNCAST(CKVXPCalculator, pTornOff);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetValue(), 7.0);
    EXPECT_EQ(pCopy->GetMemory(), 12.0);
    EXPECT_STREQ(pCopy->GetDisplayText(), L"7");
    EXPECT_EQ(pCopy->GetOwnerEdit(), nullptr);
    CString strCaption;
    pCopy->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, L"Sums");
    EXPECT_EQ(pCopy->GetButtonCount(), pCalc->GetButtonCount());
    pCopy->DestroyWindow();
    delete pCopy;
}
}  // namespace
