#pragma once

#include "app/formlist/RecordList.h"
#include "app/info/NoticeRecords.h"

#include "platform/ui/Button.h"

#include <QPointer>

namespace app {

// "问卷调查": the questionnaires, loaded as the screen opens and on every pull. A row opens the
// questionnaire's page for the signed-in user; the scan button opens the code scanner. A failed
// load keeps the rows shown and says why.
class QuestionViewController : public RecordList<Question> {
    Q_OBJECT
public:
    explicit QuestionViewController(QObject* parent = nullptr);
    ~QuestionViewController() override;

    const std::vector<Question>& questions() const;
    ui::Button* scanButton() const { return m_scanButton; }
    // The scan button's action: pushes the scanner with the questionnaire's scan line.
    void scanStyle();

protected:
    void viewDidLoad() override;
    void rowSelected(int row) override;

private:
    QPointer<ui::Button> m_scanButton;
};

} // namespace app
