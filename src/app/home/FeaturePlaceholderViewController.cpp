/*
 * Shows the page a menu opens for a feature without its own screen: a single centred, wrapping
 * notice in the view.
 */
#include "app/home/FeaturePlaceholderViewController.h"

#include "app/core/Colors.h"
#include "platform/ui/Label.h"
#include "platform/ui/Theme.h"

#include <QVBoxLayout>

namespace app {

FeaturePlaceholderViewController::FeaturePlaceholderViewController(QObject* parent)
    : ui::ViewController(parent)
{
}

void FeaturePlaceholderViewController::viewDidLoad()
{
    // Not an empty page that looks broken: it says why there is nothing.
    auto* layout = new QVBoxLayout(view());
    // Only horizontal margins; the two equal stretches around the label centre it vertically.
    layout->setContentsMargins(30, 0, 30, 0);
    m_notice = new ui::Label(QStringLiteral("此功能暂未开放，敬请期待"));
    m_notice->setObjectName(QStringLiteral("placeholderNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    // Zero lines lets the notice wrap on narrow views instead of being cut off.
    m_notice->setNumberOfLines(0);
    m_notice->setTextColor(colors::darkGrayText);
    m_notice->setFont(ui::Theme::systemFont(16));
    layout->addStretch(1);
    layout->addWidget(m_notice);
    layout->addStretch(1);
}

} // namespace app
