#pragma once

#include "app/contacts/ChangyongBook.h"
#include "app/contacts/Person.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace app {

// The contact row of the address books and the frequent lists: name and job number at the
// left, company and department right-aligned 65 pt from the right edge, and a 22 pt mark image
// that the screen puts into imageView1 itself. Rows are 70 pt high.
class AddressTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("AddressTableViewCell"); }

    explicit AddressTableViewCell(QWidget* parent = nullptr);

    ui::Label* username() const { return m_username; }
    ui::Label* company() const { return m_company; }
    ui::Label* jobnumber() const { return m_jobnumber; }
    ui::Label* dept() const { return m_dept; }
    ui::ImageView* imageView1() const { return m_imageView1; }

    // Shows the person; null changes nothing. A person without a name empties all four labels.
    void setAddressContentsModel(Person* person);
    Person* addressContentsModel() const { return m_addressContentsModel; }
    // The same for a frequent-list entry.
    void setChangyongContentsModel(const std::optional<ChangyongBook>& entry);
    const std::optional<ChangyongBook>& changyongContentsModel() const { return m_changyongContentsModel; }

    // Only the names of the mark images; the screen shows them.
    std::optional<QString> addressimageModel;
    std::optional<QString> changyongimageModel;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Text = std::optional<QString>;
    void fill(const Text& name, const Text& number, const Text& company, const Text& dept);
    void layoutLabels();

    ui::Label* m_username = nullptr;
    ui::Label* m_company = nullptr;
    ui::Label* m_jobnumber = nullptr;
    ui::Label* m_dept = nullptr;
    ui::ImageView* m_imageView1 = nullptr;
    QPointer<Person> m_addressContentsModel;
    std::optional<ChangyongBook> m_changyongContentsModel;
};

} // namespace app
