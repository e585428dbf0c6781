// The system's menu sounds, played by a worker thread so that the interface thread never waits for the
// audio device.
#pragma once
#include "mfc/mfc.h"

enum
{
    KVXP_MENUSOUND_STOP = -1,
    KVXP_MENUSOUND_COMMAND = 1, // "MenuCommand"
    KVXP_MENUSOUND_POPUP = 2,   // "MenuPopup"
};

// The worker's request word: -2 no worker, 0 idle, a sound waiting (1, 2) or a stop waiting (-1).
enum
{
    KVXP_MENUSOUND_NO_WORKER = -2,
    KVXP_MENUSOUND_IDLE = 0,
};

// Starts the worker on the first request; only the latest request of a burst plays.
void AFXAPI PlayMenuSound(int nRequest);
// While disabled, requests are ignored (no worker is started either).
void AFXAPI EnableMenuSounds(BOOL bEnable);
BOOL AFXAPI IsMenuSoundsEnabled();
int AFXAPI GetMenuSoundState();
