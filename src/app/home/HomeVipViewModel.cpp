#include "app/home/HomeVipViewModel.h"

#include "platform/foundation/Bound.h"

namespace app {

HomeVipViewModel::HomeVipViewModel(QObject* parent)
    : QObject(parent)
{
}

void HomeVipViewModel::updated(int section)
{
    if (updataBlock)
        updataBlock(section);
}

template <class T>
auto HomeVipViewModel::store(std::optional<std::vector<T>> HomeVipViewModel::*list, int section)
{
    return std::function<void(const std::vector<T>&)>(
        platform::bound(this, [this, list, section](const std::vector<T>& received) {
            this->*list = received;
            updated(section);
        }));
}

Failure HomeVipViewModel::failed(Load load, int section)
{
    if (load == Load::Full)
        return [](qint64, const QString&) {};
    return platform::bound(this, [this, section](qint64, const QString&) { updated(section); });
}

void HomeVipViewModel::loadHomeData()
{
    loadHeadquartersNotices(Load::Full);
    loadCompanyNotices(Load::Full);
    loadQuestionnaires(Load::Full);
    categorys = loadCategorycy();
    updated(kCategoriesSection);
}

void HomeVipViewModel::loadHeadquartersNotices(Load load)
{
    // The home page reads the notices from the server that holds the notice database.
    fetchHeadquartersNotices(documentServerHost(), store(&HomeVipViewModel::gongaos, kHeadquartersSection),
                             failed(load, kHeadquartersSection));
}

void HomeVipViewModel::loadCompanyNotices(Load load)
{
    fetchCompanyNotices(store(&HomeVipViewModel::gsgongaos, kCompanySection), failed(load, kCompanySection));
}

void HomeVipViewModel::loadQuestionnaires(Load load)
{
    fetchQuestionnaires(store(&HomeVipViewModel::questions, kQuestionnaireSection),
                        failed(load, kQuestionnaireSection));
}

} // namespace app
