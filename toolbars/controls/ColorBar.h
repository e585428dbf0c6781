// The colour palette: a grid of colour boxes with an optional automatic button above it and optional document
// colours and other-colour button below it. It is the content of a colour popup, a torn-off toolbar of its own, or
// a dialog control. Choosing an item gives one colour: -1 for the automatic colour, else a COLORREF.
#pragma once
#include "mfc/mfc.h"

#include "toolbars/PopupMenuBar.h"
#include "toolbars/controls/ControlCreator.h"

class CKVXPToolBarColorButton;

class CKVXPColorBar : public CKVXPPopupMenuBar, public CKVXPControlCreator
{
    DECLARE_SERIAL(CKVXPColorBar)
public:
    CKVXPColorBar();
    // The content of a popup; NULL labels mean no such item.
    CKVXPColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                  LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                  int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic, UINT nCommandID);
    // A torn-off copy of a popup's bar.
    CKVXPColorBar(const CKVXPColorBar& src, UINT nCommandID);
    ~CKVXPColorBar() override;

    // Virtual operations the bar introduces, in slot order.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette = nullptr, int nColumns = 0,
                        int nRowsDockHorz = 0, int nColDockVert = 0);
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               CPalette* pPalette = nullptr);
    // TRUE: the hook drew the box itself.
    virtual BOOL OnDrawColorBox(CDC* /*pDC*/, const CRect& /*rect*/, COLORREF /*color*/, BOOL /*bAutomatic*/,
                                BOOL /*bChecked*/)
    {
        return FALSE;
    }
    virtual BOOL OpenColorDialog(const COLORREF colorDefault, COLORREF& colorRes);
    virtual void Rebuild();

    CWnd* CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette) override;

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_ColorSelected; }
    void SetAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
    void SetOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);
    void SetUseSystemDialog(BOOL bSystemDialog) { m_bStdColorDlg = bSystemDialog; }
    void SetVertMargin(int nVertMargin);
    void SetHorzMargin(int nHorzMargin);
    void ContextToSize(BOOL bSquareButtons = TRUE, BOOL bCenterButtons = TRUE);
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
    BOOL IsStandAlone() const { return m_bStandalone; }
    const CArray<COLORREF, COLORREF>& GetColors() const { return m_colors; }
    CSize GetCellSize() const { return CSize(m_nBoxWidth, m_nBoxHeight); }
    // Columns and rows of the palette grid for the bar's present docking.
    CSize GetGridSize(BOOL bVert) const;
    CPalette* SelectPalette(CDC* pDC);

    // The number of entries; 20 from the stock default palette without one.
    static int AFXAPI InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors);
    // At most the first 100 colours; FALSE without colours.
    static BOOL AFXAPI CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette);
    // On 8-bit displays selects and realizes the palette of the colours (made on first use) and answers the
    // previous one; elsewhere drops the palette and answers NULL.
    static CPalette* AFXAPI SelectColorPalette(CDC* pDC, const CArray<COLORREF, COLORREF>& arColors,
                                               CPalette& palette);

    void Serialize(CArchive& ar) override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    void UpdateCommandUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void FillBarBackground(CDC* pDC) override;
    void ComputeContentSize(CSize& size, BOOL bVert) override;
    BOOL AllowsTextLabels() const override { return FALSE; }
    void LayoutButtons() override;
    BOOL HandleButtonClick(CKVXPToolbarButton* pButton) override;
    BOOL IsListedInCustomizeDialog() const override { return TRUE; }
    BOOL ProcessKey(UINT nChar) override;
    void ShowCommandPrompt(UINT nID) override;
    BOOL ShowsImageColumn() const override { return FALSE; }

    BOOL m_bWorksInCustomizeMode;

protected:
    void InitDefaults();
    void ComputeCellSize();
    int GetExtraHeight(int nColumns) const;
    BOOL ShowsDocumentColors() const;
    void UseChosenColor(COLORREF color);
    BOOL ChooseOtherColor(COLORREF& color);
    CKVXPToolBarColorButton* GetColorItem(int nIndex) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnRoundedCornersAllowed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nNumColumns;
    int m_nNumRowsHorz;
    int m_nNumColumnsVert;
    CArray<COLORREF, COLORREF> m_colors;
    CPalette m_Palette;
    int m_nBoxWidth;
    int m_nBoxHeight;
    int m_nRowHeight;
    COLORREF m_ColorSelected;
    COLORREF m_ColorAutomatic;
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    CList<COLORREF, COLORREF> m_lstDocColors;
    UINT m_nCommandID;
    BOOL m_bStdColorDlg;
    BOOL m_bIsEnabled;
    BOOL m_bStandalone;
    BOOL m_bInternal;
    int m_nHorzOffset;
    int m_nVertOffset;
    int m_nVertMargin;
    int m_nHorzMargin;
    BOOL m_bCenterButtons;
};
