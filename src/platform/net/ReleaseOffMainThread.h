#pragma once

#include <nlohmann/json.hpp>

#include <memory>

namespace net {

// Drops `value` on the net layer's worker thread, before the reads waiting there (see
// ReplyWorker), and hands the freed memory back to the system: taking a long list apart on the
// main thread would stall the window, and the allocator would otherwise keep its memory for the
// process. One piece of work and one trim for each call. Dropped where it is when the
// application object is gone or going.
void releaseOffMainThread(std::shared_ptr<const void> value);
// The same for a JSON tree, taken apart leaf first (see takeApart).
void releaseTreeOffMainThread(nlohmann::json&& tree);

} // namespace net
