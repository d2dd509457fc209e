/*
 * Draws one home list row by hand: an 8 px bullet image and a single subject label, both placed in
 * resizeEvent from the row's height. The three record setters keep their own record but all write
 * to the same label, while setImgStr alone controls the bullet.
 */
#include "app/home/HomeVIPCell.h"
#include "app/core/Colors.h"

#include "app/core/AppImages.h"
#include "app/core/GlobalConstants.h"
#include "app/home/HomeFonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace app {

HomeVIPCell::HomeVIPCell(const QString& reuseIdentifier, QWidget* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_subimage = new ui::ImageView(this);
    m_subimage->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_subLabel = new ui::Label(this);
    m_subLabel->setFont(pingFangLight(14));
    m_subLabel->setTextColor(colors::black);
}

void HomeVIPCell::setCategoryContentsModel(const std::optional<Gongao>& notice)
{
    m_categoryContentsModel = notice;
    // A missing notice or a missing subject empties the label, so a reused cell drops the previous
    // row's text.
    m_subLabel->setText(notice ? notice->subject.value_or(QString()) : QString());
}

void HomeVIPCell::setGsgonggaoContentsModel(const std::optional<GsGongao>& notice)
{
    m_gsgonggaoContentsModel = notice;
    m_subLabel->setText(notice ? notice->subject.value_or(QString()) : QString());
}

void HomeVIPCell::setQuestionContentsModel(const std::optional<Question>& question)
{
    m_questionContentsModel = question;
    m_subLabel->setText(question ? question->project : QString());
}

void HomeVIPCell::setImgStr(const std::optional<QString>& imageName)
{
    m_imgStr = imageName;
    // The image is requested at size 8, matching the 8 by 8 frame set in resizeEvent.
    m_subimage->setImage(imageName ? appImage(*imageName, 8).toImage() : QImage());
}

void HomeVIPCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    const int h = height();
    // The bullet is centred vertically: in a 30 px row its top is (30 - 8) / 2 = 11, and the label
    // starts at x = 29 + 8 + 5 = 42.
    m_subimage->setGeometry(29, (h - 8) / 2, 8, 8);
    m_subLabel->setGeometry(29 + 8 + 5, (h - 30) / 2, int(screenWidth() - 30), 30);
}

} // namespace app
