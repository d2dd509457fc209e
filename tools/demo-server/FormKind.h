#pragma once

// The workflow form kinds of the stand-in server: each kind keeps its four lists in memory,
// filled from samples/<subsystem>/forms.json, answers its list path by "key", appends a created
// form to the in-sign-off list (and to the user's own), and the shared void path removes a
// returned form of whichever kind names the request's "db". What every form asks before it is
// filled in ("/common/*") is common.cpp's, not a kind's.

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
    // The listed record of a created form, from the create request's parameters: it reads
    // them with requiredText, so a body without one of the kind's keys is refused.
    std::function<Json(const Json& parameters, const QString& formNumber)> recordFromCreate;
    // Shapes the create reply before the form is recorded (a variant's own "frmname", say). A
    // reply whose "sign" it makes "0" records nothing: the server asks for a confirmation.
    std::function<void(const Json& parameters, Json& reply)> createReply;
};

// For a createReply: "sign" "0" while the text under `reasonKey` contains "上限" and the send
// is not the confirmed one ("flag" "1").
void signZeroOverLimit(const Json& parameters, const char* reasonKey, Json& reply);

// Calls `each` with the forms filed with the kind of that samples folder and still kept, newest
// first, where they are kept.
void forEachCreatedForm(const QString& subsystem, const std::function<void(const Json&)>& each);

// forms.json: {"db": "...", "server": "...", "lists": {"1": [...], "2": [...], "3": [...], "4": [...]}}.
void registerFormKind(Context& context, FormKindRoutes routes);

} // namespace demo
