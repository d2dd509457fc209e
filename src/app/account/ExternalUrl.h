#pragma once

#include <QUrl>
#include <functional>

namespace app {

// Hands an address to the desktop to open outside the application, but only an http or https
// one: a download address or site address from a server must not start other programs.
// Returns whether the address was handed on.
bool openExternalUrl(const QUrl& url);

// Replaces what actually opens an accepted address (tests record it instead); an empty
// function restores the desktop's opener.
using ExternalUrlOpener = std::function<void(const QUrl&)>;
void setExternalUrlOpener(ExternalUrlOpener opener);

} // namespace app
