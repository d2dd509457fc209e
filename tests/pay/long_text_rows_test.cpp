// List rows handed a server text of two million characters: each shows it in a fixed-line label
// that lays out only the stretch its lines can show, and measures its height without laying out
// the whole text.

#include "app/pay/SalaryCells.h"
#include "app/training/TrainingRecordsTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include <functional>
#include <memory>

namespace {

const QString& hugeServerText()
{
    static const QString text(2'000'000, QChar(0x5B57));   // 字
    return text;
}

// What is wrong with how `row` shows its huge texts (`expected` of them): none may sit in a plain
// label, and each fixed-line label that holds one lays out a few lines' worth of it.
QStringList hugeTextFaults(QWidget* row, int expected)
{
    QStringList faults;
    for (const QLabel* label : row->findChildren<QLabel*>()) {
        if (label->text().size() >= hugeServerText().size())
            faults << QStringLiteral("a plain label holds the text");
    }
    int held = 0;
    for (const ui::Label* label : row->findChildren<ui::Label*>()) {
        if (label->text().size() < hugeServerText().size())
            continue;
        ++held;
        if (label->numberOfLines() == 0)
            faults << QStringLiteral("a label without a line limit holds the text");
        if (label->laidOutLength() >= 2'000)
            faults << QStringLiteral("%1 characters laid out").arg(label->laidOutLength());
    }
    if (held != expected)
        faults << QStringLiteral("%1 of %2 texts in fixed-line labels").arg(held).arg(expected);
    return faults;
}

} // namespace

TEST(LongTextRowsTest, AHugeServerTextIsLaidOutOnlyAsFarAsTheRowShowsIt)
{
    const QString& huge = hugeServerText();
    struct Case {
        const char* name;
        int texts;           // how many of the row's texts are the huge one
        bool growsWithText;  // the row's height follows its text
        std::function<ui::TableViewCell*()> make;
    };
    const Case cases[] = {
        {"salary line, caption and amount", 2, false, [&] {
             auto* row = new app::pay::FoldingParentCell;
             row->setTexts(huge, huge);
             return row;
         }},
        {"clock-in line", 1, true, [&] {
             auto* row = new app::pay::FoldingParentCell;
             row->setWrapsTitle(true);
             row->setTexts(huge, QString());
             return row;
         }},
        {"opened salary item", 2, false, [&] {
             auto* row = new app::pay::ExpandedCell;
             row->setTexts(huge, huge);
             return row;
         }},
        {"training course", 3, true, [&] {
             auto* row = new app::training::TrainingRecordsTableViewCell;
             row->TrainingRecordsSub = app::training::Detailone{huge, huge, std::nullopt, huge};
             row->configure();
             return row;
         }},
        {"plain table row", 1, false, [&] {
             auto* row = new ui::TableViewCell;
             row->textLabel()->setText(huge);
             return row;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget list;
        list.resize(375, 600);
        ui::TableViewCell* row = c.make();
        row->setParent(&list);
        const int height = row->hasHeightForWidth() ? row->heightForWidth(375) : 44;
        if (c.growsWithText) {
            EXPECT_LT(height, 200);   // a few lines, not the whole text
        }
        row->setGeometry(0, 0, 375, std::min(height, 600));
        row->show();
        list.show();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(hugeTextFaults(row, c.texts), QStringList());
    }
}
