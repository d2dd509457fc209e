#pragma once

// Waits for what another thread or a peer does, for tests that check what came of it (or that
// nothing did): each returns once that is done, or false when the ceiling is reached first.

namespace net {
class HttpSession;
}

namespace probes {

// The ceiling of every wait a test asserts: generous, since only a failing wait reaches it and a
// busy machine is slow. A wait stands for an event; this bounds how long a broken one takes.
inline constexpr int kWaitCeilingMs = 30000;

// Until the session has no request in flight and the completions of those that ended have run;
// a completion that asks again is waited for too. Bodies read on a worker thread (large JSON)
// are not waited for. Without a session: the app's shared one.
bool waitForReplies(const net::HttpSession& session, int timeoutMs = kWaitCeilingMs);
bool waitForReplies(int timeoutMs = kWaitCeilingMs);

// Until the process-wide worker threads are idle and the answers they posted to the main thread
// have been delivered; work started by those answers is waited for too.
bool waitForBackgroundWork(int timeoutMs = kWaitCeilingMs);

} // namespace probes
