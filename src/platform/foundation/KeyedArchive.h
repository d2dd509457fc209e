#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

// One value of a keyed archive: the null object, a text, an array, or an object of a named
// class with its values by key (in the order they are written). Anything else an archive may
// hold (numbers, dates, data) reads as Other.
struct ArchiveValue {
    enum class Kind { Null, String, Array, Object, Other };

    Kind kind = Kind::Null;
    QString string;                                         // String
    std::vector<ArchiveValue> elements;                     // Array
    QString className;                                      // Object: the class recorded for it
    std::vector<std::pair<QString, ArchiveValue>> fields;   // Object

    static ArchiveValue null() { return {}; }
    static ArchiveValue text(const QString& value);
    // An absent text is the null object.
    static ArchiveValue text(const std::optional<QString>& value);
    static ArchiveValue array(std::vector<ArchiveValue> elements);
    static ArchiveValue object(const QString& className,
                               std::vector<std::pair<QString, ArchiveValue>> fields);

    // An object's value under `key`, or null when there is none.
    const ArchiveValue* field(const QString& key) const;
    // The text under `key`; the empty text when the key is missing, null or not a text.
    QString textField(const QString& key) const;
};

// The phone platform's keyed-archive layout as a binary property list: a dictionary with
// "$archiver", "$version", "$top" (the root key -> a reference) and "$objects" (object 0 is the
// null object "$null"; texts are stored as they are, arrays and objects as dictionaries whose
// "$class" refers to a class record with "$classname" and "$classes"). References are UIDs.
namespace keyedarchive {

QByteArray encode(const QString& rootKey, const ArchiveValue& root);

// The value under `rootKey`, Null when the archive has no such key. Nothing when the bytes are
// not a binary keyed archive, or hold a dangling or circular reference.
std::optional<ArchiveValue> decode(const QByteArray& bytes, const QString& rootKey);

// Replaces the file as a whole (written beside it, then renamed over it), so a failed write
// leaves the old file untouched. False when the file could not be written.
bool writeFile(const QString& path, const QString& rootKey, const ArchiveValue& root);

// Reads a file written by writeFile (or by the phone): nothing when the file is missing,
// unreadable or not a keyed archive. Files larger than `maxBytes` are refused unread.
std::optional<ArchiveValue> readFile(const QString& path, const QString& rootKey,
                                     qint64 maxBytes = 16 * 1024 * 1024);

} // namespace keyedarchive

} // namespace platform
