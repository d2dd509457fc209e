#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace app {

// Which of a form kind's four lists the server returns: the forms still in sign-off, the
// archived (approved) ones, the returned ones and all of the user's own forms. The pagers show
// them as four tabs in this order.
enum class FormListKey { pending = 1, archived = 2, returned = 3, mine = 4 };

inline constexpr std::array<FormListKey, 4> kFormListKeys{FormListKey::pending, FormListKey::archived,
                                                          FormListKey::returned, FormListKey::mine};

// The request value: "1" to "4".
QString formListKeyText(FormListKey key);

// The tab titles: "签核中", "已归档", "已退回", and "我的" followed by the kind's short name
// ("我的请假").
QString formListTitle(FormListKey key, const QString& kindShortName);
QStringList formListTitles(const QString& kindShortName);

} // namespace app
