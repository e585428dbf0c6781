#include "mfc/mfc.h"
