#pragma once

#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/LimitedTextArea.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/sample/SampleStepViewController.h"

#include <memory>

namespace app {

// The receipt step: the sampling photo and seal, the seal found on the received sample (typed
// or scanned), whether it is intact ("是"/"否", a remark required for "否") and the remark,
// saved with the signed-in user and the time of the save.
class jieshouViewController : public SampleStepViewController {
    Q_OBJECT
public:
    explicit jieshouViewController(QObject* parent = nullptr);
    ~jieshouViewController() override;

    void setJieshoudetailmodel(const std::optional<SampleList>& list) { setDetailmodel(list); }
    SamplePhotoRow& imagequyang() const { return *m_imagequyang; }
    LabelRow& plasticBinderIDLabelRow() const { return *m_plasticBinderIDLabelRow; }
    TextViewScanRow& pcnoviewRow() const { return *m_pcnoviewRow; }
    TextViewRow& plasticBinderIDviewRow() const { return *m_plasticBinderIDviewRow; }
    RadioButtonRow& plasticBinderRadio() const { return *m_plasticBinderRadio; }
    // Always empty: this step takes no photo.
    QString imageurl() const { return {}; }

protected:
    std::vector<std::shared_ptr<SectionMaker>> buildSections() override;
    void fillStepRows(const SampleData& record) override;
    std::optional<QString> stepProblem() const override;
    SampleStepSave stepValues(const QString& now) const override;

private:
    QString chosenSealState() const;

    std::shared_ptr<SamplePhotoRow> m_imagequyang;
    std::shared_ptr<LabelRow> m_plasticBinderIDLabelRow;
    std::shared_ptr<TextViewScanRow> m_pcnoviewRow;
    std::shared_ptr<RadioButtonRow> m_plasticBinderRadio;
    std::shared_ptr<TextViewRow> m_plasticBinderIDviewRow;
    std::unique_ptr<LimitedTextArea<TextViewCell>> m_remark;
};

} // namespace app
