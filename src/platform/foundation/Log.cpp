#include "platform/foundation/Log.h"

#include <QDebug>
#include <QRegularExpression>

#include <mutex>

namespace platform::log {

namespace {

std::function<void(const QString&)>& sink()
{
    static std::function<void(const QString&)> current;
    return current;
}

// Workers write lines too (a picture decoded, a reply read): one line at a time reaches the
// sink or the console, whole, and the sink is never swapped under a caller. Recursive, so that a
// sink may itself write a line.
std::recursive_mutex& sinkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// A key is any name that ends in one of the secret words, so "accessToken", "lock.uuid" and
// "repassword" are caught as well; masking a harmless value by mistake costs nothing.
// The value is a quoted string (escapes included) or a bare run up to a separator; a bare run
// keeps its blanks, since a password may hold some and half a password is still a leak.
//
// The pattern runs in time linear in the line, whatever the line holds (a scanned code may be a
// megabyte of letters): a key is only tried from the start of a name, never from every letter
// inside one, and a quoted value always matches, up to its closing quote or to the end of the
// line when it has none, so that no later try scans the same text again (a value cut off is
// masked all the same). The loops are possessive: nothing is kept to go back to.
const QRegularExpression& secretPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((["']?)(?<![\w.\-])([\w.\-]*(?:token|password|key|secret|uuid))\1(\s*[:=]\s*))"
                       R"(("[^"\\]*+(?:\\[\s\S]?[^"\\]*+)*+"?|'[^'\\]*+(?:\\[\s\S]?[^'\\]*+)*+'?|[^&,;"'}\])\r\n]++))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

void emitLine(const QString& line, bool isWarning)
{
    const QString safe = redact(line);
    const std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(safe);
        return;
    }
    if (isWarning)
        qWarning().noquote() << safe;
    else
        qDebug().noquote() << safe;
}

} // namespace

QString redact(const QString& line)
{
    QString out;
    qsizetype last = 0;
    auto it = secretPattern().globalMatch(line);
    while (it.hasNext()) {
        const auto match = it.next();
        out += QStringView(line).mid(last, match.capturedStart(4) - last);
        const QString value = match.captured(4);
        const QChar first = value.front();
        if (first == u'"' || first == u'\'')
            out += first + QStringLiteral("***") + first;
        else
            out += QStringLiteral("***");
        last = match.capturedEnd(4);
    }
    out += QStringView(line).mid(last);
    return out;
}

void info(const QString& line)
{
    emitLine(line, false);
}

void warning(const QString& line)
{
    emitLine(line, true);
}

void setSink(std::function<void(const QString&)> newSink)
{
    // The old sink goes once the lock is let go: its captures may write a line of their own.
    const std::lock_guard lock(sinkMutex());
    std::swap(sink(), newSink);
}

} // namespace platform::log
