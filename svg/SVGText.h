// A text element, each of its tspan children and each run of characters that follows a tspan.
// The runs are laid out one after the other from a current position that the outermost text
// element keeps; each run is measured and drawn through the manager's text primitives.
#pragma once
#include "mfc/mfc.h"

#include "svg/SVGBase.h"

class CKVXPSVGText : public CKVXPSVGBase
{
    DECLARE_DYNCREATE(CKVXPSVGText)

public:
    CKVXPSVGText() { m_strTagName = _T("text"); }
    // Reads the position, the tspan children and the characters of a text or tspan element.
    CKVXPSVGText(CKVXPSVGBase* pParent, const CKVXPXmlElement& element);
    // A run of characters without attributes of its own; the text is taken as it is.
    CKVXPSVGText(CKVXPSVGBase* pParent, const CString& strText);
    ~CKVXPSVGText() override;

    // Draws, or in measure mode only measures, the own run and then every child run.
    BOOL Draw(CKVXPGraphicsManager* pGM) override;
    // The rectangle the last measuring found; empty until then.
    CKVXPRect* GetBoundingRect(CKVXPRect* pOut) override;
    // Measures the runs once, the first time a manager is given.
    void PrepareToDraw(CKVXPGraphicsManager* pGM) override;
    BOOL IsEqual(const CKVXPSVGBase& other) const override;
    void CopyFrom(const CKVXPSVGBase& other) override;
    // The colour operations reach the runs too: a tspan may carry paints of its own.
    void Recolor(COLORREF clrSource, COLORREF clrTarget, BOOL bKeepLightness) override;
    void ReplaceColor(COLORREF clrFrom, COLORREF clrTo) override;
    void InvertColors() override;
    void InvertLightness() override;
    void ConvertToGrayscale(double dblFactor) override;
    void MakeLighter(double dblRatio) override;
    void MakeDarker(double dblRatio) override;
    void MakeMonochrome() override;
    void MultiplyOpacity(double dblFactor) override;

    // Deletes every run and forgets the measured rectangle.
    void RemoveAllRuns();
    // Drops carriage returns, turns every line feed with the white space after it into one space,
    // and trims the ends.
    static CString AFXAPI NormalizeWhiteSpace(const CString& strText);

    CString m_strText;
    CArray<CKVXPSVGText*, CKVXPSVGText*> m_arrRuns;
    BOOL m_bXGiven = FALSE;
    BOOL m_bYGiven = FALSE;
    double m_dblDy = 0.0;
    BOOL m_bYInEms = FALSE;
    BOOL m_bDyInEms = FALSE;
    // Where the next run without a position of its own starts; kept by the outermost text only.
    CKVXPPoint m_ptCurrent;
    CKVXPRect m_rectBounds;
    BOOL m_bMeasureMode = FALSE;

protected:
    // The topmost text element among this run and its ancestors.
    CKVXPSVGText* GetOutermostText();
    void ReadPosition(const CKVXPXmlElement& element);
    void ReadRuns(const CKVXPXmlElement& element);
    void AddRun(CKVXPSVGText* pRun);
    // The own characters in the format; moves the outermost text's current position past them.
    void DrawOwnRun(CKVXPGraphicsManager* pGM, const CKVXPTextFormat& format, CKVXPSVGText& outermost);
    void DrawChildRun(CKVXPGraphicsManager* pGM, CKVXPSVGText& run);
    void AddToBounds(const CKVXPRect& rect);

    template <typename TOperation>
    void ForEachRun(TOperation operation)
    {
        for (INT_PTR i = 0; i < m_arrRuns.GetSize(); i++)
            operation(*m_arrRuns[i]);
    }
};
