#include "mfc/mfc.h"

#include "customize/KeyHelper.h"

namespace
{
constexpr WORD kEscapeChar = 27;
constexpr int kMaxKeyName = 50;
constexpr LPARAM kExtendedKeyFlag = 0x1000000;

// The navigation block and the keypad's divide key share their scan codes with keypad keys; only the
// extended flag gives them their own names (Del instead of Num Del).
BOOL IsExtendedKey(UINT nVirtKey)
{
    return (nVirtKey >= VK_PRIOR && nVirtKey <= VK_HELP) || nVirtKey == VK_DIVIDE;
}
} // namespace

CString CKVXPKeyHelper::GetVirtualKeyName(UINT nVirtKey)
{
    if (nVirtKey == VK_PAUSE)
        return L"Pause";

    const UINT nScanCode = ::MapVirtualKeyExW(nVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    LPARAM lParam = (static_cast<LPARAM>(nScanCode) << 16) + 1;
    if (IsExtendedKey(nVirtKey))
        lParam |= kExtendedKeyFlag;

    WCHAR szName[kMaxKeyName + 1] = {};
    if (::GetKeyNameTextW(static_cast<LONG>(lParam), szName, kMaxKeyName + 1) <= 0)
        return CString();

    // Layouts name keys in capitals (CTRL, PAGE DOWN); shortcuts show them as Ctrl and Page down.
    CString strName(szName);
    strName.MakeLower();
    for (int i = 0; i < strName.GetLength(); i++)
    {
        const WCHAR ch = strName[i];
        if (::IsCharLowerW(ch))
        {
            strName.SetAt(i, static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(
                                 ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch))))));
            break;
        }
    }
    return strName;
}

void CKVXPKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_pAccel == nullptr)
        return;

    const BYTE fVirt = m_pAccel->fVirt;
    if (fVirt & FCONTROL)
        str += GetVirtualKeyName(VK_CONTROL) + L"+";
    if (fVirt & FSHIFT)
        str += GetVirtualKeyName(VK_SHIFT) + L"+";
    if (fVirt & FALT)
        str += GetVirtualKeyName(VK_MENU) + L"+";

    if (fVirt & FVIRTKEY)
        str += GetVirtualKeyName(m_pAccel->key);
    else if (m_pAccel->key != kEscapeChar && m_pAccel->key != 0)
        str += static_cast<WCHAR>(m_pAccel->key);
}
