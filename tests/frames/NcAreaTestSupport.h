// What the frame and dialog caption tests share: a visual manager that owner-draws every non-client area in two
// plain colours, and the fixture that makes it the current look while a test runs.
#pragma once
#include "mfc/mfc.h"

#include <gtest/gtest.h>

#include <vector>

#include "themes/VisualManager.h"

constexpr COLORREF kNcColor = RGB(200, 40, 40);
constexpr COLORREF kButtonColor = RGB(40, 40, 200);

// Paints the whole non-client area in kNcColor and every caption button in kButtonColor; counts the paints and
// keeps the redraw rectangle of the last one.
class CNcTestManager : public CKVXPVisualManager
{
    DECLARE_DYNCREATE(CNcTestManager)
public:
    BOOL IsNcAreaOwnerDrawn() override { return TRUE; }
    CSize GetDialogNcBorderSize(CWnd* /*pDlg*/) override { return CSize(4, 4); }
    BOOL UsesFrameShadowWindows() override { return s_bShadows; }
    BOOL OnNcActivate(CWnd* pWnd, BOOL bActive) override;
    BOOL DrawNcArea(CWnd* pWnd, const CObList& lstButtons, CRect rectRedraw) override;

    static BOOL s_bShadows;
    static int s_nPaints;
    static CRect s_rectLastRedraw;
};

// Makes the test manager the current look for each test and drops it afterwards, once the host window is gone.
class NcAreaTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Destroys the window the test made; called before the look goes.
    virtual void DestroyHost() = 0;

    static void PumpMessages();
    // The hit codes of the caption buttons, in the list's order.
    static std::vector<int> ButtonKinds(const CObList& lstButtons);
    // A point packed as the non-client messages carry it.
    static LPARAM PackPoint(CPoint pt) { return MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)); }
    // A point in the window's coordinates, packed in screen coordinates (left-to-right windows).
    static LPARAM ScreenParam(CWnd* pWnd, CPoint ptWindow);
};
