#pragma once

#include "app/formlist/FormPagerViewController.h"
#include "app/formlist/RecordList.h"
#include "app/info/NoticeRecords.h"

namespace app {

// One list of regulations: its key's records drawn with GuizhangCell, loaded as the list opens
// (the request goes twice then: the pull header's load and one more) and on every pull. A row
// opens the page of the record shown in it. A failed load keeps the rows and says why.
class GuizhangListViewController : public RecordList<GzZhidu> {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("GuizhangCell");

    ~GuizhangListViewController() override;
    const QString& key() const { return m_key; }

protected:
    // `newestFirst` sorts the rows by their date text, the greatest first, absent dates last,
    // equal dates in the server's order.
    GuizhangListViewController(const QString& key, bool newestFirst, QObject* parent);
    void viewDidLoad() override;
    void rowSelected(int row) override;

private:
    QString m_key;
};

// "总部规章": the headquarters regulations, in the server's order.
class ZBGuizhangViewController : public GuizhangListViewController {
    Q_OBJECT
public:
    explicit ZBGuizhangViewController(QObject* parent = nullptr);
};

// "公司规章": the company's regulations, newest first.
class GSGuizhangViewController : public GuizhangListViewController {
    Q_OBJECT
public:
    explicit GSGuizhangViewController(QObject* parent = nullptr);
};

// "规章制度": the two regulation lists as tabs, the headquarters first; no button of its own.
class GzzdViewController : public FormPagerViewController {
    Q_OBJECT
public:
    explicit GzzdViewController(QObject* parent = nullptr);
};

// "规则制度": the headquarters regulations in the notices' look. Nothing opens it.
class GuizhangViewController : public RecordList<GzZhidu> {
    Q_OBJECT
public:
    explicit GuizhangViewController(QObject* parent = nullptr);
    const QString& titles() const { return m_titles; }

protected:
    void viewDidLoad() override;
    void rowSelected(int row) override;

private:
    QString m_titles = QStringLiteral("规则制度");
};

// Sorts regulations by date text, the greatest first; absent dates count as empty and come
// last; equal dates keep their order.
void sortNewestFirst(std::vector<GzZhidu>& regulations);

} // namespace app
