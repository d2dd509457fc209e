#pragma once

#include "app/core/ZuofeiForm.h"
#include "app/formlist/FormListKey.h"
#include "app/formlist/RecordListViewController.h"

#include <QString>

#include <optional>
#include <vector>

namespace ui {
class Button;
}

namespace app {

// When the returned list reads its void target: after every load, or after a successful one
// only (a failed load then keeps the target read before).
enum class VoidTargetRead { afterEveryLoad, afterSuccessfulLoad };

// How one list of a form kind differs from the others: the record list's style, the list's key
// and when the returned list reads its void target.
struct FormListStyle : RecordListStyle {
    FormListKey key = FormListKey::pending;
    VoidTargetRead voidTargetRead = VoidTargetRead::afterEveryLoad;
};

// One of a form kind's four lists, a page of its pager: a record list of the user's forms whose
// tapped row opens the kind's form screen in detail mode and, in the returned list, voiding.
//
// Voiding works on what the user saw at the tap: the row's form number and the void target
// known then (or, if none was known, the one known at the confirmation) are kept with the
// confirmation, so a reload in between cannot void another form. Without any void target
// nothing is sent: the list says "数据错误!!!" and reads the target again.
//
// The record type lives in FormKindListViewController; this class holds what does not depend
// on it.
class FormListViewController : public RecordListViewController {
    Q_OBJECT
public:
    ~FormListViewController() override;

    const FormListStyle& listStyle() const { return m_style; }
    bool voids() const { return m_style.key == FormListKey::returned; }
    // The void target read after the loads of the returned list (at most one).
    const std::vector<ZuofeiForm>& alldata() const { return m_alldata; }
    // The form number of a row, if it has one.
    virtual std::optional<QString> rowFormNumber(int row) const = 0;

    void loadVoidTarget();
    // The action of a returned row's void button; the sender's tag is the row.
    void zuofeibuttonWithSender(ui::Button* sender);

    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;

protected:
    FormListViewController(FormListStyle style, QObject* parent);

    void rowsShown(bool failed) override;
    void rowSelected(int row) override;

    // The screen that shows the row's form, ready to push; null when there is none.
    virtual ui::ViewController* makeDetailScreen(int row) const = 0;
    // The path of the list request (also read for the void target).
    virtual QString listPath() const = 0;

private:
    void voidConfirmed(const std::optional<QString>& formNumber,
                       const std::optional<ZuofeiForm>& capturedTarget);
    void voidSucceeded(const std::optional<QString>& formNumber);

    FormListStyle m_style;
    std::vector<ZuofeiForm> m_alldata;
};

} // namespace app
