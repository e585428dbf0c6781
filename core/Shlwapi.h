// The shell's light-weight utility API without its macro PathStripToRoot, which would otherwise rename the global
// data's member of that name in every source compiled after this header.
#pragma once

#include <shlwapi.h>

#undef PathStripToRoot
