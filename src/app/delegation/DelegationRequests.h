#pragma once

#include "app/core/AppResponse.h"
#include "app/delegation/DelegationRecords.h"

#include <functional>

namespace app {

// The agent settings on the application server. Each calls exactly one of its callbacks, once,
// on the main thread; a code-1 reply that does not decode fails with -1 "数据错误!!!".

// "/notesdlr/checkDLRCompany", no parameters of its own.
void fetchAgentCompanies(std::function<void(const QueryCompany&)> success, Failure failure);

// "/notesdlr/checkDLRForApplyMan" with "username", "company" and "usercompany".
void fetchAgentSettings(const QString& username, const QString& company, const QString& usercompany,
                        std::function<void(const CheckDLRForApplyManResponse&)> success,
                        Failure failure);

// "/notesdlr/notessetDLR": the fifteen values as one JSON object.
void saveAgentSettings(const AgentSettingsValues& values,
                       std::function<void(const SetAgentResponse&)> success, Failure failure);

} // namespace app
