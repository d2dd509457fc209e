#pragma once

#include "platform/ui/IndexPath.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ui {

// The views a list view's factories make, by kind: the factories, and the views waiting to be
// shown again. Waiting views are held weakly, so one deleted while it waits is skipped.
template <typename Key, typename View>
class ReusePool {
public:
    using Factory = std::function<View*()>;

    void registerFactory(const Key& key, Factory factory) { m_factories[key] = std::move(factory); }
    bool hasFactory(const Key& key) const { return m_factories.count(key) > 0; }

    // A waiting view of that kind, or nullptr when none is left.
    View* take(const Key& key)
    {
        auto& waiting = m_waiting[key];
        while (!waiting.empty()) {
            QPointer<View> view = waiting.back();
            waiting.pop_back();
            if (view)
                return view;
        }
        return nullptr;
    }

    // A new view of that kind; nullptr when no factory is registered or it makes nothing.
    View* make(const Key& key) const
    {
        const auto factory = m_factories.find(key);
        if (factory == m_factories.end() || !factory->second)
            return nullptr;
        return factory->second();
    }

    // A view already waiting is not put back twice.
    void put(const Key& key, View* view)
    {
        auto& waiting = m_waiting[key];
        if (std::find(waiting.begin(), waiting.end(), view) == waiting.end())
            waiting.emplace_back(view);
    }

private:
    std::map<Key, Factory> m_factories;
    std::map<Key, std::vector<QPointer<View>>> m_waiting;
};

// Views a list view shows but does not own. It moves them into its content view to show them
// and, when it goes, gives back those still inside unparented so their owners keep them.
class ForeignViews {
public:
    // Moves `view` into `content` (nothing when it is there already); remembers it unless owned.
    void adopt(QWidget* content, QWidget* view, bool owned)
    {
        if (view->parentWidget() == content)
            return;
        view->setParent(content);
        if (owned)
            return;
        m_views.erase(std::remove_if(m_views.begin(), m_views.end(), [](const auto& v) { return !v; }),
                      m_views.end());
        m_views.emplace_back(view);
    }

    // `hide` puts each one still inside `content` out of sight before it loses its parent.
    void release(const QWidget* content, const std::function<void(QWidget*)>& hide)
    {
        for (const auto& view : m_views) {
            if (view && content->isAncestorOf(view)) {
                hide(view);
                view->setParent(nullptr);
            }
        }
    }

private:
    std::vector<QPointer<QWidget>> m_views;
};

// Bookkeeping over the maps of shown views (path or section -> weak view) both list views keep.
namespace shownViews {

template <typename Map, typename Key>
auto find(const Map& views, const Key& key)
{
    const auto it = views.find(key);
    return it == views.end() ? nullptr : it->second.data();
}

// Empties the map first, so that what `retire` triggers sees no stale entry.
template <typename Map, typename Retire>
void retireAll(Map& views, Retire retire)
{
    auto taken = std::move(views);
    views.clear();
    for (auto& [key, view] : taken)
        if (view)
            retire(key, view.data());
}

// Takes out the entries whose view is gone or that `leaves` says go; returns the live ones
// taken, to be retired once the map is consistent.
template <typename Map, typename Leaves>
auto takeLeaving(Map& views, Leaves leaves)
{
    std::vector<std::pair<typename Map::key_type, decltype(views.begin()->second.data())>> leaving;
    for (auto it = views.begin(); it != views.end();) {
        if (!it->second || leaves(it->first)) {
            if (it->second)
                leaving.emplace_back(it->first, it->second.data());
            it = views.erase(it);
        } else {
            ++it;
        }
    }
    return leaving;
}

// The cells whose paths are not in `wanted` (the rows or items now in view), taken out.
template <typename Map>
auto takeUnwanted(Map& cells, const std::vector<IndexPath>& wanted)
{
    std::unordered_set<IndexPath> keep(wanted.begin(), wanted.end());
    return takeLeaving(cells, [&keep](const IndexPath& path) { return !keep.count(path); });
}

template <typename Map, typename View>
std::optional<IndexPath> pathOf(const Map& views, const View* view)
{
    if (!view)
        return std::nullopt;
    for (const auto& [path, shownView] : views)
        if (shownView == view)
            return path;
    return std::nullopt;
}

template <typename Map>
std::vector<IndexPath> sortedPaths(const Map& views)
{
    std::vector<IndexPath> paths;
    for (const auto& [path, view] : views)
        if (view)
            paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace shownViews

} // namespace ui
