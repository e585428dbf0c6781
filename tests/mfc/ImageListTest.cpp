#include "mfc/mfc.h"

#include <gtest/gtest.h>
#include "tests/TestSupport.h"

namespace
{
constexpr int kSize = 16;
constexpr COLORREF kMask = RGB(0, 255, 0);
constexpr COLORREF kListRed = RGB(255, 0, 0);
constexpr COLORREF kListBlue = RGB(0, 0, 255);
constexpr COLORREF kListWhite = RGB(255, 255, 255);

DWORD ToDib(COLORREF cr)
{
    return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

// A 32-bit DIB of cx by cy filled with crFill, with an optional square of crSquare at (4, 4)-(8, 8).
struct CTestImage
{
    int cx;
    int cy;
    DWORD* pBits = nullptr;
    CBitmap bitmap;

    CTestImage(int cxImage, int cyImage, COLORREF crFill, COLORREF crSquare = CLR_NONE) : cx(cxImage), cy(cyImage)
    {
        void* pvBits = nullptr;
        bitmap.Attach(CreateTestDib(cx, cy, &pvBits));
        pBits = static_cast<DWORD*>(pvBits);
        for (int y = 0; y < cy; ++y)
        {
            for (int x = 0; x < cx; ++x)
            {
                const bool bSquare = crSquare != CLR_NONE && x >= 4 && x < 8 && y >= 4 && y < 8;
                pBits[y * cx + x] = ToDib(bSquare ? crSquare : crFill);
            }
        }
    }
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const DWORD dw = pBits[y * cx + x];
        return RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
    }
};

// A white surface the image list draws on.
struct CCanvas : CTestImage
{
    CDC dc;
    CCanvas() : CTestImage(32, 32, kListWhite)
    {
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
};

class ImageListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_list.Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, 0, 4));
        CTestImage red(kSize, kSize, kListRed);
        CTestImage blueSquare(kSize, kSize, kMask, kListBlue);
        ASSERT_EQ(m_list.Add(&red.bitmap, kMask), 0);
        ASSERT_EQ(m_list.Add(&blueSquare.bitmap, kMask), 1);
    }
    void TearDown() override { AfxDeleteTempMaps(); }

    CImageList m_list;
};
}

TEST_F(ImageListTest, CreatedListReportsItsImages)
{
    EXPECT_EQ(m_list.GetImageCount(), 2);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(m_list.GetIconSize(&cx, &cy));
    EXPECT_EQ(cx, kSize);
    EXPECT_EQ(cy, kSize);
    IMAGEINFO info = {};
    ASSERT_TRUE(m_list.GetImageInfo(1, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, kSize);
    EXPECT_NE(info.hbmMask, nullptr);
    EXPECT_EQ(m_list.SetBkColor(CLR_NONE), CLR_NONE);
    EXPECT_EQ(m_list.GetBkColor(), CLR_NONE);
    EXPECT_EQ(CImageList::FromHandlePermanent(m_list.m_hImageList), &m_list);
    EXPECT_EQ(AfxGetSafeHimagelist(&m_list), m_list.GetSafeHandle());
    EXPECT_EQ(AfxGetSafeHimagelist(nullptr), nullptr);
}

TEST_F(ImageListTest, DrawPaintsOpaqueAndMaskedPixels)
{
    const struct
    {
        int nImage;
        POINT ptAt;
        POINT ptProbe;
        COLORREF crExpected;
    } cases[] = {
        {0, {0, 0}, {0, 0}, kListRed},
        {0, {0, 0}, {15, 15}, kListRed},
        {0, {0, 0}, {16, 16}, kListWhite},
        {1, {0, 0}, {5, 5}, kListBlue},
        {1, {0, 0}, {1, 1}, kListWhite},  // the mask colour is transparent
        {1, {10, 10}, {15, 15}, kListBlue},
        {1, {10, 10}, {13, 13}, kListWhite},
    };
    for (const auto& test : cases)
    {
        CCanvas canvas;
        ASSERT_TRUE(m_list.Draw(&canvas.dc, test.nImage, test.ptAt, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.At(test.ptProbe.x, test.ptProbe.y), test.crExpected)
            << "image " << test.nImage << " probe " << test.ptProbe.x << "," << test.ptProbe.y;
    }
}

TEST_F(ImageListTest, DrawExAndDrawIndirectPlaceTheImage)
{
    CCanvas canvas;
    ASSERT_TRUE(m_list.DrawEx(&canvas.dc, 0, CPoint(20, 20), CSize(4, 4), CLR_NONE, CLR_NONE, ILD_NORMAL));
    EXPECT_EQ(canvas.At(21, 21), kListRed);
    EXPECT_EQ(canvas.At(25, 25), kListWhite);

    CCanvas indirect;
    ASSERT_TRUE(m_list.DrawIndirect(&indirect.dc, 1, CPoint(2, 2), CSize(kSize, kSize), CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(indirect.At(7, 7), kListBlue);
    EXPECT_EQ(indirect.At(2, 2), kListWhite);
}

TEST_F(ImageListTest, ReplaceRemoveAndIcons)
{
    CTestImage blue(kSize, kSize, kListBlue);
    ASSERT_TRUE(m_list.Replace(0, &blue.bitmap, nullptr));
    CCanvas canvas;
    m_list.Draw(&canvas.dc, 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(canvas.At(3, 3), kListBlue);

    HICON hIcon = m_list.ExtractIcon(1);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(m_list.Add(hIcon), 2);
    EXPECT_EQ(m_list.Replace(0, hIcon), 0);
    ::DestroyIcon(hIcon);
    EXPECT_EQ(m_list.GetImageCount(), 3);

    EXPECT_TRUE(m_list.Remove(0));
    EXPECT_EQ(m_list.GetImageCount(), 2);
    EXPECT_TRUE(m_list.SetImageCount(5));
    EXPECT_EQ(m_list.GetImageCount(), 5);
    EXPECT_TRUE(m_list.RemoveAll());
    EXPECT_EQ(m_list.GetImageCount(), 0);
}

TEST_F(ImageListTest, MergeAndCopyMakeNewLists)
{
    CImageList merged;
    ASSERT_TRUE(merged.Create(m_list, 0, m_list, 1, 0, 0));
    EXPECT_EQ(merged.GetImageCount(), 1);
    CCanvas canvas;
    ASSERT_TRUE(merged.Draw(&canvas.dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(5, 5), kListBlue);
    EXPECT_EQ(canvas.At(12, 12), kListRed);

    CImageList copy;
    ASSERT_TRUE(copy.Create(&m_list));
    EXPECT_NE(copy.m_hImageList, m_list.m_hImageList);
    EXPECT_EQ(copy.GetImageCount(), 2);
    CImageList none;
    EXPECT_FALSE(none.Create(static_cast<CImageList*>(nullptr)));
}

TEST_F(ImageListTest, HandleMapsAttachAndDetach)
{
    HIMAGELIST hOther = ::ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
    ASSERT_NE(hOther, nullptr);
    // A handle nobody wraps gets a temporary wrapper that leaves the list alone when freed.
    CImageList* pTemp = CImageList::FromHandle(hOther);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hImageList, hOther);
    EXPECT_EQ(CImageList::FromHandle(hOther), pTemp);
    EXPECT_EQ(CImageList::FromHandlePermanent(hOther), nullptr);
    CImageList::DeleteTempMap();
    EXPECT_EQ(::ImageList_GetImageCount(hOther), 0);
    EXPECT_TRUE(::ImageList_SetImageCount(hOther, 1));
    EXPECT_EQ(::ImageList_GetImageCount(hOther), 1);

    {
        CImageList owner;
        ASSERT_TRUE(owner.Attach(hOther));
        EXPECT_EQ(CImageList::FromHandlePermanent(hOther), &owner);
        EXPECT_EQ(CImageList::FromHandle(hOther), &owner);
        EXPECT_EQ(owner.Detach(), hOther);
        EXPECT_EQ(owner.m_hImageList, nullptr);
        EXPECT_EQ(CImageList::FromHandlePermanent(hOther), nullptr);
    }
    // The detached list outlived its wrapper.
    EXPECT_EQ(::ImageList_GetImageCount(hOther), 1);
    CImageList owner;
    owner.Attach(hOther);
    EXPECT_TRUE(owner.DeleteImageList());
    EXPECT_EQ(owner.m_hImageList, nullptr);
    EXPECT_FALSE(owner.DeleteImageList());
    EXPECT_EQ(CImageList::FromHandlePermanent(hOther), nullptr);
}

TEST_F(ImageListTest, DragImageFollowsBeginAndEnd)
{
    ASSERT_TRUE(m_list.BeginDrag(0, CPoint(2, 3)));
    POINT ptHotSpot = {};
    CImageList* pDrag = CImageList::GetDragImage(nullptr, &ptHotSpot);
    ASSERT_NE(pDrag, nullptr);
    EXPECT_EQ(ptHotSpot.x, 2);
    EXPECT_EQ(ptHotSpot.y, 3);
    EXPECT_TRUE(CImageList::DragMove(CPoint(10, 10)));
    CImageList::EndDrag();
    EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
}
