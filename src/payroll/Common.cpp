#include "payroll/Common.h"

namespace payroll {} // namespace payroll
