#include "mfc/mfc.h"

// The entry point of a Unicode Windows program (-municode) built on the application object. Programs
// with their own main or wWinMain never reference it, so the linker leaves this object out of them.
extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
