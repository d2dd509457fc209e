#include "app/delegation/AgentACMViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/ObjectCache.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/NavigationController.h"

namespace app {

AgentACMViewController::AgentACMViewController(QObject* parent)
    : DirectoryViewController({QStringLiteral("/main/allHREmployee"), 180, {}, false}, parent)
    , m_cache(platform::ObjectCache::open(cacheName))
{
}

AgentACMViewController::~AgentACMViewController() = default;

void AgentACMViewController::loadDirectory()
{
    if (isloadcached && m_cache) {
        // An entry that does not read as a directory counts as missing.
        const auto text = m_cache->data(cacheKey);
        const auto entry = text ? net::parseJsonFragment(*text) : std::nullopt;
        if (auto records = entry ? decodeModelList<AddressBook>(*entry) : std::nullopt) {
            platform::log::info(QStringLiteral("Using cached address book data"));
            groupDirectory(*records);
            return;
        }
    }
    // Without a cache the list still comes from the server; it is then simply not kept.
    DirectoryViewController::loadDirectory();
}

void AgentACMViewController::directoryArrived(std::vector<AddressBook> records)
{
    // An empty list is never kept: it would hide the directory until the next "更新数据".
    if (m_cache && !records.empty())
        m_cache->setData(encodeAddressBooks(records), cacheKey);
    groupDirectory(records);
}

void AgentACMViewController::choose()
{
    if (myAgentACMDelegate* form = delegate.get())
        form->selectAgent(selectednumbers.join(u','), typeflag);
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
