// A pocket calculator drawn as a popup menu bar: its display and keys are toolbar buttons. It drops under an edit
// control (CKVXPCalculatorPopup) and writes the result back on "=", or stands alone as a torn-off bar or a control.
#pragma once
#include "mfc/mfc.h"

#include "themes/ImageStrip.h"
#include "toolbars/PopupMenuBar.h"
#include "toolbars/controls/ControlCreator.h"

class CKVXPEdit;
class CCalculatorButton;

class CKVXPCalculator : public CKVXPPopupMenuBar, public CKVXPControlCreator
{
    DECLARE_SERIAL(CKVXPCalculator)
public:
    // Command ids of the keys; digits are 0, the owner's additional commands start at FirstAdditionalCommand.
    enum CalculatorCommand
    {
        CommandDigit = 0,
        CommandClearEntry = 1,
        CommandClear = 2,
        CommandMemoryClear = 3,
        CommandMemoryRecall = 4,
        CommandMemoryAdd = 5,
        CommandAdd = 6,
        CommandSubtract = 7,
        CommandMultiply = 8,
        CommandDivide = 9,
        CommandSign = 10,
        CommandSeparator = 11,
        CommandSqrt = 12,
        CommandPercent = 13,
        CommandEquals = 14,
        CommandReciprocal = 15,
        CommandBackspace = 16,
        CommandSin = 50,
        CommandCos = 51,
        CommandTan = 52,
        CommandSquare = 53,
        CommandCube = 54,
        CommandExp = 55,
        CommandTenPower = 56,
        CommandLn = 57,
        CommandLog = 58,
        CommandPi = 59,
        FirstAdditionalCommand = 100,
    };

    CKVXPCalculator();
    CKVXPCalculator(double dblValue, UINT nCommandID, CKVXPEdit* pEdit);
    ~CKVXPCalculator() override;

    // The standard label of a command; empty when it has none.
    static CString AFXAPI GetCommandName(UINT uiCommand);
    // The first command whose label equals the text without regard to case; 0 when none.
    static UINT AFXAPI GetCommandByName(LPCWSTR lpszName);

    void SetValue(double dblValue);
    double GetValue() const { return m_dblValue; }
    void SetDisplayFormat(LPCWSTR lpszFormat);
    void SetExtendedCommands(const CList<UINT, UINT>& lstCommands);
    void SetAdditionalCommands(const CStringList& lstCommands);
    BOOL IsError() const { return m_bError; }
    double GetMemory() const { return m_dblMem; }
    const CString& GetDisplayText() const { return m_strDisplay; }
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    int GetVertMargin() const { return m_nVertMargin; }
    int GetHorzMargin() const { return m_nHorzMargin; }
    // The ids of the keys last pressed from the keyboard; -1 when none is shown pressed.
    int GetPressedKeyIndex() const { return m_nPressedKey; }

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HRESULT AccGetName(VARIANT varChild, BSTR* pszName) override;
    HRESULT AccGetValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT AccGetState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccGetHelp(VARIANT varChild, BSTR* pszHelp) override;
    void FillBarBackground(CDC* pDC) override;
    void ComputeContentSize(CSize& size, BOOL bVert) override;
    BOOL CreateToolbar(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                       UINT nID = AFX_IDW_TOOLBAR) override;
    BOOL AllowsTextLabels() const override { return FALSE; }
    void LayoutButtons() override;
    BOOL HandleButtonClick(CKVXPToolbarButton* pButton) override;
    BOOL IsListedInCustomizeDialog() const override { return TRUE; }
    void ShowCommandPrompt(UINT nID) override;
    BOOL ShowsImageColumn() const override { return FALSE; }

    // Virtual operations the calculator introduces, in slot order.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID);
    // An additional command key pressed in a calculator without an owner.
    virtual void OnUserCommand(UINT /*uiCmd*/) {}
    virtual BOOL DrawKey(CDC* pDC, const CRect& rect, CCalculatorButton* pKey, int nState, int nCommand);
    virtual BOOL DrawDisplay(CDC* pDC, const CRect& rect, const CString& strText, BOOL bMem);
    virtual void Rebuild();
    virtual void AddDigit(int nDigit);
    // TRUE when a key matched the WM_CHAR (bKeyDown FALSE) or WM_KEYDOWN code and was pressed.
    virtual BOOL ProcessCalcKey(UINT uiCode, BOOL bKeyDown);

    CWnd* CreateControl(CWnd* pParent, UINT nID, DWORD dwStyle, const CRect& rect, CPalette* pPalette) override;

    // Takes the values a torn-off copy keeps: value, key lists, operand, memory and the display text.
    void CopyStateFrom(const CKVXPCalculator& src);
    void ReleasePressedKey();
    CKVXPEdit* GetOwnerEdit() const { return m_pOwnerEdit; }
    // The recoloured key images for a key of that kind; NULL while the key images are not loaded.
    CKVXPImageStrip* GetKeyImages(BOOL bAdditional, int nCommand);

protected:
    void InitEngine(double dblValue, UINT nCommandID);
    void FormatValue();
    void UpdateDisplay();
    void ApplyPendingOperation();
    // Keeps a finite result; anything else enters the error state and leaves the value as it was.
    void StoreResult(double dblResult);
    void StoreFinite(double& dblTarget, double dblResult);
    // The one-operand keys: sign, square root, percent, reciprocal and the extended functions.
    void ApplyFunction(int nCommand);
    // TRUE when the key still needs the value formatted and shown.
    BOOL ApplyKey(int nCommand);
    void ApplyOperator(int nCommand);
    void AppendSeparator();
    void RemoveLastCharacter();
    void ApplyEquals();
    BOOL WriteResultToOwner();
    void ApplyAdditionalCommand(UINT uiCmd);
    void ParseDisplayText();
    BOOL HasOwner() const { return m_pOwnerEdit != nullptr; }
    void AddKey(CCalculatorButton* pKey);
    void AddExtendedKey(UINT uiCommand);
    void PressKey(int nIndex);
    // With a window the keys are rebuilt, laid out and repainted.
    void RebuildWindow();
    // The black key labels, loaded at creation, mirrored for right-to-left layouts and scaled for the DPI.
    void LoadKeyImages();
    // The copies of the key labels in the key text colours of the current look.
    void UpdateKeyImageColors();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnRoundedCornersAllowed(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    double m_dblValue;
    double m_dblOperand;
    double m_dblMem;
    CString m_strDisplay;
    int m_nPendingOperation;
    UINT m_nCommandID;
    CKVXPEdit* m_pOwnerEdit;
    BOOL m_bNewNumber;
    BOOL m_bError;
    BOOL m_bAfterEquals;
    CStringList m_lstAdditionalCommands;
    CList<UINT, UINT> m_lstExtendedCommands;
    CString m_strFormat;
    BOOL m_bStayOpen;
    BOOL m_bOperationApplied;

    int m_nVertMargin;
    int m_nHorzMargin;
    CRect m_rectDisplay;
    int m_nRows;
    int m_nColumns;
    int m_nPressedKey;
    CKVXPImageStrip m_imagesKeys;
    CKVXPImageStrip m_imagesDigits;
    CKVXPImageStrip m_imagesOperations;
    CKVXPImageStrip m_imagesAdditional;
};
