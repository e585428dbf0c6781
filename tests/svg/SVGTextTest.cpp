#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "graphics/GraphicsManager.h"
#include "svg/SVGImage.h"
#include "svg/SVGText.h"
#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestImages.h"
#include "tests/svg/SVGTestTree.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{

// Measures every character 10 wide and a hyphen 4 wide, all 12 high, and notes the text drawn.
class CTextRecorder : public CRecordingManager
{
public:
    CKVXPSize GetTextSize(const CString& strText, const CKVXPTextFormat& /*textFormat*/, double /*dblMaxWidth*/ = 0.0,
                          BOOL /*bIgnoreTextRotation*/ = FALSE) override
    {
        m_nMeasured++;
        if (strText == _T("-"))
            return CKVXPSize(4.0, 12.0);
        return CKVXPSize(10.0 * strText.GetLength(), 12.0);
    }
    void DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush) override
    {
        CRecordingManager::DrawText(strText, rect, textFormat, brush);
        m_texts.push_back(strText);
    }

    std::vector<CString> m_texts;
    int m_nMeasured = 0;
};

CKVXPSVGText* FindText(const CTestSvgDocument& doc, LPCTSTR lpszId)
{
    return DYNAMIC_DOWNCAST(CKVXPSVGText, doc.Find(lpszId));
}

// The boxes the text element's runs were drawn into, in order.
std::vector<CKVXPRect> DrawTextBoxes(CKVXPSVGBase* pText)
{
    CTextRecorder gm;
    pText->Draw(&gm);
    std::vector<CKVXPRect> boxes;
    for (const CDrawRecord& record : gm.m_records)
        boxes.push_back(record.rect);
    return boxes;
}

// The highest alpha of the bitmap's pixels inside the rectangle, and whether every pixel keeps its
// colour channels within its alpha.
struct CAlphaSurvey
{
    int nMaxAlpha = 0;
    BOOL bPremultiplied = TRUE;
};

CAlphaSurvey SurveyAlpha(HBITMAP hBitmap, const CRect& rect)
{
    CAlphaSurvey survey;
    for (int y = rect.top; y < rect.bottom; y++)
    {
        for (int x = rect.left; x < rect.right; x++)
        {
            const BYTE* pPixel = GetDibPixel(hBitmap, x, y);
            survey.nMaxAlpha = std::max<int>(survey.nMaxAlpha, pPixel[3]);
            if (pPixel[0] > pPixel[3] || pPixel[1] > pPixel[3] || pPixel[2] > pPixel[3])
                survey.bPremultiplied = FALSE;
        }
    }
    return survey;
}

// Paints every text box into the bound bitmap: in the mask pass (a white brush) with channels
// as unequal as a colour-smoothed glyph edge has them, else in plain white.
class CFringedTextManager : public CTextRecorder
{
public:
    void BindDCWithRect(CDC* pDC, const CKVXPRect& /*rect*/) override { m_pDC = pDC; }
    void DrawText(const CString& strText, const CKVXPRect& rect, const CKVXPTextFormat& textFormat, const CKVXPBrush& brush) override
    {
        CTextRecorder::DrawText(strText, rect, textFormat, brush);
        const CKVXPColor& color = brush.GetColor();
        const BOOL bMaskPass = color.r == 1.0 && color.g == 1.0 && color.b == 1.0;
        const CRect rectPixels(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                               static_cast<int>(rect.bottom));
        m_pDC->FillSolidRect(rectPixels, bMaskPass ? RGB(50, 100, 200) : RGB(255, 255, 255));
    }

    CDC* m_pDC = nullptr;
};

} // namespace

TEST(SVGTextTest, WhiteSpaceAfterLineFeedsBecomesOneSpace)
{
    const CTestSvgDocument doc(L"<svg><text id='t'>  a\n   b  </text></svg>");
    ASSERT_NE(nullptr, FindText(doc, _T("t")));
    EXPECT_EQ(CString(_T("a b")), FindText(doc, _T("t"))->m_strText);

    const struct
    {
        LPCTSTR lpszText;
        LPCTSTR lpszNormalized;
    } cases[] = {
        {_T("a\r\nb"), _T("a b")},        {_T("a\n\t \r\n b"), _T("a b")}, {_T("a  b"), _T("a  b")},
        {_T("a\tb"), _T("a\tb")},         {_T("\n\t x \t"), _T("x")},      {_T("a\rb"), _T("ab")},
        {_T(" \r\n "), _T("")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.lpszNormalized), CKVXPSVGText::NormalizeWhiteSpace(c.lpszText)) << CStringA(c.lpszText).GetString();
}

TEST(SVGTextTest, TheAnchorPlacesTheRunAroundItsPosition)
{
    const CTestSvgDocument doc(L"<svg font-family='Arial' font-size='12'><text id='middle' x='10' y='20' text-anchor='middle'>abcd</text>"
                               L"<text id='start' x='10' y='20'>abcd</text><text id='end' x='10' y='20' text-anchor='end'>abcd</text></svg>");
    const struct
    {
        LPCTSTR lpszId;
        double dblLeft;
    } cases[] = {{_T("middle"), -10.0}, {_T("start"), 10.0}, {_T("end"), -30.0}};
    for (const auto& c : cases)
    {
        const std::vector<CKVXPRect> boxes = DrawTextBoxes(doc.Find(c.lpszId));
        ASSERT_EQ(1u, boxes.size()) << CStringA(c.lpszId).GetString();
        EXPECT_EQ(CKVXPRect(c.dblLeft, 8.0, c.dblLeft + 40.0, 20.0), boxes[0]) << CStringA(c.lpszId).GetString();
    }
}

TEST(SVGTextTest, MeasuringKeepsTheBoxGrownByOnePixel)
{
    const CTestSvgDocument doc(L"<svg><text id='t' x='10' y='20' text-anchor='middle'>abcd</text><text id='top' y='12'>abcd</text></svg>");
    CKVXPSVGText* pText = FindText(doc, _T("t"));
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(), *pText->GetBoundingRect(&rect));
    pText->PrepareToDraw(nullptr);
    EXPECT_EQ(CKVXPRect(), *pText->GetBoundingRect(&rect));

    CTextRecorder gm;
    pText->PrepareToDraw(&gm);
    EXPECT_EQ(CKVXPRect(-10.0, 8.0, 31.0, 21.0), *pText->GetBoundingRect(&rect));
    EXPECT_TRUE(gm.m_records.empty());
    EXPECT_FALSE(pText->m_bMeasureMode);

    // Measured once: a later preparation keeps the rectangle.
    const int nMeasured = gm.m_nMeasured;
    pText->PrepareToDraw(&gm);
    EXPECT_EQ(nMeasured, gm.m_nMeasured);

    FindText(doc, _T("top"))->PrepareToDraw(&gm);
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 41.0, 13.0), *doc.Find(_T("top"))->GetBoundingRect(&rect));
}

TEST(SVGTextTest, RunsFollowEachOtherAHyphenApart)
{
    const CTestSvgDocument doc(L"<svg><text id='t' x='0' y='20'>ab<tspan>cde</tspan>\n  fg  </text>"
                               L"<text id='own' x='0' y='20'>ab<tspan x='100' y='50'>c</tspan>d</text></svg>");
    CKVXPSVGText* pText = FindText(doc, _T("t"));
    ASSERT_EQ(2, pText->m_arrRuns.GetSize());
    EXPECT_EQ(CString(_T("fg")), pText->m_arrRuns[1]->m_strText);

    CTextRecorder gm;
    pText->Draw(&gm);
    ASSERT_EQ(3u, gm.m_records.size());
    EXPECT_EQ((std::vector<CString>{_T("ab"), _T("cde"), _T("fg")}), gm.m_texts);
    EXPECT_EQ(CKVXPRect(0.0, 8.0, 20.0, 20.0), gm.m_records[0].rect);
    EXPECT_EQ(CKVXPRect(24.0, 8.0, 54.0, 20.0), gm.m_records[1].rect);
    EXPECT_EQ(CKVXPRect(58.0, 8.0, 78.0, 20.0), gm.m_records[2].rect);

    // A run with its own position starts there, and the next run continues from it.
    const std::vector<CKVXPRect> boxes = DrawTextBoxes(doc.Find(_T("own")));
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ(CKVXPRect(100.0, 38.0, 110.0, 50.0), boxes[1]);
    EXPECT_EQ(CKVXPRect(114.0, 38.0, 124.0, 50.0), boxes[2]);

    // Drawing again starts from the text's own position.
    EXPECT_EQ(CKVXPRect(0.0, 8.0, 20.0, 20.0), DrawTextBoxes(pText)[0]);
}

TEST(SVGTextTest, MeasuringUnitesTheRuns)
{
    const CTestSvgDocument doc(L"<svg><text id='t' x='0' y='20'>ab<tspan dy='10'>c</tspan></text></svg>");
    CKVXPSVGText* pText = FindText(doc, _T("t"));
    CTextRecorder gm;
    pText->PrepareToDraw(&gm);
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(0.0, 8.0, 35.0, 31.0), *pText->GetBoundingRect(&rect));
    EXPECT_EQ(CKVXPRect(24.0, 18.0, 35.0, 31.0), *pText->m_arrRuns[0]->GetBoundingRect(&rect));
    EXPECT_FALSE(pText->m_arrRuns[0]->m_bMeasureMode);
}

TEST(SVGTextTest, OffsetsMoveFromTheCurrentPosition)
{
    const CTestSvgDocument doc(L"<svg><text id='dy' x='0' y='20'>ab<tspan dy='5'>c</tspan></text>"
                               L"<text id='dx' x='0' y='20'>ab<tspan dx='5'>c</tspan></text>"
                               L"<text id='own' x='10' dx='5' y='20'>ab</text></svg>");
    const struct
    {
        LPCTSTR lpszId;
        CKVXPRect rectRun;
    } cases[] = {
        {_T("dy"), CKVXPRect(24.0, 13.0, 34.0, 25.0)},
        {_T("dx"), CKVXPRect(24.0, 8.0, 34.0, 20.0)},
    };
    for (const auto& c : cases)
    {
        const std::vector<CKVXPRect> boxes = DrawTextBoxes(doc.Find(c.lpszId));
        ASSERT_EQ(2u, boxes.size()) << CStringA(c.lpszId).GetString();
        EXPECT_EQ(c.rectRun, boxes[1]) << CStringA(c.lpszId).GetString();
    }
    EXPECT_EQ(CKVXPRect(15.0, 8.0, 35.0, 20.0), DrawTextBoxes(doc.Find(_T("own")))[0]);
}

TEST(SVGTextTest, EmsCountInTheFontSize)
{
    const CTestSvgDocument doc(L"<svg font-family='Arial' font-size='12'><text id='t' x='2em' y='2em'>a</text>"
                               L"<text id='dy' y='10' dy='1EM'>a</text><text id='short' y='em'>a</text></svg>");
    CKVXPSVGText* pText = FindText(doc, _T("t"));
    EXPECT_EQ(32.0, pText->m_ptPosition.x);
    EXPECT_TRUE(pText->m_bYInEms);
    EXPECT_EQ(CKVXPRect(32.0, 12.0, 42.0, 24.0), DrawTextBoxes(pText)[0]);

    EXPECT_TRUE(FindText(doc, _T("dy"))->m_bDyInEms);
    EXPECT_EQ(22.0, DrawTextBoxes(doc.Find(_T("dy")))[0].bottom);
    EXPECT_FALSE(FindText(doc, _T("short"))->m_bYInEms);
    EXPECT_TRUE(FindText(doc, _T("short"))->m_bYGiven);
}

TEST(SVGTextTest, TheStrokeColoursTheTextBeforeTheFill)
{
    const CTestSvgDocument doc(L"<svg><text id='both' fill='blue' stroke='red'>a</text><text id='fill' fill='blue'>a</text>"
                               L"<text id='none' fill='blue' stroke='none'>a</text></svg>");
    const struct
    {
        LPCTSTR lpszId;
        COLORREF clr;
    } cases[] = {{_T("both"), RGB(255, 0, 0)}, {_T("fill"), RGB(0, 0, 255)}, {_T("none"), RGB(0, 0, 255)}};
    for (const auto& c : cases)
    {
        CTextRecorder gm;
        doc.Find(c.lpszId)->Draw(&gm);
        ASSERT_EQ(1u, gm.m_records.size()) << CStringA(c.lpszId).GetString();
        EXPECT_EQ(c.clr, static_cast<COLORREF>(gm.m_records[0].color)) << CStringA(c.lpszId).GetString();
    }
}

TEST(SVGTextTest, AnEmptyRunDrawsItsChildrenWithoutMovingThem)
{
    const CTestSvgDocument doc(L"<svg><text id='t' x='30' y='20'><tspan>ab</tspan></text>"
                               L"<text id='gap' x='30' y='20'>ab<tspan><!-- nothing --></tspan>cd</text></svg>");
    CKVXPSVGText* pText = FindText(doc, _T("t"));
    EXPECT_TRUE(pText->m_strText.IsEmpty());
    CTextRecorder gm;
    EXPECT_TRUE(pText->Draw(&gm));
    EXPECT_EQ((std::vector<CString>{_T("ab")}), gm.m_texts);
    EXPECT_EQ(CKVXPRect(30.0, 8.0, 50.0, 20.0), gm.m_records[0].rect);

    ASSERT_EQ(2, FindText(doc, _T("gap"))->m_arrRuns.GetSize());
    const std::vector<CKVXPRect> boxes = DrawTextBoxes(doc.Find(_T("gap")));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(CKVXPRect(54.0, 8.0, 74.0, 20.0), boxes[1]);
}

TEST(SVGTextTest, TheFactoryMakesTextAndReportsStrayRuns)
{
    const CTestSvgDocument doc(L"<svg><g id='g'><text>a</text><tspan>b</tspan></g></svg>");
    const auto* pGroup = static_cast<CKVXPSVGGroup*>(doc.Find(_T("g")));
    ASSERT_EQ(1, pGroup->m_arrChildren.GetSize());
    EXPECT_TRUE(pGroup->m_arrChildren[0]->IsKindOf(RUNTIME_CLASS(CKVXPSVGText)));
    EXPECT_EQ(CString(_T("text")), pGroup->m_arrChildren[0]->m_strTagName);
    ASSERT_EQ(1, doc.Root()->m_arrErrors.GetSize());
    EXPECT_EQ(CString(_T("CKVXPSVGImage: Unsupported element: tspan")), doc.Root()->m_arrErrors[0]);
}

TEST(SVGTextTest, CharacterDataSectionsAreTheText)
{
    const CTestSvgDocument doc(L"<svg><text id='t'><![CDATA[ a < b ]]></text><text id='tag'><tspan id='s' class='c'>x</tspan></text></svg>");
    EXPECT_EQ(CString(_T("a < b")), FindText(doc, _T("t"))->m_strText);
    CKVXPSVGText* pRun = FindText(doc, _T("tag"))->m_arrRuns[0];
    EXPECT_EQ(CString(_T("x")), pRun->m_strText);
    EXPECT_EQ(CString(_T("text")), pRun->m_strTagName);
    EXPECT_TRUE(FindText(doc, _T("tag"))->m_strText.IsEmpty());
}

TEST(SVGTextTest, CopiesCompareEqualRunByRun)
{
    const CTestSvgDocument doc(L"<svg><text id='t' x='1' y='2em' dy='3'>a<tspan dx='4'>b</tspan>c</text></svg>");
    CKVXPSVGText* pText = FindText(doc, _T("t"));
    const std::unique_ptr<CKVXPSVGBase> pCopy(pText->CreateCopy(doc.Root()));
    auto* pTextCopy = DYNAMIC_DOWNCAST(CKVXPSVGText, pCopy.get());
    ASSERT_NE(nullptr, pTextCopy);
    ASSERT_EQ(2, pTextCopy->m_arrRuns.GetSize());
    EXPECT_EQ(pTextCopy, pTextCopy->m_arrRuns[0]->m_pParent);
    EXPECT_TRUE(pTextCopy->IsEqual(*pText));

    const struct
    {
        const char* pszChange;
        std::function<void(CKVXPSVGText&)> change;
    } cases[] = {
        {"run text", [](CKVXPSVGText& t) { t.m_arrRuns[1]->m_strText = _T("C"); }},
        {"run count", [](CKVXPSVGText& t) { t.RemoveAllRuns(); }},
        {"own text", [](CKVXPSVGText& t) { t.m_strText = _T("A"); }},
        {"dy", [](CKVXPSVGText& t) { t.m_dblDy = 0.0; }},
        {"ems", [](CKVXPSVGText& t) { t.m_bYInEms = FALSE; }},
        {"x given", [](CKVXPSVGText& t) { t.m_bXGiven = FALSE; }},
    };
    for (const auto& c : cases)
    {
        CKVXPSVGText changed;
        changed.CopyFrom(*pText);
        c.change(changed);
        EXPECT_FALSE(changed.IsEqual(*pText)) << c.pszChange;
    }
}

TEST(SVGTextTest, GroupsKnowWhetherTheyHoldOnlyText)
{
    const struct
    {
        LPCWSTR lpszMarkup;
        BOOL bTextOnly;
    } cases[] = {
        {L"<svg><text>a</text><text>b</text></svg>", TRUE},
        {L"<svg/>", TRUE},
        {L"<svg><text>a</text><rect width='2' height='2'/></svg>", FALSE},
        {L"<svg><g><text>a</text></g></svg>", FALSE},
    };
    for (const auto& c : cases)
    {
        const CTestSvgDocument doc(c.lpszMarkup);
        EXPECT_FALSE(doc.Root()->m_bTextOnly);
        CTextRecorder gm;
        doc.Root()->PrepareToDraw(&gm);
        EXPECT_EQ(c.bTextOnly, doc.Root()->m_bTextOnly) << CStringA(c.lpszMarkup).GetString();
    }

    // Preparing a group measures the text inside it.
    const CTestSvgDocument nested(L"<svg><g id='g'><text id='t' y='12'>a</text></g></svg>");
    CTextRecorder gm;
    nested.Root()->PrepareToDraw(&gm);
    EXPECT_TRUE(static_cast<CKVXPSVGGroup*>(nested.Find(_T("g")))->m_bTextOnly);
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 11.0, 13.0), *nested.Find(_T("t"))->GetBoundingRect(&rect));
}

TEST(SVGTextTest, GlyphIconsGiveTheirFirstCharacter)
{
    const struct
    {
        const char* pszMarkup;
        WCHAR chGlyph;
    } cases[] = {
        {"<svg><text id='HarrowindGlyphIcon'>&#xE001;&#xE002;</text></svg>", 0xE001},
        {"<svg><text id='HarrowindGlyphIcon'></text></svg>", 0},
        {"<svg><text id='other'>A</text></svg>", 0},
        {"<svg><text id='HarrowindGlyphIcon'>A</text><rect/></svg>", 0},
        {"<svg><text id='HarrowindGlyphIcon'>A<tspan>B</tspan></text></svg>", 0},
        {"<svg><g id='HarrowindGlyphIcon'/></svg>", 0},
    };
    for (const auto& c : cases)
    {
        CKVXPSVGImage image;
        ASSERT_TRUE(LoadSvgText(image, c.pszMarkup)) << c.pszMarkup;
        EXPECT_EQ(c.chGlyph, image.GetGlyphChar()) << c.pszMarkup;
    }
}

TEST(SVGTextTest, TextOnlyCoverageIsThatOfTheWeakestChannel)
{
    const struct
    {
        const char* pszMarkup;
        BYTE nAlpha;
    } cases[] = {
        {"<svg width='40' height='20'><text x='0' y='16' fill='#0000FF'>ab</text></svg>", 50},
        {"<svg width='40' height='20'><text x='0' y='16' fill='#0000FF'>ab</text><rect x='30' width='1' height='1'/></svg>", 200},
    };
    for (const auto& c : cases)
    {
        CFringedTextManager gm;
        CKVXPSVGImage image;
        image.m_pGM = &gm;
        ASSERT_TRUE(LoadSvgText(image, c.pszMarkup));
        const HBITMAP hBitmap = image.ExportToBitmap(CSize(40, 20));
        ASSERT_NE(nullptr, hBitmap);
        const BYTE* pPixel = GetDibPixel(hBitmap, 10, 10);
        EXPECT_EQ(c.nAlpha, pPixel[3]) << c.pszMarkup;
        EXPECT_EQ(c.nAlpha, pPixel[0]) << c.pszMarkup;
        EXPECT_EQ(0, GetDibPixel(hBitmap, 25, 10)[3]) << c.pszMarkup;
        ::DeleteObject(hBitmap);
    }
}

TEST(SVGTextTest, TextRendersThroughTheRealManagers)
{
    const char szMarkup[] = "<svg width='64' height='32'><text x='2' y='24' font-family='Arial' font-size='20' fill='#C00000'>MW</text></svg>";
    // The GDI manager measures text only while it is bound to a device context, and the document is
    // measured before that.
    const struct
    {
        const char* pszManager;
        int nType;
        BOOL bMeasuresUnbound;
    } cases[] = {{"default", 0, TRUE}, {"GDI+", CKVXPGraphicsManager::TypeGdiPlus, TRUE}, {"GDI", CKVXPGraphicsManager::TypeGDI, FALSE}};
    for (const auto& c : cases)
    {
        std::unique_ptr<CKVXPGraphicsManager> pManager;
        if (c.nType != 0)
        {
            pManager.reset(CKVXPGraphicsManager::CreateInstance(c.nType, FALSE, nullptr));
            if (pManager == nullptr || !pManager->IsAvailable())
                continue;
        }
        CKVXPSVGImage image;
        image.m_pGM = pManager.get();
        ASSERT_TRUE(LoadSvgText(image, szMarkup));
        const HBITMAP hBitmap = image.ExportToBitmap(CSize(64, 32));
        ASSERT_NE(nullptr, hBitmap) << c.pszManager;
        const CAlphaSurvey inside = SurveyAlpha(hBitmap, CRect(2, 4, 40, 25));
        EXPECT_GT(inside.nMaxAlpha, 128) << c.pszManager;
        EXPECT_TRUE(inside.bPremultiplied) << c.pszManager;
        EXPECT_EQ(0, SurveyAlpha(hBitmap, CRect(0, 27, 64, 32)).nMaxAlpha) << c.pszManager;
        EXPECT_EQ(0, SurveyAlpha(hBitmap, CRect(50, 0, 64, 32)).nMaxAlpha) << c.pszManager;
        ::DeleteObject(hBitmap);

        if (!c.bMeasuresUnbound)
            continue;
        // The text is measured once and lies where it was drawn.
        CKVXPRect rect;
        image.GetDocument().m_arrChildren[0]->GetBoundingRect(&rect);
        EXPECT_EQ(2.0, rect.left) << c.pszManager;
        EXPECT_EQ(25.0, rect.bottom) << c.pszManager;
        EXPECT_GT(rect.right, 20.0) << c.pszManager;
        EXPECT_LT(rect.top, 10.0) << c.pszManager;
    }
}

TEST(SVGTextTest, GlyphIconsRenderThroughAnOffScreenManager)
{
    const char szGlyph[] = "<svg width='8' height='8'><text id='HarrowindGlyphIcon' y='8'>A</text></svg>";
    const char szPlain[] = "<svg width='8' height='8'><text y='8'>A</text></svg>";
    // The recorder's off-screen managers deliver a uniform bitmap; its own passes leave all pixels clear.
    const struct
    {
        const char* pszCase;
        const char* pszMarkup;
        int nType;
        BOOL bPreferOffScreen;
        BOOL bMonochrome;
        COLORREF clrBack;
        DWORD dwPixel;
    } cases[] = {
        {"glyph", szGlyph, CKVXPGraphicsManager::TypeGdiPlus, FALSE, FALSE, (COLORREF)-1, 0xFF102030},
        {"asked", szPlain, CKVXPGraphicsManager::TypeGdiPlus, TRUE, FALSE, (COLORREF)-1, 0xFF102030},
        {"plain", szPlain, CKVXPGraphicsManager::TypeGdiPlus, FALSE, FALSE, (COLORREF)-1, 0},
        {"GDI", szGlyph, CKVXPGraphicsManager::TypeGDI, FALSE, FALSE, (COLORREF)-1, 0},
        {"monochrome", szGlyph, CKVXPGraphicsManager::TypeGdiPlus, FALSE, TRUE, (COLORREF)-1, 0xFFFFFFFF},
    };
    for (const auto& c : cases)
    {
        CRecordingManager gm(c.nType);
        gm.m_dwLayerPixel = 0xFF102030;
        CKVXPSVGImage image;
        image.m_pGM = &gm;
        ASSERT_TRUE(LoadSvgText(image, c.pszMarkup)) << c.pszCase;
        if (c.bMonochrome)
            image.MakeMonochrome();
        const HBITMAP hBitmap = image.ExportToBitmap(CSize(8, 8), c.clrBack, TRUE, FALSE, c.bPreferOffScreen);
        ASSERT_NE(nullptr, hBitmap) << c.pszCase;
        EXPECT_EQ(c.dwPixel, *reinterpret_cast<const DWORD*>(GetDibPixel(hBitmap, 3, 5))) << c.pszCase;
        ::DeleteObject(hBitmap);
    }

    // On a background the off-screen colours come in 24 bits.
    CRecordingManager gm;
    gm.m_dwLayerPixel = 0xFF102030;
    CKVXPSVGImage image;
    image.m_pGM = &gm;
    ASSERT_TRUE(LoadSvgText(image, szGlyph));
    const HBITMAP hOpaque = image.ExportToBitmap(CSize(8, 8), RGB(255, 255, 255));
    ASSERT_NE(nullptr, hOpaque);
    DIBSECTION ds{};
    ::GetObject(hOpaque, sizeof(ds), &ds);
    EXPECT_EQ(24, ds.dsBm.bmBitsPixel);
    const BYTE* pRow = static_cast<const BYTE*>(ds.dsBm.bmBits) + 2 * ds.dsBm.bmWidthBytes;
    EXPECT_EQ(0x30, pRow[3 * 5]);
    EXPECT_EQ(0x20, pRow[3 * 5 + 1]);
    EXPECT_EQ(0x10, pRow[3 * 5 + 2]);
    ::DeleteObject(hOpaque);
}

TEST(SVGTextTest, GlyphIconsShowOnTheDefaultManager)
{
    CKVXPSVGImage image;
    ASSERT_TRUE(LoadSvgText(image, "<svg width='32' height='32'><text id='HarrowindGlyphIcon' x='2' y='28' font-family='Arial' "
                                     "font-size='28' fill='#C00000'>M</text></svg>"));
    ASSERT_EQ(L'M', image.GetGlyphChar());
    const HBITMAP hBitmap = image.ExportToBitmap(CSize(32, 32));
    ASSERT_NE(nullptr, hBitmap);
    const CAlphaSurvey inside = SurveyAlpha(hBitmap, CRect(2, 4, 30, 28));
    EXPECT_GT(inside.nMaxAlpha, 128);
    EXPECT_TRUE(inside.bPremultiplied);
    EXPECT_EQ(0, SurveyAlpha(hBitmap, CRect(0, 30, 32, 32)).nMaxAlpha);
    ::DeleteObject(hBitmap);
}

TEST(SVGTextTest, ColourOperationsReachTheRuns)
{
    const CTestSvgDocument doc(L"<svg><text id='t' fill='#000000'>a<tspan fill='#000000'>b</tspan><tspan>c</tspan></text></svg>");
    doc.Root()->InvertLightness();
    CTextRecorder gm;
    doc.Find(_T("t"))->Draw(&gm);
    ASSERT_EQ(3u, gm.m_records.size());
    for (const CDrawRecord& record : gm.m_records)
        EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(record.color));
}

TEST(SVGTextTest, RunsTakeTheirClassRulesWhenDrawn)
{
    const CTestSvgDocument doc(L"<svg><style>.hot{fill:#FF0000}</style><text id='t' fill='#0000FF'>a<tspan class='hot'>b</tspan>c</text></svg>");
    CTextRecorder gm;
    doc.Find(_T("t"))->Draw(&gm);
    ASSERT_EQ(3u, gm.m_records.size());
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(gm.m_records[0].color));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(gm.m_records[1].color));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(gm.m_records[2].color));
}

TEST(SVGTextTest, PercentagesResolveAgainstTheViewBox)
{
    const CTestSvgDocument doc(L"<svg viewBox='0 0 200 40'><text id='t' x='10%' y='50%'>a</text><text id='zero' y='0%'>a</text></svg>");
    const CKVXPSVGText* pText = FindText(doc, _T("t"));
    EXPECT_EQ(20.0, pText->m_ptPosition.x);
    EXPECT_EQ(20.0, pText->m_ptPosition.y);
    EXPECT_TRUE(FindText(doc, _T("zero"))->m_bYGiven);
    EXPECT_EQ(0.0, FindText(doc, _T("zero"))->m_ptPosition.y);
}
