#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace app {

struct AddressBook;

// An employee as the address books sort, group, search and show them. The four values are
// optional texts, also readable and writable by property name (an absent value is an invalid
// QVariant), since the pinyin grouping reads "name" by name.
class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant number READ numberValue WRITE setNumberValue)
    Q_PROPERTY(QVariant name READ nameValue WRITE setNameValue)
    Q_PROPERTY(QVariant company READ companyValue WRITE setCompanyValue)
    Q_PROPERTY(QVariant dept READ deptValue WRITE setDeptValue)
public:
    using Text = std::optional<QString>;

    explicit Person(QObject* parent = nullptr);
    Person(const AddressBook& record, QObject* parent = nullptr);

    Text number;
    Text name;
    Text company;
    Text dept;

private:
    static QVariant valueOf(const Text& text) { return text ? QVariant(*text) : QVariant(); }
    static Text textOf(const QVariant& value)
    {
        return value.isValid() && !value.isNull() ? Text(value.toString()) : std::nullopt;
    }
    QVariant numberValue() const { return valueOf(number); }
    QVariant nameValue() const { return valueOf(name); }
    QVariant companyValue() const { return valueOf(company); }
    QVariant deptValue() const { return valueOf(dept); }
    void setNumberValue(const QVariant& v) { number = textOf(v); }
    void setNameValue(const QVariant& v) { name = textOf(v); }
    void setCompanyValue(const QVariant& v) { company = textOf(v); }
    void setDeptValue(const QVariant& v) { dept = textOf(v); }
};

} // namespace app
