/*
 * Writes a frequent-list entry as a keyed-archive object of class "ChangyongBook" and reads it
 * back, also accepting a module-qualified class name. encode and decode use the same four keys, so
 * an entry round-trips, but absent fields come back as empty texts.
 */
#include "app/contacts/ChangyongBook.h"

namespace app {

// Parameters come name first, while members are set in declaration order (company, name, number,
// dept). Callers must pass name, company, number, dept.
ChangyongBook::ChangyongBook(Text name_, Text company_, Text number_, Text dept_)
    : company(std::move(company_))
    , name(std::move(name_))
    , number(std::move(number_))
    , dept(std::move(dept_))
{
}

QString ChangyongBook::archiveClassName()
{
    return QStringLiteral("ChangyongBook");
}

platform::ArchiveValue ChangyongBook::encode() const
{
    using platform::ArchiveValue;
    return ArchiveValue::object(archiveClassName(), {{QStringLiteral("Name"), ArchiveValue::text(name)},
                                                     {QStringLiteral("Company"), ArchiveValue::text(company)},
                                                     {QStringLiteral("Number"), ArchiveValue::text(number)},
                                                     {QStringLiteral("Dept"), ArchiveValue::text(dept)}});
}

std::optional<ChangyongBook> ChangyongBook::decode(const platform::ArchiveValue& value)
{
    if (value.kind != platform::ArchiveValue::Kind::Object)
        return std::nullopt;
    // Builds that put the class in a module record it as "Module.ChangyongBook".
    const QString className = value.className;
    // Accepts "ChangyongBook" and "App.ChangyongBook" but not "XChangyongBook", because the suffix
    // check includes the dot.
    if (className != archiveClassName() && !className.endsWith(u'.' + archiveClassName()))
        return std::nullopt;
    // The arguments follow the constructor's order: Name, Company, Number, Dept.
    return ChangyongBook(value.textField(QStringLiteral("Name")), value.textField(QStringLiteral("Company")),
                         value.textField(QStringLiteral("Number")), value.textField(QStringLiteral("Dept")));
}

} // namespace app
