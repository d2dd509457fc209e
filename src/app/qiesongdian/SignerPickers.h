#pragma once

#include "app/formmakers/TextFieldButtonRow.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace ui {
class ViewController;
}

namespace app {

class FuheDelegate;

// The reviewer ("设定主管") and guardian ("监  护  人") of a power form: their two rows, the pick
// list that fills them, and the checks on them before a send. Only a pick fills a row; a
// reviewer picked is the guardian too, until a guardian is picked. The screen answers the list
// as its FuheDelegate and passes the answer to select().
class SignerPickers {
public:
    enum class Signer { reviewer, guardian };

    // `screen` pushes the list and hears its answer as `delegate`; both are the same screen.
    SignerPickers(ui::ViewController* screen, FuheDelegate* delegate);

    const std::shared_ptr<TextFieldButtonRow>& reviewerRow() const { return m_reviewerRow; }
    const std::shared_ptr<TextFieldButtonRow>& guardianRow() const { return m_guardianRow; }
    QString reviewer() const;
    QString guardian() const;

    // Pushes the pick list of `candidates` (names separated by ",") for `signer`.
    void openPicker(Signer signer, const std::optional<QString>& candidates);
    // The list's answer: the name, and "1" for the guardian or anything else for the reviewer.
    void select(const QString& name, const QString& flag);

    // "请挑选复核人员" or "请挑选监护人" while a row is empty.
    std::optional<QString> missingSigner() const;
    // "监护人不能为自己" when the guardian is the signed-in user. Without a signed-in name nobody
    // can be told apart from the user, so that refuses too.
    std::optional<QString> guardianIsUser() const;

private:
    QPointer<ui::ViewController> m_screen;
    FuheDelegate* m_delegate;
    std::shared_ptr<TextFieldButtonRow> m_reviewerRow;
    std::shared_ptr<TextFieldButtonRow> m_guardianRow;
};

} // namespace app
