#pragma once

#include "app/formlist/RecordList.h"
#include "app/info/NoticeRecords.h"

#include <QString>

namespace app {

// The notices of one kind, newest first as the server sends them: `flag` 1 the headquarters
// notices, 2 the company notices. The list loads as it opens and on every pull; a row opens the
// notice's page. A failed load keeps the rows shown and says why (code 9: the remote-login
// alert). Both kinds show the same four texts, so the rows are kept as headquarters notices.
class GongaoViewController : public RecordList<Gongao> {
    Q_OBJECT
public:
    explicit GongaoViewController(QObject* parent = nullptr);
    ~GongaoViewController() override;

    int flag() const { return m_flag; }
    const QString& titles() const { return m_titles; }
    // The kind and the title, set by the opener before the push.
    void setNotices(int flag, const QString& titles);

protected:
    void viewDidLoad() override;
    void rowSelected(int row) override;

private:
    void fetch(ListSuccess<Gongao> success, Failure failure) const;

    QString m_titles = QStringLiteral("公告");
    int m_flag = 0;
};

} // namespace app
