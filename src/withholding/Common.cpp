#include "withholding/Common.h"
