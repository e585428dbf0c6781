// The library's themed combo box. For now it only gives derived classes the creation and destruction
// hooks they chain to; the themed drawing comes on top of it.
#pragma once

#include "mfc/mfc.h"

class CKVXPComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CKVXPComboBox)
public:
    CKVXPComboBox() = default;

protected:
    // Derived classes call these first.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
