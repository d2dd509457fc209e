#pragma once

#include "app/formlist/FormBaseViewController.h"
#include "app/formmakers/ImageRow.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/sample/SampleRequests.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class Button;
}

namespace app {

class LabelRow;
class LabelTitleRow;
class SealScanViewController;
class SectionMaker;

// The record photo's place in a step: beside the title, 102 points from the row's left edge.
class SamplePhotoCell : public ImageCell {
    Q_OBJECT
public:
    using ImageCell::ImageCell;

protected:
    void layoutSubviews() override;
};

class SamplePhotoRow final : public ImageRowMaker<SamplePhotoCell> {
public:
    SamplePhotoRow() { initialized(); }
};

// What the three steps of a sample record share: the record (element 0 of the list the lookup
// found) in read-only rows, the company name of "yrldhqyd" (its failure or an empty name closes
// the screen), "确认" asking "确定保存吗？" before the step is saved, and the save's endings: the
// reply's form name and message in an alert that closes the screen, or the button back and every
// value kept. A step adds its own rows, its check and its fourteen values.
class SampleStepViewController : public FormBaseViewController {
    Q_OBJECT
public:
    static inline const QString kTableName = QStringLiteral("yrldhqyd");
    static inline const QString kSaveTitle = QStringLiteral("确定保存吗？");
    static constexpr int kSealLimit = 45;

    ~SampleStepViewController() override;

    // The records found; set by the opener before the push.
    const std::optional<SampleList>& detailmodel() const { return m_detailmodel; }
    void setDetailmodel(const std::optional<SampleList>& list) { m_detailmodel = list; }

    LabelTitleRow& companyNameRow() const { return *m_companyNameRow; }
    LabelTitleRow& formNameRow() const { return *m_formNameRow; }
    LabelRow& itemNameRow() const { return *m_itemNameRow; }
    LabelRow& samplingLocationRow() const { return *m_tsamplingLocationRow; }
    LabelRow& samplingDateRow() const { return *m_samplingDateRow; }
    LabelRow& samplingOperatorRow() const { return *m_samplingOperatorRow; }
    LabelRow& accompanyFlowRow() const { return *m_accompanyFlowRow; }
    ui::Button* confirmButton() const;

    // "确认": the step's own check, then the confirmation, then the save.
    void checkSampleStep();
    // The seal scan of a step with a seal row (nothing on a step without one): the scanner's
    // first text becomes the row's text.
    void openSealScan();
    void applySealScan(const QString& text);

protected:
    SampleStepViewController(const QString& formTitle, QObject* parent);

    void viewDidLoad() override;
    void formNamesArrived(const CompanyFormNameModel& reply) override;

    // The first record, when there is one.
    const SampleData* record() const;
    // The step's sections (the record rows of the first section are made here); the "确认"
    // footer goes under the last.
    virtual std::vector<std::shared_ptr<SectionMaker>> buildSections() = 0;
    // Copies the record into the step's own rows.
    virtual void fillStepRows(const SampleData& record) = 0;
    // The message that stops "确认", if any.
    virtual std::optional<QString> stepProblem() const = 0;
    // The step's fourteen values, `now` being the save's time.
    virtual SampleStepSave stepValues(const QString& now) const = 0;

    // Makes `row` the step's seal, typed or scanned: titled `title`, a limited area of
    // kSealLimit characters in the forms' dress, its scan button opening `makeScanner()`.
    void setUpSealRow(const std::shared_ptr<TextViewScanRow>& row, const QString& title, const QString& placeholder,
                      std::function<SealScanViewController*()> makeScanner);
    // Shows the record's photo (http and https only) in `row`'s picture, hidden without one; a
    // tap on a shown photo zooms it over `alpha` black.
    // `more` finishes the row's cell (a row takes one set-up).
    void showRecordPhoto(ImageRowMaker<SamplePhotoCell>& row, double alpha,
                         std::function<void(SamplePhotoCell&)> more = {});

    std::shared_ptr<LabelTitleRow> m_companyNameRow;
    std::shared_ptr<LabelTitleRow> m_formNameRow;
    std::shared_ptr<LabelRow> m_itemNameRow;
    std::shared_ptr<LabelRow> m_tsamplingLocationRow;
    std::shared_ptr<LabelRow> m_samplingDateRow;
    std::shared_ptr<LabelRow> m_samplingOperatorRow;
    std::shared_ptr<LabelRow> m_accompanyFlowRow;
    std::shared_ptr<LabelRow> m_jiangeRow;

private:
    void fillSampleRows();
    void submitSampleStep();

    std::optional<SampleList> m_detailmodel;
    std::shared_ptr<TextViewScanRow> m_sealRow;
    std::function<SealScanViewController*()> m_makeSealScanner;
    std::unique_ptr<LimitedTextArea<TextViewScanCell>> m_sealArea;
};

// Whether an address may be shown as a record photo: http or https only.
bool isSamplePhotoAddress(const QString& address);

} // namespace app
