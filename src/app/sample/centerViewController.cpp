/*
 * The confirmation step screen shows the shared record rows, the record's photo and its seal
 * number. It lets the user pick or shoot a new photo through a PhotoAttachment and upload it from
 * a footer button. Whenever the attachment stores a photo, the new picture is put into the photo
 * row. The uploaded address is what stepProblem requires and what stepValues saves.
 */
#include "app/sample/centerViewController.h"

#include "app/core/AppImages.h"
#include "app/core/User.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/widgets/PhotoAttachment.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace app {

centerViewController::centerViewController(QObject* parent)
    : SampleStepViewController(QStringLiteral("样品确认"), parent)
    , m_photo(new PhotoAttachment(this))
    , m_imageRow(std::make_shared<SamplePhotoRow>())
    , m_plasticBinderIDviewRow(formrows::value(QStringLiteral("封  签  号")))
{
    // Opening the camera forgets the last address, so only a photo uploaded after it is sent.
    m_photo->setCameraForgetsAddress(true);
    m_photo->setOnStored(platform::bound(this, [this] { m_imageRow->showPicture(m_photo->picture()); }));
    m_imageRow->onRightButtonClick = [this] { showPhotoSheet(); };
    m_upimageRow = formrows::actionFooter(QStringLiteral("上传照片"), [this] { uploadSamplePhoto(); });
}

centerViewController::~centerViewController() = default;

QString centerViewController::filepath() const
{
    return m_photo->filepath();
}

QString centerViewController::imageurl() const
{
    return m_photo->imageurl();
}

ui::Button* centerViewController::uploadButton() const
{
    return m_upimageRow->view()->button();
}

std::vector<std::shared_ptr<SectionMaker>> centerViewController::buildSections()
{
    // Passes 1.0 where the receipt step passes 0.5, and gives the row's right button a camera
    // icon; that button opens the photo sheet.
    showRecordPhoto(*m_imageRow, 1.0, [](SamplePhotoCell& cell) { cell.rightButton()->setImage(cameraButtonImage()); });
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_itemNameRow, m_tsamplingLocationRow, m_samplingDateRow,
        m_samplingOperatorRow, m_accompanyFlowRow, m_imageRow, m_plasticBinderIDviewRow, m_jiangeRow});
    auto second = std::make_shared<SectionMaker>();
    second->setFooterViewMaker(m_upimageRow);
    // Three sections: the record rows, the upload footer on its own, and an empty trailing
    // section.
    return {first, second, std::make_shared<SectionMaker>()};
}

void centerViewController::fillStepRows(const SampleData& record)
{
    // The record's own photo address is shown, never sent back from this step.
    m_plasticBinderIDviewRow->subTitle = record.plasticbinderid;
}

void centerViewController::showPhotoSheet()
{
    m_photo->showSheet(this);
}

void centerViewController::openCamera()
{
    m_photo->openCamera(this);
}

void centerViewController::storePickedPhoto(const QImage& picked)
{
    m_photo->storePicked(this, picked);
}

void centerViewController::uploadSamplePhoto()
{
    // The second argument is true while the photo cell's cover image view is visible.
    m_photo->uploadFrom(this, !m_imageRow->cell()->coverImageView()->isHidden());
}

std::optional<QString> centerViewController::stepProblem() const
{
    // The step cannot be saved until an upload has produced an address. Because opening the camera
    // forgets the previous address, taking a new photo without uploading it brings this message
    // back.
    if (imageurl().isEmpty())
        return QStringLiteral("请点击 上传照片");
    return std::nullopt;
}

SampleStepSave centerViewController::stepValues(const QString& now) const
{
    SampleStepSave save;
    save.key = SampleStepKey::confirmation;
    // The seal number is the record's own value, shown read-only. An absent seal number, or a user
    // with no name, saves as empty text.
    save.plasticbinderid = m_plasticBinderIDviewRow->subTitle.value_or(QString());
    save.accompanyman = User::shared().username().value_or(QString());
    // The status is the literal text "TRUE", unlike the receipt step, which saves "True" or
    // "False".
    save.confirmstatus = QStringLiteral("TRUE");
    save.confirmtime = now;
    save.mage = imageurl();
    return save;
}

} // namespace app
