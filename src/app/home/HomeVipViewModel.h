#pragma once

#include "app/home/Categorycy.h"
#include "app/info/NoticeRecords.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace app {

// The sections of the home page, in table order.
enum HomeSection : int {
    kCategoriesSection = 0,
    kHeadquartersSection = 1,
    kCompanySection = 2,
    kQuestionnaireSection = 3,
};

// The home page's data: the category buttons from the package and the three lists of the last
// successful replies. Each change is reported through `updataBlock` with the section it
// concerns, so that a reply reloads only its own section. Owned by its page: replies that
// arrive after the page (and with it this holder) is gone change nothing.
class HomeVipViewModel : public QObject {
    Q_OBJECT
public:
    enum class Load {
        Full,     // a failure changes nothing and reports nothing
        Refresh,  // a failure still reports, so the section's spinner stops
    };

    explicit HomeVipViewModel(QObject* parent = nullptr);

    std::optional<std::vector<Gongao>> gongaos;
    std::optional<std::vector<GsGongao>> gsgongaos;
    std::optional<std::vector<Question>> questions;
    std::optional<std::vector<Categorycy>> categorys;
    // The section whose data changed, and the kind of load that answered.
    std::function<void(int section, Load load)> updataBlock;

    // Sends the three requests, then reads the categories and reports them before any reply.
    void loadHomeData();
    void loadHeadquartersNotices(Load load);
    void loadCompanyNotices(Load load = Load::Refresh);
    void loadQuestionnaires(Load load);

private:
    template <class T>
    auto store(std::optional<std::vector<T>> HomeVipViewModel::*list, int section, Load load);
    Failure failed(Load load, int section);
    void updated(int section, Load load);
};

} // namespace app
