#pragma once
#include "mfc/mfc.h"
