// The text that menus, tooltips and the keyboard page show for one accelerator entry, such as
// Ctrl+Shift+F4, with the key names of the current keyboard layout.
#pragma once

#include "mfc/mfc.h"

class CKVXPKeyHelper : public CObject
{
public:
    // The entry is not owned and may be NULL; it is read at each Format, so it may change in between.
    explicit CKVXPKeyHelper(const ACCEL* pAccel = nullptr) : m_pAccel(pAccel) {}

    void Format(CString& str) const;

protected:
    // The layout's name of a virtual key, in the "Page down" casing.
    static CString GetVirtualKeyName(UINT nVirtKey);

    const ACCEL* m_pAccel;
};
