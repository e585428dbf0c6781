// A toolbar button standing for a whole second toolbar: it shows the command chosen last and, held down, opens
// the other toolbar's buttons in a popup frame.
#pragma once
#include "mfc/mfc.h"
#include "toolbars/ToolbarButton.h"

class CKVXPDropDownToolBar;
class CKVXPDropDownFrame;

class CKVXPDropDownToolbarButton : public CKVXPToolbarButton
{
    DECLARE_SERIAL(CKVXPDropDownToolbarButton)
public:
    CKVXPDropDownToolbarButton();
    CKVXPDropDownToolbarButton(LPCWSTR lpszName, CKVXPDropDownToolBar* pSourceBar);
    ~CKVXPDropDownToolbarButton() override;

    void Serialize(CArchive& ar) override;
    void CopyButtonFrom(const CKVXPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL ProcessClick(CWnd* pWnd, BOOL bDelay = FALSE) override;
    BOOL CloseDropDown() override;
    void AttachToParent(CWnd* pWndParent) override;
    BOOL CopyToMenuButton(CKVXPToolbarMenuButton& menuButton) override;
    void CancelPopupState() override;
    BOOL AdjustCustomizeMenu(HMENU hMenu) override;
    int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL UsesToolbarLook() const override;

    virtual void SetDefaultCommand(UINT uiCmd);

    BOOL ShowDropDown(CWnd* pWnd);

    CKVXPDropDownToolBar* GetSourceBar() const { return m_pSourceBar; }
    void SetSourceBar(CKVXPDropDownToolBar* pBar) { m_pSourceBar = pBar; }
    const CString& GetName() const { return m_strName; }
    void SetName(LPCWSTR lpszName) { m_strName = lpszName; }
    CKVXPDropDownFrame* GetDropDownFrame() const { return m_pDropDownFrame; }
    // Cleared by the frame while it closes.
    void ClearDropDownFrame() { m_pDropDownFrame = nullptr; }
    BOOL IsDropDownPending() const { return m_uiTimer != 0; }
    int GetCurrentImage() const { return m_iCurrentImage; }
    const CString& GetCurrentText() const { return m_strCurrentText; }
    BOOL IsCurrentImageUser() const { return m_bCurrentUserImage; }

    // The timer procedure of the drop-down delay: opens the frame of the pending button.
    static void CALLBACK DropDownTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    static CKVXPDropDownToolbarButton* AFXAPI GetPendingButton() { return s_pPendingButton; }

    static constexpr UINT kDropDownDelay = 500;
    static constexpr UINT_PTR kDropDownTimerId = 1;

protected:
    // The width of the arrow part and of the triangle's legs for the parent's DPI.
    void GetArrowSizes(int& nArrowPart, int& nTriangle) const;

    CKVXPDropDownToolBar* m_pSourceBar;
    CString m_strName;
    CKVXPDropDownFrame* m_pDropDownFrame;
    UINT_PTR m_uiTimer;
    int m_iCurrentImage;
    CString m_strCurrentText;
    BOOL m_bDrawingContent;
    BOOL m_bCurrentUserImage;

    static CKVXPDropDownToolbarButton* s_pPendingButton;
};
