#include "mfc/mfc.h"
#include <gtest/gtest.h>

#include "tests/svg/SVGTestTree.h"

#include <memory>

TEST(SVGModelTest, CopyingASymbolYieldsAViewBoxThatIsDrawn)
{
    const CTestSvgDocument doc(L"<svg><symbol id='s' viewBox='0 0 16 16'><rect id='inner' fill='red' width='4' height='4'/></symbol></svg>");
    const CKVXPSVGBase* pSymbol = doc.Find(_T("s"));
    ASSERT_TRUE(pSymbol->IsKindOf(RUNTIME_CLASS(CKVXPSVGSymbol)));

    std::unique_ptr<CKVXPSVGBase> pCopy(pSymbol->CreateCopy(doc.Root()));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(RUNTIME_CLASS(CKVXPSVGViewBox), pCopy->GetRuntimeClass());
    EXPECT_EQ(doc.Root(), pCopy->m_pParent);
    CKVXPRect rectViewBox;
    EXPECT_EQ(CKVXPRect(0, 0, 16, 16), *pCopy->GetViewBox(&rectViewBox));
    const CKVXPSVGBase* pInner = pCopy->FindById(_T("inner"), FALSE);
    ASSERT_NE(nullptr, pInner);
    EXPECT_EQ(pCopy.get(), pInner->m_pParent);
    EXPECT_NE(doc.Find(_T("inner")), pInner);
}

TEST(SVGModelTest, CopiesCompareEqualUntilOneChanges)
{
    const CTestSvgDocument doc(L"<svg><g id='g' fill='red' transform='rotate(10 1 2)' style='stroke:blue'>"
                               L"<rect id='r' width='5' height='6' stroke-dasharray='1 2'/></g></svg>");
    const CKVXPSVGBase* pGroup = doc.Find(_T("g"));
    std::unique_ptr<CKVXPSVGBase> pCopy(pGroup->CreateCopy(nullptr));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_TRUE(pCopy->IsEqual(*pGroup));
    pCopy->FindById(_T("r"), FALSE)->m_dblStrokeWidth = 2.0;
    EXPECT_FALSE(pCopy->IsEqual(*pGroup));
}

TEST(SVGModelTest, AbstractBasesCannotBeCopied)
{
    class CTestGradient : public CKVXPSVGGradient
    {
    };
    const CTestGradient gradient;
    EXPECT_EQ(nullptr, gradient.CreateCopy(nullptr));
}

TEST(SVGModelTest, FindByIdNeverMatchesAnEmptyId)
{
    const CTestSvgDocument doc(L"<svg><rect/><defs><rect id='d'/></defs><g><rect id='x'/></g></svg>");
    EXPECT_EQ(nullptr, doc.Root()->FindById(_T(""), FALSE));
    EXPECT_EQ(nullptr, doc.Root()->m_arrChildren[0]->FindById(_T(""), FALSE));
    EXPECT_NE(nullptr, doc.Root()->FindById(_T("x"), FALSE));
    EXPECT_NE(nullptr, doc.Root()->FindById(_T("d"), TRUE));
    EXPECT_EQ(nullptr, doc.Root()->m_arrChildren[2]->FindById(_T("x"), TRUE));
}

TEST(SVGModelTest, InvertingColoursReachesTheImplicitFillButNotCurrentColor)
{
    const CTestSvgDocument doc(L"<svg><rect id='implicit'/><g color='red'><rect id='current' fill='currentColor'/></g>"
                               L"<rect id='none' fill='none'/></svg>");
    doc.Root()->InvertColors();
    EXPECT_EQ(RGB(255, 255, 255), static_cast<COLORREF>(doc.Find(_T("implicit"))->GetPaint(TRUE, TRUE)->GetColor()));
    const CKVXPSVGBase* pCurrent = doc.Find(_T("current"));
    EXPECT_TRUE(pCurrent->m_paintFill.IsUnset());
    EXPECT_TRUE(pCurrent->m_paintFill.m_bCurrentColor);
    EXPECT_TRUE(doc.Find(_T("none"))->m_paintFill.IsUnset());
}

TEST(SVGModelTest, TheIdFilterLimitsColourOperations)
{
    const CTestSvgDocument doc(L"<svg><g id='keep'><rect id='inside' fill='#404040'/></g><rect id='outside' fill='#404040'/></svg>");
    doc.Root()->m_lstIdFilter.AddTail(_T("keep"));
    doc.Root()->MakeDarker(0.5);
    EXPECT_NE(RGB(0x40, 0x40, 0x40), static_cast<COLORREF>(doc.Find(_T("inside"))->m_paintFill.GetColor()));
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), static_cast<COLORREF>(doc.Find(_T("outside"))->m_paintFill.GetColor()));
}

TEST(SVGModelTest, AReferencedMaskGetsTheSameColourOperation)
{
    const CTestSvgDocument doc(L"<svg><defs><mask id='m'><rect id='masked' fill='#404040'/></mask></defs>"
                               L"<rect id='r' mask='url(#m)' fill='#404040'/></svg>");
    CKVXPSVGBase* pRect = doc.Find(_T("r"));
    pRect->MakeLighter(0.25);
    CKVXPColor expected(RGB(0x40, 0x40, 0x40), 1.0);
    expected.MakeLighter(0.25);
    EXPECT_EQ(static_cast<COLORREF>(expected), static_cast<COLORREF>(pRect->m_paintFill.GetColor()));
    EXPECT_EQ(static_cast<COLORREF>(expected), static_cast<COLORREF>(doc.Find(_T("masked"))->m_paintFill.GetColor()));
}

TEST(SVGModelTest, ErrorListsBelongToTheDocument)
{
    const CTestSvgDocument doc(L"<svg><g><rect id='r'/></g></svg>");
    EXPECT_EQ(&doc.Root()->m_arrErrors, doc.Find(_T("r"))->GetErrorList());
    CKVXPSVGRect orphan;
    EXPECT_EQ(nullptr, orphan.GetErrorList());
    EXPECT_FALSE(orphan.IsMaskPass());
    EXPECT_EQ(&orphan, orphan.GetRoot());
}

TEST(SVGModelTest, ReplaceColorOnTheRootReachesTheDefaultFill)
{
    const CTestSvgDocument doc(L"<svg><rect id='r' stroke='black'/></svg>");
    doc.Root()->ReplaceColor(RGB(0, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(doc.Root()->m_colorDefaultFill));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(doc.Find(_T("r"))->m_paintStroke.GetColor()));
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(doc.Find(_T("r"))->GetPaint(TRUE, TRUE)->GetColor()));
}

TEST(SVGModelTest, AChildThatCannotBeCopiedIsReported)
{
    class CUncopyable : public CKVXPSVGBase
    {
    public:
        BOOL Draw(CKVXPGraphicsManager* /*pGM*/) override { return TRUE; }
        CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override { return pOut; }
    };
    const CTestSvgDocument doc(L"<svg><g id='g'><rect id='kept'/></g></svg>");
    CKVXPSVGGroup* pGroup = static_cast<CKVXPSVGGroup*>(doc.Find(_T("g")));
    CUncopyable* pChild = new CUncopyable;
    pChild->m_strId = _T("lost");
    pGroup->AddChild(pChild);

    std::unique_ptr<CKVXPSVGBase> pCopy(pGroup->CreateCopy(doc.Root()));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_NE(nullptr, pCopy->FindById(_T("kept"), FALSE));
    EXPECT_EQ(nullptr, pCopy->FindById(_T("lost"), FALSE));
    ASSERT_EQ(1, doc.Root()->m_arrErrors.GetSize());
    EXPECT_EQ(CString(_T("CKVXPSVGGroup: cannot create copy of element: lost")), doc.Root()->m_arrErrors[0]);
}
