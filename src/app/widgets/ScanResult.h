#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

namespace app {

// The payload of a QR code that names a Notes form page.
struct ScanResult {
    QString db;
    QString form;
    QString key;
    QString server;
    QString dyYN;

    static auto fields()
    {
        return std::make_tuple(field("db", &ScanResult::db), field("form", &ScanResult::form),
                               field("key", &ScanResult::key), field("server", &ScanResult::server),
                               field("dyYN", &ScanResult::dyYN));
    }
};

// A JSON object read from a text; an empty object when the text is not JSON or its top level
// is not an object. Never fails.
Json dictionaryFromJSONString(const QString& text);

// The page a decoded payload names, with the signed-in user's name, company and department.
// The appended values are percent-encoded, so a value holding "&" cannot add or replace a key
// the page reads; server, db and form are used as given.
QString notesPageAddress(const ScanResult& payload);
// Any other scanned text, with the same three user values appended (encoded the same way).
QString addressWithUserValues(const QString& text);

} // namespace app
