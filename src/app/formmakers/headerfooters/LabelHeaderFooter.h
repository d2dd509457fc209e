#pragma once

#include "app/formmakers/BaseHeaderFooterView.h"
#include "app/formmakers/ViewMaker.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QImage>
#include <QPointer>

#include <optional>

namespace app {

class LabelBindableView {
public:
    virtual ~LabelBindableView() = default;
    virtual ui::ImageView* titleImageViewView() = 0;
    virtual ui::Label* titleLabelView() = 0;   // always there
};

// A grey multi-line text with an optional image before it. The header's text starts 5 points
// after the image (20 from the left without one); the footer centres its text between 20 from
// the right and 50 (with an image) or 20 from the left.
class LabelHeaderFooterView : public BaseHeaderFooterView, public LabelBindableView {
    Q_OBJECT
public:
    enum class Kind { Header, Footer };
    explicit LabelHeaderFooterView(Kind kind, QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::ImageView* titleImageView() const { return m_titleImageView; }
    ui::ImageView* titleImageViewView() override { return m_titleImageView; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    void updateWithViewMaker(ViewMaker& viewMaker) override;

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    Kind m_kind;
    bool m_refreshed = false;
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::ImageView> m_titleImageView;
};

class LabelHeaderView : public LabelHeaderFooterView {
    Q_OBJECT
public:
    explicit LabelHeaderView(QWidget* parent = nullptr)
        : LabelHeaderFooterView(Kind::Header, parent)
    {
    }
};

class LabelFooterView : public LabelHeaderFooterView {
    Q_OBJECT
public:
    explicit LabelFooterView(QWidget* parent = nullptr)
        : LabelHeaderFooterView(Kind::Footer, parent)
    {
    }
};

template <class T>
class LabelHeaderFooterMaker : public BaseHeaderFooterMaker<T> {
public:
    void initialized() override { this->setViewHeight(30); }

    // The image reaches the view once, when it is made.
    void viewInitialized(T& view) override
    {
        if (ui::ImageView* image = view.titleImageViewView())
            image->setImage(titleImage.value_or(QImage()));
    }

    void update() override
    {
        ViewMaker::update();
        this->view()->titleLabelView()->setText(title.value_or(QString()));
    }

    std::optional<QString> title;
    std::optional<QImage> titleImage;
};

class LabelHeader final : public LabelHeaderFooterMaker<LabelHeaderView> {
public:
    LabelHeader() { initialized(); }
};

class LabelFooter final : public LabelHeaderFooterMaker<LabelFooterView> {
public:
    LabelFooter() { initialized(); }
};

} // namespace app
