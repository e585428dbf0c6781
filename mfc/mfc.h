// The framework layer the library stands on: one header for all of it.
#pragma once

#include "mfc/base.h"
#include "mfc/runtime.h"
#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/types.h"
#include "mfc/file.h"
#include "mfc/archive.h"
#include "mfc/collections.h"
#include "mfc/datetime.h"
#include "mfc/handlemap.h"
#include "mfc/gdi.h"
#include "mfc/dc.h"
