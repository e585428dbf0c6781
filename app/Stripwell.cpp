// The program's one application object; the entry point of the framework finds it.
#include "mfc/mfc.h"

#include "app/StripwellApp.h"

CStripwellApp theApp;
