#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/zhanbanguanli/ZhanbanData.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace ui {
class Button;
}

namespace app {

class ButtonFooter;
class FormMaker;
class ImageRow;
class LabelRow;
class LabelTitleRow;
class PhotoAttachment;
class TextFieldRow;

// "填写栈板纪录": a customer's pallets -- the customer looked up by code, the vehicle's plate
// from the plate keyboard, four counts and a photo -- filed with "存档送签"; or, in detail
// mode, one listed record shown read-only with its photo.
//
// Every value shown lives in its row (subTitle, text); the checks and the request read the rows,
// never the cells.
class ZhanbanShenqingViewController : public FormBaseViewController {
    Q_OBJECT
public:
    // The one pallet size the form offers ("栈板规格").
    static inline const QString palletSize = QStringLiteral("1200mmL*1000mmW*150mmH");
    static inline const QString defaultTitle = QStringLiteral("填写栈板纪录");
    static constexpr int countLimit = 9;

    explicit ZhanbanShenqingViewController(QObject* parent = nullptr);
    ~ZhanbanShenqingViewController() override;

    // Set by the list before the screen loads (with setFormType).
    const std::optional<ZhanbanData>& zhanbandetailmodel() const { return m_zhanbandetailmodel; }
    void setZhanbandetailmodel(const std::optional<ZhanbanData>& record) { m_zhanbandetailmodel = record; }

    QString imageurl() const;
    QString filepath() const;
    PhotoAttachment& photo() const { return *m_photo; }

    LabelTitleRow& companyNameRow() const { return *m_companyNameRow; }
    LabelTitleRow& formNameRow() const { return *m_formNameRow; }
    LabelRow& entryDateRow() const { return *m_entryDateRow; }
    LabelRow& entryPersonRow() const { return *m_entryPersonRow; }
    LabelRow& customerCodeRow() const { return *m_customerCodeRow; }
    LabelRow& customerNameRow() const { return *m_customerNameRow; }
    LabelRow& plateNumberRow() const { return *m_plateNumberRow; }
    TextFieldRow& useCountRow() const { return *m_useCountRow; }
    TextFieldRow& qualifiedCountRow() const { return *m_qualifiedCountRow; }
    TextFieldRow& damagedCountRow() const { return *m_damagedCountRow; }
    TextFieldRow& rejectedCountRow() const { return *m_rejectedCountRow; }
    ImageRow& imageRow() const { return *m_imageRow; }
    ui::Button* uploadButton() const;

    // The screen's actions, as their taps run them.
    void askCustomerCode();
    void showCustomerNameHint();
    void openPlateKeyboard();
    void applyPlateNumber(const QString& plate);
    void showPhotoSheet();
    void previewPhoto();
    void savePickedPhoto(const QImage& picked);
    void uploadPalletPhoto();
    void saveAndSend();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;

private:
    void setUpRows();
    void fillDetail();
    void lookUpCustomer(const QString& code);
    void sendPallet();
    static void setButtonEnabled(ui::Button* button, bool enabled);

    std::optional<ZhanbanData> m_zhanbandetailmodel;
    PhotoAttachment* m_photo = nullptr;

    std::shared_ptr<LabelTitleRow> m_companyNameRow;
    std::shared_ptr<LabelTitleRow> m_formNameRow;
    std::shared_ptr<LabelRow> m_palletSizeRow;
    std::shared_ptr<LabelRow> m_entryDateRow;
    std::shared_ptr<LabelRow> m_entryPersonRow;
    std::shared_ptr<LabelRow> m_customerCodeRow;
    std::shared_ptr<LabelRow> m_customerNameRow;
    std::shared_ptr<LabelRow> m_plateNumberRow;
    std::shared_ptr<TextFieldRow> m_useCountRow;
    std::shared_ptr<TextFieldRow> m_qualifiedCountRow;
    std::shared_ptr<TextFieldRow> m_damagedCountRow;
    std::shared_ptr<TextFieldRow> m_rejectedCountRow;
    std::shared_ptr<ImageRow> m_imageRow;
    std::shared_ptr<LabelRow> m_jiangeRow;
    std::shared_ptr<ButtonFooter> m_upimageRow;
};

} // namespace app
