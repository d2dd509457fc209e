#pragma once

#include "app/sample/SampleStepViewController.h"

#include <QImage>

#include <memory>

namespace app {

class PhotoAttachment;

// The confirmation step: the record with its photo, a new photo taken with the camera and
// uploaded, then saved with the signed-in user, "TRUE" and the uploaded photo's address. Opening
// the camera or storing a photo forgets the last address, so only a photo uploaded here is
// sent.
class centerViewController : public SampleStepViewController {
    Q_OBJECT
public:
    explicit centerViewController(QObject* parent = nullptr);
    ~centerViewController() override;

    void setCenterdetailmodel(const std::optional<SampleList>& list) { setDetailmodel(list); }
    SamplePhotoRow& imageRow() const { return *m_imageRow; }
    LabelRow& plasticBinderIDviewRow() const { return *m_plasticBinderIDviewRow; }
    PhotoAttachment& photo() const { return *m_photo; }
    QString imageurl() const;
    QString filepath() const;
    ui::Button* uploadButton() const;

    void showPhotoSheet();
    void openCamera();
    void storePickedPhoto(const QImage& picked);
    void uploadSamplePhoto();

protected:
    std::vector<std::shared_ptr<SectionMaker>> buildSections() override;
    void fillStepRows(const SampleData& record) override;
    std::optional<QString> stepProblem() const override;
    SampleStepSave stepValues(const QString& now) const override;

private:
    PhotoAttachment* m_photo = nullptr;
    std::shared_ptr<SamplePhotoRow> m_imageRow;
    std::shared_ptr<LabelRow> m_plasticBinderIDviewRow;
    std::shared_ptr<ButtonFooter> m_upimageRow;
};

} // namespace app
