// Basic definitions of the framework layer: diagnostics, positions and the Windows headers.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <tchar.h>
#include <commctrl.h>
#include <shellapi.h>

#include "mfc/afxres.h"

// A macro over GetWindow in the system headers; the framework has a member of that name.
#undef GetNextWindow

#include <cstddef>
#include <cstdint>
#include <cstdarg>
#include <new>
#include <utility>

#define AFXAPI
#define AFX_CDECL __cdecl
#define AFX_INLINE inline

#ifdef _DEBUG
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#endif
#define ASSERT_VALID(pOb) ((void)0)
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define ENSURE(cond) do { if (!(cond)) AfxThrowInvalidArgException(); } while (0)
#define ENSURE_ARG(cond) ENSURE(cond)
#define TRACE(...) ((void)0)
#define DEBUG_NEW new
#define UNUSED_ALWAYS(x) (void)(x)

// Iteration handle of the lists and maps.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL bReadWrite = TRUE);
BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int nLength = -1);
BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int nLength = -1);

// Instance and resource handles of the program (the executable unless set otherwise).
HINSTANCE AFXAPI AfxGetInstanceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInstance);
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds a resource: the resource handle first, then the instance handle.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
