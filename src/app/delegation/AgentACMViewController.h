#pragma once

#include "app/contacts/DirectoryViewController.h"
#include "app/delegation/myAgentACMDelegate.h"

#include <memory>

namespace platform {
class ObjectCache;
}

namespace app {

// "通讯录" for naming agents: the all-employee directory, kept in the object cache
// "AgentACMCache" and answered from there while a copy is held, grouped by pinyin initial with
// a section index and a search.
//  - pageflagc "1" (pick mode, the default): taps tick employees by number, the band lists the
//    ticked names, and "选择" hands them joined by "," with typeflag to the delegate and closes
//    the picker. No frequent list is kept.
//  - any other pageflagc (browse mode): a tap opens the employee's card.
// "更新数据" asks the server again after a confirmation and replaces the copy.
class AgentACMViewController : public DirectoryViewController {
    Q_OBJECT
public:
    static inline const QString cacheName = QStringLiteral("AgentACMCache");
    static inline const QString cacheKey = QStringLiteral("addressBook");

    explicit AgentACMViewController(QObject* parent = nullptr);
    ~AgentACMViewController() override;

    // Handed back unchanged with the pick.
    QString typeflag;
    // The receiver of the pick; held weakly.
    ui::WeakProtocolRef<myAgentACMDelegate> delegate;

    // None when the cache could not be opened.
    platform::ObjectCache* cache() const { return m_cache.get(); }

protected:
    void loadDirectory() override;
    void directoryArrived(std::vector<AddressBook> records) override;
    void choose() override;

private:
    std::unique_ptr<platform::ObjectCache> m_cache;
};

} // namespace app
