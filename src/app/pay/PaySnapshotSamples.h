#pragma once

#include "app/pay/KaoqingRecords.h"
#include "app/pay/SalaryRecords.h"

namespace app::pay {

// Sample statements for the snapshot tool, which has no server to ask.
SalaryDetail sampleSalaryStatement();
KaoqingDetail sampleAttendanceMonth();

} // namespace app::pay
