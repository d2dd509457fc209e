#pragma once

#include "app/formmakers/FormTableViewController.h"
#include "app/sample/SampleRequests.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace ui {
class Button;
}

namespace app {

class ButtonFooter;
class LabelRow;
class LabelTitleRow;
class TextFieldRow;

// The batch-number screen of one step: a typed batch number ("确认") or the record's code
// scanned ("扫码") finds the records, which open the step's screen, an empty list included.
class SampleBatchViewController : public FormTableViewController {
    Q_OBJECT
public:
    ~SampleBatchViewController() override;

    const QString& stepKey() const { return m_stepKey; }
    TextFieldRow& pcnoRow() const { return *m_pcnoRow; }
    ui::Button* confirmButton() const;
    ui::Button* scanButton() const { return m_scanButton; }

    void confirmBatchNumber();
    void rightBarButtonClick();
    void openRecordCodeScan();

protected:
    SampleBatchViewController(const QString& title, const QString& stepKey, QObject* parent);
    void viewDidLoad() override;

private:
    void showFoundSample(const SampleList& list);
    void batchLookupFailed(qint64 code, const QString& message);
    void setConfirmEnabled(bool enabled);

    QString m_title;
    QString m_stepKey;
    std::shared_ptr<LabelTitleRow> m_formNameRow;
    std::shared_ptr<TextFieldRow> m_pcnoRow;
    std::shared_ptr<LabelRow> m_jiangeRow;
    std::shared_ptr<ButtonFooter> m_cundangsongqianRow;
    QPointer<ui::Button> m_scanButton;
};

// Sampling ("取样记录", step "1").
class quyangSanViewController : public SampleBatchViewController {
    Q_OBJECT
public:
    explicit quyangSanViewController(QObject* parent = nullptr);
};

// Confirmation ("样品确认", step "2").
class centerSanViewController : public SampleBatchViewController {
    Q_OBJECT
public:
    explicit centerSanViewController(QObject* parent = nullptr);
};

// Receipt ("样品接收", step "3").
class jieshouSanViewController : public SampleBatchViewController {
    Q_OBJECT
public:
    explicit jieshouSanViewController(QObject* parent = nullptr);
};

} // namespace app
