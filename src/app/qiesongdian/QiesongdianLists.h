#pragma once

#include "app/formlist/FormPagerViewController.h"
#include "app/formlist/RecordList.h"
#include "app/qiesongdian/QiesongdianData.h"

namespace app {

// A screen the lists open for one form: the review screen ("QiesongdianreadViewController",
// in detail mode) and the equipment code scan ("ScanqiesongViewController"). Each takes the
// form kind and the record the user picked.
class QiesongdianRecordScreen {
public:
    virtual ~QiesongdianRecordScreen() = default;
    virtual void setQiesongdianForm(const QString& formmain, const QiesongdianData& record) = 0;
};

// One list of power forms waiting for the duty person, loaded on every appearance and pull; a
// failed load empties it and says why. A row offers to view the form or to work on it by
// scanning a piece of its equipment; both act on the record captured at the tap.
class QiesongdianListViewController : public RecordList<QiesongdianData> {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("QiesongdianCell");
    // The storyboard identifiers of the two screens a row opens.
    static inline const QString ReviewScreen = QStringLiteral("QiesongdianreadViewController");
    static inline const QString EquipmentScanScreen = QStringLiteral("ScanqiesongViewController");

    // The form kind: "1" cut, "2" restore; the `formmain` of every screen opened from here.
    const QString& key() const { return m_key; }

    // The row sheet's two choices, for the record captured at the tap.
    void viewForm(const QiesongdianData& record);
    void editForm(const QiesongdianData& record);

protected:
    QiesongdianListViewController(const QString& key, QString viewTitle, QString editTitle, QObject* parent);
    void rowSelected(int row) override;

private:
    void openFormScreen(const QString& identifier, const QiesongdianData& record);

    QString m_key;
    QString m_viewTitle;
    QString m_editTitle;
};

// "切电承办": the cut forms.
class QiedianViewController : public QiesongdianListViewController {
    Q_OBJECT
public:
    explicit QiedianViewController(QObject* parent = nullptr);
};

// "送电承办": the restore forms.
class SongdianViewController : public QiesongdianListViewController {
    Q_OBJECT
public:
    explicit SongdianViewController(QObject* parent = nullptr);
};

// "切送电": the cut and restore lists as tabs, the cut list first; its right button "扫码"
// opens the equipment code check ("ScancheckViewController").
class QieSongdianViewController : public FormPagerViewController {
    Q_OBJECT
public:
    static inline const QString CodeCheckScreen = QStringLiteral("ScancheckViewController");

    explicit QieSongdianViewController(QObject* parent = nullptr);
};

} // namespace app
