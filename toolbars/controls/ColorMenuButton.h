// The toolbar button that shows the chosen colour as a stripe under its image and drops a colour palette; the
// colour chosen there goes to every button of the same command and is kept per command for the whole program.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/PopupMenu.h"
#include "toolbars/ToolbarMenuButton.h"
#include "toolbars/controls/ColorBar.h"

// Sent to the top-level frame before a colour popup with document colours opens: wParam the command id, lParam a
// CList<COLORREF, COLORREF>* to fill.
extern const UINT KVXTOOLBAR__GETDOCUMENTCOLORS;

class CColorPopup : public CKVXPPopupMenu
{
    DECLARE_DYNAMIC(CColorPopup)
public:
    CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID);
    ~CColorPopup() override;

    CKVXPPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CWnd* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) override;

    CKVXPColorBar& GetColorBar() { return m_wndColorBar; }
    BOOL m_bEnabledInCustomizeMode;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CKVXPColorBar m_wndColorBar;
};

class CKVXPColorMenuButton : public CKVXPToolbarMenuButton
{
    DECLARE_SERIAL(CKVXPColorMenuButton)
public:
    // Colour sets.
    static constexpr int kColorsFromPalette = 0;
    static constexpr int kCustomColors = 1;
    static constexpr int kNamedColors = 2;

    CKVXPColorMenuButton();
    // The colours of the palette, or the 20 of the stock default palette when it is NULL.
    CKVXPColorMenuButton(UINT uiCmdID, LPCWSTR lpszText, CPalette* pPalette = nullptr);
    ~CKVXPColorMenuButton() override;

    // Virtual operations the button introduces, in slot order.
    // bNotify: every other button and torn-off bar of the command takes the colour too.
    virtual void SetColor(COLORREF clr, BOOL bNotify = TRUE);
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    // TRUE: the hook drew the box itself.
    virtual BOOL OnDrawColorBox(CDC* /*pDC*/, const CRect& /*rect*/, COLORREF /*color*/, BOOL /*bIsAutomatic*/,
                                BOOL /*bIsChecked*/, BOOL /*bIsInBar*/)
    {
        return FALSE;
    }
    virtual CKVXPColorBar* CreateTearOffBar(CKVXPColorBar& srcBar);

    COLORREF GetColor() const { return m_Color; }
    COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
    const CArray<COLORREF, COLORREF>& GetColors() const { return m_Colors; }
    int GetColorSet() const { return m_nColorSet; }
    int GetColumns() const { return m_nColumns; }
    void SetColors(const CArray<COLORREF, COLORREF>& colors);
    void SetNamedColors();
    void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }
    void EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void EnableDocumentColors(LPCWSTR lpszLabel, BOOL bEnable = TRUE);
    BOOL IsAutomaticButtonEnabled() const { return m_bIsAutomaticButton; }
    BOOL IsOtherButtonEnabled() const { return m_bIsOtherButton; }

    // -1 for a command without a recorded colour.
    static COLORREF AFXAPI GetColorByCmdID(UINT uiCmdID);
    static void AFXAPI SetColorByCmdID(UINT uiCmdID, COLORREF color);
    // The system colour dialog when asked for, else the library's; FALSE when no colour was chosen.
    static BOOL AFXAPI RunColorDialog(BOOL bSystemDialog, COLORREF colorDefault, COLORREF& colorRes);

    void Serialize(CArchive& ar) override;
    VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL HasBadge() override { return FALSE; }
    void WriteXmlAttributes(CKVXPXmlElement& elem) override;
    void WriteXmlChildren(CKVXPXmlDocument& doc, CKVXPXmlElement& elem) override;
    void ReadXmlAttributes(CKVXPXmlElement& elem) override;
    void ReadXmlChild(CKVXPXmlElement& elem) override;
    CKVXPPopupMenu* CreatePopupMenuObject() override;
    BOOL HasOwnPopupContent() const override { return TRUE; }

protected:
    void InitDefaults();
    void DrawColorStripe(CDC* pDC, BOOL bHighlight);

    COLORREF m_Color;
    COLORREF m_colorAutomatic;
    CArray<COLORREF, COLORREF> m_Colors;
    CPalette m_Palette;
    int m_nColumns;
    int m_nVertDockColumns;
    int m_nHorzDockRows;
    BOOL m_bIsAutomaticButton;
    BOOL m_bIsOtherButton;
    BOOL m_bIsDocumentColors;
    CString m_strAutomaticButtonLabel;
    CString m_strOtherButtonLabel;
    CString m_strDocumentColorsLabel;
    BOOL m_bStdColorDlg;
    int m_nColorSet;
};
