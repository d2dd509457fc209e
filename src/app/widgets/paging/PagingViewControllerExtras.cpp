/*
 * Keeps per-screen paging data in a hidden QObject child of each screen, found again by object
 * name. The getters only look the record up and never create it; the setters create it on first
 * use. pagingOffsetText writes doubles in the form the up-offset text uses.
 */
#include "app/widgets/paging/PagingViewControllerExtras.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QObject>
#include <QPointer>

#include <charconv>

namespace app {

namespace {

// Rides along as a child of the screen, so the records die with it.
class PagingScreenRecord : public QObject {
public:
    using QObject::QObject;
    // A deleted scroll view reads as null rather than dangling.
    QPointer<ui::ScrollView> scrollView;
    std::optional<QString> upOffset;
};

const QString kRecordName = QStringLiteral("paging_screenRecord");

PagingScreenRecord* findRecord(const ui::ViewController* viewController)
{
    if (!viewController)
        return nullptr;
    // Only direct children are searched, so a record on a nested child screen is never found for
    // its parent.
    return viewController->findChild<PagingScreenRecord*>(kRecordName, Qt::FindDirectChildrenOnly);
}

PagingScreenRecord* record(ui::ViewController* viewController)
{
    if (!viewController)
        return nullptr;
    if (auto* existing = findRecord(viewController))
        return existing;
    // The record is parented to the screen, so it is deleted with it.
    auto* created = new PagingScreenRecord(viewController);
    created->setObjectName(kRecordName);
    return created;
}

} // namespace

ui::ScrollView* paging_scrollView(const ui::ViewController* viewController)
{
    auto* r = findRecord(viewController);
    return r ? r->scrollView.data() : nullptr;
}

void setPaging_scrollView(ui::ViewController* viewController, ui::ScrollView* scrollView)
{
    if (auto* r = record(viewController))
        r->scrollView = scrollView;
}

std::optional<QString> paging_upOffset(const ui::ViewController* viewController)
{
    auto* r = findRecord(viewController);
    // A screen without a record answers the same as one never recorded.
    return r ? r->upOffset : std::nullopt;
}

void setPaging_upOffset(ui::ViewController* viewController, const std::optional<QString>& offset)
{
    if (auto* r = record(viewController))
        r->upOffset = offset;
}

QString pagingOffsetText(double value)
{
    char buffer[64];
    // std::to_chars with no format gives the shortest text that reads back as the same double. Any
    // double fits in 64 chars.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // The text gets ".0" only when it has neither a point nor an exponent: -244 becomes "-244.0",
    // 0.5 stays "0.5", 1e+20 is unchanged, and nan and inf are left as they are.
    const bool special = text.contains(QLatin1Char('n')) || text.contains(QLatin1Char('i'));
    if (!special && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace app
