/*
 * Tests app::PinyinSortString, which turns names into upper-case, toneless, trimmed pinyin keys
 * and groups lists of names under initial letters. transform gives the key, and
 * sortAndGroupForArray buckets plain strings, maps or QObject records under that key's first
 * letter, with "#" holding names that have no letter initial. sortForStringAry orders group keys
 * with "#" last, and getAllValuesFromDict flattens the groups in that order. The last test needs a
 * shown window, because a bad source raises an alert that must be tapped away before the next one.
 */
#include "app/widgets/PinyinSortString.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

using app::PinyinSortString;

namespace {

// Turns a group's entries into strings so a whole group can be compared with one EXPECT_EQ; it is
// used only on groups built from plain strings or maps.
QStringList texts(const QVariantList& list)
{
    QStringList out;
    for (const QVariant& v : list)
        out << v.toString();
    return out;
}

// Exposes name as a MEMBER property so the sort can read it from a record by the key string
// "name"; Q_OBJECT needs the .moc include at the end of the file.
class Person : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
public:
    explicit Person(const QString& n, QObject* parent = nullptr) : QObject(parent), name(n) {}
    QString name;
};

} // namespace

TEST(PinyinSortString, TransformGivesTrimmedUpperCaseTonelessPinyin)
{
    EXPECT_EQ(PinyinSortString::transform(QStringLiteral("张三")), QStringLiteral("ZHANG SAN"));
    EXPECT_EQ(PinyinSortString::transform(QStringLiteral(" 王五\n")), QStringLiteral("WANG WU"));
    EXPECT_EQ(PinyinSortString::transform(QStringLiteral("Alice")), QStringLiteral("ALICE"));
    // The ü of 吕 comes out as a plain U, so the key holds only A to Z and spaces.
    EXPECT_EQ(PinyinSortString::transform(QStringLiteral("吕")), QStringLiteral("LU"));
    // An empty name gives an empty key, not a space or placeholder.
    EXPECT_EQ(PinyinSortString::transform(QString()), QString());
}

TEST(PinyinSortString, GroupsMixedNamesWithHashLast)
{
    const QVariantList names{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("Alice"),
                             QStringLiteral("123"), QStringLiteral("")};
    // An empty key means each list entry is itself the name.
    const auto groups = PinyinSortString::sortAndGroupForArray(names, {});
    EXPECT_EQ(texts(groups.value(QStringLiteral("Z"))), QStringList{QStringLiteral("张三")});
    EXPECT_EQ(texts(groups.value(QStringLiteral("L"))), QStringList{QStringLiteral("李四")});
    EXPECT_EQ(texts(groups.value(QStringLiteral("A"))), QStringList{QStringLiteral("Alice")});
    // Both the empty name and the digit-only name fall under "#", and the empty one sorts first
    // within it.
    EXPECT_EQ(texts(groups.value(QStringLiteral("#"))), (QStringList{QString(), QStringLiteral("123")}));
    EXPECT_EQ(PinyinSortString::sortForStringAry(groups.keys()),
              (QStringList{"A", "L", "Z", "#"}));
    // Flattening follows the ordered keys: A, then L, then Z, then the "#" group last.
    EXPECT_EQ(texts(PinyinSortString::getAllValuesFromDict(groups)),
              (QStringList{"Alice", "李四", "张三", "", "123"}));
}

TEST(PinyinSortString, OrdersWithinAGroupByKeyAndPutsChangUnderC)
{
    const QVariantList names{QStringLiteral("刘德华"), QStringLiteral("李四"), QStringLiteral("长孙无忌"),
                             QStringLiteral("陈一"), QStringLiteral("曹操"), QStringLiteral(" 王五")};
    const auto groups = PinyinSortString::sortAndGroupForArray(names, {});
    // Within a group, entries follow their full keys: LI SI sorts before LIU DE HUA.
    EXPECT_EQ(texts(groups.value(QStringLiteral("L"))), (QStringList{"李四", "刘德华"}));
    // CAO < CHANG < CHEN: the surname sorts among the CH keys whatever its other reading.
    EXPECT_EQ(texts(groups.value(QStringLiteral("C"))), (QStringList{"曹操", "长孙无忌", "陈一"}));
    // The stored entry keeps its leading space; only the key is trimmed.
    EXPECT_EQ(texts(groups.value(QStringLiteral("W"))), QStringList{" 王五"});

    // sortAsInitialWithArray fills initial and englishString for entries whose string alone was
    // set, and returns them.
    std::vector<PinyinSortString> entries(1);
    entries[0].string = QStringLiteral("长江");
    entries = PinyinSortString::sortAsInitialWithArray(entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].initial, QStringLiteral("C"));
    // Only the CHANG prefix is pinned, so the rest of the key may read either way.
    EXPECT_TRUE(entries[0].englishString.startsWith(QStringLiteral("CHANG"))) << entries[0].englishString.toStdString();
}

TEST(PinyinSortString, SortForStringAryKeepsOneHashAtTheEnd)
{
    // The two "#" entries collapse into one, placed after the letters.
    EXPECT_EQ(PinyinSortString::sortForStringAry({"#", "Z", "B", "#", "A"}), (QStringList{"A", "B", "Z", "#"}));
    EXPECT_EQ(PinyinSortString::sortForStringAry({"B", "A"}), (QStringList{"A", "B"}));
}

TEST(PinyinSortString, MapSourcesGiveNamesAndRecordSourcesGiveRecords)
{
    const QVariantList maps{QVariantMap{{"name", QStringLiteral("赵六")}},
                            QVariantMap{{"other", QStringLiteral("x")}}};
    // With a key, map entries give their value under that key as the name.
    const auto fromMaps = PinyinSortString::sortAndGroupForArray(maps, QStringLiteral("name"));
    EXPECT_EQ(texts(fromMaps.value(QStringLiteral("Z"))), QStringList{"赵六"});
    // A map without the key counts as an empty name.
    EXPECT_EQ(texts(fromMaps.value(QStringLiteral("#"))), QStringList{QString()});

    Person zhou(QStringLiteral("周七")), bob(QStringLiteral("bob"));
    // Records go in as QObject pointers, and the groups hand back the same pointers, checked by
    // identity.
    const QVariantList records{QVariant::fromValue<QObject*>(&zhou), QVariant::fromValue<QObject*>(&bob)};
    const auto fromRecords = PinyinSortString::sortAndGroupForArray(records, QStringLiteral("name"));
    ASSERT_EQ(fromRecords.value(QStringLiteral("Z")).size(), 1);
    EXPECT_EQ(fromRecords.value(QStringLiteral("Z")).front().value<QObject*>(), &zhou);
    EXPECT_EQ(fromRecords.value(QStringLiteral("B")).front().value<QObject*>(), &bob);
}

TEST(PinyinSortString, EmptySourceAndMissingPropertyAlertAndGiveNothing)
{
    // A key window with a root controller is needed so the alert has somewhere to appear for the
    // probes to read.
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(new ui::ViewController);

    EXPECT_TRUE(PinyinSortString::sortAndGroupForArray({}, QStringLiteral("name")).isEmpty());
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("数据源不能为空"));
    EXPECT_EQ(probes::alertActions(), QStringList{"确定"});
    // Tapping 确定 dismisses the alert; flushing lets it close before the next call raises another.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();

    Person p(QStringLiteral("周七"));
    // A record without the named property gives empty groups, and the alert names the missing
    // property.
    EXPECT_TRUE(PinyinSortString::sortAndGroupForArray({QVariant::fromValue<QObject*>(&p)},
                                                       QStringLiteral("title")).isEmpty());
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("数据源中的Model没有你指定的属性:title"));
    probes::tapAlertAction(QStringLiteral("确定"));
    // The window goes before the final flush so its teardown events run inside the test.
    window.reset();
    probes::flushEvents();
}

#include "PinyinSortStringTest.moc"
