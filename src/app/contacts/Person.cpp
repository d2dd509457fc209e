/*
 * Builds a Person either empty or from an address-book record's number, name, company and dept.
 */
#include "app/contacts/Person.h"

#include "app/contacts/AddressBook.h"

namespace app {

Person::Person(QObject* parent)
    : QObject(parent)
{
}

Person::Person(const AddressBook& record, QObject* parent)
    : QObject(parent)
    , number(record.number)
    , name(record.name)
    , company(record.company)
    , dept(record.dept)
{
}

} // namespace app
