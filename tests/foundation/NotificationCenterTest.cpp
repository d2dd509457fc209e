/*
 * Tests the default notification center. Each test registers handlers for QObject observers under
 * a name, posts, and checks the strings the handlers appended to delivered. The record helper
 * formats a delivery as the label, the posted object and the userInfo value under k. TearDown
 * removes both fixture observers from the shared center so that their registrations cannot reach
 * later tests. The cases cover delivery order, removal by name or for every name, removal and
 * addition during a post, and observers destroyed before or during a post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>

using platform::Notification;
using platform::NotificationCenter;

namespace {

const QString kName = QStringLiteral("PlateNumberSelected");

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QObject first;
    QObject second;
    QStringList delivered;

    void TearDown() override
    {
        center.removeObserver(&first);
        center.removeObserver(&second);
    }
    std::function<void(const Notification&)> record(const QString& who)
    {
        return [this, who](const Notification& n) {
            // An absent object or k converts to an empty string, so a bare post records just the
            // label and a colon.
            delivered << who + ":" + n.object.toString() + n.userInfo.value("k").toString();
        };
    }
};

TEST_F(NotificationCenterTest, eachRegistrationIsItsOwnDeliveryInRegistrationOrder)
{
    center.addObserver(&first, kName, record("first"));
    center.addObserver(&second, kName, record("second"));
    // A second registration of the same observer and name is kept and delivered separately, in its
    // own place after second's.
    center.addObserver(&first, kName, record("first"));
    center.addObserver(&first, "Other", record("other"));

    center.post(kName, "粤A12345", {{"k", "!"}});

    EXPECT_EQ(delivered, (QStringList{"first:粤A12345!", "second:粤A12345!", "first:粤A12345!"}));
    // The count is of registrations under the name, not of observers, and excludes the Other
    // registration.
    EXPECT_EQ(center.observerCount(kName), 3u);
}

TEST_F(NotificationCenterTest, removalByNameTakesEveryRegistrationOfThatObserverForThatName)
{
    center.addObserver(&first, kName, record("first"));
    center.addObserver(&first, kName, record("first"));
    center.addObserver(&first, "Other", record("other"));
    center.addObserver(&second, kName, record("second"));

    center.removeObserver(&first, kName);
    center.post(kName);
    center.post("Other");
    EXPECT_EQ(delivered, (QStringList{"second:", "other:"}));

    center.removeObserver(&first); // every name
    center.post("Other");
    EXPECT_EQ(delivered.size(), 2);
}

TEST_F(NotificationCenterTest, removalDuringAPostCancelsItsPendingDeliveries)
{
    // The plate picker pattern: a handler that removes its owner's registrations on first
    // delivery, after the owner registered several times.
    for (int i = 0; i < 3; ++i)
        center.addObserver(&first, kName, [this](const Notification&) {
            delivered << "first";
            // This removes all three of first's registrations, so the two still pending in this
            // post are skipped.
            center.removeObserver(&first, kName);
        });
    center.addObserver(&second, kName, [this](const Notification&) {
        delivered << "second";
        // A registration added mid-post is not called in that post but is called in the next one.
        center.addObserver(&second, kName, record("added during post"));
    });

    center.post(kName);
    EXPECT_EQ(delivered, (QStringList{"first", "second"}));
    EXPECT_EQ(center.observerCount(kName), 2u); // second's two

    delivered.clear();
    center.post(kName);
    EXPECT_EQ(delivered, (QStringList{"second", "added during post:"}));
}

TEST_F(NotificationCenterTest, destroyedObserverLosesItsRegistrations)
{
    auto screen = std::make_unique<QObject>();
    center.addObserver(screen.get(), kName, record("screen"));
    center.addObserver(screen.get(), "CloseOpen", record("screen"));
    center.addObserver(&first, kName, record("first"));

    // Destroying the observer removes its registrations under every name.
    screen.reset();
    center.post(kName);
    center.post("CloseOpen");

    EXPECT_EQ(delivered, (QStringList{"first:"}));
    EXPECT_EQ(center.observerCount("CloseOpen"), 0u);
}

TEST_F(NotificationCenterTest, observerDestroyedByAnEarlierHandlerOfThePostIsNotCalled)
{
    auto* doomed = new QObject;
    // This handler runs first and deletes doomed, so doomed's later registration must be skipped
    // in this same post and then dropped.
    center.addObserver(&first, kName, [&doomed](const Notification&) { delete doomed; doomed = nullptr; });
    center.addObserver(doomed, kName, record("doomed"));
    center.post(kName);
    EXPECT_TRUE(delivered.isEmpty());
    // Only first's registration is left once doomed is gone.
    EXPECT_EQ(center.observerCount(kName), 1u);
}

} // namespace
