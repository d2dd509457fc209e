#pragma once

class QObject;

namespace app {

// For snapshots: points the app's requests at a local port that takes them and never answers,
// so a screen shows what it was given, with no failure alert or toast over it and no failed
// load emptying it. The port lives as long as `owner`.
void pointAtSilentServer(QObject* owner);

} // namespace app
