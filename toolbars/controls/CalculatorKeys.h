// The display and the keys of the calculator: toolbar buttons that show a text and know which key presses them.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/ToolbarButton.h"

class CKVXPCalculator;

class CCalculatorDisplay : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CCalculatorDisplay)
public:
    CCalculatorDisplay();

    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL FillToolTipInfo(CWnd* /*pWnd*/, TOOLINFO* /*pTI*/) override { return FALSE; }
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;

    BOOL m_bMem;
    CKVXPCalculator* m_pCalculator;
};

class CCalculatorButton : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CCalculatorButton)
public:
    // Which message kind presses a key: bit 0 for the primary key, bit 1 for the alternate key.
    enum KeyKind : UINT
    {
        PrimaryIsVirtualKey = 0x1,
        AlternateIsVirtualKey = 0x2,
    };

    CCalculatorButton();
    // An empty label takes the command's standard label.
    CCalculatorButton(LPCWSTR lpszLabel, int nCommand, UINT uiKey, UINT uiAlternateKey = 0, UINT uiKeyKinds = 0,
                      BOOL bNeedsCtrl = FALSE, BOOL bAdditional = FALSE);
    // A digit key.
    explicit CCalculatorButton(int nDigit);

    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL FillToolTipInfo(CWnd* /*pWnd*/, TOOLINFO* /*pTI*/) override { return FALSE; }
    BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data) override;

    // TRUE when a WM_KEYDOWN (bVirtualKey) or WM_CHAR with this code presses the key.
    BOOL IsPressedBy(UINT uiCode, BOOL bVirtualKey) const;
    // Draws the key's label image centred; FALSE when the label is to be drawn as text.
    BOOL DrawKeyImage(CDC* pDC, const CRect& rect);

    int m_nDigit;
    int m_nCommand;
    UINT m_uiKey;
    UINT m_uiAlternateKey;
    CKVXPCalculator* m_pCalculator;
    UINT m_uiKeyKinds;
    BOOL m_bNeedsCtrl;
    BOOL m_bAdditional;
    int m_nImageIndex;
};
