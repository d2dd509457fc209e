#pragma once

#include "app/core/DecodeModel.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace app {

// One power cut or restore form as the duty person's list sends it. Every field is an optional
// text under its own name; a value of another type fails the whole reply. Ten of the fields are
// equipment lists: one entry per piece of equipment joined with "&#", in the same order in each.
struct QiesongdianData {
    std::optional<QString> applyman;
    std::optional<QString> applyname;
    std::optional<QString> applyno;
    std::optional<QString> applyunit;
    std::optional<QString> beizhu;          // list: remark; "a-b-phone" carries the contact's number
    std::optional<QString> caozuo;
    std::optional<QString> checkdept;
    std::optional<QString> companyc;
    std::optional<QString> companycode;
    std::optional<QString> description;     // list: processing note
    std::optional<QString> dutyman;
    std::optional<QString> dyjhrdeptflow;   // guardian candidates, ","-separated
    std::optional<QString> form;
    std::optional<QString> frmno;
    std::optional<QString> lockout;         // list: "2" when padlocked
    std::optional<QString> mage;            // list: photo address
    std::optional<QString> nextsigner;
    std::optional<QString> operate;         // list: "1" done
    std::optional<QString> pdsname;         // list: distribution room
    std::optional<QString> pdsroomcode;
    std::optional<QString> pno;             // list: panel number
    std::optional<QString> rowcount;        // number of pieces, decimal text
    std::optional<QString> sbname;          // list: equipment name
    std::optional<QString> sbno;            // list: equipment number
    std::optional<QString> scankey;         // list: key of the equipment's code
    std::optional<QString> system;
    std::optional<QString> systemcode;
    std::optional<QString> xpfompagename;
    std::optional<QString> zbzgdeptflow;    // reviewer candidates, ","-separated
    std::optional<QString> qsdurlname;      // the lock server's base address
    OA_FIELDS(QiesongdianData, OA_FIELD(applyman), OA_FIELD(applyname), OA_FIELD(applyno),
              OA_FIELD(applyunit), OA_FIELD(beizhu), OA_FIELD(caozuo), OA_FIELD(checkdept),
              OA_FIELD(companyc), OA_FIELD(companycode), OA_FIELD(description), OA_FIELD(dutyman),
              OA_FIELD(dyjhrdeptflow), OA_FIELD(form), OA_FIELD(frmno), OA_FIELD(lockout), OA_FIELD(mage),
              OA_FIELD(nextsigner), OA_FIELD(operate), OA_FIELD(pdsname), OA_FIELD(pdsroomcode),
              OA_FIELD(pno), OA_FIELD(rowcount), OA_FIELD(sbname), OA_FIELD(sbno), OA_FIELD(scankey),
              OA_FIELD(system), OA_FIELD(systemcode), OA_FIELD(xpfompagename), OA_FIELD(zbzgdeptflow),
              OA_FIELD(qsdurlname))
};

// The payload of an equipment's code: a JSON object with the string "key".
struct ScanqiesongdianResult {
    QString key;
    OA_FIELDS(ScanqiesongdianResult, OA_FIELD(key))
};

// The reply of the equipment code check.
struct ScansshebeiResult {
    std::optional<QString> qrcode;
    std::optional<QString> urlname;
    OA_FIELDS(ScansshebeiResult, OA_FIELD(qrcode), OA_FIELD(urlname))
};

// The replies of recording a piece's work and of sending a form on; the success alert shows
// `frmname` and `frmno`.
struct QiesongdianReturnDataModel {
    std::optional<QString> db;
    std::optional<QString> frmname;
    std::optional<QString> frmno;
    std::optional<QString> server;
    OA_FIELDS(QiesongdianReturnDataModel, OA_FIELD(db), OA_FIELD(frmname), OA_FIELD(frmno), OA_FIELD(server))
};
using QiesongdianStateReturnDataModel = QiesongdianReturnDataModel;

// An equipment list field split at every "&#", empty entries kept: an absent or empty field is
// one empty entry, and a trailing "&#" gives an empty last entry.
QStringList equipmentList(const std::optional<QString>& field);
// Entry `index` of a split list; "" past either end.
QString equipmentEntry(const QStringList& list, qsizetype index);

// The position of the piece whose code carries `key`: the first `scankey` entry equal to it,
// case and spaces kept.
std::optional<qsizetype> equipmentIndex(const QiesongdianData& record, const QString& key);
// The position as the server counts it: "1" for the first piece.
QString equipmentNumber(qsizetype index);
// Done means the `operate` entry is exactly "1"; anything else (" 1", "01", "") is pending.
bool isEquipmentDone(const QStringList& operate, qsizetype index);
// True when every `operate` entry but the one at `index` is "1".
bool isLastEquipment(const QStringList& operate, qsizetype index);

// One piece of a form, read as the equipment code scan reads it.
struct EquipmentPiece {
    qsizetype index = 0;
    QString number;        // index + 1
    QString pdsname;
    QString sbname;
    QString sbno;
    QString pno;
    QString beizhu;
    QString lockout;
    bool last = false;     // every other piece is done
};
enum class EquipmentRefusal {
    notInForm,    // the key is not among the `scankey` entries
    incomplete,   // the lists of the form do not all reach the piece
    done,         // the piece's work is recorded already
};
std::variant<EquipmentPiece, EquipmentRefusal> readEquipmentPiece(const QiesongdianData& record,
                                                                   const QString& key);

// The number of pieces a list cell pairs: `rowcount` read as a decimal count, 0 when absent or
// not a count, and never beyond the longer of `sbno` and `pno`.
qsizetype listedEquipmentCount(const QiesongdianData& record);
// The cell's equipment line: "sbno/pno" for each listed piece joined by ","; a missing entry
// shows as "". Empty for no pieces.
QString equipmentPairs(const QiesongdianData& record);

} // namespace app
