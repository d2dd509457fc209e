/*
 * The questionnaire list screen on RecordList, whose TitleDateCell rows show each project and its
 * apply date. Selecting a row opens the questionnaire's page with the user's query values
 * appended. A scan button in the navigation bar pushes a styled scanner, and its sweeping line is
 * drawn in code as a vertical gradient.
 */
#include "app/info/QuestionViewController.h"
#include "app/core/Colors.h"

#include "app/core/AppImages.h"
#include "app/info/InfoLists.h"
#include "app/info/TitleDateCell.h"
#include "app/widgets/StyledScanViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QLinearGradient>
#include <QPainter>

namespace app {

namespace {

// "ScanAssets.bundle/qrcode_scan_light_green": the light green line that sweeps the scan area,
// drawn here so the screen needs no image file.
QImage lightGreenScanLine()
{
    // A 240×12 transparent image whose gradient is clear at the top, at alpha 200 at 80% of the
    // height (about 9.6 px down) and clear again at the bottom, giving a thin glow near the lower
    // edge.
    QImage image(240, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QLinearGradient glow(0, 0, 0, image.height());
    QColor clear = colors::questionGlow;
    clear.setAlpha(0);
    QColor lit = colors::questionGlow;
    lit.setAlpha(200);
    glow.setColorAt(0, clear);
    glow.setColorAt(0.8, lit);
    glow.setColorAt(1, clear);
    painter.fillRect(image.rect(), glow);
    return image;
}

} // namespace

QuestionViewController::QuestionViewController(QObject* parent)
    : RecordList(documentListStyle(TitleDateCell::CellID),
                 {fetchQuestionnaires, [] { return new TitleDateCell; },
                  [](ui::TableViewCell& cell, const Question& question) {
                      // The static_cast holds because the cell factory above makes only
                      // TitleDateCell.
                      static_cast<TitleDateCell&>(cell).show(question.project, question.applydate);
                  }},
                 parent)
{
}

QuestionViewController::~QuestionViewController() = default;

const std::vector<Question>& QuestionViewController::questions() const
{
    static const std::vector<Question> none;
    return data() ? *data() : none;
}

void QuestionViewController::viewDidLoad()
{
    setTitle(QStringLiteral("问卷调查"));
    tableView()->setEstimatedRowHeight(80);
    navigationItem().setBackItemTitle(QStringLiteral("返回"));
    // The member is a QPointer, so scanButton() returns null once the button has been destroyed.
    m_scanButton = new ui::Button;
    m_scanButton->setImage(appImage(QStringLiteral("ScanAssets.bundle/device_scan"), 22));
    m_scanButton->resize(30, 30);
    m_scanButton->addTarget(this, &QuestionViewController::scanStyle);
    navigationItem().setRightItem(m_scanButton);
    RecordList::viewDidLoad();
}

void QuestionViewController::rowSelected(int row)
{
    // recordAt gives null for a row with no record, and then nothing opens.
    if (const Question* question = recordAt(row))
        openDocumentPage(this, questionnaireAddress(question->url1));
}

void QuestionViewController::scanStyle()
{
    auto* scanner = new StyledScanViewController;
    ScanViewStyle style;
    style.animationImage = lightGreenScanLine();
    scanner->setStyle(style);
    // The scanner is pushed only when the screen is inside a navigation controller; otherwise
    // nothing owns it, so it is deleted.
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(scanner, true);
    else
        delete scanner;
}

} // namespace app
