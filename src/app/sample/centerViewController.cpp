#include "app/sample/centerViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Toasts.h"
#include "app/core/User.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/foundation/Log.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <QPointer>

namespace app {

centerViewController::centerViewController(QObject* parent)
    : SampleStepViewController(QStringLiteral("样品确认"), parent)
    , m_photo(new PhotoAttachment(this))
    , m_imageRow(std::make_shared<SamplePhotoRow>())
    , m_plasticBinderIDviewRow(formrows::value(QStringLiteral("封  签  号")))
{
    m_imageRow->onRightButtonClick = [this] { showPhotoSheet(); };
    m_upimageRow = formrows::actionFooter(QStringLiteral("上传照片"), [this] { uploadSamplePhoto(); });
}

centerViewController::~centerViewController() = default;

QString centerViewController::filepath() const
{
    return m_photo->filepath();
}

ui::Button* centerViewController::uploadButton() const
{
    return m_upimageRow->view()->button();
}

std::vector<std::shared_ptr<SectionMaker>> centerViewController::buildSections()
{
    showRecordPhoto(*m_imageRow, 1.0, [](SamplePhotoCell& cell) { cell.rightButton()->setImage(cameraButtonImage()); });
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_itemNameRow, m_tsamplingLocationRow, m_samplingDateRow,
        m_samplingOperatorRow, m_accompanyFlowRow, m_imageRow, m_plasticBinderIDviewRow, m_jiangeRow});
    auto second = std::make_shared<SectionMaker>();
    second->setFooterViewMaker(m_upimageRow);
    return {first, second, std::make_shared<SectionMaker>()};
}

void centerViewController::fillStepRows(const SampleData& record)
{
    // The record's own photo address is shown, never sent back from this step.
    m_plasticBinderIDviewRow->subTitle = record.plasticbinderid;
}

void centerViewController::showPhotoSheet()
{
    auto* sheet = new ui::AlertController(QStringLiteral("拍照记录"), QString(), ui::AlertController::Style::ActionSheet);
    QPointer<centerViewController> self(this);
    sheet->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Cancel);
    sheet->addAction(QStringLiteral("拍照"), ui::AlertController::ActionStyle::Default, [self] {
        if (self)
            self->openCamera();
    });
    present(sheet);
}

void centerViewController::openCamera()
{
    if (!media::ImagePicker::isSourceAvailable(media::ImageSource::Camera)) {
        platform::log::info(QStringLiteral("模拟其中无法打开照相机,请在真机中使用"));
        return;
    }
    QPointer<centerViewController> self(this);
    pickPhoto(
        this, media::ImageSource::Camera,
        [self](QImage picked) {
            if (self)
                self->storePickedPhoto(picked);
        },
        [] { platform::log::info(QStringLiteral("我取消了")); });
    // The next photo needs its own upload, even when the camera is cancelled.
    m_imageurl.clear();
}

void centerViewController::storePickedPhoto(const QImage& picked)
{
    // The picker hands over upright pictures.
    if (!m_photo->store(OrientedImage{picked, ImageOrientation::up})) {
        showToast(this, PhotoAttachment::saveFailedMessage);
        return;
    }
    m_imageurl.clear();
    m_imageRow->imageUrl.reset();
    m_imageRow->coverImage = m_photo->picture();
    m_imageRow->update();
    m_imageRow->cell()->coverImageView()->show();
}

void centerViewController::uploadSamplePhoto()
{
    const bool shown = !m_imageRow->cell()->coverImageView()->isHidden();
    m_photo->uploadFrom(this, shown, [this](const PhotoUploadResult& result) {
        if (result.kind == PhotoUploadResult::Kind::uploaded)
            m_imageurl = result.httpurl;
        else if (result.kind == PhotoUploadResult::Kind::emptyAddress)
            m_imageurl.clear();
    });
}

std::optional<QString> centerViewController::stepProblem() const
{
    if (m_imageurl.isEmpty())
        return QStringLiteral("请点击 上传照片");
    return std::nullopt;
}

SampleStepSave centerViewController::stepValues(const QString& now) const
{
    SampleStepSave save;
    save.key = SampleStepKey::confirmation;
    save.plasticbinderid = m_plasticBinderIDviewRow->subTitle.value_or(QString());
    save.accompanyman = User::shared().username().value_or(QString());
    save.confirmstatus = QStringLiteral("TRUE");
    save.confirmtime = now;
    save.mage = m_imageurl;
    return save;
}

} // namespace app
