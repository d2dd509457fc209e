#pragma once

#include <functional>

class QObject;

namespace app {

// The pinyin tables the address books sort and search with take about a tenth of a second to
// build, once a run. They are built off the main thread: `then` runs on the main thread once
// they are (at once when they already are), unless `context` is gone by then.
void whenPinyinReady(QObject* context, std::function<void()> then);
bool isPinyinReady();

} // namespace app
