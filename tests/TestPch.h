// Precompiled for every test program: the framework layer and GoogleTest.
#pragma once

#include "mfc/mfc.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>
