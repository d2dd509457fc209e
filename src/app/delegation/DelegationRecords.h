#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>
#include <vector>

namespace app {

// The companies for which the user may name agents, in the server's order.
struct QueryCompany {
    qint64 code = 0;
    std::vector<QString> companies;
    QString msg;
    OA_FIELDS(QueryCompany, OA_FIELD(code), OA_FIELD(companies), OA_FIELD(msg))
};

// One company's agents: for each kind (general "m…", document "pub…"/"agent…", petition
// "sub…") the agent, the start and end dates ("yyyy/MM/dd") and the switch ("1" on).
struct CheckItem {
    QString agentname;      // document agent
    QString agentstart;     // document switch
    QString magent;         // general agent
    QString magtswitch;     // general switch
    QString medate;         // general end
    QString msdate;         // general start
    QString pubedate;       // document end
    QString pubsdate;       // document start
    QString subagedate;     // petition end
    QString subagsdate;     // petition start
    QString subagtswitch;   // petition switch
    QString submitagent;    // petition agent
    OA_FIELDS(CheckItem, OA_FIELD(agentname), OA_FIELD(agentstart), OA_FIELD(magent),
              OA_FIELD(magtswitch), OA_FIELD(medate), OA_FIELD(msdate), OA_FIELD(pubedate),
              OA_FIELD(pubsdate), OA_FIELD(subagedate), OA_FIELD(subagsdate),
              OA_FIELD(subagtswitch), OA_FIELD(submitagent))
};

// The settings of one company; only the first entry of checkitems counts. db and server name
// the server's own database and are not used here.
struct CheckDLRForApplyManResponse {
    std::vector<CheckItem> checkitems;
    qint64 code = 0;
    std::optional<QString> db;
    QString msg;
    QString server;
    OA_FIELDS(CheckDLRForApplyManResponse, OA_FIELD(checkitems), OA_FIELD(code), OA_FIELD(db),
              OA_FIELD(msg), OA_FIELD(server))
};

struct SetAgentResponse {
    qint64 code = 0;
    QString msg;
    OA_FIELDS(SetAgentResponse, OA_FIELD(code), OA_FIELD(msg))
};

// What a save sends: the user, the user's own company, the company saved for ("all" for every
// company), then per kind the agent, the dates and the switch ("1" or empty).
struct AgentSettingsValues {
    QString username;
    QString usercompany;
    QString company;
    QString magent;
    QString msdate;
    QString medate;
    QString magtswitch;
    QString agentname;
    QString pubsdate;
    QString pubedate;
    QString agentstart;
    QString submitagent;
    QString subagsdate;
    QString subagedate;
    QString subagtswitch;
    OA_FIELDS(AgentSettingsValues, OA_FIELD(username), OA_FIELD(usercompany), OA_FIELD(company),
              OA_FIELD(magent), OA_FIELD(msdate), OA_FIELD(medate), OA_FIELD(magtswitch),
              OA_FIELD(agentname), OA_FIELD(pubsdate), OA_FIELD(pubedate), OA_FIELD(agentstart),
              OA_FIELD(submitagent), OA_FIELD(subagsdate), OA_FIELD(subagedate),
              OA_FIELD(subagtswitch))
};

} // namespace app
