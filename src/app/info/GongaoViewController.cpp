/*
 * Shows a notice list built on RecordList from a fetch function, a cell factory and a row filler
 * that shows subject and date. fetch chooses the request by m_flag, which setNotices sets before
 * the list loads. Company notices are copied into Gongao rows, so one record type serves both
 * kinds. Selecting a row opens the notice's url in a web page.
 */
#include "app/info/GongaoViewController.h"

#include "app/info/InfoLists.h"
#include "app/info/TitleDateCell.h"
#include "platform/ui/TableView.h"

namespace app {

GongaoViewController::GongaoViewController(QObject* parent)
    : RecordList(documentListStyle(TitleDateCell::CellID),
                 {[this](auto success, Failure failure) { fetch(std::move(success), std::move(failure)); },
                  [] { return new TitleDateCell; },
                  [](ui::TableViewCell& cell, const Gongao& notice) {
                      static_cast<TitleDateCell&>(cell).show(notice.subject, notice.composedateforapp);
                  }},
                 parent)
{
}

GongaoViewController::~GongaoViewController() = default;

void GongaoViewController::setNotices(int flag, const QString& titles)
{
    m_flag = flag;
    m_titles = titles;
}

void GongaoViewController::fetch(ListSuccess<Gongao> success, Failure failure) const
{
    if (m_flag == 1)
        return fetchHeadquartersNotices(documentServerHost(), std::move(success), std::move(failure));
    if (m_flag == 2) {
        return fetchCompanyNotices(
            [success = std::move(success)](const std::vector<GsGongao>& notices) {
                std::vector<Gongao> rows;
                rows.reserve(notices.size());
                for (const GsGongao& n : notices)
                    rows.push_back(Gongao{n.id, n.subject, n.composedateforapp, n.url});
                success(rows);
            },
            std::move(failure));
    }
    // No kind, no request: the pull ends at once with nothing to show.
    std::vector<Gongao> none;
    // For any flag other than 1 or 2 it reports success with an empty list, not a failure.
    success(none);
}

void GongaoViewController::viewDidLoad()
{
    // The title is read here rather than in the constructor, so a setNotices call made after
    // construction still takes effect.
    setTitle(m_titles);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    tableView()->setEstimatedRowHeight(80);
    RecordList::viewDidLoad();
}

void GongaoViewController::rowSelected(int row)
{
    if (const Gongao* notice = recordAt(row))
        openDocumentPage(this, notice->url.value_or(QString()));
}

} // namespace app
