#include "mfc/mfc.h"

#include "controls/ComboBox.h"

IMPLEMENT_DYNAMIC(CKVXPComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CKVXPComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CKVXPComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CComboBox::OnCreate(lpCreateStruct);
}

void CKVXPComboBox::OnDestroy()
{
    CComboBox::OnDestroy();
}
