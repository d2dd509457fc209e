/*
 * Reads the parallel "&#"-joined equipment lists of a power form. It splits them, finds a piece by
 * its scanned key, checks that the lists reach the piece and that the piece is not done, and
 * builds the cell's "sbno/pno" line. Every reader goes through equipmentList and equipmentEntry,
 * so a position past the end of a list reads as empty text.
 */
#include "app/qiesongdian/QiesongdianData.h"

#include <algorithm>

namespace app {

namespace {

const QString kEntrySeparator = QStringLiteral("&#");

} // namespace

QStringList equipmentList(const std::optional<QString>& field)
{
    // Keeping empty parts keeps the positions aligned across lists: "A&#&#C" splits to "A", "",
    // "C", so the empty entry still counts as piece 2.
    return field.value_or(QString()).split(kEntrySeparator, Qt::KeepEmptyParts);
}

QString equipmentEntry(const QStringList& list, qsizetype index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

std::optional<qsizetype> equipmentIndex(const QiesongdianData& record, const QString& key)
{
    // indexOf gives the first match, so a key listed twice always opens the earlier piece.
    const qsizetype index = equipmentList(record.scankey).indexOf(key);
    if (index < 0)
        return std::nullopt;
    return index;
}

QString equipmentNumber(qsizetype index)
{
    return QString::number(index + 1);
}

bool isEquipmentDone(const QStringList& operate, qsizetype index)
{
    return equipmentEntry(operate, index) == QLatin1String("1");
}

bool isLastEquipment(const QStringList& operate, qsizetype index)
{
    // With operate "1","0","1", index 1 is the last piece; with "0","0", index 0 is not, because
    // entry 1 is pending.
    for (qsizetype i = 0; i < operate.size(); ++i) {
        if (i != index && operate.at(i) != QLatin1String("1"))
            return false;
    }
    return true;
}

std::variant<EquipmentPiece, EquipmentRefusal> readEquipmentPiece(const QiesongdianData& record,
                                                                   const QString& key)
{
    const std::optional<qsizetype> found = equipmentIndex(record, key);
    if (!found)
        return EquipmentRefusal::notInForm;
    const qsizetype i = *found;
    const QStringList pdsname = equipmentList(record.pdsname);
    const QStringList sbname = equipmentList(record.sbname);
    const QStringList beizhu = equipmentList(record.beizhu);
    const QStringList operate = equipmentList(record.operate);
    const QStringList pno = equipmentList(record.pno);
    const QStringList sbno = equipmentList(record.sbno);
    const QStringList lockout = equipmentList(record.lockout);
    // pdsname sets the reference length. Five lists must match it exactly, while lockout only has
    // to reach piece i.
    const qsizetype count = pdsname.size();
    const bool complete = sbname.size() == count && beizhu.size() == count && operate.size() == count
        && pno.size() == count && sbno.size() == count && count > i && lockout.size() > i;
    if (!complete)
        return EquipmentRefusal::incomplete;
    // Completeness is checked first, so a piece whose lists fall short is refused as incomplete
    // even when its operate entry is "1".
    if (isEquipmentDone(operate, i))
        return EquipmentRefusal::done;
    EquipmentPiece piece;
    piece.index = i;
    piece.number = equipmentNumber(i);
    piece.pdsname = pdsname.at(i);
    piece.sbname = sbname.at(i);
    piece.sbno = sbno.at(i);
    piece.pno = pno.at(i);
    piece.beizhu = beizhu.at(i);
    piece.lockout = lockout.at(i);
    piece.last = isLastEquipment(operate, i);
    return piece;
}

qsizetype listedEquipmentCount(const QiesongdianData& record)
{
    const QString text = record.rowcount.value_or(QStringLiteral("0"));
    // Digits only: no sign, no spaces; a count too large for a number is as large as the lists.
    const bool digits = !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits)
        return 0;
    const qsizetype longest = std::max(equipmentList(record.sbno).size(), equipmentList(record.pno).size());
    bool ok = false;
    // A digit string too large for qulonglong fails the conversion and gives the longest list
    // length. For example, rowcount "7" with 3 sbno entries and 5 pno entries gives 5.
    const qulonglong count = text.toULongLong(&ok);
    if (!ok || count > qulonglong(longest))
        return longest;
    return qsizetype(count);
}

QString equipmentPairs(const QiesongdianData& record)
{
    const qsizetype count = listedEquipmentCount(record);
    const QStringList sbno = equipmentList(record.sbno);
    const QStringList pno = equipmentList(record.pno);
    QStringList pairs;
    pairs.reserve(count);
    // With rowcount "2", sbno "A&#B" and pno "P1", this builds "A/P1,B/", because the missing pno
    // entry reads as "".
    for (qsizetype i = 0; i < count; ++i)
        pairs.append(equipmentEntry(sbno, i) + u'/' + equipmentEntry(pno, i));
    return pairs.join(u',');
}

} // namespace app
