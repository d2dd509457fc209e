#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace ui {

// One run of an attributed text. Unset colour or font take the label's own.
struct TextRun {
    QString text;
    QColor color;                       // invalid: the label's text colour
    std::optional<QFont> font;
    double baselineOffset = 0;          // points; negative lowers the run
};
using AttributedText = std::vector<TextRun>;

// A read-only text. numberOfLines 0 means as many lines as the text needs (wrapping at words);
// text that does not fit the allowed lines is truncated as `truncation` says. A line break (LF,
// CR LF, CR, or a line or paragraph separator) starts a new line; one that ends the text opens
// none.
class Label : public QWidget {
    Q_OBJECT
public:
    enum class Truncation { Tail, Head, Middle, Clip };

    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const;               // the runs joined when attributed
    void setText(const QString& text);  // drops the attributed runs
    const AttributedText& attributedText() const { return m_runs; }
    void setAttributedText(const AttributedText& runs);
    bool isAttributed() const { return !m_runs.empty(); }

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    void setFont(const QFont& font);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    Truncation truncation() const { return m_truncation; }
    void setTruncation(Truncation truncation);
    void setBackgroundColor(const QColor& color);

    // How much of the text (UTF-16 code units) is laid out to draw the label at its size: all
    // of it when it fits, else a little more than its lines show, and never more than its lines
    // could hold of readable text (about two units a point), whatever the text is made of. A
    // row handed a text of any length and shape lays out about what it shows; the label keeps
    // the whole text.
    int laidOutLength() const;

    // The size the text needs within `bounds` (an unset dimension is unlimited). A label of a
    // fixed number of lines measures an unlimited line only as far as the screen is wide.
    QSize sizeThatFits(const QSize& bounds = {}) const;
    void sizeToFit() { resize(sizeThatFits()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_numberOfLines != 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout;
    Layout layoutOf(const QString& shown, qreal width, int maxLines) const;
    // At most `maxLines` lines (0: all) of the text, laying out only what they can hold. The
    // last one of a few lines is kept while the text, its font and the size stay: a label is
    // measured and drawn again and again (every frame of a scroll) at one size.
    std::shared_ptr<const Layout> layoutFor(qreal width, int maxLines) const;
    Layout makeLayout(qreal width, int maxLines) const;
    // The size of every line of the text at `width`, kept while the text, its font and the width
    // stay: a self-sizing row measures its label at every display.
    QSize allLinesSize(qreal width) const;
    QSizeF measureAllLines(qreal width) const;
    static int shownEnd(const Layout& layout);
    // One line of `text` in the label's font, aligned across the label, centred in [y, y + height].
    void drawLine(QPainter& painter, const QString& text, qreal y, qreal height) const;
    // Where a line of text this wide starts, as the label aligns it.
    qreal alignedX(qreal textWidth) const;
    int linesToDraw() const;
    void changed();

    QString m_text;
    AttributedText m_runs;
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::transparent;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_numberOfLines = 1;
    Truncation m_truncation = Truncation::Tail;
    mutable std::shared_ptr<const Layout> m_layout;
    mutable qreal m_layoutWidth = 0;
    mutable int m_layoutLines = 0;
    mutable qreal m_measuredWidth = -1;   // none measured
    mutable QSize m_measuredSize;
};

} // namespace ui
