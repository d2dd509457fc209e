#pragma once

#include "app/formmakers/TextViewScanRow.h"
#include "app/sample/SampleStepViewController.h"

#include <memory>

namespace app {

// The sampling step: the record, its seal number (typed or scanned; the scan is taken whole),
// saved with the time of the save and the record's photo address as received.
class quyangViewController : public SampleStepViewController {
    Q_OBJECT
public:
    explicit quyangViewController(QObject* parent = nullptr);
    ~quyangViewController() override;

    void setQuyangdetailmodel(const std::optional<SampleList>& list) { setDetailmodel(list); }
    TextViewScanRow& plasticBinderIDviewRow() const { return *m_plasticBinderIDviewRow; }
    QString imageurl() const { return m_imageurl; }

protected:
    std::vector<std::shared_ptr<SectionMaker>> buildSections() override;
    void fillStepRows(const SampleData& record) override;
    std::optional<QString> stepProblem() const override;
    SampleStepSave stepValues(const QString& now) const override;

private:
    QString m_imageurl;
    std::shared_ptr<TextViewScanRow> m_plasticBinderIDviewRow;
};

} // namespace app
