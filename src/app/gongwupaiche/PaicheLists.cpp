/*
 * Ties the vehicle record to the shared form list. paicheKind holds one static description: the
 * list path, the fetch function, the form screen name and how to read a record's form number. Each
 * of the four list controllers builds its setup from that description, with its own cell class,
 * list key and row height.
 */
#include "app/gongwupaiche/PaicheLists.h"

#include "app/gongwupaiche/PaicheCells.h"

namespace app {

const FormKind<PaicheData>& paicheKind()
{
    // Built once on first call; every list shares this one instance.
    static const FormKind<PaicheData> kind{
        kPaicheListPath,
        fetchPaicheList,
        kPaicheFormScreen,
        [](const PaicheData& record) { return record.frmno; },
    };
    return kind;
}

namespace {

template <class Cell>
FormListSetup<PaicheData> paicheList(FormListKey key, double rowHeight)
{
    // All four lists share the same refresh, failure and void-target rules; only the cell, key and
    // height differ between them.
    return formListSetup<Cell>(paicheKind(), key, rowHeight, ListRefresh::onceWhenLoaded,
                               ListFailure::keepsRowsSilently, VoidTargetRead::afterEveryLoad);
}

} // namespace

DaishenpiViewController::DaishenpiViewController(QObject* parent)
    : PaicheListViewController(paicheList<DaishenpiCell>(FormListKey::pending, 120), parent)
{
}

YihezhunViewController::YihezhunViewController(QObject* parent)
    : PaicheListViewController(paicheList<YihezhunViewCell>(FormListKey::archived, 92), parent)
{
}

BohuiViewController::BohuiViewController(QObject* parent)
    : PaicheListViewController(paicheList<BohuiViewCell>(FormListKey::returned, 122), parent)
{
}

MypaicheViewController::MypaicheViewController(QObject* parent)
    : PaicheListViewController(paicheList<MypaicheViewCell>(FormListKey::mine, 92), parent)
{
}

} // namespace app
