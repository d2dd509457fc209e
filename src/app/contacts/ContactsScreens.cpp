/*
 * Registers the contacts screens with the main storyboard and builds snapshot versions filled with
 * a fixed sample directory instead of server data. A sample book loads its view, drops the request
 * it started and groups the sample records directly. The frequent-reviewer snapshot instead writes
 * a short list to a scratch documents folder.
 */
#include "app/contacts/ContactsScreens.h"

#include "app/contacts/AllhremployeeViewController.h"
#include "app/contacts/ChangyongfuheViewController.h"
#include "app/contacts/ChangyongDataModel.h"
#include "app/contacts/ContactViewController.h"
#include "platform/foundation/Documents.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

#include <QTemporaryDir>

namespace app {

// Job numbers are "E" plus 1000+i padded to four digits, so the first is E1000 and the
// twenty-first, "123", is E1020. Company follows index parity and department follows multiples of
// three.
std::vector<AddressBook> sampleDirectory()
{
    const char16_t* names[] = {u"张伟", u"王芳", u"李娜", u"刘洋", u"陈静", u"杨磊", u"赵敏", u"黄婷",
                               u"周杰", u"吴刚", u"长江", u"Alice", u"Bob", u"艾米", u"安然", u"白雪",
                               u"蔡明", u"邓超", u"高峰", u"胡军", u"123"};
    std::vector<AddressBook> out;
    int i = 0;
    for (const char16_t* name : names) {
        AddressBook record;
        record.name = QString::fromUtf16(name);
        record.number = QStringLiteral("E%1").arg(1000 + i, 4, 10, QLatin1Char('0'));
        record.company = i % 2 ? QStringLiteral("示例公司") : QStringLiteral("示例集团");
        record.dept = i % 3 ? QStringLiteral("信息部") : QStringLiteral("人事部");
        out.push_back(record);
        ++i;
    }
    return out;
}

namespace {

template <class T>
void add(const char* identifier)
{
    mainStoryboard().registerScreen(QString::fromLatin1(identifier), [] { return new T; });
}

// An address book showing the sample directory instead of asking a server.
template <class T>
ui::ViewController* sampleBook(const char* pageflagc, const QStringList& ticked, const QString& search = {})
{
    auto* book = new T;
    book->pageflagc = QString::fromLatin1(pageflagc);
    const auto directory = sampleDirectory();
    for (const AddressBook& record : directory) {
        // Each ticked name adds both the name and its job number, keeping the two selection lists
        // in step.
        if (ticked.contains(*record.name)) {
            book->selectednumbers << *record.name;
            book->selectedempnos << *record.number;
        }
    }
    // Wrapping the book before view() lets buildDirectoryViews find a navigation controller when
    // it sizes the layout.
    auto* navigation = new ui::NavigationController(book);
    book->view();
    // Loading the view starts a directory request in viewDidLoad. Cancelling it at once stops a
    // reply or loading toast from replacing the sample.
    book->cancelDirectoryRequest();
    book->groupDirectory(directory);
    if (!search.isEmpty()) {
        // Setting the bar's text as well as calling search makes the snapshot show the query it
        // filtered by.
        book->searchBar()->setText(search);
        book->search(search);
    }
    return navigation;
}

// Points the documents folder at a scratch folder holding a few entries, so the snapshot never
// reads or writes the user's own list.
template <class Store>
void useSampleFrequentList()
{
    // Static, so the scratch folder outlives this call while the snapshot's screen reads it. It is
    // removed only at program exit.
    static QTemporaryDir scratch;
    platform::setDocumentsDirectory(scratch.path());
    Store store;
    for (const AddressBook& record : sampleDirectory()) {
        // Only the first four sample records enter the list.
        if (store.changyongList.size() < 4)
            store.changyongList.emplace_back(record.name, record.company, record.number, record.dept);
    }
    // Written into the scratch documents folder set above, not the user's own.
    store.save();
}

} // namespace

void registerContactsScreens()
{
    add<ContactViewController>("ContactViewController");
    add<AllhremployeeViewController>("AllhremployeeViewController");
    add<ChangyongfuheViewController>("ChangyongfuheViewController");
}

void registerContactsSnapshots()
{
    registerContactsScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("contacts-address-book"),
                          [] { return sampleBook<ContactViewController>("2", {}); });
    SnapshotRegistry::add(QStringLiteral("contacts-select-mode"), [] {
        return sampleBook<ContactViewController>("1", {QStringLiteral("王芳"), QStringLiteral("Alice")});
    });
    SnapshotRegistry::add(QStringLiteral("contacts-search"), [] {
        return sampleBook<ContactViewController>("1", {QStringLiteral("张伟")}, QStringLiteral("zw"));
    });
    SnapshotRegistry::add(QStringLiteral("contacts-frequent-reviewers"), [] {
        useSampleFrequentList<ChangyongDataModel>();
        auto* list = new ChangyongfuheViewController;
        // The list opens in page mode "1" with one name preselected. Its entries come from the
        // file written just above.
        list->pageflag = QStringLiteral("1");
        list->selectedchangyong = {QStringLiteral("王芳")};
        return new ui::NavigationController(list);
    });
}

} // namespace app
