#pragma once

#include "mfc/exceptions.h"
