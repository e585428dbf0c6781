#include "toolbars/MenuSounds.h"

#include <mmsystem.h>
#include <process.h>

#include <atomic>

namespace
{
// Written by the interface thread, read and reset by the worker: every change goes through the atomic so
// that a stop is never overwritten by the worker's return to idle.
std::atomic<int> g_nRequest{KVXP_MENUSOUND_NO_WORKER};
std::atomic<BOOL> g_bEnabled{TRUE};
uintptr_t g_hWorker = 0;

// Serializes the start of the worker; lives until the process ends.
CCriticalSection& StartLock()
{
    static CCriticalSection s_lock;
    return s_lock;
}

// Sets the request unless the worker is gone; FALSE when there is no worker to take it.
BOOL PostToWorker(int nRequest)
{
    int nCurrent = g_nRequest.load();
    while (nCurrent != KVXP_MENUSOUND_NO_WORKER)
    {
        if (g_nRequest.compare_exchange_weak(nCurrent, nRequest))
            return TRUE;
    }
    return FALSE;
}

void __cdecl MenuSoundWorker(void* /*pArg*/)
{
    // Set here rather than through the handle, which _beginthread closes as soon as the thread ends.
    ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    for (;;)
    {
        int nRequest = g_nRequest.load();
        if (nRequest == KVXP_MENUSOUND_STOP)
        {
            ::PlaySoundW(nullptr, nullptr, SND_PURGE);
            // A request that replaced the stop meanwhile keeps the worker alive.
            if (g_nRequest.compare_exchange_strong(nRequest, KVXP_MENUSOUND_NO_WORKER))
                return;
            continue;
        }
        if (nRequest == KVXP_MENUSOUND_COMMAND || nRequest == KVXP_MENUSOUND_POPUP)
        {
            ::PlaySoundW(nRequest == KVXP_MENUSOUND_COMMAND ? L"MenuCommand" : L"MenuPopup", nullptr,
                         SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
            // Sounds asked for while this one played are dropped; a stop is kept.
            int nAfter = g_nRequest.load();
            while ((nAfter == KVXP_MENUSOUND_COMMAND || nAfter == KVXP_MENUSOUND_POPUP) &&
                   !g_nRequest.compare_exchange_weak(nAfter, KVXP_MENUSOUND_IDLE))
            {
            }
        }
        ::Sleep(5);
    }
}
} // namespace

void AFXAPI PlayMenuSound(int nRequest)
{
    if (!g_bEnabled.load())
        return;

    if (PostToWorker(nRequest))
    {
        if (nRequest == KVXP_MENUSOUND_STOP)
            g_hWorker = 0;
        return;
    }
    if (nRequest == KVXP_MENUSOUND_STOP)
        return;

    CSingleLock lock(&StartLock(), TRUE);
    if (!PostToWorker(nRequest))
    {
        // The request is in place before the worker can read it.
        g_nRequest.store(nRequest);
        g_hWorker = _beginthread(MenuSoundWorker, 0, nullptr);
        if (g_hWorker == static_cast<uintptr_t>(-1L) || g_hWorker == 0)
        {
            g_hWorker = 0;
            g_nRequest.store(KVXP_MENUSOUND_NO_WORKER);
        }
    }
}

void AFXAPI EnableMenuSounds(BOOL bEnable)
{
    g_bEnabled.store(bEnable);
}

BOOL AFXAPI IsMenuSoundsEnabled()
{
    return g_bEnabled.load();
}

int AFXAPI GetMenuSoundState()
{
    return g_nRequest.load();
}
