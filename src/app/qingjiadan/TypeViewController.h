#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

namespace ui {
class Label;
} // namespace ui

namespace app {

// Who takes a choice of the type and reason list: the text and the list's pageflag.
class typeDelegate {
public:
    virtual ~typeDelegate() = default;
    virtual void selectType(const QString& text, const QString& pageflag) = 0;
};

// One row of the list: the text in a light 18-point label over a hairline.
class TypeCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit TypeCell(const QString& reuseIdentifier = QStringLiteral("TypeCell"));
    ui::Label* typeLabel() const { return m_type; }
    void setTypedata(const QString& text);
    QString typedata() const { return m_typedata; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<ui::Label> m_type;
    QPointer<QWidget> m_line;
    QString m_typedata;
};

// A list of the leave types (pageflag "1") or the usual leave reasons ("2"); a choice goes to
// the delegate and the list goes back. Nothing in the app opens it.
class TypeViewController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
    Q_OBJECT
public:
    explicit TypeViewController(QObject* parent = nullptr);

    QString pageflag = QStringLiteral("1");
    typeDelegate* delegate = nullptr;

    static const QStringList& QJtypes();
    static const QStringList& QJreasons();
    ui::TableView* tableView() const { return m_tableView; }

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override { return 44; }
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    const QStringList& items() const;
    QPointer<ui::TableView> m_tableView;
};

} // namespace app
