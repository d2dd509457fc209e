#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace platform {

// One value of a keyed archive: the null object, a text, an array, or an object of a named
// class with its values by key (in the order they are written). Anything else an archive may
// hold (numbers, dates, data) reads as Other. Copies share their texts and containers, so a
// value that an archive refers to from many places is held once.
struct ArchiveValue {
    enum class Kind { Null, String, Array, Object, Other };

    Kind kind = Kind::Null;
    QString string;                                 // String
    QList<ArchiveValue> elements;                   // Array
    QString className;                              // Object: the class recorded for it
    QList<std::pair<QString, ArchiveValue>> fields; // Object

    static ArchiveValue null() { return {}; }
    static ArchiveValue text(const QString& value);
    // An absent text is the null object.
    static ArchiveValue text(const std::optional<QString>& value);
    static ArchiveValue array(QList<ArchiveValue> elements);
    static ArchiveValue object(const QString& className, QList<std::pair<QString, ArchiveValue>> fields);

    // An object's value under `key`, or null when there is none.
    const ArchiveValue* field(const QString& key) const;
    // The text under `key`; the empty text when the key is missing, null or not a text.
    QString textField(const QString& key) const;
};

// The phone platform's keyed-archive layout as a binary property list: a dictionary with
// "$archiver", "$version", "$top" (the root key -> a reference) and "$objects" (object 0 is the
// null object "$null"; texts are stored as they are, arrays and objects as dictionaries whose
// "$class" refers to a class record with "$classname" and "$classes"). References are UIDs.
//
// Reading and writing hold to the same bounds, so an archive that is written is always read
// back: at most kMaxFileBytes, values nested at most kMaxDepth deep, and the values as a reader
// sees them (every reference counted again) in proportion to the file's length. A file past any
// bound is refused whole, before any value is built.
namespace keyedarchive {

constexpr qsizetype kMaxFileBytes = 1024 * 1024;
constexpr int kMaxDepth = 64;

// Empty when the archive would pass one of the bounds.
QByteArray encode(const QString& rootKey, const ArchiveValue& root);

// The value under `rootKey`, Null when the archive has no such key. Nothing when the bytes are
// not a binary keyed archive, hold a dangling or circular reference, or pass a bound.
std::optional<ArchiveValue> decode(const QByteArray& bytes, const QString& rootKey);

// Replaces the file as a whole (written beside it, then renamed over it), so a failed write
// leaves the old file untouched. False when the file could not be written or the archive
// would pass a bound.
bool writeFile(const QString& path, const QString& rootKey, const ArchiveValue& root);

// Reads a file written by writeFile (or by the phone): nothing when the file is missing,
// unreadable, larger than kMaxFileBytes (refused unread) or not a keyed archive.
std::optional<ArchiveValue> readFile(const QString& path, const QString& rootKey);

} // namespace keyedarchive

} // namespace platform
