/*
 * Holds the home page's lists and reports each change through updataBlock, tagged with its
 * section. Each load call sends one request. The success callback built by store writes the reply
 * into its member and then reports. The callback built by failed reports only for a refresh. Both
 * callbacks are wrapped with platform::bound on this object.
 */
#include "app/home/HomeVipViewModel.h"

#include "platform/foundation/Bound.h"

namespace app {

HomeVipViewModel::HomeVipViewModel(QObject* parent)
    : QObject(parent)
{
}

void HomeVipViewModel::updated(int section, Load load)
{
    if (updataBlock)
        updataBlock(section, load);
}

template <class T>
auto HomeVipViewModel::store(std::optional<std::vector<T>> HomeVipViewModel::*list, int section, Load load)
{
    return std::function<void(const std::vector<T>&)>(
        platform::bound(this, [this, list, section, load](const std::vector<T>& received) {
            this->*list = received;
            updated(section, load);
        }));
}

Failure HomeVipViewModel::failed(Load load, int section)
{
    // For a full load the failure callback does nothing at all.
    if (load == Load::Full)
        return [](qint64, const QString&) {};
    // A refresh failure leaves the stored list as it was and still reports the section as a
    // Refresh.
    return platform::bound(this, [this, section](qint64, const QString&) { updated(section, Load::Refresh); });
}

void HomeVipViewModel::loadHomeData()
{
    loadHeadquartersNotices(Load::Full);
    loadCompanyNotices(Load::Full);
    loadQuestionnaires(Load::Full);
    // Categories are read synchronously, so they are stored and reported within this call.
    categorys = loadCategorycy();
    updated(kCategoriesSection, Load::Full);
}

void HomeVipViewModel::loadHeadquartersNotices(Load load)
{
    // The home page reads the notices from the server that holds the notice database.
    fetchHeadquartersNotices(documentServerHost(), store(&HomeVipViewModel::gongaos, kHeadquartersSection, load),
                             failed(load, kHeadquartersSection));
}

void HomeVipViewModel::loadCompanyNotices(Load load)
{
    fetchCompanyNotices(store(&HomeVipViewModel::gsgongaos, kCompanySection, load), failed(load, kCompanySection));
}

void HomeVipViewModel::loadQuestionnaires(Load load)
{
    fetchQuestionnaires(store(&HomeVipViewModel::questions, kQuestionnaireSection, load),
                        failed(load, kQuestionnaireSection));
}

} // namespace app
