#pragma once

#include "app/formmakers/FormControls.h"
#include "app/formmakers/RowMaker.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <QPointer>
#include <QUrl>

namespace app {

class ImageBindableRow {
public:
    virtual ~ImageBindableRow() = default;
    virtual ui::Label* titleLabelView() = 0;
    virtual ui::ImageView* coverImageViewView() = 0;
    virtual ui::Button* rightButtonView() = 0;
};

// A 100-point row: blue title, a 60 x 60 rounded picture (centred vertically) 16 points after
// it, and a 30 x 30 button at the right edge.
class ImageCell : public BaseCell, public ImageBindableRow {
    Q_OBJECT
public:
    explicit ImageCell(QWidget* parent = nullptr);

    ui::Label* titleLabel() const { return m_titleLabel; }
    ui::ImageView* coverImageView() const { return m_coverImageView; }
    ui::Button* rightButton() const { return m_rightButton; }
    ui::Label* titleLabelView() override { return m_titleLabel; }
    ui::ImageView* coverImageViewView() override { return m_coverImageView; }
    ui::Button* rightButtonView() override { return m_rightButton; }
    void updateWithRowMaker(RowMaker&) override {}

protected:
    void setup() override;
    void layoutSubviews() override;

private:
    QPointer<ui::Label> m_titleLabel;
    QPointer<ui::ImageView> m_coverImageView;
    QPointer<ui::Button> m_rightButton;
};

// The photo row: coverImage, or an image loaded from imageUrl (asked again at every refresh).
template <class T>
class ImageRowMaker : public BaseRowMaker<T>, public Bindable {
public:
    void initialized() override { this->setRowHeight(100); }

    void cellInitialized(T& cell) override
    {
        runOnTap(cell.rightButtonView(), &cell, QStringLiteral("rightButtonAction:"), this->lifeToken(), onRightButtonClick);
        if (imageUrl)
            loadImage(cell);
    }

    void update() override
    {
        RowMaker::update();
        T* c = this->cell();
        ui::Label* titleLabel = c->titleLabelView();
        if (this->title && titleLabel)
            titleLabel->setText(*this->title);
        if (coverImage && c->coverImageViewView())
            c->coverImageViewView()->setImage(*coverImage);
        if (imageUrl)
            loadImage(*c);
        c->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        if (ui::Button* right = c->rightButtonView())
            right->setEnabled(this->enabled());
        this->applyTitleColourRule(titleLabel);
    }

    void cellSelected(const ui::IndexPath&) override { this->selectAndDeselect(); }

    // Shows `picture` (a photo just taken) in place of any loaded one, and the picture view with
    // it.
    void showPicture(const QImage& picture)
    {
        imageUrl.reset();
        coverImage = picture;
        update();
        if (ui::ImageView* view = this->cell()->coverImageViewView())
            view->show();
    }

    ImageRowMaker& setOnRightButtonClick(std::function<void()> c) { onRightButtonClick = std::move(c); return *this; }

    std::optional<QImage> coverImage;
    std::optional<QString> imageUrl;
    std::function<void()> onRightButtonClick;

private:
    void loadImage(T& cell)
    {
        const QUrl url(*imageUrl, QUrl::StrictMode);
        // An empty or malformed address loads nothing; the view refuses all but http(s).
        if (imageUrl->isEmpty() || !url.isValid() || url.scheme().isEmpty())
            return;
        if (ui::ImageView* view = cell.coverImageViewView())
            view->setImageUrl(url);
    }
};

class ImageRow final : public ImageRowMaker<ImageCell> {
public:
    ImageRow() { initialized(); }
};

} // namespace app
