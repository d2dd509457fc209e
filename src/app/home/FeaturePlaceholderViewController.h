#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace app {

// What a menu opens for a feature whose own screens have not landed: a page under the feature's
// name saying that the feature is not available yet, which the feature replaces by registering
// its screen.
class FeaturePlaceholderViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit FeaturePlaceholderViewController(QObject* parent = nullptr);

    ui::Label* notice() const { return m_notice; }

protected:
    void viewDidLoad() override;

private:
    QPointer<ui::Label> m_notice;
};

} // namespace app
