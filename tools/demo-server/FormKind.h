#pragma once

// The workflow form kinds of the stand-in server: each kind keeps its four lists in memory,
// filled from samples/<subsystem>/forms.json, answers its list path by "key", appends a created
// form to the in-sign-off list (and to the user's own), and the shared void path removes a
// returned form of whichever kind names the request's "db".

#include "DemoServer.h"

#include <functional>
#include <vector>

namespace demo {

struct FormKindRoutes {
    QString subsystem;                       // the samples folder holding forms.json
    const char* listPath;                    // e.g. "/notes2/checkQJForApplyMan"
    std::vector<const char*> createPaths;    // both create paths of the kind
    bool createIsJson = true;                // the create body is JSON (else form-encoded)
    QString numberPrefix;                    // new form numbers: prefix + a running number
    QString formName;                        // the reply's "frmname"
    // The listed record of a created form, from the create request's parameters.
    std::function<Json(const Json& parameters, const QString& formNumber)> recordFromCreate;
};

// forms.json: {"db": "...", "server": "...", "lists": {"1": [...], "2": [...], "3": [...], "4": [...]}}.
void registerFormKind(Context& context, FormKindRoutes routes);

} // namespace demo
