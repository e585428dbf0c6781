// The one item type of every toolbar, menu bar and popup menu bar: a plain object (not a window) with a
// command, style and state bits, an image, a label, its place on the bar and the window that holds it.
#pragma once
#include "mfc/mfc.h"

class CToolTipCtrl;
class CKVXPToolBar;
class CKVXPToolbarMenuButton;
class CKVXPImageStrip;
class CKVXPXmlDocument;
class CKVXPXmlElement;
struct CKVXPAccessibilityData;
struct CKVXPLocalizationContext;
struct IAccessible;

class CKVXPToolbarButton : public CObject
{
    DECLARE_SERIAL(CKVXPToolbarButton)
public:
    CKVXPToolbarButton();
    // iImage -2 takes the command's standard image from the command manager.
    CKVXPToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                       BOOL bLocked = FALSE);
    ~CKVXPToolbarButton() override;
    CKVXPToolbarButton(const CKVXPToolbarButton&) = delete;
    CKVXPToolbarButton& operator=(const CKVXPToolbarButton&) = delete;

    // Class-wide settings.
    // When not empty, the clipboard format is registered under this name instead of the built one.
    static CString s_strClipboardFormatName;
    // Registered on first use.
    static CLIPFORMAT s_cfToolbarButton;
    // Commands whose buttons are never customizable, whatever their own flag says.
    static CList<UINT, UINT> s_lstNonCustomizableCommands;
    // A label under its image may break into several lines.
    static BOOL s_bWrapLabelsBelowImages;
    // Setting a standard image also records it with the command manager.
    static BOOL s_bUpdateImages;
    // Button drawing and size: control widths are kept in 96-DPI units and scaled for the parent at layout time
    // (off by default).
    static BOOL s_bPerWindowDpiWidths;
    // Button exchange: the category of each command, shared by all buttons; filled when buttons are read from
    // XML and written back with each button.
    static CMap<UINT, UINT, CString, const CString&> s_mapCommandCategories;

    void Serialize(CArchive& ar) override;

    // Not virtual.
    // While m_wSkipFaceFill is non-zero nothing is drawn.
    void FillButtonFace(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuStyle);
    // The upper-cased character after the first single '&' of the translated label (cut before a tab); 0 when none.
    static WCHAR AFXAPI GetLabelMnemonic(const CString& strLabel, CKVXPLocalizationContext* pContext = nullptr);
    // A width dragged in customize mode back to 96-DPI units while per-window DPI widths are on.
    void UnscaleDraggedWidth(int& nWidth);
    BOOL IsOnFrameToolbar();
    static CLIPFORMAT AFXAPI GetClipboardFormat();
    // NULL unless the data holds a button of a class derived from this one.
    static CKVXPToolbarButton* AFXAPI CreateFromOleData(COleDataObject* pDataObject);

    // Virtual operations, in slot order.
    // The plain button leaves the VARIANT empty.
    virtual VARIANT* GetValueAsVariant(VARIANT* pOut, VARTYPE vt);
    virtual BOOL PutIntoDataSource(COleDataSource* pSrc);
    virtual BOOL CanDropOnBar(CKVXPToolBar* /*pBar*/) { return TRUE; }
    virtual void CopyButtonFrom(const CKVXPToolbarButton& src);
    virtual void DrawButton(CDC* pDC, const CRect& rect, CKVXPImageStrip* pImages, BOOL bHorz = TRUE,
                            BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                            BOOL bGrayDisabledButtons = TRUE);
    virtual CSize ComputeButtonSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz);
    // FALSE: the bar handles the click itself.
    virtual BOOL ProcessClick(CWnd* /*pWnd*/, BOOL /*bDelay*/ = FALSE) { return FALSE; }
    virtual BOOL CloseDropDown() { return FALSE; }
    // The left button was released over a pressed button without a command being sent.
    virtual void OnClickUp() {}
    virtual void AttachToParent(CWnd* pWndParent);
    virtual BOOL CopyToMenuButton(CKVXPToolbarMenuButton& menuButton);
    // Called after the rectangle changed.
    virtual void RepositionControl() {}
    virtual void SetControlWidth(int /*nWidth*/) {}
    virtual HWND GetControlHwnd() const { return nullptr; }
    virtual BOOL IsWidthAdjustable() const { return FALSE; }
    // TRUE: the bar posts the notification to its owner as WM_COMMAND(id, code).
    virtual BOOL HandleControlNotification(UINT /*uiNotifyCode*/) { return FALSE; }
    virtual void SyncFromTwinButtons() {}
    virtual HBRUSH HandleCtlColor(CDC* /*pDC*/, UINT /*nCtlColor*/) { return nullptr; }
    virtual void HandleDoubleClick(CWnd* /*pWnd*/) {}
    virtual BOOL CanDrag() const { return TRUE; }
    virtual BOOL ShowsHighlightBorder() const { return TRUE; }
    virtual void CancelPopupState() {}
    virtual void ApplyFonts() {}
    virtual BOOL IsCustomizable() const;
    virtual BOOL HandleHelpHitTest(CKVXPToolBar* /*pBar*/) { return FALSE; }
    // The context menu of a hosted control: the first popup of the menu resource, its commands going to the
    // control's parent. FALSE when there is no such menu, so that the control shows its own.
    static BOOL AFXAPI TrackControlMenu(UINT uiMenuResID, CWnd* pCtrl, CPoint point);
    virtual BOOL AdjustCustomizeMenu(HMENU /*hMenu*/) { return FALSE; }
    // The width used.
    virtual int DrawInCommandList(CDC* pDC, const CRect& rect, BOOL bSelected);
    virtual BOOL HasOpenPopup() const { return FALSE; }
    virtual BOOL IsListDropped() const { return FALSE; }
    virtual BOOL BeforeDragStart() { return TRUE; }
    // FALSE: the target bar deletes the dropped button and treats the drop as handled.
    virtual BOOL OnBeforeDrop(CKVXPToolBar* /*pTarget*/) { return TRUE; }
    virtual BOOL FillToolTipInfo(CWnd* pWnd, TOOLINFO* pTI);
    virtual void UpdateParentMenuItems() {}
    virtual void ShowControl(BOOL /*bShow*/) {}
    virtual void ReleaseFocus();
    virtual CRect GetInvalidateRect() const { return m_rect; }
    virtual void SetStyleFlags(UINT nStyle) { m_nStyle = nStyle; }
    // Called by bars after loading buttons: the default image, or the label when there is none.
    virtual void ResolveImage();
    virtual BOOL IsSameButton(const CKVXPToolbarButton& other) const { return m_nID == other.m_nID; }
    virtual void EnableControl(BOOL bEnable = TRUE);
    virtual BOOL IsControlVisible() const;
    virtual BOOL OwnsWindow(HWND hWnd) const;
    virtual BOOL ControlHasFocus() const;
    virtual BOOL QueryToolTipText(CString& /*strText*/) { return FALSE; }
    // TRUE: the button registered its control with the tooltip itself.
    virtual BOOL UpdateControlToolTip(CWnd* /*pWndParent*/, int /*nToolId*/, CToolTipCtrl* /*pToolTip*/,
                                      LPCWSTR /*lpszText*/)
    {
        return FALSE;
    }
    // What a hosted control's tooltip shows: the button's own text when it has one, else lpszText.
    CString GetControlToolTipText(LPCWSTR lpszText);
    // Registers the whole client area of a hosted control with the tooltip.
    static void AddControlToToolTip(CToolTipCtrl* pToolTip, CWnd* pControl, const CString& strText);
    // For the visual managers that round the corners of button groups.
    virtual BOOL IsFirstInGroup() const;
    virtual BOOL IsLastInGroup() const;
    virtual BOOL KeepsTextColorOnGlass() const { return FALSE; }
    virtual BOOL IsNavigationButton() const { return FALSE; }
    virtual CObject* GetNavigationOwner() const { return nullptr; }
    virtual BOOL GetShortcutText(CString& strText);
    virtual BOOL FillAccessibilityInfo(CWnd* pWnd, CKVXPAccessibilityData& data);
    virtual BOOL IsVisibleOnBar() const
    {
        return m_bVisible && !m_rect.IsRectEmpty() && (m_nStyle & TBBS_SEPARATOR) == 0;
    }
    virtual IAccessible* GetPopupAccessible() { return nullptr; }
    virtual int DrawButtonText(CDC* pDC, const CString& strText, CRect rect, UINT uiDTFlags, COLORREF clrText,
                               int nState);
    virtual CString GetTextToDraw();
    virtual BOOL HasOnlyForbiddenItems() const { return FALSE; }
    virtual BOOL HasBadge();
    virtual CSize GetBadgeSize();
    virtual CRect GetBadgeRect();
    virtual void DrawBadge(CDC* pDC);
    virtual BOOL GetAccTestingName(CString& strName);
    virtual void SetAccTestingName(LPCWSTR lpszName) { m_strAccTestingName = lpszName; }
    virtual HMENU BuildPopupMenuHandle() { return nullptr; }
    // TRUE: the results reached the limit and the caller stops.
    virtual BOOL AddIfMatchesSearch(const CStringArray& arWords, const CString& strPrefix, CObArray& arResults,
                                    int nLimit);
    virtual BOOL AddToSearchResults(int nLimit, const CString& strPrefix, CObArray& arResults);
    // After a DPI change of the parent.
    virtual BOOL RecreateControl(CDC* /*pDC*/, LPARAM /*lParam*/) { return FALSE; }
    virtual void RefreshCaption() {}
    virtual CKVXPXmlElement& CreateXmlElement(CKVXPXmlElement& elemOut, CKVXPXmlDocument& doc, LPCWSTR lpszName,
                                              CKVXPXmlElement& elemParent);
    virtual void WriteXmlAttributes(CKVXPXmlElement& elem);
    virtual void WriteXmlChildren(CKVXPXmlDocument& /*doc*/, CKVXPXmlElement& /*elem*/) {}
    virtual void ReadXmlAttributes(CKVXPXmlElement& elem);
    virtual CString GetXmlText() { return CString(); }
    virtual void ReadXmlChild(CKVXPXmlElement& /*elem*/) {}
    virtual void RedrawButton();
    virtual void RedrawControl();
    virtual void ShowCompanionControls(BOOL /*bShow*/) {}
    // The translated label (or the command's tooltip text) without its shortcut part.
    virtual void GetDisplayText(CString& strText);
    // Hooks of the button-content dialog.
    virtual BOOL CanShowInContentDialog() const { return FALSE; }
    virtual void GetContentSize(CSize& size, CWnd* /*pDialog*/, DWORD_PTR /*dwFlags*/) { size = CSize(0, 0); }
    virtual CWnd* CreateContentControl(CWnd* /*pDialog*/, const CRect& /*rect*/) { return nullptr; }
    virtual BOOL AcceptContentValue(CWnd* /*pControl*/) { return TRUE; }
    virtual void InitContentControl(CWnd* /*pDialog*/, CWnd* /*pControl*/) {}
    virtual void ReleaseContent() {}
    virtual void TrackMouseAt(int /*x*/, int /*y*/) {}
    virtual void SetImageIndex(int iImage);
    virtual void SetRadioState() {}
    virtual void SetButtonRect(const CRect& rect);
    virtual BOOL UsesToolbarLook() const { return m_bOnToolbarLook; }
    virtual void SetControlAeroMode(BOOL bOnGlass);
    virtual BOOL CanShowInOverflowMenu() const { return TRUE; }
    virtual BOOL IsShownAsPlainButton() const { return TRUE; }
    // TRUE: a dialog was shown and the click is consumed.
    virtual BOOL ShowContentDialogForCommand(int& nResult);
    virtual BOOL ShowContentDialog(int& nResult);

    CWnd* GetParentWnd() const { return m_pWndParent; }
    UINT GetStyle() const { return m_nStyle; }
    int GetImage() const { return m_bUserButton ? m_iUserImage : m_iImage; }
    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }

    BOOL m_bUserButton;
    UINT m_nID;
    UINT m_nStyle;
    CString m_strText;
    BOOL m_bText;
    BOOL m_bImage;
    BOOL m_bWrap;
    // Neither read, copied nor stored by the button itself.
    BOOL m_bAuxFlag;
    BOOL m_bTextBelow;
    // The Customize dialog's name for the command where the label alone is ambiguous; never drawn on a bar.
    CString m_strSecondText;
    BOOL m_bDragFromCollection;
    DWORD_PTR m_dwdItemData;
    CRect m_rect;
    // For a separator: its width (0 or less gives the default).
    int m_iImage;
    int m_iUserImage;
    BOOL m_bLocked;
    BOOL m_bHiddenByLayout;
    CSize m_sizeLabel;
    // While non-zero the face is not filled: a caller that filled it itself sets it around the base drawing.
    WORD m_wSkipFaceFill;
    BOOL m_bOnToolbarLook;
    BOOL m_bHorz;
    BOOL m_bCustomizeLook;
    BOOL m_bVisible;
    CWnd* m_pWndParent;
    BOOL m_bOnGlass;
    int m_nAuxWord;
    BOOL m_bFrameDrewImage;
    BOOL m_bPasting;
    BOOL m_bNoCustomize;
    // 1 widens a horizontal button by 16 pixels.
    int m_nDisplayMode;
    CString m_strAccTestingName;
    BOOL m_bWidthDragging;
    BOOL m_bStyleApplied;
    BOOL m_bContentDialogForTwins;
    BOOL m_bCreatingForDialog;
    BOOL m_bContentDialogCancel;
    BOOL m_bContentDialogAllowed;
    int m_nDrawState;
    // The tooltip of a hosted control; not owned.
    CToolTipCtrl* m_pToolTip;
    BOOL m_bDrawingHighlighted;
    BOOL m_bLabelSection15;
    BOOL m_bInMenu;
    // The button-content dialog while it is open; not owned.
    CWnd* m_pContentDialog;
};
