#include "payroll/Common.h"
