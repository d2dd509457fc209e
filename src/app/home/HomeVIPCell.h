#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "app/info/NoticeRecords.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <optional>

namespace app {

// One line of a home list: a bullet and the notice's subject or the questionnaire's title. The
// label shows whichever record was set last; setting none shows an empty line.
class HomeVIPCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit HomeVIPCell(const QString& reuseIdentifier = QStringLiteral("HomeVIPCell"),
                         QWidget* parent = nullptr);

    void setCategoryContentsModel(const std::optional<Gongao>& notice);
    void setGsgonggaoContentsModel(const std::optional<GsGongao>& notice);
    void setQuestionContentsModel(const std::optional<Question>& question);
    // The bullet's image name; none shows no bullet.
    void setImgStr(const std::optional<QString>& imageName);

    ui::ImageView* subimage() const { return m_subimage; }
    ui::Label* subLabel() const { return m_subLabel; }
    std::optional<QString> imgStr() const { return m_imgStr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<ui::ImageView> m_subimage;
    QPointer<ui::Label> m_subLabel;
    std::optional<Gongao> m_categoryContentsModel;
    std::optional<GsGongao> m_gsgonggaoContentsModel;
    std::optional<Question> m_questionContentsModel;
    std::optional<QString> m_imgStr;
};

} // namespace app
