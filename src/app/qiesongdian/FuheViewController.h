#pragma once

#include "app/formlist/RecordList.h"

#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QString>
#include <QStringList>

namespace ui {
class Label;
}

namespace app {

// Where the guardian and reviewer list hands its choice: the name, and "1" for the guardian or
// "" for the reviewer.
class FuheDelegate {
public:
    virtual ~FuheDelegate() = default;
    virtual void selectFuhe(const QString& name, const QString& flag) = 0;
};

// One name of the list, with a disclosure indicator and the default highlight.
class FuheCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit FuheCell(QWidget* parent = nullptr);

    const QString& typedata() const { return m_typedata; }
    void setModel(const QString& name);

    ui::Label* type;
    QWidget* view1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_typedata;
};

// The pick list of a power form's guardian or reviewer: the names the caller hands in, one a
// row; a tap hands the name back and closes the list. Nothing is loaded or kept.
class FuheViewController : public RecordList<QString> {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("FuheCell");

    explicit FuheViewController(QObject* parent = nullptr);

    // The names offered, in order. A candidate field is split at ","; an empty one gives one
    // empty name.
    void setFuhes(const QStringList& names);
    static QStringList candidates(const std::optional<QString>& field);
    const QStringList& fuhes() const { return m_fuhes; }
    // The caller, held only while it lives; `setDuardian` is true when the guardian is chosen.
    void setFuheDelegate(FuheDelegate* delegate, QObject* owner);
    bool setDuardian = false;
    QString pageflag;

protected:
    void rowSelected(int row) override;

private:
    QStringList m_fuhes;
    FuheDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateOwner;
};

} // namespace app
