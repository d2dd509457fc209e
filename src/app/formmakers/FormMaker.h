#pragma once

#include "app/formmakers/SectionMaker.h"

#include "platform/ui/TableView.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform {
struct Notification;
}

namespace app {

class FormTableAdapter;

// The form engine: turns one table into a form. It owns the sections (which own their rows and
// header and footer makers), serves the table as data source and delegate, keeps the edited row
// above the keyboard and moves editing from row to row.
//
// Operations that change the engine return it, so calls chain. The plain edits change only the
// model; the ...Update forms also tell the table in one batch. Once the table is gone, every
// table step is skipped and the model still changes. Bad indexes are refused quietly.
class FormMaker : public QObject {
    Q_OBJECT
public:
    using RowAnimation = ui::TableView::RowAnimation;
    using ScrollPosition = ui::TableView::ScrollPosition;
    using PathCallback = std::function<void(const ui::IndexPath&)>;
    using SectionCallback = std::function<void(int)>;
    using ScrollCallback = std::function<void(ui::ScrollView&)>;

    explicit FormMaker(ui::TableView* tableView);
    ~FormMaker() override;

    // Queries.
    const std::vector<SectionMakerPtr>& sectionMakers() const { return m_sectionMakers; }
    std::vector<RowMakerPtr> rowMakers() const;
    int numberOfSections() const { return int(m_sectionMakers.size()); }
    int numberOfRows() const;
    SectionMakerPtr firstSectionMaker() const;
    SectionMakerPtr lastSectionMaker() const;
    RowMakerPtr firstRowMaker() const;
    RowMakerPtr lastRowMaker() const;
    SectionMakerPtr operator[](int section) const;
    // Sections of the half-open range [from, to).
    std::vector<SectionMakerPtr> sections(int from, int to) const;
    RowMakerPtr rowMaker(const ui::IndexPath& indexPath) const;
    std::optional<ui::IndexPath> indexPathOf(const RowMaker* rowMaker) const;
    int indexOf(const SectionMaker* sectionMaker) const;
    ui::TableView* tableView() const { return m_tableView; }
    std::optional<ui::IndexPath> selectedIndexPath() const { return m_selectedIndexPath; }
    std::optional<double> oldBottomContentInset() const { return m_oldBottomContentInset; }

    // Section edits (model only).
    FormMaker& append(SectionMakerPtr sectionMaker);
    FormMaker& append(const std::vector<SectionMakerPtr>& sectionMakers);
    FormMaker& insert(const std::vector<SectionMakerPtr>& sectionMakers, int toSection);
    FormMaker& insertAbove(const std::vector<SectionMakerPtr>& sectionMakers, const SectionMaker* above);
    FormMaker& insertBelow(const std::vector<SectionMakerPtr>& sectionMakers, const SectionMaker* below);
    FormMaker& removeSection(int section);
    FormMaker& remove(const std::vector<SectionMakerPtr>& sectionMakers);
    FormMaker& removeAll();

    // Row edits (model only).
    FormMaker& insert(const std::vector<RowMakerPtr>& rowMakers, const ui::IndexPath& toIndexPath);
    FormMaker& insertAbove(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* above);
    FormMaker& insertBelow(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* below);
    FormMaker& remove(const std::vector<RowMakerPtr>& rowMakers);

    // Animated edits.
    FormMaker& insertUpdate(const std::vector<SectionMakerPtr>& sectionMakers, int toSection,
                            RowAnimation animation = RowAnimation::Automatic);
    FormMaker& insertUpdateAbove(const std::vector<SectionMakerPtr>& sectionMakers,
                                 const SectionMaker* above, RowAnimation animation = RowAnimation::Automatic);
    FormMaker& insertUpdateBelow(const std::vector<SectionMakerPtr>& sectionMakers,
                                 const SectionMaker* below, RowAnimation animation = RowAnimation::Automatic);
    FormMaker& insertUpdate(const std::vector<RowMakerPtr>& rowMakers, const ui::IndexPath& toIndexPath,
                            RowAnimation animation = RowAnimation::Automatic);
    FormMaker& insertUpdateAbove(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* above,
                                 RowAnimation animation = RowAnimation::Automatic);
    FormMaker& insertUpdateBelow(const std::vector<RowMakerPtr>& rowMakers, const RowMaker* below,
                                 RowAnimation animation = RowAnimation::Automatic);
    FormMaker& removeUpdate(const std::vector<SectionMakerPtr>& sectionMakers,
                            RowAnimation animation = RowAnimation::Automatic);
    FormMaker& removeUpdate(const std::vector<RowMakerPtr>& rowMakers,
                            RowAnimation animation = RowAnimation::Automatic);
    FormMaker& removeAllUpdate(RowAnimation animation = RowAnimation::Automatic);

    // Reloads (the model is not changed).
    FormMaker& reload();
    FormMaker& reload(const std::set<int>& sections, RowAnimation animation = RowAnimation::Automatic);
    FormMaker& reload(const SectionMaker* sectionMaker, RowAnimation animation = RowAnimation::Automatic);
    FormMaker& reload(const std::vector<ui::IndexPath>& indexPaths, RowAnimation animation = RowAnimation::Automatic);
    FormMaker& reload(const RowMaker* rowMaker, RowAnimation animation = RowAnimation::Automatic);

    // Selection and editing.
    FormMaker& select(const ui::IndexPath& indexPath, bool animated, ScrollPosition position);
    FormMaker& select(const RowMaker* rowMaker, bool animated, ScrollPosition position);
    FormMaker& deselect(bool animated);
    FormMaker& endEditing();
    bool canBecomeEditingNext() const;
    bool canBecomeEditingPrevious() const;
    FormMaker& becomeEditingNext();
    FormMaker& becomeEditingPrevious();
    // Tab and Shift+Tab from the text input `from` inside the table: the nearest row either way
    // that edits text takes the keyboard (rows without a text input are passed over; nothing
    // wraps). False when there is none.
    bool tabToTextRow(QWidget* from, bool forward);
    void didSelect(const ui::IndexPath& indexPath);

    // Callback setters.
    FormMaker& setOnCellSelected(PathCallback c) { onCellSelected = std::move(c); return *this; }
    FormMaker& setOnScroll(ScrollCallback c) { onScroll = std::move(c); return *this; }
    FormMaker& setOnBeginDragging(ScrollCallback c) { onBeginDragging = std::move(c); return *this; }
    FormMaker& setWillDeselectCell(std::function<std::optional<ui::IndexPath>(const ui::IndexPath&)> c)
    {
        willDeselectCell = std::move(c);
        return *this;
    }
    FormMaker& setWillDisplayCell(PathCallback c) { willDisplayCell = std::move(c); return *this; }
    FormMaker& setWillDisplayHeader(SectionCallback c) { willDisplayHeader = std::move(c); return *this; }
    FormMaker& setWillDisplayFooter(SectionCallback c) { willDisplayFooter = std::move(c); return *this; }
    FormMaker& setDidDeselectCell(PathCallback c) { didDeselectCell = std::move(c); return *this; }
    FormMaker& setDidEndDisplayingCell(PathCallback c) { didEndDisplayingCell = std::move(c); return *this; }
    FormMaker& setDidEndDisplayingHeader(SectionCallback c) { didEndDisplayingHeader = std::move(c); return *this; }
    FormMaker& setDidEndDisplayingFooter(SectionCallback c) { didEndDisplayingFooter = std::move(c); return *this; }
    FormMaker& setDidHighlightCell(PathCallback c) { didHighlightCell = std::move(c); return *this; }
    FormMaker& setDidUnHighlightCell(PathCallback c) { didUnHighlightCell = std::move(c); return *this; }

    PathCallback onCellSelected;
    ScrollCallback onScroll;
    ScrollCallback onBeginDragging;
    std::function<std::optional<ui::IndexPath>(const ui::IndexPath&)> willDeselectCell;
    PathCallback willDisplayCell;
    SectionCallback willDisplayHeader;
    SectionCallback willDisplayFooter;
    PathCallback didDeselectCell;
    PathCallback didEndDisplayingCell;
    SectionCallback didEndDisplayingHeader;
    SectionCallback didEndDisplayingFooter;
    PathCallback didHighlightCell;
    PathCallback didUnHighlightCell;

    // Keyboard observers (registered at creation).
    void keyboardWillAppear(const platform::Notification& notification);
    void keyboardWillDisappear(const platform::Notification& notification);

private:
    friend class FormTableAdapter;

    std::optional<ui::IndexPath> nextCandidate() const;
    std::optional<ui::IndexPath> previousCandidate() const;
    bool canBecomeEditing(const std::optional<ui::IndexPath>& candidate) const;
    // Selects the candidate (which hands an editable row the keyboard) and scrolls to it.
    FormMaker& becomeEditing(const std::optional<ui::IndexPath>& candidate);
    bool validPath(const ui::IndexPath& path) const;
    std::vector<ui::IndexPath> removeRows(const std::vector<RowMakerPtr>& rowMakers);
    std::vector<int> removeSections(const std::vector<SectionMakerPtr>& sectionMakers);

    std::vector<SectionMakerPtr> m_sectionMakers;
    QPointer<ui::TableView> m_tableView;
    std::optional<ui::IndexPath> m_selectedIndexPath;
    std::optional<double> m_oldBottomContentInset;
    std::optional<QPointF> m_offsetBeforeLift;      // where the form was before the keyboard
    std::unique_ptr<FormTableAdapter> m_adapter;
};

} // namespace app
