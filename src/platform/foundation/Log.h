#pragma once

#include <QString>

#include <functional>

namespace platform::log {

// Console lines. Every line passes redact() first, so a token, a password or key material can
// never reach the console, whatever a caller formats into it. Any thread may write: lines reach
// the console, or the sink, one whole line at a time.
void info(const QString& line);
void warning(const QString& line);

// Masks the value after any key named token, password, repassword, key, secret or uuid, in the
// forms key=value, "key":"value" and key: value; the value becomes "***".
QString redact(const QString& line);

// Tests capture the lines here; an empty function restores the console. The sink is called
// from whichever thread writes, never from two at once.
void setSink(std::function<void(const QString&)> sink);

} // namespace platform::log
