#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "tests/graphics/RecordingManager.h"
#include "tests/svg/SVGTestTree.h"

#include <memory>

namespace
{

// Keeps the translations and scalings asked for, in order, as text.
class CViewportRecorder : public CRecordingManager
{
public:
    void SetTranslateTransform(CKVXPSize sizeOffset) override
    {
        m_transformCalls.push_back(Describe(_T("Translate"), sizeOffset));
    }
    void SetScaleTransform(CKVXPSize sizeScale, const CKVXPPoint& ptCenter = CKVXPPoint()) override
    {
        m_transformCalls.push_back(Describe(_T("Scale"), sizeScale));
        CRecordingManager::SetScaleTransform(sizeScale, ptCenter);
    }

private:
    static CString Describe(LPCTSTR lpszOp, const CKVXPSize& size)
    {
        CString str;
        str.Format(_T("%s %g %g"), lpszOp, size.width, size.height);
        return str;
    }
};

CKVXPPoint MapThroughLast(const CKVXPSVGBase* pElement, CKVXPPoint pt)
{
    pElement->m_arrTransforms[pElement->m_arrTransforms.GetSize() - 1].TransformPoint(pt);
    return pt;
}

} // namespace

TEST(SVGStructureTest, OnlyElementChildrenBecomeElements)
{
    const CTestSvgDocument doc(L"<svg><g id='g'>text<!-- note --><rect/></g><title>first</title><title>second</title>"
                               L"<desc>about</desc><image id='i'><rect id='inner'/></image><a><circle r='1'/></a></svg>");
    EXPECT_EQ(1, static_cast<CKVXPSVGGroup*>(doc.Find(_T("g")))->m_arrChildren.GetSize());
    EXPECT_EQ(CString(_T("second")), doc.Root()->m_strTitle);
    EXPECT_EQ(CString(_T("about")), doc.Root()->m_strDescription);
    EXPECT_EQ(nullptr, doc.Find(_T("inner")));
    ASSERT_EQ(1, doc.Root()->m_arrErrors.GetSize());
    EXPECT_EQ(CString(_T("CKVXPSVGImage: Unsupported element: image")), doc.Root()->m_arrErrors[0]);
    EXPECT_EQ(2, doc.Root()->m_arrChildren.GetSize());
}

TEST(SVGStructureTest, DefinitionsAreFoundButNotDrawn)
{
    const CTestSvgDocument doc(L"<svg><defs><rect id='r' width='5' height='5'/></defs><g style='display:none'><rect width='5' height='5'/></g></svg>");
    ASSERT_NE(nullptr, doc.Find(_T("r")));
    CRecordingManager gm;
    doc.Root()->Draw(&gm);
    EXPECT_TRUE(gm.m_records.empty());
}

TEST(SVGStructureTest, BoundsAreTheUnionOfTheChildrenThatHaveSome)
{
    const CTestSvgDocument doc(L"<svg><g id='zero'><rect width='10' height='10'/><rect/></g>"
                               L"<g id='two'><rect width='10' height='10'/><rect x='5' y='5' width='15' height='3'/></g></svg>");
    CKVXPRect rect;
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 10.0, 10.0), *doc.Find(_T("zero"))->GetBoundingRect(&rect));
    EXPECT_EQ(CKVXPRect(0.0, 0.0, 20.0, 10.0), *doc.Find(_T("two"))->GetBoundingRect(&rect));
}

TEST(SVGStructureTest, UseElementsBecomePositionedCopies)
{
    const CTestSvgDocument doc(L"<svg width='200' height='100'>"
                               L"<rect id='r' width='4' height='4' transform='scale(3)'/><symbol id='s' viewBox='0 0 16 16'><rect width='16' height='16'/></symbol>"
                               L"<g id='uses'><use href='#r' x='10' y='5'/><use xlink:href='#r' x='50%' xmlns:xlink='http://www.w3.org/1999/xlink'/>"
                               L"<use href='#s' width='32' height='32'/><use href='#later'/></g><rect id='later'/></svg>");
    const auto* pUses = static_cast<CKVXPSVGGroup*>(doc.Find(_T("uses")));
    ASSERT_EQ(3, pUses->m_arrChildren.GetSize());

    const CKVXPSVGBase* pMoved = pUses->m_arrChildren[0];
    ASSERT_EQ(2, pMoved->m_arrTransforms.GetSize());
    const CKVXPPoint ptMoved = MapThroughLast(pMoved, CKVXPPoint());
    EXPECT_DOUBLE_EQ(10.0, ptMoved.x);
    EXPECT_DOUBLE_EQ(5.0, ptMoved.y);
    EXPECT_DOUBLE_EQ(100.0, MapThroughLast(pUses->m_arrChildren[1], CKVXPPoint()).x);

    const CKVXPSVGBase* pSymbol = pUses->m_arrChildren[2];
    EXPECT_TRUE(pSymbol->IsKindOf(RUNTIME_CLASS(CKVXPSVGViewBox)));
    EXPECT_FALSE(pSymbol->IsKindOf(RUNTIME_CLASS(CKVXPSVGSymbol)));
    const CKVXPPoint ptScaled = MapThroughLast(pSymbol, CKVXPPoint(1.0, 1.0));
    EXPECT_DOUBLE_EQ(2.0, ptScaled.x);
    EXPECT_DOUBLE_EQ(2.0, ptScaled.y);

    ASSERT_EQ(1, doc.Root()->m_arrErrors.GetSize());
    EXPECT_EQ(CString(_T("cannot create used element: later")), doc.Root()->m_arrErrors[0]);
}

TEST(SVGStructureTest, ViewBoxesScaleTheirContentFromTheTopLeft)
{
    const struct
    {
        LPCWSTR lpszMarkup;
        double dblWidth;
        double dblHeight;
        std::vector<CString> calls;
    } cases[] = {
        {L"<svg width='32' height='32' viewBox='0 0 16 16'/>", 32.0, 32.0, {_T("Push"), _T("Scale 2 2"), _T("Pop")}},
        {L"<svg width='32' height='16' viewBox='0 0 16 16'/>", 32.0, 16.0, {}},
        {L"<svg width='32' height='16' viewBox='0 0 16 16' preserveAspectRatio='none'/>", 32.0, 16.0, {_T("Push"), _T("Scale 2 1"), _T("Pop")}},
        {L"<svg viewBox='10 10 20 20'/>", 20.0, 20.0, {_T("Push"), _T("Translate -10 -10"), _T("Pop")}},
        {L"<svg x='3' y='4'/>", 0.0, 0.0, {_T("Push"), _T("Translate 3 4"), _T("Pop")}},
    };
    for (const auto& c : cases)
    {
        const CTestSvgDocument doc(c.lpszMarkup);
        EXPECT_EQ(c.dblWidth, doc.Root()->m_dblWidth) << CStringA(c.lpszMarkup).GetString();
        EXPECT_EQ(c.dblHeight, doc.Root()->m_dblHeight) << CStringA(c.lpszMarkup).GetString();
        CViewportRecorder gm;
        doc.Root()->Draw(&gm);
        EXPECT_EQ(c.calls, gm.m_transformCalls) << CStringA(c.lpszMarkup).GetString();
    }
}

TEST(SVGStructureTest, MirroredDocumentsTurnAboutTheMiddleOfTheirViewBox)
{
    const CTestSvgDocument doc(L"<svg viewBox='0 0 16 8'/>");
    doc.Root()->m_bMirror = TRUE;
    CViewportRecorder gm;
    doc.Root()->Draw(&gm);
    const std::vector<CString> expected = {_T("Push"), _T("Translate 16 0"), _T("Scale -1 1"), _T("Pop")};
    EXPECT_EQ(expected, gm.m_transformCalls);

    const CTestSvgDocument plain(L"<svg/>");
    plain.Root()->m_bMirror = TRUE;
    CViewportRecorder gmPlain;
    plain.Root()->Draw(&gmPlain);
    EXPECT_TRUE(gmPlain.m_transformCalls.empty());
}

TEST(SVGStructureTest, StyleSheetsStoreOneRuleForEverySelector)
{
    const CTestSvgDocument doc(L"<svg><style>/* shared */ .a, .b { fill : red; stroke: blue }</style><rect id='r' class='b'/></svg>");
    CKVXPSVGStyle style;
    ASSERT_TRUE(doc.Root()->FindStyle(_T(".a"), style));
    EXPECT_EQ(CString(_T("red")), style.Get(CKVXPSVGStyle::Fill));
    ASSERT_TRUE(doc.Root()->FindStyle(_T(".b"), style));
    EXPECT_EQ(CString(_T("blue")), style.Get(CKVXPSVGStyle::Stroke));
    EXPECT_EQ(RGB(255, 0, 0), static_cast<COLORREF>(doc.Find(_T("r"))->m_paintFill.GetColor()));

    const CTestSvgDocument root(L"<svg><style>svg { fill: green }</style></svg>");
    EXPECT_TRUE(root.Root()->m_mapStyles.empty());
    EXPECT_FALSE(root.Root()->m_paintFill.IsEmpty());
}
