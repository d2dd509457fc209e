#include "ChuchaiFixture.h"

#include "app/chuchaidan/ChuchaiCells.h"
#include "platform/ui/Label.h"

namespace {

QStringList shown(const app::FormListCell& cell)
{
    QStringList texts;
    for (int i = 0; i < cell.lineCount(); ++i)
        texts.append(cell.lineLabel(i)->text());
    texts.append(cell.stateLabel()->text());
    texts.append(cell.formNumberLabel()->text());
    return texts;
}

app::ChuchaiData allEmpty()
{
    app::ChuchaiData r;
    for (auto* field : {&r.frmstate, &r.frmno, &r.reason, &r.address, &r.startdate, &r.enddate, &r.starttime,
                        &r.endtime, &r.days, &r.agentman, &r.nextsigner})
        *field = QString();
    return r;
}

TEST_F(ChuchaiTest, CellsShowTheTripOrNothingWithoutItsAgent)
{
    app::ChuchaiData full = allEmpty();
    full.frmstate = QStringLiteral("签核中");
    full.frmno = QStringLiteral("CC1");
    full.reason = QStringLiteral("拜访");
    full.address = QStringLiteral("上海");
    full.days = QStringLiteral("3");
    full.startdate = QStringLiteral("2026/12/15");
    full.starttime = QStringLiteral("08:30");
    full.enddate = QStringLiteral("2026/12/17");
    full.endtime = QStringLiteral("17:30");
    full.nextsigner = QStringLiteral("Bob");

    app::ChuchaiCell pending;
    app::ChuchaiCellBH returned;
    app::ChuchaiCellOther other;
    // The initial texts, before any record.
    EXPECT_EQ(shown(pending), (QStringList{"单号:", "出差事由:", "出差地点:", "出差时间:", "下一签办:", "", "天数:"}));

    pending.setModel(full);
    EXPECT_EQ(shown(pending), (QStringList{"出差事由: 拜访", "出差地点:上海", "出差天数: 3",
                                           "出差时间: 2026/12/15  08:30 - 2026/12/17 17:30", "下一签办: Bob",
                                           "签核中", "CC1"}));
    // The returned row never shows the next signer; it has the void button.
    returned.setModel(full);
    EXPECT_EQ(returned.lineCount(), 4);
    EXPECT_TRUE(returned.bohuibutton());
    EXPECT_FALSE(other.bohuibutton());

    // All fields empty: the prefixes alone, exactly spaced.
    pending.setModel(allEmpty());
    EXPECT_EQ(shown(pending), (QStringList{"出差事由: ", "出差地点:", "出差天数: ", "出差时间:    -  ", "", "", ""}));

    // No agent: every label empty, whatever else the record holds; a reused cell keeps nothing.
    app::ChuchaiData noAgent = full;
    noAgent.agentman.reset();
    pending.setModel(full);
    pending.setModel(noAgent);
    EXPECT_EQ(shown(pending), (QStringList{"", "", "", "", "", "", ""}));

    // No record leaves what is shown.
    other.setModel(full);
    other.setModel(std::nullopt);
    EXPECT_EQ(other.formNumberLabel()->text(), QStringLiteral("CC1"));
}

} // namespace
