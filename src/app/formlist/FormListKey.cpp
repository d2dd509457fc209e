/*
 * Turns a list key into its request value and its tab titles. formListTitles walks kFormListKeys
 * in order, so the titles line up with the pager's tabs.
 */
#include "app/formlist/FormListKey.h"

namespace app {

QString formListKeyText(FormListKey key)
{
    // The enum's integer as text: pending gives "1" and mine gives "4".
    return QString::number(int(key));
}

QString formListTitle(FormListKey key, const QString& kindShortName)
{
    switch (key) {
    case FormListKey::pending:
        return QStringLiteral("签核中");
    case FormListKey::archived:
        return QStringLiteral("已归档");
    case FormListKey::returned:
        return QStringLiteral("已退回");
    case FormListKey::mine:
        break;
    }
    // For mine, the short name "请假" gives "我的请假".
    return QStringLiteral("我的") + kindShortName;
}

QStringList formListTitles(const QString& kindShortName)
{
    QStringList titles;
    for (FormListKey key : kFormListKeys)
        titles.append(formListTitle(key, kindShortName));
    return titles;
}

} // namespace app
