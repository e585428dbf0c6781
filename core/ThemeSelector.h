// Lets the user pick an application theme: a selector walks the theme groups the application enables
// and adds each group's themes to a container, either the application-theme popup menu or a combo box.
#pragma once

#include "mfc/mfc.h"
#include "controls/ComboBox.h"

class CKVXPWinApp;

class CKVXPThemeSelector
{
public:
    // Every group of the table.
    static constexpr DWORD kAllThemeGroups = 0xFFFFF;

    explicit CKVXPThemeSelector(DWORD dwThemeGroups = kAllThemeGroups) : m_dwThemeGroups(dwThemeGroups) {}

    // Adds the themes nFirst to nLast (one group); FALSE stops the build.
    virtual BOOL AddThemes(int nFirst, int nLast) = 0;
    // Empties the container before a build.
    virtual void Reset() = 0;
    virtual ~CKVXPThemeSelector() = default;

    // Refills the container with every enabled group in table order, stopping at the first group that
    // fails; FALSE when one did.
    BOOL Build();

    DWORD m_dwThemeGroups;

    struct ThemeGroup
    {
        DWORD dwGroup;
        int nFirst;
        int nLast;
    };
    // The groups in the order they are added.
    static const ThemeGroup s_themeGroups[20];

protected:
    // The application object when it is the library's, else NULL.
    static CKVXPWinApp* GetApp();
};

// The application-theme popup menu; every item gets its own command id, bound to its theme in the
// application object.
class CKVXPThemeMenuBuilder : public CKVXPThemeSelector
{
public:
    CKVXPThemeMenuBuilder(UINT nFirstCmd, UINT nLastCmd, DWORD dwThemeGroups, BOOL bSubmenus);

    BOOL AddThemes(int nFirst, int nLast) override;
    // Destroys the menu and starts the ids again at the first command.
    void Reset() override;

    // FALSE when the command range is used up or there is no library application object.
    BOOL AppendItem(CMenu* pMenu, int nTheme, LPCWSTR lpszText);

    CMenu m_menu;
    BOOL m_bSubmenus;
    UINT m_nFirstCmd;
    UINT m_nLastCmd;
    UINT m_nNextCmd;

protected:
    // What the menu texts of nFirst to nLast share, up to the first text's second "&".
    CString GetCommonPrefix(CKVXPWinApp* pApp, int nFirst, int nLast) const;
};

// A combo box of the themes: every item's data is its theme number, and choosing an item applies the
// theme at once. Every such box alive shows the current theme after any change.
class CKVXPThemeSelectorComboBox : public CKVXPComboBox
{
    DECLARE_DYNAMIC(CKVXPThemeSelectorComboBox)
public:
    explicit CKVXPThemeSelectorComboBox(DWORD dwThemeGroups = CKVXPThemeSelector::kAllThemeGroups);
    ~CKVXPThemeSelectorComboBox() override;

    // Index of the item of the theme, -1 when none.
    int FindTheme(int nTheme) const;
    // Selects the theme's item unless it is selected already; FALSE when there is none.
    BOOL SelectTheme(int nTheme);
    // -1 while nothing is selected.
    int GetSelectedTheme() const;

    // Shows the application's current theme in every theme combo box, without applying it again.
    static void AFXAPI SyncAll(CKVXPWinApp* pApp);
    // Whether the window is in the list of theme combo boxes that SyncAll reaches.
    static BOOL AFXAPI IsListed(HWND hWnd);

    // The items of the box; set its groups before the window is created.
    class CSelector : public CKVXPThemeSelector
    {
    public:
        CSelector(CKVXPThemeSelectorComboBox* pOwner, DWORD dwThemeGroups)
            : CKVXPThemeSelector(dwThemeGroups), m_pOwner(pOwner)
        {
        }
        BOOL AddThemes(int nFirst, int nLast) override;
        void Reset() override;

    private:
        CKVXPThemeSelectorComboBox* m_pOwner;
    };
    CSelector m_selector;

    // Off while the boxes are being synchronised, so that a selection change applies nothing.
    BOOL m_bApplyOnSelect = TRUE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Answers FALSE so that the parent still receives the notification.
    afx_msg BOOL OnSelEndOk();

    DECLARE_MESSAGE_MAP()
};
