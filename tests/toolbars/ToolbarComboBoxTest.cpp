// Combo boxes hosted on toolbars: the model, the notification road to the frame, twins on other toolbars,
// the windows of each style, the archive and re-creation on a new parent.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ComboBox.h"
#include "core/XmlDom.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/controls/ToolbarComboBoxButton.h"

namespace
{
constexpr UINT kComboId = 32801;
const std::vector<std::wstring> kItems = {L"Item 1", L"Item 2", L"Item 3"};

// The frame's default command handling reflects a control's notification to the control first, as the
// library's frames do; what the control does not take is recorded.
class CComboTestFrame : public CToolbarTestFrame
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0 && CWnd::ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
            return TRUE;
        return CToolbarTestFrame::OnCommand(wParam, lParam);
    }
};

// Records the items the combo window asks it to draw.
class COwnerDrawnCombo : public CKVXPToolbarComboBoxButton
{
public:
    COwnerDrawnCombo(UINT uiID, DWORD dwStyle) : CKVXPToolbarComboBoxButton(uiID, -1, dwStyle) { m_bOwnerDraw = TRUE; }
    BOOL OnDrawDropDownItem(CDC* /*pDC*/, int iIndex, const CRect& /*rect*/, BOOL /*bIsHighlighted*/) override
    {
        m_drawn.push_back(iIndex);
        return TRUE;
    }
    std::vector<int> m_drawn;
};

CKVXPToolbarComboBoxButton* MakeCombo(UINT uiID, DWORD dwStyle)
{
    auto* pCombo = new CKVXPToolbarComboBoxButton(uiID, -1, dwStyle);
    for (size_t i = 0; i < kItems.size(); i++)
        pCombo->AddItem(kItems[i].c_str(), 100 + i);
    pCombo->SelectItem(-1, FALSE);
    return pCombo;
}

class ToolbarComboBoxTest : public ToolbarFrameTest
{
protected:
    void SetUp() override
    {
        m_pFrame = new CComboTestFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Combo test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 480)));
        m_pDockManager = CKVXPDockManager::Create(m_pFrame);
        ASSERT_NE(m_pDockManager, nullptr);
        ASSERT_TRUE(m_pDockManager->EnableDockSides(CBRS_ALIGN_ANY));
        m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }

    // A docked toolbar holding one combo (made by MakeCombo unless given) after a plain button.
    CKVXPToolbarComboBoxButton* AddComboToolbar(UINT nBarID, DWORD dwStyle,
                                                CKVXPToolbarComboBoxButton* pCombo = nullptr)
    {
        CKVXPToolBar* pBar = AddToolbar(nBarID, {{32850, 0, L"Plain"}}, FALSE);
        pBar->InsertButtonObject(pCombo != nullptr ? pCombo : MakeCombo(kComboId, dwStyle), -1);
        m_pDockManager->DockBarToSite(pBar, KVXP_IDW_DOCKBAR_TOP);
        m_pDockManager->RecalcLayout();
        pBar->UpdateLayout();
        return static_cast<CKVXPToolbarComboBoxButton*>(pBar->GetButtonAt(pBar->GetButtonCount() - 1));
    }

    std::vector<CToolbarTestFrame::CommandRecord> CommandsWithCode(UINT nCode) const
    {
        std::vector<CToolbarTestFrame::CommandRecord> result;
        for (const auto& rec : m_pFrame->m_commands)
        {
            if (rec.nCode == nCode)
                result.push_back(rec);
        }
        return result;
    }

    static CString EditText(CKVXPToolbarComboBoxButton* pCombo)
    {
        CString str;
        if (CEdit* pEdit = pCombo->GetEditCtrl())
            pEdit->GetWindowText(str);
        return str;
    }

    // What the combo window does when the user picks an entry of its list: select it and tell the toolbar.
    static void ChooseInList(CKVXPToolbarComboBoxButton* pCombo, int iIndex)
    {
        CComboBox* pWnd = pCombo->GetComboBox();
        pWnd->SetCurSel(iIndex);
        pWnd->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(pWnd->GetDlgCtrlID(), CBN_SELCHANGE),
                                       reinterpret_cast<LPARAM>(pWnd->GetSafeHwnd()));
        pWnd->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(pWnd->GetDlgCtrlID(), CBN_SELENDOK),
                                       reinterpret_cast<LPARAM>(pWnd->GetSafeHwnd()));
    }
};
} // namespace

TEST_F(ToolbarComboBoxTest, ModelWithoutWindowsKeepsItemsSelectionAndValue)
{
    CKVXPToolbarComboBoxButton combo(kComboId, -1, CBS_DROPDOWNLIST);
    EXPECT_EQ(combo.AddItem(L"Alpha", 1), 0);
    EXPECT_EQ(combo.AddItem(L"Beta", 2), 1);
    // A text that differs only in case is the same item.
    EXPECT_EQ(combo.AddItem(L"ALPHA", 3), 1);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_STREQ(combo.GetText(), L"Alpha");

    EXPECT_FALSE(combo.SelectItem(5));
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetItem(-1), nullptr);
    EXPECT_TRUE(combo.SelectItemByData(2));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_STREQ(combo.GetItem(), L"Beta");
    EXPECT_EQ(combo.GetItemData(), 2u);
    EXPECT_FALSE(combo.SelectItemByText(L"Gamma"));

    VARIANT var;
    ::VariantInit(&var);
    combo.GetValueAsVariant(&var, VT_UNKNOWN);
    EXPECT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, 1);
    ::VariantClear(&var);
    // A text that names no item is kept as typed and leaves the selection alone.
    combo.SetText(L"Gamma");
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.GetValueAsVariant(&var, VT_BSTR);
    ASSERT_EQ(var.vt, VT_BSTR);
    EXPECT_STREQ(var.bstrVal, L"Gamma");
    ::VariantClear(&var);

    EXPECT_EQ(combo.AddSortedItem(L"Aardvark", 7), 0);
    EXPECT_EQ(combo.AddSortedItem(L"Zebra", 8), 3);
    EXPECT_STREQ(combo.GetItem(0), L"Aardvark");
    EXPECT_STREQ(combo.GetItem(1), L"Alpha");
    EXPECT_EQ(combo.FindItemByData(7), 0);
    combo.RemoveAllItems();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_STREQ(combo.GetText(), L"");
}

TEST_F(ToolbarComboBoxTest, StylesCreateTheirWindows)
{
    struct Case
    {
        DWORD dwStyle;
        BOOL bFlat;
        bool bEdit;
        bool bComboVisible;
    };
    const Case cases[] = {
        {CBS_DROPDOWNLIST, TRUE, false, false},
        {CBS_DROPDOWN, TRUE, true, false},
        {CBS_DROPDOWNLIST, FALSE, false, true},
        {CBS_DROPDOWN, FALSE, false, true},
    };
    UINT nBarID = 0xE900;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " flat " << c.bFlat);
        CKeep<BOOL> keepFlat(CKVXPToolbarComboBoxButton::s_bFlat, c.bFlat);
        CKVXPToolbarComboBoxButton* pCombo = AddComboToolbar(nBarID++, c.dwStyle);
        CKVXPComboBox* pWnd = pCombo->GetComboBox();
        ASSERT_NE(pWnd, nullptr);
        ASSERT_TRUE(::IsWindow(pWnd->GetSafeHwnd()));
        EXPECT_EQ(pWnd->GetParent(), pCombo->GetParentWnd());
        EXPECT_EQ(pWnd->GetStyle() & 0x3, c.dwStyle);
        EXPECT_NE(pWnd->GetStyle() & CBS_OWNERDRAWFIXED, 0u);
        EXPECT_EQ(pWnd->GetCount(), 3);
        EXPECT_EQ(pCombo->GetEditCtrl() != nullptr, c.bEdit);
        EXPECT_EQ(pWnd->IsWindowVisible() != FALSE, c.bComboVisible);
        if (c.bEdit)
        {
            EXPECT_TRUE(pCombo->GetEditCtrl()->IsWindowVisible());
        }
        EXPECT_FALSE(pCombo->GetComboRect().IsRectEmpty());
        EXPECT_EQ(pCombo->GetControlHwnd(), pWnd->GetSafeHwnd());
        EXPECT_TRUE(pCombo->OwnsWindow(pWnd->GetSafeHwnd()));
        DestroyToolbar(static_cast<CKVXPToolBar*>(pCombo->GetParentWnd()));
    }
}

TEST_F(ToolbarComboBoxTest, OwnerDrawnComboLetsTheButtonDrawTheSelectedItem)
{
    auto* pOwner = new COwnerDrawnCombo(kComboId, CBS_DROPDOWNLIST);
    for (const auto& item : kItems)
        pOwner->AddItem(item.c_str());
    pOwner->SelectItem(2, FALSE);
    AddComboToolbar(0xE900, CBS_DROPDOWNLIST, pOwner);
    ASSERT_NE(pOwner->GetComboBox(), nullptr);
    EXPECT_EQ(pOwner->GetComboBox()->GetItemDrawer(), pOwner);
    EXPECT_EQ(pOwner->GetComboBox()->GetCurSel(), 2);

    CClientDC dcScreen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dcScreen, 400, 60));
    CBitmap* pOld = dc.SelectObject(&bmp);
    pOwner->m_drawn.clear();
    pOwner->DrawButton(&dc, pOwner->m_rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
    dc.SelectObject(pOld);
    ASSERT_EQ(pOwner->m_drawn.size(), 1u);
    EXPECT_EQ(pOwner->m_drawn[0], 2);
}

TEST_F(ToolbarComboBoxTest, ChoosingInOneTwinShowsInTheOtherAndNotifiesTheFrameOnce)
{
    CKVXPToolbarComboBoxButton* pFirst = AddComboToolbar(0xE900, CBS_DROPDOWNLIST);
    CKVXPToolbarComboBoxButton* pSecond = AddComboToolbar(0xE901, CBS_DROPDOWNLIST);
    ASSERT_NE(pFirst->GetComboBox(), nullptr);
    ASSERT_NE(pSecond->GetComboBox(), nullptr);
    PumpMessages();
    m_pFrame->m_commands.clear();

    ChooseInList(pFirst, 1);
    PumpMessages();

    EXPECT_EQ(pFirst->GetCurSel(), 1);
    EXPECT_EQ(pSecond->GetCurSel(), 1);
    EXPECT_EQ(pSecond->GetComboBox()->GetCurSel(), 1);
    EXPECT_STREQ(pSecond->GetText(), L"Item 2");
    EXPECT_STREQ(CKVXPToolbarComboBoxButton::GetByCmd(kComboId)->GetItem(), L"Item 2");

    const auto selEndOk = CommandsWithCode(CBN_SELENDOK);
    ASSERT_EQ(selEndOk.size(), 1u);
    EXPECT_EQ(selEndOk[0].nID, kComboId);
    EXPECT_EQ(selEndOk[0].lParam, reinterpret_cast<LPARAM>(pFirst->GetComboBox()->GetSafeHwnd()));
    // The selection change of the same choice reaches the frame as well.
    EXPECT_EQ(CommandsWithCode(CBN_SELCHANGE).size(), 1u);

    // The value the frame reads for the command: the text, or the index as the natural type of a drop list.
    VARIANT var;
    ::VariantInit(&var);
    pSecond->GetValueAsVariant(&var, VT_BSTR);
    ASSERT_EQ(var.vt, VT_BSTR);
    EXPECT_STREQ(var.bstrVal, L"Item 2");
    ::VariantClear(&var);
    pSecond->GetValueAsVariant(&var, VT_UNKNOWN);
    EXPECT_EQ(var.vt, VT_I4);
    EXPECT_EQ(var.lVal, 1);
    ::VariantClear(&var);
}

TEST_F(ToolbarComboBoxTest, SelEndOkWithoutSelectionReachesTheFrameUnhandled)
{
    CKVXPToolbarComboBoxButton* pFirst = AddComboToolbar(0xE900, CBS_DROPDOWNLIST);
    CKVXPToolbarComboBoxButton* pSecond = AddComboToolbar(0xE901, CBS_DROPDOWNLIST);
    pSecond->SelectItem(0, FALSE);
    PumpMessages();
    m_pFrame->m_commands.clear();

    ChooseInList(pFirst, -1);
    // Sent on at once, not posted after the button's handling.
    EXPECT_EQ(CommandsWithCode(CBN_SELENDOK).size(), 1u);
    PumpMessages();
    EXPECT_EQ(CommandsWithCode(CBN_SELENDOK).size(), 1u);
    EXPECT_EQ(pSecond->GetCurSel(), 0);
}

TEST_F(ToolbarComboBoxTest, TypingSelectsByPrefixAfterTheSelectionAndReachesTheTwin)
{
    struct Step
    {
        LPCWSTR lpszTyped;
        int iExpected;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"paste of a prefix", {{L"Ite", 1}}},
        {"exact text wraps", {{L"Ite", 1}, {L"Item 1", 0}}},
        {"keystrokes", {{L"I", 1}, {L"It", 0}, {L"Ite", 2}}},
    };
    UINT nBarID = 0xE900;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVXPToolbarComboBoxButton* pFirst = AddComboToolbar(nBarID++, CBS_DROPDOWN);
        CKVXPToolbarComboBoxButton* pTwin = AddComboToolbar(nBarID++, CBS_DROPDOWN);
        ASSERT_NE(pFirst->GetEditCtrl(), nullptr);
        ASSERT_EQ(pFirst->GetComboBox()->GetCurSel(), -1);
        PumpMessages();
        m_pFrame->m_commands.clear();
        for (const Step& step : c.steps)
        {
            SCOPED_TRACE(testing::Message() << "typed " << CStringA(step.lpszTyped).GetString());
            pFirst->GetEditCtrl()->SetWindowText(step.lpszTyped);
            EXPECT_EQ(pFirst->GetComboBox()->GetCurSel(), step.iExpected);
            EXPECT_STREQ(pFirst->GetText(), step.lpszTyped);
            EXPECT_STREQ(pTwin->GetText(), step.lpszTyped);
            EXPECT_EQ(EditText(pTwin), CString(step.lpszTyped));
        }
        PumpMessages();
        // The edit part's own change notifications stay with it.
        EXPECT_TRUE(CommandsWithCode(EN_CHANGE).empty());
        DestroyToolbar(static_cast<CKVXPToolBar*>(pTwin->GetParentWnd()));
        DestroyToolbar(static_cast<CKVXPToolBar*>(pFirst->GetParentWnd()));
    }
}

TEST_F(ToolbarComboBoxTest, ReturnInTheEditPostsCodeZeroToTheFrame)
{
    CKVXPToolbarComboBoxButton* pCombo = AddComboToolbar(0xE900, CBS_DROPDOWN);
    ASSERT_NE(pCombo->GetEditCtrl(), nullptr);
    pCombo->GetEditCtrl()->SetWindowText(L"typed");
    PumpMessages();
    m_pFrame->m_commands.clear();

    MSG msg{};
    msg.hwnd = pCombo->GetEditCtrl()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(pCombo->GetEditCtrl()->PreTranslateMessage(&msg));
    PumpMessages();
    const auto plain = CommandsWithCode(0);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].nID, kComboId);
    EXPECT_STREQ(pCombo->GetText(), L"typed");
}

TEST_F(ToolbarComboBoxTest, ArchiveRoundTripsItemsDataAndSelection)
{
    CKVXPToolbarComboBoxButton source(kComboId, -1, CBS_DROPDOWN, 200);
    source.AddItem(L"One", 11);
    source.AddItem(L"Two", 22);
    source.AddItem(L"Three", 33);
    source.SelectItem(2, FALSE);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CKVXPToolbarComboBoxButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_EQ(loaded.m_nID, kComboId);
    EXPECT_EQ(loaded.GetWidth(), source.GetWidth());
    EXPECT_EQ(loaded.GetComboStyle(), source.GetComboStyle());
    ASSERT_EQ(loaded.GetCount(), 3);
    const LPCWSTR texts[] = {L"One", L"Two", L"Three"};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_STREQ(loaded.GetItem(i), texts[i]);
        EXPECT_EQ(loaded.GetItemData(i), (DWORD_PTR)(11 * (i + 1)));
    }
    EXPECT_EQ(loaded.GetCurSel(), 2);
    EXPECT_STREQ(loaded.GetText(), source.GetText());
}

TEST_F(ToolbarComboBoxTest, MovedButtonRecreatesItsWindowWithItsValue)
{
    CKVXPToolbarComboBoxButton* pCombo = AddComboToolbar(0xE900, CBS_DROPDOWN);
    CKVXPToolBar* pOther = AddToolbar(0xE901, {{32851, 0, L"Other"}});
    pCombo->SelectItem(1, FALSE);
    const HWND hOld = pCombo->GetControlHwnd();

    pCombo->AttachToParent(pOther);
    ASSERT_NE(pCombo->GetComboBox(), nullptr);
    EXPECT_FALSE(::IsWindow(hOld));
    EXPECT_EQ(pCombo->GetComboBox()->GetParent(), pOther);
    EXPECT_EQ(pCombo->GetComboBox()->GetCurSel(), 1);
    EXPECT_EQ(pCombo->GetComboBox()->GetCount(), 3);
    EXPECT_EQ(EditText(pCombo), CString(L"Item 2"));

    // A DPI change builds the windows again on the same parent.
    const HWND hMoved = pCombo->GetControlHwnd();
    EXPECT_TRUE(pCombo->RecreateControl(nullptr, 0));
    EXPECT_FALSE(::IsWindow(hMoved));
    EXPECT_EQ(pCombo->GetComboBox()->GetParent(), pOther);
    EXPECT_EQ(pCombo->GetComboBox()->GetCurSel(), 1);

    // Back on its own bar, so that each bar deletes only what it holds.
    pCombo->AttachToParent(m_toolbars[0].get());
    EXPECT_EQ(pCombo->GetComboBox()->GetParent(), m_toolbars[0].get());
}

TEST_F(ToolbarComboBoxTest, CopyCarriesTheValueButNotTheWindows)
{
    CKVXPToolbarComboBoxButton* pCombo = AddComboToolbar(0xE900, CBS_DROPDOWN);
    pCombo->SelectItem(2, FALSE);
    pCombo->SetPrompt(L"Select item");
    CKVXPToolbarComboBoxButton copy;
    copy.CopyButtonFrom(*pCombo);
    EXPECT_EQ(copy.GetComboBox(), nullptr);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetCurSel(), 2);
    EXPECT_EQ(copy.GetPrompt(), CString(L"Select item"));
    EXPECT_EQ(copy.GetComboStyle(), pCombo->GetComboStyle());
    EXPECT_EQ(copy.GetItemData(1), 101u);
}

TEST_F(ToolbarComboBoxTest, XmlDescriptionRoundTripsItemsSelectionAndOptions)
{
    CKVXPToolbarComboBoxButton* pSource = AddComboToolbar(0xE900, CBS_DROPDOWN);
    pSource->SelectItem(1, FALSE);
    pSource->SetPrompt(L"Find");

    CKVXPXmlDocument doc;
    ASSERT_TRUE(doc.EnsureCreated());
    CKVXPXmlElement root = doc.CreateElement(L"ToolBar");
    ASSERT_FALSE(root.IsEmpty());
    ASSERT_TRUE(doc.AppendChild(root));
    CKVXPXmlElement elem;
    pSource->CreateXmlElement(elem, doc, L"Button", root);
    ASSERT_FALSE(elem.IsEmpty());
    EXPECT_TRUE(elem.GetBoolAttribute(L"dropDown", FALSE));
    EXPECT_EQ(elem.GetIntAttribute(L"selected", -1), 1);
    EXPECT_EQ(elem.GetAttributeText(L"prompt"), CString(L"Find"));
    // Attributes at their defaults are left out.
    EXPECT_EQ(elem.GetIntAttribute(L"dropDownAutoWidth", -7), -7);

    CKVXPToolbarComboBoxButton loaded;
    loaded.ReadXmlAttributes(elem);
    CKVXPXmlElement items = elem.GetChildElement(L"items");
    ASSERT_FALSE(items.IsEmpty());
    loaded.ReadXmlChild(items);
    EXPECT_EQ(loaded.m_nID, kComboId);
    EXPECT_EQ(loaded.GetComboStyle() & 0x3, (DWORD)CBS_DROPDOWN);
    EXPECT_EQ(loaded.GetPrompt(), CString(L"Find"));
    EXPECT_STREQ(loaded.GetText(), L"Item 2");
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_STREQ(loaded.GetItem(2), L"Item 3");
    EXPECT_EQ(loaded.GetCurSel(), 1);

    // Without "width" and "dropDown" the description gives width 0 and a drop list.
    CKVXPXmlElement bare = doc.CreateElement(L"Button");
    CKVXPToolbarComboBoxButton fromBare(kComboId, -1, CBS_DROPDOWN);
    fromBare.ReadXmlAttributes(bare);
    EXPECT_EQ(fromBare.GetWidth(), 0);
    EXPECT_EQ(fromBare.GetComboStyle() & 0x3, (DWORD)CBS_DROPDOWNLIST);
}

TEST_F(ToolbarComboBoxTest, EmptyFlatComboShowsItsPromptUntilItHasAText)
{
    constexpr COLORREF kPromptColor = RGB(255, 0, 0);
    auto* pCombo = new CKVXPToolbarComboBoxButton(kComboId, -1, CBS_DROPDOWNLIST);
    pCombo->SetPrompt(L"Select item", kPromptColor);
    AddComboToolbar(0xE900, CBS_DROPDOWNLIST, pCombo);
    ASSERT_FALSE(pCombo->GetComboRect().IsRectEmpty());

    auto countPromptPixels = [&]() {
        const CRect rect = pCombo->m_rect;
        CClientDC dcScreen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, rect.right + 4, rect.bottom + 4);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, rect.right + 4, rect.bottom + 4, RGB(255, 255, 255));
        pCombo->DrawButton(&dc, rect, nullptr, TRUE, FALSE, FALSE, TRUE, TRUE);
        int nCount = 0;
        for (int y = rect.top; y < rect.bottom; y++)
        {
            for (int x = rect.left; x < rect.right; x++)
            {
                if (dc.GetPixel(x, y) == kPromptColor)
                    nCount++;
            }
        }
        dc.SelectObject(pOld);
        return nCount;
    };
    EXPECT_GT(countPromptPixels(), 0);
    pCombo->AddItem(L"Item 1");
    EXPECT_STREQ(pCombo->GetText(), L"Item 1");
    EXPECT_EQ(countPromptPixels(), 0);
}
