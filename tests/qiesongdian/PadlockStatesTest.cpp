#include "app/qiesongdian/PadlockStates.h"
#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const QString kPiece = QStringLiteral("1\nQD1\n1");
const QString kOtherPiece = QStringLiteral("1\nQD1\n2");

// The states of a phone whose file lives in a scratch folder, and the console's warnings.
class PadlockStatesFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::log::setSink([this](const QString& line) { m_console << line; });
    }
    void TearDown() override { platform::log::setSink({}); }

    QString filePath() const { return m_dir.path() + QStringLiteral("/padlocks.json"); }
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray fileBytes() const
    {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool warned() const
    {
        for (const QString& line : m_console)
            if (line.contains(filePath()))
                return true;
        return false;
    }

    QTemporaryDir m_dir;
    QStringList m_console;
};

// Only the padlocks last heard open are kept, each with the pieces that heard it, and from the
// moment the open is heard: another program reading the file later finds them. A padlock heard
// closed leaves the file, and a closed word is not kept at all.
TEST_F(PadlockStatesFile, KeepsThePadlocksHeardOpenWithTheirPiecesFromTheMomentTheyAreHeard)
{
    app::PadlockStates states(filePath());
    EXPECT_FALSE(warned()) << "a missing file is simply no padlock heard";
    states.heard(QStringLiteral("L-1"), true, kPiece);
    states.heard(QStringLiteral("L-1"), true, kOtherPiece);
    states.heard(QStringLiteral("L-2"), true, kPiece);
    states.heard(QStringLiteral("L-3"), false, kPiece);
    {
        app::PadlockStates restarted(filePath());
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-1")), true);
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-2")), true);
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-3")), std::nullopt);
        EXPECT_TRUE(restarted.anyHeardOpenBy(kOtherPiece));
    }

    states.heard(QStringLiteral("L-1"), false);
    app::PadlockStates restarted(filePath());
    EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-1")), std::nullopt);
    EXPECT_FALSE(restarted.anyHeardOpenBy(kOtherPiece));
    EXPECT_TRUE(restarted.anyHeardOpenBy(kPiece));
    // Lock ids and pieces, nothing else.
    const auto written = nlohmann::json::parse(fileBytes().toStdString(), nullptr, false);
    EXPECT_EQ(written, (nlohmann::json{{"padlocksHeardOpen", {{"L-2", {kPiece.toStdString()}}}}}));
    EXPECT_FALSE(warned());
}

struct UnreadableCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableFile : public PadlockStatesFile, public testing::WithParamInterface<UnreadableCase> {};

// A file that cannot be read, or is not what the states write, is no padlock heard open: the
// program starts, says so on the console, and its next word replaces the file.
TEST_P(UnreadableFile, ReadsAsNoPadlockHeardWithAWarning)
{
    writeFile(GetParam().bytes);
    app::PadlockStates states(filePath());
    EXPECT_TRUE(warned());
    EXPECT_EQ(states.saysOpen(QStringLiteral("L-1")), std::nullopt);
    EXPECT_FALSE(states.anyHeardOpenBy(kPiece));

    states.heard(QStringLiteral("L-3"), true, kOtherPiece);
    m_console.clear();
    app::PadlockStates restarted(filePath());
    EXPECT_FALSE(warned());
    EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-1")), std::nullopt);
    EXPECT_TRUE(restarted.anyHeardOpenBy(kOtherPiece));
}

INSTANTIATE_TEST_SUITE_P(
    PadlockStates, UnreadableFile,
    testing::Values(
        UnreadableCase{"Empty", ""},
        UnreadableCase{"NotJson", "padlocksHeardOpen L-1"},
        UnreadableCase{"CutShort", R"({"padlocksHeardOpen": {"L-1": ["1\nQD1\n1")"},
        UnreadableCase{"NotUtf8", "{\"padlocksHeardOpen\": {\"L-1\": [\"\xff\xfe\"]}}"},
        UnreadableCase{"AList", R"([{"L-1": ["1\nQD1\n1"]}])"},
        UnreadableCase{"NoPadlocks", R"({"L-1": ["1\nQD1\n1"]})"},
        UnreadableCase{"PadlocksAList", R"({"padlocksHeardOpen": ["L-1"]})"},
        UnreadableCase{"PiecesNotAList", R"({"padlocksHeardOpen": {"L-1": "1\nQD1\n1"}})"},
        UnreadableCase{"PieceANumber", R"({"padlocksHeardOpen": {"L-1": [1]}})"},
        UnreadableCase{"PieceEmpty", R"({"padlocksHeardOpen": {"L-1": [""]}})"},
        UnreadableCase{"LockIdEmpty", R"({"padlocksHeardOpen": {"": ["1\nQD1\n1"]}})"},
        // All or nothing: one bad entry, and the good one beside it is not believed either.
        UnreadableCase{"OneEntryBad", R"({"padlocksHeardOpen": {"L-1": ["1\nQD1\n1"], "L-2": [null]}})"},
        UnreadableCase{"TooLarge", QByteArray(R"({"padlocksHeardOpen": {"L-1": ["1\nQD1\n1"]}})")
                                       + QByteArray(2 << 20, ' ')}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A path that cannot be opened as a file at all: nothing heard, a warning, and a write that fails
// with a warning while the run keeps what it heard.
TEST_F(PadlockStatesFile, APathThatIsNoFileReadsAsNoPadlockHeardAndTheRunKeepsItsWord)
{
    ASSERT_TRUE(QDir().mkpath(filePath()));
    app::PadlockStates states(filePath());
    EXPECT_TRUE(warned());
    EXPECT_EQ(states.saysOpen(QStringLiteral("L-1")), std::nullopt);

    m_console.clear();
    states.heard(QStringLiteral("L-1"), true, kPiece);
    EXPECT_TRUE(warned());
    EXPECT_EQ(states.saysOpen(QStringLiteral("L-1")), true);
    EXPECT_TRUE(states.anyHeardOpenBy(kPiece));
}

// Two copies of the program on one phone, each with its own states over the same file: neither
// writes its map over the other's words. A close drops that padlock alone, and a copy that read a
// padlock open before another copy heard it closed does not write it back with its next word.
TEST_F(PadlockStatesFile, TwoCopiesOnOneFileKeepEachOthersWordsAndACloseDropsItsPadlockAlone)
{
    const QString kThirdPiece = QStringLiteral("2\nQD2\n1");
    app::PadlockStates first(filePath());
    app::PadlockStates second(filePath());
    first.heard(QStringLiteral("L-A"), true, kPiece);
    second.heard(QStringLiteral("L-B"), true, kOtherPiece);
    {
        app::PadlockStates restarted(filePath());
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-A")), true);
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-B")), true);
        EXPECT_TRUE(restarted.anyHeardOpenBy(kPiece));
        EXPECT_TRUE(restarted.anyHeardOpenBy(kOtherPiece));
    }

    // A copy started now reads both open.
    app::PadlockStates late(filePath());
    first.heard(QStringLiteral("L-A"), false);
    {
        app::PadlockStates restarted(filePath());
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-A")), std::nullopt);
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-B")), true);
    }
    // Its map still says A open; its next word must not bring A back. A repeated word too.
    late.heard(QStringLiteral("L-C"), true, kThirdPiece);
    second.heard(QStringLiteral("L-B"), true, kOtherPiece);
    {
        app::PadlockStates restarted(filePath());
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-A")), std::nullopt);
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-B")), true);
        EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-C")), true);
        EXPECT_FALSE(restarted.anyHeardOpenBy(kPiece));
    }

    // A close heard by a copy that never heard that padlock open drops it all the same.
    first.heard(QStringLiteral("L-C"), false);
    app::PadlockStates restarted(filePath());
    EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-C")), std::nullopt);
    EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-B")), true);
    const auto written = nlohmann::json::parse(fileBytes().toStdString(), nullptr, false);
    EXPECT_EQ(written, (nlohmann::json{{"padlocksHeardOpen", {{"L-B", {kOtherPiece.toStdString()}}}}}));
}

// A copy reading the file again takes in what another copy heard since it read it last: a
// padlock heard open with its pieces, then the end of it once that copy heard it closed.
TEST_F(PadlockStatesFile, ReadingAgainTakesInWhatAnotherCopyHeardSince)
{
    app::PadlockStates mine(filePath());
    app::PadlockStates other(filePath());
    mine.heard(QStringLiteral("L-A"), true, kOtherPiece);
    other.heard(QStringLiteral("L-B"), true, kPiece);
    mine.readAgain();
    EXPECT_EQ(mine.saysOpen(QStringLiteral("L-B")), true);
    EXPECT_TRUE(mine.anyHeardOpenBy(kPiece));

    other.heard(QStringLiteral("L-B"), false);
    other.heard(QStringLiteral("L-A"), false);
    mine.readAgain();
    EXPECT_EQ(mine.saysOpen(QStringLiteral("L-B")), std::nullopt);
    EXPECT_EQ(mine.saysOpen(QStringLiteral("L-A")), std::nullopt);
    EXPECT_FALSE(mine.anyHeardOpenBy(kPiece));
    EXPECT_FALSE(mine.anyHeardOpenBy(kOtherPiece));
}

// Where the file cannot be written, by root too: a regular file where its folder should be, or a
// folder where the file should be. The word the file did not take stays with the run and reaches
// the file with the next word once the file can be written, the same word heard again included.
enum class Unwritable { fileInPlaceOfTheFolder, folderInPlaceOfTheFile };

void PrintTo(Unwritable how, std::ostream* out)
{
    *out << (how == Unwritable::fileInPlaceOfTheFolder ? "a file in place of the folder" : "a folder in place of the file");
}

class UnwritableFile : public PadlockStatesFile, public testing::WithParamInterface<Unwritable> {
protected:
    QString folder() const { return m_dir.path() + QStringLiteral("/Documents"); }
    QString path() const { return folder() + QStringLiteral("/padlocks.json"); }
    void breakIt() const
    {
        if (GetParam() == Unwritable::fileInPlaceOfTheFolder) {
            QFile file(folder());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        } else {
            ASSERT_TRUE(QDir().mkpath(path()));
        }
    }
    void mendIt() const
    {
        if (GetParam() == Unwritable::fileInPlaceOfTheFolder)
            ASSERT_TRUE(QFile::remove(folder()));
        else
            ASSERT_TRUE(QDir(path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
};

TEST_P(UnwritableFile, AWordTheFileDidNotTakeIsWrittenWithTheNextWord)
{
    breakIt();
    app::PadlockStates states(path());
    states.heard(QStringLiteral("L-1"), true, kPiece);
    EXPECT_EQ(states.saysOpen(QStringLiteral("L-1")), true);
    EXPECT_TRUE(states.anyHeardOpenBy(kPiece));
    EXPECT_EQ(app::PadlockStates(path()).saysOpen(QStringLiteral("L-1")), std::nullopt);

    // Tried again at the next word, and still not written.
    states.heard(QStringLiteral("L-1"), true, kPiece);
    EXPECT_EQ(app::PadlockStates(path()).saysOpen(QStringLiteral("L-1")), std::nullopt);

    mendIt();
    states.heard(QStringLiteral("L-1"), true, kPiece);
    app::PadlockStates restarted(path());
    EXPECT_EQ(restarted.saysOpen(QStringLiteral("L-1")), true);
    EXPECT_TRUE(restarted.anyHeardOpenBy(kPiece));
}

INSTANTIATE_TEST_SUITE_P(PadlockStates, UnwritableFile,
                         testing::Values(Unwritable::fileInPlaceOfTheFolder, Unwritable::folderInPlaceOfTheFile),
                         [](const testing::TestParamInfo<Unwritable>& info) {
                             return info.param == Unwritable::fileInPlaceOfTheFolder ? "AFileInPlaceOfTheFolder"
                                                                                     : "AFolderInPlaceOfTheFile";
                         });

} // namespace
