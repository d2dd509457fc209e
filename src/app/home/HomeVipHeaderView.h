#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace app {

// The header of a home list section: icon, title and a refresh button on the right, whose place
// a spinner takes while the section refreshes.
class HomeVipHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit HomeVipHeaderView(QWidget* parent = nullptr);
    ~HomeVipHeaderView() override;

    // Run by a tap on the refresh button.
    std::function<void()> headerMoreBtnClick;

    // A present value is shown; an absent one leaves the title or icon as it was.
    void setTitStr(const std::optional<QString>& title);
    void setImgStr(const std::optional<QString>& imageName);
    std::optional<QString> titStr() const { return m_titStr; }
    std::optional<QString> imgStr() const { return m_imgStr; }

    // The two stages of a refresh: spinner on and button hidden, or the reverse.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const;

    ui::ImageView* imageView() const { return m_imageView; }
    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::Button* moreBtn() const { return m_moreBtn; }
    ui::ActivityIndicatorView* indicator() const { return m_indicator; }

    void moreBtnWithButton();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<ui::ImageView> m_imageView;
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::Button> m_moreBtn;
    QPointer<ui::ActivityIndicatorView> m_indicator;
    std::optional<QString> m_titStr;
    std::optional<QString> m_imgStr;
};

// The footer class the home table registers; the page draws its footers as plain grey views.
class HomeVipFooterView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

} // namespace app
