#include "core/XmlTagBuffer.h"

#include <gtest/gtest.h>

#include "core/TooltipManager.h"
#include "graphics/Color.h"
#include "graphics/GraphicsResources.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/TextFormat.h"
#include "themes/ControlRenderer.h"
#include "themes/ImageStrip.h"

#include <memory>

namespace
{
// A 64 x 16 strip of four 16 x 16 images: red, green, blue and magenta.
constexpr UINT kXmlTestStripId = 9701;

// Sets the process-wide recolouring pair for one test and clears it again.
class CRecolorScope
{
public:
    CRecolorScope(COLORREF clrBase, COLORREF clrTarget)
    {
        CKVXPXmlTagBuffer::m_clrBase = clrBase;
        CKVXPXmlTagBuffer::m_clrTarget = clrTarget;
    }
    ~CRecolorScope()
    {
        CKVXPXmlTagBuffer::m_clrBase = static_cast<COLORREF>(-1);
        CKVXPXmlTagBuffer::m_clrTarget = static_cast<COLORREF>(-1);
    }
    CRecolorScope(const CRecolorScope&) = delete;
    CRecolorScope& operator=(const CRecolorScope&) = delete;
};

void ExpectColorNear(COLORREF clrActual, COLORREF clrExpected)
{
    EXPECT_NEAR(GetRValue(clrActual), GetRValue(clrExpected), 1);
    EXPECT_NEAR(GetGValue(clrActual), GetGValue(clrExpected), 1);
    EXPECT_NEAR(GetBValue(clrActual), GetBValue(clrExpected), 1);
}
} // namespace

TEST(XmlTagBufferValuesTest, ColorForms)
{
    struct Case
    {
        LPCTSTR lpszMarkup;
        BOOL bResult;
        COLORREF clr;
    };
    const COLORREF clrKept = RGB(1, 2, 3);
    const Case cases[] = {
        {L"<C>255, 0, 0</C>", TRUE, RGB(255, 0, 0)},
        {L"<C><R>255</R><G>0</G><B>0</B></C>", TRUE, RGB(255, 0, 0)},
        {L"<C><B>30</B><R>10</R><G>20</G><A>40</A></C>", TRUE, 0x281E140A},
        {L"<C> 255 </C>", TRUE, 255},
        {L"<C>4294967295</C>", TRUE, 0xFFFFFFFF},
        {L"<C>10, 20, 30, 40</C>", TRUE, 0x281E140A},
        {L"<C>266, 0, 0</C>", TRUE, RGB(10, 0, 0)},
        {L"<C>255, 0</C>", FALSE, clrKept},
        {L"<C>1, 2, 3, 4, 5</C>", FALSE, clrKept},
        {L"<C></C>", FALSE, clrKept},
        {L"<D>255, 0, 0</D>", FALSE, clrKept},
    };
    for (const Case& c : cases)
    {
        CKVXPXmlTagBuffer buffer(c.lpszMarkup);
        COLORREF clr = clrKept;
        EXPECT_EQ(buffer.ReadColor(L"C", clr), c.bResult) << c.lpszMarkup;
        EXPECT_EQ(clr, c.clr) << c.lpszMarkup;
    }
}

TEST(XmlTagBufferValuesTest, FourNumberColorsAreWrittenWithThree)
{
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteColor(L"C", 0x281E140A, static_cast<COLORREF>(-1)), L"<C>10, 20, 30</C>");
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteColor(L"C", RGB(1, 2, 3), RGB(1, 2, 3)).IsEmpty());
}

TEST(XmlTagBufferValuesTest, OnlyThreeNumberAndHexColorsFollowTheRecoloringPair)
{
    const COLORREF clrBlue = RGB(0, 0, 255);
    const COLORREF clrGreen = RGB(0, 255, 0);
    {
        CKVXPXmlTagBuffer buffer(L"<C>0, 0, 255</C>");
        COLORREF clr = 0;
        ASSERT_TRUE(buffer.ReadColor(L"C", clr));
        EXPECT_EQ(clr, clrBlue);
    }

    CRecolorScope recolor(clrBlue, clrGreen);
    CKVXPXmlTagBuffer buffer(L"<C>0, 0, 255</C><C>255, 0, 0</C><C>0, 0, 255, 0</C><C>16711680</C>");
    COLORREF clr = 0;
    ASSERT_TRUE(buffer.ReadColor(L"C", clr));
    ExpectColorNear(clr, clrGreen);
    // Red lies far from the base's hue.
    ASSERT_TRUE(buffer.ReadColor(L"C", clr));
    EXPECT_EQ(clr, RGB(255, 0, 0));
    ASSERT_TRUE(buffer.ReadColor(L"C", clr));
    EXPECT_EQ(clr, clrBlue);
    ASSERT_TRUE(buffer.ReadColor(L"C", clr));
    EXPECT_EQ(clr, clrBlue);

    CArray<COLORREF, COLORREF> arrColors;
    ASSERT_TRUE(CKVXPXmlTagBuffer::ParseColorList(L"0000ff", arrColors));
    ExpectColorNear(arrColors[0], clrGreen);

    CKVXPColor color;
    CKVXPXmlTagBuffer bufferF(L"<C>0, 0, 255</C>");
    ASSERT_TRUE(bufferF.ReadColorF(L"C", color));
    EXPECT_EQ(static_cast<COLORREF>(color), clrBlue);
}

TEST(XmlTagBufferValuesTest, RecolorValueLeavesColorsAloneWithoutAPair)
{
    const COLORREF clr = RGB(12, 34, 56);
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    EXPECT_EQ(CKVXPXmlTagBuffer::RecolorValue(clr, clrNone, RGB(0, 255, 0)), clr);
    EXPECT_EQ(CKVXPXmlTagBuffer::RecolorValue(clr, RGB(0, 0, 255), clrNone), clr);
    EXPECT_EQ(CKVXPXmlTagBuffer::RecolorValue(clrNone, RGB(0, 0, 255), RGB(0, 255, 0)), clrNone);
}

TEST(XmlTagBufferValuesTest, ColorFReadsOpacityAndWritesItBackOnlyWhenNotOpaque)
{
    CKVXPXmlTagBuffer buffer(L"<C>255, 0, 0, 128</C><C><R>0</R><G>255</G><B>0</B></C><C>1, 2</C>");
    CKVXPColor color;
    ASSERT_TRUE(buffer.ReadColorF(L"C", color));
    // Components made from bytes, as everywhere in the library.
    EXPECT_EQ(color, CKVXPColor(RGB(255, 0, 0), CKVXPColor::FromByte(128)));
    EXPECT_NEAR(color.a, 128.0 / 255.0, 1e-6);
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteColorF(L"C", color, CKVXPColor()), L"<C>255, 0, 0, 128</C>");

    ASSERT_TRUE(buffer.ReadColorF(L"C", color));
    EXPECT_DOUBLE_EQ(color.a, 1.0);
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteColorF(L"C", color, CKVXPColor()), L"<C>0, 255, 0</C>");
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteColorF(L"C", color, color).IsEmpty());

    const CKVXPColor colorKept = color;
    EXPECT_FALSE(buffer.ReadColorF(L"C", color));
    EXPECT_EQ(color, colorKept);
}

TEST(XmlTagBufferValuesTest, ColorListsSkipWhatIsNoColor)
{
    CArray<COLORREF, COLORREF> arrColors;
    ASSERT_TRUE(CKVXPXmlTagBuffer::ParseColorList(L"ff8000; 00FF7F;xyz;#0000ff", arrColors));
    ASSERT_EQ(arrColors.GetSize(), 3);
    EXPECT_EQ(arrColors[0], RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(arrColors[1], RGB(0x00, 0xFF, 0x7F));
    EXPECT_EQ(arrColors[2], RGB(0x00, 0x00, 0xFF));
    EXPECT_EQ(CKVXPXmlTagBuffer::FormatColorList(arrColors), L"ff8000;00ff7f;0000ff");

    ASSERT_TRUE(CKVXPXmlTagBuffer::ParseColorList(L"123456", arrColors));
    ASSERT_EQ(arrColors.GetSize(), 1);
    EXPECT_EQ(arrColors[0], RGB(0x12, 0x34, 0x56));

    EXPECT_FALSE(CKVXPXmlTagBuffer::ParseColorList(L"", arrColors));
    EXPECT_EQ(arrColors.GetSize(), 0);
    EXPECT_FALSE(CKVXPXmlTagBuffer::ParseColorList(L"12345g;abc", arrColors));
}

TEST(XmlTagBufferValuesTest, RectangleForms)
{
    struct Case
    {
        LPCTSTR lpszMarkup;
        BOOL bResult;
        CRect rect;
    };
    const CRect rectKept(9, 9, 9, 9);
    const Case cases[] = {
        {L"<R><OFFSET>1, 2</OFFSET><SIZE>3, 4</SIZE></R>", TRUE, CRect(1, 2, 4, 6)},
        {L"<R><SIZE><WIDTH>3</WIDTH><HEIGHT>4</HEIGHT></SIZE><OFFSET><X>1</X><Y>2</Y></OFFSET></R>", TRUE,
         CRect(1, 2, 4, 6)},
        {L"<R><LEFTTOP>1, 2</LEFTTOP><RIGHTBOTTOM>5, 7</RIGHTBOTTOM></R>", TRUE, CRect(1, 2, 5, 7)},
        {L"<R><LEFT>1</LEFT><TOP>2</TOP><RIGHT>5</RIGHT><BOTTOM>7</BOTTOM></R>", TRUE, CRect(1, 2, 5, 7)},
        {L"<R>1, 2, 5, 7</R>", TRUE, CRect(1, 2, 5, 7)},
        {L"<R>1, 2, 5</R>", FALSE, rectKept},
        {L"<R><OFFSET>1, 2</OFFSET></R>", FALSE, rectKept},
        {L"<R><LEFT>1</LEFT><TOP>2</TOP><RIGHT>5</RIGHT></R>", FALSE, rectKept},
    };
    for (const Case& c : cases)
    {
        CKVXPXmlTagBuffer buffer(c.lpszMarkup);
        CRect rect = rectKept;
        EXPECT_EQ(buffer.ReadRect(L"R", rect), c.bResult) << c.lpszMarkup;
        EXPECT_EQ(rect, c.rect) << c.lpszMarkup;
    }
}

TEST(XmlTagBufferValuesTest, PointsAndSizesRoundTripInListForm)
{
    CString strMarkup = CKVXPXmlTagBuffer::WritePoint(L"P", CPoint(-3, 4), CPoint());
    strMarkup += CKVXPXmlTagBuffer::WritePoint3D(L"Q", CKVXPPoint(1.5, -2.0, 0.25), CKVXPPoint());
    strMarkup += CKVXPXmlTagBuffer::WriteSize(L"S", CSize(10, 20), CSize());
    strMarkup += CKVXPXmlTagBuffer::WriteSizeF(L"F", CKVXPSize(0.5, 8.0), CKVXPSize());
    strMarkup += CKVXPXmlTagBuffer::WriteRect(L"R", CRect(1, 2, 3, 4), CRect());
    EXPECT_EQ(strMarkup, L"<P>-3, 4</P><Q>1.500000, -2.000000, 0.250000</Q><S>10, 20</S>"
                         L"<F>0.500000, 8.000000</F><R>1, 2, 3, 4</R>");

    CKVXPXmlTagBuffer buffer(strMarkup);
    CPoint pt;
    CKVXPPoint pt3D;
    CSize size;
    CKVXPSize sizeF;
    CRect rect;
    ASSERT_TRUE(buffer.ReadPoint(L"P", pt));
    ASSERT_TRUE(buffer.ReadPoint3D(L"Q", pt3D));
    ASSERT_TRUE(buffer.ReadSize(L"S", size));
    ASSERT_TRUE(buffer.ReadSizeF(L"F", sizeF));
    ASSERT_TRUE(buffer.ReadRect(L"R", rect));
    EXPECT_EQ(pt, CPoint(-3, 4));
    EXPECT_EQ(pt3D, CKVXPPoint(1.5, -2.0, 0.25));
    EXPECT_EQ(size, CSize(10, 20));
    EXPECT_EQ(sizeF, CKVXPSize(0.5, 8.0));
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));

    EXPECT_TRUE(CKVXPXmlTagBuffer::WritePoint(L"P", CPoint(1, 1), CPoint(1, 1)).IsEmpty());
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteRect(L"R", CRect(1, 2, 3, 4), CRect(1, 2, 3, 4)).IsEmpty());
}

TEST(XmlTagBufferValuesTest, BrushTypeAndOpacityAreClamped)
{
    CKVXPXmlTagBuffer buffer(L"<BRUSH><TYPE>25</TYPE><OPACITY>300</OPACITY>"
                             L"<COLORS><COLOR>255, 0, 0</COLOR><COLOR>0, 0, 255</COLOR></COLORS></BRUSH>");
    CKVXPBrush brush;
    ASSERT_TRUE(buffer.ReadBrush(L"BRUSH", brush));
    EXPECT_EQ(brush.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_PIPE_VERTICAL);
    EXPECT_DOUBLE_EQ(brush.GetOpacity(), 1.0);
    EXPECT_EQ(static_cast<COLORREF>(brush.GetColor()), RGB(255, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(brush.GetGradientColor()), RGB(0, 0, 255));

    CKVXPXmlTagBuffer solid(L"<BRUSH><COLOR>0, 128, 0</COLOR><OPACITY>-5</OPACITY></BRUSH>");
    ASSERT_TRUE(solid.ReadBrush(L"BRUSH", brush));
    EXPECT_EQ(brush.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_NONE);
    EXPECT_EQ(static_cast<COLORREF>(brush.GetColor()), RGB(0, 128, 0));
    EXPECT_DOUBLE_EQ(brush.GetOpacity(), 0.0);
}

TEST(XmlTagBufferValuesTest, GradientBrushesRoundTrip)
{
    const CKVXPBrush brush(CKVXPColor(RGB(255, 0, 0)), CKVXPColor(RGB(0, 0, 255), 0.5),
                           CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP, 0.4);
    CKVXPXmlTagBuffer buffer(CKVXPXmlTagBuffer::WriteBrushTag(L"BRUSH", brush));
    CKVXPBrush brushRead;
    ASSERT_TRUE(buffer.ReadBrush(L"BRUSH", brushRead));
    EXPECT_EQ(brushRead.GetGradientType(), CKVXPBrush::BRUSH_GRADIENT_RADIAL_TOP);
    EXPECT_NEAR(brushRead.GetOpacity(), 0.4, 1.0 / 255);
    EXPECT_EQ(brushRead.GetColor(), brush.GetColor());
    EXPECT_EQ(static_cast<COLORREF>(brushRead.GetGradientColor()), RGB(0, 0, 255));
    EXPECT_NEAR(brushRead.GetGradientColor().a, 0.5, 1.0 / 255);
    EXPECT_EQ(brushRead.GetImage(), nullptr);

    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteBrushTag(L"BRUSH", CKVXPBrush()).IsEmpty());
    EXPECT_EQ(CKVXPXmlTagBuffer::WriteBrush(CKVXPBrush(), TRUE).Find(L"<COLOR>0, 0, 0, 0</COLOR>"), 0);
}

TEST(XmlTagBufferValuesTest, ImageBrushesRoundTrip)
{
    CKVXPBrush brush;
    CKVXPImage image;
    image.Load(kXmlTestStripId, L"PNG");
    brush.SetImage(image, CKVXPColor(RGB(0, 128, 0)), TRUE);

    const CString strMarkup = CKVXPXmlTagBuffer::WriteBrushTag(L"BRUSH", brush);
    EXPECT_NE(strMarkup.Find(L"\t\t<RESOURCE_TYPE>PNG</RESOURCE_TYPE>"), -1);
    CKVXPXmlTagBuffer buffer(strMarkup);
    CKVXPBrush brushRead;
    ASSERT_TRUE(buffer.ReadBrush(L"BRUSH", brushRead));
    EXPECT_EQ(static_cast<COLORREF>(brushRead.GetColor()), RGB(0, 128, 0));
    ASSERT_NE(brushRead.GetImage(), nullptr);
    EXPECT_EQ(brushRead.GetImage()->GetResourceID(), kXmlTestStripId);
    EXPECT_STREQ(brushRead.GetImage()->GetResourceType(), L"PNG");
    EXPECT_TRUE(brushRead.IsWatermarkImage());
}

TEST(XmlTagBufferValuesTest, ParsedImagesOwnTheirResourceType)
{
    CKVXPImage image;
    {
        auto pContent = std::make_unique<CString>(
            L"<RESOURCE_ID>9701</RESOURCE_ID><RESOURCE_TYPE>SVG</RESOURCE_TYPE><LIGHT_RATIO>1.5</LIGHT_RATIO>"
            L"<MAPTO3D>TRUE</MAPTO3D><COLOR_THEME>0, 0, 255</COLOR_THEME><SIZE_DEST>16, 24</SIZE_DEST>");
        ASSERT_TRUE(CKVXPXmlTagBuffer::ParseImage(*pContent, image));
        // Overwrite the text before it goes, so a borrowed pointer would show it.
        pContent->Format(L"%s", L"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX");
    }
    ASSERT_NE(image.GetResourceType(), nullptr);
    EXPECT_STREQ(image.GetResourceType(), L"SVG");
    EXPECT_EQ(image.GetResourceID(), kXmlTestStripId);
    EXPECT_DOUBLE_EQ(image.GetLightRatio(), 1.5);
    EXPECT_TRUE(image.IsMapTo3DColors());
    EXPECT_EQ(static_cast<COLORREF>(image.GetColorTheme()), RGB(0, 0, 255));
    EXPECT_EQ(image.GetDestSize(), CKVXPSize(16, 24));

    CKVXPImage fromPath;
    ASSERT_TRUE(CKVXPXmlTagBuffer::ParseImage(L"<PATH>C:\\a&amp;b.png</PATH>", fromPath));
    EXPECT_EQ(fromPath.GetPath(), L"C:\\a&b.png");

    CKVXPImage none;
    EXPECT_FALSE(CKVXPXmlTagBuffer::ParseImage(L"<LIGHT_RATIO>0.5</LIGHT_RATIO>", none));
    EXPECT_DOUBLE_EQ(none.GetLightRatio(), 1.0);
    // The caller's id wins over the content's.
    CKVXPImage given;
    ASSERT_TRUE(CKVXPXmlTagBuffer::ParseImage(L"<RESOURCE_ID>1</RESOURCE_ID>", given, 42));
    EXPECT_EQ(given.GetResourceID(), 42u);
}

TEST(XmlTagBufferValuesTest, ImageWriterLeavesOutDefaults)
{
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteImage(CKVXPImage()).IsEmpty());
    CKVXPImage image;
    image.Load(7, L"PNG");
    image.SetDarkerRatio(0.25);
    CKVXPXmlTagBuffer::m_bFormatTags = FALSE;
    const CString strContent = CKVXPXmlTagBuffer::WriteImage(image, FALSE, FALSE);
    CKVXPXmlTagBuffer::m_bFormatTags = TRUE;
    EXPECT_EQ(strContent, L"<RESOURCE_TYPE>PNG</RESOURCE_TYPE><LIGHT_RATIO>0.250000</LIGHT_RATIO>");
}

TEST(XmlTagBufferValuesTest, TextFormatsNeedFamilyAndSize)
{
    CKVXPTextFormat format(L"Tahoma", 9.0f);
    CKVXPXmlTagBuffer noSize(L"<FONT><FAMILY>Arial</FAMILY></FONT>");
    EXPECT_FALSE(noSize.ReadTextFormat(L"FONT", format));
    EXPECT_EQ(format.GetFontFamily(), L"Tahoma");
    EXPECT_FLOAT_EQ(format.GetFontSize(), 9.0f);

    CKVXPXmlTagBuffer zeroSize(L"<FONT><FAMILY>Arial</FAMILY><SIZE>0</SIZE></FONT>");
    EXPECT_FALSE(zeroSize.ReadTextFormat(L"FONT", format));

    CKVXPXmlTagBuffer clamped(L"<FONT><FAMILY>Arial</FAMILY><SIZE>12</SIZE><WEIGHT>50</WEIGHT>"
                              L"<STYLE>7</STYLE><ALIGN_HORZ>-1</ALIGN_HORZ></FONT>");
    ASSERT_TRUE(clamped.ReadTextFormat(L"FONT", format));
    EXPECT_EQ(format.GetFontFamily(), L"Arial");
    EXPECT_EQ(format.GetFontWeight(), 100);
    EXPECT_EQ(format.GetFontStyle(), 2);
    EXPECT_EQ(format.GetTextAlignment(), 0);
    EXPECT_FALSE(format.IsAngleChanged());
}

TEST(XmlTagBufferValuesTest, TextFormatsRoundTrip)
{
    CKVXPTextFormat format(L"Segoe UI", 11.5f, FW_BOLD, CKVXPTextFormat::FontStyleItalic, L"de-DE");
    format.SetTextAlignment(CKVXPTextFormat::TEXT_ALIGNMENT_CENTER);
    format.SetTextVerticalAlignment(CKVXPTextFormat::TEXT_VERTICAL_ALIGNMENT_BOTTOM);
    format.SetUnderline();
    format.SetWordWrap();
    format.SetClipText();
    format.SetDrawingAngle(45.0);

    CKVXPXmlTagBuffer buffer(CKVXPXmlTagBuffer::WriteTextFormatTag(L"FONT", format));
    CKVXPTextFormat formatRead;
    ASSERT_TRUE(buffer.ReadTextFormat(L"FONT", formatRead));
    EXPECT_TRUE(formatRead.IsEqual(format));
    EXPECT_TRUE(formatRead.IsAngleChanged());
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteTextFormatTag(L"FONT", CKVXPTextFormat()).IsEmpty());
}

TEST(XmlTagBufferValuesTest, StrokeStylesRoundTripAndDefaultToNothing)
{
    EXPECT_TRUE(CKVXPXmlTagBuffer::WriteStrokeStyleTag(L"STROKE", CKVXPStrokeStyle()).IsEmpty());

    CKVXPStrokeStyle style(1, 2, 1, 2, 4.0f, CKVXPStrokeStyle::DASH_STYLE_DASH_DOT, 0.5f);
    CKVXPXmlTagBuffer buffer(CKVXPXmlTagBuffer::WriteStrokeStyleTag(L"STROKE", style) + L"<STROKE></STROKE>");
    CKVXPStrokeStyle styleRead;
    ASSERT_TRUE(buffer.ReadStrokeStyle(L"STROKE", styleRead));
    EXPECT_TRUE(styleRead.IsEqual(style));

    ASSERT_TRUE(buffer.ReadStrokeStyle(L"STROKE", styleRead));
    EXPECT_TRUE(styleRead.IsEqual(CKVXPStrokeStyle()));
    EXPECT_FALSE(buffer.ReadStrokeStyle(L"STROKE", styleRead));
}

TEST(XmlTagBufferValuesTest, TooltipParamsStartFromTheirDefaults)
{
    CKVXPToolTipParams params;
    params.m_bDrawIcon = FALSE;
    params.m_nGradientAngle = 33;
    params.m_dwControlValues[3] = 99;
    params.m_bDpiScaling = TRUE;

    CKVXPXmlTagBuffer missing(L"<OTHER/>");
    EXPECT_FALSE(missing.ReadTooltipParams(L"TOOLTIP", params));
    EXPECT_EQ(params.m_nGradientAngle, 33);

    CKVXPXmlTagBuffer buffer(L"<TOOLTIP><BALLON>TRUE</BALLON><MAX_DESC_WIDTH>300</MAX_DESC_WIDTH>"
                             L"<COLOR_FILL>255, 0, 0</COLOR_FILL><COLOR_BORDER>0, 0, 255</COLOR_BORDER>"
                             L"<DRAW_SEPARATOR>true</DRAW_SEPARATOR></TOOLTIP>");
    ASSERT_TRUE(buffer.ReadTooltipParams(L"TOOLTIP", params));
    EXPECT_TRUE(params.m_bBalloonTooltip);
    EXPECT_TRUE(params.m_bDrawIcon);
    EXPECT_EQ(params.m_nMaxDescrWidth, 300);
    EXPECT_EQ(params.m_clrFill, RGB(255, 0, 0));
    EXPECT_EQ(params.m_clrFillGradient, static_cast<COLORREF>(-1));
    EXPECT_EQ(params.m_nGradientAngle, -1);
    EXPECT_EQ(params.m_clrBorder, RGB(0, 0, 255));
    EXPECT_TRUE(params.m_bDrawSeparator);
    EXPECT_EQ(params.m_dwControlValues[3], 0u);
    EXPECT_FALSE(params.m_bDpiScaling);
}

TEST(XmlTagBufferValuesTest, RendererParamsNeedAnImageRectangle)
{
    CKVXPRendererInfo info;
    info.SetResource(MAKEINTRESOURCE(kXmlTestStripId));
    info.m_rectCorners = CRect(7, 7, 7, 7);

    CKVXPXmlTagBuffer noRect(L"<BUTTON><CORNERS>1, 1, 1, 1</CORNERS></BUTTON>");
    EXPECT_FALSE(noRect.ReadControlRendererParams(L"BUTTON", info));
    EXPECT_EQ(info.m_rectCorners, CRect(7, 7, 7, 7));

    CRecolorScope recolor(RGB(0, 0, 255), RGB(0, 255, 0));
    CKVXPXmlTagBuffer buffer(L"<BUTTON><SIZE>16, 16</SIZE><CORNERS>2, 3, 2, 3</CORNERS>"
                             L"<TRANSPARENT>255, 0, 255, 0</TRANSPARENT><PREMLTCHECK>FALSE</PREMLTCHECK></BUTTON>");
    ASSERT_TRUE(buffer.ReadControlRendererParams(L"BUTTON", info));
    EXPECT_EQ(info.m_uiBmpResID, kXmlTestStripId);
    EXPECT_EQ(info.m_rectImage, CRect(0, 0, 16, 16));
    EXPECT_EQ(info.m_rectCorners, CRect(2, 3, 2, 3));
    EXPECT_TRUE(info.m_rectSides.IsRectNull());
    EXPECT_EQ(info.m_clrTransparent, RGB(255, 0, 255));
    EXPECT_FALSE(info.m_bPreMultiplyCheck);
    EXPECT_EQ(info.m_clrRecolorSource, RGB(0, 0, 255));
    EXPECT_EQ(info.m_clrRecolorTarget, RGB(0, 255, 0));
}

TEST(XmlTagBufferValuesTest, RenderersAreCreatedFromTheirParams)
{
    CKVXPControlRenderer renderer;
    CKVXPXmlTagBuffer buffer(L"<BUTTON><RECT>0, 0, 16, 16</RECT><CORNERS>2, 2, 2, 2</CORNERS></BUTTON>");
    ASSERT_TRUE(buffer.ReadControlRenderer(L"BUTTON", renderer, MAKEINTRESOURCE(kXmlTestStripId)));
    EXPECT_NE(renderer.GetImageStrip().GetImageWell(), nullptr);
    EXPECT_EQ(renderer.GetParams().m_rectImage, CRect(0, 0, 16, 16));

    CKVXPXmlTagBuffer missing(L"");
    EXPECT_FALSE(missing.ReadControlRenderer(L"BUTTON", renderer, MAKEINTRESOURCE(kXmlTestStripId)));
    EXPECT_EQ(renderer.GetImageStrip().GetImageWell(), nullptr);
}

TEST(XmlTagBufferValuesTest, ImageStripsLoadWithTheirParams)
{
    CKVXPImageStrip strip;
    CKVXPXmlTagBuffer buffer(L"<IMAGES><SIZE>16, 16</SIZE><TRANSPARENT>255, 0, 255</TRANSPARENT></IMAGES>"
                             L"<IMAGES><MAPTO3D>FALSE</MAPTO3D></IMAGES>");
    ASSERT_TRUE(buffer.ReadImageParams(L"IMAGES", strip, kXmlTestStripId));
    EXPECT_EQ(strip.GetCount(), 4);
    EXPECT_EQ(strip.m_clrTransparent, RGB(255, 0, 255));
    EXPECT_TRUE(strip.m_bMapTo3DColors);

    // Without a size the strip keeps the size it had; with none at all the bitmap is one image.
    ASSERT_TRUE(buffer.ReadImageParams(L"IMAGES", strip, kXmlTestStripId));
    EXPECT_EQ(strip.GetCount(), 4);
    EXPECT_EQ(strip.m_clrTransparent, static_cast<COLORREF>(-1));
    EXPECT_FALSE(strip.m_bMapTo3DColors);

    CKVXPImageStrip single;
    single.m_sizeImage = CSize(0, 0);
    CKVXPXmlTagBuffer empty(L"<IMAGES></IMAGES>");
    ASSERT_TRUE(empty.ReadImageParams(L"IMAGES", single, kXmlTestStripId));
    EXPECT_EQ(single.GetCount(), 1);
    CSize size;
    single.GetImageSize(&size);
    EXPECT_EQ(size, CSize(64, 16));
}
