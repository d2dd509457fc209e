/*
 * The pallet form screen, used both to file a new pallet record and to show a listed one
 * read-only. The constructor builds the photo attachment and every row object. viewDidLoad then
 * reads the form type and the record that the list set, and lays the rows out in three sections.
 * In create mode it wires up the pickers, an upload footer and a send footer; in detail mode it
 * fills the rows from the record and locks them. The customer code is set through an alert and an
 * asynchronous lookup, and the plate through the plate keyboard and a notification. saveAndSend
 * checks the rows, asks for confirmation, and then sendPallet builds a PalletCreateForm from the
 * rows.
 */
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/GlobalConstants.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/widgets/ImageAmplification.h"
#include "app/widgets/PhotoAttachment.h"
#include "app/widgets/PickNumberViewController.h"
#include "app/zhanbanguanli/ZhanbanRequests.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QUrl>

namespace app {

namespace {

// openPlateKeyboard listens under this notification name and reads a plate number from the
// notification's QString object.
const QString kPlateNotification = QStringLiteral("PlateNumberSelected");

// Only web addresses load into the photo: a record cannot point the screen at local files.
bool isWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// m_photo has this screen as its parent, so it is destroyed with the screen.
ZhanbanShenqingViewController::ZhanbanShenqingViewController(QObject* parent)
    : FormBaseViewController(QStringLiteral("PalletManage"), ui::TableView::Style::Grouped, parent)
    , m_photo(new PhotoAttachment(this))
{
    // The pallet's upload tells the server whose phone sent the photo.
    m_photo->setUploadParts(PhotoAttachment::UploadParts::fileAndMobile);
    m_photo->setSheet(PhotoAttachment::Sheet::cameraAndAlbum);
    // Once a picked photo is stored, the image row shows it.
    m_photo->setOnStored(platform::bound(this, [this] {
        m_imageRow->showPicture(m_photo->picture());
        // A new photo has no address yet: it needs its own upload.
        setButtonEnabled(uploadButton(), true);
    }));
    // The rows are built here rather than at load, so the row accessors work before viewDidLoad.
    setUpRows();
}

ZhanbanShenqingViewController::~ZhanbanShenqingViewController()
{
    // Drops any plate registration that openPlateKeyboard left behind; its handler captures this.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QString ZhanbanShenqingViewController::imageurl() const
{
    return m_photo->imageurl();
}

QString ZhanbanShenqingViewController::filepath() const
{
    return m_photo->filepath();
}

ui::Button* ZhanbanShenqingViewController::uploadButton() const
{
    // This is null in detail mode, because m_upimageRow is made only in the create branch of
    // viewDidLoad.
    return m_upimageRow ? m_upimageRow->view()->button() : nullptr;
}

void ZhanbanShenqingViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    const bool detail = formType() == FormType::detail;
    const QString frmno = detail && m_zhanbandetailmodel ? formtext::orEmpty(m_zhanbandetailmodel->frmno) : QString();
    // In detail mode the record's frmno becomes the title; with no record, or an empty frmno, the
    // title is defaultTitle.
    setTitle(frmno.isEmpty() ? defaultTitle : frmno);
    // In the bar's tint: the bar here is light, so the phone's white would not show.
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    loadFormNames();

    // Every row goes into the first section; create mode also appends m_jiangeRow at its end.
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_palletSizeRow, m_entryDateRow, m_entryPersonRow,
        m_customerCodeRow, m_customerNameRow, m_plateNumberRow, m_useCountRow, m_qualifiedCountRow,
        m_damagedCountRow, m_rejectedCountRow, m_imageRow});
    auto second = std::make_shared<SectionMaker>();
    auto third = std::make_shared<SectionMaker>();

    if (detail) {
        // The rows are filled before the reload below, so the cells are made with the record's
        // values.
        fillDetail();
        // A listed record's photo cannot be replaced, so the camera button is hidden.
        m_imageRow->cell()->rightButton()->hide();
        for (const auto& row : {m_useCountRow, m_qualifiedCountRow, m_damagedCountRow, m_rejectedCountRow}) {
            // Read-only, in the colours of an editable field.
            row->titleDisabledColor.reset();
            row->textDisabledColor.reset();
            row->setEnabled(false);
        }
    } else {
        m_useCountRow->placeholder = QStringLiteral("请输入使用数量");
        m_qualifiedCountRow->placeholder = QStringLiteral("请输入合格数量");
        m_damagedCountRow->placeholder = QStringLiteral("请输入破损数量");
        m_rejectedCountRow->placeholder = QStringLiteral("请输入拒收数量");
        // The three pickers are wired only in create mode.
        m_customerCodeRow->onSelected = [this](RowMaker&) { askCustomerCode(); };
        m_customerNameRow->onSelected = [this](RowMaker&) { showCustomerNameHint(); };
        m_plateNumberRow->onSelected = [this](RowMaker&) { openPlateKeyboard(); };
        first->append(m_jiangeRow);
        // The upload footer sits under the second section, and the send footer under the third.
        m_upimageRow = formrows::actionFooter(QStringLiteral("上传照片"), [this] { uploadPalletPhoto(); });
        second->setFooterViewMaker(m_upimageRow);
        addBusyButton(uploadButton());
        addSendFooter(*third, [this] { saveAndSend(); });
        setLockedButtonColor(colors::disabledFill);
    }
    formMaker()->append({first, second, third});
    // The sections are appended and then reloaded once, after both branches have set up their
    // rows.
    formMaker()->reload();
}

void ZhanbanShenqingViewController::setUpRows()
{
    // The rows exist from the screen's creation; their cells are made once the mode is set.
    const auto picks = [this] { return formType() == FormType::create; };
    // Each count row takes at most countLimit (9) characters on a number pad, so saveAndSend can
    // read it as a number.
    const auto countRow = [](const QString& title) {
        auto row = std::make_shared<TextFieldRow>();
        row->title = title;
        row->textLimit = countLimit;
        row->cellSetup([](TextFieldCell& cell) {
            cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
            cell.textField()->setKeyboardKind(ui::KeyboardKind::NumberPad);
            cell.titleLabel()->setTextColor(colors::pureBlue);
        });
        return row;
    };

    // The heading titles stay empty until formNamesArrived fills them.
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20);
    // From the form name down, each row is underlined across its whole width.
    m_formNameRow->cellUpdate([](LabelTitleCell& cell) { cell.setSeparatorInset(QMarginsF(0, 0, 0, 0)); });
    m_palletSizeRow = formrows::value(QStringLiteral("栈板规格"));
    // These are the create-mode values: the fixed size, today's date and the signed-in user.
    // fillDetail overwrites the date and the user from the record.
    m_palletSizeRow->subTitle = palletSize;
    m_entryDateRow = formrows::value(QStringLiteral("录入日期"));
    m_entryDateRow->subTitle = formdate::formatDate(formdate::today());
    m_entryPersonRow = formrows::value(QStringLiteral("录入人员"));
    m_entryPersonRow->subTitle = formtext::orEmpty(User::shared().username());
    m_customerCodeRow = formrows::value(QStringLiteral("客户代码"), picks);
    m_customerNameRow = formrows::value(QStringLiteral("客户名称"));
    m_plateNumberRow = formrows::value(QStringLiteral("车牌号码"), picks);
    m_useCountRow = countRow(QStringLiteral("使用数量"));
    m_qualifiedCountRow = countRow(QStringLiteral("合格数量"));
    m_damagedCountRow = countRow(QStringLiteral("破损数量"));
    m_rejectedCountRow = countRow(QStringLiteral("拒收数量"));

    m_imageRow = std::make_shared<ImageRow>();
    m_imageRow->title = QStringLiteral("拍照图片");
    m_imageRow->setRowHeight(60);
    m_imageRow->onRightButtonClick = [this] { showPhotoSheet(); };
    // The image row's cell is built here. A tap on its picture runs previewPhoto.
    m_imageRow->cellSetup([this](ImageCell& cell) {
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setAccessory(ui::TableViewCell::Accessory::None);
        cell.rightButton()->setImage(cameraButtonImage());
        ui::ImageView* picture = cell.coverImageView();
        picture->setUserInteractionEnabled(true);
        new ui::TapGestureRecognizer(picture, [this](ui::TapGestureRecognizer&) { previewPhoto(); });
        // No photo yet: nothing to show until one is taken.
        if (formType() == FormType::create)
            picture->hide();
    });

    // This is an untitled value row that only create mode appends.
    m_jiangeRow = formrows::value(QString());
}

void ZhanbanShenqingViewController::fillDetail()
{
    // Without a record this does nothing, and the rows keep their create-mode values.
    if (!m_zhanbandetailmodel)
        return;
    const ZhanbanData& record = *m_zhanbandetailmodel;
    m_palletSizeRow->subTitle = palletSize;
    m_entryDateRow->subTitle = formtext::orEmpty(record.inspectdate);
    m_entryPersonRow->subTitle = formtext::orEmpty(record.inspector);
    m_customerCodeRow->subTitle = formtext::orEmpty(record.customercode);
    m_customerNameRow->subTitle = formtext::orEmpty(record.customername);
    m_plateNumberRow->subTitle = formtext::orEmpty(record.vehiclenumber);
    // Each count row is paired with its field in the record, so one loop fills all four.
    const std::pair<TextFieldRow*, const std::optional<QString>*> counts[] = {
        {m_useCountRow.get(), &record.customerusageqty},
        {m_qualifiedCountRow.get(), &record.qualifiedqty},
        {m_damagedCountRow.get(), &record.damagedqty},
        {m_rejectedCountRow.get(), &record.rejectedqty},
    };
    for (auto [row, value] : counts) {
        // A missing count shows as empty text. The placeholder is cleared so that an empty count
        // shows blank rather than a prompt.
        row->text = formtext::orEmpty(*value);
        row->placeholder.reset();
        row->update();
    }
}

void ZhanbanShenqingViewController::viewWillAppear()
{
    // The photo address is set on each appearance, and only in detail mode with a record.
    if (formType() != FormType::detail || !m_zhanbandetailmodel)
        return;
    const QString address = formtext::orEmpty(m_zhanbandetailmodel->attachedimage);
    // An empty address, or one that isn't http or https, leaves the row without a picture.
    if (address.isEmpty() || !isWebAddress(address))
        return;
    m_imageRow->imageUrl = address;
    m_imageRow->update();
}

// The reply argument is unused: the titles come from companyname() and frmname().
void ZhanbanShenqingViewController::formNamesArrived(const CompanyFormNameModel&)
{
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
    m_formNameRow->title = frmname();
    m_formNameRow->update();
}

void ZhanbanShenqingViewController::askCustomerCode()
{
    auto* alert = new ui::AlertController(QStringLiteral("输入客户代码"));
    // The alert opens with the code the row shows now, so the user can edit it.
    const QString current = formtext::shownValue(*m_customerCodeRow);
    alert->addTextField([current](ui::AlertTextField* field) {
        field->setPlaceholder(QStringLiteral("请输入客户代码"));
        field->setText(current);
    });
    alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    // If the alert or the screen is gone by the time "确定" runs, the action does nothing.
    QPointer<ui::AlertController> weakAlert(alert);
    QPointer<ZhanbanShenqingViewController> self(this);
    alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default, [self, weakAlert] {
        if (!self || !weakAlert || weakAlert->textFields().empty())
            return;
        const QString code = weakAlert->textFields().front()->text();
        // An empty entry is ignored, and the previous code and name stay.
        if (code.isEmpty())
            return;
        self->lookUpCustomer(code);
    });
    present(alert);
}

void ZhanbanShenqingViewController::lookUpCustomer(const QString& code)
{
    // The name shown always belongs to the code shown: a new code empties it until its own
    // lookup answers, so a send in between stops at the name.
    if (formtext::shownValue(*m_customerCodeRow) != code) {
        m_customerNameRow->subTitle = QString();
        m_customerNameRow->update();
    }
    m_customerCodeRow->subTitle = code;
    m_customerCodeRow->update();
    showLoadingToast(this);
    // A reply counts only while the code it was asked for is still the one entered.
    const auto stillEntered = [this, code] { return formtext::shownValue(*m_customerCodeRow) == code; };
    lookupPalletCustomer(
        code,
        platform::bound(this, [this, stillEntered](const QString& name) {
            if (!stillEntered())
                return;
            hideLoadingToast(this);
            m_customerNameRow->subTitle = name;
            m_customerNameRow->update();
            m_customerCodeRow->update();
        }),
        platform::bound(this, [this, stillEntered](qint64, const QString& message) {
            if (!stillEntered())
                return;
            hideLoadingToast(this);
            // A failed lookup leaves the name empty, so a send stops at "客户名称不可为空".
            m_customerNameRow->subTitle = QString();
            m_customerNameRow->update();
            showToast(this, message);
        }));
}

void ZhanbanShenqingViewController::showCustomerNameHint()
{
    // In create mode a tap on the name row only shows this hint; the name itself is set only by a
    // lookup.
    showToast(this, QStringLiteral("选择客户名称"));
}

void ZhanbanShenqingViewController::openPlateKeyboard()
{
    auto* keyboard = mainStoryboard().instantiate<PickNumberViewController>(QStringLiteral("PickNumberViewController"));
    // If the storyboard has no keyboard under this name, the tap does nothing.
    if (!keyboard)
        return;
    keyboard->setInitialPlateNumber(formtext::shownValue(*m_plateNumberRow));
    keyboard->setHidesBottomBarWhenPushed(true);
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(keyboard);
    else
        delete keyboard;
    // One registration per tap; the first notification ends them all (a removal also cancels
    // the deliveries still pending for the others), so the plate is set once.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kPlateNotification, [this](const platform::Notification& note) {
        // A notification whose object isn't a QString is ignored, but it still ends the
        // registration below.
        if (note.object.typeId() == QMetaType::QString) {
            const QString plate = note.object.toString();
            platform::log::info(QStringLiteral("收到车牌号: ") + plate);
            // The plate is applied on the main queue, which keeps row updates off the thread that
            // posted the notification.
            platform::MainQueue::main().runAsync([this, plate] { applyPlateNumber(plate); }, this);
        }
        platform::NotificationCenter::defaultCenter().removeObserver(this, kPlateNotification);
    });
}

void ZhanbanShenqingViewController::applyPlateNumber(const QString& plate)
{
    m_plateNumberRow->subTitle = plate;
    m_plateNumberRow->update();
}

void ZhanbanShenqingViewController::showPhotoSheet()
{
    // Picking, storing and uploading all go through m_photo.
    m_photo->showSheet(this);
}

void ZhanbanShenqingViewController::savePickedPhoto(const QImage& picked)
{
    m_photo->storePicked(this, picked);
}

void ZhanbanShenqingViewController::previewPhoto()
{
    // With no local file and no uploaded address, the preview opens only in detail mode and only
    // when the record names a photo. Example: in create mode before a photo is taken, it returns.
    if (filepath().isEmpty() && imageurl().isEmpty()) {
        if (formType() == FormType::create || !m_zhanbandetailmodel
            || formtext::orEmpty(m_zhanbandetailmodel->attachedimage).isEmpty())
            return;
    }
    ImageAmplification::shared().showFullScreen(m_imageRow->cell()->coverImageView(), 1.0);
}

void ZhanbanShenqingViewController::uploadPalletPhoto()
{
    // The picture is hidden in create mode until a photo is stored, and the attachment is told
    // whether one is showing.
    const bool shown = !m_imageRow->cell()->coverImageView()->isHidden();
    m_photo->uploadFrom(this, shown, [this](const PhotoUploadResult& result) {
        // Only a finished upload disables the button; any other result leaves it enabled for
        // another try.
        if (result.kind == PhotoUploadResult::Kind::uploaded)
            setButtonEnabled(uploadButton(), false);
    });
}

void ZhanbanShenqingViewController::saveAndSend()
{
    // All checks are computed first, and the first failing one in this order is reported. Example:
    // a damaged count of "3" with no uploaded photo stops with the photo message, while "0"
    // passes.
    const std::pair<bool, QString> checks[] = {
        {formtext::shownValue(*m_customerNameRow).isEmpty(), QStringLiteral("客户名称不可为空")},
        {formtext::shownValue(*m_plateNumberRow).isEmpty(), QStringLiteral("车牌号码不可为空")},
        {formtext::typedValue(*m_useCountRow).isEmpty(), QStringLiteral("使用数量不可为空")},
        {formtext::typedValue(*m_qualifiedCountRow).isEmpty(), QStringLiteral("合格数量不可为空")},
        {formtext::typedValue(*m_damagedCountRow).isEmpty(), QStringLiteral("破损数量不可为空")},
        {formtext::typedValue(*m_rejectedCountRow).isEmpty(), QStringLiteral("拒收数量不可为空")},
        // The field takes at most nine digits, so the count always reads.
        {formtext::typedValue(*m_damagedCountRow).toLongLong() >= 1 && imageurl().isEmpty(),
         QStringLiteral("破损数量大于0，请先拍照并上传照片")},
        {!filepath().isEmpty() && imageurl().isEmpty(), QStringLiteral("已拍照，请先上传照片再存档送签")},
    };
    for (const auto& [fails, message] : checks) {
        if (fails) {
            showToast(this, message);
            return;
        }
    }
    // The request is built only after the user confirms.
    confirmSaveAndSend([this] { sendPallet(); });
}

void ZhanbanShenqingViewController::sendPallet()
{
    // beginCreate runs before the form is built and sent.
    beginCreate();
    PalletCreateForm form = PalletCreateForm::fromSession();
    // With no photo this address is empty; that is allowed only while the damaged count is zero.
    form.attachedImageStr = imageurl();
    // Shown values are read from the label rows and typed values from the count fields, never from
    // the cells.
    form.customercode = formtext::shownValue(*m_customerCodeRow);
    form.customername = formtext::shownValue(*m_customerNameRow);
    form.vehiclenumber = formtext::shownValue(*m_plateNumberRow);
    form.customerusageqty = formtext::typedValue(*m_useCountRow);
    form.qualifiedqty = formtext::typedValue(*m_qualifiedCountRow);
    form.damagedqty = formtext::typedValue(*m_damagedCountRow);
    form.rejectedqty = formtext::typedValue(*m_rejectedCountRow);
    createPallet(form, createSuccess(), createFailure());
}

void ZhanbanShenqingViewController::setButtonEnabled(ui::Button* button, bool enabled)
{
    // A null button, as in detail mode, is ignored.
    if (!button)
        return;
    button->setEnabled(enabled);
    // The fill colour follows the state: link colour when enabled, disabledFill when not.
    button->setBackgroundColor(enabled ? colors::link : colors::disabledFill);
}

} // namespace app
