#pragma once

#include "platform/ui/TableViewCell.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui {
class Button;
class Label;
}

namespace app {

// The light face the list cells write in, at a size in points (through ui::setFontPoints, as
// every font of the app).
QFont listCellFont(double points);

// What one row of a form list shows: a block of lines on the left, the form's state at the
// top right and the form number at the right of one of the lines. Each form kind has a
// function from its record to these texts.
struct FormListCellText {
    QStringList lines;
    QString state;
    QString formNumber;

    // Every label empty (the rows of a record without its gate field).
    static FormListCellText blank(int lineCount);
};

// The cell of every form list: lines of text on the left, the state and the form number on
// the right, a 0.5-point grey line along the bottom and, in the returned lists, a "作废"
// button at the bottom right whose tag and action the list sets for each row.
class FormListCell : public ui::TableViewCell {
    Q_OBJECT
public:
    // How far a line reaches to the right.
    enum class LineWidth {
        besideRight,   // to 120 points from the right edge, leaving room for state and number
        atLeast150,    // its text's width, at least 150 points
        full,          // to 16 points from the right edge
    };
    struct Line {
        QString initialText;
        LineWidth width = LineWidth::besideRight;
    };
    struct Layout {
        std::vector<Line> lines;              // top to bottom; the first in the 16-point font
        int formNumberLine = 1;               // the line the form number sits beside
        QString formNumberInitialText;
        bool voidButton = false;
    };

    FormListCell(const Layout& layout, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~FormListCell() override;

    // Replaces every label's text; lines beyond the given ones become empty.
    void showText(const FormListCellText& text);

    int lineCount() const { return int(m_lines.size()); }
    ui::Label* lineLabel(int index) const { return m_lines.at(size_t(index)); }
    ui::Label* stateLabel() const { return m_state; }
    ui::Label* formNumberLabel() const { return m_formNumber; }
    // The void button of a returned list's cell, or null.
    ui::Button* bohuibutton() const { return m_voidButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();

    Layout m_layout;
    std::vector<ui::Label*> m_lines;
    ui::Label* m_state = nullptr;
    ui::Label* m_formNumber = nullptr;
    ui::Button* m_voidButton = nullptr;
    QWidget* m_bottomLine = nullptr;
};

} // namespace app
