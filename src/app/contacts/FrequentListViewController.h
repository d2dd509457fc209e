#pragma once

#include "app/contacts/ChangyongStore.h"
#include "app/contacts/myDelegate.h"
#include "app/core/PageflagScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>


namespace app {

// What tells the frequent-reviewer and the frequent-agent lists apart.
struct FrequentListVariant {
    enum class Pick {
        TickNames,        // taps tick names; "挑选" hands the ticked names over
        NameAndCompany,   // a tap hands over [name, company] at once; no right-hand button
    };
    QString title;
    std::function<std::unique_ptr<ChangyongStore>()> makeStore;
    QString addressBookIdentifier;   // the address book "新增" opens
    Pick pick = Pick::TickNames;
};

// A frequent list (reviewers or agents), in one of two modes:
//  - pageflag "1" (pick mode, the default): a form opened it to pick; what the pick hands over
//    depends on the variant, and reaches the form through handOver().
//  - any other pageflag (manage mode): "新增" opens the address book in select mode, a swipe
//    deletes an entry after a confirmation, a tap opens the entry's card.
// The rows always show the store's list, in its order.
class FrequentListViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public myDelegate,
                                   public PageflagScreen {
    Q_OBJECT
public:
    ~FrequentListViewController() override;

    void setPageflag(const QString& flag) override { pageflag = flag; }

    QString pageflag = QStringLiteral("1");
    // Pick mode: the picks, preset by the opener.
    QStringList selectedchangyong;
    // Handed to the address book by "新增": the entries' job numbers and names.
    QStringList selectedempnos;
    QStringList changyongnumbers;
    // The names the address book handed back last.
    QStringList selectednumbers;

    ChangyongStore& dataModel() { return *m_dataModel; }
    bool isPickMode() const { return pageflag == QStringLiteral("1"); }
    ui::TableView* tableView() const { return m_tableView; }
    ui::Button* rightBarButton() const { return m_rightBarButton; }

    void rightBarButtonClick();
    void loadFrequentList();
    void showContactCard(int row);
    // Removes the entry at `row` and saves; the row goes with a fade.
    void deleteEntry(int row);

    void selectContacts(const QStringList& names) override;

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    bool canEditRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    void commitDelete(ui::TableView&, const ui::IndexPath& indexPath) override;
    QString titleForDeleteConfirmation(ui::TableView&, const ui::IndexPath&) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override;
    std::optional<double> heightForHeader(ui::TableView&, int) override;
    std::optional<double> heightForFooter(ui::TableView&, int) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    FrequentListViewController(FrequentListVariant variant, QObject* parent);

    void viewDidLoad() override;
    // Gives the picks to the form that opened the list, when it is still there.
    virtual void handOver(const QStringList& picks) = 0;

private:
    void togglePick(int row);
    void openAddressBook();

    FrequentListVariant m_variant;
    std::unique_ptr<ChangyongStore> m_dataModel;
    QPointer<ui::TableView> m_tableView;
    QPointer<ui::Button> m_rightBarButton;
};

} // namespace app
