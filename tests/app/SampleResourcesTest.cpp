// Stripwell's resources as the program finds them: menus, accelerators, the toolbar layout and its images,
// strings, icons, the PNG strip and the SVG documents.
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Resource.h"
#include "core/XmlDom.h"
#include "tests/TestSupport.h"
#include "themes/ImageStrip.h"
#include "themes/PngImage.h"
#include "toolbars/ToolBar.h"

namespace
{
constexpr WORD kToolbarResourceType = 241;

const std::vector<UINT> kToolbarButtons = {
    ID_PREV_GROUP,      ID_NEXT_GROUP,     0,              ID_EDIT_SIMPLE,  ID_EDIT_SPIN,     ID_EDIT_CALCULATOR, ID_DATE,
    ID_TIME,            ID_DATE_TOUCH,     ID_CALENDAR,    ID_COMBO_DROPLIST, ID_COMBO_DROPDOWN, ID_COMBO_OWNERDRAW,
    ID_SLIDER,          ID_SLIDER_ADVANCED, ID_LABEL,      ID_IMAGE,        ID_COLOR_SIMPLE,  ID_COLOR_ADVANCED,
    ID_COLOR_COMBO,     ID_MENU_BUTTON,    ID_SPLIT_BUTTON, ID_FONT,        ID_FONT_SIZE,     0,                  ID_APP_ABOUT};

HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

CString LoadText(UINT nID)
{
    WCHAR szText[1024] = {};
    const int nLength = ::LoadStringW(Module(), nID, szText, static_cast<int>(std::size(szText)));
    return CString(szText, nLength);
}

struct MenuItem
{
    UINT nID;  // 0 for a popup
    CString strText;
};

std::vector<MenuItem> ItemsOf(HMENU hMenu)
{
    std::vector<MenuItem> items;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        WCHAR szText[256] = {};
        ::GetMenuStringW(hMenu, i, szText, static_cast<int>(std::size(szText)), MF_BYPOSITION);
        const HMENU hSub = ::GetSubMenu(hMenu, i);
        items.push_back({hSub != nullptr ? 0 : ::GetMenuItemID(hMenu, i), szText});
    }
    return items;
}

void ExpectItems(HMENU hMenu, const std::vector<MenuItem>& expected)
{
    const std::vector<MenuItem> items = ItemsOf(hMenu);
    ASSERT_EQ(expected.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(expected[i].nID, items[i].nID) << "item " << i;
        EXPECT_STREQ(expected[i].strText, items[i].strText) << "item " << i;
    }
}

// The SVG document of the resource, parsed; empty when it is missing or not well formed.
CKVXPXmlDocument LoadSvg(UINT nID)
{
    CKVXPXmlDocument doc;
    const HRSRC hRes = ::FindResourceW(Module(), MAKEINTRESOURCEW(nID), L"SVG");
    if (hRes == nullptr || !doc.EnsureCreated())
        return CKVXPXmlDocument();
    const void* pData = ::LockResource(::LoadResource(Module(), hRes));
    if (!doc.LoadFromBuffer(pData, ::SizeofResource(Module(), hRes)))
        return CKVXPXmlDocument();
    return doc;
}

std::vector<CKVXPXmlElement> ChildImages(const CKVXPXmlElement& root)
{
    std::vector<CKVXPXmlElement> images;
    const CKVXPXmlNodeList children = root.GetChildNodes();
    for (long i = 0; i < children.GetLength(); ++i)
    {
        const CKVXPXmlNode node = children.GetItem(i);
        if (node.GetNodeType() == NODE_ELEMENT && node.GetName() == L"svg")
            images.emplace_back(node);
    }
    return images;
}
}  // namespace

TEST(SampleResourcesTest, MainMenuHoldsTheFourPopupsAndThePlaceholders)
{
    const HMENU hMenu = ::LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    ExpectItems(hMenu, {{0, L"&File"}, {0, L"&Edit"}, {0, L"&View"}, {0, L"&Help"}});
    ExpectItems(::GetSubMenu(hMenu, 0), {{ID_PREV_GROUP, L"&Previous Group"}, {ID_NEXT_GROUP, L"&Next Group"},
                                         {0, L""}, {ID_APP_EXIT, L"E&xit"}});
    ExpectItems(::GetSubMenu(hMenu, 1),
                {{ID_EDIT_SIMPLE, L"&Simple Edit..."}, {ID_EDIT_SPIN, L"&Edit With Spin..."},
                 {ID_EDIT_CALCULATOR, L"Edit With Calculator..."}, {ID_DATE, L"&Date..."}, {ID_TIME, L"&Time..."},
                 {ID_DATE_TOUCH, L"Date (touc&h)..."}, {ID_CALENDAR, L"Calendar"},
                 {ID_COMBO_DROPLIST, L"Drop &List Combobox..."}, {ID_COMBO_DROPDOWN, L"Dropdown Combobox..."},
                 {ID_COMBO_OWNERDRAW, L"Owner-draw Combobox..."}, {ID_SLIDER, L"Slider Control..."},
                 {ID_SLIDER_ADVANCED, L"Advanced Slider Control..."}, {ID_COLOR_SIMPLE, L"Simple Color Picker"},
                 {ID_COLOR_ADVANCED, L"Advanced Color Picker"}, {ID_COLOR_COMBO, L"Color Combobox..."},
                 {ID_FONT, L"Font Combobox..."}, {ID_FONT_SIZE, L"Font Size Combobox..."}});
    const HMENU hView = ::GetSubMenu(hMenu, 2);
    ExpectItems(hView, {{0, L"&Toolbars"}, {ID_VIEW_STATUS_BAR, L"&Status Bar"}, {0, L"&Application Theme"}});
    ExpectItems(::GetSubMenu(hView, 0), {{ID_VIEW_TOOLBARS, L""}});
    ExpectItems(::GetSubMenu(hView, 2), {{ID_VIEW_APP_THEME, L""}});
    ExpectItems(::GetSubMenu(hMenu, 3), {{ID_APP_ABOUT, L"&About Stripwell..."}});
    ::DestroyMenu(hMenu);
}

TEST(SampleResourcesTest, PopupMenuOfTheMenuButtonsHasThreeTopLevelItems)
{
    const HMENU hMenu = ::LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_POPUP_MENU));
    ASSERT_NE(nullptr, hMenu);
    ExpectItems(hMenu, {{ID_POPUP_ITEM_1, L"Item &1"}, {ID_POPUP_ITEM_2, L"Item &2"}, {ID_POPUP_ITEM_3, L"Item &3"}});
    ::DestroyMenu(hMenu);
}

TEST(SampleResourcesTest, AcceleratorsAreTheSixVirtualKeyShortcuts)
{
    const HACCEL hAccel = ::LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hAccel);
    ACCEL entries[16] = {};
    const int nCount = ::CopyAcceleratorTableW(hAccel, entries, static_cast<int>(std::size(entries)));
    const ACCEL expected[] = {{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},   {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                              {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},  {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
                              {FVIRTKEY, VK_F6, ID_NEXT_PANE},           {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE}};
    ASSERT_EQ(static_cast<int>(std::size(expected)), nCount);
    for (int i = 0; i < nCount; ++i)
    {
        EXPECT_EQ(expected[i].fVirt, entries[i].fVirt & ~0x80) << "entry " << i;  // 0x80 marks the last entry
        EXPECT_EQ(expected[i].key, entries[i].key) << "entry " << i;
        EXPECT_EQ(expected[i].cmd, entries[i].cmd) << "entry " << i;
    }
    ::DestroyAcceleratorTable(hAccel);
}

TEST(SampleResourcesTest, ToolbarLayoutMatchesItsBitmap)
{
    const HRSRC hRes = ::FindResourceW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME), MAKEINTRESOURCEW(kToolbarResourceType));
    ASSERT_NE(nullptr, hRes);
    const auto* pWords = static_cast<const WORD*>(::LockResource(::LoadResource(Module(), hRes)));
    EXPECT_EQ(1, pWords[0]);  // version
    CSize sizeImage;
    CArray<UINT, UINT> ids;
    ASSERT_TRUE(CKVXPToolBar::ParseToolbarResource(pWords, ::SizeofResource(Module(), hRes), sizeImage, ids));
    EXPECT_EQ(CSize(16, 16), sizeImage);
    ASSERT_EQ(static_cast<INT_PTR>(kToolbarButtons.size()), ids.GetSize());
    for (size_t i = 0; i < kToolbarButtons.size(); ++i)
        EXPECT_EQ(kToolbarButtons[i], ids[static_cast<INT_PTR>(i)]) << "button " << i;

    // One image per button: a 16-colour strip whose background is the colour toolbars draw transparent.
    const auto hbm = static_cast<HBITMAP>(
        ::LoadImageW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(nullptr, hbm);
    DIBSECTION dib = {};
    ASSERT_EQ(static_cast<int>(sizeof(dib)), ::GetObjectW(hbm, sizeof(dib), &dib));
    EXPECT_EQ(24 * 16, dib.dsBm.bmWidth);
    EXPECT_EQ(16, dib.dsBm.bmHeight);
    EXPECT_EQ(4, dib.dsBm.bmBitsPixel);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    EXPECT_EQ(RGB(192, 192, 192), dc.GetPixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(6, 8));          // the "previous group" arrow
    EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(23 * 16 + 3, 8));  // the disc of "about"
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
}

TEST(SampleResourcesTest, EveryToolbarCommandHasAPromptAndATooltip)
{
    for (UINT nID : kToolbarButtons)
    {
        if (nID == 0)
            continue;
        const CString strText = LoadText(nID);
        const int nBreak = strText.Find(L'\n');
        EXPECT_GT(nBreak, 0) << nID;
        EXPECT_LT(nBreak, strText.GetLength() - 1) << nID;
    }
}

TEST(SampleResourcesTest, StringsKeepTheirTexts)
{
    const struct
    {
        UINT nID;
        LPCWSTR lpszText;
    } cases[] = {
        {IDR_MAINFRAME, L"Stripwell\n\nStripw\n\n\nStripwell.Document\nStripw Document"},
        {AFX_IDS_APP_TITLE, L"Stripwell"},
        {AFX_IDS_IDLEMESSAGE, L"Ready"},
        {ID_VIEW_CUSTOMIZE, L"Customize toolbars and menus.\nCustomize"},
        {IDS_VIEW_MENU_BUTTONS, L"\x2022 Menu button\n\x2022 Split button\n\nThis example employs the "
                                L"CKVXPToolbarMenuButtonNoSplit and CKVXPToolbarMenuButton classes."},
        {ID_COLOR_ADVANCED, L"Advanced color picker with the Web colors, default color and \"Other\" button\n"
                            L"Advanced color picker"},
        {ID_VIEW_CONTROLS, L"Show or hide the workspace bar\nToggle Workspace"},
        {ID_INDICATOR_CAPS, L"CAP"},
        {ID_INDICATOR_NUM, L"NUM"},
        {ID_INDICATOR_SCRL, L"SCRL"},
        {ID_FILE_NEW, L"Create a new document\nNew"},
        {ID_APP_EXIT, L"Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, L"Switch to the next window pane\nNext Pane"},
        {ID_VIEW_STATUS_BAR, L"Show or hide the status bar\nToggle Status Bar"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.lpszText, LoadText(c.nID)) << c.nID;
}

TEST(SampleResourcesTest, OleFailureMessageHasARealText)
{
    EXPECT_GT(LoadText(IDP_OLE_INIT_FAILED).GetLength(), 20);
}

TEST(SampleResourcesTest, IconsLoadAtBothStandardSizes)
{
    for (UINT nID : {IDR_MAINFRAME, IDR_STRIPWELL_TYPE})
        for (int nSize : {16, 32})
        {
            const auto hIcon =
                static_cast<HICON>(::LoadImageW(Module(), MAKEINTRESOURCEW(nID), IMAGE_ICON, nSize, nSize, 0));
            EXPECT_NE(nullptr, hIcon) << nID << " at " << nSize;
            if (hIcon != nullptr)
                ::DestroyIcon(hIcon);
        }
}

TEST(SampleResourcesTest, CityCardsAreSixPicturesWithAlpha)
{
    CKVXPPngImage png;
    ASSERT_TRUE(png.LoadFromResource(IDB_CITIES, Module()));
    BITMAP bmp = {};
    ASSERT_TRUE(png.GetBitmap(&bmp));
    EXPECT_EQ(6 * 85, bmp.bmWidth);
    EXPECT_EQ(85, bmp.bmHeight);
    EXPECT_EQ(32, bmp.bmBitsPixel);
}

TEST(SampleResourcesTest, SvgDocumentsHaveTheirSizesAndCells)
{
    const struct
    {
        UINT nID;
        int cx, cy;
        size_t nImages;
        int nColumns;
    } cases[] = {
        {IDB_PANE_ICONS, 32, 16, 2, 2},
        {IDB_CUSTOM_IMAGE, 26, 26, 0, 0},
        {IDB_TOOLBAR_SVG, 80, 80, 24, 5},
    };
    for (const auto& c : cases)
    {
        const CKVXPXmlDocument doc = LoadSvg(c.nID);
        ASSERT_FALSE(doc.IsEmpty()) << c.nID;
        const CKVXPXmlElement root = doc.GetDocumentElement();
        EXPECT_EQ(c.cx, root.GetIntAttribute(L"width", 0)) << c.nID;
        EXPECT_EQ(c.cy, root.GetIntAttribute(L"height", 0)) << c.nID;
        const std::vector<CKVXPXmlElement> images = ChildImages(root);
        ASSERT_EQ(c.nImages, images.size()) << c.nID;
        for (size_t i = 0; i < images.size(); ++i)
        {
            EXPECT_EQ(16 * static_cast<int>(i % c.nColumns), images[i].GetIntAttribute(L"x", -1)) << c.nID;
            EXPECT_EQ(16 * static_cast<int>(i / c.nColumns), images[i].GetIntAttribute(L"y", -1)) << c.nID;
            EXPECT_EQ(16, images[i].GetIntAttribute(L"width", 0)) << c.nID;
        }
    }
}

namespace
{
// A white (or given) 32-bit surface that an image strip draws on; pixels read back as COLORREF.
COLORREF DrawToolbarSvg(int iImage, int nSize, BOOL bDisabled, int nSvgMode, COLORREF clrBack, CPoint ptProbe)
{
    CKVXPImageStrip strip;
    strip.m_sizeImage = CSize(16, 16);
    if (!strip.Load(IDB_TOOLBAR_SVG, Module(), FALSE, L"SVG"))
        return CLR_INVALID;
    CTestSurface surface(nSize, nSize, clrBack);
    CKVXPImageDrawState ds = {};
    if (!strip.BeginDrawing(ds, nSize, nSize))
        return CLR_INVALID;
    strip.Draw(&surface.m_dc, 0, 0, iImage, FALSE, bDisabled, FALSE, FALSE, FALSE, 255, FALSE, nSvgMode);
    strip.EndDrawing(ds);
    return surface.Pixel(ptProbe.x, ptProbe.y);
}
} // namespace

TEST(SampleResourcesTest, ToolbarSvgImagesDrawSharpGreyAndInverted)
{
    CKVXPImageStrip strip;
    strip.m_sizeImage = CSize(16, 16);
    ASSERT_TRUE(strip.Load(IDB_TOOLBAR_SVG, Module(), FALSE, L"SVG"));
    EXPECT_EQ(24, strip.GetCount()); // one per picture of the toolbar bitmap
    EXPECT_TRUE(strip.IsAllSvg());

    // The blue back arrow, at 100 % and 150 %: inside its shaft the colour is the document's, not a blend.
    EXPECT_EQ(RGB(0, 0, 255), DrawToolbarSvg(0, 16, FALSE, 0, RGB(255, 255, 255), CPoint(11, 8)));
    EXPECT_EQ(RGB(0, 0, 255), DrawToolbarSvg(0, 24, FALSE, 0, RGB(255, 255, 255), CPoint(16, 12)));
    EXPECT_EQ(RGB(255, 255, 255), DrawToolbarSvg(0, 24, FALSE, 0, RGB(255, 255, 255), CPoint(22, 2)));

    // Disabled, the arrow is grey.
    const COLORREF clrDisabled = DrawToolbarSvg(0, 24, TRUE, 0, RGB(255, 255, 255), CPoint(16, 12));
    EXPECT_EQ(GetRValue(clrDisabled), GetGValue(clrDisabled));
    EXPECT_EQ(GetGValue(clrDisabled), GetBValue(clrDisabled));
    EXPECT_NE(RGB(255, 255, 255), clrDisabled);

    // For dark looks the lightness is inverted: the black frame of the third image turns white.
    EXPECT_EQ(RGB(0, 0, 0), DrawToolbarSvg(2, 16, FALSE, 0, RGB(255, 255, 255), CPoint(1, 8)));
    EXPECT_EQ(RGB(255, 255, 255), DrawToolbarSvg(2, 16, FALSE, 2, RGB(0, 0, 0), CPoint(1, 8)));
}
