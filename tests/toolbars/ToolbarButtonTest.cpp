// The toolbar button model: construction, copying, the archive layout per stored version, the parent it is
// attached to, image resolution, group queries and the defaults that control buttons build on.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CommandManager.h"
#include "core/GlobalData.h"
#include "core/Wnd.h"
#include "core/Workspace.h"
#include "tests/TestSupport.h"
#include "tests/toolbars/ToolbarTestSupport.h"
#include "toolbars/ToolBar.h"
#include "toolbars/ToolbarButton.h"
#include "toolbars/ToolbarMenuButton.h"

namespace
{
using ByteVector = std::vector<BYTE>;

// Command ids private to this file, so the process-wide command manager holds nothing else for them.
constexpr UINT kCmdFirst = 41000;

ByteVector FileBytes(CMemFile& file)
{
    const ULONGLONG nLength = file.GetLength();
    ByteVector bytes(static_cast<size_t>(nLength));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

ByteVector StoreButton(CKVXPToolbarButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    return FileBytes(file);
}

// The archive a reader expects, written value by value.
template <class Fn>
ByteVector ArchiveOf(Fn write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return FileBytes(file);
}

constexpr int kSentinel = 0x5EED;

// Loads a button from bytes followed by a sentinel; the result tells whether the button read exactly its own part.
bool LoadButton(CKVXPToolbarButton& button, ByteVector bytes)
{
    const ByteVector sentinel = ArchiveOf([](CArchive& ar) { ar << kSentinel; });
    bytes.insert(bytes.end(), sentinel.begin(), sentinel.end());
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    button.Serialize(ar);
    int nNext = 0;
    ar >> nNext;
    const bool bAtEnd = ar.IsBufferEmpty() != FALSE;
    ar.Close();
    return nNext == kSentinel && bAtEnd;
}

// A button that hosts a real child window, as control buttons do.
class CControlButton : public CKVXPToolbarButton
{
public:
    HWND GetControlHwnd() const override { return m_wndControl.GetSafeHwnd(); }
    void RepositionControl() override { m_nRepositions++; }

    CKVXPWnd m_wndControl;
    int m_nRepositions = 0;
};

class CContentButton : public CKVXPToolbarButton
{
public:
    explicit CContentButton(UINT nID) : CKVXPToolbarButton(nID, -1) {}
    BOOL CanShowInContentDialog() const override { return TRUE; }
};

// Reaches the toolbars' shared map of default images.
class CDefaultImages : public CKVXPToolBar
{
public:
    static CMap<UINT, UINT, int, int>& Map() { return s_DefaultImages; }
};
} // namespace

// --- Archive ---

class ToolbarButtonArchiveTest : public ::testing::Test
{
protected:
    static void FillButton(CKVXPToolbarButton& button)
    {
        button.m_bLocked = TRUE;
        button.m_nID = kCmdFirst;
        button.m_nStyle = TBBS_CHECKBOX | TBBS_CHECKED;
        button.m_bUserButton = TRUE;
        button.m_iUserImage = 12;
        button.m_iImage = 3;
        button.m_strText = L"&Print\tCtrl+P";
        button.m_bDragFromCollection = TRUE;
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        button.m_bVisible = FALSE;
    }
};

TEST_F(ToolbarButtonArchiveTest, LayoutFollowsTheStoredVersion)
{
    struct Case
    {
        const char* name;
        bool bWorkspace;
        int nMajor;
        int nMinor;
        bool bVisibleStored;
    };
    const Case cases[] = {
        {"no workspace", false, 0, 0, false},
        {"nothing stored", true, -1, -1, false},
        {"6.40", true, 6, 40, false},
        {"6.41", true, 6, 41, true},
        {"37.70", true, 37, 70, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CKVXPWorkspace> pWorkspace;
        if (c.bWorkspace)
        {
            pWorkspace = std::make_unique<CKVXPWorkspace>();
            pWorkspace->m_nStoredMajor = c.nMajor;
            pWorkspace->m_nStoredMinor = c.nMinor;
        }
        ASSERT_EQ(GetWorkspace() != nullptr, c.bWorkspace);

        CKVXPToolbarButton button;
        FillButton(button);
        const ByteVector expected = ArchiveOf([&](CArchive& ar) {
            ar << static_cast<int>(kCmdFirst) << static_cast<int>(TBBS_CHECKBOX | TBBS_CHECKED) << 12
               << CString(L"&Print\tCtrl+P") << 1 << 1 << 1 << 0;
            if (c.bVisibleStored)
                ar << 0;
        });
        EXPECT_EQ(StoreButton(button), expected);

        // A reader under the same conditions takes back exactly what was written.
        CKVXPToolbarButton copy;
        copy.m_bLocked = TRUE;
        EXPECT_TRUE(LoadButton(copy, expected));
        EXPECT_EQ(copy.m_nID, kCmdFirst);
        EXPECT_EQ(copy.m_nStyle, static_cast<UINT>(TBBS_CHECKBOX | TBBS_CHECKED));
        EXPECT_EQ(copy.m_iUserImage, 12);
        EXPECT_STREQ(copy.m_strText, L"&Print\tCtrl+P");
        EXPECT_TRUE(copy.m_bUserButton);
        EXPECT_TRUE(copy.m_bDragFromCollection);
        EXPECT_TRUE(copy.m_bText);
        EXPECT_FALSE(copy.m_bImage);
        EXPECT_EQ(copy.m_bVisible, c.bVisibleStored ? FALSE : TRUE);
    }
}

TEST_F(ToolbarButtonArchiveTest, StandardIndexIsWrittenForAStandardImageButton)
{
    CKVXPToolbarButton button;
    FillButton(button);
    button.m_bUserButton = FALSE;
    button.m_bImage = TRUE;
    const ByteVector bytes = StoreButton(button);
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[9] | bytes[10] | bytes[11], 0);
}

TEST_F(ToolbarButtonArchiveTest, ImageIndexIsAppliedAfterTheUserImageFlag)
{
    struct Case
    {
        int bUserImage;
        int iStored;
        int iExpectedStandard;
        int iExpectedUser;
        BOOL bExpectedImage;
    };
    const Case cases[] = {
        {0, 7, 7, -1, TRUE},
        {1, 7, -1, 7, TRUE},
        // A negative index in use switches the button to its label.
        {1, -5, -1, -5, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bUserImage);
        const ByteVector bytes = ArchiveOf([&](CArchive& ar) {
            ar << static_cast<int>(kCmdFirst + 1) << 0 << c.iStored << CString(L"Go") << c.bUserImage << 0 << 0 << 1;
        });
        CKVXPToolbarButton button;
        button.m_bLocked = TRUE;
        EXPECT_TRUE(LoadButton(button, bytes));
        EXPECT_EQ(button.m_iImage, c.iExpectedStandard);
        EXPECT_EQ(button.m_iUserImage, c.iExpectedUser);
        EXPECT_EQ(button.m_bImage, c.bExpectedImage);
        EXPECT_EQ(button.m_bText, !c.bExpectedImage);
    }
}

TEST_F(ToolbarButtonArchiveTest, ObjectRoundTripCreatesTheButtonClass)
{
    CKVXPToolbarButton button;
    FillButton(button);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<CObject*>(&button);
        ar.Close();
    }
    file.SeekToBegin();
    CObject* pObject = nullptr;
    {
        CArchive ar(&file, CArchive::load);
        ar >> pObject;
        ar.Close();
    }
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CKVXPToolbarButton));
    auto* pCopy = static_cast<CKVXPToolbarButton*>(pObject);
    EXPECT_EQ(pCopy->m_nID, kCmdFirst);
    EXPECT_STREQ(pCopy->m_strText, L"&Print\tCtrl+P");
    delete pObject;
}

// --- Model ---

TEST(ToolbarButtonModelTest, DefaultsAndImageFromTheCommandManager)
{
    CKVXPToolbarButton plain;
    EXPECT_EQ(plain.m_nID, 0u);
    EXPECT_EQ(plain.m_iImage, -1);
    EXPECT_EQ(plain.m_iUserImage, -1);
    EXPECT_TRUE(plain.m_bImage);
    EXPECT_FALSE(plain.m_bText);
    EXPECT_TRUE(plain.m_bVisible);
    EXPECT_TRUE(plain.m_bAuxFlag);
    EXPECT_TRUE(plain.m_bContentDialogCancel);
    EXPECT_EQ(plain.m_nDrawState, -1);
    EXPECT_EQ(plain.m_pWndParent, nullptr);

    // -2 asks the command manager for the command's standard image.
    GetCommandManager()->SetCmdImage(kCmdFirst + 10, 9, FALSE);
    CKVXPToolbarButton known(kCmdFirst + 10, -2, L"Known");
    EXPECT_EQ(known.m_iImage, 9);
    EXPECT_TRUE(known.m_bImage);
    EXPECT_STREQ(known.m_strText, L"Known");

    // A command without an image shows its label instead.
    CKVXPToolbarButton unknown(kCmdFirst + 11, -2);
    EXPECT_EQ(unknown.m_iImage, -1);
    EXPECT_FALSE(unknown.m_bImage);
    EXPECT_TRUE(unknown.m_bText);

    // An explicit image is recorded for the command, unless the button is locked.
    CKVXPToolbarButton registered(kCmdFirst + 12, 4);
    EXPECT_EQ(GetCmdImage(kCmdFirst + 12, FALSE), 4);
    CKVXPToolbarButton locked(kCmdFirst + 13, 5, nullptr, FALSE, TRUE);
    EXPECT_EQ(locked.m_iImage, 5);
    EXPECT_EQ(GetCmdImage(kCmdFirst + 13, FALSE), -1);
}

TEST(ToolbarButtonModelTest, SeparatorImageIsItsWidth)
{
    CKVXPToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    separator.m_nID = kCmdFirst + 14;
    separator.SetImageIndex(12);
    EXPECT_EQ(separator.m_iImage, 12);
    EXPECT_EQ(separator.m_iUserImage, -1);
    EXPECT_TRUE(separator.m_bImage);
    EXPECT_FALSE(separator.m_bText);
    EXPECT_EQ(GetCmdImage(kCmdFirst + 14, FALSE), -1);
}

TEST(ToolbarButtonModelTest, CopyTakesTheModelButNotThePlace)
{
    CKVXPToolbarButton source(kCmdFirst + 20, 6, L"&Source");
    source.m_nStyle = TBBS_CHECKBOX;
    source.m_bText = TRUE;
    source.m_bWrap = TRUE;
    source.m_strSecondText = L"Second";
    source.m_bVisible = FALSE;
    source.m_dwdItemData = 77;
    source.m_bNoCustomize = TRUE;
    source.m_nDisplayMode = 1;
    source.m_strAccTestingName = L"acc";
    source.m_bContentDialogCancel = FALSE;
    source.m_bContentDialogForTwins = TRUE;
    source.m_bLabelSection15 = TRUE;
    source.m_bInMenu = TRUE;
    source.m_bDragFromCollection = TRUE;
    source.m_bTextBelow = TRUE;
    source.m_bHiddenByLayout = TRUE;
    source.m_bHorz = FALSE;
    source.m_rect = CRect(1, 2, 3, 4);
    source.m_nAuxWord = 5;

    CWnd parent;
    CKVXPToolbarButton target;
    target.m_rect = CRect(10, 10, 40, 40);
    target.m_pWndParent = &parent;
    target.m_bDragFromCollection = TRUE;
    target.CopyButtonFrom(source);

    EXPECT_EQ(target.m_nID, kCmdFirst + 20);
    EXPECT_EQ(target.m_nStyle, static_cast<UINT>(TBBS_CHECKBOX));
    EXPECT_EQ(target.m_iImage, 6);
    EXPECT_STREQ(target.m_strText, L"&Source");
    EXPECT_TRUE(target.m_bText);
    EXPECT_TRUE(target.m_bWrap);
    EXPECT_STREQ(target.m_strSecondText, L"Second");
    EXPECT_FALSE(target.m_bVisible);
    EXPECT_EQ(target.m_dwdItemData, 77u);
    EXPECT_TRUE(target.m_bNoCustomize);
    EXPECT_EQ(target.m_nDisplayMode, 1);
    EXPECT_STREQ(target.m_strAccTestingName, L"acc");
    EXPECT_FALSE(target.m_bContentDialogCancel);
    EXPECT_TRUE(target.m_bContentDialogForTwins);
    EXPECT_TRUE(target.m_bLabelSection15);
    EXPECT_TRUE(target.m_bInMenu);
    // Not copied: the drag origin, the place on the bar and the transient state.
    EXPECT_FALSE(target.m_bDragFromCollection);
    EXPECT_EQ(target.m_rect, CRect(10, 10, 40, 40));
    EXPECT_EQ(target.m_pWndParent, &parent);
    EXPECT_FALSE(target.m_bTextBelow);
    EXPECT_FALSE(target.m_bHiddenByLayout);
    EXPECT_TRUE(target.m_bHorz);
    EXPECT_EQ(target.m_nAuxWord, 0);
}

TEST(ToolbarButtonModelTest, CustomizableUnlessStandardOrListed)
{
    struct Case
    {
        UINT nID;
        BOOL bNoCustomize;
        bool bListed;
        BOOL bExpected;
    };
    const Case cases[] = {
        {kCmdFirst + 30, FALSE, false, TRUE},
        {kCmdFirst + 30, TRUE, false, FALSE},
        {kCmdFirst + 30, FALSE, true, FALSE},
        {ID_FILE_MRU_FILE1, FALSE, false, FALSE},
        {ID_OLE_VERB_FIRST, FALSE, false, FALSE},
        {SC_CLOSE, FALSE, false, FALSE},
        {0xFF00, FALSE, false, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nID);
        CKVXPToolbarButton button;
        button.m_nID = c.nID;
        button.m_bNoCustomize = c.bNoCustomize;
        POSITION pos = c.bListed ? CKVXPToolbarButton::s_lstNonCustomizableCommands.AddTail(c.nID) : nullptr;
        EXPECT_EQ(button.IsCustomizable(), c.bExpected);
        if (pos != nullptr)
            CKVXPToolbarButton::s_lstNonCustomizableCommands.RemoveAt(pos);
    }
}

TEST(ToolbarButtonModelTest, LabelMnemonicAndDisplayText)
{
    struct Case
    {
        LPCWSTR lpszLabel;
        WCHAR chMnemonic;
        LPCWSTR lpszDisplay;
    };
    const Case cases[] = {
        {L"", 0, L""},
        {L"&file", L'F', L"file"},
        {L"Save &as\tCtrl+&S", L'A', L"Save as"},
        {L"Fish && &chips", L'C', L"Fish && chips"},
        {L"No mnemonic", 0, L"No mnemonic"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(c.lpszLabel).GetString());
        EXPECT_EQ(CKVXPToolbarButton::GetLabelMnemonic(c.lpszLabel), c.chMnemonic);
        CKVXPToolbarButton button;
        button.m_strText = c.lpszLabel;
        CString strDisplay;
        button.GetDisplayText(strDisplay);
        EXPECT_STREQ(strDisplay, c.lpszDisplay);
    }
}

TEST(ToolbarButtonModelTest, ResolveImageTakesTheDefaultOrFallsBackToText)
{
    CDefaultImages::Map().SetAt(kCmdFirst + 40, 8);
    CKVXPToolbarButton withDefault;
    withDefault.m_nID = kCmdFirst + 40;
    withDefault.m_bLocked = TRUE;
    withDefault.ResolveImage();
    EXPECT_EQ(withDefault.m_iImage, 8);
    EXPECT_TRUE(withDefault.m_bImage);
    CDefaultImages::Map().RemoveKey(kCmdFirst + 40);

    CKVXPToolbarButton withoutDefault;
    withoutDefault.m_nID = kCmdFirst + 41;
    withoutDefault.m_iImage = 2;
    withoutDefault.m_strText = L"Label";
    withoutDefault.ResolveImage();
    EXPECT_FALSE(withoutDefault.m_bImage);
    EXPECT_TRUE(withoutDefault.m_bText);
    EXPECT_STREQ(withoutDefault.m_strText, L"Label");

    // User-image buttons and buttons without a command are left alone.
    for (UINT nID : {kCmdFirst + 42, 0u})
    {
        CKVXPToolbarButton untouched;
        untouched.m_nID = nID;
        untouched.m_bUserButton = nID != 0;
        untouched.ResolveImage();
        EXPECT_TRUE(untouched.m_bImage);
        EXPECT_FALSE(untouched.m_bText);
    }
}

TEST(ToolbarButtonModelTest, PlainButtonAnswers)
{
    CKVXPToolbarButton button;
    button.m_nID = kCmdFirst + 50;

    VARIANT var;
    var.vt = VT_I4;
    var.lVal = 5;
    EXPECT_EQ(button.GetValueAsVariant(&var, VT_I4), &var);
    EXPECT_EQ(var.vt, VT_EMPTY);

    CKVXPToolbarButton twin;
    twin.m_nID = kCmdFirst + 50;
    EXPECT_TRUE(button.IsSameButton(twin));
    twin.m_nID++;
    EXPECT_FALSE(button.IsSameButton(twin));

    struct Case
    {
        BOOL bVisible;
        CRect rect;
        UINT nStyle;
        BOOL bExpected;
    };
    for (const Case& c : {Case{TRUE, CRect(0, 0, 10, 10), 0, TRUE}, Case{FALSE, CRect(0, 0, 10, 10), 0, FALSE},
             Case{TRUE, CRect(0, 0, 0, 0), 0, FALSE}, Case{TRUE, CRect(0, 0, 10, 10), TBBS_SEPARATOR, FALSE}})
    {
        button.m_bVisible = c.bVisible;
        button.m_rect = c.rect;
        button.m_nStyle = c.nStyle;
        EXPECT_EQ(button.IsVisibleOnBar(), c.bExpected);
    }

    CKVXPToolbarMenuButton menuButton;
    button.m_strText = L"Own";
    EXPECT_TRUE(button.CopyToMenuButton(menuButton));
    EXPECT_TRUE(menuButton.m_strText.IsEmpty());
}

TEST(ToolbarButtonModelTest, AccTestingNameNeedsTheGlobalOption)
{
    CKeep keepFlags(GetGlobalData()->m_nAccTestingFlags);
    CKVXPToolbarButton button;
    CString strName = L"unchanged";
    struct Case
    {
        int nFlags;
        LPCWSTR lpszName;
        BOOL bExpected;
    };
    for (const Case& c : {Case{0, L"Open", FALSE}, Case{1, L"", FALSE}, Case{1, L"Open", TRUE}, Case{2, L"Open", FALSE}})
    {
        GetGlobalData()->m_nAccTestingFlags = c.nFlags;
        button.SetAccTestingName(c.lpszName);
        EXPECT_EQ(button.GetAccTestingName(strName), c.bExpected) << c.nFlags << " " << CStringA(c.lpszName);
    }
    EXPECT_STREQ(strName, L"Open");
}

// --- Control-window defaults ---

class ToolbarButtonControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A frame deletes itself when its window is destroyed.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Button control", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 300, 200)));
        ASSERT_TRUE(m_button.m_wndControl.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), m_pFrame,
                                                 100));
        ASSERT_TRUE(m_child.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 10), &m_button.m_wndControl,
                                   101));
        ASSERT_TRUE(m_other.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(60, 0, 90, 20), m_pFrame, 102));
    }

    void TearDown() override
    {
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }

    CFrameWnd* m_pFrame = nullptr;
    CControlButton m_button;
    CWnd m_child;
    CWnd m_other;
};

TEST_F(ToolbarButtonControlTest, ControlQueriesFollowTheWindow)
{
    EXPECT_TRUE(m_button.OwnsWindow(m_button.m_wndControl.GetSafeHwnd()));
    EXPECT_TRUE(m_button.OwnsWindow(m_child.GetSafeHwnd()));
    EXPECT_FALSE(m_button.OwnsWindow(m_other.GetSafeHwnd()));
    EXPECT_FALSE(m_button.OwnsWindow(nullptr));

    EXPECT_TRUE(m_button.IsControlVisible());
    m_button.m_wndControl.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_button.IsControlVisible());

    m_button.EnableControl(FALSE);
    EXPECT_FALSE(m_button.m_wndControl.IsWindowEnabled());
    m_button.EnableControl(TRUE);
    EXPECT_TRUE(m_button.m_wndControl.IsWindowEnabled());

    m_button.SetControlAeroMode(TRUE);
    EXPECT_TRUE(m_button.m_bOnGlass);
    EXPECT_TRUE(m_button.m_wndControl.m_bOnGlass);
    m_button.SetControlAeroMode(FALSE);
    EXPECT_FALSE(m_button.m_wndControl.m_bOnGlass);

    // The plain button has no control window.
    CKVXPToolbarButton plain;
    EXPECT_FALSE(plain.IsControlVisible());
    EXPECT_FALSE(plain.OwnsWindow(m_other.GetSafeHwnd()));
    EXPECT_FALSE(plain.ControlHasFocus());
}

TEST_F(ToolbarButtonControlTest, ReleaseFocusHandsItToTheFrame)
{
    m_pFrame->SetActiveWindow();
    m_child.SetFocus();
    ASSERT_EQ(::GetFocus(), m_child.GetSafeHwnd());
    EXPECT_TRUE(m_button.ControlHasFocus());

    m_button.ReleaseFocus();
    EXPECT_EQ(::GetFocus(), m_pFrame->GetSafeHwnd());
    EXPECT_FALSE(m_button.ControlHasFocus());

    // Focus elsewhere is left where it is.
    m_other.SetFocus();
    m_button.ReleaseFocus();
    EXPECT_EQ(::GetFocus(), m_other.GetSafeHwnd());
}

TEST_F(ToolbarButtonControlTest, RectangleChangeRepositionsTheControl)
{
    m_button.SetButtonRect(CRect(0, 0, 40, 22));
    EXPECT_EQ(m_button.m_nRepositions, 1);
    m_button.SetButtonRect(CRect(0, 0, 40, 22));
    EXPECT_EQ(m_button.m_nRepositions, 1);
    m_button.SetButtonRect(CRect(5, 0, 45, 22));
    EXPECT_EQ(m_button.m_nRepositions, 2);
    EXPECT_EQ(m_button.m_rect, CRect(5, 0, 45, 22));
    EXPECT_EQ(m_button.GetInvalidateRect(), CRect(5, 0, 45, 22));
}

// --- On a toolbar ---

class ToolbarButtonParentTest : public ToolbarFrameTest
{
};

TEST_F(ToolbarButtonParentTest, AttachTakesTheLookOfTheParent)
{
    CKVXPToolBar* pBar = AddToolbar(1001, {{kCmdFirst + 60, -1, L"A"}});
    ASSERT_NE(pBar, nullptr);
    CKVXPToolbarButton* pButton = pBar->GetButtonAt(0);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->m_pWndParent, pBar);
    EXPECT_TRUE(pButton->m_bOnToolbarLook);
    EXPECT_TRUE(pButton->UsesToolbarLook());
    EXPECT_FALSE(pButton->m_bCustomizeLook);

    {
        CKVXPToolBar::SetCustomizeMode(TRUE);
        pButton->AttachToParent(pBar);
        CKVXPToolBar::SetCustomizeMode(FALSE);
        EXPECT_TRUE(pButton->m_bCustomizeLook);
    }

    // Any other window gives the plain look; NULL just forgets the parent.
    pButton->AttachToParent(m_pFrame);
    EXPECT_EQ(pButton->m_pWndParent, m_pFrame);
    EXPECT_FALSE(pButton->m_bOnToolbarLook);
    EXPECT_FALSE(pButton->m_bCustomizeLook);
    pButton->AttachToParent(nullptr);
    EXPECT_EQ(pButton->m_pWndParent, nullptr);
    pButton->AttachToParent(pBar);
}

TEST_F(ToolbarButtonParentTest, AttachOffersContentDialogCommands)
{
    CList<UINT, UINT> lstExcluded;
    lstExcluded.AddTail(kCmdFirst + 71);
    CKVXPToolBar::EnableContentDialogs(TRUE, 0, &lstExcluded);
    CKVXPToolBar* pBar = AddToolbar(1002, {});
    ASSERT_NE(pBar, nullptr);
    pBar->InsertButtonObject(new CContentButton(kCmdFirst + 70), -1);
    pBar->InsertButtonObject(new CContentButton(kCmdFirst + 71), -1);
    pBar->InsertButtonObject(new CKVXPToolbarButton(kCmdFirst + 72, -1), -1);
    EXPECT_TRUE(CKVXPToolBar::IsContentDialogCommand(kCmdFirst + 70));
    EXPECT_FALSE(CKVXPToolBar::IsContentDialogCommand(kCmdFirst + 71));
    EXPECT_FALSE(CKVXPToolBar::IsContentDialogCommand(kCmdFirst + 72));
    CKVXPToolBar::EnableContentDialogs(FALSE, 0, nullptr);
    EXPECT_FALSE(CKVXPToolBar::IsContentDialogCommand(kCmdFirst + 70));
}

TEST_F(ToolbarButtonParentTest, GroupEndsAtSeparatorsRowEndsAndSkipsHiddenButtons)
{
    // A B | C | E, the row ending after A and the second separator hidden.
    CKVXPToolBar* pBar = AddToolbar(1003, {{kCmdFirst + 80, -1, L"A"},
                                           {kCmdFirst + 81, -1, L"B"},
                                           {kSeparatorId, 0, nullptr},
                                           {kCmdFirst + 82, -1, L"C"},
                                           {kSeparatorId, 0, nullptr},
                                           {kCmdFirst + 84, -1, L"E"}});
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->GetButtonCount(), 6);
    ASSERT_TRUE(pBar->GetButtonAt(4)->IsSeparator());
    pBar->GetButtonAt(4)->m_bVisible = FALSE;
    pBar->GetButtonAt(0)->m_bWrap = TRUE;

    struct Case
    {
        int iIndex;
        BOOL bFirst;
        BOOL bLast;
    };
    for (const Case& c : {Case{0, TRUE, TRUE}, Case{1, TRUE, TRUE}, Case{3, TRUE, FALSE}, Case{5, FALSE, TRUE}})
    {
        const CKVXPToolbarButton* pButton = pBar->GetButtonAt(c.iIndex);
        EXPECT_EQ(pButton->IsFirstInGroup(), c.bFirst) << c.iIndex;
        EXPECT_EQ(pButton->IsLastInGroup(), c.bLast) << c.iIndex;
    }

    // Without the row end, A and B form one group.
    pBar->GetButtonAt(0)->m_bWrap = FALSE;
    EXPECT_FALSE(pBar->GetButtonAt(1)->IsFirstInGroup());
    EXPECT_FALSE(pBar->GetButtonAt(0)->IsLastInGroup());

    // Only toolbars have groups.
    CKVXPToolbarButton loose;
    loose.m_pWndParent = m_pFrame;
    EXPECT_FALSE(loose.IsFirstInGroup());
    EXPECT_FALSE(loose.IsLastInGroup());
}
