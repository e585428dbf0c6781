#include "mfc/mfc.h"

#include <gtest/gtest.h>
