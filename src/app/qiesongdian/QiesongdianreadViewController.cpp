/*
 * Builds a read-only table of one power form from the key and record that setQiesongdianForm
 * stores. The table has a header of company, form name, system and room rows, then one six-row
 * block per listed piece of equipment, then the signer rows, with the send button in the footer of
 * a second section. setQiesongdianForm has to run before viewDidLoad, because buildReviewForm
 * reads the stored key and record when the view loads, and appendBlock dereferences the record.
 * The reviewer and guardian rows belong to m_signers: their buttons call the picker methods here,
 * and the list's answer comes back through selectFuhe. saveAndSend checks the signers and asks for
 * confirmation, then sendForSigning posts the form and reports the reply.
 */
#include "app/qiesongdian/QiesongdianreadViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LabelButtonRows.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "app/qiesongdian/PowerFormPieces.h"
#include "app/qiesongdian/QiesongdianRequests.h"
#include "app/widgets/ImageAmplification.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/SystemUrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <QPointer>

namespace app {

namespace {

// Padding between the two characters of each block label, so "盘" and "号" become "盘        号".
const QString kSpaces8 = QStringLiteral("        ");

} // namespace

// Rows that do not depend on the record are made here, so they exist before load; m_signers gets
// this screen both as the controller that pushes the list and as the FuheDelegate that hears the
// pick.
QiesongdianreadViewController::QiesongdianreadViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("qiesongdian"), ui::TableView::Style::Plain, parent)
    , m_signers(this, this)
{
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20);
    lineHeadings(*m_companyNameRow, *m_formNameRow);
    m_systemRow = powerLabelRow(QStringLiteral("系统名称"), QString());
    m_pdsnameRow = powerLabelRow(QStringLiteral("配  电  室"), QString());
    m_jiangeRow2 = powerLabelRow(QString(), QString());
    m_signers.reviewerRow()->onRightButtonClick = [this] { openReviewerPicker(); };
    // Each clear button empties only its own row, through clearPickerRow.
    m_signers.reviewerRow()->onLeftButtonClick = [this] { clearPickerRow(setfuheRow1()); };
    m_signers.guardianRow()->onRightButtonClick = [this] { openGuardianPicker(); };
    m_signers.guardianRow()->onLeftButtonClick = [this] { clearPickerRow(setDuardianRow()); };
    // Built with false as its third argument, as the last block's separator is; it ends the first
    // section after the signer rows.
    m_jiangeRow = powerLabelRow(QString(), QString(), false);
    m_cundangsongqianRow = formrows::actionFooter(QStringLiteral("存档送签"), [this] { saveAndSend(); });
}

QiesongdianreadViewController::~QiesongdianreadViewController() = default;

// Only stores the key and record and marks the form as a detail form; the rows are built from them
// in viewDidLoad.
void QiesongdianreadViewController::setQiesongdianForm(const QString& formmain, const QiesongdianData& record)
{
    m_formmain = formmain;
    m_record = record;
    setFormType(FormType::detail);
}

ui::Button* QiesongdianreadViewController::sendButton() const
{
    return m_cundangsongqianRow->view()->button();
}

QString QiesongdianreadViewController::reviewerText() const
{
    return m_signers.reviewer();
}

QString QiesongdianreadViewController::guardianText() const
{
    return m_signers.guardian();
}

// Hidden only when rowcount parses as a number, the operate list has exactly that many entries,
// and one of them is "0". With three operate entries one of which is "0": rowcount "3" hides the
// controls; "4" or an unparsable rowcount shows them.
bool QiesongdianreadViewController::sendControlsShown(const QiesongdianData& record)
{
    const QStringList operate = equipmentList(record.operate);
    bool countRead = false;
    const qlonglong count = formtext::orEmpty(record.rowcount).toLongLong(&countRead);
    return !(countRead && operate.size() == count && operate.contains(QStringLiteral("0")));
}

void QiesongdianreadViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    buildReviewForm();
}

void QiesongdianreadViewController::buildReviewForm()
{
    // Works on a copy; an unset record gives a default QiesongdianData, whose unset fields show as
    // empty text.
    const QiesongdianData record = m_record.value_or(QiesongdianData{});
    setTitle(formtext::orEmpty(record.frmno));
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    // The reply comes in through formNamesArrived, which fills the company row after the table is
    // already built.
    loadFormNames();

    // Any key other than kRestoreFormKey titles the form 切电单.
    m_formNameRow->title = m_formmain == kRestoreFormKey ? QStringLiteral("送电单") : QStringLiteral("切电单");
    m_systemRow->subTitle = formtext::orEmpty(record.system);
    // The room row shows only the first entry of the pdsname list.
    m_pdsnameRow->subTitle = equipmentEntry(equipmentList(record.pdsname), 0);
    m_first = std::make_shared<SectionMaker>(
        std::vector<RowMakerPtr>{m_companyNameRow, m_formNameRow, m_systemRow, m_pdsnameRow, m_jiangeRow2});

    // Never more blocks than the lists hold; a missing entry shows as "".
    m_blockCount = int(listedEquipmentCount(record));
    // Blocks are appended to m_first after the header rows, and only the final one gets last =
    // true. Three pieces build blocks 0, 1 and 2, and block 2 is marked last.
    for (int i = 0; i < m_blockCount; ++i)
        appendBlock(i, i == m_blockCount - 1);

    // The same check hides both signer rows and the send button together, so they cannot be shown
    // one without the others.
    const bool shown = sendControlsShown(record);
    for (const auto& row : {m_signers.reviewerRow(), m_signers.guardianRow()})
        row->setHidden(!shown);
    sendButton()->setHidden(!shown);
    // Appended after the loop, so the signer rows and the closing separator always follow the last
    // block.
    m_first->append({m_signers.reviewerRow(), m_signers.guardianRow(), m_jiangeRow});

    // The second section has no rows; it only carries the footer that holds the send button.
    auto second = std::make_shared<SectionMaker>();
    second->setFooterViewMaker(m_cundangsongqianRow);
    addBusyButton(sendButton());
    formMaker()->append({m_first, second});
    // Reloads once, after both sections are in the form maker.
    formMaker()->reload();
}

void QiesongdianreadViewController::appendBlock(int i, bool last)
{
    const QiesongdianData& record = *m_record;
    // Picks item i of a field's list, so block i shows the i-th panel, equipment, remark, photo
    // and note.
    const auto entry = [i](const std::optional<QString>& field) { return equipmentEntry(equipmentList(field), i); };

    auto panel = powerLabelRow(QStringLiteral("盘") + kSpaces8 + QStringLiteral("号"), entry(record.pno));
    auto equipment = powerLabelRow(QStringLiteral("设") + kSpaces8 + QStringLiteral("备"),
                                   entry(record.sbno) + kSpaces8 + entry(record.sbname) + QStringLiteral(" "));

    auto remark = std::make_shared<LabelButtonRow>();
    remark->title = QStringLiteral("备") + kSpaces8 + QStringLiteral("注");
    remark->subTitle = entry(record.beizhu);
    // i is captured by value, so each block's phone button dials from its own remark.
    remark->onRightButtonClick = [this, i] { callDutyPerson(i); };
    const bool restore = m_formmain == kRestoreFormKey;
    remark->cellSetup([restore](LabelButtonCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.rightButton()->setImage(appImage(QStringLiteral("tel.png"), 30));
        // The phone button shows only on restore forms; on cut forms it stays hidden.
        cell.rightButton()->setHidden(!restore);
    });

    auto photo = std::make_shared<ImageRow>();
    photo->title = QStringLiteral("拍摄图片");
    photo->setRowHeight(60);
    const QString address = entry(record.mage);
    // imageUrl is set only for a non-empty address; otherwise the cover view is hidden below.
    if (!address.isEmpty())
        photo->imageUrl = address;
    photo->cellSetup([address](ImageCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setAccessory(ui::TableViewCell::Accessory::None);
        // The photo is recorded on the equipment screen; here it is only looked at.
        cell.rightButton()->setImage(appImage(QStringLiteral("xiangji2.png"), 30));
        cell.rightButton()->hide();
        ui::ImageView* picture = cell.coverImageView();
        picture->setUserInteractionEnabled(true);
        picture->setBackgroundColor(colors::white);
        picture->setHidden(address.isEmpty());
        // The tap handler holds a QPointer, so it does nothing once the image view is destroyed.
        QPointer<ui::ImageView> weak(picture);
        new ui::TapGestureRecognizer(picture, [weak](ui::TapGestureRecognizer&) {
            if (weak)
                ImageAmplification::shared().showFullScreen(weak, 0.5);
        });
    });

    auto note = std::make_shared<TextViewRow>();
    note->title = QStringLiteral("处理说明");
    note->text = entry(record.description);
    note->cellSetup([](TextViewCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        // The handling note is read-only on this screen.
        cell.textView()->setEditable(false);
    });
    showWholeText(*note);

    // Every block except the last gets true as the third argument.
    auto separator = powerLabelRow(QString(), QString(), !last);
    m_first->append({panel, equipment, remark, photo, note, separator});
}

void QiesongdianreadViewController::formNamesArrived(const CompanyFormNameModel&)
{
    // Fills the company row from companyname() and redraws only that row.
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

void QiesongdianreadViewController::callDutyPerson(int block)
{
    // Reads the block's remark again from the stored record; with no record the list is empty and
    // the entry is "".
    const QString remark = equipmentEntry(equipmentList(m_record ? m_record->beizhu : std::nullopt), block);
    const auto address = telephoneAddress(remark);
    // telephoneAddress gives either NoPhoneNumber, which shows a toast, or a URL, which is opened
    // only when it is not empty.
    if (std::holds_alternative<NoPhoneNumber>(address))
        return showToast(this, kNoPhoneNumberMessage);
    const QUrl url = std::get<QUrl>(address);
    if (!url.isEmpty())
        platform::openSystemURL(url);
}

void QiesongdianreadViewController::openGuardianPicker()
{
    // The guardian list draws its candidates from dyjhrdeptflow, and the reviewer list (below)
    // draws from zbzgdeptflow; with no record, nothing is passed.
    m_signers.openPicker(SignerPickers::Signer::guardian, m_record ? m_record->dyjhrdeptflow : std::nullopt);
}

void QiesongdianreadViewController::openReviewerPicker()
{
    m_signers.openPicker(SignerPickers::Signer::reviewer, m_record ? m_record->zbzgdeptflow : std::nullopt);
}

void QiesongdianreadViewController::selectFuhe(const QString& name, const QString& flag)
{
    m_signers.select(name, flag);
    // The reviewer row's clear button shows only while m_selectednumbers holds entries;
    // clearPickerRow empties that list.
    if (!m_selectednumbers.isEmpty())
        setfuheRow1().cell()->leftButton()->show();
}

void QiesongdianreadViewController::clearPickerRow(TextFieldButtonRow& row)
{
    row.text = QString();
    row.update();
    // Empties m_selectednumbers whichever row is cleared.
    m_selectednumbers.clear();
    row.cell()->leftButton()->hide();
}

void QiesongdianreadViewController::saveAndSend()
{
    // Checks run in order: a send already in flight ignores the tap, then an empty signer, then
    // the guardian being the user; each stops at its first toast.
    if (isSending())
        return;
    if (const auto problem = m_signers.missingSigner())
        return showToast(this, *problem);
    if (const auto problem = m_signers.guardianIsUser())
        return showToast(this, *problem);
    confirmSaveAndSend([this] { sendForSigning(); });
}

void QiesongdianreadViewController::sendForSigning()
{
    beginCreate();
    // With no record the form number is sent as an empty string.
    const QString frmno = m_record ? formtext::orEmpty(m_record->frmno) : QString();
    sendQiesongdianForm(m_formmain, frmno, reviewerText(), guardianText(),
                        platform::bound(this, [this](const QiesongdianStateReturnDataModel& reply) {
                            // Copies the reply's frmname and frmno into a FormCreateReply; the
                            // message is frmname followed by 送签成功, so a name "A" gives "A送签成功".
                            FormCreateReply filed;
                            filed.frmname = reply.frmname;
                            filed.frmno = reply.frmno;
                            createSuccess({formtext::orEmpty(reply.frmname) + QStringLiteral("送签成功"),
                                           std::nullopt})(filed);
                        }),
                        createFailure());
}

} // namespace app
